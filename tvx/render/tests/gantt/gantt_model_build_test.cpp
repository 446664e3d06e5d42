/*
 * Checks how a Gantt model turns a tree of groups into a flat list of rows: the root first, each
 * group before what it holds, and a group's subgroups before its own activities. Tests build small
 * trees through the fixture and compare row numbers, extents and parents with values worked out by
 * hand, using 20 for an activity line and 28 for a heading with one comparison. Row indexes tie
 * the parts together: visibleRows lists the rows that have a line, parentRows has an entry for
 * every row, and activityRows leads from an activity to its row. expect_consistent checks that
 * these agree after a build.
 */
#include "gantt/gantt_model_fixture.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/gantt_rows.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::render::testing {
namespace {

using Indexes = std::vector<std::size_t>;

// A wrong index or a row of the other kind throws, which fails the test instead of reading a wrong
// row. The reference points into the model's rows, so it must not be used after the next build.
const GanttGroupRow& group_at(const GanttModel& model, std::size_t index) {
  return std::get<GanttGroupRow>(model.rows.at(index));
}

const GanttActivityRow& activity_at(const GanttModel& model, std::size_t index) {
  return std::get<GanttActivityRow>(model.rows.at(index));
}

// The invariants every build keeps: valid indexes, increasing lines that
// follow each other from 0, ordered group extents.
void expect_consistent(const GanttModel& model) {
  // A failed ASSERT leaves only this function; the calling test carries on after it.
  ASSERT_EQ(model.parentRows.size(), model.rows.size());
  double lineTop = 0.0;
  std::size_t previous = 0;
  for (std::size_t n = 0; n < model.visibleRows.size(); ++n) {
    const std::size_t row = model.visibleRows[n];
    ASSERT_LT(row, model.rows.size());
    // The first line has no predecessor, and comparing it with the initial 0 would wrongly reject
    // row 0.
    if (n > 0) {
      EXPECT_GT(row, previous);
    }
    previous = row;
    // Each line must begin exactly where the one before ended, so gaps and overlaps both fail:
    // 0-28 has to be followed by a line starting at 28.
    EXPECT_DOUBLE_EQ(span_begin(model.rows[row]), lineTop) << "line " << n;
    lineTop = span_end(model.rows[row]);
  }
  for (const GanttRow& row : model.rows) {
    if (const auto* group = std::get_if<GanttGroupRow>(&row)) {
      EXPECT_LE(group->top, group->headingBottom);
      EXPECT_LE(group->headingBottom, group->bottom);
      // Holds for an empty group too, whose lastRow is 0.
      EXPECT_LT(group->lastRow, model.rows.size());
    }
  }
  // Checked from the index to the row only: an activity listed on two rows has a single entry
  // here, so a row need not be the one its activity's entry names.
  for (const auto& [activity, index] : model.activityRows) {
    ASSERT_LT(index, model.rows.size());
    EXPECT_EQ(std::get<GanttActivityRow>(model.rows[index]).activity, activity);
  }
}

class GanttModelBuildTest : public GanttModelFixture {};

// Not even the root row is made when the root holds nothing.
TEST_F(GanttModelBuildTest, AnEmptyRootGivesNoRows) {
  build(GroupNode{});
  EXPECT_TRUE(model.rows.empty());
  EXPECT_TRUE(model.visibleRows.empty());
  EXPECT_TRUE(model.activityRows.empty());
  EXPECT_TRUE(model.calendarSet.empty());
  EXPECT_TRUE(model.graphData.empty());
}

TEST_F(GanttModelBuildTest, ARootOfActivitiesGivesTheRootRowAndOneRowEach) {
  const Activity* a = add("A1");
  const Activity* b = add("A2");
  const Activity* c = add("A3");
  build(flat_root({a, b, c}));
  ASSERT_EQ(model.rows.size(), 4u);
  const GanttGroupRow& root = group_at(model, 0);
  // The root stands outside the depth count: top-level groups have depth 0 and the groups inside
  // them 1.
  EXPECT_EQ(root.treeDepth, 255);
  EXPECT_FALSE(root.headingShown);
  EXPECT_FALSE(root.isGroup);
  EXPECT_TRUE(root.groupPath.empty());
  EXPECT_EQ(root.lastRow, 3u);
  EXPECT_DOUBLE_EQ(root.headingBottom, 0.0);
  EXPECT_DOUBLE_EQ(root.bottom, 60.0);
  // The root has a row but no line, so the first activity starts at 0.
  EXPECT_EQ(model.visibleRows, (Indexes{1, 2, 3}));
  for (std::size_t i = 1; i < 4; ++i) {
    const GanttActivityRow& row = activity_at(model, i);
    EXPECT_DOUBLE_EQ(row.top, 20.0 * static_cast<double>(i - 1));
    EXPECT_DOUBLE_EQ(row.bottom, 20.0 * static_cast<double>(i));
    EXPECT_TRUE(row.ownLine);
    EXPECT_EQ(model.parentRows[i], 0u);
  }
  EXPECT_EQ(model.activityRows.at(b), 2u);
  // Compares addresses: the lookup gives the row inside the model, not a copy.
  EXPECT_EQ(model.findActivityRow(*c), &activity_at(model, 3));
  // The three activities share one calendar, which is listed once.
  EXPECT_EQ(model.calendarSet, (std::vector<const Calendar*>{a->getCalendar()}));
  expect_consistent(model);
}

// A heading is 8 higher than the larger of its own 13 and, where summaries show, 20 for each
// comparison. That gives 13 + 8 = 21 without summaries, 20 + 8 = 28 with one comparison and 40 + 8
// = 48 with two.
TEST_F(GanttModelBuildTest, HeadingHeightTakesTheSummaryLinesWhenSummariesShow) {
  struct Case {
    const char* name;
    std::int32_t summaries;
    int comparisons;
    bool rolledUp;
    double height;
  };
  const Case cases[] = {
      {"always, two comparisons", 0, 2, false, 48.0},
      {"always, one comparison", 0, 1, false, 28.0},
      {"rolled up setting, expanded", 1, 2, false, 21.0},
      {"rolled up setting, rolled up", 1, 2, true, 48.0},
      {"never, expanded", 2, 2, false, 21.0},
      {"never, rolled up: the bars lie on the heading", 2, 2, true, 48.0},
  };
  addComparedStorepoint("Baseline");
  const Activity* a = add("A1");
  for (const Case& c : cases) {
    std::vector<Comparison> comparisons = layout.comparisons();
    // The layout is shared by the cases, so the list is cut or grown to the count each one needs.
    // After the case with one comparison it grows again by a default-made entry; the expected
    // height goes by the count.
    comparisons.resize(static_cast<std::size_t>(c.comparisons));
    layout.setComparisons(comparisons);
    layout.group_summary_cells = c.summaries;
    // Set in both directions, as a group rolled up by one case would otherwise stay so in the
    // next.
    layout.setRolledUpGroups(c.rolledUp ? std::vector<GroupPath>{text_path({"G"})} : std::vector<GroupPath>{});
    build(root({text_group("G", {}, {a})}));
    const GanttGroupRow& group = group_at(model, 1);
    EXPECT_TRUE(group.headingShown) << c.name;
    EXPECT_EQ(group.treeDepth, 0) << c.name;
    EXPECT_DOUBLE_EQ(group.headingBottom - group.top, c.height) << c.name;
    expect_consistent(model);
  }
}

TEST_F(GanttModelBuildTest, NestedGroupsStackTheirLines) {
  const Activity* a = add("A1");
  const Activity* b = add("A2");
  const Activity* c = add("A3");
  // Heading 13 + 8 < 20 + 8: 28 per heading with one comparison.
  build(root({text_group("X", {text_group("X1", {}, {a, b}), text_group("X2", {}, {c})}, {}),
              text_group("Y", {}, {})}));
  // 0 root, 1 X, 2 X1, 3 A1, 4 A2, 5 X2, 6 A3, 7 Y
  ASSERT_EQ(model.rows.size(), 8u);
  EXPECT_EQ(model.visibleRows, (Indexes{1, 2, 3, 4, 5, 6, 7}));
  struct Extent {
    std::size_t row;
    double top;
    double end;
  };
  // Headings take 28 and activities 20: X ends at 28, X1 at 56, A1 at 76, A2 at 96, and X2 starts
  // there.
  const Extent extents[] = {{1, 0, 28}, {2, 28, 56}, {3, 56, 76}, {4, 76, 96}, {5, 96, 124}, {6, 124, 144},
                            {7, 144, 172}};
  for (const Extent& e : extents) {
    EXPECT_DOUBLE_EQ(span_begin(model.rows[e.row]), e.top) << e.row;
    EXPECT_DOUBLE_EQ(span_end(model.rows[e.row]), e.end) << e.row;
  }
  // The last row counts everything below the group, nested groups included: A3, in X2, closes X as
  // well, so X ends at 144 with it.
  EXPECT_EQ(group_at(model, 1).lastRow, 6u);
  EXPECT_DOUBLE_EQ(group_at(model, 1).bottom, 144.0);
  EXPECT_EQ(group_at(model, 2).treeDepth, 1);
  EXPECT_EQ(group_at(model, 2).groupPath, text_path({"X", "X1"}));
  EXPECT_EQ(group_at(model, 7).lastRow, 0u) << "an empty group";
  EXPECT_EQ(group_at(model, 0).lastRow, 7u) << "the root's last child is empty, yet a row";
  // The root names itself as its parent, so a walk upwards has to stop at row 0.
  EXPECT_EQ(model.parentRows, (Indexes{0, 0, 1, 2, 2, 1, 5, 0}));
  // Enclosing rows come outermost first and leave out the row itself; the root therefore has none.
  const std::pair<std::size_t, Indexes> enclosing[] = {
      {0, {}}, {1, {0}}, {3, {0, 1, 2}}, {6, {0, 1, 5}}, {7, {0}}};
  for (const auto& [row, rows] : enclosing) EXPECT_EQ(enclosing_rows(model, row), rows) << row;
  expect_consistent(model);
}

TEST_F(GanttModelBuildTest, ARolledUpGroupTakesItsHeadingLineOnly) {
  const Activity* a = add("A1");
  const Activity* b = add("A2");
  const Activity* c = add("A3");
  layout.setRolledUpGroups({text_path({"X"})});
  // X holds A1 through X1 and A2 directly, so both depths below a rolled-up group are covered.
  build(root({text_group("X", {text_group("X1", {}, {a})}, {b}), text_group("Y", {}, {c})}));
  // 0 root, 1 X, 2 X1, 3 A1, 4 A2, 5 Y, 6 A3
  ASSERT_EQ(model.rows.size(), 7u);
  const GanttGroupRow& x = group_at(model, 1);
  EXPECT_TRUE(x.rolledUp);
  EXPECT_TRUE(x.headingShown);
  EXPECT_DOUBLE_EQ(x.bottom, x.headingBottom);
  const GanttGroupRow& x1 = group_at(model, 2);
  EXPECT_FALSE(x1.headingShown) << "groups below a rolled-up group show no heading";
  // Rows below a rolled-up group stay in the model but share its heading's extent, which gives
  // them a place on that line without taking height of their own.
  EXPECT_DOUBLE_EQ(x1.top, x.top);
  EXPECT_DOUBLE_EQ(x1.headingBottom, x.headingBottom);
  for (const std::size_t i : {3u, 4u}) {
    const GanttActivityRow& row = activity_at(model, i);
    EXPECT_FALSE(row.ownLine);
    EXPECT_DOUBLE_EQ(row.top, x.top);
    EXPECT_DOUBLE_EQ(row.bottom, x.headingBottom);
  }
  EXPECT_EQ(model.visibleRows, (Indexes{1, 5, 6}));
  // Y follows directly under X's heading; X1, A1 and A2 add nothing to the height between them.
  EXPECT_DOUBLE_EQ(group_at(model, 5).top, x.headingBottom);
  // Activities on a rolled-up line can still be looked up.
  EXPECT_EQ(model.activityRows.size(), 3u);
  expect_consistent(model);
}

TEST_F(GanttModelBuildTest, ANoneCodeGroupHidesItsHeadingAndAllBelow) {
  const boost::uuids::uuid codeUuid = generate_uuid();
  ASSERT_TRUE(storepoint->addActivityCode(ActivityCode("Phase", codeUuid)));
  const ActivityCode* code = storepoint->findActivityCode(codeUuid);
  const Activity* a = add("A1");
  const Activity* b = add("A2");
  // Starts as a keyless text group and is then turned into the group of the code's none value: the
  // key holds that value, the tag names the code, and the context gives the storepoint that has
  // the code. Inner has an ordinary key, so its hidden heading follows from its parent alone.
  GroupNode none = text_group(std::nullopt, {text_group("Inner", {}, {a})}, {b});
  none.key = ActivityData{code->noneValue()};
  none.level->tag = ActivityDataTag{CodeAssignmentTag{codeUuid}};
  none.context.storepoint = storepoint;
  build(root({std::move(none)}));
  // 0 root, 1 none, 2 Inner, 3 A1, 4 A2
  ASSERT_EQ(model.rows.size(), 5u);
  EXPECT_FALSE(group_at(model, 1).headingShown);
  EXPECT_FALSE(group_at(model, 2).headingShown);
  // Unlike rolling up, hiding the headings leaves the activities their own lines, which start at 0
  // because no heading takes height.
  EXPECT_EQ(model.visibleRows, (Indexes{3, 4}));
  EXPECT_DOUBLE_EQ(activity_at(model, 3).top, 0.0);
  expect_consistent(model);
}

TEST_F(GanttModelBuildTest, TheBandsOfTheLayoutsTreeAreTheBandsOfItsRows) {
  ActivityCode phase("Phase", generate_uuid());
  const boost::uuids::uuid p1 = generate_uuid();
  const boost::uuids::uuid p2 = generate_uuid();
  phase.addValue(ActivityCodeValue("P1", p1));
  phase.addValue(ActivityCodeValue("P2", p2));
  // Both identifiers are read before the code is moved into the storepoint.
  const boost::uuids::uuid codeUuid = phase.uuid();
  const boost::uuids::uuid none = phase.noneUuid();
  ASSERT_TRUE(storepoint->addActivityCode(std::move(phase)));
  std::vector<const Activity*> activities;
  // The nil value stands for no assignment at all, which is a different group from A3's explicit
  // none value. The IDs are given out of order so that the grouping has to arrange them.
  for (const auto& [id, value] : std::vector<std::pair<std::string, boost::uuids::uuid>>{
           {"A4", p2}, {"A1", p1}, {"A3", none}, {"A2", boost::uuids::uuid{}}, {"A5", p1}}) {
    activities.push_back(add(id));
    if (!value.is_nil()) {
      ASSERT_TRUE(storepoint->assignCode(activities.back()->getUuid(), codeUuid, value));
    }
  }
  std::vector<CodeOption> options = layout.codeOptions().options();
  ASSERT_EQ(options.size(), 1u);
  options.front().shown = true;
  layout.codeOptions().setOptions(options);

  build(gantt_group_tree(activities, layout, *storepoint, &project));
  // What the chart shows, line by line: "P1" for a heading, the ID for an
  // activity; then the same from the rows.
  const auto text = [this, &codeUuid](const boost::uuids::uuid& value) {
    // A value the code does not know, such as the nil one, gives a null pointer and prints as "-".
    const ActivityCodeValue* found = storepoint->findActivityCode(codeUuid)->getValue(value);
    return found ? found->name() : std::string("-");
  };
  std::vector<std::string> shown;
  for (const std::size_t index : model.visibleRows) {
    if (const auto* group = std::get_if<GanttGroupRow>(&model.rows[index])) {
      shown.push_back(group->groupKey() ? text(std::get<ActivityCodeValue>(*group->groupKey()).uuid()) : "-");
    } else {
      shown.push_back(activity_at(model, index).activity->getId());
    }
  }
  std::vector<std::string> listed;
  // The second listing comes from the layout's own grouping, whose rows hold either a heading or
  // an activity's uuid; both listings are brought to the same texts to be compared.
  for (const tvx::GanttRow& row : group_gantt_activities(activities, layout, *storepoint, &project)) {
    if (const auto* heading = std::get_if<GanttGroupHeading>(&row.content)) {
      listed.push_back(text(heading->value));
    } else {
      listed.push_back(storepoint->findActivity(std::get<boost::uuids::uuid>(row.content))->getId());
    }
  }
  // The none group comes first and shows no heading, so A3 stands alone at the top. A2, without an
  // assignment, comes last under a heading printed as "-".
  EXPECT_EQ(shown, (std::vector<std::string>{"A3", "P1", "A1", "A5", "P2", "A4", "-", "A2"}));
  EXPECT_EQ(listed, shown);
  expect_consistent(model);
}

// Heading mode 0 without a key still counts as a shown heading and takes a place in visibleRows,
// only with top and bottom equal. Code that walks the lines must therefore accept one of zero
// height. Mode 1 gives the full 28.
TEST_F(GanttModelBuildTest, AKeylessGroupOutsideModeOneHasALineOfNoHeight) {
  const Activity* a = add("A1");
  build(root({text_group(std::nullopt, {}, {a}, 0), text_group(std::nullopt, {}, {}, 1)}));
  // 0 root, 1 keyless mode 0, 2 A1, 3 keyless mode 1
  ASSERT_EQ(model.rows.size(), 4u);
  const GanttGroupRow& heightless = group_at(model, 1);
  EXPECT_TRUE(heightless.headingShown);
  EXPECT_DOUBLE_EQ(heightless.headingBottom, heightless.top);
  EXPECT_EQ(model.visibleRows, (Indexes{1, 2, 3}));
  EXPECT_DOUBLE_EQ(group_at(model, 3).headingBottom - group_at(model, 3).top, 28.0);
  expect_consistent(model);
}

TEST_F(GanttModelBuildTest, FirstLineBelowFindsTheLineByBinarySearch) {
  const Activity* a = add("A1");
  const Activity* b = add("A2");
  build(root({text_group("X", {}, {a, b})}));
  // Lines: X 0-28, A1 28-48, A2 48-68.
  const std::pair<double, std::size_t> cases[] = {{-5.0, 0}, {0.0, 0}, {27.9, 0}, {28.0, 1},
                                                  {50.0, 2}, {68.0, 3}, {1e9, 3}};
  for (const auto& [y, line] : cases) EXPECT_EQ(first_line_below(model, y), line) << y;
}

// Rows are 0 root, 1 X, 2 A1, 3 Y, 4 A1: the later entry replaces the earlier one in the index.
TEST_F(GanttModelBuildTest, AnActivityListedTwiceIsFoundAtItsLaterRow) {
  const Activity* a = add("A1");
  build(root({text_group("X", {}, {a}), text_group("Y", {}, {a})}));
  EXPECT_EQ(model.activityRows.at(a), 4u);
  EXPECT_EQ(model.calendarSet.size(), 1u);
  expect_consistent(model);
}

// The row is made, yet the lookup gives null, and the bar extent, cell rectangle and cell text
// come back empty, so callers have to check each result.
TEST_F(GanttModelBuildTest, AnActivityWithoutStorepointHasARowButIsNotFound) {
  const Activity loose("L1", nullptr);
  const Activity* a = add("A1");
  build(flat_root({&loose, a}));
  ASSERT_EQ(model.rows.size(), 3u);
  EXPECT_EQ(model.findActivityRow(loose), nullptr);
  EXPECT_FALSE(gantt_bar_extent(loose, model));
  EXPECT_EQ(model.calendarSet, (std::vector<const Calendar*>{a->getCalendar()})) << "no null calendar";
  EXPECT_FALSE(gantt_cell_rect(loose, ColumnDataTag{ActivityDataTag{ActivityDataTarget::Id}}, layout.columns(), 0,
                               model, layout.comparisons()));
  EXPECT_FALSE(gantt_cell_text(loose, ColumnDataTag{ActivityDataTag{ActivityDataTarget::Id}}, layout.columns(), model,
                               layout.comparisons()));
  expect_consistent(model);
}

// A build flags the rows the keyboard may stop at, for the storepoint the
// model names: rows with a line of their own whose activity belongs to it.
TEST_F(GanttModelBuildTest, ABuildFlagsTheSelectableRowsOfTheNamedStorepoint) {
  Storepoint* other = project.createStorepoint("Other", false);
  const Activity* a = add("A1");
  const Activity* b = add("A2");
  const Activity* c = add("A3");
  const Activity* foreign = addIn(*other, "B1", generate_uuid());
  layout.setRolledUpGroups({text_path({"X"})});
  const GroupNode tree = root({text_group("X", {}, {a}), text_group("Y", {}, {b, foreign, c})});
  // 0 root, 1 X, 2 A1 (rolled up), 3 Y, 4 A2, 5 B1, 6 A3
  const std::vector<bool> flagged = {false, false, false, false, true, false, true};
  // Must be set before the build, which is when the flags are worked out.
  model.selectableStorepoint = storepoint;
  build(tree);
  EXPECT_EQ(model.selectableStorepoint, storepoint) << "clear keeps the storepoint";
  ASSERT_EQ(model.rows.size(), flagged.size());
  for (std::size_t i = 0; i < flagged.size(); ++i) {
    const auto* row = std::get_if<GanttActivityRow>(&model.rows[i]);
    // Group rows count as not selectable. A1 fails for having no line of its own, B1 for belonging
    // to the other storepoint.
    EXPECT_EQ(row != nullptr && row->selectable, flagged[i]) << "row " << i;
    if (row != nullptr) {
      EXPECT_EQ(row->selectable, gantt_row_selectable(*row, storepoint)) << "row " << i;
    }
  }
  model.selectableStorepoint = nullptr;
  // Built again because changing the named storepoint does not by itself touch flags already set.
  build(tree);
  for (std::size_t i = 0; i < model.rows.size(); ++i) {
    const auto* row = std::get_if<GanttActivityRow>(&model.rows[i]);
    EXPECT_FALSE(row != nullptr && row->selectable) << "a model naming no storepoint, row " << i;
  }
}

TEST_F(GanttModelBuildTest, ClearAndSwapMoveEveryMember) {
  build(flat_root({add("A1")}));
  GanttModel other;
  other.swap(model);
  EXPECT_TRUE(model.rows.empty());
  EXPECT_TRUE(model.parentRows.empty());
  EXPECT_EQ(other.rows.size(), 2u);
  EXPECT_EQ(other.parentRows.size(), 2u);
  // Set on one side only, so the swap must both carry it over and leave null behind.
  other.selectableStorepoint = storepoint;
  other.swap(model);
  EXPECT_EQ(model.selectableStorepoint, storepoint);
  EXPECT_EQ(other.selectableStorepoint, nullptr);
  // Brings the rows back into other, so that the clear below has something to remove.
  other.swap(model);
  other.clear();
  EXPECT_TRUE(other.rows.empty());
  EXPECT_TRUE(other.parentRows.empty());
  EXPECT_TRUE(other.activityRows.empty());
  EXPECT_TRUE(other.calendarSet.empty());
}

} // namespace
} // namespace tvx::render::testing
