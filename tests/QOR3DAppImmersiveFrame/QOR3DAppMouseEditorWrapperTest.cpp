// The mouse-editor wrapper: forwarding the viewer's questions to its owner, running each selected action once,
// the robot owner's visibility and right-button tests, and an owner's life that the wrapper never extends.
#include "QOR3DAppMouseEditorWrapper.h"

#include "QOR3DAppSessionTest.h"
#include "QOR3DAppTestTranslatorRobot.h"
#include "QORFillDictionary.h"
#include "QORManipulator.h"
#include "QORMotionEvent.h"
#include "QORMouseDevice.h"
#include "QORMouseDeviceEditor.h"
#include "QORPressEvent.h"
#include "QORReleaseEvent.h"
#include "QORV3DWidget.h"
#include "QORVar.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// Exercises the wrapper from two sides: some tests call its selection, run and priority methods
// directly, others plug it into the session's viewer and send mouse input. The owner template
// hands over a selector and a priority getter as member pointers and logs the ids asked and the
// actions run, so a refusal by the wrapper can be told from one by the owner. Calls go in pairs: a
// selection leaves the owner's action pending and answers the wrapper's own Action, which runs it
// once. Robot owners add checks before the selector, and reference counts show when the owner is
// held.
typedef QOR3DAppMouseEditorWrapper Wrapper;

// What an owner saw: the ids its selector was asked for and the actions that ran.
struct QOR3DAppTestOwnerLog {
  // One executed action. The pointers are plain copies kept for comparison with what the test
  // passed in; they hold no reference and should not be followed after the input is gone.
  struct Run {
    std::string action;
    std::string eventClass;
    void* data = nullptr;
    QORManipulator* first = nullptr;
    QORManipulator* second = nullptr;
    unsigned long ownerRefs = 0;
  };
  // Ids are logged whether or not the owner takes them, so this list can be longer than runs. Its
  // size tells if the selector was reached at all.
  std::vector<int> asked;
  std::vector<Run> runs;
};

// The members an owner hands to its wrapper, on any base: the selector answers RunPress for the
// presses, RunDrag for moves with a button and RunRelease for the releases it is told to take.
template <class Base>
class QOR3DAppTestOwnerOf : public Base {
 public:
  QORIMouseEditor::Action Select(QORMouseInteraction_Id id, QORNotification*, void*, QORManipulator*,
                                 QORManipulator*) {
    log.asked.push_back(id);
    // Being present in the map is what counts, not the stored bool: an id mapped to false would
    // still be taken. To make an owner decline an id, leave it out.
    if (!takes.count(id)) return nullptr;
    // The range test relies on the press ids lying side by side from left to right, with the
    // middle button between them. The release test below relies on the same order.
    if (id >= QORMouseInteraction_PressLeft && id <= QORMouseInteraction_PressRight)
      return static_cast<QORIMouseEditor::Action>(&QOR3DAppTestOwnerOf::RunPress);
    if (id >= QORMouseInteraction_ReleaseLeft && id <= QORMouseInteraction_ReleaseRight)
      return static_cast<QORIMouseEditor::Action>(&QOR3DAppTestOwnerOf::RunRelease);
    // A taken id that is neither a press nor a release ends here, including the move without a
    // button, which the robot test takes too.
    return static_cast<QORIMouseEditor::Action>(&QOR3DAppTestOwnerOf::RunDrag);
  }
  int RunPress(QORNotification* n, void* data, QORManipulator* first, QORManipulator* second) {
    // The three actions return different numbers, 11, 12 and 13, so a test that calls the
    // wrapper's Action directly can see from the result which one ran, and that the result is
    // passed through unchanged.
    return Ran("press", n, data, first, second, 11);
  }
  int RunDrag(QORNotification* n, void* data, QORManipulator* first, QORManipulator* second) {
    return Ran("drag", n, data, first, second, 12);
  }
  int RunRelease(QORNotification* n, void* data, QORManipulator* first, QORManipulator* second) {
    return Ran("release", n, data, first, second, 13);
  }
  // The getter returns a reference to the member, and tests change that member after the wrapper
  // exists. A wrapper that read it once at construction would miss such a change.
  const QORIMouseEditor::InteractorPriority& GetPriority() { return priority; }

  // The wrapper as the owner makes it: with its selector and, unless told otherwise, its getter.
  QORSmartPtr<Wrapper> MakeWrapper(bool withGetter = true) {
    // The wrapper is given the bare owner pointer. Later tests check that this adds no reference,
    // so the owner's life stays with the test's own smart pointer.
    return QORSmartPtr<Wrapper>::Adopt(
        new Wrapper(this, static_cast<Wrapper::ActionSelector>(&QOR3DAppTestOwnerOf::Select),
                    withGetter ? static_cast<Wrapper::PriorityGetter>(&QOR3DAppTestOwnerOf::GetPriority) : nullptr));
  }

  std::map<int, bool> takes;
  // The value (0, 0) is also what the wrapper reports without a getter or an owner. A test that
  // must tell the two cases apart therefore sets something else, such as (7, 3).
  QORIMouseEditor::InteractorPriority priority{0, 0};
  QOR3DAppTestOwnerLog log;

 private:
  int Ran(const char* action, QORNotification* n, void* data, QORManipulator* first, QORManipulator* second,
          int result) {
    QOR3DAppTestOwnerLog::Run run;
    run.action = action;
    run.eventClass = n ? n->IsA() : "";
    run.data = data;
    run.first = first;
    run.second = second;
    // The count is read while the action is running, which is the one moment the wrapper is
    // expected to hold the owner. The explicit this-> is needed because the method comes from the
    // template's base class.
    run.ownerRefs = this->GetRefCount();
    log.runs.push_back(run);
    return result;
  }
};

// An owner that is no robot.
class QOR3DAppTestOwner : public QOR3DAppTestOwnerOf<QORBaseUnknown> {};

// A robot owner: a test robot on the real robot base, whose meta-class is thus a kind of
// "QOR3DAppCtlRobotBase".
class QOR3DAppTestRobot : public QOR3DAppTestOwnerOf<QOR3DAppTestTranslatorRobot> {
 public:
  // The meta-class is registered under the test robot's own, which puts it below the robot base in
  // the chain that IsAKindOf climbs. The static local makes the retrieval happen once, and
  // GetMetaObject must return this object for an instance to report the class.
  static QORMetaObject* MetaObject() {
    static QORMetaObject* const meta =
        fct_RetrieveMetaObject("QOR3DAppTestRobot", QORMetaImplementation, QOR3DAppTestTranslatorRobot::MetaObject(),
                               QORNull, "QOR3DAppImmersiveFrameTests", sizeof(QOR3DAppTestRobot));
    return meta;
  }
  QORMetaObject* GetMetaObject() const override { return MetaObject(); }
};

// The wrapper's answer is its own Action, which the viewer calls on the editor.
const QORIMouseEditor::Action kWrapperAction = static_cast<QORIMouseEditor::Action>(&Wrapper::Action);

class QOR3DAppMouseEditorWrapperTest : public QOR3DAppSessionTest {
 protected:
  // The base set-up comes first because it provides the session used here. A failed ASSERT in
  // SetUp keeps the test body from running, so the tests can use viewer without checking it for
  // null.
  void SetUp() override {
    QOR3DAppSessionTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
    viewer = session->CreateViewer(400.0f, 300.0f);
    ASSERT_NE(viewer, nullptr);
  }
  QORMouseDevice* Mouse() const { return viewer->GetMouseDevice(); }
  // A device event of the kind asked, on device (null: an event without device).
  static QORSmartPtr<QORNotification> Event(const char* kind, QORDevice* device, int button) {
    const QORMathPoint2Df at(10.0f, 20.0f);
    if (std::string(kind) == "press")
      return QORSmartPtr<QORNotification>::Adopt(new QORPressEvent(device, at, button, 1 << button, 0, 5));
    if (std::string(kind) == "release")
      return QORSmartPtr<QORNotification>::Adopt(new QORReleaseEvent(device, at, button, 0, 0, 5));
    return QORSmartPtr<QORNotification>::Adopt(new QORMotionEvent(device, at, button, 1 << button, 0, 5));
  }

  QOR3DViewer* viewer = nullptr;
};

}  // namespace

TEST_F(QOR3DAppMouseEditorWrapperTest, IsItsOwnMouseEditorForThePlatform) {
  QORSmartPtr<QOR3DAppTestOwner> owner = QORSmartPtr<QOR3DAppTestOwner>::Adopt(new QOR3DAppTestOwner());
  QORSmartPtr<Wrapper> wrapper = owner->MakeWrapper();
  EXPECT_STREQ(wrapper->IsA(), "QOR3DAppMouseEditorWrapper");
  EXPECT_STREQ(Wrapper::ClassName(), "QOR3DAppMouseEditorWrapper");
  EXPECT_TRUE(wrapper->IsAKindOf("QORExtIMouseEditor"));
  EXPECT_EQ(Wrapper::MetaObject()->GetBaseMetaObject(), QORExtIMouseEditor::MetaObject());
  EXPECT_EQ(Wrapper::MetaObject()->GetKind(), QORMetaImplementation);
  EXPECT_STREQ(Wrapper::MetaObject()->GetExtendedClassName(), "QORNull");
  EXPECT_STREQ(Wrapper::MetaObject()->GetModuleName(), "QOR3DAppImmersiveDialog");
  EXPECT_EQ(Wrapper::ClassId(), Wrapper::MetaObject()->GetClassId());
  EXPECT_EQ(Wrapper::CreateItself(), nullptr);

  // QueryInterface hands out a raw pointer with one reference added. The count is compared with
  // this starting value, and the extra reference has to be released by hand because no smart
  // pointer takes it over.
  const unsigned long refs = wrapper->GetRefCount();
  void* served = nullptr;
  ASSERT_EQ(wrapper->QueryInterface(IID_QORIMouseEditor, &served), S_OK);
  EXPECT_EQ(served, static_cast<QORIMouseEditor*>(wrapper.Get()));
  EXPECT_EQ(wrapper->GetRefCount(), refs + 1);
  static_cast<QORIMouseEditor*>(served)->Release();

  int rows = 0;
  // The rows are counted rather than merely found: the total must be exactly 1, so a missing
  // registration fails, and so does a duplicate or a second interface registered for the wrapper.
  for (const QORDictionaryRow& row : QORObjectDictionary::Rows("QOR3DAppImmersiveDialog"))
    if (row.kind == QORDictionaryKind::InterfaceImplementation && row.implementation == Wrapper::MetaObject()) {
      ++rows;
      EXPECT_EQ(row.interfaceMeta, QORIMouseEditor::MetaObject());
    }
  EXPECT_EQ(rows, 1);
}

TEST_F(QOR3DAppMouseEditorWrapperTest, PluggedIntoAViewerItRunsWhatTheOwnerSelects) {
  QORSmartPtr<QOR3DAppTestOwner> owner = QORSmartPtr<QOR3DAppTestOwner>::Adopt(new QOR3DAppTestOwner());
  QORSmartPtr<Wrapper> wrapper = owner->MakeWrapper();
  // The left release and the move without a button are left out, so two rows of the table below
  // show a declined interaction between accepted ones.
  owner->takes = {{QORMouseInteraction_PressLeft, true},
                  {QORMouseInteraction_MoveLeft, true},
                  {QORMouseInteraction_PressRight, true},
                  {QORMouseInteraction_ReleaseRight, true}};
  ASSERT_EQ(viewer->AddMouseDeviceEditor(wrapper.Get(), 0), S_OK);
  QORSmartPtr<QORManipulator> pointed = QORSmartPtr<QORManipulator>::Adopt(new QORManipulator());

  // No right-button test for an owner that is not a robot, and every id reaches the selector.
  const struct {
    const char* name;
    // The inputs are stored as functions because they must be sent one by one in table order. The
    // rows build on each other: the same MoveMouse call is a left move while the left button is
    // down and a move without button after its release.
    std::function<int()> input;
    int id;
    int taken;  // what the device reports: 1 when the wrapper took it
    const char* action;
    const char* eventClass;
  } rows[] = {
      {"left press", [&] { return session->PressMouse(5, 5, QORMouseDevice::LeftButton, 0, pointed.Get()); },
       QORMouseInteraction_PressLeft, 1, "press", "QORPressEvent"},
      {"left drag", [&] { return session->MoveMouse(8, 9, 0, pointed.Get()); }, QORMouseInteraction_MoveLeft, 1,
       "drag", "QORMotionEvent"},
      {"left release, not taken",
       [&] { return session->ReleaseMouse(8, 9, QORMouseDevice::LeftButton, 0, pointed.Get()); },
       QORMouseInteraction_ReleaseLeft, 0, nullptr, nullptr},
      {"move without button, not taken", [&] { return session->MoveMouse(9, 9); }, QORMouseInteraction_MoveNoButton, 0,
       nullptr, nullptr},
      {"right press", [&] { return session->PressMouse(9, 9, QORMouseDevice::RightButton); },
       QORMouseInteraction_PressRight, 1, "press", "QORPressEvent"},
      {"right release", [&] { return session->ReleaseMouse(9, 9, QORMouseDevice::RightButton); },
       QORMouseInteraction_ReleaseRight, 1, "release", "QORReleaseEvent"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const size_t runsBefore = owner->log.runs.size();
    EXPECT_EQ(row.input(), row.taken);
    ASSERT_FALSE(owner->log.asked.empty());
    EXPECT_EQ(owner->log.asked.back(), row.id);
    if (!row.action) {
      // A declined row must leave the run log as it was. The loop then moves on, since action and
      // eventClass are null for such a row and there is no new run to compare them with.
      EXPECT_EQ(owner->log.runs.size(), runsBefore);
      continue;
    }
    ASSERT_EQ(owner->log.runs.size(), runsBefore + 1);
    EXPECT_EQ(owner->log.runs.back().action, row.action);
    EXPECT_EQ(owner->log.runs.back().eventClass, row.eventClass);
    EXPECT_FALSE(wrapper->HasPendingAction());
  }
  // Six rows give six entries, so the viewer's one interaction leads to one question to the owner.
  // A wrapper that asked again when running the action would make this number larger.
  EXPECT_EQ(owner->log.asked.size(), std::size(rows));
  // The manipulator under the pointer came along as the first one.
  EXPECT_EQ(owner->log.runs.front().first, pointed.Get());
}

TEST_F(QOR3DAppMouseEditorWrapperTest, EachSelectedActionRunsOnceWithTheArgumentsOfItsRun) {
  QORSmartPtr<QOR3DAppTestOwner> owner = QORSmartPtr<QOR3DAppTestOwner>::Adopt(new QOR3DAppTestOwner());
  QORSmartPtr<Wrapper> wrapper = owner->MakeWrapper();
  owner->takes = {{QORMouseInteraction_ReleaseMiddle, true}};
  // This holds a release event, matching the ReleaseMiddle id asked for below. The wrapper's owner
  // is no robot, so its device is not tested on the way to the selector.
  QORSmartPtr<QORNotification> press = Event("release", Mouse(), 1);
  QORSmartPtr<QORManipulator> first = QORSmartPtr<QORManipulator>::Adopt(new QORManipulator());
  QORSmartPtr<QORManipulator> second = QORSmartPtr<QORManipulator>::Adopt(new QORManipulator());
  int data = 0;

  EXPECT_EQ(wrapper->GetActionForInteraction(QORMouseInteraction_ReleaseMiddle, press.Get(), &data, first.Get(),
                                             second.Get()),
            kWrapperAction);
  EXPECT_TRUE(wrapper->HasPendingAction());
  EXPECT_TRUE(owner->log.runs.empty());  // selecting runs nothing
  EXPECT_EQ(wrapper->Action(press.Get(), &data, first.Get(), second.Get()), 13);
  ASSERT_EQ(owner->log.runs.size(), 1u);
  EXPECT_EQ(owner->log.runs[0].data, &data);
  EXPECT_EQ(owner->log.runs[0].first, first.Get());
  EXPECT_EQ(owner->log.runs[0].second, second.Get());
  // The first run used up the pending action, so a repeated call returns 0 and reaches no owner
  // method. The run count staying at 1 confirms it.
  EXPECT_EQ(wrapper->Action(press.Get(), &data, first.Get(), second.Get()), 0);
  EXPECT_EQ(owner->log.runs.size(), 1u);

  // A declined interaction forgets what an earlier one selected and nobody ran.
  EXPECT_EQ(wrapper->GetActionForInteraction(QORMouseInteraction_ReleaseMiddle, press.Get(), nullptr, nullptr,
                                             nullptr),
            kWrapperAction);
  EXPECT_EQ(wrapper->GetActionForInteraction(QORMouseInteraction_PressLeft, press.Get(), nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_FALSE(wrapper->HasPendingAction());
  EXPECT_EQ(wrapper->Action(press.Get(), nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(owner->log.runs.size(), 1u);
}

TEST_F(QOR3DAppMouseEditorWrapperTest, MissingOwnerSelectorOrGetterYieldNoActionAndTheDefaultPriority) {
  QORSmartPtr<QOR3DAppTestOwner> owner = QORSmartPtr<QOR3DAppTestOwner>::Adopt(new QOR3DAppTestOwner());
  owner->takes = {{QORMouseInteraction_PressLeft, true}};
  owner->priority = QORIMouseEditor::InteractorPriority(7, 3);
  QORSmartPtr<QORNotification> press = Event("press", Mouse(), 0);

  // The getter and the selector fail separately. Without a selector the priority is still (7, 3)
  // but nothing acts; without a getter the action still runs at priority (0, 0); without an owner
  // both are lost.
  const struct {
    const char* name;
    bool owner, selector, getter;
    bool acts;
    QORIMouseEditor::InteractorPriority priority;
  } rows[] = {
      {"all three", true, true, true, true, {7, 3}},
      {"no priority getter", true, true, false, true, {0, 0}},
      {"no selector", true, false, true, false, {7, 3}},
      {"no owner", false, true, true, false, {0, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A new wrapper for each row keeps a pending action of one row from reaching the next. All
    // rows with an owner share the same one.
    QORSmartPtr<Wrapper> wrapper = QORSmartPtr<Wrapper>::Adopt(new Wrapper(
        row.owner ? owner.Get() : nullptr,
        row.selector ? static_cast<Wrapper::ActionSelector>(&QOR3DAppTestOwner::Select) : nullptr,
        row.getter ? static_cast<Wrapper::PriorityGetter>(&QOR3DAppTestOwner::GetPriority) : nullptr));
    EXPECT_EQ(wrapper->GetPriority(), row.priority);
    EXPECT_EQ(wrapper->GetActionForInteraction(QORMouseInteraction_PressLeft, press.Get(), nullptr, nullptr, nullptr),
              row.acts ? kWrapperAction : nullptr);
    // Action is called even when the selection was refused. It must then return 0 instead of
    // calling through an empty pointer, while the rows that act return 11 from RunPress.
    EXPECT_EQ(wrapper->Action(press.Get(), nullptr, nullptr, nullptr), row.acts ? 11 : 0);
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppMouseEditorWrapperTest, TheViewerReadsTheOwnersPriorityAtEachInteraction) {
  QORSmartPtr<QOR3DAppTestOwner> low = QORSmartPtr<QOR3DAppTestOwner>::Adopt(new QOR3DAppTestOwner());
  QORSmartPtr<QOR3DAppTestOwner> high = QORSmartPtr<QOR3DAppTestOwner>::Adopt(new QOR3DAppTestOwner());
  low->priority = QORIMouseEditor::InteractorPriority(1, 0);
  high->priority = QORIMouseEditor::InteractorPriority(2, 0);
  for (QOR3DAppTestOwner* o : {low.Get(), high.Get()}) o->takes = {{QORMouseInteraction_PressLeft, true}};
  QORSmartPtr<Wrapper> lowWrapper = low->MakeWrapper();
  QORSmartPtr<Wrapper> highWrapper = high->MakeWrapper();
  viewer->AddMouseDeviceEditor(lowWrapper.Get(), 0);
  viewer->AddMouseDeviceEditor(highWrapper.Get(), 0);

  EXPECT_EQ(session->PressMouse(1, 1), 1);
  EXPECT_EQ(high->log.runs.size(), 1u);
  // This must be checked before the release that follows. Neither owner takes the left release, so
  // the viewer may go on to ask the low one and fill its log.
  EXPECT_TRUE(low->log.asked.empty());
  session->ReleaseMouse(1, 1);

  // The low owner raises its level, as a robot does from a remote press to its release.
  low->priority = QORIMouseEditor::InteractorPriority(3, 0);
  EXPECT_EQ(session->PressMouse(1, 1), 1);
  EXPECT_EQ(low->log.runs.size(), 1u);
  EXPECT_EQ(high->log.runs.size(), 1u);
}

TEST_F(QOR3DAppMouseEditorWrapperTest, ARobotOwnerLetsThroughOnlyWhenVisibleAndTheRightButtonMayManipulate) {
  QORSmartPtr<QOR3DAppTestRobot> robot = QORSmartPtr<QOR3DAppTestRobot>::Adopt(new QOR3DAppTestRobot());
  ASSERT_TRUE(robot->IsAKindOf("QOR3DAppCtlRobotBase"));
  QORSmartPtr<Wrapper> wrapper = robot->MakeWrapper();
  // The ids cover the interactions of the rows below. As the owner would take them all, a null
  // answer can only come from the wrapper's own tests, and a pending action is expected exactly
  // when the selector was asked.
  for (int id : {1, 2, 3, 8, 9, 11, 15, 17}) robot->takes[id] = true;
  // A second device with the flag off stands beside the viewer's own mouse. The table can thus
  // switch between allowing and refusing by choosing the device, without changing the viewer's
  // mouse between rows.
  QORSmartPtr<QORMouseDevice> refusing = QORSmartPtr<QORMouseDevice>::Adopt(new QORMouseDevice());
  refusing->SetRightButtonManipulationFlag(false);

  enum DeviceKind { NoDevice, Allowing, Refusing };
  const struct {
    const char* name;
    bool visible;
    QORMouseInteraction_Id id;
    const char* event;  // "press", "release", "move" or "" for no notification
    DeviceKind device;
    bool asked;  // whether the selector was reached
  } rows[] = {
      {"hidden: left press", false, QORMouseInteraction_PressLeft, "press", Allowing, false},
      {"hidden: move", false, QORMouseInteraction_MoveLeft, "move", Allowing, false},
      {"hidden: right press", false, QORMouseInteraction_PressRight, "press", Allowing, false},
      {"hidden: release", false, QORMouseInteraction_ReleaseLeft, "release", Allowing, false},
      {"right press without device", true, QORMouseInteraction_PressRight, "press", NoDevice, false},
      {"right press without notification", true, QORMouseInteraction_PressRight, "", NoDevice, false},
      {"right press from a move event", true, QORMouseInteraction_PressRight, "move", Allowing, false},
      {"right press, device refusing", true, QORMouseInteraction_PressRight, "press", Refusing, false},
      {"right press, device allowing", true, QORMouseInteraction_PressRight, "press", Allowing, true},
      {"right release without device", true, QORMouseInteraction_ReleaseRight, "release", NoDevice, false},
      {"right release, device refusing", true, QORMouseInteraction_ReleaseRight, "release", Refusing, false},
      {"right release, device allowing", true, QORMouseInteraction_ReleaseRight, "release", Allowing, true},
      {"left press without device: no device test", true, QORMouseInteraction_PressLeft, "press", NoDevice, true},
      {"middle press, device refusing: no device test", true, QORMouseInteraction_PressMiddle, "press", Refusing,
       true},
      {"right move, device refusing: no device test", true, QORMouseInteraction_MoveRight, "move", Refusing, true},
      {"move without button or notification", true, QORMouseInteraction_MoveNoButton, "", NoDevice, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    robot->SetVisibleFlag(row.visible ? 1 : 0);
    QORDevice* device = row.device == Allowing ? static_cast<QORDevice*>(Mouse())
                        : row.device == Refusing ? static_cast<QORDevice*>(refusing.Get())
                                                 : nullptr;
    QORSmartPtr<QORNotification> n;
    // An empty kind leaves n null, which stands for an interaction without a notification. That
    // differs from a real event whose device is null, and the right press is refused in both
    // cases.
    if (*row.event) n = Event(row.event, device, 2);
    const size_t askedBefore = robot->log.asked.size();
    QORIMouseEditor::Action action = wrapper->GetActionForInteraction(row.id, n.Get(), nullptr, nullptr, nullptr);
    EXPECT_EQ(robot->log.asked.size(), askedBefore + (row.asked ? 1 : 0));
    EXPECT_EQ(action, row.asked ? kWrapperAction : nullptr);
    // The one wrapper is used for all rows, so this also checks that a refusal clears older state.
    // The allowed right press leaves an action pending, and the next row, a right release without
    // device, must find none.
    EXPECT_EQ(wrapper->HasPendingAction(), row.asked);
  }
  // The robot's colour bindings keep references on it, so dropping the smart pointer alone would
  // not end its life.
  robot->ReleaseDependents();
}

TEST_F(QOR3DAppMouseEditorWrapperTest, ARobotsRightButtonTestReadsTheDeviceOfTheViewersOwnEvents) {
  QORSmartPtr<QOR3DAppTestRobot> robot = QORSmartPtr<QOR3DAppTestRobot>::Adopt(new QOR3DAppTestRobot());
  QORSmartPtr<Wrapper> wrapper = robot->MakeWrapper();
  robot->takes = {{QORMouseInteraction_PressRight, true}, {QORMouseInteraction_ReleaseRight, true}};
  viewer->AddMouseDeviceEditor(wrapper.Get(), 0);

  EXPECT_EQ(session->PressMouse(3, 3, QORMouseDevice::RightButton), 1);
  EXPECT_EQ(session->ReleaseMouse(3, 3, QORMouseDevice::RightButton), 1);
  ASSERT_EQ(robot->log.runs.size(), 2u);

  // The right button kept for the contextual menu: the default editor has the interactions.
  Mouse()->SetRightButtonManipulationFlag(false);
  // The count is taken as a starting value because earlier input may have raised it. The refused
  // press must then add exactly one request, while PressMouse still returns 0, since the default
  // editor's work is not reported as taken.
  const int defaultPresses = Mouse()->GetEditorRequestCount(QORMouseDeviceEditor::ActivateAndBeginManipulateRequest);
  EXPECT_EQ(session->PressMouse(3, 3, QORMouseDevice::RightButton), 0);
  EXPECT_EQ(session->ReleaseMouse(3, 3, QORMouseDevice::RightButton), 0);
  EXPECT_EQ(robot->log.runs.size(), 2u);
  EXPECT_EQ(Mouse()->GetEditorRequestCount(QORMouseDeviceEditor::ActivateAndBeginManipulateRequest),
            defaultPresses + 1);

  // Hidden, even the allowed right button goes past it.
  Mouse()->SetRightButtonManipulationFlag(true);
  // The right-button flag is switched back on just before, so being hidden is the only reason left
  // for the refusal that follows.
  robot->SetVisibleFlag(0);
  EXPECT_EQ(session->PressMouse(3, 3, QORMouseDevice::RightButton), 0);
  EXPECT_EQ(robot->log.runs.size(), 2u);
  robot->ReleaseDependents();
}

TEST_F(QOR3DAppMouseEditorWrapperTest, ASelectionNeverRunKeepsNoReferenceOnTheOwner) {
  QORSmartPtr<QOR3DAppTestRobot> robot = QORSmartPtr<QOR3DAppTestRobot>::Adopt(new QOR3DAppTestRobot());
  // The weak reference lets the test see the robot's death without prolonging its life. It must be
  // empty at the end, once the dependents are released and the last smart pointer is cleared.
  QORBaseUnknown_WR robotLife(robot.Get());
  robot->takes = {{QORMouseInteraction_PressLeft, true}};
  const unsigned long refs = robot->GetRefCount();
  QORSmartPtr<QORNotification> press = Event("press", Mouse(), 0);
  {
    // The wrapper lives only in this inner block, so it is destroyed with its action still
    // pending. A reference taken at selection time would show in the count inside the block, or
    // after it if it were left behind.
    QORSmartPtr<Wrapper> wrapper = robot->MakeWrapper();
    EXPECT_EQ(robot->GetRefCount(), refs);
    ASSERT_EQ(wrapper->GetActionForInteraction(QORMouseInteraction_PressLeft, press.Get(), nullptr, nullptr, nullptr),
              kWrapperAction);
    // Selected, never run.
    EXPECT_TRUE(wrapper->HasPendingAction());
    EXPECT_EQ(robot->GetRefCount(), refs);
  }
  // The wrapper is gone with its pending action: nothing is left on the owner.
  EXPECT_EQ(robot->GetRefCount(), refs);
  // The client's protocol: the robot's colour bindings hold it until it releases its dependents.
  robot->ReleaseDependents();
  robot = nullptr;
  EXPECT_TRUE(robotLife.IsNull());
}

TEST_F(QOR3DAppMouseEditorWrapperTest, TheOwnerIsHeldWhileItsActionRunsAndOnlyThen) {
  QORSmartPtr<QOR3DAppTestOwner> owner = QORSmartPtr<QOR3DAppTestOwner>::Adopt(new QOR3DAppTestOwner());
  QORSmartPtr<Wrapper> wrapper = owner->MakeWrapper();
  owner->takes = {{QORMouseInteraction_PressLeft, true}};
  viewer->AddMouseDeviceEditor(wrapper.Get(), 0);
  // The count is taken after the wrapper is made and plugged, so neither step can hide in the
  // comparison. During the run it must be exactly one higher, and afterwards the same again.
  const unsigned long refs = owner->GetRefCount();
  EXPECT_EQ(session->PressMouse(2, 2), 1);
  ASSERT_EQ(owner->log.runs.size(), 1u);
  EXPECT_EQ(owner->log.runs[0].ownerRefs, refs + 1);
  EXPECT_EQ(owner->GetRefCount(), refs);
}

TEST_F(QOR3DAppMouseEditorWrapperTest, AWrapperThatOutlivesItsOwnerDoesNothing) {
  QORSmartPtr<QOR3DAppTestOwner> owner = QORSmartPtr<QOR3DAppTestOwner>::Adopt(new QOR3DAppTestOwner());
  owner->takes = {{QORMouseInteraction_PressLeft, true}};
  owner->priority = QORIMouseEditor::InteractorPriority(4, 1);
  QORSmartPtr<Wrapper> wrapper = owner->MakeWrapper();
  viewer->AddMouseDeviceEditor(wrapper.Get(), 0);
  QORSmartPtr<QORNotification> press = Event("press", Mouse(), 0);

  // Selected, then the owner dies before the action runs.
  ASSERT_EQ(wrapper->GetActionForInteraction(QORMouseInteraction_PressLeft, press.Get(), nullptr, nullptr, nullptr),
            kWrapperAction);
  // This drops the reference that keeps the owner alive while an action is pending. The wrapper
  // must notice the death by itself: Action returns 0 and clears the pending state, and the
  // priority falls from (4, 1) to the default (0, 0).
  owner = nullptr;
  EXPECT_EQ(wrapper->Action(press.Get(), nullptr, nullptr, nullptr), 0);
  EXPECT_FALSE(wrapper->HasPendingAction());
  EXPECT_EQ(wrapper->GetPriority(), QORIMouseEditor::InteractorPriority(0, 0));
  EXPECT_EQ(wrapper->GetActionForInteraction(QORMouseInteraction_PressLeft, press.Get(), nullptr, nullptr, nullptr),
            nullptr);
  // Still plugged, it lets the default editor have the interaction.
  EXPECT_EQ(session->PressMouse(2, 2), 0);
}
