#pragma once

// The CSV import: one activity per line of a delimited text, the columns
// mapped to fields by the options the user chose, into a new project.

#include "tvx/convert/csv/csv_import_options.hpp"
#include "tvx/core/activity/activity.hpp"

#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

class CsvDateReader;
class Project;
class Storepoint;

// Cuts a line into cells at each delimiter outside double quotes (comma for
// 0, tab for 1, space otherwise); the quotes stay in the cells, nothing is
// trimmed, and a delimiter at the very end adds no empty cell. `cells` is
// cleared first and views into `line`.
void split_csv_line(std::string_view line, std::int32_t delimiter, std::vector<std::string_view>& cells);

// The text of the cell the options assign to the target, its enclosing
// quotes removed and doubled quotes made single; none when the target has
// no column, the row is too short (logged) or the cell is empty.
std::optional<std::string> csv_cell(const std::vector<std::string_view>& cells, CsvTarget target,
                                    const CsvImportOptions& options);

// The activity of one row, not yet added to the storepoint. Throws
// std::runtime_error when a cell is refused. `dates` reads the date cells.
Activity csv_row_to_activity(const std::vector<std::string_view>& cells, const CsvImportOptions& options,
                             Storepoint& storepoint, const CsvDateReader& dates);
Activity csv_row_to_activity(const std::vector<std::string_view>& cells, const CsvImportOptions& options,
                             Storepoint& storepoint, Project& project);

// Reads the stream to its end into a new project with one storepoint of that
// name, the default layout and the calendars "5 Day", "6 Day" and "7 Day".
// Rows a cell refuses are dropped (logged with their line number); bad
// content never fails the import, so the project is never null. Lines end
// with LF or CR LF; a leading UTF-8 signature is ignored.
std::unique_ptr<Project> import_csv(std::istream& input, std::string storepoint_name,
                                    const CsvImportOptions& options);

} // namespace tvx
