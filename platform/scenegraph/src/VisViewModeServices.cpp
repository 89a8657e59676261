// VisViewModeServices: the custom view mode in the visualisation settings and on a viewer.
#include "VisViewModeServices.h"

#include "QORCheck.h"
#include "QORVar.h"
#include "QORSysSettingRepository.h"
#include "QORVizViewer.h"

HRESULT VisViewModeServices::GetCustomViewMode(int& mask) {
  mask = 0;
  QORSysSettingRepository* repository = QORSysSettingRepository::GetRepository(kRepository, 0);
  if (!repository) return E_FAIL;
  int stored = 0;
  if (repository->ReadAttr(kCustomViewModeKey, &stored, 1) != 1) return E_FAIL;
  if (stored < 0) {
    // Probably a hand-edited file: a negative mask would switch on every drawing bit.
    QOR_CHECK_FAILURE("A stored custom view mode is not a view-mode mask", kCustomViewModeKey);
    return E_FAIL;
  }
  mask = stored;
  return S_OK;
}

HRESULT VisViewModeServices::SetCustomViewMode(int mask) {
  if (mask < 0) return E_FAIL;
  QORSysSettingRepository* repository = QORSysSettingRepository::GetRepository(kRepository, 0);
  if (!repository) return E_FAIL;
  if (repository->WriteAttr(kCustomViewModeKey, &mask, 1) != 1) return E_FAIL;
  const HRESULT saved = repository->SaveRepository();
  repository->Commit();
  return FAILED(saved) ? E_FAIL : S_OK;
}

HRESULT VisViewModeServices::ApplyCustomViewMode(QORVizViewer* viewer) {
  if (!viewer) return E_FAIL;
  int mask = 0;
  if (FAILED(GetCustomViewMode(mask))) return E_FAIL;
  // A subscriber to the change may let go of the viewer that holds this one.
  QORSmartPtr<QORVizViewer> held(viewer);
  viewer->SetViewMode(mask);
  return viewer->GetViewMode() == mask ? S_OK : E_FAIL;
}
