/*
 * Drives the button and the dropdown through simulated mouse frames and checks their return
 * values, their rectangles and the dumped drawing. Both widgets are called again in every frame,
 * and the driver's pack carries the active state between calls, so a click is a hover, a press and
 * a release in successive frames. The expected sizes rest on the fake font, which measures 6
 * pixels per byte and 13 per line.
 */
#include "tvx/render/widgets/button.hpp"

#include "scene_testing/display_list_dump.hpp"
#include "scene_testing/fake_platform_specifics.hpp"
#include "scene_testing/frame_driver.hpp"

#include <gtest/gtest.h>

#include <array>

namespace tvx::render {
namespace {

using testing::FrameDriver;
using testing::FrameInput;

// Placed at the window origin and not scrolled, so mouse positions and drawn coordinates are the
// same numbers.
const Pane pane{"fixed_gantt_diagram", {0, 0, 400, 300}, {0, 0}};
const Color fill{0.9f, 0.9f, 0.9f, 1.0f};
const Color ink{0.1f, 0.1f, 0.1f, 1.0f};

// The point given is the bottom right corner: 300 - 34 = 266 and 100 - 23 = 77. The text sits 5
// pixels inside on each side.
TEST(ButtonTest, LaysOutFromTheBottomRightCornerAndDrawsItsLabel) {
  FrameDriver driver;
  NativeFont font;
  rect_di placed;
  driver.frame({{0, 0}, false}, [&](RenderPack& pack, UIActions&) {
    button("Save", {300, 100}, pane, pack, fill, ink, font, &placed);
  });
  // 4 bytes x 6 + 10 wide, 13 + 10 high.
  EXPECT_EQ(placed, (rect_di{266, 77, 34, 23}));
  // The call leaves a non-zero handle in the caller's font variable.
  EXPECT_NE(font.handle, 0u);
  const std::string dump = testing::dump_display_list(driver.commands());
  EXPECT_NE(dump.find("BeginClip (0, 0, 400, 300) \"button_clipping\""), std::string::npos);
  EXPECT_NE(dump.find("TextBox (271, 82, 24, 13) v1 h1 \"Save\""), std::string::npos);
}

TEST(ButtonTest, ClicksOnceWhenReleasedOverItself) {
  FrameDriver driver;
  NativeFont font;
  int clicks = 0;
  const auto scene = [&](RenderPack& pack, UIActions&) {
    // Counts the frames in which the button reports a click, so a report repeated in a later frame
    // would show up.
    clicks += button("Clear", {300, 100}, pane, pack, fill, ink, font) ? 1 : 0;
  };
  const point_di over{280, 90};
  driver.frame({over}, scene);
  driver.frame({over, true, true}, scene);
  driver.frame({over, true, true}, scene);
  EXPECT_EQ(clicks, 0);
  driver.frame({over}, scene);
  EXPECT_EQ(clicks, 1);
  driver.frame({over}, scene);
  EXPECT_EQ(clicks, 1);
  // Pressed over it, released elsewhere: no click.
  driver.frame({over, true, true}, scene);
  driver.frame({{10, 10}, true, true}, scene);
  driver.frame({{10, 10}}, scene);
  driver.frame({over}, scene);
  EXPECT_EQ(clicks, 1);
}

class DropdownTest : public ::testing::Test {
protected:
  static constexpr std::array<std::string_view, 4> choices{"Show", "Show All", "Hide", "Highlight"};

  // The current index is passed in on every frame, and a choice comes back only in the frame that
  // makes it. chosen starts empty each time, so an old choice cannot carry over.
  std::optional<int> frame(const FrameInput& input, int index = 0, point_di at = {300, 100}) {
    std::optional<int> chosen;
    driver.frame(input, [&](RenderPack& pack, UIActions&) {
      chosen = dropdown(choices, index, at, pane, pack, fill, ink, font, &box);
    });
    return chosen;
  }

  std::string dump() const { return testing::dump_display_list(driver.commands()); }

  FrameDriver driver;
  NativeFont font;
  rect_di box;
};

// 7 is held to the last entry and -1 to the first. The box is as wide as the widest choice needs,
// 54 + 25 = 79, whichever entry is shown.
TEST_F(DropdownTest, ShowsTheClampedChoice) {
  frame({{0, 0}, false}, 7);
  EXPECT_NE(dump().find("\"Highlight\""), std::string::npos);
  frame({{0, 0}, false}, -1);
  // The closing quote in the pattern keeps "Show All" from matching.
  EXPECT_NE(dump().find("\"Show\""), std::string::npos);
  // Widest choice 9 x 6, plus margins and arrow.
  EXPECT_EQ(box, (rect_di{221, 77, 79, 23}));
}

TEST_F(DropdownTest, OpensOnAClickAndReturnsTheRowClicked) {
  const point_di over{280, 90};
  frame({over});
  frame({over, true, true});
  EXPECT_FALSE(frame({over}));
  // The open list holds the active state as Popup, which keeps it open across frames with no
  // button down.
  EXPECT_EQ(driver.pack().active.button, ActiveButton::Popup);
  EXPECT_NE(dump().find("list_clipping"), std::string::npos);
  // The list opens below: rows 17 high from y 100, right edge at 300.
  const point_di secondRow{280, 100 + 17 + 8};
  frame({secondRow});
  EXPECT_EQ(driver.pack().active.button, ActiveButton::Popup);
  frame({secondRow, true, true});
  EXPECT_EQ(driver.pack().active.button, ActiveButton::Popup);
  // The choice is made by the release over the row; the press before it leaves the list open.
  EXPECT_EQ(frame({secondRow}), 1);
  EXPECT_EQ(driver.activeId(), 0u);
  frame({secondRow});
  EXPECT_EQ(dump().find("list_clipping"), std::string::npos);
}

TEST_F(DropdownTest, APressOutsideClosesWithoutAChoice) {
  const point_di over{280, 90};
  frame({over});
  frame({over, true, true});
  frame({over});
  // Outside the list the press itself closes it, without waiting for the release.
  EXPECT_FALSE(frame({{20, 20}, true, true}));
  EXPECT_EQ(driver.activeId(), 0u);
  frame({{20, 20}});
  EXPECT_EQ(dump().find("list_clipping"), std::string::npos);
}

// The box spans y 267 to 290. Below it, four rows of 17 would end at 358, past the pane's 300, so
// the list goes above: 267 - 68 = 199.
TEST_F(DropdownTest, OpensAboveNearTheBottomOfThePane) {
  const point_di at{300, 290};
  const point_di over{280, 280};
  frame({over}, 0, at);
  frame({over, true, true}, 0, at);
  frame({over}, 0, at);
  // Four rows of 17 above the box top at 267.
  EXPECT_NE(dump().find("Rectangle (221, 199, 79, 68) no pen"), std::string::npos);
}

TEST_F(DropdownTest, TheHighlightFollowsTheMouseOverTheList) {
  const point_di over{280, 90};
  frame({over}, 2);
  frame({over, true, true}, 2);
  frame({over}, 2);
  // Mouse away from the list: the current choice (row 2 at y 134) is lit.
  frame({{20, 20}}, 2);
  // The height of 17 tells a lit row from the list's background, which is 68 high.
  EXPECT_NE(dump().find("Rectangle (221, 134, 79, 17) no pen solid"), std::string::npos);
  // Over row 0: that row is lit and row 2 is not.
  frame({{280, 105}}, 2);
  EXPECT_NE(dump().find("Rectangle (221, 100, 79, 17) no pen solid"), std::string::npos);
  EXPECT_EQ(dump().find("Rectangle (221, 134, 79, 17) no pen solid"), std::string::npos);
}

} // namespace
} // namespace tvx::render
