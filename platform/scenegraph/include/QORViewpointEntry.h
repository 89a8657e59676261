// QORViewpointEntry: one pane of a multi-viewpoint viewer and the viewpoint it shows.
#pragma once

#include "QORVar.h"
#include "QORViewpoint.h"

// A value: copies share the viewpoint, which each copy holds by a reference of its own, so that
// a list of entries taken from a viewer keeps its viewpoints alive while the caller walks it,
// whatever the viewer does with its panes meanwhile. An entry without a viewpoint is an empty
// pane.
class QORViewpointEntry {
 public:
  QORViewpointEntry() = default;
  explicit QORViewpointEntry(QORViewpoint* viewpoint);

  // The viewpoint shown in the pane, null for an empty pane.
  QORViewpoint* GetViewpoint() const { return _viewpoint.Get(); }

  // Entries are equal when they show the same viewpoint (two empty panes are equal).
  friend bool operator==(const QORViewpointEntry& a, const QORViewpointEntry& b) {
    return a._viewpoint.Get() == b._viewpoint.Get();
  }

 private:
  QORSmartPtr<QORViewpoint> _viewpoint;
};
