// The crown mouse menu's keyboard listener: served as QORIVisuEventListener by itself, added to the visualisation viewer while the menu is active, and handing the viewer's keys to the menu through that interface.
#include "QOR3DAppMouseMenuTestFrame.h"
#include "QORIVisuEventListener.h"
#include "QORKeybdEvent.h"
#include "QORKeyboardDevice.h"
#include "QORViewer.h"
#include "QORVizViewer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
class QOR3DKeyboardListenerTest : public QOR3DAppMouseMenuTestFrame {
 protected:
  void SetUp() override {
    QOR3DAppMouseMenuTestFrame::SetUp();
    session->CreateViewer(800, 600);
    viz = session->GetCurrentViewer()->GetVizViewer();
    ASSERT_NE(viz, nullptr);
  }
  QORSmartPtr<QORKeybdEvent> Key(int code, int type = QORKeybdEvent::KeyPress) {
    return QORSmartPtr<QORKeybdEvent>::Adopt(new QORKeybdEvent(viz->GetKeyboardDevice(), type, code, 0, 0));
  }

  QORVizViewer* viz = nullptr;
};
}  // namespace

TEST_F(QOR3DKeyboardListenerTest, TheActiveMenusListenerIsInTheViewerAndServesTheInterfaceItself) {
  QOR3DAppMouseMenu* menu = MakeMenu("CrownMenuContainerView");
  EXPECT_EQ(viz->GetEventListenerCount(), 0);
  menu->SetActivity(true);
  ASSERT_EQ(viz->GetEventListenerCount(), 1);
  QORBaseUnknown* listener = viz->GetEventListener(0);
  ASSERT_NE(listener, nullptr);
  EXPECT_STREQ(listener->IsA(), "QOR3DKeyboardListener");
  ASSERT_NE(listener->GetMetaObject()->GetBaseMetaObject(), nullptr);
  EXPECT_STREQ(listener->GetMetaObject()->GetBaseMetaObject()->GetClassName(), "QORVisuEventListenerAdapter");

  QORIVisuEventListener_var itf = QORQueryInterface<QORIVisuEventListener>(listener);
  ASSERT_TRUE(itf);
  EXPECT_EQ(static_cast<QORBaseUnknown*>(itf.Get()), listener) << "a BOA: the object itself";
  EXPECT_EQ(itf->GetImpl(), listener);
  EXPECT_EQ(itf->ProcessVisuEvent(nullptr), 1);
  EXPECT_EQ(itf->ProcessIMEKeyboardEvent(Key('A')), 1);
  EXPECT_TRUE(menu->IsPopped()) << "neither entry reaches the menu";

  menu->SetActivity(false);
  EXPECT_EQ(viz->GetEventListenerCount(), 0);
}

TEST_F(QOR3DKeyboardListenerTest, AKeyOfTheViewersKeyboardReachesTheMenuThroughTheListenerList) {
  QOR3DAppMouseMenu* menu = MakeMenu("CrownMenuContainerView");
  menu->SetActivity(true);
  ASSERT_TRUE(menu->IsPopped());
  QORBaseUnknown_var listener(viz->GetEventListener(0));
  ASSERT_TRUE(listener);

  // Taken out of the viewer's listeners, the menu hears no key any more.
  EXPECT_EQ(viz->RemoveEventListener(listener), S_OK);
  session->PressKey('A');
  session->ReleaseKey('A');
  EXPECT_TRUE(menu->IsPopped());

  // Back at its place, the key press ends the gesture.
  EXPECT_EQ(viz->AddEventListener(listener, 2), S_OK);
  session->PressKey('A');
  EXPECT_FALSE(menu->IsPopped());
  session->ReleaseKey('A');
  menu->SetActivity(false);
}

TEST_F(QOR3DKeyboardListenerTest, TheKeyboardEntryAnswersTheMenusResultAndOneOnceTheMenuIsGone) {
  QOR3DAppMouseMenu* menu = MakeMenu("CrownMenuContainerView");
  menu->SetActivity(true);
  QORIVisuEventListener_var itf = QORQueryInterface<QORIVisuEventListener>(viz->GetEventListener(0));
  ASSERT_TRUE(itf);
  // A release is no key press for the menu: it answers 1 and stays popped; a press cancels.
  EXPECT_EQ(itf->ProcessKeyboardEvent(Key('A', QORKeybdEvent::KeyRelease)), 1);
  EXPECT_TRUE(menu->IsPopped());
  EXPECT_EQ(itf->ProcessKeyboardEvent(Key('A')), 1);
  EXPECT_FALSE(menu->IsPopped());

  // The menu clears the listener's owner when it goes; a listener kept alive longer answers 1.
  menus.clear();
  EXPECT_EQ(itf->ProcessKeyboardEvent(Key('A')), 1);
  EXPECT_EQ(viz->GetEventListenerCount(), 0) << "detached by the menu on its way out";
}
