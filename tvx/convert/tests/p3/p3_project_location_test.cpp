/*
 * Checks how a project is found on disk before its tables are opened: its title is read from the
 * header file, its files are listed, and a folder with too long a path is copied to a temporary
 * place. The tests build small folders by hand, with just the bytes or names each rule needs.
 * Reading a title reports trouble by an empty result, listing files by an exception, and a failed
 * copy by one logged error.
 */
#include "tvx/convert/p3/p3_project_location.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using tvx::testing::TemporaryFolder;

// A header file of `size` bytes whose title bytes are `title` (cut or padded with blanks to 24).
void write_p3_header_file(const std::filesystem::path& path, const std::string& title, std::size_t size = 4096) {
  std::string bytes(size, '\0');
  std::string padded = title;
  padded.resize(24, ' ');
  // The title takes bytes 3188 to 3211, so a file needs at least 3212 bytes to hold it. A smaller
  // one is left without a title, as copying would run past its end.
  if (size >= 3188 + 24) {
    std::copy(padded.begin(), padded.end(), bytes.begin() + 3188);
  }
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(P3ProjectTitle, ReadsTrimsAndDecodesTheTitle) {
  TemporaryFolder folder;
  // The control byte vanishes without a blank in its place, the outer blanks are trimmed, and the
  // Latin-1 byte E9 becomes the two UTF-8 bytes C3 A9.
  write_p3_header_file(folder / "APEXDIR.P3", "  Plant\x01 upgrade \xE9t\xE9 ");
  EXPECT_EQ(tvx::p3_project_title("APEX", folder.path()), std::optional<std::string>("Plant upgrade \xC3\xA9t\xC3\xA9"));
}

TEST(P3ProjectTitle, FindsTheHeaderWithoutRegardToCase) {
  TemporaryFolder folder;
  write_p3_header_file(folder / "APEXDIR.P3", "Upper");
  EXPECT_EQ(tvx::p3_project_title("apex", folder.path()), std::optional<std::string>("Upper"));
  // Where file names differ by case there are now two headers, and the one spelled as asked for
  // wins. Elsewhere this write replaces the first file, and the expected title is the same.
  write_p3_header_file(folder / "apexDIR.P3", "Exact");
  EXPECT_EQ(tvx::p3_project_title("apex", folder.path()), std::optional<std::string>("Exact"));
}

TEST(P3ProjectTitle, MissingShortOrBlankHeaders) {
  TemporaryFolder folder;
  tvx::testing::LogCapture capture;
  EXPECT_FALSE(tvx::p3_project_title("NONE", folder.path()));
  EXPECT_FALSE(tvx::p3_project_title("NONE", folder / "absent"));
  // At 3211 bytes the file is one byte short of the end of the title.
  write_p3_header_file(folder / "SHRTDIR.P3", "Title", 3211);
  EXPECT_FALSE(tvx::p3_project_title("SHRT", folder.path()));
  // A header that is there but blank gives an empty title, unlike a missing or short one, which
  // gives no value.
  write_p3_header_file(folder / "BLNKDIR.P3", "\t\t   \x02");
  EXPECT_EQ(tvx::p3_project_title("BLNK", folder.path()), std::optional<std::string>(""));
  EXPECT_TRUE(capture.records().empty());
}

TEST(P3ProjectFiles, ListsTheProjectsFilesWithoutRegardToCase) {
  TemporaryFolder folder;
  for (const char* name : {"ABCDACT.P3", "abcdrel.p3", "ABCDDIR.P3", "ABCD.TXT", "XABCDACT.P3", "OTHERDIR.P3"}) {
    std::ofstream(folder / name) << "x";
  }
  auto files = tvx::p3_project_files(folder.path(), "ABCD");
  // A folder is listed in no fixed order, so the names are sorted. Capitals sort before small
  // letters, which puts abcdrel.p3 last.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{(folder / "ABCDACT.P3").string(), (folder / "ABCDDIR.P3").string(),
                                              (folder / "abcdrel.p3").string()}));
  EXPECT_THROW(tvx::p3_project_files(folder / "absent", "ABCD"), std::filesystem::filesystem_error);
}

TEST(P3ProjectAccess, AShortPathIsReadInPlace) {
  TemporaryFolder folder;
  std::ofstream(folder / "ABCDACT.P3") << "x";
  const tvx::EnsureProjectAccessible guard("ABCD", folder.path());
  EXPECT_FALSE(guard.copied());
  EXPECT_TRUE(guard.temporaryFolder().empty());
}

TEST(P3ProjectAccess, APathTooLongForTheKeyBufferIsCopiedAndRemoved) {
  TemporaryFolder folder;
  std::filesystem::path deep = folder.path();
  // The length is built from names of 40 characters, as common file systems refuse a single name
  // of more than 255.
  while (deep.native().size() < 260) {
    deep /= std::string(40, 'd');
  }
  std::filesystem::create_directories(deep);
  std::ofstream(deep / "ABCDACT.P3") << "activities";
  std::ofstream(deep / "ABCDDIR.P3") << "header";
  std::ofstream(deep / "OTHERACT.P3") << "other";
  // Declared outside the block so that the path can still be checked after the guard is destroyed
  // and has removed the folder.
  std::filesystem::path copy;
  {
    const tvx::EnsureProjectAccessible guard("ABCD", deep);
    ASSERT_TRUE(guard.copied());
    copy = guard.temporaryFolder();
    EXPECT_EQ(copy.parent_path(), std::filesystem::temp_directory_path());
    EXPECT_EQ(tvx::testing::read_file_text(copy / "ABCDACT.P3"), "activities");
    EXPECT_TRUE(std::filesystem::exists(copy / "ABCDDIR.P3"));
    EXPECT_FALSE(std::filesystem::exists(copy / "OTHERACT.P3"));
    EXPECT_FALSE(tvx::p3_folder_needs_copy("ABCD", copy));
  }
  EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST(P3ProjectAccess, AFailedCopyIsLoggedOnceAndStillNamed) {
  TemporaryFolder folder;
  // The path is long enough to call for a copy, but nothing exists there, so the copy fails. The
  // constructor does not throw.
  const std::filesystem::path missing = folder / std::string(300, 'm');
  tvx::testing::LogCapture capture;
  const tvx::EnsureProjectAccessible guard("ABCD", missing);
  EXPECT_TRUE(guard.copied());
  EXPECT_FALSE(guard.temporaryFolder().empty());
  const auto errors = capture.texts(tvx::LogLevel::error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("Could not copy P3/Suretrak from inaccessible path: ")) << errors[0];
}

} // namespace
