// The viewer's picking: shapes hit at the pixel, sizes in screen millimetres or model units, depth order, pick and show modes, 2D targets first, two answers from one walk, and the pick paths a viewer makes over.
#include "QOR3DBagRep.h"
#include "QOR3DCustomRep.h"
#include "QOR3DLineGP.h"
#include "QOR3DMarkerGP.h"
#include "QOR3DPlanarFaceGP.h"
#include "QOR3DPointRep.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORCheck.h"
#include "QORI2DPickTarget.h"
#include "QORManipulator.h"
#include "QORPathElement.h"
#include "QORPickPath.h"
#include "QORPicker.h"
#include "QORTransaction.h"
#include "QORWeakRef.h"

#include "QORPixelOfModelPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// Scenes are built in a 400 by 300 viewer and picked at pixels. Positions are mostly written as
// model points, which QORPixelOfModelPoint turns into the pixel handed to the viewer's Pick; the
// answer is a counted path or null, checked for its representations, leaf, shape kind and depth. A
// first fixture gives the viewer and its eye, and a second one derived from it adds a tree with
// something behind it. Pick sources and one destructor that pick again while a pick or a release
// is running get their viewer through globals or statics, which a test sets just before use and
// which are cleared again.
constexpr double kPi = 3.14159265358979323846;

// The eye is at z = 100 looking down -z with y up, so model x runs to the right and the model
// origin falls on the middle of the support, pixel (200, 150). A shape at height z lies 100 - z in
// front of the eye.
class QORViewerPickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetQuiet answers the former setting, which TearDown puts back; the tests make refused calls
    // on purpose.
    _quiet = QORCheckLog::SetQuiet(true);
    viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(400.0f, 300.0f));
    vp()->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  }
  void TearDown() override {
    // The viewer goes first, while the log is still quiet, and the former log setting comes back
    // last.
    viewer = nullptr;
    QORTransaction::End();
    QORCheckLog::SetQuiet(_quiet);
  }
  QOR3DViewpoint* vp() const { return viewer->GetMain3DViewpoint(); }
  QORMathPoint2Df Pixel(const QORMathPoint& p) const { return QORPixelOfModelPoint(*viewer, p); }
  // Pixels to one millimetre: a size in millimetres times this is a distance in pixels.
  float MM() const { return viewer->GetMMInSupportUnit(); }
  // A custom representation showing shape, drawn through the main viewpoint.
  QORSmartPtr<QOR3DCustomRep> Show(const QORShape& shape) {
    // The smart pointer takes over the reference of CreateRep. The caller keeps it to compare with
    // the pick and to remove the representation again.
    QORSmartPtr<QOR3DCustomRep> rep = QORSmartPtr<QOR3DCustomRep>::Adopt(QOR3DCustomRep::CreateRep());
    rep->AddShape(shape);
    vp()->AddRep(rep.Get());
    return rep;
  }
  QORSmartPtr<QORPickPath> PickAt(const QORMathPoint2Df& px) {
    // Pick hands over a counted reference, or null when nothing is hit; adopting it releases the
    // path when the caller drops it.
    return QORSmartPtr<QORPickPath>::Adopt(viewer->Pick(px.GetX(), px.GetY()));
  }
  QORSmartPtr<QORPickPath> PickAt(const QORMathPoint& p) { return PickAt(Pixel(p)); }

  QORSmartPtr<QOR3DViewer> viewer;
  bool _quiet = false;
};

// Builds a shape within an expression, so that a table row can hold a shape with several
// properties set.
QORShape Make(QORShape::Kind kind, QORShape::Unit unit, const std::function<void(QORShape&)>& fill) {
  QORShape shape(kind, unit);
  fill(shape);
  return shape;
}

}  // namespace

// Each shape is shown alone, picked at one pixel that must hit and one that must miss, then
// removed. As nothing else is in the scene, a miss must give no path at all. The whole table runs
// in parallel and in perspective projection, so the model points of a row must give the same
// result in both.
TEST_F(QORViewerPickTest, EachShapeKindIsHitWhereItLiesAndMissedBesideIt) {
  const float mm = MM();
  const struct {
    const char* name;
    QORShape shape;
    // Pixel offsets from the model point's pixel.
    QORMathPoint hit;
    float hitDx, hitDy;
    QORMathPoint miss;
    float missDx, missDy;
  } rows[] = {
      {"segment, within 3 pixels", Make(QORShape::Segment, QORShape::Model, [](QORShape& s) {
         // The tolerance is 3 pixels: 2.5 beside the line still hits, 4 does not.
         s.SetAxis({1, 0, 0});
         s.SetLength(10);
       }), {5, 0, 0}, 0, 2.5f, {5, 0, 0}, 0, 4.0f},
      {"segment, not beyond its end", Make(QORShape::Segment, QORShape::Model, [](QORShape& s) {
         // The tolerance also reaches past the end point, so 2.5 pixels beyond x = 10 hits and 4
         // misses.
         s.SetAxis({1, 0, 0});
         s.SetLength(10);
       }), {10, 0, 0}, 2.5f, 0, {10, 0, 0}, 4.0f, 0},
      {"long segment near the eye, hit far from its origin", Make(QORShape::Segment, QORShape::Model, [](QORShape& s) {
         // The segment runs from x = -40 to 40 only 40 units from the eye. It is picked 70 units
         // from its origin, where the tolerance must still be 3 pixels on the screen.
         s.SetOrigin({-40, 3, 60});
         s.SetAxis({1, 0, 0});
         s.SetLength(80);
       }), {30, 3, 60}, 0, 2.5f, {30, 3, 60}, 0, 4.0f},
      {"arrow head", Make(QORShape::Arrow, QORShape::Model, [](QORShape& s) {
         // The head covers x = 7 to 10 and narrows from radius 2 to 0. At x = 8.5 its half width
         // is 2 * 1.5 / 3 = 1, so 0.9 is inside; at x = 4 there is only the shaft, and 0.9 misses
         // it.
         s.SetAxis({1, 0, 0});
         s.SetLength(10);
         s.SetHeadLength(3);
         s.SetHeadRadius(2);
       }), {8.5, 0.9, 0}, 0, 0, {4, 0.9, 0}, 0, 0},
      {"cone", Make(QORShape::Cone, QORShape::Model, [](QORShape& s) {
         // The base of radius 2 is at the origin and the tip at y = 6. At y = 5 the half width is
         // 2 / 6, about 0.33, so x = 1.5 misses. A cone standing on its tip would be hit there.
         s.SetAxis({0, 1, 0});
         s.SetLength(6);
         s.SetRadius(2);
       }), {0, 4, 0}, 0, 0, {1.5, 5, 0}, 0, 0},
      {"disc", Make(QORShape::Disc, QORShape::Model, [](QORShape& s) { s.SetRadius(5); }), {3, 3, 0}, 0, 0,
       {4, 4, 0}, 0, 0},
      {"square along its reference", Make(QORShape::Square, QORShape::Model, [](QORShape& s) {
         // The reference turns the square by 45 degrees about its centre. Its corner on the x axis
         // is then at about 2.83, so 2.5 hits, while (1.9, 1.9) lies about 2.69 along the
         // reference, beyond the half side of 2. An unturned square would give the opposite
         // answers.
         s.SetReference({1, 1, 0});
         s.SetLength(4);
       }), {2.5, 0, 0}, 0, 0, {1.9, 1.9, 0}, 0, 0},
      {"arc ribbon inside its sweep", Make(QORShape::ArcRibbon, QORShape::Model, [](QORShape& s) {
         // The sweep covers 90 degrees from the reference direction. The hit is at 45 degrees and
         // within the width; the miss is at the right radius but at 135 degrees, past the end of
         // the sweep.
         s.SetRadius(10);
         s.SetWidth(2);
         s.SetAngle(kPi / 2);
       }), {10.5 * std::cos(kPi / 4), 10.5 * std::sin(kPi / 4), 0}, 0, 0,
       {10 * std::cos(3 * kPi / 4), 10 * std::sin(3 * kPi / 4), 0}, 0, 0},
      {"planar face", Make(QORShape::PlanarFace, QORShape::Model, [](QORShape& s) {
         // Two triangles make up the square from 0 to 4. The hit (1, 3) lies in the second one, so
         // a test of the first triangle alone would fail.
         s.SetTriangles({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 0, 0}, {4, 4, 0}, {0, 4, 0}});
       }), {1, 3, 0}, 0, 0, {5, 1, 0}, 0, 0},
      {"point marker of 2 mm", Make(QORShape::PointMarker, QORShape::ScreenMM, [](QORShape& s) { s.SetLength(2); }),
       {0, 0, 0}, 1.0f * mm + 2.5f, 0, {0, 0, 0}, 1.0f * mm + 3.5f, 0},
      {"text label of 20 x 5 mm", Make(QORShape::TextLabel, QORShape::ScreenMM, [](QORShape& s) {
         // The label extends from its origin to the right and upwards, towards smaller pixel y. 19
         // and 4 mm are inside 20 by 5, and one pixel below the origin is already outside: an area
         // gets no 3 pixel tolerance here.
         s.SetWidth(20);
         s.SetHeight(5);
       }), {0, 0, 0}, 19 * mm, -4 * mm, {0, 0, 0}, 10 * mm, 1.0f},
      {"embedded widget in model units", Make(QORShape::EmbeddedWidget, QORShape::Model, [](QORShape& s) {
         // The origin is a corner of the widget, not its centre: (9, 4) is inside 10 by 5 and (5,
         // 6) is one unit above it.
         s.SetWidth(10);
         s.SetHeight(5);
       }), {9, 4, 0}, 0, 0, {5, 6, 0}, 0, 0},
  };
  for (int projection : {QOR3DViewpoint::Parallel, QOR3DViewpoint::Perspective}) {
    ASSERT_EQ(vp()->SetProjectionType(projection), S_OK);
    for (const auto& row : rows) {
      SCOPED_TRACE(::testing::Message() << row.name << (projection ? ", perspective" : ", parallel"));
      QORSmartPtr<QOR3DCustomRep> rep = Show(row.shape);
      QORMathPoint2Df hit = Pixel(row.hit), miss = Pixel(row.miss);
      QORSmartPtr<QORPickPath> found = PickAt(QORMathPoint2Df(hit.GetX() + row.hitDx, hit.GetY() + row.hitDy));
      ASSERT_TRUE(found);
      // The representations run from the outermost to the one hit, so the last is the leaf, which
      // the path element must name as well.
      EXPECT_EQ(found->GetRep(found->GetSize() - 1), rep.Get());
      EXPECT_EQ(found->GetPathElement()->GetLeaf(), rep.Get());
      EXPECT_EQ(found->GetShapeKind(), row.shape.GetKind());
      EXPECT_FALSE(PickAt(QORMathPoint2Df(miss.GetX() + row.missDx, miss.GetY() + row.missDy)));
      // The next row needs an empty scene for its miss.
      vp()->RemoveRep(rep.Get());
    }
  }
}

TEST_F(QORViewerPickTest, ScreenMillimetreSizesStayOnScreenWhileModelSizesFollowTheView) {
  QORShape onScreen(QORShape::Disc, QORShape::ScreenMM);
  onScreen.SetRadius(10);
  // Nearer the eye, so that it lies over the other where they overlap.
  QORShape inModel(QORShape::Disc, QORShape::Model);
  inModel.SetOrigin({5, 0, 5});
  // Its size in pixels changes with zoom and distance, while the other disc must stay 10 mm wide
  // in radius in every row.
  inModel.SetRadius(1);
  QORSmartPtr<QOR3DCustomRep> screenRep = Show(onScreen);
  QORSmartPtr<QOR3DCustomRep> modelRep = Show(inModel);
  const struct {
    const char* name;
    int projection;
    double zoom;
    QORMathPoint eye;
  } rows[] = {{"parallel", QOR3DViewpoint::Parallel, 1.0, {0, 0, 100}},
              {"parallel, zoomed 4 times", QOR3DViewpoint::Parallel, 4.0, {0, 0, 100}},
              {"perspective", QOR3DViewpoint::Perspective, 1.0, {0, 0, 100}},
              {"perspective, closer and zoomed", QOR3DViewpoint::Perspective, 2.0, {0, 0, 60}}};
  // Read once for all rows: the millimetre belongs to the support and does not change with zoom,
  // eye or projection.
  const float mm = MM();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(vp()->SetProjectionType(row.projection), S_OK);
    ASSERT_EQ(vp()->SetZoom(row.zoom), S_OK);
    // Only the eye moves; the sight direction stays along -z.
    vp()->SetOrigin(row.eye);
    const QORMathPoint2Df centre = Pixel({0, 0, 0});
    // Straight above the centre the model disc, which lies to the right at x = 5, does not get in
    // the way. 9.5 mm is within the radius of 10 mm and 10.5 mm is outside.
    QORSmartPtr<QORPickPath> inside = PickAt(QORMathPoint2Df(centre.GetX(), centre.GetY() - 9.5f * mm));
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->GetRep(0), screenRep.Get());
    EXPECT_FALSE(PickAt(QORMathPoint2Df(centre.GetX(), centre.GetY() - 10.5f * mm)));
    // The model disc is where its model points are seen, whatever size that is on screen.
    QORSmartPtr<QORPickPath> model = PickAt(QORMathPoint{5, 0.8, 5});
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetRep(0), modelRep.Get());
    QORSmartPtr<QORPickPath> beside = PickAt(QORMathPoint{5, 1.2, 5});
    // The screen disc may well be hit at this pixel, so only the model disc is ruled out: 1.2 from
    // its centre is beyond its radius of 1.
    EXPECT_FALSE(beside && beside->GetRep(0) == modelRep.Get());
  }
}

TEST_F(QORViewerPickTest, TheHitNearestTheEyeWinsWhateverTheOrder) {
  auto disc = [](double z) {
    QORShape s(QORShape::Disc, QORShape::Model);
    s.SetOrigin({0, 0, z});
    s.SetRadius(5);
    return s;
  };
  // One manipulator serves both rounds, so it may be given up only in the last.
  QORSmartPtr<QORManipulator> near = QORSmartPtr<QORManipulator>::Adopt(new QORManipulator());
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near added first" : "near added last");
    // Show adds at once, so a always comes before b; nearFirst decides which of them lies at z =
    // 10.
    QORSmartPtr<QOR3DCustomRep> a = Show(disc(nearFirst ? 10 : 0));
    QORSmartPtr<QOR3DCustomRep> b = Show(disc(nearFirst ? 0 : 10));
    QOR3DCustomRep* nearRep = nearFirst ? a.Get() : b.Get();
    nearRep->SetManipulator(near.Get());
    QORSmartPtr<QORPickPath> pick = PickAt(QORMathPoint{1, 1, 0});
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->GetRep(0), nearRep);
    EXPECT_EQ(pick->GetManipulator(), near.Get());
    // Depth is measured from the eye along the sight: 100 - 10 = 90.
    EXPECT_NEAR(pick->GetDepth(), 90.0, 1e-6);
    EXPECT_NEAR(pick->GetPickedPoint().GetZ(), 10.0, 1e-6);
    if (!nearFirst) {
      // A pick kept past the manipulator's death does not reach it.
      near = nullptr;
      // Neither the representation nor the path keeps a manipulator alive, so dropping near ended
      // it and the path must answer null.
      EXPECT_EQ(pick->GetManipulator(), nullptr);
    }
    vp()->RemoveRep(a.Get());
    vp()->RemoveRep(b.Get());
  }
}

TEST_F(QORViewerPickTest, PickShowAndViewModesDecideWhatCanBePicked) {
  // A bag holding one leaf with a disc under the pixel.
  const struct {
    const char* name;
    // Receives the bag and its leaf when both are already in the scene.
    std::function<void(QOR3DBagRep&, QOR3DCustomRep&)> set;
    bool picked;
  } rows[] = {
      {"as made", [](QOR3DBagRep&, QOR3DCustomRep&) {}, true},
      {"leaf never picked", [](QOR3DBagRep&, QOR3DCustomRep& l) { l.SetPickMode(1); }, false},
      {"bag never picked", [](QOR3DBagRep& b, QOR3DCustomRep&) { b.SetPickMode(1); }, false},
      {"bag hidden with its children", [](QOR3DBagRep& b, QOR3DCustomRep&) { b.SetShowMode(1, 1); }, false},
      {"bag hidden, not its children", [](QOR3DBagRep& b, QOR3DCustomRep&) { b.SetShowMode(1, 0); }, true},
      {"leaf hidden", [](QOR3DBagRep&, QOR3DCustomRep& l) { l.SetShowMode(1, 0); }, false},
      {"leaf hidden but used for picking only",
       [](QOR3DBagRep&, QOR3DCustomRep& l) {
         // Compared with the row before, view mode 256 is what makes the hidden leaf answer a pick
         // again.
         l.SetShowMode(1, 1);
         l.SetViewMode(256, 1, 0);
       },
       true},
      {"bag filtered", [](QOR3DBagRep& b, QOR3DCustomRep&) { b.SetFiltered(1); }, false},
      {"bag shown only", [](QOR3DBagRep& b, QOR3DCustomRep&) { b.SetRepPickMode(QOR3DRep::ShownOnlyPickMode, 1); },
       false},
      {"shown only, then picked again",
       [](QOR3DBagRep& b, QOR3DCustomRep&) {
         // The second argument switches the mode on or off, and the last call decides.
         b.SetRepPickMode(QOR3DRep::ShownOnlyPickMode, 1);
         b.SetRepPickMode(QOR3DRep::ShownOnlyPickMode, 0);
       },
       true},
      {"another representation pick mode", [](QOR3DBagRep& b, QOR3DCustomRep&) { b.SetRepPickMode(3, 1); }, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QORSmartPtr<QOR3DBagRep> bag = QORSmartPtr<QOR3DBagRep>::Adopt(QOR3DBagRep::CreateRep());
    QORSmartPtr<QOR3DCustomRep> leaf = QORSmartPtr<QOR3DCustomRep>::Adopt(QOR3DCustomRep::CreateRep());
    QORShape disc(QORShape::Disc, QORShape::Model);
    disc.SetRadius(5);
    leaf->AddShape(disc);
    bag->AddChild(leaf.Get());
    vp()->AddRep(bag.Get());
    // The modes change after the bag was added, so the pick must read them as they are now and not
    // as they were on entry.
    row.set(*bag, *leaf);
    QORSmartPtr<QORPickPath> pick = PickAt(QORMathPoint{0, 0, 0});
    EXPECT_EQ(static_cast<bool>(pick), row.picked);
    if (pick) {
      // A hidden bag whose children stay shown is still part of the path, so this holds for every
      // row that picks.
      ASSERT_EQ(pick->GetSize(), 2);
      EXPECT_EQ(pick->GetRep(0), bag.Get());
      EXPECT_EQ(pick->GetRep(1), leaf.Get());
      // Path elements count from 1, representations from 0.
      EXPECT_EQ(pick->GetPathElement()->GetElement(1), bag.Get());
    }
    vp()->RemoveRep(bag.Get());
  }
}

TEST_F(QORViewerPickTest, GraphicPrimitivesArePickedThroughTheBagsThatPlaceThem) {
  QORSmartPtr<QOR3DBagRep> bag = QORSmartPtr<QOR3DBagRep>::Adopt(QOR3DBagRep::CreateRep());
  // The matrix moves the contents by 20 in y. The primitives below keep local coordinates, so a
  // point at y = 0 is picked at y = 20.
  QOR4x4Matrix moved(QORMathTransformation(QORMathVector(0, 20, 0)));
  bag->SetMatrix(moved);
  QORSmartPtr<QOR3DCustomRep> rep = QORSmartPtr<QOR3DCustomRep>::Adopt(QOR3DCustomRep::CreateRep());
  // Three points make two joined segments, from (0, 0) to (10, 0) and on to (10, 5).
  const float line[] = {0, 0, 0, 10, 0, 0, 10, 5, 0};
  rep->AddGP(new QOR3DLineGP(line, 3), QORGraphicAttributeSet());
  const float marker[] = {-10, 0, 0};
  rep->AddGP(new QOR3DMarkerGP(marker, 1, 3), QORGraphicAttributeSet());
  const float vertices[] = {20, 0, 0, 24, 0, 0, 24, 4, 0};
  const float normal[] = {0, 0, 1};
  // The indices count floats, as in the face's vertex array: 0, 3 and 6 are the three corners.
  const int triangle[] = {0, 3, 6};
  rep->AddGP(new QOR3DPlanarFaceGP(vertices, 9, normal, 1, triangle, 0, nullptr, nullptr, 0, nullptr, nullptr),
             QORGraphicAttributeSet());
  bag->AddChild(rep.Get());
  vp()->AddRep(bag.Get());
  // Local positions come from taking 20 off y. (23, 21) becomes (23, 1), under the slanted edge of
  // the triangle, and (21, 23) becomes (21, 3), above it. (5, 22.5) becomes (5, 2.5), the middle
  // of the edge that would close the polyline.
  const struct {
    const char* name;
    QORMathPoint at;
    QORShape::Kind kind;
  } rows[] = {{"first segment", {5, 20, 0}, QORShape::Segment},
              {"second segment", {10, 23, 0}, QORShape::Segment},
              {"marker", {-10, 20, 0}, QORShape::PointMarker},
              {"face", {23, 21, 0}, QORShape::PlanarFace},
              {"where the bag was not moved", {5, 0, 0}, QORShape::None},
              {"outside the face", {21, 23, 0}, QORShape::None},
              {"the polyline is not closed", {5, 22.5, 0}, QORShape::None}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QORSmartPtr<QORPickPath> pick = PickAt(row.at);
    // No path counts as None, so hits and misses share one column.
    EXPECT_EQ(pick ? pick->GetShapeKind() : QORShape::None, row.kind);
  }
}

namespace {
// A rectangle in pixels that answers picks without being in the scene graph. It is a
// QORBaseUnknown as well, so its life is counted and the viewer can notice its end.
class QORTestBox2D : public QORBaseUnknown, public QORI2DPickTarget {
 public:
  QORTestBox2D(float x, float y, float w, float h) : _x(x), _y(y), _w(w), _h(h) {}
  // All four edges belong to the box.
  bool ContainsPixel(float x, float y) const override { return x >= _x && x <= _x + _w && y >= _y && y <= _y + _h; }
  // Adds the box itself to the path the pick is filling. The method is const but the path takes a
  // non-const object, hence the cast.
  void FillPickPathElement(QORPathElement& path) const override {
    path.AddChildElement(const_cast<QORTestBox2D*>(this));
  }

 private:
  float _x, _y, _w, _h;
};
}  // namespace

TEST_F(QORViewerPickTest, TwoDTargetsComeBeforeTheSceneAndAreFollowedWeakly) {
  QORShape disc(QORShape::Disc, QORShape::Model);
  // Large enough to lie under every pixel tried here, so a 2D answer means that a target came
  // before it.
  disc.SetRadius(50);
  QORSmartPtr<QOR3DCustomRep> rep = Show(disc);
  const QORMathPoint2Df centre = Pixel({0, 0, 0});
  // From the centre, below covers -10 to 10 and above covers 0 to 20 in x and y; they overlap from
  // 0 to 10.
  QORSmartPtr<QORTestBox2D> below = QORSmartPtr<QORTestBox2D>::Adopt(new QORTestBox2D(centre.GetX() - 10, centre.GetY() - 10, 20, 20));
  QORSmartPtr<QORTestBox2D> above = QORSmartPtr<QORTestBox2D>::Adopt(new QORTestBox2D(centre.GetX(), centre.GetY(), 20, 20));
  ASSERT_EQ(viewer->Add2DPickTarget(below.Get(), below.Get()), S_OK);
  ASSERT_EQ(viewer->Add2DPickTarget(above.Get(), above.Get()), S_OK);
  // A target already there is not entered twice, and a null one is refused.
  EXPECT_EQ(viewer->Add2DPickTarget(above.Get(), above.Get()), S_FALSE);
  EXPECT_EQ(viewer->Add2DPickTarget(nullptr, above.Get()), E_FAIL);

  // Both boxes contain this pixel, and the one added last answers.
  QORSmartPtr<QORPickPath> pick = PickAt(QORMathPoint2Df(centre.GetX() + 5, centre.GetY() + 5));
  ASSERT_TRUE(pick);
  EXPECT_TRUE(pick->Is2D());
  EXPECT_EQ(pick->GetPathElement()->GetLeaf(), above.Get());
  // The path a client keeps of a 2D pick keeps naming what it named, while the next picks fill
  // paths of their own.
  QORSmartPtr<QORPathElement> kept(pick->GetPathElement());
  // Only below contains this pixel. The assignment also releases the first path, while its path
  // element lives on in kept.
  pick = PickAt(QORMathPoint2Df(centre.GetX() - 5, centre.GetY() - 5));
  ASSERT_TRUE(pick);
  EXPECT_EQ(pick->GetPathElement()->GetLeaf(), below.Get());
  // One element only: nothing of the first pick may be left over in this path.
  EXPECT_EQ(pick->GetPathElement()->GetSize(), 1);
  EXPECT_EQ(kept->GetLeaf(), above.Get());
  EXPECT_EQ(kept->GetSize(), 1);
  // The kept element holds above, which has to die for the next part.
  kept = nullptr;

  // Targets that died are no longer asked: the scene below answers. (The pick's path holds
  // what it designates, so it goes first.)
  pick = nullptr;
  above = nullptr;
  below = nullptr;
  // Neither target was removed by a call; their death alone takes them off the list.
  EXPECT_EQ(viewer->Get2DPickTargetCount(), 0);
  // The pixel that above answered before now reaches the disc.
  pick = PickAt(QORMathPoint2Df(centre.GetX() + 5, centre.GetY() + 5));
  ASSERT_TRUE(pick);
  EXPECT_FALSE(pick->Is2D());
  EXPECT_EQ(pick->GetRep(0), rep.Get());
}

namespace {
// Global because a pick source is a plain function that gets only its owner and the picker. The
// test sets it back to 0 before use.
int g_offers = 0;
// Counts how often it is asked and offers nothing, so it cannot change what a pick finds.
void CountingSource(QORBaseUnknown*, QORPicker&) { ++g_offers; }
}  // namespace

TEST_F(QORViewerPickTest, HostilePicksFindNothingAndDeadSourcesAreDropped) {
  QORShape disc(QORShape::Disc, QORShape::Model);
  disc.SetRadius(50);
  QORSmartPtr<QOR3DCustomRep> rep = Show(disc);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Not a number and infinity, alone beside a usable coordinate and then both together. Each must
  // give null and not some representation.
  for (auto [x, y] : {std::pair{nan, 150.0f}, std::pair{200.0f, inf}, std::pair{-inf, nan}}) {
    SCOPED_TRACE(::testing::Message() << x << ", " << y);
    EXPECT_FALSE(QORSmartPtr<QORPickPath>::Adopt(viewer->Pick(x, y)));
  }
  // Shapes of no size are nothing to grab, even right at their origin.
  QORSmartPtr<QOR3DCustomRep> empty = QORSmartPtr<QOR3DCustomRep>::Adopt(QOR3DCustomRep::CreateRep());
  for (QORShape::Kind kind : {QORShape::Segment, QORShape::Disc, QORShape::Square, QORShape::TextLabel}) {
    // No size is set, so the tolerance is all that could make these shapes pickable.
    QORShape nothing(kind, QORShape::ScreenMM);
    // In front of the disc at z = 0, so any of them would win if it counted as hit.
    nothing.SetOrigin({0, 0, 20});
    empty->AddShape(nothing);
  }
  vp()->AddRep(empty.Get());
  QORSmartPtr<QORPickPath> under = PickAt(QORMathPoint{0, 0, 20});
  ASSERT_TRUE(under);
  // The disc behind answers, which shows that the pick went through the empty shapes.
  EXPECT_EQ(under->GetRep(0), rep.Get());
  vp()->RemoveRep(empty.Get());

  // Behind the eye in perspective: not seen, not picked.
  ASSERT_EQ(vp()->SetProjectionType(QOR3DViewpoint::Perspective), S_OK);
  // The eye now looks down -z from z = -10, which puts the disc at z = 0 behind it.
  vp()->SetOrigin({0, 0, -10});
  // The middle of the 400 by 300 support, where the disc would be if it were seen.
  EXPECT_FALSE(PickAt(QORMathPoint2Df(200, 150)));

  g_offers = 0;
  QORSmartPtr<QORBaseUnknown> owner = QORSmartPtr<QORBaseUnknown>::Adopt(new QORBaseUnknown());
  EXPECT_EQ(vp()->AddPickSource(owner.Get(), &CountingSource), S_OK);
  // The second entry is refused, so the next pick asks the source once and not twice.
  EXPECT_EQ(vp()->AddPickSource(owner.Get(), &CountingSource), S_FALSE);
  EXPECT_EQ(vp()->AddPickSource(nullptr, &CountingSource), E_FAIL);
  EXPECT_EQ(vp()->AddPickSource(owner.Get(), nullptr), E_FAIL);
  PickAt(QORMathPoint2Df(200, 150));
  EXPECT_EQ(g_offers, 1);
  // The viewpoint does not keep the owner alive. With it goes the source, and the count stays at 1
  // after another pick.
  owner = nullptr;
  EXPECT_EQ(vp()->GetPickSourceCount(), 0);
  PickAt(QORMathPoint2Df(200, 150));
  EXPECT_EQ(g_offers, 1);
}

namespace {
// A source that offers a disc of radius 5 at (30, 0, 0), then, as code run by a source may,
// picks the viewer again at the model origin.
QORViewer* g_reentered = nullptr;
// Takes the path out of the inner pick, as the source has no way to return it.
QORSmartPtr<QORPickPath> g_innerPick;
void ReenteringSource(QORBaseUnknown* owner, QORPicker& picker) {
  QORShape disc(QORShape::Disc, QORShape::Model);
  disc.SetOrigin({30, 0, 0});
  disc.SetRadius(5);
  // The offer comes before the inner pick, so the running pick already has a candidate that the
  // inner one could overwrite.
  picker.Offer(disc, QORMathTransformation(), {owner}, nullptr);
  if (!g_reentered) return;
  QORViewer* viewer = g_reentered;
  // The inner pick asks this source again. Clearing the pointer first makes that call stop above;
  // otherwise the picks would nest without end.
  g_reentered = nullptr;
  const QORMathPoint2Df origin = QORPixelOfModelPoint(*viewer, QORMathPoint(0, 0, 0));
  g_innerPick = QORSmartPtr<QORPickPath>::Adopt(viewer->Pick(origin.GetX(), origin.GetY()));
}
}  // namespace

// What a pick keeps from one pick to the next serves one pick at a time: a pick started while
// another runs finds its own answer and leaves the other's alone.
TEST_F(QORViewerPickTest, APickStartedByAPickSourceLeavesTheRunningPickItsAnswer) {
  QORShape disc(QORShape::Disc, QORShape::Model);
  disc.SetRadius(10);
  QORSmartPtr<QOR3DCustomRep> rep = Show(disc);
  QORSmartPtr<QORBaseUnknown> owner = QORSmartPtr<QORBaseUnknown>::Adopt(new QORBaseUnknown());
  ASSERT_EQ(vp()->AddPickSource(owner.Get(), &ReenteringSource), S_OK);
  g_reentered = viewer.Get();
  // The rep reaches only x = 10, so at x = 30 the source's disc is the one thing to hit, while at
  // the origin it is the other way round. Each pick therefore has an answer the other cannot have.
  QORSmartPtr<QORPickPath> outer = PickAt(QORMathPoint(30, 0, 0));
  // Moved into a local so that the path does not live on in the global after the test.
  QORSmartPtr<QORPickPath> inner = std::move(g_innerPick);
  ASSERT_TRUE(inner) << "the source picked the rep at the origin";
  EXPECT_EQ(inner->GetRep(0), rep.Get());
  EXPECT_EQ(inner->GetPathElement()->GetLeaf(), rep.Get());
  ASSERT_TRUE(outer);
  ASSERT_EQ(outer->GetPathElement()->GetSize(), 1);
  EXPECT_EQ(outer->GetPathElement()->GetLeaf(), owner.Get());
  EXPECT_EQ(outer->GetSize(), 0) << "no representation on the source's path";
}

namespace {

QORShape DiscAt(const QORMathPoint& centre, double radius) {
  QORShape disc(QORShape::Disc, QORShape::Model);
  disc.SetOrigin(centre);
  disc.SetRadius(radius);
  return disc;
}

// Unlike Show, it leaves the representation out of the scene, so that a test can put it into a
// bag.
QORSmartPtr<QOR3DCustomRep> RepOf(const QORShape& shape) {
  QORSmartPtr<QOR3DCustomRep> rep = QORSmartPtr<QOR3DCustomRep>::Adopt(QOR3DCustomRep::CreateRep());
  rep->AddShape(shape);
  return rep;
}


// Over the viewer of the picking tests: a tree (a bag) holding a disc of radius 5 at z = 10
// over the origin and one of radius 3 at (40, 0, 10), over a disc of radius 20 at the origin in
// the model plane that is no part of it.
class QORViewerPickAnswersTest : public QORViewerPickTest {
 protected:
  void SetUp() override {
    // The base makes the viewer and places the eye, so it must run first.
    QORViewerPickTest::SetUp();
    tree = QORSmartPtr<QOR3DBagRep>::Adopt(QOR3DBagRep::CreateRep());
    front = RepOf(DiscAt({0, 0, 10}, 5));
    lone = RepOf(DiscAt({40, 0, 10}, 3));
    // The fixture keeps its own reference beside the tree's. A test that wants a disc to die has
    // to take away both.
    tree->AddChild(front.Get());
    tree->AddChild(lone.Get());
    vp()->AddRep(tree.Get());
    // Added straight to the viewpoint, so leaving the tree out does not leave this one out.
    behind = Show(DiscAt({0, 0, 0}, 20));
  }
  // Hides both PickAt of the base class: tests on this fixture pick at model points, with the
  // option to leave an object and what it holds out of the search.
  QORSmartPtr<QORPickPath> PickAt(const QORMathPoint& p, const QORBaseUnknown* excluded = nullptr) {
    const QORMathPoint2Df px = Pixel(p);
    return QORSmartPtr<QORPickPath>::Adopt(viewer->Pick(px.GetX(), px.GetY(), excluded));
  }

  QORSmartPtr<QOR3DBagRep> tree;
  QORSmartPtr<QOR3DCustomRep> front, lone, behind;
};

// Both null, or the same objects crossed, manipulator and hit.
void ExpectSameAnswer(const QORPickPath* got, const QORPickPath* expected) {
  // A failed ASSERT leaves this helper only; the calling test goes on.
  ASSERT_EQ(got != nullptr, expected != nullptr);
  if (!got) return;
  const QORPathElement* a = got->GetPathElement();
  const QORPathElement* b = expected->GetPathElement();
  ASSERT_EQ(a->GetSize(), b->GetSize());
  // Path elements count from 1 to the size inclusive, unlike the representations below.
  for (int i = 1; i <= a->GetSize(); ++i) EXPECT_EQ(a->GetElement(i), b->GetElement(i)) << "object " << i;
  ASSERT_EQ(got->GetSize(), expected->GetSize());
  for (int i = 0; i < got->GetSize(); ++i) EXPECT_EQ(got->GetRep(i), expected->GetRep(i)) << "rep " << i;
  EXPECT_EQ(got->GetManipulator(), expected->GetManipulator());
  EXPECT_EQ(got->Is2D(), expected->Is2D());
  EXPECT_EQ(got->GetShapeKind(), expected->GetShapeKind());
  EXPECT_EQ(got->GetDimension(), expected->GetDimension());
  // Compared exactly: two picks of the same pixel in the same scene must compute the same depth.
  EXPECT_EQ(got->GetDepth(), expected->GetDepth());
  EXPECT_TRUE(got->GetPickedPoint() == expected->GetPickedPoint());
}

// A source that offers a disc of radius 2 at (0, 0, 20) on its own path and, the first time it
// is asked, picks the viewer again at the origin leaving the tree out, as code run by a source
// may.
struct QORReenteringSource {
  // Static because the viewpoint calls Offer with just the owner and the picker. A test sets
  // viewer and leftOut before the pick.
  static QORViewer* viewer;
  static const QORBaseUnknown* leftOut;
  static QORSmartPtr<QORPickPath> inner;
  static void Offer(QORBaseUnknown* owner, QORPicker& picker) {
    picker.Offer(DiscAt({0, 0, 20}, 2), QORMathTransformation(), {owner}, nullptr);
    // A null viewer means not armed, or already used: the source then only offers its disc.
    if (!viewer) return;
    QORViewer* v = viewer;
    // Cleared before the inner pick, which comes back to this function and would otherwise start
    // another one.
    viewer = nullptr;
    const QORMathPoint2Df origin = QORPixelOfModelPoint(*v, QORMathPoint(0, 0, 0));
    inner = QORSmartPtr<QORPickPath>::Adopt(v->Pick(origin.GetX(), origin.GetY(), leftOut));
  }
};
QORViewer* QORReenteringSource::viewer = nullptr;
const QORBaseUnknown* QORReenteringSource::leftOut = nullptr;
QORSmartPtr<QORPickPath> QORReenteringSource::inner;

}  // namespace

// The walk that answers both finds what two picks find, one with nothing left out and one that
// excludes the tree, wherever the hits lie.
TEST_F(QORViewerPickAnswersTest, OneWalkAnswersWhatAPickAndAPickLeavingTheTreeOutFind) {
  // These outlive the setUp call that fills them: the lambdas capture them by reference, and the
  // loop uses them to undo a row's changes.
  QORSmartPtr<QOR3DViewpoint> over;
  QORSmartPtr<QOR3DBagRep> overTree;
  QORSmartPtr<QORTestBox2D> box;
  QORSmartPtr<QORBaseUnknown> source;
  struct Row {
    const char* name;
    QORMathPoint at;
    std::function<const QORBaseUnknown*()> setUp;  // the tree left out
    // Tells whether both answers are the same path object. It is false when nothing lies besides
    // the tree, as the second answer is then null.
    bool bothTheSame;  // one hit answers both
  };
  const Row rows[] = {
      {"nothing left out", {0, 0, 0}, [] { return nullptr; }, false},
      {"the tree in front of the rest", {0, 0, 0}, [&] { return tree.Get(); }, false},
      {"the tree beside the pixel", {15, 0, 0}, [&] { return tree.Get(); }, true},
      {"nothing but the tree there", {40, 0, 0}, [&] { return tree.Get(); }, false},
      {"a tree shown over the model, the rest in the model",
       {0, 0, 0},
       [&] {
         // A second viewpoint with the same eye, placed above the main one.
         over = QORSmartPtr<QOR3DViewpoint>::Adopt(new QOR3DViewpoint());
         over->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
         EXPECT_EQ(viewer->AddViewpoint(over.Get(), 1), S_OK);
         overTree = QORSmartPtr<QOR3DBagRep>::Adopt(QOR3DBagRep::CreateRep());
         // The temporary pointer goes at the end of the statement; the reference taken by AddChild
         // keeps the representation alive.
         EXPECT_EQ(overTree->AddChild(RepOf(DiscAt({0, 0, 50}, 5)).Get()), S_OK);
         over->AddRep(overTree.Get());
         // Only the overlaid tree is left out here. The other answer is therefore front, at depth
         // 90 in the main viewpoint, although front is part of the fixture's tree.
         return overTree.Get();
       },
       false},
      {"a 2D target over the pixel",
       {0, 0, 0},
       [&] {
         const QORMathPoint2Df px = Pixel({0, 0, 0});
         // Four pixels wide around the picked pixel. It is no part of the tree, so it answers both
         // questions.
         box = QORSmartPtr<QORTestBox2D>::Adopt(new QORTestBox2D(px.GetX() - 2, px.GetY() - 2, 4, 4));
         EXPECT_EQ(viewer->Add2DPickTarget(box.Get(), box.Get()), S_OK);
         return tree.Get();
       },
       true},
      {"a pick source that picks again",
       {0, 0, 0},
       [&] {
         source = QORSmartPtr<QORBaseUnknown>::Adopt(new QORBaseUnknown());
         // The source's disc at z = 20 lies at depth 80, before front at 90, and does not belong
         // to the tree. One hit answers both.
         EXPECT_EQ(vp()->AddPickSource(source.Get(), &QORReenteringSource::Offer), S_OK);
         // Armed once and used up by the first pick, the one with two answers. The plain picks
         // made for comparison do not nest.
         QORReenteringSource::viewer = viewer.Get();
         QORReenteringSource::leftOut = tree.Get();
         return tree.Get();
       },
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Runs before the pick because it may change the scene as well as name what to leave out.
    const QORBaseUnknown* leftOut = row.setUp();
    const QORMathPoint2Df px = Pixel(row.at);
    // Receives the second answer as a raw pointer that carries a reference.
    QORPickPath* besides = nullptr;
    QORSmartPtr<QORPickPath> all = QORSmartPtr<QORPickPath>::Adopt(
        viewer->Pick(px.GetX(), px.GetY(), QORPicker::DefaultPixelTolerance, nullptr, leftOut, besides));
    // Adopted separately even when both answers are one object: each pointer then releases a
    // reference of its own.
    QORSmartPtr<QORPickPath> leftOutPick = QORSmartPtr<QORPickPath>::Adopt(besides);
    ASSERT_TRUE(all);
    {
      SCOPED_TRACE("everything");
      // The expected answer is a plain pick in the same scene, so the table needs no results
      // written out. For the tree in front, everything gives front at depth 90 and the rest gives
      // behind at depth 100.
      ExpectSameAnswer(all.Get(), PickAt(row.at).Get());
    }
    if (!leftOut) {
      // With nothing to leave out there is no second answer, not even a copy of the first.
      EXPECT_FALSE(leftOutPick);
    } else {
      SCOPED_TRACE("besides the tree");
      ExpectSameAnswer(leftOutPick.Get(), PickAt(row.at, leftOut).Get());
      // Compares the objects and not just their contents.
      EXPECT_EQ(leftOutPick.Get() == all.Get(), row.bothTheSame);
    }
    // Empty for all rows but the one with the source that picks again. Moving it out keeps it from
    // being seen by a later row.
    if (QORSmartPtr<QORPickPath> inner = std::move(QORReenteringSource::inner)) {
      SCOPED_TRACE("the pick the source made meanwhile");
      ExpectSameAnswer(inner.Get(), PickAt(row.at, tree.Get()).Get());
    }
    // Each row undoes what its setUp added, so that the next starts from the fixture's scene.
    if (over) {
      EXPECT_EQ(viewer->RemoveViewpoint(over.Get()), S_OK);
    }
    if (box) {
      EXPECT_EQ(viewer->Remove2DPickTarget(box.Get()), S_OK);
    }
    if (source) {
      EXPECT_EQ(vp()->RemovePickSource(source.Get()), S_OK);
    }
    // The checks above test these pointers, so one left set would make the next row try to remove
    // it again.
    over = nullptr;
    box = nullptr;
    source = nullptr;
  }
}

// The viewer makes a pick over in a path it gave before only when nobody holds it: a path or a
// path element kept by its caller still tells what it found, and what a path let go of is no
// longer held by the viewer.
TEST_F(QORViewerPickAnswersTest, APathOrAPathElementKeptByItsCallerKeepsItsAnswer) {
  QORSmartPtr<QORPickPath> kept = PickAt({0, 0, 0});
  ASSERT_TRUE(kept);
  QORSmartPtr<QORPathElement> keptElement;
  // Each round releases its path at the end, which lets the viewer fill that one again; three
  // rounds give it the chance to take the kept one by mistake.
  for (int i = 0; i < 3; ++i) {
    QORSmartPtr<QORPickPath> other = PickAt({15, 0, 0});
    ASSERT_TRUE(other);
    EXPECT_NE(other.Get(), kept.Get());
    EXPECT_EQ(other->GetPathElement()->GetLeaf(), behind.Get());
    // The path of the first round goes but its element stays held, so the later rounds must not
    // write into that element.
    if (i == 0) keptElement = other->GetPathElement();
  }
  EXPECT_EQ(kept->GetPathElement()->GetLeaf(), front.Get());
  // The tree and front. At (15, 0, 0) the answer is behind alone, so a path filled anew would show
  // a size of 1.
  ASSERT_EQ(kept->GetSize(), 2);
  EXPECT_EQ(kept->GetRep(0), tree.Get());
  EXPECT_EQ(kept->GetRep(1), front.Get());
  EXPECT_NEAR(kept->GetDepth(), 90.0, 1e-6);
  ASSERT_TRUE(keptElement);
  EXPECT_EQ(keptElement->GetSize(), 1);
  EXPECT_EQ(keptElement->GetLeaf(), behind.Get());

  // A representation that leaves the scene dies with the last path that held it.
  QORBaseUnknown_WR followed(lone.Get());
  QORSmartPtr<QORPickPath> onLone = PickAt({40, 0, 0});
  ASSERT_TRUE(onLone);
  ASSERT_EQ(onLone->GetPathElement()->GetLeaf(), lone.Get());
  EXPECT_EQ(tree->RemoveChild(lone.Get()), S_OK);
  // With the tree's and the fixture's references gone, only the path still holds the
  // representation.
  lone = nullptr;
  EXPECT_FALSE(followed.IsNull()) << "the path holds what it found";
  onLone = nullptr;
  // Even if the viewer keeps the released path to fill again, it must have let go of what the path
  // named.
  EXPECT_TRUE(followed.IsNull());
}

namespace {
// An object whose end, when a pick path lets it go, picks the viewer again.
class QORPickingAtItsEnd : public QORBaseUnknown {
 public:
  // The destructor takes no arguments, so the viewer, the pixel and the place for the result are
  // static.
  static QORViewer* viewer;
  static QORMathPoint2Df at;
  static QORSmartPtr<QORPickPath> picked;
  // Gives a path naming the owner alone, which makes the pick path a holder of the object.
  static void Offer(QORBaseUnknown* owner, QORPicker& picker) {
    picker.Offer(DiscAt({0, 0, 20}, 2), QORMathTransformation(), {owner}, nullptr);
  }

 protected:
  // Does nothing unless a test has set the viewer, so an object dying at another time starts no
  // pick.
  ~QORPickingAtItsEnd() override {
    if (viewer) picked = QORSmartPtr<QORPickPath>::Adopt(viewer->Pick(at.GetX(), at.GetY()));
  }
};
QORViewer* QORPickingAtItsEnd::viewer = nullptr;
QORMathPoint2Df QORPickingAtItsEnd::at;
QORSmartPtr<QORPickPath> QORPickingAtItsEnd::picked;
}  // namespace

// The last reference to what a path found may go with the path, and run code that picks again
// meanwhile: that pick has a path of its own, and the path letting go is left whole.
TEST_F(QORViewerPickAnswersTest, WhatDiesWithAPathMayPickAgainAsItGoes) {
  QORSmartPtr<QORPickingAtItsEnd> source = QORSmartPtr<QORPickingAtItsEnd>::Adopt(new QORPickingAtItsEnd());
  ASSERT_EQ(vp()->AddPickSource(source.Get(), &QORPickingAtItsEnd::Offer), S_OK);
  // The source's disc at z = 20 lies before the tree's front disc at z = 10.
  QORSmartPtr<QORPickPath> pick = PickAt({0, 0, 0});
  ASSERT_TRUE(pick);
  ASSERT_EQ(pick->GetPathElement()->GetLeaf(), source.Get());
  // Set only now, with the pixel worked out beforehand, so that the destructor has nothing left to
  // do but pick.
  QORPickingAtItsEnd::viewer = viewer.Get();
  QORPickingAtItsEnd::at = Pixel({15, 0, 0});
  // The viewpoint follows its sources weakly, so after this the pick path is the last holder and
  // the object still lives.
  source = nullptr;
  // Releasing the path lets the object go, and its destructor picks while this path is still being
  // emptied.
  pick = nullptr;
  // Disarmed at once: the statics outlive the viewer of this test.
  QORPickingAtItsEnd::viewer = nullptr;
  QORSmartPtr<QORPickPath> picked = std::move(QORPickingAtItsEnd::picked);
  ASSERT_TRUE(picked);
  // At x = 15 only the disc of radius 20 can be hit, so the nested pick must name behind and
  // nothing from the path being released.
  EXPECT_EQ(picked->GetPathElement()->GetLeaf(), behind.Get());
  EXPECT_EQ(picked->GetRep(0), behind.Get());
  // And the viewer picks on.
  EXPECT_EQ(PickAt({0, 0, 0})->GetPathElement()->GetLeaf(), front.Get());
}
