#pragma once

// A uuid's order as two plain words, for sorting many uuids: the words
// compare as the uuid's bytes do, without a byte-wise compare call per
// comparison.

#include <boost/uuid/uuid.hpp>

#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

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

} // namespace tvx
