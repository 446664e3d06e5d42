// The text of saved project files, element by element, for a small
// hand-made project.

#include "tvx/convert/project_file/project_file_save.hpp"

#include "tvx/app_utilities/platform/host_platform.hpp"
#include "tvx/app_utilities/version.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/calendar/monthly.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

using testing::uuid_of;

// Gathers the chunks handed to the callback into one string. The callback returns an empty error
// code, which means success, and a failed save would show as a true error code in the expectation.
std::string text_of(const Project& project) {
  std::string bytes;
  EXPECT_FALSE(write_project_file(project, false, [&bytes](std::string_view chunk) {
    bytes.append(chunk);
    return std::error_code();
  }));
  return bytes;
}

// The raw pointers refer to objects that the project member hands out, so they are valid only
// while the struct lives. Identifiers and creation times are fixed by hand, which lets the tests
// spell the saved text out literally.
struct SmallProject {
  Project project;
  Storepoint* storepoint = nullptr;
  Activity* task = nullptr;
  Activity* milestone = nullptr;

  SmallProject() {
    storepoint = project.createStorepoint("Planned", false);
    storepoint->setUuid(uuid_of("00000000-0000-0000-0000-0000000000a1"));
    auto calendar = std::make_unique<Calendar>("Five days");
    // Weekday 6 counts from Sunday as 0, so it is saved as "Sat".
    calendar->addNonWork(std::make_unique<InternalWeekly>(6));
    // The arguments come back in the file in the same order: start, until, interval 1, count 0,
    // snaps_to_eom, nth_dow 0. The infinite end date is saved as "+infinity".
    calendar->addNonWork(std::make_unique<Monthly>(date(2024, 1, 31), date(boost::date_time::pos_infin), 1, 0, true, 0));
    storepoint->addCalendar(std::move(calendar));
    // The unique pointer was moved from on the line before, so the calendar has to be looked up by
    // its name.
    storepoint->setDefaultCalendar(storepoint->getCalendar("Five days"));
    Activity first("A10", uuid_of("00000000-0000-0000-0000-0000000000b1"), storepoint);
    first.setDescription("Dig");
    // Fixed because creation_time is part of the saved text that the tests compare.
    first.setCreationTime(time_from_string("2024-01-01 00:00:00"));
    first.setCurrentDates(DatePeriod(time_from_string("2024-01-02 08:00:00"), time_from_string("2024-01-03 17:00:00")));
    // The amount counts thousandths: 1000005 is saved as total_cost "1000.005000".
    first.setBudgetedCost(currency_t{1000005});
    // The date is given here although an as-late-as-possible constraint is saved without any
    // datetime attribute.
    first.setConstraint(make_constraint(ConstraintType::AsLateAsPossible, date(2024, 1, 5)));
    // The local activity is moved away, so later code must use the returned pointer and not the
    // local name.
    task = storepoint->createActivity(std::move(first));
    Activity second("A20", uuid_of("00000000-0000-0000-0000-0000000000b2"), storepoint);
    second.setType(ActivityType::FinishMilestone);
    second.setCreationTime(time_from_string("2024-01-01 00:00:00"));
    // Three days are set on purpose on a milestone: the saved durations must still read "0 days".
    second.setOriginalDurationValue(BaseSpan{3, BaseUnit::Days});
    // The constraint holds just a day. Saving turns 2024-02-01 into the last microsecond of that
    // day, since a finish may fall anywhere within it.
    second.setConstraint(make_constraint(ConstraintType::FinishNoLater, date(2024, 2, 1)));
    milestone = storepoint->createActivity(std::move(second));
  }
};

// Looks for the fragment anywhere in the text. Two separate calls therefore say nothing about the
// order of their fragments; order is pinned by fragments that span the end of one element and the
// start of the next.
bool contains(const std::string& text, std::string_view fragment) { return text.find(fragment) != std::string::npos; }

TEST(ProjectFileText, RootSettingsAndSectionOrder) {
  SmallProject small;
  small.project.setTitle("Plant");
  const std::string text = text_of(small.project);
  // The version of the program that wrote the file is the running program's.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><project version=\"5.8\" application=\"Tarvena 5\" "
                       "application_version=\"" +
                           app_utilities::version_to_string(app_utilities::program_version()) + "\"",
                       0),
            0u);
  // An attribute without a value is still written, here as an empty description.
  EXPECT_TRUE(contains(text, "<settings title=\"Plant\" description=\"\" baseunit=\"Days\" "
                             "cost_to_date_calculation=\"at_completion_percent_complete\""));
  EXPECT_TRUE(contains(text, "<export><sdef project_name=\"\" project_identifier=\"\" contract_number=\"\" "
                             "contractor_name=\"\" yearless_holidays=\"true\""));
  // The fragment runs from the end of the settings into the first storepoint, so it also proves
  // that nothing stands between the two sections.
  EXPECT_TRUE(contains(text, "<code_mapping/></sdef></export></settings><storepoints><storepoint name=\"Planned\" "
                             "uuid=\"00000000-0000-0000-0000-0000000000a1\""));
  // The layouts and filters sections are written also when empty; without
  // layout sets a set of every layout is written; without graphs no graphs
  // element.
  EXPECT_NE(text.find("</storepoints><layouts/><layout_sets active=\""), std::string::npos);
  // The default set's identifier is not known in advance, so the expected text is split around it:
  // the check before this one ends where the active identifier begins, and this one starts at the
  // quote that closes the set's own uuid.
  EXPECT_NE(text.find("\" name=\"Default\" active=\"true\"/></layout_sets><filters/><cpm_checker>"),
            std::string::npos);
  // The tag is left open so that an element with attributes would be found as well.
  EXPECT_FALSE(contains(text, "<graphs"));
  // No parameters were set on the project, so these are the default thresholds of 1.
  EXPECT_TRUE(contains(text, "<cpm_checker><parameters open_starts=\"1\" open_finishes=\"1\""));
  // The two closing tags are 14 and 10 characters long, 24 together, so this compares the very end
  // of the file and proves the checker section comes last.
  EXPECT_EQ(text.substr(text.size() - 24), "</cpm_checker></project>");
}

TEST(ProjectFileText, StorepointOptionsCalendarsAndSections) {
  SmallProject small;
  // The option is saved in the opposite sense: useConstraints false becomes ignore_constraints
  // "true".
  small.storepoint->options().useConstraints = false;
  const std::string text = text_of(small.project);
  // The fixture sets no increment; 10 is the default of a new storepoint.
  EXPECT_TRUE(contains(text, "default_calendar=\"Five days\" id_increment=\"10\""));
  EXPECT_TRUE(contains(text, "lag_calendar=\"successor\" ignore_constraints=\"true\">"));
  // Non-work entries keep the order in which they were added. Note the two spellings of a boolean
  // in one storepoint: snaps_to_eom is "1", while ignore_constraints is "true". The activity codes
  // element is written even when it is empty.
  EXPECT_TRUE(contains(text, "<calendars><calendar name=\"Five days\"><non_work type=\"internal_weekly\" "
                             "weekday=\"Sat\"/><non_work type=\"monthly\" start=\"2024-01-31T00:00:00\" "
                             "until=\"+infinity\" interval=\"1\" count=\"0\" snaps_to_eom=\"1\" nth_dow=\"0\"/>"
                             "</calendar></calendars><activity_codes/><activities>"));
  // Without resources, relationships or explanations their sections are left out.
  EXPECT_TRUE(contains(text, "</activities><cost_accounts><cost_account uuid="));
  // These three searches also leave the tag open, so neither an empty nor a filled section could
  // slip through.
  EXPECT_FALSE(contains(text, "<resources"));
  EXPECT_FALSE(contains(text, "<relationships"));
  EXPECT_FALSE(contains(text, "<cpm_checker_explanations"));
}

TEST(ProjectFileText, ActivityAttributesAndChildren) {
  SmallProject small;
  const std::string text = text_of(small.project);
  // Not started: nothing of the cost is billed.
  EXPECT_TRUE(contains(text, "<activity id=\"A10\" type=\"Task\" description=\"Dig\" "
                             "uuid=\"00000000-0000-0000-0000-0000000000b1\" creation_time=\"2024-01-01T00:00:00\" "
                             "total_cost=\"1000.005000\" billed=\"0.000000\" explicit=\"false\" "
                             "current_start=\"2024-01-02T08:00:00\" current_finish=\"2024-01-03T17:00:00\" "));
  // The element closes right after the type, which shows that the date given in the fixture is
  // dropped for this kind of constraint.
  EXPECT_TRUE(contains(text, "<constraint type=\"AsLateAsPossible\"/></activity>"));
  // A milestone's durations are zero in the base unit; a finish constraint
  // names its day's last microsecond.
  EXPECT_TRUE(contains(text, "<activity id=\"A20\" type=\"FinishMilestone\""));
  // The fixture gave this milestone an original duration of three days, yet all four durations are
  // saved as zero.
  EXPECT_TRUE(contains(text, "original_duration=\"0 days\" actual_duration=\"0 days\" "
                             "duration_at_completion=\"0 days\" remaining_duration=\"0 days\""));
  EXPECT_TRUE(contains(text, "<constraint type=\"FinishNoLater\" datetime=\"2024-02-01T23:59:59.999999\"/>"));
}

// Builds a result whose overall verdict disagrees with its single checks, to show that saving
// writes what is stored and does not work the verdict out again.
TEST(ProjectFileText, CheckerResultsFollowTheThresholds) {
  SmallProject small;
  CPMCheckerResults results;
  results.date = time_from_string("2024-03-01 08:00:00");
  results.passed = true;
  // Two checks are set and the others keep their initial value, which is why open_finishes and
  // percent_critical are expected as "Failed".
  results.open_starts = CheckResult::Passed;
  results.constraints = CheckResult::Explained;
  small.project.setCheckerResults(results);
  const std::string text = text_of(small.project);
  EXPECT_TRUE(contains(text, "<results date=\"2024-03-01T08:00:00\" checkerPassed=\"true\" open_starts=\"Passed\" "
                             "open_finishes=\"Failed\""));
  // The results element carries a parameters element of its own, holding the thresholds the check
  // was run with, apart from the project's current ones.
  EXPECT_TRUE(contains(text, "constraints=\"Explained\" percent_critical=\"Failed\"><parameters open_starts=\"1\""));
}

TEST(ProjectFileText, ResourcesRelationshipsAndExplanations) {
  SmallProject small;
  // In the saved resource 2.5 becomes the maximum, hours the monetary base and 8 the units per
  // base. The two amounts count thousandths, so 12345 is saved as "12.345000".
  auto crew = std::make_shared<Resource>("Crew, night", ResourceType::NonLabor, "hours", 2.5, BaseUnit::Hours, 8,
                                         currency_t{12345}, currency_t{0},
                                         uuid_of("00000000-0000-0000-0000-0000000000c1"));
  // The assignments below refer to this resource, so the test stops here if it cannot be added.
  ASSERT_TRUE(small.storepoint->resources().addResource(crew));
  ResourceAssignment assigned;
  assigned.activity = small.task->getUuid();
  assigned.resource = crew;
  assigned.allocation = 0.1;
  assigned.accrueAt = ResourceAssignmentAccrueAt::Start;
  // A copy that differs in nothing but the activity, so the logged error can have no other cause
  // than the unknown identifier.
  ResourceAssignment stray = assigned;
  stray.activity = uuid_of("00000000-0000-0000-0000-0000000000ff"); // no activity of the storepoint
  small.storepoint->resources().addAssignments({assigned, stray});
  // A start-to-start link with a lag of two hours, saved with the activities' ids "A10" and "A20"
  // instead of their uuids.
  Relationship link(small.task, small.milestone, RelationshipType::StartToStart, BaseSpan{2, BaseUnit::Hours}, false);
  link.setDriving(true);
  small.storepoint->createRelationship(link, false);
  // The quotes inside the explanation must come out as entities, because the text is saved in an
  // attribute.
  small.storepoint->checker().setExplanation(small.task->getUuid(),
                                             Explanation{"Late \"start\"", ExplanationType::OpenStart});
  small.storepoint->checker().setExplanation(small.milestone->getUuid(),
                                             Explanation{"Long", ExplanationType::ExcessiveDuration});
  // The capture has to exist before the save, or the message logged during saving would be missed.
  testing::LogCapture log;
  const std::string text = text_of(small.project);
  // The resource closes right after one assignment, so the stray one is left out and the save
  // itself still succeeds. The fixed field was never set and is saved as its default "Total".
  EXPECT_TRUE(contains(text, "<resources><resource name=\"Crew, night\" uuid=\"00000000-0000-0000-0000-0000000000c1\" "
                             "type=\"Non-Labor\" unitslabel=\"hours\" maximum=\"2.5\" monetarybase=\"Hours\" "
                             "unitsperbase=\"8\" monetaryrate=\"12.345000\" monetarycostperuse=\"0.000000\">"
                             "<assignment activity=\"A10\" fixedfield=\"Total\" allocation=\"0.1\" accrueat=\"start\"/>"
                             "</resource></resources>"));
  EXPECT_TRUE(log.contains(LogLevel::error, "Invalid activity requested saving resources"));
  // Without early dates a stored driving flag is not written as driving.
  EXPECT_TRUE(contains(text, "<relationships><relationship predecessor=\"A10\" successor=\"A20\" lag=\"2 hours\" "
                             "type=\"StartToStart\" driving=\"false\"/></relationships>"));
  // Grouped by kind: excessive duration before open start.
  EXPECT_TRUE(contains(text, "<cpm_checker_explanations><explanation type=\"Excessive Duration\" id=\"A20\" text=\"Long\"/>"
                             "<explanation type=\"Open Start\" id=\"A10\" text=\"Late &quot;start&quot;\"/>"
                             "</cpm_checker_explanations>"));
}

TEST(ProjectFileText, LayoutSetsWithTheActiveOneMarked) {
  SmallProject small;
  const auto first = uuid_of("00000000-0000-0000-0000-0000000000f1");
  const auto second = uuid_of("00000000-0000-0000-0000-0000000000f2");
  ASSERT_TRUE(small.project.addDefaultLayoutIfNecessary());
  const auto layout = small.project.layouts().front()->getUuid();
  const std::string layout_text = cached_uuid_to_string(layout);
  // The first set lists the same layout twice and the second has neither name nor layouts. Both
  // are legal: the duplicate is kept and the empty set becomes a self-closing element. The second
  // set is made active so that it cannot be confused with a fallback to the first.
  small.project.replaceLayoutSets({LayoutSet{"Plan", first, {layout, layout}}, LayoutSet{"", second, {}}}, second);
  const std::string text = text_of(small.project);
  // Only the active set carries an active attribute; the other one has none, not active="false".
  EXPECT_TRUE(contains(text, "<layout_sets active=\"00000000-0000-0000-0000-0000000000f2\">"
                             "<layout_set uuid=\"00000000-0000-0000-0000-0000000000f1\" name=\"Plan\">"
                             "<layout uuid=\"" + layout_text + "\"/><layout uuid=\"" + layout_text + "\"/></layout_set>"
                             "<layout_set uuid=\"00000000-0000-0000-0000-0000000000f2\" name=\"\" active=\"true\"/>"
                             "</layout_sets>"));
}

TEST(ProjectFileText, GraphsWithTheirSettingsAndElements) {
  SmallProject small;
  ASSERT_TRUE(small.project.addDefaultGraphs());
  const std::string text = text_of(small.project);
  // The position is kept because the graphs section has to stand before the checker section.
  const std::size_t graphs = text.find("<graphs><graph name=\"");
  ASSERT_NE(graphs, std::string::npos);
  EXPECT_LT(graphs, text.find("<cpm_checker>"));
  // The default graphs' names and identifiers are not spelled out here, so these checks look for
  // the attribute names alone.
  EXPECT_TRUE(contains(text, "\" curves_shown=\""));
  EXPECT_TRUE(contains(text, " show_sightlines=\""));
  EXPECT_TRUE(contains(text, "_element label=\""));
  EXPECT_TRUE(contains(text, " quantity_data_tag=\""));
}

// Three storepoints share the range from 0.05 to 0.95. Each takes 0.9 / 3 = 0.3, so they are
// announced at 0.05, 0.35 and 0.65.
TEST(ProjectFileText, ProgressSharesTheStorepointsBetweenFivePercentAndNinetyFive) {
  SmallProject small;
  small.project.createStorepoint("Second", false);
  small.project.createStorepoint("Third", false);
  std::vector<std::pair<double, std::string>> reports;
  // The progress text is copied into a string because a view does not keep its characters alive
  // after the call.
  EXPECT_FALSE(write_project_file(
      small.project, false, [](std::string_view) { return std::error_code(); },
      [&reports](double fraction, std::string_view text) { reports.emplace_back(fraction, std::string(text)); }));
  // Settings, the storepoints as a whole, three single storepoints, layouts, filters, graphs and
  // completion make nine reports.
  ASSERT_EQ(reports.size(), 9u);
  EXPECT_EQ(reports[0], (std::pair<double, std::string>{0, "Saving Settings"}));
  EXPECT_EQ(reports[1], (std::pair<double, std::string>{0.05, "Saving Storepoints"}));
  for (int k = 0; k < 3; ++k) {
    // The fractions are computed in floating point, so they are compared with a tolerance, unlike
    // the fixed fractions around them.
    EXPECT_NEAR(reports[2 + k].first, 0.05 + 0.3 * k, 1e-12);
    EXPECT_EQ(reports[2 + k].second, "Saving Storepoint " + std::to_string(k + 1) + " of 3");
  }
  // The sections after the storepoints, each announced before it is written.
  EXPECT_EQ(reports[5], (std::pair<double, std::string>{0.95, "Saving Layouts"}));
  EXPECT_EQ(reports[6], (std::pair<double, std::string>{0.98, "Saving Filters"}));
  EXPECT_EQ(reports[7], (std::pair<double, std::string>{0.99, "Saving Graphs"}));
  EXPECT_EQ(reports.back(), (std::pair<double, std::string>{1.0, "Save Complete"}));
}

TEST(ProjectFileText, SecondSaveOfTheSameProjectIsIdentical) {
  SmallProject small;
  // A save that changed the project, or wrote a new identifier or the current time, would make the
  // two texts differ.
  EXPECT_EQ(text_of(small.project), text_of(small.project));
}

} // namespace
} // namespace tvx
