// The view of a command container shown by a widget collection.
#include "QORVidCmdContainerView.h"

#include "QORCheck.h"
#include "QORCmdContainer.h"
#include "QORCmdStarter.h"
#include "QORFillDictionary.h"
#include "QORISYPCollection.h"
#include "QORSYPMetaClass.h"
#include "QORVidContainer.h"
#include "QORVidCtlButton.h"

#include <algorithm>
#include <new>

// Shows a command container as buttons in a presenter, which can be any object offering
// QORISYPCollection. Present only records the presenter and the item class, sheet and template;
// FillContent then makes one button per command starter, and ClearContent takes them out again.
// The buttons are followed through weak references, so one destroyed elsewhere is skipped.
// FillContent does not clear first, so ClearContent has to come before a refill.
QOR_IMPLEMENT_CLASS(QORVidCmdContainerView, QORCmdContainerView, "QORWidgets2D")

namespace {
QORBaseUnknown* fctCreateQORVidCmdContainerView() { return new (std::nothrow) QORVidCmdContainerView(); }

const bool g_registered = [] {
  QORFillDictionary::Register("QORVidCmdContainerView", &fctCreateQORVidCmdContainerView);
  return true;
}();
}  // namespace

QORVidCmdContainerView::QORVidCmdContainerView() = default;

QORVidCmdContainerView::~QORVidCmdContainerView() = default;

HRESULT QORVidCmdContainerView::Present(QORBaseUnknown* presenter, const QORString& itemClass,
                                        const QORString& itemSheet, const QORString& itemTemplate) {
  if (!presenter || !QORQueryInterface<QORISYPCollection>(presenter)) return E_INVALIDARG;
  _presenter.Set(presenter);
  _itemClass = itemClass.IsEmpty() ? QORString("QORVidCtlButton") : itemClass;
  _itemSheet = itemSheet;
  _itemTemplate = itemTemplate;
  return S_OK;
}

// Counts live buttons only: three added and one destroyed since gives 2.
int QORVidCmdContainerView::GetShownCount() const {
  return static_cast<int>(std::count_if(_shown.begin(), _shown.end(), [](const auto& w) { return !w.IsNull(); }));
}

void QORVidCmdContainerView::UpdatePresenter() {
  if (QORVidContainer* container = QORSysDynamicCast<QORVidContainer>(_presenter.Peek())) {
    QORSmartPtr<QORVidContainer> held(container);
    held->Update();
  }
}

void QORVidCmdContainerView::ClearContent() {
  QORSmartPtr<QORBaseUnknown> presenter = QORSmartPtr<QORBaseUnknown>::Adopt(_presenter.Get());
  std::vector<QORSysWeakRef<QORVidWidget>> shown;
  // The list is emptied before any removal, so code run by Remove sees no stale entries, and it is
  // emptied even when the presenter is gone.
  shown.swap(_shown);
  auto collection = QORQueryInterface<QORISYPCollection>(presenter.Get());
  if (!collection) return;
  for (const QORSysWeakRef<QORVidWidget>& weak : shown) {
    QORSmartPtr<QORVidWidget> button = QORSmartPtr<QORVidWidget>::Adopt(weak.Get());
    if (button) collection->Remove(QORBaseUnknown_var(button.Get()));
  }
  UpdatePresenter();
}

void QORVidCmdContainerView::FillContent(QORCmdContainer* container) {
  QORSmartPtr<QORBaseUnknown> presenter = QORSmartPtr<QORBaseUnknown>::Adopt(_presenter.Get());
  auto collection = QORQueryInterface<QORISYPCollection>(presenter.Get());
  if (!collection || !container) return;
  for (QORCmdAccess* child = container->GetFirstChild(); child; child = child->GetNext()) {
    QORCmdStarter* starter = QORSysDynamicCast<QORCmdStarter>(child);
    if (!starter) continue;
    QORBaseUnknown* made = QORSYPMetaClass::InstantiateByName(_itemClass.str().c_str());
    // A class that cannot be made through its meta-class may still be known to the object
    // dictionary; either way the reference made is adopted below.
    if (!made) made = QORObjectDictionary::CreateObject(_itemClass.str().c_str());
    QORBaseUnknown_var held = QORBaseUnknown_var::Adopt(made);
    QORVidCtlButton* button = made ? QORSysDynamicCast<QORVidCtlButton>(made->GetImpl()) : nullptr;
    // All starters share the item class, so the first unsuitable object ends the fill.
    if (!button) {
      CheckFailure__("Command starter view class is no button", _itemClass.str().c_str(), __FILE__, __LINE__);
      return;
    }
    button->SetName(QORString(starter->GetName().str() + "StarterView"));
    button->SetStarter(starter);
    if (!_itemSheet.IsEmpty() && !_itemTemplate.IsEmpty())
      button->SetCustomStyle(QORUnicodeString(_itemSheet.str()), QORUnicodeString(_itemTemplate.str()),
                             QORUnicodeString(""));
    // Only buttons the collection accepted are recorded, so ClearContent never removes a widget
    // this view did not add.
    if (collection->Add(QORBaseUnknown_var(button)) == S_OK) _shown.emplace_back(button);
  }
  UpdatePresenter();
}
