#include "project_view_windows.hpp"
#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/core/layout/default_network_bars.hpp"
#include "tvx/core/schedule/schedule_cpm.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/render/animation/steady_clock.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/scrolbar.h>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <cmath>
#include <functional>

namespace {

using tvx::DateTime;
using tvx::app::LayoutViewWindow;

constexpr int fit_to_project_start_and_finish = 1103;
constexpr int fit_to_data_date_and_finish = 1104;

// Animations at their real length on a clock that moves a millisecond at
// every reading, as a busy paint sees time pass between the reads of one
// frame; `pass` moves it on by hand.
class TickingAnimationClock {
public:
  TickingAnimationClock()
      : previousScale_(tvx::set_animation_duration_scale(1.0)),
        previousSource_(tvx::set_animation_time_source([this] { return now_ += 1'000'000; })) {}
  ~TickingAnimationClock() {
    tvx::set_animation_time_source(previousSource_);
    tvx::set_animation_duration_scale(previousScale_);
  }
  TickingAnimationClock(const TickingAnimationClock&) = delete;
  TickingAnimationClock& operator=(const TickingAnimationClock&) = delete;
  void passMs(std::int64_t ms) { now_ += ms * 1'000'000; }

private:
  std::int64_t now_ = 1'000'000'000;
  double previousScale_;
  std::function<std::int64_t()> previousSource_;
};

// Activities of 55 days, one every 60 days from 1 January 2024: almost four
// years, with the data date in July 2025; the default Gantt layout and a
// network layout after it.
std::unique_ptr<tvx::Project> make_multi_year_project() {
  auto project = std::make_unique<tvx::Project>();
  project->setTitle("Campus");
  tvx::Storepoint* storepoint = project->createStorepoint("Planned", true);
  const DateTime start(boost::gregorian::date(2024, 1, 1));
  storepoint->setStartDate(start);
  storepoint->setDataDate(DateTime(boost::gregorian::date(2025, 7, 1)));
  for (int i = 0; i < 24; ++i) {
    tvx::Activity activity("A" + std::to_string(1000 + i * 10), storepoint);
    activity.setDescription("Building " + std::to_string(i + 1));
    const DateTime first = start + boost::gregorian::days(60 * i);
    activity.setCurrentDates(tvx::make_date_period(first, first + boost::gregorian::days(55)));
    activity.setEarlyDates(tvx::make_date_period(first, first + boost::gregorian::days(55)));
    storepoint->createActivity(std::move(activity));
  }
  project->addDefaultLayoutIfNecessary();
  return project;
}

// A network layout "Network" with its default bars after the project's
// layouts in the active set.
void add_network_layout(tvx::Project& project) {
  tvx::Storepoint* storepoint = project.layouts().front()->getStorepoint();
  auto network = std::make_unique<tvx::NetworkLayout>(boost::uuids::random_generator()(), "Network");
  network->setStorepoint(storepoint);
  network->timescaling().setBars(tvx::default_network_bars(project));
  tvx::Layout* added = project.addLayout(std::move(network));
  tvx::LayoutSet set = project.activeLayoutSet();
  set.layouts.push_back(added->getUuid());
  project.setLayoutSet(set);
}

// The dates at the diagram's left and right edges, as the window shows them
// now.
struct ShownDates {
  DateTime left;
  DateTime right;
};

ShownDates shown_dates(LayoutViewWindow& window) {
  const double day = window.dayWidth();
  const double first = window.horizontalOffset() / day;
  const double last = first + window.diagramPane().rect.width / day;
  const auto at = [&](double days) {
    return window.timescaleOrigin() + boost::posix_time::seconds(static_cast<long>(std::llround(days * 86400.0)));
  };
  return {at(first), at(last)};
}

// The range fills the diagram: it starts a twentieth of its days after the
// left edge (or at the timescale's origin) and ends about as far before the
// right one, to the day.
void expect_fitted(LayoutViewWindow& window, const DateTime& from, const DateTime& to) {
  const ShownDates shown = shown_dates(window);
  const double days = static_cast<double>((to - from).hours()) / 24.0;
  const auto margin = boost::gregorian::days(static_cast<long>(std::ceil(days * 0.06)) + 1);
  EXPECT_LE(shown.left, from) << shown.left;
  EXPECT_GE(shown.left, std::max(from - margin, window.timescaleOrigin())) << shown.left;
  EXPECT_GE(shown.right, to) << shown.right;
  EXPECT_LE(shown.right, to + margin) << shown.right;
  EXPECT_EQ(window.hScrollBar()->GetThumbPosition(), static_cast<int>(std::lround(window.horizontalOffset() /
                                                                                   window.dayWidth())));
}

class ChartWindowFit : public ::testing::Test {
protected:
  void open(std::unique_ptr<tvx::Project> project, const wxString& title, wxSize size) {
    ASSERT_NE(project, nullptr);
    add_network_layout(*project);
    view = windows.open(std::move(project), title);
    ASSERT_NE(view, nullptr);
    view->GetFrame()->SetSize(view->GetFrame()->FromDIP(size));
    tvx::testing::yield_until_idle();
  }
  void TearDown() override {
    // The network chart gives new activities their lines: nothing to save.
    if (view != nullptr) {
      view->GetDocument()->Modify(false);
    }
  }
  // The page painted once, the lines it gave its activities not counted as
  // a change.
  LayoutViewWindow* showPage(std::size_t page) {
    view->layoutNotebook()->SetSelection(page);
    tvx::testing::yield_until_idle();
    LayoutViewWindow* window = view->activeLayoutViewWindow();
    if (window != nullptr) {
      tvx::testing::repaint_now(*window);
    }
    view->GetDocument()->Modify(false);
    return window;
  }
  // The View menu's fit, then the frames of its animation and one after
  // its end.
  void fit(LayoutViewWindow& window, int command) {
    tvx::testing::send_project_command(view->GetFrame(), command);
    for (int frame = 0; frame < 4; ++frame) {
      tvx::testing::repaint_now(window);
      clock.passMs(40);
    }
    clock.passMs(1000);
    tvx::testing::repaint_now(window);
  }

  tvx::testing::ProjectWindows windows;
  TickingAnimationClock clock;
  tvx::app::ProjectView* view = nullptr;
};

TEST_F(ChartWindowFit, BothChartsZoomToTheProjectAndToTheDataDate) {
  open(make_multi_year_project(), "Campus", wxSize(1280, 800));
  const tvx::Storepoint& storepoint = *view->project()->layouts().front()->getStorepoint();
  const DateTime start = storepoint.getStartDate();
  const DateTime dataDate = storepoint.getDataDate();
  const DateTime finish(storepoint.projectFinish().date());
  for (std::size_t page : {0u, 1u}) {
    SCOPED_TRACE(page == 0 ? "Gantt chart" : "network diagram");
    LayoutViewWindow* window = showPage(page);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->chartKind(), page == 0 ? tvx::app::ChartKind::Gantt : tvx::app::ChartKind::Network);
    fit(*window, fit_to_project_start_and_finish);
    // Four years in about a thousand pixels: well under a pixel a day.
    EXPECT_LT(window->dayWidth(), 1.0);
    expect_fitted(*window, start, finish);
    tvx::testing::write_screenshot(window->cairoPaint().backBuffer(),
                                   page == 0 ? "chart_fit_gantt_project" : "chart_fit_network_project");
    fit(*window, fit_to_data_date_and_finish);
    expect_fitted(*window, dataDate, finish);
    // Fitting is a view of the project, no change to it.
    EXPECT_FALSE(view->GetDocument()->IsModified());
  }
}

// A day fills at most 100 pixels; past the end of the scroll range the
// view stops at the last page the bar reaches, the offset with the thumb.
TEST_F(ChartWindowFit, ADayPastTheScrollRangeShowsTheLastPage) {
  open(make_multi_year_project(), "Campus", wxSize(1280, 800));
  for (std::size_t page : {0u, 1u}) {
    SCOPED_TRACE(page == 0 ? "Gantt chart" : "network diagram");
    LayoutViewWindow* window = showPage(page);
    ASSERT_NE(window, nullptr);
    const wxScrollBar& bar = *window->hScrollBar();
    const DateTime day = window->timescaleOrigin() + boost::gregorian::days(bar.GetRange() + 100);
    window->animateScroll(day, day, 0.05);
    clock.passMs(1000);
    tvx::testing::repaint_now(*window);
    EXPECT_DOUBLE_EQ(window->dayWidth(), 100.0);
    EXPECT_EQ(bar.GetThumbPosition(), bar.GetRange() - bar.GetThumbSize());
    EXPECT_DOUBLE_EQ(window->horizontalOffset(), bar.GetThumbPosition() * 100.0);
  }
}

// The sample schedule, scheduled, as a planner fits it on a 1600 x 1000
// screen: the chart runs from its start to its finish in 2023.
TEST_F(ChartWindowFit, TheSampleScheduleFitsFromItsStartToItsFinish) {
  std::unique_ptr<tvx::Project> project = tvx::testing::import_sample_xer("sp10-cost-loaded.xer");
  if (!project) {
    GTEST_SKIP() << "sp10-cost-loaded.xer not found beside the checkout";
  }
  project->addDefaultLayoutIfNecessary();
  tvx::Storepoint& storepoint = *project->layouts().front()->getStorepoint();
  tvx::schedule_cpm(storepoint, storepoint.getDataDate());
  const DateTime start = storepoint.getStartDate();
  const DateTime finish = storepoint.getFinishDate().is_special() ? DateTime(storepoint.projectFinish().date())
                                                                  : storepoint.getFinishDate();
  open(std::move(project), "sp10-cost-loaded", wxSize(1600, 1000));
  for (std::size_t page : {0u, 1u}) {
    SCOPED_TRACE(page == 0 ? "Gantt chart" : "network diagram");
    LayoutViewWindow* window = showPage(page);
    ASSERT_NE(window, nullptr);
    fit(*window, fit_to_project_start_and_finish);
    expect_fitted(*window, start, finish);
    tvx::testing::write_screenshot(window->cairoPaint().backBuffer(),
                                   page == 0 ? "chart_fit_sp10_gantt" : "chart_fit_sp10_network");
  }
}

} // namespace
