/*
 * Checks the conversions between the core enums and the words of the XER format, in both
 * directions where both exist. The mappings are not one to one: several enum values can share a
 * word, and some words are read but not written, so writing and reading mostly have separate
 * tables. The tests also fix what happens to input outside the mapping, which differs by function:
 * a default value, an empty optional, or a default together with a logged error.
 */
#include "tvx/convert/xer/xer_code_words.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tvx::xer {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

// Writing loses detail: both flag types become TT_Task and so come back as plain tasks. A value
// outside the enum, here 9, is also written as TT_Task.
TEST(XerCodeWords, TaskTypeBothWays) {
  const struct {
    ActivityType type;
    std::string_view word;
  } written[] = {
      {ActivityType::Task, "TT_Task"},           {ActivityType::StartMilestone, "TT_Mile"},
      {ActivityType::FinishMilestone, "TT_FinMile"}, {ActivityType::StartFlag, "TT_Task"},
      {ActivityType::FinishFlag, "TT_Task"},     {ActivityType::Hammock, "TT_LOE"},
      {static_cast<ActivityType>(9), "TT_Task"},
  };
  for (const auto& c : written) {
    EXPECT_EQ(task_type_code(c.type), c.word) << static_cast<int>(c.type);
  }
  // Reading never fails: TT_Rsrc, TT_WBS, an empty word and a word in the wrong case all give
  // Task.
  const struct {
    std::string_view word;
    ActivityType type;
  } read[] = {
      {"TT_Task", ActivityType::Task},       {"TT_Mile", ActivityType::StartMilestone},
      {"TT_FinMile", ActivityType::FinishMilestone}, {"TT_LOE", ActivityType::Hammock},
      {"TT_Rsrc", ActivityType::Task},       {"TT_WBS", ActivityType::Task},
      {"tt_mile", ActivityType::Task},       {"", ActivityType::Task},
  };
  for (const auto& c : read) {
    EXPECT_EQ(activity_type_from_task_type(c.word), c.type) << c.word;
  }
}

// The status depends on the type as well as on the actual dates. With only an actual start, a task
// or hammock is active, while a start milestone or start flag is already complete.
TEST(XerCodeWords, StatusCodeFollowsProgress) {
  Storepoint storepoint("S", BaseUnit::Days, nullptr);
  const ptime start(date(2023, 1, 2));
  const ptime next(date(2023, 1, 5));
  const struct {
    ActivityType type;
    bool started;
    bool finished;
    std::string_view code;
  } cases[] = {
      {ActivityType::Task, false, false, "TK_NotStart"},
      {ActivityType::Task, true, false, "TK_Active"},
      {ActivityType::Task, true, true, "TK_Complete"},
      {ActivityType::StartMilestone, true, false, "TK_Complete"},
      {ActivityType::StartFlag, true, false, "TK_Complete"},
      {ActivityType::FinishMilestone, false, false, "TK_NotStart"},
      {ActivityType::FinishMilestone, true, true, "TK_Complete"},
      {ActivityType::FinishFlag, false, false, "TK_NotStart"},
      {ActivityType::Hammock, true, false, "TK_Active"},
  };
  for (const auto& c : cases) {
    Activity activity("A1", &storepoint);
    activity.setType(c.type);
    // Every case has the same current dates, so the differences in status come from the type and
    // the actual dates alone.
    activity.setCurrentDates(make_date_period(start, next));
    if (c.started) {
      activity.setActualStart(start);
    }
    if (c.finished) {
      activity.setActualFinish(next);
    }
    // The two flags print as digits, so a started but unfinished case ends in 10.
    EXPECT_EQ(status_code(activity), c.code) << activity_type_name(c.type) << c.started << c.finished;
  }
}

// Each constraint type has its own word, and all but the empty one are read back in the same loop.
TEST(XerCodeWords, ConstraintTypeBothWays) {
  const struct {
    ConstraintType type;
    std::string_view word;
  } written[] = {
      {ConstraintType::AsSoonAsPossible, ""},         {ConstraintType::AsLateAsPossible, "CS_ALAP"},
      {ConstraintType::FinishNoEarlier, "CS_MEOA"},   {ConstraintType::FinishNoLater, "CS_MEOB"},
      {ConstraintType::MustStartOn, "CS_MANDSTART"},  {ConstraintType::MustFinishOn, "CS_MANDFIN"},
      {ConstraintType::StartNoEarlier, "CS_MSOA"},    {ConstraintType::StartNoLater, "CS_MSOB"},
  };
  for (const auto& c : written) {
    EXPECT_EQ(constraint_type_code(c.type), c.word);
    // As soon as possible is written as no word at all. Its way back is covered by the empty
    // string in the last loop.
    if (!c.word.empty()) {
      EXPECT_EQ(constraint_type_from_cstr_type(c.word), c.type) << c.word;
    }
  }
  // CS_MSO and CS_MEO are accepted when reading but are not what the writer gives for these types:
  // a constraint read from CS_MSO is written as CS_MANDSTART.
  EXPECT_EQ(constraint_type_from_cstr_type("CS_MSO"), ConstraintType::MustStartOn);
  EXPECT_EQ(constraint_type_from_cstr_type("CS_MEO"), ConstraintType::MustFinishOn);
  // The match is exact, so a different case or a trailing space is enough to fall back to as soon
  // as possible, with no sign to the caller that the word was unknown.
  for (std::string_view other : {"", "CS_ASAP", "cs_alap", "CS_ALAP "}) {
    EXPECT_EQ(constraint_type_from_cstr_type(other), ConstraintType::AsSoonAsPossible) << other;
  }
}

TEST(XerCodeWords, PredTypeBothWays) {
  EXPECT_EQ(pred_type_code(RelationshipType::StartToStart), "PR_SS");
  EXPECT_EQ(pred_type_code(RelationshipType::StartToFinish), "PR_SF");
  EXPECT_EQ(pred_type_code(RelationshipType::FinishToStart), "PR_FS");
  EXPECT_EQ(pred_type_code(RelationshipType::FinishToFinish), "PR_FF");
  // A value outside the enum is written as finish to start.
  EXPECT_EQ(pred_type_code(static_cast<RelationshipType>(7)), "PR_FS");
  // A word is one of the four written forms, optionally followed by a single 1. Anything else
  // gives nullopt instead of a default, so the caller can tell an unknown word from a real one.
  // The near misses change one position at a time, or add a character. The entry with length 6
  // keeps its trailing NUL, without which it would equal the valid PR_FS.
  const struct {
    std::string_view word;
    std::optional<RelationshipType> type;
  } read[] = {
      {"PR_SS", RelationshipType::StartToStart},   {"PR_SS1", RelationshipType::StartToStart},
      {"PR_SF", RelationshipType::StartToFinish},  {"PR_SF1", RelationshipType::StartToFinish},
      {"PR_FS", RelationshipType::FinishToStart},  {"PR_FS1", RelationshipType::FinishToStart},
      {"PR_FF", RelationshipType::FinishToFinish}, {"PR_FF1", RelationshipType::FinishToFinish},
      {"PR_XX", std::nullopt},                     {"pr_fs", std::nullopt},
      {"", std::nullopt},                          {"PR_FS2", std::nullopt},
      {"PR_FS11", std::nullopt},                   {"PR_F", std::nullopt},
      {"PR_", std::nullopt},                       {"XR_FS", std::nullopt},
      {"PX_FS", std::nullopt},                     {"PRXFS", std::nullopt},
      {"PR_SX", std::nullopt},                     {"PR_XF", std::nullopt},
      {"PR_FSS", std::nullopt},                    {"PR_FS ", std::nullopt},
      {" PR_FS", std::nullopt},                    {"PR_Fs", std::nullopt},
      {"PR_SF1 ", std::nullopt},                   {std::string_view("PR_FS\0", 6), std::nullopt},
  };
  for (const auto& c : read) {
    EXPECT_EQ(relationship_type_from_pred_type(c.word), c.type) << c.word;
  }
}

TEST(XerCodeWords, ResourceTypeBothWays) {
  // Has to exist before the first conversion so that it sees the messages logged by them.
  testing::LogCapture log;
  EXPECT_EQ(rsrc_type_code(ResourceType::Labor, XerResourceRecord::Resource), "RT_Labor");
  EXPECT_EQ(rsrc_type_code(ResourceType::NonLabor, XerResourceRecord::Resource), "RT_Equip");
  EXPECT_EQ(rsrc_type_code(ResourceType::Material, XerResourceRecord::Assignment), "RT_Mat");
  // Checked before the invalid values are tried, while an empty log still proves that valid types
  // are written silently.
  EXPECT_TRUE(log.texts().empty());
  // An invalid type is still written, as RT_Labor, but logs an error. The record argument does not
  // affect the word here, only which of the two messages is logged.
  EXPECT_EQ(rsrc_type_code(static_cast<ResourceType>(5), XerResourceRecord::Resource), "RT_Labor");
  EXPECT_EQ(rsrc_type_code(static_cast<ResourceType>(5), XerResourceRecord::Assignment), "RT_Labor");
  EXPECT_TRUE(log.contains(LogLevel::error, "Invalid resource type during XER resource export"));
  EXPECT_TRUE(log.contains(LogLevel::error, "Invalid resource type during XER resource assignment export"));

  EXPECT_EQ(resource_type_from_rsrc_type("RT_Labor"), ResourceType::Labor);
  EXPECT_EQ(resource_type_from_rsrc_type("RT_Equip"), ResourceType::NonLabor);
  EXPECT_EQ(resource_type_from_rsrc_type("RT_Mat"), ResourceType::Material);
  // Unlike writing, reading has no labor default: an unknown word, even one that differs only in
  // case, gives an empty optional.
  EXPECT_FALSE(resource_type_from_rsrc_type("RT_labor"));
  EXPECT_FALSE(resource_type_from_rsrc_type(""));
}

// Both type codes take a plain integer, and 1 selects the second word. The other numbers tried,
// including 2 and -1, give the same word as 0.
TEST(XerCodeWords, PercentTypeCriticalPathAndFlags) {
  EXPECT_EQ(complete_pct_type_code(0), "CP_Drtn");
  EXPECT_EQ(complete_pct_type_code(1), "CP_Phys");
  EXPECT_EQ(complete_pct_type_code(2), "CP_Drtn");
  EXPECT_EQ(critical_path_type_code(0), "CT_TotFloat");
  EXPECT_EQ(critical_path_type_code(1), "CT_DrivPath");
  EXPECT_EQ(critical_path_type_code(-1), "CT_TotFloat");
  EXPECT_EQ(flag_text(true), "Y");
  EXPECT_EQ(flag_text(false), "N");
  // These words are constants rather than the result of a conversion, so the test guards the exact
  // spelling that is written.
  EXPECT_EQ(fixed_text::clndr_type, "CA_Project");
  EXPECT_EQ(fixed_text::sched_calendar_on_relationship_lag, "RCAL_SUCCESSOR");
}

} // namespace
} // namespace tvx::xer
