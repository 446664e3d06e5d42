#include "tvx/app/chart/gantt_selectable_rows.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/render/gantt/gantt_model.hpp"

#include <gtest/gtest.h>

#include <variant>

namespace {

struct SelectableRowCase {
  const char* name;
  bool groupRow;
  bool ownLine;
  bool ofChartStorepoint; // else of another storepoint, or none when no activity
  bool withActivity;
  bool selectable;
};

TEST(GanttSelectableRows, FlagsTheActivityRowsWithALineOfTheirOwn) {
  tvx::Project project;
  tvx::Storepoint* chart = project.createStorepoint("Chart", true);
  tvx::Storepoint* other = project.createStorepoint("Other", false);
  const tvx::Activity* shown = chart->createActivity(tvx::Activity("A", chart));
  const tvx::Activity* foreign = other->createActivity(tvx::Activity("B", other));

  const SelectableRowCase cases[] = {
      {"activity row on its own line", false, true, true, true, true},
      {"activity row inside a rolled-up band", false, false, true, true, false},
      {"activity of another storepoint", false, true, false, true, false},
      {"activity row without an activity", false, true, true, false, false},
      {"band heading", true, true, true, false, false},
  };
  tvx::render::GanttModel model;
  for (const SelectableRowCase& c : cases) {
    if (c.groupRow) {
      model.rows.emplace_back(std::in_place_type<tvx::render::GanttGroupRow>);
      continue;
    }
    auto& row = std::get<tvx::render::GanttActivityRow>(
        model.rows.emplace_back(std::in_place_type<tvx::render::GanttActivityRow>));
    row.activity = c.withActivity ? (c.ofChartStorepoint ? shown : foreign) : nullptr;
    row.ownLine = c.ownLine;
    // Flagged before: a row that is no longer eligible loses the flag.
    row.selectable = true;
  }

  tvx::app::flag_selectable_gantt_rows(model, chart);
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    SCOPED_TRACE(cases[index].name);
    const auto* row = std::get_if<tvx::render::GanttActivityRow>(&model.rows[index]);
    EXPECT_EQ(row != nullptr && row->selectable, cases[index].selectable);
  }

  tvx::app::flag_selectable_gantt_rows(model, nullptr);
  EXPECT_FALSE(std::get<tvx::render::GanttActivityRow>(model.rows[0]).selectable) << "a chart without a storepoint";
}

} // namespace
