/*
 * Runs the whole P3 import on small generated projects and checks the calendars, codes,
 * activities, relationships, log texts and step counts that come out. A test edits `tables`, which
 * start as a daily project, then calls import(), which writes them to a temporary folder and
 * imports them through the fake record manager. The helpers activity() and valueOf() look into the
 * latest result, so they make sense only after import(). Tests that check messages create their
 * LogCapture before importing, because the messages are logged on the way.
 */
#include "tvx/convert/p3/p3_import.hpp"

#include "p3/p3_fixture_tables.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/calendar/yearly.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using tvx::testing::P3FixtureActivity;
using tvx::testing::P3FixtureTables;
using tvx::testing::p3_fixture_activity;

// One project of generated tables imported through the fake; the tables
// start as a daily project with calendar 1 "Standard".
class P3ImportPhases : public ::testing::Test {
protected:
  // The returned storepoint belongs to `result`. A second import in the same test replaces that
  // result, so references taken from the first must not be used afterwards.
  const tvx::Storepoint& import(const tvx::P3ImportOptions& options = {}) {
    tables.write(folder.path(), "APEX");
    steps = 0;
    // Overwrites the step on each report, so `steps` ends as the last one reported; the total and
    // the text are ignored.
    result = tvx::import_p3("APEX", folder.path(), options, [this](int step, int, const std::string&) { steps = step; });
    EXPECT_TRUE(result.ok()) << result.message;
    return *result.project->currentStorepoint();
  }
  const tvx::Activity& activity(const std::string& id) {
    const tvx::Activity* found = result.project->currentStorepoint()->findActivityById(id);
    EXPECT_NE(found, nullptr) << id;
    return *found;
  }
  std::string valueOf(const std::string& id, const std::string& codeName) {
    const tvx::Storepoint& storepoint = *result.project->currentStorepoint();
    const tvx::ActivityCode* code = storepoint.getActivityCodeByName(codeName);
    if (code == nullptr) {
      return "(no code)";
    }
    const auto assigned = storepoint.getAssignedCodes(activity(id).getUuid());
    const auto found = assigned.find(code->uuid());
    if (found == assigned.end()) {
      return "(none)";
    }
    const tvx::ActivityCodeValue* value = code->getValue(found->second);
    return value != nullptr ? value->name() : "(unknown)";
  }
  static std::vector<std::string> valueNames(const tvx::ActivityCode& code) {
    std::vector<std::string> names;
    for (const auto& value : code.values()) {
      names.push_back(value.name());
    }
    return names;
  }

  // Declared first and therefore destroyed last, so the fake stays loaded while the other members
  // go.
  tvx::testing::P3FakeEngine engine;
  tvx::testing::TemporaryFolder folder;
  P3FixtureTables tables = P3FixtureTables::daily();
  tvx::P3ImportResult result;
  int steps = 0;
};

template <typename Rule>
std::size_t p3_rules_of(const tvx::Calendar& calendar) {
  // Counts by dynamic type, so rules of a class derived from Rule count too.
  return static_cast<std::size_t>(std::count_if(calendar.nonWork().begin(), calendar.nonWork().end(), [](const auto& rule) {
    return dynamic_cast<const Rule*>(rule.get()) != nullptr;
  }));
}

TEST_F(P3ImportPhases, CalendarsWeeksAndHolidays) {
  // Keeps the project header and drops the two calendar records that daily() added, to make room
  // for the ones below.
  tables.tables["DIR.P3"].resize(1);
  // Calendar 2 has no name, 3 has no working day, and 4 works on Mondays but has state 1. Two
  // calendars are expected: "Standard" and the one that gets the name "Unnamed".
  for (auto& record : tvx::testing::p3_fixture_calendars(
           {{1, "Standard", tvx::testing::p3_monday_to_friday}, {2, "", {true, true, true, true, true, true, true}},
            {3, "Closed", {false, false, false, false, false, false, false}}, {4, "Unused", {true}, 1}})) {
    tables.tables["DIR.P3"].push_back(record);
  }
  // Calendar 2 has two three-day ranges: the one in 2023 should give three Daily rules, the one in
  // 1970 three Yearly rules. Numbers 33 and 9 belong to no calendar here, 31 February is no date,
  // and the span from 2000 to 2099 is over the limit of ten years. That leaves "Standard" with a
  // single Daily rule.
  tables.tables["HOL.P3"] = {
      tvx::testing::p3_fixture_holiday(32, 20230704, 0),        tvx::testing::p3_fixture_holiday(33, 20230705, 0),
      tvx::testing::p3_fixture_holiday(1, 20230231, 0),         tvx::testing::p3_fixture_holiday(2, 20231224, 20231226),
      tvx::testing::p3_fixture_holiday(2, 19701224, 19701226),  tvx::testing::p3_fixture_holiday(9, 20230101, 0),
      tvx::testing::p3_fixture_holiday(1, 20000101, 20991231),
  };
  tvx::testing::LogCapture capture;
  const tvx::Storepoint& storepoint = import();
  ASSERT_EQ(storepoint.calendars().size(), 2u);
  const tvx::Calendar& standard = *storepoint.calendars()[0];
  const tvx::Calendar& unnamed = *storepoint.calendars()[1];
  EXPECT_EQ(standard.name(), "Standard");
  EXPECT_EQ(unnamed.name(), "Unnamed");
  EXPECT_EQ(p3_rules_of<tvx::InternalWeekly>(standard), 2u);
  const auto* saturday = dynamic_cast<const tvx::InternalWeekly*>(standard.nonWork()[1].get());
  ASSERT_NE(saturday, nullptr);
  // Saturday is weekday 6 here, while the fixture's workDays array starts on Monday and holds
  // Saturday at index 5.
  EXPECT_EQ(saturday->weekday(), 6);
  EXPECT_EQ(p3_rules_of<tvx::Daily>(standard), 1u); // 4 July from calendar 32
  EXPECT_EQ(p3_rules_of<tvx::Daily>(unnamed), 3u);
  EXPECT_EQ(p3_rules_of<tvx::Yearly>(unnamed), 3u);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::warning, "No working days on calendar 'Closed'. Skipping."));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::warning,
                               "A holiday of calendar 1 from 2000-01-01 to 2099-12-31 is longer than ten years; it is left out"));
  EXPECT_EQ(storepoint.getDefaultCalendar(), &standard);
}

TEST_F(P3ImportPhases, TheMostUsedCalendarBecomesTheDefault) {
  tables.tables["DIR.P3"].resize(1);
  for (auto& record : tvx::testing::p3_fixture_calendars(
           {{1, "Standard", tvx::testing::p3_monday_to_friday}, {2, "Six", {true, true, true, true, true, true, false}}})) {
    tables.tables["DIR.P3"].push_back(record);
  }
  // Both calendars end up with ten activities, so this settles a tie. "Six" is expected to win;
  // its activity B0 is the first in the table.
  for (int i = 0; i < 10; ++i) {
    tables.tables["ACT.P3"].push_back(p3_fixture_activity({.id = "B" + std::to_string(i), .calendar = 2}));
    tables.tables["ACT.P3"].push_back(p3_fixture_activity({.id = "A" + std::to_string(i), .calendar = 1}));
  }
  const tvx::Storepoint& storepoint = import();
  EXPECT_EQ(storepoint.getDefaultCalendar()->name(), "Six");
  EXPECT_EQ(activity("A3").getCalendar()->name(), "Standard");
}

TEST_F(P3ImportPhases, WithoutUsableCalendarsASevenDayCalendar) {
  tables.tables["DIR.P3"].resize(1);
  // An empty list still yields both calendar records, with every state and working day 0. The
  // import finds them but nothing usable inside, logs an error and makes its own calendar.
  for (auto& record : tvx::testing::p3_fixture_calendars({})) {
    tables.tables["DIR.P3"].push_back(record);
  }
  tvx::testing::LogCapture capture;
  const tvx::Storepoint& storepoint = import();
  ASSERT_EQ(storepoint.calendars().size(), 1u);
  EXPECT_EQ(storepoint.getDefaultCalendar()->name(), "7 Day");
  EXPECT_TRUE(capture.contains(tvx::LogLevel::error,
                               "No calendars at all in this import. Create a 7-day calendar so we at least have something."));
}

TEST_F(P3ImportPhases, YearlyHolidaysOnWeekendsShiftToWorkingDays) {
  // daily() has 1 at offset 16, and with it the calendar test expects Yearly rules for 1970 dates.
  // With 0 here the same kind of date is expected as Daily rules, which can be moved in a single
  // year.
  tables.tables["DIR.P3"][0].i32(16, 0).i32(24, 20241231);
  // 1 July 1972 fell on a Saturday: so did 1 July 2023; 2 July 2023 is a Sunday.
  tables.tables["HOL.P3"] = {tvx::testing::p3_fixture_holiday(1, 19700701, 0), tvx::testing::p3_fixture_holiday(1, 19700702, 0)};
  const tvx::Storepoint& storepoint = import();
  const tvx::Calendar& standard = *storepoint.calendars()[0];
  // Looks at Daily rules only. The weekly rules for Saturday and Sunday would otherwise answer for
  // days that no holiday covers.
  const auto nonWorking = [&standard](int y, int m, int d) {
    const tvx::DateTime day(tvx::Date(static_cast<unsigned short>(y), static_cast<unsigned short>(m), static_cast<unsigned short>(d)));
    return std::any_of(standard.nonWork().begin(), standard.nonWork().end(), [&](const auto& rule) {
      return dynamic_cast<const tvx::Daily*>(rule.get()) != nullptr && rule->intersects(day, day);
    });
  };
  EXPECT_TRUE(nonWorking(2023, 6, 30)); // Friday before Saturday 1 July
  EXPECT_TRUE(nonWorking(2023, 7, 3));  // Monday after Sunday 2 July
  // A plain Wednesday, to show that the shifted holidays do not spread over the week.
  EXPECT_FALSE(nonWorking(2023, 7, 5));
}

TEST_F(P3ImportPhases, ActivityCodesByShortNameOrDescription) {
  // Records with stars in the text define a code and the others define its values. N1 stands
  // before the record of its own code, so the import may not rely on definitions coming first.
  // Number 21 must not become a code: three are expected. The last argument ranks the values,
  // which puts QA (1) before ENG (2) despite the order in the table.
  tables.tables["TTL.P3"] = {
      tvx::testing::p3_fixture_title(1, "RESP    ****", "Responsibility", 0),
      tvx::testing::p3_fixture_title(1, "ENG", "Engineering", 2),
      tvx::testing::p3_fixture_title(1, "QA", "", 1),
      tvx::testing::p3_fixture_title(21, "XX", "", 0),
      tvx::testing::p3_fixture_title(2, "N1", "North", 0),
      tvx::testing::p3_fixture_title(2, "AREA    *", "Area", 0),
      tvx::testing::p3_fixture_title(2, "N2", "North", 1),
      tvx::testing::p3_fixture_title(3, "ZONE    *", "Area", 0),
  };
  // The codes of an activity sit side by side without a separator: ENG starts at the first
  // character and N2 at the fifth. XX is in the place of code 2, which has no such value, so A2
  // gets nothing for AREA.
  tables.tables["ACT.P3"] = {p3_fixture_activity({.id = "A1", .codes = "ENG N2 "}),
                             p3_fixture_activity({.id = "A2", .codes = "QA  XX "})};
  const tvx::Storepoint& shortNames = import();
  ASSERT_EQ(shortNames.activityCodes().size(), 3u);
  EXPECT_EQ(shortNames.activityCodes()[0].name(), "RESP");
  EXPECT_EQ(valueNames(shortNames.activityCodes()[0]), (std::vector<std::string>{"QA", "ENG"}));
  EXPECT_EQ(valueNames(shortNames.activityCodes()[1]), (std::vector<std::string>{"N1", "N2"}));
  EXPECT_EQ(valueOf("A1", "RESP"), "ENG");
  EXPECT_EQ(valueOf("A1", "AREA"), "N2");
  EXPECT_EQ(valueOf("A2", "RESP"), "QA");
  EXPECT_EQ(valueOf("A2", "AREA"), "(none)");
  // The last report, before the relationships: five phase steps, eight code records, two activities.
  EXPECT_EQ(steps, 15);

  tvx::P3ImportOptions descriptions;
  // Names now come from the descriptions. QA has none and keeps its short name, and names that
  // occur twice get a number: both codes called "Area" become "Area 1" and "Area 2", and the two
  // "North" values are told apart the same way.
  descriptions.codeNaming = 1;
  const tvx::Storepoint& described = import(descriptions);
  ASSERT_EQ(described.activityCodes().size(), 3u);
  EXPECT_EQ(described.activityCodes()[0].name(), "Responsibility");
  EXPECT_EQ(valueNames(described.activityCodes()[0]), (std::vector<std::string>{"QA", "Engineering"}));
  EXPECT_EQ(described.activityCodes()[1].name(), "Area 1");
  EXPECT_EQ(described.activityCodes()[2].name(), "Area 2");
  EXPECT_EQ(valueNames(described.activityCodes()[1]), (std::vector<std::string>{"North 1", "North 2"}));
}

TEST_F(P3ImportPhases, WbsLevelsBecomeCodesAndTheLayoutGroupsByThem) {
  // Level widths of 2, 2 and 3 split "0101001" into "01", "01" and "001".
  tables.tables["DIR.P3"][0].u8(328, 2).u8(330, 2).u8(332, 3);
  // The deepest code comes before its parents, so levels have to be resolved regardless of table
  // order. "0101" has no title, and its value takes the name of its own part, "01".
  tables.tables["STR.P3"] = {tvx::testing::p3_fixture_wbs_structure("0101001", "Footings"),
                             tvx::testing::p3_fixture_wbs_structure("01", "Site"),
                             tvx::testing::p3_fixture_wbs_structure("0101", "")};
  tables.tables["ACT.P3"] = {p3_fixture_activity({.id = "A1"}), p3_fixture_activity({.id = "A2"})};
  // ZZ is not in the activity table; its row should cost a warning, not the import.
  tables.tables["WBS.P3"] = {tvx::testing::p3_fixture_wbs("A1", "0101001"), tvx::testing::p3_fixture_wbs("A2", "01"),
                             tvx::testing::p3_fixture_wbs("ZZ", "01")};
  tvx::P3ImportOptions byWbs;
  byWbs.defaultOrganization = 1;
  tvx::testing::LogCapture capture;
  const tvx::Storepoint& storepoint = import(byWbs);
  ASSERT_EQ(storepoint.activityCodes().size(), 3u);
  EXPECT_EQ(storepoint.activityCodes()[2].name(), "WBS Level 3");
  EXPECT_EQ(valueNames(storepoint.activityCodes()[1]), std::vector<std::string>{"01"});
  EXPECT_EQ(valueOf("A1", "WBS Level 1"), "Site");
  EXPECT_EQ(valueOf("A1", "WBS Level 2"), "01");
  EXPECT_EQ(valueOf("A1", "WBS Level 3"), "Footings");
  EXPECT_EQ(valueOf("A2", "WBS Level 1"), "Site");
  EXPECT_EQ(valueOf("A2", "WBS Level 3"), "<none>");
  // With defaultOrganization set to 1 the first layout should group by the three WBS level codes.
  tvx::CodeOptions* grouping = tvx::get_code_options(result.project->layouts().front().get());
  ASSERT_NE(grouping, nullptr);
  EXPECT_EQ(grouping->getShownOptions().size(), 3u);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::warning,
                               "Could not look up activity \"ZZ\" for pseudo-WBS code assignment in P3 Import"));
}

TEST_F(P3ImportPhases, ActivityDatesConstraintsAndTypes) {
  // One record per case: SWAP has a start later than its finish, FNL a finish constraint, BAD the
  // number 5 where a date belongs, NONE no dates at all, and MS is a milestone with early dates.
  tables.tables["ACT.P3"] = {
      p3_fixture_activity({.id = "SWAP", .startCode = 99, .finishCode = 99, .startNumber = 20230110, .finishNumber = 20230102}),
      p3_fixture_activity({.id = "FNL", .finishCode = 4, .finishNumber = 20230301}),
      p3_fixture_activity({.id = "BAD", .startCode = 1, .startNumber = 5}),
      p3_fixture_activity({.id = "NONE", .original = 1, .remaining = 1}),
      p3_fixture_activity({.id = "MS", .type = 3, .original = 0, .remaining = 0, .earlyStart = {6, 2, 2023}, .earlyFinish = {6, 2, 2023}}),
  };
  tvx::testing::LogCapture capture;
  const tvx::Storepoint& storepoint = import();
  ASSERT_EQ(storepoint.activityCount(), 5u);
  using tvx::Date;
  using tvx::DateTime;
  // The recorded finish is 2 January and the recorded start 10 January. The expected start is the
  // day after that finish and the expected end is the recorded start, so the two have changed
  // places.
  EXPECT_EQ(activity("SWAP").actualStart(), DateTime(Date(2023, 1, 3)));
  EXPECT_EQ(activity("SWAP").actualNext(), DateTime(Date(2023, 1, 10)));
  EXPECT_EQ(tvx::constraint_type(activity("FNL").getConstraint()), tvx::ConstraintType::FinishNoLater);
  // The end is the constraint date itself, not the day after it.
  EXPECT_EQ(activity("FNL").currentNext(), DateTime(Date(2023, 3, 1)));
  EXPECT_EQ(tvx::constraint_type(activity("BAD").getConstraint()), tvx::ConstraintType::AsSoonAsPossible);
  EXPECT_FALSE(capture.texts(tvx::LogLevel::error).empty());
  // Only the fixed beginning is compared, as the rest is the text of the exception.
  EXPECT_TRUE(capture.texts(tvx::LogLevel::error)[0].starts_with("Could not create constraint for BAD. Falling back to AsSoonAsPossible. Exception: "));
  // Without any dates the activity starts on 2 January 2023, the date that the fixture header
  // holds at offset 12, and its single day ends on the 3rd.
  EXPECT_EQ(activity("NONE").currentStart(), DateTime(Date(2023, 1, 2)));
  EXPECT_EQ(activity("NONE").currentNext(), DateTime(Date(2023, 1, 3)));
  EXPECT_EQ(activity("MS").getType(), tvx::ActivityType::StartMilestone);
  EXPECT_EQ(activity("MS").currentStart(), DateTime(Date(2023, 2, 6)));
  // A start milestone has a start but no end, even though the record carries an early finish.
  EXPECT_TRUE(activity("MS").earlyNext().is_not_a_date_time());
}

// A negative duration would put the finish before the start: the value is
// refused with a warning naming the activity and its record, and counted.
TEST_F(P3ImportPhases, NegativeDurationsAreRefusedPerValue) {
  // Three negative values in two records: NEG has both durations negative, REM just the remaining
  // one.
  tables.tables["ACT.P3"] = {
      p3_fixture_activity({.id = "OK", .original = 4, .remaining = 4}),
      p3_fixture_activity({.id = "NEG", .original = -3, .remaining = -2}),
      p3_fixture_activity({.id = "REM", .original = 5, .remaining = -1}),
  };
  tvx::testing::LogCapture capture;
  const tvx::Storepoint& storepoint = import();
  ASSERT_EQ(storepoint.activityCount(), 3u);
  EXPECT_EQ(activity("OK").storedOriginalDuration(), (tvx::BaseSpan{4, tvx::BaseUnit::Days}));
  EXPECT_EQ(activity("OK").getRemainingDuration(), (tvx::BaseSpan{4, tvx::BaseUnit::Days}));
  // The constructed one day stays where the file's value was refused.
  EXPECT_EQ(activity("NEG").storedOriginalDuration(), (tvx::BaseSpan{1, tvx::BaseUnit::Days}));
  EXPECT_EQ(activity("NEG").getRemainingDuration(), (tvx::BaseSpan{1, tvx::BaseUnit::Days}));
  EXPECT_EQ(activity("REM").storedOriginalDuration(), (tvx::BaseSpan{5, tvx::BaseUnit::Days}));
  // The refused -1 leaves the remaining duration equal to the original 5 days, not to the
  // constructed one day.
  EXPECT_EQ(activity("REM").getRemainingDuration(), (tvx::BaseSpan{5, tvx::BaseUnit::Days}));
  // Record numbers in the message count from 1, so NEG, second in the table, is record 2. The loop
  // expects one warning per value, which gives NEG two.
  for (const auto& [what, value, id, record] : std::vector<std::tuple<std::string, int, std::string, int>>{
           {"original duration", -3, "NEG", 2}, {"remaining duration", -2, "NEG", 2}, {"remaining duration", -1, "REM", 3}}) {
    EXPECT_TRUE(capture.contains(tvx::LogLevel::warning, "P3 import: the " + what + " " + std::to_string(value) +
                                                             " of activity '" + id + "' (record " +
                                                             std::to_string(record) +
                                                             " of the activity table) is negative and is not imported"))
        << what << " " << id;
  }
  EXPECT_TRUE(capture.contains(tvx::LogLevel::warning, "- Activities: 3 negative durations not imported (each named above)"));
}

TEST_F(P3ImportPhases, RelationshipsAreRepairedTurnedOrSkipped) {
  tables.tables["ACT.P3"] = {p3_fixture_activity({.id = "A1"}), p3_fixture_activity({.id = "A2"}),
                             p3_fixture_activity({.id = "M1", .type = 3, .original = 0}),
                             p3_fixture_activity({.id = "H1", .type = 5})};
  // Six records, three of them imported. The first goes through as it is, M1 gets another type and
  // H1 is turned round. X1 to X2 names unknown activities, the fifth repeats the first, and the
  // sixth has type 5.
  tables.tables["REL.P3"] = {
      tvx::testing::p3_fixture_relationship("A1", "A2", 2, 3), tvx::testing::p3_fixture_relationship("M1", "A1", 3, 0),
      tvx::testing::p3_fixture_relationship("H1", "A2", 2, 2), tvx::testing::p3_fixture_relationship("X1", "X2", 2, 0),
      tvx::testing::p3_fixture_relationship("A1", "A2", 2, 3), tvx::testing::p3_fixture_relationship("A1", "A2", 5, 0),
  };
  tvx::testing::LogCapture capture;
  const tvx::Storepoint& storepoint = import();
  const std::vector<tvx::Relationship> links = storepoint.getRelationships();
  ASSERT_EQ(links.size(), 3u);
  // Returns a pointer into `links`, or null when no link joins the two in that direction, which is
  // why ASSERT_NE precedes each group of checks. A turned relationship is found only under its new
  // direction.
  const auto find = [&links](const std::string& from, const std::string& to) -> const tvx::Relationship* {
    for (const auto& link : links) {
      if (link.predecessor()->getId() == from && link.successor()->getId() == to) {
        return &link;
      }
    }
    return nullptr;
  };
  ASSERT_NE(find("A1", "A2"), nullptr);
  EXPECT_EQ(find("A1", "A2")->type(), tvx::RelationshipType::FinishToStart);
  EXPECT_EQ(find("A1", "A2")->lag().count, 3);
  ASSERT_NE(find("M1", "A1"), nullptr);
  // M1 is a start milestone and has no finish to link from, so finish to finish becomes start to
  // finish.
  EXPECT_EQ(find("M1", "A1")->type(), tvx::RelationshipType::StartToFinish);
  ASSERT_NE(find("A2", "H1"), nullptr);
  EXPECT_EQ(find("A2", "H1")->type(), tvx::RelationshipType::StartToFinish);
  // Turning the link round also reverses the sign of the lag. A2 starting 2 days after H1 finishes
  // is the same as H1 finishing 2 days before A2 starts, so 2 becomes -2.
  EXPECT_EQ(find("A2", "H1")->lag().count, -2);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::warning, "Repairing relationship type for 'M1' FF 'A1' to Start to Finish"));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::warning, "Repairing relationship by flipping for 'H1' FS 'A2' to 'A2' SF 'H1'"));
  // Both ends of this record are unknown and both are reported, yet it counts as one record left
  // out.
  EXPECT_TRUE(capture.contains(tvx::LogLevel::error,
                               "Could not import relationship because predecessor activity with ID \"X1\" could not be found"));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::error,
                               "Could not import relationship because successor activity with ID \"X2\" could not be found"));
  // A type outside 1 to 4 is named, and every record left out is counted.
  EXPECT_TRUE(capture.contains(tvx::LogLevel::warning,
                               "Could not import relationship 'A1' to 'A2' (record 6 of the relationship table): its "
                               "type 5 is none of 1 to 4 (start to start, finish to start, finish to finish, start to "
                               "finish)"));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "- Relationships: 3 imported"));
  // The three are the one with unknown activities, the repeated one and the one of type 5.
  EXPECT_TRUE(capture.contains(tvx::LogLevel::warning, "- Relationships: 3 of 6 left out (each named above)"));
  // Six phase steps, four activities, four relationship records reach their callback.
  EXPECT_EQ(steps, 14);
}

} // namespace
