#include "tvx/core/expression/activity_symbols.hpp"

#include "tvx/core/activity_data/activity_data_kind.hpp"

#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

#include <array>
#include <optional>

namespace tvx {

namespace {

// The kind of each user-defined field type, in type order.
constexpr std::array<ActivityDataKind, user_defined_field_type_count> user_defined_kinds{
    ActivityDataKind::Text,    ActivityDataKind::DateTime, ActivityDataKind::Span,  ActivityDataKind::Percent,
    ActivityDataKind::Currency, ActivityDataKind::Bool,    ActivityDataKind::Double};

std::optional<int> user_defined_field_kind(const UserDefinedFieldTag& tag, const Storepoint* storepoint) {
  if (!storepoint) {
    return std::nullopt;
  }
  const auto it = storepoint->userDefinedFields().find(tag.field);
  if (it == storepoint->userDefinedFields().end()) {
    return std::nullopt;
  }
  const auto type = static_cast<std::int32_t>(it->second.type());
  if (type < 0 || type >= user_defined_field_type_count) {
    return std::nullopt;
  }
  return kind_number(user_defined_kinds[static_cast<std::size_t>(type)]);
}

} // namespace

int tag_type_data_variant_index(ActivityDataTarget target) {
  const int kind = activity_data_target_kind(target);
  return kind < 0 ? 0 : kind;
}

int tag_type_data_variant_index(const ActivityDataTag& tag, const Storepoint* storepoint) {
  if (const auto* target = std::get_if<ActivityDataTarget>(&tag)) {
    return tag_type_data_variant_index(*target);
  }
  if (const auto* assignment = std::get_if<ResourceAssignmentTag>(&tag)) {
    const int kind = resource_assignment_data_target_kind(assignment->target);
    return kind < 0 ? 0 : kind;
  }
  if (std::holds_alternative<CodeAssignmentTag>(tag)) {
    return kind_number(ActivityDataKind::CodeValue);
  }
  const UserDefinedFieldTag& field = std::get<UserDefinedFieldTag>(tag);
  if (const std::optional<int> kind = user_defined_field_kind(field, storepoint)) {
    return *kind;
  }
  TVX_LOG_ERROR("Unknown UDF when looking up udf type's variant index: {}", cached_uuid_to_string(field.field));
  return 0;
}

int tag_type_data_variant_index(const Storepoint* storepoint, const ActivityDataTag& tag) {
  return tag_type_data_variant_index(tag, storepoint);
}

int tag_type_data_variant_index(const DataContext& context, const ActivityDataTag& tag) {
  return tag_type_data_variant_index(tag, context.storepoint);
}

} // namespace tvx
