// QOR3DAppDynamicBaseRep: the base of client representations whose geometry follows the view: rebuilt when the viewpoint moves, settles, changes viewer or view mode.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QOR3DFinalFilterBagRep.h"
#include "QORMathPoint.h"
#include "QORMathPointf.h"
#include "QORMathTransformation.h"
#include "QORString.h"

class QOR3DCustomRep;
class QOR3DViewpoint;
class QORViewer;

// A derived class builds its geometry in RebuildFromView, which the base calls with the kind
// of view event: -1 for a view-mode change or an explicit UpdateRep; 0 while the viewpoint moves
// (representations subscribed for continuous updates) and when its motion ends; 1 when a motion
// ends (representations subscribed for end updates only) and when another viewer becomes
// active (all, after taking the new viewer's viewpoint). The events come from one shared
// subscriber, which holds the representations weakly: one destroyed without Destroy is dropped at
// the next event.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppDynamicBaseRep : public QOR3DFinalFilterBagRep {
  QOR_DECLARE_CLASS(QOR3DAppDynamicBaseRep)

 public:
  QORUnicodeString GetId() const { return _id; }
  // Copies the stored transformation into transformation; leaves it as it is when none was set.
  void GetLocalTranformation(QORMathTransformation& transformation) const;
  void SetLocalTranformation(const QORMathTransformation& transformation);
  // Takes the current viewer's main 3D viewpoint again; keeps the stored one without a current viewer.
  void UpdateCurrentViewpoint();
  void UpdateRep();
  // Leaves the registries, releases the derived geometry (ClearRep), then ends the bag.
  void Destroy() override;

  QOR3DViewpoint* GetCurrentViewpoint() const { return _viewpoint; }
  bool IsSubscribedForEndUpdates() const { return _endUpdate; }
  bool IsSubscribedToViewModeChange() const { return _viewModeSubscribed; }

 protected:
  QOR3DAppDynamicBaseRep();
  ~QOR3DAppDynamicBaseRep() override;

  virtual void RebuildFromView(const int& kind) = 0;
  virtual void ClearRep() = 0;

  // Registers for the end of motions only (true) or for every viewpoint change (false).
  void SubscribeToViewerEvents(const unsigned char& endUpdate);
  void SubscribeToViewModeChange();
  void AddZModeFilter(const int& mode);
  float GetFixedSizeRatio();
  float GetFixedSizeRatio(const QORMathPoint& point);
  float GetPixelFromModelRatio(const QORMathPoint& point);
  static QOR3DViewpoint* GetCurrentView(QORViewer*& viewer);
  void RemoveGP(QOR3DCustomRep* rep);

 private:
  friend class QOR3DAppViewerEventSubscriber;

  bool _endUpdate = true;
  bool _viewModeSubscribed = false;
  QORUnicodeString _id;
  QORMathTransformation* _localTransformation = nullptr;
  QOR3DViewpoint* _viewpoint = nullptr;
};
