/*
 * Keeps the lengths shared by chart panes consistent through a constraint solver. The add
 * functions install rules and stays on the shared variables, the suggest functions feed in new
 * sizes as short edits, and the solved values are read back into plain lengths. Client size,
 * scroll bar and timescale updates run through change, which logs a solver exception and then has
 * the lengths read again.
 */
#include "tvx/app/chart/chart_pane_layout.hpp"

#include "tvx/core/utilities/log.hpp"
#include "tvx/render/platform/constraint_solver.hpp"

#include <stdexcept>

namespace tvx::app {
namespace {

constexpr double stats_inset = 5.0;

// A measured length gives way to no pane rule: its stay outweighs a strong
// rule broken by as much.
const double measured_stay = layout::strength::create(1.0, 0.0, 0.0, 2.0);

} // namespace

ChartPaneLayout::ChartPaneLayout(std::string_view chart, double timescaleHeight)
    : solver_(std::make_unique<layout::Solver>()), chart_(chart) {
  shared_.timescaleHeight.setValue(timescaleHeight);
}

// Defaulted where Solver is a complete type, which unique_ptr needs to delete it.
ChartPaneLayout::~ChartPaneLayout() = default;
ChartPaneLayout::ChartPaneLayout(ChartPaneLayout&&) noexcept = default;
ChartPaneLayout& ChartPaneLayout::operator=(ChartPaneLayout&&) noexcept = default;

// readLengths runs after a logged failure too, so the lengths follow whatever values the variables
// then hold. Exceptions not derived from std::exception pass through.
void ChartPaneLayout::change(const std::function<void()>& apply) {
  try {
    apply();
  } catch (const std::exception& error) {
    TVX_LOG_ERROR("Could not lay the {} panes out: {}", chart_, error.what());
  }
  readLengths();
}

// Strong, not required, so a required rule wins over the suggested value. Call it within change,
// since it neither catches errors nor reads the lengths back.
void ChartPaneLayout::suggest(const layout::Variable& variable, double value) {
  solver_->addEditVariable(variable, layout::strength::strong);
  solver_->beginEdit();
  solver_->suggestValue(variable, value);
  solver_->endEdit();
}

// Both sizes share one edit, and the lengths are read once, after both are in.
void ChartPaneLayout::suggestClientSize(double width, double height) {
  change([&] {
    solver_->addEditVariable(shared_.clientWidth, layout::strength::required);
    solver_->addEditVariable(shared_.clientHeight, layout::strength::required);
    solver_->beginEdit();
    solver_->suggestValue(shared_.clientWidth, width);
    solver_->suggestValue(shared_.clientHeight, height);
    solver_->endEdit();
  });
}

// Required, unlike suggest, because a measured size is a fact the panes must fit around.
void ChartPaneLayout::measure(const layout::Variable& variable, double value) {
  solver_->addEditVariable(variable, layout::strength::required);
  solver_->beginEdit();
  solver_->suggestValue(variable, value);
  solver_->endEdit();
}

void ChartPaneLayout::suggestHScrollBarHeight(double height) {
  change([&] { measure(shared_.hScrollBarHeight, height); });
}

void ChartPaneLayout::suggestVScrollBarWidth(double width) {
  change([&] { measure(shared_.vScrollBarWidth, width); });
}

void ChartPaneLayout::suggestTimescaleHeight(double height) {
  change([&] { suggest(shared_.timescaleHeight, height); });
}

void ChartPaneLayout::addClientStays() {
  solver_->addStay(shared_.clientHeight, layout::strength::strong);
  solver_->addStay(shared_.clientWidth, layout::strength::strong);
}

void ChartPaneLayout::addDiagramRightRule() {
  solver_->addConstraint(shared_.diagramRight == shared_.clientWidth - shared_.vScrollBarWidth);
}

void ChartPaneLayout::addScrollBarStays() {
  // A scroll bar's size is what the bar measures: no pane rule moves it.
  solver_->addStay(shared_.hScrollBarHeight, measured_stay);
  solver_->addStay(shared_.vScrollBarWidth, measured_stay);
}

// A client width of 800 with a scroll bar 15 wide puts statsRight at 800 - 15 - 5 = 780; the
// bottom edge works the same way.
void ChartPaneLayout::addStatisticsAnchor() {
  solver_->addConstraints(
      {shared_.statsRight == shared_.clientWidth - shared_.vScrollBarWidth - stats_inset,
       shared_.statsBottom == shared_.clientHeight - shared_.hScrollBarHeight - stats_inset});
}

// Writes only the shared lengths and leaves anything else in the struct untouched.
void ChartPaneLayout::readSharedLengths(ChartPaneLengths& lengths) const {
  lengths.clientWidth = shared_.clientWidth.value();
  lengths.clientHeight = shared_.clientHeight.value();
  lengths.hScrollBarHeight = shared_.hScrollBarHeight.value();
  lengths.vScrollBarWidth = shared_.vScrollBarWidth.value();
  lengths.diagramRight = shared_.diagramRight.value();
  lengths.diagramBottom = shared_.diagramBottom.value();
  lengths.timescaleHeight = shared_.timescaleHeight.value();
  lengths.statsRight = shared_.statsRight.value();
  lengths.statsBottom = shared_.statsBottom.value();
}

} // namespace tvx::app
