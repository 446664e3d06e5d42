/*
 * Fills the network diagram part of a layout from its XML element: the line height, the line of
 * each activity, the dates shown at start and finish nodes, and three display flags. Activity
 * lines need a storepoint to resolve activities and are left empty without one. Node dates of both
 * kinds go through one template, which hands each entry to a setter of the layout. Options that
 * older files spell differently are looked up under both names.
 */
#include "tvx/convert/project_file/network_layout_reader.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/font_element.hpp"
#include "tvx/convert/project_file/network_lines_reader.hpp"
#include "tvx/convert/project_file/reader_keywords.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/values/color.hpp"

#include <boost/algorithm/string/predicate.hpp>

#include <tinyxml2.h>

namespace tvx {
namespace {

using colors::black;

// Each "node_date" of the list; a later entry of an ID replaces an earlier
// one, and one stored as not shown removes it.
template <class Store>
void read_node_dates(const tinyxml2::XMLElement* list, Store store) {
  if (!list) {
    return;
  }
  for (const tinyxml2::XMLElement* date = list->FirstChildElement(tqd::node_date); date;
       date = date->NextSiblingElement(tqd::node_date)) {
    NodeDateOptions options;
    const auto shown = attribute_text(*date, tqd::shown);
    // An entry without the attribute counts as shown, and only the exact text "false" hides it;
    // "False" still shows. display_flag below works the other way round.
    options.shown = !shown || *shown != "false";
    options.alignment = node_date_alignment_from_keyword(attribute_text(*date, tqd::alignment).value_or(""))
                            .value_or(NodeDateAlignment::Top);
    options.font = deserializeChildFont(*date);
    const auto color = attribute_text(*date, tqd::foreground_color);
    // An absent colour and an unreadable one both end as black.
    options.foreground_color = color ? color_from_str(*color).value_or(black) : black;
    // Hidden entries are passed on as well, because it is the setter that removes an earlier one
    // of the same ID.
    store(std::string(attribute_text(*date, tqd::id).value_or("")), options);
  }
}

bool display_flag(const tinyxml2::XMLElement& options, const char* current, const char* legacy) {
  const auto text = attribute_or_legacy(options, current, legacy);
  // An absent flag is on. A present one is on only for "true" in any letter case, so "1" turns it
  // off.
  return !text || boost::algorithm::iequals(*text, "true");
}

} // namespace

void load_layout_network(NetworkLayout& layout, const tinyxml2::XMLElement& element, FileFormatVersion version,
                         const Storepoint* storepoint) {
  if (const auto height = attribute_text(element, tqd::network_line_height)) {
    // The diagram takes the height as unsigned: a negative one would make
    // every line billions of pixels high. The layout keeps its own instead.
    const std::int32_t read = int32_or_throw(*height);
    if (read >= 0) {
      layout.network_line_height = read;
    } else {
      TVX_LOG_WARN("Repairing network line height {} of layout '{}' to {}", read, layout.getName(),
                   layout.network_line_height);
    }
  }
  NetworkLines lines;
  if (storepoint) {
    load_network_lines(element, version, *storepoint, lines);
  }
  // The lines are replaced even when no storepoint was given, so those the layout held before do
  // not survive the load.
  layout.replaceActivityLines(std::move(lines));
  read_node_dates(element.FirstChildElement(tqd::network_start_node_dates),
                  [&layout](const std::string& id, const NodeDateOptions& options) {
                    layout.setStartNodeDate(id, options);
                  });
  read_node_dates(element.FirstChildElement(tqd::network_finish_node_dates),
                  [&layout](const std::string& id, const NodeDateOptions& options) {
                    layout.setFinishNodeDate(id, options);
                  });
  // Without the options element the three flags keep the layout's values; with it, a flag that is
  // not mentioned is switched on.
  if (const tinyxml2::XMLElement* options = child_or_legacy(element, tqd::code_options, tqd::codeoptions)) {
    layout.network_labels_visible = display_flag(*options, "network_labels_visible", "net_labels_visible");
    layout.network_outlines_visible = display_flag(*options, "network_outlines_visible", "net_outlines_visible");
    layout.network_backgrounds_visible =
        display_flag(*options, "network_backgrounds_visible", "net_backgrounds_visible");
  }
}

} // namespace tvx
