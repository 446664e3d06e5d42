/*
 * Drives gantt_columns frame by frame with made-up pointer input and checks both results: the UI
 * actions it asks for and the display list it draws. A test fills the model with flat() or
 * build(), then frame() runs one draw through the driver and returns that frame's actions, which
 * Describe turns into short texts to compare in order. The returned actions are not applied to the
 * fixture, so a test that needs a row selected, focused or rolled up sets that state itself. The
 * driver lives through the whole test, so a press in one frame is still known in the next; a click
 * therefore takes two frames, press before release. Changes to the groups, comparisons or roll-up
 * state are followed by a new build() before the next frame.
 */
#include "tvx/render/gantt/gantt_grid.hpp"

#include "gantt/gantt_model_fixture.hpp"
#include "scene_testing/display_list_dump.hpp"
#include "scene_testing/frame_driver.hpp"
#include "scene_testing/text_count.hpp"

#include "tvx/render/diagram/gantt_item_ids.hpp"

#include "tvx/core/filter/filter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tvx::render::testing {
namespace {

using Texts = std::vector<std::string>;

// The actions as short texts: "Select A2", "Clear", "Column" ...
struct Describe {
  std::string operator()(const ClearSelection&) const { return "Clear"; }
  std::string operator()(const SelectActivity& a) const { return "Select " + a.activity.activity->getId(); }
  std::string operator()(const DeselectActivity& a) const { return "Deselect " + a.activity.activity->getId(); }
  std::string operator()(const FocusActivity& a) const { return "Focus " + a.activity.activity->getId(); }
  // The column itself is dropped from the text, so a test that cares which column is meant has to
  // look into the action, as the CreateActivity test does.
  std::string operator()(const FocusColumn&) const { return "Column"; }
  std::string operator()(const ShowCellEditor&) const { return "Editor"; }
  std::string operator()(const CreateActivity&) const { return "Create"; }
  std::string operator()(const RollupGroup&) const { return "Rollup"; }
  std::string operator()(const UnrollGroup&) const { return "Unroll"; }
  // The subject tells what was under the pointer. Only a heading adds its own text, so "Menu
  // heading X" also proves which group was hit; any subject not named here falls through to plain
  // "Menu".
  std::string operator()(const ContextMenu& menu) const {
    if (std::holds_alternative<GanttCellSubject>(menu.subject)) return "Menu cell";
    if (std::holds_alternative<EmptyColumnSpaceSubject>(menu.subject)) return "Menu space";
    if (const auto* heading = std::get_if<GanttGroupHeadingSubject>(&menu.subject)) {
      return "Menu heading " + heading->heading;
    }
    return "Menu";
  }
  // Catches each action type without an overload of its own, since a non-template overload wins
  // over a template when both match equally well. An unexpected action then shows up as "?" and
  // fails the comparison instead of being lost.
  template <class Other>
  std::string operator()(const Other&) const {
    return "?";
  }
};

Texts describe_grid_actions(const UIActions& actions) {
  Texts texts;
  for (const UIAction& action : actions) texts.push_back(std::visit(Describe{}, action));
  return texts;
}

// Holds the inputs gantt_columns reads: columns, selection, focus, editor text and pane.
// GoogleTest makes a new fixture for each test, but cases looped inside one test share it and must
// reset what they change.
class GanttGridTest : public GanttModelFixture {
protected:
  // ID covers x 0 to 40 and Description 40 to 160 in a flat model. The tests use x = 10 for the
  // first column, 100 for the second and 250 for the space to the right of both.
  GanttGridTest() {
    GanttColumns set;
    set.setColumns({Column{field(ActivityDataTarget::Id), "ID", 40},
                    Column{field(ActivityDataTarget::Description), "Description", 120}});
    layout.setColumns(set);
  }

  // Activities A1..An in one flat root: row i + 1 spans 20 i to 20 (i + 1).
  void flat(int count) {
    // The vector keeps the order of the rows, so activities[i] is the activity called "A" followed
    // by i + 1; tests count on this when they select or focus by index.
    activities.clear();
    for (int i = 1; i <= count; ++i) activities.push_back(add("A" + std::to_string(i)));
    build(flat_root(activities));
  }

  // The members are read anew at each call, so a test can change the selection, focus, pane or
  // editor text between two frames and see the effect in the next one.
  UIActions frame(const FrameInput& input) {
    return driver.frame(input, [&](RenderPack& pack, UIActions& actions) {
      gantt_columns(actions, model, levels, layout.columns(), project, layout, isSelected, focused, isFocusedColumn,
                    editorText, pane, pack);
    });
  }

  // Press, then release, at the point.
  Texts click(point_di at, bool control = false, bool shift = false) {
    // The actions of the press frame are thrown away here; only those of the release frame are
    // returned. A test that must see what a press alone asks for calls frame() itself.
    frame({at, true, true, false, false, false, control, shift});
    return describe_grid_actions(frame({at, true, false, false, false, false, control, shift}));
  }

  // Gives the drawing of the latest frame only, so call it after the frame() whose picture is
  // wanted.
  std::string dump() const { return dump_display_list(driver.commands()); }

  std::vector<const Activity*> activities;
  std::vector<GroupLevel> levels;
  std::set<const Activity*> selected;
  const Activity* focused = nullptr;
  // Looks into the set at the time of the call, so inserting into or clearing the set is enough to
  // change what the next frame sees as selected.
  std::function<bool(const Activity&)> isSelected = [this](const Activity& a) { return selected.count(&a) > 0; };
  // Description counts as the focused column throughout, whatever FocusColumn actions come back;
  // the focus frame and editor text are therefore expected in the second column.
  std::function<bool(const ColumnDataTag&)> isFocusedColumn = [](const ColumnDataTag& tag) {
    return tag == field(ActivityDataTarget::Description);
  };
  std::optional<std::string> editorText;
  // A viewport of 300 by 100 at the origin, not scrolled. Five rows of 20 fill its height exactly,
  // so flat(5) leaves no empty space below the rows, while flat(2) leaves y 40 to 100.
  Pane pane{"gantt_columns", {0, 0, 300, 100}, {0, 0}};
  FrameDriver driver;
};

TEST_F(GanttGridTest, ClicksSelectFocusAndToggle) {
  struct Case {
    const char* name;
    point_di at;
    bool control;
    bool alreadySelected;
    Texts expected;
  };
  // y = 30 lies in the second row (20 to 40), hence A2 in each case. The order of the texts is
  // part of the expectation: a plain click clears before it selects the row it focuses, while
  // control leaves the other rows alone and toggles just this one. A later column has one more
  // select in front of the clear.
  const Case cases[] = {
      {"first column", {10, 30}, false, false, {"Clear", "Select A2", "Focus A2", "Column"}},
      {"later column", {100, 30}, false, false, {"Select A2", "Clear", "Select A2", "Focus A2", "Column"}},
      {"control on a selected row", {10, 30}, true, true, {"Deselect A2"}},
      {"control on an unselected row", {10, 30}, true, false, {"Select A2", "Focus A2", "Column"}},
  };
  flat(5);
  for (const Case& c : cases) {
    // The cases share one fixture, so the selection of the case before must go first. The check
    // for active id 0 below likewise shows that the release let go of the cell before the next
    // case presses.
    selected.clear();
    if (c.alreadySelected) selected.insert(activities[1]);
    EXPECT_EQ(click(c.at, c.control), c.expected) << c.name;
    EXPECT_EQ(driver.activeId(), 0u) << c.name;
  }
}

TEST_F(GanttGridTest, DragUpwardsSelectsTheSpanAndFocusesTheStartRow) {
  flat(5);
  // y = 50 falls in the third row, A3, and the drag ends at y = 10 in A1. The press makes the cell
  // it started in the active one, and that start row, not the last one reached, takes the focus on
  // release.
  frame({{10, 50}, true, true});
  const std::uint64_t startCell = gantt_cell_id(activities[2]->getUuid(), layout.columns().columns()[0], 0);
  EXPECT_EQ(driver.activeId(), startCell);
  frame({{10, 10}, true, true});
  const Texts released = describe_grid_actions(frame({{10, 10}}));
  // The rows are selected from top to bottom although the pointer moved up; the focus comes right
  // after the select of the start row, which is the last one here.
  EXPECT_EQ(released, (Texts{"Clear", "Select A1", "Select A2", "Select A3", "Focus A3", "Column"}));
}

// A row owns [top, bottom): a point on the line between two rows hits the
// lower one only, and a drag takes each row its span crosses.
TEST_F(GanttGridTest, APointOnARowEdgeHitsOneRow) {
  struct Case {
    const char* name;
    point_di press;
    point_di release;
    Texts expected;
  };
  // With rows 20 high, y = 20 belongs to A2, y = 39 still does, and y = 60 belongs to A4. A drag
  // from 20 to 60 thus takes A2, A3 and A4, while one from 25 to 59 stops at A3. Focus and column
  // follow the select of the start row, so they stand in the middle of the list for a drag down
  // and at its end for a drag up.
  const Case cases[] = {
      {"top pixel of the first row", {10, 0}, {10, 0}, {"Clear", "Select A1", "Focus A1", "Column"}},
      {"line between two rows", {10, 20}, {10, 20}, {"Clear", "Select A2", "Focus A2", "Column"}},
      {"middle of a row", {10, 30}, {10, 30}, {"Clear", "Select A2", "Focus A2", "Column"}},
      {"last pixel of a row", {10, 39}, {10, 39}, {"Clear", "Select A2", "Focus A2", "Column"}},
      {"line between rows, later column", {100, 40}, {100, 40}, {"Select A3", "Clear", "Select A3", "Focus A3", "Column"}},
      {"drag down between lines", {10, 20}, {10, 60}, {"Clear", "Select A2", "Focus A2", "Column", "Select A3", "Select A4"}},
      {"drag down inside rows", {10, 25}, {10, 59}, {"Clear", "Select A2", "Focus A2", "Column", "Select A3"}},
      {"drag up between lines", {10, 60}, {10, 20}, {"Clear", "Select A2", "Select A3", "Select A4", "Focus A4", "Column"}},
  };
  flat(5);
  for (const Case& c : cases) {
    selected.clear();
    // Three frames make the drag: press at the start, move with the button held, then release at
    // the end point. Where both points are equal this is a click with a pause in it and must give
    // the same result as a click.
    frame({c.press, true, true});
    frame({c.release, true, true});
    EXPECT_EQ(describe_grid_actions(frame({c.release})), c.expected) << c.name;
    EXPECT_EQ(driver.activeId(), 0u) << c.name;
  }
}

TEST_F(GanttGridTest, ShiftExtendsFromTheFocusedRow) {
  flat(5);
  // The focused row is the anchor of the range: from A1 to the row at y = 50, A3. Neither a clear
  // nor a new focus is expected, so the anchor stays put and a later shift click would extend from
  // it again.
  focused = activities[0];
  EXPECT_EQ(click({100, 50}, false, true), (Texts{"Select A1", "Select A2", "Select A3", "Column"}));
}

TEST_F(GanttGridTest, RightClickAndDoubleClick) {
  flat(3);
  // The fourth flag after the point is the right button here; the menu is asked for in the frame
  // that releases it.
  frame({{100, 30}, true, false, false, true});
  EXPECT_EQ(describe_grid_actions(frame({{100, 30}})), (Texts{"Clear", "Select A2", "Focus A2", "Column", "Menu cell"}));
  // A right click on a row that is already selected leaves the selection and row focus as they
  // are, so the menu can act on what the user had selected. Only an unselected row is selected
  // first.
  selected.insert(activities[1]);
  frame({{100, 30}, true, false, false, true});
  EXPECT_EQ(describe_grid_actions(frame({{100, 30}})), (Texts{"Column", "Menu cell"}));
  // The editor is asked for in the very frame that carries the double-click flag, with no release
  // needed.
  const Texts doubled = describe_grid_actions(frame({{100, 30}, true, true, false, false, true}));
  EXPECT_EQ(doubled, (Texts{"Editor"}));
}

// Two rows end at y = 40, so a pointer at y = 60 is in the empty space. The hint box is one row
// high, directly below the last row, and as wide as the pane rather than the columns.
TEST_F(GanttGridTest, EmptySpaceAsksForANewActivity) {
  flat(2);
  frame({{100, 60}});
  EXPECT_NE(dump().find("TextBox (0, 40, 300, 20) v1 h1 \"Click to add new activity\""), std::string::npos);
  EXPECT_EQ(click({100, 60}), (Texts{"Create"}));
  // The press starts in the empty space and the button comes up over a row. That must neither
  // create an activity nor select the row, and the space must give up its active state all the
  // same.
  frame({{100, 60}, true, true});
  frame({{100, 10}, true, true});
  EXPECT_EQ(describe_grid_actions(frame({{100, 10}})), Texts{}) << "released away from the space";
  EXPECT_EQ(driver.activeId(), 0u);
  frame({{100, 60}, true, false, false, true});
  EXPECT_EQ(describe_grid_actions(frame({{100, 60}})), (Texts{"Menu space"}));
  frame({{100, 10}});
  EXPECT_EQ(dump().find("Click to add"), std::string::npos) << "hint only while hovered";
}

TEST_F(GanttGridTest, ANewActivityTakesTheClickedColumnAndADoubleClickMakesOne) {
  flat(2);
  struct Case {
    const char* name;
    double x;
    std::optional<ColumnDataTag> column;
  };
  const Case cases[] = {
      {"ID column", 10, field(ActivityDataTarget::Id)},
      {"Description column", 100, field(ActivityDataTarget::Description)},
      {"beside every column", 250, std::nullopt},
  };
  // The full action is examined here because its text, "Create", does not show the column. At x =
  // 250 the pointer is past the last column's edge at 160, so no column is passed on.
  for (const Case& c : cases) {
    frame({{c.x, 60}, true, true});
    const UIActions released = frame({{c.x, 60}});
    ASSERT_EQ(released.size(), 1u) << c.name;
    const auto* created = std::get_if<CreateActivity>(&released.front());
    ASSERT_NE(created, nullptr) << c.name;
    EXPECT_EQ(created->column, c.column) << c.name;
  }
  // A double-click: press and release, then the second press, seen with its
  // double-click flag in a frame of its own or in the same frame. The rows
  // are not rebuilt in between, and still one activity is asked for.
  const FrameInput press{{100, 60}, true, true};
  const FrameInput release{{100, 60}};
  const FrameInput doubled{{100, 60}, true, true, false, false, true};
  const std::vector<std::vector<FrameInput>> doubleClicks = {
      {press, release, press, doubled, release},
      {press, release, doubled, release},
  };
  // The actions of all frames are gathered, presses included, so a second Create fails the test
  // wherever it appears. Both sequences run on the same driver: the second must ask for an
  // activity again, so whatever holds back the repeat may not outlast its double-click.
  for (const std::vector<FrameInput>& inputs : doubleClicks) {
    Texts asked;
    for (const FrameInput& input : inputs) {
      for (const std::string& text : describe_grid_actions(frame(input))) asked.push_back(text);
    }
    EXPECT_EQ(asked, (Texts{"Create"})) << inputs.size() << " frames";
    EXPECT_EQ(driver.activeId(), 0u);
  }
}

// Without rows the empty space begins at the top of the pane, and the hint box moves up to y = 0.
TEST_F(GanttGridTest, NoRowsLeaveTheWholePaneEmpty) {
  build(GroupNode{});
  frame({{100, 5}});
  EXPECT_NE(dump().find("TextBox (0, 0, 300, 20) v1 h1 \"Click to add new activity\""), std::string::npos);
}

TEST_F(GanttGridTest, RowsBelowThePaneLeaveNoEmptySpace) {
  // Eight rows need 160 pixels and the pane has 100, so the space after the last row is out of
  // view. y = 95 then hits the fifth row (80 to 100).
  flat(8);
  frame({{100, 95}});
  EXPECT_EQ(dump().find("Click to add"), std::string::npos);
  EXPECT_EQ(click({100, 95}), (Texts{"Select A5", "Clear", "Select A5", "Focus A5", "Column"}));
}

TEST_F(GanttGridTest, AFrameDrawsTheRowsInViewOnly) {
  flat(2000);
  // 20000 / 20 = 1000 rows lie above the view, so the first visible one is A1001 and the last
  // A1005. A1000 and A1006 may be drawn as neighbours, which gives the limit of 7 rows times 2
  // columns; A999 and A1010 are beyond it.
  pane.scroll = {0, 20000};
  frame({{0, 0}, false});
  const std::string text = dump();
  // 100 px of 20 px rows: five rows and the two edges' neighbours, two
  // columns each.
  EXPECT_LE(count_of(text, "TextBox"), 14u);
  EXPECT_NE(text.find("\"A1001\""), std::string::npos);
  EXPECT_EQ(text.find("\"A999\""), std::string::npos);
  EXPECT_EQ(text.find("\"A1010\""), std::string::npos);
}

TEST_F(GanttGridTest, RevealedActivitiesAreHighlighted) {
  flat(2);
  layout.revealActivity(activities[1]->getUuid());
  frame({{0, 0}, false});
  const std::string text = dump();
  EXPECT_EQ(count_of(text, "solid(rgba(1, 0.976, 0.769, 1))"), 2u) << "both cells of A2";
}

TEST_F(GanttGridTest, SelectionAndFocusColourTheCells) {
  flat(2);
  selected.insert(activities[0]);
  focused = activities[0];
  editorText = "typing";
  frame({{0, 0}, false});
  const std::string text = dump();
  // The editor text replaces nothing in the model; it is drawn because focused and isFocusedColumn
  // together pick out the Description cell of A1. That cell is (40, 0, 120, 20), and its focus
  // frame lies 2 inside on each side: (42, 2, 116, 16).
  EXPECT_NE(text.find("\"typing\""), std::string::npos) << "the editor text in the focused column";
  EXPECT_EQ(count_of(text, "solid(rgba(0, 0.47, 0.84, 1))"), 2u) << "the selected row's cells";
  EXPECT_NE(text.find("Rectangle (42, 2, 116, 16) pen(rgba(1, 1, 1, 1), 2"), std::string::npos)
      << "the focus frame over the focused cell";
}

class GanttHeadingTest : public GanttGridTest {
protected:
  // Each level takes 5 pixels at the left, even where a tree is less deep, so two levels move the
  // first column to x = 10. Tests that want one level shrink the vector before they draw.
  GanttHeadingTest() { levels = {text_level(), text_level()}; }
};

TEST_F(GanttHeadingTest, HeadingsDrawBandsTextsAndTheirTriangleWhenHovered) {
  const Activity* a = add("A1");
  const Activity* b = add("A2");
  // From the top: the X heading 0 to 28, Inner 28 to 56, A1 56 to 76, then the keyless heading
  // from 76. The outer band is thus 76 high, and the inner one starts at 28 and is 48 high, ending
  // at the same place.
  build(root({text_group("X", {text_group("Inner", {}, {a})}, {}), text_group(std::nullopt, {}, {b})}));
  frame({{200, 90}});
  std::string text = dump();
  EXPECT_NE(text.find("\"X\""), std::string::npos);
  EXPECT_NE(text.find("\"Inner\""), std::string::npos);
  EXPECT_NE(text.find("\"No value assigned\""), std::string::npos);
  EXPECT_NE(text.find("Rectangle (0, 0, 10, 76)"), std::string::npos) << "the outer band spans both levels";
  EXPECT_NE(text.find("Rectangle (5, 28, 5, 48)"), std::string::npos) << "the inner band one";
  EXPECT_EQ(text.find("Polygon"), std::string::npos) << "no triangle without hover";
  frame({{100, 10}});
  EXPECT_NE(dump().find("Polygon"), std::string::npos);
  // The keyless heading (76..104) has no triangle.
  frame({{100, 85}});
  EXPECT_EQ(dump().find("Polygon"), std::string::npos);
}

TEST_F(GanttHeadingTest, TheTriangleRollsUpAndUnrolls) {
  const Activity* a = add("A1");
  const GroupNode tree = root({text_group("X", {}, {a})});
  build(tree);
  const point_di triangle{10, 14};
  EXPECT_EQ(click(triangle), (Texts{"Rollup"}));
  // The rolled-up state is kept in the layout by group path, not in the tree, so the same tree is
  // built again to let the rows take it up. The triangle stays at the same point and now asks for
  // the opposite.
  layout.setRolledUpGroups({text_path({"X"})});
  build(tree);
  EXPECT_EQ(click(triangle), (Texts{"Unroll"}));
  EXPECT_EQ(click({100, 14}), Texts{}) << "the heading text is no triangle";
  frame({{100, 14}, true, false, false, true});
  EXPECT_EQ(describe_grid_actions(frame({{100, 14}})), (Texts{"Menu heading X"}));
}

TEST_F(GanttHeadingTest, EqualHeadingsUnderDifferentParentsHaveDifferentIds) {
  build(root({text_group("X", {text_group("Same", {}, {add("A1")})}, {}),
              text_group("Y", {text_group("Same", {}, {add("A2")})}, {})}));
  // The rows run X, Same, A1, Y, Same, A2 after one leading entry, which puts the two equal
  // headings at 2 and 5. std::get throws if an index meets another kind of row, and the check of
  // the texts makes sure that it really is equal headings whose ids are compared.
  const auto& first = std::get<GanttGroupRow>(model.rows[2]);
  const auto& second = std::get<GanttGroupRow>(model.rows[5]);
  ASSERT_EQ(first.headingText(), second.headingText());
  EXPECT_NE(first.headingId, second.headingId);
}

TEST_F(GanttHeadingTest, SummaryCellsFollowTheSetting) {
  const Activity* a = add("A1");
  layout.setColumns([] {
    GanttColumns set;
    set.setColumns({Column{field(ActivityDataTarget::CurrentStart), "Start", 80}});
    return set;
  }());
  struct Case {
    std::int32_t setting;
    bool rolledUp;
    bool shown;
  };
  // Setting 0 shows the cells on an open group, 1 only once the group is rolled up, and 2 not even
  // then.
  const Case cases[] = {{0, false, true}, {1, false, false}, {1, true, true}, {2, true, false}};
  for (const Case& c : cases) {
    layout.group_summary_cells = c.setting;
    layout.setRolledUpGroups(c.rolledUp ? std::vector<GroupPath>{text_path({"X"})} : std::vector<GroupPath>{});
    // Built after both the setting and the roll-up state are in place, so that each case draws
    // rows that match them.
    build(root({text_group("X", {}, {a})}));
    frame({{0, 0}, false});
    // The summary cell's background lies 2 inside its 28 px line.
    EXPECT_EQ(dump().find("Rectangle (10, 2, 80, 24)") != std::string::npos, c.shown)
        << c.setting << " " << c.rolledUp;
  }
}

} // namespace
} // namespace tvx::render::testing

namespace tvx::render::testing {
namespace {

TEST_F(GanttGridTest, CompareLinesGetTabsInTheComparisonColour) {
  Storepoint* baseline = addComparedStorepoint("Baseline");
  const Activity* a = add("A1");
  // Giving the activity in the baseline the same uuid pairs the two, so A1 becomes one row of two
  // lines: the current one at 0 to 20 and the baseline at 20 to 40.
  addIn(*baseline, "A1", a->getUuid());
  std::vector<Comparison> comparisons = layout.comparisons();
  // Entry 1 is the added baseline. The list is a copy, so the colour takes effect only through
  // setComparisons below.
  comparisons[1].color = Color{0.2f, 0.4f, 0.6f, 1.0f};
  layout.setComparisons(comparisons);
  layout.row_formatting = std::int32_t{1};
  build(flat_root({a}));
  frame({{0, 0}, false});
  std::string text = dump();
  EXPECT_NE(text.find("Rectangle (0, 20, 7, 20) no pen solid(rgba(0.2, 0.4, 0.6, 1))"), std::string::npos);
  // The tab is 7 wide and the text keeps its usual 3 pixels of margin, so it starts at 10 on both
  // lines. With the baseline gone there is no tab, and the one line left starts at 3 again.
  EXPECT_EQ(count_of(text, "TextBox (10, "), 2u) << "both lines' first cells move right";
  EXPECT_NE(text.find("Rectangle (0, 0, 161, 40) pen(rgba(0.753, 0.753, 0.753, 1), 2"), std::string::npos)
      << "the row frame of several lines";
  comparisons.resize(1);
  layout.setComparisons(comparisons);
  build(flat_root({a}));
  frame({{0, 0}, false});
  text = dump();
  EXPECT_EQ(text.find("Rectangle (0, 20, 7, 20)"), std::string::npos);
  EXPECT_EQ(count_of(text, "TextBox (3, "), 1u);
}

TEST_F(GanttGridTest, CellHighlightsComeFromActiveFiltersOnly) {
  flat(1);
  // The fixture hands out const pointers, so the const is cast away to set a description. The rows
  // are built again afterwards.
  const_cast<Activity*>(activities[0])->setDescription("Dig");
  build(flat_root(activities));
  const Color ink{0.1f, 0.2f, 0.3f, 1.0f};
  const Color paper{0.9f, 0.8f, 0.7f, 1.0f};
  Filter all("All");
  const HighlightCells cells{{HighlightCell{field(ActivityDataTarget::Description), ink, paper}}};
  frame({{0, 0}, false});
  EXPECT_EQ(dump().find("solid(rgba(0.9, 0.8, 0.7, 1))"), std::string::npos) << "an inactive filter";
  // No build follows: the colours of an active filter are looked up when the frame is drawn, and
  // here the filter is only added after the first frame has been checked.
  layout.addActiveFilter(&all, cells);
  frame({{0, 0}, false});
  const std::string text = dump();
  EXPECT_EQ(count_of(text, "solid(rgba(0.9, 0.8, 0.7, 1))"), 1u) << "the Description cell only";
  EXPECT_NE(text.find("rgba(0.1, 0.2, 0.3, 1) outline"), std::string::npos);
}

TEST_F(GanttHeadingTest, GoldenHeadingAndRow) {
  GanttColumns set;
  set.setColumns({Column{field(ActivityDataTarget::Id), "ID", 40}});
  layout.setColumns(set);
  levels.resize(1);
  const Activity* a = add("A1");
  layout.group_summary_cells = 2;
  build(root({text_group("X", {}, {a})}));
  pane.rect.height = 60;
  frame({{0, 0}, false});
  // The whole list is compared, so the order of drawing counts too: band and edges first, then the
  // heading, then the cell with its fill, border and clipped text. The widths follow from the
  // layout: 5 for the level plus 40 for the column plus 1 for the closing line give 46, and the
  // band's 41 is the heading's 21 plus one row of 20.
  const char* expected =
      "BeginGroup \"root\"\n"
      "BeginSection \"gantt columns\"\n"
      "BeginClip (0, 0, 300, 60) \"gantt_columns_clipping\"\n"
      "BeginTranslate (0, 0) \"gantt_columns_translation\"\n"
      "BeginGroup \"items\"\n"
      "Rectangle (0, 0, 5, 41) no pen solid(rgba(0.9, 0.9, 0.9, 1))\n"
      "Line (0, 0) (0, 41) pen(rgba(0.7, 0.7, 0.7, 1), 1, style 0, aa 0)\n"
      "Line (0, 0) (46, 0) pen(rgba(0.7, 0.7, 0.7, 1), 1, style 0, aa 0)\n"
      "Rectangle (0, 0, 46, 21) no pen solid(rgba(0.9, 0.9, 0.9, 1))\n"
      "TextBox (20, 0, 26, 21) v1 h0 \"X\" font(f3b51b2ddbb4495c, 12) rgba(0, 0, 0, 1) outline no pen clip true\n"
      "Rectangle (5, 21, 40, 20) no pen solid(rgba(1, 1, 1, 1))\n"
      "Rectangle (5, 21, 40, 20) pen(rgba(0.753, 0.753, 0.753, 1), 1, style 0, aa 0) no fill\n"
      "BeginClip (5, 21, 40, 20) \"cell\"\n"
      "TextBox (8, 21, 34, 20) v1 h1 \"A1\" font(1465810113e71025, 10.667) rgba(0, 0, 0, 1) outline no pen clip "
      "false\n"
      "EndClip \"cell\"\n"
      "EndGroup \"items\"\n"
      "EndTranslate \"gantt_columns_translation\"\n"
      "EndClip \"gantt_columns_clipping\"\n"
      "EndSection \"gantt columns\"\n"
      "EndGroup \"root\"\n";
  // The band of the one level, its edges, the heading bar and text (13 + 8
  // high), then the activity's cell below it.
  EXPECT_EQ(dump(), expected);
}

} // namespace
} // namespace tvx::render::testing

namespace tvx::render::testing {
namespace {

TEST_F(GanttGridTest, ATextTooWideForItsCellEndsInAnEllipsisAtTheLeft) {
  // The ID column is 40 wide and centred; the fake platform advances 6 a
  // byte, so 34 pixels hold two letters and the three bytes of "…".
  const Activity* wide = add("COST-1000");
  const Activity* narrow = add("A1");
  build(flat_root({wide, narrow}));
  frame({{0, 0}, false});
  const std::string text = dump();
  // "CO" and the ellipsis take 5 times 6 = 30 of the 34 pixels; a third letter would need 36. The
  // shortened text is h0, at the left, so its beginning stays readable. The ellipsis is spelled as
  // its UTF-8 bytes, and a hex escape swallows any hex digit that follows it, so text added after
  // it needs a separate literal.
  EXPECT_NE(text.find("TextBox (3, 0, 34, 20) v1 h0 \"CO\xE2\x80\xA6\""), std::string::npos) << text;
  EXPECT_NE(text.find("TextBox (3, 20, 34, 20) v1 h1 \"A1\""), std::string::npos) << "a text that fits stays centred";
}

TEST_F(GanttHeadingTest, WithComparisonsTheHeadingTextStopsWhereTheSummaryCellsBegin) {
  Storepoint* baseline = addComparedStorepoint("Baseline");
  GanttColumns set;
  set.setColumns({Column{field(ActivityDataTarget::Id), "ID", 40},
                  Column{field(ActivityDataTarget::Description), "Description", 60},
                  Column{field(ActivityDataTarget::CurrentStart), "Start", 80}});
  layout.setColumns(set);
  levels.resize(1);
  layout.group_summary_cells = 0;
  const Activity* a = add("A1");
  addIn(*baseline, "A1", a->getUuid());
  build(root({text_group("A heading wider than its columns", {}, {a})}));
  frame({{0, 0}, false});
  // The nest (5), ID and Description leave 105 - 20 pixels before Start's
  // summary cells: 11 characters and the ellipsis.
  const std::string text = dump();
  // 85 pixels hold 14 advances of 6, which are 11 letters and the 3 bytes of the ellipsis. The bar
  // is 48 high, 20 more than the usual 28, as the baseline adds a second line of summary cells.
  EXPECT_NE(text.find("TextBox (20, 0, 85, 48) v1 h0 \"A heading w\xE2\x80\xA6\""), std::string::npos) << text;
  layout.group_summary_cells = 2;
  build(root({text_group("A heading wider than its columns", {}, {a})}));
  frame({{0, 0}, false});
  // The row ends at 5 + 40 + 60 + 80 + 1 = 186, which leaves 166 after the text's start at 20. The
  // heading's 32 letters would need 192, so the check stops before the text itself.
  EXPECT_NE(dump().find("TextBox (20, 0, 166, 21) v1 h0"), std::string::npos)
      << "without summary cells the heading runs to the end of the row";
}

} // namespace
} // namespace tvx::render::testing
