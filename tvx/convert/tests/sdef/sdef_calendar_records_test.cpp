// SDEF calendar and holiday records: the workday mask and which rules give
// dated or yearless holidays.

#include "tvx/convert/sdef/sdef_calendar_records.hpp"

#include "sdef_written_text.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/calendar/monthly.hpp"
#include "tvx/core/calendar/weekly.hpp"
#include "tvx/core/calendar/yearly.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace tvx {
namespace {

// An end for rules that never stop by themselves; what limits their holidays is then the project.
const Date sdef_open_end(boost::date_time::pos_infin);

// A storepoint whose activities run from Monday 1 January 2024 to the end of
// Tuesday 30 June 2026 (the project end day is 1 July 2026).
class SdefHolidays : public ::testing::Test {
protected:
  SdefHolidays() {
    storepoint = project.createStorepoint("Holidays", false);
    Activity activity("A1", storepoint);
    activity.setCurrentDates(DatePeriod(DateTime(Date(2024, 1, 1)), DateTime(Date(2026, 7, 1))));
    storepoint->createActivity(std::move(activity));
  }

  // Puts the one rule into a fresh calendar, so that each expectation depends on that rule alone.
  // The set sorts by text, not by date, which is why "04APR26" stands before "04MAR26" in an
  // expectation.
  std::set<std::string> holidays(std::unique_ptr<NonWork> rule, bool yearless = true) {
    Calendar calendar("Rules");
    calendar.addNonWork(std::move(rule));
    SdefExportSettings settings;
    settings.yearless_holidays = yearless;
    return sdef_holidays(*storepoint, calendar, settings);
  }

  Project project;
  // Set in the constructor to the storepoint that project creates.
  Storepoint* storepoint = nullptr;
};

using SdefTexts = std::set<std::string>;

// " 01FEB24" for day 1 of February 2024.
std::string sdef_february_text(int day) { return std::string(day < 10 ? " 0" : " ") + std::to_string(day) + "FEB24"; }

// Position 0 of the mask belongs to InternalWeekly(0) and position 6 to InternalWeekly(6), giving
// "NYYYYYN".
TEST_F(SdefHolidays, WorkdayMaskShowsOnlyWeeklyDaysOff) {
  Calendar calendar("Mask");
  EXPECT_EQ(sdef_workday_mask(calendar), "YYYYYYY");
  calendar.addNonWork(std::make_unique<InternalWeekly>(0));
  calendar.addNonWork(std::make_unique<InternalWeekly>(6));
  // A dated weekly rule, on Wednesdays from 3 January 2024, leaves its day at Y although it has no
  // end.
  calendar.addNonWork(std::make_unique<Weekly>(Date(2024, 1, 3), sdef_open_end, 1, 0));
  EXPECT_EQ(sdef_workday_mask(calendar), "NYYYYYN");
  // A day number outside the week must neither change the mask nor write past its seven letters.
  calendar.addNonWork(std::make_unique<InternalWeekly>(9));
  EXPECT_EQ(sdef_workday_mask(calendar), "NYYYYYN");
}

// The rule covers every 25 December of the project, so one text with two spaces for the year is
// enough. Written with years it gives 2024 and 2025: the first occurrence lies before the project
// and the one of 2026 after it.
TEST_F(SdefHolidays, YearlyFromTheYearBeforeIsYearless) {
  EXPECT_EQ(holidays(std::make_unique<Yearly>(Date(2023, 12, 25), sdef_open_end, 1, 0, false, 0)),
            (SdefTexts{"25DEC  "}));
  EXPECT_EQ(holidays(std::make_unique<Yearly>(Date(2023, 12, 25), sdef_open_end, 1, 0, false, 0), false),
            (SdefTexts{"25DEC24", "25DEC25"}));
}

// In each case here a text without a year would cover too much. With an interval of 2 it would add
// 2025, with a limit of two occurrences 2026, with a start in 2026 the two years before, and with
// an end in June 2025 again 2026.
TEST_F(SdefHolidays, IntervalsLimitsAndLateStartsAreDated) {
  EXPECT_EQ(holidays(std::make_unique<Yearly>(Date(2024, 3, 1), sdef_open_end, 2, 0, false, 0)),
            (SdefTexts{"01MAR24", "01MAR26"}));
  EXPECT_EQ(holidays(std::make_unique<Yearly>(Date(2024, 3, 1), sdef_open_end, 1, 2, false, 0)),
            (SdefTexts{"01MAR24", "01MAR25"}));
  EXPECT_EQ(holidays(std::make_unique<Yearly>(Date(2026, 3, 1), sdef_open_end, 1, 0, false, 0)),
            (SdefTexts{"01MAR26"}));
  // Ending before the project end day.
  EXPECT_EQ(holidays(std::make_unique<Yearly>(Date(2024, 3, 1), Date(2025, 6, 1), 1, 0, false, 0)),
            (SdefTexts{"01MAR24", "01MAR25"}));
}

// Twelve months make a year, so the rule may lose its year under the same conditions as a Yearly
// one.
TEST_F(SdefHolidays, MonthlyEveryTwelveMonthsIsLikeYearly) {
  EXPECT_EQ(holidays(std::make_unique<Monthly>(Date(2024, 7, 4), sdef_open_end, 12, 0, false, 0)),
            (SdefTexts{"04JUL  "}));
  EXPECT_EQ(holidays(std::make_unique<Monthly>(Date(2024, 7, 4), sdef_open_end, 12, 0, false, 0), false),
            (SdefTexts{"04JUL24", "04JUL25"}));
  // With an interval of one month the dates are written out, from the start in March up to June; 4
  // July 2026 is already outside the project.
  EXPECT_EQ(holidays(std::make_unique<Monthly>(Date(2026, 3, 4), sdef_open_end, 1, 0, false, 0)),
            (SdefTexts{"04APR26", "04JUN26", "04MAR26", "04MAY26"}));
}

TEST_F(SdefHolidays, WeekOrdinalYearlyGivesTheDayOfItsStart) {
  // The fourth Thursday of November, from 2024 (28 November).
  auto thanksgiving = std::make_unique<Yearly>(Date(2024, 11, 28), sdef_open_end, 1, 0, false, 4);
  // The day comes from the start date and is not worked out for each year: the fourth Thursday of
  // 2025 is 27 November, yet the single text says 28.
  EXPECT_EQ(holidays(std::move(thanksgiving)), (SdefTexts{"28NOV  "}));
}

// A rule's end day is itself no holiday, and days outside the project are left out. From 30
// December to 3 January that leaves 1 and 2 January: two days lie before the project and the 3rd
// is the end.
TEST_F(SdefHolidays, DatedRulesInsideTheProjectOnly) {
  EXPECT_EQ(holidays(std::make_unique<Daily>(Date(2023, 12, 30), Date(2024, 1, 3), 1, 0)),
            (SdefTexts{"01JAN24", "02JAN24"}));
  // The same cut at the other side: 1 and 2 July belong to the rule but not to the project.
  EXPECT_EQ(holidays(std::make_unique<Daily>(Date(2026, 6, 29), Date(2026, 7, 3), 1, 0)),
            (SdefTexts{"29JUN26", "30JUN26"}));
  EXPECT_EQ(holidays(std::make_unique<Daily>(Date(2030, 1, 1), Date(2030, 1, 9), 1, 0)), SdefTexts{});
  EXPECT_EQ(holidays(std::make_unique<Weekly>(Date(2024, 1, 3), Date(2024, 1, 25), 1, 0)),
            (SdefTexts{"03JAN24", "10JAN24", "17JAN24", "24JAN24"}));
}

TEST_F(SdefHolidays, NoActivitiesAndNoFinishGiveNoHolidays) {
  Project other;
  Storepoint* empty = other.createStorepoint("Empty", false);
  Calendar calendar("Rules");
  calendar.addNonWork(std::make_unique<Daily>(Date(2024, 1, 1), Date(2024, 1, 9), 1, 0));
  calendar.addNonWork(std::make_unique<Yearly>(Date(2023, 12, 25), sdef_open_end, 1, 0, false, 0));
  // Without a finish date no rule may give holidays, neither the dated one nor the one with an
  // open end.
  if (empty->getFinishDate().is_not_a_date_time()) {
    EXPECT_EQ(sdef_holidays(*empty, calendar, SdefExportSettings{}), SdefTexts{});
  }
}

// A HOLI line holds fifteen holidays. The sixteenth starts a new line that repeats the calendar's
// code, and the calendar without holidays gets no HOLI line at all.
TEST_F(SdefHolidays, SixteenHolidaysMakeTwoLines) {
  auto calendar = std::make_unique<Calendar>("Sixteen");
  // The end day is not included, so 1 to 17 February makes sixteen days.
  calendar->addNonWork(std::make_unique<Daily>(Date(2024, 2, 1), Date(2024, 2, 17), 1, 0));
  storepoint->addCalendar(std::move(calendar));
  storepoint->addCalendar(std::make_unique<Calendar>("Plain"));
  const std::string text = testing::sdef_written_text(
      *storepoint, SdefExportSettings{}, [this](SdefOutput& out, const SdefCalendarCodes& codes, const SdefActivityIds&) {
        // Both writers get the same codes, which is what lets the 1 in a HOLI line refer to the
        // first CLDR line.
        sdef_write_cldr(*storepoint, out, codes);
        sdef_write_holi(*storepoint, out, SdefExportSettings{}, codes);
      });
  std::string expected = "CLDR 1 YYYYYYY Sixteen                       \r\n"
                         "CLDR 2 YYYYYYY Plain                         \r\n"
                         "HOLI 1";
  for (int day = 1; day <= 15; ++day) {
    expected += sdef_february_text(day);
  }
  expected += "\r\nHOLI 1" + sdef_february_text(16) + "\r\n";
  EXPECT_EQ(text, expected);
}

} // namespace
} // namespace tvx
