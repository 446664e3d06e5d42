/*
 * Gives each constraint type its two fixed texts, a token and a name, both read from one table so
 * that the pair stays together in a row.
 */
#include "tvx/core/activity/constraint_type.hpp"

#include "tvx/core/utilities/enum_table.hpp"

#include <array>

namespace tvx {

namespace {

struct ConstraintTypeTexts {
  std::string_view token;
  std::string_view name;
};

// The size comes from constraint_type_count: a row too many does not compile, but a row too few
// does, leaving empty texts at the end.
constexpr std::array<ConstraintTypeTexts, constraint_type_count> constraint_type_texts{{
    {"as_soon_as_possible", "As Soon As Possible"},
    {"as_late_as_possible", "As Late As Possible"},
    {"finish_no_earlier", "Finish No Earlier"},
    {"finish_no_later", "Finish No Later"},
    {"must_start_on", "Must Start On"},
    {"must_finish_on", "Must Finish On"},
    {"start_no_earlier", "Start No Earlier"},
    {"start_no_later", "Start No Later"},
}};

} // namespace

std::string_view constraint_type_token(ConstraintType type) {
  const ConstraintTypeTexts* texts = enum_table_row(constraint_type_texts, type);
  // A null row gives an empty view; other views point at string literals, so they stay valid for
  // the whole run.
  return texts ? texts->token : std::string_view{};
}

std::string_view constraint_type_name(ConstraintType type) {
  const ConstraintTypeTexts* texts = enum_table_row(constraint_type_texts, type);
  return texts ? texts->name : std::string_view{};
}

} // namespace tvx
