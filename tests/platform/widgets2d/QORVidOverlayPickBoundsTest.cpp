// The viewer's picking of a widget tree after the tree changed: each widget is picked where it is now, never where it was.
#include "QOR3DViewer.h"
#include "QORPathElement.h"
#include "QORPickPath.h"
#include "QORTransaction.h"
#include "QORVidContainer.h"
#include "QORVidLayoutTestSupport.h"
#include "QORVidPickWidget.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

QORSmartPtr<QORVidWidget> Box(float x, float y, float w, float h) {
  QORSmartPtr<QORVidWidget> box = QORVidMake<QORVidWidget>();
  box->SetMinimumDimension(QORMathVector2Df(w, h));
  box->SetPosition(x, y);
  return box;
}

// The 2D widget the viewer picks at the pixel, as the mouse does at each event; null for none.
QORVidWidget* PickedAt(QORViewer* viewer, float x, float y) {
  QORSmartPtr<QORPickPath> pick = QORSmartPtr<QORPickPath>::Adopt(viewer->Pick(x, y));
  if (!pick || !pick->Is2D() || !pick->GetPathElement()) return nullptr;
  return QORSysDynamicCast<QORVidWidget>(pick->GetPathElement()->GetLeaf());
}

// A tree shown in a 400 x 300 viewer: a container at (100, 100) holding a 20 x 20 box at its
// origin and a 10 x 10 container in it holding a 10 x 10 box; a second tree at (300, 0) holds
// another box. Every pixel named below is picked once before the change, so that whatever the
// picking keeps of the trees was measured before it.
struct Scene {
  QORSmartPtr<QOR3DViewer> viewer = QORVidMake<QOR3DViewer>(400.0f, 300.0f);
  QORSmartPtr<QORVidContainer> top = QORVidMake<QORVidContainer>();
  QORSmartPtr<QORVidWidget> box = Box(0, 0, 20, 20);
  QORSmartPtr<QORVidContainer> inner = QORVidMake<QORVidContainer>();
  QORSmartPtr<QORVidWidget> deep = Box(0, 0, 10, 10);
  QORSmartPtr<QORVidContainer> other = QORVidMake<QORVidContainer>();
  QORSmartPtr<QORVidWidget> otherBox = Box(0, 0, 20, 20);
  QORSmartPtr<QORVidWidget> added = Box(100, 100, 20, 20);

  Scene() {
    top->AddChild(box);
    inner->AddChild(deep);
    top->AddChild(inner);
    top->SetPosition(100, 100);
    top->SetViewer(viewer);
    other->AddChild(otherBox);
    other->SetPosition(300, 0);
    other->SetViewer(viewer);
  }
  ~Scene() {
    top->SetViewer(nullptr);
    other->SetViewer(nullptr);
    QORTransaction::End();
  }
};

struct Pixel {
  float x, y;
};

// A change of the scene: prepare (when given) runs before the first picks, apply after them. The
// widget changed is picked at now only after the change, and at before only before it.
struct Change {
  const char* name;
  std::function<void(Scene&)> prepare;
  std::function<void(Scene&)> apply;
  std::function<QORVidWidget*(Scene&)> widget;
  std::optional<Pixel> now, before;
};

TEST(QORVidOverlayPickBoundsTest, AChangedWidgetIsPickedWhereItIsNowAndNotWhereItWas) {
  const auto box = [](Scene& s) -> QORVidWidget* { return s.box.Get(); };
  const auto added = [](Scene& s) -> QORVidWidget* { return s.added.Get(); };
  const Change changes[] = {
      {"a child moved outside the tree", {}, [](Scene& s) { s.box->SetPosition(100, 100); }, box, Pixel{205, 205},
       Pixel{115, 115}},
      {"a child moved by its matrix", {},
       [](Scene& s) { s.box->SetTransformationMatrix(QOR4x4Matrix({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {150, 20, 0})); },
       box, Pixel{255, 125}, Pixel{115, 115}},
      {"a child sized larger by a client", {}, [](Scene& s) { s.box->SetDimension(QORMathVector2Df(150, 150)); }, box,
       Pixel{245, 245}, std::nullopt},
      {"a child grown by the layout", {}, [](Scene& s) { s.box->SetMinimumDimension(QORMathVector2Df(150, 150)); },
       box, Pixel{245, 245}, std::nullopt},
      {"a child hidden", {}, [](Scene& s) { s.box->SetVisibleFlag(0); }, box, std::nullopt, Pixel{115, 115}},
      {"a hidden child shown outside the tree",
       [](Scene& s) {
         s.added->SetVisibleFlag(0);
         s.top->AddChild(s.added);
       },
       [](Scene& s) { s.added->SetVisibleFlag(1); }, added, Pixel{205, 205}, std::nullopt},
      {"a child added outside the tree", {}, [](Scene& s) { s.top->AddChild(s.added); }, added, Pixel{205, 205},
       std::nullopt},
      {"a child of another tree moved into this one", {},
       [](Scene& s) {
         s.other->RemoveChild(s.otherBox);
         s.otherBox->SetPosition(100, 100);
         s.top->AddChild(s.otherBox);
       },
       [](Scene& s) -> QORVidWidget* { return s.otherBox.Get(); }, Pixel{205, 205}, Pixel{305, 5}},
      {"a widget deep in the tree moved", {}, [](Scene& s) { s.deep->SetPosition(150, 150); },
       [](Scene& s) -> QORVidWidget* { return s.deep.Get(); }, Pixel{255, 255}, Pixel{105, 105}},
      {"the tree moved", {}, [](Scene& s) { s.top->SetPosition(200, 150); }, box, Pixel{215, 165}, Pixel{115, 115}},
      {"a container in the tree scaled by its matrix", [](Scene& s) { s.deep->SetPosition(20, 20); },
       [](Scene& s) { s.inner->SetTransformationMatrix(QOR4x4Matrix({2, 0, 0}, {0, 2, 0}, {0, 0, 1}, {50, 50, 0})); },
       [](Scene& s) -> QORVidWidget* { return s.deep.Get(); }, Pixel{195, 195}, Pixel{125, 125}},
      {"a scaled container given a mere move again",
       [](Scene& s) {
         s.deep->SetPosition(20, 20);
         s.inner->SetTransformationMatrix(QOR4x4Matrix({2, 0, 0}, {0, 2, 0}, {0, 0, 1}, {50, 50, 0}));
       },
       [](Scene& s) { s.inner->SetTransformationMatrix(QOR4x4Matrix({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {50, 50, 0})); },
       [](Scene& s) -> QORVidWidget* { return s.deep.Get(); }, Pixel{175, 175}, Pixel{195, 195}},
      {"the tree scaled by its matrix", {},
       [](Scene& s) {
         s.box->SetPosition(20, 20);
         s.top->SetTransformationMatrix(QOR4x4Matrix({2, 0, 0}, {0, 2, 0}, {0, 0, 1}, {100, 100, 0}));
       },
       box, Pixel{145, 145}, Pixel{115, 115}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    Scene scene;
    if (change.prepare) change.prepare(scene);
    QORVidWidget* widget = change.widget(scene);
    const auto at = [&scene](const std::optional<Pixel>& pixel) {
      return pixel ? PickedAt(scene.viewer, pixel->x, pixel->y) : nullptr;
    };
    if (change.now) {
      ASSERT_NE(at(change.now), widget) << "picked there before the change";
    }
    if (change.before) {
      ASSERT_EQ(at(change.before), widget) << "not picked there before the change";
    }
    change.apply(scene);
    if (change.now) {
      EXPECT_EQ(at(change.now), widget) << "where it is now";
    }
    if (change.before) {
      EXPECT_NE(at(change.before), widget) << "where it was";
    }
  }
}

// The toolkit's picking walks a container's listed children; one given another father stays
// listed, and is placed by that father.
TEST(QORVidOverlayPickBoundsTest, AListedChildGivenAnotherFatherIsFoundWhereThatFatherPlacesIt) {
  Scene scene;
  QORSmartPtr<QORVidWidget> elsewhere = Box(50, 200, 0, 0);
  ASSERT_EQ(QORVidPickWidget(scene.viewer, QORMathPoint2Df(305, 5)), scene.otherBox.Get());
  ASSERT_EQ(QORVidPickWidget(scene.viewer, QORMathPoint2Df(55, 205)), nullptr);
  ASSERT_TRUE(scene.otherBox->SetFather(elsewhere));
  EXPECT_EQ(QORVidPickWidget(scene.viewer, QORMathPoint2Df(55, 205)), scene.otherBox.Get());
  EXPECT_EQ(QORVidPickWidget(scene.viewer, QORMathPoint2Df(305, 5)), scene.other.Get());
}

}  // namespace
