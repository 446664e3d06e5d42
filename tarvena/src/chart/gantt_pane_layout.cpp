#include "tvx/app/chart/gantt_pane_layout.hpp"

#include "tvx/app/chart/chart_pane_solving.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/platform/constraint_solver.hpp"

#include <optional>
#include <stdexcept>

namespace tvx::app {
namespace {

constexpr double least_timescale_height = 40.0;
constexpr double least_graph_pane_height = 80.0;
constexpr double least_columns_width = 40.0;
constexpr double stats_inset = 5.0;

} // namespace

struct GanttPaneLayout::Rules {
  layout::Solver solver;
  layout::Variable clientWidth{"clientWidth"};
  layout::Variable clientHeight{"clientHeight"};
  layout::Variable hScrollBarHeight{"hScrollBarHeight"};
  layout::Variable vScrollBarWidth{"vScrollBarWidth"};
  layout::Variable diagramRight{"diagramRight"};
  layout::Variable diagramBottom{"diagramBottom"};
  layout::Variable graphPaneHeight{"graphPaneHeight"};
  std::optional<layout::Constraint> graphPaneRule;
  layout::Variable timescaleHeight{"timescaleHeight"};
  layout::Variable columnsWidth{"columnsWidth"};
  std::optional<layout::Constraint> columnsWidthCap;
  layout::Variable statsRight{"statsRight"};
  layout::Variable statsBottom{"statsBottom"};

  layout::Constraint graphRule(bool shown) const {
    return shown ? ((graphPaneHeight >= least_graph_pane_height) | layout::strength::strong)
                 : ((graphPaneHeight == 0.0) | layout::strength::strong);
  }
  layout::Constraint cap(double totalWidth) const { return (columnsWidth <= totalWidth) | layout::strength::strong; }
  void suggest(const layout::Variable& variable, double value) { suggest_pane_length(solver, variable, value); }
  void replace(std::optional<layout::Constraint>& held, const layout::Constraint& next) {
    if (held) {
      solver.removeConstraint(*held);
    }
    held = next;
    solver.addConstraint(*held);
  }
};

template <typename Change> void GanttPaneLayout::change(Change&& apply) {
  try {
    apply(*rules_);
  } catch (const std::exception& error) {
    TVX_LOG_ERROR("Could not lay the Gantt chart's panes out: {}", error.what());
  }
  readLengths();
}

GanttPaneLayout::GanttPaneLayout(double timescaleHeight, double columnsTotalWidth, bool graphsShown,
                                 double graphPaneHeight)
    : rules_(std::make_unique<Rules>()), graphsShown_(graphsShown), columnsCap_(columnsTotalWidth) {
  Rules& r = *rules_;
  r.timescaleHeight.setValue(timescaleHeight);
  r.columnsWidth.setValue(lengths_.columnsWidth);
  change([&](Rules& rules) {
    layout::Solver& solver = rules.solver;
    solver.addStay(rules.clientHeight, layout::strength::strong);
    solver.addStay(rules.clientWidth, layout::strength::strong);
    rules.replace(rules.graphPaneRule, rules.graphRule(graphsShown));
    solver.addStay(rules.graphPaneHeight, layout::strength::weak);
    rules.suggest(rules.graphPaneHeight, graphPaneHeight);
    solver.addConstraint((rules.timescaleHeight >= least_timescale_height) | layout::strength::strong);
    solver.addStay(rules.timescaleHeight, layout::strength::weak);
    solver.addConstraint(rules.diagramRight == rules.clientWidth - rules.vScrollBarWidth);
    solver.addConstraint(
        (rules.diagramBottom == rules.clientHeight - rules.graphPaneHeight - rules.hScrollBarHeight) |
        layout::strength::strong);
    solver.addStay(rules.hScrollBarHeight, layout::strength::weak);
    solver.addStay(rules.vScrollBarWidth, layout::strength::weak);
    solver.addConstraint(rules.columnsWidth >= least_columns_width);
    rules.replace(rules.columnsWidthCap, rules.cap(columnsTotalWidth));
    solver.addStay(rules.columnsWidth, layout::strength::weak);
    rules.suggest(rules.columnsWidth, columnsTotalWidth);
    solver.addConstraints({rules.statsRight == rules.clientWidth - rules.vScrollBarWidth - stats_inset,
                           rules.statsBottom == rules.clientHeight - rules.hScrollBarHeight - stats_inset});
  });
}

GanttPaneLayout::~GanttPaneLayout() = default;
GanttPaneLayout::GanttPaneLayout(GanttPaneLayout&&) noexcept = default;
GanttPaneLayout& GanttPaneLayout::operator=(GanttPaneLayout&&) noexcept = default;

void GanttPaneLayout::readLengths() {
  const Rules& r = *rules_;
  lengths_ = {r.clientWidth.value(),   r.clientHeight.value(),    r.hScrollBarHeight.value(),
              r.vScrollBarWidth.value(), r.diagramRight.value(),  r.diagramBottom.value(),
              r.graphPaneHeight.value(), r.timescaleHeight.value(), r.columnsWidth.value(),
              r.statsRight.value(),    r.statsBottom.value()};
}

void GanttPaneLayout::suggestClientSize(double width, double height) {
  change([&](Rules& r) { suggest_client_size(r.solver, r.clientWidth, r.clientHeight, width, height); });
}

void GanttPaneLayout::suggestHScrollBarHeight(double height) {
  change([&](Rules& r) { r.suggest(r.hScrollBarHeight, height); });
}

void GanttPaneLayout::suggestVScrollBarWidth(double width) {
  change([&](Rules& r) { r.suggest(r.vScrollBarWidth, width); });
}

void GanttPaneLayout::suggestTimescaleHeight(double height) {
  change([&](Rules& r) { r.suggest(r.timescaleHeight, height); });
}

void GanttPaneLayout::suggestColumnsWidth(double width) {
  change([&](Rules& r) { r.suggest(r.columnsWidth, width); });
}

void GanttPaneLayout::suggestGraphPaneHeight(double height) {
  change([&](Rules& r) { r.suggest(r.graphPaneHeight, height); });
}

void GanttPaneLayout::setGraphsShown(bool shown, double graphPaneHeight) {
  graphsShown_ = shown;
  change([&](Rules& r) {
    r.replace(r.graphPaneRule, r.graphRule(shown));
    r.suggest(r.graphPaneHeight, graphPaneHeight);
  });
}

void GanttPaneLayout::setColumnsCap(double totalWidth) {
  columnsCap_ = totalWidth;
  change([&](Rules& r) {
    r.replace(r.columnsWidthCap, r.cap(totalWidth));
    r.solver.resolve();
  });
}

} // namespace tvx::app
