// The scenario registry: registration order, refusals, and the scenarios a loaded client
// library brings.
#include "QORCheck.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {
// Lists the names in the registry's own order without sorting, so the comparisons below check
// order as well as content.
std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const QORHeadlessScenarios::Scenario& s : QORHeadlessScenarios::All()) names.push_back(s.name);
  return names;
}
}  // namespace

TEST(QORHeadlessScenarios, KeepsRegistrationOrderAndRefusesBadEntries) {
  // The refusals below go to the check log on purpose. Quiet keeps them out of the output while
  // the count still rises.
  QORCheckLog::SetQuiet(true);
  // The registrations are this session's, forgotten as it ends.
  QORHeadlessSession session;
  auto noop = [](QORHeadlessSession&, std::ostream&) {};
  // "zeta" goes in before "alpha", so a registry that sorted by name would fail the order check
  // below.
  EXPECT_TRUE(QORHeadlessScenarios::Register("zeta", "last letter, first registered", noop));
  // A null description is accepted and kept as an empty string, unlike a null name, which is
  // refused.
  EXPECT_TRUE(QORHeadlessScenarios::Register("alpha", nullptr, noop));
  struct Row {
    const char* what;
    const char* name;
    QORHeadlessScenarios::Function function;
  };
  // Each row breaks a single rule, so a refusal points to that rule.
  const Row refused[] = {{"taken name", "zeta", noop},
                         {"no name", nullptr, noop},
                         {"empty name", "", noop},
                         {"no function", "beta", nullptr}};
  for (const Row& row : refused) {
    SCOPED_TRACE(row.what);
    // The count is compared with its value just before the call, so earlier entries don't matter:
    // each refusal has to add exactly one.
    int before = QORCheckLog::Count();
    EXPECT_FALSE(QORHeadlessScenarios::Register(row.name, "refused", row.function));
    EXPECT_EQ(QORCheckLog::Count(), before + 1);
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"zeta", "alpha"}));
  ASSERT_NE(QORHeadlessScenarios::Find("zeta"), nullptr);
  EXPECT_EQ(QORHeadlessScenarios::Find("zeta")->description, "last letter, first registered");
  EXPECT_EQ(QORHeadlessScenarios::Find("alpha")->description, "");
  EXPECT_EQ(QORHeadlessScenarios::Find("beta"), nullptr);
  EXPECT_EQ(QORHeadlessScenarios::Find(nullptr), nullptr);
}

TEST(QORHeadlessScenarios, ALoadedLibraryBringsItsScenariosWhichRunInASession) {
  // Registered before there is a session, yet listed inside it, ahead of what the library brings.
  EXPECT_TRUE(QORHeadlessScenarios::Register("host-own", "registered before the library",
                                             [](QORHeadlessSession&, std::ostream&) {}));
  // Filled inside the block and compared after it, so the text is a copy that doesn't depend on
  // the session or the library.
  std::string out;
  {
    QORHeadlessSession session;
    ASSERT_EQ(session.LoadLibrary("QORHeadlessTestScenarios"), S_OK);
    EXPECT_EQ(Names(), (std::vector<std::string>{"host-own", "test-first", "test-timer"}));
    std::ostringstream text;
    // The order of the names matters, because both scenarios write to the same stream and share
    // one session.
    for (const char* name : {"test-first", "test-timer"}) QORHeadlessScenarios::Find(name)->function(session, text);
    out = text.str();
  }
  EXPECT_EQ(out, "first ran\ntick at 40\n");
}

// Each of two sessions one after the other sees the scenarios of what it loaded and registered,
// and none of the other's: the library, mapped since the first, brings its scenarios again.
TEST(QORHeadlessScenarios, EachSessionSeesOnlyWhatItLoadedAndRegistered) {
  QORCheckLog::SetQuiet(true);
  const struct {
    const char* what;
    const char* own;
  } rounds[] = {{"first session", "own-first"}, {"second session", "own-second"}};
  for (const auto& round : rounds) {
    SCOPED_TRACE(round.what);
    {
      QORHeadlessSession session;
      // In the second round this shows that the first session's entries are gone before anything
      // is registered again.
      EXPECT_EQ(Names(), std::vector<std::string>{});
      EXPECT_TRUE(QORHeadlessScenarios::Register(round.own, "the session's own",
                                                 [](QORHeadlessSession&, std::ostream&) {}));
      EXPECT_EQ(session.LoadLibrary("QORHeadlessTestScenarios"), S_OK);
      // A repeated load within one session reports S_FALSE and adds no second set of names. In the
      // next session the first load reports S_OK again.
      EXPECT_EQ(session.LoadLibrary("QORHeadlessTestScenarios"), S_FALSE);
      EXPECT_EQ(Names(), (std::vector<std::string>{round.own, "test-first", "test-timer"}));
      const QORHeadlessScenarios::Scenario* timer = QORHeadlessScenarios::Find("test-timer");
      ASSERT_NE(timer, nullptr);
      std::ostringstream text;
      // Both rounds must give the same text, so the second session can't be running on the first
      // one's clock or timers.
      timer->function(session, text);
      EXPECT_EQ(text.str(), "tick at 40\n");
    }
    EXPECT_EQ(Names(), std::vector<std::string>{});
    // Entries go with their session, so a pointer obtained from Find, such as timer above, must
    // not be used after it.
    EXPECT_EQ(QORHeadlessScenarios::Find("test-first"), nullptr);
  }
  QORHeadlessSession loadsNothing;
  EXPECT_EQ(Names(), std::vector<std::string>{});
}
