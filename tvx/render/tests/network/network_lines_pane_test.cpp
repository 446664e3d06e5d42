/*
 * Draws the pane of line numbers from a hand-filled NetworkModel and compares the recorded
 * commands as text, so no project or layout is needed. The fixture's draw empties the pack, lets
 * the model draw and dumps the root list, which keeps repeated calls in one test independent of
 * each other. A last test checks the number texts on their own: shared views up to a bound, owned
 * strings past it.
 */
#include "tvx/render/network/network_model.hpp"

#include "tvx/render/network/line_number_texts.hpp"

#include "scene_testing/display_list_dump.hpp"
#include "scene_testing/fake_platform_specifics.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <variant>

namespace tvx::render {
namespace {

class NetworkLinesPaneTest : public ::testing::Test {
protected:
  // Two lines of 40 pixels have rows. The third, from 80 to 120, exists in the tops only and gets
  // neither a separator nor a number.
  NetworkLinesPaneTest() {
    pack.platform = testing::make_fake_platform();
    model.lineRows = {{20}, {20}};
    model.lineTops = {0, 40, 80, 120};
  }

  // The frame's commands after the root's BeginGroup, font handles hidden.
  std::string draw(const Pane& pane) {
    pack.clear();
    model.drawNetworkLines(pane, pack);
    std::string lines;
    for (std::size_t i = 1; i < pack.rootList().size(); ++i) {
      lines += testing::dump_command(pack.rootList()[i]) + "\n";
    }
    return std::regex_replace(lines, std::regex("font\\([0-9a-f]+,"), "font(F,");
  }

  RenderPack pack;
  NetworkModel model;
};

TEST_F(NetworkLinesPaneTest, EveryLineGetsASeparatorAndItsNumber) {
  EXPECT_EQ(draw(Pane{"network_lines", {0, 30, 24, 200}, {0, 0}}),
            "BeginClip (0, 30, 24, 200) \"network_lines_clipping\"\n"
            "BeginTranslate (0, 30) \"network_lines_translation\"\n"
            "Rectangle (0, 0, 24, 200) no pen solid(rgba(0.935, 0.935, 0.935, 1))\n"
            "Line (0, 40) (24, 40) pen(rgba(0.965, 0.965, 0.965, 1), 2.3, style 0, aa 0)\n"
            "Line (0, 40) (24, 40) pen(rgba(0.835, 0.835, 0.835, 1), 1, style 0, aa 0)\n"
            "TextBox (0, 0, 24, 40) v1 h1 \"1\" font(F, 10.667) rgba(0.5, 0.5, 0.5, 1) outline no pen clip true\n"
            "Line (0, 80) (24, 80) pen(rgba(0.965, 0.965, 0.965, 1), 2.3, style 0, aa 0)\n"
            "Line (0, 80) (24, 80) pen(rgba(0.835, 0.835, 0.835, 1), 1, style 0, aa 0)\n"
            "TextBox (0, 40, 24, 40) v1 h1 \"2\" font(F, 10.667) rgba(0.5, 0.5, 0.5, 1) outline no pen clip true\n"
            "EndTranslate \"network_lines_translation\"\n"
            "EndClip \"network_lines_clipping\"\n");
}

TEST_F(NetworkLinesPaneTest, OnlyTheLinesInViewAreDrawn) {
  const struct {
    double scrollY;
    double height;
    std::string numbers;
  } cases[] = {
      {50, 30, "2"},    // inside line 2 only
      {40, 30, "12"},   // a top exactly at the scroll belongs to the line above
      {0, 39, "1"},
      {0, 40, "12"},    // a top exactly at the bottom of the view is drawn
      {85, 100, ""},    // only the extra empty line is in view
      {-50, 20, ""},
      {-50, 60, "1"},
  };
  for (const auto& c : cases) {
    const std::string dump = draw(Pane{"network_lines", {0, 0, 24, c.height}, {0, c.scrollY}});
    std::string numbers;
    const std::regex number("TextBox [^\"]*\"([0-9]+)\"");
    for (std::sregex_iterator it(dump.begin(), dump.end(), number), end; it != end; ++it) {
      numbers += (*it)[1].str();
    }
    EXPECT_EQ(numbers, c.numbers) << c.scrollY << " " << c.height;
    // The background starts at the scroll position in translated coordinates, so it moves along
    // with the view. The cast is needed because std::to_string turns the double 50 into
    // "50.000000" while the dump writes 50.
    EXPECT_NE(dump.find("Rectangle (0, " + std::to_string(static_cast<int>(c.scrollY)) + ", 24, "), std::string::npos)
        << dump;
  }
}

TEST_F(NetworkLinesPaneTest, AnEmptyModelDrawsOnlyTheBackground) {
  model.lineRows.clear();
  model.lineTops = {0, 40};
  const std::string dump = draw(Pane{"network_lines", {0, 0, 24, 200}, {0, 0}});
  // The search is case-sensitive, so the lower-case "network_lines_clipping" is no hit.
  EXPECT_EQ(dump.find("Line"), std::string::npos);
  EXPECT_EQ(dump.find("TextBox"), std::string::npos);
  EXPECT_NE(dump.find("Rectangle"), std::string::npos);
  // A model without any tops, as after a reset, must still be drawable.
  model.lineTops.clear();
  EXPECT_EQ(draw(Pane{"network_lines", {0, 0, 24, 200}, {0, 0}}).find("TextBox"), std::string::npos);
}

TEST(LineNumberTexts, CachedUpToTheBoundOwnedBeyond) {
  const Text first = line_number_text(0);
  ASSERT_TRUE(std::holds_alternative<std::string_view>(first));
  EXPECT_EQ(text_view(first), "1");
  // std::get throws when the text is an owned string, so this also requires index 999 to lie
  // within the cached range.
  const std::string_view kept = std::get<std::string_view>(line_number_text(999));
  EXPECT_EQ(kept, "1000");
  const Text last = line_number_text(cached_line_numbers - 1);
  EXPECT_EQ(text_view(last), std::to_string(cached_line_numbers));
  // Views handed out earlier survive the cache's growth.
  EXPECT_EQ(kept, "1000");
  EXPECT_EQ(std::get<std::string_view>(first), "1");
  const Text beyond = line_number_text(cached_line_numbers + 41);
  ASSERT_TRUE(std::holds_alternative<std::string>(beyond));
  EXPECT_EQ(text_view(beyond), std::to_string(cached_line_numbers + 42));
  // The request beyond the bound has not grown the cache.
  EXPECT_EQ(line_number_texts_cached(), cached_line_numbers);
}

} // namespace
} // namespace tvx::render
