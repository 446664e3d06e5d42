#pragma once

#include "tvx/core/activity/id_fragments.hpp"

#include <array>
#include <compare>
#include <cstdint>
#include <span>
#include <vector>

namespace tvx {

class Activity;

// A small key of an ID's first two fragments that agrees with the natural
// order: when the keys of two IDs differ they order the IDs as
// id_fragments_less does; equal keys leave the order to the full
// comparison.
struct IdOrderKey {
  std::array<std::uint64_t, 4> words{};

  friend auto operator<=>(const IdOrderKey&, const IdOrderKey&) = default;
  static IdOrderKey of(const IdFragments& fragments);
};

// The activities in natural ID order; equivalent IDs keep their order.
std::vector<const Activity*> sorted_by_id(std::span<const Activity* const> activities);
// The same, and in `ties` a flag for each place of the order: whether the
// ID there is equivalent to the one before it (id_fragments_less holds
// neither way between them).
std::vector<const Activity*> sorted_by_id(std::span<const Activity* const> activities, std::vector<bool>* ties);

} // namespace tvx
