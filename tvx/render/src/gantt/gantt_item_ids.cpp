/*
 * Derives 64-bit item IDs by hashing: an activity's UUID is folded into a seed, a bar name or a
 * column is mixed in, and handle IDs are made from a bar's ID in turn. Nothing is stored, so
 * callers get the same ID again only by passing the same inputs.
 */
#include "tvx/render/gantt/gantt_item_ids.hpp"

#include "tvx/render/hashing/render_hash.hpp"
#include "tvx/render/interaction/interaction.hpp"

#include <bit>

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

std::uint64_t diagram_activity_id(const boost::uuids::uuid& activityUuid, std::string_view barName) {
  const std::uint64_t seed = hash_combine(uuid_seed(activityUuid), fnv1a_u64(fnv1a_u64(diagram_activity_tag)));
  return hash_combine(seed, fnv1a_u64(fnv1a_text(barName)));
}

std::uint64_t start_handle_id(std::uint64_t barId) { return make_id(barId, "start_handle"); }

std::uint64_t finish_handle_id(std::uint64_t barId) { return make_id(barId, "finish_handle"); }

// The column counts by its address, not its content, so a cell keeps its ID only while that Column
// object stays in place.
std::uint64_t gantt_cell_id(const boost::uuids::uuid& activityUuid, const Column& column, std::int32_t columnIndex) {
  const auto identity = static_cast<std::uint64_t>(std::bit_cast<std::uintptr_t>(&column));
  const std::uint64_t seed = hash_combine(uuid_seed(activityUuid), fnv1a_u64(fnv1a_u64(identity)));
  return hash_combine(seed, fnv1a_i32(columnIndex));
}

} // namespace tvx::render
