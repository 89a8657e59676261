// The headless display's density.
#include "QORVidSystemServices.h"

#include <cmath>

namespace {
// One density serves every viewer; NaN, infinite, zero or negative settings leave it unchanged.
float g_density = 1.0f;
}

float QORVidSystemServices::GetDensity(const QORVizViewer*) { return g_density; }

void QORVidSystemServices::SetDensity(float density) {
  if (std::isfinite(density) && density > 0.0f) g_density = density;
}
