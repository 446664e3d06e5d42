#pragma once

// Cutting XER text into lines and fields. The pieces are views into the text;
// nothing is copied.

#include <string_view>
#include <vector>

namespace tvx {

// Lines ended by LF or CR LF; blank lines vanish, and so do CRs at the start
// of a line. Any other CR is a character of its line (of a field: "Pour\rslab"
// is one name). A separator at the very start or end of the text still
// yields an empty first or last line.
std::vector<std::string_view> split_xer_lines(std::string_view text);

// Fields separated by every single tab: two adjacent tabs delimit an empty
// field, and a line with t tabs has t + 1 fields.
std::vector<std::string_view> split_xer_fields(std::string_view line);

} // namespace tvx
