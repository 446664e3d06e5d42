/*
 * Looks up attributes and child elements directly in the tinyxml2 DOM, in some cases trying a
 * legacy name when the current one is missing. The texts and elements returned belong to the
 * document, so they must not outlive it.
 */
#include "tvx/convert/project_file/element_lookup.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"

#include <tinyxml2.h>

namespace tvx {

std::optional<std::string_view> attribute_text(const tinyxml2::XMLElement& element, const char* name) {
  if (const char* text = element.Attribute(name)) {
    return std::string_view(text);
  }
  return std::nullopt;
}

std::optional<std::string_view> attribute_or_legacy(const tinyxml2::XMLElement& element, const char* current,
                                                    const char* legacy) {
  if (auto text = attribute_text(element, current)) {
    return text;
  }
  return attribute_text(element, legacy);
}

const tinyxml2::XMLElement* child_or_legacy(const tinyxml2::XMLNode& parent, const char* current,
                                            const char* legacy) {
  if (const tinyxml2::XMLElement* child = parent.FirstChildElement(current)) {
    return child;
  }
  return parent.FirstChildElement(legacy);
}

std::string_view attribute_or_empty(const tinyxml2::XMLElement& element, const char* name) {
  const char* text = element.Attribute(name);
  return text ? std::string_view(text) : std::string_view();
}

// Matching is exact and case-sensitive: for an attribute named "bold", the values "true", "on" and
// "bold" count as true, but "True" and "1" do not.
bool is_true_attribute(std::string_view value, std::string_view attribute_name) {
  return value == "true" || value == "on" || value == attribute_name;
}

std::int32_t int32_attribute(const tinyxml2::XMLElement& element, const char* name, std::int32_t absent) {
  const char* text = element.Attribute(name);
  // Only a missing attribute gives the default; an empty one still goes to int32_or_throw.
  return text ? int32_or_throw(text) : absent;
}

} // namespace tvx
