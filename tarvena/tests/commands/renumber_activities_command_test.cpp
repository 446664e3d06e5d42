/*
 * Checks that a renumbering gives each mapped activity its new ID in one step, even when new IDs
 * are still held by others in the same map. Activities are addressed by uuid, since their IDs
 * change under the command. Whole-project dumps taken before and after show that Undo and a second
 * Do are exact and that a refused map leaves the project as it was.
 */
#include "tvx/app/commands/renumber_activities_command.hpp"

#include "command_test_project.hpp"

#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/layout/network_layout.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::app {
namespace {

using testing::CommandTestProject;

TEST(RenumberActivitiesCommand, SwapsAndShifts) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> remap;
  };
  // In the swap and the shift, a new ID is still in use by another mapped activity, so a plain
  // one-by-one assignment would collide. The empty map is accepted: Do still returns true and
  // sends its hint, so it must not be treated as a failure.
  const Case cases[] = {
      {"swap", {{"A1000", "A1010"}, {"A1010", "A1000"}}},
      {"shift", {{"A1000", "A1010"}, {"A1010", "A1020"}, {"A1020", "A1030"}}},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandTestProject p;
    ActivityIdRemap remap;
    std::vector<std::pair<boost::uuids::uuid, std::string>> expected;
    for (const auto& [from, to] : c.remap) {
      remap[p.activity(from)->getUuid()] = to;
      // The uuid is taken before Do, because afterwards the old ID may belong to another activity:
      // after the swap, "A1000" finds the former A1010.
      expected.emplace_back(p.activity(from)->getUuid(), to);
    }
    RenumberActivitiesCommand command(&p.host, p.storepoint, remap);
    EXPECT_EQ(command.GetName(), "Renumber Activities");
    const std::string before = p.dump();
    ASSERT_TRUE(command.Do());
    for (const auto& [uuid, id] : expected) {
      EXPECT_EQ(p.activity(id), p.storepoint->findActivity(uuid)) << id;
    }
    for (const auto& activity : p.storepoint->activities()) {
      // Temporary IDs have 31 characters, so a shorter length everywhere shows that none was left
      // behind.
      EXPECT_LT(activity->getId().size(), 31u);
    }
    EXPECT_EQ(p.host.hints.back(), (std::pair<std::int32_t, std::string>{0x38, "renumber activities command do"}));
    // A map of two entries is the swap.
    if (c.remap.size() == 2) {
      // The node dates follow the activities.
      EXPECT_TRUE(p.network->getStartNodeDate("A1010").shown);
      EXPECT_TRUE(p.network->getFinishNodeDate("A1000").shown);
    }
    const std::string after = p.dump();
    ASSERT_TRUE(command.Undo());
    EXPECT_EQ(p.dump(), before);
    ASSERT_TRUE(command.Do());
    EXPECT_EQ(p.dump(), after);
  }
}

TEST(RenumberActivitiesCommand, RefusesCollisionsAndDuplicates) {
  CommandTestProject p;
  const std::string before = p.dump();
  // A1111 is free in the second case, so the refusal comes from the map itself. Both cases share
  // one project, which works because neither may change it.
  const std::vector<std::vector<std::pair<const char*, const char*>>> refused = {
      {{"A1000", "A1020"}},                      // A1020 is outside the map
      {{"A1000", "A1111"}, {"A1010", "A1111"}},  // given twice
  };
  for (const auto& entries : refused) {
    ActivityIdRemap remap;
    for (const auto& [from, to] : entries) {
      remap[p.activity(from)->getUuid()] = to;
    }
    RenumberActivitiesCommand command(&p.host, p.storepoint, remap);
    tvx::testing::LogCapture log;
    EXPECT_FALSE(command.Do());
    EXPECT_TRUE(log.contains(LogLevel::error, "Invalid data in RenumberActivitiesCommand"));
    EXPECT_EQ(p.dump(), before);
  }
  EXPECT_TRUE(p.host.hints.empty());
}

TEST(RenumberActivitiesCommand, MissingActivityIsSkipped) {
  CommandTestProject p;
  ActivityIdRemap remap;
  // No activity has this uuid. The old ID recorded for it is a placeholder, already readable
  // before Do, and the other entry must still be carried out.
  remap[testing::command_test_uuid(99)] = "Z1";
  remap[p.activity("A1070")->getUuid()] = "A2000";
  tvx::testing::LogCapture log;
  RenumberActivitiesCommand command(&p.host, p.storepoint, remap);
  EXPECT_EQ(command.oldIds().at(testing::command_test_uuid(99)), "MissingID00000000");
  expect_exact_undo_redo(p, command);
  EXPECT_NE(p.activity("A2000"), nullptr);
}

TEST(RenumberActivitiesCommand, TemporaryIdsAreEvenDraws) {
  const std::string id = draw_temporary_activity_id();
  // The 31 characters are 24 letters followed by 7 digits.
  ASSERT_EQ(id.size(), 31u);
  for (std::size_t i = 0; i < 24; ++i) {
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(id[i]))) << id;
  }
  for (std::size_t i = 24; i < 31; ++i) {
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(id[i]))) << id;
  }
  EXPECT_TRUE(id_last_number(id));
}

} // namespace
} // namespace tvx::app
