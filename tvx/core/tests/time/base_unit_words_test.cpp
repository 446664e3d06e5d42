#include "tvx/core/time/base_unit_words.hpp"

#include <gtest/gtest.h>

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
  const Case cases[] = {
      {"Seconds", BaseUnit::Seconds}, {"minutes", BaseUnit::Minutes}, {"Hour", BaseUnit::Hours},
      {"days", BaseUnit::Days},       {"Hourly", BaseUnit::Hours},    {"Weekly", BaseUnit::Weeks},
      {"Monthly", BaseUnit::Months},  {"Yearly", BaseUnit::Years},    {"Month ", BaseUnit::Months},
      {"second", BaseUnit::Seconds},  {"Day", BaseUnit::Days},        {"days,", BaseUnit::Days},
      {"Seconds ", std::nullopt},     {"Daily", std::nullopt},        {"sec", std::nullopt},
      {"min", std::nullopt},          {"hr", std::nullopt},           {"MINUTES", std::nullopt},
      {" days", std::nullopt},        {"", std::nullopt},             {"dAys", std::nullopt},
      {"secon", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base_unit_from_string(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(BaseUnitFromLetter, OnlyTheFourLowerCaseLetters) {
  EXPECT_EQ(base_unit_from_letter("d"), BaseUnit::Days);
  EXPECT_EQ(base_unit_from_letter("w"), BaseUnit::Weeks);
  EXPECT_EQ(base_unit_from_letter("m"), BaseUnit::Months);
  EXPECT_EQ(base_unit_from_letter("y"), BaseUnit::Years);
  for (std::string_view text : {"M", "h", "mo", "", "s", "D"}) {
    EXPECT_EQ(base_unit_from_letter(text), std::nullopt) << text;
  }
}

} // namespace
} // namespace tvx
