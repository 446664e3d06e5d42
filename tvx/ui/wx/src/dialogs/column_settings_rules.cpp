/*
 * Holds the column dialog's rules that need no window: the width limits, the texts for variance
 * storepoints and the description of a column's data. The variance texts form one table, read by
 * position in one direction and searched in the other. Descriptions are built by picking the
 * storepoint that applies and then looking up the tag's label in it. Labels that cannot be found
 * are replaced by "Unknown" instead of failing.
 */
#include "tvx/ui/wx/dialogs/column_settings_rules.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_data/activity_data_target.hpp"
#include "tvx/core/column/alternative_storepoint.hpp"
#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/core.h>

#include <algorithm>

namespace tvx::ui::wx {

int column_settings_width(std::uint16_t width) {
  // std::clamp needs all its arguments to be of one type, hence the cast to int.
  return std::clamp(static_cast<int>(width), column_settings_min_width, column_settings_max_width);
}

// A text's position is the numeric value of its VarianceStorepoint, so the order here must follow
// the enum. The views point to literals and stay valid for the whole run.
const std::array<std::string_view, 5>& variance_from_texts() {
  static const std::array<std::string_view, 5> texts{"Above Comparison", "Below Comparison", "Previous Storepoint",
                                                     "Next Storepoint", "Baseline Storepoint"};
  return texts;
}

std::string_view variance_from_to_string(VarianceStorepoint from) {
  const auto index = static_cast<std::size_t>(from);
  // A value beyond the table reads as the last text: 4 and 7 both give "Baseline Storepoint".
  return index < variance_from_texts().size() ? variance_from_texts()[index] : variance_from_texts().back();
}

// Reverses variance_from_to_string by exact, case-sensitive comparison; "Next Storepoint" is found
// at position 3 and becomes the enum value 3.
std::optional<VarianceStorepoint> variance_from_from_string(std::string_view text) {
  const auto& texts = variance_from_texts();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i] == text) {
      return static_cast<VarianceStorepoint>(i);
    }
  }
  return std::nullopt;
}

namespace {

// Describes a tag using labels from the given storepoint, which may be null. Only the first kind
// of tag can do without one; the others then read as "Unknown".
std::string column_tag_description(const ActivityDataTag& tag, const Storepoint* storepoint) {
  if (const auto* target = std::get_if<ActivityDataTarget>(&tag)) {
    return std::string(activity_data_target_name(*target));
  }
  if (const auto* resource = std::get_if<ResourceAssignmentTag>(&tag)) {
    std::optional<std::string> label;
    if (storepoint != nullptr) {
      label = resource_assignment_tag_label(*resource, *storepoint);
    }
    return label ? *label : std::string("Resource: Unknown");
  }
  if (const auto* code = std::get_if<CodeAssignmentTag>(&tag)) {
    const ActivityCode* found = storepoint != nullptr ? storepoint->getActivityCode(code->code) : nullptr;
    return fmt::format("Activity Code: {}", found != nullptr ? found->name() : std::string("Unknown"));
  }
  // The last kind is taken without a test, so a new alternative in the variant needs its own
  // branch above, or std::get throws here.
  const auto& field = std::get<UserDefinedFieldTag>(tag);
  std::optional<std::string> label;
  if (storepoint != nullptr) {
    label = user_defined_field_tag_label(field, *storepoint);
  }
  return fmt::format("User Defined: {}", label ? *label : std::string("Unknown"));
}

} // namespace

std::string column_to_description_string(const ColumnDataTag& tag, const Layout& layout) {
  const Storepoint* active = layout.getStorepoint();
  if (const auto* plain = std::get_if<ActivityDataTag>(&tag)) {
    return column_tag_description(*plain, active);
  }
  if (const auto* variance = std::get_if<Variance>(&tag)) {
    return fmt::format("{} Variance", column_tag_description(variance->tag, active));
  }
  if (const auto* other = std::get_if<AlternativeStorepointActivityDataTag>(&tag)) {
    const Storepoint* target = resolve_alternative_storepoint(other->storepoint, active, layout);
    std::string prefix;
    // A bool means previous or baseline, and that prefix is used even when no target was found.
    // Otherwise the tag holds a uuid, and the prefix is the target's name.
    if (const auto* previous = std::get_if<bool>(&other->storepoint)) {
      prefix = *previous ? "Previous " : "Baseline ";
    } else if (target != nullptr) {
      prefix = fmt::format("{} ", target->getName());
    } else {
      prefix = "Unknown ";
      TVX_LOG_ERROR("Unknown target storepoint {}",
                    cached_uuid_to_string(std::get<boost::uuids::uuid>(other->storepoint)));
    }
    // The label is looked up in the target, not in the active storepoint, because codes and fields
    // may differ between them.
    return prefix + column_tag_description(other->tag, target);
  }
  return "Blank";
}

} // namespace tvx::ui::wx
