#include "tvx/core/relationship/relationship_type.hpp"

#include "tvx/core/utilities/enum_table.hpp"

#include <array>

namespace tvx {

namespace {

struct TypeTexts {
  std::string_view name;
  std::string_view code;
};

constexpr std::array<TypeTexts, relationship_type_count> type_texts{{
    {"Start to Start", "SS"},
    {"Start to Finish", "SF"},
    {"Finish to Start", "FS"},
    {"Finish to Finish", "FF"},
}};

constexpr std::string_view unknown = "Unknown";

} // namespace

std::string_view relationship_type_name(RelationshipType type) {
  const TypeTexts* texts = enum_table_row(type_texts, type);
  return texts ? texts->name : unknown;
}

std::string_view relationship_type_code(RelationshipType type) {
  const TypeTexts* texts = enum_table_row(type_texts, type);
  return texts ? texts->code : unknown;
}

} // namespace tvx
