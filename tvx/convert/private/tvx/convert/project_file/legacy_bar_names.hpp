#pragma once

// Older files name a layout's bars instead of giving them filters; the words
// in a bar's name choose the filter it is drawn for. All tests compare bytes
// (case-sensitive, no trimming).

#include "tvx/core/filter/filter.hpp"

#include <memory>
#include <string_view>

namespace tvx {

// A bar whose name contains this is not converted.
inline constexpr std::string_view legacy_bar_neck_name = "Bar Activity Neck";
// The bar whose labels the converted "Completed Activity" bar copies.
inline constexpr std::string_view legacy_activity_bar_name = "Bar Activity";

bool legacy_bar_mentions_start_milestone(std::string_view name);
bool legacy_bar_mentions_finish_milestone(std::string_view name);
bool legacy_bar_mentions_completed_activity(std::string_view name);
bool legacy_bar_mentions_start_flag(std::string_view name);
bool legacy_bar_mentions_finish_flag(std::string_view name);
bool legacy_bar_mentions_hammock(std::string_view name);

// The name of the legacy filter a bar of this name is drawn for: the first
// word of "Bar Activity", "Start Milestone", "Finish Milestone", "Completed
// Activity", "Start Flag", "Finish Flag", "Hammock" that the name contains
// decides ("Tasks", "Start Milestones", "Finish Milestones", "All", "Start
// Flags", "Finish Flags", "Hammocks"); "All" when it contains none.
std::string_view legacy_bar_filter_name(std::string_view bar_name);

// Equal criteria trees (two filters without a tree are equal; one without
// is not); the names take no part.
bool same_criteria(const Filter& a, const Filter& b);

// Whether a project filter is the bar's own filter: equal names, then equal
// criteria trees (two filters without a tree are equal; one without is not).
bool is_same_filter(const Filter& project_filter, const Filter& bar_filter);

// The legacy filters "Start Flags" and "Finish Flags": fresh UUIDs, no
// criteria yet.
std::unique_ptr<Filter> make_legacy_start_flags_filter();
std::unique_ptr<Filter> make_legacy_finish_flags_filter();

} // namespace tvx
