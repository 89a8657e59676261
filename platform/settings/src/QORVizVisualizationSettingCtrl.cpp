// The visualisation settings component, its interface identifier and its dictionary rows.
#include "QORVizVisualizationSettingCtrl.h"

#include "QORFillDictionary.h"
#include "QORSysSettingRepository.h"

#include <new>

// Offers one unsigned setting of a settings repository through an interface that callers obtain
// with QueryInterface. The repository is looked up at every call instead of being kept, so a user
// folder set later, or a table emptied by ForgetAll, takes effect at the next call. The interface
// and the class factory are registered while static objects are initialised.
QOR_IMPLEMENT_INTERFACE(QORIVizVisualizationSettingAtt, "{6C2E9A41-3F7B-4D18-A5E0-9B4C17D2E836}", "QORSettings")
QOR_IMPLEMENT_CLASS(QORVizVisualizationSettingCtrl, QORBaseUnknown, "QORSettings")

QORVizVisualizationSettingCtrl::~QORVizVisualizationSettingCtrl() = default;

HRESULT QORVizVisualizationSettingCtrl::QueryInterface(const IID& iid, void** out) {
  if (out && iid == IID_QORIVizVisualizationSettingAtt) {
    // The pointer handed out carries its own reference, which the caller has to release.
    AddRef();
    *out = static_cast<QORIVizVisualizationSettingAtt*>(this);
    return S_OK;
  }
  return QORBaseUnknown::QueryInterface(iid, out);
}

HRESULT QORVizVisualizationSettingCtrl::GetAllZBufferElementMode(unsigned int& mode) {
  // Set first, so mode is 0 after any failure, including a key that neither layer holds.
  mode = 0;
  QORSysSettingRepository* repository = QORSysSettingRepository::GetRepository(kRepository, 0);
  if (!repository) return E_FAIL;
  unsigned int value = 0;
  if (repository->ReadAttr(kZBufferKey, &value, 1) != 1) return E_FAIL;
  mode = value;
  return S_OK;
}

HRESULT QORVizVisualizationSettingCtrl::SetAllZBufferElementMode(unsigned int mode) {
  QORSysSettingRepository* repository = QORSysSettingRepository::GetRepository(kRepository, 0);
  if (!repository) return E_FAIL;
  if (repository->WriteAttr(kZBufferKey, &mode, 1) != 1) return E_FAIL;
  // Runs the callbacks but writes no file; the new mode reaches the disk only through
  // SaveRepository.
  repository->Commit();
  return S_OK;
}

namespace {
QORBaseUnknown* fctCreateQORVizVisualizationSettingCtrl() { return new (std::nothrow) QORVizVisualizationSettingCtrl(); }

// The value is incidental: initialising this constant is what makes the registrations run.
const bool g_registered = [] {
  QORFillDictionary::Register(QORIVizVisualizationSettingAtt::GetIID(), QORIVizVisualizationSettingAtt::MetaObject());
  QORFillDictionary::Register("QORVizVisualizationSettingCtrl", &fctCreateQORVizVisualizationSettingCtrl);
  return true;
}();
}  // namespace
