#include "tvx/samples/sample_projects.hpp"

#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/schedule/schedule_cpm.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/gantt/gantt_id_column_fit.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <set>

namespace tvx::samples {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<Project> open_sample(const fs::path& path) {
  return load_tarvena_project_from_path(path, [](double, std::string_view) {});
}

// What a planner expects of a sample: a project of 30 to 80 activities
// with codes, two calendars, resources and assignments, a baseline to
// compare against, and an update with work done and work left.
void expect_sample_contents(Project& project, const std::string& name) {
  SCOPED_TRACE(name);
  ASSERT_EQ(project.storepoints().size(), 2u);
  Storepoint* update = project.currentStorepoint();
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(update->getName(), "Update 1");
  const Storepoint* baseline = project.firstStorepoint();
  ASSERT_NE(baseline, nullptr);
  EXPECT_EQ(baseline->getName(), "Baseline");

  EXPECT_GE(update->activityCount(), 30u);
  EXPECT_LE(update->activityCount(), 80u);
  EXPECT_EQ(update->calendars().size(), 2u);
  EXPECT_EQ(update->activityCodes().size(), 3u);
  EXPECT_GE(update->resources().resources().size(), 5u);
  EXPECT_GE(update->resources().assignmentsByActivity().size(), update->activityCount() / 2);
  std::set<const Calendar*> calendars_used;
  std::size_t finished = 0;
  std::size_t started = 0;
  std::size_t coded = 0;
  for (const auto& activity : update->activities()) {
    calendars_used.insert(activity->getCalendar());
    if (!activity->actualStart().is_special()) {
      ++(activity->actualNext().is_special() ? started : finished);
    }
    coded += update->getAssignedCodes(activity->getUuid()).size() == 3 ? 1 : 0;
  }
  EXPECT_EQ(calendars_used.size(), 2u);
  EXPECT_GE(finished, 5u);
  EXPECT_GE(started, 1u);
  EXPECT_EQ(coded, update->activityCount());

  // It schedules without a loop, and the update finishes after the
  // baseline it slipped from.
  tvx::testing::LogCapture quiet;
  EXPECT_NO_THROW(schedule_cpm(*update, update->getDataDate()));
  EXPECT_GT(update->getDataDate(), baseline->getDataDate());
  EXPECT_GT(update->getFinishDate(), baseline->getFinishDate());

  ASSERT_EQ(project.layouts().size(), 1u);
  const auto* layout = dynamic_cast<const GanttLayout*>(project.layouts().front().get());
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->getStorepoint(), update);
  EXPECT_TRUE(layout->isCompared(baseline->getUuid()));
  EXPECT_FALSE(project.filters().empty());
  EXPECT_FALSE(project.graphs().empty());
}

// The files the build wrote into the resources folder: each opens and holds
// what it should.
TEST(SampleProjects, TheBuiltFilesOpenScheduleAndHoldWhatTheyShould) {
  const fs::path folder = fs::path(TVX_RESOURCES_DIR) / "samples";
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // A program that has a sample open keeps its lock file beside it.
    if (entry.path().extension() == ".lock") {
      continue;
    }
    ++files;
    EXPECT_EQ(entry.path().extension(), ".tqd") << entry.path();
  }
  EXPECT_EQ(files, sample_projects().size());
  for (const SampleProject& sample : sample_projects()) {
    std::unique_ptr<Project> project = open_sample(folder / sample.file_name);
    ASSERT_NE(project, nullptr) << sample.file_name;
    expect_sample_contents(*project, sample.file_name);
  }
}

// The start page opens a sample as its file stands, with the widths it was
// saved with: its ID column shows the sample's IDs whole beside the
// comparison tab ("OF1000", not "OF1…").
TEST(SampleProjects, TheBuiltFilesShowTheirIdsWhole) {
  const fs::path folder = fs::path(TVX_RESOURCES_DIR) / "samples";
  render::RenderPack measuring;
  measuring.platform = std::make_unique<render::cairo::CairoPlatformSpecifics>();
  for (const SampleProject& sample : sample_projects()) {
    SCOPED_TRACE(sample.file_name);
    const std::unique_ptr<Project> project = open_sample(folder / sample.file_name);
    ASSERT_NE(project, nullptr);
    auto* layout = dynamic_cast<GanttLayout*>(project->layouts().front().get());
    ASSERT_NE(layout, nullptr);
    const std::vector<Column> saved = layout->columns().columns();
    render::widen_id_columns_to_ids(*layout, measuring);
    const std::vector<Column>& fitted = layout->columns().columns();
    ASSERT_EQ(fitted.size(), saved.size());
    for (std::size_t index = 0; index < saved.size(); ++index) {
      EXPECT_EQ(fitted[index].width, saved[index].width) << "column " << index;
    }
  }
}

// Writing again replaces the files and leaves no backup beside them, which
// the start page would list as a sample of its own.
TEST(SampleProjects, WritingTwiceLeavesOnlyTheSamples) {
  tvx::testing::TemporaryFolder folder;
  ASSERT_EQ(write_sample_projects(folder / "samples"), "");
  ASSERT_EQ(write_sample_projects(folder / "samples"), "");
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder / "samples")) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"House Build.tqd", "Office Fit-Out.tqd"}));
  const std::unique_ptr<Project> house = open_sample(folder / "samples" / "House Build.tqd");
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->title(), "House Build");
}

} // namespace
} // namespace tvx::samples
