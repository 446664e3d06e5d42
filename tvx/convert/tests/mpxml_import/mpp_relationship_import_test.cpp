/*
 * Runs the relationship step of the Microsoft Project import on hand-built models and checks which
 * links reach the storepoint, with what type and lag, and what is logged for the refused ones.
 * Calendars and tasks go in first, because the task import fills the map from a task's unique ID
 * to its activity ID, and links are resolved through that map. A test adds tasks and links to the
 * shared model, calls the fixture's import once, then reads the storepoint's links and, where it
 * matters, the captured log.
 */
#include "tvx/convert/mpxml_import/mpp_relationship_import.hpp"

#include "mpp_model_builders.hpp"

#include "tvx/convert/mpxml_import/mpp_calendar_import.hpp"
#include "tvx/convert/mpxml_import/mpp_task_import.hpp"
#include "tvx/core/activity/activity.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tvx {
namespace {

using testing::mpp_add_link;
using testing::mpp_add_task;
using testing::mpp_hours;

class MppRelationshipImport : public testing::MppImportStepsTest {
protected:

  // Tasks must be imported before relationships, which find both ends of a link in taskMap. The
  // step counter is cleared just before the last call, so a test reading it sees the steps of the
  // relationship import alone.
  void import(MpxmlFormat format = MpxmlFormat::MsXml) {
    testing::mpp_add_calendar(file, 1, "Standard");
    importMppCalendars(target.project.get(), file, format, report);
    importMppTasks(target.project.get(), file, format, taskMap, textFields, report);
    step = 0;
    importMppRelationships(target.project.get(), file, taskMap, report);
  }
  std::vector<Relationship> links() const { return target.storepoint->getRelationships(); }
};

// One link as the model holds it, with the type and the lag in whole days expected after the
// import. The name becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct MppLinkCase {
  const char* name;
  std::int32_t type;
  mpp::duration lag;
  RelationshipType expected;
  std::int32_t lagDays;
};

class MppRelationshipTypes : public MppRelationshipImport, public ::testing::WithParamInterface<MppLinkCase> {};

// The link is stored on the successor and names its predecessor by unique ID, so task 2 carries
// the link and activity 1 must come out as the predecessor.
TEST_P(MppRelationshipTypes, TypeAndLag) {
  mpp_add_task(file, 1, 1);
  mpp_add_link(mpp_add_task(file, 2, 2), 1, GetParam().type, GetParam().lag);
  import();
  ASSERT_EQ(links().size(), 1u);
  EXPECT_EQ(links()[0].type(), GetParam().expected);
  EXPECT_EQ(links()[0].lag(), (BaseSpan{GetParam().lagDays, BaseUnit::Days}));
  EXPECT_EQ(links()[0].predecessor()->getId(), "1");
  EXPECT_EQ(links()[0].successor()->getId(), "2");
}

// Working lags are divided by the model's 8-hour day and truncated: 16 hours give 2 days, 4 hours
// give 0. A lead may come as the negative flag or as negative seconds; -16 * 3600 seconds give -2
// days. An elapsed lag counts 24-hour days, so 48 hours are 2 days and not 6. A type outside 0 to
// 3 falls back to finish-to-start.
INSTANTIATE_TEST_SUITE_P(
    Cases, MppRelationshipTypes,
    ::testing::Values(MppLinkCase{"FinishToFinish", 0, {}, RelationshipType::FinishToFinish, 0},
                      MppLinkCase{"FinishToStart16Hours", 1, mpp_hours(16), RelationshipType::FinishToStart, 2},
                      MppLinkCase{"StartToFinish", 2, {}, RelationshipType::StartToFinish, 0},
                      MppLinkCase{"StartToStart4Hours", 3, mpp_hours(4), RelationshipType::StartToStart, 0},
                      MppLinkCase{"Lead8Hours", 1, mpp_hours(8, true), RelationshipType::FinishToStart, -1},
                      MppLinkCase{"SignedSecondsLead", 1, mpp::duration{false, -16 * 3600, false},
                                  RelationshipType::FinishToStart, -2},
                      MppLinkCase{"ElapsedLag", 1, mpp_hours(48, false, true), RelationshipType::FinishToStart, 2},
                      MppLinkCase{"UnknownTypeIsFinishToStart", 7, {}, RelationshipType::FinishToStart, 0}),
    [](const auto& info) { return info.param.name; });

// Of four links just 2 > 3 survives. The unknown predecessor is named by its unique ID, 99, but
// the summary by its row number, 10, not by its unique ID 1. The summary has no activity because
// the XML import turns summaries into codes, so it can be neither end of a link. The step count is
// 3 because steps follow the tasks, not the links.
TEST_F(MppRelationshipImport, SkippedLinksSayWhy) {
  testing::LogCapture log;
  mpp::task& summary = mpp_add_task(file, 1, 10, "Summary");
  summary.summary = true;
  mpp_add_task(file, 2, 20);
  mpp::task& successor = mpp_add_task(file, 3, 30);
  mpp_add_link(successor, 99);
  mpp_add_link(successor, 1);
  mpp_add_link(summary, 2);
  mpp_add_link(successor, 2);
  import();
  EXPECT_EQ(links().size(), 1u);
  EXPECT_TRUE(log.contains(LogLevel::warning, "Could not find mpp predecessor '99'. Skipping relationship."));
  EXPECT_TRUE(log.contains(LogLevel::warning, "Could not find tarvena predecessor id for '10'. Skipping relationship."));
  EXPECT_TRUE(log.contains(LogLevel::warning, "Could not find tarvena successor id for '10'. Skipping relationship."));
  EXPECT_EQ(step, 3);
}

// Links have to be resolved by unique ID. A lookup by row number 5 would find activity 5, the
// first task of that row, and tie the link to the wrong predecessor.
TEST_F(MppRelationshipImport, TasksSharingARowNumberKeepTheirOwnLinks) {
  mpp_add_task(file, 1, 5);
  mpp_add_task(file, 2, 5);
  mpp_add_link(mpp_add_task(file, 3, 6), 2);
  import();
  ASSERT_EQ(links().size(), 1u);
  // The second task of row 5 became activity 6, the third moved on to 7.
  EXPECT_EQ(links()[0].predecessor()->getId(), "6");
  EXPECT_EQ(links()[0].successor()->getId(), "7");
}

// A task without duration comes in as a finish milestone, which has no start to link to. The
// successor end of the link moves to the finish while the predecessor end stays, so start-to-start
// becomes start-to-finish.
TEST_F(MppRelationshipImport, LinkIntoAFinishMilestoneIsMadeValid) {
  mpp_add_task(file, 1, 1);
  mpp::task& milestone = mpp_add_task(file, 2, 2);
  milestone.duration = {};
  mpp_add_link(milestone, 1, 3); // start-to-start
  import();
  ASSERT_EQ(links().size(), 1u);
  EXPECT_EQ(links()[0].type(), RelationshipType::StartToFinish);
}

// Covers the three refusals, which are a loop, a duplicate and a link to itself, in a storepoint
// that starts without links. The four that remain are 3 > 1, 1 > 2 and the two links 1 > 4, which
// differ in type and so are no duplicates.
TEST_F(MppRelationshipImport, StorepointChecksWithoutASearchPerLink) {
  testing::LogCapture log;
  for (std::int32_t uid = 1; uid <= 4; ++uid) {
    mpp_add_task(file, uid, uid);
  }
  mpp_add_link(file.tasks.at(2).get()[0], 1);
  mpp_add_link(file.tasks.at(3).get()[0], 2);
  mpp_add_link(file.tasks.at(1).get()[0], 3); // closes 1 > 2 > 3 > 1, met first
  mpp_add_link(file.tasks.at(2).get()[0], 1); // duplicate
  mpp_add_link(file.tasks.at(4).get()[0], 4); // itself
  mpp_add_link(file.tasks.at(4).get()[0], 1, 0); // a second type between the same pair is fine
  mpp_add_link(file.tasks.at(4).get()[0], 1, 1);
  import();
  // Tasks are visited by unique ID: 3 > 1 first, then 1 > 2, then 2 > 3
  // would close the loop.
  EXPECT_EQ(links().size(), 4u);
  EXPECT_TRUE(log.contains(LogLevel::warning, "Adding successor '3' to '2' would cause a loop."));
  const auto warnings = log.texts(LogLevel::warning);
  EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                          [](const std::string& text) { return text.find("already exists") != std::string::npos; }));
  EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                          [](const std::string& text) { return text.find("to itself") != std::string::npos; }));
}

// Both imports must keep the same links. Going by unique ID, 3 > 1 and 1 > 2 are in place when 2 >
// 3 comes up, so that one is refused; later 2 > 5 fails because of 5 > 1 > 2, and 5 > 6 because of
// 6 > 4 > 5. Seven of the ten pairs remain.
TEST_F(MppRelationshipImport, SameResultsAsTheStorepointsOwnChecks) {
  // A network with loops, imported once into a storepoint that has a link
  // already (so the storepoint checks each link itself) and once fresh.
  const std::vector<std::pair<std::int32_t, std::int32_t>> pairs = {{1, 2}, {2, 3}, {3, 1}, {3, 4}, {4, 2},
                                                                    {5, 1}, {4, 5}, {2, 5}, {5, 6}, {6, 4}};
  for (std::int32_t uid = 1; uid <= 7; ++uid) {
    mpp_add_task(file, uid, uid);
  }
  for (const auto& [from, to] : pairs) {
    mpp_add_link(file.tasks.at(to).get()[0], from);
  }
  testing::MppImportProject checked;
  {
    // The import() call further down adds this calendar again, but the model keys calendars by
    // name and keeps the first, so both runs see the same model.
    testing::mpp_add_calendar(file, 1, "Standard");
    MppTaskMap map;
    MppTextFieldValues fields;
    importMppCalendars(checked.project.get(), file, MpxmlFormat::MsXml, report);
    importMppTasks(checked.project.get(), file, MpxmlFormat::MsXml, map, fields, report);
    // Task 7 is in none of the pairs, so its link to the extra activity can neither close a loop
    // nor duplicate an imported link.
    Activity* seven = checked.storepoint->findActivityById("7");
    checked.storepoint->createActivity(Activity("extra", checked.storepoint));
    ASSERT_EQ(checked.storepoint->createRelationship(
                  Relationship(seven, checked.storepoint->findActivityById("extra"), RelationshipType::FinishToStart,
                               BaseSpan{0, BaseUnit::Days}, false),
                  true),
              4);
    importMppRelationships(checked.project.get(), file, map, report);
  }
  import();
  // The order of the links may differ between the storepoints, so they are compared as sorted
  // "predecessor>successor" texts, without the extra link that exists in one of them.
  const auto names = [](const std::vector<Relationship>& list, bool skipExtra) {
    std::vector<std::string> result;
    for (const Relationship& link : list) {
      if (skipExtra && link.successor()->getId() == "extra") {
        continue;
      }
      result.push_back(link.predecessor()->getId() + ">" + link.successor()->getId());
    }
    std::sort(result.begin(), result.end());
    return result;
  };
  EXPECT_EQ(names(links(), false), names(checked.storepoint->getRelationships(), true));
  // Makes sure that some links were refused; otherwise equal lists would say nothing about the
  // loop checks.
  EXPECT_LT(links().size(), pairs.size());
}

} // namespace
} // namespace tvx
