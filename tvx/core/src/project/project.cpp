// The project's settings and its change counting.

#include "tvx/core/project/project.hpp"

#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/layout.hpp"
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

namespace {

std::uint64_t folded_revision(const Project& project, bool withZoom) {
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
  std::uint64_t seed = combine(0, project.changeCount());
  for (const auto& storepoint : project.storepoints()) {
    seed = combine(seed, storepoint->changeCount());
  }
  for (const auto& layout : project.layouts()) {
    seed = combine(seed, withZoom ? layout->changeCount() : layout->changeCount() - layout->zoomChanges());
  }
  return seed;
}

} // namespace

std::uint64_t Project::revisionHash() const { return folded_revision(*this, true); }

std::uint64_t Project::revisionHashBesidesZoom() const { return folded_revision(*this, false); }

} // namespace tvx
