// Columns of TASKPRED, PROJWBS, ACTVTYPE and ACTVCODE (TASKACTV reuses
// columns of other tables).

#include "tvx/convert/xer/xer_export_columns.hpp"

#include "tvx/convert/xer/code_short_names.hpp"
#include "tvx/convert/xer/xer_code_words.hpp"
#include "tvx/convert/xer/xer_numbers.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"

#include <charconv>
#include <limits>
#include <string>

namespace tvx::xer {
namespace {

std::string link_project_id(const Row& row) { return id_to_str(row.id(member::project)); }

// Only a text of length zero is replaced; one made of blanks is kept as it is.
std::string or_blank_name(const std::string& text) { return text.empty() ? std::string(fixed_text::blank_name) : text; }

// The identifiers of objects the row reaches through its members: the ends
// of its relationship, its node's parent.
std::string link_end_id(const Row& row, const Activity* activity) {
  // Asks the context directly, because the activity comes from the relationship and not from the
  // row's own activity member.
  return id_to_str(row.context->idOf(member::activity, activity));
}

std::string wbs_parent_id(const Row& row) {
  // The root has no parent and gets an empty text.
  return row.wbs->parent ? id_to_str(row.context->idOf(member::wbs, row.wbs->parent)) : std::string();
}

} // namespace

namespace taskpred {
const Column task_pred_id{"task_pred_id", [](const Row& row) { return id_to_str(row.id(member::relationship)); },
                          member::relationship};
// The row is seen from the successor: for a relationship from A to B, task_id is the id of B and
// pred_task_id that of A.
const Column task_id{"task_id", [](const Row& row) { return link_end_id(row, row.relationship->successor()); },
                     member::relationship | member::storepoint};
const Column pred_task_id{"pred_task_id",
                          [](const Row& row) { return link_end_id(row, row.relationship->predecessor()); },
                          member::relationship | member::storepoint};
const Column proj_id{"proj_id", link_project_id, member::project};
// Both ends get the same project id, as the export covers a single project.
const Column pred_proj_id{"pred_proj_id", link_project_id, member::project};
const Column pred_type{"pred_type",
                       [](const Row& row) { return std::string(pred_type_code(row.relationship->type())); },
                       member::relationship};
const Column lag_hr_cnt{"lag_hr_cnt",
                        [](const Row& row) {
                          const Activity* successor = row.relationship->successor();
                          // The lag is turned into hours relative to a date. That is the
                          // successor's current start or, where there is no successor or its start
                          // is a special value, 2000-01-01, so that the conversion gets an
                          // ordinary date in either case.
                          const DateTime reference = successor && !successor->currentStart().is_special()
                                                         ? successor->currentStart()
                                                         : DateTime(Date(2000, 1, 1));
                          return span_hours_to_str(row.relationship->lag(), reference);
                        },
                        member::relationship};
} // namespace taskpred

namespace wbs {

// Reads the short name as a sequence number. The whole text must be a 32-bit integer, with or
// without a sign; anything else gives 0. So "12" gives 12, "+7" gives 7 and "-3" gives -3, while
// "1.2", "A1", "+", an empty name and 3000000000 all give 0.
std::int32_t short_name_sequence(std::string_view shortName) {
  std::string_view digits = shortName;
  // from_chars accepts a minus sign but no plus sign, so a single plus is removed by hand.
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    // Without this test "+-5" would be read as -5 once its plus is gone. "++5" needs no test,
    // since from_chars refuses the plus that is left.
    if (!digits.empty() && digits.front() == '-') {
      return 0;
    }
  }
  if (digits.empty()) {
    return 0;
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // A number that does not fit sets the error; a text such as "12a" parses without one but stops
  // early, which only the end position shows.
  if (error != std::errc() || end != digits.data() + digits.size()) {
    return 0;
  }
  return value;
}

const Column wbs_id{"wbs_id", [](const Row& row) { return id_to_str(row.id(member::wbs)); }, member::wbs};
const Column proj_id{"proj_id", link_project_id, member::project};
const Column obs_id{"obs_id", [](const Row& row) { return id_to_str(row.id(member::obs)); }, member::obs};
// The flag is set for the node without a parent, the root of the tree.
const Column proj_node_flag{
    "proj_node_flag", [](const Row& row) { return std::string(flag_text(row.wbs->parent == nullptr)); }, member::wbs};
const Column wbs_short_name{"wbs_short_name", [](const Row& row) { return or_blank_name(row.wbs->shortName); },
                            member::wbs};
const Column wbs_name{"wbs_name", [](const Row& row) { return or_blank_name(row.wbs->name); }, member::wbs, 100};
// The mask 0 means that the text takes nothing from the row's members.
const Column phase_id{"phase_id", constant_text(""), 0};
const Column parent_wbs_id{"parent_wbs_id", wbs_parent_id, member::wbs};
// The number comes from the short name and not from the node's place among its siblings, so
// siblings named "A" and "B" both get 0.
const Column seq_num{"seq_num", [](const Row& row) { return integer_to_str(short_name_sequence(row.wbs->shortName)); },
                     member::wbs};
} // namespace wbs

namespace actvtype {
// ACTVCODE and TASKACTV use this same column object, so a code's type id is made in one way in all
// three tables.
const Column actv_code_type_id{"actv_code_type_id", [](const Row& row) { return id_to_str(row.id(member::codeType)); },
                               member::codeType};
const Column actv_short_len{"actv_short_len",
                            [](const Row& row) { return code_short_length(*row.storepoint, *row.codeType); },
                            member::codeType | member::storepoint};
// The table writer sets the number: the code's place in the library for ACTVTYPE, the value's
// place within its code for ACTVCODE.
const Column seq_num{"seq_num", [](const Row& row) { return integer_to_str(row.sequence); }, member::sequence};
const Column actv_code_type{"actv_code_type", [](const Row& row) { return or_blank_name(row.codeType->name()); },
                            member::codeType, 120};
const Column wbs_id{"wbs_id", constant_text(""), 0};
const Column actv_code_type_scope{"actv_code_type_scope", constant_text(fixed_text::actv_code_type_scope), 0};
} // namespace actvtype

namespace actvcode {
const Column actv_code_id{"actv_code_id", [](const Row& row) { return id_to_str(row.id(member::codeValue)); },
                          member::codeValue};
const Column actv_code_name{
    "actv_code_name", [](const Row& row) { return code_value_name(*row.storepoint, *row.codeType, *row.codeValue); },
    member::codeValue, 120};
const Column short_name{"short_name",
                        [](const Row& row) {
                          return row.context->codeValueShortName(*row.storepoint, *row.codeType, row.codeValue->uuid());
                        },
                        member::codeValue | member::storepoint};
// Left empty, so the values of a code are exported as a flat list.
const Column parent_actv_code_id{"parent_actv_code_id", constant_text(""), 0};
} // namespace actvcode

} // namespace tvx::xer
