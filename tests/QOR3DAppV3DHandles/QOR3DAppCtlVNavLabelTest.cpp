// Tests of the navigation-cube label: its two announced properties and its creation by name.
#include "QOR3DAppCtlVNavLabel.h"
#include "QOR3DAppVNavTest.h"
#include "QORFillDictionary.h"
#include "QORSYPMetaClass.h"

namespace {
using QOR3DAppCtlVNavLabelTest = QOR3DAppVNavTest;

// These tests cover how the label is created and how its colour and texture are stored and
// announced, both through the setters and through the property interface. Creation by name depends
// on the builder being registered under the class name plus a fixed suffix, so that is checked
// first. The fixture's listener counts announcements by property name.
TEST_F(QOR3DAppCtlVNavLabelTest, CreatedByNameThroughItsRegisteredBuilderWithItsStyle) {
  EXPECT_TRUE(QORObjectDictionary::IsRegistered("QOR3DAppCtlVNavLabelSYPMetaClassBuilder"));
  QORSmartPtr<QOR3DAppCtlVNavLabel> label = QORSmartPtr<QOR3DAppCtlVNavLabel>::Adopt(
      QORSysDynamicCast<QOR3DAppCtlVNavLabel>(QORSYPMetaClass::InstantiateByName("QOR3DAppCtlVNavLabel")));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->GetStyleFile(), "QOR3DAppCtlVNavLabel.QORSYPStyle");
  EXPECT_EQ(label->GetStyleTemplate(), "Default");
  EXPECT_TRUE(label->GetLabelColor() == QORVidColor());
  EXPECT_EQ(label->GetLabelTexture(), "");
}

// Colours are compared with their alpha: going from 255 to 254 with the same red, green and blue
// is a second change, while repeating the first colour is none.
TEST_F(QOR3DAppCtlVNavLabelTest, TheSameValueTwiceAnnouncesOnceAndAnAlphaAloneIsAChange) {
  QORSmartPtr<QOR3DAppCtlVNavLabel> label = QORSmartPtr<QOR3DAppCtlVNavLabel>::Adopt(new QOR3DAppCtlVNavLabel());
  Listen(label.Get());
  label->SetLabelColor(QORVidColor(QORVidRGBA(10, 20, 30, 255)));
  label->SetLabelColor(QORVidColor(QORVidRGBA(10, 20, 30, 255)));
  EXPECT_EQ(announced["LabelColor"], 1);
  label->SetLabelColor(QORVidColor(QORVidRGBA(10, 20, 30, 254)));
  EXPECT_EQ(announced["LabelColor"], 2);
  EXPECT_EQ(label->GetLabelColor().GetAlpha(), 254);
  label->SetLabelTexture(QORUnicodeString("QOR3DApp_VNav_X.png"));
  label->SetLabelTexture(QORUnicodeString("QOR3DApp_VNav_X.png"));
  EXPECT_EQ(announced["LabelTexture"], 1);
  EXPECT_EQ(label->GetLabelTexture(), "QOR3DApp_VNav_X.png");
}

// A value of the wrong type must be refused with a failure code before anything is stored.
TEST_F(QOR3DAppCtlVNavLabelTest, AColourPropertyThatDoesNotUnboxLeavesTheLabelUnchanged) {
  QORSmartPtr<QOR3DAppCtlVNavLabel> label = QORSmartPtr<QOR3DAppCtlVNavLabel>::Adopt(new QOR3DAppCtlVNavLabel());
  QORISYPIntrospectable_var introspectable(static_cast<QORBaseUnknown*>(label.Get()));
  ASSERT_TRUE(introspectable);
  // A boxed int cannot be unboxed as a colour. Adopt takes over the reference that Box returns.
  QORSmartPtr<QORBaseUnknown> text = QORSmartPtr<QORBaseUnknown>::Adopt(QORBoxingOf<int>::Box(3));
  EXPECT_TRUE(FAILED(introspectable->SetProperty(QORUnicodeString("LabelColor"), text.Get())));
  EXPECT_TRUE(label->GetLabelColor() == QORVidColor());
  QORSmartPtr<QORBaseUnknown> red =
      QORSmartPtr<QORBaseUnknown>::Adopt(QORBoxingOf<QORVidColor>::Box(QORVidColor(QORVidRGBA(255, 0, 0, 255))));
  // The same call with a boxed colour succeeds, so the failure above came from the value's type
  // and not from the property's name or access.
  EXPECT_TRUE(SUCCEEDED(introspectable->SetProperty(QORUnicodeString("LabelColor"), red.Get())));
  EXPECT_EQ(label->GetLabelColor().GetRed(), 255);
}
}  // namespace
