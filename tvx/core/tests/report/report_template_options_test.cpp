/*
 * Pins the grammar of the option strings that report tags carry, and the class that answers
 * questions from the parsed result. Each row of the first test goes through read_report_options,
 * whose table and validity flag are checked separately, because an invalid string still keeps what
 * was read before the fault. The second test puts questions to ReportTemplateOptions for valid and
 * invalid strings while a LogCapture records what they log.
 */
#include "tvx/core/report/report_template_options.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tvx {
namespace {

using ReportOptionMap = std::map<std::string, std::vector<std::string>>;

// Copying into a std::map makes the comparison with a literal table independent of the order in
// which OptionTable iterates.
ReportOptionMap ordered_options(const ReportTemplateOptions::OptionTable& table) {
  return ReportOptionMap(table.begin(), table.end());
}

TEST(ReportOptionGrammar, ReadsEachCaseIntoItsTableAndValidity) {
  struct Case {
    std::string text;
    ReportOptionMap table;
    bool valid;
  };
  // White space inside a name disappears ("sort by" becomes "sortby"), but a value loses only its
  // leading space and keeps the trailing one ("id "). Without a bracket the rest of the string is
  // one name, commas included. After a "]" one comma separates, so in "=columns[id],," the second
  // comma is read as an option named ",".
  const Case cases[] = {
      {"", {}, true},
      {"=", {}, true},
      {" \t\n", {}, false},
      {"columns[id]", {}, false},
      {"  =columns[id]", {{"columns", {"id"}}}, true},
      {"=columns[id, description, early-start],sort-by[early-start],show-notes[]",
       {{"columns", {"id", "description", "early-start"}}, {"sort-by", {"early-start"}}, {"show-notes", {}}},
       true},
      {"= columns [ id , description ]", {{"columns", {"id ", "description "}}}, true},
      {"=sort by[early-start]", {{"sortby", {"early-start"}}}, true},
      {"=show-notes,pred-succ", {{"show-notes,pred-succ", {}}}, true},
      {"=sort-by=early-start", {{"sort-by=early-start", {}}}, true},
      {"=pred-succ[],show-notes", {{"pred-succ", {}}, {"show-notes", {}}}, true},
      {"=show-notes,", {{"show-notes,", {}}}, true},
      {"=columns[id],columns[description]", {{"columns", {"id"}}}, true},
      {"=columns[id],", {{"columns", {"id"}}}, true},
      {"=columns[id],,", {{"columns", {"id"}}, {",", {}}}, true},
      {"=,columns[id]", {{",columns", {"id"}}}, true},
      {"=columns[]", {{"columns", {}}}, true},
      {"=columns[ ]", {{"columns", {}}}, true},
      {"=columns[id,]", {{"columns", {"id"}}}, false},
      {"=columns[id,,description]", {{"columns", {"id"}}}, false},
      {"=columns[id", {{"columns", {"id"}}}, false},
      {"=columns[id]sort-by[id]", {{"columns", {"id"}}}, false},
      {"=[id]", {}, false},
      {"=columns[b[c]", {{"columns", {"b[c"}}}, true},
      {"=columns[b[c]]", {{"columns", {"b[c"}}}, false},
      // An empty value makes the list invalid even with a "]" later on.
      {"=columns[id, ,x]", {{"columns", {"id"}}}, false},
      // Bytes above 0x7F are ordinary characters; trailing white space is allowed.
      {"=c\xC3\xA9[\xE2\x82\xAC] \n", {{"c\xC3\xA9", {"\xE2\x82\xAC"}}}, true},
      {"=Columns[id]", {{"Columns", {"id"}}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ReadReportOptions read = read_report_options(c.text);
    EXPECT_EQ(ordered_options(read.table), c.table);
    EXPECT_EQ(read.valid, c.valid);
  }
}

TEST(ReportTemplateOptions, AnswersFromTheTableAndLogsEachQuestionOfAnInvalidString) {
  {
    testing::LogCapture log;
    const ReportTemplateOptions options("=columns[id],columns[description],show-notes[]");
    // The repeated columns option counts once and its first list wins, so three bracketed groups
    // give two options.
    EXPECT_EQ(options.option_count(), 2u);
    EXPECT_TRUE(options.option_exists("show-notes"));
    // An option without values and an absent option both give an empty list; option_exists tells
    // them apart.
    EXPECT_TRUE(options.settings("show-notes").empty());
    EXPECT_EQ(options.settings("columns"), std::vector<std::string>{"id"});
    EXPECT_TRUE(options.settings("Columns").empty());
    EXPECT_FALSE(options.option_exists("pred-succ"));
    EXPECT_EQ(options.options().size(), 2u);
    EXPECT_TRUE(log.texts().empty());
  }
  {
    testing::LogCapture log;
    const ReportTemplateOptions options("=");
    EXPECT_EQ(options.option_count(), 0u);
    // "=" is a valid string without options, so asking for an absent option logs no error.
    EXPECT_TRUE(options.settings("columns").empty());
    EXPECT_TRUE(log.texts().empty());
  }
  testing::LogCapture log;
  const ReportTemplateOptions options("=columns[id,]");
  EXPECT_EQ(options.optionString(), "=columns[id,]");
  EXPECT_EQ(options.settings("columns"), std::vector<std::string>{"id"});
  EXPECT_TRUE(options.option_exists("columns"));
  EXPECT_EQ(options.option_count(), 1u);
  // One message each for settings, option_exists and option_count; construction and optionString
  // add none.
  const std::vector<std::string> expected(3, "Valid report template options required for this request.");
  EXPECT_EQ(log.texts(LogLevel::error), expected);
}

} // namespace
} // namespace tvx
