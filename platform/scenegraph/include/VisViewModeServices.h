// VisViewModeServices: the user's custom view mode, kept with the visualisation settings, and
// its application to a visualisation viewer.
#pragma once

#include "QORTypes.h"

class QORVizViewer;

// The custom view mode is a view-mode mask of the user's choosing (the same drawing-code mask
// as QORVizViewer::GetViewMode). It is kept in the settings repository "VisualizationRepository"
// under "CustomViewMode" and saved to the user's file when set, so it outlives the session.
// A mask is a non-negative int; a stored value that is negative or not an integer is never
// applied and is reported when read.
class VisViewModeServices {
 public:
  static constexpr const char* kRepository = "VisualizationRepository";
  static constexpr const char* kCustomViewModeKey = "CustomViewMode";

  // S_OK with the stored mask; E_FAIL, mask 0, without the repository, without a stored value
  // or with one that is no mask.
  static HRESULT GetCustomViewMode(int& mask);
  // Stores, saves and commits the mask. E_FAIL for a negative mask (nothing stored), without
  // the repository, or when the user's file could not be written (the value then holds for the
  // session only).
  static HRESULT SetCustomViewMode(int mask);
  // Puts the viewer in the custom view mode (QORVizViewer::SetViewMode, which announces a
  // change): S_OK when the viewer is in that mode afterwards. E_FAIL, the viewer untouched, for
  // a null viewer and when there is no custom mask to apply. Redrawing is the caller's call, so
  // that several changes cost one draw.
  static HRESULT ApplyCustomViewMode(QORVizViewer* viewer);
};
