// QOR3DMultiViewpointViewer: a 3D viewer that shows, beside its main 3D viewpoint, side viewpoints in panes of their own; it serves QORI3DMultiViewpointViewer.
#pragma once

#include "QOR3DViewer.h"
#include "QORList.h"
#include "QORObjectMacros.h"
#include "QORViewpointEntry.h"

#include <vector>

// The panes. The viewer starts with one pane, showing its main 3D viewpoint; AddViewpointEntry
// adds a pane, attaching its viewpoint to the viewer when it was not (drawn with the model,
// placement 0), and RemoveViewpointEntry takes a pane away, detaching the viewpoint again when the
// pane had attached it. A pane shows its viewpoint only while the viewer draws through it: once
// the viewpoint is detached otherwise (RemoveViewpoint), its entry is an empty pane. Changing the
// main 3D viewpoint leaves the panes as they are.
//
// The multi-viewpoint state (initially false) and the synchronisation state (initially 0) are
// kept as set; see QORI3DMultiViewpointViewer for what they mean to others. The viewer itself
// moves no viewpoint when they change.
class QOR3DMultiViewpointViewer : public QOR3DViewer {
  QOR_DECLARE_CLASS(QOR3DMultiViewpointViewer)

 public:
  explicit QOR3DMultiViewpointViewer(float width = 0.0f, float height = 0.0f);

  bool IsMultiViewpointActive() const { return _multiViewpointActive; }
  void SetMultiViewpointActive(bool active) { _multiViewpointActive = active; }

  int GetSynchronizationState() const { return _synchronizationState; }
  void SetSynchronizationState(int state) { _synchronizationState = state; }

  // The panes in order, each with its viewpoint while the viewer draws through it.
  QORListVal<QORViewpointEntry> GetViewpointEntries() const;
  int GetViewpointEntryCount() const { return static_cast<int>(_panes.size()); }
  // A new last pane showing viewpoint (null: an empty pane): S_OK. S_FALSE, no pane added, when a
  // pane holds that viewpoint already (shown or not); E_FAIL when it is attached to another viewer.
  HRESULT AddViewpointEntry(QORViewpoint* viewpoint);
  // Takes the pane at position (1 to the count) away: S_OK; E_FAIL for another position.
  HRESULT RemoveViewpointEntry(int position);

 protected:
  // Announces the destruction while the viewer still has its panes.
  ~QOR3DMultiViewpointViewer() override;

 private:
  struct Pane {
    QORViewpointEntry entry;
    bool attachedByPane = false;  // AddViewpointEntry attached the viewpoint
  };
  std::vector<Pane> _panes;
  bool _multiViewpointActive = false;
  int _synchronizationState = 0;
};
