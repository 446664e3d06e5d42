/*
 * Drives read_import_file() with rows of the import table and with rows made up for the tests. A
 * read ends in one of three ways: a result with a project, a result with a null project after a
 * cancel, or a file_user_error. The fixture builds a project, exports it to a temporary folder and
 * makes requests whose progress reports it collects. The callbacks of a request choose CSV options
 * or XER projects, and cancelling differs between the two: CSV gives a null project, XER an error.
 * The last test covers the text shown for a failure.
 */
#include "tvx/convert/import/import_formats.hpp"

#include "tvx/convert/excel/excel_export.hpp"
#include "tvx/convert/file_format/file_user_error.hpp"
#include "tvx/convert/mpxml/mpxml_export.hpp"
#include "tvx/convert/xer/xer_user_error.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include "xer/xer_export_fixture.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <new>
#include <set>
#include <sstream>
#include <stdexcept>

namespace tvx {
namespace {

namespace fs = std::filesystem;

TEST(ImportFormatsTest, EachKindHasOneRowAndFilesAreTakenByTheirOwnExtensions) {
  std::set<ImportKind> kinds;
  for (const ImportFormat& format : import_formats()) {
    // insert() answers false in second for a kind already seen, so this catches two rows of one
    // kind.
    EXPECT_TRUE(kinds.insert(format.kind).second) << format.name;
    // Addresses are compared: the lookup must return the row of the table itself, not an equal
    // copy.
    EXPECT_EQ(&import_format(format.kind), &format);
    EXPECT_NE(format.read, nullptr) << format.name;
  }
  EXPECT_EQ(kinds.size(), 5u);

  // Case doesn't matter, only the last extension counts, and a dot in a folder name is no
  // extension. ".xer" is a name without an extension, as std::filesystem sees it too.
  const std::pair<const char*, std::optional<ImportKind>> cases[] = {
      {"plan.xer", ImportKind::Xer},        {"dir.x/plan.XER", ImportKind::Xer},
      {"plan.mpx", ImportKind::Mpx},        {"plan.Xml", ImportKind::MicrosoftProjectXml},
      {"plan.xlsx", ImportKind::Excel},     {"plan.XLS", ImportKind::Excel},
      {"plan.csv", ImportKind::Csv},        {"plan.txt", std::nullopt},
      {"plan.xer.bak", std::nullopt},       {"plan.tqd", std::nullopt},
      {"plan", std::nullopt},               {".xer", std::nullopt},
      {"plan.", std::nullopt},              {"plan.xl", std::nullopt},
  };
  for (const auto& [path, kind] : cases) {
    const ImportFormat* format = import_format_for_path(path);
    // A null row becomes nullopt, so paths that no format takes compare like the others.
    EXPECT_EQ(format != nullptr ? std::optional<ImportKind>(format->kind) : std::nullopt, kind) << path;
  }
}

class ImportFormatsReadTest : public ::testing::Test {
protected:
  ImportRequest request(const fs::path& path) {
    ImportRequest made;
    made.path = path;
    // The listener returns nothing, so it never cancels. It captures the fixture, which must
    // outlive the request.
    made.progress = [this](double fraction, std::string_view) { fractions.push_back(fraction); };
    return made;
  }
  fs::path written(const std::string& name, const std::string& bytes) {
    const fs::path path = folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Members are built in the order declared, so the clock is already fixed when the project below
  // is made.
  testing::ScopedFixedClock clock{boost::gregorian::date(2024, 3, 5)};
  testing::TemporaryFolder folder;
  testing::XerExportProject fixture;
  std::vector<double> fractions;
};

// What our own writers write, read back through the table.
TEST_F(ImportFormatsReadTest, EachFormatReadsWhatTheProgramWrites) {
  const std::size_t activities = fixture.storepoint->activityCount();
  // With no activities the comparison after each import would hold for an empty project as well.
  ASSERT_GT(activities, 0u);
  std::ostringstream mpx;
  std::ostringstream xml;
  ASSERT_TRUE(export_mpx(fixture.project, *fixture.layout, mpx));
  ASSERT_TRUE(export_msxml(fixture.project, *fixture.layout, xml));
  ASSERT_TRUE(export_excel(*fixture.storepoint, folder / "golden.xlsx"));
  const struct {
    ImportKind kind;
    fs::path path;
    // False leaves the progress of that format unchecked.
    bool reports;
  } files[] = {
      {ImportKind::Mpx, written("golden.mpx", mpx.str()), true},
      {ImportKind::MicrosoftProjectXml, written("golden.xml", xml.str()), true},
      {ImportKind::Xer, written("golden.xer", fixture.exported()), true},
      {ImportKind::Excel, folder / "golden.xlsx", false},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.path.filename().string());
    // The fixture gathers reports across reads; without clearing, a format that reports nothing
    // would pass on the fractions of the one before.
    fractions.clear();
    const ImportResult result = read_import_file(import_format(file.kind), request(file.path));
    ASSERT_NE(result.project, nullptr);
    ASSERT_FALSE(result.project->storepoints().empty());
    // XER adds the WBS summary activity of its own.
    EXPECT_GE(result.project->storepoints().front()->activityCount(), activities);
    EXPECT_FALSE(result.project->layouts().empty());
    if (file.reports) {
      ASSERT_FALSE(fractions.empty());
      EXPECT_GT(fractions.back(), 0.9);
    }
  }
}

TEST_F(ImportFormatsReadTest, CsvAsksForItsOptionsBeforeReadingAndACancelReadsNothing) {
  const fs::path path = written("plan.csv", "A1,First\nA2,Second\n");
  // This file is never written, so an attempt to read it would fail. A null project without an
  // error shows that the options were asked for first.
  ImportRequest cancelled = request(folder / "never.csv");
  std::vector<fs::path> asked;
  cancelled.csvOptions = [&asked](const fs::path& file) -> std::optional<CsvImportOptions> {
    asked.push_back(file);
    return std::nullopt;
  };
  EXPECT_EQ(read_import_file(import_format(ImportKind::Csv), cancelled).project, nullptr);
  EXPECT_EQ(asked, std::vector<fs::path>{folder / "never.csv"});

  ImportRequest answered = request(path);
  answered.csvOptions = [](const fs::path&) -> std::optional<CsvImportOptions> {
    CsvImportOptions options;
    // Columns count from one: in "A1,First" the ID is column 1 and the description column 2.
    options.column(CsvTarget::ActivityId) = 1;
    options.column(CsvTarget::Description) = 2;
    return options;
  };
  const ImportResult result = read_import_file(import_format(ImportKind::Csv), answered);
  ASSERT_NE(result.project, nullptr);
  // The name comes from the file name without its extension, and both lines count as activities,
  // none being taken as a header.
  EXPECT_EQ(result.project->storepoints().front()->getName(), "plan");
  EXPECT_EQ(result.project->storepoints().front()->activityCount(), 2u);
}

TEST_F(ImportFormatsReadTest, XerHandsTheProjectsToTheChooserAndACancelFails) {
  const fs::path path = written("golden.xer", fixture.exported());
  ImportRequest chosen = request(path);
  XerProjectList listed;
  chosen.chooseProjects = [&listed](const XerProjectList& projects) -> XerImportChoice {
    // The list is copied because the test looks at it after the import has ended.
    listed = projects;
    return cancel_import_t{};
  };
  testing::LogCapture log;
  // The inner handler checks the message and throws again, so that EXPECT_THROW still sees the
  // type.
  EXPECT_THROW(
      {
        try {
          (void)read_import_file(import_format(ImportKind::Xer), chosen);
        } catch (const xer_user_error& error) {
          EXPECT_EQ(error.userMessage(), "Could not import project.");
          throw;
        }
      },
      xer_user_error);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed.front().first, "GP");
  EXPECT_TRUE(log.contains(LogLevel::error, "Failed to import project"));
}

// A reader of its own for each way a reader can fail.
template <typename Thrown>
ImportResult import_formats_test_throws(const ImportRequest&) {
  throw Thrown();
}
// These two exception types have no default constructor, so the template above can't make them.
ImportResult import_formats_test_throws_stream(const ImportRequest&) { throw std::ios_base::failure("cut"); }
ImportResult import_formats_test_throws_logic(const ImportRequest&) { throw std::logic_error("odd row"); }
// An int isn't a std::exception, so only a catch-all handler can turn it into a user error.
ImportResult import_formats_test_throws_int(const ImportRequest&) { throw 3; }

TEST_F(ImportFormatsReadTest, EveryFailureReachesTheCallerAsAUserError) {
  struct FailureCase {
    const char* name;
    ImportFormat format;
    fs::path path;
    std::string reasonStart;
  };
  const auto row = [](ImportReader read) {
    // The row carries the CSV kind but a reader of its own, so the failure comes out only if the
    // row passed in is used, not one looked up by kind.
    return ImportFormat{ImportKind::Csv, "Test", ".test", "", "", "", false, read};
  };
  // The length is given because the bytes contain zeros: without it the string would end after the
  // first 8 of its 18 bytes.
  const std::string binary("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\xFF\xD8", 18);
  const FailureCase cases[] = {
      {"missing MPX", import_format(ImportKind::Mpx), folder / "missing.mpx",
       "File read error while importing schedule"},
      {"missing XER", import_format(ImportKind::Xer), folder / "missing.xer",
       "File read error while importing schedule"},
      {"missing workbook", import_format(ImportKind::Excel), folder / "missing.xlsx", "Could not import project.\n"},
      {"binary as MPX", import_format(ImportKind::Mpx), written("image.mpx", binary),
       "Could not import. File format error: "},
      {"binary as XML", import_format(ImportKind::MicrosoftProjectXml), written("image.xml", binary),
       "Could not import. File format error: "},
      {"binary as XER", import_format(ImportKind::Xer), written("image.xer", binary), ""},
      {"memory", row(import_formats_test_throws<std::bad_alloc>), folder / "a.test",
       "Not enough system memory to import schedule"},
      {"stream", row(import_formats_test_throws_stream), folder / "a.test",
       "File read error while importing schedule"},
      {"other", row(import_formats_test_throws_logic), folder / "a.test", "Could not import. odd row"},
      {"unknown", row(import_formats_test_throws_int), folder / "a.test", "Could not import. Unknown error"},
  };
  for (const FailureCase& failure : cases) {
    SCOPED_TRACE(failure.name);
    try {
      (void)read_import_file(failure.format, request(failure.path));
      ADD_FAILURE() << "no failure";
    } catch (const file_user_error& error) {
      // Only the start is compared, as the rest can depend on the reader. An exception that isn't
      // a file_user_error leaves the loop and fails the test.
      EXPECT_TRUE(error.userMessage().starts_with(failure.reasonStart)) << error.userMessage();
      EXPECT_FALSE(error.userMessage().empty());
      const std::string shown = import_failure_text(failure.path, error.userMessage());
      // A message may quote bytes of the binary files, so the shown text must be valid UTF-8
      // whatever the file held. The file is named without its folder.
      EXPECT_TRUE(is_valid_utf8(shown)) << shown;
      EXPECT_TRUE(shown.ends_with("\n\nFile: " + failure.path.filename().string())) << shown;
    }
  }
}

TEST_F(ImportFormatsReadTest, ACancelledProgressGivesNoProjectAndNoError) {
  // The reader throws at once what a progress listener answering false would cause. Unlike the
  // failures above, it must come back as a null project.
  const ImportFormat format{ImportKind::Csv, "Test", ".test", "", "", "", false,
                            import_formats_test_throws<file_operation_cancelled>};
  EXPECT_EQ(read_import_file(format, request(folder / "a.test")).project, nullptr);
}

TEST(ImportFailureText, ShowsTheReasonAndTheFileNameAsValidUtf8) {
  // The lone byte 0x89 is no valid UTF-8 and becomes the four characters \x89; the controls CR and
  // 0x1A become \x0D and \x1A, while the line feed and the valid pair C3 BC stay. The literal is
  // split after \xBC because the c that follows would be read as another hexadecimal digit.
  EXPECT_EQ(import_failure_text("/plans/Br\xC3\xBC""cke.mpx", "Format error in line 1. Found '\x89PNG\r\n\x1A'"),
            "Format error in line 1. Found '\\x89PNG\\x0D\n\\x1A'\n\nFile: Br\xC3\xBC""cke.mpx");
  // 0xFF occurs nowhere in UTF-8, so file names are escaped in the same way as reasons.
  EXPECT_EQ(import_failure_text("/plans/\xFFplan.xer", ""), "\n\nFile: \\xFFplan.xer");
}

} // namespace
} // namespace tvx
