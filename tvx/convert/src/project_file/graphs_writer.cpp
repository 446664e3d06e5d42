/*
 * Writes the project's graphs as XML, one graph element per graph, with its settings as attributes
 * and its histogram and line parts as child elements. Nesting follows the lifetimes of the
 * XmlElementScope objects, so a scope has to stay alive until the content of its element is
 * written. Attributes come before child elements, because XML keeps them in the start tag. The
 * project itself is only read.
 */
#include "tvx/convert/project_file/graphs_writer.hpp"

#include "tvx/convert/project_file/fill_pen_text.hpp"
#include "tvx/convert/project_file/reader_keywords.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/time/base_unit_label.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/values/color.hpp"

namespace tvx {
namespace {

void write_tags(ProjectXmlPrinter& printer, const ActivityDataTag& start, const ActivityDataTag& finish,
                const ActivityDataTag& quantity) {
  printer.attribute(tqd::start_data_tag, serialize_v1(start));
  printer.attribute(tqd::finish_data_tag, serialize_v1(finish));
  printer.attribute(tqd::quantity_data_tag, serialize_v1(quantity));
}

// Tells the kinds apart by dynamic_cast and writes the shared label and tags through the
// timescaled pointer, then what is particular to a histogram or a line.
void write_element(ProjectXmlPrinter& printer, const GraphElement& element) {
  const auto* histogram = dynamic_cast<const TimescaledHistogramGraphElement*>(&element);
  const auto* line = dynamic_cast<const TimescaledLineGraphElement*>(&element);
  const auto* timescaled = dynamic_cast<const TimescaledGraphElement*>(&element);
  // Tested before the scope is opened, so an unsupported part leaves no empty element behind; the
  // rest of the graph is still saved.
  if (!timescaled || (!histogram && !line)) {
    TVX_LOG_ERROR("Graph element of an unknown kind not saved");
    return;
  }
  XmlElementScope scope(printer, histogram ? tqd::histogram_element : tqd::line_element);
  printer.attribute(tqd::label, timescaled->name);
  write_tags(printer, timescaled->start_data_tag, timescaled->finish_data_tag, timescaled->quantity_data_tag);
  if (histogram) {
    if (histogram->maximum_expression) {
      printer.attribute(tqd::maximum_expression, histogram->maximum_expression->source());
    }
    write_color_attribute(printer, tqd::color, histogram->color);
  } else {
    // line is not null here: the test at the top let through only elements that are a histogram or
    // a line.
    write_color_attribute(printer, tqd::color, line->color);
    printer.attribute(tqd::accumulate, line->accumulate);
  }
  for (const InheritedGraphElement& inherited : timescaled->inherited_elements) {
    XmlElementScope child(printer, tqd::inherited_element);
    printer.attribute(tqd::quantity_data_tag, serialize_v1(inherited.quantity_data_tag));
    printer.attribute(tqd::start_data_tag, serialize_v1(inherited.start_data_tag));
    printer.attribute(tqd::finish_data_tag, serialize_v1(inherited.finish_data_tag));
  }
}

} // namespace

void write_graphs(ProjectXmlPrinter& printer, const Project& project) {
  TVX_LOG_INFO("- Saving graphs");
  // A project without graphs gets no section at all, which load_graphs accepts as a normal file.
  if (project.graphs().empty()) {
    return;
  }
  XmlElementScope element(printer, tqd::graphs);
  for (const auto& graph : project.graphs()) {
    XmlElementScope graph_element(printer, tqd::graph);
    printer.attribute(tqd::name, graph->getName());
    printer.attribute(tqd::uuid, cached_uuid_to_string(graph->getUuid()));
    printer.attribute(tqd::curves_shown, curves_shown_keyword(graph->curvesShown()));
    write_color_attribute(printer, tqd::combined_curve_color, graph->combinedCurveColor());
    printer.attribute(tqd::histograms_style, histograms_style_keyword(graph->histogramsStyle()));
    // An unset unit is left out instead of written as an empty text; on reading, the missing
    // attribute becomes an unset unit again.
    if (const auto unit = graph->curvesBaseUnit()) {
      printer.attribute(tqd::curves_base_unit, base_unit_label(*unit));
    }
    if (const auto unit = graph->histogramsBaseUnit()) {
      printer.attribute(tqd::histograms_base_unit, base_unit_label(*unit));
    }
    printer.attribute(tqd::show_sightlines, graph->showSightlines());
    printer.attribute(tqd::show_non_working_days, graph->showNonWorkingDays());
    for (const auto& graph_part : graph->elements()) {
      write_element(printer, *graph_part);
    }
  }
}

} // namespace tvx
