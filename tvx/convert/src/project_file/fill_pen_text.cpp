/*
 * Converts fills, pens and colours to and from XML attributes whose names join a caller's prefix
 * to a suffix, so one element can hold several brushes or pens. The style attribute decides which
 * of the others matter: without it a fill reads as none and a pen as transparent, whatever else is
 * there. Colours written as attributes are first clamped to 0 to 1, while colours that are missing
 * or unreadable get defaults on reading.
 */
#include "tvx/convert/project_file/fill_pen_text.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/number_text.hpp"
#include "tvx/convert/project_file/project_xml_printer.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/layout/hatch_styles.hpp"
#include "tvx/core/utilities/log.hpp"

#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace tvx {
namespace {

// A name's position is the number held in Pen::style, so reordering the list changes what saved
// pens mean; transparent_pen_style must stay the index of "transparent".
constexpr std::array<std::string_view, 6> pen_style_names{"solid", "dot", "longdash", "shortdash", "dotdash",
                                                           "transparent"};
constexpr std::int32_t transparent_pen_style = 5;

using colors::black;
using colors::white;
constexpr Color grey{0.5f, 0.5f, 0.5f, 1.0f};

// The prefixed attribute name, kept in a small buffer per call site.
class AttributeName {
public:
  AttributeName(std::string_view prefix, std::string_view suffix) {
    name_.reserve(prefix.size() + suffix.size());
    name_.append(prefix).append(suffix);
  }
  const std::string& str() const { return name_; }
  const char* c_str() const { return name_.c_str(); }

private:
  std::string name_;
};

const char* attribute(const tinyxml2::XMLElement& element, std::string_view prefix, std::string_view suffix) {
  // The joined name is a temporary that lasts until the call returns. That is enough, since the
  // pointer returned refers to the element's own value.
  return element.Attribute(AttributeName(prefix, suffix).c_str());
}

std::optional<Color> color_attribute(const tinyxml2::XMLElement& element, std::string_view prefix,
                                     std::string_view suffix) {
  const char* text = attribute(element, prefix, suffix);
  // None stands for a missing attribute as well as for text that color_from_str gives no colour
  // for, so callers apply one default to both.
  return text ? color_from_str(text) : std::nullopt;
}

// Writes the attributes of each kind of fill.
struct BrushWriter {
  ProjectXmlPrinter& printer;
  std::string_view prefix;

  void operator()(const SolidBrush& solid) const {
    printer.attribute(AttributeName(prefix, tqd::style).str(), "solid");
    write_color_attribute(printer, AttributeName(prefix, tqd::color).str(), solid.color);
  }
  void operator()(const HatchBrush& hatch) const {
    printer.attribute(AttributeName(prefix, tqd::style).str(), "hatch");
    printer.attribute(AttributeName(prefix, tqd::hatch).str(), hatch_style_name(hatch.style));
    write_color_attribute(printer, AttributeName(prefix, tqd::foreground_color).str(), hatch.foreground);
    write_color_attribute(printer, AttributeName(prefix, tqd::background_color).str(), hatch.background);
  }
};

} // namespace

std::string_view hatch_style_name(std::int32_t style) {
  // Keeps the index below within the table: -1 or hatch_style_count gives the backward diagonal
  // name.
  if (style < 0 || style >= hatch_style_count) {
    style = backward_diagonal_hatch;
  }
  return hatch_style_names()[static_cast<std::size_t>(style)];
}

std::optional<std::int32_t> hatch_style_from_name(std::string_view name) {
  const auto& names = hatch_style_names();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) {
      return static_cast<std::int32_t>(i);
    }
  }
  return std::nullopt;
}

std::string_view pen_style_name(std::int32_t style) {
  if (style < 0 || static_cast<std::size_t>(style) >= pen_style_names.size()) {
    // A number outside the table gives an empty name, not a default style as hatch_style_name
    // does.
    return {};
  }
  return pen_style_names[static_cast<std::size_t>(style)];
}

std::string optional_color_to_str(const std::optional<Color>& color) {
  return color ? file_color_text(*color) : std::string("null");
}

namespace {

// NaN needs its own test because it compares false with both bounds, so std::clamp would return it
// unchanged. Infinities clamp to 0 or 1.
float clamped_component(float component) { return std::isnan(component) ? 0.0f : std::clamp(component, 0.0f, 1.0f); }

Color clamped(const Color& color) {
  return Color{clamped_component(color.red), clamped_component(color.green), clamped_component(color.blue),
               clamped_component(color.alpha)};
}

} // namespace

std::string file_color_text(const Color& color) { return color_to_str(clamped(color)); }

void write_color_attribute(ProjectXmlPrinter& printer, std::string_view name, const Color& color) {
  const Color written = clamped(color);
  // Clamping leaves the bits of an in-range component alone, even those of -0.0, so a byte
  // difference means that some component was NaN or out of range, such as 1.5 becoming 1.
  const bool repaired = std::memcmp(&written, &color, sizeof(Color)) != 0;
  // The printer is asked only once a repair is known, so sound colours never reach
  // firstClampedColor.
  if (repaired && printer.firstClampedColor()) {
    TVX_LOG_ERROR("Colour {} has a component outside 0 to 1; saved as {}", color_to_str(color),
                  color_to_str(written));
  }
  printer.attribute(name, color_to_str(written));
}

void serializeBrush(ProjectXmlPrinter& printer, const std::optional<Brush>& fill, std::string_view prefix) {
  if (!fill) {
    // No other attribute is written. On reading, this word matches neither kind of fill, so the
    // result is again no fill.
    printer.attribute(AttributeName(prefix, tqd::style).str(), "transparent");
    return;
  }
  std::visit(BrushWriter{printer, prefix}, *fill);
}

std::optional<Brush> deserializeBrush(const tinyxml2::XMLElement& element, std::string_view prefix) {
  const char* style = attribute(element, prefix, "style");
  if (!style) {
    return std::nullopt;
  }
  const std::string_view word(style);
  if (word == "solid") {
    return SolidBrush{color_attribute(element, prefix, tqd::color).value_or(grey)};
  }
  if (word == "hatch") {
    const char* name = attribute(element, prefix, "hatch");
    HatchBrush hatch;
    // A missing hatch name and an unknown one both end up as the backward diagonal, and the fill
    // stays a hatch.
    hatch.style = (name ? hatch_style_from_name(name) : std::nullopt).value_or(backward_diagonal_hatch);
    hatch.foreground = color_attribute(element, prefix, tqd::foreground_color).value_or(black);
    hatch.background = color_attribute(element, prefix, tqd::background_color).value_or(white);
    return hatch;
  }
  return std::nullopt;
}

void serializePen(ProjectXmlPrinter& printer, const Pen& pen, std::string_view prefix) {
  printer.attribute(AttributeName(prefix, tqd::style).str(), pen_style_name(pen.style));
  write_color_attribute(printer, AttributeName(prefix, tqd::color).str(), pen.color);
  printer.attribute(AttributeName(prefix, tqd::width).str(), g17_double_text(pen.width));
}

Pen deserializePen(const tinyxml2::XMLElement& element, std::string_view prefix) {
  Pen pen;
  pen.color = black;
  pen.width = 1.0;
  pen.style = transparent_pen_style;
  const char* style = attribute(element, prefix, "style");
  if (!style) {
    // Returns before width and colour are looked at, so without a style those attributes have no
    // effect.
    return pen;
  }
  const std::string_view word(style);
  // From here a style word is present; one that matches no name leaves the pen solid, not
  // transparent. "dotdash" gives 4.
  pen.style = 0;
  for (std::size_t i = 0; i < pen_style_names.size(); ++i) {
    if (pen_style_names[i] == word) {
      pen.style = static_cast<std::int32_t>(i);
    }
  }
  if (const char* width = attribute(element, prefix, "width")) {
    // Only a missing width keeps 1.0; any text present goes to the converter with no fallback
    // here, unlike the colour below.
    pen.width = double_or_special_or_throw(width);
  }
  pen.color = color_attribute(element, prefix, tqd::color).value_or(black);
  return pen;
}

} // namespace tvx
