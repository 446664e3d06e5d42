/*
 * Checks how P3 projects are found in a folder: names come from the file names, titles from bytes
 * inside a companion file. A temporary folder is filled with matching and near-matching entries,
 * then listed. The warning threshold and the settings keys are checked as plain functions.
 */
#include "tvx/ui/wx/dialogs/p3_import_rules.hpp"

#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace tvx::ui::wx {
namespace {

// Writes a file of zero bytes with the title placed at offset 3188. It is written only if the
// whole 24-byte field fits, so the file needs at least 3212 bytes; a title longer than the field
// is not cut.
void p3_rules_write(const std::filesystem::path& path, std::size_t size, const std::string& title = {}) {
  std::string bytes(size, '\0');
  if (!title.empty() && size >= 3188 + 24) {
    std::copy(title.begin(), title.end(), bytes.begin() + 3188);
  }
  std::ofstream(path, std::ios::binary) << bytes;
}

// Exactly four characters must precede "ACC", in any case, and they keep the case they have in the
// file name.
TEST(P3ImportRules, ProjectNamesFromFileNames) {
  EXPECT_EQ(p3_project_name_of("APEXACC.P3"), "APEX");
  EXPECT_EQ(p3_project_name_of("apexacc.p3"), "apex");
  EXPECT_EQ(p3_project_name_of("BrdgAcc.P3"), "Brdg");
  EXPECT_EQ(p3_project_name_of("ABCACC.P3"), "");
  EXPECT_EQ(p3_project_name_of("ABCDEACC.P3"), "");
  EXPECT_EQ(p3_project_name_of("APEXDIR.P3"), "");
}

TEST(P3ImportRules, FolderProjectsWithTitles) {
  testing::TemporaryFolder folder;
  p3_rules_write(folder / "APEXACC.P3", 10);
  // The spaces and the control character around the title must be gone when it is read back.
  p3_rules_write(folder / "APEXDIR.P3", 3300, "  Apex Tower\x01  ");
  // Differs from the first file by case alone, so three projects can be expected only where the
  // file system distinguishes case.
  p3_rules_write(folder / "apexacc.p3", 10);
  p3_rules_write(folder / "BRDGACC.P3", 10);
  p3_rules_write(folder / "BRDGDIR.P3", 3000); // shorter than the title's end
  p3_rules_write(folder / "ABCACC.P3", 10);
  p3_rules_write(folder / "ABCDEACC.P3", 10);
  // The name fits the pattern, but a directory is not a project file and must not be listed.
  std::filesystem::create_directory(folder / "DIRSACC.P3");

  std::vector<P3FolderProject> projects = p3_folder_projects(folder.path());
  // Directory order is unspecified, hence the sort. Upper case sorts before lower case, which puts
  // "apex" last.
  std::sort(projects.begin(), projects.end(),
            [](const P3FolderProject& a, const P3FolderProject& b) { return a.name < b.name; });
  ASSERT_EQ(projects.size(), 3u);
  EXPECT_EQ(projects[0].name, "APEX");
  EXPECT_EQ(projects[0].title, "Apex Tower");
  EXPECT_EQ(projects[1].name, "BRDG");
  EXPECT_EQ(projects[1].title, "");
  // The lower-case project finds its title file without regard to case.
  EXPECT_EQ(projects[2].name, "apex");
  EXPECT_EQ(projects[2].title, "Apex Tower");

  // A missing folder, a plain file and a path still in quotation marks give an empty list rather
  // than an error.
  EXPECT_TRUE(p3_folder_projects(folder / "absent").empty());
  EXPECT_TRUE(p3_folder_projects(folder / "APEXACC.P3").empty());
  EXPECT_TRUE(p3_folder_projects("\"C:\\P3\\PROJECTS\"").empty());
  EXPECT_TRUE(p3_folder_exists(folder.path().string()));
  EXPECT_FALSE(p3_folder_exists((folder / "absent").string()));
  EXPECT_FALSE(p3_folder_exists(""));
}

// The warning starts at six projects, and passing true as the second argument silences it even for
// sixty.
TEST(P3ImportRules, ManyProjectsWarningAndKeys) {
  EXPECT_FALSE(p3_warns_of_many_projects(5, false));
  EXPECT_TRUE(p3_warns_of_many_projects(6, false));
  EXPECT_FALSE(p3_warns_of_many_projects(60, true));
  EXPECT_EQ(p3_last_folder_key(P3FormatBranding::P3), "ui.p3_import.last_projects_path");
  EXPECT_EQ(p3_last_folder_key(P3FormatBranding::SureTrak), "ui.suretrak_import.last_projects_path");
}

} // namespace
} // namespace tvx::ui::wx
