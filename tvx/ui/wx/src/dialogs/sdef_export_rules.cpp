/*
 * Supplies the checks and hints for an SDEF export: counters for header fields, warnings about
 * activity code values that will not fit a target field, and a cut that keeps UTF-8 text whole.
 * Lengths of code values and cut texts are counted in bytes.
 */
#include "tvx/ui/wx/dialogs/sdef_export_rules.hpp"

#include "tvx/convert/project_file/sdef_code_field_names.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_code/activity_code_value.hpp"

#include <boost/lexical_cast.hpp>
#include <fmt/format.h>

#include <cstdint>

namespace tvx::ui::wx {

std::optional<std::string> sdef_header_hint(SdefHeaderField field, std::size_t length) {
  // The field's numeric value is the index, so the limits table must keep the enum's order.
  const SdefHeaderLimits& limits = sdef_header_limits[static_cast<std::size_t>(field)];
  if (length == 0) {
    return std::string("required");
  }
  if (length < static_cast<std::size_t>(limits.counterFrom)) {
    return std::nullopt;
  }
  const std::size_t maximum = static_cast<std::size_t>(limits.maximum);
  // With a maximum of 30, length 25 gives "5 left" and length 35 gives "0 left"; the test keeps
  // the unsigned subtraction from wrapping.
  return fmt::format("{} left", length >= maximum ? 0 : maximum - length);
}

// The whole text must convert: "12" and "-5" pass, while "", "1.5" and 3000000000 fail.
bool sdef_is_int32(std::string_view text) {
  std::int32_t value = 0;
  return boost::conversion::try_lexical_convert(text.data(), text.size(), value);
}

std::string sdef_mapping_warnings(const ActivityCode& code, SdefCodeField field) {
  const std::size_t width = static_cast<std::size_t>(sdef_code_field_width(field));
  const bool numeric = field == SdefCodeField::WorkersPerDay;
  bool truncates = false;
  bool non_numeric = false;
  for (const ActivityCodeValue& value : code.values()) {
    if (value.name().size() > width) {
      truncates = true;
      if (!numeric) {
        // For a text field nothing else can be found, but a numeric one must go on looking for
        // non-numbers.
        break;
      }
    }
    if (numeric && !sdef_is_int32(value.name())) {
      non_numeric = true;
    }
  }
  std::string text = truncates ? "Some values with be truncated" : "";
  if (non_numeric) {
    text += text.empty() ? "" : ", ";
    text += "Non-numeric values will use 0";
  }
  return text;
}

std::string sdef_cut_utf8(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) {
    return std::string(text);
  }
  // Since the text is longer than the limit, text[end] is a valid byte. Cutting "aéb" (4 bytes) at
  // 2 lands inside "é" and backs up to "a"; cutting at 3 keeps "aé".
  std::size_t end = bytes;
  // Back over continuation bytes to the start of the cut character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
    --end;
  }
  return std::string(text.substr(0, end));
}

} // namespace tvx::ui::wx
