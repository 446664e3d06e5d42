/*
 * Writes a small project along two routes, straight from the object and by way of its serialized
 * text, whole or in pieces, and requires the files to match byte for byte. It also checks that the
 * text route refuses an existing target, tells its progress and leaves no file behind when
 * cancelled. File counts in a temporary folder show what remains on disk.
 */
#include "tvx/convert/project_file/project_copy.hpp"

#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tvx {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<Project> copy_test_project() {
  auto project = std::make_unique<Project>();
  project->setTitle("Copied");
  project->createStorepoint("Planned", true);
  return project;
}

TEST(ProjectCopy, TextCopyMatchesTheDirectCopyAndNeverReplacesAFile) {
  testing::TemporaryFolder folder;
  const auto project = copy_test_project();
  const std::string text = project_file_text(*project).joined();
  ASSERT_FALSE(text.empty());
  // Each pass writes three files under names of its own, 2 * 3 = 6 in all, because writing the
  // text to a name already in use is refused.
  for (const bool compressed : {true, false}) {
    SCOPED_TRACE(compressed);
    const fs::path direct = folder / (compressed ? "direct.tqd" : "direct-plain.tqd");
    const fs::path from_text = folder / (compressed ? "text.tqd" : "text-plain.tqd");
    const fs::path from_pieces = folder / (compressed ? "pieces.tqd" : "pieces-plain.tqd");
    ASSERT_FALSE(serialize_project(direct, *project, compressed));
    ASSERT_FALSE(serialize_project_text(from_text, text, compressed));
    ASSERT_FALSE(serialize_project_text(from_pieces, project_file_text(*project), compressed));
    EXPECT_EQ(testing::read_file_text(direct), testing::read_file_text(from_text));
    EXPECT_EQ(testing::read_file_text(direct), testing::read_file_text(from_pieces));
    EXPECT_EQ(load_tarvena_project_from_path(from_text, {})->title(), "Copied");
    // A second copy under the same name fails and leaves the first.
    const std::string first = testing::read_file_text(from_text);
    EXPECT_EQ(serialize_project_text(from_text, "other", compressed), std::errc::file_exists);
    EXPECT_EQ(testing::read_file_text(from_text), first);
  }
  // Nothing but the six copies: no temporary file is left.
  EXPECT_EQ(testing::file_count(folder.path()), 6u);
}

TEST(ProjectCopy, TextInPiecesTellsTheShareWrittenAndACancelLeavesNothing) {
  testing::TemporaryFolder folder;
  const auto project = copy_test_project();
  Storepoint* storepoint = project->storepoints().front().get();
  // Makes the text long enough for several pieces; the assertion on three or more keeps the checks
  // of the shares meaningful.
  for (int i = 0; i < 3000; ++i) {
    storepoint->createActivity(Activity("A" + std::to_string(i), storepoint));
  }
  ProjectFileText text = project_file_text(*project);
  const std::size_t pieces = text.pieces.size();
  ASSERT_GE(pieces, 3u);
  // Joined before the pieces are moved into the first write; the cancelled write below uses this
  // string.
  const std::string joined = text.joined();
  std::vector<double> shares;
  ASSERT_FALSE(serialize_project_text(folder / "told.tqd", std::move(text), true,
                                      [&shares](double share, std::string_view) { shares.push_back(share); }));
  ASSERT_EQ(shares.size(), pieces);
  EXPECT_LT(shares[0], shares[1]);
  EXPECT_EQ(shares.back(), 1.0);
  ASSERT_FALSE(serialize_project(folder / "direct.tqd", *project, true));
  EXPECT_EQ(testing::read_file_text(folder / "told.tqd"), testing::read_file_text(folder / "direct.tqd"));
  // A callback that returns false stops the write at its first report, while one that returns
  // nothing, as above, lets it run to the end. The two files counted afterwards are the finished
  // ones.
  EXPECT_EQ(serialize_project_text(folder / "stopped.tqd", joined, true, [](double, std::string_view) { return false; }),
            std::errc::operation_canceled);
  EXPECT_EQ(testing::file_count(folder.path()), 2u);
}

} // namespace
} // namespace tvx
