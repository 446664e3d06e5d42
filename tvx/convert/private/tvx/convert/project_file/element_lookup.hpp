#pragma once

// Looking up the attributes and children of project-file elements under their
// current names, or under the spellings older files used.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tinyxml2 {
class XMLElement;
class XMLNode;
} // namespace tinyxml2

namespace tvx {

// The text of the attribute `current`, else of `legacy`, else none.
std::optional<std::string_view> attribute_or_legacy(const tinyxml2::XMLElement& element, const char* current,
                                                    const char* legacy);
// The text of one attribute, or none.
std::optional<std::string_view> attribute_text(const tinyxml2::XMLElement& element, const char* name);
// The text of one attribute; the empty text when it is absent.
std::string_view attribute_or_empty(const tinyxml2::XMLElement& element, const char* name);

// The first child element named `current`, else the first named `legacy`,
// else null. Works on elements and on the document node alike.
const tinyxml2::XMLElement* child_or_legacy(const tinyxml2::XMLNode& parent, const char* current,
                                            const char* legacy);

// A flag attribute of the layout readers: set when the text is exactly
// "true", "on" or the attribute's own name.
bool is_true_attribute(std::string_view value, std::string_view attribute_name);

// The whole number of an attribute, read as int32_or_throw reads it;
// `absent` when the attribute is absent.
std::int32_t int32_attribute(const tinyxml2::XMLElement& element, const char* name, std::int32_t absent);

// A flag set by "true" or "yes" (the layouts' yes/no attributes).
inline bool is_yes(std::optional<std::string_view> text) { return text && (*text == "true" || *text == "yes"); }

// The "false" form of flags: cleared only by exactly "false".
inline bool is_not_false(std::string_view value) { return value != "false"; }

} // namespace tvx
