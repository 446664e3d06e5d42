/*
 * Holds the tables and columns the converter knows, as lists built once on first use, and turns
 * column specs into SQLite column definitions. The full list is written out by hand; a second is
 * derived from it by leaving out the columns of a short exclusion list, so a change to the first
 * carries over to the second. A table keeps its columns in order beside an index from name to
 * position, and both grow through one method so that they agree. Lookups answer with pointers into
 * these lists, or null for an unknown name.
 */
#include "tvx/convert/xer/xer_schema.hpp"

#include "tvx/convert/sqlite/sqlite_database.hpp"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace tvx {
namespace {

// Takes the defaults of XerColumnSpec, so changing those defaults changes each column marked
// untyped below.
constexpr XerColumnSpec untyped{};
// SQLite's INTEGER affinity turns the text "40" into the number 40 but keeps 7.5 as a real, so
// hour counts declared this way lose no fraction.
constexpr XerColumnSpec integer{XerColumnType::Integer, XerColumnConstraint::None};
// In an ordinary SQLite table an INTEGER PRIMARY KEY is the rowid itself: a lookup by it needs no
// separate index, a second row with the same value conflicts, and a null is replaced by a new
// number.
constexpr XerColumnSpec integer_key{XerColumnType::Integer, XerColumnConstraint::PrimaryKey};
constexpr XerColumnSpec real{XerColumnType::Real, XerColumnConstraint::None};
// TEXT affinity keeps a name made of digits as written: "007" stays text, where an INTEGER column
// would store 7.
constexpr XerColumnSpec text{XerColumnType::Text, XerColumnConstraint::None};

// Lets the schemas below be written as braced name and spec pairs. The elements of an initializer
// list live only for the call, hence the copy into a vector.
SupportedTable table(std::string_view name, std::initializer_list<XerColumn> columns) {
  return SupportedTable(name, std::vector<XerColumn>(columns));
}

// Columns get their positions in the order written here, so inserting one in the middle moves
// those after it.
std::vector<SupportedTable> build_supported_tables() {
  std::vector<SupportedTable> tables;
  tables.push_back(table("PROJECT", {{"proj_id", integer_key},
                                     {"proj_short_name", text},
                                     {"last_recalc_date", untyped},
                                     {"plan_start_date", untyped},
                                     {"clndr_id", integer}}));
  tables.push_back(table("PROJWBS", {{"wbs_id", integer_key},
                                     {"wbs_name", text},
                                     {"proj_id", integer},
                                     {"proj_node_flag", untyped},
                                     {"seq_num", integer},
                                     {"parent_wbs_id", integer}}));
  tables.push_back(table("TASK", {{"task_id", integer_key},
                                  {"proj_id", integer},
                                  {"wbs_id", integer},
                                  {"clndr_id", integer},
                                  {"complete_pct_type", untyped},
                                  {"task_type", untyped},
                                  {"duration_type", untyped},
                                  {"status_code", untyped},
                                  {"task_code", untyped},
                                  {"task_name", text},
                                  {"total_float_hr_cnt", integer},
                                  {"free_float_hr_cnt", integer},
                                  {"remain_drtn_hr_cnt", integer},
                                  {"target_drtn_hr_cnt", integer},
                                  {"cstr_date", untyped},
                                  {"act_start_date", untyped},
                                  {"act_end_date", untyped},
                                  {"late_start_date", untyped},
                                  {"late_end_date", untyped},
                                  {"early_start_date", untyped},
                                  {"early_end_date", untyped},
                                  {"restart_date", untyped},
                                  {"reend_date", untyped},
                                  {"cstr_type", untyped},
                                  {"guid", untyped},
                                  {"target_start_date", untyped},
                                  {"target_end_date", untyped},
                                  {"phys_complete_pct", untyped}}));
  // The key need not come first: the constraint belongs to the column, not to its position.
  tables.push_back(table("ACTVTYPE", {{"proj_id", integer},
                                      {"actv_code_type_id", integer_key},
                                      {"actv_code_type", untyped},
                                      {"actv_short_len", untyped},
                                      {"seq_num", integer},
                                      {"actv_code_type_scope", untyped}}));
  tables.push_back(table("ACTVCODE", {{"proj_id", integer},
                                      {"actv_code_id", integer_key},
                                      {"actv_code_name", text},
                                      {"short_name", text},
                                      {"actv_code_type_id", integer},
                                      {"seq_num", integer}}));
  // No column is a key, so each id may repeat from row to row: a task can carry several codes.
  tables.push_back(table("TASKACTV", {{"proj_id", integer},
                                      {"task_id", integer},
                                      {"actv_code_type_id", integer},
                                      {"actv_code_id", integer}}));
  tables.push_back(table("CALENDAR", {{"clndr_id", integer_key},
                                      {"base_clndr_id", integer},
                                      {"default_flag", untyped},
                                      {"clndr_name", text},
                                      {"clndr_data", text},
                                      {"day_hr_cnt", integer},
                                      {"clndr_type", untyped}}));
  // Neither end of a link is a key, so one task can have many predecessors and precede many
  // others.
  tables.push_back(table("TASKPRED", {{"proj_id", integer},
                                      {"task_id", integer},
                                      {"pred_task_id", integer},
                                      {"pred_proj_id", integer},
                                      {"pred_type", untyped},
                                      {"lag_hr_cnt", integer}}));
  tables.push_back(table("RSRC", {{"rsrc_id", integer_key},
                                  {"rsrc_seq_num", integer},
                                  {"rsrc_name", text},
                                  {"rsrc_short_name", text},
                                  {"def_qty_per_hr", real},
                                  {"cost_qty_type", untyped},
                                  {"active_flag", untyped},
                                  {"auto_compute_acts_flag", untyped},
                                  {"def_cost_qty_link_flag", untyped},
                                  {"rsrc_type", untyped}}));
  // With rsrc_id as the key, there is room for one rate row per resource.
  tables.push_back(table("RSRCRATE", {{"rsrc_id", integer_key},
                                      {"cost_per_qty", real},
                                      {"max_qty_per_hr", real}}));
  tables.push_back(table("TASKRSRC", {{"proj_id", integer},
                                      {"task_id", integer},
                                      {"rsrc_id", integer},
                                      {"remain_qty", real},
                                      {"target_qty", real},
                                      {"remain_qty_per_hr", real},
                                      {"target_qty_per_hr", real},
                                      {"target_cost", real}}));
  tables.push_back(table("UDFTYPE", {{"udf_type_id", integer_key},
                                     {"table_name", untyped},
                                     {"udf_type_label", text},
                                     {"logical_data_type", untyped}}));
  tables.push_back(table("UDFVALUE", {{"udf_type_id", integer},
                                      {"fk_id", integer},
                                      {"proj_id", integer},
                                      {"udf_date", untyped},
                                      {"udf_number", real},
                                      {"udf_text", text}}));
  return tables;
}

// The columns of the schemas that no importer reads. A TASK row's six are a
// fifth of its values, which the import's staging spares converting,
// storing and skipping over on every read of the row.
struct UnreadColumn {
  std::string_view table;
  std::string_view column;
};
// Both names must match the schemas above exactly, case included: an entry that matches nothing
// leaves nothing out and raises no error. Before an importer starts to read one of these columns,
// its entry has to go, or findColumn on the imported list answers null for it.
constexpr UnreadColumn unread_columns[] = {
    {"TASK", "complete_pct_type"}, {"TASK", "duration_type"},     {"TASK", "status_code"},
    {"TASK", "total_float_hr_cnt"}, {"TASK", "target_start_date"}, {"TASK", "target_end_date"},
};

} // namespace

// Adds through addColumn so that each name is indexed. Its result is ignored, so of two columns
// with the same name the first stays and the second is dropped silently.
SupportedTable::SupportedTable(std::string_view name, std::vector<XerColumn> columns) : name_(name) {
  columns_.reserve(columns.size());
  for (const XerColumn& column : columns) {
    addColumn(column);
  }
}

// The pointer leads into columns_, so an addColumn that makes the vector grow leaves it dangling.
const XerColumn* SupportedTable::findColumn(std::string_view name) const {
  const auto found = positions_.find(name);
  return found == positions_.end() ? nullptr : &columns_[found->second];
}

// The position is recorded before the column is stored, while the vector's size is still the index
// the column will get: 0 for the first, 1 for the second. emplace leaves an existing entry alone,
// so a repeated name returns false and changes neither container.
bool SupportedTable::addColumn(XerColumn column) {
  if (!positions_.emplace(column.name, columns_.size()).second) {
    return false;
  }
  columns_.push_back(column);
  return true;
}

// The language guards the first call's initialization against concurrent calls. The list is
// constant afterwards, so pointers into it hold until statics are destroyed at exit.
const std::vector<SupportedTable>& supported_xer_tables() {
  static const std::vector<SupportedTable> tables = build_supported_tables();
  return tables;
}

// TASK shrinks from 28 columns to 22; the other tables keep theirs. Positions shift with it:
// task_type is at 5 in the full list and at 4 here, so an index taken from one list must not be
// used with the other.
const std::vector<SupportedTable>& imported_xer_tables() {
  static const std::vector<SupportedTable> tables = [] {
    std::vector<SupportedTable> imported;
    for (const SupportedTable& table : supported_xer_tables()) {
      // The reference stays valid while columns are added, because imported grows again only on
      // the next pass.
      SupportedTable& kept = imported.emplace_back(table.name());
      for (const XerColumn& column : table.columns()) {
        const bool unread = std::any_of(std::begin(unread_columns), std::end(unread_columns),
                                        [&](const UnreadColumn& unread) {
                                          return unread.table == table.name() && unread.column == column.name;
                                        });
        if (!unread) {
          kept.addColumn(column);
        }
      }
    }
    return imported;
  }();
  return tables;
}

// Names compare exactly, so "task" does not find TASK. The result points into the caller's vector
// and must not outlive it, which rules out passing a temporary.
const SupportedTable* find_xer_table(const std::vector<SupportedTable>& tables, std::string_view name) {
  const auto found =
      std::find_if(tables.begin(), tables.end(), [name](const SupportedTable& t) { return t.name() == name; });
  return found == tables.end() ? nullptr : &*found;
}

// Type comes before constraint, as SQLite's grammar wants: task_id with integer_key ends in
// INTEGER PRIMARY KEY. A caller that needs only the type passes the constraint None, as connect
// does when it declares its virtual table.
std::string column_definition(std::string_view name, XerColumnSpec spec) {
  std::string definition = quote_sql_identifier(name);
  switch (spec.type) {
  case XerColumnType::Integer:
    definition += " INTEGER";
    break;
  case XerColumnType::Real:
    definition += " REAL";
    break;
  case XerColumnType::Text:
    definition += " TEXT";
    break;
  case XerColumnType::Blob:
    definition += " BLOB";
    break;
  // Without a declared type, SQLite stores values in the column unconverted.
  case XerColumnType::None:
    break;
  }
  switch (spec.constraint) {
  case XerColumnConstraint::PrimaryKey:
    definition += " PRIMARY KEY";
    break;
  case XerColumnConstraint::NotNull:
    definition += " NOT NULL";
    break;
  case XerColumnConstraint::Unique:
    definition += " UNIQUE";
    break;
  case XerColumnConstraint::None:
    break;
  }
  return definition;
}

// Accepts an ASCII letter or underscore followed by letters, digits or underscores: TASK_2 passes,
// 2TASK and "a b" do not. The ranges are compared directly, so the locale has no say and the bytes
// of a non-ASCII UTF-8 letter fail.
bool is_plain_xer_name(std::string_view name) {
  // Both front() and begin() + 1 below need at least one character.
  if (name.empty()) {
    return false;
  }
  const auto is_letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!is_letter(name.front())) {
    return false;
  }
  return std::all_of(name.begin() + 1, name.end(), [&](char c) { return is_letter(c) || (c >= '0' && c <= '9'); });
}

} // namespace tvx
