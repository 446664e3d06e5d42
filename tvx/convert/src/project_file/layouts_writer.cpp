/*
 * Streams a project's layouts into the project XML, one element per Gantt or network layout, in
 * the order the project holds them. Both layout writers send the layout element's attributes first
 * and its children after, because a streaming printer cannot go back to a start tag once a child
 * has been opened. Each XmlElementScope keeps its element open until the scope ends, so the C++
 * blocks decide the nesting in the file. Page settings and currency options are built as DOM
 * elements in a scratch document and then copied into the stream. Saving also touches the model,
 * since code options are synchronised before they are written.
 */
#include "tvx/convert/project_file/layouts_writer.hpp"

#include "tvx/convert/project_file/child_font_writer.hpp"
#include "tvx/convert/project_file/comparison_row_formatting_text.hpp"
#include "tvx/convert/project_file/currency_options_element.hpp"
#include "tvx/convert/project_file/date_format_element.hpp"
#include "tvx/convert/project_file/dom_element_printing.hpp"
#include "tvx/convert/project_file/fill_pen_text.hpp"
#include "tvx/convert/project_file/filters_writer.hpp"
#include "tvx/convert/project_file/gantt_columns_element.hpp"
#include "tvx/convert/project_file/page_settings_element.hpp"
#include "tvx/convert/project_file/reader_keywords.hpp"
#include "tvx/convert/project_file/timescaling_writer.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/convert/project_file/typed_value_text.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/column/column_data_tag_key.hpp"
#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/values/color.hpp"

#include <tinyxml2.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

namespace tvx {
namespace {

// The storepoint a layout shows; a layout without one is written with the
// project's current storepoint.
const Storepoint* shown_storepoint(const Layout& layout, const Project& project) {
  // Null when the layout has no storepoint and the project has no current one;
  // write_base_attributes and write_network_lines both accept that.
  return layout.getStorepoint() ? layout.getStorepoint() : project.currentStorepoint();
}

// Writes the attributes shared by both layout kinds. It must run straight after the layout element
// is opened, before a child is started.
void write_base_attributes(ProjectXmlPrinter& printer, const Layout& layout, const Project& project) {
  printer.attribute(tqd::name, layout.getName());
  printer.attribute(tqd::uuid, cached_uuid_to_string(layout.getUuid()));
  const Storepoint* storepoint = shown_storepoint(layout, project);
  // Always present: with no storepoint to show, the nil UUID is written. A layout without a
  // storepoint of its own gets the current storepoint's UUID here, so the file does not tell the
  // two cases apart.
  printer.attribute(tqd::active_storepoint,
                    cached_uuid_to_string(storepoint ? storepoint->getUuid() : boost::uuids::uuid{}));
  printer.attribute(tqd::track_newest, layout.isTrackingNewest());
  // Unlike the active storepoint, a missing baseline is expressed by leaving the attribute out.
  if (const Storepoint* baseline = layout.getBaseline()) {
    printer.attribute(tqd::baseline, cached_uuid_to_string(baseline->getUuid()));
  }
  printer.attribute(tqd::work_remaining, layout.workRemaining());
  printer.attribute(tqd::show_only_critical, layout.showOnlyCritical());
  // A method without a keyword is left out rather than written as an empty attribute.
  if (const std::string_view method = criticality_method_keyword(layout.criticalityMethod()); !method.empty()) {
    printer.attribute(tqd::criticality_method, method);
  }
  write_color_attribute(printer, tqd::critical_color, layout.criticalColor());
  write_color_attribute(printer, tqd::near_critical_color, layout.nearCriticalColor());
  printer.attribute(tqd::critical_threshold, std::to_string(layout.criticalThreshold()));
  printer.attribute(tqd::near_critical_threshold, std::to_string(layout.nearCriticalThreshold()));
  printer.attribute(tqd::enable_near_critical, layout.enableNearCritical());
  printer.attribute(tqd::blend_between_critical, layout.blendBetweenCritical());
}

// One filter-action element, ending with the filter's UUID.
void write_filter_action(ProjectXmlPrinter& printer, const FilterAction& action, const boost::uuids::uuid& filter) {
  // The three branches cover the alternatives of the action variant, and each writes the same
  // filter UUID, which ties the action to a filter stored elsewhere in the project file.
  if (const auto* visibility = std::get_if<FilterVisibility>(&action)) {
    XmlElementScope element(printer, tqd::visibility);
    std::string_view op = filter_set_operator_keyword(visibility->op);
    // An operator without a keyword is logged and replaced by Intersection, so the element still
    // carries a usable operator and the save goes on.
    if (op.empty()) {
      TVX_LOG_ERROR("unknown filter set operator");
      op = filter_set_operator_keyword(FilterSetOperator::Intersection);
    }
    printer.attribute(tqd::operator_, op);
    printer.attribute(tqd::filter_uuid, cached_uuid_to_string(filter));
  } else if (const auto* row = std::get_if<HighlightRow>(&action)) {
    XmlElementScope element(printer, tqd::highlight_row);
    write_color_attribute(printer, tqd::foreground_color, row->foreground);
    write_color_attribute(printer, tqd::background_color, row->background);
    printer.attribute(tqd::filter_uuid, cached_uuid_to_string(filter));
  } else {
    // Reached for whatever is neither visibility nor row highlighting. A new alternative in the
    // variant needs its own branch above, because std::get below throws when the action does not
    // hold HighlightCells.
    XmlElementScope element(printer, tqd::highlight_cells);
    // The UUID has to precede the loop here, since the cells are child elements.
    printer.attribute(tqd::filter_uuid, cached_uuid_to_string(filter));
    for (const HighlightCell& cell : std::get<HighlightCells>(action).cells) {
      XmlElementScope child(printer, tqd::highlight_cell);
      printer.attribute(tqd::column, serialize_v1(cell.column));
      write_color_attribute(printer, tqd::foreground_color, cell.foreground);
      write_color_attribute(printer, tqd::background_color, cell.background);
    }
  }
}

// The parts the model writes as elements of its own.
void write_page_settings(ProjectXmlPrinter& printer, const Layout& layout) {
  // The scratch document owns the nodes created below and frees them on return, so nothing may
  // keep a pointer to them.
  tinyxml2::XMLDocument scratch;
  tinyxml2::XMLElement* holder = scratch.NewElement(tqd::layout);
  scratch.InsertEndChild(holder);
  // The two calls fix the order in the file: page settings, then currency options. They must add
  // child elements, as attributes set on the holder itself would not be copied by the loop below.
  serialize_page_settings(layout.pageSettings(), *holder);
  serialize_currency_options(layout, *holder);
  // Only the holder's children are printed, not the holder, so they land directly inside the
  // layout element that is already open in the stream.
  for (const tinyxml2::XMLElement* child = holder->FirstChildElement(); child; child = child->NextSiblingElement()) {
    print_dom_element(printer, *child);
  }
}

// Writes the children shared by both layout kinds: active filters, quick filters, date format,
// page settings. The two filter lists have no element when they are empty.
void write_base_children(ProjectXmlPrinter& printer, const Layout& layout) {
  if (!layout.activeFilters().empty()) {
    XmlElementScope element(printer, tqd::active_filters);
    for (const ActiveFilter& active : layout.activeFilters()) {
      // An entry without a filter has no UUID to refer to, so it is logged and dropped while the
      // remaining entries are still saved.
      if (!active.filter) {
        TVX_LOG_ERROR("Active filter without filter not saved");
        continue;
      }
      write_filter_action(printer, active.mode, active.filter->getUuid());
    }
  }
  const std::vector<Layout::QuickFilterEntry> quick = layout.getQuickFilters();
  if (!quick.empty()) {
    TVX_LOG_INFO("- Saving quick filters");
    XmlElementScope element(printer, tqd::quick_filters);
    for (const Layout::QuickFilterEntry& entry : quick) {
      TVX_LOG_INFO("  - Saving quick filter '{}':{}", entry.filter->getName(),
                   cached_uuid_to_string(entry.filter->getUuid()));
      // A quick filter is written in full, followed by the action that names it by UUID; two
      // entries give filter, action, filter, action. Active filters above store only the action
      // and its UUID.
      write_filter(printer, *entry.filter);
      write_filter_action(printer, entry.mode, entry.filter->getUuid());
    }
  }
  write_date_format(printer, layout.dateFormat());
  write_page_settings(printer, layout);
}

// "code_options" after synchronising them with the storepoint's codes; a
// network layout also stores its three display flags there.
void write_code_options(ProjectXmlPrinter& printer, CodeOptions& options, const NetworkLayout* network) {
  // Must come before the loop so that the written options match the storepoint's codes. It changes
  // the layout's own options, which is why both layout writers take their layout as non-const.
  options.synchronize();
  XmlElementScope element(printer, tqd::code_options);
  // Null for a Gantt layout, which then has no display flags. The flags are attributes and so go
  // before the option children.
  if (network) {
    printer.attribute(tqd::network_labels_visible, network->network_labels_visible);
    printer.attribute(tqd::network_outlines_visible, network->network_outlines_visible);
    printer.attribute(tqd::network_backgrounds_visible, network->network_backgrounds_visible);
  }
  for (const CodeOption& option : options.options()) {
    XmlElementScope child(printer, tqd::code_option);
    printer.attribute(tqd::shown, option.shown);
    write_color_attribute(printer, tqd::color, option.color);
    printer.attribute(tqd::code_uuid, cached_uuid_to_string(option.code));
    write_color_attribute(printer, tqd::font_color, option.font_color);
    printer.attribute(tqd::font, font_attribute_text(option.font));
  }
}

// Writes the attributes that only a Gantt layout has; write_gantt_layout calls it before the first
// child is written.
void write_gantt_attributes(ProjectXmlPrinter& printer, const GanttLayout& layout) {
  printer.attribute(tqd::auto_row_sizing, layout.auto_row_sizing);
  printer.attribute(tqd::custom_row_size, std::to_string(layout.custom_row_size));
  printer.attribute(tqd::group_summary_cells, group_summary_cells_keyword(layout.group_summary_cells));
  printer.attribute(tqd::group_headings, group_headings_keyword(layout.group_headings));
  printer.attribute(tqd::row_font, font_attribute_text(layout.row_font));
  write_color_attribute(printer, tqd::row_foreground, layout.row_foreground);
  write_color_attribute(printer, tqd::row_background, layout.row_background);
  write_color_attribute(printer, tqd::row_grid_lines_color, layout.row_grid_lines_color);
}

// The sort and comparisons elements are written even when they hold nothing, whereas rolled-up
// groups get an element only when there are some.
void write_gantt_children(ProjectXmlPrinter& printer, const GanttLayout& layout) {
  {
    // The enclosing block closes this element before the columns are written; without it they
    // would be nested inside the sort element. The comparisons block below works the same way.
    XmlElementScope sort(printer, tqd::sort);
    for (const SortColumn& column : layout.sortColumns()) {
      XmlElementScope child(printer, tqd::sort_column);
      printer.attribute(tqd::data, serialize_v1(column.tag));
      // Order 0 means ascending: 0 is stored as true and another value, such as 1, as false.
      printer.attribute(tqd::ascending, column.order == 0);
    }
  }
  write_gantt_columns(printer, layout.columns());
  {
    XmlElementScope comparisons(printer, tqd::comparisons);
    printer.attribute(tqd::match_by, match_by_keyword(layout.matchBy()));
    printer.attribute(tqd::row_formatting, comparison_row_formatting_to_str(layout.row_formatting));
    for (const Comparison& comparison : layout.comparisons()) {
      XmlElementScope child(printer, tqd::comparison);
      printer.attribute(tqd::uuid, cached_uuid_to_string(comparison.storepoint));
      write_color_attribute(printer, tqd::color, comparison.color);
      printer.attribute(tqd::list_name, comparison.list_name);
    }
  }
  // Leaves early so that no empty element appears. Children added after this point would be
  // missing from layouts without rolled-up groups, so new ones belong above.
  if (layout.rolledUpGroups().empty()) {
    return;
  }
  XmlElementScope groups(printer, tqd::rolled_up_groups);
  // One group_path per rolled-up group, with its entries in path order: a path of two entries
  // becomes a group_path holding two group elements, each with its tag and its key.
  for (const GroupPath& path : layout.rolledUpGroups()) {
    XmlElementScope path_element(printer, tqd::group_path);
    for (const GroupPathEntry& entry : path) {
      XmlElementScope group(printer, tqd::group);
      printer.attribute(tqd::data_tag, serialize_v1(entry.tag));
      printer.attribute(tqd::data, serialize_v1(entry.key));
    }
  }
}

// The order of calls matters: base, timescaling and Gantt attributes come first, and only then the
// children. Timescaling is saved by two separate calls for this reason.
void write_gantt_layout(ProjectXmlPrinter& printer, GanttLayout& layout, const Project& project) {
  TVX_LOG_INFO("  - Saving gantt layout {}", layout.getName());
  XmlElementScope element(printer, tqd::gantt_layout);
  write_base_attributes(printer, layout, project);
  tarvena::save_layout_timescaling_attributes(layout.timescaling(), printer);
  write_gantt_attributes(printer, layout);
  write_base_children(printer, layout);
  tarvena::save_layout_timescaling_children(layout.timescaling(), printer);
  write_code_options(printer, layout.codeOptions(), nullptr);
  write_gantt_children(printer, layout);
}

// Every line of the map: the storepoint's activities in its order, then the
// lines of activities it no longer has, by UUID.
void write_network_lines(ProjectXmlPrinter& printer, const NetworkLayout& layout, const Storepoint* storepoint) {
  XmlElementScope element(printer, tqd::network_lines);
  const NetworkLayout::LineMap& lines = layout.activityLines();
  // Shared by both passes below, so known and leftover activities are written in the same form.
  const auto write_line = [&printer](const boost::uuids::uuid& activity, std::int32_t line) {
    XmlElementScope child(printer, tqd::network_activity);
    printer.attribute(tqd::uuid, cached_uuid_to_string(activity));
    printer.attribute(tqd::line, std::to_string(line));
  };
  // Remembers which map entries are done. It keeps an activity from being written twice and tells
  // the second pass what is left.
  std::unordered_set<boost::uuids::uuid, boost::hash<boost::uuids::uuid>> written;
  if (storepoint) {
    for (const auto& activity : storepoint->activities()) {
      const auto found = lines.find(activity->getUuid());
      // Activities without an entry in the map are skipped; the insert reports false for a UUID
      // that was already written.
      if (found != lines.end() && written.insert(found->first).second) {
        write_line(found->first, found->second);
      }
    }
  }
  // With storepoint order C, A and a map holding A, B and C, the first pass writes C, A and this
  // one adds B. Without a storepoint, the whole map is written here.
  std::vector<std::pair<boost::uuids::uuid, std::int32_t>> rest;
  for (const auto& entry : lines) {
    if (!written.contains(entry.first)) {
      rest.push_back(entry);
    }
  }
  // Sorting makes the output independent of the map's iteration order, so saving unchanged data
  // gives the same sequence.
  std::sort(rest.begin(), rest.end());
  for (const auto& [activity, line] : rest) {
    write_line(activity, line);
  }
}

// The entries by ID, bytewise.
void write_node_dates(ProjectXmlPrinter& printer, const char* name, const NetworkLayout::NodeDateMap& dates) {
  // The caller's element name is what separates start-node dates from finish-node dates; the
  // content has the same form for both.
  XmlElementScope element(printer, name);
  // Pointers avoid copying the entries for the sort; they stay valid because the map is not
  // changed in this function.
  std::vector<const NetworkLayout::NodeDateMap::value_type*> entries;
  entries.reserve(dates.size());
  for (const auto& entry : dates) {
    entries.push_back(&entry);
  }
  // IDs compare as text, not as numbers: "10" comes before "9".
  std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
  for (const auto* entry : entries) {
    XmlElementScope child(printer, tqd::node_date);
    printer.attribute(tqd::id, entry->first);
    printer.attribute(tqd::shown, entry->second.shown);
    printer.attribute(tqd::alignment, node_date_alignment_keyword(entry->second.alignment));
    write_child_font(printer, entry->second.font);
    write_color_attribute(printer, tqd::foreground_color, entry->second.foreground_color);
  }
}

// Follows the same attributes-then-children order as write_gantt_layout, then adds the network
// lines and the two sets of node dates.
void write_network_layout(ProjectXmlPrinter& printer, NetworkLayout& layout, const Project& project) {
  TVX_LOG_INFO("  - Saving network layout {}", layout.getName());
  XmlElementScope element(printer, tqd::network_layout);
  write_base_attributes(printer, layout, project);
  tarvena::save_layout_timescaling_attributes(layout.timescaling(), printer);
  printer.attribute(tqd::network_line_height, std::to_string(layout.network_line_height));
  write_base_children(printer, layout);
  tarvena::save_layout_timescaling_children(layout.timescaling(), printer);
  write_code_options(printer, layout.codeOptions(), &layout);
  // Uses the same choice of storepoint as the active storepoint attribute, so the lines follow the
  // activity order of the storepoint that the file names.
  write_network_lines(printer, layout, shown_storepoint(layout, project));
  write_node_dates(printer, tqd::network_start_node_dates, layout.startNodeDates());
  write_node_dates(printer, tqd::network_finish_node_dates, layout.finishNodeDates());
}

} // namespace

void write_layouts(ProjectXmlPrinter& printer, const Project& project) {
  TVX_LOG_INFO("- Saving layouts");
  XmlElementScope element(printer, tqd::layouts);
  for (const auto& layout : project.layouts()) {
    // The dynamic type picks the writer; a layout of neither type is left out without a message.
    // The project is const, but its layout pointers lead to mutable layouts, which the
    // synchronising of code options relies on.
    if (auto* gantt = dynamic_cast<GanttLayout*>(layout.get())) {
      write_gantt_layout(printer, *gantt, project);
    } else if (auto* network = dynamic_cast<NetworkLayout*>(layout.get())) {
      write_network_layout(printer, *network, project);
    }
  }
}

} // namespace tvx
