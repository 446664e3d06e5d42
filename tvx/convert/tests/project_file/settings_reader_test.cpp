/*
 * Loads small project files held in memory and checks what their settings element becomes on the
 * Project. The fixture wraps the element and one storepoint into a version 5.7 file, loads it and
 * hands back the project, which the getters are then compared against. Some cases read the log as
 * well, for values that are refused. The fixture holds one project at a time, so a further load
 * ends the life of whatever the last one returned.
 */
#include "storepoint_file_test.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/testing/log_capture.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace tvx {
namespace {

class SettingsReader : public testing::StorepointFile {
protected:
  // The reference points into project_, which the next call replaces: finish with one result
  // before asking for another. The activities go inside the single storepoint, so a case can vary
  // them along with the settings.
  Project& settings(const std::string& settings_element, const std::string& activities = "") {
    project_ = load(storepoint("", activities), "5.7", settings_element);
    return *project_;
  }
};

// The word "no" leaves auto scheduling on. The base unit must also reach the storepoint, and the
// update storepoint's uuid is kept although the file's storepoint states no uuid.
TEST_F(SettingsReader, ProjectWideSettings) {
  Project& project = settings("<settings title=\"T\" description=\"D\" baseunit=\"Hours\" "
                              "cost_to_date_calculation=\"physical_percent_complete\" resource_statusing=\"Original\" "
                              "remaining_duration_link=\"unlinked\" auto_scheduling=\"no\" "
                              "update_storepoint=\"00000000-0000-0000-0000-000000000009\"/>");
  EXPECT_EQ(project.title(), "T");
  EXPECT_EQ(project.description(), "D");
  EXPECT_EQ(project.baseUnit(), BaseUnit::Hours);
  EXPECT_EQ(project.storepoints().at(0)->getBaseUnit(), BaseUnit::Hours);
  EXPECT_EQ(project.costToDateCalculation(), CostToDateCalculation::PhysicalPercentComplete);
  EXPECT_EQ(project.resourceStatusing(), ResourceStatusing::AtCompletion);
  EXPECT_EQ(project.remainingDurationLink(), RemainingDurationLink::Unlinked);
  EXPECT_TRUE(project.autoScheduling());
  EXPECT_TRUE(project.updateStorepoint().has_value());
}

// The properties an import kept: absent in older files, partial, and with a
// creation date that is no date (left unknown, with a warning).
TEST_F(SettingsReader, ProjectProperties) {
  EXPECT_EQ(settings("<settings/>").properties(), ProjectProperties{});
  const ProjectProperties& full =
      settings("<settings><properties company=\"Acme &amp; Co\" manager=\"M\" comments=\"C\" subject=\"S\" "
               "author=\"A\" category=\"K\" keywords=\"w1 w2\" creation_date=\"20240102T030405\"/></settings>")
          .properties();
  EXPECT_EQ(full.company, "Acme & Co");
  EXPECT_EQ(full.keywords, "w1 w2");
  EXPECT_EQ(full.author, "A");
  EXPECT_EQ(full.creationDate, boost::posix_time::ptime(boost::gregorian::date(2024, 1, 2),
                                                        boost::posix_time::time_duration(3, 4, 5)));
  testing::LogCapture log;
  // This load frees the project that `full` refers into, so the checks on `full` have to stay
  // above it.
  const ProjectProperties& damaged =
      settings("<settings><properties manager=\"M\" creation_date=\"yesterday\"/></settings>").properties();
  EXPECT_EQ(damaged.manager, "M");
  EXPECT_TRUE(damaged.creationDate.is_not_a_date_time());
  const std::vector<std::string> warnings = log.texts(LogLevel::warning);
  // Matching the start of the text leaves the rest of the message free to change, while the count
  // still catches a warning given twice.
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& text) { return text.starts_with("Could not read the project's creation date 'yesterday'"); }),
            1);
}

TEST_F(SettingsReader, UnknownUnitIsDaysAndLinkWordsOtherThanUnlinkedAreLinked) {
  Project& project = settings("<settings baseunit=\"fortnights\" remaining_duration_link=\"linked\"/>");
  EXPECT_EQ(project.baseUnit(), BaseUnit::Days);
  EXPECT_EQ(project.remainingDurationLink(), RemainingDurationLink::UnstartedOriginalDurationLinked);
}

// With no remaining_duration_link in the settings, the activity's durations decide: 2 days
// remaining of an original 3 gives Unlinked, 3 of 3 gives linked.
TEST_F(SettingsReader, LinkInferredFromUnstartedActivities) {
  EXPECT_EQ(settings("<settings/>", "<activities><activity id=\"A\" original_duration=\"3 days\" "
                                    "remaining_duration=\"2 days\"/></activities>")
                .remainingDurationLink(),
            RemainingDurationLink::Unlinked);
  EXPECT_EQ(settings("<settings/>", "<activities><activity id=\"A\" original_duration=\"3 days\" "
                                    "remaining_duration=\"3 days\"/></activities>")
                .remainingDurationLink(),
            RemainingDurationLink::UnstartedOriginalDurationLinked);
}

TEST_F(SettingsReader, SdefSettingsAndCodeMapping) {
  testing::LogCapture log;
  // Of three mapping elements one mapping is left: Bid Item Code with the uuid ending in 2. 'Area'
  // names a code the file doesn't hold, so Work Area Code gets none.
  Project& project = settings(
      "<settings><export><sdef project_name=\"P\" negative_lag=\"false\" yearless_holidays=\"no\">"
      "<code_mapping><map field=\"Bid Item Code\" code_uuid=\"00000000-0000-0000-0000-000000000001\"/>"
      "<entry field=\"Bid Item Code\" code_uuid=\"00000000-0000-0000-0000-000000000002\"/>"
      "<map field=\"Work Area Code\" code=\"Area\"/></code_mapping></sdef></export></settings>");
  const SdefExportSettings& sdef = project.sdefExportSettings();
  EXPECT_EQ(sdef.project_name, "P");
  EXPECT_FALSE(sdef.negative_lag);
  // As with auto scheduling, "no" does not switch the option off, whereas "false" does so for
  // negative_lag above.
  EXPECT_TRUE(sdef.yearless_holidays);
  // Stops the test here on an empty mapping, since the next lines dereference begin().
  ASSERT_EQ(sdef.code_mapping.size(), 1u);
  EXPECT_EQ(sdef.code_mapping.begin()->first, SdefCodeField::BidItemCode);
  EXPECT_EQ(sdef.code_mapping.begin()->second.data[15], 2);
  EXPECT_TRUE(log.contains(LogLevel::info, "Could not look up code 'Area' for SDEF code mapping 'Work Area Code'"));
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not look up code for SDEF code mapping"));
}

} // namespace
} // namespace tvx
