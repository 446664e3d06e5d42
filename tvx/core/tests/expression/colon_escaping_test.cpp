#include "tvx/core/expression/colon_escaping.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

TEST(ColonEscaping, UnescapesStoredColons) {
  struct Case {
    std::string stored;
    std::string value;
  };
  const std::vector<Case> cases{
      {"", ""},
      {"plain text: kept", "plain text: kept"},
      {"a\\x3Ab", "a:b"},
      {"\\x3A\\x3A", "::"},
      {"\\x3A", ":"},
      {"a\\\\x3Ab", "a\\x3Ab"},
      {"\\\\x3A", "\\x3A"},
      {"\\\\\\x3A", "\\\\x3A"},
      {"back\\slash", "back\\slash"},
      {"\\x3a", "\\x3a"},
      {"\\x3", "\\x3"},
      {"with ([This Activity]) [Start] > \\x3A\\\\x3A", "with ([This Activity]) [Start] > :\\x3A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unescape_colons(c.stored), c.value) << c.stored;
  }
}

} // namespace
} // namespace tvx
