#include "tvx/render/graph/graph_legend.hpp"

#include "scene_testing/display_list_dump.hpp"
#include "scene_testing/fake_platform_specifics.hpp"
#include "tvx/core/layout/graph_element.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tvx::render {
namespace {

// An element of a kind the legend does not list.
class UntimedElement final : public GraphElement {
public:
  std::unique_ptr<GraphElement> clone() const override { return std::make_unique<UntimedElement>(*this); }
};

const ActivityDataTag start{ActivityDataTarget::CurrentStart};
const ActivityDataTag finish{ActivityDataTarget::CurrentFinish};
const ActivityDataTag cost{ActivityDataTarget::BudgetedCost};

TEST(GraphLegendTest, EntriesSideBySide) {
  const TimescaledHistogramGraphElement bars("Cost", start, finish, cost, std::nullopt, {0.2f, 0.4f, 0.8f, 1.0f}, {});
  const UntimedElement untimed;
  const TimescaledLineGraphElement line("Total", start, finish, cost, {0.8f, 0.2f, 0.2f, 1.0f}, true, {});
  const std::vector<const GraphElement*> elements{&bars, &untimed, &line};
  const Pane legend{"graph_legend", {0, 350, 400, 30}, {0, 0}};

  RenderPack pack;
  pack.platform = testing::make_fake_platform();
  pack.clear();
  std::vector<double> widths;
  double x = 10;
  for (const GraphElement* element : elements) {
    widths.push_back(legend_entry(*element, x, legend, pack));
    // The caller leaves a 20-pixel gap after every entry, listed or not.
    x += widths.back() + 20;
  }
  pack.endRoot();
  // "Cost" advances 24 after a 13-pixel swatch; "Total" 30 after 23.
  EXPECT_EQ(widths, (std::vector<double>{37, 0, 53}));
  // Entries sit at half the pane's height less half the font's ascent (15 -
  // 5 = 10): the bar is as tall as the label's ascent, the curve's line
  // crosses its middle.
  EXPECT_EQ(testing::dump_display_list(pack.rootList()), R"(BeginGroup "root"
Line (15, 10) (15, 20) pen(rgba(0.2, 0.4, 0.8, 1), 10, style 0, aa 0)
CachedText (23, 20) "Cost" font(13c2a8ffafc60ce6, 10.667) rgba(0.2, 0.2, 0.2, 1)
Line (87, 15) (107, 15) pen(rgba(0.8, 0.2, 0.2, 1), 3, style 0, aa 0)
CachedText (110, 20) "Total" font(13c2a8ffafc60ce6, 10.667) rgba(0.2, 0.2, 0.2, 1)
EndGroup "root"
)");
}

} // namespace
} // namespace tvx::render
