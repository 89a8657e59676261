// Mouse-device editors of a viewer: plugging by kind, the choice by priority of the editor that
// acts, the default editor for what nobody takes, and editors that go away during an interaction.
#include "QOR3DViewer.h"
#include "QORFillDictionary.h"
#include "QORIndicator.h"
#include "QORMouseDevice.h"
#include "QORMouseDeviceEditor.h"
#include "QORPressEvent.h"
#include "QORSelector.h"
#include "QORTestMouseEditor.h"
#include "QORVizViewer.h"

#include <gtest/gtest.h>

// Plugs recording editors into a viewer and checks which of them gets each mouse input. The device
// turns a press, move or release into an interaction id, and the editors plugged for the event's
// exact modifier mask are asked in order of priority until one takes it. Its action then runs and
// the device call returns 1; if all decline, the default editor handles the input and the call
// returns 0. Plugging does not keep an editor alive, so a test must hold its own reference for as
// long as the editor should act.
QOR_IMPLEMENT_CLASS(QORTestMouseEditor, QORExtIMouseEditor, "QORSceneGraphTests")

namespace {
typedef QORSmartPtr<QORTestMouseEditor> Editor;
// With no ids in takes, the editor declines everything but still records what it was asked. The
// returned pointer holds the reference from new, so dropping it destroys the editor even while it
// is plugged.
Editor NewEditor(int priority = 0, unsigned short sub = 0, std::set<int> takes = {}) {
  Editor e = Editor::Adopt(new QORTestMouseEditor(priority, sub));
  e->takes = std::move(takes);
  return e;
}
// The ids for buttons 0 to 2: 1 to 3 for presses, 9 to 11 for moves with a button held, 15 to 17
// for releases, and 8 for a move with none held. The ids of the two side buttons are left out.
const std::set<int> kAll = {1, 2, 3, 8, 9, 10, 11, 15, 16, 17};

class QORMouseEditorDispatch : public ::testing::Test {
 protected:
  QORSmartPtr<QOR3DViewer> viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(400, 300));
  // Initialised from viewer, so it must stay declared after it: members are initialised in order
  // of declaration.
  QORMouseDevice* mouse = viewer->GetMouseDevice();
  // The empty modifier mask; an editor plugged with it is asked about inputs made without
  // modifiers.
  unsigned int none = 0;

  int Click(float x, float y, int button = 0, unsigned int modifiers = 0, QORManipulator* pointed = nullptr) {
    int a = mouse->PressButton(QORMathPoint2Df(x, y), button, modifiers, 100, pointed);
    int b = mouse->ReleaseButton(QORMathPoint2Df(x, y), button, modifiers, 150, pointed);
    return a * 10 + b;
  }
};
}  // namespace

TEST_F(QORMouseEditorDispatch, EachOfTheFiveButtonsHasItsPressMoveAndReleaseInteraction) {
  struct Row {
    int button;
    int press, move, release;
  };
  // The ids follow from the button number: press is button + 1, move is button + 9 and release is
  // button + 15. Button 4, for example, gives 5, 13 and 19.
  const Row rows[] = {{0, 1, 9, 15}, {1, 2, 10, 16}, {2, 3, 11, 17}, {3, 4, 12, 18}, {4, 5, 13, 19}};
  Editor editor = NewEditor(0, 0, {1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19});
  ASSERT_EQ(viewer->AddMouseDeviceEditor(editor.Get(), none), S_OK);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.button);
    editor->runs.clear();
    EXPECT_EQ(mouse->PressButton(QORMathPoint2Df(1, 1), row.button, 0, 1), 1);
    EXPECT_EQ(mouse->GetButtonState(), 1 << row.button);
    EXPECT_EQ(mouse->Move(QORMathPoint2Df(2, 2), 0, 2), 1);
    EXPECT_EQ(mouse->ReleaseButton(QORMathPoint2Df(2, 2), row.button, 0, 3), 1);
    ASSERT_EQ(editor->runs.size(), 3u);
    EXPECT_EQ(editor->runs[0].id, row.press);
    EXPECT_EQ(editor->runs[1].id, row.move);
    EXPECT_EQ(editor->runs[2].id, row.release);
    // The action still learns which button was let go, although none is held any more by then.
    EXPECT_EQ(editor->runs[2].button, row.button);
  }
}

TEST_F(QORMouseEditorDispatch, TheHighestPriorityThenSubPriorityThenEarliestPluggedActs) {
  struct Row {
    const char* name;
    QORIMouseEditor::InteractorPriority a, b, c;
    int winner;  // 0, 1 or 2
  };
  // Pairs are compared priority first, so {3, 0} beats {2, 50} in spite of its lower sub-priority.
  // In the last row b and c tie at {0, 0} and b wins because it was plugged earlier; 0 is not a
  // lower bound, as -1 ranks below it.
  const Row rows[] = {
      {"priority decides", {1, 0}, {3, 0}, {2, 50}, 1},
      {"sub-priority breaks a tie", {3, 1}, {3, 9999}, {3, 0}, 1},
      {"equal ones go in plugging order", {2, 5}, {2, 5}, {2, 5}, 0},
      {"a negative priority comes last", {-1, 0}, {0, 0}, {0, 0}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Editor editors[3] = {NewEditor(0, 0, kAll), NewEditor(0, 0, kAll), NewEditor(0, 0, kAll)};
    editors[0]->priority = row.a;
    editors[1]->priority = row.b;
    editors[2]->priority = row.c;
    // Plugged in the order a, b, c, which the row with three equal priorities depends on.
    for (Editor& e : editors) ASSERT_EQ(viewer->AddMouseDeviceEditor(e.Get(), none), S_OK);
    EXPECT_EQ(mouse->PressButton(QORMathPoint2Df(5, 5), 0, 0, 1), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(editors[i]->runs.size(), i == row.winner ? 1u : 0u) << "editor " << i;
    // Lets go of the button before the next row, since a press of a held button would be refused.
    EXPECT_EQ(mouse->ReleaseButton(QORMathPoint2Df(5, 5), 0, 0, 2), 1);
    for (Editor& e : editors) viewer->RemoveMouseDeviceEditor(e.Get(), none);
  }
}

TEST_F(QORMouseEditorDispatch, PrioritiesAreReadAtEachInteraction) {
  Editor low = NewEditor(1, 0, kAll), high = NewEditor(2, 0, kAll);
  viewer->AddMouseDeviceEditor(low.Get(), none);
  viewer->AddMouseDeviceEditor(high.Get(), none);
  // A robot raises its priority while its press lasts.
  low->onRun = [&](const QORTestMouseEditor::Run& run) {
    if (run.id == 1) low->priority = {3, 0};
  };
  // With priority 2 against 1, high comes first and takes the move without a button (id 8),
  // although low would take it too.
  high->takes = {8};
  mouse->Move(QORMathPoint2Df(1, 1), 0, 1);
  EXPECT_EQ(high->runs.size(), 1u);
  high->takes = kAll;
  // Changed after plugging and without telling the viewer. Now 5 beats 2, so low gets the press;
  // its action then sets the priority to 3, which still beats 2, so the following move goes to low
  // as well. An order fixed at plugging time would have favoured high.
  low->priority = {5, 0};
  mouse->PressButton(QORMathPoint2Df(1, 1), 0, 0, 2);
  mouse->Move(QORMathPoint2Df(2, 2), 0, 3);
  ASSERT_EQ(low->runs.size(), 2u);
  EXPECT_EQ(low->runs[1].id, QORMouseInteraction_MoveLeft);
  EXPECT_EQ(high->runs.size(), 1u);
}

TEST_F(QORMouseEditorDispatch, OnlyEditorsPluggedForTheEventsModifierStateAreAsked) {
  Editor plain = NewEditor(0, 0, kAll), ctrl = NewEditor(0, 0, kAll);
  const unsigned int ctrlKind = 4;
  viewer->AddMouseDeviceEditor(plain.Get(), none);
  viewer->AddMouseDeviceEditor(ctrl.Get(), ctrlKind);
  struct Row {
    unsigned int modifiers;
    size_t plainRuns, ctrlRuns;
  };
  // The mask has to match exactly, it is not enough that it contains the plugged one: 5 includes
  // the bit 4, yet neither editor is asked.
  const Row rows[] = {{0, 1, 0}, {4, 0, 1}, {5, 0, 0}, {1, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.modifiers);
    plain->runs.clear();
    ctrl->runs.clear();
    mouse->PressButton(QORMathPoint2Df(0, 0), 0, row.modifiers, 1);
    EXPECT_EQ(plain->runs.size(), row.plainRuns);
    EXPECT_EQ(ctrl->runs.size(), row.ctrlRuns);
    // Frees the button for the next row. The runs were checked before, so a release taken by an
    // editor does not disturb the counts.
    mouse->ReleaseButton(QORMathPoint2Df(0, 0), 0, row.modifiers, 2);
  }
}

TEST_F(QORMouseEditorDispatch, EachButtonGivesItsPressMoveAndReleaseIds) {
  Editor recorder = NewEditor();  // declines everything: every interaction reaches it
  viewer->AddMouseDeviceEditor(recorder.Get(), none);
  struct Row {
    int button;
    int press, move, release;
  };
  const Row rows[] = {{0, 1, 9, 15}, {1, 2, 10, 16}, {2, 3, 11, 17}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.button);
    recorder->asked.clear();
    // The row before released its button, so this move has none held and must give id 8, not a
    // drag id.
    mouse->Move(QORMathPoint2Df(1, 1), 0, 1);
    mouse->PressButton(QORMathPoint2Df(1, 1), row.button, 0, 2);
    mouse->Move(QORMathPoint2Df(9, 9), 0, 3);
    mouse->ReleaseButton(QORMathPoint2Df(9, 9), row.button, 0, 4);
    // The order of the list matters as well as its contents: it shows one question for each input,
    // and the move id changing from 8 to that of the held button.
    EXPECT_EQ(recorder->asked, (std::vector<int>{8, row.press, row.move, row.release}));
  }
}

TEST_F(QORMouseEditorDispatch, TheActionRunsOnceOnTheEditorWithTheEventAndBothManipulators) {
  auto pointed = QORSmartPtr<QORSelector>::Adopt(new QORSelector());
  auto current = QORSmartPtr<QORIndicator>::Adopt(new QORIndicator());
  mouse->SetCurrentManipulator(current.Get());
  // The priorities make sure that decliner is asked before taker. Its refusal must pass the
  // interaction on without running anything.
  Editor decliner = NewEditor(9), taker = NewEditor(1, 0, {3});
  viewer->AddMouseDeviceEditor(decliner.Get(), none);
  viewer->AddMouseDeviceEditor(taker.Get(), none);
  EXPECT_EQ(mouse->PressButton(QORMathPoint2Df(12.5f, 40), QORMouseDevice::RightButton, 0, 777, pointed.Get()), 1);
  // Asked exactly once, about the right button's press.
  EXPECT_EQ(decliner->asked, std::vector<int>{3});
  ASSERT_EQ(taker->runs.size(), 1u);
  const QORTestMouseEditor::Run& run = taker->runs[0];
  EXPECT_EQ(run.eventClass, "QORPressEvent");
  EXPECT_FLOAT_EQ(run.x, 12.5f);
  EXPECT_FLOAT_EQ(run.y, 40.0f);
  EXPECT_EQ(run.button, 2);
  EXPECT_EQ(run.time, 777u);
  EXPECT_EQ(run.device, mouse);
  // The first manipulator is the one given with the press, the second the device's current one;
  // swapping them would mix up what is pointed at and what is being handled.
  EXPECT_EQ(run.first, pointed.Get());
  EXPECT_EQ(run.second, current.Get());
  // Taken by a plugged editor: the default editor was not involved.
  EXPECT_EQ(mouse->GetEditorRequestCount(QORMouseDeviceEditor::ActivateAndBeginManipulateRequest), 0);
  // The dispatch itself does not touch manipulator states; these change when the default editor
  // gets the request.
  EXPECT_EQ(current->GetDeviceState(), QORManipulator::Idle);
}

TEST_F(QORMouseEditorDispatch, WhatNoEditorTakesGoesToTheDefaultEditor) {
  Editor decliner = NewEditor(5);
  viewer->AddMouseDeviceEditor(decliner.Get(), none);
  auto handle = QORSmartPtr<QORSelector>::Adopt(new QORSelector());
  // 0 here does not mean that nothing happened: the default editor acted, as the state of handle
  // shows, but no plugged editor took the input.
  EXPECT_EQ(mouse->Move(QORMathPoint2Df(3, 3), 0, 1, handle.Get()), 0);
  EXPECT_EQ(handle->GetDeviceState(), QORManipulator::Preactivated);
  EXPECT_EQ(mouse->PressButton(QORMathPoint2Df(3, 3), 0, 0, 2, handle.Get()), 0);
  EXPECT_EQ(handle->GetDeviceState(), QORManipulator::Active);
  EXPECT_EQ(mouse->GetCurrentManipulator(), handle.Get());
  // Nothing is under the pointer during this move, so the active manipulator has to come from the
  // device and not from the argument.
  EXPECT_EQ(mouse->Move(QORMathPoint2Df(30, 3), 0, 3, nullptr), 0);
  EXPECT_EQ(handle->GetDeviceState(), QORManipulator::Active) << "a drag keeps its manipulator";
  EXPECT_EQ(mouse->ReleaseButton(QORMathPoint2Df(30, 3), 0, 0, 4, nullptr), 0);
  // Released over nothing, handle goes back to Idle. It would be preactivated again only if the
  // default editor were given a manipulator to preactivate at the end.
  EXPECT_EQ(handle->GetDeviceState(), QORManipulator::Idle);
  EXPECT_EQ(mouse->GetCurrentManipulator(), nullptr);
  EXPECT_EQ(mouse->GetEditorRequestCount(QORMouseDeviceEditor::MoveMoveoverOrPreactivateRequest), 1);
  EXPECT_EQ(mouse->GetEditorRequestCount(QORMouseDeviceEditor::ActivateAndBeginManipulateRequest), 1);
  EXPECT_EQ(mouse->GetEditorRequestCount(QORMouseDeviceEditor::ContinueManipulateRequest), 1);
  EXPECT_EQ(mouse->GetEditorRequestCount(QORMouseDeviceEditor::EndPlugedActionRequest), 1);
  // The plugged editor is still asked first at every step, and then each request reaches the
  // default editor once.
  EXPECT_EQ(decliner->asked, (std::vector<int>{8, 1, 9, 15}));
}

TEST_F(QORMouseEditorDispatch, PluggingTwiceOrRemovingWhatIsNotPluggedChangesNothing) {
  Editor e = NewEditor(0, 0, kAll);
  unsigned int kind4 = 4;
  EXPECT_EQ(viewer->AddMouseDeviceEditor(nullptr, none), E_FAIL);
  EXPECT_EQ(viewer->AddMouseDeviceEditor(e.Get(), none), S_OK);
  // S_FALSE tells a harmless repeat from the E_FAIL given for null. Plugging for another kind is
  // not a repeat and gives S_OK.
  EXPECT_EQ(viewer->AddMouseDeviceEditor(e.Get(), none), S_FALSE);
  EXPECT_EQ(viewer->AddMouseDeviceEditor(e.Get(), kind4), S_OK);
  EXPECT_EQ(viewer->GetMouseDeviceEditorCount(0), 1);
  // Plugging also enters the kind in the editor's own list, once for each kind, and IsNeeded
  // answers from that list.
  EXPECT_EQ(e->GetListOfModifier(), (QORListVal<unsigned int>{0, 4}));
  EXPECT_TRUE(e->IsNeeded(4));
  EXPECT_FALSE(e->IsNeeded(1));
  mouse->PressButton(QORMathPoint2Df(0, 0), 0, 0, 1);
  EXPECT_EQ(e->runs.size(), 1u) << "plugged twice for one kind, asked once";
  EXPECT_EQ(viewer->RemoveMouseDeviceEditor(e.Get(), kind4), S_OK);
  EXPECT_EQ(viewer->RemoveMouseDeviceEditor(e.Get(), kind4), S_FALSE);
  // Unplugging for kind 4 leaves the plugging for kind 0 as it was.
  EXPECT_TRUE(viewer->IsMouseDeviceEditorPlugged(e.Get(), 0));
  // The modifier list is the owner's to clear.
  EXPECT_TRUE(e->IsNeeded(4));
  EXPECT_EQ(viewer->RemoveMouseDeviceEditor(e.Get()), S_OK);
  EXPECT_EQ(viewer->GetMouseDeviceEditorCount(0), 0);
  EXPECT_EQ(viewer->RemoveMouseDeviceEditor(nullptr), S_FALSE);
}

TEST_F(QORMouseEditorDispatch, AnEditorReleasedAndUnpluggedByItsOwnActionIsSafe) {
  // A raw pointer on purpose: the reference from new is given up by Release inside the action, and
  // a smart pointer here would release it a second time at the end of the test.
  QORTestMouseEditor* raw = new QORTestMouseEditor(3, 0);
  raw->takes = {1};
  bool destroyed = false;
  raw->onDestroyed = [&] { destroyed = true; };
  viewer->AddMouseDeviceEditor(raw, none);
  // The owner lets go of the editor from inside its action, as an editor that ends a gesture.
  raw->onRun = [&](const QORTestMouseEditor::Run&) {
    viewer->RemoveMouseDeviceEditor(raw, none);
    raw->Release();
    EXPECT_FALSE(destroyed) << "the viewer holds the editor while its action runs";
  };
  EXPECT_EQ(mouse->PressButton(QORMathPoint2Df(1, 1), 0, 0, 1), 1);
  // The hold ends with the interaction, so the editor is gone by the time PressButton returns; raw
  // must not be used from here on.
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(viewer->GetMouseDeviceEditorCount(0), 0);
  // The button is still held for the device, so the release is accepted, but no plugged editor
  // remains to take it.
  EXPECT_EQ(mouse->ReleaseButton(QORMathPoint2Df(1, 1), 0, 0, 2), 0);
}

TEST_F(QORMouseEditorDispatch, AnEditorRemovedByAnotherDuringAnInteractionIsNotAskedAfterwards) {
  // Asked in the order first, second, third. First takes nothing, and second would take the press
  // if its turn came.
  Editor first = NewEditor(9), second = NewEditor(5, 0, kAll), third = NewEditor(1, 0, kAll);
  viewer->AddMouseDeviceEditor(first.Get(), none);
  viewer->AddMouseDeviceEditor(second.Get(), none);
  viewer->AddMouseDeviceEditor(third.Get(), none);
  first->onAsk = [&](int) {
    viewer->RemoveMouseDeviceEditor(second.Get(), none);
    second.Reset();  // the last reference but the viewer's hold for the interaction
  };
  EXPECT_EQ(mouse->PressButton(QORMathPoint2Df(0, 0), 0, 0, 1), 1);
  // This also proves that second was passed over: had it been asked, it would have taken the press
  // and third would have had no run. Second itself can no longer be inspected.
  EXPECT_EQ(third->runs.size(), 1u);
}

TEST_F(QORMouseEditorDispatch, AnEditorThatDiesPluggedIsForgotten) {
  Editor kept = NewEditor(1, 0, kAll);
  viewer->AddMouseDeviceEditor(kept.Get(), none);
  {
    // Its priority of 9 would win the press below, so a stale entry would show at once. The inner
    // block destroys it while it is still plugged.
    Editor gone = NewEditor(9, 0, kAll);
    viewer->AddMouseDeviceEditor(gone.Get(), none);
    EXPECT_EQ(viewer->GetMouseDeviceEditorCount(0), 2);
  }
  EXPECT_EQ(viewer->GetMouseDeviceEditorCount(0), 1);
  EXPECT_EQ(mouse->PressButton(QORMathPoint2Df(0, 0), 0, 0, 1), 1);
  EXPECT_EQ(kept->runs.size(), 1u);
}

TEST_F(QORMouseEditorDispatch, AnEditorKnowsItsKeyStateAndWhetherItsPressIsUnderWay) {
  // Takes the left press (1) and release (15) but not the drag between them (9), which goes to the
  // default editor. That refusal must not end the transaction.
  Editor e = NewEditor(0, 0, {1, 15});
  viewer->AddMouseDeviceEditor(e.Get(), 4u);
  EXPECT_EQ(e->IsInTransaction(), 0);
  mouse->PressButton(QORMathPoint2Df(0, 0), 0, 4, 1);
  // The mask of the event it was asked about, which equals the kind it was plugged for.
  EXPECT_EQ(e->GetKeyState(), 4u);
  EXPECT_EQ(e->IsInTransaction(), 1);
  mouse->Move(QORMathPoint2Df(3, 0), 4, 2);
  EXPECT_EQ(e->IsInTransaction(), 1);
  mouse->ReleaseButton(QORMathPoint2Df(3, 0), 0, 4, 3);
  EXPECT_EQ(e->IsInTransaction(), 0);
}

TEST(QORIMouseEditor, AClassRegisteredAsServingItAnswersItsQueryWithItself) {
  // Registration comes first, because the query looks for an implementation by the class of the
  // object. The function passed in builds the answer from the object itself instead of creating a
  // separate extension.
  ASSERT_EQ(QORFillDictionary::Register(
                QORTestMouseEditor::MetaObject(), QORIMouseEditor::MetaObject(),
                [](QORBaseUnknown* o, QORBaseUnknown* e) { return QORCreateBOA<QORIMouseEditor, QORTestMouseEditor>(o, e); },
                nullptr, 1),
            S_OK);
  Editor editor = Editor::Adopt(new QORTestMouseEditor(7, 3));
  QORIMouseEditor_var itf = QORQueryInterface<QORIMouseEditor>(editor.Get());
  ASSERT_NE(itf.Get(), nullptr);
  // The cast is needed to compare like with like: a base class part may lie at another address
  // than the whole object.
  EXPECT_EQ(static_cast<QORIMouseEditor*>(editor.Get()), itf.Get());
  EXPECT_EQ(itf->GetPriority(), QORIMouseEditor::InteractorPriority(7, 3));
  // A class that registered nothing does not serve it.
  auto selector = QORSmartPtr<QORSelector>::Adopt(new QORSelector());
  EXPECT_EQ(QORQueryInterface<QORIMouseEditor>(selector.Get()).Get(), nullptr);
}
