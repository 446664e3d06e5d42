#pragma once

// The window-free rules of the SDEF export dialog: the hint beside each
// header text, the warnings of a code mapping, and the defaults cut from
// the project's title and author.

#include "tvx/core/project/sdef_export_settings.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {
class ActivityCode;
}

namespace tvx::ui::wx {

// The four header texts, in the order of the dialog's ids (10002..10005).
enum class SdefHeaderField : std::uint8_t { ProjectName, ProjectIdentifier, ContractNumber, ContractorName };

struct SdefHeaderLimits {
  int maximum;     // characters the control takes
  int counterFrom; // the "{} left" counter shows from this many characters
};

inline constexpr std::array<SdefHeaderLimits, 4> sdef_header_limits{{{48, 25}, {4, 3}, {6, 4}, {36, 19}}};

// The hint beside a header text of `length` characters: "required" when
// empty, nothing (hidden) below the counter, else "{} left" (never below 0).
std::optional<std::string> sdef_header_hint(SdefHeaderField field, std::size_t length);

// The warnings column of one mapping: "Some values with be truncated" when a
// value's name is longer (in UTF-8 bytes) than the field, and for Workers Per
// Day also "Non-numeric values will use 0" when a value is no 32-bit integer.
std::string sdef_mapping_warnings(const ActivityCode& code, SdefCodeField field);

// Whether the text is a 32-bit signed integer: one optional sign, then only
// decimal digits.
bool sdef_is_int32(std::string_view text);

// The text cut to at most `bytes` bytes, at the last whole UTF-8 character.
std::string sdef_cut_utf8(std::string_view text, std::size_t bytes);

} // namespace tvx::ui::wx
