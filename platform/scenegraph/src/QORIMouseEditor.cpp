// QORIMouseEditor: the interface's identifier and its dictionary row.
#include "QORIMouseEditor.h"

#include "QORFillDictionary.h"

QOR_IMPLEMENT_INTERFACE(QORIMouseEditor, "{6E0C2B51-94A7-4D3B-8F16-2C7A9E4B0D83}", "QORSceneGraph")

namespace {
// After the identifier above, which is initialised earlier in this same file. The classes that
// serve the interface register their own BOA or tie rows.
const bool g_registered = [] {
  QORFillDictionary::Register(QORIMouseEditor::GetIID(), QORIMouseEditor::MetaObject());
  return true;
}();
}  // namespace
