#pragma once

// The text steps of one exported XER value.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tvx::xer {

// Every double quote doubled; the whole text put between double quotes
// when it holds a tab.
std::string quote_value(std::string_view text);

// CR, LF and tab become blanks, so that no value can start a row or shift
// the columns of the reader; the column is named in the log line written
// when something was replaced.
std::string blank_line_breaks(std::string text, std::string_view column);

// A value as written: line breaks and tabs blanked, converted to
// Windows-1252, cut to maxLength bytes, then quoted.
std::string export_value(std::string text, std::string_view column, std::optional<std::size_t> maxLength);

} // namespace tvx::xer
