// The library's 2D control base: resource name, defaults suffix, the last text edit's time, created by name.
#include "QOR3DAppVidCtlBase.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORRecord.h"
#include "QORSYPBuilderMacros.h"


// Serves as a common base for 2D controls: it registers the class for creation by name, walks
// resource file names up the class chain, and keeps one editing time shared by all instances.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppVidCtlBase, QORVidCtl)
QOR3DAPP_REGISTER_CLASS(QOR3DAppVidCtlBase)
QOR3DAPP_REGISTER_BUILDER(QOR3DAppVidCtlBase)

QOR3DAppVidCtlBase::TimePoint QOR3DAppVidCtlBase::_lastEditingFinished{};

QOR3DAppVidCtlBase::QOR3DAppVidCtlBase(QORCommand* father, QORString name) : QORVidCtl(father, name) {}

QOR3DAppVidCtlBase::~QOR3DAppVidCtlBase() = default;

QORString QOR3DAppVidCtlBase::GetResourceFilename(int level) const {
  // Level 0 is this class; a higher level is passed on one lower, so 1 asks the base for its level
  // 0.
  if (level > 0) return QORVidWidget::GetResourceFilename(level - 1);
  return QORString("QOR3DAppVidCtlBase");
}

QOR3DAppVidCtlBase::TimePoint QOR3DAppVidCtlBase::GetLastEditingFinishedTime() {
  const TimePoint last = _lastEditingFinished;
  const QORRecord* record = QORRecord::GetMain();
  // During capture or replay a read also clears the time, so a second read returns the default
  // TimePoint.
  if (record && (record->IsReplay() || record->IsCapture())) _lastEditingFinished = TimePoint{};
  return last;
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppVidCtlBase)
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppVidCtlBase), "QORVidCtl")
