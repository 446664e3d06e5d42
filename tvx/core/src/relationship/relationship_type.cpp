#include "tvx/core/relationship/relationship_type.hpp"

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

const TypeTexts* texts_of(RelationshipType type) {
  const auto index = static_cast<std::size_t>(type);
  return index < type_texts.size() ? &type_texts[index] : nullptr;
}

} // namespace

std::string_view relationship_type_name(RelationshipType type) {
  const TypeTexts* texts = texts_of(type);
  return texts ? texts->name : unknown;
}

std::string_view relationship_type_code(RelationshipType type) {
  const TypeTexts* texts = texts_of(type);
  return texts ? texts->code : unknown;
}

} // namespace tvx
