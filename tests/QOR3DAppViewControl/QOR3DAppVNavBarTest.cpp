// The navigation bar as its client sees it: the bar over a viewer, its dialog and placement, its
// buttons raising the client's notifications, the command headers and settings it drives, the
// camera list, the option panels and their mouse editor, the icons and the zoom-to-scale field.
#include "QOR3DAppCameraListSubWidget.h"
#include "QOR3DAppMirrorTypeChangedNotification.h"
#include "QOR3DAppVNavBarFixture.h"
#include "QOR3DAppSessionTest.h"
#include "QOR3DAppVNavBar.h"
#include "QOR3DAppVNavBarCameraActionNotif.h"
#include "QOR3DAppVNavBarPlaneViewNotif.h"
#include "QOR3DAppVNavBarStretchViewActionNotif.h"
#include "QOR3DAppVNavBarWidget.h"
#include "QOR3DAppVNavBarZoomToScaleLockStateChangedNotif.h"
#include "QOR3DAppVNavBarZoomToScaleValidateNotif.h"
#include "QOR3DAppVNavSettings.h"
#include "QOR3DViewer.h"
#include "QOR3DFilterBagRep.h"
#include "QOR3DPLMBagRep.h"
#include "QOR3DViewpoint.h"
#include "QORCommandHeader.h"
#include "QORFillDictionary.h"
#include "QORFrmContext.h"
#include "QORGetEnv.h"
#include "QORIMouseEditor.h"
#include "QORISYPIntrospectable.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidCtlAbstractItemsView.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlLineEditor.h"
#include "QORVidFraDialogBox.h"
#include "QORVidLayGrid.h"
#include "QORVidMdlStandardList.h"
#include "QORVizViewer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
class QOR3DAppVNavBarTest : public QOR3DAppVNavBarFixture {
 protected:
  // A product as the scene shows it, a filter bag over one part, added to the main viewpoint.
  struct Product {
    QORSmartPtr<QOR3DFilterBagRep> bag;
    QORSmartPtr<QOR3DPLMBagRep> part;
  };
  Product AddProduct() const {
    // Adopt takes over the reference that creation gives, so no Release follows. The returned
    // product keeps both representations alive while the test looks at them.
    Product product{QORSmartPtr<QOR3DFilterBagRep>::Adopt(new QOR3DFilterBagRep()),
                    QORSmartPtr<QOR3DPLMBagRep>::Adopt(new QOR3DPLMBagRep())};
    product.bag->AddChild(product.part.Get());
    EXPECT_EQ(viewer->GetMain3DViewpoint()->AddRep(product.bag.Get()), S_OK);
    return product;
  }
};

// Records the mirror types announced on a viewer.
struct QORMirrorTypeObserver : QORBaseUnknown {
  // The smart pointer takes a reference of its own, so the one from creation is released at once
  // and the returned pointer is the sole owner. Callers remove the callbacks before the observer
  // goes out of scope.
  static QORSmartPtr<QORMirrorTypeObserver> On(QORViewer* viewer) {
    QORSmartPtr<QORMirrorTypeObserver> observer(new QORMirrorTypeObserver());
    observer->Release();
    ::AddCallback(observer.Get(), viewer, "QOR3DAppMirrorTypeChangedNotification", &QORMirrorTypeObserver::Announced);
    return observer;
  }
  void Announced(QORCallbackEvent, QORCallbackManager*, QORNotification* n, void*, QORCallback) {
    // A notification of another kind fails the cast and is passed over, so the vector holds only
    // announced mirror types, oldest first.
    if (auto* m = QORSysDynamicCast<QOR3DAppMirrorTypeChangedNotification>(n)) types.push_back(m->GetMirrorType());
  }
  std::vector<int> types;
};

// A header that only toggles its state and counts its starts.
std::unique_ptr<QORCommandHeader, void (*)(QORCommandHeader*)> MakeHeader(const char* name) {
  // The header is counted by reference, so the pointer's deleter calls Release instead of delete.
  // In the tests a started header of this kind goes to command state 3 and a stopped one to 0.
  return {new QORCommandHeader(name, "", QORListValQORString(), QORCommandHeader::ChecksState),
          [](QORCommandHeader* h) { h->Release(); }};
}
}  // namespace

TEST_F(QOR3DAppVNavBarTest, ConstructionShowsTheWidgetInItsDialogAtTheBottomRight) {
  MakeBar();
  ASSERT_NE(Widget(), nullptr);
  ASSERT_NE(bar->GetDialog(), nullptr);
  EXPECT_EQ(bar->GetDialog()->GetProperties().GetName(), "NavBarDialog");
  EXPECT_EQ(bar->GetDialog()->GetProperties().GetDialogStyle(), 32);
  EXPECT_EQ(bar->GetDialog()->GetProperties().GetDialogType(), 4);
  EXPECT_EQ(bar->GetDialog()->GetVisibleFlag(), 1);
  EXPECT_EQ(Widget()->GetVisibleFlag(), 1);
  QORVidLaySideAttachConstraints* c = bar->GetDialog()->GetFloatConstraint();
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->GetRightOffset(), 0.0f);
  EXPECT_FLOAT_EQ(c->GetBottomOffset(), 9.0f);
  // The template is in place and the camera list was made.
  EXPECT_NE(Child<QORVidCtlButton>("PlaneToView"), nullptr);
  ASSERT_NE(List(), nullptr);
  // No camera was given, so these are the seven built-in views. They take rows 0 to 6, and saved
  // cameras start at row 7 throughout these tests.
  EXPECT_EQ(List()->GetItemCount(), 7);
  EXPECT_EQ(Widget()->GetCameraListEnableFlag(), true);
  // Any check reported while the bar was built fails the test with its own message and detail,
  // which tells more than a bare count would.
  for (const QORCheckReport& r : QORCheckLog::Reports()) ADD_FAILURE() << r.message << " | " << r.detail;
}

TEST_F(QOR3DAppVNavBarTest, ExplicitAndAutomaticPlacement) {
  MakeBar();
  struct Row {
    const char* name;
    QOR3DAppVNavBar::Position side;
    // A null pointer asks for the default distance, so the offsets are passed by address to tell
    // "not given" from a real 0. The defaults seen here are 0 from the side and 9 from the bottom.
    const double* x;
    const double* y;
    float left, right, bottom;
  };
  const double twelveAndAHalf = 12.5, three = 3.0;
  const Row rows[] = {
      {"right, defaults", QOR3DAppVNavBar::Right, nullptr, nullptr, 0.0f, 0.0f, 9.0f},
      {"left 12.5", QOR3DAppVNavBar::Left, &twelveAndAHalf, nullptr, 12.5f, 0.0f, 9.0f},
      {"right 12.5 up 3", QOR3DAppVNavBar::Right, &twelveAndAHalf, &three, 0.0f, 12.5f, 3.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The same bar is placed again and again, so each row also checks that the offset on the other
    // side is cleared: after "left 12.5" the next row expects a left offset of 0.
    bar->SetPositionOnScreen(row.side, row.x, row.y);
    QORVidLaySideAttachConstraints* c = bar->GetDialog()->GetFloatConstraint();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->GetLeftOffset(), row.left);
    EXPECT_FLOAT_EQ(c->GetRightOffset(), row.right);
    EXPECT_FLOAT_EQ(c->GetBottomOffset(), row.bottom);
  }
  // A usable area wider than the graphic area never gives a negative offset.
  viewer->GetVizViewer()->SetUsableArea(0.0f, 0.0f, 1100.0f, 800.0f);
  // The change of area places the bar anew and drops the explicit 12.5. The graphic area is 1000
  // wide, so 1000 - 1100 would give -100, which is held at 0.
  EXPECT_FLOAT_EQ(bar->GetDialog()->GetFloatConstraint()->GetRightOffset(), 0.0f);
  viewer->GetVizViewer()->SetUsableArea(0.0f, 40.0f, 900.0f, 700.0f);
  // Here the room left on the right is 1000 - 900 = 100, and the bottom offset is the area's own
  // lower margin of 40, not the default 9.
  EXPECT_FLOAT_EQ(bar->GetDialog()->GetFloatConstraint()->GetRightOffset(), 100.0f);
  EXPECT_FLOAT_EQ(bar->GetDialog()->GetFloatConstraint()->GetBottomOffset(), 40.0f);
  // An update with an unchanged size leaves an explicit placement alone (the first update records
  // the size, which was 0 by 0 before).
  viewer->Update();
  bar->SetPositionOnScreen(QOR3DAppVNavBar::Left, &twelveAndAHalf, nullptr);
  viewer->Update();
  EXPECT_FLOAT_EQ(bar->GetDialog()->GetFloatConstraint()->GetLeftOffset(), 12.5f);
  viewer->SetGraphicSize(1200.0f, 800.0f);
  // The new width of 1200 differs from the recorded size, so automatic placement takes over again
  // and the explicit left offset of 12.5 is lost.
  EXPECT_FLOAT_EQ(bar->GetDialog()->GetFloatConstraint()->GetLeftOffset(), 0.0f);
}

TEST_F(QOR3DAppVNavBarTest, ViewButtonsReachTheClientAsNotifications) {
  MakeBar();
  // A result of 1 means that the bar's controls took the press. It is asserted before the
  // notification is looked at, since a button that cannot be reached would otherwise look like a
  // missing notification.
  ASSERT_EQ(Click("PlaneToView"), 1);
  auto* plane = client->Last<QOR3DAppVNavBarPlaneViewNotif>();
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(client->received.back().event, "QOR3DAppVNavBarPlaneViewActionEvt");
  EXPECT_EQ(plane->GetActionType(), QOR3DAppVNavBarPlaneViewNotif::PlaneToView);
  ASSERT_EQ(Click("ViewToPlane"), 1);
  ASSERT_NE(client->Last<QOR3DAppVNavBarPlaneViewNotif>(), nullptr);
  EXPECT_EQ(client->Last<QOR3DAppVNavBarPlaneViewNotif>()->GetActionType(), QOR3DAppVNavBarPlaneViewNotif::ViewToPlane);

  struct Row {
    const char* button;
    int expectedState;
  };
  // From 1: the toggle gives 2, EqualDefine 3, the toggle from 3 gives 2, DiffDefine 4, toggle 1.
  const Row stretch[] = {{"StretchViewToggle", 2}, {"EqualDefine", 3}, {"StretchViewToggle", 2},
                         {"DiffDefine", 4}, {"StretchViewToggle", 1}};
  // The rows depend on their order, because each click starts from the state the one before it
  // left. A row added in the middle changes what the later ones must expect.
  for (const Row& row : stretch) {
    SCOPED_TRACE(row.button);
    ASSERT_EQ(Click(row.button), 1);
    auto* n = client->Last<QOR3DAppVNavBarStretchViewActionNotif>();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(client->received.back().event, "QOR3DAppVNavBarStretchViewActionEvt");
    EXPECT_EQ(n->GetActionState(), row.expectedState);
  }
  // Notifications live until the end of the transaction.
  QORBaseUnknown_WR last(client->received.back().notification.Get());
  // The client holds a counted reference to each notification. These have to go first, or the
  // notification would outlive the transaction and the weak reference would still find it.
  client->received.clear();
  session->EndTransaction();
  EXPECT_EQ(last.Peek(), nullptr);
}

TEST_F(QOR3DAppVNavBarTest, LockButtonComposesTheFlagAndReportsTheLockBit) {
  MakeBar();
  // The session's background is dark: the scheme bit is set.
  EXPECT_EQ(Widget()->GetZoomToScaleLockedFlag(), 2);
  // Bit 0 is the lock and bit 1 the dark scheme. The flag goes from 2 to 3 when locked and back to
  // 2 when unlocked, while the client is told only the lock bit as true or false.
  ASSERT_EQ(Click("ZoomToScaleLockButton"), 1);
  EXPECT_EQ(Widget()->GetZoomToScaleLockedFlag(), 3);
  ASSERT_NE(client->Last<QOR3DAppVNavBarZoomToScaleLockStateChangedNotif>(), nullptr);
  EXPECT_TRUE(client->Last<QOR3DAppVNavBarZoomToScaleLockStateChangedNotif>()->GetLockState());
  ASSERT_EQ(Click("ZoomToScaleLockButton"), 1);
  EXPECT_EQ(Widget()->GetZoomToScaleLockedFlag(), 2);
  EXPECT_FALSE(client->Last<QOR3DAppVNavBarZoomToScaleLockStateChangedNotif>()->GetLockState());
  // A light background clears the scheme bit and keeps the lock bit.
  Click("ZoomToScaleLockButton");
  viewer->GetVizViewer()->SetBackgroundColor(0.9f, 0.9f, 0.6f);
  EXPECT_TRUE(Widget()->GetBackgroundIsLight());
  // From 3, the light background removes the 2 and leaves 1: the view is still locked. The two
  // bits change independently of each other.
  EXPECT_EQ(Widget()->GetZoomToScaleLockedFlag(), 1);
}

TEST_F(QOR3DAppVNavBarTest, ZoomToScaleEntryIsParsedStoredAndSent) {
  MakeBar();
  QORVidCtlLineEditor* editor = Child<QORVidCtlLineEditor>("ZoomToScaleLineEditor");
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor->GetValidator(), nullptr);
  ASSERT_EQ(ClickOn(editor), 1);
  ASSERT_EQ(session->TypeText("1:50"), 4);
  EXPECT_EQ(Widget()->GetZoomToScaleLineEditorText(), "1:50");
  // Each key already reaches the widget's text, but the client hears nothing until editing is
  // finished. A half-typed "1:5" would otherwise be sent as a scale of its own.
  EXPECT_TRUE(client->received.empty()) << "nothing is sent before the user leaves the field";
  session->TapKey(QORKeyboardDevice::KeyTab);
  auto* n = client->Last<QOR3DAppVNavBarZoomToScaleValidateNotif>();
  ASSERT_NE(n, nullptr);
  // The ratio is the left side divided by the right, 1 / 50 = 0.02. The text and the colon flag
  // travel with it, so the client can show the scale in the form the user chose.
  EXPECT_DOUBLE_EQ(n->GetZoomToScaleRatio(), 0.02);
  EXPECT_EQ(n->GetZoomToScaleText(), "1:50");
  EXPECT_EQ(n->GetUseTwoDotsNotation(), 1);
  EXPECT_DOUBLE_EQ(Widget()->GetValidatedZoomToScaleRatio(), 0.02);
  // A text that does not parse sends nothing and stores nothing.
  client->received.clear();
  Widget()->SetZoomToScaleLineEditorText("3:0");
  // Clicking into the field and leaving it finishes an edit without typing. The text "3:0" set
  // just before is then parsed, and its zero divisor makes it fail.
  ASSERT_EQ(ClickOn(editor), 1);
  session->TapKey(QORKeyboardDevice::KeyTab);
  EXPECT_TRUE(client->received.empty());
  EXPECT_DOUBLE_EQ(Widget()->GetValidatedZoomToScaleRatio(), 0.02);
}

TEST_F(QOR3DAppVNavBarTest, ParseZoomToScaleTextForms) {
  MakeBar();
  struct Row {
    const char* text;
    bool ok;
    double ratio;
    unsigned char colon;
  };
  const std::string nines(400, '9');
  // The rows keep only pointers to the characters, so both long strings must be named variables
  // that live as long as the table.
  const std::string ninesOverOne = nines + ":1";
  const Row rows[] = {
      {"1:50", true, 0.02, 1},     {"2.5", true, 2.5, 0},       {"1.5:3", true, 0.5, 1},
      {"+4", true, 4.0, 0},        {"0.001", true, 0.001, 0},   {":50", false, 0, 1},
      {"3:0", false, 0, 1},        {"3:", false, 0, 1},         {"abc", false, 0, 0},
      // Each side is read whole as a plain decimal number, and only a finite ratio above zero is one.
      {"0", false, 0, 0},          {"-1", false, 0, 0},         {"0:1", false, 0, 1},
      {"-5:1", false, 0, 1},       {"1e308:1", false, 0, 1},    {"NaN:1", false, 0, 1},
      {"inf:1", false, 0, 1},      {"1:inf", false, 0, 1},      {"1:20:3", false, 0, 1},
      {"1:20abc", false, 0, 1},    {"0x10:1", false, 0, 1},     {"2.5abc", false, 0, 0},
      {" 2", false, 0, 0},         {"1e3", false, 0, 0},        {"1:1e-300", false, 0, 1},
      {nines.c_str(), false, 0, 0}, {ninesOverOne.c_str(), false, 0, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.text).substr(0, 24));
    // Both outputs start with values that no row expects. A failure must leave the ratio at -7,
    // but the colon flag is written even then: ":50" fails and still reports 1.
    double ratio = -7.0;
    unsigned char colon = 9;
    HRESULT hr = Widget()->ParseZoomToScaleText(row.text, ratio, colon);
    EXPECT_EQ(SUCCEEDED(hr), row.ok);
    EXPECT_EQ(colon, row.colon);
    // For "1.5:3" this is 1.5 / 3 = 0.5. A refused text such as "1e3" must not leave the 1 that
    // could be read before the letter.
    EXPECT_DOUBLE_EQ(ratio, row.ok ? row.ratio : -7.0);
  }
}

TEST_F(QOR3DAppVNavBarTest, ARefusedZoomToScaleEntryReachesNoClientAndKeepsTheLastRatio) {
  MakeBar();
  QORVidCtlLineEditor* editor = Child<QORVidCtlLineEditor>("ZoomToScaleLineEditor");
  ASSERT_NE(editor, nullptr);
  QORVidValidator* validator = editor->GetValidator();
  ASSERT_NE(validator, nullptr);
  // A good entry comes first, so that "keeps the last ratio" has a value to keep. Without it, a
  // refused text and a field never used would look the same.
  ASSERT_EQ(TypeInto(editor, "1:50", QORKeyboardDevice::KeyTab), 4);
  ASSERT_DOUBLE_EQ(Widget()->GetValidatedZoomToScaleRatio(), 0.02);
  const QORVidColor tint(QORVidRGB(50, 140, 60), 125, 1.0f, 0, 0);
  const std::string nines(400, '9');
  for (const std::string& text : {std::string("0"), std::string("0:1"), std::string("-5:1"), std::string("-1"),
                                 std::string("1e308:1"), std::string("NaN:1"), std::string("inf:1"),
                                 std::string("1:inf"), std::string("1:20:3"), std::string("1:20abc"),
                                 std::string("0x10:1"), nines}) {
    SCOPED_TRACE(text.substr(0, 24));
    // The validator has to refuse what the parser refuses. Each of these is a complete text that
    // gives no finite ratio above zero, such as "0:1", or is not written as a plain decimal, such
    // as "0x10:1".
    EXPECT_EQ(validator->Validate(text), QORVidTextInvalid);
    // Typed and finished as a user does: whether the field takes it or refuses the keystroke,
    // nothing but the earlier entry may reach the client.
    client->received.clear();
    // Entered whole, as pasted: typed key by key, the keys refused drop out and what is left
    // may well be a ratio.
    editor->PerformTextEntry(text);
    editor->PerformEditingFinished();
    // Two outcomes are accepted: no notification at all, or the earlier "1:50" sent once more.
    // What must not arrive is the refused text or a ratio made from part of it.
    for (const QORNavBarClient::Received& r : client->received)
      if (auto* n = QORSysDynamicCast<QOR3DAppVNavBarZoomToScaleValidateNotif>(r.notification.Get())) {
        EXPECT_EQ(n->GetZoomToScaleText(), "1:50");
        EXPECT_DOUBLE_EQ(n->GetZoomToScaleRatio(), 0.02);
      }
    EXPECT_DOUBLE_EQ(Widget()->GetValidatedZoomToScaleRatio(), 0.02);
    EXPECT_EQ(Widget()->GetValidatedZoomToScaleText(), "1:50");
    // Echoed back by the client, the refused text keeps the entry tint and changes no text.
    const QORUnicodeString shown = Widget()->GetZoomToScaleLineEditorText();
    // The ratio passed is 0 and the text is no scale, so nothing can be shown from either. The
    // field takes the tint of a user entry and keeps the text it had.
    bar->UpdateZoomToScaleOnUserInput(0.0, text);
    EXPECT_EQ(Widget()->GetZoomToScaleLineEditorColor(), tint);
    EXPECT_EQ(Widget()->GetZoomToScaleLineEditorText(), shown);
  }
}

TEST_F(QOR3DAppVNavBarTest, ZoomToScaleEntriesCanBeTypedOneKeyAtATime) {
  MakeBar();
  QORVidCtlLineEditor* editor = Child<QORVidCtlLineEditor>("ZoomToScaleLineEditor");
  ASSERT_NE(editor, nullptr);
  for (const std::string text : {"1:50", "0.25", "12:5", "2"}) {
    SCOPED_TRACE(text);
    ASSERT_EQ(ClickOn(editor), 1);
    // Text on its way to a ratio has to be let through. The first key of "0.25" leaves "0" and the
    // second key of "1:50" leaves "1:", neither of which is a usable scale yet.
    EXPECT_EQ(session->TypeText(text), static_cast<int>(text.size())) << "every key taken";
    EXPECT_EQ(editor->GetText(), text);
    EXPECT_EQ(editor->GetValidator()->Validate(text), QORVidTextAcceptable);
    session->TapKey(QORKeyboardDevice::KeyEscape);
  }
  // Texts that no further key can make a ratio are refused as they are typed.
  const std::string overflowing = "1" + std::string(309, '0');
  // The long number is 1 followed by 309 zeros, beyond the largest double of about 1.8e308. It is
  // tried alone, before a colon and after one, since either side of a ratio may overflow.
  for (const std::string& text : {std::string("1e"), std::string("0x"), std::string("1:2:"), std::string("-"),
                                 overflowing, overflowing + ":", "2:" + overflowing}) {
    SCOPED_TRACE(text.substr(0, 12));
    ASSERT_EQ(ClickOn(editor), 1);
    // The comparison is "fewer than typed" and not an exact count, because it is enough that one
    // key was refused. For "1:2:" that is the second colon.
    EXPECT_LT(session->TypeText(text), static_cast<int>(text.size())) << "a key refused on the way";
    EXPECT_NE(editor->GetText(), text);
    session->TapKey(QORKeyboardDevice::KeyEscape);
  }
}

TEST_F(QOR3DAppVNavBarTest, ZoomToScaleTextFollowsTheViewAndUserInput) {
  MakeBar();
  QOR3DAppVNavBarWidget* w = Widget();
  // Attachment showed the real ratio, written with two decimals.
  const double ratio = w->ComputeZoomToScaleRatio();
  // A ratio of 1.0 is also what the widget computes when it has no viewer, so another value shows
  // that the view was really read.
  EXPECT_NE(ratio, 1.0);
  char expected[64];
  // The ratio is cut to two decimals, not rounded, and %g drops trailing zeros: 0.5678 gives 56,
  // then 0.56, and 2.5 stays "2.5".
  std::snprintf(expected, sizeof expected, "%g", static_cast<int>(std::floor(ratio * 100.0)) / 100.0);
  EXPECT_EQ(w->GetZoomToScaleLineEditorText(), expected);
  // User input tints the field and shows the colon form.
  w->UpdateZoomToScaleOnUserInput(0.0, "1:4");
  // The text shown is the one passed in, although the ratio beside it is 0. When the client echoes
  // an entry, its wording wins over the number.
  EXPECT_EQ(w->GetZoomToScaleLineEditorText(), "1:4");
  EXPECT_EQ(w->GetZoomToScaleLineEditorColor(), QORVidColor(QORVidRGB(50, 140, 60), 125, 1.0f, 0, 0));
  EXPECT_EQ(Child<QORVidCtlLineEditor>("ZoomToScaleLineEditor")->GetBackgroundColor(),
            w->GetZoomToScaleLineEditorColor());
  // A manipulation that zooms refreshes the text at its end and clears the tint.
  QORCallbackManager* viz = viewer->GetVizViewer()->GetCallbackManager();
  // The widget works between the begin and end announcements of a manipulation. The zoom is
  // changed inside this pair, as a user's drag would do, and the text is compared only after the
  // end.
  viz->DispatchCallbacks(QORVizViewer::VIEWER_BEGIN_VIEWPOINT_MANIPULATION());
  QOR3DViewpoint* vp = viewer->GetMain3DViewpoint();
  vp->BeginModification();
  // Doubling the distance changes the scale of the view, so that the manipulation counts as a
  // zoom. The Begin and End calls around it make the viewpoint announce the change.
  vp->SetFocusDistance(vp->GetFocusDistance() * 2.0f);
  vp->EndModification(1);
  viz->DispatchCallbacks(QORVizViewer::VIEWER_END_VIEWPOINT_MANIPULATION());
  EXPECT_NE(w->GetZoomToScaleLineEditorText(), "1:4");
  EXPECT_NE(w->GetZoomToScaleLineEditorColor(), QORVidColor(QORVidRGB(50, 140, 60), 125, 1.0f, 0, 0));
}

TEST_F(QOR3DAppVNavBarTest, HeadersStartedByTheViewButtons) {
  auto conic = MakeHeader("ConicView");
  auto cylindric = MakeHeader("CylindricView");
  auto reframe = MakeHeader("GeomReframe");
  MakeBar();
  // Mode 0 (parallel): the button turns it to 1 and starts the conic view.
  ASSERT_EQ(Click("PerspectiveToggle"), 1);
  EXPECT_EQ(conic->GetStartCount(), 1);
  // The icon name carries the colour scheme, dark here because of the session's background, and
  // then the projection now in force.
  EXPECT_EQ(Widget()->GetPerspectiveIcon(), "I_VYMLUXVNavBarDarkSchemeCentralPerspective");
  ASSERT_EQ(Click("PerspectiveToggle"), 1);
  // The second click goes back from mode 1 to 0 and starts the cylindric view instead. One button
  // drives two headers, and the current mode picks which.
  EXPECT_EQ(cylindric->GetStartCount(), 1);
  ASSERT_EQ(Click("Reframe"), 1);
  EXPECT_EQ(reframe->GetStartCount(), 1);
}

TEST_F(QOR3DAppVNavBarTest, ZDepthButtonWritesTheVisualisationSetting) {
  MakeBar();
  EXPECT_FALSE(bar->GetZDepthBufferStatus());
  ASSERT_EQ(Click("ZDepthBufferToggle"), 1);
  // The status is read back through the bar and then from the repository itself, so a flag kept
  // only inside the widget would not pass.
  EXPECT_TRUE(bar->GetZDepthBufferStatus());
  QORSysSettingRepository* repository = QORSysSettingRepository::GetRepository("VisualizationRepository", 0);
  ASSERT_NE(repository, nullptr);
  unsigned int mode = 0;
  ASSERT_EQ(repository->ReadAttr("AllZBufferElementMode", &mode, 1), 1);
  EXPECT_EQ(mode, 1u);
  EXPECT_EQ(Widget()->GetZDepthBufferIcon(), "I_VYMLUXVNavBarDarkSchemeZDepthBufferOn");
  // A change made elsewhere (7 means on, 0 off) comes back into the widget.
  unsigned int off = 0;
  repository->WriteAttr("AllZBufferElementMode", &off, 1);
  repository->Commit();
  // Writing and committing the setting stands for a change made by another part of the program.
  // The widget was not touched, so it must have followed the setting by itself.
  EXPECT_FALSE(bar->GetZDepthBufferStatus());
  EXPECT_FALSE(Widget()->GetZDepthBufferStatus());
  unsigned int seven = 7;
  repository->WriteAttr("AllZBufferElementMode", &seven, 1);
  repository->Commit();
  // The value 7 was not written by the button, which stores 1, yet it must also count as on.
  EXPECT_TRUE(Widget()->GetZDepthBufferStatus());
}

TEST_F(QOR3DAppVNavBarTest, MirrorButtonCyclesStoresAndAnnouncesTheType) {
  MakeBar();
  QORSmartPtr<QORMirrorTypeObserver> observer = QORMirrorTypeObserver::On(viewer);
  // The cycle starts from whatever type is stored, so the expected values are worked out from it
  // and not fixed in the test.
  const int start = QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::MirrorType);
  ASSERT_GE(start, 0);
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(Click("MirrorToggle"), 1);
    // There are three types, so the remainder closes the cycle. Starting at 0, the clicks give 1,
    // 2 and then 0 again, and three clicks return to the start.
    const int expected = (start + i) % 3;
    EXPECT_EQ(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::MirrorType), expected);
    // The size must grow by exactly one at each click. A type announced twice, or stored without
    // being announced, shows up here.
    ASSERT_EQ(observer->types.size(), static_cast<size_t>(i));
    EXPECT_EQ(observer->types.back(), expected);
  }
  // Out of range: the widget keeps its type and icon.
  const QORUnicodeString icon = Widget()->GetMirrorIcon();
  Widget()->SetMirrorType(static_cast<QOR3DAppMirrorType>(3));
  EXPECT_EQ(Widget()->GetMirrorIcon(), icon);
  // Disabled mirror display applies nothing.
  EXPECT_EQ(bar->ApplyMirror(QOR3DAppMirrorMirror), E_FAIL);
  observer->RemoveSubscriberCallbacks();
}

TEST_F(QOR3DAppVNavBarTest, MouseWarpIndicatorCyclesDecades) {
  MakeBar();
  struct Row {
    double from;
    bool right;
    double to;
  };
  // A left click goes to the next lower power of ten and a right click to the next higher one,
  // wrapping between 1 and 10000. A value between two powers goes to its neighbour on that side:
  // 50 becomes 10, and 5000 becomes 10000.
  const Row rows[] = {{10000, false, 1000}, {1, false, 10000}, {1, true, 10}, {10000, true, 1},
                      {50, false, 10},      {5000, true, 10000}};
  QORVidCtlButton* indicator = Child<QORVidCtlButton>("MouseWarpIndicator");
  ASSERT_NE(indicator, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.from);
    // SetMouseWarp keeps a value inside the range as it is, so 50 stays 50 until the click moves
    // it to a power of ten.
    Widget()->SetMouseWarp(row.from);
    ASSERT_DOUBLE_EQ(Widget()->GetMouseWarp(), row.from);
    ASSERT_EQ(ClickOn(indicator, row.right ? QORMouseDevice::RightButton : QORMouseDevice::LeftButton), 1);
    EXPECT_DOUBLE_EQ(Widget()->GetMouseWarp(), row.to);
    EXPECT_DOUBLE_EQ(QOR3DAppVNavSettings::ReadDouble(QOR3DAppVNavSettings::MouseWarp), row.to);
  }
  // Values outside the range are held to its ends: 0.5 becomes 1 in the widget, and 20000 is
  // stored as 10000.
  Widget()->SetMouseWarp(0.5);
  EXPECT_DOUBLE_EQ(Widget()->GetMouseWarp(), 1.0);
  Widget()->SetMouseWarp(20000.0);
  EXPECT_DOUBLE_EQ(QOR3DAppVNavSettings::ReadDouble(QOR3DAppVNavSettings::MouseWarp), 10000.0);
}

TEST_F(QOR3DAppVNavBarTest, AMouseWarpThatCannotBeReadIsTheNeutralOne) {
  // No user settings folder: the navigation settings cannot be had at all.
  QORSetEnv("QORUserSettingPath", nullptr);
  MakeBar();
  // Confirms that the repository is really missing. If it could be had, the 1.0 below might come
  // from a stored value and prove nothing.
  ASSERT_EQ(QOR3DAppVNavSettings::GetRepository(), nullptr);
  EXPECT_DOUBLE_EQ(Widget()->GetMouseWarp(), 1.0);
  EXPECT_EQ(Widget()->GetMouseWarpIcon(), "I_QOR3DAPPMouseWarp4");
  // From 1 a click goes one decade down and wraps to 10000.
  ASSERT_EQ(Click("MouseWarpIndicator"), 1);
  EXPECT_DOUBLE_EQ(Widget()->GetMouseWarp(), 10000.0);
  // The variable belongs to the whole process, so it is set back before the fixture ends the bar
  // and the session.
  QORSetEnv("QORUserSettingPath", user.c_str());
}

TEST_F(QOR3DAppVNavBarTest, AMouseWarpInTheUsersFileIsHeldToItsRange) {
  struct Row {
    const char* stored;
    double read;          // what the bar shows
    double afterClick;    // one decade down, wrapping
    double afterRightClick;  // one decade up, wrapping
  };
  // The value is held to its range as it is read, and the click then starts from the held value. A
  // stored 50000 is shown as 10000, so a left click gives 1000 and a right click wraps to 1.
  const Row rows[] = {{"0", 1.0, 10000.0, 10.0},       {"-5", 1.0, 10000.0, 10.0},
                      {"1e-300", 1.0, 10000.0, 10.0},  {"50000", 10000.0, 1000.0, 1.0},
                      {"1e308", 10000.0, 1000.0, 1.0}, {"50", 50.0, 10.0, 100.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    for (bool right : {false, true}) {
      {
        // The inner block closes the stream, so the file is complete before the cached
        // repositories are forgotten. The bar made next then reads this file and not values left
        // in memory.
        std::ofstream file(UserFile("QOR3DAppVNavSettings"));
        file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QORSettings version=\"1\">"
             << "<Attr key=\"MouseWarp\" type=\"double\"><Value>" << row.stored << "</Value></Attr></QORSettings>\n";
      }
      QORSysSettingRepository::ForgetAll();
      MakeBar();
      EXPECT_DOUBLE_EQ(Widget()->GetMouseWarp(), row.read);
      QORVidCtlButton* indicator = Child<QORVidCtlButton>("MouseWarpIndicator");
      ASSERT_NE(indicator, nullptr);
      ASSERT_EQ(ClickOn(indicator, right ? QORMouseDevice::RightButton : QORMouseDevice::LeftButton), 1);
      EXPECT_DOUBLE_EQ(Widget()->GetMouseWarp(), right ? row.afterRightClick : row.afterClick);
      EXPECT_DOUBLE_EQ(QOR3DAppVNavSettings::ReadDouble(QOR3DAppVNavSettings::MouseWarp),
                       right ? row.afterRightClick : row.afterClick);
      // Each click direction needs a bar of its own, since the first click already changes the
      // stored value. The old bar is ended here because MakeBar puts the new one in the same
      // pointer.
      EndBar();
    }
  }
}

TEST_F(QOR3DAppVNavBarTest, MouseWarpIconNames) {
  MakeBar();
  struct Row {
    double warp;
    const char* dark;
  };
  // The number in the icon name falls as the warp rises. A warp just under a power of ten keeps
  // the lower step, so 9999 gives 1, and only 10000 itself gives 0.
  const Row rows[] = {{1.0, "I_QOR3DAPPMouseWarp4"}, {10.0, "I_QOR3DAPPMouseWarp3"}, {999.0, "I_QOR3DAPPMouseWarp2"},
                      {9999.0, "I_QOR3DAPPMouseWarp1"}, {10000.0, "I_QOR3DAPPMouseWarp0"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dark);
    // The first argument says whether the background is light. The light icon has the same name
    // with "_Light" added, so both forms can be checked from one row.
    Widget()->UpdateMouseWarpIcon(false, row.warp);
    EXPECT_EQ(Widget()->GetMouseWarpIcon(), row.dark);
    Widget()->UpdateMouseWarpIcon(true, row.warp);
    EXPECT_EQ(Widget()->GetMouseWarpIcon(), std::string(row.dark) + "_Light");
  }
}

TEST_F(QOR3DAppVNavBarTest, StepModeButtonTogglesTheSetting) {
  MakeBar();
  // The setting is written first so that the test starts from 0, whatever the settings hold. The
  // button must then read it, not assume a state of its own.
  QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::StepMode, 0);
  ASSERT_EQ(Click("StepMode"), 1);
  EXPECT_EQ(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::StepMode), 1);
  EXPECT_EQ(Widget()->GetStepModeFlag(), 1);
  ASSERT_EQ(Click("StepMode"), 1);
  EXPECT_EQ(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::StepMode), 0);
  EXPECT_EQ(Widget()->GetStepModeFlag(), 0);
}

TEST_F(QOR3DAppVNavBarTest, OptionPanelsOpenOneAtATimeAndAPressInTheViewerClosesThem) {
  MakeBar();
  QOR3DAppVNavBarWidget* w = Widget();
  ASSERT_NE(w->GetMouseEditorObject(), nullptr);
  // The mouse editor is plugged in from the start but stays inactive until a panel opens. These
  // are two separate states, and the test watches the second one change.
  EXPECT_TRUE(w->IsMouseEditorPlugged());
  EXPECT_FALSE(w->IsMouseEditorActive());
  ASSERT_EQ(Click("StepModeMoreOptions"), 1);
  EXPECT_EQ(Child<QORVidLayGrid>("StepModeGrid")->GetVisibleFlag(), 1);
  ASSERT_EQ(Click("MouseWarpMoreOptions"), 1);
  EXPECT_EQ(Child<QORVidLayGrid>("StepModeGrid")->GetVisibleFlag(), 0);
  EXPECT_EQ(Child<QORVidLayGrid>("MouseWarpGrid")->GetVisibleFlag(), 1);
  // Opening the second panel also unchecks the button of the first. Otherwise that button would
  // need two clicks to open its panel again.
  EXPECT_EQ(Child<QORVidCtlButton>("StepModeMoreOptions")->GetCheckState(), 0);
  EXPECT_TRUE(w->IsMouseEditorActive());
  // A move is not a press: the panel stays open.
  session->MoveMouse(300.0f, 300.0f);
  EXPECT_EQ(Child<QORVidLayGrid>("MouseWarpGrid")->GetVisibleFlag(), 1);
  EXPECT_TRUE(w->IsMouseEditorActive());
  // A press anywhere in the viewer closes the panels and still reaches the viewer.
  session->PressMouse(500.0f, 400.0f);
  session->ReleaseMouse(500.0f, 400.0f);
  EXPECT_EQ(Child<QORVidLayGrid>("MouseWarpGrid")->GetVisibleFlag(), 0);
  EXPECT_EQ(Child<QORVidCtlButton>("MouseWarpMoreOptions")->GetCheckState(), 0);
  EXPECT_FALSE(w->IsMouseEditorActive());
  // Unchecking a button closes every panel.
  Click("ShadeMoreOptions");
  // The first click opens the shading panel and the second unchecks the same button. This closing
  // path does not need a press outside the bar.
  Click("ShadeMoreOptions");
  EXPECT_EQ(Child<QORVidLayGrid>("ShadeGrid")->GetVisibleFlag(), 0);
  EXPECT_FALSE(w->IsMouseEditorActive());
}

TEST_F(QOR3DAppVNavBarTest, SnappingButtonsDriveTheirHeaders) {
  auto manipulator = MakeHeader("ManipulatorSnapSwitchHead");
  auto controlPoint = MakeHeader("SnapControlPointHead");
  // The header is switched on before the bar exists, so the flag of 1 read below shows that the
  // bar takes over the state it finds.
  manipulator->SetCmdState(3);
  MakeBar();
  EXPECT_EQ(Widget()->GetManipulatorFlag(), 1);
  ASSERT_EQ(Click("SnappingMoreOptions"), 1);
  ASSERT_EQ(Click("ManipulatorSnap"), 1);
  // The click turned the header from 3 to 0, and the widget's flag went with it from 1 to 0.
  // Header states use 3 for on, while the widget uses 1.
  EXPECT_EQ(manipulator->GetCmdState(), 0);
  EXPECT_EQ(Widget()->GetManipulatorFlag(), 0);
  EXPECT_EQ(Widget()->GetControlPointSnapCheckState(), 0);
  // The handler is called directly here, with the button as sender and no notification. That is
  // enough to switch the header on.
  Widget()->HandleSnappingEvents(Child<QORVidCtlButton>("ControlPointSnap"), nullptr);
  EXPECT_EQ(controlPoint->GetCmdState(), 3);
  EXPECT_EQ(Widget()->GetControlPointSnapCheckState(), 1);
  // A change made elsewhere comes back through the header's event.
  manipulator->SetCmdState(3);
  // Nothing was clicked this time: the header alone changed. The flag must follow it, or the
  // button would show the wrong state after a change from another menu.
  EXPECT_EQ(Widget()->GetManipulatorFlag(), 1);
}

TEST_F(QOR3DAppVNavBarTest, DisplayModeMenusFollowAndDriveTheirHeaders) {
  auto clay = MakeHeader("DisplayDefaultMaterialClayHeader");
  auto shade = MakeHeader("ShadeActivityHeader");
  auto plane = MakeHeader("PlaneVisibilityHeader");
  MakeBar();
  // Unchecking the clay button sets its header to 0 and checks the button again.
  QORVidCtlButton* clayButton = Child<QORVidCtlButton>("MaterialClay");
  ASSERT_NE(clayButton, nullptr);
  ASSERT_EQ(Click("ShadeMoreOptions"), 1);
  ASSERT_EQ(ClickOn(clayButton), 1);  // checks
  // The first click checks the button, starts the header and puts the clay icon on the shading
  // button.
  EXPECT_EQ(clay->GetCmdState(), 3);
  EXPECT_EQ(Widget()->GetShadeIcon(), "I_KUV_MaterialClay_NavBar");
  ASSERT_EQ(ClickOn(clayButton), 1);  // unchecks
  EXPECT_EQ(clay->GetCmdState(), 0);
  // The header is off but the button stays checked, so for this button the check state and the
  // header state differ on purpose after the second click.
  EXPECT_EQ(clayButton->GetCheckState(), 1);
  // Unchecking Shade switches to the wireframe icon.
  QORVidCtlButton* shadeButton = Child<QORVidCtlButton>("Shade");
  // The button is checked by hand first, so that the following click is the unchecking one.
  // Setting the check state is not a click by the user.
  shadeButton->SetCheckState(1);
  ASSERT_EQ(ClickOn(shadeButton), 1);
  EXPECT_EQ(shade->GetCmdState(), 0);
  EXPECT_EQ(shadeButton->GetCheckState(), 0);
  EXPECT_EQ(Widget()->GetWireIcon(), "I_KUV_Wireframe_On");
  // A visibility change made elsewhere updates the check state and the icon.
  plane->SetCmdState(3);
  EXPECT_EQ(Widget()->GetPlaneVisibilityChkState(), 1);
  // The header was switched without the bar, yet both the check state and the icon changed. They
  // are checked apart because the widget keeps them as separate values.
  EXPECT_EQ(Widget()->GetPlaneVisibilityIcon(), "I_KUV_PlaneVisibilityShow_On");
}

TEST_F(QOR3DAppVNavBarTest, NoDisplayHeadersGivesUncheckedStatesAndOffIcons) {
  MakeBar();
  EXPECT_EQ(Widget()->GetWireIcon(), "I_KUV_Wireframe_Off");
  EXPECT_EQ(Widget()->GetShadeChkState(), 0);
  EXPECT_EQ(Widget()->GetPointVisibilityIcon(), "I_KUV_PointVisibilityShow_Off");
  EXPECT_EQ(Widget()->GetScanVisibilityIcon(), "I_KUV_MeshVisibilityShow_Off");
  // Entry 27 is filled only with the colour-role template, as the template test shows. Asking for
  // it in the plain bar must give null.
  EXPECT_EQ(Widget()->GetTableHeader(27), nullptr);
}

TEST_F(QOR3DAppVNavBarTest, SnapSettersWriteTheirSettingsWithinRange) {
  MakeBar();
  QOR3DAppVNavBarWidget* w = Widget();
  const int instances = QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::SnapInstances);
  // The widget keeps the 5 it was given, but the setting is an on or off value and receives 1.
  w->SetIntersectionEnabled(5);
  EXPECT_EQ(w->GetIntersectionEnabled(), 5);
  EXPECT_EQ(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::SnapIntersection), 1);
  w->SetInstances(150);
  // The widget shows 150, while the setting keeps the number read before the call: a value outside
  // the range is kept on screen but not saved.
  EXPECT_EQ(w->GetInstances(), 150);
  EXPECT_EQ(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::SnapInstances), instances);
  // An unchanged value announces nothing.
  QORISYPIntrospectable_var introspectable(w);
  ASSERT_TRUE(introspectable);
  int announced = 0;
  introspectable->AddPropertyListener("Instances", [&](QORISYPIntrospectable*, const QORUnicodeString&, int) { ++announced; });
  w->SetInstances(150);
  // The listener was added when the value was already 150, so setting it again is no change. The
  // later 20 is one, and brings the count to exactly 1.
  EXPECT_EQ(announced, 0);
  w->SetInstances(20);
  EXPECT_EQ(announced, 1);
}

TEST_F(QOR3DAppVNavBarTest, SavingACameraFromTheListReachesTheClient) {
  MakeBar({"Camera1", "Camera7"});
  QOR3DAppCameraListSubWidget* list = List();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->GetItemsView(), nullptr);
  // Seven built-in rows and two saved cameras make nine, numbered 0 to 8. The row added by
  // SaveCamera is therefore row 9, which is where the name editor is looked up.
  EXPECT_EQ(list->GetItemsView()->GetRowCount(), 9);
  // The proposal is one above the highest number in use, 7 + 1 = 8. The gap between Camera1 and
  // Camera7 is not filled.
  EXPECT_EQ(list->MakeNewCameraName(), "Camera8");
  ASSERT_EQ(Click("Camera"), 1);
  ASSERT_EQ(Click("SaveCamera"), 1);
  QOR3DAppCameraPropertiesHandler* edited = list->GetEditedItem();
  ASSERT_NE(edited, nullptr);
  EXPECT_TRUE(edited->GetCameraNameEditMode());
  // The user types the name of a standard view and presses return: refused, the editor stays.
  QORVidCtlLineEditor* nameEditor =
      QORSysDynamicCast<QORVidCtlLineEditor>(list->GetItemsView()->FindRowElement(9, "CameraNameEditor"));
  ASSERT_NE(nameEditor, nullptr);
  // The field takes the three characters, so the refusal comes from the check made at Return.
  // "TOP" is the name of a built-in view, and the same item stays in editing.
  ASSERT_EQ(TypeInto(nameEditor, "TOP"), 3);
  EXPECT_TRUE(edited->GetCameraNameIncorrect());
  EXPECT_EQ(list->GetEditedItem(), edited);
  EXPECT_TRUE(client->received.empty());
  // A unique name is saved.
  ASSERT_EQ(TypeInto(nameEditor, "Top view"), 8);
  auto* n = client->Last<QOR3DAppVNavBarCameraActionNotif>();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(client->received.back().event, "QOR3DAppVNavBarCameraActionEvt");
  EXPECT_EQ(n->GetActionType(), QOR3DAppVNavBarCameraActionNotif::Save);
  EXPECT_EQ(n->GetCameraName(), "Top view");
  // A camera being saved has no place in the client's list yet, hence -1 and an empty target name.
  EXPECT_EQ(n->GetCameraListIndex(), -1);
  EXPECT_EQ(n->GetCameraTargetName(), "");
  EXPECT_EQ(list->GetEditedItem(), nullptr);
}

TEST_F(QOR3DAppVNavBarTest, ANewCameraIsNumberedWithinRangeAndNamedUniquely) {
  struct Row {
    std::vector<const char*> cameras;
    const char* proposed;
  };
  // Normally the next number is the highest plus one. 2147483647 is the largest int and has none
  // above it, so the lowest free number is used: 1, or 3 when 1 and 2 are taken. A number too
  // large for an int is ignored, leaving 4 + 1 = 5, and "007" counts as 7, which gives 8.
  const Row rows[] = {{{"Camera2147483647"}, "Camera1"},
                      {{"Camera1", "Camera2", "Camera2147483647"}, "Camera3"},
                      {{"Camera2147483646"}, "Camera2147483647"},
                      {{"Camera99999999999999999999", "Camera4"}, "Camera5"},
                      {{"Camera007", "Camera1"}, "Camera8"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.proposed);
    MakeBar(row.cameras);
    ASSERT_EQ(Click("Camera"), 1);
    ASSERT_EQ(Click("SaveCamera"), 1);
    ASSERT_NE(List()->GetEditedItem(), nullptr);
    EXPECT_EQ(List()->GetEditedItem()->GetCameraName(), row.proposed);
    // Ending the bar also drops the camera still being edited, so each row starts with a fresh
    // list.
    EndBar();
  }
}

TEST_F(QOR3DAppVNavBarTest, SelectingASavedCameraIsReportedAfterTheDelay) {
  MakeBar({"A", "B", "C"});
  QOR3DAppCameraListSubWidget* list = List();
  ASSERT_NE(list->GetItemsView(), nullptr);
  ASSERT_EQ(Click("Camera"), 1);
  ASSERT_EQ(ClickRow(9), 1);
  // A single click is held back for a moment, because it may be the first half of a double click,
  // which means renaming. Only after the time has moved on does the client hear of the selection.
  EXPECT_TRUE(client->received.empty());
  session->AdvanceTime(100);
  auto* n = client->Last<QOR3DAppVNavBarCameraActionNotif>();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->GetActionType(), QOR3DAppVNavBarCameraActionNotif::Select);
  EXPECT_EQ(n->GetCameraName(), "C");
  // For a selection the index is the row in the list: C is the third saved camera, and 7 + 2 = 9.
  EXPECT_EQ(n->GetCameraListIndex(), 9);
  // The last row is selected: next is disabled, previous enabled.
  EXPECT_FALSE(Widget()->GetNextCameraEnableFlag());
  EXPECT_TRUE(Widget()->GetPrevCameraEnableFlag());
  // Renaming it by a double-click reports its client index.
  client->received.clear();
  ASSERT_EQ(DoubleClickRow(9), 2);
  session->AdvanceTime(200);
  // The 200 exceed the 100 after which the single click was reported. Silence here shows that the
  // double click cancelled the delayed selection.
  EXPECT_TRUE(client->received.empty());
  QORVidCtlLineEditor* nameEditor =
      QORSysDynamicCast<QORVidCtlLineEditor>(list->GetItemsView()->FindRowElement(9, "CameraNameEditor"));
  ASSERT_NE(nameEditor, nullptr);
  ASSERT_EQ(TypeInto(nameEditor, "D", QORKeyboardDevice::KeyTab), 1);
  n = client->Last<QOR3DAppVNavBarCameraActionNotif>();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->GetActionType(), QOR3DAppVNavBarCameraActionNotif::Rename);
  EXPECT_EQ(n->GetCameraName(), "D");
  // For a rename the index counts only the client's cameras: row 9 less the seven built-in ones is
  // 2. A client must not treat it like the row number sent with a selection.
  EXPECT_EQ(n->GetCameraListIndex(), 2);
}

TEST_F(QOR3DAppVNavBarTest, DeletingAndUpdatingCameras) {
  MakeBar({"A", "B", "C", "D", "E"});
  QOR3DAppCameraListSubWidget* list = List();
  QORVidCtlButton* remove =
      QORSysDynamicCast<QORVidCtlButton>(list->GetItemsView()->FindRowElement(8, "DeleteButton"));
  ASSERT_NE(remove, nullptr);
  ASSERT_EQ(Click("Camera"), 1);
  ASSERT_EQ(ClickOn(remove), 1);
  auto* n = client->Last<QOR3DAppVNavBarCameraActionNotif>();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->GetActionType(), QOR3DAppVNavBarCameraActionNotif::Delete);
  EXPECT_EQ(n->GetCameraName(), "B");
  // Seven built-in and five saved cameras made 12 rows. The bar removes the deleted one itself,
  // without waiting for the client's answer.
  EXPECT_EQ(list->GetItemsView()->GetRowCount(), 11);
  // The client answers with its new list: renamed where needed, surplus rows removed.
  QORListValQORUnicodeString names;
  for (const char* name : {"A", "X", "D"}) names.Append(QORUnicodeString(name));
  bar->UpdateCameraList(names);
  const std::vector<QORUnicodeString> all = list->GatherCameraNames();
  // The rows held A, C, D and E. Against the client's A, X and D, the second row takes the name X
  // and the surplus last row goes, which leaves 7 + 3 = 10 names.
  ASSERT_EQ(all.size(), 10u);
  EXPECT_EQ(all[7], "A");
  EXPECT_EQ(all[8], "X");
  EXPECT_EQ(all[9], "D");
  EXPECT_EQ(list->GetItemsView()->GetRowCount(), 10);
}

TEST_F(QOR3DAppVNavBarTest, UpdatingTheCameraListShowsExactlyTheClientsNames) {
  struct Row {
    const char* what;
    std::vector<const char*> before, after;
  };
  // The rows cover growing, shrinking, renaming and staying the same. From A, B, C to just C, the
  // first saved row must end up as C, whichever rows are removed on the way.
  const Row rows[] = {{"from none to two", {}, {"Saved1", "Saved2"}},
                      {"one more", {"A", "B"}, {"A", "B", "C"}},
                      {"renamed", {"A", "B"}, {"X", "Y"}},
                      {"the same", {"A", "B", "C"}, {"A", "B", "C"}},
                      {"fewer", {"A", "B", "C"}, {"C"}},
                      {"to none", {"A", "B"}, {}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    MakeBar(row.before);
    QORListValQORUnicodeString names;
    for (const char* name : row.after) names.Append(QORUnicodeString(name));
    bar->UpdateCameraList(names);
    const std::vector<QORUnicodeString> all = List()->GatherCameraNames();
    ASSERT_EQ(all.size(), 7 + row.after.size());
    // Saved cameras follow the seven built-in ones, so the client's name i stands at 7 + i. The
    // size was asserted first, which keeps this index within the vector.
    for (size_t i = 0; i < row.after.size(); ++i) EXPECT_EQ(all[7 + i], row.after[i]);
    EXPECT_EQ(List()->GetItemCount(), static_cast<int>(7 + row.after.size()));
    // The item count and the row count of the view are checked apart, so a camera added to the
    // list without its row, or the other way round, is noticed.
    EXPECT_EQ(List()->GetItemsView()->GetRowCount(), static_cast<int>(7 + row.after.size()));
    EndBar();
  }
}

TEST_F(QOR3DAppVNavBarTest, StandardViewAnimatesWithoutNotifyingTheClient) {
  MakeBar();
  QOR3DViewpoint* vp = viewer->GetMain3DViewpoint();
  // The view looks along +X with Z up. The rear view looks along -X, so the camera has to turn
  // half way round, and a view that did not move cannot pass.
  vp->Set(QORMathPoint(-100, 0, 0), QORMathVector(1, 0, 0), QORMathVector(0, 0, 1));
  ASSERT_NE(List(), nullptr);
  ASSERT_EQ(Click("Camera"), 1);
  ASSERT_EQ(ClickRow(5), 1);  // REAR
  session->AdvanceTime(100);
  // The first step of 100 lets the delayed selection take effect, and this one gives the animation
  // time to finish. The directions are compared only then, with a small tolerance.
  session->AdvanceTime(5000);
  EXPECT_TRUE(client->received.empty());
  EXPECT_NEAR(vp->GetSightDirection().GetX(), -1.0, 1e-4);
  EXPECT_NEAR(vp->GetUpDirection().GetZ(), 1.0, 1e-4);
}

TEST_F(QOR3DAppVNavBarTest, RegistrationsAndDestruction) {
  const std::vector<QORDictionaryRow> rows = QORObjectDictionary::Rows("QOR3DAppImmersiveDialog");
  int boa = 0;
  for (const QORDictionaryRow& row : rows)
    if (row.kind == QORDictionaryKind::InterfaceImplementation && row.implementation &&
        (std::string(row.implementation->GetClassName()) == "QOR3DAppVNavBarMouseEditor" ||
         std::string(row.implementation->GetClassName()) == "QOR3DAppCameraPropertiesHandlerSYPIntro"))
      ++boa;
  // Exactly two matching rows are expected, one for each named class. A registration that is
  // missing or made twice changes the sum.
  EXPECT_EQ(boa, 2);
  for (const char* builder : {"QOR3DAppCameraListSubWidgetSYPMetaClassBuilder",
                              "QOR3DAppCameraPropertiesHandlerSYPMetaClassBuilder",
                              "QOR3DAppVNavBarWidgetSYPMetaClassBuilder"}) {
    SCOPED_TRACE(builder);
    EXPECT_TRUE(QORObjectDictionary::IsRegistered(builder));
  }
  MakeBar();
  QORBaseUnknown_WR widget(bar->GetWidget());
  QORBaseUnknown* editor = Widget()->GetMouseEditorObject();
  ASSERT_NE(editor, nullptr);
  // The editor serves QORIMouseEditor itself.
  void* served = nullptr;
  ASSERT_EQ(editor->QueryInterface(QORIMouseEditor::GetIID(), &served), S_OK);
  // The implementation behind both pointers is compared, not the pointers themselves, since an
  // interface pointer may have another address than the object it belongs to. QueryInterface
  // returned a counted reference, which is released next.
  EXPECT_EQ(static_cast<QORBaseUnknown*>(served)->GetImpl(), editor->GetImpl());
  static_cast<QORBaseUnknown*>(served)->Release();
  const int before = viewer->GetSubscriptionCount();
  // The bar must have subscribed to something, or the 0 expected at the end would be true without
  // any cleaning up.
  EXPECT_GT(before, 0);
  bar->RequestDelayedDestruction();
  // The pointer is cleared so that the fixture's TearDown does not ask for the destruction of the
  // same bar again. The object itself goes at the end of the transaction.
  bar = nullptr;
  session->EndTransaction();
  EXPECT_EQ(widget.Peek(), nullptr);
  EXPECT_EQ(viewer->GetMouseDeviceEditorCount(0), 0);
  EXPECT_EQ(viewer->GetSubscriptionCount(), 0);
}

TEST_F(QOR3DAppVNavBarTest, ABarWhoseViewerDiedEndsCleanly) {
  MakeBar({"Saved1"});
  QORBaseUnknown_WR widget(bar->GetWidget());
  QORBaseUnknown_WR list(Widget()->GetCameraList());
  session->DestroyFrame();
  // The viewer went with its frame, so the fixture's pointer must not be used any more. The bar is
  // still there, and its widget is reached through the weak reference set up before.
  viewer = nullptr;
  // The widget and its list forgot the dead viewer: reading the view state finds none, and the
  // client choosing the top view animates nothing.
  EXPECT_EQ(Widget()->GetAttachedViewer(), nullptr);
  EXPECT_DOUBLE_EQ(Widget()->ComputeZoomToScaleRatio(), 1.0);
  EXPECT_EQ(List()->GetViewpoint(), nullptr);
  QORMathVector sight, up;
  // It starts as true so that the later false proves that the method wrote its output, even though
  // there is no viewpoint to compare directions with.
  bool opposite = true;
  List()->ComputeStandardViewDirections(1, sight, up, opposite);
  EXPECT_FALSE(opposite);
  // Row 1 is the top view. The time that follows would run an animation if one had been started on
  // the dead viewpoint.
  bar->SetCurrentCamera(1, true);
  session->AdvanceTime(5000);
  bar->RequestDelayedDestruction();
  bar = nullptr;
  session->EndTransaction();
  EXPECT_EQ(widget.Peek(), nullptr);
  EXPECT_EQ(list.Peek(), nullptr);
}

TEST_F(QOR3DAppVNavBarTest, ColourRolesTemplateAndTheWorkbenchOptionsHeader) {
  struct Row {
    const char* name;
    bool colourRoles;
    bool optionsHeader;
  };
  const Row rows[] = {{"plain, no options header", false, false}, {"colour roles, options header", true, true}};
  // This header exists in both passes, so it cannot be what selects the template. Only the
  // environment variable differs, and entry 27 of the table is filled in the second pass alone.
  auto colourRolesHeader = MakeHeader("ColorRolesDisplayHeader");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.colourRoles)
      QORSetEnv("PWT_COLOR_ROLE", "1");
    else
      unsetenv("PWT_COLOR_ROLE");
    // The options header is found by the name of the workbench: "Sketch" leads to
    // "SketchOptionsHeader". The name has to be set before the bar is made.
    session->GetContext()->SetWorkbenchName("Sketch");
    std::unique_ptr<QORCommandHeader, void (*)(QORCommandHeader*)> options{nullptr, [](QORCommandHeader* h) {
                                                                             if (h) h->Release();
                                                                           }};
    if (row.optionsHeader) options.reset(new QORCommandHeader("SketchOptionsHeader", "", QORListValQORString(),
                                                              QORCommandHeader::ChecksState));
    MakeBar();
    EXPECT_EQ(Widget()->GetTemplateName(), row.colourRoles ? "DefaultWithColorRoles" : "Default");
    EXPECT_EQ(Widget()->GetTableHeader(27) != nullptr, row.colourRoles);
    EXPECT_EQ(Child<QORVidCtlButton>("ColorRoles") != nullptr, row.colourRoles);
    // The gear button is part of both templates and is only hidden without an options header,
    // while the colour-role button is absent from the plain one.
    EXPECT_EQ(Child<QORVidCtlButton>("Gear")->GetVisibleFlag(), row.optionsHeader ? 1 : 0);
    EXPECT_EQ(Widget()->GetGearCheckState(), 0);
    if (row.optionsHeader) {
      // The gear starts the options; the bar's end stops them.
      Click("Gear");
      EXPECT_EQ(options->GetCmdState(), 3);
      // A colour-role check clears the curve and surface colour states.
      Widget()->SetCurveColorChkState(1);
      // The curve colour was checked just before. Switching the colour roles on from their header
      // clears it, as the two ways of colouring exclude each other.
      colourRolesHeader->SetCmdState(3);
      EXPECT_EQ(Widget()->GetColorRolesChkState(), 1);
      EXPECT_EQ(Widget()->GetCurveColorChkState(), 0);
    }
    bar->RequestDelayedDestruction();
    bar = nullptr;
    session->EndTransaction();
    if (row.optionsHeader) {
      // The header is still held by the test after the bar has gone, so its state can be read: the
      // bar's end took it from 3 back to 0.
      EXPECT_EQ(options->GetCmdState(), 0);
    }
    // Releases the notifications of this pass, so the next bar starts with an empty record.
    client->received.clear();
  }
  unsetenv("PWT_COLOR_ROLE");
}

TEST_F(QOR3DAppVNavBarTest, StretchedViewFollowsTheViewpoint) {
  MakeBar();
  QOR3DViewpoint* vp = viewer->GetMain3DViewpoint();
  // A viewpoint of ratio 1 marked stretched is unmarked before the state is pushed.
  vp->SetStretched(1);
  // An empty pair of Begin and End is enough to make the viewpoint announce itself, and it is then
  // that the widget reads its state.
  vp->BeginModification();
  vp->EndModification(1);
  EXPECT_EQ(vp->IsStretched(), 0);
  EXPECT_EQ(Widget()->GetStretchViewIcon(), "I_VYMLUXVNavBarDarkSchemeStretchEqual");
  vp->SetRatioWH(2.0f);
  vp->SetStretched(1);
  // State 3 is the equal definition. After the viewpoint is pushed the widget must show 2, the
  // plain stretched state, so the viewpoint's state replaces what the widget had.
  Widget()->SetStretchViewActionState(3);
  vp->BeginModification();
  vp->EndModification(1);
  EXPECT_EQ(Widget()->GetStretchViewIcon(), "I_VYMLUXVNavBarDarkSchemeStretchDifferent");
  EXPECT_EQ(Widget()->GetStretchViewActionState(), 2);
  // The projection follows too.
  vp->SetProjectionType(1);
  vp->BeginModification();
  vp->EndModification(1);
  EXPECT_FALSE(Widget()->IsParallelMode());
}

TEST_F(QOR3DAppVNavBarTest, MirrorDisplayOriginalMirrorBothAndBack) {
  MakeBar();
  QOR3DViewpoint* vp = viewer->GetMain3DViewpoint();
  const auto [product, part] = AddProduct();
  const int widgetType = 0;
  // The widget starts from the original, type 0, so each display below comes from an ApplyMirror
  // call and not from a stored type.
  Widget()->SetMirrorType(static_cast<QOR3DAppMirrorType>(widgetType));
  bar->EnableMirror(1);
  EXPECT_TRUE(bar->IsMirrorEnabled());

  // Mirror: the product is filtered and one instance shows the reflected product, pick mode 4 off.
  EXPECT_EQ(bar->ApplyMirror(QOR3DAppMirrorMirror), 0);
  EXPECT_EQ(product->IsFiltered(), 1);
  ASSERT_EQ(bar->GetMirrorInstanceCount(), 1);
  std::vector<QORRep*> reps = vp->GetRepList();
  // The first representation is the product added by the test and the second is the mirror
  // instance, which the bar put into the same viewpoint.
  ASSERT_EQ(reps.size(), 2u);
  QOR3DBagRep* mirror = QORSysDynamicCast<QOR3DBagRep>(reps[1]);
  ASSERT_NE(mirror, nullptr);
  ASSERT_EQ(mirror->GetChildCount(), 1);
  // The instance shows the very same part, not a copy, so a change to the part appears on both
  // sides. The bag itself is not the child, because the bag is filtered.
  EXPECT_EQ(mirror->GetChild(0), part.Get());
  EXPECT_FALSE(mirror->GetRepPickMode(4));
  QORMathVectorf first, second, third, translation;
  mirror->GetMatrix().GetComponents(first, second, third, translation);
  // The second axis has its Y turned from 1 to -1, which reflects the product across the plane of
  // X and Z.
  EXPECT_FLOAT_EQ(second.GetY(), -1.0f);
  // Mirror again does nothing.
  EXPECT_EQ(bar->ApplyMirror(QOR3DAppMirrorMirror), 1);
  // Both: the product is shown again and the instance becomes pickable in mode 4.
  EXPECT_EQ(bar->ApplyMirror(QOR3DAppMirrorBoth), 0);
  EXPECT_EQ(product->IsFiltered(), 0);
  // The pointer taken earlier is still valid because the same instance is kept and only its pick
  // mode changes. After the step to the original below it must not be used.
  EXPECT_TRUE(mirror->GetRepPickMode(4));
  EXPECT_EQ(bar->GetMirrorInstanceCount(), 1);
  // Original: the instance is detached and released.
  EXPECT_EQ(bar->ApplyMirror(QOR3DAppMirrorOriginal), S_OK);
  EXPECT_EQ(bar->GetMirrorInstanceCount(), 0);
  EXPECT_EQ(vp->GetRepList().size(), 1u);
  // A product filtered twice by somebody else stays filtered when leaving Mirror.
  product->SetFiltered(1);
  bar->ApplyMirror(QOR3DAppMirrorMirror);
  EXPECT_EQ(product->IsFiltered(), 1);  // already filtered: not filtered again
  product->SetFiltered(1);
  bar->EnableMirror(0);                 // leaves Mirror first
  // SetFiltered counts, so two calls by others give 2. Had the bar taken back a filter it never
  // set, this would be 1 and the product could appear too early.
  EXPECT_EQ(product->IsFiltered(), 2);
  EXPECT_FALSE(bar->IsMirrorEnabled());
  EXPECT_EQ(bar->GetMirrorInstanceCount(), 0);
}

TEST_F(QOR3DAppVNavBarTest, AMirrorTypeOutsideTheThreeIsRefusedAndLeavesTheDisplayAsItWas) {
  MakeBar();
  const auto [product, part] = AddProduct();
  bar->EnableMirror(1);
  bar->SetMirrorType(QOR3DAppMirrorMirror);
  // The bar starts with the mirror shown, so a refused type has something to spoil: the filter,
  // the instance, the stored 1 or the applied type.
  ASSERT_EQ(product->IsFiltered(), 1);
  ASSERT_EQ(bar->GetMirrorInstanceCount(), 1);
  QORSmartPtr<QORMirrorTypeObserver> observer = QORMirrorTypeObserver::On(viewer);
  for (int type : {3, 7, -2}) {
    SCOPED_TRACE(type);
    // Both ways in are tried with each value: SetMirrorType, which would also store and announce,
    // and ApplyMirror, which changes only the display. The values lie above the range 0 to 2 and
    // below it.
    bar->SetMirrorType(static_cast<QOR3DAppMirrorType>(type));
    EXPECT_EQ(bar->ApplyMirror(static_cast<QOR3DAppMirrorType>(type)), E_FAIL);
    EXPECT_EQ(bar->GetAppliedMirrorType(), QOR3DAppMirrorMirror);
    EXPECT_EQ(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::MirrorType), 1);
    EXPECT_TRUE(observer->types.empty());
    EXPECT_EQ(product->IsFiltered(), 1);
    EXPECT_EQ(bar->GetMirrorInstanceCount(), 1);
  }
  // Original still finds the Mirror it leaves: the product shows again and the instance goes.
  bar->SetMirrorType(QOR3DAppMirrorOriginal);
  EXPECT_EQ(product->IsFiltered(), 0);
  EXPECT_EQ(bar->GetMirrorInstanceCount(), 0);
  EXPECT_EQ(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::MirrorType), 0);
  // The observer was attached after the mirror was set, so it holds only the change to the
  // original. A refused type would have left an entry before it.
  EXPECT_EQ(observer->types, std::vector<int>{0});
  observer->RemoveSubscriberCallbacks();
}

TEST_F(QOR3DAppVNavBarTest, DraggingACameraReportsTheMoveAndSelectsItsNewRow) {
  MakeBar({"A", "B", "C", "D"});
  QORVidCtlAbstractItemsView* view = List()->GetItemsView();
  ASSERT_NE(view, nullptr);
  // Row 8 ("B") dropped after row 10 ("D").
  ASSERT_EQ(Click("Camera"), 1);
  ASSERT_TRUE(DragRow(8, 10, true));
  auto* n = client->Last<QOR3DAppVNavBarCameraActionNotif>();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->GetActionType(), QOR3DAppVNavBarCameraActionNotif::Move);
  EXPECT_EQ(n->GetCameraName(), "B");
  EXPECT_EQ(n->GetCameraTargetName(), "D");
  // The drop was in the lower part of row 10, so the place is given as "after D" by the target's
  // name. The list index is unused for a move and stays -1.
  EXPECT_EQ(n->GetCameraTargetLocation(), QORVidDnD::AfterItem);
  EXPECT_EQ(n->GetCameraListIndex(), -1);
  // Taking B out of row 8 moves C to 8 and D to 9, so dropped after D it lands on row 10. The
  // selection follows the camera, not the row it came from.
  EXPECT_EQ(view->GetSelectedRows(), std::vector<int>{10});
  EXPECT_EQ(List()->GatherCameraNames()[10], "B");
  // Nothing can be dropped among the built-in rows.
  // The moved camera's selection reaches the client after its delay.
  session->AdvanceTime(kPauseBetweenClicks);
  // The record is cleared only after the delayed selection has arrived, so that what comes later
  // can be blamed on the second drag alone.
  client->received.clear();
  const std::vector<QORUnicodeString> before = List()->GatherCameraNames();
  // True means only that the drag was carried out: both rows could be reached. Row 9, now D, is
  // let go over built-in row 3, and neither the client nor the order of names may notice.
  ASSERT_TRUE(DragRow(9, 3, false));
  EXPECT_TRUE(client->received.empty());
  EXPECT_EQ(List()->GatherCameraNames(), before) << "every camera stays where it was";
}
