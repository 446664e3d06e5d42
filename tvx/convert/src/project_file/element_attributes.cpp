/*
 * Walks an element's attributes once, in document order, into a list that later lookups by name
 * scan in place of the DOM.
 */
#include "tvx/convert/project_file/element_attributes.hpp"

#include <tinyxml2.h>

namespace tvx {

ElementAttributes::ElementAttributes(const tinyxml2::XMLElement& element) : element_(&element) {
  for (const tinyxml2::XMLAttribute* attribute = element.FirstAttribute(); attribute;
       attribute = attribute->Next()) {
    entries_.emplace_back(attribute->Name(), attribute->Value());
  }
}

// Use the returned view only while both this object and the element it was built from are alive.
std::optional<std::string_view> ElementAttributes::text(std::string_view name) const {
  // The parser refuses an element that repeats a name: the first is the one.
  for (const auto& [entry_name, value] : entries_) {
    if (entry_name == name) {
      return value;
    }
  }
  return std::nullopt;
}

std::optional<std::string_view> attribute_text(const ElementAttributes& attributes, const char* name) {
  return attributes.text(name);
}

std::optional<std::string_view> attribute_or_legacy(const ElementAttributes& attributes, const char* current,
                                                    const char* legacy) {
  // Present but empty counts as found, so an empty current attribute still hides the legacy one.
  if (auto text = attributes.text(current)) {
    return text;
  }
  return attributes.text(legacy);
}

} // namespace tvx
