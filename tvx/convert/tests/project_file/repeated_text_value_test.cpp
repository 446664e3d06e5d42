#include "tvx/convert/project_file/repeated_text_value.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tvx {
namespace {

// Texts in turn, each with the value it must give and whether it is read
// (not kept from the text before); "bad" throws when read.
TEST(RepeatedTextValue, ReadsOnlyAChangedTextAndKeepsNothingThatThrew) {
  struct Step {
    std::string text;
    int value;
    bool read;
  };
  const std::vector<Step> steps{
      {"1", 1, true},  {"1", 1, false},  {"12", 12, true}, {"1", 1, true},   {"bad", 0, true},
      {"1", 1, true},  {"bad", 0, true}, {"bad", 0, true}, {"", -1, true},   {"", -1, false},
      {"123456789012345678901234567890", 0, true}, {"123456789012345678901234567890", 0, false},
  };
  RepeatedTextValue<int> repeated;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE(k);
    const Step& step = steps[k];
    bool read = false;
    const auto reader = [&read](std::string_view text) {
      read = true;
      if (text == "bad") {
        throw std::invalid_argument("bad");
      }
      if (text.empty()) {
        return -1;
      }
      return text.size() > 9 ? 0 : std::stoi(std::string(text));
    };
    if (step.text == "bad") {
      EXPECT_THROW(repeated.read(step.text, reader), std::invalid_argument);
    } else {
      EXPECT_EQ(repeated.read(step.text, reader), step.value);
    }
    EXPECT_EQ(read, step.read);
  }
}

} // namespace
} // namespace tvx
