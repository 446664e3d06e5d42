/*
 * Checks that utf8_prefix keeps to a byte limit by dropping a character that would be cut: limits
 * 2 and 3 fall inside the euro sign and leave "a".
 */
#include "tvx/core/utilities/utf8_prefix.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

TEST(Utf8Prefix, NeverEndsInsideACharacter) {
  // "a€b": € is three bytes (E2 82 AC).
  const std::string_view text = "a\xE2\x82\xAC" "b";
  struct Case {
    std::size_t limit;
    std::string_view prefix;
  };
  const Case cases[] = {
      {0, ""}, {1, "a"}, {2, "a"}, {3, "a"}, {4, "a\xE2\x82\xAC"}, {5, text}, {99, text},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8_prefix(text, c.limit), c.prefix) << c.limit;
  }
}

} // namespace
} // namespace tvx
