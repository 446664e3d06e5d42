/*
 * Looks up the display name and two-letter code of a relationship type in one table, and answers
 * "Unknown" when there is no row for the value.
 */
#include "tvx/core/relationship/relationship_type.hpp"

#include "tvx/core/utilities/enum_table.hpp"

#include <array>

namespace tvx {

namespace {

struct RelationshipTypeTexts {
  std::string_view name;
  std::string_view code;
};

// Rows are found by the enumerator's value, so they must keep the enumeration's order.
constexpr std::array<RelationshipTypeTexts, relationship_type_count> relationship_type_texts{{
    {"Start to Start", "SS"},
    {"Start to Finish", "SF"},
    {"Finish to Start", "FS"},
    {"Finish to Finish", "FF"},
}};

constexpr std::string_view unknown = "Unknown";

} // namespace

std::string_view relationship_type_name(RelationshipType type) {
  const RelationshipTypeTexts* texts = enum_table_row(relationship_type_texts, type);
  return texts ? texts->name : unknown;
}

std::string_view relationship_type_code(RelationshipType type) {
  const RelationshipTypeTexts* texts = enum_table_row(relationship_type_texts, type);
  return texts ? texts->code : unknown;
}

} // namespace tvx
