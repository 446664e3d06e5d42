#include "tvx/convert/project_file/kept_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tvx {
namespace {

constexpr std::size_t mebibyte = std::size_t{1} << 20;

char pattern_at(std::size_t at) { return static_cast<char>(at % 251 + 1); }

TEST(KeptText, TheBudgetIsAShareOfTheMachineWithinItsCeiling) {
  const std::size_t budget = kept_text_budget();
  EXPECT_GT(budget, 0U);
  EXPECT_LE(budget, std::size_t{1} << 30);
}

TEST(KeptText, NoRoomIsReservedForNoText) {
  const KeptText none(0);
  EXPECT_FALSE(none.reserved());
  EXPECT_EQ(none.capacity(), 0U);
}

// A reader walking on in steps that fall anywhere gives back the pages it
// passed, each once, and never a byte outside the stretch it named: a
// collection's neighbour in the text may still be waiting for its reader.
TEST(KeptText, WalkingOnGivesBackOnlyThePagesPassed) {
  struct Case {
    const char* what;
    std::size_t from;
    std::size_t to;
    std::size_t step;
  };
  const std::vector<Case> cases{
      {"steps smaller than a page", 300'001, 9 * mebibyte + 17, 700'000},
      {"steps larger than a page", 5, 11 * mebibyte, 3 * mebibyte + 1},
      {"one step", mebibyte / 2, 10 * mebibyte - 3, 12 * mebibyte},
      {"a stretch within one page", mebibyte + 1, 2 * mebibyte - 1, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeptText text(12 * mebibyte);
    ASSERT_TRUE(text.reserved());
    for (std::size_t at = 0; at < text.capacity(); ++at) {
      text.data()[at] = pattern_at(at);
    }
    std::size_t released = c.from;
    for (std::size_t end = c.from; end < c.to;) {
      end = std::min(end + c.step, c.to);
      const std::size_t next = text.release(released, end);
      EXPECT_GE(next, released);
      EXPECT_LE(next, end);
      released = next;
    }
    std::size_t given_back = 0;
    for (std::size_t at = 0; at < text.capacity(); ++at) {
      if (text.data()[at] == pattern_at(at)) {
        continue;
      }
      ASSERT_EQ(text.data()[at], '\0') << at;
      ASSERT_GE(at, c.from) << "a byte before the stretch was let go of";
      ASSERT_LT(at, c.to) << "a byte after the stretch was let go of";
      ++given_back;
    }
    // Every whole page of the stretch, however the steps fell: all but at
    // most a page at each end.
    EXPECT_GE(given_back + 2 * 2 * mebibyte, c.to - c.from) << given_back;
    EXPECT_EQ(given_back % (2 * mebibyte), 0U);
  }
}

} // namespace
} // namespace tvx
