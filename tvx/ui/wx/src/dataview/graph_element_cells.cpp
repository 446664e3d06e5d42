/*
 * Supplies the cell texts of a graph element list and applies edits of label and colour. The
 * concrete element type is found by dynamic_cast, and elements lacking the requested property get
 * a fallback text when read or a refusal when written.
 */
#include "tvx/ui/wx/dataview/graph_element_cells.hpp"

#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/values/color.hpp"

namespace tvx::ui::wx {
namespace {

std::string graph_tag_label(const ActivityDataTag& tag, const Storepoint* storepoint) {
  if (storepoint == nullptr) {
    return "Unknown";
  }
  return activity_data_tag_label(tag, *storepoint).value_or("Unknown");
}

Color* graph_element_color(GraphElement& element) {
  if (auto* histogram = dynamic_cast<TimescaledHistogramGraphElement*>(&element)) {
    return &histogram->color;
  }
  if (auto* line = dynamic_cast<TimescaledLineGraphElement*>(&element)) {
    return &line->color;
  }
  return nullptr;
}

// Compares characters directly, so it is independent of the locale and also takes the negative
// char values that UTF-8 bytes may have, which std::isspace does not allow.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

} // namespace

std::optional<std::string> graph_element_cell_text(const GraphElement& element, const Storepoint* storepoint,
                                                   unsigned column) {
  const auto* timescaled = dynamic_cast<const TimescaledGraphElement*>(&element);
  switch (static_cast<GraphElementColumn>(column)) {
  case GraphElementColumn::Label:
    return timescaled != nullptr ? timescaled->name : std::string();
  case GraphElementColumn::Value:
    return timescaled != nullptr ? graph_tag_label(timescaled->quantity_data_tag, storepoint) : "Unknown";
  case GraphElementColumn::Start:
    return timescaled != nullptr ? graph_tag_label(timescaled->start_data_tag, storepoint) : "Unknown";
  case GraphElementColumn::Finish:
    return timescaled != nullptr ? graph_tag_label(timescaled->finish_data_tag, storepoint) : "Unknown";
  case GraphElementColumn::Draw:
    return dynamic_cast<const TimescaledHistogramGraphElement*>(&element) != nullptr ? "Histogram" : "Curve";
  case GraphElementColumn::Color: {
    // The const is cast away only to share the look-up with the setter; the colour is just read
    // here.
    const Color* color = graph_element_color(const_cast<GraphElement&>(element));
    return color_to_str(color != nullptr ? *color : colors::black);
  }
  }
  // Reached for column numbers outside the enumeration, which lets the caller tell them from an
  // empty text.
  return std::nullopt;
}

bool set_graph_element_label(GraphElement& element, std::string_view label) {
  auto* timescaled = dynamic_cast<TimescaledGraphElement*>(&element);
  std::string_view trimmed = label;
  while (!trimmed.empty() && is_blank(trimmed.back())) {
    trimmed.remove_suffix(1);
  }
  if (timescaled == nullptr || trimmed.empty()) {
    return false;
  }
  // The trimmed view only decides whether the label is blank; the label is stored as given, so
  // "Cost " keeps its trailing space.
  timescaled->name = std::string(label);
  return true;
}

bool set_graph_element_color(GraphElement& element, std::string_view text) {
  const std::optional<Color> parsed = color_from_str(text);
  Color* color = graph_element_color(element);
  // Both conditions are tested before writing, so a refused text leaves the old colour in place.
  if (!parsed || color == nullptr) {
    return false;
  }
  *color = *parsed;
  return true;
}

} // namespace tvx::ui::wx
