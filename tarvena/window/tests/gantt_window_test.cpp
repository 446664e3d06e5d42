/*
 * Opens real Gantt windows inside a project frame and checks what they lay out, paint, scroll,
 * select and rebuild. The base fixture builds a project of numbered activities, hands it to the
 * document and opens a window on its layout. A test then changes the layout, the activities or the
 * selection, or sends an event or a batch of actions, and repaints, since many changes reach the
 * rows only with the next paint. Results are read from the window's model, pane lengths, counters
 * and back buffer. Several tests open a second window on the same layout and expect both to hold
 * the same rows or raster key. Tests of moving bars or scrolling put a hand-moved clock in place
 * first, so that animations advance by exact amounts.
 */
#include "project_view_windows.hpp"
#include "tvx/app/view/project_view_context.hpp"
#include "tvx/app/chart/chart_scrolling.hpp"
#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/chart/inline_column_editor.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/filter/quick_filter.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/default_gantt_bars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/schedule/schedule_cpm.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/animation/steady_clock.hpp"
#include "tvx/render/cairo/statistics/frame_statistics.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/test_data.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/docview.h>
#include <wx/scrolbar.h>
#include <wx/uiaction.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>


namespace {

using tvx::app::GanttWindow;
using tvx::testing::Rgb;

// The animation clock, moved by hand; animations at their real speed.
class ManualAnimationClock {
public:
  // Both setters return the setting they replace, which the destructor needs later. The installed
  // source captures this, so the clock has to stay at one address for as long as it is installed;
  // a copy would leave the source reading the first object.
  ManualAnimationClock() {
    previousScale_ = tvx::set_animation_duration_scale(1.0);
    previousSource_ = tvx::set_animation_time_source([this] { return now_; });
  }
  // Taking the source out ends the use of this object's now_ before it goes away. It also runs
  // when a failed ASSERT leaves the test early, so the next test gets the former clock and speed
  // back.
  ~ManualAnimationClock() {
    tvx::set_animation_time_source(previousSource_);
    tvx::set_animation_duration_scale(previousScale_);
  }
  // Turns milliseconds into the nanoseconds now_ counts: advanceMs(150) adds 150,000,000. Nothing
  // is redrawn by this; a test repaints or reads an offset afterwards to see the effect.
  void advanceMs(std::int64_t ms) { now_ += ms * 1'000'000; }

private:
  // Nanoseconds, starting at one second. Time stands still between calls of advanceMs, so two
  // reads without one in between give the same value however long the test really takes.
  std::int64_t now_ = 1'000'000'000;
  double previousScale_ = 1.0;
  std::function<std::int64_t()> previousSource_;
};

// A project document with its view and frame, and a Gantt window over the
// frame's client area showing the project's first Gantt layout.
class GanttWindowTest : public tvx::testing::ProjectDocumentTest {
protected:
  // The name hides the base fixture's attach, hence the qualified call. The file name is the same
  // for each project a test attaches.
  void attach(std::unique_ptr<tvx::Project> project) { ProjectDocumentTest::attach(std::move(project), "gantt.tqd"); }

  // Forty activities of two to ten days, one after another each day.
  tvx::GanttLayout* buildProject(int count = 40) {
    // Ids run from A100, so the activity at index i is A(100 + i) and, without sort or filter,
    // stands in row i. Many tests count on this: row 100 is A200 and the last of 200 is A299.
    auto owned = std::make_unique<tvx::Project>();
    tvx::Storepoint* storepoint = owned->createStorepoint("Planned", true);
    auto layout = std::make_unique<tvx::GanttLayout>(tvx::generate_uuid(), "Gantt");
    layout->setStorepoint(storepoint);
    layout->timescaling().setBars(tvx::default_gantt_bars(*owned));
    const tvx::DateTime start(boost::gregorian::date(2024, 1, 1));
    for (int i = 0; i < count; ++i) {
      tvx::Activity activity(fmt::format("A{}", 100 + i), storepoint);
      activity.setDescription(fmt::format("Activity {}", i));
      // Index 5 starts on 6 January 2024 and ends 2 + 5 % 9 = 7 days later, on the 13th. Each
      // start is one day after the one before, so bars overlap and step to the right down the
      // rows.
      const tvx::DateTime first = start + boost::gregorian::days(i);
      const tvx::DateTime next = first + boost::gregorian::days(2 + i % 9);
      activity.setCurrentDates(tvx::make_date_period(first, next));
      activity.setEarlyDates(tvx::make_date_period(first, next));
      storepoint->createActivity(std::move(activity));
    }
    // The project owns the layout from here on. The plain pointer stays good when the project is
    // handed to attach, because moving the unique_ptr does not move the project or what it holds.
    auto* shown = static_cast<tvx::GanttLayout*>(owned->addLayout(std::move(layout)));
    attach(std::move(owned));
    return shown;
  }

  GanttWindow* open(tvx::GanttLayout* layout, wxSize size = wxSize(1200, 800)) {
    tvx::app::GanttWindowParameters parameters;
    parameters.layout = layout;
    // The frame is the parent and deletes its child windows with itself, so the pointer returned
    // is not the caller's to free. Calling open again adds another window to the same frame and
    // leaves the earlier one in place.
    auto* window = new GanttWindow(frame, &view->context(), std::move(parameters));
    // The frame gets its size before the window takes over the client area. The events this raises
    // are then worked off and one paint is done, so callers can read pane lengths and model at
    // once.
    frame->SetClientSize(size);
    frame->Show();
    window->SetSize(frame->GetClientSize());
    tvx::testing::yield_until_idle();
    tvx::testing::repaint_now(*window);
    return window;
  }

  // A left click of the pointer at the screen point, then the paint that
  // applies what it did.
  static void click_at(GanttWindow& window, const wxPoint& at) {
    // The simulator moves the real pointer, and the click goes to whatever window lies under it.
    // Callers therefore raise the window first and give a point in screen coordinates. The move is
    // delivered before the button is pressed, so the window already knows where the pointer is.
    wxUIActionSimulator simulator;
    simulator.MouseMove(at);
    tvx::testing::yield_until_idle();
    simulator.MouseClick();
    tvx::testing::yield_until_idle();
    tvx::testing::repaint_now(window);
  }

  static Rgb probe(GanttWindow& window, double x, double y) {
    // Takes a point in the units of the pane lengths, which are free of zoom, and turns it into a
    // back buffer pixel. With a zoom of 2 and a device scale of 1.5, x = 100 reads pixel column
    // 300; fractions are cut off.
    const double s = window.cairoPaint().deviceScale();
    const double z = window.zoomShown();
    return tvx::testing::pixel_rgb(window.cairoPaint().backBuffer(), static_cast<int>(x * z * s),
                                   static_cast<int>(y * z * s));
  }

};

TEST_F(GanttWindowTest, LaysThePanesOutAndPaintsThemWhereSolved) {
  tvx::GanttLayout* layout = buildProject();
  GanttWindow* window = open(layout);
  const tvx::app::GanttPaneLengths& l = window->paneLengths();
  EXPECT_DOUBLE_EQ(l.columnsWidth, layout->columns().totalWidth(0));
  EXPECT_DOUBLE_EQ(l.timescaleHeight, 40);
  EXPECT_DOUBLE_EQ(l.graphPaneHeight, 0);
  EXPECT_GT(l.vScrollBarWidth, 0);
  EXPECT_EQ(window->currentModel().visibleRows.size(), 40u);
  EXPECT_EQ(window->shownActivityCount(), 40u);
  EXPECT_EQ(window->GetName(), "panel");
  tvx::testing::write_screenshot(window->cairoPaint().backBuffer(), "gantt_window_built");

  // The separator between the columns and the diagram, below the header.
  const double middle = (l.timescaleHeight + l.diagramBottom) / 2;
  // The columns' grey lowered by a tenth of lightness, on one of the two
  // pixels the line straddles.
  const auto isSeparator = [](const Rgb& c) { return c.red >= 205 && c.red <= 215 && c.red == c.blue; };
  // The line lies on the border at columnsWidth, and which of the two pixels shows its colour
  // depends on rounding, so either one will do.
  EXPECT_TRUE(isSeparator(probe(*window, l.columnsWidth - 1, middle)) || isSeparator(probe(*window, l.columnsWidth, middle)));
  EXPECT_EQ(probe(*window, l.columnsWidth + 30, middle + 10).red, 255);
  // The corner between the scroll bars takes the window's colour.
  const wxColour background = window->GetBackgroundColour();
  const wxRect vBar = window->vScrollBar()->GetRect();
  // The scroll bar's rectangle is in the window's own units, so only the device scale applies and
  // not the zoom that probe adds. GetBottom is the last line inside the bar; three more lands
  // below it, in the corner.
  const Rgb corner = tvx::testing::pixel_rgb(window->cairoPaint().backBuffer(),
                                             static_cast<int>((vBar.x + 2) * window->cairoPaint().deviceScale()),
                                             static_cast<int>((vBar.GetBottom() + 3) * window->cairoPaint().deviceScale()));
  EXPECT_EQ(corner, (Rgb{background.Red(), background.Green(), background.Blue()}));
  // The scroll bars sit at the solved lengths.
  EXPECT_EQ(window->hScrollBar()->GetPosition().x, window->FromDIP(static_cast<int>(l.columnsWidth)));
  EXPECT_EQ(vBar.y, window->FromDIP(40));
  // Forty rows give a range of 50, so the range is not the row count. A project of another size
  // needs its own number here.
  EXPECT_EQ(window->vScrollBar()->GetRange(), 50);
}

TEST_F(GanttWindowTest, ASecondIdenticalPaintIsNotRasterisedAgain) {
  GanttWindow* window = open(buildProject());
  // The counters already hold what open caused, so each check compares with the value read here
  // rather than with a fixed number.
  const int rasterized = window->rasterizedFrames();
  const int skipped = window->skippedFrames();
  const int builds = window->modelBuilds();
  tvx::testing::repaint_now(*window);
  EXPECT_EQ(window->rasterizedFrames(), rasterized);
  // The repeated paint has to be counted as skipped. A check on the rasterised count alone would
  // also pass if no paint had reached the window.
  EXPECT_EQ(window->skippedFrames(), skipped + 1);
  EXPECT_EQ(window->modelBuilds(), builds);
  // A state refresh that changes nothing leaves the model as it is.
  window->refreshState();
  tvx::testing::repaint_now(*window);
  EXPECT_EQ(window->modelBuilds(), builds);
}

TEST_F(GanttWindowTest, DoublingTheZoomSolvesThePanesForHalfTheLength) {
  tvx::GanttLayout* layout = buildProject();
  GanttWindow* window = open(layout);
  const double width = window->paneLengths().clientWidth;
  // No state refresh follows: the paint itself has to notice the new zoom. Pane lengths are in
  // units free of zoom, so a client area 1200 long at zoom 1 is 600 long at zoom 2.
  layout->setZoom(2.0);
  tvx::testing::repaint_now(*window);
  EXPECT_DOUBLE_EQ(window->paneLengths().clientWidth, width / 2);
  EXPECT_DOUBLE_EQ(window->zoomShown(), 2.0);
}

TEST_F(GanttWindowTest, ThumbDragsMoveTheRowsAtOnceWhileArrowsAndTheWheelAnimate) {
  GanttWindow* window = open(buildProject(200));
  // Installed after the window is open and in force until the test ends, so the scrolling below
  // moves only when the test advances the time.
  ManualAnimationClock clock;
  wxScrollBar* bar = window->vScrollBar();
  const double rowTop = tvx::app::row_top_at(window->currentModel(), 10);

  // Setting the thumb raises no scroll event in wxWidgets, so the test sends the event the toolkit
  // would send. The bar's position and the event's position have to agree, as they do after a real
  // drag.
  bar->SetThumbPosition(10);
  wxScrollEvent track(wxEVT_SCROLL_THUMBTRACK, bar->GetId(), 10, wxVERTICAL);
  track.SetEventObject(bar);
  bar->ProcessWindowEvent(track);
  // Holds without any time passing: a tracked thumb puts the row's top at the view's top
  // immediately.
  EXPECT_DOUBLE_EQ(window->verticalOffset(), rowTop);

  bar->SetThumbPosition(11);
  wxScrollEvent line(wxEVT_SCROLL_LINEDOWN, bar->GetId(), 11, wxVERTICAL);
  line.SetEventObject(bar);
  bar->ProcessWindowEvent(line);
  // The arrow step has only started. With the clock at rest the offset is still the top of row 10,
  // and 150 ms later it is the top of row 11.
  EXPECT_DOUBLE_EQ(window->verticalOffset(), rowTop);
  clock.advanceMs(150);
  EXPECT_DOUBLE_EQ(window->verticalOffset(), tvx::app::row_top_at(window->currentModel(), 11));

  // One notch down: six rows on, over 150 ms.
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  // A negative rotation turns the wheel towards the user, which scrolls down. A rotation as large
  // as the delta is one notch, and six rows from row 11 lead to row 17.
  wheel.m_wheelRotation = -120;
  wheel.m_wheelDelta = 120;
  wheel.m_linesPerAction = 3;
  wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
  window->ProcessWindowEvent(wheel);
  // The thumb takes its final place at once while the offset is still on its way, so the bar tells
  // the target and verticalOffset what is shown.
  EXPECT_EQ(bar->GetThumbPosition(), 17);
  clock.advanceMs(75);
  // Only an upper bound is checked halfway through, which leaves the curve of the animation free
  // to change.
  EXPECT_LT(window->verticalOffset(), tvx::app::row_top_at(window->currentModel(), 17));
  clock.advanceMs(75);
  EXPECT_DOUBLE_EQ(window->verticalOffset(), tvx::app::row_top_at(window->currentModel(), 17));
}

TEST_F(GanttWindowTest, ABannerRowStaysPutWhileTheDiagramScrolls) {
  tvx::GanttLayout* layout = buildProject(200);
  tvx::Filter late("Late");
  layout->addQuickFilter(late, tvx::FilterVisibility{tvx::FilterSetOperator::Intersection});
  GanttWindow* window = open(layout);
  const tvx::app::GanttPaneLengths& l = window->paneLengths();
  // Just inside the "Clear" button at the diagram's bottom-right corner.
  const double x = l.diagramRight - 14;
  const double y = l.diagramBottom - 14;
  const Rgb banner{0xBB, 0xDE, 0xFB};
  tvx::testing::repaint_now(*window);
  EXPECT_EQ(probe(*window, x, y), banner);
  tvx::testing::write_screenshot(window->cairoPaint().backBuffer(), "gantt_window_banner");
  tvx::testing::drag_vertical_thumb(*window, 30);
  tvx::testing::repaint_now(*window);
  // Makes sure the rows have really scrolled; without it the second probe would prove nothing
  // about a banner that stays put.
  EXPECT_GT(window->verticalOffset(), 0);
  EXPECT_EQ(probe(*window, x, y), banner);
}

TEST_F(GanttWindowTest, AppliesSelectionActionsAndUpdatesTheMenusOnce) {
  tvx::GanttLayout* layout = buildProject();
  GanttWindow* window = open(layout);
  // Lets anything still queued from opening the window run first, so it cannot add to the counters
  // read below.
  tvx::testing::yield_until_idle();
  const tvx::Activity* activity = layout->getStorepoint()->findActivityById("A105");
  const int menus = view->context().state().menu_updates;
  const int commits = view->context().state().activity_editor_commits;
  tvx::app::DeferredUIActions batch;
  batch.actions.emplace_back(tvx::render::SelectActivity{tvx::render::ActivityRef::of(activity)});
  batch.actions.emplace_back(tvx::render::FocusActivity{tvx::render::ActivityRef::of(activity)});
  // An action naming an activity that is gone is dropped.
  batch.actions.emplace_back(tvx::render::SelectActivity{{nullptr, tvx::generate_uuid()}});
  tvx::testing::LogCapture log;
  window->processDeferredUIActions(std::move(batch));
  EXPECT_EQ(window->selection().size(), 1u);
  EXPECT_EQ(window->selection().focused(), activity);
  // The batch holds three actions but costs one menu update and one commit of the activity editor.
  // The work after a change belongs to the batch as a whole, not to each action.
  EXPECT_EQ(view->context().state().menu_updates, menus + 1);
  EXPECT_EQ(view->context().state().activity_editor_commits, commits + 1);
}

TEST_F(GanttWindowTest, ASortActionReordersTheRowsAtTheNextPaint) {
  tvx::GanttLayout* layout = buildProject();
  GanttWindow* window = open(layout);
  tvx::app::DeferredUIActions batch;
  // The 1 asks for descending order. Among A100 to A139 that puts A139 in the first visible row.
  batch.actions.emplace_back(tvx::render::ChangeSort{
      {tvx::SortColumn{tvx::ColumnDataTag{tvx::ActivityDataTag{tvx::ActivityDataTarget::Id}}, 1}}});
  window->processDeferredUIActions(std::move(batch));
  EXPECT_TRUE(document->IsModified());
  // By default wxWidgets asks about saving a document that is closed while marked as modified, so
  // the mark is taken back once it has been checked.
  document->Modify(false);
  tvx::testing::repaint_now(*window);
  const auto& model = window->currentModel();
  // visibleRows holds indexes into rows, so the first visible row has to be looked up through it.
  // A row can be of another kind than an activity, in which case get_if gives null and the
  // assertion stops the test.
  const auto* first = std::get_if<tvx::render::GanttActivityRow>(&model.rows[model.visibleRows.front()]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->activity->getId(), "A139");
}

TEST_F(GanttWindowTest, ScrollingToAHiddenActivityRevealsIt) {
  tvx::GanttLayout* layout = buildProject(200);
  tvx::Activity* target = layout->getStorepoint()->findActivityById("A250");
  {
    // The filter is built from a selection holding just the target, and the Difference operator
    // takes what it matches out of the rows. That leaves 199 of the 200.
    tvx::ActivitySelection chosen;
    chosen.setStorepoint(layout->getStorepoint());
    chosen.add(target);
    tvx::Filter hidden("Hidden");
    hidden.setCriteria(std::make_unique<tvx::ContainerCriteria>(tvx::selected_activities_criteria(chosen)));
    layout->addQuickFilter(hidden, tvx::FilterVisibility{tvx::FilterSetOperator::Difference});
  }
  GanttWindow* window = open(layout);
  tvx::testing::LogCapture log;
  // A null activity leads to a warning, and the rows stay as they were; the count below is still
  // 199.
  window->scrollToActivity(nullptr, 1);
  EXPECT_TRUE(log.contains(tvx::LogLevel::warning, "Attempting to scroll to null activity"));
  EXPECT_EQ(window->shownActivityCount(), 199u);
  window->scrollToActivity(target, 1);
  // No repaint stands between the call and these checks, so the revealed activity, the row count
  // and the thumb all have to be right when scrollToActivity returns.
  EXPECT_EQ(layout->revealedActivities(), std::vector<boost::uuids::uuid>{target->getUuid()});
  EXPECT_EQ(window->shownActivityCount(), 200u);
  // A250 is row 150, so a thumb beyond 100 shows that the view has really gone down to it. The
  // exact row is left open, as it depends on where in the view the target is put.
  EXPECT_GT(window->vScrollBar()->GetThumbPosition(), 100);
}

// Hides the activities A<first> to A<last> of each range in the layout by
// a quick filter.
void hide_activities(tvx::GanttLayout& layout, std::initializer_list<std::pair<int, int>> ranges) {
  // Collects the activities in a selection, turns that into criteria and subtracts them from the
  // rows. Both ends of a range count: {150, 199} and {212, 212} hide 51 rows. Every id has to be
  // one that buildProject made. Callers refresh and repaint the window themselves.
  tvx::ActivitySelection chosen;
  chosen.setStorepoint(layout.getStorepoint());
  for (const auto& [first, last] : ranges) {
    for (int id = first; id <= last; ++id) {
      chosen.add(layout.getStorepoint()->findActivityById(fmt::format("A{}", id)));
    }
  }
  tvx::Filter hidden("Hidden");
  hidden.setCriteria(std::make_unique<tvx::ContainerCriteria>(tvx::selected_activities_criteria(chosen)));
  layout.addQuickFilter(hidden, tvx::FilterVisibility{tvx::FilterSetOperator::Difference});
}

// A change that lays the rows out again under a view scrolled to row 100.
struct RowsRebuild {
  // Becomes part of the test's name and of the screenshot's file name. GoogleTest accepts only
  // letters, digits and underscores there.
  const char* name;
  std::function<void(tvx::Project&, tvx::GanttLayout&)> change;
  const char* focused;  // focused before the change; null for none
  // Either the focused activity or, where none is focused or the focused one gets hidden, the
  // first one in view that is still shown after the change.
  const char* anchored; // the activity that keeps its height in the view
};

// GoogleTest finds this by the type's namespace and prints the name in messages; otherwise it
// would fall back to dumping the bytes of the struct.
void PrintTo(const RowsRebuild& rebuild, std::ostream* out) { *out << rebuild.name; }

void compare_with_a_copy(tvx::Project& project, tvx::GanttLayout& layout) {
  // The layout stays on its storepoint rather than follow the newest.
  layout.stopTrackingNewest();
  // Made only after tracking has stopped, because from this moment the copy is the newest
  // storepoint. A layout that followed it would be compared with itself.
  const tvx::Storepoint* copy = project.duplicateStorepoint("Compared", layout.getStorepoint()->getUuid());
  layout.addComparison(copy->getUuid(), "Compared");
}

class GanttWindowRebuild : public GanttWindowTest, public ::testing::WithParamInterface<RowsRebuild> {};

TEST_P(GanttWindowRebuild, KeepsTheFocusedOrTheFirstActivityWhereItWasInView) {
  const RowsRebuild& c = GetParam();
  tvx::GanttLayout* layout = buildProject(200);
  GanttWindow* window = open(layout);
  // Row 100 is then the first in view, which is A200. A focused A212 lies twelve rows further
  // down.
  tvx::testing::drag_vertical_thumb(*window, 100);
  tvx::Storepoint* storepoint = layout->getStorepoint();
  if (c.focused != nullptr) {
    window->selection().setFocused(storepoint->findActivityById(c.focused));
  }
  tvx::testing::repaint_now(*window);
  const tvx::Activity* anchored = storepoint->findActivityById(c.anchored);
  const std::optional<double> before = tvx::testing::height_in_view(*window, anchored);
  // The anchor has to be in view before the change, or there would be no height to keep and
  // nothing to compare with.
  ASSERT_TRUE(before);

  c.change(*document->project(), *layout);
  window->refreshState();
  // The checks come after a second paint as well, so a position that is right at first and shifts
  // with the next frame fails too.
  tvx::testing::repaint_now(*window);
  tvx::testing::repaint_now(*window);
  tvx::testing::write_screenshot(window->cairoPaint().backBuffer(),
                                 fmt::format("gantt_window_rebuilt_rows_{}", c.name));
  // The view has to be put in its new place directly; gliding there would show the anchored
  // activity moving.
  EXPECT_FALSE(window->scrollAnimating());
  const std::optional<double> after = tvx::testing::height_in_view(*window, anchored);
  ASSERT_TRUE(after);
  // The view starts at the top of a row, so the old height can seldom be met exactly, and the
  // activity may end up higher but not lower. With rows 20 high and a height of 250 before,
  // anything above 230 and up to 250 passes.
  EXPECT_LE(*after, *before);
  // As near as the new rows' tops allow: within one row.
  const tvx::render::GanttModel& model = window->currentModel();
  EXPECT_GT(*after, *before - (tvx::app::row_top_at(model, 1) - tvx::app::row_top_at(model, 0)));
  // The thumb counts rows and the offset counts length. The two must name the same place, or the
  // next step of the scroll bar would make the view jump.
  EXPECT_EQ(tvx::app::row_top_at(model, static_cast<std::size_t>(window->vScrollBar()->GetThumbPosition())),
            window->verticalOffset());
}

// The cases differ in what moves the anchor: rows that change above it, its own removal, or a new
// order. All of them start with A200 as the first row in view.
INSTANTIATE_TEST_SUITE_P(
    Changes, GanttWindowRebuild,
    ::testing::Values(
        RowsRebuild{"ComparisonDoublesTheRows", compare_with_a_copy, nullptr, "A200"},
        RowsRebuild{"ComparisonUnderTheFocus", compare_with_a_copy, "A212", "A212"},
        RowsRebuild{"FilterHidesTheRowsAbove",
                    [](tvx::Project&, tvx::GanttLayout& layout) { hide_activities(layout, {{100, 190}}); }, "A212",
                    "A212"},
        RowsRebuild{"FilterHidesTheFocusedRow",
                    [](tvx::Project&, tvx::GanttLayout& layout) {
                      // Hides fifty rows above the view and the focused A212 itself. With the
                      // focus gone from the rows, the first row in view, A200, has to hold its
                      // place instead.
                      hide_activities(layout, {{150, 199}, {212, 212}});
                    },
                    "A212", "A200"},
        RowsRebuild{"FilterHidesTheFirstRowsInView",
                    [](tvx::Project&, tvx::GanttLayout& layout) { hide_activities(layout, {{200, 203}}); }, nullptr,
                    "A204"},
        RowsRebuild{"ReversedSort",
                    [](tvx::Project&, tvx::GanttLayout& layout) {
                      // Descending order turns the list over, so A212 moves from row 112 to row
                      // 199 - 112 = 87. The view has to follow it there.
                      layout.setSortColumns({tvx::SortColumn{
                          tvx::ColumnDataTag{tvx::ActivityDataTag{tvx::ActivityDataTarget::Id}}, 1}});
                    },
                    "A212", "A212"}),
    [](const ::testing::TestParamInfo<RowsRebuild>& info) { return std::string(info.param.name); });

// A change that lays out again the rows of a list short enough to show
// whole: it stays whole in view, the focused or first row in view moving
// down rather than the lines above it leaving the view.
struct WholeListRebuild {
  const char* name;
  // Prepares the layout before the change. It gets a refresh and a paint of its own, so the window
  // has shown this state when the change comes.
  std::function<void(tvx::GanttLayout&)> setUp;
  std::function<void(tvx::Project&, tvx::GanttLayout&)> change;
  const char* focused; // null for none
};

void PrintTo(const WholeListRebuild& rebuild, std::ostream* out) { *out << rebuild.name; }

class GanttWindowWholeList : public GanttWindowTest, public ::testing::WithParamInterface<WholeListRebuild> {};

TEST_P(GanttWindowWholeList, ARebuiltListThatFitsTheViewShowsFromItsFirstLine) {
  const WholeListRebuild& c = GetParam();
  // Twelve rows are few enough to fit the view both before and after each change, which is the
  // condition this test is about.
  tvx::GanttLayout* layout = buildProject(12);
  GanttWindow* window = open(layout);
  c.setUp(*layout);
  window->refreshState();
  tvx::testing::repaint_now(*window);
  if (c.focused != nullptr) {
    window->selection().setFocused(layout->getStorepoint()->findActivityById(c.focused));
  }
  tvx::testing::repaint_now(*window);

  c.change(*document->project(), *layout);
  window->refreshState();
  tvx::testing::repaint_now(*window);
  tvx::testing::repaint_now(*window);
  tvx::testing::write_screenshot(window->cairoPaint().backBuffer(), fmt::format("gantt_window_whole_list_{}", c.name));
  // Keeping the anchor at its old height would scroll the first lines out of a list that fits. For
  // such a list, showing it from the top comes before holding the anchor.
  EXPECT_EQ(window->vScrollBar()->GetThumbPosition(), 0);
  EXPECT_EQ(window->verticalOffset(), 0.0);
}

// In the second case A100 to A104 are hidden at first, so A105 is the top row. Clearing the filter
// brings five rows back above it, and A105 has to move down to make room for them.
INSTANTIATE_TEST_SUITE_P(
    Changes, GanttWindowWholeList,
    ::testing::Values(
        WholeListRebuild{"ComparisonUnderTheFocus", [](tvx::GanttLayout&) {}, compare_with_a_copy, "A105"},
        WholeListRebuild{"FilterCleared", [](tvx::GanttLayout& layout) { hide_activities(layout, {{100, 104}}); },
                         [](tvx::Project&, tvx::GanttLayout& layout) { layout.clearQuickFilters(); }, nullptr}),
    [](const ::testing::TestParamInfo<WholeListRebuild>& info) { return std::string(info.param.name); });

// A filter that leaves a list fitting one page under a view scrolled far
// down a long one: the focused row had few rows above it in view, many are
// left above it now, and they all show from the list's first line.
TEST_F(GanttWindowTest, AFilterLeavingAShortListUnderAScrolledViewShowsItWhole) {
  tvx::GanttLayout* layout = buildProject(200);
  GanttWindow* window = open(layout);
  tvx::testing::drag_vertical_thumb(*window, 100);
  // A202 is row 102, so with row 100 at the top it has two rows above it in view.
  window->selection().setFocused(layout->getStorepoint()->findActivityById("A202"));
  tvx::testing::repaint_now(*window);
  // Leaves the thirteen rows A190 to A202, with the focused one last. Holding A202 at its old
  // height would keep just two of its twelve predecessors in view and leave the rest of the page
  // empty.
  hide_activities(*layout, {{100, 189}, {203, 299}});
  window->refreshState();
  tvx::testing::repaint_now(*window);
  tvx::testing::repaint_now(*window);
  const tvx::render::GanttModel& model = window->currentModel();
  EXPECT_EQ(window->verticalOffset(), 0.0);
  EXPECT_EQ(tvx::app::row_top_at(model, static_cast<std::size_t>(window->vScrollBar()->GetThumbPosition())),
            window->verticalOffset());
}

// The activities from the parameter on are hidden.
class GanttWindowFilteredView : public GanttWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(GanttWindowFilteredView, AFilterThatHidesEveryRowInViewLeavesAFullPageOfTheRowsLeft) {
  const int firstHidden = GetParam();
  tvx::GanttLayout* layout = buildProject(200);
  GanttWindow* window = open(layout);
  // The first row in view is A220, and the focus goes to A230. Both values of the parameter hide
  // everything from A150 or A130 on, so neither the focus nor a row in view is left as an anchor.
  tvx::testing::drag_vertical_thumb(*window, 120);
  window->selection().setFocused(layout->getStorepoint()->findActivityById("A230"));
  tvx::testing::repaint_now(*window);
  hide_activities(*layout, {{firstHidden, 299}});
  window->refreshState();
  tvx::testing::repaint_now(*window);
  tvx::testing::repaint_now(*window);
  const tvx::render::GanttModel& model = window->currentModel();
  // For 150 the rows A100 to A149 remain, which makes 50. If the filter had not worked, the bounds
  // below would be checked against the wrong list, so the test stops here.
  ASSERT_EQ(model.visibleRows.size(), static_cast<std::size_t>(firstHidden - 100));
  const tvx::app::GanttPaneLengths& l = window->paneLengths();
  // The part of the window that shows rows: from below the timescale down to the diagram's bottom
  // edge.
  const double height = l.diagramBottom - l.timescaleHeight;
  const double rowHeight = tvx::app::row_top_at(model, 1) - tvx::app::row_top_at(model, 0);
  const double end = tvx::render::span_end(model.rows[model.visibleRows.back()]);
  // Takes the branch from the measured heights instead of the parameter, so the test holds for
  // other row heights and screen scales too.
  if (end <= height) {
    EXPECT_EQ(window->verticalOffset(), 0);
  } else {
    // The last row has to end near the bottom of the view, give or take one row, as the offset is
    // the top of a row. With a view of 640, rows of 20 and an end at 1000, the offset must be at
    // least 340 and below 380.
    EXPECT_LE(end - window->verticalOffset(), height + rowHeight);
    EXPECT_GT(end - window->verticalOffset(), height - rowHeight);
  }
  EXPECT_EQ(tvx::app::row_top_at(model, static_cast<std::size_t>(window->vScrollBar()->GetThumbPosition())),
            window->verticalOffset());
  tvx::testing::write_screenshot(window->cairoPaint().backBuffer(),
                                 fmt::format("gantt_window_filter_hid_the_view_{}", firstHidden));
}

// Fifty rows left are more than a page, thirty fit into one.
INSTANTIATE_TEST_SUITE_P(RowsLeft, GanttWindowFilteredView, ::testing::Values(150, 130));

TEST_F(GanttWindowTest, EventsWhileTheFrameClosesAreSkippedWithOneWarning) {
  GanttWindow* window = open(buildProject());
  tvx::testing::LogCapture log;
  frame->setClosing(true);
  wxSizeEvent size(wxSize(300, 300));
  window->ProcessWindowEvent(size);
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  window->ProcessWindowEvent(wheel);
  wxKeyEvent key(wxEVT_KEY_DOWN);
  window->ProcessWindowEvent(key);
  // The whole list is compared, so each event has to warn exactly once, in the order sent, and no
  // other warning may come with it.
  EXPECT_EQ(log.texts(tvx::LogLevel::warning),
            (std::vector<std::string>{"Skipping gantt window size event while project frame is closing",
                                      "Skipping gantt window mouse wheel event while project frame is closing",
                                      "Skipping gantt window key down event while project frame is closing"}));
  // Taken back so that the fixture's teardown meets the frame in its normal state.
  frame->setClosing(false);
}

TEST_F(GanttWindowTest, APageRemovedBeforeDeliveryDropsItsBatch) {
  tvx::GanttLayout* layout = buildProject();
  GanttWindow* window = open(layout);
  tvx::testing::LogCapture log;
  // A paint posts its batch; the window goes before it arrives.
  wxClientDC dc(window);
  // Called directly instead of through a paint event, so the test knows the batch has been posted
  // and not yet delivered when the window is deleted.
  window->processStateChanges(dc);
  delete window;
  // Delivers the posted batch, whose window no longer exists. It has to find that out and drop the
  // batch with a warning instead of reaching for the window.
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(log.contains(tvx::LogLevel::warning, "Blocked deferred processing of deleted layout view"));
}

// The sample schedule, imported and scheduled, in its first layout.
TEST_F(GanttWindowTest, ShowsTheSampleScheduleAndMovesABarAfterADurationEdit) {
  std::unique_ptr<tvx::Project> imported = tvx::testing::import_sample_xer("sp10-cost-loaded.xer");
  if (!imported) {
    // The sample file need not be there, so its absence skips the test and does not fail it.
    GTEST_SKIP() << "sp10-cost-loaded.xer not found beside the checkout";
  }
  tvx::GanttLayout* layout = nullptr;
  for (const auto& candidate : imported->layouts()) {
    // The cast assigns null for each layout of another kind, so after a loop without a match
    // layout is null and the assertion below catches it.
    if ((layout = dynamic_cast<tvx::GanttLayout*>(candidate.get())) != nullptr) {
      break;
    }
  }
  ASSERT_NE(layout, nullptr);
  tvx::Storepoint* storepoint = layout->getStorepoint();
  ASSERT_NE(storepoint, nullptr);
  // Scheduled before the window opens, so that the first paint already shows calculated dates and
  // the later comparison starts from them.
  tvx::schedule_cpm(*storepoint, storepoint->getDataDate());
  attach(std::move(imported));
  GanttWindow* window = open(layout, wxSize(1600, 900));
  ASSERT_FALSE(window->currentModel().visibleRows.empty());
  tvx::testing::write_screenshot(window->cairoPaint().backBuffer(), "gantt_window_sp10");

  // The first activity with a bar and a duration gets ten more days.
  tvx::Activity* edited = nullptr;
  std::optional<std::pair<tvx::DateTime, tvx::DateTime>> before;
  for (const std::size_t row : window->currentModel().visibleRows) {
    const auto* line = std::get_if<tvx::render::GanttActivityRow>(&window->currentModel().rows[row]);
    if (line != nullptr && line->activity->getOriginalDuration().count > 0) {
      // The model's row is only read; the activity to edit is looked up in the storepoint by its
      // id.
      edited = storepoint->findActivity(line->activity->getUuid());
      before = tvx::render::gantt_bar_extent(*edited, window->currentModel());
      // An activity without a bar leaves before empty and the search goes on, though edited
      // already points to it. That is why both are asserted after the loop.
      if (before) {
        break;
      }
    }
  }
  ASSERT_NE(edited, nullptr);
  ASSERT_TRUE(before);
  tvx::BaseSpan duration = edited->getOriginalDuration();
  // Ten days in the unit the activity uses, counting eight hours to a day: 40 hours become 120,
  // and 5 days become 15.
  duration.count += 10 * (duration.unit == tvx::BaseUnit::Hours ? 8 : 1);
  edited->setOriginalDurationValue(duration);
  edited->setRemainingDuration(duration);
  // What Schedule Now (F9) runs, then the paint that follows.
  tvx::schedule_cpm(*storepoint, storepoint->getDataDate());
  window->refreshState();
  tvx::testing::repaint_now(*window);
  const auto after = tvx::render::gantt_bar_extent(*edited, window->currentModel());
  ASSERT_TRUE(after);
  EXPECT_GT(after->first, before->first);
  tvx::testing::write_screenshot(window->cairoPaint().backBuffer(), "gantt_window_sp10_after_edit");

  // Fitted to the project's dates, for a look at the labels beside the bars.
  window->animateScroll(storepoint->projectStart(), storepoint->projectFinish(), 0.05);
  tvx::testing::repaint_now(*window);
  tvx::testing::write_screenshot(window->cairoPaint().backBuffer(), "gantt_window_sp10_fitted");
}

} // namespace

namespace {

class GanttWindowKeys : public GanttWindowTest {
protected:
  void SetUp() override {
    // The base has to set up document and frame before a window can be opened. Each test then
    // starts with A103 focused in the column at index 1 and with no activity selected by this
    // code.
    GanttWindowTest::SetUp();
    layout = buildProject();
    window = open(layout);
    tvx::Activity* focused = layout->getStorepoint()->findActivityById("A103");
    window->selection().setFocused(focused);
    window->selection().setFocusedColumn(layout->columns().columns()[1].data);
  }
  void press(int key, bool shift = false) {
    // The event goes straight to the window's handlers, so the keyboard focus does not matter.
    // Commands such as Tab and Backspace arrive this way, as key down events.
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    event.m_shiftDown = shift;
    window->ProcessWindowEvent(event);
  }
  void type(wxChar c) {
    // Text comes as a character event, separate from key down. Both the key code and the Unicode
    // character are filled in, as they are for a key really typed.
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = c;
    event.m_uniChar = c;
    window->ProcessWindowEvent(event);
  }
  std::size_t focusedColumn() const {
    const auto& columns = layout->columns().columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
      // Columns are told apart by the data they show. The optional is read without a check, so a
      // column has to be focused before this is called.
      if (columns[i].data == *window->selection().focusedColumn()) {
        return i;
      }
    }
    // One past the last index means that the focused column is not in the layout, a value that
    // none of the tests' expectations matches.
    return columns.size();
  }

  tvx::GanttLayout* layout = nullptr;
  GanttWindow* window = nullptr;
};

TEST_F(GanttWindowKeys, TabMovesTheFocusedCellAndWrapsAround) {
  // The walk goes from 1 to 2 with Tab, back to 0 with Shift+Tab twice, then over the left edge to
  // the last column. The right arrow leads over the right edge to 0 again. It needs a layout with
  // at least three columns.
  const std::size_t last = layout->columns().columns().size() - 1;
  press(WXK_TAB);
  EXPECT_EQ(focusedColumn(), 2u);
  press(WXK_TAB, true);
  press(WXK_TAB, true);
  EXPECT_EQ(focusedColumn(), 0u);
  press(WXK_TAB, true);
  EXPECT_EQ(focusedColumn(), last);
  press(WXK_RIGHT);
  EXPECT_EQ(focusedColumn(), 0u);
}

TEST_F(GanttWindowKeys, TypingOrBackspaceOpensTheCellEditorButASpaceDoesNot) {
  type(' ');
  EXPECT_FALSE(window->cellEditor()->IsShown());
  type('a');
  ASSERT_TRUE(window->cellEditor()->IsShown());
  // The typed character replaces the cell's text instead of being added to it.
  EXPECT_EQ(window->cellEditor()->GetValue(), "a");
  EXPECT_GT(window->cellEditor()->GetSize().x, 20);
  // Closes the editor and drops what was typed, so the next step starts without an editor and with
  // the description unchanged.
  window->cellEditor()->cancelEdit();
  press(WXK_BACK);
  ASSERT_TRUE(window->cellEditor()->IsShown());
  EXPECT_EQ(window->cellEditor()->GetValue(), "");
  window->cellEditor()->cancelEdit();
  // The scene's own request opens it with the cell's text.
  tvx::app::DeferredUIActions batch;
  batch.actions.emplace_back(tvx::render::ShowCellEditor{});
  window->processDeferredUIActions(std::move(batch));
  ASSERT_TRUE(window->cellEditor()->IsShown());
  // This is the description of A103. Getting it whole also shows that the two cancelled edits
  // before have not changed the activity.
  EXPECT_EQ(window->cellEditor()->GetValue(), "Activity 3");
  window->cellEditor()->cancelEdit();
}

TEST_F(GanttWindowKeys, AChordWithAltOrControlNeverTypesIntoTheCell) {
  struct Case {
    wxChar c;
    bool alt;
    bool control;
    bool opens;
  };
  // The four chords must leave the editor closed. The last two cases send a plain letter and a
  // plain digit, so the test would notice a window that ignores every character.
  const Case cases[] = {
      {'o', true, false, false}, {'O', true, false, false}, {'o', false, true, false},
      {'o', true, true, false},  {'o', false, false, true}, {'7', false, false, true},
  };
  for (const Case& c : cases) {
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = c.c;
    event.m_uniChar = c.c;
    event.m_altDown = c.alt;
    event.m_controlDown = c.control;
    window->ProcessWindowEvent(event);
    EXPECT_EQ(window->cellEditor()->IsShown(), c.opens) << static_cast<char>(c.c) << " alt " << c.alt;
    // Asks the editor and not the expectation, so an editor opened by mistake is closed as well
    // and cannot spoil the next case.
    if (window->cellEditor()->IsShown()) {
      EXPECT_EQ(window->cellEditor()->GetValue(), wxString(c.c));
      window->cellEditor()->cancelEdit();
    }
  }
}

TEST_F(GanttWindowKeys, AClickOnARowSelectsAndFocusesItsActivity) {
  // Drops what the set-up focused, so a focus on A105 can only come from the click.
  window->selection().clear();
  window->Raise();
  tvx::testing::yield_until_idle();
  const tvx::app::GanttPaneLengths& l = window->paneLengths();
  // The sixth row, in the Description column.
  const wxPoint at = window->ClientToScreen(window->FromDIP(wxPoint(100, static_cast<int>(l.timescaleHeight + 5 * 20 + 10))));
  click_at(*window, at);
  ASSERT_EQ(window->selection().size(), 1u);
  EXPECT_EQ(window->selection().focused()->getId(), "A105");
}

// Mouse events sent to the chart at DIP points, each followed by the paint
// that applies it, as a press, moves with the button held and a release.
void press_drag_release(GanttWindow& window, const std::vector<wxPoint>& points) {
  // The first point presses the button, each further one moves, and the last also releases: three
  // points give down, move, move, up, and a single point gives down, up. The real pointer is not
  // involved, so the window need not be in front.
  for (std::size_t i = 0; i < points.size(); ++i) {
    const bool last = i + 1 == points.size();
    const wxEventType type = i == 0 ? wxEVT_LEFT_DOWN : wxEVT_MOTION;
    for (const wxEventType sent : last ? std::vector<wxEventType>{type, wxEVT_LEFT_UP} : std::vector<wxEventType>{type}) {
      wxMouseEvent event(sent);
      event.SetEventObject(&window);
      event.SetPosition(window.FromDIP(points[i]));
      // The button counts as held in every event but the release. Without this a move would look
      // like plain hovering and not like a drag.
      event.m_leftDown = sent != wxEVT_LEFT_UP;
      window.ProcessWindowEvent(event);
      // Mouse input takes effect with a paint, so each event gets one before the next is sent.
      tvx::testing::repaint_now(window);
    }
  }
}

// A row owns its pixels from its top to the one before the next row's top:
// a click on any of them, the line between two rows included, selects that
// row alone, after Select All too; a drag selects every row it crosses.
TEST_F(GanttWindowKeys, AClickOnARowEdgeSelectsOneRowAndADragEachRowItCrosses) {
  const tvx::app::GanttPaneLengths& l = window->paneLengths();
  const tvx::render::GanttModel& model = window->currentModel();
  const double rowHeight = tvx::app::row_top_at(model, 1) - tvx::app::row_top_at(model, 0);
  // Keeps the top, middle and last pixel of a row apart; in a lower row the cases below would fall
  // together.
  ASSERT_GT(rowHeight, 2.0);
  // The window's DIP line of a row's top, plus an offset in DIP.
  const auto y = [&](std::size_t row, double offset) {
    return static_cast<int>(l.timescaleHeight + tvx::app::row_top_at(model, row) + offset);
  };
  const int idColumn = 20;
  struct Case {
    const char* name;
    std::vector<wxPoint> points;
    bool afterSelectAll;
    std::vector<std::string> expected;
  };
  // A row's top line belongs to that row and not to the one above, so y(5, 0) selects A105. In the
  // drags both the first and the last row touched count, in either direction.
  const Case cases[] = {
      {"middle of a row", {{idColumn, y(5, rowHeight / 2)}}, false, {"A105"}},
      {"top pixel, on the line under the row above", {{idColumn, y(5, 0)}}, false, {"A105"}},
      {"last pixel", {{idColumn, y(5, rowHeight - 1)}}, false, {"A105"}},
      {"on a line after Select All", {{idColumn, y(8, 0)}}, true, {"A108"}},
      {"on a line in the Description column", {{100, y(3, 0)}}, true, {"A103"}},
      {"drag down from a line to a line", {{idColumn, y(2, 0)}, {idColumn, y(4, 0)}, {idColumn, y(6, 0)}}, false,
       {"A102", "A103", "A104", "A105", "A106"}},
      {"drag up from a last pixel to a top pixel", {{idColumn, y(6, rowHeight - 1)}, {idColumn, y(3, 0)}}, true,
       {"A103", "A104", "A105", "A106"}},
  };
  for (const Case& c : cases) {
    window->selection().clear();
    if (c.afterSelectAll) {
      for (const auto& held : layout->getStorepoint()->activities()) window->selection().add(held.get());
      // The click has to meet a window that has already drawn everything as selected, as it would
      // after a real Select All.
      tvx::testing::repaint_now(*window);
    }
    press_drag_release(*window, c.points);
    std::vector<std::string> ids;
    for (const tvx::Activity* activity : window->selection().members()) ids.push_back(activity->getId());
    // The order of the members may depend on the direction of the drag; sorted, the ids say only
    // which rows were selected.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, c.expected) << c.name;
  }
}

} // namespace

namespace {

// The vertical scroll thumb dragged to a row, as the toolkit reports it.
void drag_thumb_to_row(GanttWindow& window, int row) {
  // Sends the tracking event by hand, as moving the thumb in code raises none. Tracking does not
  // animate, so the view stands at the row as soon as this returns, with no clock to advance.
  wxScrollBar* bar = window.vScrollBar();
  bar->SetThumbPosition(row);
  wxScrollEvent track(wxEVT_SCROLL_THUMBTRACK, bar->GetId(), row, wxVERTICAL);
  track.SetEventObject(bar);
  bar->ProcessWindowEvent(track);
}

TEST_F(GanttWindowTest, AnEditFlagsTheChangedTextAndAnimatesTheMovedBarEnd) {
  tvx::GanttLayout* layout = buildProject();
  GanttWindow* window = open(layout);
  ManualAnimationClock clock;
  tvx::Activity* edited = layout->getStorepoint()->findActivityById("A105");
  const tvx::DateTime start = edited->currentStart();
  edited->setCurrentDates(tvx::make_date_period(start, edited->currentFinish() + boost::gregorian::days(3)));
  // The finish read here is already the one set a line before, so the early dates get the same
  // three extra days.
  edited->setEarlyDates(tvx::make_date_period(start, edited->currentFinish()));
  edited->setDescription("Activity 5, longer");
  // No state refresh comes before this paint; it has to notice the edited activity by itself.
  tvx::testing::repaint_now(*window);
  EXPECT_FALSE(window->renderPack().animations.empty());
  const auto& model = window->currentModel();
  const auto& row = std::get<tvx::render::GanttActivityRow>(model.rows[model.activityRows.at(edited)]);
  bool flagged = false;
  for (const auto& line : row.cellRows) {
    for (const auto& cell : line) {
      // Both conditions have to hold for the same cell. The new text alone would show only that
      // the row was rebuilt, and a mark alone could belong to another cell.
      flagged = flagged || (cell.changed != 0 && cell.cellText == "Activity 5, longer");
    }
  }
  EXPECT_TRUE(flagged);
  // The animation ends after 350 ms and asks for no more frames.
  clock.advanceMs(400);
  tvx::testing::repaint_now(*window);
  tvx::testing::repaint_now(*window);
  EXPECT_TRUE(window->renderPack().animations.empty());
}

// The rows two models draw: their lines, bars and cell texts.
void expect_same_rows(const tvx::render::GanttModel& updated, const tvx::render::GanttModel& built) {
  // An ASSERT in a helper leaves only the helper, so the calling test goes on after it. The sizes
  // are asserted because the loops index both models by the length of one.
  ASSERT_EQ(updated.rows.size(), built.rows.size());
  EXPECT_EQ(updated.visibleRows, built.visibleRows);
  for (std::size_t i = 0; i < built.rows.size(); ++i) {
    const auto* expected = std::get_if<tvx::render::GanttActivityRow>(&built.rows[i]);
    const auto* actual = std::get_if<tvx::render::GanttActivityRow>(&updated.rows[i]);
    // Both rows have to be of the same kind. For a row that is not an activity this is all that is
    // compared before moving on.
    ASSERT_EQ(actual == nullptr, expected == nullptr) << "row " << i;
    if (expected == nullptr) {
      continue;
    }
    // Compares pointers, so both models have to be built from the same storepoint and not from two
    // equal ones.
    EXPECT_EQ(actual->activity, expected->activity) << "row " << i;
    EXPECT_EQ(actual->top, expected->top) << "row " << i;
    EXPECT_EQ(actual->bottom, expected->bottom) << "row " << i;
    ASSERT_EQ(actual->segments.size(), expected->segments.size()) << "row " << i;
    for (std::size_t k = 0; k < expected->segments.size(); ++k) {
      EXPECT_EQ(actual->segments[k].startTime, expected->segments[k].startTime) << "row " << i;
      EXPECT_EQ(actual->segments[k].finishTime, expected->segments[k].finishTime) << "row " << i;
    }
    ASSERT_EQ(actual->cellRows.size(), expected->cellRows.size()) << "row " << i;
    for (std::size_t line = 0; line < expected->cellRows.size(); ++line) {
      ASSERT_EQ(actual->cellRows[line].size(), expected->cellRows[line].size()) << "row " << i;
      for (std::size_t k = 0; k < expected->cellRows[line].size(); ++k) {
        EXPECT_EQ(actual->cellRows[line][k].cellText, expected->cellRows[line][k].cellText) << "row " << i;
      }
    }
  }
}

TEST_F(GanttWindowTest, ADurationEditRebuildsOnlyTheRowsItTouchesAndDrawsWhatAWholeBuildDraws) {
  // Three thousand activities of two days in chains of five, scheduled.
  tvx::GanttLayout* layout = buildProject(3000);
  // Off, so that marks left by the edit on changed cells cannot make the edited window differ from
  // a newly opened one.
  layout->highlight_last_change = false;
  tvx::Storepoint* storepoint = layout->getStorepoint();
  std::vector<tvx::Relationship> links;
  for (int i = 0; i + 1 < 3000; ++i) {
    // Leaves out the link from each fifth activity to the next: A100 to A104 form one chain and
    // A105 begins another. That gives 600 chains of four links and keeps the effect of an edit
    // within five rows.
    if (i % 5 != 4) {
      links.emplace_back(storepoint->findActivityById(fmt::format("A{}", 100 + i)),
                         storepoint->findActivityById(fmt::format("A{}", 101 + i)));
    }
  }
  storepoint->createRelationships(links);
  // Bars of two days: a milestone made a bar draws on other lines.
  for (int i = 0; i < 3000; ++i) {
    tvx::Activity* activity = storepoint->findActivityById(fmt::format("A{}", 100 + i));
    tvx::BaseSpan duration = activity->getOriginalDuration();
    // Two days in the activity's own unit, which is 16 when it counts hours.
    duration.count = 2 * (duration.unit == tvx::BaseUnit::Hours ? 8 : 1);
    activity->setOriginalDurationValue(duration);
    activity->setRemainingDuration(duration);
  }
  const tvx::DateTime dataDate(boost::gregorian::date(2024, 1, 1));
  tvx::schedule_cpm(*storepoint, dataDate);
  GanttWindow* window = open(layout);
  ManualAnimationClock clock;
  // Read before the edit, because opening the window has already built the model once.
  const std::size_t wholeBuilds = window->wholeModelBuilds();
  const int builds = window->modelBuilds();

  tvx::Activity* edited = storepoint->findActivityById("A111");
  tvx::BaseSpan duration = edited->getOriginalDuration();
  duration.count += 10 * (duration.unit == tvx::BaseUnit::Hours ? 8 : 1);
  edited->setOriginalDurationValue(duration);
  edited->setRemainingDuration(duration);
  // The scheduler's write-back of the longer bar.
  const tvx::DateTime finish = edited->currentFinish() + boost::gregorian::days(10);
  edited->setCurrentDates(tvx::make_date_period(edited->currentStart(), finish));
  edited->setEarlyDates(tvx::make_date_period(edited->currentStart(), finish));
  window->refreshState();
  tvx::testing::repaint_now(*window);
  // The two counters together tell the kind of update: one more build, but not a whole one, means
  // that the existing model was changed in place.
  EXPECT_EQ(window->modelBuilds(), builds + 1);
  EXPECT_EQ(window->wholeModelBuilds(), wholeBuilds);
  // The moved bar ends glide, then rest where a whole build puts them.
  clock.advanceMs(400);
  tvx::testing::repaint_now(*window);
  tvx::testing::repaint_now(*window);

  GanttWindow* fresh = open(layout);
  EXPECT_EQ(fresh->wholeModelBuilds(), 1U);
  // The window opened just now had to build everything, so it serves as the measure for the rows
  // that were only updated.
  expect_same_rows(window->currentModel(), fresh->currentModel());
  EXPECT_EQ(window->rasterKey(), fresh->rasterKey());
  tvx::testing::write_screenshot(window->cairoPaint().backBuffer(), "gantt_window_updated_after_edit");
}

// After a Select All, a paint of the same model and selection (the frames
// of a click, the old selection still in place) reuses the highlight of the
// rows above the view; whatever changes in between, each paint draws what
// a window opened afresh on the same selection and rows draws.
TEST_F(GanttWindowTest, PaintsAfterASelectAllDrawWhatAFreshWindowDraws) {
  tvx::GanttLayout* layout = buildProject(400);
  layout->highlight_last_change = false;
  tvx::Storepoint* storepoint = layout->getStorepoint();
  const auto activity = [&](int n) { return storepoint->findActivityById(fmt::format("A{}", 100 + n)); };
  GanttWindow* window = open(layout);
  ManualAnimationClock clock;
  std::vector<tvx::Activity*> all;
  for (const auto& owned : storepoint->activities()) all.push_back(owned.get());
  window->selection().replaceAll(all);
  // With row 300 first in view, the rows changed below, 200 to 209 and 290, are all above it. An
  // outdated highlight there is what the comparison has to find.
  drag_thumb_to_row(*window, 300);
  tvx::testing::repaint_now(*window);

  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // The cases build on each other in one window: the longer activity is tested with ten rows
  // already out of the selection.
  const Case cases[] = {
      {"nothing changed", [] {}},
      {"rows above the view left the selection",
       [&] {
         for (int n = 200; n < 210; ++n) window->selection().remove(activity(n));
       }},
      {"an activity above the view made longer",
       [&] {
         tvx::Activity* edited = activity(290);
         const tvx::DateTime finish = edited->currentFinish() + boost::gregorian::days(30);
         edited->setCurrentDates(tvx::make_date_period(edited->currentStart(), finish));
         edited->setEarlyDates(tvx::make_date_period(edited->currentStart(), finish));
         // An edit of activity data is followed by a state refresh, as in normal use. The change
         // of selection above is left for the paint to notice.
         window->refreshState();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    // The moved bar ends glide, then rest.
    tvx::testing::repaint_now(*window);
    clock.advanceMs(400);
    tvx::testing::repaint_now(*window);
    tvx::testing::repaint_now(*window);

    GanttWindow* fresh = open(layout);
    // Selection and scroll position belong to the window and not to the layout, so the new window
    // has to be given both, the members in the same order.
    fresh->selection().replaceAll(window->selection().orderedMembers());
    drag_thumb_to_row(*fresh, 300);
    tvx::testing::repaint_now(*fresh);
    EXPECT_EQ(window->rasterKey(), fresh->rasterKey());
    // Removes the comparison window before the next case, so that these windows do not pile up in
    // the frame.
    fresh->Destroy();
    tvx::testing::yield_until_idle();
  }
}

// Sorting anew keeps the bars the rows worked out before (those drawn and
// the ends of the relationship lines drawn): the paints after sorts on a
// date and on a text, both ways and back to no sort, draw what a fresh
// window sorted so draws.
TEST_F(GanttWindowTest, PaintsAfterSortsDrawWhatAFreshWindowDraws) {
  tvx::GanttLayout* layout = buildProject(400);
  layout->highlight_last_change = false;
  tvx::Storepoint* storepoint = layout->getStorepoint();
  const auto activity = [&](int n) { return storepoint->findActivityById(fmt::format("A{}", 100 + n)); };
  // Lines from rows far apart once the rows are sorted.
  for (int n = 0; n + 37 < 400; n += 3) {
    storepoint->createRelationship(tvx::Relationship(activity(n), activity(n + 37 - n % 5),
                                                     tvx::RelationshipType::FinishToStart,
                                                     tvx::BaseSpan{0, tvx::BaseUnit::Days}, false),
                                   false);
  }
  GanttWindow* window = open(layout);
  ManualAnimationClock clock;
  drag_thumb_to_row(*window, 200);
  tvx::testing::repaint_now(*window);
  const tvx::ColumnDataTag start{tvx::ActivityDataTag{tvx::ActivityDataTarget::EarlyStart}};
  const tvx::ColumnDataTag description{tvx::ActivityDataTag{tvx::ActivityDataTarget::Description}};
  // In a sort column 0 stands for ascending and 1 for descending, and an empty list drops the
  // sort. The cases run in this order on one window, so each sort starts from rows already sorted
  // another way.
  const struct {
    const char* name;
    std::vector<tvx::SortColumn> columns;
  } cases[] = {
      {"start ascending", {tvx::SortColumn{start, 0}}},
      {"start descending", {tvx::SortColumn{start, 1}}},
      {"description ascending", {tvx::SortColumn{description, 0}}},
      {"description descending", {tvx::SortColumn{description, 1}}},
      {"no sort", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tvx::app::DeferredUIActions batch;
    batch.actions.emplace_back(tvx::render::ChangeSort{c.columns});
    window->processDeferredUIActions(std::move(batch));
    tvx::testing::repaint_now(*window);
    // A new sort may move the view along with an activity. Going back to row 200 puts this window
    // and the new one at the same place before they are compared.
    drag_thumb_to_row(*window, 200);
    tvx::testing::repaint_now(*window);
    clock.advanceMs(400);
    tvx::testing::repaint_now(*window);
    tvx::testing::repaint_now(*window);

    GanttWindow* fresh = open(layout);
    drag_thumb_to_row(*fresh, 200);
    tvx::testing::repaint_now(*fresh);
    // The new window gets the same time to settle as the old one, since both read the one clock.
    clock.advanceMs(400);
    tvx::testing::repaint_now(*fresh);
    tvx::testing::repaint_now(*fresh);
    EXPECT_EQ(window->rasterKey(), fresh->rasterKey());
    fresh->Destroy();
    tvx::testing::yield_until_idle();
  }
}

TEST_F(GanttWindowTest, SavingAQuickFilterFromTheBannerNamesItUniquely) {
  tvx::GanttLayout* layout = buildProject();
  tvx::Project* project = document->project();
  // The first two names the saved filter could take are already in use, which leaves "Late 2".
  project->addFilter(std::make_unique<tvx::Filter>("Late"));
  project->addFilter(std::make_unique<tvx::Filter>("Late 1"));
  tvx::Filter late("Late");
  // Kept to check that saving turns the quick filter itself into an active one: same id, same
  // mode, only the name changed.
  const boost::uuids::uuid uuid = late.getUuid();
  layout->addQuickFilter(late, tvx::FilterVisibility{tvx::FilterSetOperator::Difference});
  // Small enough to lie on the screen at a content scale of 2 as well.
  frame->Move(0, 0);
  GanttWindow* window = open(layout, wxSize(800, 440));
  window->Raise();
  tvx::testing::repaint_now(*window);
  const tvx::app::GanttPaneLengths& l = window->paneLengths();
  // "Save" lies left of "Clear" at the diagram's bottom-right corner.
  const wxPoint at = window->ClientToScreen(
      window->FromDIP(wxPoint(static_cast<int>(l.diagramRight - 75), static_cast<int>(l.diagramBottom - 20))));
  tvx::testing::LogCapture quiet;
  click_at(*window, at);
  EXPECT_TRUE(layout->getQuickFilters().empty());
  // back() needs at least one element, so the test stops here if nothing was saved.
  ASSERT_FALSE(layout->activeFilters().empty());
  EXPECT_EQ(layout->activeFilters().back().filter->getName(), "Late 2");
  EXPECT_EQ(layout->activeFilters().back().filter->getUuid(), uuid);
  EXPECT_EQ(layout->activeFilters().back().mode,
            (tvx::FilterAction{tvx::FilterVisibility{tvx::FilterSetOperator::Difference}}));
  document->Modify(false);
}

} // namespace

namespace {

TEST_F(GanttWindowTest, DraggingTheSplitterSetsTheColumnsWidth) {
  tvx::GanttLayout* layout = buildProject();
  GanttWindow* window = open(layout);
  window->Raise();
  tvx::testing::repaint_now(*window);
  const double before = window->paneLengths().columnsWidth;
  const int y = 300;
  wxUIActionSimulator simulator;
  // The splitter lies on the border of the columns pane, so the pointer has to be exactly there
  // when the button goes down. The height of 300 is below the timescale.
  simulator.MouseMove(window->ClientToScreen(window->FromDIP(wxPoint(static_cast<int>(before), y))));
  tvx::testing::yield_until_idle();
  simulator.MouseDown();
  tvx::testing::yield_rounds();
  // Five moves of 20 take the pointer 100 to the left in all. The check asks for more than 60,
  // which leaves room for a drag that starts late or is rounded.
  for (int step = 1; step <= 5; ++step) {
    simulator.MouseMove(window->ClientToScreen(window->FromDIP(wxPoint(static_cast<int>(before) - 20 * step, y))));
    tvx::testing::yield_rounds();
  }
  simulator.MouseUp();
  tvx::testing::yield_until_idle();
  tvx::testing::repaint_now(*window);
  EXPECT_LT(window->paneLengths().columnsWidth, before - 60);
  // The width also has to reach the window's parameters, not only the panes solved for this paint.
  EXPECT_DOUBLE_EQ(window->parameters().columnsWidth, window->paneLengths().columnsWidth);
  EXPECT_EQ(window->hScrollBar()->GetPosition().x,
            window->FromDIP(static_cast<int>(std::lround(window->paneLengths().columnsWidth))));
}

// A column added to the layout (as the Format window adds one) widens the
// columns pane that showed every column, without a splitter drag.
TEST_F(GanttWindowTest, AColumnAddedToTheLayoutShowsAtOnce) {
  tvx::GanttLayout* layout = buildProject();
  GanttWindow* window = open(layout);
  const double before = window->paneLengths().columnsWidth;
  // The pane has to show every column to begin with, since that is the case in which it grows with
  // them.
  ASSERT_DOUBLE_EQ(before, layout->columns().totalWidth(0));
  // Works on a copy and hands the whole set back, as the change has to come through setColumns for
  // the test to mean anything. The last column serves as a pattern for the new one.
  tvx::GanttColumns columns = layout->columns();
  tvx::Column added = columns.columns().back();
  added.label = "Added";
  added.width = 120;
  ASSERT_TRUE(columns.addColumn(added));
  layout->setColumns(columns);
  window->Refresh();
  tvx::testing::repaint_now(*window);
  EXPECT_DOUBLE_EQ(window->paneLengths().columnsWidth, before + 120);
  EXPECT_DOUBLE_EQ(window->parameters().columnsWidth, before + 120);
  EXPECT_EQ(window->hScrollBar()->GetPosition().x,
            window->FromDIP(static_cast<int>(std::lround(window->paneLengths().columnsWidth))));
}

TEST_F(GanttWindowTest, ShowingTheGraphsGivesThemTheirStoredHeight) {
  GanttWindow* window = open(buildProject());
  window->setGraphsShown(true);
  tvx::testing::repaint_now(*window);
  const tvx::app::GanttPaneLengths& l = window->paneLengths();
  EXPECT_DOUBLE_EQ(l.graphPaneHeight, 300);
  // The graphs and the scroll bar take their height from the diagram. In a client area 800 high
  // with a bar of 15, the diagram would end at 800 - 300 - 15 = 485.
  EXPECT_DOUBLE_EQ(l.diagramBottom, l.clientHeight - 300 - l.hScrollBarHeight);
  EXPECT_TRUE(window->graphSelectionPanel()->IsShown());
  EXPECT_EQ(window->graphSelectionPanel()->GetPosition().y, window->FromDIP(static_cast<int>(std::lround(l.diagramBottom))));
  window->setGraphsShown(false);
  // Hiding takes effect inside the call: lengths and panel are checked without a paint in between.
  EXPECT_DOUBLE_EQ(window->paneLengths().graphPaneHeight, 0);
  EXPECT_FALSE(window->graphSelectionPanel()->IsShown());
}

TEST_F(GanttWindowTest, RollingAGroupUpTwiceStillMarksTheDocument) {
  tvx::GanttLayout* layout = buildProject();
  GanttWindow* window = open(layout);
  for (int i = 0; i < 2; ++i) {
    // Cleared in each round, so the check after the second one cannot pass on a mark left by the
    // first.
    document->Modify(false);
    tvx::app::DeferredUIActions batch;
    batch.actions.emplace_back(tvx::render::RollupGroup{tvx::GroupPath{}});
    // The network diagram's menu has no place in a Gantt chart.
    batch.actions.emplace_back(tvx::render::ContextMenu{tvx::render::EmptyNetworkDiagramSubject{}});
    window->processDeferredUIActions(std::move(batch));
    EXPECT_TRUE(document->IsModified());
  }
  // Rolling the same group up again marks the document but adds no second entry.
  EXPECT_EQ(layout->rolledUpGroups().size(), 1u);
  document->Modify(false);
}

// The group tree is built with the window and kept while groups are rolled
// up and expanded; a code assigned, a filter, a grouping change and a new
// activity build it again. After each step the rows are those of a window
// opened afresh.
TEST_F(GanttWindowTest, TheGroupTreeIsBuiltAgainOnlyWhenWhatItIsBuiltFromChanges) {
  tvx::GanttLayout* layout = buildProject();
  layout->highlight_last_change = false;
  tvx::Storepoint* storepoint = layout->getStorepoint();
  const auto activity = [&](int n) { return storepoint->findActivityById(fmt::format("A{}", 100 + n)); };
  // A code Phase, P1 for the first half of the activities and P2 for the rest.
  tvx::ActivityCode phase("Phase", tvx::generate_uuid());
  const boost::uuids::uuid p1 = tvx::generate_uuid();
  const boost::uuids::uuid p2 = tvx::generate_uuid();
  phase.addValue(tvx::ActivityCodeValue("P1", p1));
  phase.addValue(tvx::ActivityCodeValue("P2", p2));
  // The ids are taken before the code is moved into the storepoint, as the moved-from object must
  // not be asked for them later.
  const boost::uuids::uuid code = phase.uuid();
  storepoint->addActivityCode(std::move(phase));
  for (int i = 0; i < 40; ++i) {
    // Twenty activities get P1 and twenty get P2, which gives the two groups asserted below.
    storepoint->assignCode(activity(i)->getUuid(), code, i < 20 ? p1 : p2);
  }
  const auto group = [&](bool grouped) {
    std::vector<tvx::CodeOption> options = tvx::get_code_options(layout)->options();
    // Reads the options, sets each one to grouped or not, and stores them again; the same options
    // can thus be dropped and taken up later without losing their settings.
    for (tvx::CodeOption& option : options) {
      option.shown = grouped;
    }
    tvx::get_code_options(layout)->setOptions(options);
  };
  group(true);
  GanttWindow* window = open(layout);
  ASSERT_EQ(window->parameters().groups.subgroups.size(), 2U);
  const tvx::GroupPath first{tvx::group_path_entry(window->parameters().groups.subgroups[0])};

  struct Step {
    const char* name;
    std::function<void()> change;
    // Whether the step has to raise the count of tree builds by one; for false it must not change
    // at all.
    bool builds;
  };
  // The order matters, since each step starts from what the one before has left. Rolling up
  // happens both before and after the rebuilds, so a tree built again has to be kept in the same
  // way as the first.
  const Step steps[] = {
      {"nothing changed", [] {}, false},
      {"a group rolled up", [&] { layout->setRolledUpGroups({first}); }, false},
      {"the groups expanded", [&] { layout->setRolledUpGroups({}); }, false},
      {"a code value assigned", [&] { storepoint->assignCode(activity(3)->getUuid(), code, p2); }, true},
      {"only critical activities shown", [&] { layout->setShowOnlyCritical(true); }, true},
      {"all activities shown", [&] { layout->setShowOnlyCritical(false); }, true},
      {"the grouping dropped", [&] { group(false); }, true},
      {"the grouping taken up again", [&] { group(true); }, true},
      {"an activity added",
       [&] {
         // Shares its dates with A100 and is given no code value, so it belongs to neither P1 nor
         // P2.
         tvx::Activity added("A900", storepoint);
         added.setCurrentDates(activity(0)->currentPeriod());
         storepoint->createActivity(std::move(added));
       },
       true},
      {"a group rolled up again", [&] { layout->setRolledUpGroups({first}); }, false},
  };
  for (const Step& step : steps) {
    const std::size_t builds = window->groupTreeBuilds();
    step.change();
    window->refreshState();
    tvx::testing::repaint_now(*window);
    EXPECT_EQ(window->groupTreeBuilds(), builds + (step.builds ? 1 : 0)) << step.name;
    GanttWindow* fresh = open(layout);
    // expect_same_rows names only the row in its messages; the trace adds the step that led there.
    SCOPED_TRACE(step.name);
    expect_same_rows(window->currentModel(), fresh->currentModel());
    fresh->Destroy();
  }
}

} // namespace

namespace {

TEST_F(GanttWindowTest, AnAnimationAsksForOneRefreshAtTheNextIdleCycle) {
  GanttWindow* window = open(buildProject());
  tvx::app::DeferredUIActions batch;
  batch.actions.emplace_back(tvx::render::RefreshForAnimation{});
  window->processDeferredUIActions(std::move(batch));
  // Checked before events are let through again, since a real idle event would already use up the
  // request.
  EXPECT_TRUE(window->refreshOnIdlePending());
  // Sent by hand, so the test need not wait for the event loop to fall idle. One such event has to
  // clear the request.
  wxIdleEvent idle;
  window->ProcessWindowEvent(idle);
  EXPECT_FALSE(window->refreshOnIdlePending());
  // With nothing running, the paint that follows asks for no further frame.
  tvx::testing::repaint_now(*window);
  tvx::testing::repaint_now(*window);
  EXPECT_FALSE(window->refreshOnIdlePending());
}

} // namespace

namespace {

TEST_F(GanttWindowTest, TheFrameStatisticsOverlayShowsThePaintTimings) {
  GanttWindow* window = open(buildProject());
  // Nothing is gathered as text until the overlay is switched on, so a text after the paints comes
  // from the switch.
  EXPECT_TRUE(window->frameStatistics().text().empty());
  view->context().state().frame_statistics_shown = true;
  tvx::testing::repaint_now(*window);
  tvx::testing::repaint_now(*window);
  EXPECT_FALSE(window->frameStatistics().text().empty());
  view->context().state().frame_statistics_shown = false;
  // The Gantt scene's sections, each timed by the draw.
  std::vector<std::string_view> labels;
  for (const tvx::render::FrameStatistics::Section& section : window->frameStatistics().sections) {
    labels.push_back(section.name);
    // Only these two have to take measurable time, as they draw for certain. Others, such as the
    // graphs that are not shown here, may have nothing to do.
    if (section.name == "├─diagram" || section.name == "└─columns") {
      EXPECT_GT(section.end - section.start, 0) << section.name;
    }
  }
  // Names and order are compared exactly, with the branch characters as part of the names. Adding,
  // renaming or moving a section in the drawing code means changing this list too.
  EXPECT_EQ(labels, (std::vector<std::string_view>{"layout", "process.columns", "process.diagram", "process.graph",
                                                   "process.timescale", "raster", "├─timescale", "├─diagram",
                                                   "│ ├─nonworks", "│ └─relationships", "└─columns", "text",
                                                   "backbuffer blit"}));
}

} // namespace
