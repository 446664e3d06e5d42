/*
 * Checks the scan that looks over a template's markers before the template engine gets it. Each
 * case pairs a template text with the expected fault message, or with no value where the template
 * is accepted; messages name the line of the marker, counted from 1.
 */
#include "tvx/core/report/report_markup_check.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tvx {
namespace {

// What the engine would be harmed by, or would refuse, is refused before it
// sees the template, with the reason.
TEST(ReportMarkupCheck, RefusesWhatTheEngineMustNotSee) {
  std::string nested;
  std::string closed;
  for (std::size_t i = 0; i < max_report_section_depth; ++i) {
    nested += "{{#S" + std::to_string(i) + "}}";
    // Closing markers are put in front, so the innermost section closes first: after two rounds
    // the text is "{{/S1}}{{/S0}}".
    closed = "{{/S" + std::to_string(i) + "}}" + closed;
  }
  struct Case {
    std::string text;
    std::optional<std::string> fault;
  };
  // Exactly the maximum depth passes and one section more is refused. That text also leaves its
  // sections open, so the depth is reported ahead of the missing ends.
  const std::vector<Case> cases{
      {"plain {{var}} {{#S}}in{{/S}} {{# S }}{{/S}}", std::nullopt},
      {"{{!a comment}}{{%AUTOESCAPE context=\"HTML\"}}{{>INCLUDED}}{{T:x-activity-table=columns[id]}}", std::nullopt},
      {nested + closed, std::nullopt},
      {nested + "{{#deeper}}", "its sections nest deeper than 100 levels (line 1)"},
      {"{{==\"", "the marker opened in line 1 is never closed"},
      {"one\ntwo {{x", "the marker opened in line 2 is never closed"},
      {"{{=<% %>=}}<%x%>", "the marker in line 1 changes the delimiters, which reports do not allow"},
      {"{{%AUTOESCAPE context=\"HTML\"}}\n{{%AUTOESCAPE context=\"JAVASCRIPT\"}}",
       "the marker in line 2 is a second pragma after the one of line 1, and a template takes one at most"},
      {"a\n\n{{/S}}", "the section \"S\" closed in line 3 was never opened"},
      {"{{#A}}\n{{/B}}", "the section \"B\" closed in line 2 is not the one open, \"A\" of line 1"},
      {"{{#A}}{{#B}}{{/B}}", "the section \"A\" opened in line 1 is never closed"},
  };
  for (const Case& c : cases) {
    // Cut to 80 characters because the nested texts are very long.
    SCOPED_TRACE(c.text.substr(0, 80));
    EXPECT_EQ(report_markup_fault(c.text), c.fault);
  }
}

} // namespace
} // namespace tvx
