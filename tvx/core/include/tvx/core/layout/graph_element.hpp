#pragma once

#include "tvx/core/activity_data/activity_data_tag.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/values/color.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tvx {

// An element of a timescaled graph: a quantity of the activities spread
// over time. (Storing elements in project files joins with the file
// writer.)
class GraphElement {
public:
  GraphElement() = default;
  virtual ~GraphElement();

  // A new copy of the same kind.
  virtual std::unique_ptr<GraphElement> clone() const = 0;

protected:
  GraphElement(const GraphElement&) = default;
  GraphElement& operator=(const GraphElement&) = default;
};

// A further quantity stacked under an element's own.
struct InheritedGraphElement {
  ActivityDataTag quantity_data_tag;
  ActivityDataTag start_data_tag;
  ActivityDataTag finish_data_tag;

  friend bool operator==(const InheritedGraphElement&, const InheritedGraphElement&) = default;
};

// An element that spreads a quantity field of each activity between a start
// and a finish field.
class TimescaledGraphElement : public GraphElement {
public:
  std::string name;
  ActivityDataTag start_data_tag;
  ActivityDataTag finish_data_tag;
  ActivityDataTag quantity_data_tag;
  // Histograms only: the expression of the maximum line.
  std::optional<ActivityExpression> maximum_expression;
  std::vector<InheritedGraphElement> inherited_elements;

protected:
  TimescaledGraphElement(std::string name, ActivityDataTag start, ActivityDataTag finish, ActivityDataTag quantity,
                         std::optional<ActivityExpression> maximum, std::vector<InheritedGraphElement> inherited);
};

// Bars of the period values.
class TimescaledHistogramGraphElement final : public TimescaledGraphElement {
public:
  TimescaledHistogramGraphElement(std::string name, ActivityDataTag start, ActivityDataTag finish,
                                  ActivityDataTag quantity, std::optional<ActivityExpression> maximum, Color color,
                                  std::vector<InheritedGraphElement> inherited);

  std::unique_ptr<GraphElement> clone() const override;

  Color color;
};

// A curve of the period values, accumulated or not. Never has a maximum.
class TimescaledLineGraphElement final : public TimescaledGraphElement {
public:
  TimescaledLineGraphElement(std::string name, ActivityDataTag start, ActivityDataTag finish,
                             ActivityDataTag quantity, Color color, bool accumulate,
                             std::vector<InheritedGraphElement> inherited);

  std::unique_ptr<GraphElement> clone() const override;

  Color color;
  bool accumulate = true;
};

} // namespace tvx
