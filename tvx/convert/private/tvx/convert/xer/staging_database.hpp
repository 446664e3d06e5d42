#pragma once

// Staging of an XER file in SQLite: the tables of the file are loaded into a
// database, which the table importers then read with SQL queries.

#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/convert/xer/xer_schema.hpp"
#include "tvx/convert/xer/xer_import_options.hpp"
#include "tvx/convert/xer/xer_user_error.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

class XerBindingCheck;

// The rows of a keyless table one insert statement stores.
inline constexpr std::size_t xer_staging_batch_rows = 32;

// Which tables are staged.
enum class XerScope {
  // Only the supported tables, with their schema columns.
  SupportedTables = 0,
  // Every table and column the file names (a developer's view of a file).
  // Names that are not plain identifiers are skipped.
  AllTables = 1,
  // The supported tables with only the columns an importer reads (the
  // import): the fields of the others are not staged.
  ImportedColumns = 2,
  // As ImportedColumns, but while the check (which must be given) keeps
  // TASK's dates (XerBindingCheck::takeTaskDates) they are not stored: the
  // rows' date columns are added and filled from the text only when the
  // check must read TASK back. Without a check, as ImportedColumns.
  ImportedColumnsDatesKept = 3,
  // As ImportedColumnsDatesKept, and TASKPRED's and TASKACTV's rows, in a
  // file of one section of the table whose field line names every column
  // staged, are kept by the check (XerBindingCheck::takeLinks and
  // takeAssignments) instead of stored while they hold plain values: whole
  // ids and lags in their sound ranges, types without quotes. At the first
  // other row, or a second field line, the rows kept so far are stored, and
  // the rest with them. UDFVALUE's rows are kept alike while they hold
  // whole ids and a whole udf_number or none (XerBindingCheck::takeUserValues),
  // PROJWBS's while they hold sound whole ids, keys rising, whole
  // seq_nums or none and no project nodes of one project with equal
  // seq_nums (takeWbsNodes), and TASKRSRC's while they hold sound whole ids
  // (or no task or resource id) and unquoted plain decimal quantities or
  // none (takeResourceAssignments).
  ImportedColumnsRowsKept = 4,
  // As ImportedColumnsRowsKept, and TASK's rows, in a file of one section
  // of the table whose rows go in batches by their key, are kept instead of
  // stored while each key rises above the last and each INTEGER column's
  // field is empty or a plain whole number: the check judges them as they
  // are kept, and when it vouches for the table a virtual table of TASK's
  // name serves them to the importers' queries (serve_kept_tasks). At the
  // first other row, a second field line, or a check that must read TASK
  // back, the rows kept so far are stored, and the rest with them.
  ImportedColumnsTasksKept = 5,
};

// The rows staging could not store (a field SQLite refuses for its column,
// a repeated key), so that the caller can tell a damaged file.
struct XerStagingReport {
  std::size_t failedRows = 0;
  // The first of them: "table TASK, line 12: datatype mismatch".
  std::string firstFailure;
};

// Stages the XER text (already UTF-8; it must stay alive and unchanged while
// the function runs) in the database at the path (":memory:" for one held in
// memory; a file is created when absent). Progress is reported after every
// non-empty line with the text "Reading file". Throws xer_user_error when the
// text lacks the "ERMHDR" header (before any database is opened or created),
// when the database cannot be opened, when a "%R" row stands before any
// table, or when a table name differs from a staged table's only by control
// characters (a damaged line that would lose the table). The rows that cannot be stored are
// logged and, when a report is given, counted in it. When `check` is given
// it judges the checked columns' values as they are bound. Rows of a table
// that has no key go in batches of `batchRows` rows (1: one by one), which
// store the same rows with the same rowids.
SqliteDatabase xer_to_sqlite3(std::string_view text, const std::string& path, XerScope scope,
                              const FileProgress& progress, XerStagingReport* report = nullptr,
                              XerBindingCheck* check = nullptr, std::size_t batchRows = xer_staging_batch_rows);

// The supported schemas plus every table and column that the lines of a file
// name (the first line, the header, is not read). Names that are not plain
// identifiers, or that differ from a name already present only in letter
// case, are skipped with a log record.
std::vector<SupportedTable> create_supported_tables_from_xer_lines(const std::vector<std::string_view>& lines);

// Creates the tables in one transaction (in pages of 16 KiB when the database
// is still empty), then switches synchronous writes and the journal off. True when every table was created and the transaction
// ended. A table without columns is not created. When a table cannot be
// created the later ones are not tried; those created before it are kept.
bool create_xer_database(SqliteDatabase& database, const std::vector<SupportedTable>& tables);

// Indexes for the lookups of the table importers (by project, code type and
// code value). Run after the rows are staged. Indexes over columns a table
// lacks are left out, and so are those by project when the file holds
// one project.
bool create_xer_indexes(SqliteDatabase& database, const std::vector<SupportedTable>& tables);

} // namespace tvx
