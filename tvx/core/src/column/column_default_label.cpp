/*
 * Builds a column's default heading from its field and, for alternative storepoint columns, the
 * storepoint shown. column_default_label picks the shape, field_label words the field and
 * storepoint_prefix the storepoint. Codes, resources and user defined fields are named through the
 * storepoint passed in, even when the column shows another one. Names that cannot be found are
 * worded as unknown, so a missing object does not stop the label.
 */
#include "tvx/core/column/column_default_label.hpp"

#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <type_traits>

namespace tvx {

namespace {

std::string field_label(const ActivityDataTag& tag, const Storepoint& storepoint) {
  return std::visit(
      [&storepoint](const auto& kind) -> std::string {
        using Kind = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<Kind, ActivityDataTarget>) {
          return std::string(activity_data_target_name(kind));
        } else if constexpr (std::is_same_v<Kind, ResourceAssignmentTag>) {
          return resource_assignment_tag_label(kind, storepoint).value_or("Resource Unknown");
        } else if constexpr (std::is_same_v<Kind, CodeAssignmentTag>) {
          const ActivityCode* code = storepoint.getActivityCode(kind.code);
          return code ? fmt::format("Activity Code {}", code->name()) : std::string("Activity Code Unknown");
        } else {
          const std::optional<std::string> name = user_defined_field_tag_label(kind, storepoint);
          return name ? fmt::format("User Defined {}", *name) : std::string("User Defined Unknown");
        }
      },
      tag);
}

// The result ends in a space because the caller appends the field label directly: false before a
// field labelled "X" gives "Baseline X". The true case reads "Previous " here, while its key word
// is "Parent".
std::string storepoint_prefix(const AlternativeStorepoint& other, const Storepoint& storepoint) {
  if (const bool* parent = std::get_if<bool>(&other)) {
    return *parent ? "Previous " : "Baseline ";
  }
  const boost::uuids::uuid& uuid = std::get<boost::uuids::uuid>(other);
  // Candidates come from the project of the storepoint passed in. Having no project ends the same
  // way as finding no match: both are logged and give "Unknown ".
  if (const Project* project = storepoint.getProject()) {
    for (const auto& candidate : project->storepoints()) {
      if (candidate->getUuid() == uuid) {
        return fmt::format("{} ", candidate->getName());
      }
    }
  }
  TVX_LOG_INFO("Unknown target storepoint {}", cached_uuid_to_string(uuid));
  TVX_LOG_ERROR("Unknown target storepoint");
  return "Unknown ";
}

} // namespace

std::string column_default_label(const ColumnDataTag& tag, const Storepoint& storepoint, const GanttLayout&) {
  return std::visit(
      [&storepoint](const auto& kind) -> std::string {
        using Kind = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<Kind, ActivityDataTag>) {
          return field_label(kind, storepoint);
        } else if constexpr (std::is_same_v<Kind, AlternativeStorepointActivityDataTag>) {
          return storepoint_prefix(kind.storepoint, storepoint) + field_label(kind.tag, storepoint);
        } else if constexpr (std::is_same_v<Kind, Variance>) {
          // The compared storepoint is left out, so variances of one field against different
          // storepoints get the same label.
          return fmt::format("{} Variance", field_label(kind.tag, storepoint));
        } else {
          return "Blank";
        }
      },
      tag);
}

} // namespace tvx
