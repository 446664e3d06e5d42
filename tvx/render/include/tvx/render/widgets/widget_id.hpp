#pragma once

#include "tvx/render/geometry/geometry.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace tvx::render {

// A widget's identifier: the seed folded with the rectangle's x, y, width,
// height and the anchor value.
std::uint64_t widget_id(std::uint64_t seed, const rect_di& r, Anchor anchor);

// The seed of a choice widget: FNV-1a of "choices" combined with every
// choice as make_id combines a name.
std::uint64_t choices_seed(std::span<const std::string_view> choices);

} // namespace tvx::render
