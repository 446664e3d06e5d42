#include "tvx/core/utilities/hash_combine_double.hpp"

#include "tvx/core/time/date_time_hash.hpp"

#include <bit>

namespace tvx {

std::uint64_t hash_combine_double(std::uint64_t seed, double value) {
  if (value == 0.0) {
    value = 0.0; // -0.0 hashes as +0.0
  }
  // The value's bits read low byte first: the bytes in little-endian order,
  // whatever the machine's own order.
  return hash_combine_64(seed, fnv1a_64(std::bit_cast<std::uint64_t>(value), 8));
}

} // namespace tvx
