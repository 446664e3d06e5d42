/*
 * Tests the base class of the chart windows through the smallest subclass that can be created. A
 * new storepoint set on the layout reaches the window through its listener, the base class then
 * adjusts the selection, and the subclass counts the call. The layout belongs to the fixture's
 * project, so the window has to be gone before the project is.
 */
#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/cursor.h>
#include <wx/frame.h>

namespace {

using tvx::testing::uuid_ending;

// The least chart window: shows one layout and counts storepoint changes.
class CountingChartWindow : public tvx::app::LayoutViewWindow {
public:
  // The layout must not be null: it is used at once to register the listener, which the destructor
  // takes off again.
  CountingChartWindow(wxWindow* parent, tvx::Layout* shown)
      : LayoutViewWindow(parent, nullptr), shown_(shown) {
    shown_->addStorepointListener(storepointListener());
  }
  ~CountingChartWindow() override { shown_->removeStorepointListener(storepointListener()); }
  tvx::Layout* layout() const override { return shown_; }
  tvx::app::ChartKind chartKind() const override { return tvx::app::ChartKind::Gantt; }
  void onStorepointChanged(const boost::uuids::uuid& storepoint) override {
    // The base class goes first, as it is what carries the selection over to the new storepoint.
    LayoutViewWindow::onStorepointChanged(storepoint);
    ++changes;
  }
  int changes = 0;

private:
  // Not owned, and used once more in the destructor, so it must outlive the window.
  tvx::Layout* shown_;
};

class LayoutViewWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    first = project.createStorepoint("First", true);
    second = project.createStorepoint("Second", true);
    for (unsigned char i = 1; i <= 3; ++i) {
      // Only the second activity is in both storepoints, under the same id. That makes it the one
      // a selection can keep when the storepoint changes.
      first->createActivity(tvx::Activity("A" + std::to_string(i), uuid_ending(i), first));
      if (i == 2)
        second->createActivity(tvx::Activity("A2", uuid_ending(i), second));
    }
    layout = project.addLayout(std::make_unique<tvx::GanttLayout>(uuid_ending(50), "Layout"));
    // Set before the window listens, so the count of changes starts at 0 and the selection gets
    // its storepoint by hand below.
    layout->setStorepoint(first);
    top = new wxFrame(nullptr, wxID_ANY, "charts", wxDefaultPosition, wxSize(400, 300));
    window = new CountingChartWindow(top, layout);
    window->selection().setStorepoint(first);
  }
  // The window is a child of the frame and dies with it. The yield lets that happen while the
  // project, a member destroyed later, still holds the layout.
  void TearDown() override {
    top->Destroy();
    tvx::testing::yield_until_idle();
  }

  tvx::Project project;
  tvx::Storepoint* first = nullptr;
  tvx::Storepoint* second = nullptr;
  tvx::Layout* layout = nullptr;
  wxFrame* top = nullptr;
  CountingChartWindow* window = nullptr;
};

TEST_F(LayoutViewWindowTest, IsAFocusableBorderlessPanelThatHandlesItsOwnEvents) {
  EXPECT_EQ(window->GetName(), "panel");
  EXPECT_TRUE(window->HasFlag(wxWANTS_CHARS));
  EXPECT_TRUE(window->HasFlag(wxBORDER_NONE));
  EXPECT_EQ(window->eventWindow(), window);
  EXPECT_EQ(window->selection().focused(), nullptr);
  EXPECT_EQ(window->cairoPaint().backBuffer(), nullptr);
}

TEST_F(LayoutViewWindowTest, SetsTheStockCursorOfTheSceneValueAndNoneOutsideTheStockRange) {
  struct Case {
    std::int32_t value;
    bool set;
  };
  // The range is 1 to 26, tried at both ends and just outside. Since 0 follows 26, its missing
  // cursor shows that the earlier one was cleared, not that none had been set.
  const Case cases[] = {{1, true}, {6, true}, {26, true}, {0, false}, {27, false}, {-3, false}};
  for (const Case& c : cases) {
    EXPECT_TRUE(window->setMouseCursor(static_cast<tvx::render::MouseCursor>(c.value)));
    EXPECT_EQ(window->GetCursor().IsOk(), c.set) << c.value;
  }
}

TEST_F(LayoutViewWindowTest, FollowsTheLayoutsStorepointKeepingOnlyActivitiesItHas) {
  window->selection().setFocused(first->getActivity(uuid_ending(1)));
  window->selection().add(first->getActivity(uuid_ending(2)));
  window->selection().setFocusedColumn(tvx::ColumnDataTag{});

  // The same storepoint again tells nobody.
  layout->setStorepoint(first);
  EXPECT_EQ(window->changes, 0);
  EXPECT_NE(window->selection().focused(), nullptr);
  // The focused activity counts as a member, so focusing one and adding another makes two.
  EXPECT_EQ(window->selection().size(), 2u);

  layout->setStorepoint(second);
  EXPECT_EQ(window->changes, 1);
  // The old focus went; the remaining member, re-added, takes it.
  EXPECT_EQ(window->selection().focused(), second->getActivity(uuid_ending(2)));
  EXPECT_FALSE(window->selection().focusedColumn().has_value());
  ASSERT_EQ(window->selection().size(), 1u);
  EXPECT_EQ(window->selection().storepoint(), second);
}

} // namespace
