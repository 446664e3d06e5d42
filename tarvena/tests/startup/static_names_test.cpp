/*
 * Checks fixed values: pane names compare exactly, and the shared defaults are tested by content
 * or by address.
 */
#include "tvx/app/static_names.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"

#include <gtest/gtest.h>

namespace {

TEST(StaticNames, DockPaneNamesMatchExactly) {
  EXPECT_TRUE(tvx::app::is_dock_pane_name("activity_editor"));
  EXPECT_TRUE(tvx::app::is_dock_pane_name("resources"));
  EXPECT_FALSE(tvx::app::is_dock_pane_name("Activity_Editor"));
  EXPECT_FALSE(tvx::app::is_dock_pane_name("activity editor"));
  EXPECT_EQ(tvx::app::begin_update_command_name, "Begin Update");
}

TEST(StaticNames, NodeDateDefaultsStartAtTopInBlack) {
  const tvx::app::NodeDateDefaults& defaults = tvx::app::node_date_defaults();
  EXPECT_EQ(defaults.alignment, tvx::app::NodeDateAlignment::top);
  // With no negative channel, a sum of 0 means each one is 0.
  EXPECT_EQ(defaults.red + defaults.green + defaults.blue, 0);
  EXPECT_EQ(defaults.alpha, 255);
  // Addresses are compared, not contents: both calls must return the same object.
  EXPECT_EQ(&tvx::app::empty_activity_selection(), &tvx::app::empty_activity_selection());
}

} // namespace
