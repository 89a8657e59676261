// QORIVisuEventListener: the interface's identifier and its dictionary row.
#include "QORIVisuEventListener.h"

#include "QORFillDictionary.h"

QOR_IMPLEMENT_INTERFACE(QORIVisuEventListener, "{3193ACCB-E668-4B28-B120-AE7E1FEBD6A0}", "QORSceneGraph")

namespace {
// After the identifier above, which is initialised earlier in this same file. The classes that
// serve the interface register their own BOA or tie rows.
const bool g_registered = [] {
  QORFillDictionary::Register(QORIVisuEventListener::GetIID(), QORIVisuEventListener::MetaObject());
  return true;
}();
}  // namespace
