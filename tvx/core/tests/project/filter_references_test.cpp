/*
 * Builds a project in which two filters are used by bars and active filters of two layouts, then
 * checks which uses filter_references() reports for a filter's uuid and in what order.
 */
#include "tvx/core/project/filter_references.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

TEST(FilterReferences, UsesInLayoutOrderActiveFiltersBeforeBars) {
  Project project;
  project.addFilter(std::make_unique<Filter>("Tasks"));
  project.addFilter(std::make_unique<Filter>("Flags"));
  project.addFilter(std::make_unique<Filter>("Unused"));
  const Filter* tasks = project.getFilterByName("Tasks");
  const Filter* flags = project.getFilterByName("Flags");

  auto gantt = std::make_unique<GanttLayout>(generate_uuid(), "Gantt");
  Bar bar;
  bar.name = "Task";
  bar.filter = tasks;
  // The bar is added before the active filters, yet the active filter is expected first below, so
  // the order within a layout follows the kind of use and not the order of the calls.
  gantt->timescaling().addBar(bar);
  gantt->addActiveFilter(tasks, FilterVisibility{});
  gantt->addActiveFilter(flags, HighlightRow{});
  const Layout* ganttLayout = project.addLayout(std::move(gantt));

  auto network = std::make_unique<NetworkLayout>(generate_uuid(), "Network");
  // The same Bar object is reused with another filter; the bar added to the Gantt layout before
  // must still count as a use of tasks.
  bar.filter = flags;
  network->timescaling().addBar(bar);
  const Layout* networkLayout = project.addLayout(std::move(network));

  const FilterReferences references = filter_references(project);
  EXPECT_EQ(references.size(), 2u);
  EXPECT_FALSE(references.contains(project.getFilterByName("Unused")->getUuid()));

  const auto& taskUses = references.at(tasks->getUuid());
  ASSERT_EQ(taskUses.size(), 2u);
  EXPECT_EQ(taskUses[0].layout, ganttLayout);
  // Compares addresses: the reference must point at the layout's own entry.
  EXPECT_EQ(std::get<const ActiveFilter*>(taskUses[0].use), &ganttLayout->activeFilters()[0]);
  EXPECT_EQ(taskUses[1].layout, ganttLayout);
  // Alternative 1 of the variant is the bar. Asserting it first keeps std::get from throwing on
  // the next line.
  ASSERT_EQ(taskUses[1].use.index(), 1u);
  EXPECT_EQ(std::get<const Bar*>(taskUses[1].use)->name, "Task");

  const auto& flagUses = references.at(flags->getUuid());
  ASSERT_EQ(flagUses.size(), 2u);
  EXPECT_EQ(flagUses[0].layout, ganttLayout);
  EXPECT_EQ(flagUses[0].use.index(), 0u);
  EXPECT_EQ(flagUses[1].layout, networkLayout);
  EXPECT_EQ(flagUses[1].use.index(), 1u);
}

} // namespace
} // namespace tvx
