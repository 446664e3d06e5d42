/*
 * Converts a criteria value, held as text, number or time, either to display text or to an
 * operand.
 */
#include "tvx/convert/project_file/legacy_criteria_values.hpp"

#include "tvx/core/utilities/cached_texts.hpp"

#include <fmt/format.h>

namespace tvx {

std::string legacy_criteria_value_to_text(const LegacyCriteriaValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    return *text;
  }
  if (const auto* number = std::get_if<double>(&value)) {
    // Fixed notation with six decimals, so 2.5 becomes "2.500000".
    return fmt::format("{:f}", *number);
  }
  return cached_ptime_to_string(std::get<boost::posix_time::ptime>(value));
}

IndirectData legacy_criteria_value_to_operand(const LegacyCriteriaValue& value) {
  // Each alternative of the variant must be able to construct an IndirectData.
  return std::visit([](const auto& alternative) { return IndirectData(alternative); }, value);
}

} // namespace tvx
