// QORExtIMouseEditor: the modifier states of a mouse-device editor.
#include "QORExtIMouseEditor.h"

// Keeps a list of modifier values without duplicates. Adding one already present or removing an
// absent one returns S_FALSE, which still passes a SUCCEEDED test.
QOR_IMPLEMENT_CLASS(QORExtIMouseEditor, QORBaseUnknown, "QORSceneGraph")

QORExtIMouseEditor::QORExtIMouseEditor() = default;

QORExtIMouseEditor::~QORExtIMouseEditor() = default;

// A zero from Locate means not found.
bool QORExtIMouseEditor::IsNeeded(unsigned int modifier) const { return _modifiers.Locate(modifier) != 0; }

HRESULT QORExtIMouseEditor::AddModifier(unsigned int modifier) {
  if (IsNeeded(modifier)) return S_FALSE;
  _modifiers.Append(modifier);
  return S_OK;
}

HRESULT QORExtIMouseEditor::RemoveModifier(unsigned int modifier) {
  return _modifiers.RemoveValue(modifier) ? S_OK : S_FALSE;
}
