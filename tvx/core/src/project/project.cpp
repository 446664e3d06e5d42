// The project's settings and its change counting.

#include "tvx/core/project/project.hpp"

#include "tvx/core/time/date_time_hash.hpp"

namespace tvx {

Project::Project() = default;

Project::~Project() = default;

void Project::setBaseUnit(BaseUnit unit) {
  baseUnit_ = unit;
  for (const auto& storepoint : storepoints_) {
    storepoint->setBaseUnit(unit);
  }
}

std::uint64_t Project::revisionHash() const {
  // FNV-1a of the four bytes of each counter, folded in with the
  // golden-ratio step: fixed arithmetic, so every run agrees.
  const auto combine = [](std::uint64_t seed, std::uint32_t value) {
    return hash_combine_64(seed, fnv1a_64(value, 4));
  };
  std::uint64_t seed = combine(0, 0);
  for (const auto& storepoint : storepoints_) {
    seed = combine(seed, storepoint->revisionCount());
  }
  for (const auto& layout : layouts_) {
    seed = combine(seed, static_cast<std::uint32_t>(layout->revision()));
  }
  return seed;
}

} // namespace tvx
