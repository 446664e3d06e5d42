/*
 * Checks how free layout names are proposed for clones, blank layouts and imports. The rules ask a
 * callback whether a name is taken, and here a plain set of names stands behind it.
 */
#include "tvx/ui/wx/dialogs/layout_name_rules.hpp"

#include <gtest/gtest.h>

#include <set>

namespace tvx::ui::wx {
namespace {

// The set moves into the returned callback, which therefore outlives the argument. The transparent
// std::less<> lets contains take a string_view without building a string.
LayoutNameTaken layout_names_taken(std::set<std::string, std::less<>> names) {
  return [names = std::move(names)](std::string_view name) { return names.contains(name); };
}

// The first number in the name is raised until the result is free, and text after it is dropped:
// "Phase 2 review" gives "Phase 3". Numbers beyond 32 bits still count up, but one of twenty
// digits overflows 64 bits and numbering restarts at 1.
TEST(LayoutNameRulesTest, CloneProposals) {
  struct Case {
    const char* source;
    std::set<std::string, std::less<>> taken;
    const char* proposal;
  };
  const Case cases[] = {
      {"Gantt 2", {"Gantt 2"}, "Gantt 3"},
      {"Gantt 2", {"Gantt 2", "Gantt 3"}, "Gantt 4"},
      {"Baseline", {"Baseline"}, "Baseline 1"},
      {"Phase 2 review", {}, "Phase 3"},
      {"2024", {"2024"}, "2025"},
      {"Plan 4294967295", {}, "Plan 4294967296"},
      {"Run 99999999999", {}, "Run 100000000000"},
      {"Run 99999999999999999999", {}, "Run 1"},
      {"", {}, " 1"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(propose_clone_layout_name(test.source, layout_names_taken(test.taken)), test.proposal) << test.source;
  }
}

TEST(LayoutNameRulesTest, BlankProposals) {
  EXPECT_EQ(propose_blank_layout_name("Gantt", layout_names_taken({})), "Gantt");
  EXPECT_EQ(propose_blank_layout_name("Gantt", layout_names_taken({"Gantt", "Gantt 1"})), "Gantt 2");
  EXPECT_EQ(propose_blank_layout_name("Network", layout_names_taken({"Gantt"})), "Network");
  // Names compare exactly.
  EXPECT_EQ(propose_blank_layout_name("Gantt", layout_names_taken({"gantt"})), "Gantt");
}

// A free name is kept as it is. A number too long to count stays as text and gets " 1" appended,
// unlike in a clone.
TEST(LayoutNameRulesTest, ImportNames) {
  const LayoutNameTaken taken = layout_names_taken({"Gantt", "Gantt 1", "Baseline 7", "Phase2", "123", "Big 99999999999999999999"});
  struct Case {
    const char* name;
    const char* result;
  };
  const Case cases[] = {
      {"Gantt", "Gantt 2"},   {"Baseline 7", "Baseline 8"}, {"Plan", "Plan"},
      {"Phase2", "Phase 3"},  {"123", " 124"},
      {"Big 99999999999999999999", "Big 99999999999999999999 1"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(free_imported_layout_name(test.name, taken), test.result) << test.name;
  }
}

} // namespace
} // namespace tvx::ui::wx
