/*
 * Chooses how a column's cells are aligned from the kind of field its tag names, without reading a
 * cell value. column_alignment unwraps the column tag and passes the inner field tag to
 * data_tag_alignment, which leaves plain targets to target_alignment. The context matters only for
 * user defined fields, whose type is looked up in its storepoint.
 */
#include "tvx/core/column/column_alignment.hpp"

#include "tvx/core/column/alternative_storepoint.hpp"
#include "tvx/core/column/target_set.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <type_traits>

namespace tvx {

namespace {

// Written in the numeric values of ActivityDataTarget, so inserting or reordering enumerators
// changes which fields align right, with no compile error.
constexpr TargetSet right_aligned_targets{{3, 3}, {5, 56}, {58, 59}, {61, 61}, {65, 79}, {87, 87}};

} // namespace

HAlign target_alignment(ActivityDataTarget target) {
  if (target == ActivityDataTarget::Id) {
    return HAlign::Center;
  }
  return right_aligned_targets.contains(target) ? HAlign::Right : HAlign::Left;
}

HAlign data_tag_alignment(const ActivityDataTag& tag, const DataContext& context) {
  return std::visit(
      [&context](const auto& kind) {
        using Kind = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<Kind, ActivityDataTarget>) {
          return target_alignment(kind);
        } else if constexpr (std::is_same_v<Kind, ResourceAssignmentTag>) {
          // Numbers outside the known targets go left together with AccrueAt.
          if (kind.target == ResourceAssignmentDataTarget::AccrueAt || !is_valid_resource_assignment_data_target(kind.target)) {
            return HAlign::Left;
          }
          return HAlign::Right;
        } else if constexpr (std::is_same_v<Kind, CodeAssignmentTag>) {
          return HAlign::Right;
        } else {
          // The two failed lookups differ: with no storepoint the cell goes right, while a
          // storepoint that lacks the field gives left.
          if (context.storepoint == nullptr) {
            return HAlign::Right;
          }
          const auto& fields = context.storepoint->userDefinedFields();
          const auto found = fields.find(kind.field);
          if (found == fields.end()) {
            return HAlign::Left;
          }
          const UserDefinedFieldType type = found->second.type();
          return type == UserDefinedFieldType::Text || type == UserDefinedFieldType::Boolean ? HAlign::Left
                                                                                             : HAlign::Right;
        }
      },
      tag);
}

HAlign column_alignment(const ColumnDataTag& tag, const DataContext& context) {
  return std::visit(
      [&context](const auto& kind) {
        using Kind = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<Kind, ActivityDataTag>) {
          return data_tag_alignment(kind, context);
        } else if constexpr (std::is_same_v<Kind, AlternativeStorepointActivityDataTag>) {
          // The user defined field must be looked up in the storepoint the column shows, not in
          // the row's own. If that context cannot be made, even a numeric field goes left.
          const std::optional<DataContext> moved = alternative_data_context(kind.storepoint, context);
          return moved ? data_tag_alignment(kind.tag, *moved) : HAlign::Left;
        } else if constexpr (std::is_same_v<Kind, Variance>) {
          return data_tag_alignment(kind.tag, context);
        } else {
          return HAlign::Left;
        }
      },
      tag);
}

} // namespace tvx
