/*
 * Checks the 64-bit hashes of draw commands and of whole display lists. The tests pin down which
 * differences must change a hash, such as order, command kind, colour and layer, and which must
 * not, such as the sign of a zero or the way a text is held. Mostly two commands that differ in
 * one respect are hashed and compared, and the list tests do the same with small command lists or
 * whole frames.
 */
#include "tvx/render/display_list/display_list_hash.hpp"

#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/hashing/render_hash.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace tvx::render {
namespace {

const Color pure_red{1, 0, 0, 1};
const Color pure_blue{0, 0, 1, 1};

// Everything but the outline and the clip flag is fixed, so a difference between two hashes could
// come from these two alone.
DrawTextBox text_box(std::optional<Pen> outline, bool clip) {
  return DrawTextBox{{0, 0, 100, 20}, 1, 0, std::string("Label"), NativeFont{7, 10.5}, pure_red, outline, clip};
}

TEST(DisplayListHashTest, FnvAndCombineFollowTheStandardConstants) {
  // An empty text mixes in no byte, so the FNV-1a start value comes back unchanged.
  EXPECT_EQ(fnv1a_text(""), 0xcbf29ce484222325ULL);
  EXPECT_EQ(fnv1a_text("a"), 0xaf63dc4c8601ec8cULL);
  EXPECT_EQ(hash_combine(0, 0), 0x9e3779b9ULL);
  // The two zeros compare equal but differ in their sign bit, so hashing the raw bits would tell
  // them apart.
  EXPECT_EQ(fnv1a_double(-0.0), fnv1a_double(0.0));
}

// Text boxes that differ only in outline or clip share a hash, so code comparing hashes cannot
// notice such a change.
TEST(DisplayListHashTest, TextBoxOutlineAndClipTakeNoPart) {
  const std::uint64_t plain = hash_command(text_box(std::nullopt, false));
  EXPECT_EQ(hash_command(text_box(Pen{pure_blue, 2, 0, 0}, false)), plain);
  EXPECT_EQ(hash_command(text_box(std::nullopt, true)), plain);
}

TEST(DisplayListHashTest, TextHashesAlikeOwnedOrViewed) {
  // The text member can hold a string or a view. The hash must depend on the characters and not on
  // which of the two is held.
  DrawCachedText owned{{1, 2}, std::string("abc"), NativeFont{1, 2}, pure_red};
  DrawCachedText viewed{{1, 2}, std::string_view("abc"), NativeFont{1, 2}, pure_red};
  EXPECT_EQ(hash_command(owned), hash_command(viewed));
}

TEST(DisplayListHashTest, DistinctFieldsHashDifferently) {
  const DrawCircle circle{{5, 5}, 3, Pen{pure_red, 1, 0, 0}, std::nullopt};
  DrawCircle otherPen = circle;
  otherPen.pen->color = pure_blue;
  DrawCircle filled = circle;
  filled.fill = SolidBrush{pure_red};
  DrawCircle hatched = circle;
  hatched.fill = HatchBrush{3, pure_red, pure_blue};
  std::unordered_set<std::uint64_t> hashes{hash_command(circle), hash_command(otherPen), hash_command(filled),
                                           hash_command(hatched)};
  // A set drops duplicates, so four entries prove that all four hashes differ from one another.
  EXPECT_EQ(hashes.size(), 4u);
  EXPECT_NE(hash_command(DrawRectangle{{0, 0, 1, 1}, std::nullopt, std::nullopt}),
            hash_command(DrawRectangle{{0, 0, 1, 2}, std::nullopt, std::nullopt}));
}

TEST(DisplayListHashTest, NegativeZeroHashesAsZero) {
  EXPECT_EQ(hash_command(DrawLine{{-0.0, 1}, {2, -0.0}, Pen{}}), hash_command(DrawLine{{0.0, 1}, {2, 0.0}, Pen{}}));
}

TEST(DisplayListHashTest, ScopeCommandsContributeOnlyTheirKind) {
  CommandList a;
  a.push_back(BeginClip{{0, 0, 10, 10}, "a_clipping"});
  a.push_back(EndClip{"a_clipping"});
  CommandList b;
  b.push_back(BeginClip{{5, 5, 20, 20}, "b_clipping"});
  b.push_back(EndClip{"b_clipping"});
  // The two lists differ in clip rectangle and in name and still hash alike, so a change of the
  // clip rectangle alone does not show in the list hash.
  EXPECT_EQ(hash_display_list(a), hash_display_list(b));
  CommandList c;
  c.push_back(BeginTranslate{0, 0, "a_clipping"});
  c.push_back(EndTranslate{"a_clipping"});
  EXPECT_NE(hash_display_list(a), hash_display_list(c));
}

TEST(DisplayListHashTest, EmptyListHashesToZeroAndOrderMatters) {
  EXPECT_EQ(hash_display_list({}), 0u);
  CommandList ab;
  ab.push_back(DrawLine{{0, 0}, {1, 1}, Pen{}});
  ab.push_back(DrawLine{{2, 2}, {3, 3}, Pen{}});
  CommandList ba;
  ba.push_back(DrawLine{{2, 2}, {3, 3}, Pen{}});
  ba.push_back(DrawLine{{0, 0}, {1, 1}, Pen{}});
  EXPECT_NE(hash_display_list(ab), hash_display_list(ba));
}

TEST(DisplayListHashTest, GroupLayersTakePartInTheFrameHash) {
  // Builds a complete frame with one line at the given layer. At layer 0 the line stands in the
  // root list itself. From layer 1 on it sits in the layers of the root group, so the list hash
  // has to descend into them.
  const auto frame_hash = [](int layer) {
    RenderPack pack;
    pack.clear();
    for (int i = 0; i < layer; ++i) {
      pack.raiseLayer();
    }
    pack.push(DrawLine{{0, 0}, {1, 1}, Pen{}});
    pack.endRoot();
    return hash_display_list(pack.rootList());
  };
  EXPECT_EQ(frame_hash(1), frame_hash(1));
  EXPECT_NE(frame_hash(0), frame_hash(1));
  // Both frames hold the same line. At layer 2 an empty layer 1 comes before it, and that position
  // must count.
  EXPECT_NE(frame_hash(1), frame_hash(2));
}

TEST(DisplayListHashTest, PathStepsOfTheSameNumbersButAnotherKindDiffer) {
  const auto path_of = [](PathElement step) {
    // The step under test follows a fixed move, so two paths differ in their second element only.
    return hash_command(DrawPath{{PathMoveTo{{0, 0}}, std::move(step)}, Pen{}, std::nullopt});
  };
  EXPECT_NE(path_of(PathLineTo{{5, 5}}), path_of(PathMoveTo{{5, 5}}));
  EXPECT_NE(path_of(PathArc{{5, 5}, 2, 0, 1}), path_of(PathArcNegative{{5, 5}, 2, 0, 1}));
  EXPECT_NE(path_of(PathRelLineTo{1, 2}), path_of(PathRelMoveTo{1, 2}));
  EXPECT_EQ(path_of(PathLineTo{{-0.0, 5}}), path_of(PathLineTo{{0.0, 5}}));
}

TEST(DisplayListHashTest, ImagesHashByKeyAndBytes) {
  const std::string name = "logo.png";
  const std::vector<std::uint8_t> bytes{1, 2, 3};
  const std::vector<std::uint8_t> other{1, 2, 3};
  const DrawImage image{{0, 0, 10, 10}, {&name, &bytes}};
  EXPECT_EQ(hash_command(image), hash_command(DrawImage{{0, 0, 10, 10}, {&name, &bytes}}));
  // The two vectors hold equal bytes but are separate objects. The hashes differ, so the identity
  // of the byte vector counts and not its content.
  EXPECT_NE(hash_command(image), hash_command(DrawImage{{0, 0, 10, 10}, {&name, &other}}));
  EXPECT_EQ(hash_command(DrawImage{}), hash_command(DrawImage{}));
}

TEST(DisplayListHashTest, StdHashesAgreeWithTheRenderHashes) {
  const DrawCommand command = DrawLine{{0, 0}, {1, 1}, Pen{}};
  EXPECT_EQ(std::hash<DrawCommand>{}(command), hash_command(command));
  const HatchBrush brush{5, pure_red, pure_blue};
  EXPECT_EQ(std::hash<HatchBrush>{}(brush), hash_hatch_brush(brush));
  // A fill that holds a hatch brush hashes exactly as the brush alone, with nothing added for the
  // kind of fill.
  EXPECT_EQ(hash_fill(brush), hash_hatch_brush(brush));
}

} // namespace
} // namespace tvx::render
