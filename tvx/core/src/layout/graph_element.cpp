/*
 * Builds the timescaled graph elements: a shared base with name, data tags, maximum expression and
 * inherited elements, and a histogram and a line form on top. Each form hands the shared values to
 * the base and keeps its own colour. Cloning copies the concrete type, which lets an owner of base
 * pointers duplicate elements without knowing their kind.
 */
#include "tvx/core/layout/graph_element.hpp"

namespace tvx {

GraphElement::~GraphElement() = default;

// Inside the initialisers the moved names are the parameters, not the members of the same name.
TimescaledGraphElement::TimescaledGraphElement(std::string name, ActivityDataTag start, ActivityDataTag finish,
                                               ActivityDataTag quantity, std::optional<ActivityExpression> maximum,
                                               std::vector<InheritedGraphElement> inherited)
    : name(std::move(name)), start_data_tag(std::move(start)), finish_data_tag(std::move(finish)),
      quantity_data_tag(std::move(quantity)), maximum_expression(std::move(maximum)),
      inherited_elements(std::move(inherited)) {}

TimescaledHistogramGraphElement::TimescaledHistogramGraphElement(std::string name, ActivityDataTag start,
                                                                 ActivityDataTag finish, ActivityDataTag quantity,
                                                                 std::optional<ActivityExpression> maximum,
                                                                 Color color,
                                                                 std::vector<InheritedGraphElement> inherited)
    : TimescaledGraphElement(std::move(name), std::move(start), std::move(finish), std::move(quantity),
                             std::move(maximum), std::move(inherited)),
      color(color) {}

std::unique_ptr<GraphElement> TimescaledHistogramGraphElement::clone() const {
  return std::make_unique<TimescaledHistogramGraphElement>(*this);
}

// A line takes no maximum expression and passes none on, so the maximum rate computed for it is 0.
TimescaledLineGraphElement::TimescaledLineGraphElement(std::string name, ActivityDataTag start,
                                                       ActivityDataTag finish, ActivityDataTag quantity, Color color,
                                                       bool accumulate, std::vector<InheritedGraphElement> inherited)
    : TimescaledGraphElement(std::move(name), std::move(start), std::move(finish), std::move(quantity), std::nullopt,
                             std::move(inherited)),
      color(color), accumulate(accumulate) {}

std::unique_ptr<GraphElement> TimescaledLineGraphElement::clone() const {
  return std::make_unique<TimescaledLineGraphElement>(*this);
}

} // namespace tvx
