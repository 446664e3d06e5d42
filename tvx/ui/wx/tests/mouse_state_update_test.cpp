/*
 * Checks how mouse events change the MouseState that a scene is painted from, and when the window
 * takes or frees the mouse capture. The first tests pass hand-made events straight to
 * update_mouse_state(), so each transition can be checked alone. Later ones send events through a
 * ScenePanel, which keeps its own state and records what its paints saw, and finally drive the
 * real pointer with a simulator. The anchor in these tests is lastPosition together with
 * lastHasPosition.
 */
#include "testing/scene_panel.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/mouse_state_update.hpp"

#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <cmath>
#include <optional>

namespace tvx::ui::wx {
namespace {

using testing::SceneWindow;

// One event and the state expected after it. The Held flags and modifiers go into the event; the
// fields after them are compared with the state, so a row can claim a held button that the state
// must not take as pressed.
struct MouseRow {
  const char* what;
  wxEventType type;
  int x, y;
  bool leftHeld, middleHeld, rightHeld;
  bool control, shift;
  // Expected afterwards.
  bool left, middle, right;
  bool leftDouble, rightDouble;
  bool hasPosition;
  std::optional<render::point_di> anchor; // absent: lastHasPosition false
  bool captured;
};

// The held flags are set independently of the event type, which allows a motion event with a
// button down.
wxMouseEvent make_mouse_event(const MouseRow& row) {
  wxMouseEvent event(row.type);
  event.SetPosition(wxPoint(row.x, row.y));
  event.SetLeftDown(row.leftHeld);
  event.SetMiddleDown(row.middleHeld);
  event.SetRightDown(row.rightHeld);
  event.SetControlDown(row.control);
  event.SetShiftDown(row.shift);
  return event;
}

// One sequence of events on a shown window, each row checked after its
// event: buttons, one-shot double clicks, the anchor at left presses and
// releases, capture across a leave, an uncaptured leave.
TEST(WindowMouse, EventsUpdateTheMouseStateRowByRow) {
  SceneWindow window(200, 100);
  wxWindow& panel = *window.panel;
  render::MouseState mouse;
  // The rows depend on their order because one MouseState and one panel carry over from row to
  // row. For example, the press at (12, 22) sets the anchor, the drag to (30, 40) and the captured
  // leave at (-5, 40) keep it, a second press moves it to (31, 41), and the release at (50, 60)
  // moves it again and frees the capture. The next leave is therefore uncaptured and clears it.
  const MouseRow rows[] = {
      {"move", wxEVT_MOTION, 10, 20, false, false, false, false, false, false, false, false, false, false, true,
       std::nullopt, false},
      {"left press captures and anchors", wxEVT_LEFT_DOWN, 12, 22, true, false, false, false, false, true, false,
       false, false, false, true, render::point_di{12, 22}, true},
      {"drag keeps the anchor", wxEVT_MOTION, 30, 40, true, false, false, false, false, true, false, false, false,
       false, true, render::point_di{12, 22}, true},
      {"leave while captured keeps all but the position", wxEVT_LEAVE_WINDOW, -5, 40, true, false, false, false,
       false, true, false, false, false, false, true, render::point_di{12, 22}, true},
      {"press while captured anchors without a second capture", wxEVT_LEFT_DOWN, 31, 41, true, false, false, false,
       false, true, false, false, false, false, true, render::point_di{31, 41}, true},
      {"release frees the capture and anchors", wxEVT_LEFT_UP, 50, 60, false, false, false, false, false, false,
       false, false, false, false, true, render::point_di{50, 60}, false},
      {"uncaptured leave drops the position and the anchor", wxEVT_LEAVE_WINDOW, 70, 70, false, false, false, false,
       false, false, false, false, false, false, false, std::nullopt, false},
      {"held state alone does not press", wxEVT_MOTION, 5, 5, true, false, false, false, false, false, false, false,
       false, false, true, std::nullopt, false},
      {"middle press", wxEVT_MIDDLE_DOWN, 6, 6, false, true, false, false, false, false, true, false, false, false,
       true, std::nullopt, false},
      {"middle held stays", wxEVT_MOTION, 7, 7, false, true, false, false, false, false, true, false, false, false,
       true, std::nullopt, false},
      {"right press does not capture", wxEVT_RIGHT_DOWN, 8, 8, false, false, true, false, false, false, false, true,
       false, false, true, std::nullopt, false},
      {"right double click is one-shot", wxEVT_RIGHT_DCLICK, 8, 8, false, false, true, false, false, false, false,
       true, false, true, true, std::nullopt, false},
      {"releases and modifiers", wxEVT_RIGHT_UP, 9, 9, false, false, false, true, true, false, false, false, false,
       false, true, std::nullopt, false},
  };
  for (const MouseRow& row : rows) {
    SCOPED_TRACE(row.what);
    // A zoom of 1 leaves the event coordinates unchanged, so they can be compared directly below.
    update_mouse_state(mouse, panel, make_mouse_event(row), 1.0);
    EXPECT_EQ(mouse.leftDown, row.left);
    EXPECT_EQ(mouse.middleDown, row.middle);
    EXPECT_EQ(mouse.rightDown, row.right);
    EXPECT_EQ(mouse.leftDoubleClick, row.leftDouble);
    EXPECT_EQ(mouse.rightDoubleClick, row.rightDouble);
    EXPECT_EQ(mouse.hasPosition, row.hasPosition);
    // The coordinates are stored even by the uncaptured leave at (70, 70); there hasPosition alone
    // says that they do not count.
    EXPECT_EQ(mouse.position, (render::point_di{static_cast<double>(row.x), static_cast<double>(row.y)}));
    EXPECT_EQ(mouse.lastHasPosition, row.anchor.has_value());
    // Without an anchor the value of lastPosition is left unchecked.
    if (row.anchor) {
      EXPECT_EQ(mouse.lastPosition, *row.anchor);
    }
    EXPECT_EQ(mouse.controlDown, row.control);
    EXPECT_EQ(mouse.shiftDown, row.shift);
    EXPECT_EQ(panel.HasCapture(), row.captured);
  }
  // The last row expects no capture, but a failed expectation does not stop the test, and a window
  // must not be destroyed while it holds the mouse.
  if (panel.HasCapture()) {
    panel.ReleaseMouse();
  }
}

TEST(WindowMouse, PositionsAreDividedByTheZoomAndCaptureLossIsALeave) {
  SceneWindow window(200, 100);
  render::MouseState mouse;
  // At zoom 2 the event at (40, 30) must become (20, 15), both as the position and as the anchor.
  const MouseRow press{"press", wxEVT_LEFT_DOWN, 40, 30, true, false, false, false, false, true, false, false,
                       false, false, true, render::point_di{20, 15}, true};
  update_mouse_state(mouse, *window.panel, make_mouse_event(press), 2.0);
  EXPECT_EQ(mouse.position, (render::point_di{20, 15}));
  EXPECT_EQ(mouse.lastPosition, (render::point_di{20, 15}));
  EXPECT_TRUE(mouse.leftDown);
  // mouse_capture_lost() receives only the state and not the window, so the real capture is
  // released separately first.
  window.panel->ReleaseMouse();
  mouse_capture_lost(mouse);
  EXPECT_FALSE(mouse.hasPosition);
  // The left button was down until now and no release event arrives, so the loss itself has to
  // clear it.
  EXPECT_FALSE(mouse.leftDown);
  EXPECT_FALSE(mouse.lastHasPosition);
}

// A double click is seen by exactly the paint of its own event.
TEST(WindowMouse, ADoubleClickIsPaintedOnce) {
  SceneWindow window(200, 100);
  testing::ScenePanel& panel = *window.panel;
  // Paints from showing the window are dropped, so that index 0 belongs to the double click.
  panel.paintedDoubleClicks.clear();
  wxMouseEvent click(wxEVT_LEFT_DCLICK);
  click.SetPosition(wxPoint(10, 10));
  click.SetLeftDown(true);
  click.SetEventObject(&panel);
  panel.ProcessWindowEvent(click);
  wxMouseEvent release(wxEVT_LEFT_UP);
  release.SetPosition(wxPoint(10, 10));
  release.SetEventObject(&panel);
  panel.ProcessWindowEvent(release);
  tvx::testing::repaint_now(panel);
  // The double click, the release and the forced repaint account for three paints, and extra ones
  // are tolerated. The assertion also protects the indexing below.
  ASSERT_GE(panel.paintedDoubleClicks.size(), 3u);
  EXPECT_TRUE(panel.paintedDoubleClicks[0]);
  EXPECT_FALSE(panel.paintedDoubleClicks[1]);
  EXPECT_FALSE(panel.paintedDoubleClicks.back());
  // The flag must be gone from the stored state too, or a later paint would see it again.
  EXPECT_FALSE(panel.pack.mouse.leftDoubleClick);
}

// A real drag through the X server: the press captures, the pointer leaves
// the window and the window keeps the button and the position; the release
// ends the capture.
TEST(WindowMouse, ASimulatedDragKeepsTheCaptureAcrossALeave) {
  SceneWindow window(200, 100);
  testing::ScenePanel& panel = *window.panel;
  // The simulator takes the toolkit's own (device-independent) screen
  // coordinates.
  auto screen = [&](int x, int y) { return panel.ClientToScreen(wxPoint(x, y)); };
  wxUIActionSimulator simulator;
  // The pointer has to be over the panel before the button goes down. Each simulated action is
  // followed by a yield because its events come back through the event loop and the state changes
  // only once they are handled.
  simulator.MouseMove(screen(50, 40));
  tvx::testing::yield_until_idle();
  simulator.MouseDown();
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(panel.pack.mouse.leftDown);
  EXPECT_TRUE(panel.HasCapture());
  EXPECT_EQ(panel.pack.mouse.lastPosition, (render::point_di{50, 40}));

  // This point lies far outside the 200 × 100 window, so motion reaches the panel only through the
  // capture.
  simulator.MouseMove(screen(400, 300));
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(panel.pack.mouse.leftDown) << "the capture keeps the button across the leave";
  EXPECT_TRUE(panel.pack.mouse.hasPosition);
  EXPECT_NEAR(panel.pack.mouse.position.x, 400, 1.0);
  // Dragging moves the position but not the anchor, which stays where the button went down.
  EXPECT_EQ(panel.pack.mouse.lastPosition, (render::point_di{50, 40}));
  EXPECT_TRUE(panel.HasCapture());

  // The button goes up outside the window, yet the panel must still see it, since the capture
  // lasts until then.
  simulator.MouseUp();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(panel.pack.mouse.leftDown);
  EXPECT_FALSE(panel.HasCapture());
}

} // namespace
} // namespace tvx::ui::wx
