// The colour resources the library ships: metadata of the 40 roles, administrator and high-contrast values that read on the viewer's background.
#include "QOR3DAppColorFactory.h"
#include "QOR3DAppColorRoleRegistry.h"
#include "QOR3DAppColorTemplate.h"
#include "QOR3DAppColorTestSupport.h"
#include "QOR3DViewer.h"
#include "QORVizViewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {
// Checks the shipped metadata and settings against the role enum, and the shipped colours against
// what a new viewer paints behind them. Control runs from the enum: a number below RoleCount is
// cast to a role, turned into an attribute name and looked up in the normal or the high-contrast
// repository. The readability tests then compare channels, or turn colours into luminances and
// those into contrast ratios. No exact colours are written down here, so a changed palette passes
// as long as it keeps these rules.
typedef QOR3DAppColorFactory F;
typedef QOR3DAppColorRoleRegistry R;

class QOR3DAppColorResourcesTest : public QOR3DAppColorTest {
 protected:
  // Relative luminance of a colour given as three channels in [0, 1] (the sRGB transfer curve).
  static double Luminance(double r, double g, double b) {
    // The two branches meet at the threshold: 0.04045 gives about 0.0031 by either formula, so the
    // curve has no visible step.
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
  }
  static double Luminance(const QORVidRGBA& c) {
    return Luminance(c.GetRed() / 255.0, c.GetGreen() / 255.0, c.GetBlue() / 255.0);
  }
  // The argument order does not matter, because the lighter value goes on top. White on black
  // gives (1 + 0.05) / (0 + 0.05) = 21, equal colours give 1, and the 0.05 keeps black from
  // dividing by zero.
  static double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }
};
}  // namespace

TEST_F(QOR3DAppColorResourcesTest, TheMetadataDeclaresExactlyTheFactoryRolesInValueOrder) {
  ASSERT_FALSE(R::GetMetadataPath("QOR3DAppColors").IsEmpty());
  EXPECT_EQ(R::LoadRepositoryMetadata("QOR3DAppColors"), S_OK);
  EXPECT_EQ(R::GetRoleCount(), F::RoleCount);
  int value = 0;
  // Ids are handed out in document order, so reordering the metadata or the enum without the other
  // fails here.
  for (auto role = R::GetRoles().first; role != R::GetRoles().second; ++role, ++value) {
    EXPECT_EQ(role->GetID(), value);
    EXPECT_EQ(role->GetAttributeName(), AttributeOf(static_cast<F::Role>(value)));
  }
  // The high-contrast companion and the general repository are not colour repositories.
  EXPECT_TRUE(R::GetMetadataPath("QOR3DAppColors_HighContrast").IsEmpty());
  EXPECT_TRUE(R::GetMetadataPath("QOR3DAppColorsGeneral").IsEmpty());
}

TEST_F(QOR3DAppColorResourcesTest, AdministratorValuesHoldATripleForEveryRole) {
  QORSysSettingRepository* colors = Repository("QOR3DAppColors");
  QORSysSettingRepository* highContrast = Repository("QOR3DAppColors_HighContrast");
  ASSERT_TRUE(colors && highContrast);
  int exists = 0;
  EXPECT_EQ(colors->ReadAttr("HighContrastRepositoryExists", &exists, 1), 1);
  EXPECT_EQ(exists, 1);
  for (int v = 0; v < F::RoleCount; ++v) {
    const char* attribute = AttributeOf(static_cast<F::Role>(v));
    SCOPED_TRACE(attribute);
    for (QORSysSettingRepository* repository : {colors, highContrast}) {
      unsigned int values[4] = {0, 0, 0, 0};
      // The buffer has room for a fourth value, so a count of 3 shows a triple and not a longer
      // list cut short.
      EXPECT_EQ(repository->ReadAttr(attribute, values, 4), 3);
      for (int c = 0; c < 3; ++c) EXPECT_LE(values[c], 255u);
    }
  }
  EXPECT_EQ(StoredTemplate(), QOR3DAppColorTemplateDefault);
  EXPECT_EQ(StoredTemplateName(), "Default");
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorResourcesTest, TheAxesAreRedGreenAndBlueInBothTemplates) {
  for (const char* repository : {"QOR3DAppColors", "QOR3DAppColors_HighContrast"}) {
    SCOPED_TRACE(repository);
    const QORVidRGBA x = Shipped(repository, F::FirstAxisDirectionColor);
    const QORVidRGBA y = Shipped(repository, F::SecondAxisDirectionColor);
    const QORVidRGBA z = Shipped(repository, F::ThirdAxisDirectionColor);
    // The margin makes the hue plain: a red of 220 needs green and blue below 120.
    EXPECT_GT(x.GetRed(), std::max(x.GetGreen(), x.GetBlue()) + 100);
    EXPECT_GT(y.GetGreen(), std::max(y.GetRed(), y.GetBlue()) + 100);
    EXPECT_GT(z.GetBlue(), std::max(z.GetRed(), z.GetGreen()) + 60);
  }
}

TEST_F(QOR3DAppColorResourcesTest, ColoursStandOutOfTheViewersDefaultBackground) {
  // The background a new viewer has until someone changes it.
  QOR3DViewer* viewer = session->CreateViewer(100, 100);
  float r = 0, g = 0, b = 0;
  // The viewer gives its channels in [0, 1], so they go straight to the three-channel Luminance,
  // without the division by 255.
  viewer->GetVizViewer()->GetBackgroundColor(r, g, b);
  const double background = Luminance(r, g, b);
  for (int v = 0; v < F::RoleCount; ++v) {
    const F::Role role = static_cast<F::Role>(v);
    if (role == F::UVDirectionBackground) continue;  // a background itself
    SCOPED_TRACE(AttributeOf(role));
    const double normal = Contrast(Luminance(Shipped("QOR3DAppColors", role)), background);
    const double high = Contrast(Luminance(Shipped("QOR3DAppColors_HighContrast", role)), background);
    EXPECT_GE(normal, 3.0);  // the contrast asked of graphics
    EXPECT_GE(high, 4.5);    // and of text
    EXPECT_GE(high, normal);
  }
}
