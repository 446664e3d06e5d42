/*
 * Tables of texts go through constraint_from_keyword and activity_type_from_keyword, which give an
 * enum value or nullopt. The last test goes the other way, from each activity type number to its
 * keyword and back. Together they pin one matching rule: letter case and characters other than
 * letters don't count, while the letters that remain must spell one whole keyword.
 */
#include "tvx/core/expression/type_keywords.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

// "Start No Earlier 2" loses its spaces and its digit and so matches, while "Start No Earl" and
// "Start No Earliest" stop short of the keyword or run past it and give nullopt. An accented
// letter in UTF-8 doesn't stand in for the plain one.
TEST(ConstraintKeywords, LettersOnlyAnyCaseWholeKeyword) {
  struct Case {
    std::string_view text;
    std::optional<ConstraintType> kind;
  };
  const Case cases[] = {
      {"As Soon As Possible", ConstraintType::AsSoonAsPossible},
      {"as_late_as_possible", ConstraintType::AsLateAsPossible},
      {"Finish No Earlier", ConstraintType::FinishNoEarlier},
      {"finish-no-later", ConstraintType::FinishNoLater},
      {"MustStartOn", ConstraintType::MustStartOn},
      {"must finish on", ConstraintType::MustFinishOn},
      {"Start No Earlier", ConstraintType::StartNoEarlier},
      {"start-no-earlier", ConstraintType::StartNoEarlier},
      {"START_NO_EARLIER", ConstraintType::StartNoEarlier},
      {"  startNoEarlier ", ConstraintType::StartNoEarlier},
      {"Start No Earlier 2", ConstraintType::StartNoEarlier},
      {"Start No Later", ConstraintType::StartNoLater},
      {"Start No Earliest", std::nullopt},
      {"SNE", std::nullopt},
      {"ASAP", std::nullopt},
      {"Finish", std::nullopt},
      {"", std::nullopt},
      {"Start No Earl", std::nullopt},
      {"St\xC3\xA0rt No Earlier", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(constraint_from_keyword(c.text), c.kind) << '"' << c.text << '"';
  }
}

TEST(ActivityTypeKeywords, LettersOnlyAnyCaseWholeKeyword) {
  struct Case {
    std::string_view text;
    std::optional<ActivityType> type;
  };
  const Case cases[] = {
      {"Task", ActivityType::Task},
      {"Task.", ActivityType::Task},
      {"Start Milestone", ActivityType::StartMilestone},
      {"finish_milestone", ActivityType::FinishMilestone},
      {"START FLAG", ActivityType::StartFlag},
      {"Finish Flag", ActivityType::FinishFlag},
      {"hammock", ActivityType::Hammock},
      {"Tasks", std::nullopt},
      {"Milestone", std::nullopt},
      {"", std::nullopt},
      {"T\xC3\xA4sk", std::nullopt},
      {"Hammock 1", ActivityType::Hammock},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(activity_type_from_keyword(c.text), c.type) << '"' << c.text << '"';
  }
}

TEST(ActivityTypeKeywords, KeywordOfEachTypeReadsBack) {
  // The position of a keyword must equal the number of its enum value, because the loop below uses
  // one counter for both.
  const std::string_view keywords[] = {"Task", "StartMilestone", "FinishMilestone", "StartFlag", "FinishFlag", "Hammock"};
  for (int number = 0; number < activity_type_count; ++number) {
    const auto type = static_cast<ActivityType>(number);
    EXPECT_EQ(activity_type_to_keyword(type), keywords[number]);
    EXPECT_EQ(activity_type_from_keyword(activity_type_to_keyword(type)), type);
  }
  // Numbers just outside the range give an empty keyword.
  EXPECT_EQ(activity_type_to_keyword(static_cast<ActivityType>(6)), "");
  EXPECT_EQ(activity_type_to_keyword(static_cast<ActivityType>(-1)), "");
}

} // namespace
} // namespace tvx
