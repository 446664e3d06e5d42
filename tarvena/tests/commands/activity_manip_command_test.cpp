/*
 * Checks the commands that edit activities: one activity as a whole, several in one undo step, and
 * a single data field. The tests change copies of stored activities and give the command both the
 * copy and the stored activity, so the storepoint changes only when Do runs. They then look at the
 * links that a type change converts or removes, at the hints and the modified count kept by the
 * host, and at project dumps that must match before and after. Refused edits must leave the dump
 * as it was.
 */
#include "tvx/app/commands/activity_manip_command.hpp"

#include "command_test_project.hpp"

#include "tvx/app/commands/edit_activities_command.hpp"
#include "tvx/app/commands/edit_activity_data_command.hpp"

#include "tvx/core/activity_data/activity_data_target.hpp"
#include "tvx/core/layout/gantt_layout.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace tvx::app {
namespace {

using testing::CommandTestProject;
using tvx::testing::days;

using ManipHints = std::vector<std::pair<std::int32_t, std::string>>;

struct ManipCase {
  const char* name;
  const char* id;
  // Works on a copy of the stored activity, never on the stored one, so the command can be given
  // both states.
  std::function<void(Activity&)> edit;
  // Kept apart from the Undo hints because they can differ: a new ID sends 0x38 on Do and 0x78 on
  // Undo.
  ManipHints doHints;
  ManipHints undoHints;
  std::vector<std::string> linksAfter;  // of the edited activity, empty: not checked
};

TEST(ActivityManipCommand, EditsUndoAndRedoExactly) {
  const ManipCase cases[] = {
      {"description", "A1000", [](Activity& a) { a.setDescription("Excavate"); },
       {{0x38, "activity manipulation command"}}, {{0x38, "activity manipulation command undo"}}, {}},
      {"duration", "A1010", [](Activity& a) { a.setRemainingDuration(days(9)); },
       {{0x39, "activity manipulation command"}}, {{0x39, "activity manipulation command undo"}}, {}},
      {"new ID", "A1020", [](Activity& a) { a.setId("A1025"); },
       {{0x38, "activity manipulation command do"}}, {{0x78, "activity manipulation command undo"}}, {}},
      // FS into a start milestone stays; SS out of it becomes FS? A start
      // milestone relates through its start: A1000 =FS> H1050 turns SS,
      // A1000 =FS+2> A1010 turns SS and M1030 =SS> A1000 stays.
      {"to start milestone", "A1000", [](Activity& a) { a.setType(ActivityType::StartMilestone); },
       {{0x39, "activity manipulation command"}}, {{0x39, "activity manipulation command undo"}},
       {"A1000 SS A1010", "A1000 SS H1050", "M1030 SS A1000"}},
      // A finish flag takes no successors: A1010 =SS> A1020 goes.
      {"to finish flag", "A1010", [](Activity& a) { a.setType(ActivityType::FinishFlag); },
       {{0x39, "activity manipulation command"}}, {{0x39, "activity manipulation command undo"}},
       {"A1000 FF A1010"}},
  };
  for (const ManipCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new project for each case, so the links converted in one case do not change the start of
    // the next.
    CommandTestProject p;
    Activity edited = *p.activity(c.id);
    c.edit(edited);
    ActivityManipCommand command(*p.activity(c.id), edited, &p.host);
    EXPECT_EQ(command.GetName(), "Activity Change");
    const std::string before = p.dump();
    // The steps are run one by one here instead of through expect_exact_undo_redo, so that the
    // hints of Do and Undo can be compared separately.
    ASSERT_TRUE(command.Do());
    const std::string after = p.dump();
    EXPECT_EQ(p.host.hints, c.doHints);
    EXPECT_EQ(p.host.modified, 1);
    if (!c.linksAfter.empty()) {
      // Looked up under the edited ID, the one the activity carries after Do.
      EXPECT_EQ(testing::link_texts_of(p, edited.getId().c_str()), c.linksAfter);
    }
    const auto& revealed = p.gantt->revealedActivities();
    // Revealed activities are listed by UUID, which the edit keeps even when it changes the ID.
    EXPECT_NE(std::find(revealed.begin(), revealed.end(), edited.getUuid()), revealed.end());
    // Clears the hints of Do, so the comparison below sees those of Undo alone.
    p.host.clear();
    ASSERT_TRUE(command.Undo());
    EXPECT_EQ(p.dump(), before);
    EXPECT_EQ(p.host.hints, c.undoHints);
    ASSERT_TRUE(command.Do());
    EXPECT_EQ(p.dump(), after);
  }
}

TEST(ActivityManipCommand, ConversionOntoAnExistingLinkRecordsARemoval) {
  CommandTestProject p;
  // A1000 links to A1010 twice: FS+2 and SS. Turned into a start milestone,
  // the FS link would become SS, which already exists.
  ASSERT_EQ(p.storepoint->createRelationship(
                Relationship(p.activity("A1000"), p.activity("A1010"), tvx::testing::SS, days(0), false), true),
            4);
  Activity edited = *p.activity("A1000");
  edited.setType(ActivityType::StartMilestone);
  ActivityManipCommand command(*p.activity("A1000"), edited, &p.host);
  expect_exact_undo_redo(p, command);
  // The link is recorded as it was before the conversion, FS with a lag of two days, because Undo
  // has to make it again from this record.
  ASSERT_EQ(command.removedRelationships().size(), 1u);
  EXPECT_EQ(command.removedRelationships()[0].relationship.type, tvx::testing::FS);
  EXPECT_EQ(command.removedRelationships()[0].relationship.lag, days(2));
  // A link must not be listed as removed and as changed at once, or Undo would handle it twice.
  // The SS link to A1010 already fits a start milestone, so no link to A1010 may appear here.
  for (const auto& [before, after] : command.changedRelationships()) {
    EXPECT_NE(before.successorId, "A1010");
  }
}

TEST(ActivityManipCommand, RefusalsChangeNothing) {
  CommandTestProject p;
  const std::string before = p.dump();
  {
    // The new ID is taken.
    Activity edited = *p.activity("A1000");
    edited.setId("A1010");
    ActivityManipCommand command(*p.activity("A1000"), edited, &p.host);
    tvx::testing::LogCapture log;
    EXPECT_FALSE(command.Do());
    EXPECT_TRUE(log.contains(LogLevel::info, "Could not set activity in manip command Do, old: A1000, new: A1010"));
    EXPECT_TRUE(log.contains(LogLevel::error, "Could not set activity in manip command Do"));
  }
  {
    // The stored activity is gone.
    Activity edited = *p.activity("A1020");
    edited.setDescription("x");
    ActivityManipCommand command(*p.activity("A1020"), edited, &p.host);
    // Deleted only after the command was built, so the command holds a valid snapshot of an
    // activity that the storepoint no longer has.
    const std::vector<const Activity*> doomed{p.activity("A1020")};
    p.storepoint->deleteActivities(doomed);
    // The test itself changed the project by deleting the activity, so the state to compare with
    // is taken here.
    const std::string without = p.dump();
    EXPECT_FALSE(command.Do());
    EXPECT_EQ(p.dump(), without);
  }
  {
    // The edited activity's calendar is gone: neither snapshot thaws.
    Activity edited = *p.activity("A1070");
    edited.setDescription("x");
    ActivityManipCommand command(*p.activity("A1070"), edited, &p.host);
    // The order matters: the command is built while A1070 still has its calendar, so its snapshots
    // refer to one that is then taken off the activity and removed from the storepoint.
    p.activity("A1070")->setCalendar(nullptr);
    ASSERT_TRUE(p.storepoint->removeCalendar(p.storepoint->getCalendar("7 Day")));
    const std::string without = p.dump();
    tvx::testing::LogCapture log;
    EXPECT_FALSE(command.Do());
    EXPECT_TRUE(log.contains(LogLevel::info, "New data could not be thawed in Activity Change"));
    EXPECT_TRUE(log.contains(LogLevel::error, "New data could not be thawed in ActivityManipCommand"));
    EXPECT_FALSE(command.Undo());
    EXPECT_EQ(p.dump(), without);
  }
  // The three blocks share one host, so this covers all of them: no refused command told the views
  // anything or marked the project as modified.
  EXPECT_TRUE(p.host.hints.empty());
  EXPECT_EQ(p.host.modified, 0);
}

TEST(EditActivitiesCommand, OneEntryForSeveralActivitiesSkippingRefusals) {
  CommandTestProject p;
  std::vector<const Activity*> stored;
  std::vector<Activity> copies;
  for (const char* id : {"A1000", "A1010", "A1070"}) {
    stored.push_back(p.activity(id));
    copies.push_back(*stored.back());
    copies.back().setType(ActivityType::FinishMilestone);
  }
  copies[2].setId("A1020");  // taken: this edit is skipped
  std::vector<std::pair<const Activity*, const Activity*>> edits;
  // The addresses are taken in a second loop, once copies has its final size. Taken while it was
  // still growing, they could dangle after a reallocation.
  for (std::size_t i = 0; i < copies.size(); ++i) {
    // The edited copy comes first and the stored activity second, the reverse of the argument
    // order of ActivityManipCommand.
    edits.emplace_back(&copies[i], stored[i]);
  }
  EditActivitiesCommand command(edits, &p.host);
  // The name counts the edits handed in, so it says 3 although one of them will be refused.
  EXPECT_EQ(command.GetName(), "3 Changed Activities");
  tvx::testing::LogCapture log;
  const std::string after = expect_exact_undo_redo(p, command);
  EXPECT_TRUE(log.contains(LogLevel::info, "Could not set activity in edit activities command Do: A1020. Continuing."));
  EXPECT_EQ(p.activity("A1000")->getType(), ActivityType::FinishMilestone);
  // The refusal covers the whole edit: the taken ID also keeps the new type from A1070, while the
  // other two edits go through.
  EXPECT_EQ(p.activity("A1070")->getType(), ActivityType::Task);
  EXPECT_EQ(p.host.hints.front(), (std::pair<std::int32_t, std::string>{0x79, "edit activities command"}));
  EXPECT_EQ(p.host.hints[1], (std::pair<std::int32_t, std::string>{0x79, "activity manipulation command undo"}));
}

// Turned into finish milestones, A1010 and A1020 lose the SS links from
// A1070 (SS would become SF, and their SF twins exist): one list, two edits,
// each link back at its place.
TEST(EditActivitiesCommand, UndoPutsLinksOfSeveralEditsBackInPlace) {
  CommandTestProject p;
  // The SS links to A1010 and A1020 are added one right after the other. Once the first is taken
  // out, the second moves up into its place, so putting them back in the order they were removed
  // could swap them.
  for (const auto& [to, type] : {std::pair{"A1010", tvx::testing::SS}, std::pair{"A1020", tvx::testing::SS},
                                 std::pair{"A1010", tvx::testing::SF}, std::pair{"A1020", tvx::testing::SF}}) {
    ASSERT_EQ(p.storepoint->createRelationship(Relationship(p.activity("A1070"), p.activity(to), type, days(0), false),
                                               true),
              4);
  }
  std::vector<Activity> copies;
  for (const char* id : {"A1010", "A1020"}) {
    copies.push_back(*p.activity(id));
    copies.back().setType(ActivityType::FinishMilestone);
  }
  EditActivitiesCommand command({{&copies[0], p.activity("A1010")}, {&copies[1], p.activity("A1020")}}, &p.host);
  expect_exact_undo_redo(p, command);
  // The SS link is gone rather than converted, since the SF link it would have become was there
  // already.
  EXPECT_FALSE(p.storepoint->hasRelationship(p.activity("A1070"), p.activity("A1020"), tvx::testing::SS));
}

TEST(EditActivitiesCommand, NoAppliedEditIsNoCommand) {
  CommandTestProject p;
  Activity copy = *p.activity("A1070");
  copy.setId("A1000");
  // The only edit is refused for its taken ID. A command with several edits succeeds as long as
  // some apply; with none applied, Do returns false and nothing is told to the host.
  EditActivitiesCommand command({{&copy, p.activity("A1070")}}, &p.host);
  const std::string before = p.dump();
  EXPECT_FALSE(command.Do());
  EXPECT_EQ(p.dump(), before);
  EXPECT_TRUE(p.host.hints.empty());
  EXPECT_EQ(p.host.modified, 0);
}

TEST(EditActivityDataCommand, SetsOneFieldAndTellsTheViews) {
  CommandTestProject p;
  // The tag names the field, and the data must hold the kind of value that field takes: text for a
  // description, a duration for the remaining duration.
  EditActivityDataCommand description(*p.activity("A1000"), ActivityDataTag{ActivityDataTarget::Description},
                                      ActivityData{std::string("Pour")}, &p.host);
  EXPECT_EQ(description.GetName(), "Change Description");
  expect_exact_undo_redo(p, description);
  EXPECT_EQ(p.activity("A1000")->getDescription(), "Pour");
  EXPECT_EQ(p.host.hints.front(), (std::pair<std::int32_t, std::string>{0x38, "edit activity data command do"}));
  // One for each step of the helper: Do, Undo and the second Do.
  EXPECT_EQ(p.host.modified, 3);

  // Empties the recorded hints, so that front() below belongs to the second command.
  p.host.clear();
  EditActivityDataCommand duration(*p.activity("A1010"), ActivityDataTag{ActivityDataTarget::RemainingDuration},
                                   ActivityData{days(6)}, &p.host);
  expect_exact_undo_redo(p, duration);
  // A new duration is told with 0x39, where the description above used 0x38.
  EXPECT_EQ(p.host.hints.front().first, 0x39);

  // A value of the wrong kind is refused: nothing changes, nothing is told.
  p.host.clear();
  EditActivityDataCommand refused(*p.activity("A1010"), ActivityDataTag{ActivityDataTarget::RemainingDuration},
                                  ActivityData{std::string("six")}, &p.host);
  const std::string before = p.dump();
  EXPECT_FALSE(refused.Do());
  EXPECT_EQ(p.dump(), before);
  EXPECT_TRUE(p.host.hints.empty());
}

} // namespace
} // namespace tvx::app
