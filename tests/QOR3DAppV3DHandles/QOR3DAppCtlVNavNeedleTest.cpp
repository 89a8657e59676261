// Tests of the navigation cube's axis needles and their labels as the view turns: where each lies, and that each keeps its own look.
#include "QOR3DAppVNavTest.h"
#include "QORShape.h"
#include "QORV3DCtl.h"
#include "QORV3DGraphicPrimitive.h"

#include <cmath>
#include <string>

namespace {
using QOR3DAppCtlVNavNeedleTest = QOR3DAppVNavTest;

// The shape a needle's or a label's look primitive has, read from the scene graph.
const QORShape* ShapeOf(QOR3DAppCtlVNavImpl* cube, const char* object, const char* primitive) {
  auto* control = QORSysDynamicCast<QORV3DCtl>(cube->TryRetrieveSypNamedObject(QORUnicodeString(object)));
  auto* gp = control ? QORSysDynamicCast<QORV3DGraphicPrimitive>(control->TryRetrieveSypNamedObject(primitive))
                     : nullptr;
  return gp ? &gp->GetShape() : nullptr;
}

QORMathVector Centroid(const QORShape& shape) {
  QORMathVector sum(0, 0, 0);
  for (const QORMathPoint& corner : shape.GetTriangles()) sum = sum + QORMathVector(corner);
  return sum / static_cast<double>(shape.GetTriangles().size());
}

// What the sheet and the bindings gave a shape, which placing it must leave as it is.
struct Look {
  unsigned int color;
  double opacity, length;
  std::string texture;
  bool operator==(const Look&) const = default;
};
Look LookOf(const QORShape& shape) {
  return {shape.GetColor(), shape.GetOpacity(), shape.GetLength(), shape.GetTextureName().str()};
}

// The sides of a rectangle placed as two triangles p0 p1 p2, p0 p2 p3: p0 to p1, p0 to p3.
void ExpectSides(const QORShape& shape, double first, double second) {
  const std::vector<QORMathPoint>& c = shape.GetTriangles();
  EXPECT_NEAR(c[0].DistanceTo(c[1]), first, 1e-6);
  EXPECT_NEAR(c[0].DistanceTo(c[5]), second, 1e-6);
}

TEST_F(QOR3DAppCtlVNavNeedleTest, EachNeedleAndLabelFollowsTheViewAndKeepsItsOwnLookAsTheViewTurns) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  // The sheet makes the needles 15 mm long, the labels 5 mm squares; both lie 32 mm behind the
  // cube's centre, a label half a millimetre in front of its needle's tip.
  const struct {
    const char* needle;
    const char* label;
    QORMathVector axis;
  } needles[] = {{"NeedleX", "NeedleLabelX", {1, 0, 0}}, {"NeedleBackX", nullptr, {-1, 0, 0}},
                 {"NeedleY", "NeedleLabelY", {0, 1, 0}}, {"NeedleBackY", nullptr, {0, -1, 0}},
                 {"NeedleZ", "NeedleLabelZ", {0, 0, 1}}, {"NeedleBackZ", nullptr, {0, 0, -1}}};
  std::vector<Look> needleLooks, labelLooks;
  for (const auto& n : needles) {
    const QORShape* needle = ShapeOf(impl, n.needle, "GPNeedle");
    ASSERT_NE(needle, nullptr) << n.needle;
    needleLooks.push_back(LookOf(*needle));
    const QORShape* label = n.label ? ShapeOf(impl, n.label, "LabelGP") : nullptr;
    ASSERT_TRUE(label || !n.label) << n.label;
    labelLooks.push_back(label ? LookOf(*label) : Look{});
  }
  // The X needles are seen end on along X; the views before and after show them again.
  const struct {
    const char* name;
    QORMathVector sight, up;
  } views[] = {{"a corner view", {-1, -0.6, -0.4}, {0, 0, 1}},
               {"along -X", {-1, 0, 0}, {0, 0, 1}},
               {"another corner view", {0.5, -1, -0.7}, {0, 0, 1}},
               {"along -Z", {0, 0, -1}, {0, 1, 0}}};
  for (const auto& view : views) {
    SCOPED_TRACE(view.name);
    SetView(view.sight, view.up);
    const QORMathVector s = impl->GetCubeViewpoint()->GetSightDirection().GetValue();
    for (size_t i = 0; i < std::size(needles); ++i) {
      SCOPED_TRACE(needles[i].needle);
      const QORMathVector seen = 15.0 * (needles[i].axis - (needles[i].axis * s) * s);
      const QORShape& needle = *ShapeOf(impl, needles[i].needle, "GPNeedle");
      EXPECT_TRUE(LookOf(needle) == needleLooks[i]) << "the needle took another look";
      if (seen.Norm() < 1e-6) {
        EXPECT_TRUE(needle.GetTriangles().empty()) << "a needle seen end on still draws";
      } else {
        ASSERT_EQ(needle.GetTriangles().size(), 6u);
        ExpectVector(Centroid(needle), 32.0 * s + 0.5 * seen, 1e-6);
        ExpectSides(needle, seen.Norm(), 0.6);
      }
      if (!needles[i].label) continue;
      // A label's texture is the cube's, which shows a ring along an axis.
      const QORShape& label = *ShapeOf(impl, needles[i].label, "LabelGP");
      const QORUnicodeString textures[3] = {impl->GetNeedleLabelX(), impl->GetNeedleLabelY(), impl->GetNeedleLabelZ()};
      Look expected = labelLooks[i];
      expected.texture = textures[i / 2].str();
      EXPECT_TRUE(LookOf(label) == expected) << "the label took another look";
      ASSERT_EQ(label.GetTriangles().size(), 6u);
      ExpectVector(Centroid(label), 31.5 * s + seen, 1e-6);
      ExpectSides(label, 5.0, 5.0);
    }
  }
}

}  // namespace
