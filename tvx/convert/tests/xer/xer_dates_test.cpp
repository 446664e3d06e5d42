/*
 * Checks how date_from_str reads XER date texts and how date_to_str, start_date_to_str and
 * end_date_to_str write them. The tables of texts are run with a LogCapture per text, so a refusal
 * has to show both as an empty optional and as one logged error. The calendar is then walked day
 * by day, and the form with minutes is compared with the one with seconds. The writing tests cover
 * dropped seconds, special values, empty optionals and the set hours of starts and finishes, with
 * one round trip through both directions.
 */
#include "tvx/convert/xer/xer_dates.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace tvx::xer {
namespace {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

using tvx::testing::at;

// Some of these texts are looser than the usual form. The blank before the time may be missing,
// hours and minutes may have one digit or leading zeros, and a 60 in minutes or seconds is carried
// over: 23:60 gives midnight of the next day and 08:59:60 gives 09:00.
TEST(XerDateFromStr, ReadsDatesWithTimes) {
  struct Case {
    const char* text;
    DateTime expected;
  };
  const Case cases[] = {
      {"2023-01-15 08:30", at(2023, 1, 15, 8, 30)},
      {"2023-01-15 08:30:15", at(2023, 1, 15, 8, 30, 15)},
      {"2023-01-1508:30", at(2023, 1, 15, 8, 30)},
      {"2023-01-15 8:5", at(2023, 1, 15, 8, 5)},
      {"2023-01-15 0008:0030", at(2023, 1, 15, 8, 30)},
      {"2023-01-15 08:60", at(2023, 1, 15, 9, 0)},
      {"2023-01-15 23:60", at(2023, 1, 16, 0, 0)},
      {"2023-01-15 08:59:60", at(2023, 1, 15, 9, 0)},
      {"2024-02-29 08:00", at(2024, 2, 29, 8, 0)},
      {"1400-01-01 00:00", at(1400, 1, 1)},
      {"9999-12-31 23:59:59", at(9999, 12, 31, 23, 59, 59)},
  };
  for (const Case& c : cases) {
    testing::LogCapture log;
    EXPECT_EQ(date_from_str(c.text), c.expected) << c.text;
    EXPECT_TRUE(log.records().empty()) << c.text;
  }
}

TEST(XerDateFromStr, EmptyTextIsEmptyWithoutALogRecord) {
  testing::LogCapture log;
  // The empty optional looks the same as a refusal; only the missing log record tells the two
  // apart.
  EXPECT_FALSE(date_from_str(""));
  EXPECT_TRUE(log.records().empty());
}

TEST(XerDateFromStr, RefusesOtherTextsWithTheReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Some refusals lie close to accepted texts. One blank or none before the time is read, but two
  // are not; 60 minutes are carried over, but 61 are refused. In 9999-12-31 23:60 the carry would
  // need a day after the last one a date can hold, so it counts as a time error.
  const Case cases[] = {
      {"2023-01-15", "Unknown format."},
      {"2023-1-15 08:00", "Unknown format."},
      {"2023-01-15 08:00x", "Unknown format."},
      {" 2023-01-15 08:00", "Unknown format."},
      {"2023-01-15  08:00", "Unknown format."},
      {"2023-01-15 08", "Unknown format."},
      {"2023-01-15 08:", "Unknown format."},
      {"2023-01-15 -8:00", "Unknown format."},
      {"02023-01-15 08:00", "Unknown format."},
      {"2023/01/15 08:00", "Unknown format."},
      {"2023-01-15T08:30", "Unknown format."},
      {"2023-01-15 08:3a", "Unknown format."},
      {"2023-01-15 08-30", "Unknown format."},
      {"2023-02-29 08:00", "Date fields out of range."},
      {"1399-12-31 08:00", "Date fields out of range."},
      {"2023-13-01 08:00", "Date fields out of range."},
      {"2023-00-10 08:00", "Date fields out of range."},
      {"2023-04-31 08:00", "Date fields out of range."},
      {"2023-01-15 24:00", "Time fields out of range."},
      {"2023-01-15 08:61", "Time fields out of range."},
      {"2023-01-15 08:00:61", "Time fields out of range."},
      {"2023-01-15 99999999999:00", "Time fields out of range."},
      {"9999-12-31 23:60", "Time fields out of range."},
  };
  for (const Case& c : cases) {
    testing::LogCapture log;
    EXPECT_FALSE(date_from_str(c.text)) << c.text;
    const auto records = log.records();
    // ASSERT, because the checks below index the first record.
    ASSERT_EQ(records.size(), 1u) << c.text;
    EXPECT_EQ(records[0].level, LogLevel::error);
    EXPECT_EQ(records[0].text, std::string("Could not create date from string: '") + c.text + "'. " + c.reason);
    EXPECT_EQ(records[0].function, "tvx::xer::date_from_str");
    EXPECT_EQ(records[0].file, "tvx/convert/src/xer/xer_dates.cpp");
  }
}

TEST(XerDateFromStr, ReadsOnlyTheGivenCharacters) {
  const std::string text = "2023-01-15 08:30 and more";
  // The view ends after 16 characters while the buffer goes on, so a reader that ignored the
  // view's length would meet the rest of the sentence and refuse the text.
  EXPECT_EQ(date_from_str(std::string_view(text).substr(0, 16)), at(2023, 1, 15, 8, 30));
}

TEST(XerDateFromStr, EveryDayOfTheCalendarIsTheDateOfItsFields) {
  // The first and last years a date can have, the turns of centuries and
  // the years schedules live in, leap years or not.
  const struct {
    int first;
    int last;
  } ranges[] = {{1400, 1401}, {1599, 1601}, {1699, 1701}, {1899, 1901}, {1999, 2030}, {2099, 2101},
                {2299, 2301}, {2399, 2401}, {9998, 9999}};
  for (const auto& range : ranges) {
    for (gr::date day(range.first, 1, 1); day <= gr::date(range.last, 12, 31); day += gr::days(1)) {
      const auto ymd = day.year_month_day();
      const std::string text = fmt::format("{:04}-{:02}-{:02} 07:30", static_cast<int>(ymd.year),
                                           static_cast<int>(ymd.month), static_cast<int>(ymd.day));
      ASSERT_EQ(date_from_str(text), pt::ptime(day, pt::hours(7) + pt::minutes(30))) << text;
    }
  }
}

// The fixed form "YYYY-MM-DD HH:MM" has a path of its own; with ":00" added
// the same text goes the general way. Both give the same date-time, or the
// same refusal.
TEST(XerDateFromStr, FixedFormReadsAsTheGeneralForm) {
  // Leap days from both sides of the century rule: 1600 and 2000 have a February 29, 1700 and 2100
  // do not. Joined with 23:60 below, 9999-12-30 still carries into the last day, while 9999-12-31
  // has no day to go to.
  const char* const days[] = {"1400-01-01", "1400-12-31", "1600-02-29", "1700-02-29", "1900-02-28", "1999-12-31",
                              "2000-02-29", "2023-02-29", "2024-02-29", "2024-04-30", "2024-04-31", "2024-06-15",
                              "2100-02-29", "9999-12-30", "9999-12-31", "1399-12-31", "2024-00-10", "2024-13-01",
                              "2024-01-00", "2024-01-32", "0000-01-01", "0999-05-05"};
  const char* const times[] = {"00:00", "07:30", "08:00", "12:59", "17:00", "23:59", "23:60", "08:60",
                               "00:60", "24:00", "23:61", "99:99", "19:05"};
  for (const char* day : days) {
    for (const char* time : times) {
      const std::string fixed = fmt::format("{} {}", day, time);
      testing::LogCapture fixed_log;
      const auto fast = date_from_str(fixed);
      const auto fast_records = fixed_log.records();
      testing::LogCapture general_log;
      const auto general = date_from_str(fixed + ":00");
      const auto general_records = general_log.records();
      EXPECT_EQ(fast, general) << fixed;
      ASSERT_EQ(fast_records.size(), general_records.size()) << fixed;
      for (std::size_t i = 0; i < fast_records.size(); ++i) {
        EXPECT_EQ(fast_records[i].level, general_records[i].level) << fixed;
        // The quoted texts differ by the added ":00", so whole messages can't be compared. From
        // the general one only the reason is kept: find gives the place of the closing quote, and
        // + 2 skips it and the full stop but keeps the blank.
        EXPECT_EQ(fast_records[i].text, "Could not create date from string: '" + fixed + "'." +
                                            general_records[i].text.substr(general_records[i].text.find("'. ") + 2))
            << fixed;
      }
    }
  }
}

// Texts of sixteen characters that miss the fixed form at one place.
TEST(XerDateFromStr, NearMissesOfTheFixedFormAreRefused) {
  const std::string sound = "2024-06-15 08:30";
  // In ASCII '0' - 1 and '9' + 1 are '/' and ':', the characters just outside the digits. 0xB0 is
  // '0' with its high bit set, which a check that masks bits would take for a digit.
  const char replacements[] = {'/', ':', '0' - 1, '9' + 1, 'a', ' ', '\0', static_cast<char>(0xB0), '-'};
  for (std::size_t at = 0; at < sound.size(); ++at) {
    for (const char replacement : replacements) {
      std::string text = sound;
      // A separator put in its own place, as '-' at index 4, leaves a text that is read.
      if (text[at] == replacement) {
        continue;
      }
      text[at] = replacement;
      testing::LogCapture log;
      EXPECT_FALSE(date_from_str(text)) << at << " " << static_cast<int>(replacement);
      ASSERT_EQ(log.records().size(), 1u) << at;
      EXPECT_NE(log.records()[0].text.find("Unknown format."), std::string::npos) << at;
    }
  }
}

// Seconds are dropped, not rounded: 08:30:59 stays 08:30. Special values come out as words, with
// the flag or without it.
TEST(XerDateToStr, WritesMinutesNeverSeconds) {
  EXPECT_EQ(date_to_str(at(2023, 1, 5, 8, 30, 59), true), "2023-01-05 08:30");
  EXPECT_EQ(date_to_str(at(2023, 1, 5, 8, 30), false), "2023-01-05");
  EXPECT_EQ(date_to_str(at(1400, 1, 1), true), "1400-01-01 00:00");
  EXPECT_EQ(date_to_str(DateTime(boost::date_time::not_a_date_time), true), "not-a-date-time");
  EXPECT_EQ(date_to_str(DateTime(boost::date_time::pos_infin), false), "+infinity");
  EXPECT_EQ(date_to_str(DateTime(boost::date_time::neg_infin), true), "-infinity");
  EXPECT_EQ(date_to_str(std::optional<DateTime>()), "");
  EXPECT_EQ(date_to_str(std::optional<DateTime>(at(2023, 1, 5, 17))), "2023-01-05 17:00");
}

TEST(XerDateToStr, WrittenTimesReadBackToTheMinute) {
  for (const DateTime t : {at(2023, 1, 15, 8, 30, 45), at(2024, 2, 29, 23, 59), at(1999, 12, 31)}) {
    const auto read = date_from_str(date_to_str(t, true));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, DateTime(t.date(), pt::hours(t.time_of_day().hours()) + pt::minutes(t.time_of_day().minutes())));
  }
}

// The time of day is replaced and the date stays: midnight and 23:59 of January 15 both finish at
// 17:00 that day. A caller that holds an exclusive end, such as the midnight after the last
// working day, has to step back first.
TEST(XerDateToStr, StartsAtEightAndFinishesAtFive) {
  EXPECT_EQ(start_date_to_str(at(2023, 1, 15), true), "2023-01-15 08:00");
  EXPECT_EQ(start_date_to_str(at(2023, 1, 15, 23, 59), false), "2023-01-15");
  EXPECT_EQ(end_date_to_str(at(2023, 1, 15, 23, 59)), "2023-01-15 17:00");
  EXPECT_EQ(end_date_to_str(at(2023, 1, 15)), "2023-01-15 17:00");
  EXPECT_EQ(start_date_to_str(std::optional<DateTime>(), true), "");
  EXPECT_EQ(end_date_to_str(std::optional<DateTime>()), "");
  EXPECT_EQ(start_date_to_str(std::optional<DateTime>(at(2023, 3, 1, 12)), true), "2023-03-01 08:00");
  EXPECT_EQ(end_date_to_str(DateTime(boost::date_time::not_a_date_time)), "not-a-date-time");
}

} // namespace
} // namespace tvx::xer
