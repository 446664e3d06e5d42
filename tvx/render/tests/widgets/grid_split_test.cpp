#include "tvx/render/widgets/grid_split.hpp"

#include "scene_testing/display_list_dump.hpp"
#include "scene_testing/frame_driver.hpp"

#include <gtest/gtest.h>

namespace tvx::render {
namespace {

using testing::FrameDriver;
using testing::FrameInput;

const rect_di area{0, 0, 400, 300};

class GridSplitTest : public ::testing::Test {
protected:
  // One frame of the split at the layer above the panes, as the windows call
  // it; the positions come back for the next frame.
  void frame(const FrameInput& input) {
    cursor.reset();
    driver.frame(input, [&](RenderPack& pack, UIActions&) {
      pack.raiseLayer();
      splits = grid_split(area, splits, 4, "main_splitter", cursor, pack);
      pack.lowerLayer();
    });
  }

  // The split's commands: the root group's layer 1.
  std::string drawn() const {
    const auto& end = std::get<EndGroup>(driver.commands().back());
    return end.group->layers.empty() ? std::string() : testing::dump_display_list(end.group->layers[0]);
  }

  FrameDriver driver;
  GridSplit splits{{100}, {250}};
  std::optional<MouseCursor> cursor;
};

TEST_F(GridSplitTest, NoPositionsPushOnlyTheScopes) {
  splits = {};
  frame({{10, 10}});
  EXPECT_EQ(drawn(), "BeginClip (0, 0, 400, 300) \"grid_split_clipping\"\n"
                     "BeginTranslate (0, 0) \"grid_split_translation\"\n"
                     "EndTranslate \"grid_split_translation\"\n"
                     "EndClip \"grid_split_clipping\"\n");
  EXPECT_EQ(splits, GridSplit{});
  EXPECT_FALSE(cursor);
}

TEST_F(GridSplitTest, TheHoverBandIsInclusive) {
  frame({{10, 98}});
  EXPECT_EQ(cursor, MouseCursor::SizeNS);
  EXPECT_NE(drawn().find("Line (0, 100) (400, 100) pen(rgba(0, 0, 0, 1), 4"), std::string::npos);
  frame({{10, 97.99}});
  EXPECT_FALSE(cursor);
  frame({{252, 10}});
  EXPECT_EQ(cursor, MouseCursor::SizeWE);
}

TEST_F(GridSplitTest, ADragFollowsTheMouseOneFrameBehind) {
  frame({{10, 100}, true, true});
  const std::uint64_t pressed = driver.activeId();
  EXPECT_NE(pressed, 0u);
  frame({{10, 200}, true, true});
  EXPECT_EQ(splits.rows[0], 200);
  // Drawn where it stood at the start of the frame, in the dragged colour.
  EXPECT_NE(drawn().find("Line (0, 100) (400, 100) pen(rgba(0, 0.467, 0.832, 1), 4"), std::string::npos);
  frame({{10, 200}});
  EXPECT_EQ(driver.activeId(), 0u);
  EXPECT_EQ(splits.rows[0], 200);
  // Still hovered after the release: the hover colour again.
  EXPECT_NE(drawn().find("Line (0, 200) (400, 200) pen(rgba(0, 0, 0, 1), 4"), std::string::npos);
  frame({{10, 50}});
  EXPECT_EQ(drawn().find("Line"), std::string::npos);
}

TEST_F(GridSplitTest, AnotherActiveItemBlocksHoverAndDrag) {
  driver.pack().active.id = 12345;
  driver.pack().active.button = ActiveButton::Left;
  frame({{10, 100}, true, true});
  EXPECT_FALSE(cursor);
  EXPECT_EQ(driver.activeId(), 12345u);
  EXPECT_EQ(drawn().find("Line"), std::string::npos);
  EXPECT_EQ(splits.rows[0], 100);
}

} // namespace
} // namespace tvx::render
