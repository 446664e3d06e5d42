#include "tvx/convert/text/plain_decimal.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace tvx {
namespace {

// Digits with at most one point inside them and an optional leading minus,
// fifteen digits at most; anything else is left to the general reading.
TEST(PlainDecimal, ReadsDigitsAndOnePointAndRefusesTheRest) {
  struct Case {
    std::string_view text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"0.000000", 0.0},
      {"0", 0.0},
      {"42", 42.0},
      {"-42", -42.0},
      {"12.5", 12.5},
      {"-0.25", -0.25},
      {"1234.567890", 1234.56789},
      {"0.1", 0.1},
      {"007", 7.0},
      {"123456789012345", 123456789012345.0},
      {"12345678901234.5", 12345678901234.5},
      {"1234567890123456", std::nullopt},
      {"0.0000000000000001", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {".5", std::nullopt},
      {"-.5", std::nullopt},
      {"5.", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1..2", std::nullopt},
      {"+1", std::nullopt},
      {"--1", std::nullopt},
      {"1e5", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1,5", std::nullopt},
      {"1.5x", std::nullopt},
      {"/", std::nullopt},
      {":", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(plain_decimal_number(c.text), c.value);
  }
}

} // namespace
} // namespace tvx
