/*
 * Turns the graphs section of a project document into Graph objects owned by the project.
 * load_graphs walks the graph elements, read_graph checks and fills one graph, and read_elements
 * adds its histogram and line parts last. A graph with a missing or unreadable required value is
 * logged and dropped while its siblings still load, so load_graphs returns true either way. The
 * file version and the project's current storepoint are passed down unchanged to the element
 * parsers.
 */
#include "tvx/convert/project_file/graphs_reader.hpp"

#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/reader_keywords.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/convert/project_file/graph_element_xml.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/time/base_unit_words.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/core/values/color.hpp"

#include <boost/algorithm/string/predicate.hpp>
#include <tinyxml2.h>

namespace tvx {
namespace {

// Files below this version hold graph elements in their older form.
constexpr FileFormatVersion current_graph_elements{5, 7};

// A missing attribute and a text that names no unit both end as an empty optional, so neither one
// rejects the graph.
std::optional<BaseUnit> optional_base_unit(const tinyxml2::XMLElement& element, const char* name) {
  const auto text = attribute_text(element, name);
  return text ? base_unit_from_string(*text) : std::nullopt;
}

// Absent: off; present: on unless "false" in any letter case.
bool optional_flag(const tinyxml2::XMLElement& element, const char* name) {
  const auto text = attribute_text(element, name);
  return text && !boost::algorithm::iequals(*text, "false");
}

// Picks the parser by file version: a 5.6 file takes the legacy one, a 5.7 file the current one.
// Children with other names are passed over silently, and a parser that returns null costs the
// graph that one part only.
void read_elements(const tinyxml2::XMLElement& element, FileFormatVersion version, const Storepoint* storepoint,
                   Graph& graph) {
  for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
    const std::string_view name = child->Name();
    if (name != "histogram_element" && name != "line_element") {
      continue;
    }
    std::unique_ptr<GraphElement> part = version < current_graph_elements
                                             ? legacy_deserialize_graph_element(*child, storepoint)
                                             : deserialize_graph_element(*child, storepoint);
    if (part) {
      graph.addElement(std::move(part));
    }
  }
}

std::unique_ptr<Graph> read_graph(const tinyxml2::XMLElement& element, FileFormatVersion version,
                                  const Storepoint* storepoint) {
  const auto name = attribute_text(element, tqd::name);
  const auto uuid_text = attribute_text(element, tqd::uuid);
  const auto curves_shown_text = attribute_text(element, tqd::curves_shown);
  const auto color_text = attribute_text(element, tqd::combined_curve_color);
  const auto style_text = attribute_text(element, tqd::histograms_style);
  // These five attributes have no defaults. The base units and the two flags read further down may
  // be absent.
  if (!name || !uuid_text || !curves_shown_text || !color_text || !style_text) {
    TVX_LOG_ERROR("Graph missing required attribute");
    return nullptr;
  }
  const std::optional<boost::uuids::uuid> uuid = uuid_from_string(*uuid_text);
  // The nil UUID parses well but is refused like an unreadable one, so a Graph is never built with
  // it here.
  if (!uuid || uuid->is_nil()) {
    TVX_LOG_ERROR("Graph missing uuid");
    return nullptr;
  }
  // From here on an early return also destroys the half-filled graph, since the unique_ptr still
  // owns it and the project has not received it yet.
  auto graph = std::make_unique<Graph>(std::string(*name), *uuid);
  const auto curves_shown = curves_shown_from_text(*curves_shown_text);
  if (!curves_shown) {
    TVX_LOG_ERROR("Could not parse Graph curves_shown");
    return nullptr;
  }
  graph->setCurvesShown(*curves_shown);
  const auto color = color_from_str(*color_text);
  if (!color) {
    TVX_LOG_ERROR("Could not parse Graph combined_curve_color");
    return nullptr;
  }
  graph->setCombinedCurveColor(*color);
  const auto style = histograms_style_from_text(*style_text);
  if (!style) {
    TVX_LOG_ERROR("Could not parse Graph histograms_style");
    return nullptr;
  }
  graph->setHistogramsStyle(*style);
  graph->setCurvesBaseUnit(optional_base_unit(element, tqd::curves_base_unit));
  graph->setHistogramsBaseUnit(optional_base_unit(element, tqd::histograms_base_unit));
  graph->setShowSightlines(optional_flag(element, tqd::show_sightlines));
  graph->setShowNonWorkingDays(optional_flag(element, tqd::show_non_working_days));
  read_elements(element, version, storepoint, *graph);
  return graph;
}

} // namespace

bool load_graphs(const tinyxml2::XMLElement& root, FileFormatVersion version, Project& project) {
  const tinyxml2::XMLElement* section = root.FirstChildElement(tqd::graphs);
  if (!section) {
    return true;
  }
  const Storepoint* storepoint = project.currentStorepoint();
  for (const tinyxml2::XMLElement* element = section->FirstChildElement(tqd::graph); element;
       element = element->NextSiblingElement(tqd::graph)) {
    if (std::unique_ptr<Graph> graph = read_graph(*element, version, storepoint)) {
      project.addGraph(std::move(graph));
    }
  }
  return true;
}

} // namespace tvx
