#include "tvx/convert/project_file/span_text_cache.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

// Read once, again (from the table) and after other texts took slots, each
// text reads as span_from_string reads it.
TEST(SpanTextCache, ReadsEveryTextAsTheGeneralReadingDoesTimeAfterTime) {
  std::vector<std::string> texts{
      // The writer's forms, of every length the table keys differently.
      "1 day",
      "0 days",
      "43 days",
      "-3 days",
      "+5 days",
      "12 hours",
      "1 week",
      "120 minutes",
      "2147483647 days",
      // The same first and last bytes as another, a different middle.
      "1 dby",
      "430 days",
      "4 3 days",
      // Short texts, read from three bytes.
      "1d",
      "1 d",
      "11d",
      "",
      // Not spans: never kept.
      "days",
      "5 dayz",
      "five days",
      "2147483648 days",
      "5\ndays",
      // Longer than the table keeps, read the general way.
      "2147483647 seconds",
      "000000000000005 days",
  };
  // Enough others that every slot of the table is taken and retaken.
  for (int i = 0; i < 5000; ++i) {
    texts.push_back(std::to_string(i) + (i % 3 == 0 ? " days" : i % 3 == 1 ? " hours" : " weeks"));
  }
  SpanTextCache cache;
  for (int round = 0; round < 3; ++round) {
    for (const std::string& text : texts) {
      EXPECT_EQ(cache.read(text), span_from_string(text)) << round << " " << text;
    }
  }
}

} // namespace
} // namespace tvx
