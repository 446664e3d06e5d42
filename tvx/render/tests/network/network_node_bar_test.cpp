/*
 * Plays mouse input frame by frame against the bars of a small network of three activities and
 * checks the actions that come back. Each frame draws the bars with the current selection, and the
 * selection actions it reports are then applied, so their effect is seen by the next frame. The
 * state of a drag lives in the driver's pack between frames, which is why a test presses, moves
 * and releases in separate frames on one driver. Lines are 0-based in the model and in mouse
 * positions, but 1-based in the edits reported on release. Animations read a clock that stands
 * still until a test moves it.
 */
#include "tvx/render/network/network_node_bar.hpp"

#include "network/network_model_fixture.hpp"
#include "scene_testing/actions_of.hpp"
#include "scene_testing/frame_driver.hpp"

#include "tvx/render/animation/steady_clock.hpp"
#include "tvx/render/diagram/gantt_item_ids.hpp"
#include "tvx/render/interaction/interaction.hpp"

#include <gtest/gtest.h>

#include <set>
#include <variant>

namespace tvx::render {
namespace {

using testing::actions_of;
using testing::FrameInput;

// The button is held in this frame. After a frame without the button it is a press; after another
// such frame it continues the drag.
FrameInput down(point_di at, bool control = false, bool shift = false) {
  FrameInput input{at};
  input.left = true;
  input.control = control;
  input.shift = shift;
  return input;
}

// The button isn't held. After a down frame this is the release.
FrameInput up(point_di at) { return FrameInput{at}; }

// The window's side: selection changes applied after each frame.
void apply_selection(const UIActions& actions, std::set<const Activity*>& selection) {
  // Actions are applied in the order reported, which matters for a press that replaces the
  // selection: with b selected, Clear, Select a, Focus a leaves just a. Applying Clear last would
  // leave nothing.
  for (const UIAction& action : actions) {
    if (std::holds_alternative<ClearSelection>(action)) selection.clear();
    if (const auto* select = std::get_if<SelectActivity>(&action)) selection.insert(select->activity.activity);
    if (const auto* focus = std::get_if<FocusActivity>(&action)) selection.insert(focus->activity.activity);
    if (const auto* deselect = std::get_if<DeselectActivity>(&action)) selection.erase(deselect->activity.activity);
  }
}

class NetworkNodeBarTest : public testing::NetworkModelFixture {
protected:
  NetworkNodeBarTest() {
    // The callback holds this fixture's address, so the destructor has to take it out again.
    set_animation_time_source([this] { return now; });
    a = add(root, "A", 1, 5, 1);
    b = add(root, "B", 3, 8, 2);
    c = add(root, "C", 2, 4, 3);
    model = build();
  }
  ~NetworkNodeBarTest() override { set_animation_time_source({}); }

  // Every bar of every node, as the network diagram draws them.
  void scene(RenderPack& pack, UIActions& actions) {
    // Draws the nodes of the root group alone, which is enough because the fixture adds its
    // activities there.
    for (const NetworkNode& node : model.root.nodes) {
      DrawnLabelList labels;
      for (const NetworkNodeBar& bar : node.bars) {
        draw_network_bar({bar, *node.activity, *storepoint, project, layout, node.line, scale, pane, box,
                          selection.contains(node.activity), labels, actions, pack, model, {}});
      }
    }
  }

  UIActions frame(FrameInput input) {
    UIActions actions = driver.frame(input, [this](RenderPack& pack, UIActions& out) { scene(pack, out); });
    // Applied after drawing, so the drawing of this frame still saw the selection from before the
    // press.
    apply_selection(actions, selection);
    return actions;
  }

  // A point on the bar of an activity drawn from day `day` of March, on the
  // given 0-based line.
  point_di on(int dayOfMarch, std::int32_t line) const {
    // The small offset to the right puts the point inside the bar instead of on its left edge.
    return {scale.toX(march(dayOfMarch)) + 2, model.lineCentre(line)};
  }

  // Has to combine the same parts as the drawing code does for its handle, since the result is
  // compared with the driver's active id.
  std::uint64_t handle(const Activity* activity) const {
    return make_id(diagram_activity_id(activity->getUuid(), "Remaining"), "bar_handle");
  }

  // Null when no payload is active or it is of another kind. The pointer leads into the pack, so
  // the tests fetch it again after each frame.
  const NetworkLineDrag* drag() {
    const auto& payload = driver.pack().active.payload;
    return payload ? std::get_if<NetworkLineDrag>(&*payload) : nullptr;
  }

  std::int64_t now = 0;
  const Activity* a = nullptr;
  const Activity* b = nullptr;
  const Activity* c = nullptr;
  NetworkModel model;
  testing::FrameDriver driver;
  Pane pane{"network_diagram", {0, 0, 600, 400}, {0, 0}};
  TimeScale scale{march(1), 10.0};
  std::optional<BoxSelection> box;
  std::set<const Activity*> selection;
};

TEST_F(NetworkNodeBarTest, HoverShowsTheNorthSouthCursor) {
  const UIActions actions = frame({on(1, 0)});
  EXPECT_EQ(actions_of<MouseCursor>(actions), std::vector<MouseCursor>{MouseCursor::SizeNS});
  EXPECT_EQ(driver.activeId(), 0U);
  // A point away from the bars reports no action, not even a cursor.
  EXPECT_TRUE(frame({{590, 390}}).empty());
}

TEST_F(NetworkNodeBarTest, DraggingAnUnselectedBarTwoLinesDownMovesIt) {
  UIActions pressed = frame(down(on(1, 0)));
  // The selection is replaced; the pressed bar leads the drag.
  ASSERT_EQ(pressed.size(), 4U);
  EXPECT_TRUE(std::holds_alternative<ClearSelection>(pressed[0]));
  EXPECT_TRUE(std::holds_alternative<SelectActivity>(pressed[1]));
  EXPECT_TRUE(std::holds_alternative<FocusActivity>(pressed[2]));
  EXPECT_TRUE(std::holds_alternative<MouseCursor>(pressed[3]));
  EXPECT_EQ(std::get<FocusActivity>(pressed[2]).activity.activity, a);
  EXPECT_EQ(driver.activeId(), handle(a));
  ASSERT_TRUE(drag());
  EXPECT_TRUE(drag()->replacing);
  EXPECT_EQ(drag()->pressLine, 0);

  const UIActions moving = frame(down(on(1, 2)));
  EXPECT_EQ(actions_of<MouseCursor>(moving), std::vector<MouseCursor>{MouseCursor::SizeNS});
  EXPECT_EQ(actions_of<RefreshForAnimation>(moving).size(), 1U);
  ASSERT_TRUE(drag());
  ASSERT_EQ(drag()->positions.size(), 1U);
  const NetworkLineDrag::Position& position = drag()->positions.begin()->second;
  // The final value is the target of the animation, so the check holds however far the bar has
  // moved. The bar is 20 high, hence the bottom 20 below the top.
  EXPECT_EQ(position.top.finalValue(), model.barTop(1, 20, 2));
  EXPECT_EQ(position.bottom.finalValue(), model.barTop(1, 20, 2) + 20);

  now += 400'000'000; // the animation has ended
  const UIActions settled = frame(down(on(1, 2)));
  EXPECT_TRUE(actions_of<RefreshForAnimation>(settled).empty());

  const UIActions released = frame(up(on(1, 2)));
  const auto edits = actions_of<EditActivityNetworkLines>(released);
  ASSERT_EQ(edits.size(), 1U);
  EXPECT_EQ(edits[0].entries, (std::vector<std::pair<std::int32_t, boost::uuids::uuid>>{{3, a->getUuid()}}));
  EXPECT_EQ(driver.activeId(), 0U);
}

TEST_F(NetworkNodeBarTest, ASelectedGroupMovesTogether) {
  // The pressed bar b is already selected, so the press keeps the selection and the drag takes
  // both bars along.
  selection = {a, b};
  const UIActions pressed = frame(down(on(3, 1)));
  EXPECT_TRUE(pressed.empty() || actions_of<ClearSelection>(pressed).empty());
  ASSERT_TRUE(drag());
  EXPECT_FALSE(drag()->replacing);
  frame(down(on(3, 2)));
  ASSERT_TRUE(drag());
  EXPECT_EQ(drag()->positions.size(), 2U);
  EXPECT_EQ(drag()->activities, (std::set<boost::uuids::uuid>{a->getUuid(), b->getUuid()}));
  const auto edits = actions_of<EditActivityNetworkLines>(frame(up(on(3, 2))));
  ASSERT_EQ(edits.size(), 1U);
  // The pointer moves one line down, and so does each bar: a from 1 to 2, b from 2 to 3.
  std::vector<std::pair<std::int32_t, boost::uuids::uuid>> expected{{2, a->getUuid()}, {3, b->getUuid()}};
  // The entries are expected in order of uuid, not of line, so the expectation is swapped when b
  // has the smaller uuid.
  if (b->getUuid() < a->getUuid()) std::swap(expected[0], expected[1]);
  EXPECT_EQ(edits[0].entries, expected);
  EXPECT_EQ(selection, (std::set<const Activity*>{a, b}));
}

TEST_F(NetworkNodeBarTest, ControlTogglesAndShiftExtendsWithoutReplacing) {
  selection = {a};
  const UIActions toggled = frame(down(on(3, 1), true));
  EXPECT_EQ(actions_of<SelectActivity>(toggled).size(), 1U);
  EXPECT_TRUE(actions_of<ClearSelection>(toggled).empty());
  frame(up(on(3, 1)));
  EXPECT_EQ(selection, (std::set<const Activity*>{a, b}));

  // The same press as before, but b is selected by now, so control takes it out.
  const UIActions deselected = frame(down(on(3, 1), true));
  EXPECT_EQ(actions_of<DeselectActivity>(deselected).size(), 1U);
  frame(up(on(3, 1)));
  EXPECT_EQ(selection, (std::set<const Activity*>{a}));

  const UIActions extended = frame(down(on(2, 2), false, true));
  EXPECT_TRUE(actions_of<ClearSelection>(extended).empty());
  EXPECT_EQ(actions_of<SelectActivity>(extended).size(), 1U);
  ASSERT_TRUE(drag());
  EXPECT_FALSE(drag()->replacing);
}

TEST_F(NetworkNodeBarTest, UpwardPastTheFirstLineStopsAtLineOne) {
  frame(down(on(3, 1)));
  const double aboveAll = model.lineTop(0) - 30;
  frame(down({on(3, 1).x, aboveAll}));
  ASSERT_TRUE(drag());
  EXPECT_EQ(drag()->positions.begin()->second.top.finalValue(), model.barTop(1, 20, 0));
  const auto edits = actions_of<EditActivityNetworkLines>(frame(up({on(3, 1).x, aboveAll})));
  ASSERT_EQ(edits.size(), 1U);
  EXPECT_EQ(edits[0].entries, (std::vector<std::pair<std::int32_t, boost::uuids::uuid>>{{1, b->getUuid()}}));
}

TEST_F(NetworkNodeBarTest, ReleasingOnThePressLineMovesNothing) {
  frame(down(on(1, 0)));
  frame(down(on(4, 0)));
  const UIActions released = frame(up(on(4, 0)));
  EXPECT_TRUE(actions_of<EditActivityNetworkLines>(released).empty());
  EXPECT_EQ(driver.activeId(), 0U);
}

TEST_F(NetworkNodeBarTest, ABarWithOnlyAStartIsASquareHandle) {
  // Calls the handle function directly instead of playing a frame, so the mouse state is set in
  // the pack by hand.
  RenderPack& pack = driver.pack();
  UIActions actions;
  Bar bar = testing::current_bar("Start", 1, 20);
  const double centre = model.lineCentre(0);
  const auto hover = [&](double x) {
    // Clears the hot item left by the previous probe, so each position is judged by itself.
    pack.hot = 0;
    pack.mouse.position = {x, centre + 9};
    pack.mouse.hasPosition = true;
    actions.clear();
    network_bar_handle({100.0, std::nullopt, model.lineTop(0), model.lineBottom(0), 0, *a, bar, true, false, pane,
                        actions, pack, layout, model});
    return !actions.empty();
  };
  // With a height of 20 the square reaches 10 to either side of the start at 100: 91 and 110 hit,
  // 111 and 89 miss. The pointer is 9 below the centre, still within the half height.
  EXPECT_TRUE(hover(91));
  EXPECT_TRUE(hover(110));
  EXPECT_FALSE(hover(111));
  EXPECT_FALSE(hover(89));
  // Bars of another storepoint are no handles.
  actions.clear();
  network_bar_handle({100.0, std::nullopt, model.lineTop(0), model.lineBottom(0), 0, *a, bar, false, false, pane,
                      actions, pack, layout, model});
  EXPECT_TRUE(actions.empty());
}

} // namespace
} // namespace tvx::render
