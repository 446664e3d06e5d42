/*
 * Solves the Gantt chart's pane lengths from a set of constraints, adding the graph pane height
 * and the columns width to the lengths shared with the base class. The constructor states the
 * rules once; later calls suggest a new value or swap one of the two replaceable rules. Each of
 * these edits runs inside change(), and readLengths() copies the solved values into lengths_,
 * which the window reads.
 */
#include "tvx/app/chart/gantt_pane_layout.hpp"

#include "tvx/render/platform/constraint_solver.hpp"

#include <optional>

namespace tvx::app {
namespace {

constexpr double least_timescale_height = 40.0;
constexpr double least_graph_pane_height = 80.0;
constexpr double least_columns_width = 40.0;

} // namespace

struct GanttPaneLayout::Rules {
  layout::Variable graphPaneHeight{"graphPaneHeight"};
  std::optional<layout::Constraint> graphPaneRule;
  layout::Variable columnsWidth{"columnsWidth"};
  std::optional<layout::Constraint> columnsWidthCap;

  layout::Constraint graphRule(bool shown) const {
    return shown ? ((graphPaneHeight >= least_graph_pane_height) | layout::strength::strong)
                 : ((graphPaneHeight == 0.0) | layout::strength::strong);
  }
  layout::Constraint cap(double totalWidth) const { return (columnsWidth <= totalWidth) | layout::strength::strong; }
  // The solver can drop a rule only when given the constraint that was added, so the current one
  // is kept in held. The old rule goes before the new one comes, so the two never compete.
  static void replace(layout::Solver& solver, std::optional<layout::Constraint>& held,
                      const layout::Constraint& next) {
    if (held) {
      solver.removeConstraint(*held);
    }
    held = next;
    solver.addConstraint(*held);
  }
};

GanttPaneLayout::GanttPaneLayout(double timescaleHeight, double columnsTotalWidth, bool graphsShown,
                                 double graphPaneHeight)
    : ChartPaneLayout("Gantt chart's", timescaleHeight), rules_(std::make_unique<Rules>()),
      graphsShown_(graphsShown), columnsCap_(columnsTotalWidth) {
  Rules& r = *rules_;
  r.columnsWidth.setValue(lengths_.columnsWidth);
  change([&] {
    layout::Solver& s = solver();
    const Shared& v = shared();
    addClientStays();
    Rules::replace(s, r.graphPaneRule, r.graphRule(graphsShown));
    s.addStay(r.graphPaneHeight, layout::strength::weak);
    suggest(r.graphPaneHeight, graphPaneHeight);
    s.addConstraint((v.timescaleHeight >= least_timescale_height) | layout::strength::strong);
    s.addStay(v.timescaleHeight, layout::strength::weak);
    addDiagramRightRule();
    // The diagram ends above the graph pane and the horizontal bar: a client height of 800, graphs
    // of 150 and a bar of 17 put its bottom at 633.
    s.addConstraint((v.diagramBottom == v.clientHeight - r.graphPaneHeight - v.hScrollBarHeight) |
                    layout::strength::strong);
    addScrollBarStays();
    // Unlike the cap below, this minimum is stated without a strength.
    s.addConstraint(r.columnsWidth >= least_columns_width);
    Rules::replace(s, r.columnsWidthCap, r.cap(columnsTotalWidth));
    s.addStay(r.columnsWidth, layout::strength::weak);
    suggest(r.columnsWidth, columnsTotalWidth);
    addStatisticsAnchor();
  });
}

// Rules is complete only in this file, so the destructor and the moves of the pointer to it must
// be defined here.
GanttPaneLayout::~GanttPaneLayout() = default;
GanttPaneLayout::GanttPaneLayout(GanttPaneLayout&&) noexcept = default;
GanttPaneLayout& GanttPaneLayout::operator=(GanttPaneLayout&&) noexcept = default;

void GanttPaneLayout::readLengths() {
  readSharedLengths(lengths_);
  lengths_.graphPaneHeight = rules_->graphPaneHeight.value();
  lengths_.columnsWidth = rules_->columnsWidth.value();
}

void GanttPaneLayout::suggestColumnsWidth(double width) {
  change([&] { suggest(rules_->columnsWidth, width); });
}

void GanttPaneLayout::suggestGraphPaneHeight(double height) {
  change([&] { suggest(rules_->graphPaneHeight, height); });
}

void GanttPaneLayout::setGraphsShown(bool shown, double graphPaneHeight) {
  graphsShown_ = shown;
  change([&] {
    Rules::replace(solver(), rules_->graphPaneRule, rules_->graphRule(shown));
    suggest(rules_->graphPaneHeight, graphPaneHeight);
  });
}

void GanttPaneLayout::setColumnsCap(double totalWidth) {
  columnsCap_ = totalWidth;
  change([&] {
    Rules::replace(solver(), rules_->columnsWidthCap, rules_->cap(totalWidth));
    // No new width is suggested here, so the solver is told to resolve under the changed cap.
    solver().resolve();
  });
}

} // namespace tvx::app
