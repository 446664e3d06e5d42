#pragma once

// What the pane layouts of both chart windows share, in logical pixels:
// the client size, the two scroll bars, the diagram's right and bottom
// edges, the timescale band's height and the anchor of the frame statistics
// 5 pixels inside the corner the scroll bars leave:
//
//   diagramRight = clientWidth - vScrollBarWidth                    required
//   statsRight   = clientWidth - vScrollBarWidth - 5                required
//   statsBottom  = clientHeight - hScrollBarHeight - 5              required
//
// Each chart kind enters these rules and its own in its own order (ties
// between equal strengths follow that order) and reads its own lengths
// after every change. The client size is a required edit, every other wish
// a strong one; a change that breaks a required rule leaves every length as
// it was (logged). A scroll bar's size is held by a required stay that only
// the bar's own measure moves, so that no pane rule ever takes length from
// it; the panes give way instead.

#include "tvx/render/platform/linear_constraint.hpp"

#include <functional>
#include <memory>
#include <string_view>

namespace tvx::layout {
class Solver;
} // namespace tvx::layout

namespace tvx::app {

struct ChartPaneLengths {
  double clientWidth = 0.0;
  double clientHeight = 0.0;
  double hScrollBarHeight = 0.0;
  double vScrollBarWidth = 0.0;
  double diagramRight = 0.0;
  double diagramBottom = 0.0;
  double timescaleHeight = 0.0;
  double statsRight = 0.0;
  double statsBottom = 0.0;
};

class ChartPaneLayout {
public:
  virtual ~ChartPaneLayout();
  ChartPaneLayout(const ChartPaneLayout&) = delete;
  ChartPaneLayout& operator=(const ChartPaneLayout&) = delete;

  void suggestClientSize(double width, double height);
  void suggestHScrollBarHeight(double height);
  void suggestVScrollBarWidth(double width);
  virtual void suggestTimescaleHeight(double height);

  // The lengths every chart has, as last solved.
  virtual const ChartPaneLengths& chartLengths() const = 0;

protected:
  // The shared variables, created before the chart kind's own.
  struct Shared {
    layout::Variable clientWidth{"clientWidth"};
    layout::Variable clientHeight{"clientHeight"};
    layout::Variable hScrollBarHeight{"hScrollBarHeight"};
    layout::Variable vScrollBarWidth{"vScrollBarWidth"};
    layout::Variable diagramRight{"diagramRight"};
    layout::Variable diagramBottom{"diagramBottom"};
    layout::Variable timescaleHeight{"timescaleHeight"};
    layout::Variable statsRight{"statsRight"};
    layout::Variable statsBottom{"statsBottom"};
  };

  // `chart` names the panes in the log ("Gantt chart's").
  ChartPaneLayout(std::string_view chart, double timescaleHeight);
  ChartPaneLayout(ChartPaneLayout&&) noexcept;
  ChartPaneLayout& operator=(ChartPaneLayout&&) noexcept;

  layout::Solver& solver() { return *solver_; }
  const Shared& shared() const { return shared_; }
  // Runs one change of the system, then reads every length again; a
  // failure is logged and keeps the last lengths.
  void change(const std::function<void()>& apply);
  // A strong wish for one length.
  void suggest(const layout::Variable& variable, double value);
  // A measured length: its required stay moves to the value.
  void measure(const layout::Variable& variable, double value);
  // The rules entered at their place in the chart kind's order: the stays
  // of the client size (strong), `diagramRight` (required), the stays of
  // the scroll-bar sizes (required), and the anchor of the statistics
  // (required).
  void addClientStays();
  void addDiagramRightRule();
  void addScrollBarStays();
  void addStatisticsAnchor();
  // The chart kind reads its lengths: the shared ones into `lengths`, then
  // its own.
  void readSharedLengths(ChartPaneLengths& lengths) const;
  virtual void readLengths() = 0;

private:
  std::unique_ptr<layout::Solver> solver_;
  Shared shared_;
  std::string_view chart_;
};

} // namespace tvx::app
