#include "tvx/core/activity_data/user_input.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tvx {
namespace {

TEST(DurationFromUserInput, DaysFromSpansOrLeadingIntegers) {
  struct Case {
    std::string_view text;
    std::optional<BaseSpan> span;
  };
  const BaseUnit d = BaseUnit::Days;
  const Case cases[] = {
      {"5", BaseSpan{5, d}},
      {"1,000", BaseSpan{1000, d}},
      {"5 weeks", std::nullopt},
      {"12 d", BaseSpan{12, d}},
      {"12abc", BaseSpan{12, d}},
      {"1.5 days", BaseSpan{1, d}},
      {"3 days", BaseSpan{3, d}},
      {"+3 days", BaseSpan{3, d}},
      {"-4", BaseSpan{-4, d}},
      {"+4", std::nullopt},
      {" 4", std::nullopt},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"99999999999", std::nullopt},
      {std::string_view("1234567890123456789012345678901"), std::nullopt},
      {std::string_view("12345678901234567890123456789012"), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(duration_from_user_input(c.text), c.span) << c.text;
  }
}

} // namespace
} // namespace tvx
