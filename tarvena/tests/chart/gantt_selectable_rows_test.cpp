/*
 * Checks which rows of a Gantt model may be selected and which activity the last drawn row yields.
 * Both tests turn a table of cases into a GanttModel, whose rows are variants holding either a
 * group row or an activity row, and compare the outcome with the table. The rows only point at
 * activities that the project's storepoints created, so the project is declared first and outlives
 * every model.
 */
#include "tvx/app/chart/gantt_selectable_rows.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/render/gantt/gantt_model.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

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
  // All cases share one model, so each case must add exactly one row: the loop below finds the row
  // of a case by the index of the case.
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
    // For a band heading get_if gives null, so its expected false is met without a flag to read.
    EXPECT_EQ(row != nullptr && row->selectable, cases[index].selectable);
  }

  // Row 0 came out of the first call flagged, so this shows that a null storepoint clears flags
  // rather than leaving the rows alone.
  tvx::app::flag_selectable_gantt_rows(model, nullptr);
  EXPECT_FALSE(std::get<tvx::render::GanttActivityRow>(model.rows[0]).selectable) << "a chart without a storepoint";
}

struct LastDrawnRowCase {
  const char* name;
  // The rows from the top: 'g' a band heading, 'a' an activity row on its
  // own line, 'h' an activity row inside a rolled-up band.
  const char* rows;
  // The index of the activity expected (into the rows), or -1 for none.
  int expected;
};

TEST(GanttSelectableRows, TheLastDrawnRowSkipsTheRowsOfARolledUpBand) {
  tvx::Project project;
  tvx::Storepoint* chart = project.createStorepoint("Chart", true);
  const LastDrawnRowCase cases[] = {
      {"no rows", "", -1},
      {"an activity row last", "gaa", 2},
      {"a rolled-up band last", "gaagh", -1},
      {"rows of a rolled-up band, an activity after it", "ghha", 3},
      {"only hidden rows", "hh", -1},
      {"an empty band last", "gag", -1},
  };
  std::vector<const tvx::Activity*> activities;
  // Row index and activity index are the same number, so there must be at least as many activities
  // as the longest rows text has letters: five in "gaagh", eight made here. Activities at the
  // index of a heading stay unused.
  for (int i = 0; i < 8; ++i) {
    activities.push_back(chart->createActivity(tvx::Activity("A" + std::to_string(i), chart)));
  }
  for (const LastDrawnRowCase& c : cases) {
    SCOPED_TRACE(c.name);
    tvx::render::GanttModel model;
    for (std::size_t index = 0; c.rows[index] != '\0'; ++index) {
      if (c.rows[index] == 'g') {
        model.rows.emplace_back(std::in_place_type<tvx::render::GanttGroupRow>);
        continue;
      }
      auto& row = std::get<tvx::render::GanttActivityRow>(
          model.rows.emplace_back(std::in_place_type<tvx::render::GanttActivityRow>));
      // Hidden rows get an activity too, so the null expected for "hh" can only come from ownLine.
      row.activity = activities[index];
      row.ownLine = c.rows[index] == 'a';
    }
    // In "ghha" the last row is drawn and gives activity 3. In "gaagh" the hidden row is passed
    // over and the heading at index 3 is the last one drawn, so the answer is null and not
    // activity 2 above it.
    EXPECT_EQ(tvx::app::last_drawn_row_activity(model), c.expected < 0 ? nullptr : activities[c.expected]);
  }
}

} // namespace
