/*
 * Exercises the commands that create, delete, change and bulk-edit relationships, plus the
 * gathering step that turns a wanted list of predecessors or successors into changes. Gathering
 * compares that list with the links in the project, and EditRelationshipsCommand applies the
 * result. Records of activities are looked up when a command runs, so stale ones are skipped and
 * logged. The host collects the hints and message boxes that the tests compare. Many cases go
 * through a helper that does, undoes and redoes the command, which leaves it applied for the
 * checks that follow.
 */
#include "tvx/app/commands/edit_relationships_command.hpp"
#include "tvx/app/commands/relationship_create_command.hpp"
#include "tvx/app/commands/relationship_delete_command.hpp"
#include "tvx/app/commands/relationship_manip_command.hpp"
#include "tvx/app/commands/relationship_gathering.hpp"

#include "command_test_project.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace tvx::app {
namespace {

using testing::CommandTestProject;
using tvx::testing::days;
using tvx::testing::FF;
using tvx::testing::FS;
using tvx::testing::SF;
using tvx::testing::SS;

using LinkHints = std::vector<std::pair<std::int32_t, std::string>>;
using LinkMessages = std::vector<std::pair<std::string, std::string>>;

// Builds a relationship value between two activities of the fixture without adding it to the
// storepoint. The lag counts in days.
Relationship link_of(const CommandTestProject& p, const char* from, const char* to, RelationshipType type,
                     int lag = 0) {
  return Relationship(p.activity(from), p.activity(to), type, days(lag), false);
}

// Matches on both ends and the type but not on the lag; a test that cares about the lag has to
// fetch the relationship and read it.
bool has_link(const CommandTestProject& p, const char* from, const char* to, RelationshipType type) {
  return p.storepoint->hasRelationship(p.activity(from), p.activity(to), type);
}

const char* const loop_text =
    "The specified relationship would create a loop in the schedule which makes scheduling impossible";

TEST(RelationshipCreateCommand, CreatesUndoesAndRedoes) {
  CommandTestProject p;
  RelationshipCreateCommand command({link_of(p, "A1010", "A1070", FS, 3)}, &p.host, true);
  EXPECT_EQ(command.GetName(), "New Relationship");
  // Do, Undo and Do again account for the three hints and three modifications below, and the link
  // is present afterwards because the last step was a Do.
  expect_exact_undo_redo(p, command);
  EXPECT_TRUE(has_link(p, "A1010", "A1070", FS));
  const LinkHints hints = {{0x39, "relationship create command do"},
                           {0x39, "relationship create command undo"},
                           {0x39, "relationship create command do"}};
  EXPECT_EQ(p.host.hints, hints);
  EXPECT_EQ(p.host.modified, 3);
  EXPECT_TRUE(p.host.messages.empty());
}

TEST(RelationshipCreateCommand, RefusalsAndTheirBoxes) {
  // reportRefusals governs the box for a loop: with false, that row expects none. The rules about
  // the ends of flags and milestones show their box regardless, as the last two rows do with
  // false.
  struct Row {
    const char* name;
    const char* from;
    const char* to;
    RelationshipType type;
    bool reportRefusals;
    LinkMessages messages;
  };
  const Row rows[] = {
      {"loop, reported", "A1020", "A1000", FS, true, {{"Could not create relationship", loop_text}}},
      {"loop, through Link", "A1020", "A1000", FS, false, {}},
      {"duplicate, reported",
       "A1000",
       "A1010",
       FS,
       true,
       {{"Could not create relationship", "The specified relationship already exists"}}},
      {"self, shown as a loop", "A1000", "A1000", FS, true, {{"Could not create relationship", loop_text}}},
      {"start milestone finish",
       "A1000",
       "M1030",
       SF,
       true,
       {{"Cannot Create Relationship",
         "Activity M1030 is a Start Milestone and may not have its finish relate to anything."}}},
      {"flag predecessor, always shown",
       "FL1060",
       "A1070",
       FS,
       false,
       {{"Cannot Create Relationship", "Activity FL1060 is a flag activity and may not have successors."}}},
      {"finish milestone start",
       "A1000",
       "F1040",
       SS,
       false,
       {{"Cannot Create Relationship",
         "Activity F1040 is a Finish Milestone and may not have its start relate to anything."}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CommandTestProject p;
    const std::string before = p.dump();
    wxCommandProcessor processor;
    // The processor owns a submitted command and deletes it when Do returns false, so the refused
    // command neither leaks nor enters the history.
    EXPECT_FALSE(processor.Submit(
        new RelationshipCreateCommand({link_of(p, row.from, row.to, row.type)}, &p.host, row.reportRefusals)));
    EXPECT_TRUE(processor.GetCommands().IsEmpty());
    EXPECT_EQ(p.dump(), before);
    EXPECT_EQ(p.host.messages, row.messages);
    EXPECT_TRUE(p.host.hints.empty());
  }
}

TEST(RelationshipCreateCommand, HammockPredecessorIsTurnedRound) {
  CommandTestProject p;
  // A hammock does not stay the predecessor: the link is rebuilt with its ends swapped, and type
  // and lag are not carried over. H1050 to A1070 as SF with 4 days becomes A1070 to H1050 as FS
  // with 0 days. The command keeps the turned record, so its relationships() differs from what was
  // passed in.
  RelationshipCreateCommand command({link_of(p, "H1050", "A1070", SF, 4)}, &p.host, true);
  expect_exact_undo_redo(p, command);
  ASSERT_EQ(command.relationships().size(), 1u);
  EXPECT_EQ(relationship_ref_text(command.relationships()[0]), "A1070 =FS+0 days> H1050");
  EXPECT_TRUE(has_link(p, "A1070", "H1050", FS));
  EXPECT_FALSE(has_link(p, "H1050", "A1070", SF));
}

TEST(RelationshipCreateCommand, TurnedRelationshipPassesTheEndRulesToo) {
  CommandTestProject p;
  p.activity("A1070")->setType(ActivityType::StartFlag);
  const std::string before = p.dump();
  // The request names A1070 as the successor, but turning makes it the predecessor, and a flag may
  // not have successors. Checking the ends before the turn alone would miss that.
  RelationshipCreateCommand command({link_of(p, "H1050", "A1070", FS)}, &p.host, false);
  EXPECT_FALSE(command.Do());
  EXPECT_EQ(p.dump(), before);
  const LinkMessages messages = {
      {"Cannot Create Relationship", "Activity A1070 is a flag activity and may not have successors."}};
  EXPECT_EQ(p.host.messages, messages);
}

TEST(RelationshipCreateCommand, KeepsOnlyTheCreated) {
  CommandTestProject p;
  // The middle record duplicates a link of the fixture, so Do creates two of the three and narrows
  // the command to those. If it kept the third, Undo would delete a link that Do never made.
  RelationshipCreateCommand command(
      {link_of(p, "A1000", "A1070", FS), link_of(p, "A1000", "A1010", FS), link_of(p, "A1070", "A1020", SS, 1)},
      &p.host, true);
  EXPECT_EQ(command.GetName(), "New Relationships");
  expect_exact_undo_redo(p, command);
  EXPECT_EQ(relationship_refs_text(command.relationships()), "A1000 =FS+0 days> A1070, A1070 =SS+1 day> A1020");
  EXPECT_EQ(command.GetName(), "New Relationships");
  // The duplicate's box on the first Do only: Redo acts on the kept two.
  const LinkMessages messages = {{"Could not create relationship", "The specified relationship already exists"}};
  EXPECT_EQ(p.host.messages, messages);
  // The original link survives Undo.
  ASSERT_TRUE(command.Undo());
  EXPECT_TRUE(has_link(p, "A1000", "A1010", FS));
}

TEST(RelationshipCreateCommand, RecordOfADeletedActivityIsDropped) {
  CommandTestProject p;
  // Has an ID and a UUID but is never added to the storepoint, so looking it up there fails as it
  // would for an activity deleted after the command was built.
  Activity ghost("X9000", testing::command_test_uuid(90), p.storepoint);
  tvx::testing::LogCapture log;
  RelationshipCreateCommand command(
      {Relationship(&ghost, p.activity("A1070"), FS, days(0), false), link_of(p, "A1000", "A1070", FS)}, &p.host,
      true);
  expect_exact_undo_redo(p, command);
  EXPECT_TRUE(log.contains(LogLevel::info, "New data could not be thawed. Skipping X9000 =FS+0 days> A1070."));
  EXPECT_TRUE(log.contains(LogLevel::error, "New data could not be thawed in RelationshipCreateCommand"));
  EXPECT_EQ(command.relationships().size(), 1u);
  EXPECT_TRUE(p.host.messages.empty());
}

TEST(RelationshipCommands, StorepointGone) {
  CommandTestProject p;
  RelationshipCreateCommand create({link_of(p, "A1000", "A1070", FS)}, &p.host, true);
  RelationshipDeleteCommand remove({link_of(p, "A1000", "A1010", FS, 2)}, &p.host);
  EditRelationshipsCommand edit({}, &p.host);
  const std::string before = p.dump();
  // The commands were built while the project was present, so the failure comes at Do and Undo:
  // they reach the storepoint through the host when they run. The project object itself stays
  // alive, which is why its dump can be compared at the end.
  p.host.project_ = nullptr;
  tvx::testing::LogCapture log;
  struct Row {
    wxCommand* command;
    const char* doText;
    const char* undoText;
  };
  // The error texts differ between Do and Undo, and the create command's Do text lacks the
  // trailing word that the other two have.
  const Row rows[] = {
      {&create, "Could not thaw necessary storepoint in RelationshipCreateCommand",
       "Could not thaw necessary storepoint in RelationshipCreateCommand undo"},
      {&remove, "Could not thaw necessary storepoint in RelationshipDeleteCommand do",
       "Could not thaw necessary storepoint in RelationshipDeleteCommand undo"},
      {&edit, "Could not thaw necessary storepoint in EditRelationshipsCommand do",
       "Could not thaw necessary storepoint in EditRelationshipsCommand undo"},
  };
  for (const Row& row : rows) {
    EXPECT_FALSE(row.command->Do());
    EXPECT_FALSE(row.command->Undo());
    EXPECT_TRUE(log.contains(LogLevel::info, "Could not thaw necessary storepoint in " +
                                                 row.command->GetName().utf8_string()));
    EXPECT_TRUE(log.contains(LogLevel::error, row.doText));
    EXPECT_TRUE(log.contains(LogLevel::error, row.undoText));
  }
  p.host.project_ = &p.project;
  EXPECT_EQ(p.dump(), before);
  EXPECT_TRUE(p.host.hints.empty());
}

TEST(RelationshipDeleteCommand, DeletesAndRestoresTheLag) {
  CommandTestProject p;
  RelationshipDeleteCommand one({link_of(p, "A1000", "A1010", FS, 2)}, &p.host);
  EXPECT_EQ(one.GetName(), "Delete Relationship");
  expect_exact_undo_redo(p, one);
  EXPECT_FALSE(has_link(p, "A1000", "A1010", FS));
  // The helper leaves the link deleted, so this further Undo brings it back and accounts for the
  // fourth hint. The lag of 2 days must return with it.
  ASSERT_TRUE(one.Undo());
  ASSERT_TRUE(p.storepoint->findRelationship(p.activity("A1000"), p.activity("A1010"), FS));
  EXPECT_EQ(p.storepoint->findRelationship(p.activity("A1000"), p.activity("A1010"), FS)->lag(), days(2));
  const LinkHints hints = {{0x39, "relationship delete command do"},
                           {0x39, "relationship delete command undo"},
                           {0x39, "relationship delete command do"},
                           {0x39, "relationship delete command undo"}};
  EXPECT_EQ(p.host.hints, hints);

  RelationshipDeleteCommand two({link_of(p, "A1010", "A1020", SS), link_of(p, "A1020", "F1040", FF, 1)}, &p.host);
  EXPECT_EQ(two.GetName(), "Delete Relationships");
  expect_exact_undo_redo(p, two);
}

TEST(RelationshipDeleteCommand, SameRelationshipTwice) {
  CommandTestProject p;
  // The second record finds its link already gone. Undo must still restore a single link for the
  // state to match the one before Do.
  RelationshipDeleteCommand command({link_of(p, "A1010", "A1020", SS), link_of(p, "A1010", "A1020", SS)}, &p.host);
  expect_exact_undo_redo(p, command);
}

TEST(RelationshipDeleteCommand, WithoutAView) {
  CommandTestProject p;
  tvx::testing::LogCapture log;
  // With no host there is no way to the storepoint, so both directions return false and the link
  // stays.
  RelationshipDeleteCommand command({link_of(p, "A1010", "A1020", SS)}, nullptr);
  EXPECT_FALSE(command.Do());
  EXPECT_FALSE(command.Undo());
  EXPECT_TRUE(has_link(p, "A1010", "A1020", SS));
}

TEST(RelationshipManipCommand, ChangesOneRelationship) {
  CommandTestProject p;
  // The old relationship comes first, its replacement second. Ends and type are the same, so this
  // changes the lag alone, from 2 days to 5.
  RelationshipManipCommand lag(link_of(p, "A1000", "A1010", FS, 2), link_of(p, "A1000", "A1010", FS, 5), &p.host);
  EXPECT_EQ(lag.GetName(), "Change Relationship");
  expect_exact_undo_redo(p, lag);
  EXPECT_EQ(p.storepoint->findRelationship(p.activity("A1000"), p.activity("A1010"), FS)->lag(), days(5));
  EXPECT_EQ(p.host.hints.front(),
            (std::pair<std::int32_t, std::string>{0x39, "relationship manipulation command do"}));

  // Out of a start milestone: FS refused with the box, SF passes.
  const std::string before = p.dump();
  p.host.clear();
  RelationshipManipCommand refused(link_of(p, "M1030", "A1000", SS), link_of(p, "M1030", "A1000", FS), &p.host);
  EXPECT_FALSE(refused.Do());
  EXPECT_EQ(p.dump(), before);
  const LinkMessages messages = {
      {"Cannot create relationship",
       "Activity M1030 is a Start Milestone and may not have its finish relate to anything."}};
  EXPECT_EQ(p.host.messages, messages);
  // SF leaves from the milestone's start, the end it may relate by, whereas FS would leave from
  // its finish.
  RelationshipManipCommand passes(link_of(p, "M1030", "A1000", SS), link_of(p, "M1030", "A1000", SF), &p.host);
  expect_exact_undo_redo(p, passes);
}

TEST(RelationshipManipCommand, UndoKeepsARelationshipDoDidNotCreate) {
  CommandTestProject p;
  ASSERT_EQ(p.storepoint->createRelationship(link_of(p, "A1010", "A1020", FS), true), 4);
  const std::string before = p.dump();
  // SS into FS, which exists already: the creation is refused.
  RelationshipManipCommand command(link_of(p, "A1010", "A1020", SS), link_of(p, "A1010", "A1020", FS), &p.host);
  // Do removes SS and returns true even though FS cannot be created. Undo has to remember that
  // refusal: it puts SS back and leaves FS, since deleting FS would lose a link that was there
  // before Do.
  ASSERT_TRUE(command.Do());
  EXPECT_FALSE(has_link(p, "A1010", "A1020", SS));
  ASSERT_TRUE(command.Undo());
  EXPECT_EQ(p.dump(), before);
}

TEST(BulkRelationshipManipCommand, ReplacementsAndDeletions) {
  CommandTestProject p;
  // A pair holds the old relationship first and the new one second, the reverse of
  // RelationshipChange. The first pair shortens a lag from 2 days to 1, the second turns SS into
  // FF with 2 days, and the last list holds plain deletions.
  BulkRelationshipManipCommand command(
      &p.host, p.storepoint,
      {{link_of(p, "A1000", "A1010", FS, 2), link_of(p, "A1000", "A1010", FS, 1)},
       {link_of(p, "A1010", "A1020", SS), link_of(p, "A1010", "A1020", FF, 2)}},
      {link_of(p, "A1020", "F1040", FF, 1)});
  EXPECT_EQ(command.GetName(), "Change Relationships");
  expect_exact_undo_redo(p, command);
  EXPECT_FALSE(has_link(p, "A1020", "F1040", FF));
  EXPECT_TRUE(has_link(p, "A1010", "A1020", FF));
  const LinkHints hints = {{0x39, "bulk relationship manipulation command do"},
                           {0x39, "bulk relationship manipulation command undo"},
                           {0x39, "bulk relationship manipulation command do"}};
  EXPECT_EQ(p.host.hints, hints);
}

TEST(BulkRelationshipManipCommand, ChainedReplacementsUnwind) {
  CommandTestProject p;
  // R1 to R2, then R2 to R3: Undo must end with R1 alone.
  BulkRelationshipManipCommand command(
      &p.host, p.storepoint,
      {{link_of(p, "A1010", "A1020", SS), link_of(p, "A1010", "A1020", FS)},
       {link_of(p, "A1010", "A1020", FS), link_of(p, "A1010", "A1020", FF)}},
      {});
  // Do goes from SS to FS to FF, so Undo has to take the pairs from last to first: FF back to FS,
  // then FS back to SS. Starting with the first pair, it would find no FS to remove, restore SS,
  // and then put FS back beside it.
  expect_exact_undo_redo(p, command);
  EXPECT_TRUE(has_link(p, "A1010", "A1020", FF));
  EXPECT_FALSE(has_link(p, "A1010", "A1020", FS));
}

TEST(BulkRelationshipManipCommand, OnlyDeletionsAndNoStorepoint) {
  CommandTestProject p;
  BulkRelationshipManipCommand deletions(&p.host, p.storepoint, {},
                                         {link_of(p, "A1010", "A1020", SS), link_of(p, "A1000", "H1050", FS)});
  expect_exact_undo_redo(p, deletions);
  tvx::testing::LogCapture log;
  // This command is handed its storepoint directly, so a null one makes Do fail although the host
  // is present.
  BulkRelationshipManipCommand none(&p.host, nullptr, {}, {link_of(p, "A1010", "A1020", SS)});
  EXPECT_FALSE(none.Do());
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not thaw necessary storepoint in BulkRelationshipManipCommand do"));
}

using WantedLinks = std::vector<std::tuple<const char*, RelationshipType, int>>;

// The changes gathered for the targets (by ID) and the wanted predecessors.
std::vector<RelationshipChange> gathered_for(const CommandTestProject& p, const std::vector<const char*>& ids,
                                             const WantedLinks& entries) {
  // Targets and wanted entries keep the order given, duplicates included; the row where the first
  // of two entries wins depends on that.
  std::vector<Activity*> targets;
  for (const char* id : ids) {
    targets.push_back(p.activity(id));
  }
  std::vector<Predecessor> wanted;
  for (const auto& [id, type, lag] : entries) {
    wanted.push_back(Predecessor{p.activity(id), type, days(lag), false});
  }
  return gather_predecessor_relationships(targets, wanted);
}

TEST(RelationshipGathering, Predecessors) {
  struct Row {
    const char* name;
    std::vector<const char*> targets;
    WantedLinks wanted;
    const char* changes;
  };
  // Ends and type identify a link, so a new lag is one change with both halves, while a new type
  // is an addition followed by a deletion. In the coerced row, the FS wanted into the finish
  // milestone F1040 is treated as FF, which equals its existing FF link of 1 day from A1020, so
  // nothing changes.
  const Row rows[] = {
      {"equal list", {"A1010"}, {{"A1000", FS, 2}}, ""},
      {"lag only", {"A1010"}, {{"A1000", FS, 3}}, "[from A1000 =FS+2 days> A1010 to A1000 =FS+3 days> A1010]"},
      {"type only",
       {"A1010"},
       {{"A1000", SS, 2}},
       "[from empty to A1000 =SS+2 days> A1010], [from A1000 =FS+2 days> A1010 to empty]"},
      {"emptied list", {"A1020"}, {}, "[from A1010 =SS+0 days> A1020 to empty]"},
      {"self entry", {"A1010"}, {{"A1010", FS, 0}, {"A1000", FS, 2}}, ""},
      {"two targets",
       {"A1010", "A1020"},
       {{"A1000", FS, 2}},
       "[from empty to A1000 =FS+2 days> A1020], [from A1010 =SS+0 days> A1020 to empty]"},
      {"duplicate entry: the first wins", {"A1010"}, {{"A1000", FS, 2}, {"A1000", FS, 5}}, ""},
      {"coerced type matches", {"F1040"}, {{"A1020", FS, 1}}, ""},
      {"addition", {"A1070"}, {{"A1000", FF, 1}}, "[from empty to A1000 =FF+1 day> A1070]"},
  };
  // One project serves the rows, because gathering computes changes without applying them.
  CommandTestProject p;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(relationship_changes_text(gathered_for(p, row.targets, row.wanted)), row.changes);
  }
}

TEST(RelationshipGathering, Successors) {
  CommandTestProject p;
  // A1000 leads to A1010 with FS+2 and to H1050 with FS+0. The wanted list keeps the first, adds
  // A1070 and leaves out H1050, so one addition and one deletion come out.
  std::vector<Activity*> targets = {p.activity("A1000")};
  const std::vector<Successor> wanted = {Successor{p.activity("A1010"), FS, days(2), false},
                                         Successor{p.activity("A1070"), SS, days(0), false}};
  EXPECT_EQ(relationship_changes_text(gather_successor_relationships(targets, wanted)),
            "[from empty to A1000 =SS+0 days> A1070], [from A1000 =FS+0 days> H1050 to empty]");
}

TEST(EditRelationshipsCommand, AppliesGatheredChanges) {
  struct Row {
    const char* name;
    std::vector<const char*> targets;
    WantedLinks wanted;
    const char* commandName;
  };
  // The name counts changes, not targets, and keeps the plural for 1. With three targets, A1010
  // already matches, A1020 needs an addition and a deletion, and A1070 an addition, which makes 3.
  // Listing A1020 twice doubles its two changes to 4, and Undo must still restore the old link
  // just once.
  const Row rows[] = {
      {"lag only", {"A1010"}, {{"A1000", FS, 3}}, "1 Changed Relationships"},
      {"type only", {"A1010"}, {{"A1000", SS, 2}}, "2 Changed Relationships"},
      {"emptied list", {"A1020"}, {}, "1 Changed Relationships"},
      {"two targets", {"A1010", "A1020", "A1070"}, {{"A1000", FS, 2}}, "3 Changed Relationships"},
      {"target listed twice", {"A1020", "A1020"}, {{"A1000", FS, 4}}, "4 Changed Relationships"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CommandTestProject p;
    EditRelationshipsCommand command(gathered_for(p, row.targets, row.wanted), &p.host);
    EXPECT_EQ(command.GetName(), row.commandName);
    expect_exact_undo_redo(p, command);
    // 0x79 is the 0x39 of the other commands with the scroll bit 0x40 added.
    EXPECT_EQ(p.host.hints.front(), (std::pair<std::int32_t, std::string>{0x79, "edit relationships command"}));
    EXPECT_EQ(p.host.hints[1], (std::pair<std::int32_t, std::string>{0x79, "edit relationships command undo"}));
  }
}

TEST(EditRelationshipsCommand, NoChangesStillEntersTheHistory) {
  CommandTestProject p;
  const std::string before = p.dump();
  wxCommandProcessor processor;
  // The processor takes ownership at Submit. With nothing to change, Do still returns true, which
  // is what puts the command into the history, and it sends its hint.
  auto* command = new EditRelationshipsCommand({}, &p.host);
  EXPECT_EQ(command->GetName(), "0 Changed Relationships");
  EXPECT_TRUE(processor.Submit(command));
  EXPECT_EQ(processor.GetCommands().GetCount(), 1u);
  EXPECT_EQ(p.dump(), before);
  EXPECT_EQ(p.host.hints.size(), 1u);
}

TEST(EditRelationshipsCommand, UndoDeletesOnlyWhatDoCreated) {
  CommandTestProject p;
  const std::string before = p.dump();
  // An addition of a relationship that exists already (with another lag):
  // the storepoint refuses it, so Undo must leave the original.
  std::vector<RelationshipChange> changes = {
      {RelationshipRef(link_of(p, "A1000", "A1010", FS, 5)), std::nullopt}};
  // In a RelationshipChange the first half is the new relationship and the second the old; an
  // empty old half means an addition. FS with 5 days is refused because the link with 2 days
  // exists, yet Do returns true, so Undo cannot infer from success that something was created.
  EditRelationshipsCommand command(std::move(changes), &p.host);
  EXPECT_TRUE(command.Do());
  EXPECT_EQ(p.dump(), before);
  EXPECT_TRUE(command.Undo());
  EXPECT_EQ(p.dump(), before);
}

TEST(EditRelationshipsCommand, StaleRecordsAreSkipped) {
  CommandTestProject p;
  Activity ghost("X9000", testing::command_test_uuid(90), p.storepoint);
  // The first change has a stale new record and a valid old one, the second is a deletion whose
  // record is stale, and the third is a valid addition that must go through despite the other two.
  std::vector<RelationshipChange> changes = {
      {RelationshipRef(Relationship(&ghost, p.activity("A1070"), FS, days(0), false)),
       RelationshipRef(link_of(p, "A1010", "A1020", SS))},
      {std::nullopt, RelationshipRef(Relationship(p.activity("A1070"), &ghost, FS, days(1), false))},
      {RelationshipRef(link_of(p, "A1000", "A1070", FS)), std::nullopt}};
  tvx::testing::LogCapture log;
  EditRelationshipsCommand command(std::move(changes), &p.host);
  expect_exact_undo_redo(p, command);
  // The first change is skipped whole: its old half stays.
  EXPECT_TRUE(has_link(p, "A1010", "A1020", SS));
  EXPECT_TRUE(has_link(p, "A1000", "A1070", FS));
  EXPECT_TRUE(log.contains(LogLevel::info, "New data could not be thawed. Skipping X9000 =FS+0 days> A1070."));
  EXPECT_TRUE(log.contains(LogLevel::error, "New data could not be thawed in RelationshipsEditCommand"));
  EXPECT_TRUE(log.contains(LogLevel::info, "Old data could not be thawed. Skipping A1070 =FS+1 day> X9000."));
  EXPECT_TRUE(log.contains(LogLevel::error, "Old data could not be thawed in EditRelationshipsCommand"));
  // Undo looks the old records up again and logs the failure under a text of its own.
  EXPECT_TRUE(log.contains(LogLevel::error, "Old data could not be thawed in EditRelationshipsCommand undo"));
}

} // namespace
} // namespace tvx::app
