#pragma once

#include "tvx/core/format/font.hpp"

namespace tvx {

class ProjectXmlPrinter;

// The separate font attributes on the element being printed: "fontface",
// "fontpoint", "fontfamily", "fontstyle", "fontweight", "fontunderline",
// then "font_msw_description" and "font_mac_description" when the font has
// them (read back by deserializeChildFont).
void write_child_font(ProjectXmlPrinter& printer, const Font& font);

} // namespace tvx
