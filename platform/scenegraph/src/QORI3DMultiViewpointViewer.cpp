// QORI3DMultiViewpointViewer: the interface's identifier and the dictionary rows of the interface and of the platform's viewer that serves it.
#include "QORI3DMultiViewpointViewer.h"

#include "QOR3DMultiViewpointViewer.h"
#include "QORFillDictionary.h"

QOR_IMPLEMENT_INTERFACE(QORI3DMultiViewpointViewer, "{3B7E51C2-8D04-4F6A-9C21-6E0D4A7B58F9}", "QORSceneGraph")

namespace {
QORBaseUnknown* CreateTIEQORI3DMultiViewpointViewerQOR3DMultiViewpointViewer(QORBaseUnknown* o, QORBaseUnknown* e) {
  return QORCreateTIE<TIEQORI3DMultiViewpointViewer<QOR3DMultiViewpointViewer>, QORI3DMultiViewpointViewer,
                      QOR3DMultiViewpointViewer>(o, e);
}

// In this file, after the identifier: the rows read it, and the initialisation order of
// separate files is not known.
const bool g_registered = [] {
  QORFillDictionary::Register(QORI3DMultiViewpointViewer::GetIID(), QORI3DMultiViewpointViewer::MetaObject());
  QORFillDictionary::Register(QOR3DMultiViewpointViewer::MetaObject(), QORI3DMultiViewpointViewer::MetaObject(),
                              &CreateTIEQORI3DMultiViewpointViewerQOR3DMultiViewpointViewer, nullptr, 1);
  return true;
}();
}  // namespace
