/*
 * Checks what the commands share: the banner in the log, the look-up of storepoint and layout,
 * frozen activities, and life inside wxWidgets' command processor. ProbeCommand exposes the base
 * class's look-up without doing any work of its own. The last two tests turn to the project dump,
 * on which exact-undo checks rest: it must change with each of the edits listed there and must not
 * depend on the order in which entries were made.
 */
#include "tvx/app/commands/tarvena_command.hpp"

#include "command_test_project.hpp"

#include "tvx/app/commands/activity_create_command.hpp"
#include "tvx/app/commands/activity_manip_command.hpp"
#include "tvx/app/commands/command_texts.hpp"
#include "tvx/app/commands/frozen_activity.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/storepoint_dump.hpp"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>

#include <memory>
#include <string>
#include <vector>

namespace tvx::app {
namespace {

using testing::CommandTestProject;
using tvx::testing::LogCapture;

// A command that only runs the base's look-ups.
class ProbeCommand : public TarvenaCommand {
public:
  using TarvenaCommand::TarvenaCommand;
  // requireStorepoint records the place it is called from, and a test below looks for this file's
  // name and for "Do" in that record. Moving the call into a helper with another name would break
  // that test.
  bool Do() override {
    const CommandBanner banner("Probe Command");
    return requireStorepoint("Could not thaw necessary storepoint in ProbeCommand") != nullptr;
  }
  bool Undo() override { return false; }
};

TEST(CommandBase, BannerLinesAreAsLongAsTheTitle) {
  LogCapture log;
  const CommandBanner banner("Activity Manip Command undo");
  banner.dashes();
  // The title has 27 characters, so each line has 27 too. Construction writes dashes, title and
  // dots, and dashes() adds the closing line.
  EXPECT_EQ(log.texts(), (std::vector<std::string>{std::string(27, '-'), "Activity Manip Command undo",
                                                   std::string(27, '.'), std::string(27, '-')}));
}

TEST(CommandBase, MissingStorepointLogsBothRecordsWithTheSourceLocation) {
  CommandTestProject p;
  // Three ways to end up without a storepoint: none was given, the one given has since left the
  // project, or there is no host to reach a project through.
  ProbeCommand nil(&p.host, nullptr, nullptr, "Probe");
  ProbeCommand gone(&p.host, p.storepoint, nullptr, "Probe");
  ProbeCommand hostless(nullptr, p.storepoint, nullptr, "Probe");
  // The same command succeeds while its storepoint is in the project and fails in the loop below,
  // so the look-up must be repeated on each Do and not remembered.
  EXPECT_TRUE(gone.Do());
  p.project.createStorepoint("Other", false);
  ASSERT_TRUE(p.project.removeStorepoint(p.storepoint->getUuid()));
  for (ProbeCommand* command : {&nil, &gone, &hostless}) {
    // A fresh capture for each command, so that the last record belongs to the command just run.
    LogCapture log;
    EXPECT_FALSE(command->Do());
    // This text ends in the display name "Probe", which is also the start of "ProbeCommand" in the
    // error record. The level keeps the two records apart.
    EXPECT_TRUE(log.contains(LogLevel::info, "Could not thaw necessary storepoint in Probe"));
    const auto records = log.records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().level, LogLevel::error);
    EXPECT_EQ(records.back().text, "Could not thaw necessary storepoint in ProbeCommand");
    EXPECT_NE(records.back().file.find("tarvena_command_test"), std::string::npos);
    // GCC names the function with its class; clang's call-site builtin gives the bare name.
    EXPECT_NE(records.back().function.find("Do"), std::string::npos);
  }
  EXPECT_TRUE(p.host.hints.empty());
  EXPECT_EQ(p.host.modified, 0);
}

TEST(CommandBase, LayoutIsFoundByUuidAndItsKindChecked) {
  CommandTestProject p;
  const ProbeCommand command(&p.host, p.storepoint, p.gantt, "Probe");
  EXPECT_EQ(command.findLayout(), p.gantt);
  EXPECT_EQ(command.findStorepoint(), p.storepoint);
  EXPECT_TRUE(command.CanUndo());
  EXPECT_EQ(command.GetName(), "Probe");
}

TEST(FrozenActivityThaw, FindsStorepointAndCalendarAgainByIdentity) {
  CommandTestProject p;
  const FrozenActivity own_calendar(*p.activity("A1070"));
  const FrozenActivity no_calendar(*p.activity("A1000"));
  EXPECT_EQ(own_calendar.calendarName(), "7 Day");
  EXPECT_TRUE(own_calendar.successorLinks().empty());
  // The frozen copy keeps A1000's two successor links with their IDs and lags, while the thawed
  // activity below has none: thaw does not bring relationships back, so a caller that needs them
  // must use successorLinks().
  const FrozenActivity linked(*p.activity("A1000"));
  ASSERT_EQ(linked.successorLinks().size(), 2u);
  EXPECT_EQ(linked.successorLinks()[0].id, "A1010");
  EXPECT_EQ(linked.successorLinks()[0].lag, tvx::testing::days(2));

  const auto thawed = no_calendar.thaw(p.project);
  ASSERT_TRUE(thawed);
  EXPECT_EQ(thawed->getOwnCalendar(), nullptr);
  EXPECT_EQ(thawed->getStorepoint(), p.storepoint);
  EXPECT_TRUE(thawed->successorLinks().empty());
  const auto with_calendar = own_calendar.thaw(p.project);
  ASSERT_TRUE(with_calendar);
  // The thawed activity uses the storepoint's own calendar object, found by name, and not a copy
  // of it.
  EXPECT_EQ(with_calendar->getOwnCalendar(), p.storepoint->getCalendar("7 Day"));

  p.activity("A1070")->setCalendar(nullptr);
  ASSERT_TRUE(p.storepoint->removeCalendar(p.storepoint->getCalendar("7 Day")));
  // With the calendar gone, thaw gives nothing. It does not fall back to an activity without a
  // calendar, which would silently change its dates' basis.
  EXPECT_FALSE(own_calendar.thaw(p.project));
}

TEST(CommandTexts, UuidMapText) {
  CodeAssignmentMap map;
  EXPECT_EQ(uuid_map_text(map), "");
  map.emplace(testing::command_test_uuid(1), testing::command_test_uuid(2));
  map.emplace(testing::command_test_uuid(3), testing::command_test_uuid(4));
  EXPECT_EQ(uuid_map_text(map),
            "00000000-0000-0000-0000-000000000001 => 00000000-0000-0000-0000-000000000002, "
            "00000000-0000-0000-0000-000000000003 => 00000000-0000-0000-0000-000000000004");
}

TEST(CommandBase, ThroughTheToolkitsCommandProcessor) {
  CommandTestProject p;
  wxCommandProcessor processor;
  const std::string before = p.dump();
  Activity edited = *p.activity("A1000");
  edited.setDescription("Excavate");
  // Submit takes ownership: the processor keeps a command whose Do succeeded and deletes one whose
  // Do failed, so nothing is deleted here.
  ASSERT_TRUE(processor.Submit(new ActivityManipCommand(*p.activity("A1000"), edited, &p.host)));
  const std::string after = p.dump();
  // rfind with position 0 tests for a prefix, because the processor may append an accelerator to
  // the label.
  EXPECT_EQ(processor.GetUndoMenuLabel().utf8_string().rfind("&Undo Activity Change", 0), 0u);
  // A refused Do (the ID is taken) is not stored.
  Activity taken("A1010", &*p.storepoint);
  EXPECT_FALSE(processor.Submit(new ActivityCreateCommand(taken, &p.host)));
  EXPECT_EQ(processor.GetCommands().GetCount(), 1u);
  // Going back to the first dump also shows that the refused create left nothing behind.
  ASSERT_TRUE(processor.Undo());
  EXPECT_EQ(p.dump(), before);
  EXPECT_EQ(processor.GetRedoMenuLabel().utf8_string().rfind("&Redo Activity Change", 0), 0u);
  ASSERT_TRUE(processor.Redo());
  EXPECT_EQ(p.dump(), after);
}

TEST(StorepointDump, AnyOneChangeChangesTheDump) {
  using tvx::testing::days;
  // Each row makes one kind of edit on a fresh project. If the dump missed that part of the model,
  // the exact-undo tests would pass even when Undo failed to restore it. The changes are lambdas
  // without captures, so they convert to plain function pointers.
  struct Row {
    const char* name;
    void (*change)(CommandTestProject&);
  };
  const Row rows[] = {
      {"description", [](CommandTestProject& p) { p.activity("A1000")->setDescription("x"); }},
      {"order", [](CommandTestProject& p) {
         // Copied before the deletion, since the same activity is to be created again from it.
         Activity copy = *p.activity("A1000");
         std::vector<const Activity*> doomed{p.activity("A1000")};
         p.storepoint->deleteActivities(doomed);
         p.storepoint->createActivity(copy);
       }},
      {"link lag", [](CommandTestProject& p) {
         // Replaces the link's lag of 2 days with 3 and keeps its ends and type.
         p.storepoint->deleteRelationship(Relationship(p.activity("A1000"), p.activity("A1010"), tvx::testing::FS,
                                                       days(2), false));
         p.storepoint->createRelationship(
             Relationship(p.activity("A1000"), p.activity("A1010"), tvx::testing::FS, days(3), false), true);
       }},
      {"code", [](CommandTestProject& p) { p.storepoint->assignCode(p.activity("A1000")->getUuid(), p.phase, p.build); }},
      {"udf", [](CommandTestProject& p) {
         p.activity("A1000")->setUserDefinedValue(testing::command_test_uuid(110), std::string("second"));
       }},
      {"cost", [](CommandTestProject& p) { p.activity("A1000")->setCostAccount(p.site); }},
      {"resource", [](CommandTestProject& p) {
         p.storepoint->resources().removeAssignment(p.activity("A1000")->getUuid(),
                                                    p.storepoint->resources().resources().front());
       }},
      {"line", [](CommandTestProject& p) { p.network->setActivityLine(p.activity("A1020")->getUuid(), 5); }},
      {"revealed", [](CommandTestProject& p) { p.gantt->revealActivity(p.activity("A1000")->getUuid()); }},
      {"node date", [](CommandTestProject& p) { p.network->removeStartNodeDate("A1000"); }},
      {"calendar", [](CommandTestProject& p) { p.storepoint->addCalendar(std::make_unique<Calendar>("Night")); }},
      {"update storepoint", [](CommandTestProject& p) { p.project.setUpdateStorepoint(p.storepoint->getUuid()); }},
      {"start time", [](CommandTestProject& p) {
         Activity* a = p.activity("A1000");
         // Moves the start by a single hour and keeps the end, so a dump that wrote whole days
         // could miss it.
         a->setCurrentDates(make_date_period(a->currentStart() + boost::posix_time::hours(1), a->currentNext()));
       }},
  };
  for (const Row& row : rows) {
    CommandTestProject p;
    const std::string before = p.dump();
    row.change(p);
    EXPECT_NE(p.dump(), before) << row.name;
  }
}

TEST(StorepointDump, HashOrderPlaysNoPart) {
  CommandTestProject p;
  std::vector<boost::uuids::uuid> ids;
  for (const auto& activity : p.storepoint->activities()) {
    ids.push_back(activity->getUuid());
  }
  for (const auto& id : ids) {
    p.network->setActivityLine(id, 7);
  }
  const std::string forwards = p.dump();
  // The same entries again, entered in the other order.
  std::vector<std::pair<boost::uuids::uuid, std::int32_t>> cleared;
  for (const auto& id : ids) {
    // If the entries stayed in place, the reversed loop below would merely overwrite them, and the
    // order of insertion would not differ.
    cleared.emplace_back(id, 0);
  }
  p.network->restoreActivityLines(cleared, 7);
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    p.network->setActivityLine(*it, 7);
  }
  EXPECT_EQ(p.dump(), forwards);
}

} // namespace
} // namespace tvx::app
