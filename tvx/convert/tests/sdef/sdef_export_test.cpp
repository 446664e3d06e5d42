// The whole SDEF file of a hand-built storepoint, byte for byte, under two
// settings records; a storepoint without activities; failing streams and
// files written whole or not at all.

#include "tvx/convert/sdef/sdef_export.hpp"

#include "sdef_golden_storepoint.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/test_data.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>

namespace tvx {
namespace {

namespace fs = std::filesystem;
using testing::SdefGoldenProject;

// EXPECT is used since ASSERT cannot stand in a function that returns a value; after a failed
// export the caller still gets the text written so far.
std::string sdef_text_of(const Project& project, const Storepoint& storepoint, const SdefExportSettings& settings) {
  std::ostringstream stream(std::ios::binary);
  EXPECT_TRUE(export_sdef(project, storepoint, stream, settings));
  return stream.str();
}

// The path leads into the source tree, so an update run rewrites the golden file there and not a
// copy.
fs::path sdef_golden_path(const std::string& name) {
  return testing::source_folder() / "tvx" / "convert" / "tests" / "sdef" / "golden" / name;
}

// Binary mode keeps the carriage returns as they are on disk. A file that cannot be opened gives
// an empty string, not an error.
std::string sdef_read_file(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Compares with the golden file; TVX_UPDATE_SDEF_GOLDEN=1 rewrites it.
void sdef_expect_golden(const std::string& name, const std::string& text) {
  const fs::path path = sdef_golden_path(name);
  // Only the exact value 1 rewrites the file; unset or any other value just compares.
  if (const char* update = std::getenv("TVX_UPDATE_SDEF_GOLDEN"); update && std::string(update) == "1") {
    // The temporary stream closes at the end of this statement, so the read below sees the full
    // text. An update run therefore compares the file with what it has just written.
    std::ofstream(path, std::ios::binary) << text;
  }
  // Stops here when the golden file is missing, instead of comparing the text with an empty
  // string.
  ASSERT_TRUE(fs::exists(path)) << path;
  EXPECT_EQ(sdef_read_file(path), text) << "golden file " << path;
}

TEST(SdefExport, GoldenFileWithEveryOptionOn) {
  SdefGoldenProject golden;
  sdef_expect_golden("every_option_on.sdef",
                sdef_text_of(golden.project, *golden.storepoint, testing::sdef_golden_full_settings(golden)));
}

TEST(SdefExport, GoldenFileWithEveryOptionOff) {
  SdefGoldenProject golden;
  // The capture has to exist before the export runs, as the warnings checked below are logged
  // during it.
  testing::LogCapture log;
  sdef_expect_golden("every_option_off.sdef",
                sdef_text_of(golden.project, *golden.storepoint, testing::sdef_golden_plain_settings(golden)));
  EXPECT_TRUE(log.contains(LogLevel::warning, "SDEF has no start-to-finish relationships: LONGACTIVITY14 to FM1 "
                                              "is written as finish-to-start"));
  EXPECT_TRUE(log.contains(LogLevel::warning, "SDEF field Feature of Work is mapped to an activity code the "
                                              "storepoint does not have; it stays empty"));
}

// Two exports of one storepoint must give the same bytes, and the change count must not move: an
// export may leave nothing behind in the model that a later one would see.
TEST(SdefExport, ExportReadsTheModelOnly) {
  SdefGoldenProject golden;
  const std::uint32_t before = golden.storepoint->changeCount();
  const std::string first =
      sdef_text_of(golden.project, *golden.storepoint, testing::sdef_golden_full_settings(golden));
  EXPECT_EQ(golden.storepoint->changeCount(), before);
  EXPECT_EQ(sdef_text_of(golden.project, *golden.storepoint, testing::sdef_golden_full_settings(golden)), first);
}

TEST(SdefExport, StorepointWithoutActivities) {
  Project project;
  Storepoint* storepoint = project.createStorepoint("Empty", true);
  storepoint->setStartDate(testing::sdef_day(2024, 1, 1));
  storepoint->setDataDate(testing::sdef_day(1999, 12, 31));
  SdefExportSettings settings;
  settings.project_name = std::string(50, 'N');
  const std::string text = sdef_text_of(project, *storepoint, settings);
  std::istringstream lines(text);
  std::string line;
  std::string records;
  while (std::getline(lines, line)) {
    ASSERT_FALSE(line.empty());
    // getline removes the line feed, so a carriage return at the end of each line shows that the
    // file uses CRLF throughout.
    EXPECT_EQ(line.back(), '\r');
    // Each line adds its first four characters and a comma, five in all, so the first ten
    // characters of records are the first two lines.
    records += line.substr(0, 4) + ",";
  }
  EXPECT_EQ(records.substr(0, 10), "VOLM,PROJ,");
  EXPECT_EQ(records.find("ACTV"), std::string::npos);
  EXPECT_EQ(records.find("PRED"), std::string::npos);
  EXPECT_EQ(records.find("UNIT"), std::string::npos);
  EXPECT_EQ(records.find("PROG"), std::string::npos);
  // A calendar record is expected although the test itself adds no calendar.
  EXPECT_NE(records.find("CLDR"), std::string::npos);
  EXPECT_TRUE(text.ends_with("\r\nEND\r\n"));
  // A 50-character name pushes the contractor two columns to the right; the
  // project end is blank (no finish, no activities).
  EXPECT_NE(text.find("\r\nPROJ 31DEC99      " + std::string(50, 'N') + " " + std::string(36, ' ') +
                      " P        01JAN24        \r\n"),
            std::string::npos)
      << text;
}

TEST(SdefExport, StoredFinishGivesTheProjectEnd) {
  Project project;
  Storepoint* storepoint = project.createStorepoint("Dates", false);
  storepoint->setStartDate(testing::sdef_day(2024, 5, 1));
  storepoint->setDataDate(testing::sdef_day(2024, 5, 2));
  // Seven hours before the end of 10 May is still 10 May, and the project end says so; the
  // untouched end of the day, set further down, counts as 11 May. There are no activities, so the
  // end can only come from the stored finish.
  storepoint->setFinishDate(end_of_day(testing::sdef_day(2024, 5, 10)) - boost::posix_time::hours(7));
  EXPECT_NE(sdef_text_of(project, *storepoint, SdefExportSettings{}).find(" 01MAY24 10MAY24\r\n"),
            std::string::npos);
  storepoint->setFinishDate(end_of_day(testing::sdef_day(2024, 5, 10)));
  EXPECT_NE(sdef_text_of(project, *storepoint, SdefExportSettings{}).find(" 01MAY24 11MAY24\r\n"),
            std::string::npos);
}

TEST(SdefExport, ActivitiesWithoutDates) {
  Project project;
  Storepoint* storepoint = project.createStorepoint("Undated", true);
  storepoint->setStartDate(testing::sdef_day(2024, 1, 1));
  storepoint->setDataDate(testing::sdef_day(2024, 1, 1));
  Activity* activity = storepoint->createActivity(Activity("A1", storepoint));
  ASSERT_TRUE(activity);
  activity->setCurrentDates(unset_date_period());
  activity->setLateDates(unset_date_period());
  // A constraint without a date still writes its type MS. The nine blanks before it are a
  // separator, seven date columns and another separator.
  activity->setConstraint(constraints::MustStartOn{DateTime()});
  activity->setTotalFloat(BaseSpan{0, BaseUnit::Days});
  // The dates were changed through the stored activity after it was created, so the date indexes
  // are rebuilt before the export reads the storepoint.
  storepoint->rebuildDateIndexes();
  const std::string text = sdef_text_of(project, *storepoint, SdefExportSettings{});
  EXPECT_NE(text.find("\r\nACTV A1         " + std::string(30, ' ') + "   1         MS 1  "), std::string::npos) << text;
  // The four dates are blank, each with a separator and seven columns, which makes the 4 * 8
  // blanks; the zero after them is the total float set above.
  EXPECT_NE(text.find("\r\nPROG A1                         1           0.00         0.00         0.00" +
                      std::string(4 * 8, ' ') + "   0  \r\n"),
            std::string::npos)
      << text;
}

// A stream buffer that takes `limit` bytes and then refuses.
class SdefFailingBuffer : public std::streambuf {
public:
  explicit SdefFailingBuffer(std::size_t limit) : limit_(limit) {}

protected:
  // The buffer sets up no put area, so a single character arrives here each time. Returning eof is
  // what makes the stream go bad.
  int_type overflow(int_type c) override {
    if (taken_ >= limit_ || traits_type::eq_int_type(c, traits_type::eof())) {
      return traits_type::eof();
    }
    ++taken_;
    return c;
  }
  // Takes what still fits and reports the short count, which the stream treats as a failed write.
  // With a limit of 100 and 60 bytes taken, a block of 70 gets 40. As taken_ does not pass limit_
  // in either method, the subtraction cannot wrap below zero.
  std::streamsize xsputn(const char*, std::streamsize count) override {
    const auto room = static_cast<std::streamsize>(limit_ - taken_);
    const std::streamsize taken = std::min(room, count);
    taken_ += static_cast<std::size_t>(taken);
    return taken;
  }

private:
  std::size_t limit_;
  std::size_t taken_ = 0;
};

TEST(SdefExport, FailingStreamGivesFalseAndIsLogged) {
  SdefGoldenProject golden;
  testing::LogCapture log;
  // A limit of 0 refuses the very first byte, 100 breaks off in the middle of the text. Each
  // failed export must log exactly one error, hence two in total.
  for (const std::size_t limit : {std::size_t{0}, std::size_t{100}}) {
    SdefFailingBuffer buffer(limit);
    std::ostream stream(&buffer);
    EXPECT_FALSE(export_sdef(golden.project, *golden.storepoint, stream, testing::sdef_golden_full_settings(golden)));
  }
  EXPECT_EQ(log.texts(LogLevel::error).size(), 2u);
}

TEST(SdefExport, FileIsWrittenWholeOrNotAtAll) {
  SdefGoldenProject golden;
  testing::TemporaryFolder folder;
  const fs::path target = folder / "schedule.txt";
  const SdefExportSettings settings = testing::sdef_golden_full_settings(golden);
  std::error_code error;
  ASSERT_TRUE(export_sdef_file(golden.project, *golden.storepoint, target, settings, &error)) << error.message();
  // The file and the stream export must give the same bytes.
  EXPECT_EQ(sdef_read_file(target), sdef_text_of(golden.project, *golden.storepoint, settings));

  // A target that cannot be replaced (a folder) leaves it and no temporary
  // file behind.
  testing::LogCapture log;
  const fs::path blocked = folder / "blocked.txt";
  fs::create_directory(blocked);
  // The entry inside keeps the folder from being empty, so it cannot be replaced by a plain rename
  // or removed as an empty folder; it also shows afterwards that the content was left alone.
  fs::create_directory(blocked / "inside");
  EXPECT_FALSE(export_sdef_file(golden.project, *golden.storepoint, blocked, settings, &error));
  EXPECT_TRUE(error);
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  // The two entries are schedule.txt and blocked.txt; a temporary file left in this folder would
  // make three.
  EXPECT_EQ(testing::file_count(folder.path()), 2u);
  // A folder that does not exist: nothing is made.
  EXPECT_FALSE(export_sdef_file(golden.project, *golden.storepoint, folder / "missing" / "x.txt", settings, &error));
  EXPECT_EQ(testing::file_count(folder.path()), 2u);
  // The file from the first export must come through both failed calls unchanged.
  EXPECT_EQ(sdef_read_file(target), sdef_text_of(golden.project, *golden.storepoint, settings));
}

// Limits the size of files the process may write for its lifetime (writes
// beyond fail with EFBIG instead of raising SIGXFSZ).
class SdefFileSizeLimit {
public:
  explicit SdefFileSizeLimit(rlim_t bytes) {
    // SIGXFSZ ends the process by default, so it is ignored before the limit is lowered.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    // Only the soft limit goes down. The hard limit stays, which lets the destructor raise the
    // soft one again without special rights.
    limited.rlim_cur = bytes;
    active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  // Undone in reverse order: the old limit returns first, so the old handler is not in place while
  // the small limit still holds.
  ~SdefFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  // A copy would restore the limit a second time, possibly while the first object still needs it.
  SdefFileSizeLimit(const SdefFileSizeLimit&) = delete;
  SdefFileSizeLimit& operator=(const SdefFileSizeLimit&) = delete;
  bool active() const { return active_; }

private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
  bool active_ = false;
};

TEST(SdefExport, WriteFailureLeavesTheOldFile) {
  SdefGoldenProject golden;
  testing::TemporaryFolder folder;
  const fs::path target = folder / "schedule.txt";
  std::ofstream(target, std::ios::binary) << "old content";
  testing::LogCapture log;
  // Starts as true, so the check below passes only if the export itself reported failure.
  bool written = true;
  {
    // The limit applies to the whole process, hence the inner block: it ends before the checks
    // read files or report anything. The destructor also runs when the test is skipped. The full
    // export is longer than 1000 bytes, so writing breaks off partway.
    SdefFileSizeLimit limit(1000);
    if (!limit.active()) {
      GTEST_SKIP() << "the file size limit cannot be set";
    }
    written = export_sdef_file(golden.project, *golden.storepoint, target, testing::sdef_golden_full_settings(golden));
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(sdef_read_file(target), "old content");
  // Only the old file may remain; a partly written temporary file would count as a second one.
  EXPECT_EQ(testing::file_count(folder.path()), 1u);
  EXPECT_FALSE(log.texts(LogLevel::error).empty());
}

} // namespace
} // namespace tvx
