#pragma once

// A scheduled project shown by a Gantt and a network layout, for the tests
// that edit it and bring the models up to date: a critical chain of ten
// activities, a side chain with float beside it, activities joined across,
// a code with three values assigned to most activities, columns that show
// links, floats and the code, the default bars; the trees are made as the
// chart windows make them.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/default_gantt_bars.hpp"
#include "tvx/core/layout/default_network_bars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/layout/layout_activity_collection.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/layout/network_lines.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/schedule/schedule_cpm.hpp"
#include "tvx/core/storepoint/activity_id_ranks.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <fmt/format.h>

#include <string>
#include <vector>

namespace tvx::render::testing {

class EditedSchedule {
public:
  // With `grouped` the Gantt rows are grouped by the code.
  explicit EditedSchedule(bool grouped) : gantt(generate_uuid(), "Gantt"), network(generate_uuid(), "Network") {
    storepoint = project.createStorepoint("Current", true);
    storepoint->setStartDate(start);
    storepoint->setDataDate(start);
    ActivityCode phase("Phase", generate_uuid());
    for (const char* name : {"P1", "P2", "P3"}) {
      values.push_back(generate_uuid());
      phase.addValue(ActivityCodeValue(name, values.back()));
    }
    code = phase.uuid();
    storepoint->addActivityCode(std::move(phase));
    // A00 .. A09 the critical chain, B00 .. B05 a shorter chain beside it,
    // C00 .. C03 alone or joined across.
    for (int i = 0; i < 10; ++i) {
      add(fmt::format("A{:02}", i), 3 + i % 3, i % 4);
    }
    for (int i = 0; i < 6; ++i) {
      add(fmt::format("B{:02}", i), 1 + i % 2, (i + 1) % 4);
    }
    for (int i = 0; i < 4; ++i) {
      add(fmt::format("C{:02}", i), 2, i % 3);
    }
    for (int i = 0; i + 1 < 10; ++i) {
      link(fmt::format("A{:02}", i), fmt::format("A{:02}", i + 1));
    }
    for (int i = 0; i + 1 < 6; ++i) {
      link(fmt::format("B{:02}", i), fmt::format("B{:02}", i + 1));
    }
    link("A01", "B00");
    link("B05", "A09");
    link("C00", "C01");
    schedule();

    gantt.setStorepoint(storepoint);
    gantt.timescaling().setBars(default_gantt_bars(project));
    GanttColumns columns = gantt.columns();
    for (const ActivityDataTarget target : {ActivityDataTarget::Predecessors, ActivityDataTarget::Successors,
                                            ActivityDataTarget::TotalFloat, ActivityDataTarget::EarlyStart}) {
      columns.addColumn(Column{ColumnDataTag{ActivityDataTag{target}}, "Field", 60});
    }
    columns.addColumn(Column{ColumnDataTag{ActivityDataTag{CodeAssignmentTag{code}}}, "Phase", 60});
    gantt.setColumns(columns);
    if (grouped) {
      std::vector<CodeOption> options = gantt.codeOptions().options();
      for (CodeOption& option : options) {
        option.shown = option.code == code;
      }
      gantt.codeOptions().setOptions(options);
    }
    network.setStorepoint(storepoint);
    network.timescaling().setBars(default_network_bars(project));
    network.setActivityLines(assign_network_lines(network, *storepoint, &project));
  }

  Activity& held(const std::string& id) { return *storepoint->getActivityById(id); }

  void link(const std::string& from, const std::string& to) {
    storepoint->createRelationship(
        Relationship(&held(from), &held(to), RelationshipType::FinishToStart, BaseSpan{0, BaseUnit::Days}, false),
        false);
  }

  void setDuration(const std::string& id, std::int32_t days) {
    Activity copy = held(id);
    copy.setOriginalDurationValue(BaseSpan{days, BaseUnit::Days});
    copy.setRemainingDuration(BaseSpan{days, BaseUnit::Days}, 0);
    storepoint->setActivity(copy, Storepoint::ByUuid);
  }

  void schedule() { schedule_cpm(*storepoint, start); }

  // The Gantt window's tree: the layout's rows, grouped by its shown codes.
  GroupNode ganttTree() {
    std::vector<const Activity*> activities;
    storepoint->getActivities(activities);
    collect_layout_activities(activities, gantt, project);
    return build_group_tree(activities, group_levels(gantt.codeOptions()), &project, &gantt, storepoint);
  }

  // The network window's tree: the layout's activities in ID order, as the
  // line assignment takes them, under its shown codes.
  GroupNode networkTree() {
    std::vector<const Activity*> activities;
    storepoint->getActivities(activities);
    filter_layout_activities(activities, network, project);
    stable_sort_by_id(activities);
    return build_group_tree(activities, group_levels(network.codeOptions()), &project, &network, storepoint);
  }

  const boost::posix_time::ptime start{boost::gregorian::date(2024, 1, 1)};
  Project project;
  Storepoint* storepoint = nullptr;
  boost::uuids::uuid code{};
  std::vector<boost::uuids::uuid> values;
  GanttLayout gantt;
  NetworkLayout network;

private:
  // The activity with the duration, holding the code's value `value` (3:
  // none assigned).
  void add(const std::string& id, std::int32_t days, int value) {
    Activity activity(id, storepoint);
    activity.setOriginalDurationValue(BaseSpan{days, BaseUnit::Days});
    activity.setRemainingDuration(BaseSpan{days, BaseUnit::Days}, 0);
    const Activity* made = storepoint->createActivity(std::move(activity));
    if (value < 3) {
      storepoint->assignCode(made->getUuid(), code, values[static_cast<std::size_t>(value)]);
    }
  }
};

} // namespace tvx::render::testing
