// The parameter field: its parameter followed while shown, the user's typed entries and its meta-class builder.
#include "QORVidCtlParmEditor.h"

#include "QORFillDictionary.h"
#include "QORVidKeyboardFocus.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidRoutedEvent.h"
#include "QORZulParmText.h"

// Shows a parameter's value as text and writes typed entries back to it. SetParm subscribes to the
// parameter, whose change callback leads to ShowValue, so the text follows changes from any
// source. An entry is parsed and stored in the parameter, never put straight into _text.
// ValueChanged is raised only for entries made through PerformTextEntry.
QOR_IMPLEMENT_CLASS(QORVidCtlParmEditor, QORVidCtl, "QORWidgets2D")

QORVidCtlParmEditor::QORVidCtlParmEditor(QORCommand* father, const QORString& name) : QORVidCtl(father, name) {}

// Its subscription to the parameter ends with it (QOREventSubscriber).
QORVidCtlParmEditor::~QORVidCtlParmEditor() = default;

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlParmEditor, ValueChanged, QORSYPEventArgs)

void QORVidCtlParmEditor::SetParm(QORIZulParm* parm) {
  if (parm == _parm.Get()) return;
  // Must run before _parm is replaced, since the old subscription can only be removed from the
  // parameter that issued the cookie.
  if (_parm && _parmCookie) RemoveCallback(_parm.Get(), _parmCookie);
  // Zero stands for no subscription, and it stays so when the new parameter is null.
  _parmCookie = 0;
  _parm = parm;
  if (_parm)
    _parmCookie = AddCallback(_parm.Get(), QORIZulParm::ValueChangedEvt(), &QORVidCtlParmEditor::OnParmValueChanged);
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Parm");
  ShowValue();
}

void QORVidCtlParmEditor::OnParmValueChanged(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                             QORCallback) {
  // The callback's arguments are ignored; the value is read afresh from the parameter.
  ShowValue();
}

void QORVidCtlParmEditor::ShowValue() {
  QORUnicodeString text = QORZulParmText::Format(_parm.Get());
  if (text == _text) return;
  _text = text;
  InvalidateLayout();
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Text");
}

int QORVidCtlParmEditor::PerformTextEntry(const QORUnicodeString& text) {
  if (!GetEnableFlag() || !_parm) return 0;
  double stored = 0.0;
  // Compares with S_OK itself, so another success code such as S_FALSE also refuses the entry.
  if (QORZulParmText::Parse(_parm.Get(), text, stored) != S_OK) return 0;
  // A handler may let go of the field or rebind it; both stay alive until the edit is told.
  QORSmartPtr<QORVidCtlParmEditor> self(this);
  QORIZulParm_var parm(_parm);
  const double before = parm->GetStoredValue();
  if (FAILED(parm->SetStoredValue(stored))) return 0;
  // Compares what the parameter holds before and after, not the typed number: an entry that leaves
  // the value alone still returns 1 but raises no event.
  if (parm->GetStoredValue() != before) DispatchNewEvent(ValueChanged());
  return 1;
}

QORMathVector2Df QORVidCtlParmEditor::ComputeContentSize() {
  if (GetChildWidgetCount() > 0) return QORVidCtl::ComputeContentSize();
  return QORVidKeyboardFocus::FieldSize(_text, GetDensity());
}

// Text is derived from the parameter and has no setter here, so only Parm can be set by name.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidCtlParmEditor)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_OBJECT(QORVidCtlParmEditor, Parm, QORIZulParm)
QOR_SYP_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING_RO(QORVidCtlParmEditor, Text)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QORVidCtlParmEditor, ValueChanged)
QOR_SYP_EVENTS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidCtlParmEditor), "QORVidCtl")

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidCtlParmEditorSYPMetaClassBuilder", &fctCreateQORVidCtlParmEditorSYPMetaClassBuilder);
  return true;
}();
}  // namespace
