#include "tvx/core/utilities/huge_pages.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

namespace tvx {
namespace huge_pages_test {

// Below, at and well past the size from which buffers are advised: the
// advice never changes what a container holds.
TEST(HugePageAllocator, ContainersOfEverySizeHoldWhatTheyWereGiven) {
  const std::size_t words = huge_page_buffer_bytes / sizeof(std::uint64_t);
  for (const std::size_t count : {std::size_t{0}, std::size_t{1}, words - 1, words, 3 * words + 7}) {
    std::vector<std::uint64_t, HugePageAllocator<std::uint64_t>> values(count);
    std::iota(values.begin(), values.end(), std::uint64_t{1});
    // Grown past its size, it moves into a larger buffer.
    values.push_back(0);
    ASSERT_EQ(values.size(), count + 1);
    for (std::size_t i = 0; i < count; ++i) {
      ASSERT_EQ(values[i], i + 1) << count;
    }
  }
}

TEST(HugePageAllocator, AllAllocatorsAreEqual) {
  EXPECT_TRUE(HugePageAllocator<int>() == HugePageAllocator<char>());
  std::vector<int, HugePageAllocator<int>> a(10, 1);
  std::vector<int, HugePageAllocator<int>> b;
  b = std::move(a);
  EXPECT_EQ(b.size(), 10u);
}

TEST(HugePageAdvice, AnyBufferIsAccepted) {
  std::vector<std::byte> small(100);
  advise_huge_pages(small.data(), small.size());
  advise_huge_pages(nullptr, 0);
  std::vector<std::byte> large(huge_page_buffer_bytes + 12345, std::byte{7});
  advise_huge_pages(large.data() + 3, large.size() - 3);
  EXPECT_EQ(large.back(), std::byte{7});
  EXPECT_EQ(small.size(), 100u);
}

} // namespace huge_pages_test
} // namespace tvx
