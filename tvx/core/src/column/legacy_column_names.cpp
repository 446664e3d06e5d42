/*
 * Turns column names stored by older files into column tags, with one entry point for the oldest
 * names and one for the later ones. Both try fixed names first and then take names apart by prefix
 * and suffix to find a code, resource or user-defined field, whose UUID goes into the tag. The
 * later reader also strips variance endings and reads what remains again. A name that cannot be
 * resolved gives no tag, and only the reader of the oldest names logs that.
 */
#include "tvx/core/column/legacy_column_names.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/column/target_set.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"


#include <utility>

namespace tvx {

namespace {

using T = ActivityDataTarget;
using R = ResourceAssignmentDataTarget;

struct NamedTarget {
  std::string_view name;
  T target;
};

constexpr NamedTarget oldest_names[] = {
    {"Constraint", T::ConstraintType},
    {"ID", T::Id},
    {"Storepoint", T::Storepoint},
    {"Description", T::Description},
    {"Original Duration", T::OriginalDuration},
    {"Duration At Completion", T::DurationAtCompletion},
    {"Actual Duration", T::ActualDuration},
    {"Current Start", T::CurrentStart},
    {"Current Finish", T::CurrentFinish},
    {"Actual Start", T::ActualStart},
    {"Actual Finish", T::ActualFinish},
    {"Early Start", T::EarlyStart},
    {"Early Finish", T::EarlyFinish},
    {"Late Start", T::LateStart},
    {"Late Finish", T::LateFinish},
    {"Activity Type", T::ActivityType},
    {"Budgeted Cost", T::BudgetedCost},
    {"Cost To Date", T::CostToDate},
    {"Calendar", T::Calendar},
    {"Cost Account", T::CostAccount},
    {"Free Float", T::FreeFloat},
    {"Total Float", T::TotalFloat},
    {"Path Float", T::PathFloat},
    {"Remaining Duration", T::RemainingDuration},
    {"Percent Complete", T::AtCompletionPercentComplete},
    {"Original Percent Complete", T::OriginalPercentComplete},
    {"Predecessors", T::Predecessors},
    {"Successors", T::Successors},
    {"Task Notes", T::Notes},
    {"Longest Path", T::LongestPath},
    {"Critical Path", T::CriticalPath},
};

// The targets whose display names files from version 3.7 on use.
constexpr TargetSet display_named_targets{{1, 9},   {12, 14}, {17, 17}, {22, 23}, {26, 28}, {31, 31},
                                          {41, 64}, {73, 77}, {79, 81}, {85, 88}};

// Tried after the display names, so a display name wins if both tables know the same text.
constexpr NamedTarget other_spellings[] = {
    {"ID", T::Id},
    {"UUID", T::Uuid},
    {"Original Duration Percent Complete", T::OriginalPercentComplete},
    {"Task Notes", T::Notes},
    {"Original Labor Units", T::LaborResourcesOriginalUnits},
    {"At Completion Labor Units", T::LaborResourcesAtCompletionUnits},
    {"Actual Labor Units", T::LaborResourcesActualUnits},
    {"Remaining Labor Units", T::LaborResourcesRemainingUnits},
    {"Original Labor Cost", T::LaborResourcesOriginalCost},
    {"At Completion Labor Cost", T::LaborResourcesAtCompletionCost},
    {"Actual Labor Cost", T::LaborResourcesActualCost},
    {"Remaining Labor Cost", T::LaborResourcesRemainingCost},
};

constexpr std::pair<std::string_view, R> assignment_field_words[] = {
    {"Original Units", R::OriginalUnits}, {"At Completion Units", R::AtCompletionUnits},
    {"Actual Units", R::ActualUnits},     {"Remaining Units", R::RemainingUnits},
    {"Daily Units", R::DailyUnits},       {"Accrue At", R::AccrueAt},
    {"Original Cost", R::OriginalCost},   {"At Completion Cost", R::AtCompletionCost},
    {"Actual Cost", R::ActualCost},       {"Remaining Cost", R::RemainingCost},
    {"Daily Cost", R::DailyCost},         {"Accrue Start", R::AccrueStart},
    {"Accrue Finish", R::AccrueFinish}};

// The capture of "{prefix}(.+){suffix}" matched against the whole name: what
// lies between them, when it is not empty. The regular expressions of the
// older readers are matched by hand: with a greedy capture and a fixed
// suffix, the capture ends where the suffix starts at the end of the name.
std::optional<std::string_view> capture(std::string_view name, std::string_view prefix, std::string_view suffix) {
  // The length test also stops prefix and suffix from sharing characters. "Resource Daily Units"
  // has 20 characters and matches both "Resource " (9) and " Daily Units" (12) through the one
  // space; without the test the length below would be 20 - 9 - 12, which wraps around as an
  // unsigned number.
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) {
    return std::nullopt;
  }
  // A view into the name, not a copy: it is valid only as long as the caller's text.
  return name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
}

std::optional<ColumnDataTag> resource_tag(const ResourceLibrary& resources, std::string_view name, R field) {
  const auto resource = resources.getResourceByName(name, true);
  if (!resource) {
    return std::nullopt;
  }
  return ColumnDataTag{ActivityDataTag{ResourceAssignmentTag{resource->uuid(), field}}};
}

// Steps 1 to 3 of the names of version 3.7 on (everything but variances).
std::optional<ColumnDataTag> plain_legacy_tag(std::string_view name, const Storepoint* storepoint) {
  for (int number = 0; number < activity_data_target_count; ++number) {
    const auto target = static_cast<T>(number);
    // The set is checked as well as the name, so a target outside it is not found by its display
    // name, though the spellings below may still reach it.
    if (display_named_targets.contains(target) && activity_data_target_name(target) == name) {
      return ColumnDataTag{ActivityDataTag{target}};
    }
  }
  for (const NamedTarget& spelling : other_spellings) {
    if (spelling.name == name) {
      return ColumnDataTag{ActivityDataTag{spelling.target}};
    }
  }
  if (name == "Blank") {
    return ColumnDataTag{Blank{}};
  }
  // Built-in names and the blank need no storepoint; the names below can be resolved only by
  // looking in one.
  if (storepoint == nullptr) {
    return std::nullopt;
  }
  if (const auto code = capture(name, "Activity Code ", "")) {
    if (const ActivityCode* found = storepoint->getActivityCodeByName(*code)) {
      return ColumnDataTag{ActivityDataTag{CodeAssignmentTag{found->uuid()}}};
    }
  }
  // "Resource Crane Daily Units" gives the resource "Crane" and the field DailyUnits.
  for (const auto& [words, field] : assignment_field_words) {
    const std::string suffix = " " + std::string(words);
    if (const auto resource = capture(name, "Resource ", suffix)) {
      if (auto tag = resource_tag(storepoint->resources(), *resource, field)) {
        return tag;
      }
      // No entry's words end with a space and another entry's words, so once one suffix fits, no
      // later one can.
      break;
    }
  }
  if (const auto field = capture(name, "User Defined ", "")) {
    // If several fields share the name, the first one in the storepoint's order is taken.
    for (const auto& [uuid, definition] : storepoint->userDefinedFields()) {
      if (definition.name() == *field) {
        return ColumnDataTag{ActivityDataTag{UserDefinedFieldTag{uuid}}};
      }
    }
  }
  return std::nullopt;
}

} // namespace

std::optional<ColumnDataTag> createColumnFromLegacyString(std::string_view name, const ActivityCode* code,
                                                          const ResourceLibrary& resources) {
  for (const NamedTarget& entry : oldest_names) {
    if (entry.name == name) {
      return ColumnDataTag{ActivityDataTag{entry.target}};
    }
  }
  if (name == "Activity Code") {
    // The oldest name does not say which code it means, so the caller supplies it; with a null
    // code the result is empty and nothing is logged.
    return code ? std::optional<ColumnDataTag>(ActivityDataTag{CodeAssignmentTag{code->uuid()}}) : std::nullopt;
  }
  if (name == "Blank") {
    return ColumnDataTag{Blank{}};
  }
  std::optional<ColumnDataTag> tag;
  if (const auto total = capture(name, "Resource ", " Total Allocation")) {
    tag = resource_tag(resources, *total, R::AtCompletionUnits);
  } else if (const auto daily = capture(name, "Resource ", " Daily Allocation")) {
    tag = resource_tag(resources, *daily, R::DailyUnits);
  }
  // Reached empty both by an unknown name and by a resource name the library does not find, so the
  // two share one message.
  if (!tag) {
    TVX_LOG_ERROR("Column '{}' is not a valid legacy column type.", name);
  }
  return tag;
}

std::optional<ColumnDataTag> column_tag_from_legacy_name(std::string_view name, const Storepoint* storepoint) {
  // The whole name goes first, so a code that is itself called "Phase Variance Ascending" is found
  // before its ending could be taken for a variance.
  if (std::optional<ColumnDataTag> tag = plain_legacy_tag(name, storepoint)) {
    return tag;
  }
  // "(.+) Variance (Ascending|Descending)", read again on the capture: the
  // outermost direction decides, the inner variances reduce to their field.
  // Stripped in a loop, so that long repetitions cost no recursion.
  std::optional<VarianceStorepoint> direction;
  // Each round removes at least 19 characters from the end and capture refuses an empty remainder,
  // so the loop ends.
  std::string_view rest = name;
  for (;;) {
    if (const auto inner = capture(rest, "", " Variance Ascending")) {
      // value_or keeps a direction already set. "Task Notes Variance Ascending Variance
      // Descending" first sets BelowComparison, then strips the inner ending without changing it,
      // and yields a variance of Notes with BelowComparison.
      direction = direction.value_or(VarianceStorepoint::AboveComparison);
      rest = *inner;
    } else if (const auto inner = capture(rest, "", " Variance Descending")) {
      direction = direction.value_or(VarianceStorepoint::BelowComparison);
      rest = *inner;
    } else {
      break;
    }
    // Tried after every strip, so the longest remainder that names a column wins.
    if (const std::optional<ColumnDataTag> tag = plain_legacy_tag(rest, storepoint)) {
      const std::optional<ActivityDataTag> field = activity_data_tag_of(*tag);
      // The direction is set by now, as both branches that reach this point assign it. A remainder
      // that names a column without an activity field ends the search with no tag.
      return field ? std::optional<ColumnDataTag>(Variance{*field, *direction}) : std::nullopt;
    }
  }
  return std::nullopt;
}

} // namespace tvx
