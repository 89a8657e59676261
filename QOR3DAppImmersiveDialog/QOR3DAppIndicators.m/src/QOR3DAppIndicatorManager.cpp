// The indicator manager: connecting flags to the viewer, overlap avoidance, hovering, moves and leader-line ends.
#include "QOR3DAppIndicatorManager.h"

#include "QOR3DAppIndicatorFlag.h"
#include "QOR3DViewer.h"
#include "QORFrmLayout.h"
#include "QORFrmWindow.h"
#include "QORGetEnv.h"
#include "QORMathLine2D.h"
#include "QORMouseDevice.h"
#include "QORMouseEvent.h"
#include "QORVar.h"
#include "QORVidFraBoxProperties.h"
#include "QORVidFraDialogBox.h"
#include "QORVidFraLayoutData.h"
#include "QORVidLay2DSyncToViewpointConstraints.h"
#include "QORVidLaySideAttachConstraints.h"
#include "QORVidWidgetSyncWithViewpoint.h"
#include "QORVizViewer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

namespace {
// Tested once per process, on the first dialog made.
bool AllowExtractedDialog() {
  static const bool allowed = [] {
    const char* value = nullptr;
    return QORGetEnv("QOR3DAPP_ALLOW_EXTRACTED_DIALOG", value) == S_OK;
  }();
  return allowed;
}

// Four candidates per box height that fits in the viewer's height. Steps finer than a pixel
// (a box only just taller than its inset) would ask for billions of candidates the viewer cannot
// tell apart: there are at most as many rows of candidates as rows of pixels. The count is
// worked out in double, where nothing overflows, and only then made an int.
int CandidateCount(double boxHeight, double viewerHeight) {
  if (!(boxHeight > 0.0) || !std::isfinite(boxHeight) || !(viewerHeight > 0.0) || !std::isfinite(viewerHeight))
    return 0;
  const double rows = std::min(std::floor(viewerHeight / boxHeight), std::floor(viewerHeight));
  constexpr double most = std::numeric_limits<int>::max() / 4;
  return 4 * static_cast<int>(std::min(rows, most));
}

// The boxes a placement avoids, filed under the cells of a grid over the viewer that they cover:
// a candidate inside the viewer is compared only with the boxes that share a cell with it, which
// are all those it can overlap by a positive area (an overlapping point lies in a cell of both,
// the cells being found by a rounding that never decreases). A cell holds one bit per list index,
// so that the boxes near a candidate come out once each and in the order of the list. Boxes that
// are not finite are near every candidate.
class QOR3DAppIndicatorBoxGrid {
 public:
  // For list indices up to count; false when the viewer or the cell size cannot make a grid.
  bool Make(double width, double height, double cellWidth, double cellHeight, int count) {
    if (!Usable(width) || !Usable(height) || !Usable(cellWidth) || !Usable(cellHeight) || count < 0) return false;
    // At most 64 cells along a side, and fewer for long lists: the grid costs less than a scan.
    _words = static_cast<size_t>(count) / 64 + 1;
    const double most = std::max(1.0, std::min(64.0, std::floor(std::sqrt(8192.0 / static_cast<double>(_words)))));
    _columns = static_cast<int>(std::clamp(std::ceil(width / cellWidth), 1.0, most));
    _rows = static_cast<int>(std::clamp(std::ceil(height / cellHeight), 1.0, most));
    _cellWidth = width / _columns;
    _cellHeight = height / _rows;
    if (!Usable(_cellWidth) || !Usable(_cellHeight)) return false;
    // The cells, a row past the last for what is near everything, and the words of one answer.
    _bits.assign((static_cast<size_t>(_columns) * static_cast<size_t>(_rows + 1) + 1) * _words, 0);
    return true;
  }

  // Files box j (an empty box overlaps nothing and is left out).
  void Add(int j, const QORMathBox2D& box) {
    if (box.IsEmpty()) return;
    const uint64_t bit = uint64_t{1} << (j % 64);
    const size_t word = static_cast<size_t>(j) / 64;
    if (!Finite(box)) {
      // The row past the last one holds what is near everything.
      Cells(_rows)[word] |= bit;
      return;
    }
    for (int r = Row(box.GetLowY()), rEnd = Row(box.GetHighY()); r <= rEnd; ++r)
      for (int c = Column(box.GetLowX()), cEnd = Column(box.GetHighX()); c <= cEnd; ++c)
        Cells(r, c)[word] |= bit;
  }

  // Calls f with the index of each box that may overlap the finite box, ascending.
  template <class F>
  void ForEachNear(const QORMathBox2D& box, F&& f) {
    uint64_t* near = _bits.data() + _bits.size() - _words;
    std::copy(Cells(_rows), Cells(_rows) + _words, near);
    for (int r = Row(box.GetLowY()), rEnd = Row(box.GetHighY()); r <= rEnd; ++r)
      for (int c = Column(box.GetLowX()), cEnd = Column(box.GetHighX()); c <= cEnd; ++c) {
        const uint64_t* cell = Cells(r, c);
        for (size_t w = 0; w < _words; ++w) near[w] |= cell[w];
      }
    for (size_t w = 0; w < _words; ++w)
      for (uint64_t bits = near[w]; bits; bits &= bits - 1)
        f(static_cast<int>(w * 64 + static_cast<size_t>(std::countr_zero(bits))));
  }

  static bool Finite(const QORMathBox2D& b) {
    return std::isfinite(b.GetLowX()) && std::isfinite(b.GetLowY()) && std::isfinite(b.GetHighX()) &&
           std::isfinite(b.GetHighY());
  }

 private:
  static bool Usable(double v) { return v > 0.0 && std::isfinite(v); }
  static int Cell(double v, double size, int count) {
    return static_cast<int>(std::clamp(std::floor(v / size), 0.0, static_cast<double>(count - 1)));
  }
  int Column(double x) const { return Cell(x, _cellWidth, _columns); }
  int Row(double y) const { return Cell(y, _cellHeight, _rows); }
  uint64_t* Cells(int row, int column = 0) {
    const size_t cell = static_cast<size_t>(row) * static_cast<size_t>(_columns) + static_cast<size_t>(column);
    return _bits.data() + cell * _words;
  }

  int _columns = 1, _rows = 1;
  double _cellWidth = 1.0, _cellHeight = 1.0;
  size_t _words = 1;
  std::vector<uint64_t> _bits;
};

QORSmartPtr<QORVidLaySideAttachConstraints> SideAttachAt(const QORMathPoint2Df& p) {
  QORSmartPtr<QORVidLaySideAttachConstraints> c =
      QORSmartPtr<QORVidLaySideAttachConstraints>::Adopt(new (std::nothrow) QORVidLaySideAttachConstraints());
  if (c) c->SetAttachment(1, p.GetX(), 1, p.GetY());
  return c;
}
}  // namespace

QOR3DAppIndicatorManager::QOR3DAppIndicatorManager() = default;
QOR3DAppIndicatorManager::~QOR3DAppIndicatorManager() = default;

QOR3DAppIndicatorManager* QOR3DAppIndicatorManager::GetInstance() {
  static QOR3DAppIndicatorManager* const instance = new (std::nothrow) QOR3DAppIndicatorManager();
  return instance;
}

QOR3DAppIndicatorFlag* QOR3DAppIndicatorManager::At(int index) const {
  if (index < 1 || index > _indicators.Size()) return nullptr;
  return static_cast<QOR3DAppIndicatorFlag*>(_indicators[index]);
}

void QOR3DAppIndicatorManager::ConnectIndicator(QOR3DAppIndicatorFlag* flag, const unsigned char& avoidOverlap) {
  QORFrmLayout* layout = QORFrmLayout::GetCurrentLayout();
  QORFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  QORViewer* viewer = window ? window->GetViewer() : nullptr;
  if (!viewer || !viewer->IsAKindOf(QOR3DViewer::ClassName())) return;
  QORVizViewer* vizViewer = viewer->GetVizViewer();
  if (!vizViewer || !flag) return;

  if (_indicators.Locate(flag) == 0) _indicators.Append(flag);

  QORVidLay2DSyncToViewpointConstraints* constraints = nullptr;
  flag->GetConnectionConstraints(constraints);
  if (constraints) {
    QORVidAddWidgetSyncWithViewpoint(flag, constraints, vizViewer);
    flag->SetAttachmentOn3D(constraints->GetConnectionPoint());
    UpdateAttachmentOnFrame(flag);
    if (avoidOverlap == 1) AvoidOverlap(_indicators.Locate(flag));
    return;
  }

  QORMathPoint2Df p(0.0f, 0.0f);
  flag->GetPositionOnScreen(p);
  QORSmartPtr<QORVidLaySideAttachConstraints> sideAttach = SideAttachAt(p);
  if (QORVidFraDialogBox* dialog = flag->GetDialogBox()) {
    dialog->SetFloatConstraint(sideAttach);
    return;
  }
  QORVidFraLayoutData layoutData;
  layoutData.SetSideAttachConstraints(sideAttach);
  QORVidFraBoxProperties properties(QORString("Dialog") + flag->GetName(), 32);
  properties.SetDialogLifeCycle(2);
  properties.SetDiscretionLevel(1);
  QORVidFraDialogBox* dialog = QORVidCreateDialog(flag, properties, layoutData, vizViewer, 0);
  if (!dialog) return;
  if (!AllowExtractedDialog()) {
    dialog->SetExtractableFlag(0);
    dialog->SetExtractedFlag(0);
    dialog->SetExtractButtonFlag(0);
  }
  dialog->SetCompactFlag(1);
  dialog->SetVisibleFlag(1);
  flag->SetDialogBox(dialog);
}

void QOR3DAppIndicatorManager::DisconnectIndicator(QOR3DAppIndicatorFlag* flag) {
  if (!flag) return;
  const int position = _indicators.Locate(flag);
  if (position >= 1 && position <= _indicators.Size()) _indicators.RemovePosition(position);
  QORVidLay2DSyncToViewpointConstraints* constraints = nullptr;
  flag->GetConnectionConstraints(constraints);
  if (QORViewer* viewer = flag->GetViewer(); viewer && constraints)
    QORVidRemoveWidgetSyncWithViewpoint(flag, constraints, viewer);
}

void QOR3DAppIndicatorManager::ComputeIndicatorBox(QORMathBox2D& box, QORVidWidget* widget) {
  if (!widget) {
    box.SetToEmpty();
    return;
  }
  const QORMathVector2Df size = widget->GetDimension();
  const QORMathVectorf t = widget->GetRelativeToAbsoluteMatrix(nullptr).GetTranslation();
  const float w = size.GetX(), h = size.GetY(), x = t.GetX(), y = t.GetY();
  box.Set(x + 6.0f, y + 6.0f, x + 6.0f + (w - 12.0f), y + 6.0f + (h - 12.0f));
}

bool QOR3DAppIndicatorManager::IsUnderMouse(QOR3DAppIndicatorFlag* flag) {
  if (!flag || !flag->GetVisibleFlag()) return false;
  QORViewer* viewer = flag->GetViewer();
  if (!viewer) return false;
  QORVizViewer* vizViewer = viewer->GetVizViewer();
  QORMouseDevice* mouse = vizViewer ? vizViewer->GetMouseDevice() : nullptr;
  QORMouseEvent* event = mouse ? mouse->GetCurrentMouseEvent() : nullptr;
  if (!event) return false;
  QORMathBox2D box;
  ComputeIndicatorBox(box, flag);
  return box.IsContaining(event->GetPosition());
}

void QOR3DAppIndicatorManager::UpdateMouseOver(QOR3DAppIndicatorFlag* sender) {
  const bool s = IsUnderMouse(sender);
  bool found = false;
  // Taken before the calls: a receiver of a mouse-over notification may disconnect flags.
  std::vector<QORSmartPtr<QOR3DAppIndicatorFlag>> flags;
  for (int i = _indicators.Size(); i >= 1; --i) flags.emplace_back(At(i));
  for (const QORSmartPtr<QOR3DAppIndicatorFlag>& flag : flags) {
    if (!flag) continue;
    bool over = false;
    if (s) {
      over = flag.Get() == sender;
    } else if (!found) {
      over = IsUnderMouse(flag);
      if (over) found = true;
    }
    const unsigned char state = over ? 1 : 0;
    if (state != flag->GetMouseOver()) flag->SetMouseOver(state);
  }
}

void QOR3DAppIndicatorManager::MoveIndicator(QOR3DAppIndicatorFlag* flag, const QORMathVector2Df& offset) {
  if (!flag) return;
  QORMathPointf anchor;
  QORMathPoint2Df connection;
  QORVidLay2DSyncToViewpointConstraints* constraints = nullptr;
  flag->GetConnectionConstraints(constraints);
  if (constraints) {
    if (flag->GetAnchorAndConnectionPoint(anchor, connection)) {
      flag->SetAnchorAndConnectionPoint(anchor, connection + offset);
      ConnectIndicator(flag, 0);
    }
    return;
  }
  QORVidFraDialogBox* dialog = flag->GetDialogBox();
  QORMathPoint2Df p;
  if (!dialog || !flag->GetPositionOnScreen(p)) return;
  p = QORMathPoint2Df(p.GetX() - offset.GetX(), p.GetY() - offset.GetY());
  flag->SetPositionOnScreen(p);
  dialog->SetFloatConstraint(SideAttachAt(p));
}

void QOR3DAppIndicatorManager::AvoidOverlap(int i) {
  const int count = _indicators.Size();
  if (count == 0) return;
  if (i < 1) i = count;
  struct Placed {
    QORMathBox2D box;
    int visible = 0;
  };
  std::vector<Placed> placed(static_cast<size_t>(count) + 1);
  for (int j = 1; j <= count; ++j) {
    QOR3DAppIndicatorFlag* flag = At(j);
    placed[j].visible = flag ? flag->GetVisibleFlag() : 0;
    ComputeIndicatorBox(placed[j].box, flag);
  }
  QOR3DAppIndicatorFlag* f = At(i);
  if (!f) return;
  QORMathBox2D b = placed[i].box;
  const int v = placed[i].visible;
  const double h = std::fabs(b.GetHighY() - b.GetLowY());
  float width = 0.0f, height = 0.0f;
  if (QORViewer* viewer = f->GetViewer())
    if (QORVizViewer* vizViewer = viewer->GetVizViewer()) vizViewer->GetGraphicSize(width, height);
  const int n = CandidateCount(h, height);

  double x = 0.0;
  QORMathPointf anchor;
  QORMathPoint2Df point;
  if (f->GetAnchorAndConnectionPoint(anchor, point)) x = point.GetX();
  else if (f->GetPositionOnScreen(point)) x = point.GetX();

  // The flags to avoid, filed by where they lie: each candidate is summed over those near it, in
  // the order of the list, so that the sum, and the place chosen, are those of a sum over all.
  QOR3DAppIndicatorBoxGrid grid;
  const bool filed = n > 0 && grid.Make(width, height, b.GetHighX() - b.GetLowX(), h, count);
  if (filed)
    for (int j = 1; j <= count; ++j)
      if (j != i && placed[j].visible == v) grid.Add(j, placed[j].box);
  auto area = [&](int j) {
    QORMathBox2D inter;
    inter.SetToIntersection(b, placed[j].box);
    return inter.IsEmpty() ? 0.0
                           : std::fabs((inter.GetHighX() - inter.GetLowX()) * (inter.GetHighY() - inter.GetLowY()));
  };

  double bestDx = 0.0, bestDy = 0.0, bestOverlap = -1.0;
  for (int k = 0; k < n; ++k) {
    const double dx = (k % 2 == 1) ? -2.0 * x : 0.0;
    const double s = ((k / 2) % 2 == 1) ? 1.0 : -1.0;
    const double dy = static_cast<double>((k + 2) / 4) * h * s;
    b.Translate(-dx, -dy);
    if (b.GetLowX() < 0.0 || b.GetLowY() < 0.0 || b.GetHighX() > width || b.GetHighY() > height) {
      b.Translate(dx, dy);
      continue;
    }
    double overlap = 0.0;
    if (filed && QOR3DAppIndicatorBoxGrid::Finite(b)) {
      grid.ForEachNear(b, [&](int j) { overlap += area(j); });
    } else {
      for (int j = 1; j <= count; ++j)
        if (j != i && placed[j].visible == v) overlap += area(j);
    }
    b.Translate(dx, dy);
    if (overlap == 0.0) {
      bestDx = dx;
      bestDy = dy;
      break;
    }
    if (bestOverlap < 0.0 || overlap < bestOverlap) {
      bestDx = dx;
      bestDy = dy;
      bestOverlap = overlap;
    }
  }
  if (std::sqrt(bestDx * bestDx + bestDy * bestDy) != 0.0)
    MoveIndicator(f, QORMathVector2Df(static_cast<float>(bestDx), static_cast<float>(bestDy)));
}

void QOR3DAppIndicatorManager::UpdateAttachmentOnFrame(QOR3DAppIndicatorFlag* flag) {
  if (!flag) return;
  QORMathPointf anchor;
  QORMathPoint2Df q;
  if (!flag->GetAnchorAndConnectionPoint(anchor, q)) return;
  const QORMathVector2Df size = flag->GetDimension();
  const double w = size.GetX(), h = size.GetY();
  const QORMathPoint2Df c(static_cast<float>(0.5 * w), static_cast<float>(0.5 * h));
  const QORMathLine2D line(c, q);
  const double edges[4][4] = {
      {8.0, 14.0, w - 8.0, 14.0}, {8.0, 34.0, w - 8.0, 34.0}, {8.0, 14.0, 8.0, 34.0}, {w - 8.0, 14.0, w - 8.0, 34.0}};
  for (const auto& e : edges) {
    const QORMathLine2D edge(e[0], e[1], e[2], e[3]);
    double t1 = -1.0, t2 = -1.0;
    if (line.Intersect(edge, t1, t2) && t1 >= 0.0 && t1 <= 1.0 && t2 >= 0.0 && t2 <= 1.0) {
      double px = 0.0, py = 0.0;
      line.EvalPoint(t2, px, py);
      flag->SetAttachmentOnFrame(QORMathPoint2Df(static_cast<float>(px), static_cast<float>(py)));
      return;
    }
  }
  flag->SetAttachmentOnFrame(c);
}
