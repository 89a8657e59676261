// The viewpoint synchronisation of 2D widgets: the widgets are kept by viewer, and each viewer's
// widgets follow it and its main viewpoint through one subscription per event of either.
#include "QORVidWidgetSyncWithViewpoint.h"

#include "QOR3DViewpoint.h"
#include "QOREventSubscriber.h"
#include "QORMathPoint.h"
#include "QORMathVectorf.h"
#include "QORViewer.h"
#include "QORVizViewer.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr unsigned int kPointsChanged = QORVidLay2DSyncToViewpointConstraints::PointsChanged;

struct SyncRecord {
  QORBaseUnknown_WR alive;
  QORVidWidget* widget = nullptr;  // valid while alive resolves
  QORSmartPtr<QORVidLay2DSyncToViewpointConstraints> constraints;
};

// The widgets synchronised in one viewer, and the subscriptions through which they follow it.
struct SyncGroup {
  QORSysWeakRef<QORViewer> viewer;
  QORSysWeakRef<QOR3DViewpoint> viewpoint;  // the main viewpoint the group last followed
  QORCallback viewpointCookie = 0, updateCookie = 0, mainCookie = 0, destroyedCookie = 0;
  std::vector<SyncRecord> records;

  bool Fired(QORCallback cookie) const {
    return cookie &&
           (cookie == viewpointCookie || cookie == updateCookie || cookie == mainCookie || cookie == destroyedCookie);
  }
};

// Follows the viewers and main viewpoints of the synchronised widgets. Placing a widget only
// sets its matrix and runs no code of anyone's, so no record or group comes or goes while they
// are walked; they do between the callbacks of one dispatch, which is why a callback finds its
// group again by its cookie.
class QORVidViewpointSync : public QOREventSubscriber {
 public:
  static QORVidViewpointSync& Get() {
    static QORVidViewpointSync* sync = new QORVidViewpointSync();  // lives to the end of the process
    return *sync;
  }

  std::vector<std::unique_ptr<SyncGroup>> groups;

  // Places the group's widgets that which picks in the viewer's main viewpoint of now: a viewer
  // whose main viewpoint was replaced moves its group to the new one before anything is placed.
  template <class Which>
  void Place(SyncGroup& g, Which which) {
    QORViewer* viewer = g.viewer.Peek();
    if (!viewer || std::none_of(g.records.begin(), g.records.end(), which)) return;
    QOR3DViewpoint* viewpoint = viewer->GetMain3DViewpoint();
    if (viewpoint != g.viewpoint.Peek()) Follow(g, viewpoint);
    if (!viewpoint) return;
    float width = 0.0f, height = 0.0f;
    viewer->GetGraphicSize(width, height);
    QOR3DViewpoint::PixelProjector projector;
    if (FAILED(viewpoint->GetPixelProjector(width, height, viewer->GetMMInSupportUnit(),
                                            viewer->GetSupport().GetRatioWH(), projector)))
      return;
    for (SyncRecord& r : g.records)
      if (!r.alive.IsNull() && which(r)) Place(r, projector);
  }
  static bool Every(const SyncRecord&) { return true; }
  static bool PointsChanged(const SyncRecord& r) { return (r.constraints->GetStateFlags() & kPointsChanged) != 0; }

  static void Place(SyncRecord& r, const QOR3DViewpoint::PixelProjector& projector) {
    const QORMathPointf& a = r.constraints->GetAnchorPoint();
    double x = 0.0, y = 0.0, depth = 0.0;
    if (!projector.Project(QORMathPoint(a.GetX(), a.GetY(), a.GetZ()), x, y, depth)) return;
    const QORMathPoint2Df& c = r.constraints->GetConnectionPoint();
    r.widget->SetTransformationMatrix(QOR4x4Matrix(QORMathVectorf(1, 0, 0), QORMathVectorf(0, 1, 0),
                                                   QORMathVectorf(0, 0, 1),
                                                   QORMathVectorf(static_cast<float>(x) - c.GetX(),
                                                                  static_cast<float>(y) - c.GetY(), 0)));
    r.constraints->SetStateFlags(r.constraints->GetStateFlags() & ~kPointsChanged);
  }

  void Follow(SyncGroup& g, QOR3DViewpoint* viewpoint) {
    RemoveCallback(g.viewpointCookie);
    g.viewpoint.Set(viewpoint);
    g.viewpointCookie =
        viewpoint ? AddCallback(viewpoint, QORViewpoint::VIEWPOINT_MODIFIED(), &QORVidViewpointSync::OnChange) : 0;
  }

  SyncGroup& Open(QORViewer* viewer) {
    auto g = std::make_unique<SyncGroup>();
    g->viewer.Set(viewer);
    g->updateCookie = AddCallback(viewer, QORViewer::VIEWER_UPDATE(), &QORVidViewpointSync::OnChange);
    g->mainCookie = AddCallback(viewer, QORViewer::VIEWER_MAINVIEWPOINT_CHANGED(), &QORVidViewpointSync::OnChange);
    g->destroyedCookie =
        AddCallback(viewer, QORViewer::VIEWER_DESTROYED(), &QORVidViewpointSync::OnViewerDestroyed);
    Follow(*g, viewer->GetMain3DViewpoint());
    groups.push_back(std::move(g));
    return *groups.back();
  }

  // By cookie: a publisher that is dying can no longer be reached through its weak reference.
  void Close(SyncGroup& g) {
    RemoveCallback(g.viewpointCookie);
    RemoveCallback(g.updateCookie);
    RemoveCallback(g.mainCookie);
    RemoveCallback(g.destroyedCookie);
    g.viewpointCookie = g.updateCookie = g.mainCookie = g.destroyedCookie = 0;
    g.records.clear();
  }

  // A change of one viewer places its widgets, and the widgets of any viewer whose points
  // changed since they were last placed.
  void OnChange(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback cookie) {
    Prune();
    SyncGroup* fired = FindGroup(cookie);
    if (fired) Place(*fired, Every);
    for (auto& g : groups)
      if (g.get() != fired) Place(*g, PointsChanged);
  }

  void OnViewerDestroyed(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback cookie) {
    if (SyncGroup* g = FindGroup(cookie)) Close(*g);
    Prune();
  }

  // Drops the records of dead widgets, and the groups of dead viewers or without a widget left.
  void Prune() {
    for (auto& g : groups) {
      std::erase_if(g->records, [](const SyncRecord& r) { return r.alive.IsNull(); });
      if (g->records.empty() || g->viewer.IsNull()) Close(*g);
    }
    std::erase_if(groups, [](const std::unique_ptr<SyncGroup>& g) { return g->records.empty(); });
  }

  SyncGroup* FindGroup(QORCallback cookie) {
    for (auto& g : groups)
      if (g->Fired(cookie)) return g.get();
    return nullptr;
  }

  SyncGroup* FindGroup(const QORViewer* viewer) {
    for (auto& g : groups)
      if (g->viewer.Peek() == viewer) return g.get();
    return nullptr;
  }

  struct Found {
    SyncGroup* group = nullptr;
    SyncRecord* record = nullptr;
  };
  Found Find(const QORVidWidget* widget) {
    for (auto& g : groups)
      for (SyncRecord& r : g->records)
        if (r.widget == widget && !r.alive.IsNull()) return {g.get(), &r};
    return {};
  }

  void Drop(const Found& f) {
    f.group->records.erase(f.group->records.begin() + (f.record - f.group->records.data()));
    Prune();
  }

  int Count() {
    Prune();
    int n = 0;
    for (auto& g : groups) n += static_cast<int>(g->records.size());
    return n;
  }
};

}  // namespace

HRESULT QORVidAddWidgetSyncWithViewpoint(QORVidWidget* widget, QORVidLay2DSyncToViewpointConstraints* constraints,
                                         QORVizViewer* vizViewer) {
  if (!widget || !constraints || !vizViewer || !vizViewer->GetViewer()) return E_FAIL;
  QORVidViewpointSync& sync = QORVidViewpointSync::Get();
  QORViewer* viewer = vizViewer->GetViewer();
  widget->SetViewer(viewer);
  sync.Prune();
  QORVidViewpointSync::Found f = sync.Find(widget);
  if (f.record && f.group->viewer.Peek() != viewer) {
    sync.Drop(f);
    f = {};
  }
  if (!f.record) {
    f.group = sync.FindGroup(viewer);
    if (!f.group) f.group = &sync.Open(viewer);
    SyncRecord& r = f.group->records.emplace_back();
    r.alive.Set(widget);
    r.widget = widget;
    f.record = &r;
  }
  f.record->constraints = constraints;
  sync.Place(*f.group, [widget](const SyncRecord& r) { return r.widget == widget; });
  return S_OK;
}

HRESULT QORVidRemoveWidgetSyncWithViewpoint(QORVidWidget* widget, QORVidLay2DSyncToViewpointConstraints* constraints,
                                            QORViewer* viewer) {
  QORVidViewpointSync& sync = QORVidViewpointSync::Get();
  QORVidViewpointSync::Found f = sync.Find(widget);
  if (!f.record || (viewer && f.group->viewer.Peek() != viewer) ||
      (constraints && f.record->constraints.Get() != constraints))
    return S_FALSE;
  sync.Drop(f);
  return S_OK;
}

bool QORVidIsWidgetSyncWithViewpoint(const QORVidWidget* widget) {
  return widget && QORVidViewpointSync::Get().Find(widget).record != nullptr;
}

int QORVidGetWidgetSyncWithViewpointCount() { return QORVidViewpointSync::Get().Count(); }
