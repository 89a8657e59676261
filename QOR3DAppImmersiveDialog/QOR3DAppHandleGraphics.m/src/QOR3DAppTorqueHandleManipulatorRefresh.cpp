// The torque handle's graphics: each part rebuilt from the handle's state, at constant screen size.
#include "QOR3DAppArcArrowRep.h"
#include "QOR3DAppColorFactory.h"
#include "QOR3DAppColorManager.h"
#include "QOR3DAppFixedArrowRep.h"
#include "QOR3DAppHandleRepUtils.h"
#include "QOR3DAppPointRep.h"
#include "QOR3DAppTorqueHandleManipulator.h"
#include "QOR3DArcCircleRep.h"
#include "QOR3DBagRep.h"
#include "QOR3DCustomRep.h"
#include "QOR3DLineGP.h"
#include "QOR3DPointRep.h"
#include "QOR3DViewpoint.h"
#include "QORGraphicPrimitive.h"
#include "QORMathConstants.h"
#include "QORMathTransformation.h"
#include "QORViewer.h"

#include <cmath>
#include <new>

namespace {
// Shared by the larger symbol of the reverse point and of the second point. It does not pass
// through ColourAttributes, so a highlight changes only the small symbol drawn over it.
const QORGraphicAttributeSet kPointA(0xFF040600u, 0xFFFFFFFFu);

// In both modes 0 turns the representation on and 1 turns it off, the reverse of a usual flag.
// Show and Hide change display and picking together; a part that must be seen but not picked has
// to set the modes itself, as the rail arrow does.
void Show(QORRep* rep) {
  rep->SetShowMode(0, 1);
  rep->SetPickMode(0);
}
void Hide(QORRep* rep) {
  rep->SetShowMode(1, 1);
  rep->SetPickMode(1);
}
// The arrows are drawn with these bits of their attribute word, whatever the owner set.
void SetArrowFlags(QORGraphicAttributeSet& set) {
  // Only bits 0x100 to 0x800 are touched: a word ending in 0xA03 first becomes 0x003, then 0x503.
  // Applying it again gives the same word, so it can run at each refresh.
  set.SetAttributeWord((set.GetAttributeWord() & ~0xA00u) | 0x500u);
}
float F(double v) { return static_cast<float>(v); }
// The arrow a bag holds as its first child, when that child is of the arrow's kind.
template <class Arrow>
Arrow* FirstArrowOf(QOR3DBagRep* bag, const char* kind) {
  // The result is null for an empty bag or a first child of another kind, so callers test the
  // arrow before they touch it.
  QORRep* first = bag->GetChild(0);
  return first && first->IsAKindOf(kind) ? QORSysDynamicCast<Arrow>(first) : nullptr;
}
// The coordinates are narrowed to float and packed as x, y, z of a, then of b. The callers check
// rep for null beforehand; when the line cannot be allocated, rep simply goes without it.
void AddLine(QOR3DCustomRep* rep, const QORMathPoint& a, const QORMathPoint& b, const QORGraphicAttributeSet& set) {
  const float points[6] = {F(a.GetX()), F(a.GetY()), F(a.GetZ()), F(b.GetX()), F(b.GetY()), F(b.GetZ())};
  if (QOR3DLineGP* line = new (std::nothrow) QOR3DLineGP(points, 2, 1, 0)) rep->AddGP(line, set);
}
// A handle point is drawn twice at one place: a large picked symbol in the fixed point colour
// under a small one in the handle's own colour b. Both carry the handle axis and a bounding
// sphere of the given radius. The pair a bag already holds is moved and recoloured: the view
// changes at every zoom step, and making the two points anew each time is most of its cost.
struct PointRow {
  QORSymbolType symbol;
  // Held by reference, so a row must not outlive the attribute sets it names; SetPointPair keeps
  // its rows on the stack for this reason.
  const QORGraphicAttributeSet& attributes;
  bool pickChild;
};

void PlacePoint(QOR3DAppPointRep* point, const QORMathPointf& p, const QORMathTransformation& T,
                const QORGraphicAttributeSet& attributes, float boundingRadius) {
  point->SetCoord(p);
  point->SetAttributes(attributes);
  point->SetTransformation(T);
  point->SetBoundingElement(QOR3DBoundingSphere(p, 0.0f, boundingRadius));
  // Built last, so that the drawing uses the coordinate, attributes and transformation set just
  // above.
  point->BuildRep();
}

// The pair the bag holds, in drawing order, when it holds exactly the pair and nothing else.
bool HeldPair(QOR3DBagRep* bag, const PointRow (&rows)[2], QOR3DAppPointRep* (&held)[2]) {
  // A bag left with one point, or with extra children, is refused here and gets filled anew by
  // SetPointPair.
  if (bag->GetChildCount() != 2) return false;
  for (int i = 0; i < 2; ++i) {
    held[i] = QORSysDynamicCast<QOR3DAppPointRep>(bag->GetChild(i));
    // The symbol is compared place by place, so a pair in the wrong order is refused too. On
    // false, held may be partly filled and must not be used.
    if (!held[i] || held[i]->IsDestroyed() || held[i]->GetSymbol() != rows[i].symbol) return false;
  }
  return true;
}
}  // namespace

void QOR3DAppTorqueHandleManipulator::SetPointPair(QOR3DBagRep* bag, const QORMathPointf& p,
                                                   const QORMathTransformation& T, const QORGraphicAttributeSet& b,
                                                   float boundingRadius) {
  // The order counts: children are added in row order, HeldPair compares them in that order, and
  // the second symbol has to come after the first to lie over it.
  const PointRow rows[2] = {{12, kPointA, true}, {5, b, false}};
  QOR3DAppPointRep* held[2] = {nullptr, nullptr};
  if (HeldPair(bag, rows, held)) {
    for (int i = 0; i < 2; ++i) PlacePoint(held[i], p, T, rows[i].attributes, boundingRadius);
    return;
  }
  // On any mismatch the whole bag is emptied, so old points never remain beside the new pair.
  RemoveChildren(bag);
  for (const PointRow& row : rows) {
    QOR3DAppPointRep* point = QOR3DAppPointRep::CreateRep(p, row.symbol, row.attributes, row.pickChild);
    // A point that cannot be made is skipped. The bag then holds fewer than two children, so the
    // next call fails HeldPair and tries again.
    if (!point) continue;
    PlacePoint(point, p, T, row.attributes, boundingRadius);
    bag->AddChild(point);
  }
}

// Without a colour manager the set keeps the values the caller gave it, which therefore serve as
// the fallback colour.
void QOR3DAppTorqueHandleManipulator::ColourAttributes(QORGraphicAttributeSet& set, unsigned int element) const {
  if (!_colorManager) return;
  _colorManager->ApplyToGraphicAttrSet(
      set, IsHl(element) ? GetHighlightColor() : QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::ManipulatorDefault));
}

void QOR3DAppTorqueHandleManipulator::ColourBag(QOR3DBagRep* bag, unsigned int element) {
  if (!_colorManager || !bag) return;
  _colorManager->ApplyToRep(
      *bag, IsHl(element) ? GetHighlightColor() : QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::ManipulatorDefault));
}

void QOR3DAppTorqueHandleManipulator::RemoveGPs(QOR3DCustomRep* rep) { QOR3DAppHandleRepUtils::EmptyCustomRep(rep); }

// The first child is enough, because SetPointPair puts both points at the same place. The result
// is in the handle's own axis, before the point's transformation, and is the origin when there is
// no bag or no point in it.
QORMathPoint QOR3DAppTorqueHandleManipulator::GetBagRepPosition(QOR3DBagRep* bag) const {
  QOR3DAppPointRep* point = bag ? QORSysDynamicCast<QOR3DAppPointRep>(bag->GetChild(0)) : nullptr;
  return point ? point->GetCoord().GetValue() : QORMathPoint(0.0, 0.0, 0.0);
}

double QOR3DAppTorqueHandleManipulator::ComputeViewScale(const QOR3DViewpoint* viewpoint, const QORMathPoint& point) const {
  if (!viewpoint) return 1.0;
  // A view unit is a hundredth of what the view spans across the smaller side of its window at
  // the target's depth. The viewpoint's own zoom is a bare magnification (1 shows the whole field
  // angle), so a hundredth of it would be a fraction of a millimetre at any working zoom and the
  // reverse point would sit on the origin; what the view spans keeps it a fixed part of the screen.
  const double zoom = viewpoint->GetZoom();
  const double focus = viewpoint->GetFocusDistance();
  // With a focus distance of 200, a half-angle tangent of 0.5 and a zoom of 2, the span is 2 * 200
  // * 0.5 / 2 = 100, and the view unit below becomes 1.
  const double span = 2.0 * focus * std::tan(viewpoint->GetFieldAngle() / 2.0) / zoom;
  // A zero zoom gives an infinite or undefined span, and a zero focus distance gives none; both
  // fall back to 1. The division by the focus distance further down therefore never meets zero.
  if (!std::isfinite(span) || span <= 0.0) return 1.0;
  double s = 0.01 * span;
  if (viewpoint->GetProjectionType() == 1) {
    // The signed distance of the point from the target along the line of sight. With a focus
    // distance of 200, a point 50 beyond the target gets a factor of 1 + 50 / 200 = 1.25, so the
    // part grows with depth and keeps its size on screen.
    const double depth = (point - viewpoint->GetTarget()) * viewpoint->GetSightDirection().GetValue();
    s *= 1.0 + depth / viewpoint->GetFocusDistance();
  }
  return s;
}

void QOR3DAppTorqueHandleManipulator::Refresh() {
  if (!_visibility) return;
  QORViewer* viewer = QORViewer::GetCurrentViewer();
  // Drawing is held while the parts are rebuilt one after the other. No path leaves between this
  // call and the matching unlock at the end; a new early return here would have to unlock first.
  if (viewer) viewer->LockDrawRequest(1);
  if (_cursorMarker) _cursorMarker->Modify(QORMathPointf(_cursorPoint));
  if (_solutionMarker) _solutionMarker->Modify(QORMathPointf(_solutionPoint));
  RefreshReversePoint();
  RefreshSecondPoint();
  RefreshTransArrow();
  RefreshRailArrow();
  RefreshAxisRep();
  RefreshRotArrow();
  if (_railCircle && _rotAxisSegment) {
    if (IsOff(7)) {
      _railCircle->SetShowMode(1, 0);
      _rotAxisSegment->SetShowMode(1, 0);
    } else if (_rotArrowVisibility) {
      _railCircle->SetShowMode(0, 0);
      _rotAxisSegment->SetShowMode(0, 0);
      RefreshRotRailRep();
      const QOR3DAppColorRole& role =
          IsHl(7) ? GetHighlightColor() : QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::ManipulatorDefault);
      // Colouring follows RefreshRotRailRep, which empties the axis segment and draws a new line
      // with fixed attributes; done earlier, the colour would be lost with the old line.
      if (_colorManager) {
        _colorManager->ApplyToRep(*_railCircle, role);
        _colorManager->ApplyToRep(*_rotAxisSegment, role);
      }
    }
  }
  SetBagOrientation(_repAxis);
  if (viewer) viewer->LockDrawRequest(0);
}

void QOR3DAppTorqueHandleManipulator::RefreshReversePoint() {
  if (!_reversePointBag) return;
  if (!_reversePointVisibility) {
    Hide(_reversePointBag);
    return;
  }
  const double s = ComputeViewScale(Viewpoint(), ToWorld(QORMathPoint(0.0, 0.0, 0.0)));
  // The point lies four view units from the origin, on the side opposite to _lengthSign: with s =
  // 2.5 it is at x = -10 for a sign of 1 and at x = 10 for -1. Because s follows the view, it has
  // to be placed again whenever the viewpoint changes.
  const QORMathPointf p(F(-_lengthSign * 4.0 * s), 0.0f, 0.0f);
  QORGraphicAttributeSet b(0xFD040400u, 0x000000FFu);
  ColourAttributes(b, 1);
  // Set after the colouring, so the bit is on whatever ColourAttributes did to the word.
  b.SetAttributeWord(b.GetAttributeWord() | 1u);
  const QORMathTransformation& T = RepTransformation();
  SetPointPair(_reversePointBag, p, T, b, 20.0f);
  Show(_reversePointBag);
}

void QOR3DAppTorqueHandleManipulator::RefreshSecondPoint() {
  if (!_secondPointBag) return;
  // The point marks the end of the lever for both arrows, so it goes only when neither of them is
  // visible.
  if (!_transArrowVisibility && !_rotArrowVisibility) {
    Hide(_secondPointBag);
    return;
  }
  // This is a model distance, unlike that of the reverse point: zooming does not move it along the
  // lever.
  const QORMathPointf p(F(_radius), 0.0f, 0.0f);
  const QORMathTransformation& T = RepTransformation();
  QORGraphicAttributeSet b(0xFD040400u, 0x000000FFu);
  if (_colorManager) ColourAttributes(b, 2);
  b.SetAttributeWord(b.GetAttributeWord() | 1u);
  SetPointPair(_secondPointBag, p, T, b, 12.0f);
  Show(_secondPointBag);
}

void QOR3DAppTorqueHandleManipulator::RefreshTransArrow() {
  if (!_transArrowBag) return;
  if (!_transArrowVisibility) {
    Hide(_transArrowBag);
    return;
  }
  QOR3DAppFixedArrowRep* arrow = FirstArrowOf<QOR3DAppFixedArrowRep>(_transArrowBag, "QOR3DAppFixedArrowRep");
  if (arrow) SetArrowFlags(arrow->_attributes);
  // A highlighted element is shown even when it is not switched on.
  if (IsOn(4) || IsHl(4)) {
    Show(_transArrowBag);
    // The arrow starts at the lever's end. With a radius of 50 it leaves x = 50 towards larger x
    // for a sign of 1, and back towards the origin for -1.
    if (arrow) arrow->SetOriginAndDirection(QORMathPointf(F(_radius), 0.0f, 0.0f), QORMathDirectionf(F(_lengthSign), 0.0f, 0.0f));
    _transArrowBag->SetInheritanceMode(0x1004);
    ColourBag(_transArrowBag, 4);
    RefreshTransArrowBoundingSphere();
  } else {
    Hide(_transArrowBag);
  }
  // The arrow is rebuilt even when its bag has just been hidden, so it follows the handle's
  // transformation in the meantime.
  if (arrow) {
    arrow->_transformation = RepTransformation();
    arrow->BuildRep();
  }
}

void QOR3DAppTorqueHandleManipulator::RefreshRailArrow() {
  if (!_railArrowBag) return;
  if (!_transArrowVisibility) {
    Hide(_railArrowBag);
    return;
  }
  QOR3DAppFixedArrowRep* arrow = FirstArrowOf<QOR3DAppFixedArrowRep>(_railArrowBag, "QOR3DAppFixedArrowRep");
  // The rail arrow can be seen but never picked. This is why the branches below set the show mode
  // directly: Show would turn picking back on.
  _railArrowBag->SetPickMode(1);
  if (IsOn(5) || IsHl(5)) {
    _railArrowBag->SetShowMode(0, 1);
    if (arrow) arrow->SetOriginAndDirection(QORMathPointf(F(_radius), 0.0f, 0.0f), QORMathDirectionf(F(_lengthSign), 0.0f, 0.0f));
    _railArrowBag->SetInheritanceMode(0x1004);
    ColourBag(_railArrowBag, 5);
  } else {
    _railArrowBag->SetShowMode(1, 1);
  }
  if (arrow) {
    arrow->_transformation = RepTransformation();
    arrow->BuildRep();
  }
}

void QOR3DAppTorqueHandleManipulator::RefreshAxisRep() {
  // Emptied before the colour manager is tested, so without a manager the lever is left with no
  // line, not with an outdated one.
  RemoveGPs(_leverRep);
  if (!_leverRep || !_colorManager) return;
  const QORMathPoint o(0.0, 0.0, 0.0), p(_radius, 0.0, 0.0);
  // The word 0xFD040400 with its colour mode 0xFF, bits 0x3B000 cleared and 0x4000 set.
  AddLine(_leverRep, o, p, QORGraphicAttributeSet(((0xFD040400u | 0xFF000000u) & ~0x3B000u) | 0x4000u, 0xFFFFFFFFu));
  QORGraphicAttributeSet b(0xFD040400u, 0x000000FFu);
  ColourAttributes(b, 3);
  // If colouring leaves the word alone, 0xFD040400 becomes 0xFD040401, the mask clears nothing,
  // and the result is 0xFD042401. The line drawn before it has the word 0xFF044400; both run over
  // the same two points.
  b.SetAttributeWord(((b.GetAttributeWord() | 1u) & ~0x3D000u) | 0x2001u);
  AddLine(_leverRep, o, p, b);
}

void QOR3DAppTorqueHandleManipulator::RefreshRotArrow() {
  if (!_rotArrowBag) return;
  // When rotation is not available the bag is left exactly as it was, neither hidden nor rebuilt.
  if (!RotationIsAvailable()) return;
  if (!_rotArrowVisibility) {
    Hide(_rotArrowBag);
    return;
  }
  QOR3DAppArcArrowRep* arc = FirstArrowOf<QOR3DAppArcArrowRep>(_rotArrowBag, "QOR3DAppArcArrowRep");
  if (!arc) return;
  SetArrowFlags(arc->_attributes);
  // Rotation mode 2 also gets 0 here, and RefreshRotArrowRepCore sets that value again.
  arc->SetPlaneMode(_rotationMode == 1 ? 1 : 0);
  if (IsOn(6) || IsHl(6)) {
    RefreshRotArrowRep(arc);
    Show(_rotArrowBag);
    if (_colorManager)
      _colorManager->ApplyToRep(*arc, IsHl(6) ? GetHighlightColor()
                                              : QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::ManipulatorDefault));
    arc->SetBoundingElement(QOR3DBoundingSphere(QORMathPointf(F(_radius), 0.0f, 0.0f), 0.0f, 20.0f));
  } else {
    Hide(_rotArrowBag);
  }
  arc->_transformation = RepTransformation();
  arc->BuildRep();
}

void QOR3DAppTorqueHandleManipulator::RefreshRotArrowRep(QOR3DAppArcArrowRep* arc) {
  // In mode 2 the arc turns about the real rotation axis, which may be oblique to the lever; the
  // other modes take the handle's own axes and centre the arc on its origin.
  if (_rotationMode == 2) {
    RefreshRotArrowRepCore(arc);
    return;
  }
  if (!arc) return;
  const double sigma = _lengthSign;
  QORMathAxis axis;
  axis.Set(QORMathPoint(0.0, 0.0, 0.0), QORMathVector(sigma, 0.0, 0.0), QORMathVector(0.0, 1.0, 0.0),
           QORMathVector(0.0, 0.0, 1.0));
  // The first axis and the radius change sign together, so their product stays at the lever's end:
  // for a sign of -1 and a radius of 50, (-1, 0, 0) times -50 is still (50, 0, 0). Changing only
  // one of them would move it to the opposite side.
  arc->SetAxisAndRadius(axis, F(sigma * _radius));
  arc->BuildRep();
}

void QOR3DAppTorqueHandleManipulator::RefreshRotArrowRepCore(QOR3DAppArcArrowRep* arc) {
  if (!arc) return;
  QORMathTransformation L;
  // Brings the rotation axis into the handle's own axis, where the lever's end is simply (_radius,
  // 0, 0).
  L.SetFromAxisToOIJK(_repAxis);
  QORMathVector k = L * GetRotationAxis();
  k.Normalize();
  // The foot of the perpendicular from the lever's end to the rotation axis, which holds only
  // because k has unit length. For a radius of 10 and k = (0.6, 0.8, 0), c is (3.6, 4.8, 0), e1 is
  // (6.4, -4.8, 0) and the arc's radius is 8.
  const QORMathVector c = (_radius * k.GetX()) * k;
  const QORMathVector e1 = QORMathVector(_radius, 0.0, 0.0) - c;
  const QORMathVector e3 = e1 ^ k;
  QORMathAxis axis = arc->GetAxis();
  // If the three directions do not make an axis, the arc keeps its former axis and radius.
  if (SUCCEEDED(axis.Set(QORMathPoint(c), e1, k, e3))) arc->SetAxisAndRadius(axis, F(e1.Norm()));
  arc->SetPlaneMode(0);
  arc->BuildRep();
}

void QOR3DAppTorqueHandleManipulator::RefreshRotRailRep() {
  if (_rotationMode == 2) {
    RefreshRotRailRepCore();
    return;
  }
  const float r = F(_radius);
  // A full circle about the handle's origin, through the lever's end.
  if (_railCircle) _railCircle->Modify(QORMathPointf(0.0f, 0.0f, 0.0f), r, r, 0.0f, F(QOR2PI));
  RemoveGPs(_rotAxisSegment);
  if (!_rotAxisSegment) return;
  QORMathTransformation L;
  L.SetFromAxisToOIJK(_repAxis);
  const QORMathVector k = L * GetRotationAxis();
  // The segment is centred on the origin and reaches half the radius each way along k: a unit k
  // and a radius of 50 give 25 on either side.
  AddLine(_rotAxisSegment, QORMathPoint(-(_radius / 2.0) * k), QORMathPoint((_radius / 2.0) * k),
          QORGraphicAttributeSet(0xFD040400u, 0x000000FFu));
}

void QOR3DAppTorqueHandleManipulator::RefreshRotRailRepCore() {
  QORMathTransformation L;
  L.SetFromAxisToOIJK(_repAxis);
  QORMathVector k = L * GetRotationAxis();
  k.Normalize();
  // The same projection as in RefreshRotArrowRepCore. The two must stay alike, or the arc arrow
  // would leave the circle it is meant to follow.
  const QORMathVector c = (_radius * k.GetX()) * k;
  // Only a starting direction for the circle; as the sweep is a full turn, any perpendicular to k
  // gives the same curve.
  const QORMathVector p = ComputePerpendicularAxis(k, 1);
  const double rho = (QORMathVector(_radius, 0.0, 0.0) - c).Norm();
  if (_railCircle)
    _railCircle->Modify(QORMathPointf(QORMathPoint(c)), QORMathVectorf(k), F(rho), F(rho), QORMathVectorf(p), 0.0f,
                        F(QOR2PI), 0);
  RemoveGPs(_rotAxisSegment);
  // The segment is centred on the circle's centre and is rho long. With c = (3.6, 4.8, 0), k =
  // (0.6, 0.8, 0) and rho = 8 it runs from (1.2, 1.6, 0) to (6, 8, 0).
  if (_rotAxisSegment)
    AddLine(_rotAxisSegment, QORMathPoint(c - (rho / 2.0) * k), QORMathPoint(c + (rho / 2.0) * k),
            QORGraphicAttributeSet(0xFD040400u, 0x000000FFu));
}

void QOR3DAppTorqueHandleManipulator::RefreshTransArrowBoundingSphere() {
  if (!_transArrowBag) return;
  const QORMathPointf p(F(_radius), 0.0f, 0.0f);
  // The sphere is centred four view units along the arrow from the lever's end: with a radius of
  // 50, s = 2 and a sign of 1, at x = 58. The scale is taken at the lever's end, not at the
  // origin, since depth can differ between the two.
  const double s = ComputeViewScale(Viewpoint(), ToWorld(QORMathPoint(_radius, 0.0, 0.0)));
  _transArrowBag->SetBoundingElement(
      QOR3DBoundingSphere(QORMathPointf(F(p.GetX() + _lengthSign * 4.0 * s), p.GetY(), p.GetZ()), 0.0f, 4.0f));
}

void QOR3DAppTorqueHandleManipulator::ViewpointModifiedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*,
                                                          void*, QORCallback) {
  // A hidden handle ignores view changes, so it must be refreshed when it is shown again.
  if (!_visibility) return;
  RefreshSecondPoint();
  RefreshReversePoint();
  RefreshTransArrow();
  RefreshRailArrow();
  RefreshRotArrow();
  if (_rotationMode == 2) UpdateManipulators();
  // RefreshTransArrow moves the sphere only while the arrow is shown; this call keeps it in step
  // with the view in the other cases too.
  RefreshTransArrowBoundingSphere();
}
