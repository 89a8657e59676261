// The two baseline commands as the platform creates them: by name, done in their constructor, released
// at the end of the transaction.
#include "QOR3DAppSessionTest.h"

#include "QORCheck.h"
#include "QORCleaner.h"
#include "QORCommand.h"
#include "QORFillDictionary.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

#include <string>

TEST_F(QOR3DAppSessionTest, BothCommandsAreCreatedByNameAndReleasedAtTheEndOfTheTransaction) {
  ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
  session->CreateViewer(300.0f, 200.0f);
  for (const char* name : {"QOR3DAppEmptyCSOCmd", "QOR3DAppViewSwitchCmd"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(QORObjectDictionary::IsRegistered(name));
    QORBaseUnknown* created = QORObjectDictionary::CreateObject(name);
    ASSERT_NE(created, nullptr);
    QORBaseUnknown_WR weak(created);
    QORCommand* command = QORSysDynamicCast<QORCommand>(created);
    ASSERT_NE(command, nullptr);
    EXPECT_STREQ(created->IsA(), name);
    EXPECT_EQ(command->GetName(), name);
    EXPECT_EQ(command->GetFather(), nullptr);
    // Its own reference went to the cleaner in its constructor.
    EXPECT_TRUE(command->IsDelayedDestructionRequested());
    EXPECT_TRUE(QORCleaner::IsPending(created));
    session->EndTransaction();
    EXPECT_TRUE(weak.IsNull());
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}
