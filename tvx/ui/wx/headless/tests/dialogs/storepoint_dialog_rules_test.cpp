/*
 * Checks the rules behind the storepoint dialogs on plain model objects, with no window opened.
 * The fixture builds a project with four storepoints and a layout that points at the first and the
 * last of them by index, so the order of the add calls matters to the tests that use it. Sorting,
 * role texts and default names run on that fixture. Button states, blank starts, labels and locale
 * dates build their own small inputs.
 */
#include "tvx/ui/wx/dialogs/storepoint_dialog_rules.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/fixed_clock.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

// Four storepoints: "b" and "B" share a creation time and a data date,
// "a" keeps the data date of its making (today, the latest).
class StorepointRulesTest : public ::testing::Test {
protected:
  StorepointRulesTest() : layout(generate_uuid(), "Gantt") {
    // It must stand before the first add: "a" is given no data date and keeps 8 May 2024, which
    // places it after the 1 February of "c". It ends with the constructor, so the test bodies do
    // not run under it.
    const tvx::testing::ScopedFixedClock clock(ptime(date(2024, 5, 8)));
    add("b", ptime(date(2024, 1, 10)), ptime(date(2024, 1, 5)));
    add("B", ptime(date(2024, 1, 10)), ptime(date(2024, 1, 5)));
    add("a", ptime(date(2024, 3, 1)), ptime());
    add("c", ptime(date(2023, 6, 1)), ptime(date(2024, 2, 1)));
    layout.setStorepoint(project.storepoints()[0].get());
    layout.setBaseline(project.storepoints()[3].get());
  }
  void add(const char* name, ptime created, ptime dataDate) {
    Storepoint* storepoint = project.createStorepoint(name, true);
    storepoint->setCreationTime(created);
    // An unset date means "leave the data date as createStorepoint made it"; passing it on would
    // wipe the date that "a" is meant to keep.
    if (!dataDate.is_special()) {
      storepoint->setDataDate(dataDate);
    }
  }
  // Joins the names in list order, so that a whole order compares as one short string such as
  // "abBc".
  std::string names(const StorepointListSort& sort) const {
    std::string shown;
    for (const Storepoint* storepoint : storepoint_list_order(project, sort)) {
      shown += storepoint->getName();
    }
    return shown;
  }
  // Stands before the layout so that it is destroyed after it: the layout is handed plain pointers
  // to storepoints held here.
  Project project;
  GanttLayout layout;
};

// One sort object goes through all the steps, so an expected order depends on the clicks before
// it. A click on the sorted column turns the direction, a click on another column keeps it:
// ascending names "Babc" are followed by ascending data dates "bBca". The clicks on -1 and 3
// change nothing. Where dates tie, b stays ahead of B in both directions.
TEST_F(StorepointRulesTest, ListOrdersBothWaysKeepTiesOldestFirst) {
  struct Step {
    std::int32_t click;
    const char* shown;
  };
  // Creation order with the tie b, B; names by byte value; data dates.
  const Step steps[] = {
      {-1, "abBc"}, {2, "cbBa"}, {2, "abBc"}, {0, "cbaB"}, {0, "Babc"},
      {1, "bBca"},  {1, "acbB"}, {3, "acbB"}, {2, "abBc"},
  };
  // Starts out by creation time with the newest first, as the step with -1 shows; the first click
  // on column 2 therefore turns it to oldest first.
  StorepointListSort sort;
  for (const Step& step : steps) {
    sort.clickColumn(step.click);
    EXPECT_EQ(names(sort), step.shown) << "after a click on " << step.click;
  }
}

TEST_F(StorepointRulesTest, RoleTextsAndTheLayoutSuffix) {
  EXPECT_EQ(storepoint_role_text(*project.storepoints()[0], layout), "Active storepoint for Gantt layout");
  EXPECT_EQ(storepoint_role_text(*project.storepoints()[3], layout), "Baseline for Gantt layout");
  EXPECT_EQ(storepoint_role_text(*project.storepoints()[1], layout), "");
  // Now "b" is both active storepoint and baseline; the active text wins and the two are not
  // joined.
  layout.setBaseline(project.storepoints()[0].get());
  EXPECT_EQ(storepoint_role_text(*project.storepoints()[0], layout), "Active storepoint for Gantt layout");
  EXPECT_EQ(track_newest_label(layout), "Always make the newest storepoint the active storepoint for Gantt layout");
  // The suffix is left out when "layout" occurs anywhere in the name, in any letter case and even
  // inside a word, as in "Relayouted". "Lay out" does not count because of its blank.
  const std::pair<const char*, const char*> suffixes[] = {
      {"My Layout", ""}, {"layout", ""}, {"MYLAYOUTS", ""}, {"Relayouted", ""},
      {"Lay out", " layout"}, {"", " layout"}, {"Gantt", " layout"},
  };
  for (const auto& [name, suffix] : suffixes) {
    EXPECT_EQ(storepoint_layout_suffix(name), suffix) << name;
  }
}

// A number at the end is raised past the names in use: "Update 1" skips the existing "Update 2"
// and becomes "Update 3". A name without a number gets " 1". "Planned" is matched with its capital
// and gives "Update 1" even though a storepoint has that name here.
TEST_F(StorepointRulesTest, DefaultNames) {
  project.createStorepoint("Update 1", true);
  project.createStorepoint("Update 2", true);
  const std::pair<const char*, const char*> cases[] = {
      {"Planned", "Update 1"},  {"planned", "planned 1"},
      {"Update 1", "Update 3"}, {"Update 3", "Update 4"},
      {"Baseline", "Baseline 1"},
      // Beyond 32 bits the number is still increased, never thrown at.
      {"Run 2147483648", "Run 2147483649"},
  };
  for (const auto& [initial, expected] : cases) {
    EXPECT_EQ(default_storepoint_name(project, initial), expected) << initial;
  }
}

// Renaming, making active and setting the baseline need exactly one selected row, and tracking
// turns making active off. Deleting also works on several rows, but some row must remain: two of
// three may go, three of three may not.
TEST(StorepointManageButtonsTest, DeleteKeepsAStorepointAndTheUpdateOne) {
  struct Case {
    std::size_t rows, selected;
    bool update, tracking;
    StorepointManageButtons expected;
  };
  const Case cases[] = {
      {1, 0, false, false, {false, false, false, false}},
      {1, 1, false, false, {false, true, true, true}},
      {3, 1, false, true, {true, true, false, true}},
      {3, 2, false, false, {true, false, false, false}},
      // Every row selected, or the update storepoint among them.
      {3, 3, false, false, {false, false, false, false}},
      {3, 1, true, false, {false, true, true, true}},
  };
  for (const Case& test : cases) {
    const StorepointManageButtons buttons =
        storepoint_manage_buttons(test.rows, test.selected, test.update, test.tracking);
    // Compared flag by flag, so that a failure names the button.
    EXPECT_EQ(buttons.remove, test.expected.remove) << test.rows << " " << test.selected;
    EXPECT_EQ(buttons.rename, test.expected.rename) << test.rows << " " << test.selected;
    EXPECT_EQ(buttons.makeActive, test.expected.makeActive) << test.rows << " " << test.selected;
    EXPECT_EQ(buttons.baseline, test.expected.baseline) << test.rows << " " << test.selected;
  }
}

TEST(StorepointBlankStartTest, MovesToTheCalendarsNextWorkingDay) {
  const tvx::testing::ScopedFixedClock clock(ptime(date(2024, 5, 8), boost::posix_time::hours(15)));
  const auto calendars = default_calendars();
  const ptime saturday(date(2024, 6, 1), boost::posix_time::hours(9));
  // 1 June 2024 is a Saturday: the first calendar moves it to Monday the 3rd, the third calendar
  // and no calendar keep the day. The 09:00 is dropped in each case.
  EXPECT_EQ(blank_storepoint_start(saturday, calendars[0].get()), ptime(date(2024, 6, 3)));
  EXPECT_EQ(blank_storepoint_start(saturday, calendars[2].get()), ptime(date(2024, 6, 1)));
  EXPECT_EQ(blank_storepoint_start(saturday, nullptr), ptime(date(2024, 6, 1)));
  // An unset start takes today from the clock.
  EXPECT_EQ(blank_storepoint_start(ptime(), calendars[2].get()), ptime(date(2024, 5, 8)));
  // 8 May 2024 is a Wednesday, so the calendar that skipped the weekend above leaves it alone; the
  // clock's 15:00 is dropped as well.
  EXPECT_EQ(blank_storepoint_start(ptime(), calendars[0].get()), ptime(date(2024, 5, 8)));
}

TEST(StorepointListLabelTest, CreationTimesOfOneDayReadApart) {
  Project project;
  GanttLayout layout(generate_uuid(), "Gantt");
  const date day(2024, 6, 1);
  // Taken from the layout's own format, so the test does not depend on how that format writes a
  // date.
  const std::string shown = std::string(layout.dateFormat().formatDate(day));
  const ptime morning(day, boost::posix_time::hours(9) + boost::posix_time::minutes(5));
  EXPECT_EQ(storepoint_creation_text(layout, morning), shown + " 09:05");
  EXPECT_EQ(storepoint_creation_text(layout, ptime(day, boost::posix_time::hours(17))), shown + " 17:00");
  EXPECT_EQ(storepoint_creation_text(layout, ptime()), storepoint_list_date_text(layout, ptime()));
  Storepoint* storepoint = project.createStorepoint("HS2 Enabling Works", true);
  storepoint->setCreationTime(morning);
  EXPECT_EQ(storepoint_list_label(*storepoint, layout), "HS2 Enabling Works (" + shown + " 09:05)");
  // 57 characters are cut in the middle to 32: the first 15, one ellipsis (three bytes in UTF-8)
  // and the last 16.
  storepoint->setName("ENABLING WORKS WORK PACKAGE STRATEGY P10 : AREA CENTRAL 1");
  EXPECT_EQ(storepoint_list_label(*storepoint, layout),
            "ENABLING WORKS \xE2\x80\xA6: AREA CENTRAL 1 (" + shown + " 09:05)")
      << "a long name keeps its end and the time in view";
}

TEST(StorepointLocaleDateTest, DateAloneDateWithTimeUnsetEmpty) {
  // The tests run in the "C" locale.
  const ptime time(date(2024, 6, 1), boost::posix_time::hours(9) + boost::posix_time::minutes(5));
  EXPECT_EQ(storepoint_locale_date_text(time, false), "06/01/24");
  // The "C" locale pads the day to two places, hence the two blanks before the 1.
  EXPECT_EQ(storepoint_locale_date_text(time, true), "Sat Jun  1 09:05:00 2024");
  EXPECT_EQ(storepoint_locale_date_text(ptime(), false), "");
  EXPECT_EQ(storepoint_locale_date_text(ptime(boost::posix_time::pos_infin), true), "");
}

} // namespace
} // namespace tvx::ui::wx
