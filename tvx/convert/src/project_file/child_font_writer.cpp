#include "tvx/convert/project_file/child_font_writer.hpp"

#include "tvx/convert/project_file/project_xml_printer.hpp"

#include <string>

namespace tvx {

void write_child_font(ProjectXmlPrinter& printer, const Font& font) {
  printer.attribute("fontface", font.face());
  printer.attribute("fontpoint", std::to_string(font.points()));
  printer.attribute("fontfamily", font_family_name(font.family()));
  printer.attribute("fontstyle", font_style_name(font.style()));
  printer.attribute("fontweight", font_weight_name(font.weight()));
  printer.attribute("fontunderline", font.underline());
  if (font.mswDescription()) {
    printer.attribute("font_msw_description", *font.mswDescription());
  }
  if (font.macDescription()) {
    printer.attribute("font_mac_description", *font.macDescription());
  }
}

} // namespace tvx
