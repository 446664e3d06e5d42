/*
 * Tests the layout sets of a project, which are named lists of layout uuids with one set active.
 * setLayoutSet() edits one known set found by its identifier, while replaceLayoutSets() exchanges
 * the whole list and settles which set is active. Both drop uuids of layouts the project does not
 * hold, but they differ once a set ends up empty. Problems are reported through the error log, so
 * most tests capture it and compare the exact texts.
 */
#include "tvx/core/project/project.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tvx {
namespace {

using Uuids = std::vector<boost::uuids::uuid>;

std::string uuid_text(const boost::uuids::uuid& uuid) { return cached_uuid_to_string(uuid); }

// Gives the set a new identifier, so it is unknown to a project until passed to
// replaceLayoutSets().
LayoutSet set(std::string name, Uuids layouts = {}) {
  return LayoutSet{std::move(name), generate_uuid(), std::move(layouts)};
}

class ProjectLayoutSetsTest : public ::testing::Test {
protected:
  ProjectLayoutSetsTest() {
    // Adding the first layout also creates the active layout set, which then lists that layout
    // alone. Second is held by the project but belongs to no set at first.
    first = project.addLayout(std::make_unique<GanttLayout>(generate_uuid(), "First"))->getUuid();
    second = project.addLayout(std::make_unique<GanttLayout>(generate_uuid(), "Second"))->getUuid();
  }

  Project project;
  boost::uuids::uuid first;
  boost::uuids::uuid second;
};

TEST(ProjectLayoutSets, NewProjectHasNone) {
  Project project;
  EXPECT_TRUE(project.layoutSets().empty());
  EXPECT_TRUE(project.activeLayoutSetId().is_nil());
  testing::LogCapture log;
  // EXPECT_THROW checks the type only. The inner handler therefore compares the message and
  // rethrows, so that the outer check still sees the exception.
  EXPECT_THROW(
      {
        try {
          project.activeLayoutSet();
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "No layout sets");
          throw;
        }
      },
      std::runtime_error);
  project.setLayoutSet(set("Any"));
  EXPECT_TRUE(project.layoutSets().empty());
  // One message stems from the throwing getter and the other from setLayoutSet(), which logs and
  // returns without storing the set.
  EXPECT_EQ(log.texts(LogLevel::error), (std::vector<std::string>{"No layout sets", "No layout sets"}));
}

TEST_F(ProjectLayoutSetsTest, SetLayoutSetDropsUnknownLayoutsAndResetsToTheFront) {
  LayoutSet edited = project.activeLayoutSet();
  const boost::uuids::uuid x = generate_uuid();
  const boost::uuids::uuid y = generate_uuid();
  // Neither uuid belongs to a layout. After both are dropped the list is empty, and the set falls
  // back to the project's front layout, here first.
  edited.layouts = {x, y};
  testing::LogCapture log;
  project.setLayoutSet(edited);
  EXPECT_EQ(log.texts(LogLevel::error),
            (std::vector<std::string>{"Removing non-existent layout '" + uuid_text(x) + "' from new layout set",
                                      "Removing non-existent layout '" + uuid_text(y) + "' from new layout set",
                                      "No layouts in new layout set. Resetting to front."}));
  EXPECT_EQ(project.activeLayoutSet().layouts, Uuids{first});
}

TEST_F(ProjectLayoutSetsTest, SetLayoutSetEditsInPlaceWithoutActivating) {
  const boost::uuids::uuid active = project.activeLayoutSetId();
  LayoutSet other = set("Other", {second});
  // Without a second argument the active set stays as it is, provided the new list still contains
  // its identifier.
  project.replaceLayoutSets({project.activeLayoutSet(), other});
  EXPECT_EQ(project.activeLayoutSetId(), active);

  other.name = "Renamed";
  // A repeated uuid is legal in a set: {second, first, second} must come back unchanged.
  other.layouts = {second, first, second};
  project.setLayoutSet(other);
  ASSERT_EQ(project.layoutSets().size(), 2u);
  EXPECT_EQ(project.layoutSets()[1].name, "Renamed");
  EXPECT_EQ(project.layoutSets()[1].layouts, (Uuids{second, first, second})) << "duplicates are kept in order";
  EXPECT_EQ(project.activeLayoutSetId(), active);

  // Edits a copy and hands it back; the identifier it carries is what leads setLayoutSet() to the
  // stored set.
  LayoutSet active_copy = project.activeLayoutSet();
  active_copy.name = "Main";
  project.setLayoutSet(active_copy);
  EXPECT_EQ(project.layoutSets()[0].name, "Main");
  EXPECT_EQ(project.activeLayoutSetId(), active);
}

TEST_F(ProjectLayoutSetsTest, SetLayoutSetOfAnUnknownSetChangesNothing) {
  const std::vector<LayoutSet> before = project.layoutSets();
  const LayoutSet stranger = set("Stranger", {first});
  testing::LogCapture log;
  project.setLayoutSet(stranger);
  // The whole list is compared, so the unknown set is neither appended nor allowed to alter an
  // existing one.
  EXPECT_EQ(project.layoutSets(), before);
  EXPECT_EQ(log.texts(LogLevel::error),
            std::vector<std::string>{"Layout set '" + uuid_text(stranger.identifier) + "' missing"});
}

TEST_F(ProjectLayoutSetsTest, SetLayoutSetWithTwoSetsOfOneIdentifierChangesTheEarlier) {
  LayoutSet a = set("A", {first});
  // Copies the identifier along with the rest, giving two sets that differ in name alone. The
  // first match counts, both for the edit and for finding the active set.
  LayoutSet twin = a;
  twin.name = "Twin";
  project.replaceLayoutSets({a, twin}, a.identifier);
  a.name = "Edited";
  project.setLayoutSet(a);
  EXPECT_EQ(project.layoutSets()[0].name, "Edited");
  EXPECT_EQ(project.layoutSets()[1].name, "Twin");
  EXPECT_EQ(project.activeLayoutSet().name, "Edited");
}

TEST_F(ProjectLayoutSetsTest, ReplaceWithAnEmptyListIsRefused) {
  const LayoutSet before = project.activeLayoutSet();
  testing::LogCapture log;
  // A project with sets must not lose them all this way, so the call is refused and the active set
  // remains as before.
  project.replaceLayoutSets({});
  EXPECT_EQ(log.texts(LogLevel::error),
            std::vector<std::string>{"Trying to replace layout sets with an empty list. Aborting."});
  EXPECT_EQ(project.activeLayoutSet(), before);
}

TEST_F(ProjectLayoutSetsTest, ReplaceKeepsOrChoosesTheActiveSet) {
  const boost::uuids::uuid active = project.activeLayoutSetId();
  LayoutSet kept = project.activeLayoutSet();
  kept.name = "Kept";
  testing::LogCapture log;
  // The kept set moves from the front to index 1 and gets a new name. It stays active because the
  // identifier decides, not the position, and nothing is logged.
  project.replaceLayoutSets({set("New", {second}), kept});
  EXPECT_EQ(project.activeLayoutSetId(), active) << "a new set carries the current identifier";
  EXPECT_EQ(project.activeLayoutSet().name, "Kept");
  EXPECT_TRUE(log.texts().empty());

  const LayoutSet fresh = set("Fresh", {first});
  // Neither set carries the active identifier, so the first of the list becomes active and the
  // switch is logged as an error.
  project.replaceLayoutSets({fresh, set("Other", {second})});
  EXPECT_EQ(project.activeLayoutSetId(), fresh.identifier);
  EXPECT_EQ(log.texts(LogLevel::error),
            std::vector<std::string>{
                "Active layout set was not found in replacement layout sets. Setting to first layout set"});
}

TEST_F(ProjectLayoutSetsTest, ReplaceDropsUnknownLayoutsAndMayLeaveASetEmpty) {
  const boost::uuids::uuid x = generate_uuid();
  const LayoutSet ghosts = set("Ghosts", {x});
  const LayoutSet mixed = set("Mixed", {first, x, second});
  testing::LogCapture log;
  // The second argument picks the active set. Unlike setLayoutSet(), this call does not reset an
  // emptied set to the front layout: Ghosts stays empty and still becomes active, while Mixed goes
  // from {first, x, second} to {first, second}.
  project.replaceLayoutSets({ghosts, mixed}, ghosts.identifier);
  const std::string missing = "Layout '" + uuid_text(x) + "' referenced in layout set '";
  EXPECT_EQ(log.texts(LogLevel::error),
            (std::vector<std::string>{missing + uuid_text(ghosts.identifier) + "' ('Ghosts') not found. Removing from layout set.",
                                      missing + uuid_text(mixed.identifier) + "' ('Mixed') not found. Removing from layout set."}));
  EXPECT_TRUE(project.layoutSets()[0].layouts.empty());
  EXPECT_EQ(project.layoutSets()[1].layouts, (Uuids{first, second}));
  EXPECT_EQ(project.activeLayoutSetId(), ghosts.identifier);
}

TEST(ProjectLayoutSets, ResetWithoutAnyLayoutKeepsTheSetEmpty) {
  Project project;
  const boost::uuids::uuid only = project.addLayout(std::make_unique<GanttLayout>(generate_uuid(), "Only"))->getUuid();
  LayoutSet edited = project.activeLayoutSet();
  // Leaves the layout set in place but no layouts, so the uuid set next is unknown and there is no
  // front layout to fall back to. The reset message is logged all the same.
  project.clearLayouts();
  edited.layouts = {only};
  testing::LogCapture log;
  project.setLayoutSet(edited);
  EXPECT_TRUE(project.activeLayoutSet().layouts.empty());
  EXPECT_TRUE(log.contains(LogLevel::error, "No layouts in new layout set. Resetting to front."));
}

} // namespace
} // namespace tvx
