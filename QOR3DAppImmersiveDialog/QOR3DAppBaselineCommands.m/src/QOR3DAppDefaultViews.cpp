// The default-view tables and the choice of the next default view.
#include "QOR3DAppDefaultViews.h"

namespace {
// One row per view, index 0 to 5.
struct QOR3DAppDefaultView {
  QORMathVector sight;
  QORMathVector upA, rightA;
  QORMathVector upB, rightB;
};
constexpr QOR3DAppDefaultView kViews[6] = {
    {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, 0, 1}, {0, -1, 0}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, -1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, 1}, {-1, 0, 0}},
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {1, 0, 0}},
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {0, 1, 0}, {1, 0, 0}},
};
constexpr bool RightIsSightCrossUp() {
  for (const QOR3DAppDefaultView& v : kViews)
    if (!((v.sight ^ v.upA) == v.rightA) || !((v.sight ^ v.upB) == v.rightB)) return false;
  return true;
}
static_assert(RightIsSightCrossUp(), "each default view's right is its sight x up");

bool g_useSetB = false;

int Opposite(int i) { return i ^ 1; }
}  // namespace

void QOR3DAppUseDefaultViewSet(int slidingMode) { g_useSetB = slidingMode == 2; }

const QORMathVector& QOR3DAppDefaultViewSight(int i) { return kViews[i].sight; }
const QORMathVector& QOR3DAppDefaultViewUp(int i) { return g_useSetB ? kViews[i].upB : kViews[i].upA; }
const QORMathVector& QOR3DAppDefaultViewRight(int i) { return g_useSetB ? kViews[i].rightB : kViews[i].rightA; }

int GetNearestDefaultViewIndex(const QORMathVector& v) {
  double best = -1.0;
  int index = -1;
  for (int k = 0; k < 6; ++k) {
    const double product = v * kViews[k].sight;
    if (product > best) {
      best = product;
      index = k;
    }
  }
  return index;
}

int GetDefaultViewIndexAlong(const QORMathVector& v) {
  for (int k = 0; k < 6; ++k)
    if (v.IsParallel(kViews[k].sight)) return v * kViews[k].sight > 0.0 ? k : Opposite(k);
  return -1;
}

int GetNextDefaultViewIndex(const QORMathVector& sight, const QORMathVector& right, const QORMathVector& up,
                            int switchMode) {
  const int i = GetNearestDefaultViewIndex(sight);
  if (i < 0 || i > 5) return -1;
  const QORMathVector& s = QOR3DAppDefaultViewSight(i);
  const QORMathVector& r = QOR3DAppDefaultViewRight(i);
  const QORMathVector& u = QOR3DAppDefaultViewUp(i);
  if (sight.IsParallel(s)) {
    // Not yet the default view itself (it is rolled): the view is turned into it first.
    if (!right.IsParallel(r)) return i;
    switch (switchMode) {
      case 3: return GetDefaultViewIndexAlong(right);
      case 4: return GetDefaultViewIndexAlong(-right);
      case 2: return GetDefaultViewIndexAlong(up);
      case 1: return GetDefaultViewIndexAlong(-up);
      default: return i;
    }
  }
  // A tilted view goes to its nearest default view when that lies in the asked sense, and
  // past it otherwise.
  switch (switchMode) {
    case 3: return s * right > 0.0 ? i : GetDefaultViewIndexAlong(r);
    case 4: return s * right <= 0.0 ? i : GetDefaultViewIndexAlong(-r);
    case 2: return s * up > 0.0 ? i : GetDefaultViewIndexAlong(u);
    case 1: return s * up <= 0.0 ? i : GetDefaultViewIndexAlong(-u);
    default: return i;
  }
}

bool QOR3DAppGetNextDefaultView(const QORMathVector& sight, const QORMathVector& right, const QORMathVector& up,
                                int switchMode, int slidingMode, QORMathDirection& sightTarget,
                                QORMathDirection& upTarget) {
  QOR3DAppUseDefaultViewSet(slidingMode);
  const int i = GetNextDefaultViewIndex(sight, right, up, switchMode);
  if (i < 0 || i > 5) return false;
  sightTarget = QORMathDirection(QOR3DAppDefaultViewSight(i));
  upTarget = QORMathDirection(QOR3DAppDefaultViewUp(i));
  return true;
}
