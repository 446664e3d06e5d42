#include "tvx/app/commands/paste_activity_command.hpp"

#include "command_test_project.hpp"

#include "tvx/convert/clipboard/activity_bundle.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/resource/resource.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tvx::app {
namespace {

using testing::CommandTestProject;
using testing::command_test_uuid;

// Clipboard activities A1000 (calendar Night, Phase = Design, Zone = East,
// resource Crew of another project, line 3) and A1010 (Zone = West, line
// 4), linked A1000 FS+1 A1010; code Zone is unknown to the test project.
struct PasteClipboard {
  PasteClipboard() {
    Storepoint* origin = &bundle.storepoint();
    auto night = std::make_unique<Calendar>("Night");
    bundle.activities.emplace_back("A1000", first, origin);
    bundle.activities.back().setCalendar(night.get());
    bundle.calendars.emplace("Night", std::move(night));
    bundle.activities.emplace_back("A1010", second, origin);
    bundle.relationships.emplace_back(&bundle.activities[0], &bundle.activities[1], tvx::testing::FS,
                                      tvx::testing::days(1), false);
    ActivityCode phase("Phase", command_test_uuid(101));
    phase.addValue(ActivityCodeValue("Design", command_test_uuid(102)));
    ActivityCode zone("Zone", zoneCode);
    zone.addValue(ActivityCodeValue("East", east));
    zone.addValue(ActivityCodeValue("West", west));
    bundle.activityCodes = {phase, zone};
    bundle.codeAssignments[first].emplace(command_test_uuid(101), command_test_uuid(102));
    bundle.codeAssignments[first].emplace(zoneCode, east);
    bundle.codeAssignments[second].emplace(zoneCode, west);
    bundle.resources = std::make_shared<ResourceLibrary>();
    crew = std::make_shared<Resource>("Crew");
    bundle.resources->addResource(crew);
    bundle.resources->addAssignment(ResourceAssignment{first, crew, ResourceAssignment::FixedType::Total, 3.0});
    bundle.networkLines.insert_or_assign(first, 3);
    bundle.networkLines.insert_or_assign(second, 4);
  }

  boost::uuids::uuid first = command_test_uuid(201);
  boost::uuids::uuid second = command_test_uuid(202);
  boost::uuids::uuid zoneCode = command_test_uuid(210);
  boost::uuids::uuid east = command_test_uuid(211);
  boost::uuids::uuid west = command_test_uuid(212);
  std::shared_ptr<Resource> crew;
  ActivityBundle bundle;
};

PasteSettings paste_everything(PasteMode mode) {
  PasteSettings settings;
  settings.pasteMode = static_cast<std::int32_t>(mode);
  settings.applyActivityCodes = true;
  settings.copyRelationships = true;
  settings.copyCalendars = true;
  settings.mergeCalendars = true;
  settings.copyResourceAssignments = true;
  settings.mergeResources = true;
  return settings;
}

std::vector<std::string> paste_resource_names(const Storepoint& storepoint) {
  std::vector<std::string> names;
  for (const auto& resource : storepoint.resources().resources()) {
    names.push_back(resource->name());
  }
  return names;
}

TEST(PasteActivityCommand, MergeReplacesAndUndoRestoresEverything) {
  CommandTestProject p;
  PasteClipboard clipboard;
  const boost::uuids::uuid oldFirst = p.activity("A1000")->getUuid();
  PasteActivityCommand command(clipboard.bundle, paste_everything(PasteMode::MergeActivities), &p.host);
  EXPECT_EQ(command.GetName(), "Paste Activities");
  expect_exact_undo_redo(p, command);
  EXPECT_EQ(p.host.hints[0], (std::pair<std::int32_t, std::string>{0x78, "paste activity command do"}));
  EXPECT_EQ(p.host.hints[1], (std::pair<std::int32_t, std::string>{0x38, "paste activity command undo"}));

  // After Redo: the pasted activities in place of the old ones.
  const Activity* pasted = p.activity("A1000");
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->getUuid(), clipboard.first);
  EXPECT_EQ(p.storepoint->getActivity(oldFirst), nullptr);
  EXPECT_EQ(testing::link_texts_of(p, "A1000"), (std::vector<std::string>{"A1000 FS A1010"}));
  ASSERT_NE(pasted->getOwnCalendar(), nullptr);
  EXPECT_EQ(pasted->getOwnCalendar()->name(), "Night");
  // Zone brought along with both values; Phase reused.
  const ActivityCode* zone = p.storepoint->findActivityCode(clipboard.zoneCode);
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->values().size(), 2u);
  EXPECT_EQ(p.storepoint->getAssignedCodes(clipboard.first).at(p.phase), p.design);
  EXPECT_EQ(p.storepoint->getAssignedCodes(clipboard.second).at(clipboard.zoneCode), clipboard.west);
  // A different Crew comes as a copy under a new name with its own UUID.
  EXPECT_EQ(paste_resource_names(*p.storepoint), (std::vector<std::string>{"Crew", "Crew 1"}));
  const auto copy = p.storepoint->resources().getResourceByName("Crew 1", true);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->uuid(), clipboard.crew->uuid());
  EXPECT_TRUE(p.storepoint->resources().getAssignment(clipboard.first, copy->uuid()));
  // Selection: the pasted activities.
  EXPECT_EQ(p.selection.size(), 2u);
}

TEST(PasteActivityCommand, AutoNumberInNetworkRebasesLinesAfterTheHighest) {
  CommandTestProject p;
  p.host.layout_ = p.network;
  PasteClipboard clipboard;
  PasteSettings settings = paste_everything(PasteMode::AutoNumber);
  settings.copyResourceAssignments = false;
  PasteActivityCommand command(clipboard.bundle, settings, &p.host);
  const std::int32_t highest = p.network->getHighestLine();
  expect_exact_undo_redo(p, command);
  const Activity* first = p.storepoint->getActivity(clipboard.first);
  const Activity* second = p.storepoint->getActivity(clipboard.second);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The old activities stay; the pasted ones get free IDs.
  EXPECT_NE(first->getId(), "A1000");
  EXPECT_NE(p.activity("A1000"), nullptr);
  EXPECT_EQ(p.network->activityLine(clipboard.first), highest + 1);
  EXPECT_EQ(p.network->activityLine(clipboard.second), highest + 2);
  EXPECT_EQ(paste_resource_names(*p.storepoint), std::vector<std::string>{"Crew"});
}

TEST(PasteActivityCommand, OptionsOffTakeNothingAlongButTheFocusedCodes) {
  CommandTestProject p;
  p.selection.add(p.activity("A1010"));
  p.selection.setFocused(p.activity("A1010"));
  PasteClipboard clipboard;
  PasteSettings settings;
  settings.pasteMode = static_cast<std::int32_t>(PasteMode::AddToId);
  settings.pasteNumber = 5;
  tvx::testing::LogCapture log;
  PasteActivityCommand command(clipboard.bundle, settings, &p.host);
  const std::string before = p.dump();
  expect_exact_undo_redo(p, command);
  const Activity* first = p.storepoint->getActivity(clipboard.first);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getId(), "A1005");
  EXPECT_EQ(first->getOwnCalendar(), nullptr);
  EXPECT_TRUE(testing::link_texts_of(p, "A1005").empty());
  EXPECT_EQ(p.storepoint->findActivityCode(clipboard.zoneCode), nullptr);
  EXPECT_EQ(p.storepoint->getAssignedCodes(clipboard.first).at(p.phase), p.build);
  EXPECT_TRUE(log.contains(LogLevel::info, "Applying focused activity codes to pasted activities"));
  EXPECT_EQ(paste_resource_names(*p.storepoint), std::vector<std::string>{"Crew"});
  ASSERT_TRUE(command.Undo());
  EXPECT_EQ(p.dump(), before);
}

TEST(PasteActivityCommand, OneActivityNameAndTakenResourceUuid) {
  CommandTestProject p;
  ActivityBundle bundle;
  bundle.activities.emplace_back("A1000", command_test_uuid(201), &bundle.storepoint());
  bundle.resources = std::make_shared<ResourceLibrary>();
  // Another name but the UUID of the project's Crew.
  const auto crew = p.storepoint->resources().getResourceByName("Crew", true);
  auto other = std::make_shared<Resource>("Digger", crew->type(), crew->unitsLabel(), crew->maximum(),
                                          crew->monetaryBase(), crew->monetaryUnitsPerBase(), crew->monetaryRate(),
                                          crew->monetaryCostPerUse(), crew->uuid());
  bundle.resources->addResource(other);
  bundle.resources->addAssignment(
      ResourceAssignment{command_test_uuid(201), other, ResourceAssignment::FixedType::Total, 1.0});
  PasteActivityCommand command(bundle, paste_everything(PasteMode::AutoNumber), &p.host);
  EXPECT_EQ(command.GetName(), "Paste Activity");
  expect_exact_undo_redo(p, command);
  const auto digger = p.storepoint->resources().getResourceByName("Digger", true);
  ASSERT_NE(digger, nullptr);
  EXPECT_NE(digger->uuid(), crew->uuid());
  EXPECT_TRUE(p.storepoint->resources().getAssignment(command_test_uuid(201), digger->uuid()));
}

TEST(PasteActivityCommand, UnknownModeIsRefusedAtConstruction) {
  CommandTestProject p;
  PasteClipboard clipboard;
  const std::string before = p.dump();
  PasteSettings settings;
  settings.pasteMode = 10003;
  tvx::testing::LogCapture log;
  EXPECT_THROW(PasteActivityCommand(clipboard.bundle, settings, &p.host), UnpastableContentError);
  EXPECT_TRUE(log.contains(LogLevel::error, "Unknown paste mode"));
  EXPECT_EQ(p.dump(), before);
}

TEST(PasteActivityCommand, WithoutLayoutDoFails) {
  CommandTestProject p;
  PasteClipboard clipboard;
  p.host.layout_ = nullptr;
  tvx::testing::LogCapture log;
  PasteActivityCommand command(clipboard.bundle, paste_everything(PasteMode::AutoNumber), &p.host);
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not thaw necessary storepoint in Paste Activity command"));
  const std::string before = p.dump();
  EXPECT_FALSE(command.Do());
  EXPECT_EQ(p.dump(), before);
}

} // namespace
} // namespace tvx::app
