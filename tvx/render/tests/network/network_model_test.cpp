/*
 * Builds a NetworkModel from a small project, a network layout and a hand-made group tree, and
 * checks the lines, nodes, groups and calendars that come out. Lines are numbered from 1 in the
 * layout and from 0 in the model, so most expectations are one lower than the line passed to add.
 * Bars must be set on the layout and activities added to the tree before build runs, as the model
 * reflects their state at that moment. Building can also write to the layout, when an activity has
 * no line yet. The group tests extend the fixture with an activity code whose values serve as
 * group keys.
 */
#include "tvx/render/network/network_model.hpp"

#include "network/network_model_fixture.hpp"
#include "scene_testing/fake_platform_specifics.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/render/diagram/gantt_item_ids.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace tvx::render {
namespace {

using testing::current_bar;
using Rows = std::vector<std::vector<double>>;
using Tops = std::vector<double>;

class NetworkModelTest : public testing::NetworkModelFixture {};

TEST_F(NetworkModelTest, OneBarOnLineOneGivesTheLeastLineHeight) {
  add(root, "A", 4, 8, 1);
  add(root, "B", 11, 15, 1);
  const NetworkModel model = build();
  EXPECT_EQ(model.lineRows, (Rows{{20}}));
  // A row of 20 is raised to the least line height of 40. The tops hold two entries more than
  // there are lines with rows: the top of an extra empty line (40) and that line's bottom (80).
  EXPECT_EQ(model.lineTops, (Tops{0, 40, 80}));
  ASSERT_EQ(model.root.nodes.size(), 2u);
  EXPECT_EQ(model.root.firstLine, 0);
  EXPECT_EQ(model.root.lastLine, 0);
  EXPECT_EQ(model.root.earliest, march(4));
  // A current finish is one tick before the following midnight, so the range ends just short of 16
  // March.
  EXPECT_EQ(model.root.latest, finish_on(15));
  EXPECT_FALSE(model.linesAssigned);
}

TEST_F(NetworkModelTest, ARebuildReplacesThePreviousModel) {
  add(root, "A", 4, 8, 3);
  NetworkModel model = build();
  root.activities.clear();
  add(root, "B", 4, 8, 1);
  NetworkModel::build(model, root, nullptr, project, layout);
  EXPECT_EQ(model.lineRows, (Rows{{20}}));
  EXPECT_EQ(model.lineTops, (Tops{0, 40, 80}));
  EXPECT_EQ(model.nodesByActivity.size(), 1u);
  EXPECT_EQ(model.root.nodes.size(), 1u);
}

TEST_F(NetworkModelTest, StackedRowsGrowTheirLine) {
  layout.timescaling().setBars({current_bar("Upper", 1, 30), current_bar("Lower", 2, 25)});
  add(root, "A", 4, 8, 1);
  add(root, "B", 4, 8, 2);
  layout.line_padding = 5.0;
  const NetworkModel model = build();
  EXPECT_EQ(model.lineRows, (Rows{{30, 25}, {30, 25}}));
  // Each line takes 30 + 25 for its rows and twice the padding of 5, so 65. The empty line after
  // them has no rows and falls back to 40, from 130 to 170.
  EXPECT_EQ(model.lineTops, (Tops{0, 65, 130, 170}));
  // The height of the rows leaves the padding out, and a row's offset is the sum of the rows
  // before it.
  EXPECT_DOUBLE_EQ(model.rowsHeight(1), 55);
  EXPECT_DOUBLE_EQ(model.rowOffset(2, 0), 30);
  // Row 1 is centred on its line, row 2 follows below it.
  EXPECT_DOUBLE_EQ(model.barTop(1, 30, 0), 32.5 - 15);
  EXPECT_DOUBLE_EQ(model.barTop(2, 25, 0), 32.5 + 30 - 12.5);
  EXPECT_DOUBLE_EQ(model.barBottom(2, 25, 0), 32.5 + 30 + 12.5);
}

TEST_F(NetworkModelTest, AnActivityWithoutDatesStillReachesItsLine) {
  Bar undated;
  undated.name = "Undated";
  // A comparison yields no date, so the only bar has nothing to draw and the activity gets no
  // node.
  undated.start.emplace(testing::activity_expression("[Current Start] = [Current Start]"));
  layout.timescaling().setBars({undated});
  const Activity* activity = add(root, "A", 4, 8, 7);
  const NetworkModel model = build();
  EXPECT_EQ(model.lineRows.size(), 7u);
  EXPECT_TRUE(model.root.nodes.empty());
  EXPECT_FALSE(model.nodesByActivity.contains(activity));
  EXPECT_EQ(model.lineTops, (Tops{0, 40, 80, 120, 160, 200, 240, 280, 320}));
  EXPECT_FALSE(network_bar_extent(*activity, model));
}

TEST_F(NetworkModelTest, LineGeometryOverTheLaidOutLinesAndBeyond) {
  NetworkModel model;
  model.lineRows = {{20}};
  model.lineTops = {0, 40, 80};
  const struct {
    double y;
    std::int32_t line;
  } lines[] = {{-5, -1}, {0, -1}, {1, 0}, {40, 0}, {41, 1}, {80, 1}, {90, 3}, {100, 4}, {110, 4}, {139, 4}, {140, 5}};
  for (const auto& c : lines) {
    EXPECT_EQ(model.lineAt(c.y), c.line) << c.y;
  }
  const struct {
    std::int32_t line;
    double top;
  } tops[] = {{-2, 0}, {0, 0}, {1, 40}, {2, 80}, {3, 120}, {5, 200}};
  for (const auto& c : tops) {
    EXPECT_DOUBLE_EQ(model.lineTop(c.line), c.top) << c.line;
  }
  EXPECT_DOUBLE_EQ(model.lineBottom(0), 40);
  EXPECT_DOUBLE_EQ(model.lineCentre(1), 60);
  // A negative line is answered with the first line's rows, a line past the end with no height.
  EXPECT_DOUBLE_EQ(model.rowsHeight(-1), 20);
  EXPECT_DOUBLE_EQ(model.rowsHeight(4), 0);
  EXPECT_DOUBLE_EQ(model.rowOffset(3, 9), 0);
  // NaN compares false with every top, so it needs a defined answer too; it counts as above the
  // first line.
  EXPECT_EQ(model.lineAt(std::nan("")), -1);
}

TEST_F(NetworkModelTest, NewActivitiesAreNumberedBelowAllOthersInBuildOrder) {
  const Activity* placed = add(root, "A", 4, 8, 3);
  const Activity* first = add(root, "B", 4, 8);
  const Activity* second = add(root, "C", 4, 8);
  const NetworkModel model = build();
  EXPECT_EQ(model.nodesByActivity.at(placed)->line, 2);
  EXPECT_EQ(model.nodesByActivity.at(first)->line, 3);
  EXPECT_EQ(model.nodesByActivity.at(second)->line, 4);
  // The new numbers are written back to the layout, and the flag tells the caller that the build
  // has changed it.
  EXPECT_TRUE(model.linesAssigned);
  EXPECT_EQ(layout.getHighestLine(), 5);
  EXPECT_EQ(model.lineRows.size(), 5u);
}

TEST_F(NetworkModelTest, LinesOutsideTheLaidOutRangeAreClampedAndLogged) {
  NetworkLayout::LineMap lines;
  const Activity* far = add(root, "Far", 4, 8);
  const Activity* low = add(root, "Low", 4, 8);
  // Both activities were added without a line; replacing the whole map puts values in place that
  // are out of range at either end. Unclamped, the first would ask for two billion lines.
  lines[far->getUuid()] = 2'000'000'000;
  lines[low->getUuid()] = -4;
  layout.replaceActivityLines(lines);
  ::tvx::testing::LogCapture log;
  const NetworkModel model = build();
  EXPECT_EQ(model.nodesByActivity.at(far)->line, max_network_lines - 1);
  EXPECT_EQ(model.nodesByActivity.at(low)->line, 0);
  EXPECT_EQ(model.lineRows.size(), static_cast<std::size_t>(max_network_lines));
  // One record for each clamped activity. The capture has to exist before the build to receive
  // them.
  EXPECT_EQ(log.records().size(), 2u);
}

TEST_F(NetworkModelTest, NodesCarryTheGanttHandleIdsAndTheirRelateBars) {
  Bar late = current_bar("Late", 1, 10);
  late.start->relatable = Relatable::ToOnly;
  late.finish->relatable = Relatable::Yes;
  Bar early = current_bar("Early", 1, 10);
  early.start->relatable = Relatable::Yes;
  Bar hidden = current_bar("Hidden", 1, 10);
  hidden.visible = 0;
  Bar comparison = current_bar("Comparison", 1, 10);
  comparison.storepoint_filter = storepoint->getUuid();
  layout.timescaling().setBars({late, hidden, comparison, early});
  const Activity* activity = add(root, "A", 4, 8, 1);
  const NetworkModel model = build();
  const NetworkNode& node = *model.nodesByActivity.at(activity);
  // The invisible bar and the one with a storepoint filter are left out, so the node keeps two of
  // the four bars, in the layout's order.
  ASSERT_EQ(node.bars.size(), 2u);
  EXPECT_EQ(node.bars[0].name, "Late");
  EXPECT_EQ(node.bars[1].name, "Early");
  // Handle ids derive from the activity's UUID and the bar's name, so renaming a bar changes them.
  const std::uint64_t barId = diagram_activity_id(activity->getUuid(), "Early");
  EXPECT_EQ(node.bars[1].startHandleId, start_handle_id(barId));
  EXPECT_EQ(node.bars[1].finishHandleId, finish_handle_id(barId));
  EXPECT_TRUE(node.hasStartRelateBar);
  // Late comes first, but its start is ToOnly, so the start relate bar is Early. The index counts
  // the node's own bars: Early is 1 here and 3 in the layout.
  EXPECT_EQ(node.startRelateBar, 1);
  EXPECT_TRUE(node.hasFinishRelateBar);
  EXPECT_EQ(node.finishRelateBar, 0);
  EXPECT_EQ(node.bars[0].start, march(4));
  EXPECT_EQ(node.bars[0].finish, finish_on(8));
}

TEST_F(NetworkModelTest, BarFiltersDecidePerActivity) {
  Bar filtered = current_bar("Filtered", 1, 10);
  Filter nothing("Nothing");
  // The bar holds a pointer to the filter, which therefore has to outlive the build.
  filtered.filter = &nothing;
  layout.timescaling().setBars({filtered});
  const Activity* activity = add(root, "A", 4, 8, 1);
  const NetworkModel model = build();
  // A filter without criteria passes everything.
  EXPECT_TRUE(model.nodesByActivity.contains(activity));
}

// Each node's labels get the stretch of its line up to the nodes beside it:
// a gap goes whole to the side whose labels reach into it, halves when both
// or neither side's do; a node keeps at least its own dates, and a side
// without a node stays open.
TEST_F(NetworkModelTest, NodesShareTheGapsOfTheirLineForTheirLabels) {
  // Line 1: A then B. Line 2: C alone. Line 3: L with S inside it, then T.
  const Activity* a = add(root, "A", 1, 4, 1);
  const Activity* b = add(root, "B", 9, 10, 1);
  const Activity* c = add(root, "C", 2, 20, 2);
  const Activity* l = add(root, "L", 1, 10, 3);
  const Activity* s = add(root, "S", 3, 4, 3);
  const Activity* t = add(root, "T", 12, 13, 3);
  const auto midway = [](const DateTime& from, const DateTime& to) { return from + (to - from) / 2; };
  // A ends just before 5 March and B starts on 9 March, so their middle falls just before 7 March.
  const DateTime abMiddle = midway(finish_on(4), march(9));
  const DateTime ltMiddle = midway(finish_on(10), march(12));
  // S ends long before L does, so its own gap up to T is wider than L's and has a different
  // middle.
  const DateTime stMiddle = midway(finish_on(4), march(12));
  struct Case {
    const char* name;
    BarLabelPosition position;
    std::int32_t clipping;
    DateTime aTo;
    DateTime bFrom;
  };
  const Case cases[] = {
      {"right of the bars: the gap is the left node's", BarLabelPosition::MiddleRight, 0, march(9), march(9)},
      {"left of the bars: the gap is the right node's", BarLabelPosition::MiddleLeft, 0, finish_on(4), finish_on(4)},
      {"centred and not clipped: halves", BarLabelPosition::TopBarCenter, 0, abMiddle, abMiddle},
      {"clipped to the body: halves", BarLabelPosition::TopBarLeft, 1, abMiddle, abMiddle},
  };
  // Only the bars change between the cases; activities and lines stay, and each build measures the
  // gaps anew.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Bar bar = current_bar("Remaining", 1, 20);
    BarLabel label(testing::activity_expression("[Description]"));
    label.position = k.position;
    label.clipping = k.clipping;
    bar.labels.push_back(std::move(label));
    layout.timescaling().setBars({bar});
    const NetworkModel model = build();
    const auto node = [&](const Activity* activity) { return *model.nodesByActivity.at(activity); };
    EXPECT_EQ(node(a).labelsFrom, std::nullopt);
    EXPECT_EQ(node(a).labelsTo, k.aTo);
    EXPECT_EQ(node(b).labelsFrom, k.bFrom);
    EXPECT_EQ(node(b).labelsTo, std::nullopt);
    EXPECT_EQ(node(c).labelsFrom, std::nullopt);
    EXPECT_EQ(node(c).labelsTo, std::nullopt);
    if (k.position != BarLabelPosition::TopBarCenter) continue;
    // Overlapping nodes keep their own dates; T's gap starts where the
    // longer of the nodes before it ends.
    EXPECT_EQ(node(l).labelsTo, finish_on(10));
    // L is still running when S starts, so there is no gap before S and its labels begin at its
    // own start.
    EXPECT_EQ(node(s).labelsFrom, march(3));
    EXPECT_EQ(node(s).labelsTo, stMiddle);
    EXPECT_EQ(node(t).labelsFrom, ltMiddle);
  }
}

TEST_F(NetworkModelTest, BarExtentPutsTheLatestDateFirst) {
  Bar reversed;
  reversed.name = "Reversed";
  reversed.start.emplace(testing::activity_expression("[Current Finish]"));
  reversed.finish.emplace(testing::activity_expression("[Current Start]"));
  layout.timescaling().setBars({reversed});
  const Activity* activity = add(root, "A", 4, 8, 1);
  const NetworkModel model = build();
  const auto extent = network_bar_extent(*activity, model);
  ASSERT_TRUE(extent);
  // The expressions are exchanged, so the bar's start lies on 8 March and its finish on 4 March. A
  // caller must not take the first date of the pair for the earlier one.
  EXPECT_EQ(extent->first, finish_on(8));
  EXPECT_EQ(extent->second, march(4));
}

TEST_F(NetworkModelTest, CalendarsAreSortedAndUnique) {
  ASSERT_TRUE(storepoint->addCalendar(std::make_unique<Calendar>("Own")));
  Calendar* own = storepoint->getCalendar("Own");
  add(root, "A", 4, 8, 1);
  add(root, "B", 4, 8, 1);
  // The fixture hands out const activities, and setting a calendar needs a mutable one.
  Activity* withOwn = const_cast<Activity*>(add(root, "C", 4, 8, 1));
  withOwn->setCalendar(own);
  const NetworkModel model = build();
  // A and B share the default calendar, which appears once; C adds its own.
  ASSERT_EQ(model.calendars.size(), 2u);
  // The order is that of the addresses, which differs between runs, so the two calendars are
  // looked up below instead of being expected at an index.
  EXPECT_LT(model.calendars[0], model.calendars[1]);
  EXPECT_TRUE(std::find(model.calendars.begin(), model.calendars.end(), own) != model.calendars.end());
  EXPECT_TRUE(std::find(model.calendars.begin(), model.calendars.end(), storepoint->getDefaultCalendar()) !=
              model.calendars.end());
}

// Two levels of a code: "Build" holds a subgroup "Test" (nodes on lines 3
// and 4), "<none>" holds activities on line 1, an empty group is dropped.
class NetworkGroupTest : public NetworkModelTest {
protected:
  NetworkGroupTest() {
    ActivityCode phase("Phase", generate_uuid());
    phase.addValue(ActivityCodeValue("Build", generate_uuid()));
    phase.addValue(ActivityCodeValue("Test", generate_uuid()));
    storepoint->addActivityCode(phase);
    // The code is looked up again because phase is a local that ends with the constructor, while
    // the pointer has to last for the whole test.
    code = storepoint->findActivityCode(phase.uuid());
    level = GroupLevel{CodeAssignmentTag{code->uuid()},
                       Font{"Segoe UI", 12, FontFamily::Swiss, FontWeight::Bold, FontStyle::Normal, false},
                       {},
                       {},
                       1};
  }

  // A group without activities, headed by a code value. The none value counts as not assigned,
  // which keeps its group from getting a band and a label. The caller adds activities before
  // moving the group into its parent.
  GroupNode group(const ActivityCodeValue& value) const {
    GroupNode node;
    node.key = ActivityData(value);
    node.context = DataContext{nullptr, const_cast<Project*>(&project), storepoint, &layout, nullptr};
    node.level = level;
    node.assigned = value.uuid() == code->noneUuid() ? 0 : 1;
    return node;
  }

  const ActivityCode* code = nullptr;
  GroupLevel level;
};

TEST_F(NetworkGroupTest, GroupsCarryBandsLabelsAndRanges) {
  GroupNode build = group(code->values()[0]);
  GroupNode test = group(code->values()[1]);
  add(test, "T1", 11, 15, 4);
  add(test, "T2", 4, 5, 3);
  build.subgroups.push_back(std::move(test));
  build.subgroups.push_back(group(code->values()[1])); // no nodes: dropped
  GroupNode none = group(code->noneValue());
  add(none, "N1", 1, 2, 1);
  root.subgroups.push_back(std::move(build));
  root.subgroups.push_back(std::move(none));

  std::unique_ptr<PlatformSpecifics> platform = testing::make_fake_platform();
  // The local group named build hides the fixture's method, hence the this.
  const NetworkModel model = this->build(platform.get());
  ASSERT_EQ(model.root.children.size(), 2u);
  const NetworkGroup& built = model.root.children[0];
  EXPECT_TRUE(built.band);
  EXPECT_EQ(built.label, "Build");
  EXPECT_EQ(built.labelHeight, testing::FakePlatformSpecifics::height);
  EXPECT_EQ(built.depth, 0);
  ASSERT_EQ(built.children.size(), 1u);
  const NetworkGroup& tested = built.children[0];
  // The path holds one step for each level, here Build and then Test.
  EXPECT_EQ(tested.path.size(), 2u);
  EXPECT_EQ(tested.label, "Test");
  EXPECT_EQ(tested.firstLine, 2);
  EXPECT_EQ(tested.lastLine, 3);
  // The range spans all nodes of the group: T2 gives the start, T1 the finish.
  EXPECT_EQ(tested.earliest, march(4));
  EXPECT_EQ(tested.latest, finish_on(15));
  // Build has no activities of its own and takes its lines and dates from its subgroup.
  EXPECT_EQ(built.firstLine, 2);
  // Test begins on the same first line as Build, so the height of its label is counted as a
  // heading nested in Build. The root's first line belongs to the group without a label, and its
  // value below is 0.
  EXPECT_EQ(built.nestedHeadingHeight, testing::FakePlatformSpecifics::height);
  EXPECT_EQ(built.earliest, march(4));

  const NetworkGroup& unassigned = model.root.children[1];
  // A group without a band is still kept, since its nodes have to be drawn.
  EXPECT_FALSE(unassigned.band);
  EXPECT_TRUE(unassigned.label.empty());
  EXPECT_EQ(unassigned.nodes.size(), 1u);
  EXPECT_EQ(model.root.firstLine, 0);
  EXPECT_EQ(model.root.nestedHeadingHeight, 0.0);
  EXPECT_EQ(model.nodesByActivity.size(), 3u);
  // The map's addresses survived the moves of the groups.
  for (const auto& [activity, node] : model.nodesByActivity) {
    EXPECT_EQ(node->activity, activity);
  }
}

TEST_F(NetworkGroupTest, LabelsWithoutAPlatformOrWhenHiddenHaveNoHeight) {
  GroupNode build = group(code->values()[0]);
  add(build, "B1", 4, 8, 1);
  root.subgroups.push_back(std::move(build));
  std::unique_ptr<PlatformSpecifics> platform = testing::make_fake_platform();
  // Without a platform the text can't be measured, so the label takes no room.
  EXPECT_EQ(this->build(nullptr).root.children[0].labelHeight, 0.0);
  layout.network_labels_visible = false;
  const NetworkModel model = this->build(platform.get());
  EXPECT_EQ(model.root.children[0].labelHeight, 0.0);
  // Hiding labels removes their height only; the text stays in the model.
  EXPECT_EQ(model.root.children[0].label, "Build");
}

TEST_F(NetworkGroupTest, NothingBelowACodesNoneValueHasABand) {
  GroupNode none = group(code->noneValue());
  // With this the group would count as assigned, so only its key can deny it a band.
  none.assigned = 1; // headed, as a tree built by other rules may be
  GroupNode inner = group(code->values()[0]);
  add(inner, "I1", 4, 8, 2);
  none.subgroups.push_back(std::move(inner));
  root.subgroups.push_back(std::move(none));
  const NetworkModel model = build();
  ASSERT_EQ(model.root.children.size(), 1u);
  EXPECT_FALSE(model.root.children[0].band);
  ASSERT_EQ(model.root.children[0].children.size(), 1u);
  // The inner group is keyed by a proper value and would have a band elsewhere; it loses it
  // through its parent. Its node is kept all the same.
  EXPECT_FALSE(model.root.children[0].children[0].band);
  EXPECT_EQ(model.root.children[0].children[0].nodes.size(), 1u);
}

} // namespace
} // namespace tvx::render
