/*
 * Builds the 64-bit ids of the diagram's bars and handles and of the Gantt's cells and headings by
 * folding together hashes of what identifies each. Equal inputs give equal ids, so an id can be
 * rebuilt wherever it is needed, as diagram_bar_ends does to find a handle's animation. Handles
 * and heading triangles derive theirs from the id of the bar or heading they belong to.
 */
#include "tvx/render/diagram/gantt_item_ids.hpp"

#include "tvx/render/hashing/render_hash.hpp"
#include "tvx/render/interaction/interaction.hpp"

#include <bit>
#include <type_traits>
#include <variant>

namespace tvx::render {

namespace {

// Stands for the tag "diagram_activity"; fixed for the run.
constexpr std::uint64_t diagram_activity_tag = fnv1a_text("diagram_activity");

} // namespace

std::uint64_t uuid_seed(const boost::uuids::uuid& uuid) {
  std::uint64_t seed = 0;
  for (const std::uint8_t byte : uuid) seed = hash_combine(seed, byte);
  return seed;
}

// Must agree with the overload that takes a seed and a name hash. The split lets a caller hash an
// activity once and a bar name once, then combine them for each pair.
std::uint64_t diagram_activity_id(const boost::uuids::uuid& activityUuid, std::string_view barName) {
  return diagram_activity_id(diagram_activity_seed(activityUuid), diagram_bar_name_hash(barName));
}

std::uint64_t diagram_activity_seed(const boost::uuids::uuid& activityUuid) {
  return hash_combine(uuid_seed(activityUuid), fnv1a_u64(fnv1a_u64(diagram_activity_tag)));
}

std::uint64_t diagram_bar_name_hash(std::string_view barName) { return fnv1a_u64(fnv1a_text(barName)); }

std::uint64_t diagram_activity_id(std::uint64_t activitySeed, std::uint64_t barNameHash) {
  return hash_combine(activitySeed, barNameHash);
}

std::uint64_t start_handle_id(std::uint64_t barId) { return make_id(barId, "start_handle"); }

std::uint64_t finish_handle_id(std::uint64_t barId) { return make_id(barId, "finish_handle"); }

std::uint64_t gantt_cell_id(const boost::uuids::uuid& activityUuid, const Column& column, std::int32_t columnIndex) {
  // The column counts by address, so a cell's id lasts only as long as that Column object stays
  // where it is.
  const auto identity = static_cast<std::uint64_t>(std::bit_cast<std::uintptr_t>(&column));
  const std::uint64_t seed = hash_combine(uuid_seed(activityUuid), fnv1a_u64(fnv1a_u64(identity)));
  return hash_combine(seed, fnv1a_i32(columnIndex));
}

namespace {

std::uint64_t hash_data_tag(const ActivityDataTag& tag) {
  // The alternative's index goes in first, so that a code and a field with the same uuid hash
  // apart.
  const std::uint64_t kind = fnv1a_u64(tag.index());
  return std::visit(
      [kind](const auto& t) -> std::uint64_t {
        using T = std::decay_t<decltype(t)>;
        if constexpr (std::is_same_v<T, ActivityDataTarget>) {
          return hash_combine(kind, fnv1a_i32(static_cast<std::int32_t>(t)));
        } else if constexpr (std::is_same_v<T, ResourceAssignmentTag>) {
          return hash_combine(hash_combine(kind, uuid_seed(t.resource)),
                              fnv1a_i32(static_cast<std::int32_t>(t.target)));
        } else if constexpr (std::is_same_v<T, CodeAssignmentTag>) {
          return hash_combine(kind, uuid_seed(t.code));
        } else {
          return hash_combine(kind, uuid_seed(t.field));
        }
      },
      tag);
}

} // namespace

std::uint64_t gantt_group_heading_id(std::uint64_t parentHeadingId, std::string_view headingText,
                                     const ActivityDataTag& tag, std::uint8_t depth) {
  // Starting from the parent's id keeps equal heading texts under different parents apart.
  std::uint64_t id = hash_combine(parentHeadingId, fnv1a_text(headingText));
  id = hash_combine(id, hash_data_tag(tag));
  return hash_combine(id, fnv1a_u8(depth));
}

std::uint64_t gantt_heading_triangle_id(std::uint64_t headingId) { return make_id(headingId, "expandy"); }

} // namespace tvx::render
