/*
 * Writes the project's properties as one XML element and reads them back. Both directions walk the
 * same table of attribute names and member pointers, so a further text property needs just one
 * more row. Empty texts are left out, and the reader turns a missing attribute back into an empty
 * text.
 */
#include "tvx/convert/project_file/project_properties_element.hpp"

#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/file_date_time.hpp"
#include "tvx/convert/project_file/project_xml_printer.hpp"
#include "tvx/core/project/project_properties.hpp"
#include "tvx/core/utilities/log.hpp"

#include <tinyxml2.h>

#include <array>
#include <string>

namespace tvx {
namespace {

inline constexpr char properties_element[] = "properties";
inline constexpr char creation_date_attribute[] = "creation_date";

struct PropertyText {
  const char* attribute;
  std::string ProjectProperties::*member;
};

// The size has to match the rows: a larger one would add entries with null names, a smaller one
// does not compile.
constexpr std::array<PropertyText, 7> property_texts{{
    {"company", &ProjectProperties::company},
    {"manager", &ProjectProperties::manager},
    {"comments", &ProjectProperties::comments},
    {"subject", &ProjectProperties::subject},
    {"author", &ProjectProperties::author},
    {"category", &ProjectProperties::category},
    {"keywords", &ProjectProperties::keywords},
}};

} // namespace

void write_project_properties(ProjectXmlPrinter& printer, const ProjectProperties& properties) {
  // When all properties have their defaults no element is written, and the reader answers a
  // missing element with default properties.
  if (properties == ProjectProperties{}) {
    return;
  }
  XmlElementScope element(printer, properties_element);
  for (const PropertyText& text : property_texts) {
    if (!(properties.*text.member).empty()) {
      printer.attribute(text.attribute, properties.*text.member);
    }
  }
  // Special values such as not_a_date_time stand for no calendar date, so the attribute is
  // omitted.
  if (!properties.creationDate.is_special()) {
    printer.attribute(creation_date_attribute, properties.creationDate);
  }
}

ProjectProperties read_project_properties(const tinyxml2::XMLElement& settings) {
  ProjectProperties properties;
  const tinyxml2::XMLElement* element = settings.FirstChildElement(properties_element);
  if (element == nullptr) {
    return properties;
  }
  for (const PropertyText& text : property_texts) {
    properties.*text.member = std::string(attribute_text(*element, text.attribute).value_or(""));
  }
  if (const auto date = attribute_text(*element, creation_date_attribute)) {
    // A malformed date costs only itself: the member keeps its default and the texts read above
    // stay.
    try {
      properties.creationDate = file_date_time(*date);
    } catch (const std::exception& error) {
      TVX_LOG_WARN("Could not read the project's creation date '{}': {}", *date, error.what());
    }
  }
  return properties;
}

} // namespace tvx
