/*
 * Pins the tokens, display names and kinds that belong to the numeric values of the activity and
 * constraint types. The tables start from plain integers instead of enumerators, so renumbering a
 * type makes a test fail.
 */
#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/constraint_type.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

TEST(ActivityTypeText, TokensNamesAndKinds) {
  struct Case {
    int value;
    std::string_view token;
    std::string_view name;
    bool milestone;
    bool zero_duration;
  };
  // Flags last no time but are not milestones, so the two kinds differ for 3 and 4. The values 6
  // and -1 match no type and must give empty text.
  const Case cases[] = {
      {0, "task", "Task", false, false},
      {1, "start_milestone", "Start Milestone", true, true},
      {2, "finish_milestone", "Finish Milestone", true, true},
      {3, "start_flag", "Start Flag", false, true},
      {4, "finish_flag", "Finish Flag", false, true},
      {5, "hammock", "Hammock", false, false},
      {6, "", "", false, false},
      {-1, "", "", false, false},
  };
  for (const Case& c : cases) {
    const auto type = static_cast<ActivityType>(c.value);
    EXPECT_EQ(activity_type_token(type), c.token) << c.value;
    EXPECT_EQ(activity_type_name(type), c.name) << c.value;
    EXPECT_EQ(is_milestone_type(type), c.milestone) << c.value;
    EXPECT_EQ(is_zero_duration_type(type), c.zero_duration) << c.value;
    // This is the plain opposite of zero duration, so even the unmatched values 6 and -1 count as
    // having one.
    EXPECT_EQ(has_duration_type(type), !c.zero_duration) << c.value;
  }
}

TEST(ConstraintTypeText, TokensAndNames) {
  struct Case {
    int value;
    std::string_view token;
    std::string_view name;
  };
  const Case cases[] = {
      {0, "as_soon_as_possible", "As Soon As Possible"},
      {1, "as_late_as_possible", "As Late As Possible"},
      {2, "finish_no_earlier", "Finish No Earlier"},
      {3, "finish_no_later", "Finish No Later"},
      {4, "must_start_on", "Must Start On"},
      {5, "must_finish_on", "Must Finish On"},
      {6, "start_no_earlier", "Start No Earlier"},
      {7, "start_no_later", "Start No Later"},
      {8, "", ""},
      {-1, "", ""},
  };
  // Unmatched values, here 8 and -1, give empty text for constraints too.
  for (const Case& c : cases) {
    const auto type = static_cast<ConstraintType>(c.value);
    EXPECT_EQ(constraint_type_token(type), c.token) << c.value;
    EXPECT_EQ(constraint_type_name(type), c.name) << c.value;
  }
}

} // namespace
} // namespace tvx
