/*
 * Checks by a table of paths when a name counts as having an extension and what results when .csv
 * is ensured.
 */
#include "tvx/app/file_extension.hpp"

#include <gtest/gtest.h>

namespace {

TEST(FileExtension, OnlyTheLastElementsOwnDotCounts) {
  struct Case {
    const char* path;
    bool has;
    const char* ensured;
  };
  // A dot counts only inside the last element and not as its first character, so site.d/plan gains
  // .csv while folder/a.b.c stays as it is.
  const Case cases[] = {
      {"plan", false, "plan.csv"},
      {"plan.txt", true, "plan.txt"},
      {"site.d/plan", false, "site.d/plan.csv"},
      {"/home/user/plan.tqd", true, "/home/user/plan.tqd"},
      {".profile", false, ".profile.csv"},
      {"folder/.hidden", false, "folder/.hidden.csv"},
      {"folder/a.b.c", true, "folder/a.b.c"},
      {"..", false, "...csv"},
      {"trailing/", false, "trailing/.csv"},
      // A backslash is part of a name here.
      {"site\\plan", false, "site\\plan.csv"},
      {"site.d\\plan", true, "site.d\\plan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tvx::app::has_file_extension(c.path), c.has) << c.path;
    EXPECT_EQ(tvx::app::ensure_file_extension(c.path, ".csv").string(), c.ensured) << c.path;
  }
}

} // namespace
