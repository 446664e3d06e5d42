/*
 * Checks how a render pack records a frame between clear and endRoot and when it hands the frame
 * out. Commands go to the root list or, above or below layer 0, to layers kept with their group.
 * The tests read the result as a text dump or by looking into the EndGroup commands, which give
 * access to those layers. Further tests cover unbalanced calls and the rule that a closed frame is
 * taken once.
 */
#include "tvx/render/display_list/render_pack.hpp"

#include "scene_testing/display_list_dump.hpp"

#include <gtest/gtest.h>

namespace tvx::render {
namespace {

using testing::dump_display_list;

// The x value serves as a label by which a line can be found again in the dump.
DrawCommand marker(double x) { return DrawLine{{x, 0}, {x, 1}, Pen{}}; }

TEST(RenderPackTest, AnEmptyFrameIsTheRootGroupAlone) {
  RenderPack pack;
  pack.clear();
  pack.endRoot();
  EXPECT_EQ(dump_display_list(pack.rootList()), "BeginGroup \"root\"\nEndGroup \"root\"\n");
  EXPECT_EQ(pack.frame(), 1u);
}

TEST(RenderPackTest, LayersStackWithinTheirGroup) {
  RenderPack pack;
  pack.clear();
  pack.raiseLayer();
  pack.push(marker(1)); // layer 1 of root, before any layer-0 command
  pack.lowerLayer();
  pack.push(marker(0));
  pack.raiseLayer();
  pack.raiseLayer();
  pack.raiseLayer();
  pack.push(marker(3)); // layer 3: layer 2 is created empty before it
  pack.lowerLayer();
  pack.lowerLayer();
  // The argument is the layer itself and not a step: one raise is still open here, so the current
  // layer is 1, yet the command lands in layer -1.
  pack.pushLayer(-1);
  pack.push(marker(-1));
  pack.pushLayer(-2);
  pack.push(marker(-2));
  pack.lowerLayer();
  pack.lowerLayer();
  pack.endRoot();

  const std::string pen = "pen(rgba(0, 0, 0, 1), 1, style 0, aa 0)";
  const auto line = [&](const char* x) { return std::string("Line (") + x + ", 0) (" + x + ", 1) " + pen + "\n"; };
  // Negative layers are listed ahead of the group's own commands and positive ones after its end,
  // whatever the order of the pushes.
  const std::string expected = "BeginGroup \"root\"\n"
                               "  layer -1:\n    " +
                               line("-1") + "  layer -2:\n    " + line("-2") + line("0") +
                               "EndGroup \"root\"\n"
                               "  layer 1:\n    " +
                               line("1") + "  layer 2:\n  layer 3:\n    " + line("3");
  EXPECT_EQ(dump_display_list(pack.rootList()), expected);
}

TEST(RenderPackTest, AGroupOpenedAtALayerReceivesItsOwnLayer) {
  RenderPack pack;
  pack.clear();
  pack.raiseLayer();
  pack.beginGroup("popup");
  pack.push(marker(5));
  pack.endGroup("popup");
  pack.lowerLayer();
  pack.endRoot();

  const CommandList& root = pack.rootList();
  // The list holds the begin and end of root and of popup. The popup's own commands stand here
  // although it was opened at layer 1, and only the marker went into a layer.
  ASSERT_EQ(root.size(), 4u);
  const auto& end = std::get<EndGroup>(root[2]);
  EXPECT_EQ(end.group->name, "popup");
  ASSERT_EQ(end.group->layers.size(), 1u);
  EXPECT_EQ(end.group->layers[0].size(), 1u);
  // The raised layer belongs to the group open at the push, so root gets none.
  EXPECT_TRUE(std::get<EndGroup>(root[3]).group->layers.empty());
}

TEST(RenderPackTest, PushOnTopGoesOneLayerUp) {
  RenderPack pack;
  pack.clear();
  // The raise lasts for this one command, since the next push lands in the root list again.
  pack.pushOnTop(marker(1));
  pack.push(marker(0));
  pack.endRoot();
  ASSERT_EQ(pack.rootList().size(), 3u);
  EXPECT_EQ(std::get<EndGroup>(pack.rootList()[2]).group->layers.at(0).size(), 1u);
}

TEST(RenderPackTest, ClearDiscardsAnUnbalancedFrameAndKeepsInteractionState) {
  RenderPack pack;
  pack.clear();
  pack.beginGroup("left open");
  pack.raiseLayer();
  pack.active.id = 42;
  pack.hot = 7;
  pack.clear();
  pack.push(marker(0));
  pack.endRoot();
  // Begin, marker and end: neither the open group nor the raised layer survives the second clear.
  EXPECT_EQ(pack.rootList().size(), 3u);
  EXPECT_EQ(pack.active.id, 42u);
  // Unlike the active id, the hot id starts over with each frame.
  EXPECT_EQ(pack.hot, 0u);
  EXPECT_EQ(pack.frame(), 2u);
}

TEST(RenderPackTest, AnUnbalancedCloseIsIgnored) {
  RenderPack pack;
  pack.endRoot(); // never cleared: nothing to close
  EXPECT_TRUE(pack.rootList().empty());
  pack.clear();
  pack.endRoot();
  pack.endRoot();
  EXPECT_EQ(pack.rootList().size(), 2u);
  // The frame was cleared without a number, and asking with 0 does not obtain it.
  EXPECT_EQ(pack.takeForExecution(0), nullptr);
}

TEST(RenderPackTest, AFrameIsExecutedOnceAndOnlyForItsModels) {
  RenderPack pack;
  pack.clear(5);
  EXPECT_EQ(pack.takeForExecution(5), nullptr); // still open
  pack.endRoot();
  EXPECT_EQ(pack.takeForExecution(6), nullptr); // the models were rebuilt
  // The mismatch above did not use the frame up, so the matching number still gets it, as a
  // pointer to the pack's own list.
  EXPECT_EQ(pack.takeForExecution(5), &pack.rootList());
  EXPECT_EQ(pack.takeForExecution(5), nullptr); // already executed
  pack.clear(6);
  pack.endRoot();
  EXPECT_NE(pack.takeForExecution(6), nullptr);
}

} // namespace
} // namespace tvx::render
