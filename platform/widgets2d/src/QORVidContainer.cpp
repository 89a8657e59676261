// The container widget: its children, their life-cycle policy, and its meta-class builder.
#include "QORVidContainer.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"

#include <algorithm>

// Owns an ordered list of child widgets and keeps it in step with their father links. InsertChild
// and RemoveChild change both together, then mark the pick bounds and the layout for renewal; the
// layout pass uses ComputeContentSize and ArrangeChildren. This base leaves children where they
// are and only sizes them, while derived containers can arrange them differently.
QOR_IMPLEMENT_CLASS(QORVidContainer, QORVidWidget, "QORWidgets2D")

QORVidContainer::QORVidContainer(QORCommand* father, const QORString& name) : QORVidWidget(father, name) {}

QORVidContainer::~QORVidContainer() {
  // Children leave while the container is still one, so that none keeps a father being destroyed.
  std::vector<QORSmartPtr<QORVidWidget>> children;
  children.swap(_childWidgets);
  for (QORSmartPtr<QORVidWidget>& c : children)
    if (c->GetFather() == this) c->SetFather(nullptr);
}

HRESULT QORVidContainer::AddChild(QORVidWidget* child) { return InsertChild(child, GetChildWidgetCount()); }

HRESULT QORVidContainer::InsertChild(QORVidWidget* child, int index) {
  if (!child || child == this) return E_INVALIDARG;
  for (const QORSmartPtr<QORVidWidget>& c : _childWidgets)
    if (c.Get() == child) return S_FALSE;
  // The index may equal the count, which appends: with three children, 0 to 3 are accepted.
  if (index < 0 || index > GetChildWidgetCount()) return E_INVALIDARG;
  // The father is set first, so a refusal leaves the list as it was.
  if (child->GetFather() != this && !child->SetFather(this)) return E_FAIL;
  _childWidgets.emplace(_childWidgets.begin() + index, child);
  InvalidatePickBounds();
  InvalidateLayout();
  return S_OK;
}

HRESULT QORVidContainer::RemoveChild(QORVidWidget* child) {
  auto it = std::find_if(_childWidgets.begin(), _childWidgets.end(),
                         [child](const QORSmartPtr<QORVidWidget>& c) { return child && c.Get() == child; });
  if (it == _childWidgets.end()) return S_FALSE;
  // This reference keeps the child alive through the calls below once the list has let go of it.
  QORSmartPtr<QORVidWidget> kept = *it;
  _childWidgets.erase(it);
  if (kept->GetFather() == this) kept->SetFather(nullptr);
  InvalidatePickBounds();
  InvalidateLayout();
  // The child now tops a tree of its own, which the container's mark no longer reaches.
  kept->InvalidateLayout();
  ChildRemoved(kept.Get());
  return S_OK;
}

void QORVidContainer::ChildRemoved(QORVidWidget*) {}

void QORVidContainer::Update() {
  ++_updates;
  UpdateLayout(true);
}

QORMathVector2Df QORVidContainer::ComputeContentSize() {
  float w = 0.0f, h = 0.0f;
  for (int i = 0; i < GetChildWidgetCount(); ++i) {
    const QORVidWidget* child = GetChildWidget(i);
    if (!child->GetVisibleFlag()) continue;
    const QORMathVectorf at = child->GetTransformationMatrix().GetTranslation();
    const QORMathVector2Df size = child->GetDesiredDimension();
    // A child at x 10, 100 wide with a right margin of 4, needs a width of 114; left and top
    // margins are not added to the position.
    w = std::max(w, at.GetX() + size.GetX() + child->GetRightMargin());
    h = std::max(h, at.GetY() + size.GetY() + child->GetBottomMargin());
  }
  return QORMathVector2Df(w, h);
}

void QORVidContainer::ArrangeChildren() {
  for (int i = 0; i < GetChildWidgetCount(); ++i) SizeChild(GetChildWidget(i), GetChildWidget(i)->GetMinimumDimension());
}

QORVidWidget* QORVidContainer::GetChildWidget(int index) const {
  return index >= 0 && index < GetChildWidgetCount() ? _childWidgets[index].Get() : nullptr;
}

void QORVidContainer::RequestDelayedDestruction() {
  QORSmartPtr<QORVidContainer> self(this);
  if (_childrenPolicy == 1) {
    // A copy is walked because a child's request may remove it from _childWidgets.
    std::vector<QORSmartPtr<QORVidWidget>> children(_childWidgets);
    for (QORSmartPtr<QORVidWidget>& c : children)
      if (!c->IsDelayedDestructionRequested()) c->RequestDelayedDestruction();
  }
  QORVidWidget::RequestDelayedDestruction();
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidContainer)
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidContainer), "QORVidWidget")

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidContainerSYPMetaClassBuilder", &fctCreateQORVidContainerSYPMetaClassBuilder);
  return true;
}();
}  // namespace
