#pragma once

// How the CSV exports write one field.

#include <string>
#include <string_view>

namespace tvx {

// Appends the text between double quotes, each quote doubled; with
// `guard_formula` a text a spreadsheet would run gets its guard first
// (spreadsheet_formula_guard.hpp).
void append_quoted_csv_field(std::string& out, std::string_view text, bool guard_formula);

// Appends the text unquoted unless it holds a comma, a double quote, a
// carriage return or a line feed; a text a spreadsheet would run gets its
// guard first.
void append_minimally_quoted_csv_field(std::string& out, std::string_view text);

} // namespace tvx
