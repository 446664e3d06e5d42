#include "tvx/convert/xlsx/cell_number_texts.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using tvx::xl::cell_number_text;
using tvx::xl::cell_number_text_room;
using tvx::xl::CellNumberTexts;

std::string plain_text(double value) {
  char text[cell_number_text_room];
  return std::string(+text, cell_number_text(value, text));
}

// Every value written through one memo, in order, twice over: the texts
// are those written without it, whether a value is kept, found again or
// has pushed another out.
TEST(CellNumberTexts, WriteTheTextsWrittenWithoutThem) {
  struct Case {
    const char* name;
    std::vector<double> values;
  };
  std::vector<double> many;
  for (int k = 1; k <= 500; ++k) {
    many.push_back(k / 7.0);
  }
  const std::vector<Case> cases{
      {"repeated fractions", {30.48, 6.096, 30.48, 30.48, 6.096, 0.024390243902439025}},
      {"whole numbers and zeros", {0.0, -0.0, 1.0, -1.0, 99'999.0, 100'000.0, 1e15, -1e300}},
      {"fractions among whole numbers", {1.5, 2.0, 1.5, -0.0, -1.5, 2.0, 1.5}},
      {"longest texts", {-2.2250738585072014e-308, std::numeric_limits<double>::denorm_min(),
                         -std::numeric_limits<double>::min(), 1.7976931348623157e-300}},
      {"more fractions than are kept", many},
  };
  for (const Case& c : cases) {
    CellNumberTexts texts;
    for (int round = 0; round < 2; ++round) {
      for (const double value : c.values) {
        char out[cell_number_text_room];
        EXPECT_EQ(std::string(+out, texts.write(value, out)), plain_text(value)) << c.name << ": " << value;
      }
    }
  }
}

} // namespace
