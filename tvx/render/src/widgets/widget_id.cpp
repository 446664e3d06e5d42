/*
 * Builds widget ids by hashing a seed, the rectangle and the anchor in a fixed order. An id is
 * therefore stable between calls only while the widget keeps its content, position and size.
 */
#include "tvx/render/widgets/widget_id.hpp"

#include "tvx/render/hashing/render_hash.hpp"
#include "tvx/render/interaction/interaction.hpp"

namespace tvx::render {

std::uint64_t widget_id(std::uint64_t seed, const rect_di& r, Anchor anchor) {
  std::uint64_t id = seed;
  for (const double value : {r.x, r.y, r.width, r.height}) {
    id = hash_combine(id, fnv1a_double(value));
  }
  return hash_combine(id, fnv1a_i32(static_cast<std::int32_t>(anchor)));
}

std::uint64_t choices_seed(std::span<const std::string_view> choices) {
  std::uint64_t seed = fnv1a_text("choices");
  for (const std::string_view choice : choices) {
    seed = make_id(seed, choice);
  }
  return seed;
}

} // namespace tvx::render
