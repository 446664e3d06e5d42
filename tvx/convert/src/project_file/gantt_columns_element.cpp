/*
 * Writes the column settings of a Gantt table and reads them back from current and older files.
 * Reading takes the settings from their own element or, without one, from the layout element, and
 * then turns each column element into a column. The hard part is the column's data tag, whose
 * spelling and attribute names depend on the file version. A column whose tag cannot be resolved
 * is left out and the others are kept.
 */
#include "tvx/convert/project_file/gantt_columns_element.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/fill_pen_text.hpp"
#include "tvx/convert/project_file/font_element.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/column/column_data_tag_key.hpp"
#include "tvx/core/column/legacy_column_names.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/values/color.hpp"

#include <tinyxml2.h>

#include <cmath>
#include <string>

namespace tvx {
namespace {

using colors::white;
using colors::black;

// The fallback serves both for absent text and for text that is no color.
Color color_or(std::optional<std::string_view> text, const Color& fallback) {
  if (!text) {
    return fallback;
  }
  return color_from_str(*text).value_or(fallback);
}

// The next sibling named "column", else "viewablecol" (older files).
const tinyxml2::XMLElement* next_column_element(const tinyxml2::XMLElement& element) {
  const tinyxml2::XMLElement* next = element.NextSiblingElement(tqd::column);
  return next ? next : element.NextSiblingElement(tqd::viewablecol);
}

// A column name of the oldest files, with its activity code.
std::optional<ColumnDataTag> tag_from_oldest_name(std::string_view name, const tinyxml2::XMLElement& element,
                                                  const Storepoint* storepoint) {
  // The oldest names are resolved against a storepoint's codes and resources, so without a
  // storepoint none can be read.
  if (!storepoint) {
    return std::nullopt;
  }
  std::optional<std::string_view> code_name = attribute_text(element, tqd::activitycode);
  if (!code_name) {
    code_name = attribute_or_legacy(element, tqd::subdata, tqd::extra);
  }
  // An absent or empty code name leaves `code` null, and the column name is still tried with that.
  const ActivityCode* code =
      code_name && !code_name->empty() ? storepoint->getActivityCodeByName(*code_name) : nullptr;
  return createColumnFromLegacyString(name, code, storepoint->resources());
}

std::optional<Column> read_column(const tinyxml2::XMLElement& element, FileFormatVersion version,
                                  const Storepoint* storepoint) {
  std::string legacy_name(attribute_or_legacy(element, tqd::data, tqd::listitemtype).value_or(""));
  // Files before 0.53 get these two names replaced, so "Early Start" in a 0.40 file is looked up
  // as "Current Start". This must happen before the lookups below that use `legacy_name`.
  if (version < FileFormatVersion{0, 53}) {
    if (legacy_name == "Early Start") {
      legacy_name = "Current Start";
    } else if (legacy_name == "Early Finish") {
      legacy_name = "Current Finish";
    }
  }
  const auto label_or_name = [&element] {
    return std::string(attribute_or_legacy(element, tqd::label, tqd::name).value_or(""));
  };
  Column column;
  const std::optional<std::string_view> data = attribute_text(element, tqd::data);
  std::optional<ColumnDataTag> tag;
  // Three ranges apply. Before 3.7 the oldest names are used and the label comes from the name
  // attribute; from 3.7 up to 5.7 a legacy name is looked up; from 5.7 on the tag is in its
  // serialized form.
  if (version < FileFormatVersion{3, 7}) {
    tag = tag_from_oldest_name(legacy_name, element, storepoint);
    column.label = attribute_text(element, tqd::name).value_or("");
  } else {
    // A column without data is skipped in both newer ranges, but logged only from 5.7 on.
    if (!data) {
      if (version >= FileFormatVersion{5, 7}) {
        TVX_LOG_ERROR("Missing column data xml attribute");
      }
      return std::nullopt;
    }
    tag = version < FileFormatVersion{5, 7} ? column_tag_from_legacy_name(*data, storepoint)
                                            : deserialize_v1<ColumnDataTag>(*data);
    if (tag) {
      column.label = attribute_text(element, tqd::label).value_or("");
    } else {
      // Text that does not read in the form of its version gets a second try as an oldest name,
      // and the label may then come from the name attribute too.
      tag = tag_from_oldest_name(legacy_name, element, storepoint);
      column.label = label_or_name();
    }
  }
  if (!tag) {
    return std::nullopt;
  }
  column.data = *tag;
  // Before 0.30 a tilde stood for a line break, so "Start~Date" becomes a label of two lines.
  if (version < FileFormatVersion{0, 30}) {
    for (char& c : column.label) {
      if (c == '~') {
        c = '\n';
      }
    }
  }
  const std::optional<std::string_view> width = attribute_text(element, tqd::width);
  column.width = width ? column_width_from_text(*width) : 75;
  return column;
}

} // namespace

void write_gantt_columns(ProjectXmlPrinter& printer, const GanttColumns& columns) {
  XmlElementScope element(printer, tqd::columns);
  write_color_attribute(printer, tqd::background_color, columns.background_color);
  write_color_attribute(printer, tqd::font_color, columns.font_color);
  printer.attribute(tqd::font, font_attribute_text(columns.font));
  printer.attribute(tqd::vertical_align, valign_name(columns.vertical_align));
  printer.attribute(tqd::horizontal_align, halign_name(columns.horizontal_align));
  printer.attribute(tqd::nest_padding, std::to_string(columns.nest_padding));
  for (const Column& column : columns.columns()) {
    XmlElementScope child(printer, tqd::column);
    printer.attribute(tqd::label, column.label);
    printer.attribute(tqd::width, std::to_string(column.width));
    // This is the form that read_column expects from version 5.7 on.
    printer.attribute(tqd::data, serialize_v1(column.data));
  }
}

// `columns` is both input and output: several settings keep the value they came with when the file
// does not give them.
void read_gantt_columns(GanttColumns& columns, const tinyxml2::XMLElement& layout_element, FileFormatVersion version,
                        const Storepoint* storepoint) {
  const tinyxml2::XMLElement* own = child_or_legacy(layout_element, tqd::columns, tqd::tablemanager);
  const tinyxml2::XMLElement& settings = own ? *own : layout_element;
  // A missing padding keeps the present value, whereas missing colors are reset to white and black
  // below.
  if (const auto padding = attribute_text(settings, tqd::nest_padding)) {
    columns.nest_padding = int32_or_throw(*padding);
  }
  columns.background_color = color_or(attribute_or_legacy(settings, tqd::background_color, tqd::bgcolor), white);
  columns.font_color = color_or(attribute_or_legacy(settings, tqd::font_color, tqd::fontcolor), black);
  // The attribute form of the font comes before the child element; with neither, the font stays as
  // it was.
  if (settings.Attribute(tqd::font)) {
    columns.font = deserializeAttributeFont(settings, tqd::font);
  } else if (const tinyxml2::XMLElement* font = settings.FirstChildElement(tqd::clcfont)) {
    columns.font = deserializeChildFont(*font);
  }
  // At 4/3 pixels to the point, 16 becomes 12, and 11 becomes 8.25 and rounds to 8. The mere
  // presence of the point sizing attribute, whatever its value, turns this off.
  if (version <= FileFormatVersion{0, 30} && !settings.Attribute(tqd::use_point_sizing)) {
    // Those files stored pixel sizes.
    columns.font.setPoints(static_cast<std::int32_t>(std::lround(columns.font.points() / (4.0 / 3.0))));
  }
  // An absent alignment keeps the present one, while an unknown word gives top here and center
  // below.
  if (const auto align = attribute_or_legacy(settings, tqd::vertical_align, tqd::valign)) {
    columns.vertical_align = valign_from_string(*align).value_or(VAlign::Top);
  }
  if (const auto align = attribute_or_legacy(settings, tqd::horizontal_align, tqd::halign)) {
    columns.horizontal_align = halign_from_string(*align).value_or(HAlign::Center);
  }
  const tinyxml2::XMLElement* list = settings.FirstChildElement(tqd::viewablecolumns);
  const tinyxml2::XMLElement& holder = list ? *list : settings;
  const tinyxml2::XMLElement* first = child_or_legacy(holder, tqd::column, tqd::viewablecol);
  // With no column elements, an element named "columns" means an empty table and clears the list.
  // The older element, or none at all, leaves the existing columns in place.
  if (!first) {
    if (own && std::string_view(own->Name()) == "columns") {
      columns.setColumns({});
    }
    return;
  }
  std::vector<Column> read;
  for (const tinyxml2::XMLElement* element = first; element; element = next_column_element(*element)) {
    if (auto column = read_column(*element, version, storepoint)) {
      read.push_back(std::move(*column));
    }
  }
  // The whole list is replaced, so it ends up empty when none of the column elements could be
  // read.
  columns.setColumns(std::move(read));
}

} // namespace tvx
