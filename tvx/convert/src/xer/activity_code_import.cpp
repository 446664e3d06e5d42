/*
 * Brings activity code types, their values and the tasks holding them into a storepoint. One
 * CodeImport runs over the project's types and then the global ones: each type row finds or makes
 * a code, its values are made or found again, and the holders of each value are collected. The
 * assignment rows are read once, at the first value that needs them, and grouped by type and
 * value. The collected assignments go into the storepoint in a single call at the end. Tasks are
 * resolved through the maps of the activities import, which must have run before.
 */
#include "tvx/convert/xer/activity_code_import.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/select_columns.hpp"
#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/convert/sqlite/sqlite_row_scan.hpp"
#include "tvx/convert/xer/flat_id_map.hpp"
#include "tvx/convert/xer/rows_by_slot.hpp"
#include "tvx/convert/xer/xer_clean_text.hpp"
#include "tvx/convert/xer/xer_import_context.hpp"
#include "tvx/convert/xer/xer_import_maps.hpp"
#include "tvx/convert/xer/xer_kept_assignments.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_code/code_assignment.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/core/values/user_defined_field.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <tuple>
#include <string>
#include <unordered_map>
#include <vector>

namespace tvx {
namespace {

using boost::uuids::uuid;

constexpr std::string_view project_types_query =
    "SELECT actv_code_type_id, actv_code_type, actv_short_len FROM ACTVTYPE WHERE proj_id=? ORDER BY seq_num ASC;";
// Single quotes: the staging database takes double-quoted tokens as names.
constexpr std::string_view global_types_query =
    "SELECT actv_code_type_id, actv_code_type, actv_short_len FROM ACTVTYPE WHERE actv_code_type_scope='AS_Global' "
    "ORDER BY seq_num ASC;";
// Run once per type row. Of two values with the same name, the one with the lower seq_num is
// offered first and so gets the plain name.
constexpr std::string_view values_query =
    "SELECT actv_code_id, actv_code_name, short_name FROM ACTVCODE WHERE actv_code_type_id=? ORDER BY seq_num ASC;";
// In rowid order, with the proj_id index or (in a file of one project)
// without it: scanned (which checks the order) or by the query.
constexpr SelectColumns code_assignment_columns{"actv_code_type_id", "actv_code_id", "task_id"};
constexpr std::string_view code_assignments_source = "TASKACTV WHERE proj_id=?";
constexpr std::string_view code_assignments_in_order = "TASKACTV WHERE proj_id=? ORDER BY rowid";

// One TASKACTV row of the project: the task holds the type's value.
struct CodeAssignmentRow {
  std::int32_t typeId;
  std::int32_t valueId;
  // Empty when the row gives no task id. The row still takes its place in the group, and
  // readAssignments passes over it.
  std::optional<std::int32_t> taskId;
  // The row's (type, value) group, numbered from 1.
  std::uint32_t group;
};

// A (type, value) pair as one key.
std::uint64_t code_value_key(std::int32_t typeId, std::int32_t valueId) {
  // Type 2 and value 5 give 2 * 2^32 + 5 = 8589934597. The casts to 32 bits come first because a
  // negative value id, widened directly, would fill the upper half with ones and hide the type.
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(typeId)) << 32 | static_cast<std::uint32_t>(valueId);
}

// The open-addressing table spreads the key's bits itself.
struct CodeValueKeyHash {
  std::size_t operator()(std::uint64_t key) const { return static_cast<std::size_t>(key); }
};

// True for an empty text as well.
bool is_blank(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

// The uuid of the field of that name in the library, adding it when absent.
template <typename Add>
uuid field_named(const UserDefinedFieldLibrary& library, std::string_view name, UserDefinedFieldType type,
                 Add add) {
  // Only the name is compared: a field of that name is taken whatever its type.
  for (const auto& [id, field] : library) {
    if (field.name() == name) {
      return id;
    }
  }
  const UserDefinedField field{std::string(name), type};
  add(field);
  return field.uuid();
}

// What one code gets besides its values, written back once per code type
// (writing the code back after each value would copy it once per value).
struct PendingFieldValues {
  // Empty when the type row has no length or the pass makes no values; the code's length field is
  // then left alone.
  std::optional<double> shortLength;
  // (value uuid, field uuid, text)
  std::vector<std::tuple<uuid, uuid, std::string>> valueTexts;

  bool empty() const { return !shortLength && valueTexts.empty(); }
};

// The same object serves both passes, so the assignment rows read and the names tried carry over
// from the project's types to the global ones. It keeps references to the storepoint, the database
// and the maps, which must outlive it.
class CodeImport {
public:
  CodeImport(Storepoint& storepoint, SqliteDatabase& database, std::int32_t projectId,
             const XerTaskIdToUuid& taskIdToUuid, const XerTaskIdToActivity& taskIdToActivity,
             XerCodeValuesById& codeValuesById, const std::optional<XerKeptAssignments>& keptAssignments)
      : storepoint_(storepoint), database_(database), projectId_(projectId), taskIdToUuid_(taskIdToUuid),
        taskIdToActivity_(taskIdToActivity), codeValuesById_(codeValuesById), keptAssignments_(keptAssignments) {}

  // Every type row of the statement; with makeValues false the values are
  // not made, only their assignments read.
  bool pass(SqliteStatement& types, bool makeValues);

  const std::vector<CodeAssignment>& assignments() const { return assignments_; }

private:
  // Per code: the next blank run and the next number to try per name, so
  // that many refused names cost one try each.
  struct NameProbes {
    // Starts at one blank, so a value without a name is never offered under an empty one.
    std::size_t blanks = 1;
    std::unordered_map<std::string, std::uint64_t> numbers;
  };

  bool importValues(const ActivityCode& code, std::int32_t typeId, bool makeValues, PendingFieldValues& pending);
  std::optional<uuid> addValue(const uuid& code, const std::string& name, const std::string& shortName,
                               PendingFieldValues& pending);
  // False when the storepoint refuses the value. addValue then tries another name with the same
  // uuid, which stays the value's identity whatever name it ends up with.
  bool tryAdd(const uuid& code, const std::string& name, const uuid& value) {
    return storepoint_.addNewValue(code, ActivityCodeValue(name, value));
  }
  bool readAssignments(const uuid& code, const uuid& value, std::int32_t typeId, std::int32_t valueId);
  bool readAssignmentRows();
  void addAssignmentRow(const SqliteRowValues& row, std::vector<CodeAssignmentRow>& read, std::uint32_t& groups);
  void addAssignment(std::int32_t type, std::int32_t value, std::optional<std::int32_t> task,
                     std::vector<CodeAssignmentRow>& read, std::uint32_t& groups);
  void writeBack(const uuid& code, const PendingFieldValues& pending);

  uuid shortLengthField() {
    return field_named(storepoint_.codeUserDefinedFields(), xer_short_length_field, UserDefinedFieldType::Number,
                       [this](const UserDefinedField& f) { storepoint_.addCodeUserDefinedField(f); });
  }
  uuid valueField(std::string_view name) {
    return field_named(storepoint_.codeValueUserDefinedFields(), name, UserDefinedFieldType::Text,
                       [this](const UserDefinedField& f) { storepoint_.addCodeValueUserDefinedField(f); });
  }

  Storepoint& storepoint_;
  SqliteDatabase& database_;
  std::int32_t projectId_;
  const XerTaskIdToUuid& taskIdToUuid_;
  const XerTaskIdToActivity& taskIdToActivity_;
  // Filled by a pass that makes values, and read by one that does not, to find the values made
  // before.
  XerCodeValuesById& codeValuesById_;
  // The TASKACTV rows staging kept out of the database, when it did.
  const std::optional<XerKeptAssignments>& keptAssignments_;
  // Keyed by the code, not by the type row: two type rows with the same name share one code, and
  // so its taken names.
  std::unordered_map<uuid, NameProbes, boost::hash<uuid>> probes_;
  std::vector<CodeAssignment> assignments_;
  // The project's assignment rows grouped by type and value, each group's
  // in file order: read once, at the first value. Group g (numbered from 1
  // by its first row) holds [groupStart_[g], groupStart_[g + 1]).
  std::vector<CodeAssignmentRow> assignmentRows_;
  // Gives a (type, value) pair its group number; 0 marks a pair not numbered yet.
  FlatIdMap<std::uint64_t, std::uint32_t, CodeValueKeyHash> groupOf_;
  std::vector<std::uint32_t> groupStart_;
  bool assignmentsRead_ = false;
};

bool CodeImport::pass(SqliteStatement& types, bool makeValues) {
  for (;;) {
    const SqliteStep step = types.step();
    if (step == SqliteStep::Done) {
      return true;
    }
    if (step == SqliteStep::Error) {
      TVX_LOG_ERROR("SQLITE3 error getting activity code row");
      return false;
    }
    const std::string type_name = xer_clean_text(types, 1).value_or(std::string());
    const std::int32_t type_id = column_int(types, 0).value_or(0);
    // Types are matched by their cleaned name, so a type whose name the storepoint already has
    // adds its values to that code.
    const ActivityCode* code = storepoint_.getActivityCodeByName(type_name);
    if (!code && makeValues) {
      const uuid id = generate_uuid();
      storepoint_.addActivityCode(ActivityCode(type_name, id));
      code = storepoint_.findActivityCode(id);
    }
    // Without makeValues, a type the storepoint has no code for is left out together with its
    // assignments.
    if (!code) {
      continue;
    }
    // Copied now, since importValues changes the storepoint that code points into.
    const uuid code_id = code->uuid();
    PendingFieldValues pending;
    if (makeValues) {
      if (const auto length = column_int(types, 2)) {
        pending.shortLength = static_cast<double>(*length);
      }
    }
    const bool read = importValues(*code, type_id, makeValues, pending);
    // Runs before the result is checked, so that values made before a read error still get their
    // texts.
    writeBack(code_id, pending);
    if (!read) {
      return false;
    }
  }
}

bool CodeImport::importValues(const ActivityCode& code, std::int32_t typeId, bool makeValues,
                              PendingFieldValues& pending) {
  const uuid code_id = code.uuid();
  SqliteStatement values = database_.prepare(values_query);
  // A statement that cannot be prepared costs only this type's values: returning true lets the
  // pass go on with the next type.
  if (!values) {
    TVX_LOG_ERROR("Could not select activity code assignments. Skipping: {}", database_.errorMessage());
    return true;
  }
  values.bindInt(1, typeId);
  for (;;) {
    const SqliteStep step = values.step();
    if (step == SqliteStep::Done) {
      return true;
    }
    if (step == SqliteStep::Error) {
      TVX_LOG_ERROR("SQLITE3 error getting activity code value row");
      return false;
    }
    const std::int32_t value_id = column_int(values, 0).value_or(0);
    std::optional<uuid> value;
    if (makeValues) {
      NameProbes& probes = probes_[code_id];
      std::string name = xer_clean_text(values, 1).value_or(std::string());
      if (name.empty()) {
        // The shortest run of blanks no value of the code has yet.
        const ActivityCode* current = storepoint_.findActivityCode(code_id);
        // With values of one and two blanks present, the count stops at 3. It is kept for the
        // code, so the next unnamed value starts there and moves on to 4 if 3 is taken.
        while (current && current->hasValue(std::string(probes.blanks, ' '))) {
          ++probes.blanks;
        }
        name.assign(probes.blanks, ' ');
      }
      value = addValue(code_id, name, xer_clean_text(values, 2).value_or(std::string()), pending);
      // A value no name was found for gets no entry and no assignments.
      if (value) {
        codeValuesById_[value_id] = {code_id, *value};
      }
    } else if (const auto found = codeValuesById_.find(value_id);
               found != codeValuesById_.end() && found->second.first == code_id) {
      // Taken only when the id was recorded for this very code; any other value is skipped with
      // its assignments.
      value = found->second.second;
    }
    if (value && !readAssignments(code_id, *value, typeId, value_id)) {
      return false;
    }
  }
}

// Offers the name, then the name with the short name, then numbered names: "Red" with the short
// name "R" is tried as "Red", "Red R", "Red1", "Red2". Any name but the first is a renaming, and
// the name from the file is then kept in a field of the value. Returns nothing when all tries are
// refused.
std::optional<uuid> CodeImport::addValue(const uuid& code, const std::string& name, const std::string& shortName,
                                         PendingFieldValues& pending) {
  const uuid value = generate_uuid();
  bool renamed = false;
  if (!tryAdd(code, name, value)) {
    renamed = true;
    std::string candidate = fmt::format("{} {}", name, shortName);
    bool added = tryAdd(code, candidate, value);
    const ActivityCode* current = storepoint_.findActivityCode(code);
    // As far as refusals come from taken names, a code with 3 values can block at most 3 different
    // candidates, so 5 tries are enough. The bound also ends the loops when the storepoint refuses
    // for another reason.
    const std::size_t limit = (current ? current->values().size() : 0) + 2;
    // A blank candidate grows by one blank per try and so stays blank, where a number would turn
    // it into visible text.
    if (!added && is_blank(candidate)) {
      for (std::size_t tries = 0; !added && tries < limit; ++tries) {
        candidate += ' ';
        added = tryAdd(code, candidate, value);
      }
    } else if (!added) {
      added = tryAdd(code, name, value);
      // The counter lasts for all values of that name in the code. If "Red", "Red R" and "Red1"
      // are taken, the next "Red" with short name "R" goes straight to "Red2".
      std::uint64_t& next = probes_[code].numbers[name];
      // A new counter is 0 and is raised so that numbering begins at 1.
      next = std::max<std::uint64_t>(next, 1);
      for (std::size_t tries = 0; !added && tries < limit; ++tries) {
        added = tryAdd(code, fmt::format("{}{}", name, next++), value);
      }
    }
    if (!added) {
      TVX_LOG_WARN("XER import: no name found for the value '{}' of an activity code (skipping)", name);
      return std::nullopt;
    }
  }
  if (renamed) {
    pending.valueTexts.emplace_back(value, valueField(xer_original_name_field), name);
  }
  if (!shortName.empty()) {
    pending.valueTexts.emplace_back(value, valueField(xer_short_name_field), shortName);
  }
  return value;
}

void CodeImport::addAssignmentRow(const SqliteRowValues& row, std::vector<CodeAssignmentRow>& read,
                                  std::uint32_t& groups) {
  const auto type = value_stored_int(row[0]);
  const auto value = value_stored_int(row[1]);
  // Without both ids a row belongs to no group and is dropped; a missing task id is let through.
  if (type && value) {
    addAssignment(*type, *value, value_int(row[2]), read, groups);
  }
}

void CodeImport::addAssignment(std::int32_t type, std::int32_t value, std::optional<std::int32_t> task,
                               std::vector<CodeAssignmentRow>& read, std::uint32_t& groups) {
  // A pair seen for the first time reads as 0 and gets the next number: the pairs (2,5), (2,6),
  // (2,5) get the groups 1, 2, 1.
  std::uint32_t& group = groupOf_[code_value_key(type, value)];
  if (group == 0) {
    group = ++groups;
  }
  read.push_back(CodeAssignmentRow{type, value, task, group});
}

bool CodeImport::readAssignmentRows() {
  // The rows in file order.
  std::vector<CodeAssignmentRow> read;
  std::uint32_t groups = 0;
  const auto visit = [&](const SqliteRowValues& row) { addAssignmentRow(row, read, groups); };
  const std::int32_t parameters[] = {projectId_};
  if (keptAssignments_) {
    // Kept by staging: the project's rows in file order, as the scan reads.
    for (const XerKeptAssignment& row : *keptAssignments_) {
      if (row.project == projectId_) {
        addAssignment(row.typeId, row.valueId, row.taskId, read, groups);
      }
    }
  } else if (scan_rows(database_, code_assignment_columns.names, code_assignments_source, parameters,
                       SqliteRowOrder::Rowid, visit) != SqliteRowScanResult::Scanned) {
    // Row by row, from the start.
    read.clear();
    // A scan that stopped may have handed over rows already. The counter and the map start over
    // together with the rows; otherwise those rows would count twice and the numbers would not
    // match.
    groups = 0;
    groupOf_ = {};
    SqliteStatement rows = database_.prepare(select_query(code_assignment_columns, code_assignments_in_order));
    if (!rows) {
      // Nothing is read in this case, and groupOf_ is empty, so each value simply finds no
      // holders.
      return true;
    }
    rows.bindInt(1, projectId_);
    for (;;) {
      const SqliteStep step = rows.step();
      if (step == SqliteStep::Done) {
        break;
      }
      if (step == SqliteStep::Error) {
        TVX_LOG_ERROR("SQLITE3 error getting activity code value assignments row");
        return false;
      }
      addAssignmentRow(SqliteRowValues(rows), read, groups);
    }
  }
  // Grouped by counting, which keeps each group's file order.
  RowsBySlot<CodeAssignmentRow> grouped =
      rows_by_slot(read, groups + 1, [](const CodeAssignmentRow& row) { return row.group; });
  // Slot 0 stays empty because groups start at 1. For groups 1, 2, 1 the starts are 0, 0, 2, 3:
  // group 1 is [0, 2) and group 2 is [2, 3).
  groupStart_ = std::move(grouped.starts);
  assignmentRows_ = std::move(grouped.rows);
  return true;
}

bool CodeImport::readAssignments(const uuid& code, const uuid& value, std::int32_t typeId, std::int32_t valueId) {
  if (!assignmentsRead_) {
    assignmentsRead_ = true;
    if (!readAssignmentRows()) {
      return false;
    }
  }
  const std::uint32_t* group = groupOf_.find(code_value_key(typeId, valueId));
  // No group means that no row of the project names this value, which is no error.
  if (!group) {
    return true;
  }
  const auto first = assignmentRows_.begin() + groupStart_[*group];
  const auto last = assignmentRows_.begin() + groupStart_[*group + 1];
  for (auto row = first; row != last; ++row) {
    // A code's holders lie anywhere in the file: those of rows ahead start
    // loading (see prefetch_task_activity).
    if (last - row > static_cast<std::ptrdiff_t>(xer_task_slots_ahead)) {
      if (const auto& ahead = row[xer_task_slots_ahead].taskId) {
        taskIdToActivity_.prefetch(*ahead);
      }
    }
    if (last - row > static_cast<std::ptrdiff_t>(xer_task_activities_ahead)) {
      if (const auto& ahead = row[xer_task_activities_ahead].taskId) {
        prefetch_task_activity(taskIdToActivity_, *ahead);
      }
    }
    if (!row->taskId) {
      continue;
    }
    // A task the activities import stored here is taken as stored; any
    // other is looked up by its uuid, which the warning names.
    if (Activity* const* built = taskIdToActivity_.find(*row->taskId);
        built && (*built)->getStorepoint() == &storepoint_) {
      assignments_.push_back(CodeAssignment{(*built)->getUuid(), code, value});
      continue;
    }
    const uuid* activity = taskIdToUuid_.find(*row->taskId);
    // A task with no uuid in the map is skipped without a message; one whose uuid has no activity
    // here is logged below.
    if (!activity) {
      continue;
    }
    if (!storepoint_.getActivity(*activity)) {
      TVX_LOG_WARN("Could not look up activity '{}' for code assignment in XER Import",
                   cached_uuid_to_string(*activity));
      continue;
    }
    assignments_.push_back(CodeAssignment{*activity, code, value});
  }
  return true;
}

void CodeImport::writeBack(const uuid& code, const PendingFieldValues& pending) {
  // A pass that makes no values has nothing pending, so it never rewrites a code.
  if (pending.empty()) {
    return;
  }
  const ActivityCode* stored = storepoint_.findActivityCode(code);
  if (!stored) {
    return;
  }
  const uuid length_field = pending.shortLength ? shortLengthField() : uuid{};
  // All changes go into this copy, and the stored code is replaced once they are complete.
  ActivityCode updated = *stored;
  if (pending.shortLength) {
    updated.setCodeUserDefinedValue(length_field, *pending.shortLength);
  }
  for (const auto& [value, field, text] : pending.valueTexts) {
    updated.setUserDefinedValue(value, field, text);
  }
  storepoint_.updateActivityCode(updated);
}

} // namespace

// With skipGlobalCodes the global types are still read, but only to assign tasks to values already
// made for codes the storepoint has. A type query that cannot be prepared is logged and leaves the
// result true; only a failed pass makes it false.
bool importActivityCodes(const XerImportContext& context, bool skipGlobalCodes) {
  Storepoint& storepoint = context.storepoint;
  SqliteDatabase& database = context.database;
  CodeImport import(storepoint, database, context.projectId, context.maps.taskIdToUuid, context.maps.taskIdToActivity,
                    context.maps.codeValuesById, context.maps.keptAssignments);
  bool ok = true;
  SqliteStatement project_types = database.prepare(project_types_query);
  if (!project_types) {
    TVX_LOG_ERROR("Could not select project activity codes: {}", database.errorMessage());
  } else {
    project_types.bindInt(1, context.projectId);
    ok = import.pass(project_types, true);
    project_types.finalize();
    SqliteStatement global_types = database.prepare(global_types_query);
    if (!global_types) {
      TVX_LOG_ERROR("Could not select global activity codes: {}", database.errorMessage());
    } else {
      // The pass stands before ok, so the global types are read even when the project's pass
      // failed; the other way round, && would skip them.
      ok = import.pass(global_types, !skipGlobalCodes) && ok;
    }
  }
  // Reached after a failed pass too, so the assignments collected up to the error are kept.
  storepoint.addCodeAssignments(import.assignments());
  return ok;
}

} // namespace tvx
