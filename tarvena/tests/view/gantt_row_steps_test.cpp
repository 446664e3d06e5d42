/*
 * Checks stepping from one activity to the next or previous visible one in a Gantt chart. The
 * model is built by hand with headings between the activities and one activity that has a row but
 * is not visible, so each step has something to skip.
 */
#include "tvx/app/view/gantt_row_steps.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/render/gantt/gantt_model.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tvx::app::gantt_step_activity;

// Rows: 0 root heading, 1 A1, 2 group heading, 3 A2, 4 A3 rolled up (no
// line of its own), 5 A4.
struct GanttStepModel {
  GanttStepModel() {
    tvx::Storepoint* storepoint = project.createStorepoint("Planned", true);
    for (int index = 1; index <= 4; ++index) {
      activities.push_back(storepoint->createActivity(tvx::Activity("A" + std::to_string(index), storepoint)));
    }
    model.rows.emplace_back(tvx::render::GanttGroupRow{});
    addActivity(0);
    model.rows.emplace_back(tvx::render::GanttGroupRow{});
    addActivity(1);
    addActivity(2);
    addActivity(3);
    // Row 4 is left out here but stays in rows and activityRows, so A3 can still be looked up as a
    // starting point.
    model.visibleRows = {0, 1, 2, 3, 5};
  }
  void addActivity(std::size_t index) {
    tvx::render::GanttActivityRow row;
    row.activity = activities[index];
    // The size before the append is the index of the new row, so this line must come before
    // emplace_back.
    model.activityRows[activities[index]] = model.rows.size();
    model.rows.emplace_back(std::move(row));
  }

  tvx::Project project;
  std::vector<const tvx::Activity*> activities;
  tvx::render::GanttModel model;
};

TEST(GanttStepActivity, StepsOverHeadingsAndRolledUpRowsAndStopsAtTheEnds) {
  GanttStepModel m;
  const auto& a = m.activities;
  struct Case {
    const char* name;
    const tvx::Activity* from;
    bool forward;
    const tvx::Activity* expected;
  };
  // From A2 in row 3 the next visible row is 5, hence A4. A3 in row 4 is not visible itself, so
  // its neighbours are the nearest visible rows on either side, 3 and 5.
  const Case cases[] = {
      {"no focus forward: the first activity line", nullptr, true, a[0]},
      {"no focus back: none", nullptr, false, nullptr},
      {"over a heading", a[0], true, a[1]},
      {"over the rolled-up row", a[1], true, a[3]},
      {"back over the rolled-up row", a[3], false, a[1]},
      {"back over a heading", a[1], false, a[0]},
      {"from a rolled-up row", a[2], true, a[3]},
      {"from a rolled-up row back", a[2], false, a[1]},
      {"past the last", a[3], true, nullptr},
      {"before the first", a[0], false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(gantt_step_activity(m.model, c.from, c.forward), c.expected);
  }
}

} // namespace
