#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {

// The operators of a unary criterion.
enum class UnaryCriteriaOperator : std::int32_t {
  IsTrue = 0,
  IsFalse = 1,
  IsNull = 2,
  IsNotNull = 3,
};

// The operators of binary criteria (0 to 5 and 10 to 12) and of ranged
// criteria (6 to 9). Constructors accept any number; evaluating a criterion
// answers an operator outside its kind's set with an error.
enum class BinaryCriteriaOperator : std::int32_t {
  DoesNotEqual = 0,
  Equals = 1,
  IsGreaterThan = 2,
  IsGreaterThanOrEqualTo = 3,
  IsLessThan = 4,
  IsLessThanOrEqualTo = 5,
  IsWithin = 6,
  IsNotWithin = 7,
  Intersects = 8,
  DoesNotIntersect = 9,
  Contains = 10,
  DoesNotContain = 11,
  ContainsExactly = 12,
};

// How a container combines its children: "All of" or "Any of".
enum class ContainerReduceOperator : std::int32_t {
  AllOf = 0,
  AnyOf = 1,
};

// ---- Texts ----
// Conversions to text look the number up (a number outside the table gives
// the empty text); parsing takes the first exact match in number order and
// trims nothing. Only the editor names of unary operators ignore case.

// The stored text: "Is True", "Is False", "Is Null", "Is Not Null".
std::string unary_criteria_operator_string(UnaryCriteriaOperator op);
std::optional<UnaryCriteriaOperator> unary_criteria_operator_from_string(std::string_view text);
// The word in criteria lines: "true", "false", "blank", "not blank".
std::string_view unary_criteria_operator_symbol(UnaryCriteriaOperator op);
// The editor names "True", "False", "Blank", "Not Blank", in any letter case.
std::optional<UnaryCriteriaOperator> unary_criteria_operator_from_name(std::string_view text);

// The stored and editor name: "Does Not Equal", "Is Greater Than" ...
std::string binary_criteria_operator_string(BinaryCriteriaOperator op);
std::optional<BinaryCriteriaOperator> binary_criteria_operator_from_name(std::string_view text);
// The symbol in criteria lines: "!=", ">=", "is within", "contains" ...
std::string_view binary_criteria_operator_symbol(BinaryCriteriaOperator op);
// The enumerator name: "DoesNotEqual", "IsGreaterThan" ...
std::string_view binary_criteria_operator_token(BinaryCriteriaOperator op);
std::optional<BinaryCriteriaOperator> binary_criteria_operator_from_token(std::string_view text);

// Writes the token.
std::ostream& operator<<(std::ostream& stream, BinaryCriteriaOperator op);
// Reads one word as a token; a word that is none leaves the operator
// unchanged and sets the stream's failure state.
std::istream& operator>>(std::istream& stream, BinaryCriteriaOperator& op);

// "All of", "Any of"; empty for another number.
std::string_view container_reduce_operator_text(ContainerReduceOperator op);

} // namespace tvx
