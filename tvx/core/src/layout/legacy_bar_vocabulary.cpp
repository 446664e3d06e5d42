/*
 * Translates bar and non-work enums to and from the words of the legacy vocabulary. Each enum has
 * a table of words that serves both directions, through word_of and value_of or the stream
 * operators. Unknown text gives a default for the bar enums, but fails the stream for
 * NonWorkBehavior.
 */
#include "tvx/core/layout/legacy_bar_vocabulary.hpp"

#include "tvx/core/utilities/enum_table.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <istream>
#include <ostream>

namespace tvx::legacy {

namespace {

// The tables hold only words, so a word's position is what ties it to its enumerator: reordering a
// table or its enum changes what is read and written.
constexpr std::array<std::string_view, 4> end_type_words{"None", "Vector", "Bitmap", "Text"};
constexpr std::array<std::string_view, 4> end_shape_words{"Rectangle", "Circle", "Triangle", "Inverted Triangle"};
constexpr std::array<std::string_view, 2> middle_type_words{"None", "Rectangle"};
constexpr std::array<std::string_view, 4> non_work_words{"ignored", "neck", "lighten", "darken"};

template <class Enum, std::size_t N>
std::string_view word_of(const std::array<std::string_view, N>& words, Enum value) {
  const std::string_view* row = enum_table_row(words, value);
  // A value outside the table gives an empty word instead of a read past its end.
  return row ? *row : std::string_view{};
}

template <class Enum, std::size_t N>
Enum value_of(const std::array<std::string_view, N>& words, std::string_view text, Enum otherwise) {
  return enum_table_value<Enum>(words, text).value_or(otherwise);
}

bool equal_ignoring_case(std::string_view left, std::string_view right) {
  // The characters are taken as unsigned char because std::toupper is undefined for negative
  // values other than EOF. Texts of different length are never equal.
  return std::ranges::equal(left, right, [](unsigned char a, unsigned char b) {
    return std::toupper(a) == std::toupper(b);
  });
}

} // namespace

std::string_view bar_end_type_name(BarEndType type) { return word_of(end_type_words, type); }
std::string_view bar_end_shape_name(BarEndShape shape) { return word_of(end_shape_words, shape); }
std::string_view bar_middle_type_name(BarMiddleType type) { return word_of(middle_type_words, type); }

BarEndType bar_end_type_from_string(std::string_view text) {
  return value_of(end_type_words, text, BarEndType::None);
}

BarEndShape bar_end_shape_from_string(std::string_view text) {
  // "None" and "Rounded Rectangle" were shapes once; both draw a rectangle.
  return value_of(end_shape_words, text, BarEndShape::Rectangle);
}

BarMiddleType bar_middle_type_from_string(std::string_view text) {
  return equal_ignoring_case(text, "Rectangle") ? BarMiddleType::Rectangle : BarMiddleType::None;
}

std::ostream& operator<<(std::ostream& out, NonWorkBehavior behavior) { return out << word_of(non_work_words, behavior); }

std::istream& operator>>(std::istream& in, NonWorkBehavior& behavior) {
  std::string word;
  if (!(in >> word)) {
    return in;
  }
  // Lowercasing lets "Darken" match "darken", so the table's words must stay in lower case, and
  // without spaces since one word is read.
  std::ranges::transform(word, word.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (const auto value = enum_table_find<NonWorkBehavior>(non_work_words,
                                                          [&word](std::string_view known) { return known == word; })) {
    behavior = *value;
  } else {
    // The word is already consumed, but behavior keeps its earlier value.
    in.setstate(std::ios::failbit);
  }
  return in;
}

} // namespace tvx::legacy
