/*
 * Checks where the tool tip puts its box and pointer around a target, how it switches to another
 * placement when the wanted one does not fit, and how text sets its size. Each test draws into a
 * cleared pack through drawn() and compares the dumped outline path and text box, or expects
 * neither.
 */
#include "tvx/render/widgets/tooltip.hpp"

#include "scene_testing/display_list_dump.hpp"
#include "scene_testing/fake_platform_specifics.hpp"

#include <gtest/gtest.h>

namespace tvx::render {
namespace {

class TooltipTest : public ::testing::Test {
protected:
  TooltipTest() { pack.platform = testing::make_fake_platform(); }

  // The commands the tool tip put on the layer above: path, then text box.
  std::vector<std::string> drawn(std::string text, const rect_di& target, TooltipPlacement placement,
                                 const Pane& in = {"pane", {0, 0, 400, 400}, {0, 0}}) {
    pack.clear();
    tooltip(std::move(text), target, in, pack, placement);
    // The layers are read from the group in the closing EndGroup command, so the root has to be
    // ended first.
    pack.endRoot();
    const auto& end = std::get<EndGroup>(pack.rootList().back());
    std::vector<std::string> lines;
    if (!end.group->layers.empty()) {
      for (const DrawCommand& command : end.group->layers[0]) {
        lines.push_back(testing::dump_command(command));
      }
    }
    return lines;
  }

  RenderPack pack;
};

// "abc" needs 3 x 6 + 4 = 22 by 13 + 2 = 15, centred on x 200. The outline keeps 8 pixels around
// the text and ends at y 195, leaving 5 for the pointer down to the target.
TEST_F(TooltipTest, AbovePointsDownAtThePoint) {
  const auto lines = drawn("abc", {200, 200, 0, 0}, TooltipPlacement::Above);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Path [arc (184, 167) r 3 3.142..4.712; arc (216, 167) r 3 4.712..6.283; "
                      "arc (216, 192) r 3 0..1.571; line (205, 195); line (200, 200); line (195, 195); "
                      "arc (184, 192) r 3 1.571..3.142; close] pen(rgba(1, 1, 1, 1), 1, style 0, aa 0) "
                      "solid(rgba(0.2, 0.2, 0.2, 1))");
  EXPECT_EQ(lines[1].substr(0, 37), "TextBox (189, 172, 22, 15) v0 h0 \"abc");
}

TEST_F(TooltipTest, EveryPlacementPutsThePointerTipOnThePoint) {
  // Runs through the enum values 0 to 7 by cast. The target has no size, so each tip must land on
  // the same point.
  for (std::int32_t placement = 0; placement < 8; ++placement) {
    const auto lines = drawn("tip", {200, 200, 0, 0}, static_cast<TooltipPlacement>(placement));
    ASSERT_EQ(lines.size(), 2u) << placement;
    EXPECT_NE(lines[0].find("line (200, 200)"), std::string::npos) << placement << ": " << lines[0];
  }
}

// Above needs 31 pixels for the box and 5 for the pointer, but only 5 are free. Below, the text
// starts at 5 + 5 + 8 = 18.
TEST_F(TooltipTest, FallsBackBelowNearTheTop) {
  const auto lines = drawn("abc", {100, 5, 0, 0}, TooltipPlacement::Above);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("line (100, 5)"), std::string::npos);
  EXPECT_EQ(lines[1].substr(0, 26), "TextBox (89, 18, 22, 15) v");
}

// The outline for "abc" is 22 + 16 = 38 wide, more than the pane's 30, so no placement can help.
TEST_F(TooltipTest, NothingWhenNoPlacementFits) {
  EXPECT_TRUE(drawn("abc", {10, 10, 0, 0}, TooltipPlacement::Above, {"tiny", {0, 0, 30, 30}, {0, 0}}).empty());
}

TEST_F(TooltipTest, SizesFromTheWidestLine) {
  // The empty line in the middle adds no height: the text has four lines, and three are counted.
  const auto lines = drawn("abcde\nabcdefgh\n\nabcdef", {200, 200, 0, 0}, TooltipPlacement::Below);
  ASSERT_EQ(lines.size(), 2u);
  // Widest 8 x 6 + 4; three lines x 13 + 2.
  EXPECT_EQ(lines[1].substr(0, 27), "TextBox (174, 213, 52, 41) ");
  // An empty text still draws a tool tip, with just the 4 by 2 allowance as its text box.
  const auto empty = drawn("", {200, 200, 0, 0}, TooltipPlacement::Below);
  ASSERT_EQ(empty.size(), 2u);
  EXPECT_EQ(empty[1].substr(0, 26), "TextBox (198, 213, 4, 2) v");
}

} // namespace
} // namespace tvx::render
