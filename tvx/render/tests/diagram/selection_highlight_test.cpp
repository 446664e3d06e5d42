/*
 * Checks how highlight rectangles merge into a list and how a selection box decides the state of a
 * bar. The merger is handed the list on each add, so the tests also give it lists it did not build
 * and lists changed between two calls. A plain scan, run on a second list with the same input,
 * supplies the expected result after each step of the random sequences. The box tests send one
 * activity through box_selected_state and check both the returned state and the actions collected
 * on the way.
 */
#include "tvx/render/diagram/selection_highlight.hpp"

#include "tvx/render/diagram/box_selection.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "scene_testing/actions_of.hpp"

#include "tvx/render/geometry/rect_operations.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace tvx::render {
namespace {

// The merge step as a plain scan of the list: the rule the merger's index
// must reproduce exactly.
void reference_merge(std::vector<rect_di>& rects, const rect_di& r, double slack) {
  // Only the x direction is widened, on both sides. With slack 5, a rectangle starting at x = 14
  // reaches back to 9 and meets one ending at 10, while one starting at 16 reaches back to 11 and
  // does not.
  const auto meets = [slack](const rect_di& a, const rect_di& b) { return intersects(inflated(a, slack, 0.0), b); };
  // The earliest entry in list order wins, so the order of the list is part of the result and an
  // index has to find the same entry.
  auto first = std::find_if(rects.begin(), rects.end(), [&](const rect_di& e) { return meets(r, e); });
  if (first == rects.end()) {
    rects.push_back(r);
    return;
  }
  *first = rect_union(*first, r);
  // The second search uses the grown rectangle, which can reach entries that r alone did not,
  // including entries that stand before first.
  const rect_di merged = *first;
  for (auto other = rects.begin(); other != rects.end(); ++other) {
    if (other != first && meets(merged, *other)) {
      *other = rect_union(*other, merged);
      // The union already stands in the other entry, so the result keeps that entry's place in the
      // list. The erase invalidates the iterators, and returning here also limits a call to one
      // further join.
      rects.erase(first);
      return;
    }
  }
}

TEST(SelectionHighlightTest, RectanglesMergeOneStepAtATime) {
  struct Case {
    const char* name;
    std::vector<rect_di> before;
    rect_di added;
    double slack;
    std::vector<rect_di> after;
  };
  // In the bridge case {0, 10, 10, 20} first grows entry one to {0, 0, 10, 30}, which touches the
  // entry at y = 30 and gives {0, 0, 10, 40}. In the last case the union already reaches y = 60
  // and touches the third rectangle, but the step has ended by then.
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
    // A new merger meets a list that may already hold rectangles, so its first add has to take in
    // entries it never saw being added.
    HighlightMerger merger;
    merger.add(rects, c.added, c.slack);
    EXPECT_EQ(rects, c.after) << c.name;
  }
}

TEST(SelectionHighlightTest, TheMergerGivesTheListOfAPlainScan) {
  // Many random sequences of each kind: rows arriving top-down as a
  // diagram draws them, rectangles in any order, and rectangles nested
  // about one centre; on a coarse grid, so that edges often touch.
  enum class Order { TopDown, Any, Nested };
  struct Case {
    const char* name;
    Order order;
    double slack;
  };
  // Generated coordinates are whole numbers, so a slack of 0.5 cannot close a gap of 1. Top-down
  // rows lie between x = 0 and 240, so a slack of 1000 leaves the vertical spans to decide, until
  // a rectangle is moved sideways below.
  const Case cases[] = {
      {"top-down rows, no slack", Order::TopDown, 0.0},
      {"top-down rows, small slack", Order::TopDown, 5.0},
      {"top-down rows, slack wider than the chart", Order::TopDown, 1000.0},
      {"any order, no slack", Order::Any, 0.0},
      {"any order, fractional slack", Order::Any, 0.5},
      {"any order, large slack", Order::Any, 60.0},
      {"nested, no slack", Order::Nested, 0.0},
      {"nested, small slack", Order::Nested, 3.0},
  };
  for (const Case& c : cases) {
    for (unsigned seed = 1; seed <= 150; ++seed) {
      // The generator is seeded anew for each sequence, so the seed named in a failure is enough
      // to repeat it with the same standard library.
      std::mt19937 random(seed);
      const auto uniform = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
      std::vector<rect_di> expected;
      std::vector<rect_di> rects;
      HighlightMerger merger;
      const int count = uniform(1, 300);
      double y = 0;
      for (int i = 0; i < count; ++i) {
        rect_di r;
        switch (c.order) {
        case Order::TopDown:
          y += uniform(0, 12);
          // Rows may start up to 8 above the running y, so the tops are only roughly sorted.
          // Values inside braces are evaluated from left to right, which keeps the order of the
          // random draws fixed.
          r = {double(uniform(0, 200)), y - uniform(0, 8), double(uniform(0, 40)), double(uniform(0, 14))};
          break;
        case Order::Any:
          // Widths and heights go down to -5, so the merger must also agree with the scan on empty
          // and negative extents.
          r = {double(uniform(0, 300)), double(uniform(0, 300)), double(uniform(-5, 40)), double(uniform(-5, 40))};
          break;
        case Order::Nested: {
          const double half = uniform(0, 100);
          // With half = 50 and both small draws 0 this is {100, 100, 100, 100}, centred on 150.
          // The draws of up to 3 shift the left edge and the height, so the rectangles do not nest
          // exactly.
          r = {150 - half - uniform(0, 3), 150 - half, 2 * half, 2 * half + uniform(0, 3)};
          if (uniform(0, 3) == 0) r.y += uniform(200, 400); // now and then a second cluster
          break;
        }
        }
        reference_merge(expected, r, c.slack);
        merger.add(rects, r, c.slack);
        // Stops at the first difference, because every later step would start from lists that
        // already disagree.
        ASSERT_EQ(rects, expected) << c.name << ", seed " << seed << ", rectangle " << i;
        if (uniform(0, 60) == 0 && rects.size() > 1) {
          // The list changed outside the merger: one rectangle dropped, or
          // another list of the same size in other storage, one rectangle
          // moved.
          const auto at = static_cast<std::ptrdiff_t>(uniform(0, static_cast<int>(rects.size()) - 1));
          if (uniform(0, 1) == 0) {
            // The same entry leaves both lists, so the scan stays a valid reference. The merger
            // gets no notice and must detect the change at the next add.
            rects.erase(rects.begin() + at);
            expected.erase(expected.begin() + at);
          } else {
            std::vector<rect_di> other;
            // The reserved room is enough for the assignment, so the copy stays in this buffer and
            // the swap hands it to rects. The number of entries is unchanged, so a comparison of
            // sizes would miss the change.
            other.reserve(rects.size() + 7);
            other = rects;
            other[at].x += 1000;
            expected[at].x += 1000;
            rects.swap(other);
          }
        }
      }
    }
  }
}

TEST(SelectionHighlightTest, OnlyTheHighlightShapeGrows) {
  RenderPack pack;
  pack.clear();
  // Read before the push, the size is the index that the shape is about to get.
  const std::size_t index = pack.currentCommands().size();
  pack.push(DrawShape{{}, 2.0, std::nullopt, std::nullopt});
  HighlightMerger merger;
  add_selection_highlight(pack, index, merger, {1, 2, 3, 4}, 0);
  ASSERT_EQ(std::get<DrawShape>(pack.currentCommands()[index]).rects, (std::vector<rect_di>{{1, 2, 3, 4}}));
  // Another command at the index (the shape was replaced) is left alone.
  pack.currentCommands()[index] = DrawRectangle{{0, 0, 1, 1}, std::nullopt, std::nullopt};
  add_selection_highlight(pack, index, merger, {1, 2, 3, 4}, 0);
  EXPECT_TRUE(std::holds_alternative<DrawRectangle>(pack.currentCommands()[index]));
  // The list ends right after index, so index + 5 lies past its end and must throw rather than be
  // skipped like a command of another kind.
  EXPECT_THROW(add_selection_highlight(pack, index + 5, merger, {1, 2, 3, 4}, 0), std::out_of_range);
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
    // The return value of box_selected_state, that is, how the bar is to be drawn.
    bool drawnSelected;
    // Whether exactly one SelectActivity action is collected. A bar that ends up unselected adds
    // none, so deselection shows by absence.
    bool reported;
  };
  // Inside the box Control inverts the state, and otherwise the bar becomes selected. Outside it
  // Shift or Control keeps the state, and without either the bar is dropped.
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
    // Both ends get the same x, so a bar lies wholly inside or wholly outside the box, and 10 to
    // 20 falls within its height.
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
  // The same actions object went through both calls above, so one check covers them.
  EXPECT_TRUE(actions.empty());
}

} // namespace
} // namespace tvx::render
