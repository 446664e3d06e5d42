// The activity-code tables of an XER export: ACTVTYPE, ACTVCODE and
// TASKACTV. Codes named "WBS Level ..." feed the WBS and are not written.

#include "tvx/convert/xer/xer_export_columns.hpp"
#include "tvx/convert/xer/xer_export_tables.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <boost/functional/hash.hpp>

#include <unordered_map>

namespace tvx::xer {
namespace {

// Fills in what the rows of all three tables have in common. The members mask records which
// pointers and values are set, so a caller that adds one, such as codeValue, must also add its
// bit.
Row code_row(ExportContext& context, const XerExportOptions& options, const Project& project,
             const Storepoint& storepoint, const ActivityCode& code) {
  Row row = make_row(context, options);
  row.codeType = &code;
  row.storepoint = &storepoint;
  row.project = &project;
  row.members = member::codeType | member::storepoint | member::project;
  return row;
}

} // namespace

// The match is case-sensitive and includes the last blank: "WBS Level 1" is left out, while "WBS
// Level" and "wbs level 1" are exported. All three tables use this test, so none refers to a code
// that another has dropped.
bool is_exported_code(const ActivityCode& code) { return !code.name().starts_with("WBS Level "); }

bool write_actvtype_table(std::ostream& stream, ExportContext& context, XerExportOptions options,
                          const Project& project, const Storepoint& storepoint) {
  Table table("ACTVTYPE");
  for (const Column* column :
       {&actvtype::actv_code_type_id, &actvtype::actv_short_len, &actvtype::seq_num, &actvtype::actv_code_type,
        &proj_id, &actvtype::wbs_id, &actvtype::actv_code_type_scope}) {
    table.addColumn(*column);
  }
  std::int32_t position = 0;
  for (const ActivityCode& code : storepoint.activityCodes()) {
    // Counted before the filter, so skipped codes leave gaps: with "WBS Level 1", "Area" and
    // "Phase" in the library, Area gets 2 and Phase gets 3.
    ++position;
    if (!is_exported_code(code)) {
      continue;
    }
    Row row = code_row(context, options, project, storepoint, code);
    row.sequence = position;
    row.members |= member::sequence;
    table.rows.push_back(std::move(row));
  }
  return table.write(stream);
}

bool write_actvcode_table(std::ostream& stream, ExportContext& context, XerExportOptions options,
                          const Project& project, const Storepoint& storepoint) {
  Table table("ACTVCODE");
  for (const Column* column :
       {&actvcode::actv_code_id, &actvtype::actv_code_type_id, &proj_id, &actvcode::actv_code_name,
        &actvcode::short_name, &actvcode::parent_actv_code_id, &actvtype::seq_num}) {
    table.addColumn(*column);
  }
  // Counted once for the whole storepoint rather than for each code; the key is the pair of code
  // uuid and value uuid.
  const CodeValueUsageCounts usage = storepoint.codeValueUsageCounts();
  for (const ActivityCode& code : storepoint.activityCodes()) {
    if (!is_exported_code(code)) {
      continue;
    }
    // Numbering restarts with each code. A code with three values gives 1, 2 and 3, and its none
    // value, if written, gets 4.
    std::int32_t position = 0;
    const auto add = [&](const ActivityCodeValue& value) {
      Row row = code_row(context, options, project, storepoint, code);
      row.codeValue = &value;
      row.sequence = ++position;
      row.members |= member::codeValue | member::sequence;
      table.rows.push_back(std::move(row));
    };
    for (const ActivityCodeValue& value : code.values()) {
      add(value);
    }
    // TASKACTV also writes assignments of the none value, so that value needs a row here once an
    // activity uses it. Without any use it is left out.
    const auto none = usage.find(CodeValuePair{code.uuid(), code.noneUuid()});
    if (none != usage.end() && none->second != 0) {
      add(code.noneValue());
    }
  }
  return table.write(stream);
}

bool write_taskactv_table(std::ostream& stream, ExportContext& context, XerExportOptions options,
                          const Project& project, const Storepoint& storepoint) {
  Table table("TASKACTV");
  for (const Column* column : {&task::task_id, &actvtype::actv_code_type_id, &actvcode::actv_code_id, &proj_id}) {
    table.addColumn(*column);
  }
  // The exported codes by uuid: the model keeps assignments in step with
  // the library, but a pair without its code is skipped all the same.
  std::unordered_map<boost::uuids::uuid, const ActivityCode*, boost::hash<boost::uuids::uuid>> exported;
  for (const ActivityCode& code : storepoint.activityCodes()) {
    if (is_exported_code(code)) {
      // The map and the rows keep pointers to the storepoint's codes, so the storepoint must not
      // change before the table is written.
      exported.emplace(code.uuid(), &code);
    }
  }
  for (const auto& activity : storepoint.activities()) {
    // Without an exported code no assignment can give a row, so the activities need not be
    // searched; the table is still written below.
    if (exported.empty()) {
      break;
    }
    for (const auto& [codeUuid, valueUuid] : storepoint.getAssignedCodes(activity->getUuid())) {
      const auto found = exported.find(codeUuid);
      if (found == exported.end()) {
        // Assignments of "WBS Level ..." codes end here as well, since those codes were never put
        // in the map.
        continue;
      }
      const ActivityCode* code = found->second;
      // The none value is recognised by its uuid and taken from the code itself; other uuids are
      // looked up among the code's values. An assignment whose value is not found gives no row.
      const ActivityCodeValue* value = valueUuid == code->noneUuid() ? &code->noneValue() : code->getValue(valueUuid);
      if (!value) {
        continue;
      }
      Row row = code_row(context, options, project, storepoint, *code);
      row.activity = activity.get();
      row.codeValue = value;
      row.members |= member::activity | member::codeValue;
      table.rows.push_back(std::move(row));
    }
  }
  return table.write(stream);
}

} // namespace tvx::xer
