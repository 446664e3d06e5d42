#include "tvx/core/storepoint/activity_id_sequence.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/activity_id_generation.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <optional>
#include <set>

namespace tvx {

// The activities of the series in the order generate_activity_id sorts them:
// natural ID order, equal IDs (A01, A1) in storage order. The run of
// consecutive numbers that begins at the sequence's own ID only grows as
// activities come, so its end is kept between calls.
struct ActivityIdSequence::Series {
  struct Member {
    const Activity* activity;
    std::size_t position; // in storage order
  };
  struct Order {
    using is_transparent = void;
    bool operator()(const Member& a, const Member& b) const {
      if (id_fragments_less(a.activity->getIdFragments(), b.activity->getIdFragments())) {
        return true;
      }
      if (id_fragments_less(b.activity->getIdFragments(), a.activity->getIdFragments())) {
        return false;
      }
      return a.position < b.position;
    }
    bool operator()(const Member& a, const IdFragments& b) const {
      return id_fragments_less(a.activity->getIdFragments(), b);
    }
    bool operator()(const IdFragments& a, const Member& b) const {
      return id_fragments_less(a, b.activity->getIdFragments());
    }
  };
  using Members = std::set<Member, Order>;

  Members members;
  std::size_t read = 0; // activities of the storepoint looked at so far
  std::optional<Members::const_iterator> runEnd;
};

ActivityIdSequence::ActivityIdSequence(const Storepoint& storepoint, std::string_view id, std::uint32_t step)
    : storepoint_(storepoint), step_(step), id_(id.empty() ? std::to_string(step) : std::string(id)),
      fragments_(IdFragments::split(id_)), series_(std::make_unique<Series>()) {}

ActivityIdSequence::~ActivityIdSequence() = default;

std::string ActivityIdSequence::next() {
  Series& series = *series_;
  const auto& activities = storepoint_.activities();
  for (; series.read < activities.size(); ++series.read) {
    const Activity* activity = activities[series.read].get();
    if (id_same_series(activity->getIdFragments(), fragments_)) {
      series.members.insert(Series::Member{activity, series.read});
    }
  }

  std::string result;
  if (series.members.empty()) {
    result = id_;
  } else if (series.members.size() == 1) {
    result = series.members.begin()->activity->getId() == id_ ? next_id_fragments(fragments_, step_).join() : id_;
  } else {
    if (!series.runEnd) {
      // The run starts at the first member holding the ID itself.
      const auto [first, last] = series.members.equal_range(fragments_);
      for (auto member = first; member != last; ++member) {
        if (member->activity->getId() == id_) {
          series.runEnd = member;
          break;
        }
      }
    }
    const Activity* after_run = nullptr;
    if (series.runEnd) {
      // Members one apart (or of equal value) leave no room after each other.
      auto end = *series.runEnd;
      for (auto following = std::next(end); following != series.members.end(); end = following++) {
        const std::uint64_t gap = id_last_number_value(following->activity->getIdFragments()) -
                                  id_last_number_value(end->activity->getIdFragments());
        if (gap > 1) {
          after_run = following->activity;
          break;
        }
      }
      series.runEnd = end;
    }
    if (after_run) {
      const IdFragments& last = (*series.runEnd)->activity->getIdFragments();
      const std::uint64_t value = id_last_number_value(last);
      const std::uint64_t gap = id_last_number_value(after_run->getIdFragments()) - value;
      result = gap > step_ ? next_id_fragments(last, step_).join() : id_with_number(last, value + gap / 2, false).join();
    } else {
      result = next_id_fragments(std::prev(series.members.end())->activity->getIdFragments(), step_).join();
    }
  }
  if (storepoint_.findActivityById(result)) {
    // As generate_activity_id: a proposal that points back at a held ID
    // (a step of 0, numbers of equal value) takes the first free number
    // after it. Steps above 0 never come here but through equal values.
    return generate_activity_id(id_, storepoint_, step_);
  }
  return result;
}

} // namespace tvx
