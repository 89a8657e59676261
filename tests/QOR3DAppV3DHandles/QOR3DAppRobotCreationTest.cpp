// A robot made by the base's factory comes up from its shipped style sheets without a single report.
#include "QOR3DAppRobotTest.h"

#include "QORCheck.h"

#include <gtest/gtest.h>

#include <string>

TEST_F(QOR3DAppRobotTest, EveryRobotIsCreatedFromItsSheetsWithoutAReport) {
  using Base = QOR3DAppCtlRobotBase;
  for (const QOR3DAppRobotKind& row : kQOR3DAppRobotKinds) {
    SCOPED_TRACE(row.name);
    QORCheckLog::Clear();
    QORSmartPtr<Base> made = QORSmartPtr<Base>::Adopt(Base::CreateRobot(row.type, client.Get()));
    ASSERT_NE(made, nullptr);
    // Every dynamic-axes look the base can ask for is declared as well, not only the first.
    for (int axis : {1, 2, 3, 0}) made->SetDynamicAxis(axis);
    std::string reports;
    for (const QORCheckReport& r : QORCheckLog::Reports()) reports += r.message + " (" + r.detail + ")\n";
    EXPECT_EQ(reports, "");
    made->ReleaseDependents();
  }
}
