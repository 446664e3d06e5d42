/*
 * Exercises the project file tools on small files made on the spot: unpacking a compressed
 * project, naming the result, converting Latin-1 text, and exporting many projects to XER.
 * Compressed input is a text header line followed by a zlib stream, which project_tools_deflate()
 * produces. The fixture gives each test a folder of its own, and the checks look at the returned
 * outcome as well as at what is left on disk.
 */
#include "tvx/app/main_project_file_tools.hpp"

#include <gtest/gtest.h>

#include <zlib.h>

#include <fstream>
#include <sstream>

namespace {

// Binary mode keeps the bytes as they are, so that contents can be compared exactly.
std::string project_tools_read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string project_tools_deflate(const std::string& text) {
  // compressBound() gives the worst-case size for the buffer. compress() then lowers size to the
  // bytes really written, and the resize below cuts off the unused tail.
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
           static_cast<uLong>(text.size()));
  out.resize(size);
  return out;
}

class ProjectFileTools : public ::testing::Test {
protected:
  void SetUp() override {
    // Process id and test name together make the folder unique, both between runs and between the
    // tests of one run.
    folder = std::filesystem::temp_directory_path() /
             ("tvx_project_tools_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path write(const std::string& name, const std::string& bytes) {
    // The stream is a temporary and closes with this statement, so the file is complete when its
    // path is returned.
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return folder / name;
  }
  std::filesystem::path folder;
};

// The long run of one letter packs very tightly: a small file unpacks to over 300,000 bytes, which
// the size limit test below relies on.
const std::string project_tools_xml = "<?xml version=\"1.0\"?>\n<project>" + std::string(300000, 'a') + "</project>";

TEST_F(ProjectFileTools, DecompressWritesTheXmlAlone) {
  const auto source = write("plan.tqd", "TQD!!!!|VERSION=5.8|COMPRESSION=yes|!!!!DQT\n" +
                                            project_tools_deflate(project_tools_xml));
  ASSERT_EQ(tvx::app::decompress_project_file(source, folder / "out.tqd"), tvx::app::DecompressOutcome::Done);
  EXPECT_EQ(project_tools_read(folder / "out.tqd"), project_tools_xml);
  // The .part file beside the target must be gone once the work is done.
  EXPECT_FALSE(std::filesystem::exists(folder / "out.tqd.part"));
}

TEST_F(ProjectFileTools, DecompressRefusals) {
  using tvx::app::DecompressOutcome;
  struct Case {
    std::string bytes;
    DecompressOutcome outcome;
    const char* what;
  };
  const std::string deflated = project_tools_deflate(project_tools_xml);
  const Case cases[] = {
      {"TQD!!!!|VERSION=5.8|COMPRESSION=no|!!!!DQT\n<project/>", DecompressOutcome::NotCompressed, "plain"},
      {"<?xml version=\"1.0\"?><project/>", DecompressOutcome::NotCompressed, "no header"},
      {"", DecompressOutcome::NotCompressed, "empty"},
      {"TQD!!!!|VERSION=5.8|COMPRESSION=yes|!!!!DQT\n" + deflated.substr(0, deflated.size() / 2),
       DecompressOutcome::Damaged, "cut short"},
  };
  for (const Case& c : cases) {
    // Each case overwrites the same source file.
    const auto source = write("in.tqd", c.bytes);
    EXPECT_EQ(tvx::app::decompress_project_file(source, folder / "out.tqd"), c.outcome) << c.what;
  }
  EXPECT_EQ(tvx::app::decompress_project_file(folder / "missing.tqd", folder / "out2.tqd"),
            DecompressOutcome::Unreadable);
  // Past the limit nothing is kept, not even an old target.
  const auto big = write("big.tqd", "TQD!!!!|VERSION=5.8|COMPRESSION=yes|!!!!DQT\n" + deflated);
  write("kept.tqd", "old");
  // The limit of 1000 bytes is far below the unpacked size, so the run has to be refused although
  // the stream itself is intact.
  EXPECT_EQ(tvx::app::decompress_project_file(big, folder / "kept.tqd", 1000), DecompressOutcome::TooLarge);
  // The file that was there before the refused run still has its old content.
  EXPECT_EQ(project_tools_read(folder / "kept.tqd"), "old");
  EXPECT_FALSE(std::filesystem::exists(folder / "kept.tqd.part"));
}

TEST(ProjectFileToolNames, DecompressedNameAndLatin1) {
  EXPECT_EQ(tvx::app::decompressed_file_name("/p/plan.tqd"), "plan (decompressed).tqd");
  EXPECT_EQ(tvx::app::decompressed_file_name("/p/a.b.tqd"), "a.b (decompressed).tqd");
  // Bytes from 0x80 up become two: 0xE9 gives 0xC0 + 3 = 0xC3 for its top two bits and 0x80 + 0x29
  // = 0xA9 for the lower six. 0x41 is ASCII and stays one byte.
  EXPECT_EQ(tvx::app::iso_8859_1_to_utf8("\xE9\x41"), "\xC3\xA9\x41");
  EXPECT_EQ(tvx::app::iso_8859_1_to_utf8("\xFF"), "\xC3\xBF");
}

TEST_F(ProjectFileTools, MassExportAsksOnceAndListsWhatItSkipped) {
  const auto broken = write("broken.tqd", "not a project");
  // An export target that already exists, for the first project only.
  write("broken.xer", "old");
  int asked = 0;
  const std::vector<std::string> skipped = tvx::app::mass_export_to_xer(
      {broken, folder / "missing.tqd"},
      [&asked](std::size_t existing) {
        ++asked;
        // One target exists, broken.xer; there is no missing.xer. Returning false declines to
        // overwrite.
        EXPECT_EQ(existing, 1u);
        return false;
      },
      [](tvx::Project&, tvx::GanttLayout&, const std::filesystem::path&, const tvx::XerExportOptions&) {
        // The export step must not be reached: one project is held back by its existing target and
        // the other cannot be loaded.
        ADD_FAILURE() << "nothing to export";
        return true;
      });
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(skipped.size(), 2u);
  // The reason given is the existing target, although the project's content would not load either.
  EXPECT_EQ(skipped[0], "broken.tqd: the XER file exists");
  EXPECT_EQ(skipped[1], "missing.tqd: could not be loaded");
  EXPECT_EQ(project_tools_read(folder / "broken.xer"), "old");
}

} // namespace
