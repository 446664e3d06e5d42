/*
 * These tests drive a real network window inside a frame, over a project held by a document and
 * its view. The fixture fills a project, hands it to the document, opens the window and paints it
 * once, so a test starts from a built model and a finished raster. A test then changes the layout,
 * turns the wheel, moves a scroll bar or calls a window method, repaints where a new frame is
 * needed, and reads the result from pane lengths, model, scroll bars, counters or pixels. Relating
 * activities is tested through a message box that is answered by code.
 */
#include "project_view_windows.hpp"
#include "tvx/app/view/project_view_context.hpp"
#include "tvx/app/chart/chart_relating.hpp"
#include "tvx/app/chart/network_window.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/layout/default_network_bars.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/schedule/schedule_cpm.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/animation/steady_clock.hpp"
#include "tvx/render/cairo/statistics/frame_statistics.hpp"
#include "tvx/render/network/network_model.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/test_data.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/docview.h>
#include <wx/msgdlg.h>
#include <wx/scrolbar.h>
#include <wx/testing.h>

#include <fmt/format.h>


namespace {

using tvx::app::NetworkWindow;

// Animations at their real speed, so that a scroll is seen running.
class RealSpeedAnimations {
public:
  // Setting the scale returns the one before it, which the destructor puts back. This happens also
  // when a failed ASSERT leaves the test early, so later tests do not inherit the real speed.
  RealSpeedAnimations() : previous_(tvx::set_animation_duration_scale(1.0)) {}
  ~RealSpeedAnimations() { tvx::set_animation_duration_scale(previous_); }
  // A copy would restore the scale a second time, at the end of its own life, so copying is ruled
  // out.
  RealSpeedAnimations(const RealSpeedAnimations&) = delete;
  RealSpeedAnimations& operator=(const RealSpeedAnimations&) = delete;

private:
  double previous_;
};

// The band's grey 0.935, as the raster rounds it.
bool is_band_grey(const tvx::testing::Rgb& c) {
  // 0.935 * 255 is 238.4, so 238 and 239 both pass, whichever way the value is rounded. Equal
  // channels rule out a tinted colour of similar brightness.
  return c.red == c.green && c.green == c.blue && c.red >= 238 && c.red <= 239;
}
using tvx::testing::Rgb;

// A project document with its view and frame, and a network window over
// the frame's client area showing the project's network layout.
class NetworkWindowTest : public tvx::testing::ProjectDocumentTest {
protected:
  void attach(std::unique_ptr<tvx::Project> project) { ProjectDocumentTest::attach(std::move(project), "network.tqd"); }

  // Activities of four days, one starting every `step` days.
  tvx::NetworkLayout* buildProject(int count = 12, int step = 5) {
    // The project is filled completely while it is still owned here and handed over last, so the
    // window never sees it half built. The pointer returned does not own the layout.
    auto owned = std::make_unique<tvx::Project>();
    tvx::Storepoint* storepoint = owned->createStorepoint("Planned", true);
    auto layout = std::make_unique<tvx::NetworkLayout>(tvx::generate_uuid(), "Network");
    layout->setStorepoint(storepoint);
    layout->timescaling().setBars(tvx::default_network_bars(*owned));
    const tvx::DateTime start(boost::gregorian::date(2024, 1, 1));
    storepoint->setStartDate(start);
    for (int i = 0; i < count; ++i) {
      tvx::Activity activity(fmt::format("N{}", 100 + i), storepoint);
      activity.setDescription(fmt::format("Node {}", i));
      // With a step of 5, activity 2 runs from January 11 to January 15 and leaves a day free
      // before the next. With a step of 2, neighbours overlap by two days, which the organizing
      // test relies on.
      const tvx::DateTime first = start + boost::gregorian::days(i * step);
      const tvx::DateTime next = first + boost::gregorian::days(4);
      activity.setCurrentDates(tvx::make_date_period(first, next));
      activity.setEarlyDates(tvx::make_date_period(first, next));
      const tvx::Activity* created = storepoint->createActivity(std::move(activity));
      layout->setActivityLine(created->getUuid(), 1 + i);
    }
    // The unique_ptr is empty after the move, so the layout is reached through the pointer that
    // addLayout returns. The cast holds because the object was made as a NetworkLayout above.
    auto* shown = static_cast<tvx::NetworkLayout*>(owned->addLayout(std::move(layout)));
    attach(std::move(owned));
    return shown;
  }

  NetworkWindow* open(tvx::NetworkLayout* layout, wxSize size = wxSize(1200, 800)) {
    // The frame is the window's parent and deletes it along with its other children, so no test
    // deletes the window it gets.
    auto* window = new NetworkWindow(frame, &view->context(), tvx::app::NetworkWindowParameters(layout));
    frame->SetClientSize(size);
    frame->Show();
    // The order counts: the window gets its size first, then the pending events are handled, and
    // the repaint comes last. When this method returns, the model, pane lengths and back buffer
    // belong to the final size.
    window->SetSize(frame->GetClientSize());
    tvx::testing::yield_until_idle();
    tvx::testing::repaint_now(*window);
    return window;
  }

  static Rgb probe(NetworkWindow& window, double x, double y) {
    // x and y are logical units of the window. The zoom and the device scale turn them into raster
    // pixels: 10 at zoom 1 on a display of scale 2 reads pixel 20. The cast drops any fraction.
    const double s = window.cairoPaint().deviceScale();
    const double z = window.zoomShown();
    return tvx::testing::pixel_rgb(window.cairoPaint().backBuffer(), static_cast<int>(x * z * s),
                                   static_cast<int>(y * z * s));
  }

  static void wheel(NetworkWindow& window, int rotation, wxMouseWheelAxis axis = wxMOUSE_WHEEL_VERTICAL) {
    // A delta of 120 is one full notch, so a rotation of -40 is a third of a notch down. The event
    // is handled before ProcessWindowEvent returns, so the caller can read the scroll bar at once.
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.m_wheelRotation = rotation;
    event.m_wheelDelta = 120;
    event.m_linesPerAction = 3;
    event.m_wheelAxis = axis;
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
  }

  static void scroll(NetworkWindow& window, wxScrollBar* bar, wxEventType type, int position) {
    // The thumb is placed before the event is sent, so a handler finds the same position whether
    // it asks the bar or the event.
    bar->SetThumbPosition(position);
    wxScrollEvent event(type, bar->GetId(), position, bar == window.vScrollBar() ? wxVERTICAL : wxHORIZONTAL);
    event.SetEventObject(bar);
    bar->ProcessWindowEvent(event);
  }

};

TEST_F(NetworkWindowTest, LaysTheBandsOutAtFortyAndPaintsTheCorner) {
  tvx::NetworkLayout* layout = buildProject();
  NetworkWindow* window = open(layout);
  const tvx::app::NetworkPaneLengths& l = window->paneLengths();
  EXPECT_DOUBLE_EQ(l.timescaleHeight, 40);
  EXPECT_DOUBLE_EQ(l.linesBandWidth, 40);
  EXPECT_DOUBLE_EQ(window->parameters().timescaleHeight, 40);
  EXPECT_DOUBLE_EQ(window->parameters().linesBandWidth, 40);
  const tvx::render::Pane diagram = window->diagramPane();
  EXPECT_EQ(diagram.name, "network_diagram");
  // The diagram begins where the two bands end: its x is the width of the lines band and its y the
  // height of the timescale.
  EXPECT_DOUBLE_EQ(diagram.rect.x, 40);
  EXPECT_DOUBLE_EQ(diagram.rect.y, 40);
  EXPECT_EQ(window->timescalePane().name, "timescale");
  EXPECT_DOUBLE_EQ(window->timescalePane().rect.width, l.clientWidth - 40);
  EXPECT_EQ(window->currentModel().nodesByActivity.size(), 12u);
  // Opening, sizing and the first paint together cost one build of the model.
  EXPECT_EQ(window->modelBuilds(), 1);
  tvx::testing::write_screenshot(window->cairoPaint().backBuffer(), "network_window_built");

  // The band's corner in grey 0.935, the diagram white.
  EXPECT_TRUE(is_band_grey(probe(*window, 10, 10)));
  // Scroll bars are placed in window pixels while the pane lengths are logical, hence FromDIP. The
  // zoom can be left out of the conversion because it is 1 here.
  EXPECT_EQ(window->hScrollBar()->GetPosition().x, window->FromDIP(40));
  EXPECT_EQ(window->vScrollBar()->GetPosition().y, window->FromDIP(40));
  // One unit a line: the line positions of the model and ten more.
  EXPECT_EQ(window->vScrollBar()->GetRange(), static_cast<int>(window->currentModel().lineTops.size()) + 10);
  EXPECT_GE(window->vScrollBar()->GetThumbSize(), 1);
  // An identical paint reuses the raster and the model.
  const int rasterized = window->rasterizedFrames();
  tvx::testing::repaint_now(*window);
  EXPECT_EQ(window->rasterizedFrames(), rasterized);
  EXPECT_EQ(window->modelBuilds(), 1);
}

// A lower window keeps its scroll bar (which keeps its size and so sends no
// size event): the diagram and the statistics end above it.
TEST_F(NetworkWindowTest, ALowerWindowEndsTheDiagramAboveItsScrollBar) {
  NetworkWindow* window = open(buildProject());
  const double bar = window->paneLengths().hScrollBarHeight;
  // With a bar of height 0 the differences below would hold without proving anything.
  ASSERT_GT(bar, 0);
  frame->SetClientSize(wxSize(1200, 400));
  window->SetSize(frame->GetClientSize());
  tvx::testing::yield_until_idle();
  tvx::testing::repaint_now(*window);
  const tvx::app::NetworkPaneLengths& l = window->paneLengths();
  // ToDIP removes the display's scale and the division removes the zoom, which gives the logical
  // units of the pane lengths.
  EXPECT_DOUBLE_EQ(l.clientHeight, window->ToDIP(window->GetClientSize()).y / window->finalZoom());
  EXPECT_DOUBLE_EQ(l.hScrollBarHeight, bar);
  EXPECT_DOUBLE_EQ(l.diagramBottom, l.clientHeight - bar);
  // The statistics stop 5 units above the diagram's end. With a client height of 400 and a bar of
  // 15, the diagram ends at 385 and the statistics at 380.
  EXPECT_DOUBLE_EQ(l.statsBottom, l.clientHeight - bar - 5);
  const tvx::render::Pane diagram = window->diagramPane();
  EXPECT_DOUBLE_EQ(diagram.rect.y + diagram.rect.height, l.clientHeight - bar);
}

TEST_F(NetworkWindowTest, AProjectWithoutActivitiesHasTheLeastVerticalRange) {
  tvx::NetworkLayout* layout = buildProject(0);
  NetworkWindow* window = open(layout);
  EXPECT_TRUE(window->currentModel().nodesByActivity.empty());
  // Without activities the origin still follows the storepoint's start date, January 1, and lies
  // seven days before it.
  EXPECT_EQ(window->timescaleOrigin(), tvx::DateTime(boost::gregorian::date(2023, 12, 25)));
  // Ten is what the extra lines alone give when the model has no line positions. The thumb keeps a
  // size of at least 1.
  EXPECT_GE(window->vScrollBar()->GetRange(), 10);
  EXPECT_GE(window->vScrollBar()->GetThumbSize(), 1);
}

TEST_F(NetworkWindowTest, DoublingTheZoomHalvesTheLogicalClient) {
  tvx::NetworkLayout* layout = buildProject();
  NetworkWindow* window = open(layout);
  // Both lengths are copied as numbers, since the repaint at the new zoom changes what paneLengths
  // reports.
  const double width = window->paneLengths().clientWidth;
  const double height = window->paneLengths().clientHeight;
  layout->setZoom(layout->zoom() * 2);
  tvx::testing::repaint_now(*window);
  EXPECT_NEAR(window->paneLengths().clientWidth, width / 2, 0.5);
  EXPECT_NEAR(window->paneLengths().clientHeight, height / 2, 0.5);
}

// A zoom step scales the picture of the model it has; the next change of
// the layout builds the model again.
TEST_F(NetworkWindowTest, AZoomStepKeepsTheModelThatTheNextChangeBuildsAgain) {
  tvx::NetworkLayout* layout = buildProject();
  NetworkWindow* window = open(layout);
  // A copy, not a reference, so that the comparison after the zoom step has the old positions even
  // if the model were replaced.
  const std::vector<double> tops = window->currentModel().lineTops;
  const int builds = window->modelBuilds();
  layout->setZoom(layout->zoom() * 2);
  tvx::testing::repaint_now(*window);
  EXPECT_DOUBLE_EQ(window->zoomShown(), 2.0);
  EXPECT_EQ(window->modelBuilds(), builds);
  EXPECT_EQ(window->currentModel().lineTops, tops);
  // The range counts lines, not pixels, so doubling the zoom leaves it alone.
  EXPECT_EQ(window->vScrollBar()->GetRange(), static_cast<int>(tops.size()) + 10);

  const tvx::Activity* moved = layout->getStorepoint()->activities().front().get();
  layout->setActivityLine(moved->getUuid(), 40);
  tvx::testing::repaint_now(*window);
  EXPECT_EQ(window->modelBuilds(), builds + 1);
  EXPECT_EQ(window->currentModel().nodesByActivity.at(moved)->line, 39);
}

TEST_F(NetworkWindowTest, WheelKeepsItsRemainderAndThumbDragsDoNotAnimate) {
  // Needed for the last check, which must catch an animation still running.
  const RealSpeedAnimations speed;
  NetworkWindow* window = open(buildProject(40, 20), wxSize(900, 400));
  ASSERT_EQ(window->vScrollBar()->GetThumbPosition(), 0);
  // The remainder goes from -40 to -80 without moving the thumb. The third turn reaches -120, a
  // whole notch, which is spent on one step and leaves 0.
  wheel(*window, -40);
  wheel(*window, -40);
  EXPECT_EQ(window->vScrollBar()->GetThumbPosition(), 0);
  EXPECT_EQ(window->wheelRemainder(), -80);
  wheel(*window, -40);
  // The thumb stands at its target at once, even though animations run at real speed.
  EXPECT_EQ(window->wheelRemainder(), 0);
  // One step down: twice the three lines per action.
  EXPECT_EQ(window->vScrollBar()->GetThumbPosition(), 6);

  // A horizontal wheel turned the same way moves the other way.
  scroll(*window, window->hScrollBar(), wxEVT_SCROLL_THUMBTRACK, 20);
  // The step is again 6, taken off the 20 set above: 20 - 6 = 14.
  wheel(*window, -120, wxMOUSE_WHEEL_HORIZONTAL);
  EXPECT_EQ(window->hScrollBar()->GetThumbPosition(), 14);

  scroll(*window, window->vScrollBar(), wxEVT_SCROLL_THUMBTRACK, 3);
  EXPECT_FALSE(window->scrollAnimating());
  // A thumb position is an index into the model's line tops, so thumb 3 puts the view exactly at
  // the top of the fourth line.
  EXPECT_DOUBLE_EQ(window->verticalOffset(), window->currentModel().lineTops[3]);
  scroll(*window, window->vScrollBar(), wxEVT_SCROLL_LINEDOWN, 4);
  EXPECT_TRUE(window->scrollAnimating());
}

TEST_F(NetworkWindowTest, ScrollsToABoxAndFitsDates) {
  tvx::NetworkLayout* layout = buildProject(40, 2);
  NetworkWindow* window = open(layout, wxSize(900, 400));
  tvx::Storepoint* storepoint = layout->getStorepoint();
  const tvx::Activity* far = storepoint->findActivityById("N135");
  ASSERT_NE(far, nullptr);
  window->scrollToActivity(far, 0);
  const int t = window->vScrollBar()->GetThumbSize();
  // Mode 0 puts the box in the middle of the view. If the thumb covers 10 lines, the first line
  // shown is 35 - 5 = 30.
  EXPECT_EQ(window->vScrollBar()->GetThumbPosition(), static_cast<int>(std::lround(35 - t * 0.5)));
  // Mode 2 leaves a box well inside the view where it is.
  const int before = window->vScrollBar()->GetThumbPosition();
  window->scrollToActivity(far, 2);
  EXPECT_EQ(window->vScrollBar()->GetThumbPosition(), before);

  // An activity without a box: nothing moves.
  tvx::Activity stray("Z1", storepoint);
  // The stray names the storepoint but was not made through createActivity, so the model holds no
  // box for it.
  window->scrollToActivity(&stray, 0);
  EXPECT_EQ(window->vScrollBar()->GetThumbPosition(), before);

  // From the origin: no margin, the dates fill the width.
  const tvx::DateTime from = window->timescaleOrigin();
  window->animateScroll(from, from + boost::gregorian::days(100), 0.05);
  const tvx::app::NetworkPaneLengths& l = window->paneLengths();
  // The width of the diagram is shared among the days: 840 units over 100 days give 8.4 a day.
  // This is the width the animation ends at, so the check need not wait for it.
  EXPECT_NEAR(window->finalDayWidth(), (l.diagramRight - l.linesBandWidth) / 100.0, 1e-9);
  EXPECT_EQ(window->hScrollBar()->GetThumbPosition(), 0);
  // So many days would need far less than 0.1 unit each, and the day width stops at that lower
  // limit.
  window->animateScroll(from, from + boost::gregorian::days(100000), 0.0);
  EXPECT_DOUBLE_EQ(window->finalDayWidth(), 0.1);
  // A period without length would ask for an endless day width. The result stays at or below 100.
  window->animateScroll(from + boost::gregorian::days(10), from + boost::gregorian::days(10), 0.0);
  EXPECT_LE(window->finalDayWidth(), 100.0);
}

// The overlay's lines are the sections the network scene draws: its
// diagram took time, and no line speaks of the Gantt chart's relationships.
TEST_F(NetworkWindowTest, TheFrameStatisticsOverlayShowsTheNetworkScenesSections) {
  NetworkWindow* window = open(buildProject());
  view->context().state().frame_statistics_shown = true;
  // An unchanged frame is taken from the cache and draws no scene, so the cache is dropped to have
  // the sections measured.
  window->invalidateCachedFrame();
  tvx::testing::repaint_now(*window);
  view->context().state().frame_statistics_shown = false;
  std::vector<std::string_view> labels;
  // Stays at -1 if no section has the name, and then the check for a positive time fails.
  std::int64_t diagram = -1;
  for (const tvx::render::FrameStatistics::Section& section : window->frameStatistics().sections) {
    labels.push_back(section.name);
    if (section.name == "└─diagram") {
      diagram = section.end - section.start;
    }
  }
  // Names and order must match exactly, tree characters and indentation included, so a section
  // added to the scene has to be added here too.
  EXPECT_EQ(labels, (std::vector<std::string_view>{"layout", "process.diagram", "process.timescale", "raster",
                                                   "├─timescale", "└─diagram", "  └─nonworks", "text",
                                                   "backbuffer blit"}));
  EXPECT_GT(diagram, 0);
  EXPECT_NE(window->frameStatistics().text().find("└─diagram"), std::string_view::npos);
}

TEST_F(NetworkWindowTest, OrganizingPacksOverlappingBoxesAndWaitsForOneSelected) {
  tvx::NetworkLayout* layout = buildProject(4, 2);
  NetworkWindow* window = open(layout);
  tvx::Storepoint* storepoint = layout->getStorepoint();
  // Four days each, one every two days: alternate lines 2 and 3.
  const tvx::NetworkLayout::LineMap lines = window->organizedLines();
  // The map is a proposal; the layout takes it over when it is passed to setActivityLines, as the
  // last test does.
  ASSERT_EQ(lines.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const tvx::Activity* activity = storepoint->findActivityById(fmt::format("N{}", 100 + i));
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(lines.at(activity->getUuid()), 2 + i % 2) << i;
  }
  // Two selected: nothing changes.
  const tvx::NetworkLayout::LineMap stored = layout->activityLines();
  window->selection().add(storepoint->findActivityById("N100"));
  window->selection().add(storepoint->findActivityById("N101"));
  wxCommandEvent organize(wxEVT_MENU, tvx::app::network_organize_command_id);
  window->ProcessWindowEvent(organize);
  // The stored lines are 1 to 4 and differ from the organized 2, 3, 2, 3, so an organizing that
  // ran in spite of the selection would show here.
  EXPECT_EQ(layout->activityLines(), stored);
}

// The loop box: what it says, and the answer it gives.
class AnswerLoopBox : public wxExpectModalBase<wxMessageDialog, AnswerLoopBox> {
public:
  // The caller's strings are held by reference and must outlive this object. That lets OnInvoked,
  // which is const, write the box's texts into them.
  AnswerLoopBox(wxString& caption, wxString& message, int answer)
      : caption_(caption), message_(message), answer_(answer) {}

protected:
  int OnInvoked(wxMessageDialog* dialog) const override {
    caption_ = dialog->GetTitle();
    message_ = dialog->GetMessage();
    // The cancel button carries this label, so answering wxID_CANCEL asks for the quick filter and
    // does not just dismiss the box.
    EXPECT_EQ(dialog->GetCancelLabel(), "Quick Filter Loop");
    return answer_;
  }

private:
  wxString& caption_;
  wxString& message_;
  int answer_;
};

TEST_F(NetworkWindowTest, DragToRelateCreatesParallelPathsAndRefusesLoops) {
  tvx::NetworkLayout* layout = buildProject(3, 5);
  NetworkWindow* window = open(layout);
  tvx::Storepoint* storepoint = layout->getStorepoint();
  tvx::Activity* a = storepoint->findActivityById("N100");
  tvx::Activity* b = storepoint->findActivityById("N101");
  tvx::Activity* c = storepoint->findActivityById("N102");
  // Both links must exist before the rest makes sense, since the loop tested below runs through
  // them. ASSERT ends the test here if one is refused.
  ASSERT_EQ(storepoint->createRelationship(tvx::Relationship(a, b), true), 4);
  ASSERT_EQ(storepoint->createRelationship(tvx::Relationship(b, c), true), 4);

  // A -> C runs beside A -> B -> C: no loop, no box.
  EXPECT_EQ(tvx::app::relate_in_chart(window, &view->context(), *layout, tvx::Relationship(a, c)), 0x04);
  // A now leads to B and to C.
  EXPECT_EQ(a->successorLinks().size(), 2u);

  // C -> A closes a loop: OK changes nothing.
  wxString caption;
  wxString message;
  // Starts at a value the checks do not expect, so the 0 below must come from the call itself.
  std::int32_t flags = -1;
  // The macro runs the call with the box answered by AnswerLoopBox, and the test fails if the
  // expected box does not appear. C -> A would close the path A -> B -> C.
  wxTEST_DIALOG(flags = tvx::app::relate_in_chart(window, &view->context(), *layout, tvx::Relationship(c, a)),
                AnswerLoopBox(caption, message, wxID_OK));
  EXPECT_EQ(flags, 0);
  EXPECT_EQ(caption, "Could not create relationship due to loop");
  EXPECT_EQ(message, "A relationship from N102 to N100 would cause a loop which would make scheduling impossible.");
  EXPECT_TRUE(c->successorLinks().empty());
  EXPECT_TRUE(layout->getQuickFilters().empty());

  // "Quick Filter Loop" adds the loop as a quick filter.
  wxTEST_DIALOG(flags = tvx::app::relate_in_chart(window, &view->context(), *layout, tvx::Relationship(c, a)),
                AnswerLoopBox(caption, message, wxID_CANCEL));
  // The answer shows in the flags: 0 after OK, 0x14 after the quick filter. In both cases C gets
  // no successor.
  EXPECT_EQ(flags, 0x14);
  ASSERT_EQ(layout->getQuickFilters().size(), 1u);
  EXPECT_EQ(layout->getQuickFilters().front().filter->getName(), "Loop if N102 -> N100 were created");
  EXPECT_TRUE(c->successorLinks().empty());

  // An activity related to itself is a loop naming it twice.
  wxTEST_DIALOG(flags = tvx::app::relate_in_chart(window, &view->context(), *layout, tvx::Relationship(b, b)),
                AnswerLoopBox(caption, message, wxID_OK));
  // The strings are overwritten by each box, so this text can only come from the third one.
  EXPECT_EQ(message, "A relationship from N101 to N101 would cause a loop which would make scheduling impossible.");
}

TEST(ChartNetworkLines, TheFirstEntryOfAnActivityCounts) {
  const boost::uuids::uuid a = tvx::generate_uuid();
  const boost::uuids::uuid b = tvx::generate_uuid();
  // Activity a is listed at 4 and again at 9. It keeps 4, where a plain assignment for each entry
  // would leave 9.
  const std::pair<std::int32_t, boost::uuids::uuid> entries[] = {{4, a}, {7, b}, {9, a}};
  const tvx::NetworkLayout::LineMap lines = tvx::app::chart_network_lines(entries);
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines.at(a), 4);
  EXPECT_EQ(lines.at(b), 7);
}

// The sample schedule, imported and scheduled, in a network layout added
// to its layouts.
TEST_F(NetworkWindowTest, ShowsTheSampleSchedule) {
  std::unique_ptr<tvx::Project> imported = tvx::testing::import_sample_xer("sp10-cost-loaded.xer");
  if (!imported) {
    // GTEST_SKIP leaves the test body, so the code below can count on a project.
    GTEST_SKIP() << "sp10-cost-loaded.xer not found beside the checkout";
  }
  // Guards the front() below, which needs at least one layout.
  ASSERT_FALSE(imported->layouts().empty());
  tvx::Storepoint* storepoint = imported->layouts().front()->getStorepoint();
  ASSERT_NE(storepoint, nullptr);
  // Scheduling comes before the window opens, so the first model is built from the calculated
  // dates.
  tvx::schedule_cpm(*storepoint, storepoint->getDataDate());
  auto network = std::make_unique<tvx::NetworkLayout>(tvx::generate_uuid(), "Network");
  network->setStorepoint(storepoint);
  // The default bars are read from the project while it is still owned here; attach takes it away
  // further down.
  network->timescaling().setBars(tvx::default_network_bars(*imported));
  auto* layout = static_cast<tvx::NetworkLayout*>(imported->addLayout(std::move(network)));
  attach(std::move(imported));
  NetworkWindow* window = open(layout, wxSize(1600, 900));
  EXPECT_FALSE(window->currentModel().nodesByActivity.empty());
  EXPECT_DOUBLE_EQ(window->diagramPane().rect.x, 40);
  EXPECT_DOUBLE_EQ(window->diagramPane().rect.y, 40);
  EXPECT_TRUE(is_band_grey(probe(*window, 10, 10)));
  tvx::testing::write_screenshot(window->cairoPaint().backBuffer(), "network_window_sp10");

  // Organized and fitted to the project's dates: every box on a line.
  const tvx::NetworkLayout::LineMap organized = window->organizedLines();
  // Equal counts show that no box was left without a line.
  EXPECT_EQ(organized.size(), window->currentModel().nodesByActivity.size());
  layout->setActivityLines(organized);
  document->project()->countChange();
  // This last part has no expectations of its own: the steps must run through on a real schedule,
  // and the screenshot is there to be looked at.
  window->animateScroll(storepoint->projectStart(), storepoint->projectFinish(), 0.05);
  tvx::testing::repaint_now(*window);
  tvx::testing::write_screenshot(window->cairoPaint().backBuffer(), "network_window_sp10_organized");
}

} // namespace
