// The mouse menu's rings: sorting and padding of its items, the layout of the rings, and the slot chosen by the direction and distance of the mouse.
#include "QOR3DAppMouseMenuTestFrame.h"
#include "QORBoxingOf.h"
#include "QORCheck.h"
#include "QORISYPCollection.h"
#include "QORISYPIntrospectable.h"
#include "QORSYP.h"
#include "QORVidGPSquare.h"
#include "QORVidLayGrid.h"
#include "QORVidSpacer.h"

#include <gtest/gtest.h>

namespace {
// Adds no members of its own; the helpers and the lists the tests use, such as MakeMenu, Fill,
// SelectAt and buttons, come with the test frame.
class QOR3DAppMouseMenuRingsTest : public QOR3DAppMouseMenuTestFrame {};

// One row of the padding table: how many ring buttons go in, and how many slots, blanks included,
// the inner ring must then have.
struct PadRow {
  int buttons;
  int slots;
};
}  // namespace

TEST_F(QOR3DAppMouseMenuRingsTest, PadsEachRingToAMultipleOfFourWithBlanksBetweenButtons) {
  // A count that four divides keeps its size. Any other count is doubled to make room for blanks,
  // with four slots as the least: 3 gives 6, 5 gives 10, but 1 gives 4 and not 2.
  const PadRow rows[] = {{1, 4}, {2, 4}, {3, 6}, {4, 4}, {5, 10}, {6, 12}, {7, 14}, {8, 8}};
  for (const PadRow& row : rows) {
    SCOPED_TRACE(row.buttons);
    QOR3DAppMouseMenu* menu = MakeMenu();
    std::vector<QORVidWidget*> items;
    for (int i = 0; i < row.buttons; ++i) items.push_back(MakeButton("NoOpButton"));
    Fill(menu, items);
    ASSERT_EQ(menu->GetInnerSlotCount(), row.slots);
    // Item 0 is kept for the middle even when no middle button exists, so ring slot n is item 1 +
    // n throughout these tests.
    ASSERT_EQ(menu->GetItemCount(), 1 + row.slots);
    EXPECT_EQ(menu->GetItemAt(0), nullptr) << "the middle slot is blank without a middle button";
    const bool spread = row.buttons % 4 != 0;
    for (int slot = 0; slot < row.slots; ++slot) {
      // In a spread ring the buttons take the even slots in turn. The second condition matters for
      // a single button: slot 2 of its four is even, but 2 / 2 = 1 is not below 1, so it must be
      // blank.
      const bool holdsButton = spread ? slot % 2 == 0 && slot / 2 < row.buttons : true;
      EXPECT_EQ(menu->GetItemAt(1 + slot) != nullptr, holdsButton) << "slot " << slot;
    }
    // Laying out again gives the same slots.
    menu->Update();
    // The blanks added by the first layout must not be counted as buttons by the second, or the
    // ring would grow with each Update.
    EXPECT_EQ(menu->GetInnerSlotCount(), row.slots);
    EXPECT_EQ(menu->GetItemCount(), 1 + row.slots);
  }
}

TEST_F(QOR3DAppMouseMenuRingsTest, TheTruncatedWeightChoosesTheRing) {
  // Only a weight whose whole part is exactly 2 goes to the outer ring: 2.9 truncates to 2, while
  // 1.99 truncates to 1 and stays inside. A weight of 3 or of -2 falls back to the inner ring as
  // well.
  const struct {
    float weight;
    bool outer;
  } rows[] = {{2.9f, true}, {2.0f, true}, {1.99f, false}, {-2.0f, false}, {1.0f, false}, {3.0f, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.weight);
    QOR3DAppMouseMenu* menu = MakeMenu();
    QOR3DAppCtlMouseMenuButton* button = MakeButton("NoOpButton", row.weight);
    Fill(menu, {button});
    // The lone button is padded to four slots in its own ring, and the ring without buttons gets
    // no slots at all, not four blanks.
    EXPECT_EQ(menu->GetOuterSlotCount(), row.outer ? 4 : 0);
    EXPECT_EQ(menu->GetInnerSlotCount(), row.outer ? 0 : 4);
    // An empty inner ring takes up no indices, so the first outer slot then follows the middle
    // directly, at index 1.
    EXPECT_EQ(menu->GetItemAt(1), button);
  }
}

TEST_F(QOR3DAppMouseMenuRingsTest, ItemsThatAreNoMenuButtonsAreDroppedAndSeveralMiddleButtonsAreReported) {
  QOR3DAppMouseMenu* menu = MakeMenu();
  // A plain widget rather than a menu button. The smart pointer keeps it alive to the end of the
  // test, whether or not the menu holds on to it.
  QORSmartPtr<QORVidWidget> stranger = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget());
  // Made directly with a null first argument instead of through MakeButton. It is of the right
  // class, yet it must be dropped like the plain widget. Storing it in buttons keeps it alive
  // while the menu is in use.
  QOR3DAppCtlMouseMenuButton* unstyled = buttons.emplace_back(QORSmartPtr<QOR3DAppCtlMouseMenuButton>::Adopt(
                                                                  new QOR3DAppCtlMouseMenuButton(nullptr, QORString("NoOp"))))
                                             .Get();
  QOR3DAppCtlMouseMenuButton* first = MakeButton("NoOpFirst", 1.0f, true);
  QOR3DAppCtlMouseMenuButton* second = MakeButton("NoOpSecond", 1.0f, true);
  QOR3DAppCtlMouseMenuButton* ring = MakeButton("NoOpRing");
  Fill(menu, {stranger.Get(), unstyled, first, ring, second});
  EXPECT_EQ(QORCheckLog::Count("Multiple middle buttons defined!"), 1);
  // Two middle buttons, both kept in spite of the report, then the one ring button padded to four
  // slots. The two dropped items leave no gap.
  ASSERT_EQ(menu->GetItemCount(), 2 + 4);
  EXPECT_EQ(menu->GetItemAt(0), first);
  EXPECT_EQ(menu->GetItemAt(1), second);
  EXPECT_EQ(menu->GetItemAt(2), ring);
  // A ring selection names the position in the items: index 1 is now the second middle button.
  EXPECT_EQ(SelectAt(menu, 50.0f, 0.0f), 1);
}

TEST_F(QOR3DAppMouseMenuRingsTest, PlainMenuSelectsTheMiddleTheDeadZoneOrARingSlotByDistance) {
  // The distances lie on both sides of the limits: the middle button answers at 10 but no longer
  // at 30, and the ring starts between 44 and 46. Without a middle button the whole inside is
  // dead. An expected -1 means that nothing is selected.
  const struct {
    const char* name;
    bool middle;
    float distance;
    int expected;
  } rows[] = {{"middle, 10", true, 10.0f, 0},   {"middle, 30", true, 30.0f, -1}, {"middle, 50", true, 50.0f, 1},
              {"no middle, 10", false, 10.0f, -1}, {"no middle, 44", false, 44.0f, -1}, {"no middle, 46", false, 46.0f, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QOR3DAppMouseMenu* menu = MakeMenu();
    std::vector<QORVidWidget*> items{MakeButton("NoOpRing")};
    // The middle button is added after the ring button and must still become item 0: its flag
    // decides its place, not the order of the items.
    if (row.middle) items.push_back(MakeButton("NoOpMiddle", 1.0f, true));
    Fill(menu, items);
    EXPECT_EQ(SelectAt(menu, row.distance, 0.0f), row.expected);
  }
}

TEST_F(QOR3DAppMouseMenuRingsTest, OneRingButtonIsChosenTowardsPlusXAndTheBlankSlotTowardsPlusY) {
  QOR3DAppMouseMenu* menu = MakeMenu();
  QOR3DAppCtlMouseMenuButton* button = MakeButton("NoOpRing");
  // One button is padded to four slots, a quarter turn apart, so the four directions tried below
  // reach the indices 1 to 4 in order.
  Fill(menu, {button});
  EXPECT_EQ(SelectAt(menu, 50.0f, 0.0f), 1);
  EXPECT_EQ(menu->GetItemAt(1), button);
  // A blank slot is selected by its index like any other, so a selected index of 0 or more does
  // not promise that GetItemAt returns a widget.
  EXPECT_EQ(SelectAt(menu, 0.0f, 50.0f), 2);
  EXPECT_EQ(menu->GetItemAt(2), nullptr);
  EXPECT_EQ(SelectAt(menu, -50.0f, 0.0f), 3);
  EXPECT_EQ(SelectAt(menu, 0.0f, -50.0f), 4);
}

TEST_F(QOR3DAppMouseMenuRingsTest, SectorsAreCentredOnTheirSlots) {
  QOR3DAppMouseMenu* menu = MakeMenu();
  Fill(menu, {MakeButton("NoOpA"), MakeButton("NoOpB"), MakeButton("NoOpC")});
  ASSERT_EQ(menu->GetInnerSlotCount(), 6);
  // Six slots are 60 degrees wide each, and slot 1 reaches from -30 to 30. Hence 29 still gives 1
  // and 31 gives 2, while 331 and -29 check that the sector closes over the full turn and takes
  // negative angles.
  const struct {
    double degrees;
    int index;
  } rows[] = {{0, 1}, {29, 1}, {31, 2}, {60, 2}, {120, 3}, {179, 4}, {240, 5}, {300, 6}, {331, 1}, {-29, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.degrees);
    EXPECT_EQ(SelectAtAngle(menu, row.degrees, 60.0), row.index);
  }
  // The buttons lie at 0, 120 and 240 degrees on the base radius.
  const double expected[] = {0.0, 120.0, 240.0};
  for (int b = 0; b < 3; ++b) {
    float x = 0, y = 0;
    // Steps over the blanks: with three buttons in six slots, the buttons are items 1, 3 and 5.
    ASSERT_TRUE(PlacedAt(menu, menu->GetItemAt(1 + 2 * b), x, y));
    const double a = expected[b] * 3.14159265358979323846 / 180.0;
    EXPECT_NEAR(x, std::cos(a) * 65.0, 1e-3) << b;
    EXPECT_NEAR(y, std::sin(a) * 65.0, 1e-3) << b;
  }
}

TEST_F(QOR3DAppMouseMenuRingsTest, EightPlainButtonsPushOutEveryOtherSlotAndShrinkTheirPartsOnce) {
  QOR3DAppMouseMenu* menu = MakeMenu();
  std::vector<QORVidWidget*> items;
  for (int i = 0; i < 8; ++i) {
    QOR3DAppCtlMouseMenuButton* button = MakeButton("NoOpRing");
    // The sizes have to be set before Fill, since the layout it brings about is what shrinks them.
    for (const char* part : {"PickZone", "Background", "Shadow", "Stroke"})
      QORSysDynamicCast<QORVidWidget>(button->TryRetrieveSypNamedObject(QORUnicodeString(part)))
          ->SetMinimumDimension(QORMathVector2Df(30.0f, 40.0f));
    items.push_back(button);
  }
  Fill(menu, items);
  menu->Update();  // a second layout must not shrink again
  for (int i = 1; i <= 8; ++i) {
    SCOPED_TRACE(i);
    auto* button = QORSysDynamicCast<QORVidCtl>(menu->GetItemAt(i));
    ASSERT_NE(button, nullptr);
    float x = 0, y = 0;
    ASSERT_TRUE(PlacedAt(menu, button, x, y));
    // Eight is a multiple of four, so there are no blanks and the buttons sit side by side. Those
    // at even indices are moved out by 6, from 65 to 71.
    EXPECT_NEAR(std::sqrt(x * x + y * y), i % 2 == 0 ? 71.0 : 65.0, 1e-3);
    for (const char* part : {"PickZone", "Background", "Shadow", "Stroke"}) {
      auto* square = QORSysDynamicCast<QORVidWidget>(button->TryRetrieveSypNamedObject(QORUnicodeString(part)));
      EXPECT_FLOAT_EQ(square->GetRequestedMinimumDimension().GetX(), 30.0f) << part;
      // The height is halved from 40 to 20 and the width is kept. A second shrink by the Update
      // above would show here as 10.
      EXPECT_FLOAT_EQ(square->GetRequestedMinimumDimension().GetY(), 20.0f) << part;
    }
    for (const char* part : {"PickZoneSpacerTop", "PickZoneSpacerBottom", "OverlaySpacerTop", "OverlaySpacerBottom"}) {
      auto* spacer = QORSysDynamicCast<QORVidSpacer>(button->TryRetrieveSypNamedObject(QORUnicodeString(part)));
      ASSERT_NE(spacer, nullptr) << part;
      // The two spacers of a grid make up for the lost height: 10 + 20 + 10 is the 40 the part had
      // before.
      EXPECT_FLOAT_EQ(spacer->GetRequestedMinimumDimension().GetY(), 10.0f) << part;
    }
    // Both grids face away from the centre: 180 at the first slot, then decreasing.
    const double a = 2.0 * 3.14159265358979323846 * (i - 1) / 8;
    // The second slot lies at 45 degrees, which gives 180 - 45 = 135. A tiny rounding error above
    // a whole number makes ceil return the next one, so the check against the exact angle allows a
    // difference of 1.
    const int turn = static_cast<int>(std::ceil(180.0 - a * 360.0 / (2.0 * 3.14159265358979323846)));
    EXPECT_NEAR(turn, 180 - 45 * (i - 1), 1);
    for (const char* grid : {"PickZoneLayer", "Overlay"})
      EXPECT_EQ(QORSysDynamicCast<QORVidLayGrid>(button->TryRetrieveSypNamedObject(QORUnicodeString(grid)))
                    ->GetRotationInDegree(),
                turn)
          << grid;
  }
}

TEST_F(QOR3DAppMouseMenuRingsTest, TheOuterRingLiesFiftyFurtherAndIsChosenOnlyFarAwayWhileVisible) {
  QOR3DAppMouseMenu* menu = MakeMenu();
  QOR3DAppCtlMouseMenuButton* inner = MakeButton("NoOpInner");
  QOR3DAppCtlMouseMenuButton* outer = MakeButton("NoOpOuter", 2.0f);
  Fill(menu, {inner, outer});
  float x = 0, y = 0;
  ASSERT_TRUE(PlacedAt(menu, outer, x, y));
  // The inner radius of 65 plus the 50 of the outer ring.
  EXPECT_NEAR(x, 115.0, 1e-3);
  // The outer slots follow the inner ones: item 0 is the middle, 1 to 4 are the padded inner ring,
  // and the outer ring starts at 5.
  ASSERT_EQ(menu->GetItemAt(5), outer);
  menu->SetVisibleFlag(0);
  EXPECT_EQ(SelectAt(menu, 100.0f, 0.0f), 1) << "not visible: the inner ring only";
  menu->SetVisibleFlag(1);
  // The same point that chose the inner ring while hidden now chooses the outer one; at 89 the
  // pointer is still too close for it.
  EXPECT_EQ(SelectAt(menu, 100.0f, 0.0f), 5);
  EXPECT_EQ(SelectAt(menu, 89.0f, 0.0f), 1);
}

TEST_F(QOR3DAppMouseMenuRingsTest, ACrowdedCrownMenuWidensItsRadiusAndItsDeadZone) {
  QOR3DAppMouseMenu* menu = MakeMenu("CrownMenuContainerView");
  std::vector<QORVidWidget*> items;
  // Twelve buttons need no blanks, so the ring is crowded by real buttons alone.
  for (int i = 0; i < 12; ++i) items.push_back(MakeButton("NoOpRing"));
  Fill(menu, items);
  EXPECT_EQ(menu->GetInnerSlotCount(), 12);
  EXPECT_DOUBLE_EQ(menu->GetBaseRadius(), 130.0);
  menu->SetVisibleFlag(1);
  // While the menu is visible the dead zone ends between 102 and 104, well inside the radius of
  // 130.
  EXPECT_EQ(SelectAt(menu, 102.0f, 0.0f), -1);
  EXPECT_EQ(SelectAt(menu, 104.0f, 0.0f), 1);
  // Only the flag changes, with no new layout, and the dead zone shrinks to about 25. It is
  // therefore worked out from the visibility at the time of the selection.
  menu->SetVisibleFlag(0);
  EXPECT_EQ(SelectAt(menu, 24.0f, 0.0f), -1);
  EXPECT_EQ(SelectAt(menu, 26.0f, 0.0f), 1);
}

TEST_F(QOR3DAppMouseMenuRingsTest, ACrownMenuPublishesTheHeaderOfTheChosenStarterOnEveryComputation) {
  // The header is found through the button's name without its StarterView ending:
  // GeomReframeStarterView leads to GeomReframe.
  QORCommandHeader* reframe = MakeHeader("GeomReframe");
  QOR3DAppMouseMenu* menu = MakeMenu("CrownMenuContainerView");
  QOR3DAppCtlMouseMenuButton* starter = MakeButton("GeomReframeStarterView");
  QOR3DAppCtlMouseMenuButton* other = MakeButton("UnknownStarterView");
  // Two buttons are spread over four slots: the starter is item 1, the other is item 3, and items
  // 2 and 4 are blank.
  Fill(menu, {starter, other});
  EXPECT_EQ(SelectAt(menu, 50.0f, 0.0f), 1);
  // The header is read from the settings class and not from the menu, so it outlasts a selection
  // and is shared by the menus created later in this test.
  EXPECT_EQ(QOR3DAppCrownMenuSettings::GetSelectedCrownMenuHeader(), reframe);
  // A blank slot and the dead zone publish nothing: the last header stays.
  EXPECT_EQ(SelectAt(menu, 0.0f, 50.0f), 2);
  EXPECT_EQ(QOR3DAppCrownMenuSettings::GetSelectedCrownMenuHeader(), reframe);
  EXPECT_EQ(SelectAt(menu, 5.0f, 0.0f), -1);
  EXPECT_EQ(QOR3DAppCrownMenuSettings::GetSelectedCrownMenuHeader(), reframe);
  // A starter without a header publishes null.
  EXPECT_EQ(SelectAt(menu, -50.0f, 0.0f), 3);
  EXPECT_EQ(QOR3DAppCrownMenuSettings::GetSelectedCrownMenuHeader(), nullptr);
  // Crown buttons take the crown style; a plain menu publishes nothing.
  EXPECT_EQ(starter->GetTemplateName(), QORUnicodeString("QOR3DAppCrownMenuButton"));
  QOR3DAppMouseMenu* plain = MakeMenu();
  // This button has a name whose header does exist. If a plain menu published, the null left by
  // the crown menu would turn into that header.
  Fill(plain, {MakeButton("GeomReframeStarterView")});
  SelectAt(plain, 50.0f, 0.0f);
  EXPECT_EQ(QOR3DAppCrownMenuSettings::GetSelectedCrownMenuHeader(), nullptr);
}

TEST_F(QOR3DAppMouseMenuRingsTest, APlainStarterWithoutHeaderIsReportedUnlessItIsANoOp) {
  MakeHeader("Known");
  // A name that leads to no header is reported once, whether it has the StarterView ending or not.
  // A name containing NoOp is passed over, which is why the other tests name their buttons that
  // way.
  const struct {
    const char* name;
    int reports;
  } rows[] = {{"KnownStarterView", 0}, {"MissingStarterView", 1}, {"KUVNoOpHeaderStarterView", 0}, {"Plain", 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The count below starts from zero for each row. The report comes from filling the menu; no
    // selection is needed for it.
    QORCheckLog::Clear();
    QOR3DAppMouseMenu* menu = MakeMenu();
    Fill(menu, {MakeButton(row.name)});
    EXPECT_EQ(QORCheckLog::Count(("Header could not be extracted out of MouseMenu QORCmdStarter: '" +
                                  std::string(row.name) + "'")
                                     .c_str()),
              row.reports);
  }
}

TEST_F(QOR3DAppMouseMenuRingsTest, LeavingASelectionForTheDeadZoneShowsThePreviousButtonAgain) {
  QOR3DAppMouseMenu* menu = MakeMenu();
  QOR3DAppCtlMouseMenuButton* button = MakeButton("NoOpRing");
  Fill(menu, {button});
  EXPECT_EQ(SelectAt(menu, 50.0f, 0.0f), 1);
  button->SetVisibleFlag(0);  // what a highlight would have changed
  // UpdateSelection takes no point, so the new mouse point has to be set before it is called.
  menu->SetMousePoint(QORMathPoint2Df(101.0f, 100.0f));
  menu->UpdateSelection();
  EXPECT_EQ(menu->GetSelectedIndex(), -1);
  // Losing the selection sets the flag back to 1, although nothing in the test did so after
  // clearing it.
  EXPECT_EQ(button->GetVisibleFlag(), 1);
}

TEST_F(QOR3DAppMouseMenuRingsTest, WeightIsAnnouncedOnlyWhenItChangesAndIsSetThroughIntrospection) {
  QOR3DAppCtlMouseMenuButton* button = MakeButton("NoOpRing");
  QORSmartPtr<QOR3DAppCtlMouseMenuButton> follower = QORSmartPtr<QOR3DAppCtlMouseMenuButton>::Adopt(
      new QOR3DAppCtlMouseMenuButton());
  ASSERT_EQ(QORSYP::Connect(button, QORUnicodeString("Weight"), follower.Get(), QORUnicodeString("Weight"), 0), S_OK);
  button->SetWeight(2.5f);
  EXPECT_FLOAT_EQ(follower->GetWeight(), 2.5f);
  // The 7 is a marker: another announcement would overwrite it with 2.5. It also has to stay on
  // the follower's side, because the next call counts as unchanged only while the button itself
  // still holds 2.5.
  follower->SetWeight(7.0f);
  button->SetWeight(2.5f);  // unchanged: no announcement
  EXPECT_FLOAT_EQ(follower->GetWeight(), 7.0f);
}

TEST_F(QOR3DAppMouseMenuRingsTest, ItsPropertiesAndCollectionAreReachedThroughIntrospection) {
  QOR3DAppMouseMenu* menu = MakeMenu();
  QORISYPIntrospectable_var introspectable(menu);
  ASSERT_TRUE(introspectable);
  QORBaseUnknown* value = nullptr;
  ASSERT_EQ(introspectable->GetProperty(QORUnicodeString("Items"), value), S_OK);
  // Adopt takes over the reference handed out by GetProperty instead of adding another.
  QORBaseUnknown_var items = QORBaseUnknown_var::Adopt(value);
  QORISYPCollection_var collection = QORQueryInterface<QORISYPCollection>(items.Get());
  ASSERT_TRUE(collection);
  QOR3DAppCtlMouseMenuButton* button = MakeButton("NoOpRing");
  // A counted object that is not a widget, to show that the collection checks what it is given.
  QORSmartPtr<QORBaseUnknown> notAWidget = QORSmartPtr<QORBaseUnknown>::Adopt(new QORCommandHeader(QORString("X")));
  EXPECT_EQ(collection->Add(QORBaseUnknown_var(button)), S_OK);
  // S_FALSE is a success code, so a caller testing with SUCCEEDED would not notice the refusal;
  // compare with S_OK. The count of 1 below confirms that nothing was added.
  EXPECT_EQ(collection->Add(QORBaseUnknown_var(notAWidget.Get())), S_FALSE) << "only widgets are taken in";
  EXPECT_EQ(collection->GetCount(), 1);
  EXPECT_EQ(collection->Contains(QORBaseUnknown_var(button)), 1);
  EXPECT_EQ(collection->GetItem(0).Get(), button);
  EXPECT_EQ(collection->Remove(QORBaseUnknown_var(button)), S_OK);
  EXPECT_EQ(collection->GetCount(), 0);

  // Introspection passes values as objects, so the string has to be boxed first. The boxed int
  // further down takes the same path and must leave the name as it was.
  QORBaseUnknown_var name = QORBaseUnknown_var::Adopt(QORBoxingOfQORString::Box(QORString("CrownMenuContainerView")));
  EXPECT_EQ(introspectable->SetProperty(QORUnicodeString("RingButtonName"), name.Get()), S_OK);
  EXPECT_TRUE(menu->IsCrownMenu());
  QORBaseUnknown_var wrong = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(3));
  introspectable->SetProperty(QORUnicodeString("RingButtonName"), wrong.Get());
  EXPECT_EQ(menu->GetRingButtonName(), "CrownMenuContainerView") << "a value that does not unbox is ignored";
}

TEST_F(QOR3DAppMouseMenuRingsTest, InTheClassAWorkbenchTheRingTakesItsNameFromTheContainer) {
  session->CreateViewer(400, 300);
  // The workbench name is in place before the menu is made and given its ring name.
  session->GetContext()->SetWorkbenchName(QORString("KUVClassAWorkbench"));
  QOR3DAppMouseMenu* menu = MakeMenu("");
  menu->SetRingButtonName(QORString("CrownMenuContainerView"));
  EXPECT_EQ(menu->GetTemplateName(), QORUnicodeString("QOR3DAppCrownMenu"));
  auto* ring = QORSysDynamicCast<QORVidGPSquare>(menu->TryRetrieveSypNamedObject(QORUnicodeString("MouseMenuRing")));
  ASSERT_NE(ring, nullptr);
  // The ring's name is built from the container's: CrownMenuContainerView gives
  // CrownMenuRingButton.
  EXPECT_EQ(ring->GetName(), "CrownMenuRingButton");
}

TEST_F(QOR3DAppMouseMenuRingsTest, ButtonsOfUnavailableHeadersAreDisabledAtEachActivityChange) {
  // The 0 makes the header start out unavailable; its button is tied to it by the name
  // SometimesStarterView.
  QORCommandHeader* header = MakeHeader("Sometimes", 0);
  QOR3DAppMouseMenu* menu = MakeMenu();
  QOR3DAppCtlMouseMenuButton* button = MakeButton("SometimesStarterView");
  QOR3DAppCtlMouseMenuButton* plain = MakeButton("NoOpOther");
  // Disabled by hand beforehand, so that a menu which simply enabled every button without an
  // unavailable header would be caught.
  plain->SetEnableFlag(0);
  Fill(menu, {button, plain});
  menu->SetActivity(true);
  EXPECT_EQ(button->GetEnableFlag(), 0);
  EXPECT_EQ(plain->GetEnableFlag(), 0) << "not a starter: left alone";
  header->SetAvailable(1);
  // Switching the activity off refreshes the buttons just as switching it on does: the header has
  // become available in between, and the button is enabled here.
  menu->SetActivity(false);
  EXPECT_EQ(button->GetEnableFlag(), 1);
}
