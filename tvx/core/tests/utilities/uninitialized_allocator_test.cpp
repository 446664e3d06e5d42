#include "tvx/core/utilities/uninitialized_allocator.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tvx {
namespace {

struct Entry {
  std::uint32_t key = 7;
  double value = 0.5;

  friend bool operator==(const Entry&, const Entry&) = default;
};

using Entries = std::vector<Entry, UninitializedAllocator<Entry>>;

// Everything given a value keeps it: only a bare resize leaves new elements
// unwritten, and those written afterwards read back as written.
TEST(UninitializedAllocator, ElementsGivenAValueKeepIt) {
  Entries entries(3, Entry{1, 2.0});
  EXPECT_EQ(entries, (Entries{{1, 2.0}, {1, 2.0}, {1, 2.0}}));
  entries.push_back(Entry{2, 3.0});
  entries.emplace_back(Entry{});
  EXPECT_EQ(entries[3], (Entry{2, 3.0}));
  EXPECT_EQ(entries[4], (Entry{7, 0.5}));
  entries.resize(2);
  entries.assign(4, Entry{9, 9.0});
  EXPECT_EQ(entries, Entries(4, Entry{9, 9.0}));

  // Growing keeps the elements there, also across a reallocation.
  entries.resize(1000);
  EXPECT_EQ(entries[3], (Entry{9, 9.0}));
  for (std::uint32_t i = 4; i < entries.size(); ++i) {
    entries[i] = Entry{i, double(i)};
  }
  entries.resize(5000);
  EXPECT_EQ(entries[0], (Entry{9, 9.0}));
  EXPECT_EQ(entries[999], (Entry{999, 999.0}));
  const Entries copy = entries;
  EXPECT_EQ(copy[500], (Entry{500, 500.0}));
}

} // namespace
} // namespace tvx
