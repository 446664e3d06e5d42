#pragma once

// How the CSV exports write one field.

#include <string>
#include <string_view>

namespace tvx {

// Whether a spreadsheet would run the text as a formula or command: it
// begins with "=", "+", "-", "@", a tab or a carriage return.
bool csv_text_looks_like_formula(std::string_view text);

// Appends the text between double quotes, each quote doubled; with
// `guard_formula` a text that looks like a formula gets an apostrophe first.
void append_quoted_csv_field(std::string& out, std::string_view text, bool guard_formula);

// Appends the text unquoted unless it holds a comma, a double quote, a
// carriage return or a line feed; a text that looks like a formula gets an
// apostrophe first.
void append_minimally_quoted_csv_field(std::string& out, std::string_view text);

} // namespace tvx
