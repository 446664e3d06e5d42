#pragma once

// A uuid's order as two plain words, for sorting many uuids: the words
// compare as the uuid's bytes do, without a byte-wise compare call per
// comparison.

#include <boost/uuid/uuid.hpp>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace tvx {

// The uuid's bytes as two big-endian words: (a < b) == (words(a) < words(b)).
inline std::pair<std::uint64_t, std::uint64_t> uuid_order_words(const boost::uuids::uuid& id) {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  std::memcpy(&high, id.begin(), sizeof high);
  std::memcpy(&low, id.begin() + sizeof high, sizeof low);
  if constexpr (std::endian::native == std::endian::little) {
    high = __builtin_bswap64(high);
    low = __builtin_bswap64(low);
  }
  return {high, low};
}

// Sorts the items by the uuid order of uuidOf(item), as std::stable_sort
// with uuid_order_words would: items of equal uuids keep their order. Many
// items are first dealt into buckets by their uuid's leading bits, which
// random uuids spread evenly, and each bucket is then sorted on its own: a
// few steps per item instead of a comparison sort's log n comparisons.
template <class T, class UuidOf>
void sort_by_uuid_order(std::vector<T>& items, UuidOf uuidOf) {
  const auto less = [&uuidOf](const T& a, const T& b) {
    return uuid_order_words(uuidOf(a)) < uuid_order_words(uuidOf(b));
  };
  constexpr std::size_t fewest_for_buckets = 256;
  if (items.size() < fewest_for_buckets) {
    std::stable_sort(items.begin(), items.end(), less);
    return;
  }
  // About two items a bucket, at most 2^16 buckets.
  int bits = 1;
  while (bits < 16 && (std::size_t{1} << (bits + 1)) <= items.size()) {
    ++bits;
  }
  const auto bucket_of = [&uuidOf, bits](const T& item) {
    return static_cast<std::size_t>(uuid_order_words(uuidOf(item)).first >> (64 - bits));
  };
  std::vector<std::uint32_t> starts((std::size_t{1} << bits) + 1, 0);
  for (const T& item : items) {
    ++starts[bucket_of(item) + 1];
  }
  for (std::size_t b = 1; b < starts.size(); ++b) {
    starts[b] += starts[b - 1];
  }
  // Dealt in their order, so that each bucket keeps it.
  std::vector<T> dealt(items.size());
  {
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    for (T& item : items) {
      dealt[next[bucket_of(item)]++] = std::move(item);
    }
  }
  for (std::size_t b = 0; b + 1 < starts.size(); ++b) {
    const auto first = dealt.begin() + starts[b];
    const auto last = dealt.begin() + starts[b + 1];
    if (last - first > 16) {
      std::stable_sort(first, last, less);
      continue;
    }
    // A bucket holds a few items: sorted by insertion, without a call.
    for (auto at = first; at != last; ++at) {
      if (at == first || !less(*at, *(at - 1))) {
        continue;
      }
      T moving = std::move(*at);
      auto hole = at;
      do {
        *hole = std::move(*(hole - 1));
        --hole;
      } while (hole != first && less(moving, *(hole - 1)));
      *hole = std::move(moving);
    }
  }
  items.swap(dealt);
}

} // namespace tvx
