/*
 * Checks how CPMChecker stores explanations, which say why an activity may break a rule. An entry
 * is found by activity and rule together, so storing again under the same pair replaces the text,
 * while another rule or activity adds an entry. Types outside the seven rules are refused on
 * storing and throw on reading, yet hasExplanation answers true for them. Errors are both logged
 * and reported to the caller, so the tests hold a LogCapture while they provoke them.
 */
#include "tvx/core/checker/cpm_checker.hpp"

#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tvx {
namespace {

using Reason = ExplanationType;

Explanation explanation(std::string text, ExplanationType type, bool in_use = false) {
  return Explanation{std::move(text), type, in_use};
}

// Each test gets its own empty checker and two generated ids, so neither id is the nil one that
// getExplanation rejects.
class CPMCheckerTest : public ::testing::Test {
protected:
  CPMChecker checker;
  boost::uuids::uuid a = generate_uuid();
  boost::uuids::uuid b = generate_uuid();
};

TEST_F(CPMCheckerTest, OneExplanationPerActivityAndRule) {
  EXPECT_EQ(checker.explanationCount(), 0u);
  EXPECT_TRUE(checker.setExplanation(a, explanation("first", Reason::OpenStart)));
  // Replacing also returns true, so the result says that the explanation was accepted, not that it
  // was new.
  EXPECT_TRUE(checker.setExplanation(a, explanation("second", Reason::OpenStart)));
  EXPECT_EQ(checker.explanationCount(), 1u);
  EXPECT_EQ(checker.getExplanation(a, Reason::OpenStart).text, "second");

  EXPECT_TRUE(checker.setExplanation(a, explanation("lag", Reason::ExcessiveLag)));
  EXPECT_TRUE(checker.setExplanation(b, explanation("b", Reason::NonExemptConstraint)));
  EXPECT_EQ(checker.explanationCount(), 3u);
  const CPMChecker::AllExplanations all = checker.allExplanations();
  EXPECT_EQ(all.size(), 3u);
  // One activity can appear several times in the full listing, here once for OpenStart and once
  // for ExcessiveLag.
  EXPECT_EQ(all.count(a), 2u);
  EXPECT_EQ(all.count(b), 1u);
  EXPECT_EQ(checker.explanations(Reason::ExcessiveLag).size(), 1u);
  EXPECT_TRUE(checker.explanations(Reason::NoExplanation).empty());

  EXPECT_TRUE(checker.hasExplanation(Reason::OpenStart, a));
  EXPECT_FALSE(checker.hasExplanation(Reason::OpenFinish, a));
  EXPECT_FALSE(checker.hasExplanation(Reason::OpenStart, b));
  // Types outside the seven rules always answer true.
  EXPECT_TRUE(checker.hasExplanation(Reason::NoExplanation, b));
  EXPECT_TRUE(checker.hasExplanation(static_cast<Reason>(8), b));
}

TEST_F(CPMCheckerTest, ExplanationsWithoutARuleAreRefused) {
  testing::LogCapture log;
  EXPECT_FALSE(checker.setExplanation(a, explanation("none", Reason::NoExplanation)));
  EXPECT_FALSE(checker.setExplanation(a, explanation("eight", static_cast<Reason>(8))));
  EXPECT_EQ(checker.explanationCount(), 0u);
  // Each refusal logs one error of its own, and the caller learns of it only through the false
  // result, not an exception.
  EXPECT_EQ(log.texts(LogLevel::error), (std::vector<std::string>{"Unknown explanation type in setExplanation",
                                                                     "Unknown explanation type in setExplanation"}));
  EXPECT_EQ(log.records().front().function, "tvx::CPMChecker::setExplanation");
}

TEST_F(CPMCheckerTest, GettingWhatIsNotThereIsLoggedAndThrown) {
  checker.setExplanation(a, explanation("x", Reason::OpenFinish));
  struct Case {
    const char* name;
    boost::uuids::uuid activity;
    Reason type;
    const char* logged;
    const char* thrown;
  };
  // The first case has both a nil activity and an invalid type and expects the activity message,
  // which fixes the order of the checks. The logged and thrown texts differ in their first letter
  // in the later cases, so they are listed separately.
  const Case cases[] = {
      {"nil activity", boost::uuids::uuid{}, Reason::NoExplanation, "Attempt to get explanation for null activity",
       "Attempt to get explanation for null activity"},
      {"type 0", a, Reason::NoExplanation, "Invalid explanation type requested", "invalid explanation type requested"},
      {"type 8", a, static_cast<Reason>(8), "Invalid explanation type requested", "invalid explanation type requested"},
      {"missing", a, Reason::OpenStart, "No explanation for requested activity", "no explanation for requested activity"},
      {"other activity", b, Reason::OpenFinish, "No explanation for requested activity",
       "no explanation for requested activity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case keeps the earlier messages out, so exactly one logged error can
    // be demanded.
    testing::LogCapture log;
    try {
      (void)checker.getExplanation(c.activity, c.type);
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.thrown);
    }
    EXPECT_EQ(log.texts(LogLevel::error), (std::vector<std::string>{c.logged}));
  }
}

TEST_F(CPMCheckerTest, ReplacingAllExplanations) {
  checker.setExplanation(a, explanation("old", Reason::ExcessiveDuration));
  const std::vector<std::pair<boost::uuids::uuid, Explanation>> list{
      {a, explanation("open", Reason::OpenStart)},
      {b, explanation("float", Reason::ExcessiveTotalFloat)},
      {b, explanation("float again", Reason::ExcessiveTotalFloat)},
      {b, explanation("refused", Reason::NoExplanation)},
  };
  // The new list replaces the old content instead of adding to it. Of its four entries two remain:
  // the later text for the repeated pair wins, and the entry without a rule is skipped without
  // stopping the others.
  checker.setExplanations(list);
  EXPECT_EQ(checker.explanationCount(), 2u);
  EXPECT_FALSE(checker.hasExplanation(Reason::ExcessiveDuration, a));
  EXPECT_EQ(checker.getExplanation(b, Reason::ExcessiveTotalFloat).text, "float again");
  // An empty list is valid input and clears the checker.
  checker.setExplanations({});
  EXPECT_EQ(checker.explanationCount(), 0u);
}

TEST_F(CPMCheckerTest, ResetInUse) {
  checker.setExplanation(a, explanation("x", Reason::OpenStart, true));
  checker.setExplanation(b, explanation("y", Reason::ExcessiveFreeFloat, true));
  EXPECT_TRUE(checker.getExplanation(a, Reason::OpenStart).inUse);
  // Only the flags are cleared; the explanations and their texts stay stored.
  checker.resetInUse();
  for (const auto& [activity, stored] : checker.allExplanations()) {
    EXPECT_FALSE(stored.inUse) << stored.text;
  }
  Explanation single = explanation("z", Reason::OpenStart, true);
  single.resetInUse();
  EXPECT_FALSE(single.inUse);
}

} // namespace
} // namespace tvx
