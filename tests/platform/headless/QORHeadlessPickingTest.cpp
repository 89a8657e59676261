// The session's mouse picks what lies under the pointer: the manipulator there is preactivated as the pointer comes over it and pressed where it lies, unless the caller names one.
#include "QOR3DCustomRep.h"
#include "QOR3DLineGP.h"
#include "QOR3DViewpoint.h"
#include "QORHeadlessSession.h"
#include "QORVizViewer.h"
#include "QORManipulator.h"

#include "../scenegraph/QORPixelOfModelPoint.h"

#include <gtest/gtest.h>

namespace {
// A viewer looking down at a line from (0, 0, 0) to (10, 0, 0) that stands for a manipulator.
struct PickingScene {
  PickingScene() {
    viewer = session.CreateViewer(400.0f, 300.0f);
    vp()->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
    const float points[] = {0, 0, 0, 10, 0, 0};
    line->AddGP(new QOR3DLineGP(points, 2), QORGraphicAttributeSet());
    line->SetManipulator(manipulator.Get());
    vp()->AddRep(line.Get());
  }
  QOR3DViewpoint* vp() const { return viewer->GetMain3DViewpoint(); }
  QORMathPoint2Df Pixel(const QORMathPoint& p) const { return QORPixelOfModelPoint(*viewer, p); }
  QORHeadlessSession session;
  QOR3DViewer* viewer = nullptr;
  QORSmartPtr<QORManipulator> manipulator = QORSmartPtr<QORManipulator>::Adopt(new QORManipulator());
  QORSmartPtr<QOR3DCustomRep> line = QORSmartPtr<QOR3DCustomRep>::Adopt(QOR3DCustomRep::CreateRep());
};
}  // namespace

TEST(QORHeadlessPicking, ThePointerPreactivatesWhatItComesOverAndLeavesIt) {
  PickingScene scene;
  QORMouseDevice* mouse = scene.viewer->GetMouseDevice();
  const QORMathPoint2Df on = scene.Pixel({5, 0, 0}), off = scene.Pixel({5, 5, 0});
  // Over nothing, the pointer is over the view's empty space, which its background indicator stands for.
  QORManipulator* background = scene.viewer->GetVizViewer()->GetDefaultBackgroundIndicator();
  ASSERT_NE(background, nullptr);
  const struct {
    const char* name;
    float x, y;
    QORManipulator* preactivated;
  } rows[] = {{"beside the line", off.GetX(), off.GetY(), background},
              {"on the line", on.GetX(), on.GetY(), scene.manipulator.Get()},
              {"within the tolerance", on.GetX(), on.GetY() + 2.5f, scene.manipulator.Get()},
              {"just beyond it", on.GetX(), on.GetY() + 3.5f, background}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(scene.session.MoveMouse(row.x, row.y), 0);
    EXPECT_EQ(mouse->GetPointedManipulator(), row.preactivated);
    EXPECT_EQ(mouse->GetPreactivatedManipulator(), row.preactivated);
  }
}

TEST(QORHeadlessPicking, APressPicksWhereItIsUnlessTheCallerNamesTheManipulator) {
  PickingScene scene;
  QORMouseDevice* mouse = scene.viewer->GetMouseDevice();
  const QORMathPoint2Df on = scene.Pixel({5, 0, 0}), off = scene.Pixel({5, 5, 0});
  ASSERT_EQ(scene.session.PressMouse(on.GetX(), on.GetY()), 0);
  EXPECT_EQ(mouse->GetCurrentManipulator(), scene.manipulator.Get());
  ASSERT_EQ(scene.session.ReleaseMouse(on.GetX(), on.GetY()), 0);

  QORSmartPtr<QORManipulator> named = QORSmartPtr<QORManipulator>::Adopt(new QORManipulator());
  ASSERT_EQ(scene.session.PressMouse(off.GetX(), off.GetY(), QORMouseDevice::LeftButton, 0, named.Get()), 0);
  EXPECT_EQ(mouse->GetCurrentManipulator(), named.Get());
  ASSERT_EQ(scene.session.ReleaseMouse(off.GetX(), off.GetY(), QORMouseDevice::LeftButton, 0, named.Get()), 0);

  // Once the line is no longer pickable, a press there is a press on the empty view.
  scene.line->SetPickMode(1);
  ASSERT_EQ(scene.session.PressMouse(on.GetX(), on.GetY()), 0);
  EXPECT_EQ(mouse->GetPointedManipulator(), scene.viewer->GetVizViewer()->GetDefaultBackgroundIndicator());
  ASSERT_EQ(scene.session.ReleaseMouse(on.GetX(), on.GetY()), 0);
}
