// The Gantt chart window at 100,000 activities and 250,000 relationships,
// on the private display the benchmark runs on: a paint while scrolling
// (scene, raster into the 1920 x 1080 back buffer, blit), a paint of an
// unchanged scene, the paint after an edit (the model rebuilt), and the
// state refresh (filters, sort and grouping).

#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/app/view/project_view_context.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/layout/default_gantt_bars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/animation/steady_clock.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/gantt/gantt_relationship_lines.hpp"
#include "tvx/ui/wx/image_decoding.hpp"

#include "bench_toolkit.hpp"
#include "project_view_bench.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <memory>

namespace {

// A document, view and frame with a Gantt window over 1920 x 1080 pixels,
// made once and kept.
struct GanttWindowBenchFixture {
  // Fills the project first, hands it to the document, then makes the view and frame, and last the
  // Gantt window, which needs the frame, the view's context and the layout.
  explicit GanttWindowBenchFixture(int count) {
    manager = new wxDocManager;
    tvx::app::add_project_document_template(manager);
    top = new wxFrame(nullptr, wxID_ANY, "top");
    wxTheApp->SetTopWindow(top);
    // As an import opens its project: a silent new document takes the
    // project, then its view and frame are made.
    document =
        dynamic_cast<tvx::app::ProjectDocument*>(manager->CreateDocument("gantt.tqd", wxDOC_NEW | wxDOC_SILENT));

    // No view of this project exists while it is filled, so creating the activities and
    // relationships triggers no painting of them.
    auto owned = std::make_unique<tvx::Project>();
    storepoint = owned->createStorepoint("Planned", true);
    auto made = std::make_unique<tvx::GanttLayout>(tvx::generate_uuid(), "Gantt");
    made->setStorepoint(storepoint);
    // Reads the project through owned, so it has to come before owned is moved into the document.
    made->timescaling().setBars(tvx::default_gantt_bars(*owned));
    const tvx::DateTime start(boost::gregorian::date(2024, 1, 1));
    // Keeps the pointers createActivity returns for the relationships below, which relies on the
    // storepoint leaving its activities in place as more are added.
    std::vector<tvx::Activity*> activities;
    activities.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      tvx::Activity activity(fmt::format("A{}", i), storepoint);
      activity.setDescription(fmt::format("Activity {}", i));
      // Starts repeat every 400 activities and lengths run from 1 to 9 days. Activity 1234 starts
      // 34 days after 1 January 2024, on 4 February, and lasts 1 + 1 = 2 days, to 6 February.
      const tvx::DateTime first = start + boost::gregorian::days(i % 400);
      const tvx::DateTime next = first + boost::gregorian::days(1 + i % 9);
      activity.setCurrentDates(tvx::make_date_period(first, next));
      activity.setEarlyDates(tvx::make_date_period(first, next));
      activities.push_back(storepoint->createActivity(std::move(activity)));
    }
    // Two and a half relationships an activity.
    const auto relate = [&](int from, int to) {
      // Successors past the end are dropped, so the last few activities have fewer relationships.
      // For 100,000 activities the three kinds give 99,999 + 99,998 + 49,998 = 249,995.
      if (to < count) {
        storepoint->createRelationship(
            tvx::Relationship(activities[static_cast<std::size_t>(from)], activities[static_cast<std::size_t>(to)],
                              tvx::RelationshipType::FinishToStart, tvx::BaseSpan{0, tvx::BaseUnit::Days}, false),
            false);
      }
    };
    for (int i = 0; i < count; ++i) {
      relate(i, i + 1);
      relate(i, i + 2);
      if (i % 2 == 0) {
        relate(i, i + 5);
      }
    }
    // The cast holds because the object was made as a GanttLayout just above. The pointer has to
    // be taken from the return value, since made is empty after the move.
    layout = static_cast<tvx::GanttLayout*>(owned->addLayout(std::move(made)));
    // From here owned is empty, and the project's contents are reached through the document or the
    // storepoint and layout pointers kept above.
    document->setProject(std::move(owned));
    document->GetDocumentTemplate()->CreateView(document, 0);
    view = dynamic_cast<tvx::app::ProjectView*>(document->GetFirstView());
    frame = dynamic_cast<tvx::app::ProjectFrame*>(view->GetFrame());

    tvx::app::GanttWindowParameters parameters;
    parameters.layout = layout;
    window = new tvx::app::GanttWindow(frame, &view->context(), std::move(parameters));
    frame->SetClientSize(1920, 1080);
    frame->Show();
    // Takes the client size the frame really got, which a window manager may make different from
    // the one asked for.
    window->SetSize(frame->GetClientSize());
    // Handles what creation left waiting, paints once, and handles what that paint left, so no
    // benchmark times the window's very first paint.
    settle();
    paint();
    settle();
  }
  void paint() { tvx::bench::BenchProjectView::paint(*window); }
  static void settle() { tvx::bench::BenchProjectView::settle(); }
  void scrollTo(int row) { tvx::bench::BenchProjectView::scrollTo(*window, row); }

  // Plain pointers without a destructor: the fixture is never deleted, and the benchmarks share
  // one window. The scroll position and edited descriptions that one benchmark leaves are what the
  // next one starts from.
  wxDocManager* manager = nullptr;
  wxFrame* top = nullptr;
  tvx::app::ProjectDocument* document = nullptr;
  tvx::app::ProjectView* view = nullptr;
  tvx::app::ProjectFrame* frame = nullptr;
  tvx::Storepoint* storepoint = nullptr;
  tvx::GanttLayout* layout = nullptr;
  tvx::app::GanttWindow* window = nullptr;
};

// Returns null when the toolkit did not start. That result is kept like a made fixture, so callers
// have to test it before use.
GanttWindowBenchFixture* gantt_bench_fixture() {
  // Kept to the end of the process, as the toolkit is.
  static GanttWindowBenchFixture* fixture =
      tvx::bench::toolkit_started() ? new GanttWindowBenchFixture(100'000) : nullptr;
  return fixture;
}

void BM_GanttWindowPaintWhileScrolling(benchmark::State& state) {
  GanttWindowBenchFixture* bench = gantt_bench_fixture();
  if (bench == nullptr) {
    state.SkipWithError("no display");
    return;
  }
  // Moves on by 7 rows per iteration, so consecutive paints show different rows: the first is at
  // 40,000 and the hundred and first at 40,700.
  int row = 40'000;
  for (auto _ : state) {
    // Scrolling is kept out of the measured time, and so are the events that the paint leaves
    // behind, which are handled before the next scroll.
    state.PauseTiming();
    bench->scrollTo(row);
    row += 7;
    state.ResumeTiming();
    bench->paint();
    state.PauseTiming();
    wxTheApp->ProcessPendingEvents();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(bench->window->currentModel().visibleRows.size());
  // Nanoseconds to milliseconds: 2,500,000 becomes 2.5.
  state.counters["blit_ms"] = static_cast<double>(bench->window->blitNanoseconds()) / 1e6;
}
BENCHMARK(BM_GanttWindowPaintWhileScrolling)->Unit(benchmark::kMillisecond);

void BM_GanttWindowUnchangedPaint(benchmark::State& state) {
  GanttWindowBenchFixture* bench = gantt_bench_fixture();
  if (bench == nullptr) {
    state.SkipWithError("no display");
    return;
  }
  // Brings the window up to date before the loop, so that a scroll or edit left by another
  // benchmark is not painted inside the timing.
  bench->paint();
  wxTheApp->ProcessPendingEvents();
  // The window is shared and its count may already be above zero, so the counter below reports the
  // difference. It equals the iteration count when every timed paint was skipped.
  const int skipped = bench->window->skippedFrames();
  for (auto _ : state) {
    bench->paint();
    state.PauseTiming();
    wxTheApp->ProcessPendingEvents();
    state.ResumeTiming();
  }
  state.counters["skipped"] = static_cast<double>(bench->window->skippedFrames() - skipped);
}
BENCHMARK(BM_GanttWindowUnchangedPaint)->Unit(benchmark::kMillisecond);

void BM_GanttWindowPaintAfterAnEdit(benchmark::State& state) {
  GanttWindowBenchFixture* bench = gantt_bench_fixture();
  if (bench == nullptr) {
    state.SkipWithError("no display");
    return;
  }
  // Relies on the fixture naming its activities A0 to A99999. With a count of 40,000 or less this
  // id would not exist and there would be nothing to edit.
  tvx::Activity* edited = bench->storepoint->findActivityById("A40000");
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The number gives consecutive iterations different text, so the description really changes
    // before each timed paint.
    edited->setDescription(fmt::format("Edited {}", ++n));
    state.ResumeTiming();
    bench->paint();
    state.PauseTiming();
    wxTheApp->ProcessPendingEvents();
    state.ResumeTiming();
  }
  // Taken as the window reports it, with no starting value subtracted, unlike the skipped frames
  // of the unchanged paint.
  state.counters["builds"] = static_cast<double>(bench->window->modelBuilds());
}
BENCHMARK(BM_GanttWindowPaintAfterAnEdit)->Unit(benchmark::kMillisecond);

void BM_GanttWindowStateRefresh(benchmark::State& state) {
  GanttWindowBenchFixture* bench = gantt_bench_fixture();
  if (bench == nullptr) {
    state.SkipWithError("no display");
    return;
  }
  // Times the refresh call alone: nothing is painted and no pending events are handled in the
  // loop.
  for (auto _ : state) {
    bench->window->refreshState();
  }
  state.counters["shown"] = static_cast<double>(bench->window->shownActivityCount());
}
BENCHMARK(BM_GanttWindowStateRefresh)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The parts of a rebuild after an edit: the Gantt model alone (argument 0),
// then with the relationship lines built from it (1).
void BM_GanttWindowRebuildParts(benchmark::State& state) {
  GanttWindowBenchFixture* bench = gantt_bench_fixture();
  if (bench == nullptr) {
    state.SkipWithError("no display");
    return;
  }
  // Separate from the window's own model, and kept across iterations so that storage may be
  // reused. The window supplies only its groups.
  tvx::render::GanttModel model;
  tvx::render::GanttRelationshipLines lines;
  const std::unique_ptr<tvx::render::PlatformSpecifics> platform = tvx::ui::wx::create_platform_specifics();
  for (auto _ : state) {
    model.clear();
    model.build(bench->window->parameters().groups, *platform, *bench->document->project(), *bench->layout);
    // The lines read the model, so they follow its build. The time of argument 1 less that of
    // argument 0 is roughly the cost of the lines.
    if (state.range(0) == 1) {
      lines.build(model, *bench->layout);
    }
  }
}
BENCHMARK(BM_GanttWindowRebuildParts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
