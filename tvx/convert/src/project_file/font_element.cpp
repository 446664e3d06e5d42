/*
 * Stores a font in an XML element in one of two forms: the whole font as the text of a single
 * attribute, or one attribute per property. Both readers give back a font whatever they find, with
 * fallbacks for missing or unreadable parts, so callers have no failure to handle.
 */
#include "tvx/convert/project_file/font_element.hpp"

#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/utilities/enum_table.hpp"
#include "tvx/core/utilities/log.hpp"

#include <tinyxml2.h>

#include <string>

namespace tvx {

void serializeAttributeFont(tinyxml2::XMLElement& element, const char* attribute, const Font& font) {
  element.SetAttribute(attribute, font_attribute_text(font).c_str());
}

Font deserializeAttributeFont(const tinyxml2::XMLElement& element, const char* attribute) {
  const char* text = element.Attribute(attribute);
  if (text == nullptr) {
    TVX_LOG_ERROR("Attribute '{}' not found while trying to deserialize font", attribute);
    // A missing attribute gives the same font as one that is present but empty.
    return font_from_attribute_text({});
  }
  return font_from_attribute_text(text);
}

void serializeChildFont(tinyxml2::XMLElement& element, const Font& font) {
  // A string_view need not end in a null character, which SetAttribute relies on, so views are
  // copied into a std::string first. tinyxml2 copies the text, so temporaries that live to the end
  // of the statement are enough.
  const std::string face(font.face());
  element.SetAttribute(tqd::fontface, face.c_str());
  element.SetAttribute(tqd::fontpoint, font.points());
  // A value without a row in the table gives null and is written as an empty attribute.
  const std::string_view* family = enum_table_row(font_family_names, font.family());
  element.SetAttribute(tqd::fontfamily, family ? std::string(*family).c_str() : "");
  const std::string_view* style = enum_table_row(font_style_names, font.style());
  element.SetAttribute(tqd::fontstyle, style ? std::string(*style).c_str() : "");
  element.SetAttribute(tqd::fontweight, std::string(font_weight_name(font.weight())).c_str());
  element.SetAttribute(tqd::fontunderline, font.underline() ? "true" : "false");
  // Platform descriptions are written only when set, so that reading leaves an unset one unset.
  if (font.mswDescription()) {
    element.SetAttribute(tqd::font_msw_description, std::string(*font.mswDescription()).c_str());
  }
  if (font.macDescription()) {
    element.SetAttribute(tqd::font_mac_description, std::string(*font.macDescription()).c_str());
  }
}

Font deserializeChildFont(const tinyxml2::XMLElement& element) {
  const std::string_view pointText = attribute_or_empty(element, tqd::fontpoint);
  // The size stays at 8 when the text holds no usable number or one out of range; the two cases
  // differ only in the log message.
  std::int32_t points = 8;
  const LeadingPointSize number = leading_point_size(pointText);
  if (number.value) {
    points = *number.value;
  } else if (number.outOfRange) {
    TVX_LOG_ERROR("Font point size outside range '{}'", pointText);
  } else {
    TVX_LOG_ERROR("Could not parse font point size '{}'", pointText);
  }
  const FontFamily family = font_family_from_name(attribute_or_empty(element, tqd::fontfamily));
  const FontStyle style = font_style_from_name(attribute_or_empty(element, tqd::fontstyle));
  // Every weight name, unlike the attribute form.
  const std::string_view weight_name = attribute_or_empty(element, tqd::fontweight);
  const FontWeight weight =
      enum_table_find<FontWeight>(font_weight_names, [weight_name](std::string_view row) { return row == weight_name; })
          .value_or(FontWeight::Normal);
  // Just the exact text "true" underlines; "True" or "1" does not.
  const bool underline = attribute_or_empty(element, tqd::fontunderline) == "true";

  Font font(attribute_or_empty(element, tqd::fontface), points, family, weight, style, underline);
  if (const char* msw = element.Attribute(tqd::font_msw_description)) {
    font.setMswDescription(msw);
  }
  if (const char* mac = element.Attribute(tqd::font_mac_description)) {
    font.setMacDescription(mac);
  }
  return font;
}

} // namespace tvx
