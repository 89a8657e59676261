// Remote manipulation of a robot: plugging into the viewers, which interactions it takes, the drag it drives from
// the empty space, clicks handed back to the platform, the contextual menu, the keyboard modifier, and its life.
#include "QOR3DAppRobotTest.h"

#include "QOR3DAppMouseEditorWrapper.h"
#include "QOR3DAppVNavSettings.h"
#include "QOR3DAppVidCtlBase.h"
#include "QORCheck.h"
#include "QORIAfrWindowManager.h"
#include "QORIndicator.h"
#include "QORKeyboardDevice.h"
#include "QORMotionEvent.h"
#include "QORMouseDevice.h"
#include "QORMouseDeviceEditor.h"
#include "QORPressEvent.h"
#include "QORRecord.h"
#include "QORSelector.h"
#include "QORVizViewer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// A robot whose handles the mouse buttons choose (mode 1: left the first handle, middle the
// second, right the third) or the pointer's column (mode 2: left half the first handle), each
// dragged by a tenth of the pointer's horizontal move along its direction.
class QOR3DAppRemoteTestRobot : public QOR3DAppTestTranslatorRobot {
 public:
  using QOR3DAppTestTranslatorRobot::QOR3DAppTestTranslatorRobot;
  using QOR3DAppCtlRobotBase::EvaluateRemoteManipulationMode;
  // Opens the priority to the tests, which expect 3 while a remote press is under way and 1 after
  // it has ended.
  const QORIMouseEditor::InteractorPriority& Priority() { return GetPriority(); }
  const QORMathPoint* PressSightPoints() const { return _pressSightPoints; }
  // Null when no remote manipulation is under way; the tests rely on this to see that the release
  // drops the stored position.
  const QORMathPoint2Df* CurrentMovePosition() const { return _pCurrentMovePosition.get(); }

  // Picks the member function that serves an interaction and, in mode 1, sets the manipulated
  // handle as a side effect. A null result declines the interaction and leaves it to the viewer's
  // own editor.
  RobotAction GetActionForInteractionCore(QORMouseInteraction_Id id, int mode) override {
    if (mode == 1) {
      // Relies on the numbering of the ids: presses from 1, moves from 9 and releases from 15,
      // each in the order left, middle, right. Id 10 gives 10 - 9 = 1, the middle button, and so
      // handle 2. Ids between these groups fall outside 0 to 2 and are declined on the next line.
      const int button = id <= 3 ? id - 1 : id <= 11 ? id - 9 : id - 15;
      if (id == QORMouseInteraction_MoveNoButton || button < 0 || button > 2) return nullptr;
      _manipulatedIndex = button + 1;
      // Handles count from 1, so the index is compared with the size before use; a robot with
      // fewer handles than buttons declines the surplus ones.
      QORV3DWidget* handle = _manipulatedIndex <= _handles.Size()
                                 ? QORSysDynamicCast<QORV3DWidget>(_handles[_manipulatedIndex])
                                 : nullptr;
      // The index has already been set at this point, so it names the hidden handle even though
      // the interaction is declined.
      if (!handle || !handle->GetVisibleFlag()) return nullptr;
      // The right button has its own press, move and release actions; left and middle share theirs
      // and differ by the index set above.
      if (id <= 3) return id == 3 ? &QOR3DAppRemoteTestRobot::PressRightButtonAction : &QOR3DAppRemoteTestRobot::PressButtonAction;
      if (id <= 11) return id == 11 ? &QOR3DAppRemoteTestRobot::MoveRightButtonAction : &QOR3DAppRemoteTestRobot::MoveButtonAction;
      return id == 17 ? &QOR3DAppRemoteTestRobot::ReleaseRightButtonAction : &QOR3DAppRemoteTestRobot::ReleaseButtonAction;
    }
    // Mode 2 takes the left button and plain hovering. The handle does not follow from the button
    // here but from UpdateManipulatedIndexFromMousePos.
    if (mode != 2) return nullptr;
    switch (id) {
      case QORMouseInteraction_PressLeft: return &QOR3DAppRemoteTestRobot::PressButtonAction;
      case QORMouseInteraction_MoveNoButton: return &QOR3DAppRemoteTestRobot::MoveNoButtonAction;
      case QORMouseInteraction_MoveLeft: return &QOR3DAppRemoteTestRobot::MoveButtonAction;
      case QORMouseInteraction_ReleaseLeft: return &QOR3DAppRemoteTestRobot::ReleaseButtonAction;
      default: return nullptr;
    }
  }
  // Pointer at x = 50 gives handle 1, at x = 300 gives -1 for no handle; 200 itself already
  // belongs to the right half.
  void UpdateManipulatedIndexFromMousePos(const QORMathPoint2Df& position) override {
    _manipulatedIndex = position.GetX() < 200.0f ? 1 : -1;
  }
  // Turns one pointer move into one translation step, built and sent as if the handle itself had
  // been dragged. It returns 1 when the step was made and 0 when there is no handle to move.
  int ApplyMoveButtonAction(QORNotification* notification) override {
    QORBaseUnknown* handle = GetManipulatedHandle();
    auto* h = QORSysDynamicCast<QORV3DCtlHandle>(handle);
    if (!h) return 0;
    // The begin waits for the first actual move, so a click without movement sends neither begin
    // nor drag. It relies on _moved being set once a step has been handled, or each move would
    // begin anew.
    if (!_moved) OnBeginDrag(handle, nullptr);
    unsigned int time = 0;
    QORMathPoint2Df position;
    int modifiers = 0, state = 0;
    // Has to run before _pCurrentMovePosition is read: it creates that position from the event
    // when there is none, and leaves an existing one alone, which is what makes the difference
    // below meaningful.
    RecoverVisuInfoFromNotif(notification, time, position, modifiers, state);
    // The difference to the previous move and not to the press, because the stored position is
    // advanced at the end. Going from 100 over 120 to 140 gives two steps of 2.
    const double dx = (position.GetX() - _pCurrentMovePosition->GetX()) / 10.0;
    QORMathVector d = h->GetManipulatorParameters().GetDirection();
    // Normalised so that the length of the handle's direction does not scale the step.
    d.Normalize();
    QORSmartPtr<QORV3DManipulationEventArgs> args = QORSmartPtr<QORV3DManipulationEventArgs>::Adopt(
        new QORV3DManipulationEventArgs(QORV3DCtlHandleTranslation::Translate(), time, nullptr, position, {}, {1, 0, 0},
                                        {1, 0, 0}, nullptr, modifiers, QORMathTransformation(d * dx), 1));
    // The robot receives the handle and arguments just as from a real handle, so notifications,
    // origin and feedback take their usual path.
    HandleTranslate(handle, args.Get());
    *_pCurrentMovePosition = position;
    return 1;
  }

 protected:
  // Protected because the robot is reference counted: it goes away with its last reference and
  // cannot be deleted directly.
  ~QOR3DAppRemoteTestRobot() override = default;
};

// A text control, as the ones that record when an edit finished.
class QOR3DAppTestTextControl : public QOR3DAppVidCtlBase {
 public:
  // Moves the recorded end of the last edit into the past on the steady clock, so that a test
  // needs no waiting. The time is static and therefore shared by every text control.
  static void FinishEditingAgo(std::chrono::milliseconds ago) {
    _lastEditingFinished = std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - ago);
  }
  // Puts back the default time point, as if no edit had been recorded.
  static void Forget() { _lastEditingFinished = TimePoint(); }
};

// Fixture whose robot can be driven from the empty space. It holds three translation handles along
// x, y and z, with the indices 1, 2 and 3 that the left, middle and right buttons select in mode
// 1.
class QOR3DAppCtlRobotBaseRemoteTest : public QOR3DAppRobotTest {
 protected:
  void SetUp() override {
    QOR3DAppRobotTest::SetUp();
    // The fixture's robot is replaced by one that serves remote manipulation.
    robot->ReleaseDependents();
    // Both robot and remote refer to this one object: the first serves the inherited helpers, the
    // second reaches the members opened above. The handles are added after the swap so that they
    // belong to the new robot.
    remote = QORSmartPtr<QOR3DAppRemoteTestRobot>::Adopt(new QOR3DAppRemoteTestRobot(client.Get()));
    robot = remote;
    first = AddTranslation({1, 0, 0});
    second = AddTranslation({0, 1, 0});
    third = AddTranslation({0, 0, 1});
    // What the pointer meets in the empty space; a press on it is one the robot may take.
    background = viewer->GetVizViewer()->GetDefaultBackgroundIndicator();
    robot->SetViewpoint(viewer->GetMain3DViewpoint());
    // Without this, or a contextual decorator, the robot takes no remote interaction.
    robot->SetActivatable(1);
    // Navigation mode 1 plugs the robot for interactions without modifier key (mode 0: with Shift).
    QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::NavigationMode, 1);
    // Saving is what notifies the robot. As it is in mode 1 and has its viewpoint by now, it plugs
    // itself at this point, before a test begins.
    QOR3DAppVNavSettings::Save();
  }
  void TearDown() override {
    // The edit time and the window manager's viewer outlive a single test, so they are cleared
    // here for the next one.
    QOR3DAppTestTextControl::Forget();
    QORIAfrWindowManager::GetInstance()->SetViewer(nullptr);
    // The fixture's own references go before the inherited teardown takes the rest apart.
    first = second = third = nullptr;
    remote = nullptr;
    QOR3DAppRobotTest::TearDown();
  }
  // Forced by default in effect: the robot starts in mode 1, and setting the same mode without the
  // flag would plug nothing.
  void Plug(int mode = 1) { robot->SetRemoteManipulationMode(mode, true); }
  QOR3DAppMouseEditorWrapper* Wrapper() const { return robot->GetMouseEditorWrapper(); }
  // Requests the robot handed back to the platform's editors, as that editor's mouse device counts them.
  int Requests(QORViewer* v, QORMouseDeviceEditor::Request request) const {
    // The count only grows while the test runs, so tests take it beforehand and compare the
    // difference.
    return v->GetMouseDevice()->GetEditorRequestCount(request);
  }
  // Gives the names since the previous call and empties the client. All three lists are cleared
  // together so that their indices keep matching.
  std::vector<std::string> Received() {
    std::vector<std::string> names = client->names;
    client->names.clear();
    client->received.clear();
    client->senders.clear();
    return names;
  }
  // A remote drag with the button from (100, 100) by dx, in steps, in the empty space.
  void Drag(int button, float dx, int steps, unsigned int modifiers = 0) {
    // The button is left down when this helper returns, so that a test can look at the robot
    // during the drag; the caller releases it.
    ASSERT_EQ(session->PressMouse(100, 100, button, modifiers), 1);
    session->AdvanceTime(10);
    // The last step lands exactly on 100 + dx. With dx = 40 and two steps the pointer goes to 120
    // and then 140.
    for (int i = 1; i <= steps; ++i)
      ASSERT_EQ(session->MoveMouse(100 + dx * i / steps, 100, modifiers), 1);
  }

  // The same object as robot, so both have to be dropped before it can go away.
  QORSmartPtr<QOR3DAppRemoteTestRobot> remote;
  QORSmartPtr<QORV3DCtlHandleTranslation> first, second, third;
  QORIndicator* background = nullptr;
};

const std::string kBegin = "QOR3DAppCtlRobotBaseBeginDrag";
const std::string kDrag = "QOR3DAppTestRobotDrag";
const std::string kEnd = "QOR3DAppCtlRobotBaseEndDrag";

}  // namespace

TEST_F(QOR3DAppCtlRobotBaseRemoteTest, TheModePlugsAndUnplugsTheWrapperAndTheKeyboard) {
  EXPECT_EQ(robot->GetPluggedViewer(), viewer) << "the first settings update plugs a robot still in mode 1";
  // A second viewer standing for the window's own, to see that the robot serves both at the same
  // time.
  QORSmartPtr<QOR3DViewer> windows = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(200, 200));
  QORIAfrWindowManager::GetInstance()->SetViewer(windows.Get());
  robot->SetRemoteManipulationMode(2);
  EXPECT_EQ(robot->GetPluggedViewer(), viewer);
  EXPECT_EQ(robot->GetWindowViewer(), windows.Get());
  // The kind says under which modifier state the wrapper is plugged: 1 for navigation mode 0,
  // which needs Shift, and 0 otherwise. SetUp wrote mode 1, so 0 is expected here.
  const unsigned int kind = QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::NavigationMode) == 0 ? 1u : 0u;
  EXPECT_TRUE(viewer->IsMouseDeviceEditorPlugged(Wrapper(), kind));
  EXPECT_TRUE(windows->IsMouseDeviceEditorPlugged(Wrapper(), kind));
  EXPECT_EQ(robot->GetCallbackCount(), 2) << "the settings and the keyboard";

  // Mode 0 unplugs both viewers and drops the keyboard callback. The one on the settings remains,
  // which takes the count from 2 to 1.
  robot->SetRemoteManipulationMode(0);
  EXPECT_EQ(robot->GetPluggedViewer(), nullptr);
  EXPECT_FALSE(viewer->IsMouseDeviceEditorPlugged(Wrapper(), kind));
  EXPECT_FALSE(windows->IsMouseDeviceEditorPlugged(Wrapper(), kind));
  EXPECT_EQ(robot->GetCallbackCount(), 1) << "the keyboard is no longer followed";

  robot->SetRemoteManipulationMode(1);
  EXPECT_TRUE(viewer->IsMouseDeviceEditorPlugged(Wrapper(), kind));
  // Taken out without the robot knowing, so that the next calls show whether they plug again or
  // return early.
  viewer->RemoveMouseDeviceEditor(Wrapper());
  robot->SetRemoteManipulationMode(1);
  EXPECT_FALSE(viewer->IsMouseDeviceEditorPlugged(Wrapper(), kind)) << "the same mode plugs nothing";
  robot->SetRemoteManipulationMode(1, true);
  EXPECT_TRUE(viewer->IsMouseDeviceEditorPlugged(Wrapper(), kind)) << "forced, it plugs again";
}

TEST_F(QOR3DAppCtlRobotBaseRemoteTest, WithoutViewpointNothingIsPluggedAndASettingsUpdatePlugs) {
  // Starts from an unplugged robot, since SetUp has already plugged it. Without a viewpoint there
  // is no viewer to be found when the mode comes back.
  robot->SetRemoteManipulationMode(0);
  robot->SetViewpoint(nullptr);
  Plug();
  EXPECT_EQ(robot->GetPluggedViewer(), nullptr);
  robot->SetViewpoint(viewer->GetMain3DViewpoint());
  // NavigationMode 0 plugs for the kind 1, any other value for 0; an update re-plugs.
  QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::NavigationMode, 0);
  // The new navigation mode takes effect at the save, not at the write.
  QOR3DAppVNavSettings::Save();
  EXPECT_TRUE(viewer->IsMouseDeviceEditorPlugged(Wrapper(), 1));
  QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::NavigationMode, 1);
  QOR3DAppVNavSettings::Save();
  EXPECT_TRUE(viewer->IsMouseDeviceEditorPlugged(Wrapper(), 0));
  // Plugging for the new kind has to take the wrapper out of the old one, or the robot would
  // answer with and without Shift.
  EXPECT_FALSE(viewer->IsMouseDeviceEditorPlugged(Wrapper(), 1));
  robot->SetRemoteManipulationMode(0);
  QOR3DAppVNavSettings::Save();
  EXPECT_EQ(robot->GetPluggedViewer(), nullptr) << "mode 0 does not follow the settings";
}

TEST_F(QOR3DAppCtlRobotBaseRemoteTest, ARemoteDragMovesTheButtonsHandleAndEndsAtTheRelease) {
  Plug();
  // AddRef returns the count after adding, so one less is the count before; the Release that
  // follows restores it.
  const int before = robot->AddRef() - 1;
  robot->Release();
  // 40 pixels in two steps make two translations of 2 along x, hence the origin at 4.
  Drag(QORMouseDevice::LeftButton, 40, 2);
  EXPECT_EQ(robot->GetManipulatedIndex(), 1);
  EXPECT_EQ(remote->Priority().priority, 3) << "a remote press is under way";
  EXPECT_TRUE(robot->IsDragging() || robot->HasMoved());
  EXPECT_EQ(robot->GetOrigin(), QORMathPoint(4, 0, 0));
  // The sight line through the pressed pixel.
  QORMathPoint a, b;
  // Recomputed from the pixel of the press, not from the current pointer at 140, since the stored
  // line must still be that of the press.
  viewer->GetMain3DViewpoint()->ComputeModelFromPixel(QORMathPoint2Df(100, 100), a, b, 400, 300,
                                                      viewer->GetMMInSupportUnit(), 1.0f);
  EXPECT_EQ(remote->PressSightPoints()[0], a);
  EXPECT_EQ(remote->PressSightPoints()[1], b);

  session->AdvanceTime(10);
  ASSERT_EQ(session->ReleaseMouse(140, 100), 1);
  // One begin although there were two moves, and the end comes from the mouse release.
  EXPECT_EQ(Received(), (std::vector<std::string>{kBegin, kDrag, kDrag, kEnd}));
  EXPECT_EQ(remote->Priority().priority, 1);
  EXPECT_FALSE(robot->HasMoved());
  // Dropped at the release so that the next drag measures from its own press and does not jump by
  // the distance between the two.
  EXPECT_EQ(remote->CurrentMovePosition(), nullptr);
  EXPECT_EQ(robot->AddRef() - 1, static_cast<unsigned long>(before)) << "the robot took no reference of its own";
  robot->Release();

  // The middle button takes the second handle, along y: -20 pixels give -2, and the 4 along x from
  // the first drag stays.
  Drag(QORMouseDevice::MiddleButton, -20, 1);
  session->ReleaseMouse(80, 100, QORMouseDevice::MiddleButton);
  EXPECT_EQ(robot->GetManipulatedIndex(), 2);
  EXPECT_EQ(robot->GetOrigin(), QORMathPoint(4, -2, 0));
}

TEST_F(QOR3DAppCtlRobotBaseRemoteTest, WhichInteractionsTheRobotTakes) {
  Plug();
  QORSmartPtr<QORSelector> selector = QORSmartPtr<QORSelector>::Adopt(new QORSelector(nullptr, "Selector"));
  QORSmartPtr<QORManipulator> other = QORSmartPtr<QORManipulator>::Adopt(new QORManipulator(nullptr, "Part"));
  QORSmartPtr<QORIndicator> elsewhere = QORSmartPtr<QORIndicator>::Adopt(new QORIndicator(nullptr, "Elsewhere"));
  QORSmartPtr<QORPressEvent> press = QORSmartPtr<QORPressEvent>::Adopt(
      new QORPressEvent(viewer->GetMouseDevice(), QORMathPoint2Df(10, 10), 0, 1, 0, 0));
  // Which manipulator counts depends on the interaction. A press is judged by the first one: the
  // background and selectors are taken, other parts are not. A move with a button held is judged
  // by the second. Releases and moves without a button are taken whatever is under the pointer.
  const struct {
    const char* name;
    QORMouseInteraction_Id id;
    QORManipulator* first;
    QORManipulator* second;
    int mode;
  } rows[] = {
      {"a press in the empty space", QORMouseInteraction_PressLeft, background, nullptr, 1},
      {"a press on a selector", QORMouseInteraction_PressLeft, selector.Get(), nullptr, 1},
      {"a press on another manipulator", QORMouseInteraction_PressLeft, other.Get(), nullptr, 0},
      {"a press on another indicator", QORMouseInteraction_PressLeft, elsewhere.Get(), nullptr, 0},
      {"a press on nothing", QORMouseInteraction_PressLeft, nullptr, nullptr, 0},
      {"a move over a part", QORMouseInteraction_MoveLeft, nullptr, other.Get(), 0},
      {"a move with the indicator current", QORMouseInteraction_MoveLeft, nullptr, background, 1},
      {"a release", QORMouseInteraction_ReleaseLeft, nullptr, nullptr, 1},
      {"a move without button", QORMouseInteraction_MoveNoButton, other.Get(), other.Get(), 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(remote->EvaluateRemoteManipulationMode(row.id, press.Get(), row.first, row.second), row.mode);
  }
  // From here on the same press in the empty space is repeated, and it is the robot's state that
  // decides.
  robot->SetActivatable(0);
  EXPECT_EQ(remote->EvaluateRemoteManipulationMode(QORMouseInteraction_PressLeft, press.Get(), background, nullptr), 0)
      << "neither activatable nor on a contextual decorator";
  // A contextual decorator stands in for being activatable, which is still off.
  robot->SetOnContextualDecorator(1);
  EXPECT_EQ(remote->EvaluateRemoteManipulationMode(QORMouseInteraction_PressLeft, press.Get(), background, nullptr), 1);
  robot->SetVisibleFlag(0);
  EXPECT_EQ(remote->EvaluateRemoteManipulationMode(QORMouseInteraction_PressLeft, press.Get(), background, nullptr), 0)
      << "a hidden robot";
  robot->SetVisibleFlag(1);
  // Visible again and on a decorator, so the mode alone is what makes the last answer 0.
  robot->SetRemoteManipulationMode(0);
  EXPECT_EQ(remote->EvaluateRemoteManipulationMode(QORMouseInteraction_PressLeft, press.Get(), background, nullptr), 0);
}

TEST_F(QOR3DAppCtlRobotBaseRemoteTest, APressOnASelectorIsHandedToThePlatformEditorAndAHiddenHandleDeclines) {
  Plug();
  QORSmartPtr<QORSelector> selector = QORSmartPtr<QORSelector>::Adopt(new QORSelector(nullptr, "Selector"));
  const int activations = Requests(viewer, QORMouseDeviceEditor::ActivateAndBeginManipulateRequest);
  // The robot takes the press, hence the 1, but then passes it on, so the selector becomes the
  // current manipulator as it would without the robot.
  EXPECT_EQ(session->PressMouse(100, 100, QORMouseDevice::LeftButton, 0, selector.Get()), 1);
  EXPECT_EQ(Requests(viewer, QORMouseDeviceEditor::ActivateAndBeginManipulateRequest), activations + 1);
  EXPECT_EQ(viewer->GetMouseDevice()->GetCurrentManipulator(), selector.Get());
  session->ReleaseMouse(100, 100, QORMouseDevice::LeftButton, 0, selector.Get());

  // The left button selects this handle, so hiding it makes the test robot return no action and
  // the press is not taken.
  first->SetVisibleFlag(0);
  EXPECT_EQ(session->PressMouse(100, 100), 0)
      << "the button's handle is hidden: the viewer's own editor has the press";
  session->ReleaseMouse(100, 100);
  EXPECT_TRUE(Received().empty());
}

TEST_F(QOR3DAppCtlRobotBaseRemoteTest, ADragRightAfterATextEditIsRefused) {
  Plug();
  // An edit that ended 50 ms ago blocks the press and one that ended 110 ms ago does not; the
  // limit lies between the two.
  const struct {
    const char* name;
    int agoMs;
    int taken;
  } rows[] = {{"just after", 50, 0}, {"a little later", 110, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Measured on the real steady clock and not on the session's time, so running time adds to the
    // age. The 50 ms row leaves some room for that.
    QOR3DAppTestTextControl::FinishEditingAgo(std::chrono::milliseconds(row.agoMs));
    EXPECT_EQ(session->PressMouse(100, 100), row.taken);
    QOR3DAppTestTextControl::Forget();
    session->ReleaseMouse(100, 100);
  }
}

TEST_F(QOR3DAppCtlRobotBaseRemoteTest, AClickInTheEmptySpaceIsHandedBackToThePlatform) {
  Plug();
  // The hold time separates a click from a press that was merely held: 499 ms still activates, 500
  // ms does not. Ctrl suppresses the activation even for a short click.
  const struct {
    const char* name;
    int holdMs;
    bool ctrl;
    int activations;
  } rows[] = {{"a click", 499, false, 1}, {"a slow click", 500, false, 0}, {"a click with Ctrl held", 100, true, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const int before = Requests(viewer, QORMouseDeviceEditor::ActivateAndBeginManipulateRequest);
    const int ends = Requests(viewer, QORMouseDeviceEditor::EndPlugedActionRequest);
    // Ctrl goes down before the button and comes up after it, so it is held for the whole click.
    if (row.ctrl) session->PressKey(QORKeyboardDevice::KeyControl);
    ASSERT_EQ(session->PressMouse(100, 100), 1);
    session->AdvanceTime(row.holdMs);
    ASSERT_EQ(session->ReleaseMouse(100, 100), 1);
    if (row.ctrl) session->ReleaseKey(QORKeyboardDevice::KeyControl);
    EXPECT_EQ(Requests(viewer, QORMouseDeviceEditor::ActivateAndBeginManipulateRequest), before + row.activations);
    // The end request is sent once in every row, also when no activation was handed back.
    EXPECT_EQ(Requests(viewer, QORMouseDeviceEditor::EndPlugedActionRequest), ends + 1);
  }
  EXPECT_TRUE(Received().empty()) << "a click moves nothing";
}

TEST_F(QOR3DAppCtlRobotBaseRemoteTest, AShortRightClickOpensTheContextualMenuARightDragDoesNot) {
  Plug();
  QORMouseDevice* mouse = viewer->GetMouseDevice();
  ASSERT_EQ(session->PressMouse(100, 100, QORMouseDevice::RightButton), 1);
  session->AdvanceTime(100);
  // The pointer is elsewhere at the release, but no move event came in between, so this is still a
  // click. The menu has to open at the release position (120, 90) and not at the press.
  ASSERT_EQ(session->ReleaseMouse(120, 90, QORMouseDevice::RightButton), 1);
  EXPECT_EQ(mouse->GetContextualMenuCount(), 1);
  int x = 0, y = 0;
  mouse->GetContextualMenuPosition(x, y);
  EXPECT_EQ(x, 120);
  EXPECT_EQ(y, 90);

  Drag(QORMouseDevice::RightButton, 30, 1);
  session->ReleaseMouse(130, 100, QORMouseDevice::RightButton);
  // Still the one menu from the click above, since a right button that has dragged must not open
  // another.
  EXPECT_EQ(mouse->GetContextualMenuCount(), 1);
  EXPECT_EQ(robot->GetOrigin(), QORMathPoint(0, 0, 3)) << "the right button drags the third handle";
  EXPECT_EQ(Received(), (std::vector<std::string>{kBegin, kDrag, kEnd}));
}

TEST_F(QOR3DAppCtlRobotBaseRemoteTest, LettingGoOfTheModifierEndsTheRemoteManipulation) {
  // In navigation mode 0 the robot is driven with Shift held.
  QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::NavigationMode, 0);
  QOR3DAppVNavSettings::Save();
  Plug();
  // The robot is plugged for the Shift kind alone, so a plain press goes past it.
  EXPECT_EQ(session->PressMouse(100, 100), 0) << "without Shift";
  session->ReleaseMouse(100, 100);
  // The keyboard state and the modifiers of the mouse events are separate inputs, so Shift is
  // given to both.
  session->SetModifierKeys(QORDeviceEvent::ShiftMask);
  Drag(QORMouseDevice::LeftButton, 20, 1, QORDeviceEvent::ShiftMask);
  EXPECT_EQ(Received(), (std::vector<std::string>{kBegin, kDrag})) << "holding it ends nothing";
  // The mouse button is still down. Releasing Shift has to finish the manipulation by itself, with
  // the end notification, the priority and the moved flag all put back.
  session->SetModifierKeys(0);
  EXPECT_EQ(Received(), (std::vector<std::string>{kEnd}));
  EXPECT_EQ(remote->Priority().priority, 1);
  EXPECT_FALSE(robot->HasMoved());
  // A second report of no modifiers finds nothing under way, so the end is not sent twice.
  session->SetModifierKeys(0);
  EXPECT_TRUE(Received().empty());
}

TEST_F(QOR3DAppCtlRobotBaseRemoteTest, InPositionModeHoveringHighlightsTheHandleUnderThePointer) {
  Plug(2);
  robot->calls.clear();
  EXPECT_EQ(session->MoveMouse(50, 50), 1);
  EXPECT_EQ(robot->GetManipulatedIndex(), 1);
  // Each of the three handles is first left, then the one under the pointer is entered, so a
  // highlight from an earlier position cannot remain.
  EXPECT_EQ(robot->calls, (std::vector<std::string>{"ManageEntryLeave Leave", "ManageEntryLeave Leave",
                                                    "ManageEntryLeave Leave", "ManageEntryLeave Entry"}));
  EXPECT_EQ(Requests(viewer, QORMouseDeviceEditor::MoveMoveoverOrPreactivateRequest), 1)
      << "the platform still preactivates what is pointed";
  robot->calls.clear();
  // x = 300 lies in the right half, where the test robot names no handle: the three leaves still
  // come, without an entry.
  session->MoveMouse(300, 50);
  EXPECT_EQ(robot->GetManipulatedIndex(), -1);
  EXPECT_EQ(robot->calls.size(), 3u) << "nothing to highlight on the right";
}

TEST_F(QOR3DAppCtlRobotBaseRemoteTest, InteractionsOfAQUVViewerGoToTheWindowViewer) {
  QORSmartPtr<QOR3DViewer> windows = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(200, 200));
  QORIAfrWindowManager::GetInstance()->SetViewer(windows.Get());
  Plug();
  // From now on the viewer counts as a frame whose interactions belong to the window viewer.
  viewer->SetQUVViewer(true);
  EXPECT_EQ(session->PressMouse(100, 100), 0)
      << "the frame's left button is not the robot's";
  session->ReleaseMouse(100, 100);
  // Counted on the window viewer's device, where the requests of the click are expected to arrive.
  const int activations = Requests(windows.Get(), QORMouseDeviceEditor::ActivateAndBeginManipulateRequest);
  const int ends = Requests(windows.Get(), QORMouseDeviceEditor::EndPlugedActionRequest);
  EXPECT_EQ(session->PressMouse(100, 100, QORMouseDevice::RightButton), 1);
  EXPECT_EQ(session->ReleaseMouse(100, 100, QORMouseDevice::RightButton), 1);
  EXPECT_EQ(Requests(windows.Get(), QORMouseDeviceEditor::ActivateAndBeginManipulateRequest), activations + 1);
  EXPECT_EQ(Requests(windows.Get(), QORMouseDeviceEditor::EndPlugedActionRequest), ends + 1);
  // The right click was passed on as an activation, so unlike in an ordinary viewer it opens no
  // menu on the frame.
  EXPECT_EQ(viewer->GetMouseDevice()->GetContextualMenuCount(), 0);
  // With this state set, the left button that was declined above is taken again.
  viewer->SetQUVInteractionState(1);
  EXPECT_EQ(session->PressMouse(100, 100), 1)
      << "while the frame holds its viewer, the device test fails and the robot takes it as usual";
  session->ReleaseMouse(100, 100);
}

TEST_F(QOR3DAppCtlRobotBaseRemoteTest, MotionEventsAreReadWithTheirRecordedPositionDuringAReplay) {
  QORSmartPtr<QORMotionEvent> motion = QORSmartPtr<QORMotionEvent>::Adopt(
      new QORMotionEvent(viewer->GetMouseDevice(), QORMathPoint2Df(10, 20), -1, 1, QORDeviceEvent::CtrlMask, 77));
  // Differs from the event's own position, so the checks can tell which of the two was read.
  motion->SetRecordedPosition(QORMathPoint2Df(30, 40));
  unsigned int time = 0;
  QORMathPoint2Df position;
  // Started at -1, a value the checks below do not expect, so an output left unwritten would show.
  int modifiers = -1, state = -1;
  robot->RecoverVisuInfoFromNotif(motion.Get(), time, position, modifiers, state);
  EXPECT_EQ(time, 77u);
  EXPECT_EQ(position, QORMathPoint2Df(10, 20));
  EXPECT_EQ(state, 1);
  // Compared with the modifiers the device reports, not with the Ctrl given to the event.
  EXPECT_EQ(modifiers, static_cast<int>(viewer->GetMouseDevice()->getGeneralModifiers()));
  ASSERT_NE(remote->CurrentMovePosition(), nullptr);
  // There was no stored position before, so the first reading creates it from the event.
  EXPECT_EQ(*remote->CurrentMovePosition(), QORMathPoint2Df(10, 20));

  // The replay state belongs to the shared main record, so it is switched off right after the one
  // call that needs it.
  QORRecord::GetMain()->SetReplay(1);
  robot->RecoverVisuInfoFromNotif(motion.Get(), time, position, modifiers, state);
  QORRecord::GetMain()->SetReplay(0);
  EXPECT_EQ(position, QORMathPoint2Df(30, 40));

  QORSmartPtr<QORPressEvent> press = QORSmartPtr<QORPressEvent>::Adopt(
      new QORPressEvent(viewer->GetMouseDevice(), QORMathPoint2Df(1, 2), 0, 1, 0, 5));
  QORCheckLog::Clear();
  // A press is not a motion event: the call reports a failed check and returns without touching
  // its outputs, which still hold the values of the replayed reading.
  robot->RecoverVisuInfoFromNotif(press.Get(), time, position, modifiers, state);
  EXPECT_EQ(QORCheckLog::Count(), 1);
  ASSERT_EQ(QORCheckLog::Count("pVueNotification"), 1);
  EXPECT_EQ(QORCheckLog::Reports()[0].file, "QOR3DAppCtlRobotBase");
  EXPECT_EQ(time, 77u) << "outputs unchanged";
  EXPECT_EQ(position, QORMathPoint2Df(30, 40));
}

TEST_F(QOR3DAppCtlRobotBaseRemoteTest, AViewerThatDiesUnderThePluggedRobotIsForgotten) {
  // A local viewer that hides the fixture's handle of the same name. The robot has to look through
  // it before it is plugged, so that this is the viewer it holds.
  QOR3DViewer* second = session->CreateViewer(300, 200);
  robot->SetViewpoint(second->GetMain3DViewpoint());
  Plug();
  ASSERT_EQ(robot->GetPluggedViewer(), second);
  // Destroys the viewer while the robot is still plugged into it and follows its keyboard.
  session->DestroyFrame();
  // Unplugging would normally go to the viewer; here the robot must already have forgotten it.
  robot->SetRemoteManipulationMode(0);
  EXPECT_EQ(robot->GetPluggedViewer(), nullptr);
  // The robot is taken down inside the test, with both references dropped, so that its destruction
  // is also exercised after the viewer has gone.
  robot->ReleaseDependents();
  robot = nullptr;
  remote = nullptr;
  SUCCEED() << "nothing reached the dead viewer or its keyboard";
}
