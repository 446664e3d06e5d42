// The four table tags expanded through real templates.

#include "tvx/core/report/activity_table_modifier.hpp"
#include "tvx/core/report/cost_account_table_modifier.hpp"
#include "tvx/core/report/cpm_checker_table_modifier.hpp"

#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/network_layout.hpp"

#include "report_fixture.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

using testing::report_table_head;

// Adds a reader for generated tables to the report fixture, so that tests about which rows appear
// need not spell out the HTML.
class ReportTablesTest : public testing::ReportFixture {
protected:
  // The IDs of the activity rows of an "id" column table, in order.
  std::vector<std::string> listed_ids(const std::string& html) {
    std::vector<std::string> ids;
    // The opening "<tr><td>" is 8 characters long. For "<tr><td>A100</td>" found at 0 the end is
    // at 12, and the 4 characters from 8 on are the ID. Rows whose first cell has attributes, such
    // as notes, group headings and the line for an empty table, do not match the search.
    for (std::size_t at = 0; (at = html.find("<tr><td>", at)) != std::string::npos; at += 8) {
      const std::size_t end = html.find("</td>", at + 8);
      // The heading row starts with the same tags, but its cells are bold.
      if (html.compare(at + 8, 3, "<b>") != 0) {
        ids.push_back(html.substr(at + 8, end - at - 8));
      }
    }
    return ids;
  }
};

TEST_F(ReportTablesTest, ActivityTableWithColumnsRelationshipsAndNotes) {
  unstarted->setNotes("Check drawings\nand <levels>");
  // The column's own heading is trimmed and escaped, and the unknown key "bogus-key" adds no
  // column. Two columns and the four relationship cells make the width of 6.
  const std::string html = expand("{{T:x-activity-table=columns[id, description = Name <b>, bogus-key],filter[has-notes],"
                                  "pred-succ[],show-notes[]}}");
  // The activity's own row has dashes in the relationship cells; each link then gets a row that
  // skips the two columns. A120 stands under Pred and A110 under Succ. In the notes the line break
  // becomes a tag and the angle brackets are escaped.
  EXPECT_EQ(html,
            report_table_head("<td><b>Id</b></td><td><b>Name &lt;b&gt;</b></td><td><b>Pred</b></td><td><b>Succ</b>"
                              "</td><td><b>Type</b></td><td><b>Lag</b></td>",
                              6) +
                "<tr><td>A100</td><td>Foundations</td><td>---</td><td>---</td><td>---</td><td>---</td></tr>\n"
                "<tr><td colspan=\"2\"></td><td>A120</td><td></td><td>FS</td><td>0</td></tr>\n"
                "<tr><td colspan=\"2\"></td><td></td><td>A110</td><td>FS</td><td>0</td></tr>\n"
                "<tr><td colspan=\"2\">Check drawings<br>and &lt;levels&gt;</td></tr>\n"
                "</table>\n");
}

TEST_F(ReportTablesTest, ActivityTableWithoutColumnsOrRows) {
  // Without columns the width is 0, and the one activity with notes still yields a row, though an
  // empty one.
  EXPECT_EQ(expand("{{T:x-activity-table=filter[has-notes]}}"),
            report_table_head("", 0) + "<tr></tr>\n</table>\n");
  // Of two filters the first counts: both milestones are listed, while the second filter would
  // have let through A100 instead.
  EXPECT_EQ(expand("{{T:x-activity-table=columns[id],filter[type,equals,milestone],filter[has-notes]}}"),
            report_table_head("<td><b>Id</b></td>", 1) + "<tr><td>M100</td></tr>\n<tr><td>M200</td></tr>\n</table>\n");
  // A100 is the fixture's one activity with notes, so emptying them leaves the table without rows.
  unstarted->setNotes("");
  EXPECT_EQ(expand("{{T:x-activity-table=columns[id],filter[has-notes]}}"),
            report_table_head("<td><b>Id</b></td>", 1) +
                "<tr><td colspan=\"1\">No activities found for this report.</td></tr>\n</table>\n");
  // A heading of its own may be empty.
  EXPECT_EQ(expand("{{T:x-activity-table=columns[early-start=],filter[type,equals,milestone]}}")
                .substr(0, report_table_head("<td><b></b></td>", 1).size()),
            report_table_head("<td><b></b></td>", 1));
}

TEST_F(ReportTablesTest, FilterConditions) {
  // The physical percent is set to 0 for A110 and further down to 1 for A120. The expected lists
  // show A110 still matching at about 28.6 percent, so the condition goes by the at completion
  // figure.
  inProgress->setPhysicalPercentComplete(percent_t{0.0});
  struct Case {
    const char* filter;
    std::vector<std::string> ids;
  };
  // The fixture's percents: A120 100 %, A110 2 of 7 days, the rest 0 %.
  complete->setPhysicalPercentComplete(percent_t{1.0});
  // The model holds a fraction while the filter takes percent: 2 of 7 days is about 0.286 here and
  // 28.6 in a filter text. The two bounds guard the cases below against a change in the fixture.
  const double a110 = inProgress->getAtCompletionPercentComplete().value;
  ASSERT_GT(a110, 0.2);
  ASSERT_LT(a110, 0.3);
  // A condition that is unknown, lacks its value or has one that is no number lets all six
  // activities through. The range excludes both of its ends, so 0 to 100 leaves just A110.
  // "less-than,1" means below one percent, not below the whole. No sort key is given, so the rows
  // come by ID, with H100 ahead of the milestones.
  const Case cases[] = {
      {"type,equals,milestone", {"M100", "M200"}},
      {"type,equals,task", {"A100", "A110", "A120", "H100", "M100", "M200"}},
      {"at-completion-percent-complete,equals,100", {"A120"}},
      {"at-completion-percent-complete,less-than,1", {"A100", "H100", "M100", "M200"}},
      {"at-completion-percent-complete,greater-than,99.99", {"A120"}},
      {"at-completion-percent-complete,within-range,0,100", {"A110"}},
      // White space before a value is skipped, after it kept: no number.
      {"at-completion-percent-complete,equals, 28 ", {"A100", "A110", "A120", "H100", "M100", "M200"}},
      {"at-completion-percent-complete,equals", {"A100", "A110", "A120", "H100", "M100", "M200"}},
      {"is-critical", {"A110"}},
      {"no-such-condition", {"A100", "A110", "A120", "H100", "M100", "M200"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(listed_ids(expand(std::string("{{T:x-activity-table=columns[id],filter[") + c.filter + "]}}")), c.ids);
  }
}

TEST_F(ReportTablesTest, AppliedFiltersOnlyWhenAsked) {
  Filter started("Started");
  // A filter without criteria passes everything; one hiding all activities
  // through "difference" with it empties the table.
  layout.addActiveFilter(&started, FilterVisibility{FilterSetOperator::Difference});
  // A highlight is an active filter too, but it hides no rows.
  layout.addActiveFilter(&started, HighlightRow{});
  // The same layout is expanded twice: without the flag its filters are ignored and six rows
  // appear, with it the difference leaves none.
  EXPECT_EQ(listed_ids(expand("{{T:x-activity-table=columns[id]}}")).size(), 6u);
  EXPECT_TRUE(listed_ids(expand("{{T:x-activity-table=columns[id]}}", false, true)).empty());
}

TEST_F(ReportTablesTest, GroupedByCodesWithUnassignedLast) {
  ActivityCode area("Area", generate_uuid());
  area.addValue(ActivityCodeValue("North <1>", generate_uuid()));
  storepoint->addActivityCode(area);
  // The value's identifier is taken from the code as the storepoint holds it, found again by the
  // identifier of the code.
  const boost::uuids::uuid north = storepoint->findActivityCode(area.uuid())->values()[0].uuid();
  // A110 gets a value of Area but has none of Phase, while A100, assigned next, has both. This
  // gives one activity under Unassigned on the first level and North on the second.
  storepoint->assignCode(inProgress->getUuid(), area.uuid(), north);
  storepoint->assignCode(unstarted->getUuid(), area.uuid(), north);
  CodeOptions* options = get_code_options(&layout);
  ASSERT_NE(options, nullptr);
  // Comes before the options are read, so that the list also covers the Area code added above; the
  // expected table groups by it.
  options->synchronize();
  // The options are changed in this copy and take effect when it is handed back to setOptions.
  std::vector<CodeOption> shown = options->options();
  for (CodeOption& option : shown) {
    option.shown = true;
  }
  options->setOptions(shown);
  const std::string html = expand("{{T:x-activity-table=columns[id],sort-by[early-start]}}", true);
  const std::string indent = "&nbsp;&nbsp;&nbsp;&nbsp;";
  const auto heading = [](const std::string& text) { return "<tr><td colspan=\"1\"><b>" + text + "</b></td></tr>\n"; };
  // Phase is the first level and Area the second, each indented by four more blanks. A heading
  // appears when its level changes: "Unassigned" for Phase is written once, above A110 and the
  // four activities without any value. Within the last group the rows without an early start keep
  // the storepoint's order, so H100 follows the milestones.
  EXPECT_EQ(html, report_table_head("<td><b>Id</b></td>", 1) + heading(indent + "Build") +
                      heading(indent + indent + "North &lt;1&gt;") + "<tr><td>A100</td></tr>\n" +
                      heading(indent + "Unassigned") + heading(indent + indent + "North &lt;1&gt;") +
                      "<tr><td>A110</td></tr>\n" + heading(indent + indent + "Unassigned") +
                      "<tr><td>A120</td></tr>\n<tr><td>M100</td></tr>\n<tr><td>M200</td></tr>\n"
                      "<tr><td>H100</td></tr>\n</table>\n");
  // Without the flag, or for a layout without code options: the flat table.
  EXPECT_EQ(listed_ids(expand("{{T:x-activity-table=columns[id]}}")).size(), 6u);
}

TEST_F(ReportTablesTest, ANetworkLayoutReportsTheCellsOfAGanttTable) {
  NetworkLayout network(generate_uuid(), "Network");
  network.setStorepoint(storepoint);
  // The stream is a temporary that closes at the end of this statement, so the template is
  // complete on disk before it is expanded.
  std::ofstream(folder / "net.tpl", std::ios::binary) << "{{T:x-activity-table=columns[id],filter[type,equals,milestone]}}";
  // Made by hand because the fixture's helper binds its templates to the fixture's own layout.
  ReportTemplate made(folder.path(), "net.tpl", project, network);
  EXPECT_EQ(listed_ids(made.expand()), (std::vector<std::string>{"M100", "M200"}));
}

TEST_F(ReportTablesTest, ActivityCodeTable) {
  // The code's name spans one row for each of its two values. A value without activities is still
  // listed, with a count of 0.
  EXPECT_EQ(expand("{{C:x-activity-code-table=}}"),
            "<table width=\"100%\" border=\"0\" cellspacing=\"2\" cellpadding=\"1\">\n"
            "<tr><td><b>Code</b></td><td><b>Value</b></td><td><b>Assigned Activities</b></td></tr>\n"
            "<tr><td colspan=\"3\" bgcolor=\"#000000\"></td></tr>\n"
            "<tr><td valign=\"top\" rowspan=\"2\">Phase</td><td>Build</td><td>1</td></tr>\n"
            "<tr><td>Test</td><td>0</td></tr>\n"
            "</table>\n");
  // A project of its own, since the fixture's storepoint comes with the Phase code.
  Project bare;
  Storepoint* empty = bare.createStorepoint("Empty", true);
  GanttLayout emptyLayout(generate_uuid(), "Empty");
  emptyLayout.setStorepoint(empty);
  std::ofstream(folder / "codes.tpl", std::ios::binary) << "{{C:x-activity-code-table=}}";
  ReportTemplate made(folder.path(), "codes.tpl", bare, emptyLayout);
  EXPECT_NE(made.expand().find("<tr><td colspan=\"3\">No activity codes found for this report.</td></tr>\n"),
            std::string::npos);
}

TEST_F(ReportTablesTest, CheckerTableNeverRunAndWithExplanations) {
  // A format pattern for both expansions: {1} is the result of Open Finishes and {0} that of the
  // other seven rows. Limits are fixed text.
  const std::string rows =
      "<tr><td>Open Starts</td><td>1</td><td>{0}</td></tr>\n"
      "<tr><td>Open Finishes</td><td>1</td><td>{1}</td></tr>\n"
      "<tr><td>Excessive Free Float</td><td>45</td><td>{0}</td></tr>\n"
      "<tr><td>Excessive Total Float</td><td>45</td><td>{0}</td></tr>\n"
      "<tr><td>Excessive Duration</td><td>45</td><td>{0}</td></tr>\n"
      "<tr><td>Excessive Lag</td><td>30</td><td>{0}</td></tr>\n"
      "<tr><td>Constraints</td><td>1</td><td>{0}</td></tr>\n"
      "<tr><td>Percent Critical</td><td>10-25%</td><td>{0}</td></tr>\n";
  const std::string head = "<table width=\"100%\" border=\"0\" cellspacing=\"2\" cellpadding=\"1\">\n"
                           "<tr><td><b>Parameter</b></td><td><b>Limit</b></td><td><b>Result</b></td></tr>\n"
                           "<tr><td colspan=\"3\" bgcolor=\"#000000\"></td></tr>\n";
  const std::string explanationsHead = "</table><p>\n\n<font size=\"+1\"><b>Explanations</b></font><p>\n\n";
  // The pattern is a run-time string, which fmt accepts as a format only through fmt::runtime.
  // Before any run all eight results read "Unknown".
  EXPECT_EQ(expand("{{K:x-cpm-checker-table=}}"),
            head + fmt::format(fmt::runtime(rows), "Unknown", "Unknown") + explanationsHead +
                "No explanations found.\n\n");

  CPMCheckerResults results;
  results.date = testing::march(5);
  // Two of the results are set; the others keep their defaults, which the table shows as "Failed".
  results.open_starts = CheckResult::Passed;
  results.open_finishes = CheckResult::Explained;
  project.setCheckerResults(results);
  // Stored ahead of the Open Start explanation but printed after it, so the output does not follow
  // the order of the calls. The flag at the end decides between "In Use" and "Not in Use".
  storepoint->checker().setExplanation(inProgress->getUuid(),
                                       Explanation{"Waiting\nfor <steel>", ExplanationType::OpenFinish, true});
  storepoint->checker().setExplanation(unstarted->getUuid(),
                                       Explanation{"Agreed", ExplanationType::OpenStart, false});
  // The identifier is a new one that belongs to no activity, so this explanation is left out of
  // the table.
  storepoint->checker().setExplanation(generate_uuid(), Explanation{"Gone", ExplanationType::OpenStart, false});
  // Created after the first expansion, so that just the second one counts; the explanation without
  // an activity accounts for the single warning.
  testing::LogCapture log;
  const std::string html = expand("{{K:x-cpm-checker-table=}}");
  std::string expectedRows = fmt::format(fmt::runtime(rows), "Failed", "Passed with Explanations");
  // The pattern gives Open Starts the same text as the other rows. It is the first row, so the
  // first "Failed" found is its own, and those 6 characters are replaced.
  expectedRows.replace(expectedRows.find("Failed"), 6, "Passed");
  EXPECT_EQ(html, head + expectedRows + explanationsHead +
                      "<b>Open Start - A100 (Not in Use)</b><br>\nAgreed<p>\n"
                      "<b>Open Finish - A110 (In Use)</b><br>\nWaiting<br>for &lt;steel&gt;<p>\n");
  EXPECT_EQ(log.texts(LogLevel::warning).size(), 1u);
}

TEST_F(ReportTablesTest, CostAccountTable) {
  EXPECT_EQ(CostAccountTableModifier::column_kind("est-total-variance"), 7);
  // Keys are matched with regard to case: "Budget" is not the key "budget" used below and gives 0,
  // the answer for no known column.
  EXPECT_EQ(CostAccountTableModifier::column_kind("Budget"), 0);
  EXPECT_EQ(CostAccountTableModifier::column_header(6), "Est. Total Cost");
  // The root account's name is read from the model, so the test does not depend on how it is
  // worded.
  const std::string root = storepoint->costAccounts().name();
  EXPECT_EQ(expand("{{A:x-cost-account-table=}}"),
            report_table_head("<td><b>Account Name</b></td>", 1) + "<tr><td>" + root + "</td></tr>\n" +
                "<tr><td>&nbsp;&nbsp;&nbsp;&nbsp;Design</td></tr>\n</table>\n");
  // Account Name comes first without being asked for, so four columns make a width of 5. Unlike in
  // the activity table, an unknown key keeps its place, with an empty heading and empty cells. A
  // column asked for as "name" gets its heading but no values. The root shows the same $1,000.00
  // as the Design account below it.
  EXPECT_EQ(expand("{{A:x-cost-account-table=columns[budget = Planned,name,bogus,est-total-variance]}}"),
            report_table_head("<td><b>Account Name</b></td><td><b>Planned</b></td><td><b>Account Name</b></td>"
                              "<td><b></b></td><td><b>Est. Total Variance</b></td>",
                              5) +
                "<tr><td>" + root + "</td><td>$1,000.00</td><td></td><td></td><td>$0.00</td></tr>\n" +
                "<tr><td>&nbsp;&nbsp;&nbsp;&nbsp;Design</td><td>$1,000.00</td><td></td><td></td><td>$0.00</td></tr>\n"
                "</table>\n");
}

TEST_F(ReportTablesTest, ATableAppearsForAVariableTheDictionaryLacks) {
  const std::string html = expand("before {{NOT_IN_DICTIONARY:x-activity-code-table=}} after");
  // "before <table " is 14 characters and " after" is 6, so these checks show that the text on
  // both sides of the marker survives and that the table stands between.
  EXPECT_EQ(html.substr(0, 14), "before <table ");
  EXPECT_EQ(html.substr(html.size() - 6), " after");
}

} // namespace
} // namespace tvx
