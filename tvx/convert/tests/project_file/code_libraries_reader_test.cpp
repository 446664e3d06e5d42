/*
 * Loads storepoints holding cost accounts and activity codes and checks the resulting trees,
 * values and activity assignments. Newer snippets nest cost accounts and refer to them by uuid,
 * while the 0.40 ones list them flat with numeric ids and parent ids, from which the tree has to
 * be built. The tests also pin what happens to damaged input: accounts out of reach of the root
 * are left out, and repeated uuids are replaced while the assignments follow.
 */
#include "storepoint_file_test.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

namespace tvx {
namespace {

using CodeLibrariesReader = testing::StorepointFile;

using tvx::testing::uuid_ending;

TEST_F(CodeLibrariesReader, NestedCostAccounts) {
  Storepoint& storepoint =
      only("<cost_accounts><cost_account uuid=\"00000000-0000-0000-0000-000000000001\" description=\"All\">"
           "<cost_account uuid=\"00000000-0000-0000-0000-000000000002\" description=\"Civil\"/></cost_account>"
           "</cost_accounts><activities><activity id=\"A\" cost_account=\"00000000-0000-0000-0000-000000000002\"/>"
           "</activities>");
  // The outermost cost_account becomes the root of the tree instead of a child of some other root.
  EXPECT_EQ(storepoint.costAccounts().name(), "All");
  ASSERT_EQ(storepoint.costAccounts().children().size(), 1u);
  EXPECT_EQ(storepoint.findActivityById("A")->getCostAccount(), uuid_ending(2));
}

TEST_F(CodeLibrariesReader, NumberedCostAccountsOfOldFilesWithACycleLeftOut) {
  testing::LogCapture log;
  // A parentid of -1 marks the root. Accounts 2 and 3 hang below it and 4 below 2, but 5 and 6
  // name each other as parent, so no path leads to them from the root.
  project_ = load("<dataset name=\"S\" start=\"Mon, 01 Jan 2024 00:00:00\" datadate=\"Mon, 01 Jan 2024 00:00:00\">"
                  "<allcostaccounts><costaccount id=\"1\" parentid=\"-1\" description=\"Root\"/>"
                  "<costaccount id=\"2\" parentid=\"1\" description=\"Two\"/>"
                  "<costaccount id=\"3\" parentid=\"1\" description=\"Three\"/>"
                  "<costaccount id=\"4\" parentid=\"2\" description=\"Four\"/>"
                  "<costaccount id=\"5\" parentid=\"6\"/><costaccount id=\"6\" parentid=\"5\"/></allcostaccounts>"
                  "<activities><activity id=\"A\" duration=\"d1\" remainingDuration=\"d1\" costaccount=\"4\"/>"
                  "<activity id=\"B\" duration=\"d1\" remainingDuration=\"d1\" costaccount=\"-1\"/></activities>"
                  "</dataset>",
                  "0.40");
  ASSERT_EQ(project_->storepoints().size(), 1u);
  const Storepoint& storepoint = *project_->storepoints()[0];
  const CostAccount& root = storepoint.costAccounts();
  EXPECT_EQ(root.name(), "Root");
  ASSERT_EQ(root.children().size(), 2u);
  EXPECT_EQ(root.children()[0].name(), "Two");
  ASSERT_EQ(root.children()[0].children().size(), 1u);
  // Account 4 is found by position, first child of the first child, since the file gives it a
  // number and no uuid to compare with.
  EXPECT_EQ(storepoint.findActivityById("A")->getCostAccount(), root.children()[0].children()[0].uuid());
  // On an activity, -1 means the root account.
  EXPECT_EQ(storepoint.findActivityById("B")->getCostAccount(), root.uuid());
  EXPECT_TRUE(log.contains(LogLevel::error, "2 cost accounts are not below the root account, or too deep, and were left out"));
}

TEST_F(CodeLibrariesReader, NumberedCostAccountsNestedTooDeepAreLeftOut) {
  // Builds one long chain in which account n is the child of n - 1, so the depth grows with each
  // of the 5000 accounts.
  std::string accounts = "<costaccount id=\"0\" parentid=\"-1\"/>";
  for (int id = 1; id <= 5000; ++id) {
    accounts += "<costaccount id=\"" + std::to_string(id) + "\" parentid=\"" + std::to_string(id - 1) + "\"/>";
  }
  project_ = load("<dataset name=\"S\" start=\"Mon, 01 Jan 2024 00:00:00\" datadate=\"Mon, 01 Jan 2024 00:00:00\">"
                  "<allcostaccounts>" + accounts + "</allcostaccounts></dataset>",
                  "0.40");
  ASSERT_EQ(project_->storepoints().size(), 1u);
  // The chain is cut and not refused as a whole: 200 descendants stay and the storepoint still
  // loads.
  EXPECT_EQ(project_->storepoints()[0]->costAccounts().descendants().size(), 200u);
}

TEST_F(CodeLibrariesReader, MissingCostAccountsKeepTheDefaultTree) {
  testing::LogCapture log;
  // Absent cost accounts are no error, so the load still reports full success.
  project_ = load(storepoint("", ""));
  EXPECT_EQ(project_->storepoints().size(), 1u);
  EXPECT_TRUE(log.contains(LogLevel::info, "All sections loaded successfully"));
}

TEST_F(CodeLibrariesReader, CodesValuesAndAssignmentsWithRenumberedUuids) {
  testing::LogCapture log;
  // Three elements share the uuid ending in c1: the code Area, its value North and the code Phase.
  // Area comes first and keeps it, so the other two must get new ones.
  Storepoint& storepoint = only(
      "<activity_codes><code name=\"Area\" uuid=\"00000000-0000-0000-0000-0000000000c1\" "
      "none_uuid=\"00000000-0000-0000-0000-0000000000c0\">"
      "<value name=\"North\" uuid=\"00000000-0000-0000-0000-0000000000c1\" color=\"rgb(255, 0, 0)\"/>"
      "<value name=\"&lt;none&gt;\" uuid=\"00000000-0000-0000-0000-0000000000d9\"/>"
      "<value name=\"South\" uuid=\"00000000-0000-0000-0000-0000000000d2\"/></code>"
      "<actcode code=\"Phase\" uuid=\"00000000-0000-0000-0000-0000000000c1\"><value code=\"One\"/></actcode>"
      "</activity_codes><activities>"
      "<activity id=\"A\"><codes><code code_uuid=\"00000000-0000-0000-0000-0000000000c1\" "
      "value_uuid=\"00000000-0000-0000-0000-0000000000c1\"/></codes></activity>"
      "<activity id=\"B\"><codes><c code=\"Area\" value=\"South\"/><c code=\"Phase\" value=\"&lt;none&gt;\"/>"
      "</codes></activity>"
      "<activity id=\"C\"><codes><c code=\"Area\" value=\"&lt;unassigned&gt;\"/></codes></activity></activities>");
  // Both element names, code and actcode, yield a code, and the name may stand in either a name or
  // a code attribute.
  ASSERT_EQ(storepoint.activityCodes().size(), 2u);
  const ActivityCode& area = storepoint.activityCodes()[0];
  const ActivityCode& phase = storepoint.activityCodes()[1];
  EXPECT_EQ(area.uuid(), uuid_ending(0xc1));
  EXPECT_NE(phase.uuid(), uuid_ending(0xc1));
  // North and South remain; the value named none in angle brackets is not kept among the ordinary
  // values.
  ASSERT_EQ(area.values().size(), 2u);
  const boost::uuids::uuid north = area.values()[0].uuid();
  EXPECT_NE(north, uuid_ending(0xc1));
  EXPECT_TRUE(area.values()[0].color().has_value());
  const auto& a = storepoint.findActivityById("A")->getUuid();
  const auto& b = storepoint.findActivityById("B")->getUuid();
  // Activity A still refers to North by c1, so the assignment has to be carried over to the new
  // uuid.
  EXPECT_TRUE(storepoint.hasCodeValue(a, area.uuid(), north));
  // Activity B names its code and value in plain text, and both are looked up by name.
  EXPECT_TRUE(storepoint.hasCodeValue(b, area.uuid(), uuid_ending(0xd2)));
  // The none name resolves to the code's own noneUuid, which is a real assignment, unlike the
  // unassigned name of activity C, which stores nothing.
  EXPECT_TRUE(storepoint.hasCodeValue(b, phase.uuid(), phase.noneUuid()));
  EXPECT_FALSE(storepoint.hasCode(storepoint.findActivityById("C")->getUuid(), area.uuid()));
  bool renumbered_logged = false;
  for (const std::string& text : log.texts(LogLevel::warning)) {
    // A match at position 0 makes this a prefix test, so the rest of the message is left open.
    renumbered_logged |= text.rfind("Duplicate activity code value uuid found 00000000-0000-0000-0000-0000000000c1 "
                                    "for code with name 'Area'",
                                    0) == 0;
  }
  EXPECT_TRUE(renumbered_logged);
}

} // namespace
} // namespace tvx
