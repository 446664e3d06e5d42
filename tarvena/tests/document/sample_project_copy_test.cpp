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

TEST(SampleProjectCopy, TheCopyIsNamedAfterTheSampleInTheFolderAndFreeOfOpenDocuments) {
  const fs::path documents = "/home/planner/Documents";
  EXPECT_EQ(sample_copy_path("/usr/share/tarvena/samples/House Build.tqd", documents, {}),
            documents / "House Build.tqd");
  const OpenDocumentTest taken = [&](const fs::path& path) {
    return path == documents / "House Build.tqd" || path == documents / "House Build 1.tqd";
  };
  EXPECT_EQ(sample_copy_path("/usr/share/tarvena/samples/House Build.tqd", documents, taken),
            documents / "House Build 2.tqd");
}

} // namespace
} // namespace tvx::app
