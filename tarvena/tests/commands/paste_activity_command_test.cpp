/*
 * Pastes clipboard bundles into a test project and checks activities, links, calendars, codes,
 * resources and network lines after Do, Undo and Redo. A test fills an ActivityBundle, picks
 * PasteSettings, then builds the command, which already reads the paste mode and the host's layout
 * at that point; selection and layout therefore have to be set beforehand. Most of the checks look
 * up pasted activities by the UUIDs the bundle gave them, because their IDs may change on the way
 * in. Later tests cover name and UUID clashes, refused activities and a calendar that disappears
 * before Undo.
 */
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
  // Builds the bundle from the inside out: activities first, then the link, codes, resources and
  // lines that refer to them by address or UUID.
  PasteClipboard() {
    Storepoint* origin = &bundle.storepoint();
    auto night = std::make_unique<Calendar>("Night");
    bundle.activities.emplace_back("A1000", first, origin);
    // The activity gets the raw pointer while the bundle takes ownership on the next line; moving
    // the unique_ptr does not move the calendar, so the pointer stays valid as long as the bundle
    // keeps it.
    bundle.activities.back().setCalendar(night.get());
    bundle.calendars.emplace("Night", std::move(night));
    bundle.activities.emplace_back("A1010", second, origin);
    // Needs both activities in place, as it takes the addresses of entries 0 and 1.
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
    // The assignment names its activity by UUID and shares the resource with the library above.
    bundle.resources->addAssignment(ResourceAssignment{first, crew, ResourceAssignment::FixedType::Total, 3.0});
    bundle.networkLines.insert_or_assign(first, 3);
    bundle.networkLines.insert_or_assign(second, 4);
  }

  boost::uuids::uuid first = command_test_uuid(201);
  boost::uuids::uuid second = command_test_uuid(202);
  boost::uuids::uuid zoneCode = command_test_uuid(210);
  boost::uuids::uuid east = command_test_uuid(211);
  boost::uuids::uuid west = command_test_uuid(212);
  // Kept beside the bundle so that a test can compare its UUID with that of the pasted copy.
  std::shared_ptr<Resource> crew;
  ActivityBundle bundle;
};

// Switches on the copy and merge options; a test that wants less turns single ones off afterwards.
// pasteNumber keeps its default, so AddToId needs more than this.
PasteSettings paste_everything(PasteMode mode) {
  PasteSettings settings;
  // The setting is a plain integer, which is also how a test can pass a mode that does not exist.
  settings.pasteMode = static_cast<std::int32_t>(mode);
  settings.applyActivityCodes = true;
  settings.copyRelationships = true;
  settings.copyCalendars = true;
  settings.mergeCalendars = true;
  settings.copyResourceAssignments = true;
  settings.mergeResources = true;
  return settings;
}

// Names in the library's own order, so comparing the whole list also shows that nothing extra was
// added.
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
  // Read before Do, because the merge takes this activity out and the pointer could not be asked
  // afterwards.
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
  // The links the old A1000 had with M1030 and H1050 went with it; the clipboard's own link is the
  // one left.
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
  // The clipboard assignment named the other project's Crew; it has to be redirected to the copy's
  // new UUID.
  EXPECT_TRUE(p.storepoint->resources().getAssignment(clipboard.first, copy->uuid()));
  // Selection: the pasted activities.
  EXPECT_EQ(p.selection.size(), 2u);
}

// The replaced activities' links come back at their places, both links
// between the two replaced activities among them.
TEST(PasteActivityCommand, MergeUndoPutsTheReplacedLinksBackInPlace) {
  CommandTestProject p;
  // A failed ASSERT returns from the lambda only, so the test itself would carry on after a link
  // that was not created.
  const auto link = [&p](const char* from, const char* to, RelationshipType type) {
    ASSERT_EQ(p.storepoint->createRelationship(
                  Relationship(p.activity(from), p.activity(to), type, tvx::testing::days(0), false), true),
              4);
  };
  link("A1000", "A1010", tvx::testing::SS);
  link("A1070", "A1010", tvx::testing::FS);
  // Neither end is replaced, so this link stays throughout; the restored ones have to go back to
  // their places around it instead of to the end.
  link("A1070", "A1020", tvx::testing::FS);
  PasteClipboard clipboard;
  PasteActivityCommand command(clipboard.bundle, paste_everything(PasteMode::MergeActivities), &p.host);
  expect_exact_undo_redo(p, command);
}

TEST(PasteActivityCommand, AutoNumberInNetworkRebasesLinesAfterTheHighest) {
  CommandTestProject p;
  // The command reads the host's layout when it is built, so the network has to be active before
  // that.
  p.host.layout_ = p.network;
  PasteClipboard clipboard;
  PasteSettings settings = paste_everything(PasteMode::AutoNumber);
  settings.copyResourceAssignments = false;
  PasteActivityCommand command(clipboard.bundle, settings, &p.host);
  // Taken before Do, which raises it by placing the pasted activities.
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
  // The clipboard has a Crew as well; with assignments switched off no copy called Crew 1 appears.
  EXPECT_EQ(paste_resource_names(*p.storepoint), std::vector<std::string>{"Crew"});
}

TEST(PasteActivityCommand, OptionsOffTakeNothingAlongButTheFocusedCodes) {
  CommandTestProject p;
  p.selection.add(p.activity("A1010"));
  // The focused activity supplies the codes for the pasted ones when their own are not applied.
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
  // AddToId adds the paste number to the numeric part: A1000 with 5 gives A1005.
  EXPECT_EQ(first->getId(), "A1005");
  EXPECT_EQ(first->getOwnCalendar(), nullptr);
  EXPECT_TRUE(testing::link_texts_of(p, "A1005").empty());
  EXPECT_EQ(p.storepoint->findActivityCode(clipboard.zoneCode), nullptr);
  // Build comes from the focused A1010; the clipboard had Design for this activity.
  EXPECT_EQ(p.storepoint->getAssignedCodes(clipboard.first).at(p.phase), p.build);
  EXPECT_TRUE(log.contains(LogLevel::info, "Applying focused activity codes to pasted activities"));
  EXPECT_EQ(paste_resource_names(*p.storepoint), std::vector<std::string>{"Crew"});
  // The helper ends on Redo, so one more Undo is needed to get back to the first dump.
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
  // Copies Crew's figures and UUID and changes just the name, which sets matching by name against
  // matching by UUID.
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
  // Digger is not taken for Crew despite the shared UUID; it comes in as its own resource under a
  // new one, and the assignment follows it.
  EXPECT_NE(digger->uuid(), crew->uuid());
  EXPECT_TRUE(p.storepoint->resources().getAssignment(command_test_uuid(201), digger->uuid()));
}

TEST(PasteActivityCommand, UnknownModeIsRefusedAtConstruction) {
  CommandTestProject p;
  PasteClipboard clipboard;
  const std::string before = p.dump();
  PasteSettings settings;
  settings.pasteMode = 10003;
  // Has to exist before the constructor runs, since that both logs the error and throws.
  tvx::testing::LogCapture log;
  EXPECT_THROW(PasteActivityCommand(clipboard.bundle, settings, &p.host), UnpastableContentError);
  EXPECT_TRUE(log.contains(LogLevel::error, "Unknown paste mode"));
  EXPECT_EQ(p.dump(), before);
}

TEST(PasteActivityCommand, WithoutLayoutDoFails) {
  CommandTestProject p;
  PasteClipboard clipboard;
  // Without a layout the constructor logs an error but does not throw; the refusal comes from Do
  // returning false.
  p.host.layout_ = nullptr;
  tvx::testing::LogCapture log;
  PasteActivityCommand command(clipboard.bundle, paste_everything(PasteMode::AutoNumber), &p.host);
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not thaw necessary storepoint in Paste Activity command"));
  const std::string before = p.dump();
  EXPECT_FALSE(command.Do());
  EXPECT_EQ(p.dump(), before);
}

TEST(PasteActivityCommand, NetworkLinesFollowTheSelectionsLastLine) {
  CommandTestProject p;
  p.host.layout_ = p.network;
  // Makes A1020 the lower of the two selected activities, on 7 against A1000's 2, so pasting
  // continues after 7.
  p.network->setActivityLine(p.activity("A1020")->getUuid(), 7);
  p.selection.add(p.activity("A1000"));
  p.selection.add(p.activity("A1020"));
  ActivityBundle bundle;
  // The gap between 4 and 6 is deliberate: it must survive the move.
  const int lines[] = {3, 4, 6};
  for (unsigned char n = 0; n < 3; ++n) {
    bundle.activities.emplace_back("B" + std::to_string(n), command_test_uuid(220 + n), &bundle.storepoint());
    bundle.networkLines.insert_or_assign(command_test_uuid(220 + n), lines[n]);
  }
  PasteActivityCommand command(bundle, paste_everything(PasteMode::AutoNumber), &p.host);
  expect_exact_undo_redo(p, command);
  // The lowest clipboard line, 3, goes to 7 + 1 = 8, a shift of 5; 4 then gives 9 and 6 gives 11.
  EXPECT_EQ(p.network->activityLine(command_test_uuid(220)), 8);
  EXPECT_EQ(p.network->activityLine(command_test_uuid(221)), 9);
  EXPECT_EQ(p.network->activityLine(command_test_uuid(222)), 11);
}

// A clipboard "7 Day" equal to the project's, or with the default
// calendar's non-working rules added.
TEST(PasteActivityCommand, CalendarsMergeOnlyWhenEqualElseCopyUnderANewName) {
  // One combination of the merge setting and calendar content, with the name the pasted activity's
  // calendar should end up with and the number of calendars added.
  struct Row {
    bool merge;
    bool differs;
    const char* used;
    std::size_t added;
  };
  // Equal and merging reuses the project's calendar; with merging off, or with differing rules, a
  // copy named 7 Day 1 comes in and the count grows by one.
  const Row rows[] = {{true, false, "7 Day", 0}, {false, false, "7 Day 1", 1}, {true, true, "7 Day 1", 1}};
  for (const Row& row : rows) {
    CommandTestProject p;
    ActivityBundle bundle;
    auto calendar = std::make_unique<Calendar>(*p.storepoint->getCalendar("7 Day"));
    if (row.differs) {
      for (const auto& rule : p.storepoint->getDefaultCalendar()->nonWork()) {
        // Cloned because the default calendar keeps its own rules.
        calendar->addNonWork(rule->clone());
      }
    }
    bundle.activities.emplace_back("A1000", command_test_uuid(201), &bundle.storepoint());
    // The pointer has to be read before the next line moves the calendar away and leaves the
    // unique_ptr null.
    bundle.activities.back().setCalendar(calendar.get());
    bundle.calendars.emplace("7 Day", std::move(calendar));
    PasteSettings settings = paste_everything(PasteMode::AutoNumber);
    settings.mergeCalendars = row.merge;
    const std::size_t before = p.storepoint->calendars().size();
    PasteActivityCommand command(bundle, settings, &p.host);
    expect_exact_undo_redo(p, command);
    const Activity* pasted = p.storepoint->getActivity(command_test_uuid(201));
    ASSERT_NE(pasted, nullptr);
    ASSERT_NE(pasted->getOwnCalendar(), nullptr);
    // The two flags are printed on failure to tell which row it was, 10 being merge without a
    // difference.
    EXPECT_EQ(pasted->getOwnCalendar()->name(), row.used) << row.merge << row.differs;
    EXPECT_EQ(p.storepoint->calendars().size(), before + row.added);
  }
}

TEST(PasteActivityCommand, NoneValueIsTheCodesOwn) {
  CommandTestProject p;
  ActivityBundle bundle;
  bundle.activities.emplace_back("A1000", command_test_uuid(201), &bundle.storepoint());
  ActivityCode phase("Phase", command_test_uuid(230));
  phase.addValue(ActivityCodeValue("Design", command_test_uuid(231)));
  bundle.activityCodes = {phase};
  // The none value belongs to the clipboard's Phase, whose UUID differs from the project's, so it
  // has to be translated to the stored code's none instead of copied.
  bundle.codeAssignments[command_test_uuid(201)].emplace(phase.uuid(), phase.noneUuid());
  PasteActivityCommand command(bundle, paste_everything(PasteMode::AutoNumber), &p.host);
  expect_exact_undo_redo(p, command);
  // Found by name; no value added.
  const ActivityCode* stored = p.storepoint->findActivityCode(p.phase);
  ASSERT_NE(stored, nullptr);
  // Still Design and Build: the none value must not turn up as a third.
  EXPECT_EQ(stored->values().size(), 2u);
  const CodeAssignmentMap codes = p.storepoint->getAssignedCodes(command_test_uuid(201));
  // No entry and an explicit none both count as unassigned; the empty test comes first because
  // at() throws for a missing key.
  EXPECT_TRUE(codes.empty() || codes.at(p.phase) == stored->noneUuid());
}

TEST(PasteActivityCommand, MergeKeepsAnActivityWhosePastedCounterpartIsRefused) {
  CommandTestProject p;
  ActivityBundle bundle;
  // The UUID of A1000 under the ID of A1010: it cannot go in.
  bundle.activities.emplace_back("A1010", p.activity("A1000")->getUuid(), &bundle.storepoint());
  // A second activity that can go in shows that the refusal of the first does not stop the rest of
  // the paste.
  bundle.activities.emplace_back("A1020", command_test_uuid(202), &bundle.storepoint());
  const boost::uuids::uuid old1010 = p.activity("A1010")->getUuid();
  PasteActivityCommand command(bundle, paste_everything(PasteMode::MergeActivities), &p.host);
  expect_exact_undo_redo(p, command);
  // The old A1010 may only be removed if its replacement is accepted; otherwise the merge would
  // lose it.
  EXPECT_EQ(p.activity("A1010")->getUuid(), old1010);
  EXPECT_EQ(p.activity("A1020")->getUuid(), command_test_uuid(202));
}

TEST(PasteActivityCommand, UndoRestoresAReplacedActivityWhoseCalendarWent) {
  CommandTestProject p;
  ActivityBundle bundle;
  bundle.activities.emplace_back("A1070", command_test_uuid(201), &bundle.storepoint());
  const boost::uuids::uuid old1070 = p.activity("A1070")->getUuid();
  PasteActivityCommand command(bundle, paste_everything(PasteMode::MergeActivities), &p.host);
  ASSERT_TRUE(command.Do());
  // The old A1070 used this calendar and exists only in the command by now, so Undo will look for
  // it in vain.
  ASSERT_TRUE(p.storepoint->removeCalendar(p.storepoint->getCalendar("7 Day")));
  tvx::testing::LogCapture log;
  // Undo still succeeds here: the activity returns under its old UUID with no calendar of its own,
  // and the loss is logged as an error.
  ASSERT_TRUE(command.Undo());
  const Activity* restored = p.activity("A1070");
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->getUuid(), old1070);
  EXPECT_EQ(restored->getOwnCalendar(), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::error, "Replaced activity A1070 restored without its calendar"));
}

} // namespace
} // namespace tvx::app
