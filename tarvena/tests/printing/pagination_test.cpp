#include "tvx/app/printing/pagination.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tvx::app {
namespace {

std::vector<double> band_edges_of(std::vector<double> heights) {
  std::vector<double> edges{0.0};
  for (double height : heights) {
    edges.push_back(edges.back() + height);
  }
  return edges;
}

struct PaginationCase {
  const char* name;
  std::vector<double> heights;
  PageCapacities capacities;
  std::vector<RowSlice> slices;
};

TEST(PrintoutPagination, BandsAndRowsCutIntoSlicesOfWholeRows) {
  const std::vector<PaginationCase> cases{
      {"five bands, 250/300/250", {100, 100, 100, 100, 100}, {250, 300, 250}, {{1, 0}, {3, 2}, {4, 4}}},
      {"five bands, 250/300/300", {100, 100, 100, 100, 100}, {250, 300, 300}, {{1, 0}, {4, 2}}},
      {"all fit the last page", {100, 100}, {250, 300, 250}, {{1, 0}}},
      {"a single row", {50}, {250, 300, 250}, {{0, 0}}},
      // A row that would cross the limit starts the next page.
      {"no row is cut", {60, 60, 60, 60, 60, 60}, {150, 150, 150}, {{1, 0}, {3, 2}, {5, 4}}},
      // A first row taller than the first page gets a slice of its own.
      {"tall first row", {400, 50, 50}, {250, 300, 300}, {{0, 0}, {2, 1}}},
      {"tall middle row", {50, 400, 50, 50}, {250, 300, 300}, {{0, 0}, {1, 1}, {3, 2}}},
      {"single row taller than a page", {900}, {250, 300, 250}, {{0, 0}}},
      // A title block on the first page only makes it shorter than the last:
      // both must hold before any slice closes.
      {"first page shorter than the last", {100, 100, 100}, {250, 300, 400}, {{1, 0}, {2, 2}}},
  };
  for (const PaginationCase& test : cases) {
    EXPECT_EQ(paginate_bands(band_edges_of(test.heights), test.capacities), test.slices) << test.name;
    std::vector<RowEdges> rows;
    double top = 0.0;
    for (double height : test.heights) {
      rows.push_back(RowEdges{top, top + height});
      top += height;
    }
    EXPECT_EQ(paginate_edges(rows, test.capacities), test.slices) << test.name;
  }
}

TEST(PrintoutPagination, NoRowsOrBandsGiveNoSlices) {
  EXPECT_TRUE(paginate_edges({}, PageCapacities{250, 300, 250}).empty());
  EXPECT_TRUE(paginate_bands(std::vector<double>{}, PageCapacities{250, 300, 250}).empty());
  EXPECT_TRUE(paginate_bands(std::vector<double>{0.0}, PageCapacities{250, 300, 250}).empty());
}

} // namespace
} // namespace tvx::app
