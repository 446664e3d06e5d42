/*
 * Follows a report template from its text to the finished HTML: escaping, the meta tags that hold
 * title and description, and expansion with the data of a project. The template tests get their
 * ReportTemplate from the fixture's report() helper, which takes the text and, optionally, a file
 * name. In the failure cases expand() returns an HTML paragraph with the reason instead of
 * throwing, and a LogCapture checks what goes to the log. Two further tests bound the work done
 * for large or hostile input, by cost ratio and by the number of tables left unbuilt.
 */
#include "tvx/core/report/report_template.hpp"

#include "tvx/core/report/html_text.hpp"

#include "report_fixture.hpp"

#include "tvx/testing/cost_growth.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tvx {
namespace {

TEST(ReportHtmlText, EscapesUnescapesAndBreaksLines) {
  EXPECT_EQ(escape_html("a&b \"c\" 'd' <e>"), "a&amp;b &quot;c&quot; &#39;d&#39; &lt;e&gt;");
  EXPECT_EQ(unescape_html("Costs &amp; Budget &quot;x&quot; &#39;y&#39; &lt;z&gt;"), "Costs & Budget \"x\" 'y' <z>");
  // Each replacement runs over the result of the one before.
  EXPECT_EQ(unescape_html("&amp;lt;"), "<");
  // The newline is replaced, not kept beside the tag, and a trailing one counts too.
  EXPECT_EQ(newlines_to_br("one\ntwo\n"), "one<br>two<br>");
}

TEST(ReportMetaTags, TheLastMatchingTagGivesTheTitle) {
  struct Case {
    const char* content;
    const char* title;
  };
  // A match needs name before content, double quotes, and ">" straight after the closing quote,
  // which is why the "/>" row finds nothing. Letter case and the amount of white space between the
  // attributes do not matter. Entities in the content are decoded, while a backslash before a
  // quote stays in the title and keeps that quote from ending the content.
  const Case cases[] = {
      {"<meta name=\"report-title\" content=\"Costs\">", "Costs"},
      {"<meta name=\"report-title\" content=\"One\">\n<p>\n<meta  name=\"report-title\"\n content=\"Two\">", "Two"},
      {"<META NAME=\"Report-Title\" CONTENT=\"Loud\">", "Loud"},
      {"<meta name=\"report-title\" content=\"Closed\"/>", ""},
      {"<meta name='report-title' content='Single'>", ""},
      {"<meta content=\"First\" name=\"report-title\">", ""},
      {"<meta name=\"report-title\" content=\"Costs &amp; Budget\">", "Costs & Budget"},
      {"<meta name=\"report-title\" content=\"Say \\\"hi\\\"\">", "Say \\\"hi\\\""},
      {"no tags at all", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    EXPECT_EQ(report_meta_tag(c.content, "report-title"), c.title);
  }
  // A large template is searched in bounded time, without the engine's
  // backtracking failure.
  std::string large(2'000'000, 'x');
  // The only tag stands at the very end, so the search has to get past all two million characters
  // to find it.
  large += "<meta name=\"report-description\" content=\"Late\">";
  EXPECT_EQ(report_meta_tag(large, "report-description"), "Late");
}

// A tag whose content never closes is searched in time linear in the text.
TEST(ReportMetaTags, AContentThatNeverClosesIsSearchedInLinearTime) {
  std::map<std::size_t, std::string> texts;
  // Both texts are built before the measurement, so their construction does not count towards the
  // ratio.
  for (const std::size_t size : {std::size_t{100'000}, std::size_t{400'000}}) {
    texts[size] = "<meta name=\"report-title\" content=\"" + std::string(size, 'x');
  }
  EXPECT_EQ(report_meta_tag(texts.begin()->second, "report-title"), "");
  // The text grows fourfold: a linear search then costs about 4 times as much, a quadratic one
  // about 16 times.
  const double ratio = testing::cost_ratio(
      [&texts](std::size_t size) { EXPECT_EQ(report_meta_tag(texts.at(size), "report-title"), ""); }, 100'000,
      400'000);
  EXPECT_LT(ratio, testing::linear_cost_ratio_bound(100'000, 400'000));
}

// GoogleTest creates a new fixture object for each TEST_F, so changes to its members in one test
// do not reach the next.
class ReportTemplateTest : public testing::ReportFixture {};

TEST_F(ReportTemplateTest, ListsTitleAndDescriptionAndExpandsTheDictionary) {
  const ReportTemplate made =
      report("<meta name=\"report-title\" content=\"Status\">\r\n"
             "<meta name=\"report-description\" content=\"Dates &amp; counts\">\r\n"
             "{{project_title}}|{{project_title}}|{{data_date}}|{{unknown_variable}}|{{number_of_activities}}");
  EXPECT_EQ(made.title(), "Status");
  EXPECT_EQ(made.description(), "Dates & counts");
  // The title is set after the template was made and still appears in the output, so expand()
  // reads the project when it is called.
  project.setTitle("Bridge <script>alert(1)</script>");
  const std::string html = made.expand();
  // The markup in the title arrives escaped at both places that use it. The unknown variable
  // expands to nothing, which leaves the two bars side by side before the 6.
  EXPECT_NE(html.find("Bridge &lt;script&gt;alert(1)&lt;/script&gt;|Bridge &lt;script&gt;alert(1)&lt;/script&gt;|"
                      "03/06/24||6"),
            std::string::npos)
      << html;
  EXPECT_EQ(ReportTemplate::current(), nullptr);
}

TEST_F(ReportTemplateTest, MissingEmptyAndUnloadableTemplates) {
  testing::LogCapture log;
  // Constructed directly, since absent.tpl must not exist in the folder. Construction succeeds and
  // the title is just empty; the failure shows in the result of expand().
  const ReportTemplate missing(folder.path(), "absent.tpl", project, layout);
  EXPECT_EQ(missing.title(), "");
  EXPECT_EQ(missing.expand(), "<p>The report template 'absent.tpl' could not be loaded.</p>");

  const ReportTemplate empty = report("", "empty.tpl");
  EXPECT_EQ(empty.title(), "");
  // An empty file counts as loaded: the result is an empty report, not the message for a missing
  // template.
  EXPECT_EQ(empty.expand(), "");

  const ReportTemplate broken = report("{{#SECTION}}never closed", "broken.tpl");
  // The reason becomes part of an HTML page, so the quotes around the section name are escaped in
  // it.
  EXPECT_EQ(broken.expand(), "<p>The report template 'broken.tpl' could not be loaded: the section &quot;SECTION&quot; "
                             "opened in line 1 is never closed.</p>");

  // Only files of the folder itself.
  const ReportTemplate outside(folder.path(), "../report.tpl", project, layout);
  EXPECT_EQ(outside.expand(), "<p>The report template '../report.tpl' could not be loaded.</p>");
  EXPECT_FALSE(log.texts(LogLevel::error).empty());
}

TEST_F(ReportTemplateTest, EachExpansionReadsTheFileAgain) {
  const ReportTemplate made = report("first {{number_of_activities}}");
  EXPECT_EQ(made.expand(), "first 6");
  // The temporary stream closes at the end of this statement, so the new text is on disk before
  // the next expand(). Deleting the hammock then lowers the count from 6 to 5, which shows that
  // file and project are both read anew.
  std::ofstream(folder / "report.tpl", std::ios::binary) << "second {{number_of_activities}}";
  storepoint->deleteActivity(*hammock);
  EXPECT_EQ(made.expand(), "second 5");
}

// Templates that crashed the engine (50,000 nested sections overflowed its
// stack; "{{==\"" read past its buffer) or made it lose memory (a second
// escaping pragma drops the parser of the first, unfreed) are refused with
// the reason.
TEST_F(ReportTemplateTest, HarmfulTemplatesAreRefusedWithTheReason) {
  // Every section opened is closed again, so the text is balanced and its depth is the reason for
  // the refusal, not a missing end.
  std::string deep;
  for (int i = 0; i < 50'000; ++i) {
    deep += "{{#S}}";
  }
  for (int i = 0; i < 50'000; ++i) {
    deep += "{{/S}}";
  }
  const testing::LogCapture log;
  EXPECT_EQ(report(deep).expand(), "<p>The report template 'report.tpl' could not be loaded: its sections nest deeper "
                                   "than 100 levels (line 1).</p>");
  EXPECT_EQ(report("{{==\"").expand(),
            "<p>The report template 'report.tpl' could not be loaded: the marker opened in line 1 is never closed.</p>");
  // The log names the template by its full path, the HTML only by its file name.
  EXPECT_TRUE(log.contains(LogLevel::error, "The report template '" + (folder / "report.tpl").string() +
                                                "' could not be loaded: the marker opened in line 1 is never closed"));
  EXPECT_EQ(report("{{%AUTOESCAPE context=\"HTML\"}}{{%AUTOESCAPE context=\"CSS\"}}").expand(),
            "<p>The report template 'report.tpl' could not be loaded: the marker in line 1 is a second pragma after "
            "the one of line 1, and a template takes one at most.</p>");
}

// A report past max_report_bytes is refused with a message; once the bound
// is reached no more tables are built: as many are built with 25 table tags
// after the bound as with 100.
TEST_F(ReportTemplateTest, AReportPastItsBoundIsRefusedWithoutBuildingMoreTables) {
  // One title is 1 MiB long. The loop below runs to the bound in MiB inclusive, one title more
  // than fits: 257 titles for 256 MB.
  project.setTitle(std::string(std::size_t{1} << 20, 't'));
  // This table stands before the filler and is still built. That is why the log counts "25 of its
  // 26" tables as not built, and 100 of 101 in the second round.
  std::string filler = "{{T:x-activity-table=columns[id]}}";
  for (std::size_t i = 0; i <= (max_report_bytes >> 20); ++i) {
    filler += "{{project_title}}";
  }
  for (const std::size_t tables : {std::size_t{25}, std::size_t{100}}) {
    std::string text = filler;
    for (std::size_t i = 0; i < tables; ++i) {
      text += "{{T:x-activity-table=columns[id,description,early-start]}}";
    }
    const std::string name = "tables" + std::to_string(tables) + ".tpl";
    const testing::LogCapture log;
    EXPECT_EQ(report(text, name).expand(),
              "<p>The report of the template '" + name + "' would be larger than 256 MB and was not made.</p>");
    EXPECT_TRUE(log.contains(LogLevel::error, "The report of the template '" + (folder / name).string() +
                                                  "' would be larger than 256 MB and was not made (" +
                                                  std::to_string(tables) + " of its " + std::to_string(tables + 1) +
                                                  " tables were not built)"));
  }
  // Within the bound, the same tables are made.
  EXPECT_NE(report("{{T:x-activity-table=columns[id]}}").expand().find("A120"), std::string::npos);
}

} // namespace
} // namespace tvx
