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

// The text a field stands for. Writers double every quote in a value, and
// some put a whole value between quotes: a field opening with an odd run of
// quotes is such a quoted value, its outer quotes dropped; in every field a
// doubled quote reads as one. A field without quotes is returned as it is;
// otherwise the text is built in `scratch`.
std::string_view xer_field_text(std::string_view field, std::string& scratch);

} // namespace tvx
