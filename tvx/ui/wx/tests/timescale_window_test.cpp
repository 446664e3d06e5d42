/*
 * Tests the timescale strip in a borderless frame, with a fixed clock and a storepoint starting on
 * 10 January 2024. Tests give the strip its tiers, send it mouse events and read back its origin,
 * scale, size and paint count. Scale changes arrive through a callback that appends to a vector.
 * Painting is part of the behaviour under test, so the helpers force a repaint or yield until idle
 * before anything is read.
 */
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/timescale_window.hpp"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sizer.h>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <vector>

namespace tvx::ui::wx {
namespace {

using boost::gregorian::date;

// A settings page stand-in: a frame whose vertical sizer holds the strip.
class TimescaleWindowTest : public ::testing::Test {
protected:
  TimescaleWindowTest()
      : clock(date(2024, 3, 4)), storepoint("Current", BaseUnit::Days, nullptr), layout(generate_uuid(), "Gantt") {
    storepoint.setStartDate(DateTime(date(2024, 1, 10)));
    layout.setStorepoint(&storepoint);
    frame = new wxFrame(nullptr, wxID_ANY, "timescale", wxPoint(60, 60), wxDefaultSize, wxBORDER_NONE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The callback writes into the fixture, so the destructor gets rid of the window before the
    // members go.
    window = new TimescaleWindow(frame, [this](double scale) { reported.push_back(scale); }, "panel");
    sizer->Add(window, wxSizerFlags(0).Expand());
    frame->SetSizer(sizer);
    frame->SetClientSize(600, 120);
    frame->Show();
    tvx::testing::yield_until_idle();
  }
  ~TimescaleWindowTest() override {
    frame->Destroy();
    tvx::testing::yield_until_idle();
  }

  void showTiers() {
    // The window receives pointers into the fixture's layout. The forced repaint lets tests read
    // at once what a paint leaves behind, such as the back buffer.
    window->setTiers(&layout, &layout.timescaling());
    tvx::testing::repaint_now(*window);
  }

  // A synthetic event carries no button state of its own, so a drag must pass leftHeld or
  // rightHeld with each motion. Yielding afterwards lets the repaint it causes run.
  void mouse(wxEventType type, int x, bool leftHeld = false, bool rightHeld = false) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, 20));
    event.SetLeftDown(leftHeld);
    event.SetRightDown(rightHeld);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
    tvx::testing::yield_until_idle();
  }

  tvx::testing::ScopedFixedClock clock;
  Storepoint storepoint;
  GanttLayout layout;
  wxFrame* frame = nullptr;
  TimescaleWindow* window = nullptr;
  std::vector<double> reported;
};

TEST_F(TimescaleWindowTest, WithoutTiersAPaintOnlyClears) {
  tvx::testing::repaint_now(*window);
  const int paints = window->paints();
  EXPECT_GE(paints, 1);
  // No back buffer exists because nothing was drawn through the buffered paint.
  EXPECT_EQ(window->bufferedPaint().backBuffer(), nullptr);
  mouse(wxEVT_LEFT_DOWN, 100, true);
  mouse(wxEVT_MOTION, 300, true);
  mouse(wxEVT_LEFT_UP, 300);
  EXPECT_GT(window->paints(), paints) << "mouse events still repaint";
  EXPECT_EQ(window->scale(), TimescaleWindow::initialScale);
  EXPECT_TRUE(reported.empty());
}

TEST_F(TimescaleWindowTest, TakesItsHeightAndShowsTheTiersFromAWeekBeforeTheStart) {
  showTiers();
  EXPECT_EQ(window->GetSize().y, window->FromDIP(40));
  EXPECT_EQ(window->GetSize().x, 600);
  // Seven days before the start on 10 January.
  EXPECT_EQ(window->origin(), DateTime(date(2024, 1, 3)));
  const auto* platform = dynamic_cast<const render::cairo::CairoPlatformSpecifics*>(window->renderPack().platform.get());
  ASSERT_NE(platform, nullptr);
  // The cast truncates; a scale factor of 1.25 gives 120.
  EXPECT_EQ(platform->dpi, static_cast<int>(96 * window->GetContentScaleFactor()));

  cairo_surface_t* buffer = window->bufferedPaint().backBuffer();
  ASSERT_NE(buffer, nullptr);
  tvx::testing::write_screenshot(buffer, "timescale_window_buffer");
  const std::string shot = tvx::testing::grab_window(*frame, "timescale_window");
  ASSERT_FALSE(shot.empty());
  cairo_surface_t* screen = tvx::testing::read_png(shot);
  int dark = 0;
  const double s = window->GetContentScaleFactor();
  for (int x = 0; x < static_cast<int>(600 * s); ++x) {
    for (int y = 0; y < static_cast<int>(40 * s); ++y) {
      // Counts pixels with little red over the strip's whole area in device pixels. The borderless
      // frame puts the strip at the image's top left, so x and y need no offset.
      dark += tvx::testing::pixel_rgb(screen, x, y).red < 100 ? 1 : 0;
    }
  }
  EXPECT_GT(dark, 100) << "tier labels and lines";
  cairo_surface_destroy(screen);
}

TEST_F(TimescaleWindowTest, TheOriginIsAWeekBeforeTheEarlierOfStartAndFirstActivity) {
  Activity early("A10", &storepoint);
  // 20 December is before the storepoint's start on 10 January, so it decides the origin: a week
  // earlier is 13 December.
  early.setCurrentDates(make_date_period(DateTime(date(2023, 12, 20)), DateTime(date(2023, 12, 22))));
  ASSERT_NE(storepoint.createActivity(std::move(early)), nullptr);
  showTiers();
  EXPECT_EQ(window->origin(), DateTime(date(2023, 12, 13)));
  Activity late("A20", &storepoint);
  // 1 February is later than both, so the origin must not move after the repaint.
  late.setCurrentDates(make_date_period(DateTime(date(2024, 2, 1)), DateTime(date(2024, 2, 2))));
  ASSERT_NE(storepoint.createActivity(std::move(late)), nullptr);
  tvx::testing::repaint_now(*window);
  EXPECT_EQ(window->origin(), DateTime(date(2023, 12, 13)));
}

TEST_F(TimescaleWindowTest, ALeftDragStretchesWithinItsLimitsAndReportsEachChangeOnce) {
  showTiers();
  // The press only starts the drag; the first report comes with the motion from 100 to 200.
  mouse(wxEVT_LEFT_DOWN, 100, true);
  EXPECT_TRUE(reported.empty());
  mouse(wxEVT_MOTION, 200, true);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_GT(window->scale(), TimescaleWindow::initialScale);
  EXPECT_EQ(reported.back(), window->scale());
  const int paints = window->paints();
  tvx::testing::repaint_now(*window);
  EXPECT_GT(window->paints(), paints);
  EXPECT_EQ(reported.size(), 1u) << "a paint without a change reports nothing";

  mouse(wxEVT_MOTION, 590, true);
  // Positions far outside the 600 pixel window push the scale towards its limits, which are 0.1
  // and 100.
  mouse(wxEVT_MOTION, 100000, true);
  EXPECT_LE(window->scale(), 100.0);
  mouse(wxEVT_MOTION, 1, true);
  EXPECT_GE(window->scale(), 0.1);
  mouse(wxEVT_LEFT_UP, 1);
  for (double value : reported) {
    EXPECT_GE(value, 0.1);
    EXPECT_LE(value, 100.0);
  }
  // Compares neighbours only: a value may come back later in the drag, but not twice running.
  for (std::size_t i = 1; i < reported.size(); ++i) {
    EXPECT_NE(reported[i], reported[i - 1]) << "one report per change";
  }
}

TEST_F(TimescaleWindowTest, ARightClickChangesNothing) {
  showTiers();
  mouse(wxEVT_RIGHT_DOWN, 150, false, true);
  mouse(wxEVT_MOTION, 300, false, true);
  mouse(wxEVT_RIGHT_UP, 300);
  EXPECT_EQ(window->scale(), TimescaleWindow::initialScale);
  EXPECT_TRUE(reported.empty());
}

TEST_F(TimescaleWindowTest, OnlyLegacyRenderingReappliesTheHeightOnResize) {
  showTiers();
  const int height = window->FromDIP(40);
  window->SetSize(600, 90);
  tvx::testing::yield_until_idle();
  EXPECT_EQ(window->GetSize().y, 90) << "immediate rendering consumes the size event";

  // The setting lives outside the fixture, so it is put back to immediate at the end for the tests
  // that follow.
  ASSERT_TRUE(push_config("renderer.type", "legacy", ConfigLevel::Runtime));
  window->SetSize(600, 80);
  tvx::testing::yield_until_idle();
  EXPECT_EQ(window->GetSize().y, height);
  ASSERT_TRUE(push_config("renderer.type", "immediate", ConfigLevel::Runtime));
}

TEST_F(TimescaleWindowTest, TheThinFormsSetTheViewAndHeight) {
  // Given a non-zero value first, so that the reset has something to undo.
  window->horizontalOffset = 30;
  window->resetView();
  EXPECT_EQ(window->horizontalOffset, 0);
  EXPECT_EQ(window->fitHeight(), window->FromDIP(40));
}

} // namespace
} // namespace tvx::ui::wx
