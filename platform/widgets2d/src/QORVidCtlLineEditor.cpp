// The line editor: its text, background colour, validator, the user's entries and its meta-class builder.
#include "QORVidCtlLineEditor.h"

#include "QORFillDictionary.h"
#include "QORVidKeyboardFocus.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidRoutedEvent.h"

// Holds an editable text and separates sets from code, which skip the validator, from entries by
// the user, which it may refuse. While typing, only invalid text is turned away; when editing
// finishes or Return is pressed, text that is not yet acceptable is fixed up and the matching
// event is raised. Each text change goes through SetText, which invalidates the layout and
// announces Text.
QOR_IMPLEMENT_CLASS(QORVidCtlLineEditor, QORVidCtl, "QORWidgets2D")

QORVidCtlLineEditor::QORVidCtlLineEditor(QORCommand* father, const QORString& name) : QORVidCtl(father, name) {}

QORVidCtlLineEditor::~QORVidCtlLineEditor() = default;

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlLineEditor, EditingFinished, QORSYPEventArgs)

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlLineEditor, ReturnPressed, QORSYPEventArgs)

void QORVidCtlLineEditor::SetText(const QORUnicodeString& text) {
  if (text == _text) return;
  _text = text;
  InvalidateLayout();
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Text");
}

void QORVidCtlLineEditor::SetBackgroundColor(const QORVidColor& colour) {
  QOR_SYP_CHANGE_PROPERTY(this, _background, colour, "BackgroundColor");
}

int QORVidCtlLineEditor::PerformTextEntry(const QORUnicodeString& text) {
  if (!GetEnableFlag()) return 0;
  // Only an invalid verdict refuses the entry, so text that is merely incomplete can still be
  // typed; FixUpText deals with it later.
  if (_validator && _validator->ValidateKeyStroke(text) == QORVidTextInvalid) return 0;
  SetText(text);
  return 1;
}

void QORVidCtlLineEditor::FixUpText() {
  if (!_validator || _validator->Validate(_text) == QORVidTextAcceptable) return;
  // The validator works on a copy, so that _text changes only through SetText and the correction
  // is announced like any other change.
  QORUnicodeString fixed(_text);
  _validator->FixUp(fixed);
  SetText(fixed);
}

int QORVidCtlLineEditor::PerformEditingFinished() {
  if (!GetEnableFlag()) return 0;
  // Listeners to the text change and handlers of the event may drop the last reference to the
  // editor, so one is held until the return.
  QORSmartPtr<QORVidCtlLineEditor> self(this);
  // Comes before the event so that handlers read the corrected text.
  FixUpText();
  return DispatchNewEvent(EditingFinished());
}

// Raises ReturnPressed alone; EditingFinished takes its own call to PerformEditingFinished.
int QORVidCtlLineEditor::PerformReturnPressed() {
  if (!GetEnableFlag()) return 0;
  QORSmartPtr<QORVidCtlLineEditor> self(this);
  FixUpText();
  return DispatchNewEvent(ReturnPressed());
}

QORMathVector2Df QORVidCtlLineEditor::ComputeContentSize() {
  if (GetChildWidgetCount() > 0) return QORVidCtl::ComputeContentSize();
  return QORVidKeyboardFocus::FieldSize(_text, GetDensity());
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidCtlLineEditor)
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QORVidCtlLineEditor, Text)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QORVidCtlLineEditor, BackgroundColor, QORVidColor)
QOR_SYP_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QORVidCtlLineEditor, EditingFinished)
  QOR_SYP_EVENT(QORVidCtlLineEditor, ReturnPressed)
QOR_SYP_EVENTS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidCtlLineEditor), "QORVidCtl")

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidCtlLineEditorSYPMetaClassBuilder", &fctCreateQORVidCtlLineEditorSYPMetaClassBuilder);
  return true;
}();
}  // namespace
