#pragma once

// The CSV import: one activity per line of a delimited text, the columns
// mapped to fields by the options the user chose, into a new project.

#include "tvx/convert/csv/csv_import_options.hpp"
#include "tvx/core/activity/activity.hpp"

#include <cstddef>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

class ActivityIdSequence;
class CsvDateReader;
class DateFormat;
class Project;
class Storepoint;

// Cuts a line into cells at each delimiter outside double quotes (comma for
// 0, tab for 1, space otherwise); the quotes stay in the cells, nothing is
// trimmed, and a delimiter at the very end adds no empty cell. `cells` is
// cleared first and views into `line`.
void split_csv_line(std::string_view line, std::int32_t delimiter, std::vector<std::string_view>& cells);

// The text of the cell the options assign to the target, its enclosing
// quotes removed and doubled quotes made single, and the apostrophe the
// exports put before a text a spreadsheet would run taken off again; none
// when the target has no column, the row is too short (logged) or the cell
// is empty.
std::optional<std::string> csv_cell(const std::vector<std::string_view>& cells, CsvTarget target,
                                    const CsvImportOptions& options);

// What one import did besides making its activities, for its summary.
struct CsvImportSummary {
  // Lines read as rows (not skipped, not empty).
  std::size_t rows = 0;
  // Activities the rows added.
  std::size_t activities = 0;
  // Rows a refused value dropped (a duration, percentage or milestone kind).
  std::size_t droppedRows = 0;
  // Rows not added because an earlier row took their ID.
  std::size_t repeatedIds = 0;
  // Cells whose value was not read (dates, and the dates of constraints);
  // each is logged with its line and column, and its field stays unset.
  std::size_t refusedCells = 0;
  // Links of the predecessor or successor cells that made no relationship:
  // naming no imported activity, refused by the storepoint, or in a cell too
  // long to read. Each is logged.
  std::size_t droppedLinks = 0;
};

// Turns the rows of one import into activities: it holds the date reader,
// the numbering of rows that bring no ID, and counts the refused cells.
class CsvRowReader {
public:
  CsvRowReader(const CsvImportOptions& options, Storepoint& storepoint, const DateFormat& format);
  ~CsvRowReader();
  CsvRowReader(const CsvRowReader&) = delete;
  CsvRowReader& operator=(const CsvRowReader&) = delete;

  // The activity of the row of line `line` (counted from 1, for the
  // messages), not yet added to the storepoint. Throws std::runtime_error
  // when a cell is refused (the row is dropped); a date that does not read
  // is logged with its line and column, counted in `summary` and leaves its
  // field unset.
  Activity activity(const std::vector<std::string_view>& cells, std::size_t line, CsvImportSummary& summary);

private:
  const CsvImportOptions& options_;
  Storepoint& storepoint_;
  std::unique_ptr<CsvDateReader> dates_;
  std::unique_ptr<ActivityIdSequence> ids_;
};

// The activity of one row, not yet added to the storepoint, read as a row of
// `project` (its first layout's date format); throws std::runtime_error when
// a cell is refused.
Activity csv_row_to_activity(const std::vector<std::string_view>& cells, const CsvImportOptions& options,
                             Storepoint& storepoint, Project& project);

// Reads the stream to its end into a new project with one storepoint of that
// name, the default layout and the calendars "5 Day", "6 Day" and "7 Day".
// Rows a cell refuses are dropped (logged with their line number); bad
// content never fails the import, so the project is never null. Lines end
// with LF or CR LF; a leading UTF-8 signature is ignored. Repeated messages
// of one kind are logged a bounded number of times; the import ends with a
// summary line of its counts, which `summary` receives when given.
std::unique_ptr<Project> import_csv(std::istream& input, std::string storepoint_name,
                                    const CsvImportOptions& options, CsvImportSummary* summary = nullptr);

} // namespace tvx
