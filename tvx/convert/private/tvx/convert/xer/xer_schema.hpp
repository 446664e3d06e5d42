#pragma once

// The schemas of the XER tables that are staged in SQLite.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tvx {

// Declared SQL type of a staged column.
enum class XerColumnType : std::int32_t { None = 0, Integer = 1, Real = 2, Text = 3, Blob = 4 };

enum class XerColumnConstraint : std::int32_t { None = 0, PrimaryKey = 1, NotNull = 2, Unique = 3 };

struct XerColumnSpec {
  XerColumnType type = XerColumnType::None;
  XerColumnConstraint constraint = XerColumnConstraint::None;

  friend bool operator==(const XerColumnSpec&, const XerColumnSpec&) = default;
};

struct XerColumn {
  std::string_view name;
  XerColumnSpec spec;
};

// One table schema. Names point at constant text or, for tables and columns
// taken from a file, into that file's text, which must outlive the schema.
// Columns keep their schema order (the order of CREATE TABLE); names compare
// bytewise.
class SupportedTable {
public:
  SupportedTable() = default;
  explicit SupportedTable(std::string_view name) : name_(name) {}
  SupportedTable(std::string_view name, std::vector<XerColumn> columns);

  std::string_view name() const noexcept { return name_; }
  const std::vector<XerColumn>& columns() const noexcept { return columns_; }
  // The column of exactly this name, or null.
  const XerColumn* findColumn(std::string_view name) const;
  // Appends a column; false (and nothing changes) when the name is present.
  bool addColumn(XerColumn column);

private:
  std::string_view name_;
  std::vector<XerColumn> columns_;
  std::unordered_map<std::string_view, std::size_t> positions_;
};

// The eleven tables the import reads, in creation order: PROJECT, PROJWBS,
// TASK, ACTVTYPE, ACTVCODE, TASKACTV, CALENDAR, TASKPRED, RSRC, RSRCRATE,
// TASKRSRC. Built once, never changed.
const std::vector<SupportedTable>& supported_xer_tables();

// The supported tables with only the columns some importer reads, in the
// same order: what the import stages. Built once, never changed.
const std::vector<SupportedTable>& imported_xer_tables();

// The table of exactly this name in the list, or null.
const SupportedTable* find_xer_table(const std::vector<SupportedTable>& tables, std::string_view name);

// The text of one column definition of CREATE TABLE: the name as a quoted
// identifier, then " INTEGER", " REAL", " TEXT" or " BLOB", then
// " PRIMARY KEY", " NOT NULL" or " UNIQUE" as the column definition asks.
std::string column_definition(std::string_view name, XerColumnSpec spec);

// Whether a table or column name read from a file may become an SQL name:
// a letter or underscore, then letters, digits and underscores (ASCII).
bool is_plain_xer_name(std::string_view name);

} // namespace tvx
