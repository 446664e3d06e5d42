/*
 * Converts explanation types to words and back through one table, so both directions stay in step.
 * Unknown words and values without a row fall back to "No Explanation".
 */
#include "tvx/core/checker/explanation_type.hpp"

#include "tvx/core/utilities/enum_table.hpp"

#include <array>

namespace tvx {

namespace {

// A word's position ties it to its type, and row 0 doubles as the fallback.
constexpr std::array<std::string_view, explanation_type_count> explanation_words{
    "No Explanation",   "Open Start",            "Open Finish",           "Excessive Duration",
    "Excessive Lag",    "Excessive Total Float", "Excessive Free Float",  "Non-Exempt Constraint",
};

} // namespace

std::string explanation_type_to_string(ExplanationType type) {
  const std::string_view* word = enum_table_row(explanation_words, type);
  return std::string(word ? *word : explanation_words[0]);
}

ExplanationType explanation_type_from_string(std::string_view text) {
  return enum_table_find<ExplanationType>(explanation_words, [&](std::string_view word) { return text == word; })
      .value_or(ExplanationType::NoExplanation);
}

// Accepts two further spellings, "No Type" and "Constraint", before the table's own words.
ExplanationType explanation_type_from_file_string(std::string_view text) {
  if (text == "No Type") {
    return ExplanationType::NoExplanation;
  }
  if (text == "Constraint") {
    return ExplanationType::NonExemptConstraint;
  }
  return explanation_type_from_string(text);
}

} // namespace tvx
