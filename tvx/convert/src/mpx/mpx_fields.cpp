/*
 * Holds the field tables of MPX tasks and resources and finds a field in them by name or by
 * number. A row gives a field's name, its number and the kind of value it holds. A file may
 * declare its columns by names or by numbers, so both lookups are needed. The tables are constant
 * data with static storage, so the spans and the pointers to their rows stay valid for the whole
 * run.
 */
#include "tvx/convert/mpx/mpx_fields.hpp"

#include <array>

namespace mpp {
namespace {

// The rows ascend by number but with gaps, so a number is not an index: 16 is followed by 20, and
// Work, number 20, is the 17th row. The third column is false exactly where the kind is carried,
// so the two have to change together. Links come in four fields, as predecessors or successors and
// by ID or unique ID, each with a kind of its own so that a reader can pick one. The array size
// must follow the rows: more rows than 113 do not compile, while fewer would leave empty entries
// at the end.
constexpr std::array<mpx_field, 113> mpx_task_field_table{{
    {"Name", 1, true, mpx_value_kind::text},
    {"WBS", 2, true, mpx_value_kind::text},
    {"Outline Level", 3, true, mpx_value_kind::integer},
    {"Text1", 4, false, mpx_value_kind::carried},
    {"Text2", 5, false, mpx_value_kind::carried},
    {"Text3", 6, false, mpx_value_kind::carried},
    {"Text4", 7, false, mpx_value_kind::carried},
    {"Text5", 8, false, mpx_value_kind::carried},
    {"Text6", 9, false, mpx_value_kind::carried},
    {"Text7", 10, false, mpx_value_kind::carried},
    {"Text8", 11, false, mpx_value_kind::carried},
    {"Text9", 12, false, mpx_value_kind::carried},
    {"Text10", 13, false, mpx_value_kind::carried},
    {"Notes", 14, true, mpx_value_kind::text},
    {"Contact", 15, true, mpx_value_kind::text},
    {"Resource Group", 16, false, mpx_value_kind::carried},
    {"Work", 20, true, mpx_value_kind::work},
    {"Baseline Work", 21, true, mpx_value_kind::work},
    {"Actual Work", 22, true, mpx_value_kind::work},
    {"Remaining Work", 23, true, mpx_value_kind::work},
    {"Work Variance", 24, true, mpx_value_kind::work},
    {"% Work Complete", 26, true, mpx_value_kind::percentage},
    {"Cost", 30, true, mpx_value_kind::currency},
    {"Baseline Cost", 31, true, mpx_value_kind::currency},
    {"Actual Cost", 32, true, mpx_value_kind::currency},
    {"Remaining Cost", 33, true, mpx_value_kind::currency},
    {"Cost Variance", 34, true, mpx_value_kind::currency},
    {"Fixed Cost", 35, true, mpx_value_kind::currency},
    {"Cost1", 36, false, mpx_value_kind::carried},
    {"Cost2", 37, false, mpx_value_kind::carried},
    {"Cost3", 38, false, mpx_value_kind::carried},
    {"Duration", 40, true, mpx_value_kind::duration},
    {"Baseline Duration", 41, true, mpx_value_kind::duration},
    {"Actual Duration", 42, true, mpx_value_kind::duration},
    {"Remaining Duration", 43, true, mpx_value_kind::duration},
    {"% Complete", 44, true, mpx_value_kind::percentage},
    {"Duration Variance", 45, true, mpx_value_kind::duration},
    {"Duration1", 46, false, mpx_value_kind::carried},
    {"Duration2", 47, false, mpx_value_kind::carried},
    {"Duration3", 48, false, mpx_value_kind::carried},
    {"Start", 50, true, mpx_value_kind::date},
    {"Finish", 51, true, mpx_value_kind::date},
    {"Early Start", 52, true, mpx_value_kind::date},
    {"Early Finish", 53, true, mpx_value_kind::date},
    {"Late Start", 54, true, mpx_value_kind::date},
    {"Late Finish", 55, true, mpx_value_kind::date},
    {"Baseline Start", 56, true, mpx_value_kind::date},
    {"Baseline Finish", 57, true, mpx_value_kind::date},
    {"Actual Start", 58, true, mpx_value_kind::date},
    {"Actual Finish", 59, true, mpx_value_kind::date},
    {"Start1", 60, false, mpx_value_kind::carried},
    {"Finish1", 61, false, mpx_value_kind::carried},
    {"Start2", 62, false, mpx_value_kind::carried},
    {"Finish2", 63, false, mpx_value_kind::carried},
    {"Start3", 64, false, mpx_value_kind::carried},
    {"Finish3", 65, false, mpx_value_kind::carried},
    {"Start Variance", 66, true, mpx_value_kind::duration},
    {"Finish Variance", 67, true, mpx_value_kind::duration},
    {"Constraint Date", 68, true, mpx_value_kind::date},
    {"Predecessors", 70, true, mpx_value_kind::predecessor_ids},
    {"Successors", 71, true, mpx_value_kind::successor_ids},
    {"Resource Names", 72, false, mpx_value_kind::carried},
    {"Resource Initials", 73, false, mpx_value_kind::carried},
    {"Unique ID Predecessors", 74, true, mpx_value_kind::predecessor_uids},
    {"Unique ID Successors", 75, true, mpx_value_kind::successor_uids},
    {"Fixed", 80, true, mpx_value_kind::yes_no},
    {"Milestone", 81, true, mpx_value_kind::yes_no},
    {"Critical", 82, true, mpx_value_kind::flag},
    {"Marked", 83, true, mpx_value_kind::flag},
    {"Rollup", 84, true, mpx_value_kind::flag},
    {"BCWS", 85, false, mpx_value_kind::carried},
    {"BCWP", 86, false, mpx_value_kind::carried},
    {"SV", 87, false, mpx_value_kind::carried},
    {"CV", 88, false, mpx_value_kind::carried},
    {"ID", 90, true, mpx_value_kind::integer},
    {"Constraint Type", 91, true, mpx_value_kind::constraint},
    {"Delay", 92, true, mpx_value_kind::duration},
    {"Free Slack", 93, true, mpx_value_kind::duration},
    {"Total Slack", 94, true, mpx_value_kind::duration},
    {"Priority", 95, true, mpx_value_kind::priority},
    {"Subproject File", 96, false, mpx_value_kind::carried},
    {"Project", 97, false, mpx_value_kind::carried},
    {"Unique ID", 98, true, mpx_value_kind::integer},
    {"Outline Number", 99, true, mpx_value_kind::text},
    {"Flag1", 110, false, mpx_value_kind::carried},
    {"Flag2", 111, false, mpx_value_kind::carried},
    {"Flag3", 112, false, mpx_value_kind::carried},
    {"Flag4", 113, false, mpx_value_kind::carried},
    {"Flag5", 114, false, mpx_value_kind::carried},
    {"Flag6", 115, false, mpx_value_kind::carried},
    {"Flag7", 116, false, mpx_value_kind::carried},
    {"Flag8", 117, false, mpx_value_kind::carried},
    {"Flag9", 118, false, mpx_value_kind::carried},
    {"Flag10", 119, false, mpx_value_kind::carried},
    {"Summary", 120, false, mpx_value_kind::carried},
    {"Objects", 121, false, mpx_value_kind::carried},
    {"Linked Fields", 122, false, mpx_value_kind::carried},
    {"Hide Bar", 123, true, mpx_value_kind::flag},
    {"Created", 125, false, mpx_value_kind::carried},
    {"Start4", 126, false, mpx_value_kind::carried},
    {"Finish4", 127, false, mpx_value_kind::carried},
    {"Start5", 128, false, mpx_value_kind::carried},
    {"Finish5", 129, false, mpx_value_kind::carried},
    {"Confirmed", 135, true, mpx_value_kind::flag},
    {"Update Needed", 136, true, mpx_value_kind::flag},
    {"Number1", 140, false, mpx_value_kind::carried},
    {"Number2", 141, false, mpx_value_kind::carried},
    {"Number3", 142, false, mpx_value_kind::carried},
    {"Number4", 143, false, mpx_value_kind::carried},
    {"Number5", 144, false, mpx_value_kind::carried},
    {"Stop", 150, true, mpx_value_kind::date},
    {"Resume", 151, true, mpx_value_kind::date},
    {"Resume No Earlier Than", 152, false, mpx_value_kind::carried},
}};

// Numbers have a meaning of their own here: 40 is the ID of a resource but the Duration of a task,
// and Notes is 10 instead of 14. A number must therefore be looked up in the table of the record
// kind it came with. Max Units and Peak are percentages. The two rates have their own kind because
// a rate consists of an amount and a unit. Base Calendar is text, since it names its calendar
// instead of giving a unique ID. As in the task table, the third column is false exactly where the
// kind is carried.
constexpr std::array<mpx_field, 35> mpx_resource_field_table{{
    {"Name", 1, true, mpx_value_kind::text},
    {"Initials", 2, true, mpx_value_kind::text},
    {"Group", 3, true, mpx_value_kind::text},
    {"Code", 4, true, mpx_value_kind::text},
    {"Text1", 5, false, mpx_value_kind::carried},
    {"Text2", 6, false, mpx_value_kind::carried},
    {"Text3", 7, false, mpx_value_kind::carried},
    {"Text4", 8, false, mpx_value_kind::carried},
    {"Text5", 9, false, mpx_value_kind::carried},
    {"Notes", 10, true, mpx_value_kind::text},
    {"Email Address", 11, true, mpx_value_kind::text},
    {"Work", 20, true, mpx_value_kind::work},
    {"Baseline Work", 21, true, mpx_value_kind::work},
    {"Actual Work", 22, true, mpx_value_kind::work},
    {"Remaining Work", 23, true, mpx_value_kind::work},
    {"Overtime Work", 24, true, mpx_value_kind::work},
    {"Work Variance", 25, true, mpx_value_kind::work},
    {"% Work Complete", 26, true, mpx_value_kind::percentage},
    {"Cost", 30, true, mpx_value_kind::currency},
    {"Baseline Cost", 31, true, mpx_value_kind::currency},
    {"Actual Cost", 32, true, mpx_value_kind::currency},
    {"Remaining Cost", 33, true, mpx_value_kind::currency},
    {"Cost Variance", 34, true, mpx_value_kind::currency},
    {"ID", 40, true, mpx_value_kind::integer},
    {"Max Units", 41, true, mpx_value_kind::percentage},
    {"Standard Rate", 42, true, mpx_value_kind::rate},
    {"Overtime Rate", 43, true, mpx_value_kind::rate},
    {"Cost Per Use", 44, true, mpx_value_kind::currency},
    {"Accrue At", 45, true, mpx_value_kind::accrual},
    {"Overallocated", 46, true, mpx_value_kind::flag},
    {"Peak", 47, true, mpx_value_kind::percentage},
    {"Base Calendar", 48, true, mpx_value_kind::text},
    {"Unique ID", 49, true, mpx_value_kind::integer},
    {"Objects", 50, false, mpx_value_kind::carried},
    {"Linked Fields", 51, false, mpx_value_kind::carried},
}};

} // namespace

// The span covers the whole table and owns nothing, so it is cheap to pass by value.
std::span<const mpx_field> mpx_task_fields() { return mpx_task_field_table; }
std::span<const mpx_field> mpx_resource_fields() { return mpx_resource_field_table; }

// The comparison is exact, with case and blanks: "% Complete" is found in the task table,
// "%Complete" is not. An unknown name gives null, which the caller has to test. Names do not
// repeat within either table, so the order of the rows does not affect the result.
const mpx_field* find_mpx_field(std::span<const mpx_field> table, std::string_view name) {
  for (const auto& field : table) {
    if (field.name == name) {
      return &field;
    }
  }
  return nullptr;
}

// A linear search, as the gaps rule out using the number as an index; 17, for example, lies in a
// gap of both tables and gives null. The pointer leads into the caller's table and is valid as
// long as that table is.
const mpx_field* find_mpx_field(std::span<const mpx_field> table, std::int32_t number) {
  for (const auto& field : table) {
    if (field.number == number) {
      return &field;
    }
  }
  return nullptr;
}

} // namespace mpp
