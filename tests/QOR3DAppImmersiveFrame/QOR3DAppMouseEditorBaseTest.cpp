// The mouse-editor base: plugging into one viewer at a time for two modifier states, the inactive switch, the
// subclass's choice of action, and viewers that die under a plugged editor.
#include "QOR3DAppMouseEditorBase.h"

#include "QOR3DAppSessionTest.h"
#include "QORDeviceEvent.h"
#include "QORMouseDevice.h"
#include "QORVar.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

// A subclass that takes the interactions it is told to and counts what it was asked and ran.
class QOR3DAppTestMouseEditor : public QOR3DAppMouseEditorBase {
  QOR_DECLARE_CLASS(QOR3DAppTestMouseEditor)

 public:
  explicit QOR3DAppTestMouseEditor(int priority = 0, unsigned short subPriority = 0)
      : QOR3DAppMouseEditorBase(priority, subPriority) {}

  // Returning 1 lets a test count by sums: the device adds up what the editors answer, so a press,
  // a move and a release that are all taken give 3, and runs rises by 3 as well.
  int Run(QORNotification*, void*, QORManipulator*, QORManipulator*) {
    ++runs;
    return 1;
  }

  std::set<int> takes;
  std::vector<int> asked;
  int runs = 0;

 protected:
  // The id is recorded before the lookup, so asked also grows for declined interactions. An
  // unchanged asked therefore means that the base refused without coming here, which the inactive
  // test relies on.
  QORIMouseEditor::Action DoGetActionForInteraction(QORMouseInteraction_Id id, QORNotification*, void*,
                                                    QORManipulator*, QORManipulator*) override {
    asked.push_back(id);
    // A null answer declines the interaction. The cast narrows a member of this class to the
    // editor's general Action type, which is valid only because the action is later called on an
    // object of this class.
    return takes.count(id) ? static_cast<QORIMouseEditor::Action>(&QOR3DAppTestMouseEditor::Run) : nullptr;
  }
};

QOR_IMPLEMENT_CLASS(QOR3DAppTestMouseEditor, QOR3DAppMouseEditorBase, "QOR3DAppImmersiveFrameTests")

namespace {

QORSmartPtr<QOR3DAppTestMouseEditor> NewEditor(int priority = 0, unsigned short subPriority = 0) {
  QORSmartPtr<QOR3DAppTestMouseEditor> e =
      QORSmartPtr<QOR3DAppTestMouseEditor>::Adopt(new QOR3DAppTestMouseEditor(priority, subPriority));
  // Only the three left-button interactions are taken. Other ids are still recorded in asked but
  // answered with null.
  e->takes = {QORMouseInteraction_PressLeft, QORMouseInteraction_MoveLeft, QORMouseInteraction_ReleaseLeft};
  return e;
}

QORSmartPtr<QORViewer> NewViewer() { return QORSmartPtr<QORViewer>::Adopt(new QORViewer(200.0f, 100.0f)); }

bool PluggedForBothKinds(const QORViewer* viewer, const QORIMouseEditor* editor) {
  return viewer->IsMouseDeviceEditorPlugged(editor, 0) && viewer->IsMouseDeviceEditorPlugged(editor, 4);
}
// This is not the negation of PluggedForBothKinds: an editor plugged for just one of the two
// modifier states fails both helpers, so a half-done plug or removal shows up in either check.
bool PluggedForNone(const QORViewer* viewer, const QORIMouseEditor* editor) {
  return !viewer->IsMouseDeviceEditorPlugged(editor, 0) && !viewer->IsMouseDeviceEditorPlugged(editor, 4);
}

// A press, drag and release of the left button on viewer: how many the plugged editors took.
int Click(QORViewer* viewer, unsigned int modifiers = 0) {
  QORMouseDevice* mouse = viewer->GetMouseDevice();
  // The same modifiers go with all three inputs, so the click stays in one modifier state from
  // press to release. A sum of 3 means all were taken, 0 means none.
  int taken = mouse->PressButton(QORMathPoint2Df(1, 1), QORMouseDevice::LeftButton, modifiers, 1);
  taken += mouse->Move(QORMathPoint2Df(5, 5), modifiers, 2);
  taken += mouse->ReleaseButton(QORMathPoint2Df(5, 5), QORMouseDevice::LeftButton, modifiers, 3);
  return taken;
}

using QOR3DAppMouseEditorBaseTest = QOR3DAppSessionTest;

}  // namespace

TEST_F(QOR3DAppMouseEditorBaseTest, IsAnUnpluggedActiveEditorWithItsPriority) {
  QORSmartPtr<QOR3DAppTestMouseEditor> editor = NewEditor(5, 2);
  EXPECT_TRUE(editor->IsAKindOf("QOR3DAppMouseEditorBase"));
  EXPECT_EQ(QOR3DAppMouseEditorBase::MetaObject()->GetBaseMetaObject(), QORExtIMouseEditor::MetaObject());
  EXPECT_STREQ(QOR3DAppMouseEditorBase::MetaObject()->GetModuleName(), "QOR3DAppImmersiveDialog");
  EXPECT_STREQ(QOR3DAppMouseEditorBase::MetaObject()->GetExtendedClassName(), "QORNull");
  EXPECT_EQ(QOR3DAppMouseEditorBase::CreateItself(), nullptr);
  EXPECT_FALSE(editor->IsPlugged());
  EXPECT_FALSE(editor->IsInactive());
  EXPECT_EQ(editor->GetViewer(), nullptr);
  EXPECT_EQ(editor->GetPriority(), QORIMouseEditor::InteractorPriority(5, 2));
}

TEST_F(QOR3DAppMouseEditorBaseTest, PlugsIntoTheFirstViewerOnlyUntilRemoved) {
  QORSmartPtr<QORViewer> first = NewViewer(), second = NewViewer();
  QORSmartPtr<QOR3DAppTestMouseEditor> editor = NewEditor();

  editor->AddToViewer(nullptr);
  EXPECT_FALSE(editor->IsPlugged());

  editor->AddToViewer(first.Get());
  // A second viewer offered while the editor is plugged must neither replace the first nor be
  // added to it. The clicks below check this by behaviour: 3 taken in the first viewer, 0 in the
  // second.
  editor->AddToViewer(second.Get());
  EXPECT_TRUE(editor->IsPlugged());
  EXPECT_EQ(editor->GetViewer(), first.Get());
  EXPECT_TRUE(PluggedForBothKinds(first.Get(), editor.Get()));
  EXPECT_TRUE(PluggedForNone(second.Get(), editor.Get()));
  EXPECT_EQ(Click(first.Get()), 3);
  EXPECT_EQ(Click(second.Get()), 0);

  editor->RemoveFromViewer();
  EXPECT_FALSE(editor->IsPlugged());
  EXPECT_EQ(editor->GetViewer(), nullptr);
  EXPECT_TRUE(PluggedForNone(first.Get(), editor.Get()));
  EXPECT_EQ(Click(first.Get()), 0);
  editor->RemoveFromViewer();  // not plugged: nothing
  EXPECT_FALSE(editor->IsPlugged());

  editor->AddToViewer(second.Get());
  EXPECT_EQ(editor->GetViewer(), second.Get());
  EXPECT_TRUE(PluggedForBothKinds(second.Get(), editor.Get()));
  EXPECT_TRUE(PluggedForNone(first.Get(), editor.Get()));
  EXPECT_EQ(Click(second.Get()), 3);
  // Three runs come from the click in the first viewer and three from the click in the second
  // after replugging. The two clicks expected to yield 0 must add nothing.
  EXPECT_EQ(editor->runs, 6);
}

TEST_F(QOR3DAppMouseEditorBaseTest, AnswersInteractionsWithoutModifierAndWithCtrlOnly) {
  QORSmartPtr<QORViewer> viewer = NewViewer();
  QORSmartPtr<QOR3DAppTestMouseEditor> editor = NewEditor();
  editor->AddToViewer(viewer.Get());
  // The modifier state has to match as a whole. Ctrl with Shift contains the Ctrl bit and is still
  // expected to give 0, so a mere bit test for Ctrl would fail that row.
  const struct {
    const char* name;
    unsigned int modifiers;
    int taken;
  } rows[] = {
      {"no modifier", 0, 3},
      {"Ctrl", QORDeviceEvent::CtrlMask, 3},
      {"Shift", QORDeviceEvent::ShiftMask, 0},
      {"Ctrl and Shift", QORDeviceEvent::CtrlMask | QORDeviceEvent::ShiftMask, 0},
      {"Alt", QORDeviceEvent::AltMask, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Click(viewer.Get(), row.modifiers), row.taken);
  }
}

TEST_F(QOR3DAppMouseEditorBaseTest, InactiveOnlyWhilePluggedDecliningEveryInteraction) {
  QORSmartPtr<QORViewer> viewer = NewViewer();
  QORSmartPtr<QOR3DAppTestMouseEditor> editor = NewEditor();

  editor->SetInactive(true);  // not plugged: no effect
  EXPECT_FALSE(editor->IsInactive());
  editor->AddToViewer(viewer.Get());
  EXPECT_EQ(Click(viewer.Get()), 3);

  editor->SetInactive(true);
  EXPECT_TRUE(editor->IsInactive());
  // The click made while active has already filled asked, so its size is saved here and compared
  // after the two refused clicks instead of being expected to be zero.
  const size_t asked = editor->asked.size();
  EXPECT_EQ(Click(viewer.Get()), 0);
  EXPECT_EQ(Click(viewer.Get(), QORDeviceEvent::CtrlMask), 0);
  // Declined before the subclass is even asked.
  EXPECT_EQ(editor->asked.size(), asked);
  // Asking the editor directly, without the viewer, shows that the refusal comes from the editor
  // itself and does not depend on the viewer having unplugged it.
  EXPECT_EQ(editor->GetActionForInteraction(QORMouseInteraction_PressLeft, nullptr, nullptr, nullptr, nullptr),
            nullptr);

  editor->SetInactive(false);
  EXPECT_EQ(Click(viewer.Get()), 3);

  // Removal clears it: plugged again, the editor is active.
  editor->SetInactive(true);
  editor->RemoveFromViewer();
  EXPECT_FALSE(editor->IsInactive());
  editor->AddToViewer(viewer.Get());
  EXPECT_EQ(Click(viewer.Get()), 3);
  // Three clicks were accepted at 3 runs each: before the switch, after switching back, and after
  // replugging. The two clicks made while inactive add none.
  EXPECT_EQ(editor->runs, 9);
}

TEST_F(QOR3DAppMouseEditorBaseTest, TheViewerAsksTheHigherPriorityFirst) {
  QORSmartPtr<QORViewer> viewer = NewViewer();
  // The first number decides before the second: (2, 0) must win over (1, 9). The low editor is
  // also plugged first, so the order of plugging cannot be what makes the high one win.
  QORSmartPtr<QOR3DAppTestMouseEditor> low = NewEditor(1, 9), high = NewEditor(2, 0);
  low->AddToViewer(viewer.Get());
  high->AddToViewer(viewer.Get());
  EXPECT_EQ(Click(viewer.Get()), 3);
  EXPECT_EQ(high->runs, 3);
  EXPECT_EQ(low->runs, 0);
  // The higher one switched off, the lower one has them.
  high->SetInactive(true);
  EXPECT_EQ(Click(viewer.Get()), 3);
  EXPECT_EQ(low->runs, 3);
  EXPECT_EQ(high->runs, 3);
}

TEST_F(QOR3DAppMouseEditorBaseTest, AViewerThatDiesUnderAPluggedEditorIsForgotten) {
  QORSmartPtr<QORViewer> viewer = NewViewer();
  QORSmartPtr<QOR3DAppTestMouseEditor> editor = NewEditor();
  editor->AddToViewer(viewer.Get());
  editor->SetInactive(true);
  // Dropping the test's reference must destroy the viewer although the editor is still plugged.
  // That works only while the editor holds no reference on its viewer; otherwise the checks below
  // would still find it plugged.
  viewer = nullptr;

  EXPECT_FALSE(editor->IsPlugged());
  EXPECT_EQ(editor->GetViewer(), nullptr);
  editor->RemoveFromViewer();  // reaches no dead viewer

  // Free to plug into another viewer, active again.
  QORSmartPtr<QORViewer> other = NewViewer();
  editor->AddToViewer(other.Get());
  EXPECT_TRUE(editor->IsPlugged());
  EXPECT_FALSE(editor->IsInactive());
  EXPECT_EQ(Click(other.Get()), 3);

  // And destroyed while its second viewer is gone too.
  other = nullptr;
  // The viewer went first, so the editor is destroyed with no viewer left to unplug from. The
  // empty check log below shows that this path raises no complaint.
  editor = nullptr;
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppMouseEditorBaseTest, WorksInTheSessionsViewer) {
  QOR3DViewer* viewer = session->CreateViewer(300.0f, 200.0f);
  QORSmartPtr<QOR3DAppTestMouseEditor> editor = NewEditor();
  editor->AddToViewer(viewer);
  EXPECT_EQ(session->PressMouse(10, 10), 1);
  // The drag is made in 4 steps and each step counts as one taken move, so the whole gesture runs
  // the action 1 + 4 + 1 = 6 times.
  EXPECT_EQ(session->DragMouse(50, 40, 4), 4);
  EXPECT_EQ(session->ReleaseMouse(50, 40), 1);
  EXPECT_EQ(editor->runs, 6);
  // The frame goes before the editor.
  session->DestroyFrame();
  EXPECT_FALSE(editor->IsPlugged());
}
