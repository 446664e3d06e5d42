/*
 * Checks the calendar dialog's working copies and the helpers that change a calendar's non-working
 * days. CalendarCreatorEdits opens on a storepoint with one entry per calendar, each pairing the
 * live source with an editable copy. Nothing reaches the storepoint until apply_calendar_creator
 * runs; it refuses repeated names, and on success it updates the source objects in place and uses
 * up the entries. The later tests work directly on a Calendar, where weekday rules, single days
 * and longer recurrences are told apart.
 */
#include "tvx/ui/wx/dialogs/calendar_creator_edits.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/calendar/monthly.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

using boost::gregorian::date;

class CalendarCreatorEditsTest : public ::testing::Test {
protected:
  // The default calendars are moved in, so the storepoint owns them and the pointers taken
  // afterwards are borrowed. Tests rely on the order five, six, seven, which gives the entries
  // indices 0, 1 and 2. The activity gets its own calendar, separate from the default.
  CalendarCreatorEditsTest() : clock(date(2024, 3, 4)), storepoint("Planned", BaseUnit::Days, nullptr) {
    for (auto& calendar : default_calendars()) {
      storepoint.addCalendar(std::move(calendar));
    }
    five = storepoint.getCalendar("5 Day");
    six = storepoint.getCalendar("6 Day");
    seven = storepoint.getCalendar("7 Day");
    storepoint.setDefaultCalendar(five);
    onSix = storepoint.createActivity(Activity("A", &storepoint));
    onSix->setCalendar(six);
  }
  // Uses at(), so a wrong index throws instead of reading past the entries. Indices shift once an
  // entry is removed.
  CalendarCreatorEdits::Entry& entry(CalendarCreatorEdits& edits, std::size_t index) {
    return *edits.entries().at(index);
  }

  // Declared before the storepoint so that the fixed time already holds while the storepoint is
  // built.
  testing::ScopedFixedClock clock;
  Storepoint storepoint;
  Calendar* five = nullptr;
  Calendar* six = nullptr;
  Calendar* seven = nullptr;
  Activity* onSix = nullptr;
};

TEST_F(CalendarCreatorEditsTest, OpensOnCopiesWithTheDefaultMarked) {
  CalendarCreatorEdits edits(storepoint);
  ASSERT_EQ(edits.entries().size(), 3u);
  EXPECT_EQ(entry(edits, 0).source, five);
  // The copy is a different object with equal content, which is what lets the dialog edit freely
  // and still be cancelled.
  EXPECT_NE(entry(edits, 0).copy.get(), five);
  EXPECT_TRUE(*entry(edits, 0).copy == *five);
  EXPECT_TRUE(edits.isMarkedDefault(entry(edits, 0)));
  // The marked default cannot be removed, and marking it again reports no change. Another entry
  // has to be marked first before this one can go.
  EXPECT_FALSE(edits.removeCalendar(entry(edits, 0)));
  EXPECT_FALSE(edits.markDefault(entry(edits, 0)));
  EXPECT_FALSE(edits.renameCalendar(entry(edits, 1), ""));
  EXPECT_EQ(entry(edits, 1).copy->name(), "6 Day");

  // Without a default the first calendar is marked.
  Storepoint bare("Bare", BaseUnit::Days, nullptr);
  bare.addCalendar(std::make_unique<Calendar>("Only"));
  bare.addCalendar(std::make_unique<Calendar>("Second"));
  CalendarCreatorEdits bareEdits(bare);
  EXPECT_TRUE(bareEdits.isMarkedDefault(*bareEdits.entries().front()));
  // These edits were opened on the other storepoint, so applying them here is refused and leaves
  // both calendars of the bare one in place.
  EXPECT_FALSE(apply_calendar_creator(storepoint, bareEdits));
  EXPECT_EQ(bare.calendars().size(), 2u);
}

TEST_F(CalendarCreatorEditsTest, RepeatedNamesAreReportedAndNothingIsApplied) {
  CalendarCreatorEdits edits(storepoint);
  // Both additions get the same name, "New Calendar", and the rename below makes a second clash.
  // The report has to list both clashes, not stop at the first.
  edits.addCalendar();
  edits.addCalendar();
  edits.renameCalendar(entry(edits, 2), "6 Day"); // "7 Day" renamed
  EXPECT_EQ(edits.duplicateNameReport(),
            "Calendar names must be unique.  Please rename calendars with the following names:\n\n"
            "6 Day is used by 2 calendars\nNew Calendar is used by 2 calendars");
  EXPECT_FALSE(apply_calendar_creator(storepoint, edits));
  EXPECT_EQ(storepoint.calendars().size(), 3u);
  // The refusal comes before any write: even the rename of the third entry has not reached the
  // live calendar.
  EXPECT_EQ(seven->name(), "7 Day");

  edits.renameCalendar(entry(edits, 2), "7 Day");
  edits.renameCalendar(entry(edits, 3), "Night");
  EXPECT_TRUE(edits.duplicateNameReport().empty());
  EXPECT_TRUE(apply_calendar_creator(storepoint, edits));
  ASSERT_EQ(storepoint.calendars().size(), 5u);
  EXPECT_EQ(storepoint.calendars()[3]->name(), "Night");
  EXPECT_EQ(storepoint.calendars()[4]->name(), "New Calendar");
  // A successful apply leaves no entries, so the edits object cannot be used for a second round.
  EXPECT_TRUE(edits.entries().empty());
}

TEST_F(CalendarCreatorEditsTest, ACopyTakesTheEditsSoFar) {
  CalendarCreatorEdits edits(storepoint);
  // Weekdays count from Sunday as 0, so 3 is Wednesday, and true makes the day non-working.
  set_calendar_work_day(*entry(edits, 2).copy, 3, true);
  CalendarCreatorEdits::Entry& copy = edits.copyCalendar(entry(edits, 2));
  // A null source marks an entry with no live calendar behind it; applying it adds a calendar
  // instead of updating one.
  EXPECT_EQ(copy.source, nullptr);
  EXPECT_EQ(copy.copy->name(), "7 Day");
  EXPECT_FALSE(calendar_work_days(copy.copy.get())[3]);
  // The live calendar still works on Wednesdays at this point, so the copy can only have taken the
  // change from the edited entry.
  EXPECT_TRUE(calendar_work_days(seven)[3]);
  // The copy starts with the same name as its model, and applying would be refused until one of
  // them is renamed.
  edits.renameCalendar(copy, "7 Day no Wednesday");
  ASSERT_TRUE(apply_calendar_creator(storepoint, edits));
  EXPECT_FALSE(calendar_work_days(seven)[3]);
  EXPECT_FALSE(calendar_work_days(storepoint.getCalendar("7 Day no Wednesday"))[3]);
}

TEST_F(CalendarCreatorEditsTest, RemovalsAndDefaults) {
  {
    // A calendar created in the dialog leaves nothing to remove; Cancel
    // (dropping the edits) keeps every calendar.
    CalendarCreatorEdits edits(storepoint);
    EXPECT_TRUE(edits.removeCalendar(edits.addCalendar()));
    EXPECT_TRUE(edits.removals().empty());
    EXPECT_TRUE(edits.removeCalendar(entry(edits, 1)));
    EXPECT_EQ(edits.removals(), std::vector<Calendar*>{six});
  }
  EXPECT_EQ(storepoint.calendars().size(), 3u);

  // Another default, then the former default removed: its activities go to
  // the first remaining calendar, then the marked one becomes the default.
  onSix->setCalendar(five);
  CalendarCreatorEdits edits(storepoint);
  // Marking comes first because the marked default refuses removal. Once entry 0 is gone, the six
  // day calendar is the first one left and takes the activity, while the seven day calendar
  // becomes the default.
  EXPECT_TRUE(edits.markDefault(entry(edits, 2)));
  EXPECT_TRUE(edits.removeCalendar(entry(edits, 0)));
  ASSERT_TRUE(apply_calendar_creator(storepoint, edits));
  EXPECT_EQ(storepoint.calendars().size(), 2u);
  EXPECT_EQ(onSix->getOwnCalendar(), six);
  EXPECT_EQ(storepoint.getDefaultCalendar(), seven);
}

TEST_F(CalendarCreatorEditsTest, ANewCalendarRenamedAndMarkedBecomesTheDefault) {
  CalendarCreatorEdits edits(storepoint);
  CalendarCreatorEdits::Entry& added = edits.addCalendar();
  // Marked before it is renamed, which shows that the mark belongs to the entry and not to its
  // name.
  edits.markDefault(added);
  edits.renameCalendar(added, "Shifts");
  EXPECT_TRUE(edits.isMarkedDefault(added));
  ASSERT_TRUE(apply_calendar_creator(storepoint, edits));
  ASSERT_NE(storepoint.getDefaultCalendar(), nullptr);
  EXPECT_EQ(storepoint.getDefaultCalendar()->name(), "Shifts");
}

TEST_F(CalendarCreatorEditsTest, SwappedNamesKeepEveryCalendarObject) {
  CalendarCreatorEdits edits(storepoint);
  // After this line two entries are called "7 Day"; only the finished swap is free of clashes.
  // Matching entries to calendars by name would exchange the objects, so the activity must still
  // point to the same calendar, now under its new name.
  edits.renameCalendar(entry(edits, 1), "7 Day");
  edits.renameCalendar(entry(edits, 2), "6 Day");
  ASSERT_TRUE(apply_calendar_creator(storepoint, edits));
  ASSERT_EQ(storepoint.calendars().size(), 3u);
  EXPECT_EQ(six->name(), "7 Day");
  EXPECT_EQ(seven->name(), "6 Day");
  EXPECT_EQ(onSix->getOwnCalendar(), six);
  EXPECT_EQ(storepoint.getDefaultCalendar(), five);
}

TEST(CalendarWorkDaysTest, WorkDaysAndToggles) {
  Calendar calendar("Site");
  EXPECT_EQ(calendar_work_days(&calendar), (std::array<bool, 7>{true, true, true, true, true, true, true}));
  // No calendar at all reads as seven non-working days, the opposite of a new calendar without
  // rules.
  EXPECT_EQ(calendar_work_days(nullptr), (std::array<bool, 7>{}));
  for (int day = 0; day < 6; ++day) {
    EXPECT_TRUE(set_calendar_work_day(calendar, day, true)) << day;
  }
  // Six days are already off, so switching off Saturday would leave no working weekday. The call
  // is refused and Saturday stays.
  EXPECT_FALSE(set_calendar_work_day(calendar, 6, true));
  EXPECT_EQ(calendar_work_days(&calendar), (std::array<bool, 7>{false, false, false, false, false, false, true}));
  for (int day = 1; day < 6; ++day) {
    EXPECT_TRUE(set_calendar_work_day(calendar, day, false)) << day;
  }
  // Works now only because Monday to Friday were freed first. What remains is one rule for Sunday
  // and one for Saturday, hence the two entries below.
  EXPECT_TRUE(set_calendar_work_day(calendar, 6, true));
  EXPECT_EQ(calendar.nonWork().size(), 2u);

  // March 2024: the 2nd is a Saturday, the 3rd a Sunday.
  const std::vector<bool> march = calendar_month_non_working(calendar, 2024, 3);
  ASSERT_EQ(march.size(), 31u);
  // The index is the day of the month minus one, so march[1] is the 2nd.
  EXPECT_TRUE(march[1]);
  EXPECT_TRUE(march[2]);
  EXPECT_FALSE(march[3]);

  // A working day gets a one-day rule; toggling again removes it.
  toggle_calendar_day(calendar, date(2024, 3, 6));
  // March 6 is a Wednesday, and the 13th one week later stays a working day: the toggle adds a
  // single day, not a weekday rule. The new rule is appended, so it is the last in the list.
  EXPECT_TRUE(calendar_day_is_non_working(calendar, date(2024, 3, 6)));
  EXPECT_FALSE(calendar_day_is_non_working(calendar, date(2024, 3, 13)));
  EXPECT_EQ(calendar_recurrence_at(calendar, date(2024, 3, 6)), calendar.nonWork().back().get());
  toggle_calendar_day(calendar, date(2024, 3, 6));
  EXPECT_FALSE(calendar_day_is_non_working(calendar, date(2024, 3, 6)));

  // A Saturday freed frees every Saturday; a recurrence goes as a whole.
  toggle_calendar_day(calendar, date(2024, 3, 9));
  EXPECT_TRUE(calendar_work_days(&calendar)[6]);
  // Repeats on the 15th of each month without an end.
  calendar.addNonWork(std::make_unique<Monthly>(date(2024, 1, 15), Date(boost::gregorian::pos_infin), 1, 0, false, 0));
  EXPECT_EQ(calendar_recurrence_at(calendar, date(2024, 3, 3)), nullptr); // only the Sunday rule
  EXPECT_TRUE(calendar_day_is_non_working(calendar, date(2024, 5, 15)));
  // Toggling one occurrence in March removes the entire rule, which is why May 15 is free again as
  // well.
  toggle_calendar_day(calendar, date(2024, 3, 15));
  EXPECT_FALSE(calendar_day_is_non_working(calendar, date(2024, 5, 15)));
}

TEST(CalendarWorkDaysTest, ACalendarWithoutWorkingDaysEndsWorkingTimeArithmetic) {
  // Single days and recurrences can still leave no working day: the
  // arithmetic must end with an answer, never loop.
  Calendar calendar("Closed");
  // A daily rule with no end closes every day from January 1, so three working days after March 4
  // can never be reached. Positive infinity is the answer that callers have to expect.
  calendar.addNonWork(std::make_unique<Daily>(date(2024, 1, 1), Date(boost::gregorian::pos_infin), 1, 0));
  const DateTime result = calendar.addWorkingTime(tvx::testing::at(2024, 3, 4), tvx::testing::days(3));
  EXPECT_TRUE(result.is_pos_infinity());
}

} // namespace
} // namespace tvx::ui::wx
