// The Microsoft Project XML import end to end.

#include "tvx/convert/mpxml/mpxml_import.hpp"

#include "tvx/convert/file_format/file_user_error.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tvx {
namespace {

// The closing Project tag is left out on purpose: tests append it, put more tasks in before it, or
// use the text as a document cut short. LinkLag is in tenths of a minute, so -4800 is -480
// minutes, a lead of one 8-hour day.
const std::string msxml_import_small_file =
    "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">\n"
    "<Title>Harbour</Title><StartDate>2023-03-06T08:00:00</StartDate>"
    "<StatusDate>2023-03-15T14:30:00</StatusDate><CalendarUID>1</CalendarUID>\n"
    "<Calendars><Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar></Calendar>"
    "</Calendars>\n"
    "<Tasks>\n"
    "<Task><UID>1</UID><ID>1</ID><Name>Dig</Name><Duration>PT40H0M0S</Duration></Task>\n"
    "<Task><UID>2</UID><ID>2</ID><Name>Pour</Name><Duration>PT16H0M0S</Duration>"
    "<PredecessorLink><PredecessorUID>1</PredecessorUID><Type>1</Type><LinkLag>-4800</LinkLag></PredecessorLink>"
    "</Task>\n"
    "</Tasks>\n";

// The document's title names both the project and its storepoint, replacing the "Imported" passed
// in. The callback overwrites its text on every report, so what remains is the final one.
TEST(MsxmlImportTest, ASmallDocumentBecomesAProject) {
  std::istringstream in(msxml_import_small_file + "</Project>\n");
  std::string last;
  const auto project = import_msxml(in, "Imported", [&](double, std::string_view text) { last = text; });
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->title(), "Harbour");
  EXPECT_EQ(last, "Importing complete");
  const Storepoint* storepoint = project->currentStorepoint();
  ASSERT_NE(storepoint, nullptr);
  EXPECT_EQ(storepoint->getName(), "Harbour");
  std::vector<const Activity*> activities;
  storepoint->getActivities(activities);
  EXPECT_EQ(activities.size(), 2u);
  const auto relationships = storepoint->getRelationships();
  ASSERT_EQ(relationships.size(), 1u);
  EXPECT_EQ(relationships.front().lag().count, -1);
}

// One link to a task the document does not have refused the whole
// document; it is left out with a warning, counted in the summary.
TEST(MsxmlImportTest, ALinkToAMissingTaskIsLeftOut) {
  testing::LogCapture log;
  // Drops the last 9 characters, which are the closing Tasks tag of 8 and its line break, so that
  // a third task can follow inside the list. The number has to change with the end of the small
  // file.
  std::istringstream in(msxml_import_small_file.substr(0, msxml_import_small_file.size() - 9) +
                        "<Task><UID>3</UID><ID>3</ID><Name>Cure</Name><Duration>PT8H0M0S</Duration>"
                        "<PredecessorLink><PredecessorUID>99</PredecessorUID></PredecessorLink></Task>\n"
                        "</Tasks>\n</Project>\n");
  const auto project = import_msxml(in, "Imported", FileProgress{});
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->currentStorepoint()->activityCount(), 3u);
  // The link between the first two tasks is unaffected, and the task with the missing predecessor
  // is still imported.
  EXPECT_EQ(project->currentStorepoint()->getRelationships().size(), 1u);
  EXPECT_TRUE(log.contains(LogLevel::warning, "MS XML import: task 'Cure' (ID 3) links to the unique ID 99, which no "
                                               "task of the document has; the link is left out"));
  // The summary is itself logged as a warning here, after something was left out.
  EXPECT_TRUE(log.contains(LogLevel::warning, "MS XML import: 3 activities and 1 relationship from 3 tasks; left "
                                               "out: 1 link to a task not imported"));
}

TEST(MsxmlImportTest, ADamagedDocumentIsLoggedAndThrown) {
  testing::LogCapture log;
  // Cut short inside the document.
  std::istringstream in(msxml_import_small_file);
  // Reaching the line after the import means that nothing was thrown, which has to fail the test
  // explicitly. An exception of another type is not caught here and fails it too.
  try {
    (void)import_msxml(in, "Imported", {});
    ADD_FAILURE() << "imported";
  } catch (const file_user_error& error) {
    // The caller's message and the log entry carry the same reason behind different prefixes. The
    // prefix is asserted before it is cut off, because substr throws when the text is shorter than
    // the start position.
    constexpr std::string_view prefix = "Could not import. File format error: ";
    const std::string reason = error.what();
    ASSERT_TRUE(reason.starts_with(prefix)) << reason;
    EXPECT_TRUE(log.contains(LogLevel::error, "MS XML Import Error: " + reason.substr(prefix.size())));
  }
}

} // namespace
} // namespace tvx
