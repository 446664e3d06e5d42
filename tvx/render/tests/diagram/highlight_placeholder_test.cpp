/*
 * Checks the two steps of drawing a highlight whose rectangles are not yet known when its place in
 * the drawing order comes. An empty shape is pushed first and its index kept, rectangles are added
 * to it later, and a final fix-up adjusts them to the view. The index must still point into the
 * same command list at that time, so clearing the pack makes it stale.
 */
#include "tvx/render/diagram/highlight_placeholder.hpp"

#include "scene_testing/fake_platform_specifics.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace tvx::render {
namespace {

class HighlightPlaceholderTest : public ::testing::Test {
protected:
  HighlightPlaceholderTest() {
    pack.platform = testing::make_fake_platform();
    pack.clear();
  }

  // Throws if the index is out of range or holds another kind of command, so a wrong index fails
  // the test at once.
  DrawShape& shape(std::size_t index) { return std::get<DrawShape>(pack.currentCommands().at(index)); }

  RenderPack pack;
  // The visible content span is 200 .. 600, so slivers reach to 207 and 593.
  const Pane pane{"gantt_diagram", {100, 20, 400, 300}, {200, 0}};
};

TEST_F(HighlightPlaceholderTest, TheShapeStartsEmptyInTheHighlightColour) {
  const std::size_t index = push_highlight_placeholder(pack, 0.2f);
  const DrawShape& pushed = shape(index);
  EXPECT_TRUE(pushed.rects.empty());
  EXPECT_EQ(pushed.radius, 2.0);
  EXPECT_EQ(pushed.pen, (Pen{pack.platform->highlightColor, 1.0, 0, 0}));
  // The given opacity replaces the alpha of the fill only; the outline keeps the platform's colour
  // unchanged.
  Color fill = pack.platform->highlightColor;
  fill.alpha = 0.2f;
  EXPECT_EQ(pushed.fill, Brush{SolidBrush{fill}});
}

TEST_F(HighlightPlaceholderTest, RectanglesBeyondTheViewBecomeSliversReachingSevenPixelsIn) {
  struct Case {
    const char* name;
    rect_di before;
    rect_di after;
  };
  // The far edge stays put and the near one is moved 7 px into the view. On the left 50 + 157 =
  // 207; on the right the edge at 740 stays and x becomes 593. A box ending at 206.5 is widened by
  // half a pixel, while one ending at 250 already reaches in.
  const Case cases[] = {
      {"left of the view", {50, 10, 40, 20}, {50, 10, 157, 20}},
      {"right of the view", {700, 10, 40, 20}, {593, 10, 147, 20}},
      {"reaching into the view from the left", {150, 10, 100, 20}, {150, 10, 100, 20}},
      {"inside the view", {300, 10, 40, 20}, {300, 10, 40, 20}},
      {"ending just short of the inset", {150, 10, 56.5, 20}, {150, 10, 57, 20}},
  };
  for (const Case& c : cases) {
    pack.clear();
    const std::size_t index = push_highlight_placeholder(pack, 0.1f);
    shape(index).rects.push_back(c.before);
    fix_up_highlight(pack, index, false, pane);
    ASSERT_EQ(shape(index).rects.size(), 1u) << c.name;
    EXPECT_EQ(shape(index).rects[0], c.after) << c.name;
  }
}

// One box is in view and one is left of it, so the drag flag must drop both before any sliver is
// made.
TEST_F(HighlightPlaceholderTest, ABoxBeingDraggedEmptiesTheHighlight) {
  const std::size_t index = push_highlight_placeholder(pack, 0.1f);
  shape(index).rects = {{300, 10, 40, 20}, {50, 40, 10, 20}};
  fix_up_highlight(pack, index, true, pane);
  EXPECT_TRUE(shape(index).rects.empty());
}

TEST_F(HighlightPlaceholderTest, AnIndexBeyondTheListIsAProgrammingError) {
  const std::size_t index = push_highlight_placeholder(pack, 0.1f);
  EXPECT_THROW(fix_up_highlight(pack, index + 5, false, pane), std::out_of_range);
  // Another command at the index is left alone.
  pack.push(DrawRectangle{{0, 0, 1, 1}, std::nullopt, std::nullopt});
  EXPECT_NO_THROW(fix_up_highlight(pack, index + 1, true, pane));
}

} // namespace
} // namespace tvx::render
