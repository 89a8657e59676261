// The default views of the view switch: their tables and the functions that pick the next one.
#pragma once

#include "QORMathDirection.h"
#include "QORMathVector.h"

// Six default views, index 0 to 5, each a sight, an up and a right direction (right = sight x
// up): looking along +x, -x, -y, +y, +z and -z. Indexes 0 and 1, 2 and 3, 4 and 5 are opposite
// sights. Two sets differ in the up of the views along z: set B is used with SlidingMode 2, set A
// with every other non-zero mode. The set in use is module-wide; QOR3DAppUseDefaultViewSet
// chooses it before the tables are read. The switch modes are those of the view-switch command:
// 1 next top, 2 next bottom, 3 next left, 4 next right view.
void QOR3DAppUseDefaultViewSet(int slidingMode);
// The directions of view i (0 to 5) in the set in use.
const QORMathVector& QOR3DAppDefaultViewSight(int i);
const QORMathVector& QOR3DAppDefaultViewUp(int i);
const QORMathVector& QOR3DAppDefaultViewRight(int i);

// The view whose sight is nearest to v (greatest dot product, ties to the lower index); -1 when
// no product exceeds -1, which only a degenerate vector (zero, not a number) gives.
int GetNearestDefaultViewIndex(const QORMathVector& v);
// The view whose sight runs along v: the first sight parallel to v, or its opposite when v points
// the other way; -1 when v is parallel to none.
int GetDefaultViewIndexAlong(const QORMathVector& v);
// The default view that the switch mode leads to from the view of sight S, right R and up U:
// first the nearest default view itself when the view is not one, then its neighbour in the
// asked sense; -1 for a degenerate sight.
int GetNextDefaultViewIndex(const QORMathVector& sight, const QORMathVector& right, const QORMathVector& up,
                            int switchMode);

// The target of a switch through the tables: the set of slidingMode, then the next view's sight
// and up. False, the targets untouched, when there is no next view (a degenerate sight), so that
// no caller ever reads a table at -1.
bool QOR3DAppGetNextDefaultView(const QORMathVector& sight, const QORMathVector& right, const QORMathVector& up,
                                int switchMode, int slidingMode, QORMathDirection& sightTarget,
                                QORMathDirection& upTarget);
