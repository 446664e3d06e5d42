#include "tvx/core/resource/resource_type.hpp"

#include "tvx/core/utilities/log.hpp"

#include <array>
#include <cctype>
#include <istream>
#include <ostream>
#include <string>

namespace tvx {

namespace {

struct TypeTexts {
  std::string_view name;
  std::string_view lower;
};

constexpr std::array<TypeTexts, resource_type_count> type_texts{{
    {"Labor", "labor"},
    {"Non-Labor", "non-labor"},
    {"Material", "material"},
}};

} // namespace

std::string_view resource_type_name(ResourceType type) {
  const auto value = static_cast<std::int32_t>(type);
  if (value < 0 || value >= resource_type_count) {
    return {};
  }
  return type_texts[static_cast<std::size_t>(value)].name;
}

std::optional<ResourceType> resource_type_from_string(std::string_view text) {
  for (std::size_t i = 0; i < type_texts.size(); ++i) {
    if (text == type_texts[i].name || text == type_texts[i].lower) {
      return static_cast<ResourceType>(i);
    }
  }
  return std::nullopt;
}

std::ostream& operator<<(std::ostream& stream, ResourceType type) {
  return stream << resource_type_name(type);
}

std::istream& operator>>(std::istream& stream, ResourceType& type) {
  std::string word;
  if (!(stream >> word)) {
    return stream;
  }
  for (char& c : word) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (std::size_t i = 0; i < type_texts.size(); ++i) {
    if (word == type_texts[i].lower) {
      type = static_cast<ResourceType>(i);
      return stream;
    }
  }
  TVX_LOG_ERROR("cannot convert unknown string to Resource type");
  stream.setstate(std::ios_base::failbit);
  return stream;
}

} // namespace tvx
