/*
 * Converts accrual points to and from text through one table of lower-case tokens and display
 * names. Output writes the display name, while input lower-cases a word and matches it against the
 * tokens, so written names read back. The two plain look-ups give an empty view for a value
 * without a row, but both stream operators log and throw.
 */
#include "tvx/core/resource/resource_assignment_accrue_at.hpp"

#include "tvx/core/utilities/enum_table.hpp"
#include "tvx/core/utilities/log.hpp"

#include <array>
#include <cctype>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

namespace tvx {

namespace {

struct AccrueTexts {
  std::string_view token;
  std::string_view name;
};

// A row left out would still compile, as a pair of empty texts, so the rows must keep step with
// the count.
constexpr std::array<AccrueTexts, resource_assignment_accrue_at_count> accrue_texts{{
    {"start", "Start"},
    {"end", "End"},
    {"prorated", "Prorated"},
}};

} // namespace

std::string_view accrue_at_token(ResourceAssignmentAccrueAt accrue_at) {
  const AccrueTexts* texts = enum_table_row(accrue_texts, accrue_at);
  return texts ? texts->token : std::string_view{};
}

std::string_view accrue_at_name(ResourceAssignmentAccrueAt accrue_at) {
  const AccrueTexts* texts = enum_table_row(accrue_texts, accrue_at);
  return texts ? texts->name : std::string_view{};
}

std::ostream& operator<<(std::ostream& stream, ResourceAssignmentAccrueAt accrue_at) {
  const AccrueTexts* texts = enum_table_row(accrue_texts, accrue_at);
  if (!texts) {
    TVX_LOG_ERROR("cannot convert unknown ResourceAssignmentAccrueAt type to string");
    throw std::runtime_error("cannot convert unknown ResourceAssignmentAccrueAt type to string");
  }
  return stream << texts->name;
}

// "PRORATED" becomes "prorated" and matches the third token. An exhausted stream leaves the word
// empty, which matches no token and throws too; the target is then unchanged.
std::istream& operator>>(std::istream& stream, ResourceAssignmentAccrueAt& accrue_at) {
  std::string word;
  stream >> word;
  for (char& c : word) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (const auto found = enum_table_find<ResourceAssignmentAccrueAt>(
          accrue_texts, [&](const AccrueTexts& texts) { return word == texts.token; })) {
    accrue_at = *found;
    return stream;
  }
  TVX_LOG_ERROR("cannot convert unknown string to ResourceAssignmentAccrueAt type");
  throw std::runtime_error("cannot convert unknown string to ResourceAssignmentAccrueAt type");
}

} // namespace tvx
