/*
 * Pins the identifiers under which gantt bars, their drag handles and table cells are known
 * between frames. Each must come out the same for the same inputs and differ as soon as one input
 * differs.
 */
#include "tvx/render/diagram/gantt_item_ids.hpp"

#include "tvx/core/layout/gantt_columns.hpp"
#include "tvx/render/interaction/interaction.hpp"

#include <boost/uuid/string_generator.hpp>
#include <gtest/gtest.h>

namespace tvx::render {
namespace {

// The two differ in the last digit alone, so an identifier that left out the tail of the uuid
// would be caught.
const boost::uuids::uuid first = boost::uuids::string_generator()("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
const boost::uuids::uuid second = boost::uuids::string_generator()("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f1");

TEST(GanttItemIds, BarIdsDependOnActivityAndBarOnly) {
  EXPECT_EQ(diagram_activity_id(first, "Current"), diagram_activity_id(first, "Current"));
  EXPECT_NE(diagram_activity_id(first, "Current"), diagram_activity_id(second, "Current"));
  EXPECT_NE(diagram_activity_id(first, "Current"), diagram_activity_id(first, "Baseline"));
}

TEST(GanttItemIds, HandlesAreNamedChildrenOfTheBar) {
  const std::uint64_t bar = diagram_activity_id(first, "Current");
  // Spelling out the child names fixes the derivation, so code that builds a handle's identifier
  // with make_id gets the same value.
  EXPECT_EQ(start_handle_id(bar), make_id(bar, "start_handle"));
  EXPECT_EQ(finish_handle_id(bar), make_id(bar, "finish_handle"));
  EXPECT_NE(start_handle_id(bar), finish_handle_id(bar));
}

TEST(GanttItemIds, CellIdsSeparateActivitiesColumnsAndIndexes) {
  // Nothing is set on either column, so cells must be told apart even when the columns look alike
  // to the caller.
  const Column a{};
  const Column b{};
  EXPECT_EQ(gantt_cell_id(first, a, 0), gantt_cell_id(first, a, 0));
  EXPECT_NE(gantt_cell_id(first, a, 0), gantt_cell_id(second, a, 0));
  EXPECT_NE(gantt_cell_id(first, a, 0), gantt_cell_id(first, b, 0));
  EXPECT_NE(gantt_cell_id(first, a, 0), gantt_cell_id(first, a, 1));
}

} // namespace
} // namespace tvx::render
