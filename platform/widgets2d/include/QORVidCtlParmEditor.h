// QORVidCtlParmEditor: a field that shows a knowledge parameter's value in its unit and lets the user type a new one.
#pragma once

#include "QORIZulParm.h"
#include "QORSYPEventArgs.h"
#include "QORVidCtl.h"

// The field edits the parameter given to its "Parm" property (a template binds it, or code sets
// it through the introspection interface). The field holds its parameter, so the parameter
// lives at least as long as it is shown.
//
// Text is the parameter's value as QORZulParmText shows it ("0.05mm", "45deg", "2"), kept up
// to date whoever changes the parameter, and announced when it changes.
//
// The user types a text and confirms it (PerformTextEntry, which the host calls for the user).
// A text read whole as a finite number of the parameter's unit, within the bounds of its
// manipulator, is stored into the parameter and, when the value changed, the bubbling routed
// event ValueChanged (QORSYPEventArgs) is raised once from the field, after the parameter and
// Text hold the new value: a handler reads the new value back through "Parm". Any other text
// is refused: the parameter, Text and events stay as they were. Changes made by code to the
// parameter raise no ValueChanged (they are not the user's edits).
//
// Seen by styles through the meta-class "QORVidCtlParmEditor" (base "QORVidCtl"): property
// Parm (QORIZulParm, an object; another kind of object is refused), read-only string property
// Text, event ValueChanged.
class QORVidCtlParmEditor : public QORVidCtl {
  QOR_DECLARE_CLASS(QORVidCtlParmEditor)

 public:
  explicit QORVidCtlParmEditor(QORCommand* father = nullptr, const QORString& name = QORString(""));

  static QORSYPEvent* ValueChanged();

  // Borrowed; null when none. Setting another parameter (null: none) shows it at once and
  // announces Parm (and Text when it changed).
  QORIZulParm* GetParm() const { return _parm.Get(); }
  void SetParm(QORIZulParm* parm);
  const QORUnicodeString& GetText() const { return _text; }

  // 1 when the text was taken (the parameter holds its value), 0 when refused, when the field
  // is disabled or when it has no parameter.
  int PerformTextEntry(const QORUnicodeString& text);

 protected:
  ~QORVidCtlParmEditor() override;
  // A field: room for its text, or for ten digits at least.
  QORMathVector2Df ComputeContentSize() override;

 private:
  void OnParmValueChanged(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void ShowValue();

  QORIZulParm_var _parm;
  QORCallback _parmCookie = 0;
  QORUnicodeString _text{""};
};
