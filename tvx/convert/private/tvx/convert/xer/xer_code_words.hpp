#pragma once

// The code words of the enumerated XER fields, both ways: the words written
// for the model's values, and the model values the words of a file stand
// for; with the fixed texts some fields always carry.

#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/constraint_type.hpp"
#include "tvx/core/relationship/relationship_type.hpp"
#include "tvx/core/resource/resource_type.hpp"
#include "tvx/core/values/user_defined_field_type.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tvx {
class Activity;
}

namespace tvx::xer {

// ---- Written ----

// task_type: "TT_Task" (tasks, start and finish flags, and any other value),
// "TT_Mile", "TT_FinMile", "TT_LOE" (hammocks).
std::string_view task_type_code(ActivityType type);

// status_code: "TK_Complete" for a finished activity; "TK_Active" for one
// that is not a finish milestone or finish flag and has a real actual start;
// "TK_NotStart" otherwise.
std::string_view status_code(const Activity& activity);

// cstr_type: the empty text for as soon as possible (and any other value),
// "CS_ALAP", "CS_MEOA", "CS_MEOB", "CS_MANDSTART", "CS_MANDFIN", "CS_MSOA",
// "CS_MSOB".
std::string_view constraint_type_code(ConstraintType type);

// pred_type: "PR_SS", "PR_SF", "PR_FF"; "PR_FS" for finish to start and any
// other value.
std::string_view pred_type_code(RelationshipType type);

// The record whose rsrc_type is written (it names the record in the error
// logged for a type without a code).
enum class XerResourceRecord { Resource, Assignment };

// rsrc_type: "RT_Labor", "RT_Equip" (non-labor), "RT_Mat"; any other value
// is logged at error level ("Invalid resource type during XER resource
// export" or "... resource assignment export") and written "RT_Labor".
std::string_view rsrc_type_code(ResourceType type, XerResourceRecord record);

// complete_pct_type from the export's percent-complete type (0 duration,
// 1 physical): "CP_Phys" for 1, "CP_Drtn" for every other value.
std::string_view complete_pct_type_code(std::int32_t percentCompleteType);

// critical_path_type from a layout's criticality method (0 total float,
// 1 path float): "CT_DrivPath" for 1, "CT_TotFloat" for every other value.
std::string_view critical_path_type_code(std::int32_t criticalityMethod);

// Flags: "Y" and "N".
constexpr std::string_view flag_text(bool value) { return value ? "Y" : "N"; }

// ---- Read (words compared exactly) ----

// "TT_Task" task, "TT_Mile" start milestone, "TT_FinMile" finish milestone,
// "TT_LOE" hammock; any other word (resource-dependent and WBS-summary tasks
// among them) a task.
ActivityType activity_type_from_task_type(std::string_view word);

// "PR_SS"/"PR_SS1", "PR_SF"/"PR_SF1", "PR_FS"/"PR_FS1", "PR_FF"/"PR_FF1";
// empty for any other word.
std::optional<RelationshipType> relationship_type_from_pred_type(std::string_view word);

// "CS_ALAP" as late as possible; "CS_MEOB" finish no later; "CS_MEOA" finish
// no earlier; "CS_MANDSTART" and "CS_MSO" must start on; "CS_MANDFIN" and
// "CS_MEO" must finish on; "CS_MSOB" start no later; "CS_MSOA" start no
// earlier; any other word as soon as possible.
ConstraintType constraint_type_from_cstr_type(std::string_view word);

// "RT_Labor" labor, "RT_Equip" non-labor, "RT_Mat" material; empty for any
// other word.
std::optional<ResourceType> resource_type_from_rsrc_type(std::string_view word);

// logical_data_type of a user-defined field: "FT_TEXT" and "FT_STATICTYPE"
// (an indicator, kept as its text) text, "FT_START_DATE" and "FT_END_DATE"
// date, "FT_INT" and "FT_FLOAT_2_DECIMAL" number, "FT_MONEY" currency;
// empty for any other word.
std::optional<UserDefinedFieldType> user_defined_field_type_from_logical_data_type(std::string_view word);

// ---- Fixed texts that fields always carry ----
namespace fixed_text {
inline constexpr std::string_view clndr_type = "CA_Project";
inline constexpr std::string_view duration_type = "DT_FixedDUR2";
inline constexpr std::string_view actv_code_type_scope = "AS_Project";
inline constexpr std::string_view sched_float_type = "FT_FF";
inline constexpr std::string_view sched_calendar_on_relationship_lag = "RCAL_SUCCESSOR";
inline constexpr std::string_view cost_qty_type = "QT_Hour";
inline constexpr std::string_view rate_type = "COST_PER_QTY";
inline constexpr std::string_view cost_per_qty_source_type = "ST_Rsrc";
inline constexpr std::string_view obs_name = "ENTERPRISE";
inline constexpr std::string_view obs_descr = "<HTML><BODY></BODY></HTML>";
inline constexpr std::string_view name_sep_char = ".";
inline constexpr std::string_view loaded_scope_level = "7";
// The text written where a name would be empty.
inline constexpr std::string_view blank_name = " ";
} // namespace fixed_text

} // namespace tvx::xer
