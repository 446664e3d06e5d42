/*
 * Runs importCalendars on small XER tables staged in a SQLite database and checks the resulting
 * calendars, lookup maps and log messages. The fixture's run stages the tables and imports them
 * for project 1; rules_of then reduces a calendar to plain sets that can be compared.
 * calendarsById leads from a file id to a calendar, and that pointer in turn is the key for hours
 * per day and work hours. Some tests import again with the same maps, to check what is replaced
 * and what stays.
 */
#include "tvx/convert/xer/calendar_import.hpp"

#include "xer_fixture.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/calendar/program_calendars.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/log_capture.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;
using LogLevel::error;
using LogLevel::info;
using LogLevel::warning;
using testing::clndr_data;
using testing::XerTable;

// The rows passed to calendars() are positional and follow this order, so moving a column here
// means moving it in those rows too.
const std::vector<std::string> calendar_fields = {"clndr_id",      "default_flag", "clndr_name", "base_clndr_id",
                                                  "clndr_type",    "day_hr_cnt",   "clndr_data"};

XerTable calendars(std::vector<std::vector<std::string>> rows) { return XerTable{"CALENDAR", calendar_fields, rows}; }

// Makes one task per list entry, in project 1, with ids from 1 and codes A1, A2 and so on.
// Repeating a calendar id puts more tasks on it: {"10", "12", "12"} gives 12 two uses.
XerTable tasks_on(std::vector<std::string> calendarIds) {
  XerTable table{"TASK", {"task_id", "proj_id", "clndr_id", "task_code"}, {}};
  int id = 1;
  for (const std::string& calendar : calendarIds) {
    table.rows.push_back({std::to_string(id), "1", calendar, "A" + std::to_string(id)});
    ++id;
  }
  return table;
}

// The weekdays of a calendar's weekly rules and the days of its single-day
// rules.
struct Rules {
  // Sunday is 0, so a plain weekend is {0, 6}; day numbers in the XER data are one higher.
  std::set<int> weekdays;
  std::set<date> days;
  friend bool operator==(const Rules&, const Rules&) = default;
};

// Rules of other types are passed over, and a Daily counts by its start date alone, so one lasting
// several days would look like a single day. The sets also hide duplicate rules.
Rules rules_of(const Calendar& calendar) {
  Rules rules;
  for (const auto& rule : calendar.nonWork()) {
    if (const auto* weekly = dynamic_cast<const InternalWeekly*>(rule.get())) {
      rules.weekdays.insert(weekly->weekday());
    } else if (dynamic_cast<const Daily*>(rule.get())) {
      rules.days.insert(rule->start().date());
    }
  }
  return rules;
}

std::vector<std::string> names_of(const Storepoint& storepoint) {
  std::vector<std::string> names;
  for (const auto& calendar : storepoint.calendars()) {
    names.push_back(calendar->name());
  }
  return names;
}

class CalendarImport : public ::testing::Test {
protected:
  // Replaces the staged database but does not itself reset the storepoint, maps or log, so a
  // second run in the same test starts from what the first one left.
  bool run(const std::vector<XerTable>& tables) {
    database = testing::stage_xer(tables);
    return importCalendars(XerImportContext{storepoint, database, options, 1, "", maps});
  }

  Storepoint storepoint{"S", BaseUnit::Days, nullptr};
  SqliteDatabase database;
  XerImportOptions options;
  XerImportMaps maps;
  XerHoursPerDay& hoursPerDay = maps.hoursPerDay;
  XerCalendarsById& calendarsById = maps.calendarsById;
  XerCalendarWorkHours& workHours = maps.workHours;
  testing::LogCapture log;
};

// Days 2 to 6 are Monday to Friday, with one period of eight hours.
const std::string weekdays_8h = clndr_data({2, 3, 4, 5, 6}, "08:00", "16:00");
const std::string weekdays_8h_holidays = clndr_data({2, 3, 4, 5, 6}, "08:00", "16:00", {45000, 45001});

// Three imported calendars share the name Standard, so the later ones get a number in import
// order. The flag on 2 makes it the default although it is not first, and the CA_Rsrc row is not
// imported.
TEST_F(CalendarImport, BaseCalendarsThenProjectCalendarsWithUniqueNames) {
  ASSERT_TRUE(run({calendars({
      {"1", "N", "Standard", "", "CA_Base", "8", weekdays_8h},
      {"2", "Y", "Standard", "", "CA_Base", "8", clndr_data({1, 2, 3, 4, 5, 6, 7})},
      {"3", "N", "Standard", "", "CA_Project", "8", weekdays_8h},
      {"4", "N", "Crew", "", "CA_Rsrc", "8", weekdays_8h},
  })}));
  EXPECT_EQ(names_of(storepoint), (std::vector<std::string>{"Standard", "Standard 1", "Standard 2"}));
  ASSERT_EQ(calendarsById.size(), 3u);
  EXPECT_EQ(calendarsById.at(2)->name(), "Standard 1");
  EXPECT_EQ(storepoint.getDefaultCalendar(), calendarsById.at(2));
  EXPECT_EQ(rules_of(*calendarsById.at(1)), (Rules{{0, 6}, {}}));
  EXPECT_EQ(rules_of(*calendarsById.at(2)), (Rules{}));
  EXPECT_EQ(rules_of(*calendarsById.at(3)), (Rules{{0, 6}, {}}));
  EXPECT_FALSE(calendarsById.contains(4));
}

TEST_F(CalendarImport, WeekendAndHolidaysBecomeRules) {
  ASSERT_TRUE(run({calendars({{"1", "Y", "Standard", "", "CA_Base", "8", weekdays_8h_holidays}})}));
  EXPECT_EQ(rules_of(*calendarsById.at(1)), (Rules{{0, 6}, {date(2023, 3, 15), date(2023, 3, 16)}}));
}

TEST_F(CalendarImport, ProjectCalendarsBuildOnTheirBase) {
  // Base: weekend and two holidays. Project 2 works on Saturday and adds a
  // holiday; project 3 names no imported base; project 4's data has no
  // weekday section, which makes every weekday work; project 5 has no data.
  ASSERT_TRUE(run({calendars({
      {"1", "Y", "Standard", "", "CA_Base", "8", weekdays_8h_holidays},
      {"2", "N", "Six day", "1", "CA_Project", "8", clndr_data({2, 3, 4, 5, 6, 7}, "08:00", "16:00", {45010})},
      {"3", "N", "Orphan", "99", "CA_Project", "8", clndr_data({2, 3, 4, 5, 6, 7})},
      {"4", "N", "Dated only", "1", "", "8", "(0||CalendarData()((0||Exceptions()((0||0(d|45020)())))))"},
      {"5", "N", "Copy", "1x", "CA_Project", "8", ""},
  })}));
  // The project calendar's own weekdays replace those of the base, so Saturday is no longer off,
  // while dates add up: 45010 is 25 March 2023 and joins the two base holidays.
  EXPECT_EQ(rules_of(*calendarsById.at(2)),
            (Rules{{0}, {date(2023, 3, 15), date(2023, 3, 16), date(2023, 3, 25)}}));
  EXPECT_EQ(rules_of(*calendarsById.at(3)), (Rules{{0}, {}}));
  // An empty type still builds on the base. The base's weekend is gone, but its holidays stay next
  // to 45020, which is 4 April 2023.
  EXPECT_EQ(rules_of(*calendarsById.at(4)), (Rules{{}, {date(2023, 3, 15), date(2023, 3, 16), date(2023, 4, 4)}}));
  // The base id 1x is still matched to calendar 1, and empty data leaves the base's rules
  // unchanged.
  EXPECT_EQ(rules_of(*calendarsById.at(5)), rules_of(*calendarsById.at(1)));
  EXPECT_EQ(calendarsById.at(5)->name(), "Copy");
  EXPECT_TRUE(log.contains(warning, "Null calendar data for 'Copy' [5] (keeping base definitions only)"));
}

// A pattern with the same hours on its working days wins over the stated figure. Without one the
// stated figure is used, or 8 when that is missing, zero or not a number.
TEST_F(CalendarImport, HoursPerDayFromTheWorkPatternElseAsStated) {
  // Monday works 8 hours and Tuesday 4, so there is no common length and calendar 5 falls back to
  // the stated 7.5.
  const std::string uneven = "(0||CalendarData()((0||DaysOfWeek()((0||1()())(0||2()((0||0(s|08:00|f|16:00)())))"
                             "(0||3()((0||0(s|08:00|f|12:00)())))(0||4()())(0||5()())(0||6()())(0||7()())))))";
  ASSERT_TRUE(run({calendars({
      {"1", "Y", "Pattern agrees", "", "CA_Base", "8", weekdays_8h},
      {"2", "N", "Pattern wins", "", "CA_Base", "10", weekdays_8h},
      {"3", "N", "Half hours", "", "CA_Base", "7.5", clndr_data({2, 3, 4, 5, 6}, "08:00", "15:30")},
      {"4", "N", "Stated fraction", "", "CA_Base", "7.5", ""},
      {"5", "N", "Uneven days", "", "CA_Project", "7.5", uneven},
      {"6", "N", "Not a number", "", "CA_Project", "x", ""},
      {"7", "N", "No hours", "", "CA_Project", "", ""},
      {"8", "N", "Zero hours", "", "CA_Base", "0", ""},
      {"9", "N", "Inherited", "3", "CA_Project", "10", ""},
  })}));
  // Calendar 3 gets 7.5 from 08:00 to 15:30. Calendar 9 has no data and takes that pattern from
  // its base 3, which outranks its own stated 10.
  const std::pair<int, double> expected[] = {{1, 8.0}, {2, 8.0}, {3, 7.5}, {4, 7.5}, {5, 7.5},
                                             {6, 8.0}, {7, 8.0}, {8, 8.0}, {9, 7.5}};
  for (const auto& [id, hours] : expected) {
    EXPECT_EQ(hoursPerDay.at(calendarsById.at(id)), hours) << id;
  }
  EXPECT_TRUE(log.contains(info, "Calendar 'Pattern wins' [2] works 8 hours a day by its work pattern but states 10 "
                                 "(using 8)"));
  EXPECT_TRUE(log.contains(warning, "XER import: NULL hours per day calendar column"));
  EXPECT_EQ(workHours.at(calendarsById.at(1)).dayStart(1), hours(8));
  EXPECT_EQ(workHours.at(calendarsById.at(1)).dayEnd(1), hours(16));
  EXPECT_EQ(workHours.at(calendarsById.at(9)).dayEnd(1), hours(15) + boost::posix_time::minutes(30));
  EXPECT_FALSE(workHours.at(calendarsById.at(4)).dayStart(1));
}

TEST_F(CalendarImport, RowsWithoutNamesOrDataAreLogged) {
  ASSERT_TRUE(run({calendars({
      {"1", "Y", "", "", "CA_Base", "8", weekdays_8h},
      {"2", "N", "No data", "", "CA_Base", "8", ""},
      {"3", "N", "", "", "CA_Project", "8", weekdays_8h},
  })}));
  // Nameless rows are dropped, base and project alike, though with different messages; a row
  // without data is kept as a calendar.
  EXPECT_EQ(names_of(storepoint), (std::vector<std::string>{"No data"}));
  EXPECT_TRUE(log.contains(warning, "Null calendar name for 1 (skipping)"));
  EXPECT_TRUE(log.contains(warning, "Null calendar data for 'No data' [2] (keeping but without non-work definitions)"));
  EXPECT_TRUE(log.contains(warning, "XER import: NULL calendar name column"));
}

// Data cut before its week leaves every day working, base or project
// calendar alike (a project calendar's week replaces its base's): the
// schedule moves, so each such calendar is named in a warning.
TEST_F(CalendarImport, DataWithoutItsWeekIsLoggedAsWorkingEveryDay) {
  ASSERT_TRUE(run({calendars({
      {"1", "Y", "Standard", "", "CA_Base", "8", weekdays_8h},
      {"2", "N", "Cut base", "", "CA_Base", "8", "(0||CalendarData()("},
      {"3", "N", "Cut project", "1", "CA_Project", "8", "(0||CalendarData()("},
      {"4", "N", "Whole project", "1", "CA_Project", "8", weekdays_8h},
  })}));
  struct Case {
    std::int32_t id;
    const char* name;
    Rules rules;
    bool warned;
  };
  // Cut data differs from empty data here: a project calendar with empty data keeps its base's
  // weekend, while calendar 3 loses it and works the whole week.
  for (const Case& c : {Case{1, "Standard", Rules{{0, 6}, {}}, false}, Case{2, "Cut base", Rules{}, true},
                        Case{3, "Cut project", Rules{}, true}, Case{4, "Whole project", Rules{{0, 6}, {}}, false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rules_of(*calendarsById.at(c.id)), c.rules);
    const std::string text =
        fmt::format("Calendar data for '{}' [{}] lists no days of the week (every day works)", c.name, c.id);
    EXPECT_EQ(log.contains(warning, text), c.warned);
  }
}

TEST_F(CalendarImport, DefaultIsTheMostUsedCalendar) {
  ASSERT_TRUE(run({calendars({{"10", "N", "A", "", "CA_Base", "8", weekdays_8h},
                              {"12", "N", "B", "", "CA_Base", "8", weekdays_8h}}),
                   tasks_on({"10", "12", "12"})}));
  EXPECT_EQ(storepoint.getDefaultCalendar(), calendarsById.at(12));
  EXPECT_TRUE(log.contains(info, "No default calendar found. Setting to the most used calendar: B (id: 12)"));
}

// The project's own calendar is the default, before a flagged and the most
// used one; a project naming no calendar of the file leaves them the choice.
TEST_F(CalendarImport, DefaultIsTheProjectsCalendarWhenItNamesOne) {
  const XerTable three = calendars({{"10", "N", "A", "", "CA_Base", "8", weekdays_8h},
                                    {"11", "Y", "Flagged", "", "CA_Base", "8", weekdays_8h},
                                    {"12", "N", "B", "", "CA_Base", "8", weekdays_8h}});
  // The row of project 2 comes first and names the flagged calendar. If the import took that row
  // instead of the one for project 1, case 10 would end with Flagged rather than A.
  const auto project = [](const char* calendar) {
    return XerTable{"PROJECT", {"proj_id", "clndr_id"}, {{"2", "11"}, {"1", calendar}}};
  };
  const struct {
    const char* projectCalendar;
    const char* chosen;
  } cases[] = {{"10", "A"}, {"12", "B"}, {"99", "Flagged"}, {"", "Flagged"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.projectCalendar);
    // The four cases share one storepoint, so the calendars and default of the previous case are
    // dropped first; the default found afterwards is then the choice of this run.
    storepoint.clearCalendars();
    storepoint.setDefaultCalendar(nullptr);
    ASSERT_TRUE(run({three, tasks_on({"12", "12"}), project(c.projectCalendar)}));
    ASSERT_NE(storepoint.getDefaultCalendar(), nullptr);
    EXPECT_EQ(storepoint.getDefaultCalendar()->name(), c.chosen);
  }
  EXPECT_TRUE(log.contains(info, "Setting the default calendar to the project's calendar: B"));
}

// With no TASK table staged, the search for the most used calendar fails in SQLite. That is logged
// as info, and the first calendar stored becomes the default.
TEST_F(CalendarImport, DefaultWithoutTasksIsTheFirstCalendar) {
  ASSERT_TRUE(run({calendars({{"10", "N", "A", "", "CA_Base", "8", weekdays_8h},
                              {"12", "N", "B", "", "CA_Base", "8", weekdays_8h}})}));
  EXPECT_EQ(storepoint.getDefaultCalendar(), calendarsById.at(10));
  // No tasks is no failure.
  EXPECT_TRUE(log.contains(info, "SQLITE3 error"));
  EXPECT_TRUE(log.texts(error).empty());
  EXPECT_TRUE(log.contains(
      info, "No default calendar found and couldn't find most used calendar. Setting to first calendar stored."));
}

TEST_F(CalendarImport, NoCalendarsGiveASevenDayDefault) {
  // The task names calendar 5, but no CALENDAR table is staged. The import still succeeds and
  // makes a calendar without rules, so that the storepoint has a default.
  ASSERT_TRUE(run({tasks_on({"5"})}));
  ASSERT_EQ(names_of(storepoint), (std::vector<std::string>{"7 Day"}));
  EXPECT_EQ(storepoint.getDefaultCalendar(), storepoint.calendars().front().get());
  EXPECT_TRUE(storepoint.calendars().front()->nonWork().empty());
  EXPECT_TRUE(log.contains(info, "No default calendar found, couldn't find most used calendar, and no calendars "
                                 "found at all. Setting default to 7 Day calendar."));
}

TEST_F(CalendarImport, AgainOnTheSameStorepointLeavesNoStaleEntries) {
  const std::vector<XerTable> tables = {calendars({{"1", "Y", "Standard", "", "CA_Base", "8", weekdays_8h}})};
  ASSERT_TRUE(run(tables));
  ASSERT_TRUE(importCalendars(XerImportContext{storepoint, database, options, 1, "", maps}));
  ASSERT_EQ(storepoint.calendars().size(), 1u);
  EXPECT_EQ(calendarsById.at(1), storepoint.calendars().front().get());
  // Hours are keyed by calendar pointer, and the second import replaces the calendar. A size of 1
  // shows that the entry of the replaced calendar was removed and not left under a stale pointer.
  EXPECT_EQ(hoursPerDay.size(), 1u);
  EXPECT_EQ(workHours.size(), 1u);

  // A second storepoint gets calendars of its own; the first keeps its
  // hours (its relationships still need them).
  Storepoint other("T", BaseUnit::Days, nullptr);
  ASSERT_TRUE(importCalendars(XerImportContext{other, database, options, 1, "", maps}));
  // calendarsById holds one calendar per file id, so id 1 now leads to the second storepoint's
  // calendar, while the pointer-keyed hours keep one entry for each storepoint.
  EXPECT_EQ(calendarsById.at(1), other.calendars().front().get());
  EXPECT_EQ(hoursPerDay.size(), 2u);
}

TEST_F(CalendarImport, ActivitiesLoseTheirCalendarsWhenReplaced) {
  ASSERT_TRUE(run({calendars({{"1", "Y", "Standard", "", "CA_Base", "8", weekdays_8h}})}));
  Activity activity("A1", &storepoint);
  activity.setCalendar(calendarsById.at(1));
  Activity* stored = storepoint.createActivity(activity);
  ASSERT_NE(stored, nullptr);
  ASSERT_TRUE(importCalendars(XerImportContext{storepoint, database, options, 1, "", maps}));
  // The second import replaced the calendar this activity pointed to, so the pointer is reset to
  // null. The check uses the activity returned by createActivity, not the local one it was made
  // from.
  EXPECT_EQ(stored->getOwnCalendar(), nullptr);
}

} // namespace
} // namespace tvx
