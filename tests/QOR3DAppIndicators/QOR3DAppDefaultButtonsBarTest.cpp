// The OK / Preview / Cancel bar: initial flags, announcements on every call, its template and the notifications of its clicks.
#include "QOR3DAppDefaultButtonsBar.h"
#include "QOR3DAppIndicatorTestSupport.h"
#include "QOR3DAppSessionTest.h"
#include "QORCleaner.h"
#include "QORFillDictionary.h"
#include "QORSYPMetaClass.h"
#include "QORVidCtlButton.h"

#include <string>
#include <vector>

namespace {

// Drives one bar from three sides: its setters, the buttons of its template and its click handlers
// called directly. Flags written on the bar must reach the named buttons, and a click on a button
// must travel back through the bar to the test client command, which records what it receives.
// Notifications sent this way wait in the cleaner until the transaction ends, so checks on them
// come before EndTransaction. The client must exist before the bar, which takes it as its father.
class QOR3DAppDefaultButtonsBarTest : public QOR3DAppSessionTest {
 protected:
  void SetUp() override {
    QOR3DAppSessionTest::SetUp();
    // ASSERT stops the set-up here on failure, so no bar is built without the library it is loaded
    // from.
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
    client = QORSmartPtr<QOR3DAppTestClientCommand>::Adopt(new QOR3DAppTestClientCommand());
    bar = QORSmartPtr<QOR3DAppDefaultButtonsBar>::Adopt(new QOR3DAppDefaultButtonsBar(client, QORString("Bar")));
  }
  void TearDown() override {
    // The bar goes before its father, and the transaction ends before the session is torn down, so
    // notifications still pending are released while the session exists.
    bar = nullptr;
    client = nullptr;
    session->EndTransaction();
    QOR3DAppSessionTest::TearDown();
  }
  // The cast gives null for a part that is no button, so tests assert the result before they use a
  // button for the first time.
  QORVidCtlButton* Button(const char* name) const {
    return QORSysDynamicCast<QORVidCtlButton>(bar->TryRetrieveSypNamedObject(name));
  }
  QORSmartPtr<QOR3DAppTestClientCommand> client;
  QORSmartPtr<QOR3DAppDefaultButtonsBar> bar;
};

TEST_F(QOR3DAppDefaultButtonsBarTest, NewBarShowsOnlyAnEnabledOk) {
  EXPECT_EQ(bar->GetOkVisibility(), 1);
  EXPECT_EQ(bar->GetPreviewVisibility(), 0);
  EXPECT_EQ(bar->GetCancelVisibility(), 0);
  EXPECT_EQ(bar->GetOkEnable(), 1);
  EXPECT_EQ(bar->GetPreviewEnable(), 1);
  EXPECT_EQ(bar->GetCancelEnable(), 1);
  EXPECT_EQ(bar->GetTemplateName(), QORUnicodeString("QOR3DAppDefaultButtonsBar"));
  EXPECT_EQ(bar->GetCustomStyleFile(), QORUnicodeString("QOR3DAppIndicatorFlag.QORSYPStyle"));
  ASSERT_TRUE(Button("OkButton"));
  ASSERT_TRUE(Button("PreviewButton"));
  ASSERT_TRUE(Button("CancelButton"));
  EXPECT_EQ(Button("OkButton")->GetVisibleFlag(), 1);
  EXPECT_EQ(Button("PreviewButton")->GetVisibleFlag(), 0);
  EXPECT_EQ(Button("CancelButton")->GetVisibleFlag(), 0);
}

TEST_F(QOR3DAppDefaultButtonsBarTest, EverySetterStoresAndAnnouncesAlsoUnchangedValues) {
  struct Row {
    const char* property;
    // Pointers to members let one loop check six properties with the same steps.
    void (QOR3DAppDefaultButtonsBar::*set)(const unsigned char&);
    const unsigned char& (QOR3DAppDefaultButtonsBar::*get)() const;
  };
  const Row rows[] = {
      {"OkVisibility", &QOR3DAppDefaultButtonsBar::SetOkVisibility, &QOR3DAppDefaultButtonsBar::GetOkVisibility},
      {"PreviewVisibility", &QOR3DAppDefaultButtonsBar::SetPreviewVisibility,
       &QOR3DAppDefaultButtonsBar::GetPreviewVisibility},
      {"CancelVisibility", &QOR3DAppDefaultButtonsBar::SetCancelVisibility,
       &QOR3DAppDefaultButtonsBar::GetCancelVisibility},
      {"OkEnable", &QOR3DAppDefaultButtonsBar::SetOkEnable, &QOR3DAppDefaultButtonsBar::GetOkEnable},
      {"PreviewEnable", &QOR3DAppDefaultButtonsBar::SetPreviewEnable, &QOR3DAppDefaultButtonsBar::GetPreviewEnable},
      {"CancelEnable", &QOR3DAppDefaultButtonsBar::SetCancelEnable, &QOR3DAppDefaultButtonsBar::GetCancelEnable},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.property);
    // A listener made anew for each row starts with no names and hears only that row's property,
    // so announcements of earlier rows cannot be counted here.
    QOR3DAppAnnouncements announced(bar, {row.property});
    ASSERT_TRUE(announced.listening);
    const unsigned char current = (bar.Get()->*row.get)();
    (bar.Get()->*row.set)(current);
    // The first write repeats the stored value and the second flips it: OkVisibility goes 1, 1, 0
    // and PreviewVisibility goes 0, 0, 1. Both writes must announce, hence the property's name
    // twice below.
    const unsigned char other = current ? 0 : 1;
    (bar.Get()->*row.set)(other);
    EXPECT_EQ((bar.Get()->*row.get)(), other);
    EXPECT_EQ(announced.names, (std::vector<std::string>{row.property, row.property}));
  }
}

TEST_F(QOR3DAppDefaultButtonsBarTest, TemplateFollowsTheFlags) {
  bar->SetPreviewVisibility(1);
  bar->SetCancelVisibility(1);
  bar->SetOkEnable(0);
  EXPECT_EQ(Button("PreviewButton")->GetVisibleFlag(), 1);
  EXPECT_EQ(Button("CancelButton")->GetVisibleFlag(), 1);
  EXPECT_EQ(Button("OkButton")->GetEnableFlag(), 0);
  // The return value and the client's empty list are both checked, as a click could be refused yet
  // still send something.
  EXPECT_EQ(Button("OkButton")->PerformClick(), 0) << "a disabled button takes no click";
  EXPECT_TRUE(client->received.empty());
}

TEST_F(QOR3DAppDefaultButtonsBarTest, EachClickSendsANewNotificationReleasedAtTransactionEnd) {
  // Preview and Cancel start hidden in a new bar, so they are shown before they are clicked.
  bar->SetPreviewVisibility(1);
  bar->SetCancelVisibility(1);
  ASSERT_EQ(Button("OkButton")->PerformClick(), 1);
  ASSERT_EQ(Button("OkButton")->PerformClick(), 1);
  ASSERT_EQ(Button("PreviewButton")->PerformClick(), 1);
  ASSERT_EQ(Button("CancelButton")->PerformClick(), 1);
  EXPECT_EQ(client->Kinds(),
            (std::vector<std::string>{"QOR3DAppDefaultButtonsBarOkNotif", "QOR3DAppDefaultButtonsBarOkNotif",
                                      "QOR3DAppDefaultButtonsBarPreviewNotif", "QOR3DAppDefaultButtonsBarCancelNotif"}));
  ASSERT_EQ(client->received.size(), 4u);
  // Both notifications are still pending here, so two different addresses really mean two objects;
  // after a release, an address could be used again.
  EXPECT_NE(client->received[0].notification, client->received[1].notification);
  for (const auto& r : client->received) EXPECT_TRUE(QORCleaner::IsPending(r.notification));
  EXPECT_EQ(client->received[0].sender, bar.Get());
  // Ending the transaction is what empties the cleaner: four notifications pending before, none
  // after.
  session->EndTransaction();
  EXPECT_EQ(QORCleaner::GetPendingCount(), 0);
}

TEST_F(QOR3DAppDefaultButtonsBarTest, HandlersSendWhateverTheTemplateShows) {
  // In a new bar both buttons are hidden, yet the handlers send, since visibility limits only what
  // the user can reach. They take null for both arguments, and the client receives the
  // notifications in the order of the calls.
  bar->OnClickCancel(nullptr, nullptr);
  bar->OnClickPreview(nullptr, nullptr);
  EXPECT_EQ(client->Kinds(),
            (std::vector<std::string>{"QOR3DAppDefaultButtonsBarCancelNotif", "QOR3DAppDefaultButtonsBarPreviewNotif"}));
}

TEST_F(QOR3DAppDefaultButtonsBarTest, StylesCreateTheBarByNameThroughItsBuilder) {
  EXPECT_TRUE(QORObjectDictionary::IsRegistered("QOR3DAppDefaultButtonsBarSYPMetaClassBuilder"));
  // Adopt takes over the creation reference, so made alone keeps the object alive; made_bar below
  // is a plain pointer into it.
  QORBaseUnknown_var made = QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName("QOR3DAppDefaultButtonsBar"));
  auto* made_bar = QORSysDynamicCast<QOR3DAppDefaultButtonsBar>(made.Get());
  ASSERT_TRUE(made_bar);
  // Creation by name passes no father, while the flags start as they do in a bar built directly.
  EXPECT_EQ(made_bar->GetFather(), nullptr);
  EXPECT_EQ(made_bar->GetOkVisibility(), 1);
  EXPECT_TRUE(made->IsAKindOf("QORVidCtl"));
}

}  // namespace
