// The viewpoint synchronisation of 2D widgets: one record per widget, placed on each view change.
#include "QORVidWidgetSyncWithViewpoint.h"

#include "QOR3DViewpoint.h"
#include "QOREventSubscriber.h"
#include "QORMathPoint.h"
#include "QORMathVectorf.h"
#include "QORViewer.h"
#include "QORVizViewer.h"

#include <algorithm>
#include <vector>

namespace {

struct SyncRecord {
  QORSysWeakRef<QORVidWidget> widget;
  const QORVidWidget* identity = nullptr;
  QORSmartPtr<QORVidLay2DSyncToViewpointConstraints> constraints;
  QORSysWeakRef<QORViewer> viewer;
  const QORCallbackManager* viewerIdentity = nullptr;  // the weak reference is empty while it dies
  QORSysWeakRef<QOR3DViewpoint> viewpoint;
  QORCallback viewpointCookie = 0, updateCookie = 0, destroyedCookie = 0;
};

// Follows the viewers and viewpoints of the synchronised widgets.
class QORVidViewpointSync : public QOREventSubscriber {
 public:
  static QORVidViewpointSync& Get() {
    static QORVidViewpointSync* sync = new QORVidViewpointSync();  // lives to the end of the process
    return *sync;
  }

  std::vector<SyncRecord> records;

  void Place(SyncRecord& r) {
    QORVidWidget* widget = r.widget.Peek();
    QORViewer* viewer = r.viewer.Peek();
    if (!widget || !viewer) return;
    QOR3DViewpoint* viewpoint = viewer->GetMain3DViewpoint();
    if (viewpoint != r.viewpoint.Peek()) Follow(r, viewpoint);
    if (!viewpoint) return;
    float width = 0.0f, height = 0.0f;
    viewer->GetGraphicSize(width, height);
    const QORMathPointf& a = r.constraints->GetAnchorPoint();
    double x = 0.0, y = 0.0;
    if (FAILED(viewpoint->ComputePixelFromModel(QORMathPoint(a.GetX(), a.GetY(), a.GetZ()), x, y, width, height,
                                                viewer->GetMMInSupportUnit(), viewer->GetSupport().GetRatioWH())))
      return;
    const QORMathPoint2Df& c = r.constraints->GetConnectionPoint();
    widget->SetTransformationMatrix(QOR4x4Matrix(QORMathVectorf(1, 0, 0), QORMathVectorf(0, 1, 0),
                                                 QORMathVectorf(0, 0, 1),
                                                 QORMathVectorf(static_cast<float>(x) - c.GetX(),
                                                                static_cast<float>(y) - c.GetY(), 0)));
    r.constraints->SetStateFlags(r.constraints->GetStateFlags() &
                                 ~static_cast<unsigned int>(QORVidLay2DSyncToViewpointConstraints::PointsChanged));
  }

  void Follow(SyncRecord& r, QOR3DViewpoint* viewpoint) {
    RemoveCallback(r.viewpointCookie);
    r.viewpoint.Set(viewpoint);
    r.viewpointCookie =
        viewpoint ? AddCallback(viewpoint, QORViewpoint::VIEWPOINT_MODIFIED(), &QORVidViewpointSync::OnChange) : 0;
  }

  void Unfollow(SyncRecord& r) {
    // By cookie: a publisher that is dying can no longer be reached through its weak reference.
    RemoveCallback(r.viewpointCookie);
    RemoveCallback(r.updateCookie);
    RemoveCallback(r.destroyedCookie);
    r.viewpointCookie = r.updateCookie = r.destroyedCookie = 0;
  }

  void OnChange(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback) {
    Prune();
    // Placing a widget runs no code of its own, so the records stay as they are meanwhile.
    for (SyncRecord& r : records) Place(r);
  }

  void OnViewerDestroyed(QORCallbackEvent, QORCallbackManager* publisher, QORNotification*, void*, QORCallback) {
    for (SyncRecord& r : records)
      if (r.viewerIdentity == publisher) {
        Unfollow(r);
        r.identity = nullptr;
      }
    Prune();
  }

  void Prune() {
    for (SyncRecord& r : records)
      if (r.identity && r.widget.IsNull()) {
        Unfollow(r);
        r.identity = nullptr;
      }
    records.erase(std::remove_if(records.begin(), records.end(), [](const SyncRecord& r) { return !r.identity; }),
                  records.end());
  }

  SyncRecord* Find(const QORVidWidget* widget) {
    for (SyncRecord& r : records)
      if (r.identity == widget && !r.widget.IsNull()) return &r;
    return nullptr;
  }
};

}  // namespace

HRESULT QORVidAddWidgetSyncWithViewpoint(QORVidWidget* widget, QORVidLay2DSyncToViewpointConstraints* constraints,
                                         QORVizViewer* vizViewer) {
  if (!widget || !constraints || !vizViewer || !vizViewer->GetViewer()) return E_FAIL;
  QORVidViewpointSync& sync = QORVidViewpointSync::Get();
  sync.Prune();
  QORViewer* viewer = vizViewer->GetViewer();
  SyncRecord* r = sync.Find(widget);
  if (r && r->viewer.Peek() != viewer) {
    sync.Unfollow(*r);
    r->identity = nullptr;
    sync.Prune();
    r = nullptr;
  }
  if (!r) {
    sync.records.emplace_back();
    r = &sync.records.back();
    r->widget.Set(widget);
    r->identity = widget;
    r->viewer.Set(viewer);
    r->viewerIdentity = viewer;
    r->updateCookie = sync.AddCallback(viewer, QORViewer::VIEWER_UPDATE(), &QORVidViewpointSync::OnChange);
    r->destroyedCookie =
        sync.AddCallback(viewer, QORViewer::VIEWER_DESTROYED(), &QORVidViewpointSync::OnViewerDestroyed);
  }
  r->constraints = constraints;
  widget->SetViewer(viewer);
  sync.Place(*r);
  return S_OK;
}

HRESULT QORVidRemoveWidgetSyncWithViewpoint(QORVidWidget* widget, QORVidLay2DSyncToViewpointConstraints* constraints,
                                            QORViewer* viewer) {
  QORVidViewpointSync& sync = QORVidViewpointSync::Get();
  SyncRecord* r = sync.Find(widget);
  if (!r || (viewer && r->viewer.Peek() != viewer) || (constraints && r->constraints.Get() != constraints))
    return S_FALSE;
  sync.Unfollow(*r);
  r->identity = nullptr;
  sync.Prune();
  return S_OK;
}

bool QORVidIsWidgetSyncWithViewpoint(const QORVidWidget* widget) {
  return widget && QORVidViewpointSync::Get().Find(widget) != nullptr;
}

int QORVidGetWidgetSyncWithViewpointCount() {
  QORVidViewpointSync::Get().Prune();
  return static_cast<int>(QORVidViewpointSync::Get().records.size());
}
