// QORReframeOn: framing a viewer's main viewpoint on a set of objects.
#include "QORReframeOn.h"

#include "QOR3DViewpoint.h"
#include "QORSO.h"
#include "QORViewer.h"

HRESULT QORReframeOn(QORSO* set, QORViewer* viewer) {
  if (!set || !viewer || !viewer->GetMain3DViewpoint()) return E_FAIL;
  QORMathPoint low, high;
  if (FAILED(set->GetBoundingBox(low, high))) return S_FALSE;
  HRESULT hr = viewer->GetMain3DViewpoint()->FrameBoundingBox(low, high);
  if (SUCCEEDED(hr)) viewer->Draw();
  return hr;
}

HRESULT QORReframeOn(QORViewer* viewer) { return viewer ? viewer->Reframe() : E_FAIL; }
