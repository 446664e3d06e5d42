/*
 * Gathers selected activities into a bundle of copies and checks what comes along with them. The
 * fixture links four activities into a chain on two calendars; its tests pass a selection, the row
 * order and either a Gantt or a network layout, then inspect copies, relationships, calendars,
 * network lines and CSV text. The last test builds its own project so that it can destroy it, and
 * prints the bundle before and after to show that the copies do not depend on their source.
 */
#include "tvx/app/view/activity_bundle_gathering.hpp"

#include "tvx/convert/clipboard/activity_bundle.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/base_unit_label.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Four activities A .. D, A -> B -> C -> D finish-to-start; B and C on
// the calendar "Night", the others on the default one.
class ActivityBundleGathering : public ::testing::Test {
protected:
  ActivityBundleGathering() {
    storepoint = project.createStorepoint("Planned", true);
    storepoint->addCalendar(std::make_unique<tvx::Calendar>("Night"));
    for (const char* id : {"A", "B", "C", "D"}) {
      activities.push_back(storepoint->createActivity(tvx::Activity(id, storepoint)));
    }
    activities[1]->setCalendar(storepoint->getCalendar("Night"));
    activities[2]->setCalendar(storepoint->getCalendar("Night"));
    // Adding 1 to the index, rather than subtracting 1 from the unsigned size, keeps the condition
    // right for an empty vector too. Four activities give the pairs 0-1, 1-2 and 2-3.
    for (std::size_t index = 0; index + 1 < activities.size(); ++index) {
      storepoint->createRelationship(tvx::Relationship(activities[index], activities[index + 1]), false);
    }
  }

  static std::vector<std::string> ids_of(const tvx::ActivityBundle& bundle) {
    std::vector<std::string> ids;
    for (const tvx::Activity& copy : bundle.activities) {
      ids.push_back(copy.getId());
    }
    return ids;
  }

  tvx::Project project;
  tvx::Storepoint* storepoint = nullptr;
  std::vector<tvx::Activity*> activities;
};

TEST_F(ActivityBundleGathering, CopiesInTheGivenOrderWithTheRelationshipsAmongThem) {
  // The selection runs C, B while the rows run B, C, so the expected ids show that the rows decide
  // the order of the copies.
  const std::vector<const tvx::Activity*> selected{activities[2], activities[1]};
  const std::vector<const tvx::Activity*> rows{activities[1], activities[2]};
  tvx::GanttLayout gantt(tvx::generate_uuid(), "Gantt");
  gantt.setStorepoint(storepoint);
  const tvx::app::GatheredActivities gathered =
      tvx::app::gather_activity_bundle(*storepoint, selected, rows, nullptr, &gantt);
  const tvx::ActivityBundle& bundle = *gathered.bundle;
  EXPECT_EQ(ids_of(bundle), (std::vector<std::string>{"B", "C"}));
  // B -> C only: A -> B and C -> D reach unselected activities.
  ASSERT_EQ(bundle.relationships.size(), 1u);
  // Addresses are compared because the ends must be the bundle's own copies; an id would match the
  // source activity just as well.
  EXPECT_EQ(bundle.relationships[0].predecessor(), &bundle.activities[0]);
  EXPECT_EQ(bundle.relationships[0].successor(), &bundle.activities[1]);
  // One copy of the shared calendar besides the default one, which both
  // copies point at.
  EXPECT_EQ(bundle.calendars.size(), 2u);
  ASSERT_NE(bundle.defaultCalendar, nullptr);
  EXPECT_EQ(bundle.activities[0].getOwnCalendar(), bundle.calendars.at("Night").get());
  EXPECT_EQ(bundle.activities[1].getOwnCalendar(), bundle.calendars.at("Night").get());
  EXPECT_TRUE(bundle.networkLines.empty());
  EXPECT_FALSE(gathered.csv.empty());
}

TEST_F(ActivityBundleGathering, ANetworkGivesTheLinesAndNoCsv) {
  tvx::NetworkLayout network(tvx::generate_uuid(), "Network");
  network.setStorepoint(storepoint);
  network.setActivityLine(activities[0]->getUuid(), 3);
  // A and D are not neighbours in the chain, so no relationship has both ends selected, and
  // neither is on "Night".
  const std::vector<const tvx::Activity*> selected{activities[0], activities[3]};
  const tvx::app::GatheredActivities gathered =
      tvx::app::gather_activity_bundle(*storepoint, selected, selected, &network, nullptr);
  const tvx::ActivityBundle& bundle = *gathered.bundle;
  EXPECT_TRUE(bundle.relationships.empty());
  EXPECT_EQ(bundle.calendars.size(), 1u) << "the default calendar alone";
  // An activity that was never given a calendar has none of its own, so its copy holds null and
  // not a pointer to the default one.
  EXPECT_EQ(bundle.activities[0].getOwnCalendar(), nullptr);
  ASSERT_NE(bundle.networkLines.find(activities[0]->getUuid()), bundle.networkLines.end());
  EXPECT_EQ(bundle.networkLines.find(activities[0]->getUuid())->second, 3);
  EXPECT_TRUE(gathered.csv.empty());
}

TEST(ActivityBundleGatheringLifetime, TheCopiesPrintTheSameAfterTheirProjectChangesAndCloses) {
  auto project = std::make_unique<tvx::Project>();
  tvx::Storepoint* storepoint = project->createStorepoint("Planned", true);
  storepoint->setBaseUnit(tvx::BaseUnit::Hours);
  const tvx::Activity* source = storepoint->createActivity(tvx::Activity("A", storepoint));
  const std::vector<const tvx::Activity*> selected{source};
  const tvx::app::GatheredActivities gathered =
      tvx::app::gather_activity_bundle(*storepoint, selected, selected, nullptr, nullptr);
  const std::string printed = tvx::write_activity_bundle(*gathered.bundle);
  // The label is searched for together with the equals sign and quotes, so the bare word elsewhere
  // in the output does not count as a match.
  const std::string hours = "=\"" + std::string(tvx::base_unit_label(tvx::BaseUnit::Hours)) + "\"";
  EXPECT_NE(printed.find(hours), std::string::npos) << printed;

  // The bundle must keep the unit it was gathered with, so a later change in the source may not
  // show in the print.
  storepoint->setBaseUnit(tvx::BaseUnit::Days);
  EXPECT_EQ(tvx::write_activity_bundle(*gathered.bundle), printed);
  // From here on storepoint, source and the pointer in selected dangle; only the bundle may still
  // be read.
  project.reset();
  EXPECT_EQ(tvx::write_activity_bundle(*gathered.bundle), printed);
}

} // namespace
