// The default filters evaluated over a small project with activities in
// every state.

#include "tvx/core/filter/filter_pass.hpp"
#include "tvx/core/project/default_filters.hpp"

#include "../activity_data/activity_data_fixture.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace tvx {
namespace {

using Ids = std::set<std::string>;

class DefaultFiltersEvaluation : public testing::ActivityDataFixture {};

TEST_F(DefaultFiltersEvaluation, PassTheExpectedActivities) {
  // A120 complete task (no float, no early dates); A100 unstarted task, 5
  // days of float; A110 task in progress, no float; M100 and M200
  // milestones and H100 an unscheduled hammock, each with 1 day of float.
  const std::map<std::string, Ids> expected{
      {"Critical", {"A110"}},
      {"Near Critical", {"A100", "A110", "M100", "M200", "H100"}},
      {"Remaining Work", {"A100", "A110", "M100", "M200", "H100"}},
      {"Work In-Progress", {"A110"}},
      {"Remaining Tasks", {"A100", "A110"}},
      {"Unstarted Work", {"A100", "M100", "M200", "H100"}},
      {"Tasks", {"A100", "A110", "A120"}},
      {"Spans", {"A100", "A110", "A120", "H100"}},
      {"Tasks (unscheduled)", {"A120"}},
      {"Milestones", {"M100", "M200"}},
      {"Flags", {}},
      {"Hammocks", {"H100"}},
      {"Negative Float", {}},
      {"Positive Float", {"A100", "M100", "M200", "H100"}},
      {"Open Start Tasks", {"A120"}},
      {"Open Finish Tasks", {}},
      {"All", {"A100", "A110", "A120", "M100", "M200", "H100"}},
  };
  const testing::LogCapture log; // the lookahead's expression bounds warn
  FilterPass pass(context(nullptr));
  std::size_t checked = 0;
  for (const Filter& filter : default_filters()) {
    Ids passed;
    for (const auto& activity : storepoint->activities()) {
      const CriteriaResult result = pass.passes(filter, *activity);
      if (std::holds_alternative<bool>(result) && std::get<bool>(result)) {
        passed.insert(activity->getId());
      }
    }
    const auto it = expected.find(filter.getName());
    if (it == expected.end()) {
      continue; // "4 Week Lookahead" reads the data date through expressions
    }
    EXPECT_EQ(passed, it->second) << filter.getName();
    ++checked;
  }
  EXPECT_EQ(checked, expected.size());
}

} // namespace
} // namespace tvx
