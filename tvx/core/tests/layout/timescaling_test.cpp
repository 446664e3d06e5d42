#include "tvx/core/layout/timescaling.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

Bar named(std::string name, std::int32_t height = 10) {
  Bar bar;
  bar.name = std::move(name);
  bar.height = height;
  return bar;
}

TEST(Timescaling, Defaults) {
  const Timescaling timescaling;
  EXPECT_EQ(timescaling.revision(), 0);
  EXPECT_TRUE(timescaling.bars().empty());
  EXPECT_TRUE(timescaling.graphs().empty());
  EXPECT_EQ(timescaling.critical_bars, 1);
  EXPECT_EQ(timescaling.critical_bar_outlines, Timescaling::CriticalBarOutlines::YesIfBarColorOverridden);
  EXPECT_TRUE(timescaling.show_retained_logic_relationships);
  EXPECT_FALSE(timescaling.color_bars_by_code);
}

TEST(Timescaling, AddMissingBarsAppendsNewNamesOnce) {
  Timescaling timescaling;
  timescaling.addMissingBars({});
  EXPECT_EQ(timescaling.revision(), 0);

  timescaling.addMissingBars(std::vector<Bar>{named("Remaining"), named("Float"), named("Remaining", 2)});
  ASSERT_EQ(timescaling.bars().size(), 2u);
  EXPECT_EQ(timescaling.bars()[0].height, 10) << "the first of two equal names wins";
  EXPECT_EQ(timescaling.revision(), 2);

  timescaling.addMissingBars(std::vector<Bar>{named("Float", 4), named("Flag")});
  ASSERT_EQ(timescaling.bars().size(), 3u);
  EXPECT_EQ(timescaling.bars()[1].height, 10) << "existing bars are never changed";
  EXPECT_EQ(timescaling.bars()[2].name, "Flag");
  EXPECT_EQ(timescaling.revision(), 3);

  timescaling.addMissingBars(std::vector<Bar>{named("Flag")});
  EXPECT_EQ(timescaling.revision(), 3);
}

TEST(Timescaling, BarListOperationsCount) {
  Timescaling timescaling;
  timescaling.clearBars();
  EXPECT_EQ(timescaling.revision(), 1) << "clearing counts even when empty";
  timescaling.setBars({named("A"), named("B")});
  EXPECT_EQ(timescaling.revision(), 1);
  timescaling.addBar(named("A"));
  EXPECT_EQ(timescaling.revision(), 1);
  timescaling.addBar(named("C"));
  EXPECT_EQ(timescaling.revision(), 2);
  EXPECT_TRUE(timescaling.hasBar("C"));
  EXPECT_FALSE(timescaling.hasBar("c"));
}

TEST(Timescaling, GraphsShown) {
  Graph first("First");
  Graph second("Second");
  Timescaling timescaling;
  timescaling.setGraphs({&first, &second});
  EXPECT_EQ(timescaling.revision(), 1);
  timescaling.replaceGraph(&first, &second);
  EXPECT_EQ(timescaling.graphs(), (std::vector<Graph*>{&second, &second}));
  timescaling.forgetGraph(&second);
  EXPECT_TRUE(timescaling.graphs().empty());
  EXPECT_EQ(timescaling.revision(), 3);
  timescaling.forgetGraph(&first);
  EXPECT_EQ(timescaling.revision(), 3);
}

TEST(Timescaling, OfGanttAndNetworkLayouts) {
  GanttLayout gantt(generate_uuid(), "Gantt");
  NetworkLayout network(generate_uuid(), "Network");
  EXPECT_EQ(get_timescaling(gantt), &gantt.timescaling());
  EXPECT_EQ(get_timescaling(network), &network.timescaling());
  const Layout& constant = gantt;
  EXPECT_EQ(get_timescaling(constant), &gantt.timescaling());

  gantt.timescaling().addBar(named("A"));
  EXPECT_EQ(gantt.revision(), 1) << "the timescaling's counter counts for the layout";
  network.timescaling().clearBars();
  EXPECT_EQ(network.revision(), 1);
}

} // namespace
} // namespace tvx
