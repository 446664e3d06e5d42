#include "tvx/core/report/report_template.hpp"

#include "tvx/core/report/html_text.hpp"

#include "report_fixture.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

TEST(ReportHtmlText, EscapesUnescapesAndBreaksLines) {
  EXPECT_EQ(escape_html("a&b \"c\" 'd' <e>"), "a&amp;b &quot;c&quot; &#39;d&#39; &lt;e&gt;");
  EXPECT_EQ(unescape_html("Costs &amp; Budget &quot;x&quot; &#39;y&#39; &lt;z&gt;"), "Costs & Budget \"x\" 'y' <z>");
  // Each replacement runs over the result of the one before.
  EXPECT_EQ(unescape_html("&amp;lt;"), "<");
  EXPECT_EQ(newlines_to_br("one\ntwo\n"), "one<br>two<br>");
}

TEST(ReportMetaTags, TheLastMatchingTagGivesTheTitle) {
  struct Case {
    const char* content;
    const char* title;
  };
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
  large += "<meta name=\"report-description\" content=\"Late\">";
  EXPECT_EQ(report_meta_tag(large, "report-description"), "Late");
}

class ReportTemplateTest : public testing::ReportFixture {};

TEST_F(ReportTemplateTest, ListsTitleAndDescriptionAndExpandsTheDictionary) {
  const ReportTemplate made =
      report("<meta name=\"report-title\" content=\"Status\">\r\n"
             "<meta name=\"report-description\" content=\"Dates &amp; counts\">\r\n"
             "{{project_title}}|{{project_title}}|{{data_date}}|{{unknown_variable}}|{{number_of_activities}}");
  EXPECT_EQ(made.title(), "Status");
  EXPECT_EQ(made.description(), "Dates & counts");
  project.setTitle("Bridge <script>alert(1)</script>");
  const std::string html = made.expand();
  EXPECT_NE(html.find("Bridge &lt;script&gt;alert(1)&lt;/script&gt;|Bridge &lt;script&gt;alert(1)&lt;/script&gt;|"
                      "03/06/24||6"),
            std::string::npos)
      << html;
  EXPECT_EQ(ReportTemplate::current(), nullptr);
}

TEST_F(ReportTemplateTest, MissingEmptyAndUnloadableTemplates) {
  testing::LogCapture log;
  const ReportTemplate missing(folder.path(), "absent.tpl", project, layout);
  EXPECT_EQ(missing.title(), "");
  EXPECT_EQ(missing.expand(), "<p>The report template 'absent.tpl' could not be loaded.</p>");

  const ReportTemplate empty = report("", "empty.tpl");
  EXPECT_EQ(empty.title(), "");
  EXPECT_EQ(empty.expand(), "");

  const ReportTemplate broken = report("{{#SECTION}}never closed", "broken.tpl");
  EXPECT_EQ(broken.expand(), "<p>The report template 'broken.tpl' could not be loaded.</p>");

  // Only files of the folder itself.
  const ReportTemplate outside(folder.path(), "../report.tpl", project, layout);
  EXPECT_EQ(outside.expand(), "<p>The report template '../report.tpl' could not be loaded.</p>");
  EXPECT_FALSE(log.texts(LogLevel::error).empty());
}

TEST_F(ReportTemplateTest, EachExpansionReadsTheFileAgain) {
  const ReportTemplate made = report("first {{number_of_activities}}");
  EXPECT_EQ(made.expand(), "first 6");
  std::ofstream(folder / "report.tpl", std::ios::binary) << "second {{number_of_activities}}";
  storepoint->deleteActivity(*hammock);
  EXPECT_EQ(made.expand(), "second 5");
}

} // namespace
} // namespace tvx
