/*
 * Merges the lookup tables of several compiled criteria into one table of 64-bit masks, in which
 * bit m tells whether member m passes. The constructor gathers the fields the members read,
 * holding a shared target once, then fills an entry for each combination of slots. passing() finds
 * an activity's entry by the same strides. A member not marked in shared_ has its bit left at 0,
 * which says nothing about it.
 */
#include "tvx/core/filter/compiled_criteria_set.hpp"

#include <algorithm>

namespace tvx {

// Members are tried in order and taken whole or left out, so an early one can use up max_size.
// fields_ keeps pointers to the members, which must outlive this set.
CompiledCriteriaSet::CompiledCriteriaSet(const std::vector<const CompiledCriteria*>& members)
    : shared_(members.size(), false) {
  // The union's field of each table field of each member taken in.
  std::vector<std::vector<std::size_t>> unionFieldOf(members.size());
  std::vector<std::size_t> counts;
  std::size_t size = 1;
  for (std::size_t m = 0; m < members.size() && m < most_members; ++m) {
    const CompiledCriteria* member = members[m];
    if (member == nullptr || member->table_.empty()) {
      continue;
    }
    std::vector<std::size_t> places;
    std::vector<Field> added;
    std::size_t grown = size;
    bool fits = true;
    for (const CompiledCriteria::TableField& own : member->tableFields_) {
      const CompiledCriteria::Node& node = member->nodes_[own.node];
      const auto same = [&](const Field& field) { return field.reader->nodes_[field.node].target == node.target; };
      if (const auto found = std::find_if(fields_.begin(), fields_.end(), same); found != fields_.end()) {
        const auto place = static_cast<std::size_t>(found - fields_.begin());
        // Both members must split the target into equally many slots, or one slot number could not
        // index both tables.
        fits = fits && counts[place] == node.decidedCount;
        places.push_back(place);
      } else if (const auto pending = std::find_if(added.begin(), added.end(), same); pending != added.end()) {
        places.push_back(fields_.size() + static_cast<std::size_t>(pending - added.begin()));
      } else {
        places.push_back(fields_.size() + added.size());
        added.push_back(Field{member, own.node, 0});
        grown *= node.decidedCount;
        fits = fits && grown <= max_size;
      }
    }
    if (!fits) {
      continue;
    }
    // Nothing is stored before this point, so a rejected member leaves no fields behind.
    for (const Field& field : added) {
      fields_.push_back(field);
      counts.push_back(field.reader->nodes_[field.node].decidedCount);
    }
    size = grown;
    shared_[m] = true;
    unionFieldOf[m] = std::move(places);
  }
  std::uint32_t stride = 1;
  // Counts 3 and 2 give strides 1 and 3 and 6 entries; entry 5 is then slot 2 of the first field
  // (5 / 1 % 3) and slot 1 of the second (5 / 3 % 2).
  for (std::size_t f = 0; f < fields_.size(); ++f) {
    fields_[f].stride = stride;
    stride *= static_cast<std::uint32_t>(counts[f]);
  }
  // Each entry: each member's own table entry for the fields' slots of the
  // entry's place.
  table_.assign(size, 0);
  for (std::size_t at = 0; at < size; ++at) {
    for (std::size_t m = 0; m < members.size(); ++m) {
      if (!shared_[m]) {
        continue;
      }
      const CompiledCriteria& member = *members[m];
      std::size_t own = 0;
      for (std::size_t j = 0; j < member.tableFields_.size(); ++j) {
        const std::size_t f = unionFieldOf[m][j];
        own += (at / fields_[f].stride) % counts[f] * member.tableFields_[j].stride;
      }
      const bool* outcome = std::get_if<bool>(&member.table_[own]);
      if (outcome != nullptr && *outcome) {
        // The shift is defined only for m below 64, so most_members must not exceed that.
        table_[at] |= std::uint64_t{1} << m;
      }
    }
  }
}

std::optional<std::uint64_t> CompiledCriteriaSet::passing(const Activity& activity, CriteriaReads& reads) const {
  if (table_.empty()) {
    return 0;
  }
  std::size_t at = 0;
  for (const Field& field : fields_) {
    const std::uint8_t slot = field.reader->keptSlot(field.reader->nodes_[field.node], activity, reads);
    // One undecided field leaves the whole set without an answer, even for members that do not
    // read it.
    if (slot == CompiledCriteria::undecided_slot) {
      return std::nullopt;
    }
    at += static_cast<std::size_t>(slot) * field.stride;
  }
  return table_[at];
}

} // namespace tvx
