/*
 * Runs tables of cell texts through the CSV value parsers and pins what each text yields,
 * including how a bad one is turned down. The parsers differ in that: durations and milestone
 * types log a warning and throw, percentages throw without logging, currency gives zero with a
 * warning, and dates give no value and log nothing. Constraints fall back to as soon as possible
 * with a warning for an unknown type, but give no value for an unreadable date. The log is
 * captured anew for each table entry where it is checked, so one entry's warnings can't satisfy or
 * spoil another's.
 */
#include "tvx/convert/csv/csv_value_parsing.hpp"

#include "tvx/core/format/date_format.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tvx {
namespace {

using testing::at;

// Lies well away from the 2024-03-04 used in the constraint cases, so a date wrongly read as today
// could not pass for the expected one.
const boost::gregorian::date csv_parse_test_today(2025, 6, 18);

// What a refusing parser threw, or none.
template <class Parse>
std::optional<std::string> refusal_of(Parse parse) {
  // Catches runtime_error and what derives from it; another kind of exception leaves the helper
  // and fails the test. A parser that accepts the text gives no value, which never equals an
  // expected message.
  try {
    parse();
  } catch (const std::runtime_error& error) {
    return std::string(error.what());
  }
  return std::nullopt;
}

// With days set, the text must parse to that many days and the refusal is unused. Without days,
// the refusal is the exact exception message, and the warning is the same text after "CSV Import:
// ".
struct DurationCase {
  std::string text;
  std::optional<std::int32_t> days;
  std::string refusal;
};

TEST(CsvParseDuration, ReadsNumbersAndUnitsByTheirFirstLetters) {
  // The expected days follow from these defaults: 16h is 16 / 8 = 2 days, 28800s is 8 hours or 1
  // day, and 1mo is 20 days, four weeks of 5. 90mi is under a fifth of a day and comes to 0.
  const CsvImportOptions options; // 8 hours, 5 days a week, 260 a year
  // The results fit adding one half and then cutting toward zero: 3.5 gives 4, 2.4 gives 2, -1
  // gives 0 and -2.7 gives -2. Hence the lower bound is tested with -1250002, as -1250001 would
  // still come to -1250000. Bounds apply after conversion: 5000y is 1300000 days and is refused. A
  // lone m is refused because it could be mi or mo, and the second letter has to be lower case, so
  // 2Min passes and 2MIN does not.
  const std::vector<DurationCase> cases = {
      {"3", 3, ""},
      {"3.5", 4, ""},
      {"2.4", 2, ""},
      {"-1", 0, ""},
      {"-2.7", -2, ""},
      {"+4", 4, ""},
      {"4.", 4, ""},
      {"16h", 2, ""},
      {"1w", 5, ""},
      {"1mo", 20, ""},
      {"1y", 260, ""},
      {"90mi", 0, ""},
      {"2 d", 2, ""},
      {"2\td", 2, ""},
      {"2d5", 2, ""},
      {"2Min", 0, ""},
      {"3days", 3, ""},
      {"3dy", 3, ""},
      {"16hrs", 2, ""},
      {"2wks", 10, ""},
      {"1yr", 260, ""},
      {"1Mon", 20, ""},
      {"2ed", 2, ""},
      {"28800s", 1, ""},
      {"2d ", std::nullopt, "Invalid duration format, unable to parse"},
      {"2d-", std::nullopt, "Invalid duration format, unable to parse"},
      {".5", std::nullopt, "Invalid duration format, unable to parse"},
      {"2 .5", std::nullopt, "Invalid duration format, unable to parse"},
      {"5 days!", std::nullopt, "Invalid duration format, unable to parse"},
      {"", std::nullopt, "Invalid duration format, unable to parse"},
      {"d", std::nullopt, "Invalid duration format, unable to parse"},
      {"99999999999", std::nullopt, "Invalid duration format, unable to parse"},
      {"1250000", 1250000, ""},
      {"-1250000.5", -1250000, ""},
      {"1250001", std::nullopt, "Duration longer than 1250000 days"},
      {"-1250002", std::nullopt, "Duration longer than 1250000 days"},
      {"5000y", std::nullopt, "Duration longer than 1250000 days"},
      {"2MIN", std::nullopt, "Invalid duration unit"},
      {"2m", std::nullopt, "Invalid duration unit"},
      {"2x", std::nullopt, "Invalid duration unit"},
      {"2e", std::nullopt, "Invalid duration unit"},
      {"2 5", std::nullopt, "Invalid duration unit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    testing::LogCapture log;
    // A good text must also leave the log empty, so a parser that warned and still returned the
    // right number would fail. A bad one must log exactly one warning.
    if (c.days) {
      EXPECT_EQ(csv_parse_duration(c.text, options), (BaseSpan{*c.days, BaseUnit::Days}));
      EXPECT_TRUE(log.texts().empty());
    } else {
      EXPECT_EQ(refusal_of([&] { csv_parse_duration(c.text, options); }), c.refusal);
      EXPECT_EQ(log.texts(LogLevel::warning), std::vector<std::string>{"CSV Import: " + c.refusal});
    }
  }
}

TEST(CsvParseDuration, ShortUnitsNeedWorkdayHours) {
  CsvImportOptions options;
  // With no hours in a workday, hours, minutes and seconds can't be expressed in days and are
  // refused as units. Weeks are multiplied by the days per week, so 3w becomes 3 * 0 = 0 without
  // complaint, and plain days don't depend on either setting.
  options.workdayHours = 0;
  options.workdaysPerWeek = 0;
  for (const char* text : {"8h", "60mi", "3600s"}) {
    EXPECT_EQ(refusal_of([&] { csv_parse_duration(text, options); }), "Invalid duration unit") << text;
  }
  EXPECT_EQ(csv_parse_duration("3w", options), (BaseSpan{0, BaseUnit::Days}));
  EXPECT_EQ(csv_parse_duration("3d", options), (BaseSpan{3, BaseUnit::Days}));
}

TEST(CsvParsePercent, ReadsTheLeadingNumberUnscaled) {
  // The percent sign does not scale: 50% is 50.0 while 0.5 stays 0.5, so the caller has to know
  // which scale a column uses. Reading stops at the first character that can't continue the
  // number, which makes 1.2.3 read as 1.2. Unlike for durations, a leading point is accepted.
  const std::vector<std::pair<std::string, double>> values = {
      {"0.5", 0.5}, {"50%", 50.0}, {"12.5%", 12.5}, {"7 days", 7.0}, {"0.25", 0.25}, {"3.", 3.0}, {".5", 0.5},
      {"1.2.3", 1.2}};
  for (const auto& [text, value] : values) {
    EXPECT_DOUBLE_EQ(csv_parse_percent(text), value) << text;
  }
  // A minus sign or a space in front is refused, as is text without a leading digit or point. A
  // point alone holds no digit and is refused too.
  for (const char* text : {"", "-0.5", " 5", "abc", ".", "%"}) {
    testing::LogCapture log;
    EXPECT_EQ(refusal_of([&] { csv_parse_percent(text); }), "Invalid numeric value for the specified percentage")
        << text;
    EXPECT_TRUE(log.texts().empty());
  }
}

TEST(CsvParseCurrency, ReadsNumbersWithoutDollarSigns) {
  // Amounts are whole thousandths: $1200.5 is 1200500, and 0.0005 is half a thousandth, which
  // rounds up to 1. Dollar signs are dropped wherever they stand, and exponents are read, so 1e3
  // is 1000000 thousandths.
  const std::vector<std::pair<std::string, std::int64_t>> values = {
      {"$1200.5", 1200500}, {"1200", 1200000}, {"-3.25", -3250}, {"1e3", 1000000}, {"$$7$", 7000}, {"0.0005", 1}};
  for (const auto& [text, thousandths] : values) {
    testing::LogCapture log;
    EXPECT_EQ(csv_parse_currency(text), currency_t{thousandths}) << text;
    EXPECT_TRUE(log.texts().empty()) << text;
  }
  // Grouping commas, surrounding spaces, values that are not finite and numbers too large for a
  // double all yield zero. The returned amount can't be told from a real zero; the single warning
  // is what marks the cell.
  for (const char* text : {"$1,200", " 5", "", "5 ", "abc", "inf", "nan", "1e999"}) {
    testing::LogCapture log;
    EXPECT_EQ(csv_parse_currency(text), currency_t{}) << text;
    EXPECT_EQ(log.texts(LogLevel::warning), std::vector<std::string>{"CSV Import: invalid currency format"}) << text;
  }
}

// No expected time means the text has to be refused. The actual flag is compared only for texts
// that are read, so refused entries leave it at its default.
struct DateCase {
  std::string text;
  std::optional<boost::posix_time::ptime> expected;
  bool actual = false;
};

// No text that fails is read as today: it gives no date, and the import
// names the cell. Our export's "A" after an actual date is read as such.
TEST(CsvParseDate, TriesEachFormInTurnAndGivesNoDateForAnyOther) {
  // No entry expects this day, so a parser that fell back to the clock would fail whichever text
  // it did so for.
  const testing::ScopedFixedClock clock(at(2025, 6, 18, 14, 30));
  const DateFormat format; // month/day/two-digit year
  // The month comes first and is not swapped with the day, so 31/12/2023 is refused, as is the
  // impossible 2/30/2024. Years run from 1400 to 9999, with both ends accepted. Two of the
  // literals are written with care: one is split after its hex escape, which would otherwise
  // swallow the digits that follow, and the one with an embedded zero byte is given its length of
  // 11, since it would otherwise end at that byte.
  const std::vector<DateCase> cases = {
      {"12/31/23", at(2023, 12, 31)},
      {"12/31/2023", at(2023, 12, 31)},
      {"1/2/2023", at(2023, 1, 2)},
      {"2023-12-31", at(2023, 12, 31)},
      {"2024/Jan/15", at(2024, 1, 15)},
      {"2024-january-15", at(2024, 1, 15)},
      {"2024.01.15", at(2024, 1, 15)},
      {"2024 01 15", at(2024, 1, 15)},
      {"2024,1,15", at(2024, 1, 15)},
      {"2024-Mar-04", at(2024, 3, 4)},
      {"20240115", at(2024, 1, 15)},
      {"20240115T083000", at(2024, 1, 15, 8, 30)},
      {"9999-12-31", at(9999, 12, 31)},
      {"1400-01-01", at(1400, 1, 1)},
      {"06/13/17A", at(2017, 6, 13), true},
      {"2023-12-31A", at(2023, 12, 31), true},
      {"20240115T083000A", at(2024, 1, 15, 8, 30), true},
      {"06/13/17a", std::nullopt},
      {"06/13/17AA", std::nullopt},
      {"A", std::nullopt},
      {"1/2/3", std::nullopt},
      {"1/2/3A", std::nullopt},
      {"", std::nullopt},
      {"31/12/2023", std::nullopt},
      {"2/30/2024", std::nullopt},
      {"1399-12-31", std::nullopt},
      {"10000-01-01", std::nullopt},
      {"not-a-date-time", std::nullopt},
      {"+infinity", std::nullopt},
      {"maximum-date-time", std::nullopt},
      {"12/31/23 garbage", std::nullopt},
      {"tomorrow", std::nullopt},
      // Bytes outside printable ASCII never reach the date library, whose
      // number readers overflow on them.
      {"9\xc6" "31218", std::nullopt},
      {"2024-01-15\xc3\xa9", std::nullopt},
      {"\xff\xff\xff\xff\xff\xff-01-01", std::nullopt},
      {std::string("2024-01\0-15", 11), std::nullopt},
      // Nor do runs of digits longer than a date's numbers, on which they
      // overflow too.
      {"20)31218", std::nullopt},
      {"2023-12-180000", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    testing::LogCapture log;
    const CsvDateReader reader(format);
    const std::optional<CsvDate> read = reader.read(c.text);
    ASSERT_EQ(read.has_value(), c.expected.has_value());
    if (read) {
      EXPECT_EQ(read->time, *c.expected);
      EXPECT_EQ(read->actual, c.actual);
    }
    // The free function must agree with the reader on the time but returns no actual flag, so
    // 06/13/17A gives just the date here.
    EXPECT_EQ(csv_parse_date(c.text, format), c.expected);
    EXPECT_TRUE(log.texts().empty());
  }
}

TEST(CsvParseDate, OneReaderServesManyTexts) {
  const DateFormat format;
  // Neither a refused text nor one marked actual may leave anything behind in the reader: the
  // dates after them have to read as if they came first.
  const CsvDateReader reader(format);
  EXPECT_EQ(reader.read("03/04/24")->time, at(2024, 3, 4));
  EXPECT_FALSE(reader.read("nonsense!"));
  EXPECT_EQ(reader.read("03/05/24A")->time, at(2024, 3, 5));
  EXPECT_EQ(reader.read("03/06/24")->time, at(2024, 3, 6));
}

// An unknown type still has an expected constraint, the fallback, and is told from a real as soon
// as possible by the warning alone.
struct ConstraintCase {
  std::string type;
  Constraint expected;
  bool warned;
};

TEST(CsvParseConstraint, MatchesTheSpellingsOfEachKind) {
  const testing::ScopedFixedClock clock(csv_parse_test_today);
  Project project;
  project.createStorepoint("S", true);
  project.addDefaultLayoutIfNecessary();
  const Date day(2024, 3, 4);
  // Case is ignored, and the words may be joined or separated by single spaces, with or without
  // the closing "than" in the forms listed. Two spaces in a row don't match. ALAP is not among the
  // known spellings, so it gets the fallback to as soon as possible, not as late as possible.
  const std::vector<ConstraintCase> cases = {
      {"START NO EARLIER", make_constraint(ConstraintType::StartNoEarlier, day), false},
      {"startnoearlier", make_constraint(ConstraintType::StartNoEarlier, day), false},
      {"Start No Earlier Than", make_constraint(ConstraintType::StartNoEarlier, day), false},
      {"E", make_constraint(ConstraintType::StartNoEarlier, day), false},
      {"es", make_constraint(ConstraintType::StartNoEarlier, day), false},
      {"L", make_constraint(ConstraintType::FinishNoEarlier, day), false},
      {"on", make_constraint(ConstraintType::MustStartOn, day), false},
      {"mf", make_constraint(ConstraintType::MustFinishOn, day), false},
      {"start no later than", make_constraint(ConstraintType::StartNoLater, day), false},
      {"FinishNoLater", make_constraint(ConstraintType::FinishNoLater, day), false},
      {"As Late As Possible", make_constraint(ConstraintType::AsLateAsPossible, day), false},
      {"as soon as possible", make_constraint(ConstraintType::AsSoonAsPossible, Date()), false},
      {"AsSoonAsPossible", make_constraint(ConstraintType::AsSoonAsPossible, Date()), false},
      {"ALAP", make_constraint(ConstraintType::AsSoonAsPossible, Date()), true},
      {"start  no earlier", make_constraint(ConstraintType::AsSoonAsPossible, Date()), true},
      {"", make_constraint(ConstraintType::AsSoonAsPossible, Date()), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    testing::LogCapture log;
    EXPECT_EQ(csv_parse_constraint(c.type, "03/04/24", project), c.expected);
    EXPECT_EQ(log.texts(LogLevel::warning),
              c.warned ? std::vector<std::string>{"CSV Import: unrecognized constraint type format"}
                       : std::vector<std::string>{});
  }
  // A dated kind with an unreadable date gives none (never today); the
  // undated kinds read no date.
  EXPECT_EQ(csv_parse_constraint("ms", "someday!", project), std::nullopt);
  EXPECT_EQ(csv_parse_constraint("As Late As Possible", "someday!", project),
            make_constraint(ConstraintType::AsLateAsPossible, Date()));
  // The A that marks an actual date is accepted and has no effect on the constraint, which equals
  // the one from the plain date.
  EXPECT_EQ(csv_parse_constraint("ms", "03/04/24A", project), make_constraint(ConstraintType::MustStartOn, day));
}

TEST(CsvParseMilestoneType, SearchesTheWordsInOrder) {
  // The order of the searches decides these results. Start Flag contains "start" and must be known
  // as a flag before that word makes it a start milestone, while restart matches on the word
  // inside it. Milestone without either word counts as a finish milestone, and None and Unknown
  // are tasks because they contain "no".
  const std::vector<std::pair<std::string, ActivityType>> types = {
      {"Start Milestone", ActivityType::StartMilestone}, {"Finish Milestone", ActivityType::FinishMilestone},
      {"Milestone", ActivityType::FinishMilestone},      {"yes", ActivityType::FinishMilestone},
      {"TRUE", ActivityType::FinishMilestone},           {"NO", ActivityType::Task},
      {"None", ActivityType::Task},                      {"Unknown", ActivityType::Task},
      {"restart", ActivityType::StartMilestone},
      // The names the exports write read as the types they name.
      {"Task", ActivityType::Task},                      {"TASK", ActivityType::Task},
      {"Hammock", ActivityType::Hammock},                {"Start Flag", ActivityType::StartFlag},
      {"finish flag", ActivityType::FinishFlag}};
  for (const auto& [text, type] : types) {
    EXPECT_EQ(csv_parse_milestone_type(text), type) << text;
  }
  // Task is matched as a whole, so Tasks is refused. An empty cell is refused as well and does not
  // default to a task.
  for (const char* text : {"Tasks", "", "x"}) {
    testing::LogCapture log;
    EXPECT_EQ(refusal_of([&] { csv_parse_milestone_type(text); }), "Invalid milestone type") << text;
    EXPECT_EQ(log.texts(LogLevel::warning), std::vector<std::string>{"CSV Import: Invalid milestone type"});
  }
}

TEST(CsvIsActual, IsTheWholeWordInAnyCase) {
  EXPECT_TRUE(csv_is_actual("actual"));
  EXPECT_TRUE(csv_is_actual("ACTUAL"));
  EXPECT_TRUE(csv_is_actual("AcTuAl"));
  // Nothing is trimmed, so a trailing space is enough to make the answer false.
  EXPECT_FALSE(csv_is_actual("actual "));
  EXPECT_FALSE(csv_is_actual("estimated"));
  EXPECT_FALSE(csv_is_actual(""));
}

} // namespace
} // namespace tvx
