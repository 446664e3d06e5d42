// The network model of each sample schedule shown in a new network layout
// (default bars, lines packed as a new diagram packs them, no grouping),
// reduced to a digest of everything that places a node and its labels: the
// line of every activity, every node's bars and dates, its label stretch
// and relate bars, and the top of every line. The digests were recorded
// from the model as first written; a change that moves any node, bar or
// label stretch changes its digest.

#include "testing/sample_schedule.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/default_network_bars.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/layout/network_lines.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/network/network_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::render::cairo {
namespace {

// FNV-1a over the values fed, the same on every run and machine.
class Digest {
public:
  void add(std::uint64_t value) {
    for (int byte = 0; byte < 8; ++byte) {
      hash_ = (hash_ ^ ((value >> (8 * byte)) & 0xFF)) * 0x100000001B3ULL;
    }
  }
  void add(std::int64_t value) { add(static_cast<std::uint64_t>(value)); }
  void add(bool value) { add(std::uint64_t{value ? 1U : 0U}); }
  void add(double value) { add(std::bit_cast<std::uint64_t>(value)); }
  void add(std::string_view text) {
    add(static_cast<std::uint64_t>(text.size()));
    for (const char c : text) {
      hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    }
  }
  void add(const DateTime& time) { add(time.is_special() ? std::int64_t{-1} : date_time_order_key(time)); }
  void add(const std::optional<DateTime>& time) {
    add(time.has_value());
    if (time) add(*time);
  }
  std::uint64_t value() const { return hash_; }

private:
  std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

// The digest of the model of the sample shown in a new network layout; none
// when the file does not import.
std::optional<std::uint64_t> network_model_digest(const std::filesystem::path& path) {
  const std::unique_ptr<Project> project = testing::scheduled_sample(path);
  if (!project) return std::nullopt;
  Storepoint& storepoint = *project->storepoints().front();
  NetworkLayout layout(generate_uuid(), "Network");
  layout.setStorepoint(&storepoint);
  layout.timescaling().setBars(default_network_bars(*project));
  layout.setActivityLines(assign_network_lines(layout, storepoint, project.get()));
  const std::vector<const Activity*> activities = testing::all_activities(storepoint);
  const std::vector<GroupLevel> levels;
  const GroupNode root = build_group_tree(activities, levels, project.get(), &layout, &storepoint);
  NetworkModel model;
  NetworkModel::build(model, root, nullptr, *project, layout);

  Digest digest;
  for (const Activity* activity : activities) {
    const auto line = layout.activityLines().find(activity->getUuid());
    digest.add(static_cast<std::int64_t>(line != layout.activityLines().end() ? line->second : 0));
    const auto found = model.nodesByActivity.find(activity);
    digest.add(found != model.nodesByActivity.end());
    if (found == model.nodesByActivity.end()) continue;
    const NetworkNode& node = *found->second;
    digest.add(static_cast<std::int64_t>(node.line));
    digest.add(static_cast<std::uint64_t>(node.bars.size()));
    for (const NetworkNodeBar& bar : node.bars) {
      digest.add(bar.name);
      digest.add(bar.start);
      digest.add(bar.finish);
    }
    digest.add(node.hasStartRelateBar);
    digest.add(static_cast<std::int64_t>(node.startRelateBar));
    digest.add(node.hasFinishRelateBar);
    digest.add(static_cast<std::int64_t>(node.finishRelateBar));
    digest.add(node.earliest);
    digest.add(node.latest);
    digest.add(node.labelsReachBefore);
    digest.add(node.labelsReachAfter);
    digest.add(node.labelsFrom);
    digest.add(node.labelsTo);
  }
  for (const double top : model.lineTops) digest.add(top);
  digest.add(model.root.earliest);
  digest.add(model.root.latest);
  return digest.value();
}

struct SampleDigest {
  const char* file;
  std::uint64_t digest;
};

class NetworkModelSampleTest : public ::testing::TestWithParam<SampleDigest> {};

TEST_P(NetworkModelSampleTest, NodesBarsAndLinesStayWhereTheyWere) {
  const std::optional<std::filesystem::path> path = testing::sample_file(GetParam().file);
  if (!path) GTEST_SKIP() << "sample file " << GetParam().file << " not found";
  const std::optional<std::uint64_t> digest = network_model_digest(*path);
  ASSERT_TRUE(digest.has_value()) << "the sample could not be read and scheduled";
  EXPECT_EQ(*digest, GetParam().digest) << std::hex << "0x" << *digest;
}

INSTANTIATE_TEST_SUITE_P(Samples, NetworkModelSampleTest,
                         ::testing::Values(SampleDigest{"xer/sp10-cost-loaded.xer", 0xAEF4C37BD55B4F50ULL},
                                           SampleDigest{"xer/PredecessorCalendar.xer", 0xF3382752AF7E0700ULL},
                                           SampleDigest{"xer/SuccessorCalendar.xer", 0xF3382752AF7E0700ULL},
                                           SampleDigest{"xer/ProjectDefaultCalendar.xer", 0xF3382752AF7E0700ULL},
                                           SampleDigest{"xer/TwentyFourHourCalendar.xer", 0xF3382752AF7E0700ULL},
                                           SampleDigest{"xer/percent-complete-8.4.xer", 0x5C58E88D97F33D7BULL},
                                           SampleDigest{"xer/resource-rates-test.xer", 0x7B68AA1F5FFB63E1ULL}),
                         [](const ::testing::TestParamInfo<SampleDigest>& info) {
                           std::string name = std::filesystem::path(info.param.file).stem().string();
                           std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                           return name;
                         });

} // namespace
} // namespace tvx::render::cairo
