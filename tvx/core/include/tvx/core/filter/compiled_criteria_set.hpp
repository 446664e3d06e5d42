#pragma once

#include "tvx/core/filter/compiled_criteria.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace tvx {

// Compiled criteria asked together about each activity, as the bars of a
// layout ask their filters: those whose outcomes are one table of
// few-valued fields (see CompiledCriteria) share one table, indexed by the
// union of their fields, of which of them pass. An activity then costs one
// read of each of those fields and one look-up for all of them, and a
// criterion that does not pass it is not asked at all. The criteria must
// outlive the set and share the context they were compiled for.
class CompiledCriteriaSet {
public:
  // At most this many members share the table; those past it are left out.
  static constexpr std::size_t most_members = 64;

  CompiledCriteriaSet() = default;
  // Each member that has a table takes part; null members and the others
  // never do (ask them yourself).
  explicit CompiledCriteriaSet(const std::vector<const CompiledCriteria*>& members);

  // Whether the member's outcome comes from the shared table.
  bool shares(std::size_t member) const { return member < shared_.size() && shared_[member]; }

  // Bit i set when member i shares the table and its outcome for the
  // activity is true (false and errors leave it clear), each the outcome
  // of the member's own passes(). Nothing when a field's value has no
  // place in the table (a value past its enumeration): ask each member.
  // `reads` keeps what was read for members asked afterwards.
  std::optional<std::uint64_t> passing(const Activity& activity, CriteriaReads& reads) const;

private:
  // A field of the union: the member and node that read it, and the step
  // between its slots in the table.
  struct Field {
    const CompiledCriteria* reader = nullptr;
    std::uint32_t node = 0;
    std::uint32_t stride = 0;
  };
  // The most entries of the shared table: past it the members are left out.
  static constexpr std::size_t max_size = 1 << 14;

  std::vector<bool> shared_;
  std::vector<Field> fields_;
  std::vector<std::uint64_t> table_; // by the sum of each field's slot times its stride
};

} // namespace tvx
