#include "tvx/render/diagram/selection_highlight.hpp"

#include "tvx/render/diagram/box_selection.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "scene_testing/actions_of.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tvx::render {
namespace {

TEST(SelectionHighlightTest, RectanglesMergeOneStepAtATime) {
  struct Case {
    const char* name;
    std::vector<rect_di> before;
    rect_di added;
    double slack;
    std::vector<rect_di> after;
  };
  const Case cases[] = {
      {"the first rectangle is appended", {}, {0, 0, 10, 10}, 0, {{0, 0, 10, 10}}},
      {"apart: appended", {{0, 0, 10, 10}}, {0, 20, 10, 10}, 0, {{0, 0, 10, 10}, {0, 20, 10, 10}}},
      {"touching edges merge", {{0, 0, 10, 10}}, {0, 10, 10, 10}, 0, {{0, 0, 10, 20}}},
      {"overlapping rows merge into one band", {{0, 0, 10, 12}}, {5, 10, 20, 12}, 0, {{0, 0, 25, 22}}},
      {"a gap within the slack merges", {{0, 0, 10, 10}}, {14, 0, 10, 10}, 5, {{0, 0, 24, 10}}},
      {"a gap beyond the slack does not", {{0, 0, 10, 10}}, {16, 0, 10, 10}, 5, {{0, 0, 10, 10}, {16, 0, 10, 10}}},
      {"the slack is horizontal only", {{0, 0, 10, 10}}, {0, 11, 10, 10}, 5, {{0, 0, 10, 10}, {0, 11, 10, 10}}},
      {"a bridge joins two: the first merged one goes, the other takes the union",
       {{0, 0, 10, 10}, {0, 30, 10, 10}},
       {0, 10, 10, 20},
       0,
       {{0, 0, 10, 40}}},
      {"only one merge step: a third rectangle stays apart",
       {{0, 0, 10, 10}, {0, 30, 10, 10}, {0, 60, 10, 10}},
       {0, 10, 10, 50},
       0,
       {{0, 0, 10, 60}, {0, 60, 10, 10}}},
  };
  for (const Case& c : cases) {
    std::vector<rect_di> rects = c.before;
    merge_highlight_rect(rects, c.added, c.slack);
    EXPECT_EQ(rects, c.after) << c.name;
  }
}

TEST(SelectionHighlightTest, OnlyTheHighlightShapeGrows) {
  RenderPack pack;
  pack.clear();
  const std::size_t index = pack.currentCommands().size();
  pack.push(DrawShape{{}, 2.0, std::nullopt, std::nullopt});
  add_selection_highlight(pack, index, {1, 2, 3, 4}, 0);
  ASSERT_EQ(std::get<DrawShape>(pack.currentCommands()[index]).rects, (std::vector<rect_di>{{1, 2, 3, 4}}));
  // Another command at the index (the shape was replaced) is left alone.
  pack.currentCommands()[index] = DrawRectangle{{0, 0, 1, 1}, std::nullopt, std::nullopt};
  add_selection_highlight(pack, index, {1, 2, 3, 4}, 0);
  EXPECT_TRUE(std::holds_alternative<DrawRectangle>(pack.currentCommands()[index]));
  EXPECT_THROW(add_selection_highlight(pack, index + 5, {1, 2, 3, 4}, 0), std::out_of_range);
}

TEST(BoxSelectionTest, ControlTogglesInsideShiftAndControlKeepOutside) {
  Storepoint storepoint("Current", BaseUnit::Days, nullptr);
  const Activity* activity = storepoint.createActivity(Activity("A100", &storepoint));
  const BoxSelection box{{0, 0, 100, 100}, true};
  const std::optional<double> inside = 50.0;
  const std::optional<double> outside = 150.0;
  struct Case {
    const char* name;
    std::optional<double> x;
    bool selected;
    bool control;
    bool shift;
    bool drawnSelected;
    bool reported;
  };
  const Case cases[] = {
      {"inside, unselected", inside, false, false, false, true, true},
      {"inside, selected", inside, true, false, false, true, true},
      {"inside with Control: a selected one is deselected", inside, true, true, false, false, false},
      {"inside with Control: an unselected one is selected", inside, false, true, false, true, true},
      {"inside with Shift: added", inside, false, false, true, true, true},
      {"outside without modifiers: not selected", outside, true, false, false, false, false},
      {"outside with Shift: a selected one stays", outside, true, false, true, true, true},
      {"outside with Control: a selected one stays", outside, true, true, false, true, true},
      {"outside with Shift: an unselected one stays so", outside, false, false, true, false, false},
  };
  for (const Case& c : cases) {
    MouseState mouse;
    mouse.controlDown = c.control;
    mouse.shiftDown = c.shift;
    UIActions actions;
    EXPECT_EQ(box_selected_state(box, c.x, c.x, 10, 20, c.selected, mouse, *activity, actions), c.drawnSelected)
        << c.name;
    EXPECT_EQ(render::testing::actions_of<SelectActivity>(actions).size(), c.reported ? 1U : 0U) << c.name;
  }
  // Before the release, bars inside the box are shown selected but not reported.
  UIActions actions;
  EXPECT_TRUE(box_selected_state(BoxSelection{box.box, false}, inside, inside, 10, 20, false, MouseState{}, *activity,
                                 actions));
  EXPECT_TRUE(actions.empty());
  // Without a box, or without any end, the selection shows as it is.
  EXPECT_TRUE(box_selected_state(std::nullopt, inside, inside, 10, 20, true, MouseState{}, *activity, actions));
  EXPECT_FALSE(box_selected_state(box, std::nullopt, std::nullopt, 10, 20, false, MouseState{}, *activity, actions));
  EXPECT_TRUE(actions.empty());
}

} // namespace
} // namespace tvx::render
