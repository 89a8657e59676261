// The 2D viewpoint: the representations it shows and its pixel-to-model mapping.
#include "QOR2DViewpoint.h"

#include "QORHeldReps.h"

#include <algorithm>
#include <cmath>

// Keeps the list of representations a 2D viewpoint shows and converts a pixel position to model
// millimetres. Adding, removing and indexed reading go through QORHeldReps, and the destructor
// releases each entry, so the list counts on one reference per entry.
QOR_IMPLEMENT_CLASS(QOR2DViewpoint, QORViewpoint, "QORSceneGraph")

QOR2DViewpoint::QOR2DViewpoint() = default;

QOR2DViewpoint::~QOR2DViewpoint() {
  for (QORRep* rep : _reps) rep->Release();
}

HRESULT QOR2DViewpoint::AddRep(QORRep* rep) {
  if (!rep) return E_FAIL;
  return QORHeldReps::Add(_reps, rep);
}

HRESULT QOR2DViewpoint::RemoveRep(QORRep* rep) { return QORHeldReps::Remove(_reps, rep); }

QORRep* QOR2DViewpoint::GetRep(int index) const { return QORHeldReps::At(_reps, index); }

HRESULT QOR2DViewpoint::ComputeModelFromPixel(double x, double y, QORMathPoint& first, QORMathPoint& second,
                                              float width, float height, float mmInSupportUnit,
                                              float ratioWH) const {
  auto usable = [](float v) { return std::isfinite(v) && v > 0.0f; };
  // Both divisors below are covered by this check, so neither can be zero; on failure first and
  // second are left untouched.
  if (!usable(width) || !usable(height) || !usable(mmInSupportUnit) || !usable(ratioWH)) return E_FAIL;
  // A support unit is 1 / mmInSupportUnit millimetres wide and 1 / (mmInSupportUnit * ratioWH) high.
  const double mmX = x / mmInSupportUnit;
  // Pixel y grows downwards and model y upwards, hence height - y. With height 100,
  // mmInSupportUnit 2 and ratioWH 1, pixel (10, 20) gives (5, 40).
  const double mmY = (static_cast<double>(height) - y) / (static_cast<double>(mmInSupportUnit) * ratioWH);
  first = QORMathPoint(mmX, mmY, 0.0);
  second = first;
  return S_OK;
}
