// The record and replay facility: one per process, both modes off until the host sets them.
#include "QORRecord.h"

#include <gtest/gtest.h>

TEST(QORRecord, OneFacilityWhoseModesTheHostSwitches) {
  QORRecord* record = QORRecord::GetMain();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(QORRecord::GetMain(), record);
  EXPECT_STREQ(record->IsA(), "QORRecord");
  EXPECT_EQ(record->IsCapture(), 0);
  EXPECT_EQ(record->IsReplay(), 0);
  record->SetReplay(1);
  EXPECT_EQ(QORRecord::GetMain()->IsReplay(), 1);
  EXPECT_EQ(record->IsCapture(), 0);
  record->SetCapture(2);
  EXPECT_EQ(record->IsCapture(), 2);
  record->SetReplay(0);
  record->SetCapture(0);
  EXPECT_EQ(record->IsReplay(), 0);
  EXPECT_EQ(record->IsCapture(), 0);
}
