#pragma once

// A project with one storepoint, a Gantt layout showing it and hand-built
// group trees, for the tests of the Gantt model and of the scenes that read
// it.

#include "tvx/render/gantt/gantt_model.hpp"

#include "scene_testing/fake_platform_specifics.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tvx::render::testing {

// The column of a built-in field.
inline ColumnDataTag field(ActivityDataTarget target) { return ColumnDataTag{ActivityDataTag{target}}; }

// A heading level keyed by description texts.
GroupLevel text_level(std::int32_t headingMode = 1);

// A group keyed by the text (none: the group without a key) with its
// subgroups and activities.
GroupNode text_group(std::optional<std::string> key, std::vector<GroupNode> subgroups,
                     std::vector<const Activity*> activities, std::int32_t headingMode = 1);

// The group path of nested text groups, top level first.
GroupPath text_path(const std::vector<std::string>& keys);

// A bar of the layout's storepoint drawn from the two expressions (an empty
// text leaves that end out) on the given line.
Bar expression_bar(const std::string& name, const std::string& start, const std::string& finish,
                   std::int32_t line = 1, std::int32_t height = 10);

class GanttModelFixture : public ::testing::Test {
protected:
  GanttModelFixture();

  // An activity of the storepoint from day `day` of 2024 for `length` days.
  const Activity* add(const std::string& id, int day = 0, int length = 2);
  // An activity of another storepoint with the given identity.
  const Activity* addIn(Storepoint& into, const std::string& id, const boost::uuids::uuid& uuid, int day = 0,
                        int length = 2);
  // A root holding the activities directly.
  GroupNode flat_root(const std::vector<const Activity*>& activities) const;
  GroupNode root(std::vector<GroupNode> subgroups) const;
  // A second storepoint, compared after the shown one.
  Storepoint* addComparedStorepoint(const std::string& name);
  void build(const GroupNode& root);

  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout layout;
  FakePlatformSpecifics platform;
  GanttModel model;
};

} // namespace tvx::render::testing
