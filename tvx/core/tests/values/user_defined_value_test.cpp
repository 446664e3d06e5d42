/*
 * The seven kinds of user-defined field are checked through their names, their stream operators
 * and the values they hold. One order ties these together: the enumerator's number, the position
 * of its name and the index of the alternative in the value variant must agree. Names are read
 * strictly, by whole word and exact case. The text form of a value depends on its type, with each
 * type using its own notation.
 */
#include "tvx/core/values/user_defined_value.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

namespace tvx {
namespace {

TEST(UserDefinedFieldTypeNames, WrittenAndReadByName) {
  // The position in this array is the enumerator's number, so a new or moved field type needs the
  // same change here; the loop runs to user_defined_field_type_count and would read past the array
  // if that grew alone.
  const std::string_view names[] = {"Text", "Date", "Duration", "Percent", "Currency", "Boolean", "Number"};
  for (int i = 0; i < user_defined_field_type_count; ++i) {
    const auto type = static_cast<UserDefinedFieldType>(i);
    EXPECT_EQ(user_defined_field_type_name(type), names[i]);
    std::ostringstream out;
    out << type;
    EXPECT_EQ(out.str(), names[i]);
    std::istringstream in{std::string(names[i])};
    UserDefinedFieldType read = UserDefinedFieldType::Text;
    EXPECT_TRUE(in >> read);
    EXPECT_EQ(read, type);
  }
}

TEST(UserDefinedFieldTypeNames, OutOfRangeValueWritesNothing) {
  std::ostringstream out;
  // 7 is one past the last type and -1 one before the first, so both ends of the range check are
  // tried.
  out << static_cast<UserDefinedFieldType>(7) << static_cast<UserDefinedFieldType>(-1);
  EXPECT_EQ(out.str(), "");
}

// The whole text must be one of the seven labels, case and blanks counting.
TEST(UserDefinedFieldTypeNames, FromStringMatchesWholeLabelsOnly) {
  const struct {
    std::string_view text;
    std::optional<UserDefinedFieldType> type;
  } cases[] = {
      {"Text", UserDefinedFieldType::Text},         {"Date", UserDefinedFieldType::Date},
      {"Duration", UserDefinedFieldType::Duration}, {"Percent", UserDefinedFieldType::Percent},
      {"Currency", UserDefinedFieldType::Currency}, {"Boolean", UserDefinedFieldType::Boolean},
      {"Number", UserDefinedFieldType::Number},     {"number", std::nullopt},
      {" Number", std::nullopt},                    {"Number ", std::nullopt},
      {"", std::nullopt},                           {"Bool", std::nullopt},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(user_defined_type_from_string(test.text), test.type) << "'" << test.text << "'";
  }
}

TEST(UserDefinedFieldTypeNames, ReadsOneWordExactly) {
  {
    // The blank in front is skipped by the stream, whereas user_defined_type_from_string refuses
    // the same text.
    std::istringstream in(" Number");
    UserDefinedFieldType type = UserDefinedFieldType::Text;
    EXPECT_TRUE(in >> type);
    EXPECT_EQ(type, UserDefinedFieldType::Number);
  }
  // "6" is the number of the last enumerator, yet only names are read. "Numbers" and "Bool" show
  // that neither a longer word nor a shortened one matches.
  for (std::string_view text : {"number", "NUMBER", "Numbers", "6", "Bool"}) {
    // The braces matter: with round brackets this line would declare a function named in instead
    // of a stream.
    std::istringstream in{std::string(text)};
    // None of the texts names Date, so finding Date afterwards shows that a failed read leaves the
    // target untouched.
    UserDefinedFieldType type = UserDefinedFieldType::Date;
    EXPECT_FALSE(in >> type) << text;
    // The failure is expected to set badbit, not just failbit, which operator! alone couldn't tell
    // apart.
    EXPECT_TRUE(in.bad()) << text;
    EXPECT_EQ(type, UserDefinedFieldType::Date) << text;
  }
  {
    // The word ends at white space: the rest is left for the next read.
    std::istringstream in("Percent Currency");
    // Both start at zero, which is Text, so each has to be written by the read to pass.
    UserDefinedFieldType first{}, second{};
    EXPECT_TRUE(in >> first >> second);
    EXPECT_EQ(first, UserDefinedFieldType::Percent);
    EXPECT_EQ(second, UserDefinedFieldType::Currency);
  }
}

TEST(UserDefinedValueText, PlainTextOfEachType) {
  const DateTime time(Date(2023, 10, 15), boost::posix_time::hours(8));
  struct Case {
    UserDefinedValue value;
    std::string_view text;
  };
  // A time shows its fraction, in six digits, only when it has one. Numbers are written with 17
  // significant digits, enough to restore any double exactly, so 0.1 shows its binary neighbour
  // while 2.5 stays short. NaN keeps its sign. Booleans become 1 and 0, and percentages and
  // amounts are rounded as in their own text forms.
  const Case cases[] = {
      {std::string("plain, text"), "plain, text"},
      {time, "2023-10-15T08:00:00"},
      {time + boost::posix_time::microseconds(500), "2023-10-15T08:00:00.000500"},
      {BaseSpan{3, BaseUnit::Days}, "3 days"},
      {BaseSpan{-1, BaseUnit::Weeks}, "-1 week"},
      {percent_t{0.125}, "13%"},
      {currency_t{1234567}, "1234.57"},
      {true, "1"},
      {false, "0"},
      {0.1, "0.10000000000000001"},
      {2.5, "2.5"},
      {1e300, "1.0000000000000001e+300"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(user_defined_value_to_string(c.value), c.text);
  }
}

TEST(UserDefinedValueText, AlternativeIndexIsTheFieldType) {
  EXPECT_EQ(user_defined_value_type(UserDefinedValue{std::string("x")}), UserDefinedFieldType::Text);
  // A default value is enough, since the type comes from the alternative that is held and not from
  // its content.
  EXPECT_EQ(user_defined_value_type(UserDefinedValue{DateTime()}), UserDefinedFieldType::Date);
  EXPECT_EQ(user_defined_value_type(UserDefinedValue{BaseSpan{}}), UserDefinedFieldType::Duration);
  EXPECT_EQ(user_defined_value_type(UserDefinedValue{percent_t{}}), UserDefinedFieldType::Percent);
  EXPECT_EQ(user_defined_value_type(UserDefinedValue{currency_t{}}), UserDefinedFieldType::Currency);
  EXPECT_EQ(user_defined_value_type(UserDefinedValue{true}), UserDefinedFieldType::Boolean);
  EXPECT_EQ(user_defined_value_type(UserDefinedValue{1.0}), UserDefinedFieldType::Number);
}

} // namespace
} // namespace tvx
