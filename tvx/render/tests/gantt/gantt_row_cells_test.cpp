/*
 * Checks the cells beside the gantt rows: their texts, ids, flags and rectangles, and the moment
 * they are worked out. A test adds activities to the fixture's storepoint, may add compared
 * storepoints, builds the model from a tree of groups and then reads cellRows, where index 0 is
 * the activity's own storepoint and the next ones follow the layout's comparisons. Reading a cell
 * changes state: a build leaves the cells pending and the first read makes and keeps them. The
 * order of edit, build, pending check and read therefore matters throughout.
 */
#include "gantt/gantt_model_fixture.hpp"

#include "tvx/render/diagram/gantt_item_ids.hpp"

#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace tvx::render::testing {
namespace {

using Texts = std::vector<std::string>;

// Copies the texts into strings of their own, so a result can still be compared after the cells it
// came from are gone.
Texts texts_of(const GanttCellRow& cells) {
  Texts texts;
  for (const GanttCell& cell : cells) texts.emplace_back(cell.cellText);
  return texts;
}

class GanttRowCellsTest : public GanttModelFixture {
protected:
  // The tests index cells by these positions: 0 is the ID, 1 the description, 2 the start. The
  // widths count too, as the x expected of the description is partly the 40 of the ID column
  // before it.
  GanttRowCellsTest() {
    GanttColumns columns;
    columns.setColumns({Column{field(ActivityDataTarget::Id), "ID", 40},
                        Column{field(ActivityDataTarget::Description), "Description", 120},
                        Column{field(ActivityDataTarget::CurrentStart), "Start", 70}});
    layout.setColumns(columns);
  }

  // The row returned lives in the model, so it has to be looked up again after a rebuild.
  const GanttActivityRow& rowOf(const Activity* activity) {
    const GanttActivityRow* row = model.findActivityRow(*activity);
    EXPECT_NE(row, nullptr);
    return *row;
  }

  // The fixture hands out const activities, hence the cast. Call it before the cells are read,
  // since a description set later does not reach cells already made.
  const Activity* described(const std::string& id, const std::string& description) {
    const Activity* activity = add(id);
    const_cast<Activity*>(activity)->setDescription(description);
    return activity;
  }
};

// Four comparisons meet in one row: the activity's own storepoint, one with a counterpart, one
// without, and one whose uuid belongs to no storepoint of the project. The last two keep their
// place as empty cell rows, so indices still line up with the comparisons and the row is 4 x 20 =
// 80 high.
TEST_F(GanttRowCellsTest, OneCellRowPerComparisonEmptyWithoutCounterpart) {
  Storepoint* baseline = addComparedStorepoint("Baseline");
  Storepoint* unmatched = addComparedStorepoint("Unmatched");
  const Activity* a = described("A1", "Dig");
  // Sharing the uuid of A1 makes this its counterpart; the activity added to the other storepoint
  // gets a fresh uuid and so matches nothing.
  Activity* old = const_cast<Activity*>(addIn(*baseline, "A1", a->getUuid()));
  old->setDescription("Dig early");
  addIn(*unmatched, "A9", generate_uuid());
  layout.addComparison(generate_uuid(), "Gone");
  build(flat_root({a}));
  const GanttActivityRow& row = rowOf(a);
  ASSERT_EQ(row.cellRows.size(), 4u);
  // The third text is compared with itself, which pins the number of cells and the first two texts
  // but leaves the date format open.
  EXPECT_EQ(texts_of(row.cellRows[0]), (Texts{"A1", "Dig", texts_of(row.cellRows[0])[2]}));
  EXPECT_EQ(texts_of(row.cellRows[1])[1], "Dig early");
  EXPECT_TRUE(row.cellRows[2].empty()) << "no counterpart";
  EXPECT_TRUE(row.cellRows[3].empty()) << "storepoint missing from the project";
  EXPECT_DOUBLE_EQ(row.bottom - row.top, 80.0) << "four comparison lines";
  for (const GanttCell& cell : row.cellRows[0]) {
    EXPECT_EQ(cell.changed, 0);
    // Each comparison with zero gives 0 or 1, so the sum counts the alignment bits that are set.
    const int alignments = ((cell.cellFlags & gantt_cell_align_left) != 0) +
                           ((cell.cellFlags & gantt_cell_align_center) != 0) +
                           ((cell.cellFlags & gantt_cell_align_right) != 0);
    EXPECT_EQ(alignments, 1) << "exactly one alignment bit";
  }
}

TEST_F(GanttRowCellsTest, CellIdsFollowActivityAndColumnNotPosition) {
  const Activity* a = add("A1");
  const Activity* b = add("A2");
  build(flat_root({a, b}));
  const std::vector<Column>& columns = layout.columns().columns();
  const GanttCell& aId = rowOf(a).cellRows[0][0];
  EXPECT_EQ(aId.cellId, gantt_cell_id(a->getUuid(), columns[0], 0));
  EXPECT_NE(aId.cellId, rowOf(b).cellRows[0][0].cellId);
  EXPECT_NE(aId.cellId, rowOf(a).cellRows[0][1].cellId);
  // Copied before the rebuild, because aId refers to a cell of the rows about to be replaced. The
  // second build swaps the two activities, so an id derived from the row's position would change.
  const std::uint64_t before = aId.cellId;
  build(flat_root({b, a}));
  EXPECT_EQ(rowOf(a).cellRows[0][0].cellId, before) << "the same in every rebuild";
}

TEST_F(GanttRowCellsTest, CellRectAndTextFindTheColumnOfTheActivitysComparison) {
  Storepoint* baseline = addComparedStorepoint("Baseline");
  const Activity* a = described("A1", "Dig");
  const Activity* old = addIn(*baseline, "A1", a->getUuid());
  const Activity* outside = add("A2");
  build(flat_root({a, outside}));
  const GanttColumns& columns = layout.columns();
  const std::vector<Comparison>& comparisons = layout.comparisons();
  const auto rect = gantt_cell_rect(*a, field(ActivityDataTarget::Description), columns, 2, model, comparisons);
  ASSERT_TRUE(rect);
  // The argument 2 contributes 5 for each unit, and the ID column in front adds its width: 10 + 40
  // = 50.
  EXPECT_DOUBLE_EQ(rect->x, 2 * 5 + 40);
  EXPECT_DOUBLE_EQ(rect->y, 0.0);
  EXPECT_DOUBLE_EQ(rect->width, 120.0);
  EXPECT_DOUBLE_EQ(rect->height, 20.0);
  EXPECT_EQ(gantt_cell_text(*a, field(ActivityDataTarget::Description), columns, model, comparisons), "Dig");
  EXPECT_FALSE(gantt_cell_rect(*a, field(ActivityDataTarget::Notes), columns, 2, model, comparisons))
      << "no such column";
  EXPECT_FALSE(gantt_cell_text(*a, field(ActivityDataTarget::Notes), columns, model, comparisons));
  EXPECT_FALSE(gantt_cell_rect(*old, field(ActivityDataTarget::Id), columns, 0, model, comparisons))
      << "a compared storepoint's activity has no row of its own";
  // Drops the first comparison, the one of the activity's own storepoint, and keeps the baseline.
  // The row still exists in the model, but no line of it belongs to the activity any more.
  const std::vector<Comparison> others(comparisons.begin() + 1, comparisons.end());
  EXPECT_FALSE(gantt_cell_rect(*a, field(ActivityDataTarget::Id), columns, 0, model, others))
      << "its storepoint is not among the comparisons";
  EXPECT_FALSE(gantt_cell_text(*a, field(ActivityDataTarget::Id), columns, model, others));
  const auto second = gantt_cell_rect(*outside, field(ActivityDataTarget::Id), columns, 0, model, comparisons);
  ASSERT_TRUE(second);
  // The row above has two comparison lines of 20, its own and the baseline's, so this one starts
  // at 40.
  EXPECT_DOUBLE_EQ(second->y, 40.0);
}

// Setting 0 gives summaries to every group, 1 to rolled-up groups, 2 to none. Where there are
// summaries, two cell rows are expected, one per comparison, and the baseline's is empty because
// no activity was added to it.
TEST_F(GanttRowCellsTest, GroupSummariesFollowTheLayoutSetting) {
  addComparedStorepoint("Baseline");
  const Activity* a = described("A1", "Dig");
  const Activity* b = described("A2", "Pour");
  struct Case {
    const char* name;
    std::int32_t setting;
    bool rolledUp;
    std::size_t cellRows;
  };
  const Case cases[] = {
      {"always, expanded", 0, false, 2},  {"always, rolled up", 0, true, 2}, {"rolled up only, expanded", 1, false, 0},
      {"rolled up only, rolled up", 1, true, 2}, {"never", 2, true, 0},
  };
  for (const Case& c : cases) {
    layout.group_summary_cells = c.setting;
    // Both branches set the list, since the layout is shared by the cases and would otherwise keep
    // the previous one's rolled-up group.
    layout.setRolledUpGroups(c.rolledUp ? std::vector<GroupPath>{text_path({"X"})} : std::vector<GroupPath>{});
    build(root({text_group("X", {}, {a, b})}));
    const auto& group = std::get<GanttGroupRow>(model.rows[1]);
    ASSERT_EQ(group.cellRows.size(), c.cellRows) << c.name;
    // Without cell rows there is nothing to index below.
    if (c.cellRows == 0) continue;
    EXPECT_EQ(group.cellRows[0].size(), 3u) << c.name;
    EXPECT_EQ(group.cellRows[0][0].cellId, 0u) << c.name;
    EXPECT_TRUE(group.cellRows[1].empty()) << c.name << ": no counterparts in the baseline";
  }
}

// The two activities share the ID "A1" but not the uuid, and start at 0 and 10. Matching by uuid
// (0) leaves the baseline's summary empty; matching by ID (1) fills it, and the different start
// shows that the text comes from the baseline's activity.
TEST_F(GanttRowCellsTest, SummariesFindCounterpartsByTheLayoutsMatching) {
  Storepoint* baseline = addComparedStorepoint("Baseline");
  const Activity* a = add("A1", 0, 2);
  addIn(*baseline, "A1", generate_uuid(), 10, 2);
  layout.group_summary_cells = 0;
  layout.setMatchBy(0);
  build(root({text_group("X", {}, {a})}));
  EXPECT_TRUE(std::get<GanttGroupRow>(model.rows[1]).cellRows[1].empty()) << "another uuid";
  layout.setMatchBy(1);
  build(root({text_group("X", {}, {a})}));
  const GanttGroupRow& group = std::get<GanttGroupRow>(model.rows[1]);
  ASSERT_EQ(group.cellRows[1].size(), 3u) << "the same ID";
  EXPECT_NE(group.cellRows[1][2].cellText, group.cellRows[0][2].cellText) << "the baseline's start";
  EXPECT_EQ(texts_of(rowOf(a).cellRows[1])[0], "A1") << "activity rows match by ID too";
}

TEST_F(GanttRowCellsTest, CellsAreWorkedOutWhenFirstReadAndKeptUntilTheRebuild) {
  Activity* a = const_cast<Activity*>(described("A1", "Dig"));
  build(flat_root({a}));
  const GanttActivityRow& row = rowOf(a);
  // Has to come before any indexing, as reading a cell ends the pending state.
  EXPECT_TRUE(row.cellRows.pending()) << "the build leaves them";
  const GanttCell& first = row.cellRows[0][1];
  EXPECT_FALSE(row.cellRows.pending());
  EXPECT_EQ(first.cellText, "Dig");
  // Edited after the first read: the kept cell goes on saying "Dig", also through gantt_cell_text,
  // until the next build.
  a->setDescription("Fill");
  EXPECT_EQ(&row.cellRows[0][1], &first) << "asked twice: the same cell";
  EXPECT_EQ(row.cellRows[0][1].cellText, "Dig") << "kept for the model's revision";
  EXPECT_EQ(gantt_cell_text(*a, field(ActivityDataTarget::Description), layout.columns(), model, layout.comparisons()),
            "Dig");
  build(flat_root({a}));
  EXPECT_TRUE(rowOf(a).cellRows.pending()) << "a rebuild forgets them";
  EXPECT_EQ(texts_of(rowOf(a).cellRows[0])[1], "Fill");
}

TEST_F(GanttRowCellsTest, SummariesAreWorkedOutWhenFirstReadOverTheSubtree) {
  const Activity* a = add("A1", 0, 2);
  const Activity* b = add("A2", 10, 2);
  const Activity* c = add("A3", 20, 2);
  layout.group_summary_cells = 0;
  build(root({text_group("X", {text_group("Y", {}, {b})}, {a}), text_group("Z", {}, {c})}));
  // Reads the start column of a group's own storepoint, which works out that group's cells as a
  // side effect. The text is returned as a copy so that it can be compared after the groups are
  // summarized again below.
  const auto startOf = [&](std::size_t row) {
    return std::string(std::get<GanttGroupRow>(model.rows[row]).cellRows[0][2].cellText);
  };
  // Rows: the root, X, Y, B, A, Z, C.
  for (std::size_t i : {0u, 1u, 2u, 5u}) {
    EXPECT_TRUE(std::get<GanttGroupRow>(model.rows[i]).cellRows.pending()) << "row " << i << ": left by the build";
  }
  const std::string root = startOf(0);
  EXPECT_FALSE(std::get<GanttGroupRow>(model.rows[0]).cellRows.pending());
  EXPECT_TRUE(std::get<GanttGroupRow>(model.rows[1]).cellRows.pending()) << "each group on its own";
  // A starts at 0, B at 10 and C at 20, and a summary shows the earliest start below it. X spans B
  // and A and so shows A's start, as the root does.
  EXPECT_EQ(startOf(1), root) << "X holds A, after its subgroup";
  EXPECT_EQ(startOf(2), texts_of(rowOf(b).cellRows[0])[2]) << "Y holds B only";
  EXPECT_EQ(startOf(5), texts_of(rowOf(c).cellRows[0])[2]);
  EXPECT_EQ(root, texts_of(rowOf(a).cellRows[0])[2]);
  // The same cells as summarizing the groups whose subtree ends the rows.
  const std::string z = startOf(5);
  // Summarizes directly instead of on first read, the later group before the root that contains
  // it; both ways have to give the same texts.
  for (std::size_t i : {5u, 0u}) summarize_gantt_group(i, model, project, layout);
  EXPECT_EQ(startOf(0), root);
  EXPECT_EQ(startOf(5), z);
}

// Headings over the same run of activities (a group whose one subgroup
// holds all its activities) share the cells made for the first of them read.
// Every heading shows what folding its own subtree alone gives, whichever
// heading is read first: nested levels, empty groups, a group without a
// key, milestones, blank cells, sums and averages of reals.
TEST_F(GanttRowCellsTest, SummariesOfHeadingsOverOneRunEqualTheFoldOfEachSubtree) {
  GanttColumns columns;
  columns.setColumns({Column{field(ActivityDataTarget::Id), "ID", 40},
                      Column{field(ActivityDataTarget::CurrentStart), "Start", 70},
                      Column{field(ActivityDataTarget::CurrentFinish), "Finish", 70},
                      Column{field(ActivityDataTarget::OriginalDuration), "Duration", 40},
                      Column{field(ActivityDataTarget::TotalFloat), "Float", 40},
                      Column{field(ActivityDataTarget::BudgetedCost), "Cost", 60},
                      Column{field(ActivityDataTarget::PhysicalPercentComplete), "Percent", 40},
                      Column{field(ActivityDataTarget::LaborResourcesOriginalUnits), "Units", 40},
                      Column{ColumnDataTag{Blank{}}, "", 20}});
  layout.setColumns(columns);
  layout.group_summary_cells = 0;
  Activity* a = const_cast<Activity*>(add("A1", 0, 3));
  Activity* b = const_cast<Activity*>(add("A2", 5, 4));
  Activity* m = const_cast<Activity*>(add("M1", 12, 0));
  m->setType(ActivityType::FinishMilestone);
  a->setBudgetedCost(currency_t{1'250'500});
  b->setBudgetedCost(currency_t{3'333});
  a->setPhysicalPercentComplete(percent_t{0.1});
  b->setPhysicalPercentComplete(percent_t{0.2});
  m->setPhysicalPercentComplete(percent_t{0.7});
  struct Case {
    const char* name;
    GroupNode tree;
  };
  const Case cases[] = {
      {"one subgroup holds all", root({text_group("X", {text_group("Y", {}, {a, b, m})}, {})})},
      {"three levels over one run",
       root({text_group("X", {text_group("Y", {text_group("W", {}, {m, a})}, {})}, {})})},
      {"a subgroup and the group's own activities",
       root({text_group("X", {text_group("Y", {}, {a})}, {b, m})})},
      {"empty groups", root({text_group("X", {text_group("Y", {}, {})}, {}), text_group("Z", {}, {a})})},
      {"a group without a key", root({text_group(std::nullopt, {text_group("Y", {}, {b, m})}, {})})},
      {"two subgroups", root({text_group("X", {text_group("Y", {}, {a}), text_group("V", {}, {b})}, {})})},
  };
  // The activities of a group row's subtree, in row order.
  const auto subtree = [&](std::size_t groupRow) {
    std::vector<const Activity*> activities;
    const auto& group = std::get<GanttGroupRow>(model.rows[groupRow]);
    for (std::size_t i = groupRow + 1; i <= group.lastRow && i < model.rows.size(); ++i) {
      if (const auto* row = std::get_if<GanttActivityRow>(&model.rows[i])) activities.push_back(row->activity);
    }
    return activities;
  };
  const auto flags_of = [](const GanttCellRow& cells) {
    std::vector<int> flags;
    for (const GanttCell& cell : cells) flags.push_back(cell.cellFlags);
    return flags;
  };
  for (const Case& c : cases) {
    // Headings stand above their subgroups, so reversing the list reads inner ones first. The tree
    // is built anew for each order, as cells made in the first pass would otherwise be kept and
    // the second order would test nothing.
    for (const bool innerFirst : {false, true}) {
      build(c.tree);
      std::vector<std::size_t> groups;
      for (std::size_t i = 0; i < model.rows.size(); ++i) {
        if (std::holds_alternative<GanttGroupRow>(model.rows[i])) groups.push_back(i);
      }
      if (innerFirst) std::reverse(groups.begin(), groups.end());
      for (const std::size_t i : groups) {
        const GanttRowCells& made = std::get<GanttGroupRow>(model.rows[i]).cellRows;
        const std::vector<const Activity*> activities = subtree(i);
        // In "empty groups", for example, the rows are the root, X, Y, Z and A1: X and Y have no
        // activities and must show no cells, while the root and Z both summarize A1.
        if (activities.empty()) {
          for (const GanttCellRow& cells : made) EXPECT_TRUE(cells.empty()) << c.name << ", row " << i;
          continue;
        }
        // The subtree's activities alone under a root, summarized at once.
        GanttModel alone;
        // A second model with the same activities in the same order but no subgroups gives the
        // reference. No other heading covers them there, so its result cannot come from shared
        // cells.
        alone.build(flat_root(activities), platform, project, layout);
        summarize_gantt_group(0, alone, project, layout);
        const GanttRowCells& expected = std::get<GanttGroupRow>(alone.rows[0]).cellRows;
        ASSERT_EQ(made.size(), expected.size()) << c.name << ", row " << i;
        for (std::size_t k = 0; k < expected.size(); ++k) {
          EXPECT_EQ(texts_of(made[k]), texts_of(expected[k])) << c.name << ", row " << i << ", inner first " << innerFirst;
          EXPECT_EQ(flags_of(made[k]), flags_of(expected[k])) << c.name << ", row " << i;
        }
      }
    }
  }
}

// Rows that no build has touched are never pending: they start empty, take cells directly, and a
// copy carries those cells along.
TEST_F(GanttRowCellsTest, RowsPutTogetherByHandHoldTheirCells) {
  GanttActivityRow row;
  EXPECT_FALSE(row.cellRows.pending());
  EXPECT_TRUE(row.cellRows.empty());
  row.cellRows.emplace_back().push_back(GanttCell{7, "x", gantt_cell_bold, 0});
  row.cellRows.push_back(GanttCellRow{});
  ASSERT_EQ(row.cellRows.size(), 2u);
  EXPECT_EQ(texts_of(row.cellRows[0]), Texts{"x"});
  EXPECT_TRUE(row.cellRows[1].empty());
  const GanttActivityRow copy = row;
  EXPECT_EQ(copy.cellRows[0][0].cellId, 7u);
}

// A row copied or moved out of its model works out what the build left for
// later (its cells and bars) as the row in the model would have, after the
// model has forgotten the build.
TEST_F(GanttRowCellsTest, RowsTakenOutOfTheModelWorkOutWhatTheBuildLeft) {
  const Activity* a = described("A1", "Dig");
  const Activity* b = described("A2", "Fill");
  GanttModel expectedModel;
  // The reference comes from a model of its own, so clearing the fixture's model below leaves it
  // intact.
  expectedModel.build(flat_root({a, b}), platform, project, layout);
  const GanttActivityRow& expected = *expectedModel.findActivityRow(*b);
  struct Case {
    const char* name;
    GanttActivityRow (*take)(GanttActivityRow& row);
  };
  const Case cases[] = {
      {"copied", [](GanttActivityRow& row) { return GanttActivityRow(row); }},
      {"moved", [](GanttActivityRow& row) { return GanttActivityRow(std::move(row)); }},
      {"copy-assigned",
       [](GanttActivityRow& row) {
         GanttActivityRow taken;
         taken = row;
         return taken;
       }},
      {"move-assigned",
       [](GanttActivityRow& row) {
         GanttActivityRow taken;
         taken = std::move(row);
         return taken;
       }},
  };
  for (const Case& c : cases) {
    // Built again for each case, since the earlier case cleared the model and may have moved the
    // row out of it.
    build(flat_root({a, b}));
    auto& row = std::get<GanttActivityRow>(model.rows[model.activityRows.at(b)]);
    ASSERT_TRUE(row.cellRows.pending()) << c.name;
    ASSERT_TRUE(row.segments.pending()) << c.name;
    // The order is the point here: the row is taken while its cells and bars are still pending,
    // the model is cleared, and only then are they read. A taken row that still leaned on its
    // model would fail at that read.
    const GanttActivityRow taken = c.take(row);
    model.clear();
    EXPECT_TRUE(taken.cellRows.pending()) << c.name;
    ASSERT_EQ(taken.cellRows.size(), expected.cellRows.size()) << c.name;
    EXPECT_EQ(texts_of(taken.cellRows[0]), texts_of(expected.cellRows[0])) << c.name;
    ASSERT_EQ(taken.segments.size(), expected.segments.size()) << c.name;
    for (std::size_t i = 0; i < expected.segments.size(); ++i) {
      EXPECT_EQ(taken.segments[i].barName, expected.segments[i].barName) << c.name;
      EXPECT_EQ(taken.segments[i].startTime, expected.segments[i].startTime) << c.name;
      EXPECT_EQ(taken.segments[i].finishTime, expected.segments[i].finishTime) << c.name;
    }
    EXPECT_EQ(taken.segments.linkStart(), expected.segments.linkStart()) << c.name;
  }
}

} // namespace
} // namespace tvx::render::testing
