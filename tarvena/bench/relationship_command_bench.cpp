// The relationship, progress, code and user-defined-field commands on a
// project of 100,000 activities and 250,000 relationships connected end to
// end: Fill Cell on Predecessors over every activity, Update on Schedule,
// three code values for every activity, removing a field every activity
// holds, setting a field on every activity, and Link FS over 10,000
// activities; each Do and Undo.

#include "tvx/app/commands/activity_code_commands.hpp"
#include "tvx/app/commands/edit_relationships_command.hpp"
#include "tvx/app/commands/relationship_create_command.hpp"
#include "tvx/app/commands/relationship_gathering.hpp"
#include "tvx/app/commands/update_commands.hpp"
#include "tvx/app/commands/user_defined_field_commands.hpp"

#include "command_bench_project.hpp"

#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <benchmark/benchmark.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <fmt/format.h>

#include <malloc.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::size_t relationship_bench_activities = 100'000;

// Activity i links to i+1, i+2 and (every second one) i+3: 250,000 links.
// Activity i runs for a day from day i/50; a text field "Remark" holds a
// value on every activity; three codes of two values each.
struct RelationshipBenchProject {
  RelationshipBenchProject() {
    storepoint = project.createStorepoint("Planned", true);
    storepoint->reserveActivities(relationship_bench_activities);
    remark = tvx::UserDefinedField("Remark", tvx::UserDefinedFieldType::Text, tvx::generate_uuid());
    storepoint->addUserDefinedField(remark);
    for (std::size_t i = 0; i < relationship_bench_activities; ++i) {
      tvx::Activity activity(fmt::format("A{}", 1000 + i * 10), storepoint);
      const tvx::DateTime start = base + boost::gregorian::days(static_cast<long>(i / 50));
      activity.setCurrentDates(tvx::make_date_period(start, start + boost::gregorian::days(1)));
      activity.setUserDefinedValue(remark.uuid(), std::string("noted"));
      activities.push_back(storepoint->createActivity(std::move(activity)));
    }
    tvx::bench::link_bench_network(*storepoint, activities);
    for (int c = 0; c < 3; ++c) {
      tvx::ActivityCode code(fmt::format("Code {}", c), tvx::generate_uuid());
      code.addValue(tvx::ActivityCodeValue("One", tvx::generate_uuid()));
      code.addValue(tvx::ActivityCodeValue("Two", tvx::generate_uuid()));
      codeValues[code.uuid()] = code.values().back().uuid();
      storepoint->addActivityCode(code);
    }
    auto gantt = std::make_unique<tvx::GanttLayout>(tvx::generate_uuid(), "Gantt");
    gantt->setStorepoint(storepoint);
    layout = project.addLayout(std::move(gantt));
    selection.setStorepoint(storepoint);
    host.project_ = &project;
    host.layout_ = layout;
    host.selection_ = &selection;
  }

  const tvx::DateTime base{boost::gregorian::date(2024, 1, 1)};
  tvx::Project project;
  tvx::Storepoint* storepoint = nullptr;
  tvx::Layout* layout = nullptr;
  std::vector<tvx::Activity*> activities;
  tvx::UserDefinedField remark{"Remark", tvx::UserDefinedFieldType::Text};
  tvx::CodeAssignmentMap codeValues;
  tvx::ActivitySelection selection;
  tvx::bench::BenchCommandHost host;
};

RelationshipBenchProject& relationship_bench_project() {
  static RelationshipBenchProject project;
  return project;
}

// Argument 0 times `make` and Do, argument 1 Undo; the other step untimed.
void time_relationship_bench_step(benchmark::State& state,
                                  const std::function<std::unique_ptr<wxCommand>()>& make) {
  const bool undo = state.range(0) == 1;
  for (auto _ : state) {
    if (undo) {
      state.PauseTiming();
    }
    std::unique_ptr<wxCommand> command = make();
    benchmark::DoNotOptimize(command->Do());
    if (undo) {
      state.ResumeTiming();
    } else {
      state.PauseTiming();
    }
    benchmark::DoNotOptimize(command->Undo());
    if (!undo) {
      state.ResumeTiming();
    }
  }
  state.SetLabel(undo ? "Undo" : "Do");
}

void BM_FillCellPredecessors(benchmark::State& state) {
  RelationshipBenchProject& p = relationship_bench_project();
  // The focused activity's list: two predecessors at the network's start.
  const std::vector<tvx::Predecessor> wanted = {
      {p.activities[0], tvx::RelationshipType::FinishToStart, tvx::BaseSpan{0, tvx::BaseUnit::Days}, false},
      {p.activities[1], tvx::RelationshipType::FinishToStart, tvx::BaseSpan{1, tvx::BaseUnit::Days}, false}};
  std::vector<tvx::Activity*> targets(p.activities.begin() + 2, p.activities.end());
  std::size_t changes = 0;
  time_relationship_bench_step(state, [&] {
    auto command = std::make_unique<tvx::app::EditRelationshipsCommand>(
        tvx::app::gather_predecessor_relationships(targets, wanted), &p.host);
    changes = command->changes().size();
    return command;
  });
  state.counters["changes"] = static_cast<double>(changes);
}
BENCHMARK(BM_FillCellPredecessors)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UpdateOnSchedule(benchmark::State& state) {
  RelationshipBenchProject& p = relationship_bench_project();
  // Half the activities start on or before the date.
  const tvx::DateTime date = p.base + boost::gregorian::days(1000);
  time_relationship_bench_step(
      state, [&] { return std::make_unique<tvx::app::UpdateOnScheduleCommand>(&p.host, *p.storepoint, date); });
}
BENCHMARK(BM_UpdateOnSchedule)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AssignThreeCodes(benchmark::State& state) {
  RelationshipBenchProject& p = relationship_bench_project();
  const std::vector<const tvx::Activity*> all(p.activities.begin(), p.activities.end());
  time_relationship_bench_step(state, [&] {
    return std::make_unique<tvx::app::MultiActivityCodeAssignCommand>(all, p.codeValues, tvx::app::NewCodeValueNames{},
                                                                      &p.host);
  });
}
BENCHMARK(BM_AssignThreeCodes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RemoveHeldField(benchmark::State& state) {
  RelationshipBenchProject& p = relationship_bench_project();
  time_relationship_bench_step(state, [&] {
    return std::make_unique<tvx::app::UdfLibraryManipCommand>(tvx::UserDefinedFieldLibrary{}, &p.host,
                                                              *p.storepoint);
  });
}
BENCHMARK(BM_RemoveHeldField)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The pane's edit of one field with every activity selected; "held_MB" is
// what the command keeps for Undo (heap in use after making it, less
// before).
void BM_SetFieldOnAll(benchmark::State& state) {
  RelationshipBenchProject& p = relationship_bench_project();
  const std::vector<const tvx::Activity*> all(p.activities.begin(), p.activities.end());
  std::size_t held = 0;
  time_relationship_bench_step(state, [&] {
    const std::size_t before = mallinfo2().uordblks;
    auto command = std::make_unique<tvx::app::ActivityUDFManipCommand>(all, p.remark.uuid(),
                                                                      std::string("checked"), &p.host);
    held = mallinfo2().uordblks - before;
    return command;
  });
  state.counters["held_MB"] = static_cast<double>(held) / 1e6;
}
BENCHMARK(BM_SetFieldOnAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LinkFsSelection(benchmark::State& state) {
  RelationshipBenchProject& p = relationship_bench_project();
  // Every tenth activity, chained in selection order.
  std::vector<tvx::Relationship> chain;
  for (std::size_t i = 0; i + 10 < p.activities.size(); i += 10) {
    chain.emplace_back(p.activities[i], p.activities[i + 10], tvx::RelationshipType::FinishToStart,
                       tvx::BaseSpan{0, tvx::BaseUnit::Days}, false);
  }
  time_relationship_bench_step(
      state, [&] { return std::make_unique<tvx::app::RelationshipCreateCommand>(chain, &p.host, false); });
  state.counters["links"] = static_cast<double>(chain.size());
}
BENCHMARK(BM_LinkFsSelection)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
