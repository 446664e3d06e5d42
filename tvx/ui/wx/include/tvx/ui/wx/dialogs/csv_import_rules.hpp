#pragma once

// The window-free rules of the CSV import dialog: the fields it offers, the
// sample of the file's first line, header matching and the begin-line rule.

#include "tvx/convert/csv/csv_import_options.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::ui::wx {

struct CsvImportField {
  const char* label; // the "Assigned Type" text, also the header it matches
  CsvTarget target;
};

// The 14 rows of the dialog, in row order (ascending target).
inline constexpr std::array<CsvImportField, 14> csv_import_fields{{
    {"Activity ID", CsvTarget::ActivityId},
    {"Description", CsvTarget::Description},
    {"Original Duration", CsvTarget::OriginalDuration},
    {"Remaining Duration", CsvTarget::RemainingDuration},
    {"Start Type", CsvTarget::StartType},
    {"Start Date", CsvTarget::StartDate},
    {"Finish Type", CsvTarget::FinishType},
    {"Finish Date", CsvTarget::FinishDate},
    {"Constraint Type", CsvTarget::ConstraintType},
    {"Constraint Date", CsvTarget::ConstraintDate},
    {"Milestone", CsvTarget::Milestone},
    {"Budgeted Cost", CsvTarget::BudgetedCost},
    {"Predecessors", CsvTarget::Predecessors},
    {"Successors", CsvTarget::Successors},
}};

// The most of the first line a sample reads: a file without line feeds is
// not pulled into memory whole.
inline constexpr std::size_t csv_sample_limit = std::size_t{1} << 20;

// The fields of the file's first line (up to its line feed, one trailing CR
// dropped, at most csv_sample_limit bytes), split at the delimiter and
// unquoted; empty for an empty file or line. None when the file cannot be
// opened or read (a folder, a missing file).
std::optional<std::vector<std::string>> read_csv_sample(const std::filesystem::path& path, std::int32_t delimiter);

// A field of two or more characters in double quotes loses them, and every
// pair of adjacent quotes inside is deleted; any other field stays as it is.
std::string csv_unquote_sample_field(std::string_view field);

// The column (from 1) whose header is the label exactly (valid UTF-8, same
// bytes); the last of several; 0 for none.
std::int32_t csv_header_column(const std::vector<std::string>& fields, std::string_view label);

// "Begin at line" after the headers box is clicked: unchecked gives the
// value the user last chose; checked raises a value below 2 to 2.
int csv_begin_line_after_headers(bool headers, int current, int remembered);

// The first line imported, counted from 0.
std::int32_t csv_start_line(int begin_line);

} // namespace tvx::ui::wx
