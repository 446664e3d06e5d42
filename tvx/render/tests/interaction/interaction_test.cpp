/*
 * Checks hovering, pressing, clicking and popups where items are tested anew in each frame and
 * only the render pack carries state between frames. Hot is the item under the mouse, active the
 * press or popup in progress. A click needs a press in one frame and a release in a later one, so
 * the frames of a test must run in order on one driver.
 */
#include "tvx/render/interaction/interaction.hpp"

#include "scene_testing/frame_driver.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tvx::render {
namespace {

using testing::FrameDriver;
using testing::FrameInput;

const Pane window_pane{"window", {0, 0, 200, 100}, {0, 0}};

TEST(InteractionTest, MakeIdIsStableAndSensitiveToEveryCharacter) {
  EXPECT_EQ(make_id(0, "start_handle"), make_id(0, "start_handle"));
  EXPECT_NE(make_id(0, "start_handle"), make_id(0, "start_handlf"));
  EXPECT_NE(make_id(1, "start_handle"), make_id(0, "start_handle"));
  // Pins the formula: the hash of the text is hashed again as a number and then combined with the
  // seed.
  EXPECT_EQ(make_id(7, "x"), hash_combine(7, fnv1a_u64(fnv1a_text("x"))));
}

// Two overlapping items, tested in drawing order; B is drawn over A.
struct TwoItems {
  static constexpr std::uint64_t a = 101;
  static constexpr std::uint64_t b = 202;
  std::vector<std::uint64_t> clicks;

  void operator()(RenderPack& pack, UIActions&) {
    // A covers x 0 to 60 and B 40 to 100. The list order is the order of testing, so B comes last
    // and wins between 40 and 60.
    for (const auto& [id, r] : {std::pair{a, rect_di{0, 0, 60, 50}}, std::pair{b, rect_di{40, 0, 60, 50}}}) {
      if (clickedRect(id, r, window_pane, pack)) {
        clicks.push_back(id);
      }
    }
  }
};

struct FrameRow {
  FrameInput input;
  std::uint64_t hot;
  std::uint64_t active;
  std::vector<std::uint64_t> clicks;
};

// One driver serves all rows, so a row's result depends on the rows before it, while clicks are
// cleared for each. std::ref makes the clicks land in this object even if the callable is copied.
void run_frames(const std::vector<FrameRow>& rows) {
  FrameDriver driver;
  TwoItems items;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    items.clicks.clear();
    driver.frame(rows[i].input, std::ref(items));
    EXPECT_EQ(driver.hot(), rows[i].hot) << "frame " << i;
    EXPECT_EQ(driver.activeId(), rows[i].active) << "frame " << i;
    EXPECT_EQ(items.clicks, rows[i].clicks) << "frame " << i;
  }
}

// A press has an id derived from the item's, so active is compared with these, while hot and the
// clicks use the item's own id.
const std::uint64_t press_a = make_id(TwoItems::a, "left_clicked");
const std::uint64_t press_b = make_id(TwoItems::b, "left_clicked");

TEST(InteractionTest, TheItemTestedLastIsHot) {
  run_frames({
      {{{20, 10}}, TwoItems::a, 0, {}},
      {{{50, 10}}, TwoItems::b, 0, {}},
      {{{90, 10}}, TwoItems::b, 0, {}},
      {{{150, 10}}, 0, 0, {}},
      {{{50, 10}, false}, 0, 0, {}},
  });
}

// The click comes in the frame of the release, at whose end active is already 0, and the next
// frame does not repeat it.
TEST(InteractionTest, PressAndReleaseOverTheSameItemClicksOnce) {
  run_frames({
      {{{90, 10}}, TwoItems::b, 0, {}},
      {{{90, 10}, true, true}, TwoItems::b, press_b, {}},
      {{{95, 12}, true, true}, TwoItems::b, press_b, {}},
      {{{95, 12}}, TwoItems::b, 0, {TwoItems::b}},
      {{{95, 12}}, TwoItems::b, 0, {}},
  });
}

// B gets no click because the press belongs to A, and A gets none because the mouse has left it.
TEST(InteractionTest, ReleasingOverAnotherItemClicksNothing) {
  run_frames({
      {{{20, 10}, true, true}, TwoItems::a, press_a, {}},
      {{{90, 10}, true, true}, TwoItems::b, press_a, {}},
      {{{90, 10}}, TwoItems::b, 0, {}},
  });
}

TEST(InteractionTest, HoldingTheButtonDoesNotPressAgain) {
  run_frames({
      {{{150, 10}, true, true}, 0, 0, {}},
      // Moving onto B with the button held: nothing active, so B is pressed
      // now, in the first frame the button is seen held over it.
      {{{90, 10}, true, true}, TwoItems::b, press_b, {}},
      {{{20, 10}, true, true}, TwoItems::a, press_b, {}},
  });
}

TEST(InteractionTest, APressOfTheSameGroupIsTakenOverOnlyInItsFrame) {
  FrameDriver driver;
  std::vector<std::uint64_t> pressed;
  const auto scene = [&](std::initializer_list<std::uint64_t> ids) {
    // Copying an initializer_list does not copy its elements, which last only until the end of the
    // full expression. The result of scene({...}) therefore goes straight into frame() and must
    // not be kept in a variable.
    return [&pressed, ids](RenderPack& pack, UIActions&) {
      for (const std::uint64_t id : ids) {
        if (press(id, pack, "bar_handle", "bar_handle")) {
          pressed.push_back(id);
        }
      }
    };
  };
  driver.frame({{10, 10}, true, true}, scene({1, 2}));
  EXPECT_EQ(pressed, (std::vector<std::uint64_t>{1, 2}));
  EXPECT_EQ(driver.activeId(), 2u);
  EXPECT_TRUE(pressedThisFrame("bar_handle", driver.pack()));
  // Id 3 names the same group but comes a frame later, so its press is refused and 2 stays active.
  driver.frame({{10, 10}, true, true}, scene({3}));
  EXPECT_EQ(pressed, (std::vector<std::uint64_t>{1, 2}));
  EXPECT_FALSE(pressedThisFrame("bar_handle", driver.pack()));
  EXPECT_EQ(driver.activeId(), 2u);
  EXPECT_TRUE(isPressed(2, driver.pack()));
  // The release has to be read during this frame, because active is 0 once it ends.
  driver.frame({{10, 10}}, [](RenderPack& pack, UIActions&) {
    const std::optional<Active> release = released(2, pack);
    ASSERT_TRUE(release);
    EXPECT_EQ(release->group, "bar_handle");
    EXPECT_EQ(release->pressPosition, (point_di{10, 10}));
  });
  EXPECT_EQ(driver.activeId(), 0u);
}

TEST(InteractionTest, CaptureKeepsHoverOutsideThePane) {
  FrameDriver driver;
  const Pane small{"small", {0, 0, 50, 50}, {0, 0}};
  const rect_di item{0, 0, 500, 500};
  bool wasHovered = false;
  const auto scene = [&](RenderPack& pack, UIActions&) { wasHovered = hovered(9, item, small, pack); };
  driver.frame({{100, 100}}, scene);
  EXPECT_FALSE(wasHovered);
  driver.pack().active.id = 9;
  driver.pack().active.button = ActiveButton::Left;
  // The capture matches the pane's name, so the item stays hovered at (100, 100), outside the 50 x
  // 50 pane. The next frame holds the button down to keep this press alive.
  driver.pack().active.capture = "small";
  driver.frame({{100, 100}, true, true}, scene);
  EXPECT_TRUE(wasHovered);
}

TEST(InteractionTest, HoverInPaneTestsContentCoordinates) {
  FrameDriver driver;
  const Pane scrolled{"scrolled", {100, 100, 100, 100}, {1000, 0}};
  bool wasHovered = false;
  driver.frame({{150, 150}}, [&](RenderPack& pack, UIActions&) {
    // The mouse in content coordinates is 150 - 100 + 1000 = 1050 across and 150 - 100 = 50 down,
    // inside 1040 to 1060 by 40 to 60.
    wasHovered = hoveredInPane(5, {1040, 40, 20, 20}, scrolled, pack);
  });
  EXPECT_TRUE(wasHovered);
  EXPECT_EQ(driver.hot(), 5u);
}

TEST(InteractionTest, ARightPressLastsWhileTheButtonIsHeld) {
  FrameDriver driver;
  driver.frame({{10, 10}, true, false, false, true}, [](RenderPack& pack, UIActions&) { pressRight(4, pack); });
  EXPECT_EQ(driver.activeId(), 4u);
  const auto nothing = [](RenderPack&, UIActions&) {};
  // No item asks for the press in this frame; the held button alone keeps it active.
  driver.frame({{10, 10}, true, false, false, true}, nothing);
  EXPECT_EQ(driver.activeId(), 4u);
  EXPECT_TRUE(isPressedRight(4, driver.pack()));
  driver.frame({{10, 10}}, nothing);
  EXPECT_EQ(driver.activeId(), 0u);
}

TEST(InteractionTest, DoubleClickFlagsLastOneFrame) {
  FrameDriver driver;
  std::vector<bool> seen;
  const auto scene = [&](RenderPack& pack, UIActions&) { seen.push_back(pack.mouse.leftDoubleClick); };
  FrameInput doubleClick{{10, 10}};
  doubleClick.leftDoubleClick = true;
  driver.frame(doubleClick, scene);
  EXPECT_FALSE(driver.pack().mouse.leftDoubleClick);
  EXPECT_EQ(seen, std::vector<bool>{true});
}

TEST(InteractionTest, TakePopupRestoresTheParent) {
  RenderPack pack;
  pack.clear();
  auto parent = std::make_shared<Active>();
  parent->id = 77;
  pack.active.id = 5;
  pack.active.button = ActiveButton::Popup;
  pack.active.parent = parent;
  // A different id gets nothing and leaves the popup in place, as the next call can still take it.
  EXPECT_FALSE(takePopup(6, pack));
  const std::optional<Active> popup = takePopup(5, pack);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->id, 5u);
  EXPECT_EQ(pack.active.id, 77u);
  pack.active = Active{};
  pack.active.id = 5;
  pack.active.button = ActiveButton::Left;
  // The id matches, but a Left press is not a popup.
  EXPECT_FALSE(takePopup(5, pack));
}

TEST(InteractionTest, AnOpenPopupSurvivesTheEndOfFrame) {
  RenderPack pack;
  pack.active.id = 5;
  pack.active.button = ActiveButton::Popup;
  // No button is set as held here, and the popup must stay active all the same.
  reset_released_press(pack);
  EXPECT_EQ(pack.active.id, 5u);
}

} // namespace
} // namespace tvx::render
