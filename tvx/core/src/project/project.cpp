// The project's settings and its change counting.

#include "tvx/core/project/project.hpp"

#include "tvx/core/layout/graph.hpp"
#include "tvx/core/time/date_time_hash.hpp"

namespace tvx {

Project::Project() = default;

Project::~Project() = default;

void Project::setBaseUnit(BaseUnit unit) {
  countChange();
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
  // The project's own count starts the seed (0 for a new project, so an
  // unchanged empty project keeps the seed of 0 combined with 0); filters,
  // graphs and layout sets count into it. Each storepoint's and layout's
  // change count covers all it holds; each only grows, so a change anywhere
  // moves one of them.
  std::uint64_t seed = combine(0, changes_.value());
  for (const auto& storepoint : storepoints_) {
    seed = combine(seed, storepoint->changeCount());
  }
  for (const auto& layout : layouts_) {
    seed = combine(seed, layout->changeCount());
  }
  return seed;
}

} // namespace tvx
