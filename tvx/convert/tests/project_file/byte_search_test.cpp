#include "tvx/convert/project_file/byte_search.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace tvx {
namespace {

// Every start and every place of the sought byte, at both sides of the
// sixteen-byte steps, against the plain search.
TEST(ByteSearch, FindsTheFirstOfTheBytesWhereverItLies) {
  for (std::size_t size = 0; size <= 40; ++size) {
    for (std::size_t hit = 0; hit <= size; ++hit) {
      std::string text(size, 'x');
      if (hit < size) {
        text[hit] = (hit % 2 == 0) ? '"' : '&';
      }
      if (hit + 3 < size) {
        text[hit + 3] = '<';
      }
      for (std::size_t from = 0; from <= size; ++from) {
        SCOPED_TRACE(std::to_string(size) + " " + std::to_string(hit) + " " + std::to_string(from));
        EXPECT_EQ((find_first_byte_of<'"', '&', '<'>(text, from)), std::string_view(text).find_first_of("\"&<", from));
      }
    }
  }
}

// A value's search stops at its own quote and at what needs replacing or
// refusing, in the first block or a later one; the other quote is text.
TEST(ByteSearch, ValueStopsAreItsQuoteAndWhatTheParserChanges) {
  const std::string run(20, 'v');
  struct Case {
    std::string text;
    char quote;
    std::size_t stop;
  };
  const std::vector<Case> cases{
      {"it's\"", '"', 4},
      {"say \"hi\"'", '\'', 8},
      {run + "'" + run + "\"", '"', 41},
      {run + "\"" + run + "'", '\'', 41},
      {"a&amp;\"", '"', 1},
      {run + "<\"", '\'', 20},
      {"x\r\ny'", '\'', 1},
      {run + "'", '"', std::string::npos},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(find_value_stop(c.text, 0, c.quote), c.stop);
  }
}

// The search of a double-quoted value stops where the general one does for
// every byte at every place around the sixteen-byte steps: bytes one bit
// away from the stops are text.
TEST(ByteSearch, DoubleQuotedValueStopsAreTheGeneralOnes) {
  for (std::size_t size : {1U, 15U, 16U, 17U, 40U}) {
    for (std::size_t place = 0; place < size; ++place) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string text(size, 'v');
        text[place] = static_cast<char>(byte);
        for (const std::size_t from : {std::size_t{0}, place}) {
          SCOPED_TRACE(std::to_string(size) + " " + std::to_string(place) + " " + std::to_string(byte));
          EXPECT_EQ(find_double_quoted_value_stop(text, from), find_value_stop(text, from, '"'));
        }
      }
    }
  }
}

TEST(ByteSearch, BytesAboveSevenBitsAreFoundAndNotMistaken) {
  const std::string text = std::string(20, '\xe9') + "\xff" + std::string(20, 'a');
  EXPECT_EQ((find_first_byte_of<'\xff'>(text, 0)), 20U);
  EXPECT_EQ((find_first_byte_of<'"'>(text, 0)), std::string_view::npos);
}

// Every length around the word steps, equal or differing in any one byte
// (high bits too), against the library comparison.
TEST(ByteSearch, SameBytesAgreesWithTheLibraryAtEveryLengthAndPlace) {
  for (std::size_t size = 0; size <= 40; ++size) {
    const std::string a(size, 'n');
    for (std::size_t differing = 0; differing <= size; ++differing) {
      for (const char other : {'m', '\x8e'}) {
        std::string b = a;
        if (differing < size) {
          b[differing] = other;
        }
        SCOPED_TRACE(std::to_string(size) + " " + std::to_string(differing));
        EXPECT_EQ(same_bytes(a.data(), b.data(), size), std::memcmp(a.data(), b.data(), size) == 0);
      }
    }
  }
}

} // namespace
} // namespace tvx
