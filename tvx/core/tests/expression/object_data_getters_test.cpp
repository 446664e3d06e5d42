/*
 * Looks up a getter by tag once, then calls it on an object before and after a rename to show that
 * the name is read anew each time.
 */
#include "tvx/core/expression/object_data_getters.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tvx {
namespace {

// Wraps the text in an optional, so a present but empty name stays distinct from std::nullopt, the
// answer for a null object.
std::optional<ActivityData> text_data(std::string value) { return ActivityData{std::move(value)}; }

TEST(ObjectDataGetters, TheProjectNameIsReadAtEachCall) {
  Project project;
  const ProjectDataGetter getter = data_get_fn(ProjectDataTag::Name);
  project.setTitle("");
  EXPECT_EQ(getter(&project), text_data("")) << "an empty name is present";
  project.setTitle("Bridge");
  EXPECT_EQ(getter(&project), text_data("Bridge"));
  EXPECT_EQ(getter(nullptr), std::nullopt);
  // A tag value with no getter yields an empty function, so test the result before calling it.
  EXPECT_FALSE(data_get_fn(static_cast<ProjectDataTag>(1)));
}

TEST(ObjectDataGetters, TheLayoutNameIsReadAtEachCall) {
  GanttLayout layout(generate_uuid(), "Schedule");
  const LayoutDataGetter getter = data_get_fn(LayoutDataTag::Name);
  EXPECT_EQ(getter(&layout), text_data("Schedule"));
  layout.setName("Renamed");
  EXPECT_EQ(getter(&layout), text_data("Renamed"));
  EXPECT_EQ(getter(nullptr), std::nullopt);
  EXPECT_FALSE(data_get_fn(static_cast<LayoutDataTag>(-1)));
}

} // namespace
} // namespace tvx
