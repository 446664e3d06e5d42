#pragma once

#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tvx {

// The UUID's two 64-bit halves mixed (the finaliser of splitmix64): the
// tables by UUID are asked millions of times in a large load or batch edit,
// and hashing the sixteen bytes one at a time cost more than the probe.
struct UuidWordsHash {
  std::size_t operator()(const boost::uuids::uuid& uuid) const {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::memcpy(&low, uuid.data, sizeof low);
    std::memcpy(&high, uuid.data + sizeof low, sizeof high);
    std::uint64_t h = low ^ (high * 0x9e3779b97f4a7c15ULL);
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
    return static_cast<std::size_t>(h ^ (h >> 31));
  }
};

} // namespace tvx
