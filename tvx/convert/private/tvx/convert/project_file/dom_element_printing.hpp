#pragma once

// Printing parts that the model writes as tinyxml2 elements (page settings,
// currency) into a streamed project file, so that their stored form has one
// home in the model.

#include "tvx/convert/project_file/project_xml_printer.hpp"

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

// The element's attributes, in order, on the element open in the printer.
void print_dom_attributes(ProjectXmlPrinter& printer, const tinyxml2::XMLElement& element);
// The element with its attributes, text and child elements, as the next
// child of the open element.
void print_dom_element(ProjectXmlPrinter& printer, const tinyxml2::XMLElement& element);

} // namespace tvx
