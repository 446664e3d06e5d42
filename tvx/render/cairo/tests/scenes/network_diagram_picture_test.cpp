// A whole network diagram of a sample schedule drawn with cairo: the file
// is imported and scheduled, shown in a new network layout (default bars,
// lines packed as a new diagram packs them, default timescale, no
// grouping) with its line numbers and timescale, and compared with a
// golden picture.

#include "testing/sample_schedule.hpp"
#include "testing/surface_testing.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/default_network_bars.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/layout/network_lines.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/network/network_diagram.hpp"
#include "tvx/render/network/network_model.hpp"
#include "tvx/render/timescale/timescale.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tvx::render::cairo {
namespace {

// Text edges may differ by a few levels between FreeType releases.
using testing::golden_tolerance;
constexpr int network_width = 1000;
constexpr int network_height = 400;
constexpr int strip_height = 40;
constexpr int line_numbers_width = 24;

// The sample file scheduled and shown in a new network layout.
struct NetworkSample {
  explicit NetworkSample(std::unique_ptr<Project> scheduled)
      : project(std::move(scheduled)), layout(generate_uuid(), "Network"),
        activities(shown_in_layout(*project, layout)),
        root(build_group_tree(activities, levels, project.get(), &layout, layout.getStorepoint())) {}

  // Default bars, lines packed as a new diagram packs them: the activities.
  static std::vector<const Activity*> shown_in_layout(Project& project, NetworkLayout& layout) {
    Storepoint& storepoint = *project.storepoints().front();
    layout.setStorepoint(&storepoint);
    layout.timescaling().setBars(default_network_bars(project));
    layout.setActivityLines(assign_network_lines(layout, storepoint, &project));
    return testing::all_activities(storepoint);
  }

  std::unique_ptr<Project> project;
  NetworkLayout layout;
  const std::vector<GroupLevel> levels;
  const std::vector<const Activity*> activities;
  const GroupNode root;
};

// The scheduled sample, or null when the sample files are absent; a sample
// that cannot be read or scheduled fails the test.
std::unique_ptr<NetworkSample> network_sample() {
  const std::optional<std::filesystem::path> path = testing::sample_file("xer/sp10-cost-loaded.xer");
  if (!path) return nullptr;
  std::unique_ptr<Project> project = testing::scheduled_sample(*path);
  if (!project) throw std::runtime_error("the sample could not be read and scheduled");
  return std::make_unique<NetworkSample>(std::move(project));
}

TEST(NetworkDiagramPicture, AScheduledSampleFileDrawsItsLinesTimescaleAndNodes) {
  const std::unique_ptr<NetworkSample> sample = network_sample();
  if (!sample) GTEST_SKIP() << "sample file sp10-cost-loaded.xer not found";
  const Project& project = *sample->project;
  NetworkLayout& layout = sample->layout;
  const std::vector<GroupLevel>& levels = sample->levels;

  RenderPack pack;
  pack.platform = std::make_unique<CairoPlatformSpecifics>();
  NetworkModel model;
  NetworkModel::build(model, sample->root, pack.platform.get(), project, layout);
  // Every activity was given its line before the diagram was built.
  EXPECT_FALSE(model.linesAssigned);
  ASSERT_EQ(model.nodesByActivity.size(), sample->activities.size());

  const TimeScale scale{model.root.earliest - boost::gregorian::days(7), 2};
  const Pane lines{"network_lines", {0, strip_height, line_numbers_width, network_height - strip_height}, {0, 0}};
  const Pane strip{"timescale", {line_numbers_width, 0, network_width - line_numbers_width, strip_height}, {0, 0}};
  const Pane diagram{"network_diagram",
                     {line_numbers_width, strip_height, network_width - line_numbers_width, network_height - strip_height},
                     {0, 0}};
  const std::function<bool(const Activity&)> isSelected = [](const Activity&) { return false; };
  UIActions actions;
  double stretchAnchor = 0.0;
  pack.clear();
  timescale(layout.timescaling().tiers(), scale, layout, stretchAnchor, strip, actions, pack);
  model.drawNetworkLines(lines, pack);
  network_diagram(actions, model, levels, project, layout, isSelected, scale, diagram, pack);
  pack.endRoot();

  const SurfaceHandle surface = testing::make_white_surface(network_width, network_height);
  draw(surface.get(), pack.rootList(), 1.0, 1.0, 1, nullptr);
  EXPECT_EQ(testing::compare_with_golden(surface.get(), "network_diagram_sample", golden_tolerance), "");
}

// The diagram scrolled into the middle of the sample's lines and dates, so
// that nodes lie out of view on every side, at the window's zooms and in
// both text modes: what it draws has the same pixels as with every node on
// the lines in view drawn (a glide under way in the pack draws them all).
TEST(NetworkDiagramPicture, NodesPassedOverOutOfViewLeaveThePixelsAsTheyWere) {
  const std::unique_ptr<NetworkSample> sample = network_sample();
  if (!sample) GTEST_SKIP() << "sample file sp10-cost-loaded.xer not found";
  const Project& project = *sample->project;
  NetworkLayout& layout = sample->layout;
  const std::vector<GroupLevel>& levels = sample->levels;
  auto platform = std::make_unique<CairoPlatformSpecifics>();
  NetworkModel model;
  NetworkModel::build(model, sample->root, platform.get(), project, layout);
  ASSERT_GT(model.lineTops.size(), 4u);

  struct Case {
    const char* name;
    double pixelsPerDay;
    double zoom;
    TextMode text;
    bool fewerCommands; // nodes out of view would have pushed commands
  };
  const Case cases[] = {
      {"10 pixels a day, cached text", 10, 1.0, TextMode::cached, false},
      {"10 pixels a day, zooming with direct text", 10, 0.9, TextMode::direct, false},
      {"4 pixels a day, zoomed in", 4, 1.1, TextMode::cached, true},
      {"4 pixels a day, zooming out with direct text", 4, 0.8, TextMode::direct, true},
  };
  const std::function<bool(const Activity&)> isSelected = [](const Activity&) { return false; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TimeScale scale{model.root.earliest, c.pixelsPerDay};
    const double middle = scale.toX(model.root.earliest + (model.root.latest - model.root.earliest) / 2);
    const Pane diagram{"network_diagram",
                       {0, 0, network_width, network_height},
                       {middle - network_width / 2.0, model.lineTops[model.lineTops.size() / 4]}};
    const auto frame = [&](bool everyNode, std::size_t& commands) {
      RenderPack pack;
      pack.platform = std::make_unique<CairoPlatformSpecifics>();
      if (everyNode) pack.animations.emplace(1, Animated<double>(0.0));
      UIActions actions;
      pack.clear();
      network_diagram(actions, model, levels, project, layout, isSelected, scale, diagram, pack);
      pack.endRoot();
      commands = pack.rootList().size();
      SurfaceHandle surface = testing::make_white_surface(network_width, network_height);
      draw(surface.get(), pack.rootList(), 1.0, c.zoom, static_cast<int>(c.text), nullptr);
      return surface;
    };
    std::size_t passedOver = 0;
    std::size_t everyNode = 0;
    const SurfaceHandle drawn = frame(false, passedOver);
    const SurfaceHandle expected = frame(true, everyNode);
    EXPECT_EQ(passedOver < everyNode, c.fewerCommands) << passedOver << " and " << everyNode << " commands";
    EXPECT_EQ(testing::compare_surfaces(drawn.get(), expected.get(), 0), "");
  }
}

} // namespace
} // namespace tvx::render::cairo
