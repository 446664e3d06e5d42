/*
 * Copies a parsed XML element to a printer by walking it depth first, attributes before children,
 * both in document order.
 */
#include "tvx/convert/project_file/dom_element_printing.hpp"

#include <tinyxml2.h>

namespace tvx {

void print_dom_attributes(ProjectXmlPrinter& printer, const tinyxml2::XMLElement& element) {
  for (const tinyxml2::XMLAttribute* attribute = element.FirstAttribute(); attribute;
       attribute = attribute->Next()) {
    printer.attribute(attribute->Name(), attribute->Value());
  }
}

void print_dom_element(ProjectXmlPrinter& printer, const tinyxml2::XMLElement& element) {
  XmlElementScope scope(printer, element.Name());
  print_dom_attributes(printer, element);
  for (const tinyxml2::XMLNode* node = element.FirstChild(); node; node = node->NextSibling()) {
    // Comments and other node kinds match neither branch and are dropped. A CDATA section is also
    // an XMLText, so its content goes out as text.
    if (const tinyxml2::XMLElement* child = node->ToElement()) {
      print_dom_element(printer, *child);
    } else if (const tinyxml2::XMLText* text = node->ToText()) {
      printer.text(text->Value());
    }
  }
}

} // namespace tvx
