// Colours as the colour service hands them to widgets: a data block of one colour bound to colour properties.
#include "QORSYP.h"
#include "QORSYPDataBlockFactory.h"
#include "QORVidColor.h"

#include <gtest/gtest.h>

namespace {
// The box is adopted so that the reference handed out by Box is dropped when this helper returns.
// The block goes to the caller, who must release it, as the test does at its end. A refused
// property is recorded as a failure without stopping the helper.
QORSYPDataBlock* ColourBlock(const char* property, const QORVidColor& colour) {
  QORSYPDataBlockFactory factory;
  QORBaseUnknown_var box = QORBaseUnknown_var::Adopt(QORBoxingOfQORVidColor::Box(colour));
  EXPECT_EQ(factory.AddProperty(property, "QORVidColor", 0, "", box, 1, 0, ""), S_OK);
  return factory.CreateDataBlock();
}
QORVidColor Colour(QORISYPIntrospectable* block, const char* property) {
  QORBaseUnknown* value = nullptr;
  // The starting colour differs from the colours the test expects, so a failed unboxing shows up
  // as a mismatch instead of passing by luck.
  QORVidColor c(QORVidRGB(1, 1, 1), 1, 0.0f, 9, 9);
  EXPECT_EQ(block->GetProperty(property, value), S_OK);
  EXPECT_EQ(QORBoxingOfQORVidColor::Unbox(value, c), S_OK);
  // GetProperty hands out a reference that has to be given back; value stays null if the read
  // fails before setting it.
  if (value) value->Release();
  return c;
}
}  // namespace

TEST(QORVidColorBinding, BoundColourPropertiesTakeEveryMemberOfTheColour) {
  const QORVidColor role(QORVidRGBA(255, 128, 0, 127));
  QORSYPDataBlock* block = ColourBlock("prop", role);
  QORSYPDataBlock* widget = ColourBlock("FirstDirectionColor", QORVidColor());
  ASSERT_TRUE(block && widget);
  ASSERT_EQ(QORSYP::Connect(block, "prop", widget, "FirstDirectionColor", 1), S_OK);
  EXPECT_EQ(Colour(widget, "FirstDirectionColor"), role);
  // The widget started from the default colour, whose second integer component is 2. Reading 0
  // shows that the connection replaced this member too, not just the channels.
  EXPECT_EQ(Colour(widget, "FirstDirectionColor").GetIntComponent2(), 0);

  const QORVidColor changed(QORVidRGBA(10, 20, 30, 255));
  QORBaseUnknown_var box = QORBaseUnknown_var::Adopt(QORBoxingOfQORVidColor::Box(changed));
  // There is no second Connect: the existing one has to carry the new colour from the block to the
  // widget.
  EXPECT_EQ(block->SetProperty("prop", box), S_OK);
  EXPECT_EQ(Colour(widget, "FirstDirectionColor"), changed);

  // An RGBA box is not a toolkit colour: refused, the colour stays.
  QORBaseUnknown_var rgba = QORBaseUnknown_var::Adopt(QORBoxingOfQORVidRGBA::Box(QORVidRGBA(1, 2, 3, 4)));
  EXPECT_EQ(block->SetProperty("prop", rgba), E_FAIL);
  EXPECT_EQ(Colour(widget, "FirstDirectionColor"), changed);
  widget->Release();
  block->Release();
}
