/*
 * Checks how DateFormat turns its settings into format strings, writes and parses dates with them,
 * and keeps the texts it has written. Formatting returns views, so several tests compare data()
 * addresses to prove that a text is reused, and others read a view after the settings changed or
 * the format was destroyed. The remaining tests cover use from several threads, equality, copying
 * and parsing.
 */
#include "tvx/core/format/date_format.hpp"

#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian.hpp>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::minutes;
using boost::posix_time::ptime;

// Day and month differ and are both below 13, so swapping them would give another valid date and
// show up in the text.
const date fifth_of_march(2023, 3, 5);

TEST(DateFormat, DefaultsWriteMonthDayAndTwoDigitYear) {
  const DateFormat format;
  EXPECT_EQ(format.dateFormatString(), "%m/%d/%y");
  EXPECT_EQ(format.timeFormatString(), "%I:%M%p");
  EXPECT_EQ(format.formatDate(fifth_of_march), "03/05/23");
  EXPECT_EQ(format.formatDateTime(ptime(fifth_of_march, boost::posix_time::hours(13) + minutes(5))), "03/05/23 01:05PM");
  EXPECT_EQ(format.formatTime(ptime(fifth_of_march, boost::posix_time::hours(13) + minutes(5))), "01:05PM");
}

TEST(DateFormat, SettingsBuildTheFormat) {
  struct Case {
    DateFormat::Order order;
    std::string separator;
    DateFormat::MonthFormat month;
    bool fullYear;
    std::string text;
  };
  // The orders DM and MD leave out the year even with fullYear set, as in "05/03". The separator
  // may be empty or longer than one character.
  const Case cases[] = {
      {DateFormat::Order::DMY, "/", DateFormat::MonthFormat::Decimal, false, "05/03/23"},
      {DateFormat::Order::MDY, "-", DateFormat::MonthFormat::Decimal, true, "03-05-2023"},
      {DateFormat::Order::YMD, ".", DateFormat::MonthFormat::Decimal, true, "2023.03.05"},
      {DateFormat::Order::YDM, "/", DateFormat::MonthFormat::Decimal, false, "23/05/03"},
      {DateFormat::Order::DM, "/", DateFormat::MonthFormat::Decimal, true, "05/03"},
      {DateFormat::Order::MD, "/", DateFormat::MonthFormat::Decimal, true, "03/05"},
      {DateFormat::Order::DMY, "-", DateFormat::MonthFormat::Abbreviated, false, "05-Mar-23"},
      {DateFormat::Order::DMY, " ", DateFormat::MonthFormat::Full, true, "05 March 2023"},
      {DateFormat::Order::YMD, "", DateFormat::MonthFormat::Decimal, true, "20230305"},
      {DateFormat::Order::DMY, " / ", DateFormat::MonthFormat::Decimal, false, "05 / 03 / 23"},
  };
  for (const Case& c : cases) {
    // A new format for each case keeps settings from carrying over to the next.
    DateFormat format;
    format.setOrder(c.order);
    format.setDateSeparator(c.separator);
    format.setMonthFormat(c.month);
    format.setFullYear(c.fullYear);
    EXPECT_EQ(format.formatDate(fifth_of_march), c.text) << format.dateFormatString();
  }
}

TEST(DateFormat, TwentyFourHourClock) {
  DateFormat format;
  // The 24-hour clock also drops the AM/PM mark: 13:05 becomes "13.05", not "01.05PM".
  format.setMilitary(true);
  format.setTimeSeparator(".");
  EXPECT_EQ(format.formatTime(ptime(fifth_of_march, boost::posix_time::hours(13) + minutes(5))), "13.05");
}

TEST(DateFormat, SpecialDatesGiveTheLibrarysTexts) {
  const DateFormat format;
  // Special values have no day, month or year to write, so the result does not follow the format
  // string.
  EXPECT_EQ(format.formatDate(date(boost::date_time::not_a_date_time)), "not-a-date-time");
  EXPECT_EQ(format.formatDateTime(ptime(boost::date_time::pos_infin)), "+infinity");
}

TEST(DateFormat, TextsAreCachedAndOutliveASettingChange) {
  DateFormat format;
  const std::string_view first = format.formatDate(fifth_of_march);
  // Compares addresses, not characters: the second call must return the same stored text.
  EXPECT_EQ(format.formatDate(fifth_of_march).data(), first.data());
  format.setFullYear(true);
  // Reads the old view after the setter ran, so the setter must not free or overwrite texts
  // already handed out.
  EXPECT_EQ(first, "03/05/23");
  EXPECT_EQ(format.formatDate(fifth_of_march), "03/05/2023");
}

TEST(DateFormat, TextsOutliveTheFormatAndAreSharedByContent) {
  // Declared outside the block so that it is still in use after the format that produced it is
  // gone.
  std::string_view view;
  {
    const DateFormat format;
    view = format.formatDateTime(ptime(fifth_of_march, boost::posix_time::hours(9)));
  }
  EXPECT_EQ(view, "03/05/23 09:00AM");
  // Rebuilding with the same settings writes the same pooled text again.
  DateFormat format;
  EXPECT_EQ(format.formatDateTime(ptime(fifth_of_march, boost::posix_time::hours(9))).data(), view.data());
  // Switching the year on and off again ends at the first settings, and the same stored text must
  // be found once more.
  format.setFullYear(true);
  format.setFullYear(false);
  EXPECT_EQ(format.formatDateTime(ptime(fifth_of_march, boost::posix_time::hours(9))).data(), view.data());
}

TEST(DateFormat, FormattingFromSeveralThreads) {
  const DateFormat format;
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 4; ++t) {
    // Thread t covers days t to t + 499, so the ranges overlap almost completely and the threads
    // ask one shared format for the same dates. t is captured by value because the loop changes
    // it.
    threads.emplace_back([&format, &wrong, t] {
      for (int day = 0; day < 500; ++day) {
        const date d = date(2024, 1, 1) + boost::gregorian::days(day + t);
        // The ISO text "2024-01-31" gives month "01" at 5, day "31" at 8 and year "24" at 2, hence
        // "01/31/24".
        if (format.formatDate(d) != boost::gregorian::to_iso_extended_string(d).substr(5, 2) + "/" +
                                        boost::gregorian::to_iso_extended_string(d).substr(8, 2) + "/" +
                                        boost::gregorian::to_iso_extended_string(d).substr(2, 2)) {
          ++wrong;
        }
      }
    });
  }
  // Joining must come before the counter is read, and destroying a thread that is still joinable
  // would end the program.
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(wrong, 0);
}

TEST(DateFormat, EqualityComparesTheSettingsOnly) {
  DateFormat a;
  const DateFormat b;
  // Formatting gives a a stored text that b lacks; the two must still be equal.
  static_cast<void>(a.formatDate(fifth_of_march));
  EXPECT_EQ(a, b);
  DateFormat copy(a);
  EXPECT_EQ(copy, a);
  a.setDateSeparator("-");
  EXPECT_NE(a, b);
  copy = a;
  EXPECT_EQ(copy, a);
  // a had already written this date with "/", so the copy must use the new separator and not the
  // earlier text.
  EXPECT_EQ(copy.formatDate(fifth_of_march), "03-05-23");
}

TEST(DateFormat, ParsingReadsTheFormatsDates) {
  DateFormat format;
  EXPECT_EQ(format.parseDate("03/05/23"), ptime(fifth_of_march));
  // Text after the date is not examined.
  EXPECT_EQ(format.parseDate("03/05/23 and more"), ptime(fifth_of_march));
  EXPECT_FALSE(format.parseDate(""));
  EXPECT_FALSE(format.parseDate("ab/cd/ef"));
  // These two have the right shape but name no real date: month 13, and 31 April.
  EXPECT_FALSE(format.parseDate("13/05/23"));
  EXPECT_FALSE(format.parseDate("04/31/23"));

  // The same object has already parsed with the old settings, so parsing must follow the changes
  // made here.
  format.setOrder(DateFormat::Order::DMY);
  format.setMonthFormat(DateFormat::MonthFormat::Abbreviated);
  format.setDateSeparator("-");
  format.setFullYear(true);
  EXPECT_EQ(format.parseDate("05-Mar-2023"), ptime(fifth_of_march));
}

} // namespace
} // namespace tvx
