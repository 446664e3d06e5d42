// Every sample Microsoft Project XML file read into the file model and
// imported as a project.

#include "tvx/convert/mpxml/mpxml_import.hpp"

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/msxml/msxml_reader.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/test_data.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace tvx {
namespace {

// The order of the fields is that of the numbers in the table below: {20, 6, 4} means 20 tasks, 6
// links and 4 calendars.
struct MsxmlSampleCounts {
  std::size_t tasks;
  std::size_t links;
  std::size_t calendars;
};

// Counts a link at its later task. The reader also enters it among the successors of the earlier
// task, so adding those would count it twice.
std::size_t msxml_sample_links(const mpp::project_file& file) {
  std::size_t links = 0;
  for (const auto& [uid, task] : file.tasks) {
    links += task->predecessors.size();
  }
  return links;
}

// Reads each file twice, first into the file model, whose counts must match the table exactly,
// then through the whole import, which may end up with fewer relationships than the file has
// links.
TEST(MsxmlSampleTest, EverySampleReadsAndImportsWithItsCounts) {
  TVX_REQUIRE_TEST_DATA();
  // Counted in the files: tasks of distinct unique IDs, predecessor links,
  // calendars of distinct names.
  const std::map<std::string, MsxmlSampleCounts> expected{
      {"DefaultDurationFormat.xml", {2, 0, 1}},
      {"assignment-assignments-project2003-mspdi.xml", {4, 0, 4}},
      {"assignment-assignments-project2013-mspdi.xml", {4, 0, 4}},
      {"assignment-flags-project2010-mspdi.xml", {21, 0, 21}},
      {"assignment-text-project2016-mspdi.xml", {31, 0, 31}},
      {"baselines.xml", {2, 0, 3}},
      {"calendar-calendars-project2002-mspdi.xml", {1, 0, 5}},
      {"calendar-calendars-project2010-mspdi.xml", {1, 0, 5}},
      {"calendar-calendars-project2019-mspdi.xml", {1, 0, 5}},
      {"calendar-recurring-exceptions-project2007-mspdi.xml", {1, 0, 1}},
      {"calendar-recurring-exceptions-project2016-mspdi.xml", {1, 0, 1}},
      {"caltest.xml", {4, 0, 5}},
      {"mspdiassignmentfields.xml", {2, 0, 5}},
      {"mspdiduration.xml", {11, 0, 1}},
      {"mspdinulltasks.xml", {9, 0, 1}},
      {"mspdirelations.xml", {6, 4, 1}},
      {"mspdiresource.xml", {4, 1, 6}},
      {"mspdisplittask.xml", {3, 0, 1}},
      {"mspditimephased.xml", {41, 0, 44}},
      {"resource-misc-project2019-mspdi.xml", {1, 0, 6}},
      {"resource-text-project2010-mspdi.xml", {1, 0, 31}},
      {"resource-type-project2013-mspdi.xml", {1, 0, 16}},
      {"sample.xml", {20, 6, 4}},
      {"task-baselines-project2007-mspdi.xml", {56, 0, 1}},
      {"task-baselines-project2019-mspdi.xml", {111, 0, 1}},
      {"task-costs-project2013-mspdi.xml", {11, 0, 1}},
      {"task-dates-project2007-mspdi.xml", {11, 0, 1}},
      {"task-dates-project2019-mspdi.xml", {11, 0, 1}},
      {"task-durations-project2003-mspdi.xml", {111, 0, 1}},
      {"task-durations-project2013-mspdi.xml", {111, 0, 1}},
      {"task-finishes-project2003-mspdi.xml", {11, 0, 1}},
      {"task-finishes-project2016-mspdi.xml", {11, 0, 1}},
      {"task-flags-project2010-mspdi.xml", {21, 0, 1}},
      {"task-links-project2003-mspdi.xml", {17, 8, 1}},
      {"task-links-project2010-mspdi.xml", {17, 8, 1}},
      {"task-links-project2019-mspdi.xml", {17, 8, 1}},
      {"task-numbers-project2019-mspdi.xml", {21, 0, 1}},
      {"task-starts-project2010-mspdi.xml", {11, 0, 1}},
      {"task-text-project2007-mspdi.xml", {31, 0, 1}},
      {"task-textvalues-project2019-mspdi.xml", {4, 0, 1}},
  };
  testing::LogCapture log;
  const auto paths = testing::test_data_files("mspdi", ".xml");
  // Finds a table entry whose file is gone; the lookup in the loop finds a file that has no entry.
  // Neither check covers the other.
  EXPECT_EQ(paths.size(), expected.size());
  for (const auto& path : paths) {
    const std::string name = path.filename().string();
    SCOPED_TRACE(name);
    std::ifstream in(path, std::ios::binary);
    mpp::project_file file;
    try {
      mpp::read_msxml(in, file);
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
      continue;
    }
    std::cout << name << ": " << file.tasks.size() << " tasks, " << msxml_sample_links(file) << " links, "
              << file.calendars.size() << " calendars\n";
    const auto found = expected.find(name);
    EXPECT_NE(found, expected.end()) << "a sample without its counts";
    // EXPECT_NE does not leave the test, so the end iterator has to be kept from being
    // dereferenced here.
    if (found != expected.end()) {
      EXPECT_EQ(file.tasks.size(), found->second.tasks);
      EXPECT_EQ(msxml_sample_links(file), found->second.links);
      EXPECT_EQ(file.calendars.size(), found->second.calendars);
    }
    // The first stream has already been read, so the import gets a new one that starts at the
    // beginning.
    std::ifstream again(path, std::ios::binary);
    const auto project = import_msxml(again, "Imported", {});
    // A failure here ends the whole test and the remaining samples are not looked at, unlike a
    // reading error above.
    ASSERT_NE(project, nullptr);
    const Storepoint* storepoint = project->currentStorepoint();
    ASSERT_NE(storepoint, nullptr);
    std::vector<const Activity*> activities;
    storepoint->getActivities(activities);
    std::cout << "  imported: " << activities.size() << " activities, " << storepoint->getRelationships().size()
              << " relationships, " << storepoint->calendars().size() << " calendars\n";
    // Links to summary tasks are skipped by the import.
    EXPECT_LE(storepoint->getRelationships().size(), msxml_sample_links(file));
  }
}

// The two samples of one project, written by Microsoft Project as MPX and
// as XML, import with the same budgets (XML holds costs in cents).
TEST(MsxmlSampleTest, CostsAgreeWithTheSameProjectsMpxFile) {
  TVX_REQUIRE_TEST_DATA();
  // Gives the budgets by activity name, because the names are what the two imports are matched by.
  const auto budgets = [](const std::unique_ptr<Project>& project) {
    std::map<std::string, std::int64_t> byName;
    std::vector<const Activity*> activities;
    project->currentStorepoint()->getActivities(activities);
    for (const Activity* activity : activities) {
      // Where two activities share a name, the later one replaces the earlier. The value is in
      // thousandths: a cost of 3526.25 is 352625 cents in the XML, 35262500 ten-thousandths in the
      // file model and 3526250 here.
      byName[activity->getDescription()] = activity->getBudgetedCost().value;
    }
    return byName;
  };
  // The dereference needs a folder to be there, so it has to stay behind the check at the head of
  // the test.
  const auto folder = *testing::test_data_folder();
  std::ifstream xml(folder / "mspdi" / "sample.xml", std::ios::binary);
  std::ifstream mpx(folder / "mpx" / "sample.mpx", std::ios::binary);
  testing::LogCapture log;
  const auto fromXml = import_msxml(xml, "Xml", {});
  const auto fromMpx = import_mpx(mpx, "Mpx", {});
  ASSERT_NE(fromXml, nullptr);
  ASSERT_NE(fromMpx, nullptr);
  // If this map came out empty the loop below would compare nothing, but the at() on the last line
  // would then throw and fail the test.
  const auto xmlBudgets = budgets(fromXml);
  const auto mpxBudgets = budgets(fromMpx);
  // Summary tasks are activities of the MPX import only.
  for (const auto& [name, budget] : xmlBudgets) {
    // Stops before at() would throw on a missing name. The names are looked up in one direction,
    // from XML to MPX, so extra MPX entries do no harm.
    ASSERT_EQ(mpxBudgets.count(name), 1u) << name;
    // Both are whole numbers, so they are compared without a tolerance.
    EXPECT_EQ(budget, mpxBudgets.at(name)) << name;
  }
  // 3526.25 in both, in thousandths.
  EXPECT_EQ(xmlBudgets.at("Second Task"), 3526250);
}

} // namespace
} // namespace tvx
