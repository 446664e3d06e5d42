/*
 * Maps a constraint type to its token or readable name by using the enum's number as an index into
 * one table.
 */
#include "tvx/core/expression/constraint_type.hpp"

#include <array>

namespace tvx {

namespace {

struct TypeTexts {
  std::string_view token;
  std::string_view name;
};

// Row order must follow the enum's numeric values; a misplaced row gives a wrong text without an
// error.
constexpr std::array<TypeTexts, constraint_type_count> type_texts{{
    {"as_soon_as_possible", "As Soon As Possible"},
    {"as_late_as_possible", "As Late As Possible"},
    {"finish_no_earlier", "Finish No Earlier"},
    {"finish_no_later", "Finish No Later"},
    {"must_start_on", "Must Start On"},
    {"must_finish_on", "Must Finish On"},
    {"start_no_earlier", "Start No Earlier"},
    {"start_no_later", "Start No Later"},
}};

// A number outside the table, such as -1 or constraint_type_count, gives null, which both callers
// turn into an empty text.
const TypeTexts* texts_of(ConstraintType type) {
  const auto value = static_cast<std::int32_t>(type);
  return value >= 0 && value < constraint_type_count ? &type_texts[static_cast<std::size_t>(value)]
                                                      : nullptr;
}

} // namespace

std::string_view constraint_type_token(ConstraintType type) {
  const TypeTexts* texts = texts_of(type);
  return texts ? texts->token : std::string_view{};
}

std::string_view constraint_type_name(ConstraintType type) {
  const TypeTexts* texts = texts_of(type);
  return texts ? texts->name : std::string_view{};
}

} // namespace tvx
