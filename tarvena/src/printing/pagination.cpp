/*
 * Splits a run of rows into page slices, given separate heights for the first, middle and last
 * page. Gantt rows and plain lists of band edges are both converted to top and bottom pairs and go
 * through the same greedy loop. A row is never divided between slices.
 */
#include "tvx/app/printing/pagination.hpp"

#include "tvx/render/gantt/gantt_model.hpp"

#include <algorithm>

namespace tvx::app {

// Rows must be in ascending order and start at 0, because limits are absolute positions. With five
// rows of height 10 and capacities 30, 40 and 20, row 3 ends at 40 > 30, so rows 0 to 2 close. The
// last limit becomes 30 + 20 = 50, which holds the rest: rows 3 and 4.
std::vector<RowSlice> paginate_edges(std::span<const RowEdges> rows, const PageCapacities& capacities) {
  std::vector<RowSlice> slices;
  if (rows.empty()) {
    return slices;
  }
  const auto count = static_cast<std::int64_t>(rows.size());
  const double total = rows.back().bottom;
  std::int64_t first = 0;
  double middleLimit = capacities.middle;
  double lastLimit = capacities.last;
  // Closes the slice of rows first..last when it holds any row.
  auto close = [&](std::int64_t last) {
    if (last >= first) {
      slices.push_back(RowSlice{last, first});
    }
  };
  for (std::int64_t i = 0; i < count; ++i) {
    // Before the first slice closes, the remaining page is the top page as
    // well as the bottom one: both capacities must hold.
    const double fitLimit = slices.empty() ? std::min(capacities.first, capacities.last) : lastLimit;
    if (fitLimit >= total) {
      close(count - 1);
      return slices;
    }
    // The last row does not fit a last page together with the rows before it, so those are closed
    // and it gets a page of its own, even if it is too tall.
    if (i == count - 1) {
      close(i - 1);
      slices.push_back(RowSlice{i, i});
      return slices;
    }
    const double limit = slices.empty() ? capacities.first : middleLimit;
    const RowEdges& row = rows[static_cast<std::size_t>(i)];
    if (row.bottom > limit) {
      if (i > first) {
        close(i - 1);
        first = i;
        middleLimit = row.top + capacities.middle;
        lastLimit = row.top + capacities.last;
      } else {
        // The row alone is taller than the page.
        slices.push_back(RowSlice{i, i});
        first = i + 1;
        // Row i + 1 exists here, because the final row has already returned above.
        const double start = rows[static_cast<std::size_t>(i + 1)].top;
        middleLimit = start + capacities.middle;
        lastLimit = start + capacities.last;
      }
    }
  }
  return slices;
}

std::vector<RowSlice> paginate_rows(const render::GanttModel& model, const PageCapacities& capacities) {
  std::vector<RowEdges> rows;
  rows.reserve(model.rows.size());
  for (const render::GanttRow& row : model.rows) {
    rows.push_back(RowEdges{render::span_begin(row), render::span_end(row)});
  }
  return paginate_edges(rows, capacities);
}

// Neighbouring bands share an edge, so n edges make n - 1 bands: 0, 40, 90 gives 0 to 40 and 40 to
// 90. Fewer than two edges enclose nothing.
std::vector<RowSlice> paginate_bands(std::span<const double> edges, const PageCapacities& capacities) {
  if (edges.size() < 2) {
    return {};
  }
  std::vector<RowEdges> bands;
  bands.reserve(edges.size() - 1);
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    bands.push_back(RowEdges{edges[i], edges[i + 1]});
  }
  return paginate_edges(bands, capacities);
}

} // namespace tvx::app
