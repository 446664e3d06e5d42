#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tvx {

// The schedule-checker rule that an explanation excuses. Values 1 to 7 are
// the seven rules whose explanations a storepoint keeps; 0 is no rule.
enum class ExplanationType : std::int32_t {
  NoExplanation = 0,
  OpenStart = 1,
  OpenFinish = 2,
  ExcessiveDuration = 3,
  ExcessiveLag = 4,
  ExcessiveTotalFloat = 5,
  ExcessiveFreeFloat = 6,
  NonExemptConstraint = 7,
};

inline constexpr int explanation_type_count = 8;

// Whether the value names one of the seven rules (1 to 7).
constexpr bool is_explained_rule(ExplanationType type) {
  const auto value = static_cast<std::int32_t>(type);
  return value >= 1 && value < explanation_type_count;
}

// The stored word: "No Explanation", "Open Start", "Open Finish", "Excessive
// Duration", "Excessive Lag", "Excessive Total Float", "Excessive Free
// Float", "Non-Exempt Constraint"; "No Explanation" for any other value.
std::string explanation_type_to_string(ExplanationType type);

// The value whose word is the whole text, exactly (case and blanks count);
// NoExplanation for any other text.
ExplanationType explanation_type_from_string(std::string_view text);

// As explanation_type_from_string, also reading the older words of project
// files: "No Type" (0) and "Constraint" (7).
ExplanationType explanation_type_from_file_string(std::string_view text);

} // namespace tvx
