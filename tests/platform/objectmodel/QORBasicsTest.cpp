// Strings, 1-based lists, environment and the check log.
#include "QORCheck.h"
#include "QORGetEnv.h"
#include "QORList.h"
#include "QORString.h"

#include <gtest/gtest.h>

// Pins the edge behaviour of the base utilities: null against empty text, positions that miss,
// unset variables and failure codes. The tests that count reports share one static QORCheckLog, so
// they clear it before they start. The environment test also works on process state and unsets its
// variable at the end.
TEST(QORString, NullIsNotEmpty) {
  QORString none;
  QORString fromNull(static_cast<const char*>(nullptr));
  QORString empty("");
  EXPECT_TRUE(none.IsNull());
  EXPECT_TRUE(fromNull.IsNull());
  EXPECT_FALSE(empty.IsNull());
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(none, empty);  // equal texts
}

TEST(QORString, ComposesSearchesAndCuts) {
  QORUnicodeString s("Handle");
  s += "TX";
  EXPECT_EQ(s, "HandleTX");
  // Text offsets start at zero, so "TX" follows the six letters of "Handle" at 6, and a miss is
  // -1. Lists differ: they count from 1 and give 0 for a miss.
  EXPECT_EQ(s.SearchSubString("TX"), 6);
  EXPECT_EQ(s.SearchSubString("TY"), -1);
  EXPECT_EQ(s.SearchSubString("H", 99), -1);
  // The cut stops at the end of the text when more is asked for, and a negative start gives empty
  // text.
  EXPECT_EQ(s.SubString(6, 10), "TX");
  EXPECT_EQ(s.SubString(-1, 2), "");
  // In UTF-8 the accented letter takes two bytes, so a byte count would give 3.
  EXPECT_EQ(QORUnicodeString("é1").GetLengthInCodePoints(), 2);
  EXPECT_EQ(QORString::BuildFromNum(42), "42");
}

TEST(QORList, PositionsStartAtOne) {
  QORListValQORString l{"a", "b", "c"};
  EXPECT_EQ(l.Size(), 3);
  EXPECT_EQ(l[1], "a");
  EXPECT_EQ(l[3], "c");
  EXPECT_EQ(l.Locate("b"), 2);
  // The search begins at position 3 and so passes over the "b" at 2.
  EXPECT_EQ(l.Locate("b", 3), 0);
  EXPECT_EQ(l.Locate("z"), 0);
  l.InsertAt(1, "z");
  // The list holds four values by now, so 5 is one past the last and the insertion appends.
  l.InsertAt(5, "end");
  EXPECT_EQ(l[1], "z");
  EXPECT_EQ(l[5], "end");
  l.RemovePosition(1);
  EXPECT_EQ(l[1], "a");
  l.Append("a");
  // The list is a, b, c, end, a: both matches go, the result is their number, and three values
  // remain.
  EXPECT_EQ(l.RemoveValue("a"), 2);
  EXPECT_EQ(l.Size(), 3);
}

TEST(QORList, PositionOutsideTheListIsReportedAndThrows) {
  QORCheckLog::SetQuiet(true);
  QORCheckLog::Clear();
  QORListVal<int> l{1, 2};
  // With two elements, 0 and 3 are the nearest positions outside the valid range 1 to 2. Each
  // attempt is logged as well as thrown, hence three reports.
  for (int pos : {0, 3, -1}) {
    SCOPED_TRACE(pos);
    EXPECT_THROW(l[pos], std::out_of_range);
  }
  EXPECT_EQ(QORCheckLog::Count(), 3);
}

TEST(QORGetEnv, TellsUnsetFromSetButEmpty) {
  // Starts non-null, so the null found after the failed lookup shows that the call cleared it.
  const char* v = "x";
  // A null value unsets the variable, whereas "" leaves it set with empty text.
  QORSetEnv("QOR_TEST_ENV_VAR", nullptr);
  EXPECT_EQ(QORGetEnv("QOR_TEST_ENV_VAR", v), E_FAIL);
  EXPECT_EQ(v, nullptr);
  EXPECT_FALSE(QORIsEnvSet("QOR_TEST_ENV_VAR"));
  QORSetEnv("QOR_TEST_ENV_VAR", "");
  EXPECT_EQ(QORGetEnv("QOR_TEST_ENV_VAR", v), S_OK);
  ASSERT_NE(v, nullptr);
  EXPECT_STREQ(v, "");
  EXPECT_TRUE(QORIsEnvSet("QOR_TEST_ENV_VAR"));
  QORSetEnv("QOR_TEST_ENV_VAR", "1");
  EXPECT_STREQ(QORGetEnvValue("QOR_TEST_ENV_VAR"), "1");
  QORSetEnv("QOR_TEST_ENV_VAR", nullptr);
}

TEST(QORCheckLog, RecordsEveryReportWithItsPlace) {
  QORCheckLog::SetQuiet(true);
  QORCheckLog::Clear();
  CheckFailure__("Bad Introspectable implementation!", "QORSomething", "a.cpp", 10);
  Check_Pointer_Failed__("i_pObj", "", "b.cpp", 20);
  Check_TRUE_Failed__("i_pObj->GetImpl() == i_pObj", "detail", "c.cpp", 30);
  QORSysLogAbend("odd but harmless");
  auto r = QORCheckLog::Reports();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].kind, QORCheckKind::Failure);
  EXPECT_EQ(r[0].detail, "QORSomething");
  EXPECT_EQ(r[1].kind, QORCheckKind::Pointer);
  EXPECT_EQ(r[1].message, "i_pObj");
  EXPECT_EQ(r[1].file, "b.cpp");
  EXPECT_EQ(r[2].line, 30);
  EXPECT_EQ(r[3].kind, QORCheckKind::Abend);
  // The text must equal the whole message: the third report also contains "i_pObj" but is not
  // counted.
  EXPECT_EQ(QORCheckLog::Count("i_pObj"), 1);
  int* p = nullptr;
  // The check yields false for a null pointer, and the report carries the expression text "p" as
  // its message.
  EXPECT_FALSE(QOR_CHECK_POINTER(p));
  EXPECT_EQ(QORCheckLog::Count("p"), 1);
}

TEST(QORCheckLog, KeepsTheLatestReportsUpToItsCapacityAndCountsTheOthers) {
  QORCheckLog::SetQuiet(true);
  QORCheckLog::Clear();
  const int extra = 5;
  for (int i = 0; i < QORCheckLog::Capacity + extra; ++i)
    CheckFailure__("repeated", std::to_string(i).c_str(), "e.cpp", i);
  const auto kept = QORCheckLog::Reports();
  ASSERT_EQ(kept.size(), static_cast<size_t>(QORCheckLog::Capacity));
  // The oldest went first: what is kept is the latest, still in order.
  EXPECT_EQ(kept.front().line, extra);
  EXPECT_EQ(kept.back().line, QORCheckLog::Capacity + extra - 1);
  EXPECT_EQ(QORCheckLog::Dropped(), extra);
  // The plain count includes dropped reports; the count by text covers only those still kept.
  EXPECT_EQ(QORCheckLog::Count(), QORCheckLog::Capacity + extra);
  EXPECT_EQ(QORCheckLog::Count("repeated"), QORCheckLog::Capacity);
  // A count taken around one more report still sees it, though the log is full.
  const int before = QORCheckLog::Count();
  QORSysLogAbend("one more");
  EXPECT_EQ(QORCheckLog::Count() - before, 1);
  EXPECT_EQ(QORCheckLog::Reports().back().message, "one more");
  QORCheckLog::Clear();
  EXPECT_EQ(QORCheckLog::Count(), 0);
  EXPECT_EQ(QORCheckLog::Dropped(), 0);
}

// Stopped, the process takes its recorded reports with it: a quiet log still says why it stopped.
TEST(QORCheckLogDeathTest, FatalCheckStopsTheProcessAndSaysWhyEvenWhenQuiet) {
  for (const bool quiet : {false, true}) {
    SCOPED_TRACE(quiet ? "quiet" : "not quiet");
    const bool was = QORCheckLog::SetQuiet(quiet);
    // The death test runs the call in a child process and matches its error output, so this
    // process survives to try the other setting.
    EXPECT_DEATH(Check_Fatal_Failed__("table consistent", "", "d.cpp", 1), "table consistent");
    QORCheckLog::SetQuiet(was);
  }
}

TEST(QORTypes, ErrorCodesReadAsFailures) {
  for (HRESULT hr : {E_FAIL, E_NOINTERFACE, E_INVALIDARG, E_OUTOFMEMORY, E_NOTIMPL}) {
    SCOPED_TRACE(hr);
    EXPECT_TRUE(FAILED(hr));
    EXPECT_FALSE(SUCCEEDED(hr));
    EXPECT_LT(hr, 0);
    // Widened to the long results of the settings facades, they stay negative.
    EXPECT_LT(static_cast<long>(hr), 0);
  }
  EXPECT_TRUE(SUCCEEDED(S_OK));
  EXPECT_TRUE(SUCCEEDED(S_FALSE));
  // The code is negative as an HRESULT, so it is cast to unsigned to compare its bit pattern with
  // the literal.
  EXPECT_EQ(static_cast<uint32_t>(E_FAIL), 0x80004005u);
}
