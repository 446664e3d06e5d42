/*
 * Checks three decisions about sample projects: whether a file counts as a sample, which folder
 * the file dialogs start in, and what a copy of a sample is called. The first two tests build real
 * folders under a temporary one and run a table of cases through a loop that prints the paths on a
 * failure. The third works on fixed path strings and a callback that says which documents are
 * open.
 */
#include "tvx/app/sample_project_copy.hpp"

#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace tvx::app {
namespace {

namespace fs = std::filesystem;

TEST(SampleProjectCopy, OnlyFilesDirectlyInTheSamplesFolderAreSamples) {
  const tvx::testing::TemporaryFolder folder;
  const fs::path samples = folder.path() / "share" / "samples";
  fs::create_directories(samples / "nested");
  std::ofstream(samples / "house.tqd") << "x";
  struct Case {
    fs::path file;
    fs::path samplesFolder;
    bool sample;
  };
  // The samples2 row begins with the same text as the samples path, so a comparison by string
  // prefix would wrongly accept it. The row with an empty last component is the same folder
  // written with a trailing separator.
  const Case cases[] = {
      {samples / "house.tqd", samples, true},
      // Not yet written, and named through another way to the same folder.
      {samples / "office.tqd", samples, true},
      {folder.path() / "share" / "." / "samples" / "house.tqd", samples, true},
      {samples / "house.tqd", folder.path() / "share" / "samples" / "", true},
      {samples / "nested" / "house.tqd", samples, false},
      {folder.path() / "share" / "house.tqd", samples, false},
      {folder.path() / "share" / "samples2" / "house.tqd", samples, false},
      // No samples folder holds nothing.
      {samples / "house.tqd", fs::path(), false},
      {fs::path(), samples, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_sample_project(c.file, c.samplesFolder), c.sample) << c.file << " in " << c.samplesFolder;
  }
}

TEST(SampleProjectCopy, FileDialogsStartInTheFolderOfTheLatestFileOutsideTheSamples) {
  const tvx::testing::TemporaryFolder folder;
  const fs::path samples = folder.path() / "samples";
  const fs::path work = folder.path() / "work";
  const fs::path documents = folder.path() / "Documents";
  fs::create_directories(samples);
  fs::create_directories(work);
  struct Case {
    std::vector<fs::path> recent;
    fs::path folder;
  };
  // The list is searched from the front, and the first file outside the samples whose folder
  // exists decides. The documents folder is not created here, yet it is the expected answer when
  // nothing fits, so the fallback is returned without having to exist.
  const Case cases[] = {
      {{}, documents},
      // The first start lists only samples.
      {{samples / "house.tqd", samples / "office.tqd"}, documents},
      {{samples / "house.tqd", work / "bridge.tqd"}, work},
      {{work / "bridge.tqd", samples / "house.tqd"}, work},
      // A file whose folder is gone is passed over.
      {{folder.path() / "gone" / "old.tqd", work / "bridge.tqd"}, work},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(first_folder_outside_samples(c.recent, samples, documents), c.folder)
        << (c.recent.empty() ? fs::path() : c.recent.front());
  }
}

TEST(SampleProjectCopy, TheCopyIsNamedAfterTheSampleInTheFolderAndFreeOfOpenDocuments) {
  const fs::path documents = "/home/planner/Documents";
  EXPECT_EQ(sample_copy_path("/usr/share/tarvena/samples/House Build.tqd", documents, {}),
            documents / "House Build.tqd");
  // Two names count as open, so the search passes "House Build.tqd" and "House Build 1.tqd" and
  // settles on 2. The number goes between the stem and the extension.
  const OpenDocumentTest taken = [&](const fs::path& path) {
    return path == documents / "House Build.tqd" || path == documents / "House Build 1.tqd";
  };
  EXPECT_EQ(sample_copy_path("/usr/share/tarvena/samples/House Build.tqd", documents, taken),
            documents / "House Build 2.tqd");
}

} // namespace
} // namespace tvx::app
