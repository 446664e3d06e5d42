// SDEF date texts and the project end day.

#include "tvx/convert/sdef/sdef_dates.hpp"

#include "tvx/core/activity/constraint.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace tvx {
namespace {

using boost::posix_time::hours;
using boost::posix_time::microseconds;

// Gives the start of the day, so a case can add hours and stay on the same date.
DateTime sdef_dates_at(int year, int month, int day) {
  return DateTime(Date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                       static_cast<unsigned short>(day)));
}

// One point in time with its two expected texts. The yearless text replaces the year with two
// blanks and so keeps the width of seven; a time without a real date gives an empty text in both
// forms, not seven blanks.
struct SdefDateCase {
  DateTime time;
  std::string dated;
  std::string yearless;
};

TEST(SdefDates, DateTexts) {
  // Each of the twelve month names occurs at least once. The end of 10 May still prints as 10MAY,
  // so the text takes the day as it is and does not round up. The year keeps two digits only: 1400
  // prints 00, just as 2000 does.
  const SdefDateCase cases[] = {
      {sdef_dates_at(2024, 1, 5), "05JAN24", "05JAN  "},
      {sdef_dates_at(2024, 1, 1), "01JAN24", "01JAN  "},
      {sdef_dates_at(1999, 12, 31) + hours(23), "31DEC99", "31DEC  "},
      {sdef_dates_at(2000, 2, 29), "29FEB00", "29FEB  "},
      {sdef_dates_at(2024, 12, 25), "25DEC24", "25DEC  "},
      {end_of_day(sdef_dates_at(2024, 5, 10)), "10MAY24", "10MAY  "},
      {sdef_dates_at(1400, 1, 1), "01JAN00", "01JAN  "},
      {sdef_dates_at(2031, 6, 9), "09JUN31", "09JUN  "},
      {sdef_dates_at(2031, 7, 9), "09JUL31", "09JUL  "},
      {sdef_dates_at(2031, 8, 9), "09AUG31", "09AUG  "},
      {sdef_dates_at(2031, 9, 9), "09SEP31", "09SEP  "},
      {sdef_dates_at(2031, 10, 9), "09OCT31", "09OCT  "},
      {sdef_dates_at(2031, 11, 9), "09NOV31", "09NOV  "},
      {sdef_dates_at(2031, 3, 9), "09MAR31", "09MAR  "},
      {sdef_dates_at(2031, 4, 9), "09APR31", "09APR  "},
      {DateTime(), "", ""},
      {DateTime(boost::date_time::pos_infin), "", ""},
      {DateTime(boost::date_time::neg_infin), "", ""},
  };
  for (const SdefDateCase& c : cases) {
    EXPECT_EQ(sdef_date_text(c.time), c.dated) << c.time;
    EXPECT_EQ(sdef_yearless_date_text(c.time), c.yearless) << c.time;
  }
}

TEST(SdefDates, TextsIgnoreTheProcessLocale) {
  const char* previous = std::setlocale(LC_TIME, nullptr);
  // Copied, because a later setlocale call may overwrite the text that the pointer refers to.
  const std::string saved = previous ? previous : "C";
  // French is tried only if German is not installed. A failed setlocale changes nothing, so the
  // skip has nothing to restore.
  if (std::setlocale(LC_TIME, "de_DE.UTF-8") == nullptr && std::setlocale(LC_TIME, "fr_FR.UTF-8") == nullptr) {
    GTEST_SKIP() << "no other locale installed";
  }
  // May and December are spelled differently in German and French, so a text made through the
  // locale would show.
  EXPECT_EQ(sdef_date_text(sdef_dates_at(2024, 5, 3)), "03MAY24");
  EXPECT_EQ(sdef_date_text(sdef_dates_at(2024, 12, 3)), "03DEC24");
  // The locale belongs to the whole process and would otherwise carry over into later tests.
  std::setlocale(LC_TIME, saved.c_str());
}

// A finish at the very end of a day counts as the start of the next one, also across the year end,
// while one just before 17:00 stays on its own day. A finish already at midnight does not move,
// and unset or infinite times come back unchanged.
TEST(SdefDates, ProjectEndDay) {
  const struct {
    DateTime finish;
    DateTime endDay;
  } cases[] = {
      {end_of_day(sdef_dates_at(2024, 5, 10)), sdef_dates_at(2024, 5, 11)},
      {sdef_dates_at(2024, 5, 10) + hours(16) + boost::posix_time::minutes(59) + boost::posix_time::seconds(59) +
           microseconds(999999),
       sdef_dates_at(2024, 5, 10)},
      {sdef_dates_at(2024, 5, 10), sdef_dates_at(2024, 5, 10)},
      {end_of_day(sdef_dates_at(2024, 12, 31)), sdef_dates_at(2025, 1, 1)},
      {DateTime(), DateTime()},
      {DateTime(boost::date_time::pos_infin), DateTime(boost::date_time::pos_infin)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sdef_project_end_day(c.finish), c.endDay) << c.finish;
  }
  // The day after 31 December 9999 has no date text, and asking is safe.
  const DateTime last = end_of_day(sdef_dates_at(9999, 12, 31));
  // Year 10000 lies outside the range of Boost dates, so the step to the next day must neither
  // throw nor yield a text.
  EXPECT_EQ(sdef_date_text(sdef_project_end_day(last)), "");
}

} // namespace
} // namespace tvx
