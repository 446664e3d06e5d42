/*
 * Writes a font as separate attributes through the printer. It opens no element of its own, so
 * they belong to the element the caller has opened.
 */
#include "tvx/convert/project_file/child_font_writer.hpp"

#include "tvx/convert/project_file/project_xml_printer.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"

#include <string>

namespace tvx {

void write_child_font(ProjectXmlPrinter& printer, const Font& font) {
  printer.attribute(tqd::fontface, font.face());
  printer.attribute(tqd::fontpoint, std::to_string(font.points()));
  printer.attribute(tqd::fontfamily, font_family_name(font.family()));
  printer.attribute(tqd::fontstyle, font_style_name(font.style()));
  printer.attribute(tqd::fontweight, font_weight_name(font.weight()));
  printer.attribute(tqd::fontunderline, font.underline());
  // The two platform descriptions are optional: an absent one leaves its attribute out instead of
  // writing an empty value.
  if (font.mswDescription()) {
    printer.attribute(tqd::font_msw_description, *font.mswDescription());
  }
  if (font.macDescription()) {
    printer.attribute(tqd::font_mac_description, *font.macDescription());
  }
}

} // namespace tvx
