/*
 * Reads the list of active filters of a project file into ActiveFilter entries, in file order. The
 * element name chooses the mode (visibility, row highlight or cell highlight), and the resolver
 * passed in turns the stored UUID into a filter. Damaged parts do not stop the load: a color,
 * operator or UUID falls back to a default, a cell without a readable column is left out, and an
 * entry without a filter is dropped.
 */
#include "tvx/convert/project_file/active_filters_reader.hpp"

#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/reader_keywords.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/column/column_data_tag_key.hpp"
#include "tvx/core/column/legacy_column_names.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/core/values/color.hpp"

#include <tinyxml2.h>

#include <string_view>

namespace tvx {
namespace {

using colors::black;

// An absent and an unreadable color both give black.
Color color_attribute(const tinyxml2::XMLElement& element, const char* name) {
  const auto text = attribute_text(element, name);
  return text ? color_from_str(*text).value_or(black) : black;
}

const Filter* resolve_filter(const tinyxml2::XMLElement& element, const FilterResolver& resolve) {
  const auto text = attribute_text(element, tqd::filter_uuid);
  // An absent or unreadable UUID is asked for as the nil UUID, so the resolver has the last word;
  // a null answer makes load_active_filters drop the entry.
  return resolve(text ? uuid_from_string(*text).value_or(boost::uuids::uuid{}) : boost::uuids::uuid{});
}

FilterVisibility read_visibility(const tinyxml2::XMLElement& element) {
  const std::string_view text = attribute_text(element, tqd::operator_).value_or("");
  const auto op = filter_set_operator_from_keyword(text);
  if (!op) {
    TVX_LOG_ERROR("unknown filter set operator: {}", text);
  }
  // An unknown or absent operator is logged, yet the filter stays in the list and counts as an
  // intersection.
  return FilterVisibility{op.value_or(FilterSetOperator::Intersection)};
}

HighlightCells read_highlight_cells(const tinyxml2::XMLElement& element, FileFormatVersion version,
                                    const Storepoint* storepoint) {
  HighlightCells cells;
  for (const tinyxml2::XMLElement* cell = element.FirstChildElement(tqd::highlight_cell); cell;
       cell = cell->NextSiblingElement(tqd::highlight_cell)) {
    const std::string_view text = attribute_text(*cell, tqd::column).value_or("");
    // Files before 5.7 give a column by its legacy name, which is looked up with the storepoint's
    // help; from 5.7 on the text is a serialized tag and needs no storepoint.
    const std::optional<ColumnDataTag> column = version < FileFormatVersion{5, 7}
                                                    ? column_tag_from_legacy_name(text, storepoint)
                                                    : deserialize_v1<ColumnDataTag>(text);
    if (!column) {
      TVX_LOG_WARN("Could not deserialize column '{}' for highlight cell filter action. Skipping.", text);
      TVX_LOG_ERROR("Could not deserialize column for highlight cell filter action");
      // Costs this one cell only. An entry that loses all its cells this way is still returned,
      // with an empty list.
      continue;
    }
    cells.cells.push_back(HighlightCell{*column, color_attribute(*cell, tqd::foreground_color),
                                        color_attribute(*cell, tqd::background_color)});
  }
  return cells;
}

} // namespace

std::vector<ActiveFilter> load_active_filters(const tinyxml2::XMLElement& list, FileFormatVersion version,
                                              const Storepoint* storepoint, const FilterResolver& resolve) {
  std::vector<ActiveFilter> filters;
  for (const tinyxml2::XMLElement* element = list.FirstChildElement(); element;
       element = element->NextSiblingElement()) {
    const std::string_view name = element->Name();
    ActiveFilter entry;
    if (name == "visibility") {
      entry.filter = resolve_filter(*element, resolve);
      entry.mode = read_visibility(*element);
    } else if (name == "highlight_row") {
      entry.filter = resolve_filter(*element, resolve);
      entry.mode = HighlightRow{color_attribute(*element, tqd::foreground_color),
                                color_attribute(*element, tqd::background_color)};
    } else if (name == "highlight_cells") {
      entry.mode = read_highlight_cells(*element, version, storepoint);
      entry.filter = resolve_filter(*element, resolve);
    } else {
      // Elements of other names are passed over without a log line.
      continue;
    }
    // Tested after the mode is read, so a dropped entry may have logged problems of its cells or
    // operator before.
    if (!entry.filter) {
      TVX_LOG_ERROR("Could not find filter for active filter. Dropping.");
      continue;
    }
    filters.push_back(std::move(entry));
  }
  return filters;
}

} // namespace tvx
