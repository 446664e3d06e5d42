/*
 * Maps the criteria operators to and from their texts through constant tables, one row per
 * operator and one column per use. Lookups by operator go through text_of or the row itself and
 * give an empty text when there is no row. Lookups by text search one column and give nullopt when
 * nothing matches. The views returned point into string literals and stay valid for the whole run.
 */
#include "tvx/core/filter/criteria_operator.hpp"

#include "tvx/core/utilities/enum_table.hpp"

#include <array>
#include <cctype>
#include <istream>
#include <locale>
#include <ostream>

namespace tvx {

namespace {

// The stored column is matched exactly when read back, the editor column without regard to case.
struct UnaryTexts {
  std::string_view stored;
  std::string_view editor;
  std::string_view symbol;
};

// Rows carry no enumerator, so their position alone ties them to one. Reordering the rows or the
// enum without the other would pair texts with the wrong operators; the tables below follow the
// same rule.
constexpr std::array<UnaryTexts, 4> unary_texts{{
    {"Is True", "True", "true"},
    {"Is False", "False", "false"},
    {"Is Null", "Blank", "blank"},
    {"Is Not Null", "Not Blank", "not blank"},
}};

// A token must have no spaces, because operator>> reads a single word.
struct BinaryTexts {
  std::string_view token;
  std::string_view name;
  std::string_view symbol;
};

constexpr std::array<BinaryTexts, 13> binary_texts{{
    {"DoesNotEqual", "Does Not Equal", "!="},
    {"Equals", "Equals", "="},
    {"IsGreaterThan", "Is Greater Than", ">"},
    {"IsGreaterThanOrEqualTo", "Is Greater Than Or Equal To", ">="},
    {"IsLessThan", "Is Less Than", "<"},
    {"IsLessThanOrEqualTo", "Is Less Than Or Equal To", "<="},
    {"IsWithin", "Is Within", "is within"},
    {"IsNotWithin", "Is Not Within", "is not within"},
    {"Intersects", "Intersects", "intersects"},
    {"DoesNotIntersect", "Does Not Intersect", "does not intersect"},
    {"Contains", "Contains", "contains"},
    {"DoesNotContain", "Does Not Contain", "does not contain"},
    {"ContainsExactly", "Contains Exactly", "contains exactly"},
}};

constexpr std::array<std::string_view, 2> container_texts{"All of", "Any of"};

// The member pointer selects the column, so one function serves both row types.
template <class Enum, class Row, std::size_t N>
std::string_view text_of(const std::array<Row, N>& table, Enum value, std::string_view Row::*column) {
  const Row* row = enum_table_row(table, value);
  return row ? row->*column : std::string_view{};
}

// Compares char by char in the global locale, so a character of several bytes is not folded as a
// whole. The size check also keeps the index within b.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  const std::locale locale;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(a[i], locale) != std::toupper(b[i], locale)) {
      return false;
    }
  }
  return true;
}

} // namespace

std::string unary_criteria_operator_string(UnaryCriteriaOperator op) {
  return std::string(text_of(unary_texts, op, &UnaryTexts::stored));
}

std::optional<UnaryCriteriaOperator> unary_criteria_operator_from_string(std::string_view text) {
  return enum_table_find<UnaryCriteriaOperator>(unary_texts, [&](const UnaryTexts& row) { return row.stored == text; });
}

std::string_view unary_criteria_operator_symbol(UnaryCriteriaOperator op) {
  return text_of(unary_texts, op, &UnaryTexts::symbol);
}

// Matches the editor column: "not blank" finds "Not Blank", while the stored text "Is Not Null"
// finds nothing.
std::optional<UnaryCriteriaOperator> unary_criteria_operator_from_name(std::string_view text) {
  return enum_table_find<UnaryCriteriaOperator>(
      unary_texts, [&](const UnaryTexts& row) { return equal_ignoring_case(row.editor, text); });
}

std::string binary_criteria_operator_string(BinaryCriteriaOperator op) {
  return std::string(text_of(binary_texts, op, &BinaryTexts::name));
}

// Case and spaces must match the name column: "Is Within" is found, "is within" and "IsWithin" are
// not.
std::optional<BinaryCriteriaOperator> binary_criteria_operator_from_name(std::string_view text) {
  return enum_table_find<BinaryCriteriaOperator>(binary_texts, [&](const BinaryTexts& row) { return row.name == text; });
}

std::string_view binary_criteria_operator_symbol(BinaryCriteriaOperator op) {
  return text_of(binary_texts, op, &BinaryTexts::symbol);
}

std::string_view binary_criteria_operator_token(BinaryCriteriaOperator op) {
  return text_of(binary_texts, op, &BinaryTexts::token);
}

std::optional<BinaryCriteriaOperator> binary_criteria_operator_from_token(std::string_view text) {
  return enum_table_find<BinaryCriteriaOperator>(binary_texts,
                                                 [&](const BinaryTexts& row) { return row.token == text; });
}

std::ostream& operator<<(std::ostream& stream, BinaryCriteriaOperator op) {
  return stream << binary_criteria_operator_token(op);
}

// On failure op keeps its old value. The word is consumed even when unknown: from "Is Within" only
// "Is" is read, which is no token, so the stream is set to fail.
std::istream& operator>>(std::istream& stream, BinaryCriteriaOperator& op) {
  std::string word;
  // The failed read has already set the stream's state, so there is nothing to add.
  if (!(stream >> word)) {
    return stream;
  }
  if (const std::optional<BinaryCriteriaOperator> parsed = binary_criteria_operator_from_token(word)) {
    op = *parsed;
  } else {
    stream.setstate(std::ios_base::failbit);
  }
  return stream;
}

std::string_view container_reduce_operator_text(ContainerReduceOperator op) {
  const std::string_view* text = enum_table_row(container_texts, op);
  return text ? *text : std::string_view{};
}

} // namespace tvx
