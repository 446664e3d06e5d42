#include "tvx/core/checker/explanation_type.hpp"

#include <array>

namespace tvx {

namespace {

constexpr std::array<std::string_view, explanation_type_count> explanation_words{
    "No Explanation",   "Open Start",            "Open Finish",           "Excessive Duration",
    "Excessive Lag",    "Excessive Total Float", "Excessive Free Float",  "Non-Exempt Constraint",
};

} // namespace

std::string explanation_type_to_string(ExplanationType type) {
  const auto value = static_cast<std::int32_t>(type);
  if (value < 0 || value >= explanation_type_count) {
    return std::string(explanation_words[0]);
  }
  return std::string(explanation_words[static_cast<std::size_t>(value)]);
}

ExplanationType explanation_type_from_string(std::string_view text) {
  for (std::size_t i = 0; i < explanation_words.size(); ++i) {
    if (text == explanation_words[i]) {
      return static_cast<ExplanationType>(i);
    }
  }
  return ExplanationType::NoExplanation;
}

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
