/*
 * Feeds typed texts to the readers that need neither an activity nor a layout, and compares what
 * they return. Each reader gives an optional, and a text it cannot read is an empty optional, not
 * an exception or a default. The tables pair accepted spellings with near misses, so they also fix
 * how strict a reader is about spaces, case and trailing characters.
 */
#include "tvx/core/activity_data/user_input.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

TEST(ParseDouble, OneWholeNumberOfTheCLibrarySyntax) {
  struct Case {
    std::string text;
    std::optional<double> value;
  };
  // The whole text has to be used up, so 1x fails although it begins with a number. The words inf
  // and nan are refused, and so is 1e999, which is too large for a double.
  const Case cases[] = {
      {"1e3", 1000.0},   {"-2.5", -2.5},        {"+2", 2.0},          {".5", 0.5},
      {"5.", 5.0},       {"1", 1.0},            {" 1", std::nullopt}, {"1 ", std::nullopt},
      {"", std::nullopt}, {"abc", std::nullopt}, {"1x", std::nullopt}, {"inf", std::nullopt},
      {"nan", std::nullopt}, {"1e999", std::nullopt}, {"--1", std::nullopt}, {"+-1", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_double(c.text), c.value) << c.text;
  }
  // The option lets leading spaces through; without it the table above refuses a text that starts
  // with one.
  EXPECT_EQ(parse_double("  7", ParseDoubleOptions{true}), 7.0);
  // Only the first 127 bytes are read.
  EXPECT_EQ(parse_double(std::string(127, '1') + "x"), std::stod(std::string(127, '1')));
}

TEST(BoolFromUserInput, WordsInAnyCase) {
  for (const char* yes : {"true", "YES", "Y", "t", "1", "True"}) {
    EXPECT_EQ(bool_from_user_input(yes), true) << yes;
  }
  for (const char* no : {"false", "No", "N", "f", "0"}) {
    EXPECT_EQ(bool_from_user_input(no), false) << no;
  }
  // Spaces are not trimmed, and a word has to match in full: yess is not read as yes.
  for (const char* neither : {" yes", "yes ", "2", "", "yess"}) {
    EXPECT_EQ(bool_from_user_input(neither), std::nullopt) << neither;
  }
}

TEST(UuidFromUserInput, TheNilUuidIsNoValue) {
  // Braces and upper-case digits are accepted.
  EXPECT_TRUE(uuid_from_user_input("{00112233-4455-6677-8899-AABBCCDDEEFF}").has_value());
  // Well formed, yet refused, so a caller cannot receive a nil UUID as if it had been typed on
  // purpose.
  EXPECT_FALSE(uuid_from_user_input("00000000-0000-0000-0000-000000000000").has_value());
  EXPECT_FALSE(uuid_from_user_input("0011").has_value());
}

TEST(DateFromUserInput, YearMonthDayFrom1700) {
  struct Case {
    std::string text;
    std::optional<ptime> value;
  };
  // The order is fixed, but separators may be mixed and the month may be a number or a name. A day
  // that the calendar lacks, such as 30 February, gives no value instead of rolling over into
  // March, and a time after the date makes the text unreadable.
  const Case cases[] = {
      {"2024-03-05", ptime(date(2024, 3, 5))},
      {"2024/3/5", ptime(date(2024, 3, 5))},
      {"2024 Mar 5", ptime(date(2024, 3, 5))},
      {"2024-march-05", ptime(date(2024, 3, 5))},
      {"2024, 12. 31", ptime(date(2024, 12, 31))},
      {"2024-02-30", std::nullopt},
      {"2024-13-01", std::nullopt},
      {"1650-01-01", std::nullopt},
      {"1700-01-01", ptime(date(1700, 1, 1))},
      {"2024-03", std::nullopt},
      {"2024-03-05T08:00:00", std::nullopt},
      {"", std::nullopt},
      {"tomorrow", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(date_from_user_input(c.text), c.value) << c.text;
  }
}

TEST(CurrencyFromUserInput, SignsAndCommasAnywhereAreIgnored) {
  // The literals are split after a sign because a hex escape takes in all the hex digits that
  // follow it, so the amount's first digits would become part of the escape. An amount of 1234.5
  // is stored as 1234500, a factor of 1000.
  for (const char* text : {"1234.5", "$1,234.50", "\xE2\x82\xAC" "1234.5", "1,234.5\xC2\xA3", "\xC2\xA5" "1234.5"}) {
    EXPECT_EQ(currency_from_user_input(text), currency_t{1234500}) << text;
  }
  EXPECT_EQ(currency_from_user_input(std::string(31, '1')), std::nullopt);
  EXPECT_EQ(currency_from_user_input("$" + std::string(31, '1')), std::nullopt);
  EXPECT_EQ(currency_from_user_input("abc"), std::nullopt);
}

TEST(KeywordsFromUserInput, ConstraintsActivityTypesAndAccrualPoints) {
  EXPECT_EQ(constraint_type_from_user_input("must start on"), ConstraintType::MustStartOn);
  EXPECT_EQ(constraint_type_from_user_input("sooner"), std::nullopt);
  EXPECT_EQ(activity_type_from_user_input("Finish Milestone"), ActivityType::FinishMilestone);
  EXPECT_EQ(accrue_at_from_user_input("Start"), ResourceAssignmentAccrueAt::Start);
  EXPECT_EQ(accrue_at_from_user_input("end"), ResourceAssignmentAccrueAt::End);
  EXPECT_EQ(accrue_at_from_user_input("prorated"), ResourceAssignmentAccrueAt::Prorated);
  // Accrual words match only in certain spellings: Start is read and START is not, whereas the
  // constraint above is found in lower case.
  EXPECT_EQ(accrue_at_from_user_input("START"), std::nullopt);
  // Percents are typed in hundredths, so 25 becomes 0.25, while a plain number is taken as it
  // stands.
  EXPECT_EQ(percent_from_user_input("25"), percent_t{0.25});
  EXPECT_EQ(number_from_user_input("0.5"), 0.5);
}

} // namespace
} // namespace tvx
