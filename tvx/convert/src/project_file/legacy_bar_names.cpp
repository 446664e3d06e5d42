/*
 * Searches a bar's name for known words, case-sensitively, and gives the name of the filter that
 * goes with the first word found. The single-word predicates read the same table through fixed row
 * numbers, so both uses share one spelling of each word. The other functions compare filters by
 * name and criteria, or make flag filters that carry just a name.
 */
#include "tvx/convert/project_file/legacy_bar_names.hpp"

#include "tvx/core/filter/criteria.hpp"

#include <array>

namespace tvx {
namespace {

struct LegacyBarWord {
  std::string_view word;
  std::string_view filter;
};

// In the order in which the words are tested.
constexpr std::array<LegacyBarWord, 7> legacy_bar_words{{
    {legacy_activity_bar_name, "Tasks"},
    {"Start Milestone", "Start Milestones"},
    {"Finish Milestone", "Finish Milestones"},
    {"Completed Activity", "All"},
    {"Start Flag", "Start Flags"},
    {"Finish Flag", "Finish Flags"},
    {"Hammock", "Hammocks"},
}};

bool mentions(std::string_view name, std::size_t row) {
  return name.find(legacy_bar_words[row].word) != std::string_view::npos;
}

} // namespace

// The numbers here and below are positions in legacy_bar_words, so moving or inserting a row there
// means changing them too.
bool legacy_bar_mentions_start_milestone(std::string_view name) { return mentions(name, 1); }
bool legacy_bar_mentions_finish_milestone(std::string_view name) { return mentions(name, 2); }
bool legacy_bar_mentions_completed_activity(std::string_view name) { return mentions(name, 3); }
bool legacy_bar_mentions_start_flag(std::string_view name) { return mentions(name, 4); }
bool legacy_bar_mentions_finish_flag(std::string_view name) { return mentions(name, 5); }
bool legacy_bar_mentions_hammock(std::string_view name) { return mentions(name, 6); }

std::string_view legacy_bar_filter_name(std::string_view bar_name) {
  // Earlier rows win: "Start Flag Hammock" gives "Start Flags", provided no word from a row above
  // is in the name.
  for (std::size_t row = 0; row < legacy_bar_words.size(); ++row) {
    if (mentions(bar_name, row)) {
      return legacy_bar_words[row].filter;
    }
  }
  return "All";
}

bool same_criteria(const Filter& a, const Filter& b) {
  const Criteria* ours = a.criteria();
  const Criteria* theirs = b.criteria();
  if (!ours || !theirs) {
    // At least one pointer is null here, so this is true only when both filters lack criteria.
    return ours == theirs;
  }
  return ours->equals(*theirs);
}

bool is_same_filter(const Filter& project_filter, const Filter& bar_filter) {
  return project_filter.getName() == bar_filter.getName() && same_criteria(project_filter, bar_filter);
}

std::unique_ptr<Filter> make_legacy_start_flags_filter() { return std::make_unique<Filter>("Start Flags"); }
std::unique_ptr<Filter> make_legacy_finish_flags_filter() { return std::make_unique<Filter>("Finish Flags"); }

} // namespace tvx
