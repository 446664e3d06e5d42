/*
 * Runs two undoable commands against the shared test project: one assigns activity codes to
 * several activities at once, the other replaces the whole code list of a storepoint. Most tests
 * build a command and hand it to expect_exact_undo_redo, which does, undoes and redoes it and so
 * leaves it done. The checks after that call read the redone state from the storepoint, and a test
 * that wants the undone state must call Undo itself.
 */
#include "tvx/app/commands/activity_code_commands.hpp"

#include "command_test_project.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::app {
namespace {

using testing::CommandTestProject;

class ActivityCodeCommands : public ::testing::Test {
protected:
  // A1000 Design, A1010 Build, A1020 uncoded: three different values.
  std::vector<const Activity*> three() const { return {p.activity("A1000"), p.activity("A1010"), p.activity("A1020")}; }
  // Asks the storepoint by the UUID of the activity. The answer is nil when the activity has no
  // value for the code.
  boost::uuids::uuid phaseOf(const char* id) const {
    return p.storepoint->getAssignedValue(p.activity(id)->getUuid(), p.phase);
  }
  // Looked up again on each call, so the checks see the code as it stands after the latest Do or
  // Undo. The code must exist, as the result is dereferenced unchecked.
  const ActivityCode& phaseCode() const { return *p.storepoint->getActivityCode(p.phase); }

  // GoogleTest builds a new fixture for each test, so no test sees the changes of another.
  CommandTestProject p;
};

TEST_F(ActivityCodeCommands, AssignsOneValueToMixedActivities) {
  // The first map gives a value UUID for each code, the second a typed value name for each code.
  MultiActivityCodeAssignCommand command(three(), {{p.phase, p.build}}, {}, &p.host);
  EXPECT_EQ(command.GetName(), "Activity code assignment");
  expect_exact_undo_redo(p, command);
  for (const char* id : {"A1000", "A1010", "A1020"}) {
    EXPECT_EQ(phaseOf(id), p.build) << id;
  }
  EXPECT_TRUE(command.createdValues().empty());
  const std::vector<std::pair<std::int32_t, std::string>> hints = {
      {0x78, "multiple activity code assignment command do"},
      {0x78, "multiple activity code assignment command undo"},
      {0x78, "multiple activity code assignment command do"}};
  EXPECT_EQ(p.host.hints, hints);
}

TEST_F(ActivityCodeCommands, UnassignedRemovesTheCode) {
  // A nil UUID as the value stands for "unassigned" and takes the code off all three activities.
  MultiActivityCodeAssignCommand command(three(), {{p.phase, boost::uuids::uuid{}}}, {}, &p.host);
  expect_exact_undo_redo(p, command);
  for (const char* id : {"A1000", "A1010", "A1020"}) {
    EXPECT_TRUE(phaseOf(id).is_nil()) << id;
  }
}

TEST_F(ActivityCodeCommands, TypedValueIsCreatedOnceAndKeepsItsUuid) {
  MultiActivityCodeAssignCommand command(three(), {{p.phase, p.design}}, {{p.phase, "Commission"}}, &p.host);
  const std::string after = expect_exact_undo_redo(p, command);
  const ActivityCodeValue* created = phaseCode().findValue("Commission");
  ASSERT_NE(created, nullptr);
  // Design and Build were there, so three values mean that the typed name was created once for the
  // whole command, not once for each of the three activities.
  EXPECT_EQ(phaseCode().values().size(), 3u);
  ASSERT_EQ(command.createdValues().size(), 1u);
  EXPECT_EQ(command.createdValues().begin()->second, created->uuid());
  for (const char* id : {"A1000", "A1010", "A1020"}) {
    EXPECT_EQ(phaseOf(id), created->uuid()) << id;  // the typed value wins
  }
  // Undo removes it from the code; every Redo brings back the same UUID.
  const boost::uuids::uuid first = created->uuid();
  // The UUID was copied beforehand because Undo takes away the value that created points to, so
  // the pointer must not be used from here on.
  ASSERT_TRUE(command.Undo());
  EXPECT_EQ(phaseCode().findValue("Commission"), nullptr);
  ASSERT_TRUE(command.Do());
  EXPECT_EQ(phaseCode().findValue("Commission")->uuid(), first);
  EXPECT_EQ(p.dump(), after);
}

TEST_F(ActivityCodeCommands, TypedNameOfAnExistingValueCreatesNothing) {
  MultiActivityCodeAssignCommand command(three(), {}, {{p.phase, "Build"}}, &p.host);
  expect_exact_undo_redo(p, command);
  EXPECT_TRUE(command.createdValues().empty());
  // The command did not create Build, so its Undo must not remove it either.
  ASSERT_TRUE(command.Undo());
  EXPECT_NE(phaseCode().findValue("Build"), nullptr);
}

TEST_F(ActivityCodeCommands, UnknownCodeIsSkipped) {
  const boost::uuids::uuid missing = testing::command_test_uuid(150);
  MultiActivityCodeAssignCommand command(three(), {{missing, p.design}, {p.phase, p.design}}, {{missing, "X"}},
                                         &p.host);
  expect_exact_undo_redo(p, command);
  // A1020 starts without a code, so finding Design there proves that the known code was still
  // assigned beside the unknown one.
  EXPECT_EQ(phaseOf("A1020"), p.design);
}

TEST_F(ActivityCodeCommands, LibraryChangeAndItsUndo) {
  // Build removed, the two codes swapped.
  std::vector<ActivityCode> codes = p.storepoint->activityCodes();
  // Rebuilt with the same UUID and the same none UUID, so the list still holds the same code, only
  // with one value less.
  ActivityCode phase("Phase", p.phase, phaseCode().noneUuid());
  phase.addValue(*phaseCode().findValue("Design"));
  codes[0] = phase;
  std::swap(codes[0], codes[1]);
  ActivityCodesManipCommand command(&p.host, *p.storepoint, std::move(codes));
  EXPECT_EQ(command.GetName(), "Activity Codes modification");
  expect_exact_undo_redo(p, command);
  // A1010 held Build. Taking the value out of the library also clears the assignment, and Undo has
  // to bring back both.
  EXPECT_TRUE(phaseOf("A1010").is_nil());
  EXPECT_EQ(p.storepoint->activityCodes().front().name(), "Area");
  ASSERT_TRUE(command.Undo());
  EXPECT_EQ(phaseOf("A1010"), p.build);
  EXPECT_EQ(p.storepoint->activityCodes().front().name(), "Phase");
  EXPECT_EQ(p.host.hints.back(),
            (std::pair<std::int32_t, std::string>{0x38, "activity codes manipulation command undo"}));
}

TEST_F(ActivityCodeCommands, StorepointGone) {
  MultiActivityCodeAssignCommand assign(three(), {{p.phase, p.build}}, {}, &p.host);
  // An empty list would remove every code if this command ran, which the dump at the end would
  // show.
  ActivityCodesManipCommand library(&p.host, *p.storepoint, {});
  const std::string before = p.dump();
  // Both commands are built while the project is still reachable. Taking it from the host
  // afterwards makes Do and Undo fail, though the project itself lives on in p.
  p.host.project_ = nullptr;
  tvx::testing::LogCapture log;
  for (wxCommand* command : {static_cast<wxCommand*>(&assign), static_cast<wxCommand*>(&library)}) {
    EXPECT_FALSE(command->Do());
    EXPECT_FALSE(command->Undo());
  }
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not thaw necessary storepoint in MultiActivityCodeAssignCommand"));
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not thaw necessary storepoint in ActivityCodesManipCommand"));
  p.host.project_ = &p.project;
  EXPECT_EQ(p.dump(), before);
}

} // namespace
} // namespace tvx::app
