// A pick's two answers from one walk (everything, and what lies besides a tree left out), and the pick paths a viewer makes over: a path its caller keeps keeps its answer.
#include "QOR3DBagRep.h"
#include "QOR3DCustomRep.h"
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

#include <functional>
#include <string>

namespace {

QORShape DiscAt(const QORMathPoint& centre, double radius) {
  QORShape disc(QORShape::Disc, QORShape::Model);
  disc.SetOrigin(centre);
  disc.SetRadius(radius);
  return disc;
}

QORSmartPtr<QOR3DCustomRep> RepOf(const QORShape& shape) {
  QORSmartPtr<QOR3DCustomRep> rep = QORSmartPtr<QOR3DCustomRep>::Adopt(QOR3DCustomRep::CreateRep());
  rep->AddShape(shape);
  return rep;
}

class QORTestBox2D : public QORBaseUnknown, public QORI2DPickTarget {
 public:
  QORTestBox2D(float x, float y, float w, float h) : _x(x), _y(y), _w(w), _h(h) {}
  bool ContainsPixel(float x, float y) const override { return x >= _x && x <= _x + _w && y >= _y && y <= _y + _h; }
  QORPathElement* CreatePickPathElement() const override { return new QORPathElement(const_cast<QORTestBox2D*>(this)); }

 private:
  float _x, _y, _w, _h;
};

// Looking down -z from z = 100 at the origin: a tree (a bag) holding a disc of radius 5 at
// z = 10 over the origin and one of radius 3 at (40, 0, 10), over a disc of radius 20 at the
// origin in the model plane that is no part of it.
class QORViewerPickAnswersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _quiet = QORCheckLog::SetQuiet(true);
    viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(400.0f, 300.0f));
    vp()->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
    tree = QORSmartPtr<QOR3DBagRep>::Adopt(QOR3DBagRep::CreateRep());
    front = RepOf(DiscAt({0, 0, 10}, 5));
    lone = RepOf(DiscAt({40, 0, 10}, 3));
    tree->AddChild(front.Get());
    tree->AddChild(lone.Get());
    behind = RepOf(DiscAt({0, 0, 0}, 20));
    vp()->AddRep(tree.Get());
    vp()->AddRep(behind.Get());
  }
  void TearDown() override {
    viewer = nullptr;
    QORTransaction::End();
    QORCheckLog::SetQuiet(_quiet);
  }
  QOR3DViewpoint* vp() const { return viewer->GetMain3DViewpoint(); }
  QORMathPoint2Df Pixel(const QORMathPoint& p) const { return QORPixelOfModelPoint(*viewer, p); }
  QORSmartPtr<QORPickPath> PickAt(const QORMathPoint& p, const QORBaseUnknown* excluded = nullptr) {
    const QORMathPoint2Df px = Pixel(p);
    return QORSmartPtr<QORPickPath>::Adopt(viewer->Pick(px.GetX(), px.GetY(), excluded));
  }

  QORSmartPtr<QOR3DViewer> viewer;
  QORSmartPtr<QOR3DBagRep> tree;
  QORSmartPtr<QOR3DCustomRep> front, lone, behind;
  bool _quiet = false;
};

// Both null, or the same objects crossed, manipulator and hit.
void ExpectSameAnswer(const QORPickPath* got, const QORPickPath* expected) {
  ASSERT_EQ(got != nullptr, expected != nullptr);
  if (!got) return;
  const QORPathElement* a = got->GetPathElement();
  const QORPathElement* b = expected->GetPathElement();
  ASSERT_EQ(a->GetSize(), b->GetSize());
  for (int i = 1; i <= a->GetSize(); ++i) EXPECT_EQ(a->GetElement(i), b->GetElement(i)) << "object " << i;
  ASSERT_EQ(got->GetSize(), expected->GetSize());
  for (int i = 0; i < got->GetSize(); ++i) EXPECT_EQ(got->GetRep(i), expected->GetRep(i)) << "rep " << i;
  EXPECT_EQ(got->GetManipulator(), expected->GetManipulator());
  EXPECT_EQ(got->Is2D(), expected->Is2D());
  EXPECT_EQ(got->GetShapeKind(), expected->GetShapeKind());
  EXPECT_EQ(got->GetDimension(), expected->GetDimension());
  EXPECT_EQ(got->GetDepth(), expected->GetDepth());
  EXPECT_TRUE(got->GetPickedPoint() == expected->GetPickedPoint());
}

// A source that offers a disc of radius 2 at (0, 0, 20) on its own path and, the first time it
// is asked, picks the viewer again at the origin leaving the tree out, as code run by a source
// may.
struct QORReenteringSource {
  static QORViewer* viewer;
  static const QORBaseUnknown* leftOut;
  static QORSmartPtr<QORPickPath> inner;
  static void Offer(QORBaseUnknown* owner, QORPicker& picker) {
    picker.Offer(DiscAt({0, 0, 20}, 2), QORMathTransformation(), {owner}, nullptr);
    if (!viewer) return;
    QORViewer* v = viewer;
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
  QORSmartPtr<QOR3DViewpoint> over;
  QORSmartPtr<QOR3DBagRep> overTree;
  QORSmartPtr<QORTestBox2D> box;
  QORSmartPtr<QORBaseUnknown> source;
  struct Row {
    const char* name;
    QORMathPoint at;
    std::function<const QORBaseUnknown*()> setUp;  // the tree left out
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
         over = QORSmartPtr<QOR3DViewpoint>::Adopt(new QOR3DViewpoint());
         over->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
         EXPECT_EQ(viewer->AddViewpoint(over.Get(), 1), S_OK);
         overTree = QORSmartPtr<QOR3DBagRep>::Adopt(QOR3DBagRep::CreateRep());
         EXPECT_EQ(overTree->AddChild(RepOf(DiscAt({0, 0, 50}, 5)).Get()), S_OK);
         over->AddRep(overTree.Get());
         return overTree.Get();
       },
       false},
      {"a 2D target over the pixel",
       {0, 0, 0},
       [&] {
         const QORMathPoint2Df px = Pixel({0, 0, 0});
         box = QORSmartPtr<QORTestBox2D>::Adopt(new QORTestBox2D(px.GetX() - 2, px.GetY() - 2, 4, 4));
         EXPECT_EQ(viewer->Add2DPickTarget(box.Get(), box.Get()), S_OK);
         return tree.Get();
       },
       true},
      {"a pick source that picks again",
       {0, 0, 0},
       [&] {
         source = QORSmartPtr<QORBaseUnknown>::Adopt(new QORBaseUnknown());
         EXPECT_EQ(vp()->AddPickSource(source.Get(), &QORReenteringSource::Offer), S_OK);
         QORReenteringSource::viewer = viewer.Get();
         QORReenteringSource::leftOut = tree.Get();
         return tree.Get();
       },
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QORBaseUnknown* leftOut = row.setUp();
    const QORMathPoint2Df px = Pixel(row.at);
    QORPickPath* besides = nullptr;
    QORSmartPtr<QORPickPath> all = QORSmartPtr<QORPickPath>::Adopt(
        viewer->Pick(px.GetX(), px.GetY(), QORPicker::DefaultPixelTolerance, nullptr, leftOut, besides));
    QORSmartPtr<QORPickPath> leftOutPick = QORSmartPtr<QORPickPath>::Adopt(besides);
    ASSERT_TRUE(all);
    {
      SCOPED_TRACE("everything");
      ExpectSameAnswer(all.Get(), PickAt(row.at).Get());
    }
    if (!leftOut) {
      EXPECT_FALSE(leftOutPick);
    } else {
      SCOPED_TRACE("besides the tree");
      ExpectSameAnswer(leftOutPick.Get(), PickAt(row.at, leftOut).Get());
      EXPECT_EQ(leftOutPick.Get() == all.Get(), row.bothTheSame);
    }
    if (QORSmartPtr<QORPickPath> inner = std::move(QORReenteringSource::inner)) {
      SCOPED_TRACE("the pick the source made meanwhile");
      ExpectSameAnswer(inner.Get(), PickAt(row.at, tree.Get()).Get());
    }
    if (over) {
      EXPECT_EQ(viewer->RemoveViewpoint(over.Get()), S_OK);
    }
    if (box) {
      EXPECT_EQ(viewer->Remove2DPickTarget(box.Get()), S_OK);
    }
    if (source) {
      EXPECT_EQ(vp()->RemovePickSource(source.Get()), S_OK);
    }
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
  for (int i = 0; i < 3; ++i) {
    QORSmartPtr<QORPickPath> other = PickAt({15, 0, 0});
    ASSERT_TRUE(other);
    EXPECT_NE(other.Get(), kept.Get());
    EXPECT_EQ(other->GetPathElement()->GetLeaf(), behind.Get());
    if (i == 0) keptElement = other->GetPathElement();
  }
  EXPECT_EQ(kept->GetPathElement()->GetLeaf(), front.Get());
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
  lone = nullptr;
  EXPECT_FALSE(followed.IsNull()) << "the path holds what it found";
  onLone = nullptr;
  EXPECT_TRUE(followed.IsNull());
}

namespace {
// An object whose end, when a pick path lets it go, picks the viewer again.
class QORPickingAtItsEnd : public QORBaseUnknown {
 public:
  static QORViewer* viewer;
  static QORMathPoint2Df at;
  static QORSmartPtr<QORPickPath> picked;
  static void Offer(QORBaseUnknown* owner, QORPicker& picker) {
    picker.Offer(DiscAt({0, 0, 20}, 2), QORMathTransformation(), {owner}, nullptr);
  }

 protected:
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
  QORSmartPtr<QORPickPath> pick = PickAt({0, 0, 0});
  ASSERT_TRUE(pick);
  ASSERT_EQ(pick->GetPathElement()->GetLeaf(), source.Get());
  QORPickingAtItsEnd::viewer = viewer.Get();
  QORPickingAtItsEnd::at = Pixel({15, 0, 0});
  source = nullptr;
  pick = nullptr;
  QORPickingAtItsEnd::viewer = nullptr;
  QORSmartPtr<QORPickPath> picked = std::move(QORPickingAtItsEnd::picked);
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->GetPathElement()->GetLeaf(), behind.Get());
  EXPECT_EQ(picked->GetRep(0), behind.Get());
  // And the viewer picks on.
  EXPECT_EQ(PickAt({0, 0, 0})->GetPathElement()->GetLeaf(), front.Get());
}
