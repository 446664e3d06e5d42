/*
 * Drives the Gantt column header through scripted mouse frames and checks both what it draws and
 * which actions it returns. The fixture keeps one FrameDriver across frames, so a press in one
 * frame is still held in the next, and clicks, drags and menus are spelled out as a press frame
 * followed by a release frame. The columns and the layout are handed in afresh to every frame, and
 * the tests do not apply the returned actions, so a reported sort or width leaves the next frame's
 * input as it was. Mouse points are in window coordinates, while dumped rectangles are in content
 * coordinates, 10 lower in x when unscrolled.
 */
#include "tvx/render/gantt/gantt_columns_header.hpp"

#include "scene_testing/actions_of.hpp"
#include "scene_testing/display_list_dump.hpp"
#include "scene_testing/frame_driver.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/interaction/interaction.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tvx::render {
namespace {

using testing::actions_of;
using testing::FrameDriver;
using testing::FrameInput;

const ColumnDataTag id_tag{ActivityDataTag{ActivityDataTarget::Id}};
const ColumnDataTag description_tag{ActivityDataTag{ActivityDataTarget::Description}};
// Stands for a column without activity data. The tests below expect it to hover, resize and open a
// menu, but not to sort or look pressed.
const ColumnDataTag blank_tag{Blank{}};

// The strip 20 high at window x 10; two grouping levels of 5 pixels put the
// columns at content x 10 (ID, 60 wide), 70 (Description, 100) and 170
// (blank, 50).
const Pane header_pane{"gantt_columns_header", {10, 0, 300, 20}, {0, 0}};

class GanttColumnsHeaderTest : public ::testing::Test {
protected:
  GanttColumnsHeaderTest() : layout(generate_uuid(), "Gantt") {
    // The widths fix the hit areas used below: with the pane at window x 10 and a nest block of
    // 10, ID starts at window x 20 and Description at 20 + 60 = 80.
    std::vector<Column> list{{id_tag, "ID", 60}, {description_tag, "Description", 100}, {blank_tag, "", 50}};
    columns.setColumns(std::move(list));
  }

  UIActions frame(const FrameInput& input) {
    return driver.frame(input, [&](RenderPack& pack, UIActions& actions) {
      gantt_columns_header(actions, levels, columns, layout, pane, pack);
    });
  }

  // A press in one frame and the release in the next, at window point p.
  UIActions click(point_di p) {
    frame({p, true, true});
    return frame({p, true, false});
  }

  std::string drawn() const { return testing::dump_display_list(driver.commands()); }

  FrameDriver driver;
  GanttColumns columns;
  GanttLayout layout;
  std::size_t levels = 2;
  Pane pane = header_pane;
};

TEST_F(GanttColumnsHeaderTest, DrawsTheStripWithoutAMouse) {
  // ID is sorted here on purpose: the dump then proves that the missing mouse suppresses the
  // indicator, not a missing sort key.
  layout.setSortColumns({{id_tag, 0}});
  const UIActions actions = frame({{0, 0}, false});
  EXPECT_TRUE(actions.empty());
  // Header grey 0.925 has lightness 0.925: the separator is 0.1 darker. No
  // sort indicator without a mouse over the strip (printouts never show it).
  EXPECT_EQ(drawn(), R"(BeginGroup "root"
BeginClip (10, 0, 300, 20) "gantt_columns_header_clipping"
BeginTranslate (10, 0) "gantt_columns_header_translation"
Rectangle (0, 0, 300, 20) no pen solid(rgba(0.925, 0.925, 0.925, 1))
Rectangle (0, 0, 10, 20) pen(rgba(0.825, 0.825, 0.825, 1), 1, style 0, aa 0) no fill
Rectangle (10, 0, 60, 20) pen(rgba(0.825, 0.825, 0.825, 1), 1, style 0, aa 0) no fill
TextBox (10, 0, 60, 20) v1 h1 "ID" font(1465810113e71025, 10.667) rgba(0.451, 0.451, 0.451, 1) outline no pen clip true
Rectangle (70, 0, 100, 20) pen(rgba(0.825, 0.825, 0.825, 1), 1, style 0, aa 0) no fill
TextBox (70, 0, 100, 20) v1 h1 "Description" font(1465810113e71025, 10.667) rgba(0.451, 0.451, 0.451, 1) outline no pen clip true
Rectangle (170, 0, 50, 20) pen(rgba(0.825, 0.825, 0.825, 1), 1, style 0, aa 0) no fill
TextBox (170, 0, 50, 20) v1 h1 "" font(1465810113e71025, 10.667) rgba(0.451, 0.451, 0.451, 1) outline no pen clip true
EndTranslate "gantt_columns_header_translation"
EndClip "gantt_columns_header_clipping"
EndGroup "root"
)");
}

TEST_F(GanttColumnsHeaderTest, WithoutColumnsOnlyTheBackgroundAndTheNestBlock) {
  columns.setColumns({});
  levels = 0;
  // A press at window x 50 would land on ID if there were columns. With none it must start nothing
  // and report nothing.
  const UIActions actions = frame({{50, 10}, true, true});
  EXPECT_TRUE(actions.empty());
  // With no levels the nest block is still drawn, but 0 wide instead of 2 * 5 = 10.
  EXPECT_EQ(drawn(), R"(BeginGroup "root"
BeginClip (10, 0, 300, 20) "gantt_columns_header_clipping"
BeginTranslate (10, 0) "gantt_columns_header_translation"
Rectangle (0, 0, 300, 20) no pen solid(rgba(0.925, 0.925, 0.925, 1))
Rectangle (0, 0, 0, 20) pen(rgba(0.825, 0.825, 0.825, 1), 1, style 0, aa 0) no fill
EndTranslate "gantt_columns_header_translation"
EndClip "gantt_columns_header_clipping"
EndGroup "root"
)");
}

TEST_F(GanttColumnsHeaderTest, TheStripScrollsHorizontally) {
  pane.scroll = {40, 0};
  frame({{0, 0}, false});
  const std::string dump = drawn();
  // The translation is the pane's x less the scroll: 10 - 40 = -30.
  EXPECT_NE(dump.find("BeginTranslate (-30, 0) \"gantt_columns_header_translation\""), std::string::npos);
  // The background moves against the translation so that it keeps covering the strip: content x 40
  // lands at window x 40 - 30 = 10.
  EXPECT_NE(dump.find("Rectangle (40, 0, 300, 20) no pen solid"), std::string::npos);
}

struct SortCase {
  std::string name;
  std::vector<SortColumn> before;
  double clickX; // window x
  // Empty means that no ChangeSort is expected at all, which differs from an action that carries
  // an empty list.
  std::optional<std::vector<SortColumn>> after;
};

TEST_F(GanttColumnsHeaderTest, SortClicks) {
  // ID spans window x 20 to 80, Description 80 to 180, the blank column 180
  // to 230.
  const std::vector<SortCase> cases{
      {"unsorted: the column alone, ascending", {}, 40, std::vector<SortColumn>{{id_tag, 0}}},
      {"last key ascending becomes descending",
       {{description_tag, 0}, {id_tag, 0}},
       40,
       std::vector<SortColumn>{{description_tag, 0}, {id_tag, 1}}},
      {"last key descending is removed, the others stay",
       {{description_tag, 0}, {id_tag, 1}},
       40,
       std::vector<SortColumn>{{description_tag, 0}}},
      {"a key that is not the last: the column alone",
       {{id_tag, 1}, {description_tag, 0}},
       40,
       std::vector<SortColumn>{{id_tag, 0}}},
      {"another column replaces the sort", {{id_tag, 1}}, 120, std::vector<SortColumn>{{description_tag, 0}}},
      {"a last key of an unknown direction: the column alone, ascending",
       {{description_tag, 0}, {id_tag, 7}},
       40,
       std::vector<SortColumn>{{id_tag, 0}}},
      {"a blank column never sorts", {{id_tag, 0}}, 200, std::nullopt},
  };
  // One driver serves all cases, so each case has to end with nothing active or the next press
  // would be blocked.
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.name);
    layout.setSortColumns(c.before);
    // The press alone reports nothing; the sort comes with the release.
    EXPECT_TRUE(frame({{c.clickX, 10}, true, true}).empty());
    const auto sorts = actions_of<ChangeSort>(frame({{c.clickX, 10}, true, false}));
    if (c.after) {
      // Fatal on purpose, since the next line indexes the first element.
      ASSERT_EQ(sorts.size(), 1u);
      EXPECT_EQ(sorts[0].columns, *c.after);
    } else {
      EXPECT_TRUE(sorts.empty());
    }
    EXPECT_EQ(driver.activeId(), 0u);
  }
}

// The strip's bottom edge is the first grid row's top pixel: a press there
// is the row's, neither a sort nor a resize.
TEST_F(GanttColumnsHeaderTest, TheBottomEdgeBelongsToTheRowBelow) {
  struct Case {
    const char* name;
    point_di at;
    bool sorts;
    bool resizes;
  };
  const Case cases[] = {
      {"top pixel", {40, 0}, true, false},
      {"last pixel", {40, 19}, true, false},
      {"bottom edge", {40, 20}, false, false},
      {"handle, last pixel", {80, 19}, false, true},
      {"handle, bottom edge", {80, 20}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layout.setSortColumns({});
    // A press on a handle reports a ColumnResize at once, before the mouse has moved, so resizes
    // are judged on this frame and sorts on the release frame below.
    const UIActions pressed = frame({c.at, true, true});
    EXPECT_EQ(!actions_of<ColumnResize>(pressed).empty(), c.resizes);
    EXPECT_EQ(actions_of<ChangeSort>(frame({c.at, true, false})).size(), c.sorts ? 1u : 0u);
    EXPECT_EQ(driver.activeId(), 0u);
  }
}

TEST_F(GanttColumnsHeaderTest, ASortClickCompletesAwayFromTheHeader) {
  layout.setSortColumns({});
  frame({{40, 10}, true, true});
  // The release is 280 pixels below the strip. What counts is where the press began, so the sort
  // on ID still goes through.
  const auto sorts = actions_of<ChangeSort>(frame({{40, 300}, true, false}));
  ASSERT_EQ(sorts.size(), 1u);
  EXPECT_EQ(sorts[0].columns, (std::vector<SortColumn>{{id_tag, 0}}));
}

TEST_F(GanttColumnsHeaderTest, CellsShadeOnHoverAndPress) {
  frame({{40, 10}});
  // Hover: the background shaded by 0.05.
  EXPECT_NE(drawn().find("Rectangle (10, 0, 60, 20) pen(rgba(0.825, 0.825, 0.825, 1), 1, style 0, aa 0) "
                         "solid(rgba(0.875, 0.875, 0.875, 1))"),
            std::string::npos);
  frame({{40, 10}, true, true});
  // The pressed fill is 0.08 darker than the header's 0.925, against 0.05 for the hover: 0.925 -
  // 0.08 = 0.845.
  EXPECT_NE(drawn().find("Rectangle (10, 0, 60, 20) pen(rgba(0.825, 0.825, 0.825, 1), 1, style 0, aa 0) "
                         "solid(rgba(0.845, 0.845, 0.845, 1))"),
            std::string::npos);
  // A blank column shades on hover but never looks pressed.
  frame({{200, 10}});
  // The frame before this one has the button up and so ends ID's press. Without it ID would still
  // be active here and the blank cell could not be tested.
  frame({{200, 10}, true, true});
  EXPECT_NE(drawn().find("Rectangle (170, 0, 50, 20) pen(rgba(0.825, 0.825, 0.825, 1), 1, style 0, aa 0) "
                         "solid(rgba(0.875, 0.875, 0.875, 1))"),
            std::string::npos);
}

struct IndicatorCase {
  std::string name;
  std::int32_t direction;
  FrameInput input;
  std::string polygon; // empty: no indicator
};

// The mouse sits at x 150, over Description, while ID is the sorted column: being anywhere over
// the strip is enough. The corner (310, 20) counts as over it, being 10 + 300 and 0 + 20, although
// a press at y 20 belongs to the row below. ID's cell starts at content x 10, so the indicator
// begins 2 pixels inside it.
TEST_F(GanttColumnsHeaderTest, TheSortIndicatorShowsWhileTheMouseIsOverTheStrip) {
  const std::vector<IndicatorCase> cases{
      {"ascending points down", 0, {{150, 10}}, "Polygon [(12, 10); (22, 10); (17, 16)]"},
      {"descending points up", 1, {{150, 10}}, "Polygon [(12, 16); (22, 16); (17, 10)]"},
      {"on the strip's edge", 0, {{310, 20}}, "Polygon [(12, 10); (22, 10); (17, 16)]"},
      {"mouse below the strip", 0, {{150, 21}}, ""},
      {"no mouse", 0, {{150, 10}, false}, ""},
  };
  for (const IndicatorCase& c : cases) {
    SCOPED_TRACE(c.name);
    layout.setSortColumns({{id_tag, c.direction}});
    frame(c.input);
    const std::string dump = drawn();
    if (c.polygon.empty()) {
      // Nothing else in this scene is a polygon, so the word's absence from the dump proves that
      // there is no indicator.
      EXPECT_EQ(dump.find("Polygon"), std::string::npos);
    } else {
      EXPECT_NE(dump.find(c.polygon), std::string::npos) << dump;
    }
  }
}

TEST_F(GanttColumnsHeaderTest, TheIndicatorTakesThePressedShadeOnlyInThePressFrame) {
  layout.setSortColumns({{id_tag, 0}});
  frame({{40, 10}});
  // Takes the dump from the indicator to its end. The cells and handles after it look alike in
  // these frames, so a difference comes from the indicator. Without an indicator substr would
  // throw and fail the test.
  const std::string hovered = drawn().substr(drawn().find("Polygon"));
  frame({{40, 10}, true, true});
  const std::string pressed = drawn().substr(drawn().find("Polygon"));
  EXPECT_NE(hovered, pressed);
  // The button is still down but this is no longer the frame it went down in, so the hover shade
  // must be back.
  frame({{40, 10}, true, true});
  EXPECT_EQ(drawn().substr(drawn().find("Polygon")), hovered);
  // Another column's press hides it.
  layout.setSortColumns({{description_tag, 0}});
  // The press on ID is held over from the frames above, while the sort key has moved to
  // Description.
  frame({{40, 10}, true, true});
  EXPECT_EQ(drawn().find("Polygon"), std::string::npos);
}

struct ResizeCase {
  std::string name;
  double pressX;
  double dragX;
  // The column's index in the list, counted from 0.
  std::uint64_t column;
  double width;
};

// The width is the mouse's x less the column's left edge, at least 5, whatever the offset of the
// press within the handle. Pressed at 81 and dragged to 50, ID becomes 50 - 20 = 30 wide, not 60 -
// 31 = 29. The last column starts at window x 180, so a drag to 300 gives 120.
TEST_F(GanttColumnsHeaderTest, ResizeDrags) {
  // ID's handle covers window x 78 to 82; the last column's lies inside it,
  // 224 to 228.
  const std::vector<ResizeCase> cases{
      {"wider", 80, 120, 0, 100},
      {"narrower", 81, 50, 0, 30},
      {"left of the column's left edge", 80, 0, 0, 5},
      {"exactly five", 80, 25, 0, 5},
      {"the last column's handle lies inside it", 226, 300, 2, 120},
      {"the handle wins over the next cell", 82, 90, 0, 70},
  };
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const UIActions pressed = frame({{c.pressX, 10}, true, true});
    // The resize cursor is asked for from the press on, and again in the drag frame, where the
    // mouse has already left the handle.
    EXPECT_EQ(actions_of<MouseCursor>(pressed), std::vector<MouseCursor>{MouseCursor::SizeWE});
    const UIActions dragged = frame({{c.dragX, 10}, true, true});
    const auto resizes = actions_of<ColumnResize>(dragged);
    ASSERT_EQ(resizes.size(), 1u);
    EXPECT_EQ(resizes[0].column, c.column);
    EXPECT_EQ(resizes[0].width, c.width);
    EXPECT_EQ(actions_of<MouseCursor>(dragged), std::vector<MouseCursor>{MouseCursor::SizeWE});
    EXPECT_TRUE(actions_of<ChangeSort>(dragged).empty());
    // The release frame reports the last width and ends the drag.
    const UIActions released = frame({{c.dragX, 10}, true, false});
    EXPECT_EQ(actions_of<ColumnResize>(released).size(), 1u);
    EXPECT_TRUE(actions_of<ChangeSort>(released).empty());
    EXPECT_EQ(driver.activeId(), 0u);
    // Parks the mouse off the strip with the button up, so that the next case starts without hover
    // or press.
    frame({{0, 100}});
  }
}

TEST_F(GanttColumnsHeaderTest, HandleHighlights) {
  frame({{80, 10}});
  // Content x 68 to 72 is window x 78 to 82. Matching EndTranslate right behind the rectangle
  // proves that it is drawn last and lies on top of the cells.
  EXPECT_NE(drawn().find("Rectangle (68, 0, 4, 20) no pen solid(rgba(0, 0, 0, 1))\nEndTranslate"),
            std::string::npos);
  frame({{80, 10}, true, true});
  // The mouse is now 40 pixels right of the press, yet the highlight is expected at 68 again,
  // because the reported width has not been applied to the columns.
  frame({{120, 10}, true, true});
  // While dragged: the platform's highlight colour, over all columns.
  EXPECT_NE(drawn().find("Rectangle (68, 0, 4, 20) no pen solid(rgba(0, 0.47, 0.84, 1))\nEndTranslate"),
            std::string::npos);
}

TEST_F(GanttColumnsHeaderTest, RightClickOpensTheColumnMenuOnRelease) {
  // The last flag is the right button. Its press must return no action; the menu waits for the
  // release.
  EXPECT_TRUE(frame({{120, 10}, true, false, false, true}).empty());
  const auto menus = actions_of<ContextMenu>(frame({{120, 10}, true, false, false, false}));
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(std::get<ColumnDataTag>(menus[0].subject), description_tag);
  EXPECT_EQ(driver.activeId(), 0u);
  // Blank columns have menus too.
  frame({{200, 10}, true, false, false, true});
  const auto blank = actions_of<ContextMenu>(frame({{200, 10}, true}));
  ASSERT_EQ(blank.size(), 1u);
  EXPECT_EQ(std::get<ColumnDataTag>(blank[0].subject), blank_tag);
}

TEST_F(GanttColumnsHeaderTest, AnotherItemsPressBlocksTheHeader) {
  // Plants a foreign item as the owner of the left button before the frame runs. The header must
  // leave that id in place and return nothing, not even a cursor or a sort.
  driver.pack().active = Active{};
  driver.pack().active.id = 4242;
  driver.pack().active.button = ActiveButton::Left;
  const UIActions actions = frame({{40, 10}, true, true});
  EXPECT_TRUE(actions.empty());
  EXPECT_EQ(driver.activeId(), 4242u);
}

TEST(ColumnHeaderIdsTest, DistinctPerColumnAndItem) {
  const ColumnHeaderIds first = column_header_ids(0);
  const ColumnHeaderIds second = column_header_ids(1);
  const std::vector<std::uint64_t> all{first.cell,        first.resizeHandle,  first.leftClick,  first.rightClick,
                                       second.cell,       second.resizeHandle, second.leftClick, second.rightClick};
  // Compares each pair once. Two equal ids would make two items share one press, for example a
  // cell and its handle.
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      EXPECT_NE(all[i], all[j]) << i << " " << j;
    }
  }
  // The handle's id is derived from its cell's id, so it differs between columns as long as the
  // cells' ids do.
  EXPECT_EQ(first.resizeHandle, make_id(first.cell, "column_header_stretch"));
}

} // namespace
} // namespace tvx::render
