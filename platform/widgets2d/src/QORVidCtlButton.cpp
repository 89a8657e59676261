// The button: label, icon, check state, the user's clicks and its events, the recorded icon colour, and its meta-class builder.
#include "QORVidCtlButton.h"

#include "QORCmdStarter.h"
#include "QORCommandHeader.h"
#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORISYPPresenter.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidCtlMenuItem.h"
#include "QORVidFont.h"
#include "QORVidImage.h"
#include "QORVidRoutedEvent.h"

#include <algorithm>

// Keeps a button's content and check state and turns user gestures into events that bubble through
// the widgets. The Perform methods are the user's path and do nothing on a disabled button, while
// the setters work regardless and report changes as property notices. A click goes furthest: it
// may toggle the check state, then raises its event, then starts the command behind the starter.
// The contextual menu is a plain list of items, created when first needed.
QOR_IMPLEMENT_CLASS(QORVidCtlButton, QORVidCtl, "QORWidgets2D")

QORVidCtlButton::QORVidCtlButton(QORCommand* father, const QORString& name) : QORVidCtl(father, name) {}

QORVidCtlButton::~QORVidCtlButton() = default;

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlButton, Click, QORSYPEventArgs)

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlButton, DoubleClick, QORSYPEventArgs)

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlButton, RightClick, QORSYPEventArgs)

void QORVidCtlButton::SetLabel(const QORUnicodeString& label) {
  if (label == _label) return;
  // The new label is stored and the layout invalidated before the notice goes out, so whoever
  // reacts to it reads the new text.
  _label = label;
  InvalidateLayout();
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Label");
}

void QORVidCtlButton::SetIcon(const QORUnicodeString& icon) {
  if (icon == _icon) return;
  _icon = icon;
  InvalidateLayout();
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Icon");
}

QORMathVector2Df QORVidCtlButton::ComputeContentSize() {
  // Child widgets take the place of the label and icon, which then count for nothing in the size.
  if (GetChildWidgetCount() > 0) return QORVidCtl::ComputeContentSize();
  const float density = GetDensity();
  const QORMathVector2Df icon = QORVidImage::GetSize(_icon, density);
  const QORMathVector2Df text = QORVidFont::GetTextExtent(_label, QORVidFont::DefaultPointSize, density);
  // The gap separates two parts, so an icon or a label alone gets none.
  const float gap = icon.GetX() > 0.0f && text.GetX() > 0.0f ? Gap * density : 0.0f;
  // With nothing to show, the padding is dropped too and the size is zero.
  if (icon.GetX() <= 0.0f && text.GetX() <= 0.0f) return QORMathVector2Df(0.0f, 0.0f);
  // Widths add up, while the taller part sets the height. If Gap were 4 and Padding 3 at density
  // 1, an icon of 16 by 16 and a text of 40 by 12 would give 16 + 4 + 40 + 6 = 66 by 16 + 6 = 22.
  return QORMathVector2Df(icon.GetX() + gap + text.GetX() + 2.0f * Padding * density,
                          std::max(icon.GetY(), text.GetY()) + 2.0f * Padding * density);
}

void QORVidCtlButton::SetCheckableFlag(int checkable) {
  // Folds non-zero values to 1, so the stored flag is 0 or 1.
  checkable = checkable ? 1 : 0;
  QOR_SYP_CHANGE_PROPERTY(this, _checkable, checkable, "CheckableFlag");
}

void QORVidCtlButton::SetCheckState(int checked) {
  checked = checked ? 1 : 0;
  QOR_SYP_CHANGE_PROPERTY(this, _checked, checked, "CheckState");
}

void QORVidCtlButton::SetColorizeIconBlackPixelTo(const QORVidColor& colour) {
  // Counts calls, including those that pass the colour already held.
  ++_iconPaints;
  QOR_SYP_CHANGE_PROPERTY(this, _iconColour, colour, "ColorizeIconBlackPixelTo");
}

int QORVidCtlButton::PerformClick() {
  if (!GetEnableFlag()) return 0;
  // A handler of the check state or of the click may let go of the last reference.
  QORSmartPtr<QORVidCtlButton> self(this);
  // Toggled before the event, so click handlers read the new state.
  if (_checkable) SetCheckState(!_checked);
  const int raised = DispatchNewEvent(Click());
  // The starter is looked up after the event, so one set or cleared by a click handler already
  // counts for this click.
  if (QORCmdStarter* starter = GetStarter()) {
    QORSmartPtr<QORCmdStarter> held(starter);
    QORCommandHeader* header = QORCommandHeader::GetHeaderFromList(held->GetCommand(), 1);
    if (header && header->IsAvailable() > 0) {
      // The references on the starter and the header keep both alive while the command starts,
      // whatever that releases.
      QORSmartPtr<QORCommandHeader> running(header);
      running->StartCommand();
    }
  }
  // Tells only how the event went; whether a command was started does not show in the result.
  return raised;
}

void QORVidCtlButton::SetStarter(QORCmdStarter* starter) { _starter.Set(starter); }

// Gives null when the held object is not a QORCmdStarter. PerformClick takes its own reference
// before using the result.
QORCmdStarter* QORVidCtlButton::GetStarter() const { return QORSysDynamicCast<QORCmdStarter>(_starter.Peek()); }

int QORVidCtlButton::PerformDoubleClick() { return GetEnableFlag() ? DispatchNewEvent(DoubleClick()) : 0; }

int QORVidCtlButton::PerformRightClick() { return GetEnableFlag() ? DispatchNewEvent(RightClick()) : 0; }

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlButton, Drag, QORSYPEventArgs)

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlButton, Entry, QORSYPEventArgs)

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlButton, Leave, QORSYPEventArgs)

int QORVidCtlButton::PerformDrag(float dx, float dy) {
  if (!GetEnableFlag()) return 0;
  QORSmartPtr<QORVidCtlButton> self(this);
  // The resting matrix is saved because the button is displaced only while the event runs;
  // handlers read the drag from its transformation.
  const QOR4x4Matrix rest = GetTransformationMatrix();
  QORMathVectorf first, second, third, translation;
  rest.GetComponents(first, second, third, translation);
  // Only x and y of the translation change. From (10, 20, 0), a drag of 5 and -3 shows handlers
  // (15, 17, 0).
  SetTransformationMatrix(QOR4x4Matrix(first, second, third,
                                       QORMathVectorf(translation.GetX() + dx, translation.GetY() + dy,
                                                      translation.GetZ())));
  const int raised = DispatchNewEvent(Drag());
  // Back to rest after the event, so successive drags do not add up: dx and dy count from the
  // resting place.
  SetTransformationMatrix(rest);
  return raised;
}

int QORVidCtlButton::PerformEntry() { return GetEnableFlag() ? DispatchNewEvent(Entry()) : 0; }

int QORVidCtlButton::PerformLeave() { return GetEnableFlag() ? DispatchNewEvent(Leave()) : 0; }

void QORVidCtlButton::AddItemToContextualMenu(QORVidCtlMenuItem* item) {
  if (!item) return;
  // The list exists only once an item has been added, which is why the removal checks for it.
  if (!_menuItems) _menuItems = std::make_unique<QORListValQORBaseUnknown_var>();
  _menuItems->Append(QORBaseUnknown_var(item));
}

void QORVidCtlButton::RemoveItemFromContextualMenu(QORVidCtlMenuItem* item) {
  if (!item || !_menuItems) return;
  // Positions start at 1. Going from the end keeps the positions still to visit unchanged after a
  // removal, and an item added twice is removed twice.
  for (int i = _menuItems->Size(); i >= 1; --i)
    if ((*_menuItems)[i].Get() == item) _menuItems->RemovePosition(i);
}

// The property names in these rows are those the setters send with their change notices, so a
// renaming has to touch both.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidCtlButton)
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_BOOL(QORVidCtlButton, CheckableFlag)
  QOR_SYP_PROPERTY_BOOL(QORVidCtlButton, CheckState)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QORVidCtlButton, Label)
  QOR_SYP_PROPERTY_STRING(QORVidCtlButton, Icon)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QORVidCtlButton, ColorizeIconBlackPixelTo, QORVidColor)
QOR_SYP_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QORVidCtlButton, Click)
  QOR_SYP_EVENT(QORVidCtlButton, DoubleClick)
  QOR_SYP_EVENT(QORVidCtlButton, RightClick)
  QOR_SYP_EVENT(QORVidCtlButton, Drag)
  QOR_SYP_EVENT(QORVidCtlButton, Entry)
  QOR_SYP_EVENT(QORVidCtlButton, Leave)
QOR_SYP_EVENTS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidCtlButton), "QORVidCtl")

namespace {
// The variable exists to run the registrations during static initialisation; its value is not
// read.
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidCtlButtonSYPMetaClassBuilder", &fctCreateQORVidCtlButtonSYPMetaClassBuilder);
  // A button presents its content as any control does (QORVidCtl::SetChild), through a tie.
  QORFillDictionary::Register(QORVidCtlButton::MetaObject(), QORISYPPresenter::MetaObject(),
                              &QORCreateTIE<TIEQORISYPPresenter<QORVidCtlButton>, QORISYPPresenter, QORVidCtlButton>,
                              nullptr, 1);
  return true;
}();
}  // namespace
