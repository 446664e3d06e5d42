#pragma once

#include "tvx/core/activity_data/activity_data_target.hpp"

#include <array>
#include <initializer_list>

namespace tvx {

// A closed range of target numbers, first to last.
struct TargetRange {
  int first;
  int last;
};

// A fixed set of activity data targets, written as ranges of their numbers,
// for the tables that sort targets into groups (which are editable, how a
// column aligns, how a group row reduces it). A number outside the targets
// is in no set.
class TargetSet {
public:
  constexpr TargetSet(std::initializer_list<TargetRange> ranges) {
    for (const TargetRange& range : ranges) {
      for (int number = range.first; number <= range.last; ++number) {
        members_[static_cast<std::size_t>(number)] = true;
      }
    }
  }

  constexpr bool contains(ActivityDataTarget target) const {
    const int number = static_cast<int>(target);
    return number >= 0 && number < activity_data_target_count && members_[static_cast<std::size_t>(number)];
  }

private:
  std::array<bool, activity_data_target_count> members_{};
};

} // namespace tvx
