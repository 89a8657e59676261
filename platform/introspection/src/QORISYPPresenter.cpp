// QORISYPPresenter: the interface's identifier and its dictionary row.
#include "QORISYPPresenter.h"

#include "QORFillDictionary.h"

QOR_IMPLEMENT_INTERFACE(QORISYPPresenter, "{7A2B9C3D-1E4F-4A6B-8C9D-0E1F2A3B4C5D}", "QORIntrospection")

namespace {
// After the identifier above, which this file initialises first; the classes that serve the
// interface register their own rows.
const bool g_registered = [] {
  QORFillDictionary::Register(QORISYPPresenter::GetIID(), QORISYPPresenter::MetaObject());
  return true;
}();
}  // namespace
