// QORVidSystemServices: facts of the display that 2D widgets are laid out for.
#pragma once

class QORVizViewer;

// Layout offsets are given in density-independent units: a length in pixels divided by the
// density of the display that shows the viewer. The headless display has no screen, so its
// density is whatever the host sets (1 until then), the same for every viewer.
class QORVidSystemServices {
 public:
  // The density of the display of vizViewer (any viewer, null included, on the headless display).
  static float GetDensity(const QORVizViewer* vizViewer);
  // A finite positive density; anything else is refused and the density stays.
  static void SetDensity(float density);
};
