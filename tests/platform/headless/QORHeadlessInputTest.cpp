// Simulated input of the headless session: mouse presses, drags and releases and key presses
// reach the current viewer's devices and editors, stamped with the session's clock.
#include "QORHeadlessSession.h"
#include "QORGraphicWindow.h"
#include "QORIndicator.h"
#include "QORKeyboardDevice.h"
#include "QORMouseDeviceEditor.h"
#include "QORPressEvent.h"
#include "QORSYPEventHandler.h"
#include "QORVidCtlLineEditor.h"
#include "../scenegraph/QORTestMouseEditor.h"

#include <gtest/gtest.h>

// The class is declared in a header shared with the scenegraph tests. This supplies its class
// information for this program, with QORExtIMouseEditor as the base.
QOR_IMPLEMENT_CLASS(QORTestMouseEditor, QORExtIMouseEditor, "QORHeadlessTests")

namespace {
typedef QORSmartPtr<QORTestMouseEditor> Editor;

// Records the modifier state carried by each device event the keyboard publishes for a modifier
// change, in order of arrival.
class ModifierWatch : public QOREventSubscriber {
 public:
  explicit ModifierWatch(QORKeyboardDevice* keyboard) {
    AddCallback(keyboard, QORKeyboardDevice::GENERAL_MODIFIERS_MODIFIED(), &ModifierWatch::On);
  }
  std::vector<unsigned int> states;

 private:
  void On(QORCallbackEvent, QORCallbackManager*, QORNotification* n, void*, QORCallback) {
    // A notification that is not a device event carries no modifier state and is passed over.
    if (QORDeviceEvent* e = QORSysDynamicCast<QORDeviceEvent>(n)) states.push_back(e->GetModifierState());
  }
};
}  // namespace

// Without a viewer the calls return -1, which differs from the 0 returned when a viewer is there
// but no editor takes the event.
TEST(QORHeadlessInput, WithoutAViewerNothingIsSimulated) {
  QORHeadlessSession session;
  EXPECT_EQ(session.PressMouse(1, 1), -1);
  EXPECT_EQ(session.MoveMouse(1, 1), -1);
  EXPECT_EQ(session.DragMouse(5, 5, 3), -1);
  EXPECT_EQ(session.ReleaseMouse(1, 1), -1);
  EXPECT_EQ(session.PressKey('A'), -1);
  EXPECT_EQ(session.SetModifierKeys(4), -1);
}

TEST(QORHeadlessInput, APressDragAndReleaseReachTheCurrentViewersEditorsOnTheSessionClock) {
  QORHeadlessSession session;
  session.CreateViewer(400, 300);
  QOR3DViewer* second = session.CreateViewer(200, 100);  // the current one
  Editor editor = Editor::Adopt(new QORTestMouseEditor(3, 0));
  // The ids the editor accepts. In the runs checked below, 1 comes with the press, 9 with a drag
  // step and 15 with the release.
  editor->takes = {1, 9, 15};
  // The editor is added for modifier state 4, so the gesture has to pass 4 as well to reach it.
  ASSERT_EQ(second->AddMouseDeviceEditor(editor.Get(), 4u), S_OK);
  auto background = QORSmartPtr<QORIndicator>::Adopt(new QORIndicator());

  // Moves the clock off zero, so that the time stamps below show that they come from the session.
  session.AdvanceTime(1000);
  EXPECT_EQ(session.PressMouse(10, 20, QORMouseDevice::LeftButton, 4, background.Get()), 1);
  // Three steps lead from (10, 20) to (40, 80), so each adds 10 and 20. At 16 a step after 1000
  // they are stamped 1016, 1032 and 1048; the further 100 puts the release at 1148.
  EXPECT_EQ(session.DragMouse(40, 80, 3, 4, nullptr, 16), 3);
  session.AdvanceTime(100);
  EXPECT_EQ(session.ReleaseMouse(40, 80, QORMouseDevice::LeftButton, 4), 1);

  // Stops the test here if a run is absent, since the loop indexes five of them.
  ASSERT_EQ(editor->runs.size(), 5u);
  struct Expected {
    int id;
    float x, y;
    unsigned int time;
  };
  const Expected expected[] = {{1, 10, 20, 1000}, {9, 20, 40, 1016}, {9, 30, 60, 1032}, {9, 40, 80, 1048},
                               {15, 40, 80, 1148}};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const QORTestMouseEditor::Run& run = editor->runs[i];
    EXPECT_EQ(run.id, expected[i].id);
    EXPECT_FLOAT_EQ(run.x, expected[i].x);
    EXPECT_FLOAT_EQ(run.y, expected[i].y);
    EXPECT_EQ(run.time, expected[i].time);
    EXPECT_EQ(run.modifiers, 4u);
    EXPECT_EQ(run.device, second->GetMouseDevice());
  }
  // The indicator named in the press reaches the editor as the first object of its run.
  EXPECT_EQ(editor->runs[0].first, background.Get());
  // The same gesture without Ctrl is not this editor's: the default editor has it.
  EXPECT_EQ(session.PressMouse(5, 5, QORMouseDevice::RightButton), 0);
  EXPECT_EQ(session.ReleaseMouse(5, 5, QORMouseDevice::RightButton), 0);
  EXPECT_EQ(second->GetMouseDevice()->GetEditorRequestCount(QORMouseDeviceEditor::EndPlugedActionRequest), 1);
  EXPECT_EQ(editor->runs.size(), 5u);
  EXPECT_EQ(session.ReleaseMouse(5, 5, QORMouseDevice::RightButton), -1) << "released already";
  // The editor's smart pointer is declared after the session and so goes first. The editor is
  // taken off the device while both are still there.
  second->RemoveMouseDeviceEditor(editor.Get());
}

TEST(QORHeadlessInput, KeysAndModifierKeysReachTheCurrentViewersKeyboard) {
  QORHeadlessSession session;
  QOR3DViewer* viewer = session.CreateViewer(100, 100);
  QORKeyboardDevice* keyboard = viewer->GetKeyboardDevice();
  ModifierWatch watch(keyboard);
  session.PressKey('Q');
  EXPECT_EQ(keyboard->GetKeyStatus('Q'), 1);
  session.ReleaseKey('Q');
  EXPECT_EQ(keyboard->GetKeyStatus('Q'), 0);
  session.SetModifierKeys(1);
  session.SetModifierKeys(5);
  session.SetModifierKeys(0);
  // Each entry is the whole state, not the difference from the one before: going from 1 to 5 is
  // recorded as 5, not 4.
  EXPECT_EQ(watch.states, (std::vector<unsigned int>{1, 5, 0}));
}

TEST(QORHeadlessInput, TheUsersMovesContinueFromWhereThePlatformMovedTheCursor) {
  QORHeadlessSession session;
  QOR3DViewer* viewer = session.CreateViewer(400, 300);
  Editor editor = Editor::Adopt(new QORTestMouseEditor(3, 0));
  editor->takes = {1, 9, 15};
  ASSERT_EQ(viewer->AddMouseDeviceEditor(editor.Get(), 0u), S_OK);
  EXPECT_EQ(session.PressMouse(10, 100), 1);
  auto* window = dynamic_cast<QORGraphicWindow*>(&viewer->GetSupport());
  ASSERT_NE(window, nullptr);
  // Moves the cursor through the window and not through the session, as platform code would. It
  // gives the editor no run: the three counted below are the press and the two nudge steps.
  ASSERT_EQ(window->SetMousePosition(150, 100), S_OK);
  float x = 0, y = 0;
  ASSERT_TRUE(session.GetMousePosition(x, y));
  EXPECT_FLOAT_EQ(x, 150);
  // Two steps cover the distance of 2, giving 151 and 152 from the new x of 150. Counted from the
  // press at 10 they would have been 11 and 12.
  EXPECT_EQ(session.MoveMouseBy(2, 0, 2), 2);
  ASSERT_EQ(editor->runs.size(), 3u);
  EXPECT_FLOAT_EQ(editor->runs[1].x, 151) << "the nudge starts at the new cursor position";
  EXPECT_FLOAT_EQ(editor->runs[2].x, 152);
  EXPECT_FLOAT_EQ(editor->runs[2].y, 100);
  viewer->RemoveMouseDeviceEditor(editor.Get());
}

TEST(QORHeadlessInput, ADoubleClickMakesTheSecondPressADoubleClick) {
  QORHeadlessSession session;
  QOR3DViewer* viewer = session.CreateViewer(400, 300);
  Editor editor = Editor::Adopt(new QORTestMouseEditor(3, 0));
  editor->takes = {1, 15};
  std::vector<int> clicks;
  // Runs inside DoubleClickMouse, while the press is still the viewer's current mouse event; that
  // is where the click count is read. The captured locals outlive that call.
  editor->onRun = [&](const QORTestMouseEditor::Run& run) {
    if (run.id == 1)
      clicks.push_back(
          QORSysDynamicCast<QORPressEvent>(viewer->GetMouseDevice()->GetCurrentMouseEvent())->GetClickCount());
  };
  ASSERT_EQ(viewer->AddMouseDeviceEditor(editor.Get(), 0u), S_OK);
  EXPECT_EQ(session.DoubleClickMouse(30, 40), 2);
  EXPECT_EQ(clicks, (std::vector<int>{1, 2}));
  // Both presses were followed by their release, so no button is left down.
  EXPECT_EQ(viewer->GetMouseDevice()->GetButtonState(), 0);
  viewer->RemoveMouseDeviceEditor(editor.Get());
}

TEST(QORHeadlessInput, TextIsTypedIntoTheFieldPressedAndKeysEndItsEditing) {
  QORHeadlessSession session;
  EXPECT_EQ(session.TypeText("1"), -1) << "no viewer";
  QORViewer* viewer = session.CreateViewer(400.0f, 300.0f);
  QORSmartPtr<QORVidCtlLineEditor> field =
      QORSmartPtr<QORVidCtlLineEditor>::Adopt(new QORVidCtlLineEditor(nullptr, QORString("Field")));
  field->SetText("old");
  field->SetPosition(50.0f, 60.0f);
  field->SetViewer(viewer);
  // The field needs its layout before the press. It is placed at (50, 60), and the press at (55,
  // 65) falls 5 in from that corner.
  field->UpdateLayout(true);
  int returns = 0;
  // Counts through a reference to the test's own variable, which is declared before the handler
  // and so outlives it.
  struct Counter : QORSYPEventHandler {
    explicit Counter(int& n) : count(n) {}
    void HandleEvent(QORBaseUnknown*, QORSYPEventArgs*) override { ++count; }
    int& count;
  };
  QORSmartPtr<QORSYPEventHandler> counter = QORSmartPtr<QORSYPEventHandler>::Adopt(new Counter(returns));
  field->AddHandler(QORVidCtlLineEditor::ReturnPressed(), counter.Get(), 0);
  EXPECT_EQ(session.TypeText("1"), -1) << "no field has the focus";
  // The user clicks in the field, types over its text and presses Return.
  EXPECT_EQ(session.PressMouse(55.0f, 65.0f), 1);
  session.ReleaseMouse(55.0f, 65.0f);
  EXPECT_EQ(session.TypeText("new name"), 8);
  // The 8 typed characters replace "old"; they are not added to it.
  EXPECT_EQ(field->GetText(), "new name");
  // At least one taker is enough here. The count of returns below is what proves that the key
  // reached the field.
  EXPECT_GE(session.TapKey(QORKeyboardDevice::KeyReturn), 1);
  EXPECT_EQ(returns, 1);
  // Detaches the field while the viewer still exists, before the session takes the viewer down.
  field->SetViewer(nullptr);
}
