#pragma once

#include <cstdint>

namespace tvx {

// Folds a double into a 64-bit hash seed: the FNV-1a hash of its eight bytes
// (little-endian, both zeros taken as +0.0, so values that compare equal hash
// equally) combined into the seed with the golden-ratio step.
std::uint64_t hash_combine_double(std::uint64_t seed, double value);

} // namespace tvx
