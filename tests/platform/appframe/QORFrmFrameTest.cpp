// The frame: the current editor with its sets and command selector, the workbench context, and
// layouts with their current window, its activation event and the order in which they go.
#include "QOR3DViewer.h"
#include "QORCommandSelector.h"
#include "QORFrmContext.h"
#include "QORFrmEditor.h"
#include "QORFrmLayout.h"
#include "QORFrmWindow.h"
#include "QORSO.h"
#include "QORSceneGraphTestRecorder.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// The local viewer reference ends with this function, so afterwards the returned window is what
// keeps its viewer alive. The tests on dying viewers depend on that.
QORSmartPtr<QORFrmWindow> NewWindow(const char* name) {
  QORSmartPtr<QOR3DViewer> viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(400, 300));
  return QORSmartPtr<QORFrmWindow>::Adopt(new QORFrmWindow(viewer, QORString(name)));
}
}  // namespace

TEST(QORFrmEditor, IsCurrentUntilItDiesAndOwnsThreeSetsAndASelector) {
  // Expects a clean start: a test in this program that makes an editor current must let it die
  // before it ends, or this line fails.
  EXPECT_EQ(QORFrmEditor::GetCurrentEditor(), nullptr);
  auto editor = QORSmartPtr<QORFrmEditor>::Adopt(new QORFrmEditor());
  // Construction alone does not make an editor current; that takes MakeCurrent.
  EXPECT_EQ(QORFrmEditor::GetCurrentEditor(), nullptr);
  editor->MakeCurrent();
  EXPECT_EQ(QORFrmEditor::GetCurrentEditor(), editor.Get());
  ASSERT_NE(editor->GetCSO(), nullptr);
  ASSERT_NE(editor->GetHSO(), nullptr);
  ASSERT_NE(editor->GetPSO(), nullptr);
  EXPECT_NE(editor->GetCSO(), editor->GetHSO());
  EXPECT_NE(editor->GetHSO(), editor->GetPSO());
  EXPECT_EQ(editor->GetHSO()->GetName(), "HSO");
  EXPECT_TRUE(editor->GetModelMatrix().IsIdentity());
  // A translation by (1, 2, 3) is enough to leave the identity the editor starts with.
  editor->SetModelMatrix(QORMathTransformation(QORMathVector(1, 2, 3)));
  EXPECT_FALSE(editor->GetModelMatrix().IsIdentity());

  // The selector follows the active command without keeping it.
  QORCommandSelector* selector = editor->GetCommandSelector();
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->GetActiveCommand(), nullptr);
  auto command = QORSmartPtr<QORCommand>::Adopt(new QORCommand(nullptr, "Active"));
  selector->SetActiveCommand(command);
  EXPECT_EQ(selector->GetActiveCommand(), command.Get());
  // This was the last reference, so the command dies here. The null that follows shows that the
  // selector holds it weakly and notices its death.
  command.Reset();
  EXPECT_EQ(selector->GetActiveCommand(), nullptr);

  // Taken while the editor still lives, so that it can tell afterwards whether the set died too. A
  // plain pointer would only dangle.
  QORSysWeakRef<QORSO> cso(editor->GetCSO());
  editor.Reset();
  EXPECT_EQ(QORFrmEditor::GetCurrentEditor(), nullptr);
  EXPECT_TRUE(cso.IsNull());
}

TEST(QORFrmContext, NamesTheWorkbenchWhileCurrent) {
  EXPECT_EQ(QORFrmContext::GetContext(), nullptr);
  auto context = QORSmartPtr<QORFrmContext>::Adopt(new QORFrmContext());
  context->MakeCurrent();
  EXPECT_EQ(QORFrmContext::GetContext(), context.Get());
  EXPECT_EQ(context->GetWorkbenchName(), "");
  context->SetWorkbenchName(QORString("KUVClassAWorkbench"));
  context->SetWorkshopName(QORString("Shape"));
  // Read through the static accessor, to show that the name set on the object is what code asking
  // for the current context sees.
  EXPECT_EQ(QORFrmContext::GetContext()->GetWorkbenchName(), "KUVClassAWorkbench");
  EXPECT_EQ(context->GetWorkshopName(), "Shape");
  context.Reset();
  EXPECT_EQ(QORFrmContext::GetContext(), nullptr);
}

TEST(QORFrmLayout, TheCurrentWindowAndItsActivation) {
  auto layout = QORSmartPtr<QORFrmLayout>::Adopt(new QORFrmLayout());
  EXPECT_EQ(QORFrmLayout::GetCurrentLayout(), nullptr);
  layout->MakeCurrent();
  EXPECT_EQ(QORFrmLayout::GetCurrentLayout(), layout.Get());
  EXPECT_EQ(layout->GetCurrentWindow(), nullptr);

  QORSceneGraphTestRecorder recorder;
  std::vector<std::string> activated;
  // The event arrives with the layout as its publisher, and the window is read from the layout at
  // that moment. An event sent with no current window would be recorded as "none" and so break the
  // expected list.
  recorder.action = [&](QORCallbackEvent, QORCallbackManager* publisher) {
    QORFrmLayout* l = QORSysDynamicCast<QORFrmLayout>(publisher);
    activated.push_back(l && l->GetCurrentWindow() ? l->GetCurrentWindow()->GetName().str() : "none");
  };
  // The window class names the event, but the layout publishes it, so the layout's callback
  // manager is the one to follow.
  recorder.Follow(layout->GetCallbackManager(), QORFrmWindow::VIEWER_ACTIVATED());

  auto first = NewWindow("first"), second = NewWindow("second"), third = NewWindow("third");
  EXPECT_EQ(layout->AddWindow(first), S_OK);  // the first window becomes current
  EXPECT_EQ(layout->AddWindow(second), S_OK);
  EXPECT_EQ(layout->AddWindow(third), S_OK);
  // Adding a window twice is harmless and answers S_FALSE; the count below stays at 3. A null
  // window is an error instead.
  EXPECT_EQ(layout->AddWindow(third), S_FALSE);
  EXPECT_EQ(layout->AddWindow(nullptr), E_FAIL);
  EXPECT_EQ(layout->GetWindowCount(), 3);
  // Windows are numbered from 1 in the order added: 2 gives the second, and 4 lies past the three
  // present and gives null.
  EXPECT_EQ(layout->GetWindow(2), second.Get());
  EXPECT_EQ(layout->GetWindow(4), nullptr);
  EXPECT_EQ(first->GetLayout(), layout.Get());
  EXPECT_EQ(layout->GetCurrentWindow(), first.Get());
  EXPECT_EQ(layout->SetCurrentWindow(second), S_OK);
  // Choosing the window that is already current answers S_FALSE and sends no event, so "second"
  // stands only once in the list checked below.
  EXPECT_EQ(layout->SetCurrentWindow(second), S_FALSE);
  EXPECT_EQ(layout->GetCurrentWindow()->GetViewer(), second->GetViewer());

  // The current window leaving: the most recently added remaining window takes its place.
  EXPECT_EQ(layout->RemoveWindow(second), S_OK);
  EXPECT_EQ(layout->GetCurrentWindow(), third.Get());
  EXPECT_EQ(second->GetLayout(), nullptr);
  // The window has already left, so removing it again is an error, unlike adding one twice.
  EXPECT_EQ(layout->RemoveWindow(second), E_FAIL);
  // Another window leaving changes nothing current.
  EXPECT_EQ(layout->RemoveWindow(first), S_OK);
  EXPECT_EQ(layout->GetCurrentWindow(), third.Get());
  EXPECT_EQ(layout->RemoveWindow(third), S_OK);
  EXPECT_EQ(layout->GetCurrentWindow(), nullptr);
  // "first" comes from the first AddWindow, "second" from SetCurrentWindow, and "third" from the
  // removal of the second. The later adds, the removal of a window that was not current and the
  // removal of the last window sent nothing.
  EXPECT_EQ(activated, (std::vector<std::string>{"first", "second", "third"}));

  // A window of another layout is refused.
  auto other = QORSmartPtr<QORFrmLayout>::Adopt(new QORFrmLayout());
  // Possible because the first window was removed from the other layout above; a window belongs to
  // one layout at a time.
  ASSERT_EQ(other->AddWindow(first), S_OK);
  EXPECT_EQ(layout->AddWindow(first), E_FAIL);
  EXPECT_EQ(layout->SetCurrentWindow(first), E_FAIL);
}

TEST(QORFrmLayout, WindowsTakeTheirViewersWithThem) {
  auto layout = QORSmartPtr<QORFrmLayout>::Adopt(new QORFrmLayout());
  layout->MakeCurrent();
  auto first = NewWindow("first"), second = NewWindow("second");
  layout->AddWindow(first);
  layout->AddWindow(second);
  QORSceneGraphTestRecorder recorder;
  std::vector<QORCallbackManager*> destroyed;
  recorder.action = [&](QORCallbackEvent, QORCallbackManager* publisher) { destroyed.push_back(publisher); };
  // Plain pointers, kept to compare addresses once the viewers are gone. They must not be followed
  // after that.
  QORViewer* firstViewer = first->GetViewer();
  QORViewer* secondViewer = second->GetViewer();
  recorder.Follow(firstViewer, QORViewer::VIEWER_DESTROYED());
  recorder.Follow(secondViewer, QORViewer::VIEWER_DESTROYED());

  // A window removed while someone holds it keeps its viewer.
  ASSERT_EQ(layout->RemoveWindow(first), S_OK);
  EXPECT_TRUE(destroyed.empty());
  // The layout gave up its hold on removal, so this is the last reference: the window dies and its
  // viewer with it.
  first.Reset();
  EXPECT_EQ(destroyed, (std::vector<QORCallbackManager*>{firstViewer}));

  // A dying layout stops being current, then lets its windows, and their viewers, go.
  second.Reset();
  // Starts as true so that the check at the end also fails if the event never comes.
  bool layoutCurrentThen = true;
  recorder.action = [&](QORCallbackEvent, QORCallbackManager* publisher) {
    destroyed.push_back(publisher);
    layoutCurrentThen = QORFrmLayout::GetCurrentLayout() != nullptr;
  };
  // The layout alone holds the second window by now, so its death takes that window and its viewer
  // along. The action runs during this call and sees whether the layout is still current.
  layout.Reset();
  EXPECT_EQ(destroyed, (std::vector<QORCallbackManager*>{firstViewer, secondViewer}));
  EXPECT_FALSE(layoutCurrentThen);
  EXPECT_EQ(QORFrmLayout::GetCurrentLayout(), nullptr);
}
