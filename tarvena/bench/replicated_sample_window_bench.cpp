// The planner's actions on the replicated sample (99,850 activities) in the
// program's own window code, on the private display the benchmark runs on:
// the project opened through the document manager as the command line
// opens it, its Gantt window at 1920 x 1080, and each action timed from the
// event to the repainted window (the toolkit's queue run until quiet, then
// the chart's paint). Each prints its median against its goal.
//   - a new duration typed into a cell and Enter: the edit, the
//     reschedule (auto-scheduling on) and the repaint;
//   - Edit > Undo of such an edit, to the repainted chart;
//   - saving the project compressed through the document;
//   - grouping by two code levels, to the repainted chart;
//   - a reorganising update hint, to the repainted chart;
//   - the Down key stepping the selection, to the repainted chart;
//   - Control+End and Control+Home gliding through the rows, by the longest
//     frame of the glide;
//   - Find Next from one copy of a description to the next, thousands of
//     rows on, to the repainted chart;
//   - Edit > Find Activity's dialog opening over all the activities;
//   - View > Activity Codes (F3) showing the code pane;
//   - the Format Gantt Layout dialog opening on each of its pages;
//   - Schedule > Schedule Now (F9), to the repainted chart;
//   - Format > Organization grouping by the first WBS level and
//     ungrouping again, from the menu command through the dialog's OK to
//     the repainted chart;
//   - View > Collapse To the first or second WBS level of the chart grouped
//     by both, to the repainted chart;
//   - Tools > Filters applying a filter and clearing it again, from the
//     menu command (the dialog's answer given in code) to the repainted
//     chart;
//   - a click on a column's header sorting the rows on it, to the still
//     chart;
//   - the planner's walk: open, scroll, edit ten cells, undo them, save;
//     the longest wait on the window outside open and save, by the step and
//     by the frame statistics overlay's frame times.
// The Excel export and import and the XER import go through the program's
// export and import tables (the import's progress display answered in
// code).

#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/chart/network_window.hpp"
#include "tvx/app/view/project_view_context.hpp"
#include "tvx/app/graph/graph_data_export.hpp"
#include "tvx/app/chart/inline_column_editor.hpp"
#include "tvx/app/main_import_commands.hpp"
#include "tvx/app/project_imports.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_exports.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/app/static_names.hpp"
#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/filter/binary_criteria.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/render/cairo/statistics/frame_statistics.hpp"
#include "tvx/render/animation/steady_clock.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/ui/wx/cairo_paint.hpp"
#include "tvx/ui/wx/dialogs/find_act_dlg.hpp"
#include "tvx/ui/wx/dialogs/format_organization.hpp"
#include "tvx/ui/wx/dialogs/layout_creation_rules.hpp"
#include "tvx/ui/wx/dialogs/options_window.hpp"
#include "tvx/ui/wx/dialogs/sort_dialog.hpp"

#include "tvx/testing/benchmark_goal.hpp"
#include "tvx/testing/process_memory.hpp"
#include "bench_toolkit.hpp"
#include "project_view_bench.hpp"
#include "replicated_sample_files.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/fdrepdlg.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tvx::ActivityDataTarget;

double milliseconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The processor time of the whole process (the toolkit's threads too).
double process_cpu_milliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The compressed sample copied into a folder of its own (saves write beside
// it) and opened as the command line opens a project.
struct ReplicatedSampleWindow {
  explicit ReplicatedSampleWindow(const tvx::bench::ReplicatedSampleFiles& files) {
    folder = files.compressed.parent_path() / "window";
    fs::remove_all(folder);
    fs::create_directories(folder);
    file = folder / "plan.tqd";
    fs::copy_file(files.compressed, file);
    manager = new wxDocManager;
    tvx::app::add_project_document_template(manager);
    top = new wxFrame(nullptr, wxID_ANY, "top");
    wxTheApp->SetTopWindow(top);
    const auto start = std::chrono::steady_clock::now();
    document = dynamic_cast<tvx::app::ProjectDocument*>(manager->CreateDocument(file.string(), wxDOC_SILENT));
    view = document != nullptr ? dynamic_cast<tvx::app::ProjectView*>(document->GetFirstView()) : nullptr;
    chart = view != nullptr ? dynamic_cast<tvx::app::GanttWindow*>(view->activeLayoutViewWindow()) : nullptr;
    if (chart == nullptr) {
      return;
    }
    view->GetFrame()->SetClientSize(1920, 1080);
    view->GetFrame()->Show();
    settleAndPaint();
    openMilliseconds = milliseconds_since(start);
    layout = &chart->ganttLayout();
    storepoint = layout->getStorepoint();
    // Through the menu command, as a planner switches it on: the views are
    // told, and the next edit's update starts from the model they made.
    if (!view->project()->autoScheduling()) {
      sendCommand(tvx::app::cmd::ScheduleAutoScheduling);
    }
    durationColumn = showDurationColumn();
    settleAndPaint();
  }

  bool opened() const { return chart != nullptr; }

  static void settle() { tvx::bench::BenchProjectView::settle(); }
  void paint() { tvx::bench::BenchProjectView::paint(*chart); }
  void settleAndPaint() {
    settle();
    paint();
    settle();
  }
  // The chart sorted on the columns (none: in ID order), repainted.
  void sortBy(std::vector<tvx::SortColumn> columns) {
    layout->setSortColumns(std::move(columns));
    view->context().updateViews(tvx::ui::wx::view_update::reorganize_all, "sort");
    settleAndPaint();
  }
  // Paints frame after frame while the chart animates (a frame that
  // animates asks for the next one), to the still picture.
  void paintUntilStill() {
    settle();
    for (int frame = 0; frame < 10'000; ++frame) {
      paint();
      wxTheApp->ProcessPendingEvents();
      if (!chart->refreshOnIdlePending()) {
        break;
      }
      settle();
    }
    settle();
  }

  // The Original Duration column's position, added after the last when the
  // layout shows none.
  std::size_t showDurationColumn() {
    const tvx::ColumnDataTag tag{tvx::ActivityDataTag{ActivityDataTarget::OriginalDuration}};
    const auto& shown = layout->columns().columns();
    const auto found = std::find_if(shown.begin(), shown.end(), [&](const tvx::Column& c) { return c.data == tag; });
    if (found != shown.end()) {
      return static_cast<std::size_t>(found - shown.begin());
    }
    tvx::GanttColumns columns = layout->columns();
    std::vector<tvx::Column> list = columns.columns();
    list.push_back({tag, "Original Duration", 70});
    columns.setColumns(std::move(list));
    layout->setColumns(columns);
    return layout->columns().columns().size() - 1;
  }

  void scrollTo(int row) { tvx::bench::BenchProjectView::scrollTo(*chart, row); }

  // A command as the project frame's menu sends it.
  void sendCommand(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(view->GetFrame());
    view->GetFrame()->ProcessWindowEvent(event);
  }

  // The first task (an activity whose duration an edit changes) at or
  // below the first row in view, and its line; nothing when none follows.
  std::pair<tvx::Activity*, int> taskFromView() {
    const auto& model = chart->currentModel();
    for (std::size_t position = chart->visibleRowRange().first; position < model.visibleRows.size(); ++position) {
      if (const auto* row = std::get_if<tvx::render::GanttActivityRow>(&model.rows[model.visibleRows[position]])) {
        if (row->activity != nullptr && row->activity->getType() == tvx::ActivityType::Task) {
          return {const_cast<tvx::Activity*>(row->activity), static_cast<int>(position)};
        }
      }
    }
    return {nullptr, 0};
  }

  // The activity on the first row in view.
  tvx::Activity* activityInView() {
    const auto& model = chart->currentModel();
    const auto [first, end] = chart->visibleRowRange();
    for (std::size_t position = first; position < end && position < model.visibleRows.size(); ++position) {
      if (const auto* row = std::get_if<tvx::render::GanttActivityRow>(&model.rows[model.visibleRows[position]])) {
        if (row->activity != nullptr) {
          return const_cast<tvx::Activity*>(row->activity);
        }
      }
    }
    return nullptr;
  }

  // Focuses the activity's duration cell, types the text into the cell's
  // editor and presses Enter; false when the editor did not open.
  bool typeDuration(tvx::Activity& activity, const wxString& text) {
    chart->selection().clear();
    chart->selection().add(&activity);
    chart->selection().setFocused(&activity);
    chart->selection().setFocusedColumn(layout->columns().columns()[durationColumn].data);
    wxKeyEvent typed(wxEVT_CHAR);
    typed.m_keyCode = text[0];
    typed.m_uniChar = text[0];
    chart->ProcessWindowEvent(typed);
    tvx::app::InlineColumnEditor* editor = chart->cellEditor();
    if (!editor->IsShown()) {
      return false;
    }
    editor->ChangeValue(text);
    wxKeyEvent enter(wxEVT_KEY_DOWN);
    enter.m_keyCode = WXK_RETURN;
    editor->ProcessWindowEvent(enter);
    return true;
  }

  bool save() { return document->OnSaveDocument(wxString(file.string())); }

  std::int64_t longestOverlayFrame() const {
    const auto& times = chart->frameStatistics().frameTimes;
    return times.empty() ? 0 : *std::max_element(times.begin(), times.end());
  }

  fs::path folder;
  fs::path file;
  wxDocManager* manager = nullptr;
  wxFrame* top = nullptr;
  tvx::app::ProjectDocument* document = nullptr;
  tvx::app::ProjectView* view = nullptr;
  tvx::app::GanttWindow* chart = nullptr;
  tvx::GanttLayout* layout = nullptr;
  tvx::Storepoint* storepoint = nullptr;
  std::size_t durationColumn = 0;
  double openMilliseconds = 0;
};

// Made once and kept to the end of the process, as the toolkit is.
ReplicatedSampleWindow* replicated_sample_window(benchmark::State& state) {
  static ReplicatedSampleWindow* window = [] () -> ReplicatedSampleWindow* {
    const auto& files = tvx::bench::replicated_sample_files();
    if (!files || !tvx::bench::toolkit_started()) {
      return nullptr;
    }
    auto* made = new ReplicatedSampleWindow(*files);
    return made->opened() ? made : nullptr;
  }();
  if (window == nullptr) {
    state.SkipWithError("no display, or the shared sample folder or its replication tool is absent");
  }
  return window;
}

void BM_ReplicatedTypeDurationAndEnter(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  window->scrollTo(40'000);
  window->settleAndPaint();
  tvx::testing::BenchmarkGoal timer(state, 100.0);
  const int builds = window->chart->modelBuilds();
  const std::size_t wholeBuilds = window->chart->wholeModelBuilds();
  int n = 0;
  for (auto _ : state) {
    tvx::Activity* activity = window->activityInView();
    if (activity == nullptr) {
      state.SkipWithError("no activity in view");
      return;
    }
    const wxString text = std::to_string(3 + n++ % 5);
    bool typed = false;
    timer.lap([&] {
      typed = window->typeDuration(*activity, text);
      window->settleAndPaint();
    });
    if (!typed) {
      state.SkipWithError("the cell editor did not open");
      return;
    }
  }
  state.counters["model_builds"] = static_cast<double>(window->chart->modelBuilds() - builds);
  state.counters["whole_builds"] = static_cast<double>(window->chart->wholeModelBuilds() - wholeBuilds);
  state.counters["overlay_longest_ms"] = static_cast<double>(window->longestOverlayFrame()) / 1e6;
}
BENCHMARK(BM_ReplicatedTypeDurationAndEnter)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// Edit > Undo of a duration typed into a task's cell (the edit untimed),
// to the repainted chart: the undo, the reschedule and the repaint. The
// edit's own median is a counter beside it.
void BM_ReplicatedUndoDurationEdit(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  window->scrollTo(40'000);
  window->settleAndPaint();
  const auto [task, line] = window->taskFromView();
  if (task == nullptr) {
    state.SkipWithError("no task at or below the rows in view");
    return;
  }
  window->scrollTo(line);
  window->settleAndPaint();
  wxCommandProcessor* commands = window->document->GetCommandProcessor();
  tvx::testing::BenchmarkGoal timer(state, 100.0, "undo of a duration edit");
  const int builds = window->chart->modelBuilds();
  const std::size_t wholeBuilds = window->chart->wholeModelBuilds();
  std::vector<double> edits;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto start = std::chrono::steady_clock::now();
    // A value equal to the task's own would leave nothing for the undo to
    // reschedule: the next one is typed then.
    const tvx::BaseSpan before = task->getOriginalDuration();
    bool typed = false;
    for (int tries = 0; tries < 5 && (!typed || task->getOriginalDuration() == before); ++tries) {
      typed = window->typeDuration(*task, std::to_string(3 + n++ % 5));
      window->settleAndPaint();
    }
    edits.push_back(milliseconds_since(start));
    state.ResumeTiming();
    if (!typed) {
      state.SkipWithError("the cell editor did not open");
      return;
    }
    timer.lap([&] {
      commands->Undo();
      window->settleAndPaint();
    });
  }
  state.counters["edit_median_ms"] = tvx::testing::median_of(edits);
  state.counters["model_builds"] = static_cast<double>(window->chart->modelBuilds() - builds);
  state.counters["whole_builds"] = static_cast<double>(window->chart->wholeModelBuilds() - wholeBuilds);
}
BENCHMARK(BM_ReplicatedUndoDurationEdit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

void BM_ReplicatedSaveCompressed(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  tvx::testing::BenchmarkGoal timer(state, 1000.0);
  for (auto _ : state) {
    bool saved = false;
    timer.lap([&] { saved = window->save(); });
    if (!saved) {
      state.SkipWithError("the save failed");
      return;
    }
  }
  state.counters["file_MB"] = static_cast<double>(fs::file_size(window->file)) / 1e6;
}
BENCHMARK(BM_ReplicatedSaveCompressed)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_ReplicatedGroupByTwoCodeLevels(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  tvx::CodeOptions& options = window->layout->codeOptions();
  const std::vector<tvx::CodeOption> ungrouped = options.options();
  if (ungrouped.size() < 2) {
    state.SkipWithError("the sample has fewer than two activity codes");
    return;
  }
  std::vector<tvx::CodeOption> grouped = ungrouped;
  grouped[0].shown = grouped[1].shown = true;
  const auto regroup = [&](const std::vector<tvx::CodeOption>& chosen) {
    options.setOptions(chosen);
    window->view->context().updateViews(tvx::ui::wx::view_update::reorganize_all, "grouping");
    window->settleAndPaint();
  };
  tvx::testing::BenchmarkGoal timer(state, 150.0);
  for (auto _ : state) {
    timer.lap([&] { regroup(grouped); });
    state.PauseTiming();
    regroup(ungrouped);
    state.ResumeTiming();
  }
  regroup(grouped);
  state.counters["rows"] = static_cast<double>(window->chart->currentModel().visibleRows.size());
  regroup(ungrouped);
}
BENCHMARK(BM_ReplicatedGroupByTwoCodeLevels)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// A reorganising update hint (what a change of the rows sends every
// page): the rows collected, filtered, sorted and grouped again, the model
// rebuilt and the chart repainted.
void BM_ReplicatedReorganizingUpdate(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  tvx::testing::BenchmarkGoal timer(state, 500.0);
  for (auto _ : state) {
    timer.lap([&] {
      window->view->context().updateViews(tvx::ui::wx::view_update::reorganize_all, "reorganize");
      window->settleAndPaint();
    });
  }
}
BENCHMARK(BM_ReplicatedReorganizingUpdate)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The Down key on the chart from the first row: the selection steps to the
// next activity, the panes show it (the resource pane hidden, as the default
// arrangement has it) and the chart repaints. The longest step is a counter
// beside the median.
void BM_ReplicatedArrowKeyStep(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  window->scrollTo(0);
  window->settleAndPaint();
  tvx::Activity* first = window->activityInView();
  if (first == nullptr) {
    state.SkipWithError("no activity in view");
    return;
  }
  window->chart->selection().clear();
  window->chart->selection().add(first);
  window->chart->selection().setFocused(first);
  window->settleAndPaint();
  tvx::testing::BenchmarkGoal timer(state, 100.0);
  double longest = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    timer.lap([&] {
      wxKeyEvent down(wxEVT_KEY_DOWN);
      down.m_keyCode = WXK_DOWN;
      window->chart->ProcessWindowEvent(down);
      window->settleAndPaint();
    });
    longest = std::max(longest, milliseconds_since(start));
  }
  state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_ReplicatedArrowKeyStep)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

// Control+End and Control+Home in turn on the chart sorted by Description:
// each lap the key press to the repainted chart, with the selection on the
// last (first) activity line and the view scrolled to it; the first press
// after the sort is a counter of its own. The sort is taken off again at
// the end.
void BM_ReplicatedSortedEndKey(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  const std::vector<tvx::SortColumn> unsorted = window->layout->sortColumns();
  window->sortBy({tvx::SortColumn{tvx::ActivityDataTag{tvx::ActivityDataTarget::Description}, 0}});
  const auto press = [&](bool end) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = end ? WXK_END : WXK_HOME;
    key.m_controlDown = true;
    window->chart->ProcessWindowEvent(key);
    window->settleAndPaint();
  };
  const auto firstStart = std::chrono::steady_clock::now();
  press(true);
  const double first = milliseconds_since(firstStart);
  tvx::testing::BenchmarkGoal timer(state, 100.0);
  bool end = false;
  for (auto _ : state) {
    timer.lap([&] { press(end); });
    end = !end;
  }
  state.counters["first_ms"] = first;
  state.counters["rows"] = static_cast<double>(window->chart->currentModel().visibleRows.size());
  window->sortBy(unsorted);
}
BENCHMARK(BM_ReplicatedSortedEndKey)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The scroll thumb dragged far on the chart sorted by Description: each
// lap the chart is sorted afresh at its top (not timed), then the jump to
// the middle of the chart is timed to the repainted chart; the jumps on
// to the end and back to the top are counters of their own. Under that
// order many lines cross the view between rows far apart, most of all in
// the middle. The sort is taken off again at the end.
void BM_ReplicatedSortedThumbJump(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  const std::vector<tvx::SortColumn> unsorted = window->layout->sortColumns();
  const std::vector<tvx::SortColumn> byDescription{
      tvx::SortColumn{tvx::ActivityDataTag{tvx::ActivityDataTarget::Description}, 0}};
  wxScrollBar* bar = window->chart->vScrollBar();
  const auto jump = [&](int row) {
    window->scrollTo(row);
    window->settleAndPaint();
  };
  const auto timed = [&](int row) {
    const auto start = std::chrono::steady_clock::now();
    jump(row);
    return milliseconds_since(start);
  };
  tvx::testing::BenchmarkGoal timer(state, 100.0, "Sorted thumb jump to the middle");
  double end = 0;
  double back = 0;
  for (auto _ : state) {
    jump(0);
    window->sortBy(byDescription);
    const int last = bar->GetRange() - bar->GetThumbSize();
    timer.lap([&] { jump(last / 2); });
    end += timed(last);
    back += timed(0);
  }
  const auto laps = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["end_ms"] = end / laps;
  state.counters["back_ms"] = back / laps;
  state.counters["rows"] = static_cast<double>(window->chart->currentModel().visibleRows.size());
  window->sortBy(unsorted);
}
BENCHMARK(BM_ReplicatedSortedThumbJump)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The Sort dialog over the chart's layout, from its construction to its
// first paint shown; it is destroyed after each lap.
void BM_ReplicatedSortDialogOpens(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  tvx::testing::BenchmarkGoal timer(state, 100.0);
  for (auto _ : state) {
    tvx::ui::wx::SortDialog* dialog = nullptr;
    timer.lap([&] {
      dialog = new tvx::ui::wx::SortDialog(window->layout, window->view->GetFrame(), wxASCII_STR("Sort Schedule"),
                                           wxSize(267, 185));
      dialog->Show();
      dialog->Update();
      window->settle();
    });
    state.PauseTiming();
    dialog->Destroy();
    window->settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReplicatedSortDialogOpens)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Edit > Find Activity's dialog over the chart's storepoint, from its
// construction (which lists the activities in ID order) to its first
// paint shown; it is destroyed after each lap.
void BM_ReplicatedFindActivityDialogOpens(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  tvx::testing::BenchmarkGoal timer(state, 100.0, "Find Activity dialog opens");
  for (auto _ : state) {
    tvx::ui::wx::FindActDlg* dialog = nullptr;
    timer.lap([&] {
      dialog = new tvx::ui::wx::FindActDlg(window->view->GetFrame(), window->storepoint);
      dialog->Show();
      dialog->Update();
      window->settle();
    });
    state.PauseTiming();
    dialog->Destroy();
    window->settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReplicatedFindActivityDialogOpens)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// View > Activity Codes (F3) showing the code pane over the chart with one
// activity selected, to the repainted window; F3 hides it again untimed.
// The first showing, which builds the pane's rows, is a counter beside the
// median.
void BM_ReplicatedCodesPaneOpens(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  window->scrollTo(30'000);
  window->settleAndPaint();
  tvx::Activity* activity = window->activityInView();
  if (activity == nullptr) {
    state.SkipWithError("no activity in view");
    return;
  }
  window->chart->selection().clear();
  window->chart->selection().add(activity);
  window->chart->selection().setFocused(activity);
  window->view->syncPanesToSelection();
  window->settleAndPaint();
  if (window->view->paneShown(tvx::app::activity_code_selector_pane)) {
    window->sendCommand(tvx::app::cmd::ViewActivityCodes);
    window->settleAndPaint();
  }
  tvx::testing::BenchmarkGoal timer(state, 100.0, "code pane opens");
  double first = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    timer.lap([&] {
      window->sendCommand(tvx::app::cmd::ViewActivityCodes);
      window->settleAndPaint();
    });
    first = first == 0 ? milliseconds_since(start) : first;
    state.PauseTiming();
    window->sendCommand(tvx::app::cmd::ViewActivityCodes);
    window->settleAndPaint();
    state.ResumeTiming();
  }
  state.counters["first_ms"] = first;
}
BENCHMARK(BM_ReplicatedCodesPaneOpens)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The Format Gantt Layout dialog over the chart's layout on the page of the
// argument (Timescale, Columns, ... as the Format menu opens it), from its
// construction to its first paint shown, as the first opening of a view
// makes it; a second showing of the same dialog after synchronizing again
// (the view keeps it) is a counter. It is destroyed after each lap.
void BM_ReplicatedFormatLayoutOpens(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  const int page = static_cast<int>(state.range(0));
  tvx::testing::BenchmarkGoal timer(state, 100.0, "Format Gantt Layout dialog opens");
  double again = 0;
  for (auto _ : state) {
    tvx::ui::wx::OptionsWindow* dialog = nullptr;
    timer.lap([&] {
      dialog = new tvx::ui::wx::OptionsWindow(&window->view->context(), window->view->GetFrame(),
                                              wxASCII_STR("Format"));
      dialog->synchronize();
      dialog->selectPage(page);
      dialog->Show();
      dialog->Update();
      window->settle();
    });
    state.PauseTiming();
    dialog->Hide();
    window->settle();
    const auto start = std::chrono::steady_clock::now();
    dialog->synchronize();
    dialog->selectPage(page);
    dialog->Show();
    dialog->Update();
    window->settle();
    again = std::max(again, milliseconds_since(start));
    dialog->Destroy();
    window->settle();
    state.ResumeTiming();
  }
  state.counters["again_longest_ms"] = again;
}
BENCHMARK(BM_ReplicatedFormatLayoutOpens)
    ->DenseRange(0, 6)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// Schedule > Schedule Now (F9) with the chart scrolled into the middle, to the
// repainted chart.
void BM_ReplicatedScheduleNow(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  window->scrollTo(45'000);
  window->settleAndPaint();
  tvx::testing::BenchmarkGoal timer(state, 100.0);
  const int builds = window->chart->modelBuilds();
  const std::size_t wholeBuilds = window->chart->wholeModelBuilds();
  for (auto _ : state) {
    timer.lap([&] {
      window->sendCommand(tvx::app::cmd::ScheduleNow);
      window->settleAndPaint();
    });
  }
  state.counters["model_builds"] = static_cast<double>(window->chart->modelBuilds() - builds);
  state.counters["whole_builds"] = static_cast<double>(window->chart->wholeModelBuilds() - wholeBuilds);
}
BENCHMARK(BM_ReplicatedScheduleNow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Find Next for the description of an activity in the middle of the rows,
// which every copy of the sample repeats: each press selects the next copy,
// thousands of rows on, scrolls it into view and repaints the chart. The
// first press and the longest are counters beside the median.
void BM_ReplicatedFindNext(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  auto* frame = dynamic_cast<tvx::app::ProjectFrame*>(window->view->GetFrame());
  if (frame == nullptr) {
    state.SkipWithError("the view has no project frame");
    return;
  }
  window->scrollTo(50'000);
  window->settleAndPaint();
  const tvx::Activity* sought = window->activityInView();
  if (sought == nullptr || sought->getDescription().empty()) {
    state.SkipWithError("no described activity in view");
    return;
  }
  const wxString text = wxString::FromUTF8(sought->getDescription());
  window->scrollTo(0);
  window->settleAndPaint();
  // Running past the last copy would show the "finished" message box.
  tvx::app::set_find_notices({[](wxWindow*) {}, [](wxWindow*, const wxString&, const wxString&) {}});
  frame->showFindReplace();
  window->settle();
  tvx::testing::BenchmarkGoal timer(state, 100.0);
  double first = 0;
  double longest = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    timer.lap([&] {
      wxFindDialogEvent next(wxEVT_FIND_NEXT, frame->findDialog() != nullptr ? frame->findDialog()->GetId() : wxID_ANY);
      next.SetFindString(text);
      next.SetEventObject(frame->findDialog());
      frame->onFindNextClick(next);
      window->settleAndPaint();
    });
    const double took = milliseconds_since(start);
    first = first == 0 ? took : first;
    longest = std::max(longest, took);
  }
  if (frame->findDialog() != nullptr) {
    frame->findDialog()->Close();
  }
  window->settle();
  tvx::app::set_find_notices({});
  state.counters["first_ms"] = first;
  state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_ReplicatedFindNext)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// Open, scroll through forty screens, edit ten duration cells, undo them,
// save. The goal is on the longest step outside open and save; the overlay's
// longest frame is a counter beside it.
void BM_ReplicatedPlannerWalk(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  tvx::testing::BenchmarkGoal timer(state, 100.0);
  double open = window->openMilliseconds;
  double save = 0;
  double longestScroll = 0;
  double longestEdit = 0;
  double longestUndo = 0;
  std::int64_t longestFrame = 0;
  // The overlay is drawn over the chart for the walk alone, as a planner
  // watching the figures would have it.
  window->view->context().state().frame_statistics_shown = true;
  for (auto _ : state) {
    window->chart->frameStatistics().frameTimes.clear();
    const auto step = [](double& longest, auto&& work) {
      const auto start = std::chrono::steady_clock::now();
      work();
      longest = std::max(longest, milliseconds_since(start));
    };
    int row = 10'000;
    for (int i = 0; i < 40; ++i) {
      step(longestScroll, [&] {
        window->scrollTo(row += 977);
        window->settleAndPaint();
      });
    }
    // The edits go to a task, whose new durations move bars and dates: the
    // rows where the scrolling stopped may all be milestones, which take no
    // duration. Bringing the task's row to the top is not timed.
    const auto [task, line] = window->taskFromView();
    if (task == nullptr) {
      state.SkipWithError("no task at or below the rows in view");
      return;
    }
    window->scrollTo(line);
    window->settleAndPaint();
    for (int i = 0; i < 10; ++i) {
      bool typed = false;
      step(longestEdit, [&] {
        typed = window->typeDuration(*task, std::to_string(2 + i));
        window->settleAndPaint();
      });
      if (!typed) {
        state.SkipWithError("the cell editor did not open");
        return;
      }
    }
    wxCommandProcessor* commands = window->document->GetCommandProcessor();
    for (int i = 0; i < 10; ++i) {
      step(longestUndo, [&] {
        commands->Undo();
        window->settleAndPaint();
      });
    }
    const auto saveStart = std::chrono::steady_clock::now();
    if (!window->save()) {
      state.SkipWithError("the save failed");
      return;
    }
    save = milliseconds_since(saveStart);
    longestFrame = std::max(longestFrame, window->longestOverlayFrame());
    timer.record(std::max({longestScroll, longestEdit, longestUndo}) / 1000.0);
  }
  window->view->context().state().frame_statistics_shown = false;
  state.counters["open_ms"] = open;
  state.counters["save_ms"] = save;
  state.counters["scroll_longest_ms"] = longestScroll;
  state.counters["edit_longest_ms"] = longestEdit;
  state.counters["undo_longest_ms"] = longestUndo;
  state.counters["overlay_longest_ms"] = static_cast<double>(longestFrame) / 1e6;
}
BENCHMARK(BM_ReplicatedPlannerWalk)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The export table's Excel writer over what the view shows; the import
// below opens what it wrote as a new document.
void BM_ReplicatedExcelExport(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  const tvx::app::ExportFormat& excel = tvx::app::export_format(tvx::app::ExportKind::Excel);
  if (excel.toFile == nullptr) {
    state.SkipWithError("Excel export is not in this build");
    return;
  }
  const tvx::app::ExportJob job{window->view->project(), window->storepoint, window->layout, {}};
  const fs::path path = window->folder / "plan.xlsx";
  tvx::testing::BenchmarkGoal timer(state, 1500.0);
  for (auto _ : state) {
    bool written = false;
    timer.lap([&] { written = excel.toFile(job, path); });
    if (!written) {
      state.SkipWithError("the Excel export failed");
      return;
    }
  }
  state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
}
BENCHMARK(BM_ReplicatedExcelExport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The progress display of the benchmark's imports: reports go nowhere, and
// the file's projects are taken as the dialog's Import button takes them.
class QuietImportDisplay : public tvx::app::ImportProgressDisplay {
public:
  void report(double, std::string_view) override {}
  tvx::XerImportChoice chooseProjects(const tvx::XerProjectList&) override { return tvx::XerImportOptions{}; }
};

// Runs the program's import of the file in the format, opening the project
// as a new document the way the main frame does, and closes that document
// again; the time to the opened document, or none when the import failed.
std::optional<double> run_program_import(ReplicatedSampleWindow& window, tvx::ImportKind kind, const fs::path& file) {
  tvx::app::ImportPrompts prompts = tvx::app::toolkit_import_prompts(*window.top, window.manager);
  prompts.progressDisplay = [](const tvx::ImportFormat&) -> std::unique_ptr<tvx::app::ImportProgressDisplay> {
    return std::make_unique<QuietImportDisplay>();
  };
  bool failed = false;
  prompts.error = [&failed](std::string_view, std::string_view) { failed = true; };
  const std::size_t before = window.manager->GetDocumentsVector().size();
  const auto start = std::chrono::steady_clock::now();
  const bool opened = tvx::app::run_import(tvx::import_format(kind), prompts, file);
  window.settle();
  const double took = milliseconds_since(start);
  const auto documents = window.manager->GetDocumentsVector();
  if (!opened || failed || documents.size() <= before) {
    return std::nullopt;
  }
  wxDocument* imported = documents.back();
  imported->Modify(false);
  imported->DeleteAllViews();
  window.settle();
  return took;
}

// Each lap one import, against the goal of one second.
void time_program_import(benchmark::State& state, ReplicatedSampleWindow& window, tvx::ImportKind kind,
                         const fs::path& file) {
  tvx::testing::BenchmarkGoal timer(state, 1000.0);
  for (auto _ : state) {
    const std::optional<double> took = run_program_import(window, kind, file);
    if (!took) {
      state.SkipWithError("the import failed");
      return;
    }
    timer.record(*took / 1000.0);
  }
}

void BM_ReplicatedExcelImport(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  const fs::path path = window->folder / "plan.xlsx";
  const tvx::app::ExportFormat& excel = tvx::app::export_format(tvx::app::ExportKind::Excel);
  const tvx::app::ExportJob job{window->view->project(), window->storepoint, window->layout, {}};
  if (excel.toFile == nullptr || !excel.toFile(job, path)) {
    state.SkipWithError("no Excel workbook to import");
    return;
  }
  time_program_import(state, *window, tvx::ImportKind::Excel, path);
}
BENCHMARK(BM_ReplicatedExcelImport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// In this process, beside the open sample; the fresh process is the
// program started with the XER file (program_open_bench.cpp).
void BM_ReplicatedXerImport(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  const fs::path xer = tvx::bench::replicated_sample_files()->xer;
  time_program_import(state, *window, tvx::ImportKind::Xer, xer);
}
BENCHMARK(BM_ReplicatedXerImport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// One element (budgeted cost) per activity, weekly over two years from the
// project's data date, as the graph export writes it.
void BM_ReplicatedGraphExportPerActivityWeeklyTwoYears(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  tvx::Graph graph("Bench");
  graph.addElement(std::make_unique<tvx::TimescaledHistogramGraphElement>(
      "H", ActivityDataTarget::CurrentStart, ActivityDataTarget::CurrentFinish, ActivityDataTarget::BudgetedCost,
      std::nullopt, tvx::Color{}, std::vector<tvx::InheritedGraphElement>{}));
  const fs::path path = window->folder / "graph.xlsx";
  const double base = tvx::testing::reset_peak_resident();
  tvx::testing::BenchmarkGoal timer(state, 5000.0);
  for (auto _ : state) {
    bool written = false;
    timer.lap([&] {
      written = tvx::app::export_graph_data(path, &graph, *window->view->project(), *window->layout,
                                            tvx::BaseUnit::Weeks, tvx::BaseUnit::Weeks,
                                            tvx::app::GraphExportKind::PerActivity);
    });
    if (!written) {
      state.SkipWithError("the graph export failed");
      return;
    }
  }
  state.counters["peak_rise_MB"] = tvx::testing::peak_resident_mb() - base;
}
BENCHMARK(BM_ReplicatedGraphExportPerActivityWeeklyTwoYears)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// The program's format window, whose modal showing is the planner's part
// given in code: the window shown and drawn, `choose` edits the
// Organization page's pending options, then OK is clicked.
class ScriptedFormatWindow final : public tvx::app::FormatWindow {
public:
  ScriptedFormatWindow(tvx::app::CommandContext& context, wxWindow* parent,
                       std::function<void(std::vector<tvx::CodeOption>&)>& choose)
      : dialog_(new tvx::ui::wx::OptionsWindow(&context, parent, "Format")), choose_(choose) {}
  ~ScriptedFormatWindow() override {
    if (dialog_) {
      dialog_->Destroy();
    }
  }
  ScriptedFormatWindow(const ScriptedFormatWindow&) = delete;
  ScriptedFormatWindow& operator=(const ScriptedFormatWindow&) = delete;

  void synchronize() override { dialog_->synchronize(); }
  void selectPage(tvx::app::FormatPage page) override { dialog_->selectPage(static_cast<int>(page)); }
  int showModal() override {
    dialog_->Show();
    ReplicatedSampleWindow::settle();
    tvx::ui::wx::FormatOrganization* page = dialog_->organizationPage;
    if (page == nullptr || !page->pending) {
      dialog_->Hide();
      return wxID_CANCEL;
    }
    choose_(page->pending->options);
    okMark = std::chrono::steady_clock::now();
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog_);
    dialog_->ProcessWindowEvent(ok);
    dialog_->Hide();
    return wxID_OK;
  }

  std::chrono::steady_clock::time_point okMark;

private:
  // The parent destroys the dialog when it goes first.
  wxWeakRef<tvx::ui::wx::OptionsWindow> dialog_;
  std::function<void(std::vector<tvx::CodeOption>&)>& choose_;
};

// For its lifetime the animations run their lengths, as in the program.
class ProgramAnimations {
public:
  ProgramAnimations() : kept_(tvx::set_animation_duration_scale(1.0)) {}
  ~ProgramAnimations() { tvx::set_animation_duration_scale(kept_); }
  ProgramAnimations(const ProgramAnimations&) = delete;
  ProgramAnimations& operator=(const ProgramAnimations&) = delete;

private:
  double kept_;
};

// The laps of a command on the chart, with what each cost beside the time:
// the process's processor time (median), and per lap the whole model
// builds and the frames drawn.
class CommandLaps {
public:
  explicit CommandLaps(const tvx::app::GanttWindow& chart) : chart_(chart) {}

  template <typename Work> void lap(tvx::testing::BenchmarkGoal& timer, Work&& work) {
    const double cpu = process_cpu_milliseconds();
    const std::size_t builds = chart_.wholeModelBuilds();
    const int frames = chart_.rasterizedFrames();
    timer.lap(std::forward<Work>(work));
    processor_.push_back(process_cpu_milliseconds() - cpu);
    builds_ += chart_.wholeModelBuilds() - builds;
    frames_ += chart_.rasterizedFrames() - frames;
  }

  void report(benchmark::State& state) const {
    const double laps = std::max<double>(1.0, static_cast<double>(processor_.size()));
    state.counters["cpu_ms"] = tvx::testing::median_of(processor_);
    state.counters["whole_builds"] = static_cast<double>(builds_) / laps;
    state.counters["drawn_frames"] = static_cast<double>(frames_) / laps;
  }

private:
  const tvx::app::GanttWindow& chart_;
  std::vector<double> processor_;
  std::size_t builds_ = 0;
  int frames_ = 0;
};

// The chart's visible rows.
std::size_t visible_row_count(const ReplicatedSampleWindow& window) {
  return window.chart->currentModel().visibleRows.size();
}

// Format > Organization: grouped by "WBS Level 1" (range 1) or ungrouped
// (range 0) from the other state, each lap the menu command to the still
// chart (its animations at their lengths); the counters split off the part
// from OK on and give the process's processor time and the frames drawn.
void BM_ReplicatedOrganizeWbsLevel(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  const bool group = state.range(0) == 1;
  boost::uuids::uuid wbs{};
  for (const tvx::ActivityCode& code : window->storepoint->activityCodes()) {
    if (code.name() == "WBS Level 1") {
      wbs = code.uuid();
    }
  }
  if (wbs.is_nil()) {
    state.SkipWithError("the sample has no WBS code");
    return;
  }
  // The view keeps the format window it opened once, as the program does.
  static std::function<void(std::vector<tvx::CodeOption>&)> choose;
  static ScriptedFormatWindow* scripted = nullptr;
  tvx::app::CommandContext& context = window->view->context();
  window->view->context().dialogs().formatWindow = [&context](wxWindow* parent) {
    auto made = std::make_unique<ScriptedFormatWindow>(context, parent, choose);
    scripted = made.get();
    return made;
  };
  const auto organize = [&](bool grouped) {
    choose = [&](std::vector<tvx::CodeOption>& options) {
      for (tvx::CodeOption& option : options) {
        option.shown = grouped && option.code == wbs;
      }
    };
    window->sendCommand(tvx::app::cmd::FormatOrganization);
    window->paintUntilStill();
  };
  const ProgramAnimations animations;
  organize(!group);
  tvx::testing::BenchmarkGoal timer(state, 1000.0, group ? "Group by WBS Level 1" : "Ungroup");
  std::vector<double> applied;
  CommandLaps laps(*window->chart);
  for (auto _ : state) {
    laps.lap(timer, [&] { organize(group); });
    if (scripted != nullptr) {
      applied.push_back(milliseconds_since(scripted->okMark));
    }
    state.PauseTiming();
    organize(!group);
    state.ResumeTiming();
  }
  organize(group);
  state.counters["rows"] = static_cast<double>(visible_row_count(*window));
  organize(false);
  state.counters["from_ok_ms"] = tvx::testing::median_of(applied);
  laps.report(state);
}
BENCHMARK(BM_ReplicatedOrganizeWbsLevel)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// With TVX_BENCH_PICTURES naming a folder, the chart's back buffer (the
// pixels its last frame drew) goes there as <name>.png: the pictures of two
// builds compared show whether a change of the drawing code left the chart
// as it was.
void save_chart_picture(tvx::app::GanttWindow& chart, const std::string& name) {
  const char* folder = std::getenv("TVX_BENCH_PICTURES");
  cairo_surface_t* frame = chart.cairoPaint().backBuffer();
  if (folder == nullptr || *folder == '\0' || frame == nullptr) {
    return;
  }
  const std::string path = (fs::path(folder) / (name + ".png")).string();
  if (cairo_surface_write_to_png(frame, path.c_str()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "the picture %s was not written\n", path.c_str());
  }
}

// View > Collapse To on the chart grouped by "WBS Level 1" and "WBS Level
// 2": each lap collapses to the first (range 1) or second (range 2) level,
// from the menu command to the repainted chart, and Expand All between laps.
void BM_ReplicatedCollapseToWbsLevel(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  const auto level = static_cast<int>(state.range(0));
  std::vector<boost::uuids::uuid> wbs;
  for (const tvx::ActivityCode& code : window->storepoint->activityCodes()) {
    if (code.name() == "WBS Level 1" || code.name() == "WBS Level 2") {
      wbs.push_back(code.uuid());
    }
  }
  if (wbs.size() != 2) {
    state.SkipWithError("the sample lacks its two WBS codes");
    return;
  }
  tvx::CodeOptions& options = window->layout->codeOptions();
  const std::vector<tvx::CodeOption> ungrouped = options.options();
  std::vector<tvx::CodeOption> grouped = ungrouped;
  for (tvx::CodeOption& option : grouped) {
    option.shown = std::find(wbs.begin(), wbs.end(), option.code) != wbs.end();
  }
  options.setOptions(grouped);
  window->view->context().updateViews(tvx::ui::wx::view_update::reorganize_all, "grouping");
  window->settleAndPaint();
  const auto command = [&](int id) {
    window->sendCommand(id);
    window->settleAndPaint();
  };
  tvx::testing::BenchmarkGoal timer(state, 100.0, level == 1 ? "Collapse To WBS Level 1" : "Collapse To WBS Level 2");
  CommandLaps laps(*window->chart);
  for (auto _ : state) {
    laps.lap(timer, [&] { command(tvx::app::cmd::ViewCollapseToFirst + level - 1); });
    state.PauseTiming();
    command(tvx::app::cmd::ViewExpandAll);
    state.ResumeTiming();
  }
  command(tvx::app::cmd::ViewCollapseToFirst + level - 1);
  save_chart_picture(*window->chart, "collapsed-to-wbs-level-" + std::to_string(level));
  state.counters["rows"] = static_cast<double>(visible_row_count(*window));
  command(tvx::app::cmd::ViewExpandAll);
  options.setOptions(ungrouped);
  window->view->context().updateViews(tvx::ui::wx::view_update::reorganize_all, "grouping");
  window->settleAndPaint();
  laps.report(state);
}
BENCHMARK(BM_ReplicatedCollapseToWbsLevel)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// Tools > Filters: a filter of the tasks applied (range 1) or the active
// filters cleared (range 0) from the other state, each lap the menu command
// to the still chart.
void BM_ReplicatedFilterApply(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  const bool apply = state.range(0) == 1;
  tvx::app::ProjectViewDialogs& dialogs = window->view->context().dialogs();
  const auto kept = dialogs.filters;
  bool filtered = false;
  dialogs.filters = [&filtered](wxWindow*, tvx::Project& shown, tvx::Layout* layout) {
    tvx::app::FiltersChoice choice;
    for (const auto& filter : shown.filters()) {
      if (filter->getName() != "Tasks") {
        choice.filters.push_back(*filter);
      }
    }
    tvx::Filter& tasks = choice.filters.emplace_back("Tasks");
    tasks.setCriteria(std::make_unique<tvx::BinaryCriteria>(
        tvx::CriteriaDataTag{tvx::ActivityDataTag{ActivityDataTarget::ActivityType}},
        tvx::BinaryCriteriaOperator::Equals, tvx::CriteriaValue{tvx::IndirectData{tvx::ActivityType::Task}}));
    std::vector<tvx::ActiveFilter> active;
    if (filtered) {
      active.push_back({&tasks, tvx::FilterVisibility{}});
    }
    choice.active_filters.emplace_back(layout, std::move(active));
    return std::optional<tvx::app::FiltersChoice>(std::move(choice));
  };
  const auto run = [&](bool on) {
    filtered = on;
    window->sendCommand(tvx::app::cmd::ToolsFilters);
    window->paintUntilStill();
  };
  const ProgramAnimations animations;
  run(!apply);
  const std::size_t before = visible_row_count(*window);
  tvx::testing::BenchmarkGoal timer(state, 1000.0, apply ? "Filter apply" : "Filter clear");
  CommandLaps laps(*window->chart);
  for (auto _ : state) {
    laps.lap(timer, [&] { run(apply); });
    state.PauseTiming();
    run(!apply);
    state.ResumeTiming();
  }
  run(apply);
  state.counters["rows_before"] = static_cast<double>(before);
  state.counters["rows"] = static_cast<double>(visible_row_count(*window));
  laps.report(state);
  run(false);
  dialogs.filters = kept;
}
BENCHMARK(BM_ReplicatedFilterApply)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// A click on a column's header, as a planner sorts the rows on it: the
// first click sorts ascending, the second descending, the third goes back
// to the order before. Each lap one click to the repainted chart, on the
// Description (range 0) or the Start (range 1) column; three laps a round.
void BM_ReplicatedHeaderClickSort(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  const std::string_view label = state.range(0) == 0 ? "Description" : "Start";
  const auto& shown = window->layout->columns().columns();
  double left = 0;
  std::optional<double> middle;
  tvx::ColumnDataTag tag;
  for (const tvx::Column& column : shown) {
    if (column.label == label) {
      middle = left + column.width / 2.0;
      tag = column.data;
      break;
    }
    left += column.width;
  }
  if (!middle) {
    state.SkipWithError("the layout shows no such column");
    return;
  }
  tvx::app::GanttWindow& chart = *window->chart;
  const auto click = [&] {
    const double z = chart.zoomShown();
    const wxPoint at = chart.FromDIP(wxPoint(static_cast<int>(*middle * z), static_cast<int>(20 * z)));
    for (const wxEventType type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
      wxMouseEvent event(type);
      event.SetEventObject(&chart);
      event.SetPosition(at);
      event.m_leftDown = type == wxEVT_LEFT_DOWN;
      chart.ProcessWindowEvent(event);
      window->settleAndPaint();
    }
  };
  const std::vector<tvx::SortColumn> before = window->layout->sortColumns();
  window->scrollTo(30'000);
  window->settleAndPaint();
  tvx::testing::BenchmarkGoal timer(state, 100.0, fmt::format("Header click sort ({})", label));
  CommandLaps laps(chart);
  std::size_t sorted = 0;
  for (auto _ : state) {
    laps.lap(timer, click);
    sorted += window->layout->sortColumns().empty() || window->layout->sortColumns().back().tag != tag ? 0 : 1;
  }
  laps.report(state);
  state.counters["sorted_laps"] = static_cast<double>(sorted);
  window->sortBy(before);
}
BENCHMARK(BM_ReplicatedHeaderClickSort)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

} // namespace

namespace {

// While it lives, View > Create Layout answers its dialog in code with a
// blank network diagram.
class BlankNetworkLayoutAnswer {
public:
  explicit BlankNetworkLayoutAnswer(tvx::app::ProjectViewDialogs& dialogs)
      : dialogs_(dialogs), kept_(dialogs.createLayout) {
    dialogs_.createLayout = [](wxWindow*, tvx::Project& project, tvx::Layout*) {
      return tvx::ui::wx::make_blank_network_layout(project, "Network");
    };
  }
  BlankNetworkLayoutAnswer(const BlankNetworkLayoutAnswer&) = delete;
  BlankNetworkLayoutAnswer& operator=(const BlankNetworkLayoutAnswer&) = delete;
  ~BlankNetworkLayoutAnswer() { dialogs_.createLayout = kept_; }

private:
  tvx::app::ProjectViewDialogs& dialogs_;
  decltype(tvx::app::ProjectViewDialogs::createLayout) kept_;
};

// View > Create Layout making a blank network diagram (the dialog's answer
// given in code), from the menu command to the painted network window; the
// layout's page is closed and the layout removed after each lap.
void BM_ReplicatedCreateNetworkLayout(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  tvx::app::ProjectViewContext& context = window->view->context();
  const BlankNetworkLayoutAnswer answer(context.dialogs());
  tvx::Project& project = *window->view->project();
  tvx::testing::BenchmarkGoal timer(state, 1000.0);
  for (auto _ : state) {
    tvx::app::LayoutViewWindow* shown = nullptr;
    timer.lap([&] {
      window->sendCommand(tvx::app::cmd::ViewCreateLayout);
      window->settle();
      shown = window->view->activeLayoutViewWindow();
      if (shown != nullptr && shown != window->chart) {
        tvx::bench::BenchProjectView::paint(*shown);
        window->settle();
      }
    });
    if (shown == nullptr || shown == window->chart || shown->layout() == nullptr) {
      state.SkipWithError("no network window was shown");
      break;
    }
    state.PauseTiming();
    const boost::uuids::uuid made = shown->layout()->getUuid();
    context.closeLayoutPages(made);
    project.removeLayout(made);
    context.selectLayoutPage(*window->layout);
    window->settleAndPaint();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReplicatedCreateNetworkLayout)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// View > Zoom In and Zoom Out in turn on a network diagram made once: each
// lap the command and the first frame it paints; the counters give the
// longest frame of the zoom's animation (its length as in the program) and
// the whole model builds a step made.
void BM_ReplicatedNetworkZoomStep(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  tvx::app::ProjectViewContext& context = window->view->context();
  tvx::Project& project = *window->view->project();
  {
    const BlankNetworkLayoutAnswer answer(context.dialogs());
    window->sendCommand(tvx::app::cmd::ViewCreateLayout);
    window->settle();
  }
  auto* shown = dynamic_cast<tvx::app::NetworkWindow*>(window->view->activeLayoutViewWindow());
  if (shown == nullptr || shown->layout() == nullptr) {
    state.SkipWithError("no network window was shown");
    return;
  }
  const auto paint = [&] {
    const auto start = std::chrono::steady_clock::now();
    tvx::bench::BenchProjectView::paint(*shown);
    return milliseconds_since(start);
  };
  const auto paintUntilStill = [&] {
    double longest = 0;
    for (int frame = 0; frame < 10'000; ++frame) {
      window->settle();
      longest = std::max(longest, paint());
      wxTheApp->ProcessPendingEvents();
      if (!shown->refreshOnIdlePending()) {
        break;
      }
    }
    window->settle();
    return longest;
  };
  paintUntilStill();
  const ProgramAnimations animations;
  tvx::testing::BenchmarkGoal timer(state, 100.0);
  std::vector<double> longest;
  std::size_t builds = 0;
  bool in = true;
  for (auto _ : state) {
    const std::size_t before = shown->wholeModelBuilds();
    timer.lap([&] {
      window->sendCommand(in ? tvx::app::cmd::ZoomIn : tvx::app::cmd::ZoomOut);
      window->settle();
      paint();
    });
    state.PauseTiming();
    longest.push_back(paintUntilStill());
    builds += shown->wholeModelBuilds() - before;
    in = !in;
    state.ResumeTiming();
  }
  state.counters["longest_frame_ms"] = tvx::testing::median_of(longest);
  state.counters["whole_builds"] = static_cast<double>(builds) / std::max<double>(1.0, static_cast<double>(longest.size()));
  const boost::uuids::uuid made = shown->layout()->getUuid();
  context.closeLayoutPages(made);
  project.removeLayout(made);
  context.selectLayoutPage(*window->layout);
  window->settleAndPaint();
}
BENCHMARK(BM_ReplicatedNetworkZoomStep)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

// Control+End and Control+Home in turn on the chart in ID order, with the
// program's animations: each lap the key press and every frame of the
// scroll's glide to the still chart, its figure the longest frame (the
// press counts into the first). The counters give the whole glide, the
// frames it drew and the first row in view where Control+End landed. Range
// 0 runs on the steady clock; range 1 moves the animations' clock by a
// frame at 30 frames a second before each frame, so that every run draws
// the same frames (for instruction counts).
void BM_ReplicatedAnimatedEndKey(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  const bool stepped = state.range(0) == 1;
  window->scrollTo(0);
  window->paintUntilStill();
  std::int64_t clock = tvx::animation_now_ns();
  std::function<std::int64_t()> kept;
  if (stepped) {
    kept = tvx::set_animation_time_source([&clock] { return clock; });
  }
  const ProgramAnimations animations;
  const auto frame = [&] {
    if (stepped) {
      clock += 1'000'000'000 / 30;
    }
    const auto start = std::chrono::steady_clock::now();
    window->settle();
    window->paint();
    wxTheApp->ProcessPendingEvents();
    return milliseconds_since(start);
  };
  tvx::testing::BenchmarkGoal timer(state, 100.0, "Longest frame of Control+End or Control+Home");
  std::vector<double> glides;
  std::size_t frames = 0;
  std::size_t landed = 0;
  bool end = true;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = end ? WXK_END : WXK_HOME;
    key.m_controlDown = true;
    window->chart->ProcessWindowEvent(key);
    double longest = milliseconds_since(start) + frame();
    ++frames;
    for (int drawn = 0; drawn < 10'000 && window->chart->refreshOnIdlePending(); ++drawn) {
      longest = std::max(longest, frame());
      ++frames;
    }
    window->settle();
    glides.push_back(milliseconds_since(start));
    timer.record(longest / 1e3);
    if (end) {
      landed = window->chart->visibleRowRange().first;
    }
    end = !end;
  }
  if (stepped) {
    tvx::set_animation_time_source(kept);
  }
  state.counters["glide_ms"] = tvx::testing::median_of(glides);
  state.counters["frames"] = static_cast<double>(frames) / std::max<double>(1.0, static_cast<double>(glides.size()));
  state.counters["end_first_row"] = static_cast<double>(landed);
  window->scrollTo(0);
  window->settleAndPaint();
}
BENCHMARK(BM_ReplicatedAnimatedEndKey)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

// Edit > Select All with the view near the end of the rows (range 0) and
// then a click on a row in view (range 1), which selects that row alone:
// each lap the command or the click to the repainted chart.
void BM_ReplicatedSelectAll(benchmark::State& state) {
  ReplicatedSampleWindow* window = replicated_sample_window(state);
  if (window == nullptr) {
    return;
  }
  const bool click = state.range(0) == 1;
  window->scrollTo(95'000);
  window->settleAndPaint();
  tvx::app::GanttWindow& chart = *window->chart;
  const auto clickRow = [&] {
    const double z = chart.zoomShown();
    const wxPoint at = chart.FromDIP(wxPoint(static_cast<int>(60 * z), static_cast<int>(200 * z)));
    for (const wxEventType type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
      wxMouseEvent event(type);
      event.SetEventObject(&chart);
      event.SetPosition(at);
      event.m_leftDown = type == wxEVT_LEFT_DOWN;
      chart.ProcessWindowEvent(event);
      window->settleAndPaint();
    }
  };
  const auto selectAll = [&] {
    window->sendCommand(tvx::app::cmd::EditSelectAll);
    window->settleAndPaint();
  };
  tvx::testing::BenchmarkGoal timer(state, 100.0, click ? "Click a row after Select All" : "Select All");
  std::size_t selected = 0;
  for (auto _ : state) {
    if (click) {
      state.PauseTiming();
      selectAll();
      state.ResumeTiming();
      timer.lap(clickRow);
    } else {
      timer.lap(selectAll);
      selected = chart.selection().size();
      state.PauseTiming();
      clickRow();
      state.ResumeTiming();
    }
  }
  if (click) {
    selected = chart.selection().size();
  }
  state.counters["selected"] = static_cast<double>(selected);
}
BENCHMARK(BM_ReplicatedSelectAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
