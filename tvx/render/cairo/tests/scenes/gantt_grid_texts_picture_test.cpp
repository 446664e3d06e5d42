// The texts of a Gantt grid drawn with cairo in the default columns: the
// cost-loaded sample's IDs, wider than the ID column, and its group
// headings while a copy of the storepoint is compared. The picture is kept
// in screenshots/ of the test's folder to be looked at; the test checks
// where the texts were placed.

#include "testing/sample_schedule.hpp"
#include "testing/surface_testing.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/gantt_rows.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/gantt/gantt_columns_header.hpp"
#include "tvx/render/gantt/gantt_grid.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/text/fitted_text.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tvx::render::cairo {
namespace {

// Imports a sample schedule, groups it by one activity code, compares it with a duplicated
// storepoint, and draws the column header and grid into a single command list. That list is used
// twice: cairo paints it into the picture that is kept, and the checks read the text boxes
// straight from it, so no pixels are compared. The limits the boxes are held to are worked out
// from the layout's own column widths. A missing sample file skips the test, while one that yields
// no project fails it.
constexpr int grid_picture_width = 460;
constexpr int grid_picture_height = 330;
constexpr double header_height = 40.0;

// The text boxes the grid drew (its section), the header's left out.
std::vector<const DrawTextBox*> grid_text_boxes(const CommandList& list) {
  // The pointers refer into the list itself, so they hold only while the list lives and stays
  // unchanged.
  std::vector<const DrawTextBox*> boxes;
  bool inGrid = false;
  for (const DrawCommand& command : list) {
    // Each section that begins sets the flag anew, so a later section of another name ends the
    // collecting; text before the first section is left out.
    if (const auto* begin = std::get_if<BeginSection>(&command)) inGrid = begin->name == "gantt columns";
    if (const auto* box = std::get_if<DrawTextBox>(&command); box && inGrid) boxes.push_back(box);
  }
  return boxes;
}

// Writes below the working directory, creating the folder if needed, and returns the path so that
// failure messages can point to the picture.
std::string keep_picture(cairo_surface_t* surface, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / (name + ".png");
  cairo_surface_write_to_png(surface, path.c_str());
  return path.string();
}

TEST(GanttGridTextsPicture, LongIdsEndInAnEllipsisAndHeadingsStopAtTheSummaryCells) {
  const std::optional<std::filesystem::path> path = testing::sample_file("xer/sp10-cost-loaded.xer");
  if (!path) GTEST_SKIP() << "sample file sp10-cost-loaded.xer not found";
  const std::unique_ptr<Project> project = testing::scheduled_sample(*path);
  ASSERT_TRUE(project);
  Storepoint& storepoint = *project->storepoints().front();
  Storepoint* copy = project->duplicateStorepoint("Update 1", storepoint.getUuid());
  ASSERT_NE(copy, nullptr);

  GanttLayout layout(generate_uuid(), "Gantt");
  layout.setStorepoint(&storepoint);
  layout.timescaling().setBars({});
  ASSERT_TRUE(layout.addComparison(copy->getUuid(), "Update 1"));
  // One comparison was added, yet two are expected: the list holds another entry besides the copy.
  ASSERT_EQ(layout.comparisons().size(), 2u);
  std::vector<CodeOption> options = layout.codeOptions().options();
  ASSERT_FALSE(options.empty()) << "the sample has activity codes to group by";
  // The options are edited in a local vector and handed back to the layout. One shown code gives
  // the single group level asserted below.
  options.front().shown = true;
  layout.codeOptions().setOptions(options);
  const std::vector<GroupLevel> levels = group_levels(layout.codeOptions());
  ASSERT_EQ(levels.size(), 1u);
  const GroupNode root = gantt_group_tree(testing::all_activities(storepoint), layout, storepoint, project.get());

  RenderPack pack;
  pack.platform = std::make_unique<CairoPlatformSpecifics>();
  GanttModel model;
  model.build(root, *pack.platform, *project, layout);
  ASSERT_FALSE(model.rows.empty());

  const Pane header{"gantt_columns_header", {0, 0, grid_picture_width, header_height}, {0, 0}};
  // Starts where the header ends and takes the remaining 330 - 40 = 290 px. Both panes share the
  // left edge and zero scroll, so box positions compare directly with sums of column widths.
  const Pane grid{"gantt_columns", {0, header_height, grid_picture_width, grid_picture_height - header_height}, {0, 0}};
  const std::function<bool(const Activity&)> isSelected = [](const Activity&) { return false; };
  const std::function<bool(const ColumnDataTag&)> isFocusedColumn = [](const ColumnDataTag&) { return false; };
  const std::optional<std::string> editorText;
  UIActions actions;
  pack.clear();
  gantt_columns_header(actions, levels.size(), layout.columns(), layout, header, pack);
  gantt_columns(actions, model, levels, layout.columns(), *project, layout, isSelected, nullptr, isFocusedColumn,
                editorText, grid, pack);
  // The root is closed before its list is painted and searched.
  pack.endRoot();

  const SurfaceHandle surface = testing::make_white_surface(grid_picture_width, grid_picture_height);
  draw(surface.get(), pack.rootList(), 1.0, 1.0, 1, nullptr);
  const std::string kept = keep_picture(surface.get(), "gantt_grid_texts");

  // The nest and the ID column (50 px, centred) come first; the summary
  // cells of the headings begin at the first column with a group summary.
  const std::vector<Column>& columns = layout.columns().columns();
  const double nest = static_cast<double>(levels.size() * layout.columns().nest_padding);
  const double idRight = nest + columns[0].width;
  double summaryLeft = nest;
  // Adds up the widths of the columns before the original duration. Without that column the sum
  // would run to the right end of the last one.
  for (const Column& column : columns) {
    if (column.data == ColumnDataTag{ActivityDataTag{ActivityDataTarget::OriginalDuration}}) break;
    summaryLeft += column.width;
  }
  std::size_t shortenedIds = 0;
  std::size_t headings = 0;
  for (const DrawTextBox* box : grid_text_boxes(pack.rootList())) {
    const std::string_view text = text_view(box->text);
    // The box must lie wholly within the ID column, so a heading that reaches past its right edge
    // is not counted as an ID.
    const bool inIdColumn = box->box.x >= nest && box->box.x + box->box.width <= idRight;
    if (inIdColumn && text.ends_with(ellipsis)) {
      ++shortenedIds;
      // The column centres its texts, so a shortened ID has to switch to left alignment, which is
      // 0 here.
      EXPECT_EQ(box->horizontalAlignment, 0) << text << ": a cut text starts at the left";
    }
    if (box->clip) { // only the headings' texts clip to their box
      ++headings;
      // The small margin absorbs rounding in the summed widths.
      EXPECT_LE(box->box.x + box->box.width, summaryLeft + 0.001) << text << " runs under the summary cells";
    }
  }
  // Without these two counts the loop's checks would pass even if no ID were cut or no heading
  // drawn.
  EXPECT_GT(shortenedIds, 0u) << "the sample's IDs are wider than the ID column; see " << kept;
  EXPECT_GT(headings, 0u) << "group headings in view; see " << kept;
}

} // namespace
} // namespace tvx::render::cairo
