/*
 * Exercises the command that adds one activity together with links, code assignments and, if
 * asked, a line in a network layout. The new activity is built outside the storepoint and links
 * name it by UUID and ID, because it exists there only after Do. The tests cover hints, links that
 * are reversed or refused, the wording of the type rules, and a taken ID that stops the command
 * before it changes anything.
 */
#include "tvx/app/commands/create_related_activity_command.hpp"

#include "command_test_project.hpp"

#include "tvx/core/layout/network_layout.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::app {
namespace {

using testing::CommandTestProject;
using tvx::testing::days;

RelationshipRef related_ref(const CommandTestProject& p, const char* from, const char* to, RelationshipType type,
                            int lag = 0) {
  return RelationshipRef(Relationship(p.activity(from), p.activity(to), type, days(lag), false));
}

// The new activity is not stored yet, so the reference is filled in by hand from its UUID and ID
// instead of from a relationship between stored activities. The lag keeps its default.
RelationshipRef related_to_new(const CommandTestProject& p, const char* from, const Activity& fresh,
                               RelationshipType type) {
  RelationshipRef ref;
  ref.predecessorUuid = p.activity(from)->getUuid();
  ref.predecessorId = from;
  ref.successorUuid = fresh.getUuid();
  ref.successorId = fresh.getId();
  ref.type = type;
  return ref;
}

TEST(CreateRelatedActivityCommand, Unrelated) {
  CommandTestProject p;
  Activity fresh("A1080", testing::command_test_uuid(80), p.storepoint);
  CodeAssignmentMap codes{{p.phase, p.design}};
  CreateRelatedActivityCommand command(fresh, {}, codes, &p.host);
  EXPECT_EQ(command.GetName(), "Create Related Activity");
  expect_exact_undo_redo(p, command);
  EXPECT_EQ(p.storepoint->getAssignedValue(fresh.getUuid(), p.phase), p.design);
  // Each step sends two hints, so the shared hint check, which expects one, does not fit. Within a
  // pair the second value adds bit 0x01, and Do carries bit 0x40 on top of what Undo sends: 0x38 +
  // 0x40 = 0x78.
  const std::vector<std::pair<std::int32_t, std::string>> hints = {
      {0x78, "create related activity command do"},   {0x79, "create related activity command do"},
      {0x38, "create related activity command undo"}, {0x39, "create related activity command undo"},
      {0x78, "create related activity command do"},   {0x79, "create related activity command do"}};
  EXPECT_EQ(p.host.hints, hints);
}

TEST(CreateRelatedActivityCommand, TypeRulesHammockReversalAndRefusals) {
  CommandTestProject p;
  Activity fresh("A1080", testing::command_test_uuid(80), p.storepoint);
  const std::vector<RelationshipRef> relationships = {
      related_to_new(p, "A1000", fresh, tvx::testing::FS),   // created
      related_to_new(p, "FL1060", fresh, tvx::testing::FS),  // flag predecessor: the message
      related_to_new(p, "H1050", fresh, tvx::testing::SF),   // reversed: A1080 =FS+0> H1050
      related_to_new(p, "A1000", fresh, tvx::testing::FS),   // duplicate: refused, dropped
  };
  CreateRelatedActivityCommand command(fresh, relationships, {}, &p.host,
                                       NetworkLinePlacement{p.network->getUuid(), 8});
  // With a network line given, the command goes by a different name than in the test without one.
  EXPECT_EQ(command.GetName(), "Create Activity");
  const std::string after = expect_exact_undo_redo(p, command);
  // Fatal, because the next check indexes the list. The helper has run Do twice by now, so a
  // message repeated on Redo would make the size 2.
  ASSERT_EQ(p.host.messages.size(), 1u);  // the first Do only
  EXPECT_EQ(p.host.messages[0],
            (std::pair<std::string, std::string>{"Cannot create relationship",
                                                 "Activity FL1060 is a flag activity and may not have successors"}));
  // Four references went in. The count is read after the Redo, which must not drop or add any
  // further ones.
  EXPECT_EQ(command.relationships().size(), 3u);
  const Activity* created = p.activity("A1080");
  ASSERT_NE(created, nullptr);
  // The reference ran from the start of H1050 to the finish of A1080. Swapping the direction while
  // keeping both ends turns SF into FS, now from A1080 to H1050.
  EXPECT_TRUE(p.storepoint->hasRelationship(created, p.activity("H1050"), tvx::testing::FS));
  EXPECT_TRUE(p.storepoint->hasRelationship(p.activity("A1000"), created, tvx::testing::FS));
  EXPECT_EQ(p.network->activityLine(created->getUuid()), 8);
  EXPECT_EQ(p.network->getHighestLine(), 8);
}

TEST(CreateRelatedActivityCommand, TypeMessages) {
  CommandTestProject p;
  struct Row {
    const char* from;
    const char* to;
    RelationshipType type;
    const char* message;
  };
  // The first letter of the type picks the end used on the predecessor, the second the end on the
  // successor. FS from M1030 uses the finish of a start milestone and is refused; FF into M1030
  // uses that same finish from the other side.
  const Row rows[] = {
      {"M1030", "A1000", tvx::testing::FS,
       "Activity M1030 is a Start Milestone and may not have its finish relate to anything."},
      {"A1000", "M1030", tvx::testing::FF,
       "Activity M1030 is a Start Milestone and may not have its finish relate to anything."},
      {"F1040", "A1000", tvx::testing::SS,
       "Activity F1040 is a Finish Milestone and may not have its start relate to anything."},
      {"A1000", "F1040", tvx::testing::FS,
       "Activity F1040 is a Finish Milestone and may not have its start relate to anything."},
      {"A1000", "FL1060", tvx::testing::FS,
       "Activity FL1060 is a Finish Flag and may not have its start relate to anything."},
      {"A1000", "A1010", tvx::testing::SF, ""},
  };
  for (const Row& row : rows) {
    const auto message = related_activity_type_message(*p.activity(row.from), *p.activity(row.to), row.type);
    // No message is read as an empty string, so the row between two tasks expects "".
    EXPECT_EQ(message.value_or(""), row.message) << row.from << " to " << row.to;
  }
}

TEST(CreateRelatedActivityCommand, TakenIdIsNoCommand) {
  CommandTestProject p;
  // The UUID is new and only the ID clashes. The link between A1010 and A1020 would be possible by
  // itself, so the equal dump shows that it is not created either.
  Activity taken("A1000", testing::command_test_uuid(80), p.storepoint);
  CreateRelatedActivityCommand command(taken, {related_ref(p, "A1010", "A1020", tvx::testing::FS)}, {}, &p.host);
  const std::string before = p.dump();
  EXPECT_FALSE(command.Do());
  EXPECT_EQ(p.dump(), before);
  // Undo after a refused Do has nothing to take back: it reports false and must not remove the
  // existing A1000.
  EXPECT_FALSE(command.Undo());
  EXPECT_EQ(p.dump(), before);
}

} // namespace
} // namespace tvx::app
