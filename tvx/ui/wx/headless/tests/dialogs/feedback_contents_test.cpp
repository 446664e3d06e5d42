/*
 * Checks the text that tells the user what will be sent with a feedback report. Each case fills a
 * FeedbackContents and compares the whole text, so wording, order and line breaks are all fixed.
 */
#include "tvx/ui/wx/dialogs/feedback_contents.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

TEST(FeedbackContentsTest, ListsWhatGoesWithTheReportInItsOrder) {
  // Five names are more than the text spells out: it lists the first three and sums up the rest as
  // "and 2 more".
  const std::vector<std::string> logs{"run-5.log", "run-4.log", "run-3.log", "run-2.log", "run-1.log"};
  struct Case {
    const char* name;
    FeedbackContents contents;
    const char* text;
  };
  // The four flags stand for comments, e-mail address, logs and open projects, in that order. A
  // ticked box with an empty list still gets its line, such as "none found", and the version line
  // closes the text in every case.
  const Case cases[] = {
      {"an empty form", {}, "Sent with the report:\n- version.txt: the program's version"},
      {"everything",
       {true, true, true, true, {"run.log"}, {"plan.tqd", "bridge.tqd"}},
       "Sent with the report:\n- feedback.txt: your comments\n- email.txt: your e-mail address\n"
       "- application logs: run.log\n- open projects: plan.tqd, bridge.tqd\n- version.txt: the program's version"},
      // Files on offer stay out until their box is ticked.
      {"boxes unticked",
       {true, false, false, false, logs, {"plan.tqd"}},
       "Sent with the report:\n- feedback.txt: your comments\n- version.txt: the program's version"},
      {"many logs",
       {false, false, true, false, logs, {}},
       "Sent with the report:\n- application logs: run-5.log, run-4.log, run-3.log and 2 more\n"
       "- version.txt: the program's version"},
      {"nothing to add",
       {false, false, true, true, {}, {}},
       "Sent with the report:\n- application logs: none found\n- open projects: none open\n"
       "- version.txt: the program's version"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(feedback_contents_text(test.contents), test.text) << test.name;
  }
}

} // namespace
} // namespace tvx::ui::wx
