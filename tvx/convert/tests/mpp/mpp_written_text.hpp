#pragma once

// Writing a Microsoft Project file model to text and reading it back, for
// the writers' round trips in either format.

#include "tvx/convert/mpp/project_file.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/test_data.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>

namespace mpp::testing {

using ModelReader = void (*)(std::istream&, project_file&);
using ModelWriter = void (*)(std::ostream&, const project_file&);

inline std::string written_text(const project_file& file, ModelWriter write) {
  std::ostringstream out;
  write(out, file);
  return out.str();
}

inline project_file read_text(const std::string& text, ModelReader read) {
  std::istringstream in(text);
  project_file file;
  read(in, file);
  return file;
}

// Every sample of the folder that the reader takes, written, read and
// written again: the two texts are the same bytes. `refused` names a sample
// the reader refuses.
inline void expect_samples_write_back(const char* folder, const char* extension, ModelReader read,
                                      ModelWriter write, const std::string& refused = {}) {
  tvx::testing::LogCapture log;
  std::size_t files = 0;
  for (const auto& path : tvx::testing::test_data_files(folder, extension)) {
    const std::string name = path.filename().string();
    if (name == refused) {
      continue;
    }
    SCOPED_TRACE(name);
    std::ifstream in(path, std::ios::binary);
    project_file sample;
    read(in, sample);
    const std::string first = written_text(sample, write);
    const project_file back = read_text(first, read);
    EXPECT_EQ(back.tasks.size(), sample.tasks.size());
    EXPECT_EQ(back.calendars.size(), sample.calendars.size());
    EXPECT_EQ(written_text(back, write), first);
    ++files;
  }
  EXPECT_GT(files, 0u);
}

} // namespace mpp::testing
