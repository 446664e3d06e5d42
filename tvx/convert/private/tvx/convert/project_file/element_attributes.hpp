#pragma once

// The attributes of one element, read in one pass. A reader that asks for
// thirty attributes of each of 100,000 elements would otherwise have tinyxml2
// compare every name of the element on every question.

#include <boost/container/small_vector.hpp>

#include <optional>
#include <string_view>
#include <utility>

namespace tinyxml2 {
class XMLElement;
} // namespace tinyxml2

namespace tvx {

class ElementAttributes {
public:
  // Views into the element's document, valid while it lives unchanged.
  explicit ElementAttributes(const tinyxml2::XMLElement& element);

  // The text of the attribute, or none (as tinyxml2's look-up answers).
  std::optional<std::string_view> text(std::string_view name) const;
  bool has(std::string_view name) const { return text(name).has_value(); }
  const tinyxml2::XMLElement& element() const { return *element_; }

private:
  const tinyxml2::XMLElement* element_;
  boost::container::small_vector<std::pair<std::string_view, std::string_view>, 32> entries_;
};

// The forms of element_lookup.hpp over attributes already read.
std::optional<std::string_view> attribute_text(const ElementAttributes& attributes, const char* name);
std::optional<std::string_view> attribute_or_legacy(const ElementAttributes& attributes, const char* current,
                                                    const char* legacy);

} // namespace tvx
