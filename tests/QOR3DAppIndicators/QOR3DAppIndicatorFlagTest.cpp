// The indicator flag: its initial state, placement kinds, announcements, the user's clicks, drags and hovering, its contextual menu, icon container and release.
#include "QOR3DAppIndicatorFixture.h"
#include "QORBoxingOf.h"
#include "QORCleaner.h"
#include "QORFillDictionary.h"
#include "QORVidCtlMenuItem.h"
#include "QORVidGPSquare.h"
#include "QORVidFraDialogBox.h"
#include "QORVidLay2DSyncToViewpointConstraints.h"
#include "QORVidWidgetSyncWithViewpoint.h"

#include <string>
#include <vector>

namespace {

// Takes single flags through placement, user gestures, menu changes and release, and watches them
// through their getters, their announcements and the client command. Gestures are performed on the
// button behind the pan rectangle; the flag turns them into movement, opacity and notifications
// sent to the client. Tests of drawn positions first set a placement and then call ConnectToFrame.
// The flags list of the fixture holds a reference to each flag, so a flag can still be examined
// after its delayed destruction is requested.
class QOR3DAppIndicatorFlagTest : public QOR3DAppIndicatorFixture {};

TEST_F(QOR3DAppIndicatorFlagTest, NewFlagIsTranslucentUnplacedAndStyled) {
  QOR3DAppIndicatorFlag* flag = MakeFlag("Flag");
  EXPECT_EQ(flag->GetAlphaValue(), 125);
  EXPECT_EQ(flag->GetVisibilityLine(), 0);
  EXPECT_EQ(flag->GetMouseOver(), 0);
  // The outputs start at 7, a value no placement here uses, so a getter that returns 0 but still
  // writes would be noticed.
  QORMathPoint2Df position(7, 7);
  QORMathPointf anchor(7, 7, 7);
  QORMathPoint2Df connection(7, 7);
  EXPECT_EQ(flag->GetPositionOnScreen(position), 0);
  EXPECT_EQ(flag->GetAnchorAndConnectionPoint(anchor, connection), 0);
  EXPECT_EQ(position, QORMathPoint2Df(7, 7)) << "outputs untouched";
  EXPECT_TRUE(flag->GetActivateNotification() && flag->GetDoubleClickNotification() &&
              flag->GetMouseOverNotification());
  EXPECT_EQ(flag->GetActivateNotification()->GetSender(), flag);
  EXPECT_EQ(flag->GetResourceFilename(0), QORString("QOR3DAppIndicatorFlag"));
  ASSERT_TRUE(PanButton(flag));
  EXPECT_TRUE(flag->GetPanRect()) << "the template's background button is the pan rectangle";
  EXPECT_TRUE(QORSysDynamicCast<QORVidGPSquare>(flag->TryRetrieveSypNamedObject("CircleGP")));
  EXPECT_TRUE(QORObjectDictionary::IsRegistered("QOR3DAppIndicatorFlagSYPMetaClassBuilder"));
}

TEST_F(QOR3DAppIndicatorFlagTest, EachPlacementDropsTheOther) {
  QOR3DAppIndicatorFlag* flag = MakeFlag("Flag");
  // The first placement is never connected: the exclusion between the two kinds is already in the
  // setters, not only in ConnectToFrame.
  flag->SetPositionOnScreen(QORMathPoint2Df(10, 20));
  flag->SetAnchorAndConnectionPoint(QORMathPointf(1, 2, 3), QORMathPoint2Df(4, 5));
  QORMathPoint2Df position;
  EXPECT_EQ(flag->GetPositionOnScreen(position), 0);
  EXPECT_EQ(flag->GetVisibilityLine(), 1);
  QORMathPointf anchor;
  QORMathPoint2Df connection;
  ASSERT_EQ(flag->GetAnchorAndConnectionPoint(anchor, connection), 1);
  EXPECT_EQ(anchor, QORMathPointf(1, 2, 3));
  EXPECT_EQ(connection, QORMathPoint2Df(4, 5));
  QORVidLay2DSyncToViewpointConstraints* constraints = nullptr;
  flag->GetConnectionConstraints(constraints);
  ASSERT_TRUE(constraints);
  // The mask is 16 and tests a single bit, so other state bits may be set or not without upsetting
  // the check.
  EXPECT_TRUE(constraints->GetStateFlags() & (1u << 4)) << "the points are marked changed";

  flag->SetPositionOnScreen(QORMathPoint2Df(30, 40));
  // The variable still holds the earlier constraints at this call, so the null below proves that
  // the getter overwrites its output when there are none.
  flag->GetConnectionConstraints(constraints);
  EXPECT_EQ(constraints, nullptr);
  EXPECT_EQ(flag->GetAnchorAndConnectionPoint(anchor, connection), 0);
  EXPECT_EQ(flag->GetVisibilityLine(), 0);
  ASSERT_EQ(flag->GetPositionOnScreen(position), 1);
  EXPECT_EQ(position, QORMathPoint2Df(30, 40));
}

// A connected flag changes its kind of placement: the old one ends before the new one starts.
TEST_F(QOR3DAppIndicatorFlagTest, ConnectedFlagSwitchesPlacementKind) {
  struct Row {
    const char* name;
    bool anchoredFirst;
    float x, y;  // where the flag is drawn in the end
  };
  // The second position follows from the viewer, which shows the model origin at pixel (400, 300):
  // the flag is drawn at the anchor's pixel minus the connection point, 400 - (-60) = 460 and 300
  // - 40 = 260. A position on the screen is used as it is.
  const Row rows[] = {{"anchored, then on the screen", true, 200, 100},
                      {"on the screen, then anchored", false, 460, 260}};
  auto anchor = [](QOR3DAppIndicatorFlag* f) {
    f->SetAnchorAndConnectionPoint(QORMathPointf(0, 0, 0), QORMathPoint2Df(-60, 40));
  };
  auto place = [](QOR3DAppIndicatorFlag* f) { f->SetPositionOnScreen(QORMathPoint2Df(200, 100)); };
  // Counts the visible dialog boxes among all windows, not just the flag's own, so a dialog left
  // behind by the old placement is found even when the flag no longer refers to it.
  auto visibleDialogs = [] {
    int n = 0;
    for (int i = 0; i < QORVidFraWindow::GetWindowCount(); ++i)
      if (auto* d = QORSysDynamicCast<QORVidFraDialogBox>(QORVidFraWindow::GetWindow(i))) n += d->GetVisibleFlag();
    return n;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QOR3DAppIndicatorFlag* flag = MakeFlag("Flag");
    (row.anchoredFirst ? anchor : place)(flag);
    // Connecting under the first placement gives the second something to undo; without this call
    // only the setters would be tested.
    flag->ConnectToFrame();
    (row.anchoredFirst ? place : anchor)(flag);
    flag->ConnectToFrame();
    EXPECT_FLOAT_EQ(Position(flag).GetX(), row.x);
    EXPECT_FLOAT_EQ(Position(flag).GetY(), row.y);
    // The two kinds exclude each other: an anchored flag follows the viewpoint and has no dialog
    // box, a flag on the screen has a dialog box and follows no viewpoint.
    EXPECT_EQ(QORVidIsWidgetSyncWithViewpoint(flag), !row.anchoredFirst);
    EXPECT_EQ(flag->GetDialogBox() != nullptr, row.anchoredFirst);
    EXPECT_EQ(visibleDialogs(), row.anchoredFirst ? 1 : 0);
    client->received.clear();
    PanButton(flag)->PerformClick();
    EXPECT_EQ(Count("QOR3DAppIndicatorActivation"), 1) << "the flag still reports to its client";
    // Each row releases its flag and ends the transaction, since a dialog that stayed visible
    // would add to the count of the next row. TearDown skips flags whose destruction is already
    // requested.
    flag->RequestDelayedDestruction();
    session->EndTransaction();
  }
}

TEST_F(QOR3DAppIndicatorFlagTest, SettersAnnounceOnEveryCall) {
  QOR3DAppIndicatorFlag* flag = MakeFlag("Flag");
  struct Row {
    const char* name;
    std::function<void()> set;
    std::vector<std::string> expected;
  };
  // Some rows write the value a new flag already has, such as alpha 125 and line visibility 0, to
  // show that no setter compares first. Two rows differ from their setter's name: alpha also
  // announces MouseOver, and the pan rectangle is announced as BackgroundButton.
  const std::vector<Row> rows = {
      {"AttachmentOn3D", [&] { flag->SetAttachmentOn3D(QORMathPoint2Df(1, 2)); }, {"AttachmentOn3D"}},
      {"AttachmentOnFrame", [&] { flag->SetAttachmentOnFrame(QORMathPoint2Df(1, 2)); }, {"AttachmentOnFrame"}},
      {"VisibilityLine", [&] { flag->SetVisibilityLine(0); }, {"VisibilityLine"}},
      {"AlphaValue", [&] { flag->SetAlphaValue(125); }, {"AlphaValue", "MouseOver"}},
      {"DesaturatedIcon", [&] { flag->SetDesaturatedIcon(0); }, {"DesaturatedIcon"}},
      {"Icon", [&] { flag->SetIcon(QORUnicodeString("I_Hole.png")); }, {"Icon"}},
      {"PanRect", [&] { flag->SetPanRect(flag->GetPanRect()); }, {"BackgroundButton"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row listens to all the names, so an announcement too many fails the test as well as a
    // missing one.
    QOR3DAppAnnouncements announced(
        flag, {"AttachmentOn3D", "AttachmentOnFrame", "VisibilityLine", "AlphaValue", "MouseOver", "DesaturatedIcon",
               "Icon", "BackgroundButton"});
    ASSERT_TRUE(announced.listening);
    row.set();
    row.set();
    // Two calls must give the whole sequence twice in order; for alpha that is AlphaValue,
    // MouseOver, AlphaValue, MouseOver.
    std::vector<std::string> twice = row.expected;
    twice.insert(twice.end(), row.expected.begin(), row.expected.end());
    EXPECT_EQ(announced.names, twice);
  }
  EXPECT_EQ(flag->GetIcon(), QORUnicodeString("I_Hole.png"));
  EXPECT_EQ(PanButton(flag)->GetIcon(), QORUnicodeString("I_Hole.png")) << "the template follows the icon";
}

TEST_F(QOR3DAppIndicatorFlagTest, ClickDoubleClickAndDragReportToTheFather) {
  QOR3DAppIndicatorFlag* flag = Anchored("Flag", QORMathPoint2Df(-60, 40));
  flag->ConnectToFrame();
  QORVidCtlButton* button = PanButton(flag);
  ASSERT_TRUE(button);

  ASSERT_EQ(button->PerformClick(), 1);
  EXPECT_EQ(client->Kinds(), (std::vector<std::string>{"QOR3DAppIndicatorActivation"}));
  EXPECT_EQ(client->received[0].notification, flag->GetActivateNotification());

  client->received.clear();
  // Taken after ConnectToFrame and before the first drag, as the checks compare movement and not
  // absolute pixels.
  const QORMathVectorf before = Position(flag);
  button->PerformDrag(15, -5);
  // Each drag is a step from the last position, not from the start: 15 + 5 = 20 across and -5 + 0
  // = -5 down.
  button->PerformDrag(5, 0);
  button->PerformClick();
  EXPECT_TRUE(client->received.empty()) << "a release that ends a drag activates nothing";
  const QORMathVectorf after = Position(flag);
  EXPECT_FLOAT_EQ(after.GetX() - before.GetX(), 20.0f) << "the flag follows the drag";
  EXPECT_FLOAT_EQ(after.GetY() - before.GetY(), -5.0f);

  // The suppressed release also ends the drag, so the very next click activates again.
  button->PerformClick();
  button->PerformDoubleClick();
  EXPECT_EQ(client->Kinds(),
            (std::vector<std::string>{"QOR3DAppIndicatorActivation", "QOR3DAppIndicatorDoubleClick"}));
  EXPECT_EQ(client->received[1].notification, flag->GetDoubleClickNotification());
  EXPECT_FALSE(QORCleaner::IsPending(flag->GetActivateNotification())) << "kept by the flag, not the cleaner";
}

TEST_F(QOR3DAppIndicatorFlagTest, HoverMakesOpaqueLeavingMakesTranslucent) {
  QOR3DAppIndicatorFlag* flag = Anchored("Flag", QORMathPoint2Df(-60, 40));
  flag->ConnectToFrame();
  const QORMathVectorf p = Position(flag);
  // The flag measures 100 x 48, so adding 50 and 24 puts the pointer at its middle. The pointer is
  // moved before the button event, so that both tell the same story.
  MoveMouse(p.GetX() + 50, p.GetY() + 24);
  PanButton(flag)->PerformEntry();
  EXPECT_EQ(flag->GetMouseOver(), 1);
  EXPECT_EQ(flag->GetAlphaValue(), 255);
  MoveMouse(5, 5);
  PanButton(flag)->PerformLeave();
  EXPECT_EQ(flag->GetMouseOver(), 0);
  // Leaving does not bring back the 125 of a new flag: alpha goes 125, then 255 while hovered,
  // then 100.
  EXPECT_EQ(flag->GetAlphaValue(), 100);
  ASSERT_EQ(client->Kinds(),
            (std::vector<std::string>{"QOR3DAppIndicatorMouseOver", "QOR3DAppIndicatorMouseOver"}));
  EXPECT_EQ(client->received[0].notification, client->received[1].notification) << "the same kept notification";
  EXPECT_EQ(client->received[0].notification, flag->GetMouseOverNotification());
}

TEST_F(QOR3DAppIndicatorFlagTest, IconContainerLook) {
  QOR3DAppIndicatorFlag* flag = MakeFlag("Flag");
  auto* container = QORSysDynamicCast<QORVidGPSquare>(flag->TryRetrieveSypNamedObject("CircleGP"));
  ASSERT_TRUE(container);
  // The styling of the template may already have loaded textures, so loads are counted from here.
  const int loads = container->GetTextureChangeCount();
  struct Row {
    const char* name;
    int look;
    const char* texture;
    int newLoads;
  };
  // The last number is the total since the start of the loop, not the loads of one row. A repeated
  // look and an unknown one load nothing, so the totals run 0, 1, 1, 1, 2, and the unknown look
  // keeps the rectangle.
  const Row rows[] = {{"circle, already", 0, "I_QOR3DAppIndicatorCircle.png", 0},
                      {"rectangle", 1, "I_QOR3DAppIndicatorRectangle.png", 1},
                      {"rectangle again", 1, "I_QOR3DAppIndicatorRectangle.png", 1},
                      {"unknown look", 2, "I_QOR3DAppIndicatorRectangle.png", 1},
                      {"circle", 0, "I_QOR3DAppIndicatorCircle.png", 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    flag->SetIconContainerLook(static_cast<QOR3DAppIconContainerLook>(row.look));
    EXPECT_EQ(container->GetTexture(), QORUnicodeString(row.texture));
    EXPECT_EQ(container->GetTextureChangeCount() - loads, row.newLoads);
  }
  flag->SetIconBackgroundColor(QORVidColor(QORVidRGBA(10, 20, 30, 255)));
  EXPECT_TRUE(container->IsColorized());
  EXPECT_EQ(container->GetColorizeBlackPixelTo(), QORVidColor(QORVidRGBA(10, 20, 30, 255)));
  flag->ResetIconBackgroundColor();
  EXPECT_EQ(container->GetColorizeBlackPixelTo(), QORVidColor(QORVidRGBA(255, 255, 255, 255)));
  // Unlike the texture loads, this count has no starting value subtracted, so it covers resets
  // since the container was made.
  EXPECT_EQ(container->GetResetColorizeCount(), 2);
}

TEST_F(QOR3DAppIndicatorFlagTest, ContextualMenuLivesOnTheBackgroundButton) {
  QOR3DAppIndicatorFlag* flag = MakeFlag("Flag");
  QORVidCtlButton* button = PanButton(flag);
  std::vector<QORSmartPtr<QORVidCtlMenuItem>> items;
  for (const char* name : {"Edit", "Hide", "Delete"}) {
    // The creation reference is the item's own, handed over by its delayed destruction.
    items.push_back(QORSmartPtr<QORVidCtlMenuItem>(new QORVidCtlMenuItem(nullptr, QORString(name))));
    flag->AddItemToContextualMenu(items.back());
  }
  ASSERT_TRUE(button->GetMenuContextualItems());
  EXPECT_EQ(button->GetMenuContextualItems()->Size(), 3);

  // An empty list must not be taken to mean every item.
  QORListValQORString none;
  flag->RemoveItemsFromContextualMenu(none);
  EXPECT_EQ(button->GetMenuContextualItems()->Size(), 3) << "an empty list removes nothing";

  // A name that matches no item is passed over, and the names beside it still take effect.
  QORListValQORString names{QORString("Hide"), QORString("Unknown")};
  flag->RemoveItemsFromContextualMenu(names);
  ASSERT_EQ(button->GetMenuContextualItems()->Size(), 2);
  // The menu's list counts from 1 and the vector from 0: after Hide is gone, entry 1 is items[0],
  // Edit, and entry 2 is items[2], Delete. The order of the remaining items is kept.
  EXPECT_EQ((*button->GetMenuContextualItems())[1].Get(), items[0].Get());
  EXPECT_EQ((*button->GetMenuContextualItems())[2].Get(), items[2].Get());
  // Removing an item also requests its destruction; the reference in the vector keeps it readable
  // for this check.
  EXPECT_TRUE(items[1]->IsDelayedDestructionRequested());

  flag->EmptyContextualMenu();
  EXPECT_EQ(button->GetMenuContextualItems()->Size(), 0);
  EXPECT_TRUE(items[0]->IsDelayedDestructionRequested() && items[2]->IsDelayedDestructionRequested());

  // Without a button behind the pan rectangle, the menu calls do nothing.
  QORSmartPtr<QORVidCtlMenuItem> stray(new QORVidCtlMenuItem());
  // Added while the button is still behind the pan rectangle, so that there is an item the later
  // call could wrongly remove.
  flag->AddItemToContextualMenu(stray);
  EXPECT_EQ(button->GetMenuContextualItems()->Size(), 1);
  // The button itself lives on with its item; only the flag's way to it is cut, so the flag can no
  // longer empty the menu.
  flag->SetPanRect(QORISYPPresenter_var());
  flag->EmptyContextualMenu();
  EXPECT_EQ(button->GetMenuContextualItems()->Size(), 1);
  EXPECT_FALSE(stray->IsDelayedDestructionRequested());
  // The flag never let this item go, so the test must request its destruction itself.
  stray->RequestDelayedDestruction();
}

TEST_F(QOR3DAppIndicatorFlagTest, ReleaseHandsTheNotificationsToTheCleanerAndDisconnects) {
  QOR3DAppIndicatorFlag* flag = Anchored("Flag", QORMathPoint2Df(-60, 40));
  flag->ConnectToFrame();
  // Fetched before the release, because the getter returns null afterwards and the cleaner could
  // not be asked about it.
  QORNotification* activation = flag->GetActivateNotification();
  flag->RequestDelayedDestruction();
  EXPECT_EQ(flag->GetActivateNotification(), nullptr);
  EXPECT_EQ(flag->GetDoubleClickNotification(), nullptr);
  EXPECT_EQ(flag->GetMouseOverNotification(), nullptr);
  EXPECT_TRUE(QORCleaner::IsPending(activation));
  QORVidLay2DSyncToViewpointConstraints* constraints = nullptr;
  flag->GetConnectionConstraints(constraints);
  EXPECT_EQ(constraints, nullptr);
  // Drops the fixture's reference before the transaction ends, so that it does not keep the
  // released flag alive.
  flags.clear();
  session->EndTransaction();
  EXPECT_EQ(QORCleaner::GetPendingCount(), 0);
}

TEST_F(QOR3DAppIndicatorFlagTest, IntrospectionTableAndPanRectWrites) {
  QOR3DAppIndicatorFlag* flag = MakeFlag("Flag");
  QORISYPIntrospectable_var intro(flag);
  ASSERT_TRUE(intro);
  for (const char* name : {"AttachmentOn3D", "AttachmentOnFrame", "PanRect", "VisibilityLine", "AlphaValue",
                           "DesaturatedIcon", "MouseOver", "Icon"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(intro->ContainsProperty(name));
  }
  QORBaseUnknown* alpha = nullptr;
  // The value comes boxed with a reference the caller owns, hence the Release once it is unboxed.
  ASSERT_EQ(intro->GetProperty("AlphaValue", alpha), S_OK);
  int value = 0;
  EXPECT_EQ(QORBoxingOf<int>::Unbox(alpha, value), S_OK);
  EXPECT_EQ(value, 125);
  alpha->Release();
  EXPECT_NE(intro->SetProperty("AlphaValue", nullptr), S_OK) << "read only";

  QORBaseUnknown* presenter = flag->GetPanRect().Get();
  ASSERT_TRUE(presenter);
  // A plain object is no presenter: the write is ignored.
  QORSmartPtr<QORVidCtlButton> plain = QORSmartPtr<QORVidCtlButton>::Adopt(new QORVidCtlButton());
  // The same button is passed twice in this test: here as the object itself, which is ignored, and
  // later through its presenter interface, which is taken. The interface decides, not the object
  // behind it.
  intro->SetProperty("PanRect", plain.Get());
  EXPECT_EQ(flag->GetPanRect().Get(), presenter);
  // A presenter is taken, null clears.
  QORISYPPresenter_var other = QORQueryInterface<QORISYPPresenter>(plain.Get());
  ASSERT_TRUE(other);
  EXPECT_EQ(intro->SetProperty("PanRect", other.Get()), S_OK);
  EXPECT_EQ(flag->GetPanRect().Get(), other.Get());
  EXPECT_EQ(intro->SetProperty("PanRect", nullptr), S_OK);
  EXPECT_FALSE(flag->GetPanRect());
}

}  // namespace
