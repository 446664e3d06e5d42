/*
 * Checks how a document path is picked for an imported file: the last extension gives way to .tqd,
 * and a number is added while the candidate is taken. Which paths are taken is decided by a
 * predicate the caller passes, backed here by a set of open documents.
 */
#include "tvx/app/imported_document.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ImportedPathCase {
  std::string chosen;
  std::vector<std::string> open;
  std::string expected;
};

class ImportedDocumentPathTest : public ::testing::TestWithParam<ImportedPathCase> {};

TEST_P(ImportedDocumentPathTest, TakesTheFirstFreeNameBesideTheFile) {
  const ImportedPathCase& row = GetParam();
  const std::set<fs::path> open(row.open.begin(), row.open.end());
  const fs::path path = tvx::app::imported_document_path(row.chosen, [&open](const fs::path& candidate) {
    return open.count(candidate) != 0;
  });
  EXPECT_EQ(path, fs::path(row.expected));
}

// With plan.tqd and plan 1.tqd both open the count goes on to plan 2.tqd. Only the last extension
// is dropped, so plan.final.mpx keeps .final in its name.
INSTANTIATE_TEST_SUITE_P(
    Candidates, ImportedDocumentPathTest,
    ::testing::Values(ImportedPathCase{"/a/plan.xer", {}, "/a/plan.tqd"},
                      ImportedPathCase{"/a/plan.xer", {"/a/plan.tqd"}, "/a/plan 1.tqd"},
                      ImportedPathCase{"/a/plan.xer", {"/a/plan.tqd", "/a/plan 1.tqd"}, "/a/plan 2.tqd"},
                      ImportedPathCase{"/a/plan", {}, "/a/plan.tqd"},
                      ImportedPathCase{"/a/plan.final.mpx", {}, "/a/plan.final.tqd"},
                      ImportedPathCase{"/a/plan.final.mpx", {"/a/plan.final.tqd"}, "/a/plan.final 1.tqd"},
                      // A leading dot starts no extension.
                      ImportedPathCase{"/a/.plan", {}, "/a/.plan.tqd"},
                      // Other folders' documents do not count.
                      ImportedPathCase{"/a/plan.csv", {"/b/plan.tqd"}, "/a/plan.tqd"}));

TEST(FreeDocumentPath, KeepsTheWantedPathWhenNothingIsOpen) {
  // Empty braces in place of a predicate leave the wanted path as it is.
  EXPECT_EQ(tvx::app::free_document_path("/p/x - y.tqd", {}), fs::path("/p/x - y.tqd"));
  EXPECT_EQ(tvx::app::free_document_path("/p/x.tqd", [](const fs::path& path) { return path == "/p/x.tqd"; }),
            fs::path("/p/x 1.tqd"));
}

} // namespace
