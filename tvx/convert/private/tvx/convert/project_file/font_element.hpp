#pragma once

// Fonts in the elements of project files: in one attribute (the attribute
// form of font_attribute_text) or as separate attributes of the element
// (the child form).

#include "tvx/core/format/font.hpp"

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

// The attribute form in the named attribute of the element.
void serializeAttributeFont(tinyxml2::XMLElement& element, const char* attribute, const Font& font);
// A missing attribute is logged and read as an empty text.
Font deserializeAttributeFont(const tinyxml2::XMLElement& element, const char* attribute);

// The child form: one attribute per field ("fontface", "fontpoint",
// "fontfamily", "fontstyle", "fontweight", "fontunderline" and the
// optional native descriptions) on the element.
void serializeChildFont(tinyxml2::XMLElement& element, const Font& font);
// Missing attributes read as empty texts, so as the defaults of the
// attribute form; every weight name is recognised here.
Font deserializeChildFont(const tinyxml2::XMLElement& element);

} // namespace tvx
