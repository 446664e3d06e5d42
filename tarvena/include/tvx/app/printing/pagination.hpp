#pragma once

// Cutting a chart's rows (Gantt) or bands (network) into slices, one slice a
// page down a column of pages. A slice never cuts a row: it closes before
// the first row that would cross its page's diagram height. A row taller
// than a page gets a slice of its own and is clipped to the diagram.

#include <cstdint>
#include <span>
#include <vector>

namespace tvx::render {
class GanttModel;
}

namespace tvx::app {

// The rows of one page: (last row, first row), last ≥ first.
struct RowSlice {
  std::int64_t last = 0;
  std::int64_t first = 0;
  friend bool operator==(const RowSlice&, const RowSlice&) = default;
};

struct RowEdges {
  double top = 0.0;
  double bottom = 0.0;
};

// The diagram heights of the first-column top, middle and bottom pages.
struct PageCapacities {
  double first = 0.0;
  double middle = 0.0;
  double last = 0.0;
};

// Rows in top-to-bottom order.
std::vector<RowSlice> paginate_edges(std::span<const RowEdges> rows, const PageCapacities& capacities);
std::vector<RowSlice> paginate_rows(const render::GanttModel& model, const PageCapacities& capacities);
// Band i runs from edges[i] to edges[i + 1]; fewer than two edges: no slices.
std::vector<RowSlice> paginate_bands(std::span<const double> edges, const PageCapacities& capacities);

} // namespace tvx::app
