/*
 * Answers whether a column may be edited, cleared or sorted, identifies its row or supports a
 * variance, and lists the columns on offer. Each question pairs a set of target numbers with
 * answers for resource assignments, codes and user-defined fields, and field_answer picks the part
 * that fits the tag. Editing and clearing accept plain columns only, while the identifier and
 * sorting checks also look through a column of another storepoint. The list of columns follows its
 * own tables and does not consult these checks.
 */
#include "tvx/core/column/data_tag_predicates.hpp"

#include "tvx/core/column/target_set.hpp"
#include "tvx/core/layout/gantt_columns.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>
#include <type_traits>

namespace tvx {

namespace {

// Targets by enum number in inclusive ranges: {8, 9} holds 8 and 9, {84, 84} just 84. Renumbering
// ActivityDataTarget would change the answers of these tables without a compile error.
constexpr TargetSet editable_targets{{1, 5}, {8, 9}, {12, 14}, {41, 44}, {49, 52}, {57, 60}, {62, 64}, {76, 81}, {84, 84}};
constexpr TargetSet clearable_targets{{2, 4}, {13, 14}, {62, 62}, {80, 81}};
constexpr TargetSet identifier_targets{{0, 1}};
constexpr TargetSet sortable_targets{{0, 9}, {12, 14}, {17, 17}, {22, 23}, {26, 28}, {31, 33}, {36, 37},
                                     {41, 79}, {84, 87}};
// Narrower than the sortable set: 0 to 4, 57, 60, 62 to 64 and 84 to 87 sort but have no variance.
constexpr TargetSet variance_targets{{5, 9}, {12, 14}, {17, 17}, {22, 23}, {26, 28}, {31, 33}, {36, 37},
                                     {41, 56}, {58, 59}, {61, 61}, {65, 79}};

// The answers of a predicate per kind of activity data tag.
struct FieldRule {
  // Held by reference, so the set must outlive the rule; the sets used here are constants and each
  // rule lasts for one call.
  const TargetSet& targets;
  bool (*assignment)(ResourceAssignmentDataTarget);
  bool codes;
  bool userFields;
};

bool field_answer(const ActivityDataTag& tag, const FieldRule& rule) {
  return std::visit(
      [&rule](const auto& kind) {
        using Kind = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<Kind, ActivityDataTarget>) {
          return rule.targets.contains(kind);
        } else if constexpr (std::is_same_v<Kind, ResourceAssignmentTag>) {
          return rule.assignment(kind.target);
        } else if constexpr (std::is_same_v<Kind, CodeAssignmentTag>) {
          return rule.codes;
        } else {
          // Takes whatever kind the branches above leave, so a kind newly added to the variant
          // would get this answer without a compile error.
          return rule.userFields;
        }
      },
      tag);
}

bool no_field(ResourceAssignmentDataTarget) { return false; }
// An enum can hold a number that names no field, so the value is checked rather than accepted
// outright.
bool any_field(ResourceAssignmentDataTarget field) { return is_valid_resource_assignment_data_target(field); }
bool editable_field(ResourceAssignmentDataTarget field) {
  return field == ResourceAssignmentDataTarget::DailyUnits || field == ResourceAssignmentDataTarget::AccrueAt;
}
bool variance_field(ResourceAssignmentDataTarget field) {
  return any_field(field) && field != ResourceAssignmentDataTarget::AccrueAt;
}

// Null for a blank, a variance or a column of another storepoint. The pointer leads into the
// argument, so the tag must outlive it.
const ActivityDataTag* plain_tag(const ColumnDataTag& tag) { return std::get_if<ActivityDataTag>(&tag); }

// The field of a plain column or of a column of another storepoint.
const ActivityDataTag* read_tag(const ColumnDataTag& tag) {
  if (const auto* other = std::get_if<AlternativeStorepointActivityDataTag>(&tag)) {
    return &other->tag;
  }
  return plain_tag(tag);
}

// The order here is the order of the returned list. Targets 64 to 72 are absent because
// selectable_data_tags adds them only when there is a storepoint.
constexpr int offered_targets[] = {0,  1,  4,  5,  6,  7,  8,  9,  13, 14, 17, 22, 23, 27, 28, 12, 26, 31, 57, 58, 59,
                                   60, 61, 62, 63, 73, 74, 75, 76, 77, 78, 79, 2,  3,  80, 81, 19, 20, 21, 84, 85, 86,
                                   40, 87, 88, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56};
static_assert(std::size(offered_targets) == 61);

constexpr ResourceAssignmentDataTarget offered_assignment_fields[] = {
    ResourceAssignmentDataTarget::OriginalUnits, ResourceAssignmentDataTarget::AtCompletionUnits,
    ResourceAssignmentDataTarget::ActualUnits,   ResourceAssignmentDataTarget::RemainingUnits,
    ResourceAssignmentDataTarget::DailyUnits,    ResourceAssignmentDataTarget::AccrueAt,
    ResourceAssignmentDataTarget::OriginalCost,  ResourceAssignmentDataTarget::AtCompletionCost,
    ResourceAssignmentDataTarget::ActualCost,    ResourceAssignmentDataTarget::RemainingCost,
    ResourceAssignmentDataTarget::DailyCost,     ResourceAssignmentDataTarget::AccrueStart,
    ResourceAssignmentDataTarget::AccrueFinish};

} // namespace

bool is_editable_data_tag(const ColumnDataTag& tag) {
  const ActivityDataTag* field = plain_tag(tag);
  return field && field_answer(*field, FieldRule{editable_targets, editable_field, true, true});
}

bool is_clearable_data_tag(const ColumnDataTag& tag) {
  const ActivityDataTag* field = plain_tag(tag);
  return field && field_answer(*field, FieldRule{clearable_targets, no_field, false, false});
}

bool Column::isClearableCell(const ColumnDataTag& tag) {
  // Keeps identifiers uncleared even if one of their targets is later added to the clearable
  // table.
  return is_clearable_data_tag(tag) && !is_identifier_data_tag(tag);
}

bool is_identifier_data_tag(const ColumnDataTag& tag) {
  const ActivityDataTag* field = read_tag(tag);
  return field && field_answer(*field, FieldRule{identifier_targets, no_field, false, false});
}

bool supports_variance(const ActivityDataTag& tag) {
  return field_answer(tag, FieldRule{variance_targets, variance_field, false, false});
}

bool is_sortable_data_tag(const ColumnDataTag& tag) {
  const ActivityDataTag* field = read_tag(tag);
  return field && field_answer(*field, FieldRule{sortable_targets, any_field, true, true});
}

// Without a storepoint the result is the 61 fixed targets and the blank, 62 tags. With 2 codes, 3
// resources and 1 user-defined field it is 61 + 2 + 3 * 13 + 9 + 1 + 1 = 113.
std::vector<ColumnDataTag> selectable_data_tags(const Storepoint* storepoint) {
  std::vector<ColumnDataTag> tags;
  for (const int target : offered_targets) {
    tags.emplace_back(ActivityDataTag{static_cast<ActivityDataTarget>(target)});
  }
  if (storepoint != nullptr) {
    for (const ActivityCode& code : storepoint->activityCodes()) {
      tags.emplace_back(ActivityDataTag{CodeAssignmentTag{code.uuid()}});
    }
    for (const auto& resource : storepoint->resources().resources()) {
      for (const ResourceAssignmentDataTarget field : offered_assignment_fields) {
        tags.emplace_back(ActivityDataTag{ResourceAssignmentTag{resource->uuid(), field}});
      }
    }
    for (int target = 64; target <= 72; ++target) {
      tags.emplace_back(ActivityDataTag{static_cast<ActivityDataTarget>(target)});
    }
    std::vector<const UserDefinedField*> fields;
    for (const auto& entry : storepoint->userDefinedFields()) {
      fields.push_back(&entry.second);
    }
    // Sorts pointers, so no field is copied; fields of the same name stay in the order the
    // storepoint gave them.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const UserDefinedField* a, const UserDefinedField* b) { return a->name() < b->name(); });
    for (const UserDefinedField* field : fields) {
      tags.emplace_back(ActivityDataTag{UserDefinedFieldTag{field->uuid()}});
    }
  }
  tags.emplace_back(Blank{});
  return tags;
}

} // namespace tvx
