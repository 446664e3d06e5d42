// The activity panes' window-free work on 100,000 activities, 250,000
// relationships and 300,000 resource assignments: showing the focused
// activity in the three panes, one keystroke in the editor, Enter (the
// edited activity and the command's Do), and ten assignments shown and
// applied.

#include "command_bench_project.hpp"

#include "tvx/app/commands/activity_manip_command.hpp"
#include "tvx/app/commands/resource_assignment_commands.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/ui/wx/dialogs/activity_editor_state.hpp"
#include "tvx/ui/wx/dialogs/assign_resources_state.hpp"
#include "tvx/ui/wx/dialogs/task_notes.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace {

using tvx::bench::bench_command_activities;

// Three assignments on every activity (of 30 resources), ten on the
// activity in the middle.
struct PaneBenchProject {
  // The order matters: the network needs the storepoint, the assignments need the resources and
  // the activities, and middle must be set before the loop that compares each activity with it.
  PaneBenchProject() {
    storepoint = project.createStorepoint("Planned", true);
    activities = tvx::bench::build_bench_command_network(*storepoint);
    auto network_layout = std::make_unique<tvx::NetworkLayout>(tvx::generate_uuid(), "Network");
    network_layout->setStorepoint(storepoint);
    layout = project.addLayout(std::move(network_layout));
    tvx::ResourceLibrary& library = storepoint->resources();
    for (int i = 0; i < 30; ++i) {
      resources.push_back(std::make_shared<tvx::Resource>(fmt::format("R{}", i)));
      library.addResource(resources.back());
    }
    middle = activities[bench_command_activities / 2];
    std::vector<tvx::ResourceAssignment> assignments;
    // Three per activity plus ten is a slight overestimate: the loop makes 99,999 * 3 + 10 =
    // 300,007 assignments, so the vector does not grow.
    assignments.reserve(activities.size() * 3 + 10);
    for (std::size_t i = 0; i < activities.size(); ++i) {
      const std::size_t count = activities[i] == middle ? 10 : 3;
      for (std::size_t k = 0; k < count; ++k) {
        tvx::ResourceAssignment assignment;
        assignment.activity = activities[i]->getUuid();
        // Counting k up from i gives an activity neighbouring resources, wrapping at 30: activity
        // 29 gets R29, R0 and R1, and the middle one, at index 50,000, gets R20 to R29. No
        // resource repeats within an activity as long as its count stays at or below 30.
        assignment.resource = resources[(i + k) % resources.size()];
        assignment.allocation = 8;
        assignments.push_back(std::move(assignment));
      }
    }
    library.addAssignments(std::move(assignments));
    selection.setStorepoint(storepoint);
    // The host keeps plain pointers into this object, so the object must stay where it was built;
    // a copy's host would still point at the first one's project and selection.
    host.project_ = &project;
    host.layout_ = layout;
    host.selection_ = &selection;
  }

  // Clearing first leaves the given activity as the whole selection, and it is added before it
  // takes the focus.
  void focus(tvx::Activity* activity) {
    selection.clear();
    selection.add(activity);
    selection.setFocused(activity);
  }

  tvx::Project project;
  tvx::Storepoint* storepoint = nullptr;
  tvx::Layout* layout = nullptr;
  std::vector<tvx::Activity*> activities;
  std::vector<std::shared_ptr<tvx::Resource>> resources;
  tvx::Activity* middle = nullptr;
  tvx::ActivitySelection selection;
  tvx::bench::BenchCommandHost host;
};

// Built on the first call and shared by the benchmarks below, which call this before their timed
// loops so that the set-up is not measured. A benchmark that changes the project has to undo the
// change, or the next one measures different data.
PaneBenchProject& pane_bench_project() {
  static PaneBenchProject project;
  return project;
}

void BM_PanesShowTheFocusedActivity(benchmark::State& state) {
  PaneBenchProject& p = pane_bench_project();
  tvx::ui::wx::ActivityEditorState editor(&p.project);
  tvx::ui::wx::TaskNotesState notes;
  tvx::ui::wx::AssignResourcesState resources(&p.project);
  std::size_t step = 0;
  for (auto _ : state) {
    // 7919 shares no factor with 100,000, so the walk visits every activity once before it
    // repeats, with successive steps far apart: 0, 7919, 15838, and at step 13 the product 102,947
    // wraps to 2947.
    tvx::Activity* shown = p.activities[(step++ * 7919) % p.activities.size()];
    p.focus(shown);
    benchmark::DoNotOptimize(editor.setActivity(shown->getUuid(), p.storepoint->getUuid(), true));
    for (int field = 0; field < tvx::ui::wx::editor_field_count; ++field) {
      benchmark::DoNotOptimize(editor.labelStyle(static_cast<tvx::ui::wx::EditorField>(field)));
    }
    benchmark::DoNotOptimize(editor.enterEnabled());
    benchmark::DoNotOptimize(notes.sync(p.selection));
    resources.showSelection(p.selection, p.storepoint->getUuid());
  }
}
BENCHMARK(BM_PanesShowTheFocusedActivity)->Unit(benchmark::kMicrosecond);

void BM_EditorKeystroke(benchmark::State& state) {
  PaneBenchProject& p = pane_bench_project();
  tvx::ui::wx::ActivityEditorState editor(&p.project);
  // Loaded once before the loop, so that a pass costs only the keystroke and the questions asked
  // after it.
  editor.setActivity(p.middle->getUuid(), p.storepoint->getUuid(), true);
  // Two texts in turn make each pass a change. The network's ids are 1000 + 10 * i, so A1010
  // belongs to activity 1, while A99999 does not end in 0 and is free.
  const std::string ids[] = {"A1010", "A99999"};
  std::size_t step = 0;
  for (auto _ : state) {
    editor.inputs().id = tvx::ui::wx::EditorText{ids[step++ % 2], true};
    editor.onIdChanged();
    for (int field = 0; field < tvx::ui::wx::editor_field_count; ++field) {
      benchmark::DoNotOptimize(editor.labelStyle(static_cast<tvx::ui::wx::EditorField>(field)));
    }
    benchmark::DoNotOptimize(editor.enterEnabled());
    benchmark::DoNotOptimize(editor.cancelEnabled());
  }
}
BENCHMARK(BM_EditorKeystroke)->Unit(benchmark::kMicrosecond);

void BM_EditorEnter(benchmark::State& state) {
  PaneBenchProject& p = pane_bench_project();
  tvx::ui::wx::ActivityEditorState editor(&p.project);
  for (auto _ : state) {
    state.PauseTiming();
    // Loading and typing stay untimed; the timed part is building the edited activity,
    // constructing the command and its Do.
    editor.setActivity(p.middle->getUuid(), p.storepoint->getUuid(), true);
    editor.inputs().description = tvx::ui::wx::EditorText{"Edited", true};
    editor.inputs().originalDuration = tvx::ui::wx::EditorText{"9", true};
    state.ResumeTiming();
    std::optional<tvx::Activity> edited = editor.editedActivity();
    tvx::app::ActivityManipCommand command(*p.middle, *edited, &p.host);
    benchmark::DoNotOptimize(command.Do());
    state.PauseTiming();
    // Puts the middle activity back, so that the next pass applies the same edit and the other
    // benchmarks find the project as it was built.
    command.Undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EditorEnter)->Unit(benchmark::kMicrosecond);

// The middle activity's rows shown, each total edited, the edits gathered.
tvx::ui::wx::GatheredAssignmentEdits ten_assignments_gathered(PaneBenchProject& p,
                                                             tvx::ui::wx::AssignResourcesState& resources) {
  resources.showSelection(p.selection, p.storepoint->getUuid());
  for (std::size_t row = 0; row < resources.rows().size(); ++row) {
    resources.editTotal(row, "12");
  }
  return resources.gather();
}

void BM_TenAssignmentsShownAndApplied(benchmark::State& state) {
  PaneBenchProject& p = pane_bench_project();
  tvx::ui::wx::AssignResourcesState resources(&p.project);
  // The helper reads p.selection without setting it, so the middle activity must be focused here;
  // otherwise the rows would belong to whichever activity an earlier benchmark left selected.
  p.focus(p.middle);
  for (auto _ : state) {
    tvx::ui::wx::GatheredAssignmentEdits gathered = ten_assignments_gathered(p, resources);
    tvx::app::ResourceAssignmentsManipCommand command(&p.host, p.storepoint, gathered.added, gathered.removed,
                                                      gathered.edits);
    benchmark::DoNotOptimize(command.Do());
    state.PauseTiming();
    command.Undo();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(resources.rows().size());
}
BENCHMARK(BM_TenAssignmentsShownAndApplied)->Unit(benchmark::kMicrosecond);

// The pane's share alone: rows from the by-activity index, edits, gathering.
void BM_TenAssignmentsShownAndGathered(benchmark::State& state) {
  PaneBenchProject& p = pane_bench_project();
  tvx::ui::wx::AssignResourcesState resources(&p.project);
  p.focus(p.middle);
  for (auto _ : state) {
    // No command runs here, so there is nothing to undo, and the difference from the benchmark
    // above is the cost of building the command and its Do.
    benchmark::DoNotOptimize(ten_assignments_gathered(p, resources));
  }
}
BENCHMARK(BM_TenAssignmentsShownAndGathered)->Unit(benchmark::kMicrosecond);

} // namespace
