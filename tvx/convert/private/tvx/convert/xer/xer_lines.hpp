#pragma once

// Cutting XER text into lines and fields. The pieces are views into the text;
// nothing is copied.

#include <string_view>
#include <vector>

namespace tvx {

// Lines separated by any run of CR and LF characters, so CR LF, LF and CR
// line ends all work and blank lines vanish. A separator at the very start or
// end of the text still yields an empty first or last line.
std::vector<std::string_view> split_xer_lines(std::string_view text);

// Fields separated by every single tab: two adjacent tabs delimit an empty
// field, and a line with t tabs has t + 1 fields.
std::vector<std::string_view> split_xer_fields(std::string_view line);

} // namespace tvx
