// QORI3DMultiViewpointViewer: the interface of a 3D viewer that shows side viewpoints beside its main one, each in a pane listed as a viewpoint entry.
#pragma once

#include "QORBaseUnknown.h"
#include "QORFillDictionary.h"
#include "QORList.h"
#include "QORObjectMacros.h"
#include "QORVar.h"
#include "QORViewpointEntry.h"

// Asked of a viewer with QueryInterface; a viewer that does not show side viewpoints does not
// serve it.
//
// - The multi-viewpoint state: true while the viewer shows its panes side by side, false while
//   it shows only its main viewpoint.
// - The synchronisation state: 0 when the side viewpoints are independent of the main one; any
//   other value asks whoever moves the main viewpoint as a whole (a reframe, for one) to move the
//   side 3D viewpoints with it. The viewer keeps the value for them: it moves no viewpoint
//   itself. Writing it is how a caller keeps others from following its own moves meanwhile.
// - The viewpoint entries: the panes in their order (positions 1 to n), the main viewpoint's pane
//   among them when it has one. The list is a copy that holds its viewpoints.
class QORI3DMultiViewpointViewer : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORI3DMultiViewpointViewer)

 public:
  virtual bool IsMultiViewpointActive() = 0;
  virtual int GetSynchronizationState() = 0;
  virtual void SetSynchronizationState(int state) = 0;
  virtual QORListVal<QORViewpointEntry> GetViewpointEntries() = 0;
};
QOR_DECLARE_INTERFACE_IID(QORI3DMultiViewpointViewer)
QOR_DECLARE_VAR(QORI3DMultiViewpointViewer)

// The tie through which a viewer class serves the interface: each operation goes to the
// operation of the same name on the viewer.
template <class Impl>
class TIEQORI3DMultiViewpointViewer : public QORTie<QORI3DMultiViewpointViewer, Impl> {
 public:
  using QORTie<QORI3DMultiViewpointViewer, Impl>::QORTie;
  bool IsMultiViewpointActive() override { return this->_impl->IsMultiViewpointActive(); }
  int GetSynchronizationState() override { return this->_impl->GetSynchronizationState(); }
  void SetSynchronizationState(int state) override { this->_impl->SetSynchronizationState(state); }
  QORListVal<QORViewpointEntry> GetViewpointEntries() override { return this->_impl->GetViewpointEntries(); }
};
