/*
 * Checks the words for base units in both directions: from unit to noun or frequency name, and
 * from text or a single letter back to a unit. Reading text is tested twice, first against a
 * hand-written table and then against a small model of the rule run over many generated texts.
 * Empty text marks a unit out of range, and an empty optional marks a text that names no unit.
 */
#include "tvx/core/time/base_unit_words.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx {
namespace {

TEST(BaseUnitNoun, SingularForOneAndMinusOnePluralOtherwise) {
  struct Case {
    int count;
    bool lower;
    std::string_view expected;
  };
  for (const Case& c : {Case{0, true, "days"}, Case{2, true, "days"}, Case{-5, true, "days"},
                        Case{1, true, "day"}, Case{-1, true, "day"}, Case{1, false, "Day"},
                        Case{3, false, "Days"}}) {
    EXPECT_EQ(base_unit_noun(BaseUnit::Days, c.lower, c.count), c.expected) << c.count;
  }
  EXPECT_EQ(base_unit_noun(BaseUnit::Seconds, true, 2), "seconds");
  EXPECT_EQ(base_unit_noun(BaseUnit::Years, false, 1), "Year");
}

TEST(BaseUnitNoun, OutOfRangeUnitGivesEmptyText) {
  EXPECT_EQ(base_unit_noun(static_cast<BaseUnit>(7), true, 1), "");
  EXPECT_EQ(base_unit_frequency_name(static_cast<BaseUnit>(7)), "");
}

TEST(BaseUnitFrequencyName, AllUnits) {
  EXPECT_EQ(base_unit_frequency_name(BaseUnit::Seconds), "By Seconds");
  EXPECT_EQ(base_unit_frequency_name(BaseUnit::Minutes), "By Minutes");
  EXPECT_EQ(base_unit_frequency_name(BaseUnit::Hours), "Hourly");
  EXPECT_EQ(base_unit_frequency_name(BaseUnit::Days), "Daily");
  EXPECT_EQ(base_unit_frequency_name(BaseUnit::Weeks), "Weekly");
  EXPECT_EQ(base_unit_frequency_name(BaseUnit::Months), "Monthly");
  EXPECT_EQ(base_unit_frequency_name(BaseUnit::Years), "Yearly");
}

TEST(BaseUnitFromString, AcceptsStemsWithinSevenCharacters) {
  struct Case {
    std::string_view text;
    std::optional<BaseUnit> expected;
  };
  // A text longer than seven characters is refused even if it begins with a stem: Seconds with a
  // trailing space has eight, as has minutely, while monthly has seven and passes. What follows
  // the stem is not looked at, so dayzzzz is Days, but Daily fails because it does not begin with
  // day.
  const Case cases[] = {
      {"Seconds", BaseUnit::Seconds}, {"minutes", BaseUnit::Minutes}, {"Hour", BaseUnit::Hours},
      {"days", BaseUnit::Days},       {"Hourly", BaseUnit::Hours},    {"Weekly", BaseUnit::Weeks},
      {"Monthly", BaseUnit::Months},  {"Yearly", BaseUnit::Years},    {"Month ", BaseUnit::Months},
      {"second", BaseUnit::Seconds},  {"Day", BaseUnit::Days},        {"days,", BaseUnit::Days},
      {"Seconds ", std::nullopt},     {"Daily", std::nullopt},        {"sec", std::nullopt},
      {"min", std::nullopt},          {"hr", std::nullopt},           {"MINUTES", std::nullopt},
      {" days", std::nullopt},        {"", std::nullopt},             {"dAys", std::nullopt},
      {"secon", std::nullopt},        {"mi", std::nullopt},           {"Minute", BaseUnit::Minutes},
      {"mo", std::nullopt},           {"mon", std::nullopt},          {"Month", BaseUnit::Months},
      {"monthly", BaseUnit::Months},  {"minutely", std::nullopt},     {"mInutes", std::nullopt},
      {"d", std::nullopt},            {"Da", std::nullopt},           {"dayzzzz", BaseUnit::Days},
      {"weeks", BaseUnit::Weeks},     {"Years", BaseUnit::Years},     {"xdays", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base_unit_from_string(c.text), c.expected) << '"' << c.text << '"';
  }
}

// Every text of up to seven bytes built from the words' own letters, both
// cases, reads as the first unit (in the order seconds, minutes, hours,
// days, weeks, months, years) whose stem it begins with, in lower case or
// with its first letter capitalised.
TEST(BaseUnitFromString, ReadsAsTheFirstStemItBeginsWith) {
  const std::vector<std::pair<BaseUnit, std::string>> stems{
      {BaseUnit::Seconds, "second"}, {BaseUnit::Minutes, "minute"}, {BaseUnit::Hours, "hour"},
      {BaseUnit::Days, "day"},       {BaseUnit::Weeks, "week"},     {BaseUnit::Months, "month"},
      {BaseUnit::Years, "year"}};
  const auto expected = [&stems](std::string_view text) -> std::optional<BaseUnit> {
    // No stem begins another, so at most one can match and the order of the list does not change
    // the answer.
    for (const auto& [unit, stem] : stems) {
      std::string capitalised = stem;
      // Works because the stems are lower-case ASCII: 'd' is 100, and 100 - 97 + 65 gives 68,
      // which is 'D'.
      capitalised[0] = static_cast<char>(capitalised[0] - 'a' + 'A');
      if (text.size() <= 7 && (text.starts_with(stem) || text.starts_with(capitalised))) {
        return unit;
      }
    }
    return std::nullopt;
  };
  // Each word and its prefixes, with each byte in turn changed to another
  // letter of the words or to upper case, and a tail of up to three bytes.
  std::vector<std::string> texts;
  for (const auto& [unit, stem] : stems) {
    for (const std::string& word : {stem, stem + "s", stem + "ly", stem + "s  "}) {
      // Starts at 0 so that the empty text is tried too, and runs past the seven-byte limit:
      // seconds with two spaces has nine bytes.
      for (std::size_t length = 0; length <= word.size(); ++length) {
        const std::string prefix = word.substr(0, length);
        texts.push_back(prefix);
        for (std::size_t at = 0; at < prefix.size(); ++at) {
          // The capitals matter at the first place, where D turns day into the accepted Day; later
          // in the stem they must spoil it, as in dSy.
          for (const char c : std::string("aeimnoSMHDWYz")) {
            std::string changed = prefix;
            changed[at] = c;
            texts.push_back(changed);
          }
          std::string upper = prefix;
          // A space becomes a zero byte here, which std::string keeps as an ordinary character, so
          // it still counts towards the length.
          upper[at] = static_cast<char>(upper[at] - 'a' + 'A');
          texts.push_back(upper);
        }
      }
    }
  }
  for (const std::string& text : texts) {
    EXPECT_EQ(base_unit_from_string(text), expected(text)) << '"' << text << '"';
  }
}

TEST(BaseUnitFromLetter, OnlyTheFourLowerCaseLetters) {
  EXPECT_EQ(base_unit_from_letter("d"), BaseUnit::Days);
  EXPECT_EQ(base_unit_from_letter("w"), BaseUnit::Weeks);
  EXPECT_EQ(base_unit_from_letter("m"), BaseUnit::Months);
  EXPECT_EQ(base_unit_from_letter("y"), BaseUnit::Years);
  // Unlike in base_unit_from_string, a capital is not accepted here, and the whole text must be
  // the letter: mo begins with m but gives nothing.
  for (std::string_view text : {"M", "h", "mo", "", "s", "D"}) {
    EXPECT_EQ(base_unit_from_letter(text), std::nullopt) << text;
  }
}

} // namespace
} // namespace tvx
