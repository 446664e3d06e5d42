// The SDEF of every sample XER file, after import, read back by the record
// checker: record names, field columns and widths per record. Fields that
// the format writes whole and that widen their line are reported.

#include "tvx/convert/sdef/sdef_export.hpp"
#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/convert/xer/xer_user_error.hpp"

#include "sdef_golden_storepoint.hpp"
#include "sdef_record_checker.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/test_data.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

namespace tvx {
namespace {

// Both streams here are binary, as a text mode could translate line ends on some platforms. The
// choice callback takes the default options whatever projects are listed, and progress is ignored.
std::unique_ptr<Project> sdef_import_sample(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return import_xer(
      stream, [](const XerProjectList&) -> XerImportChoice { return XerImportOptions{}; },
      [](double, std::string_view) {});
}

// Only prints; widened fields that the format allows do not fail the test.
void sdef_print_widened(const std::string& what, const testing::SdefRecordCheck& check) {
  for (const auto& [field, count] : check.widened) {
    std::cout << "[ widened  ] " << what << ": " << field << " x" << count << "\n";
  }
}

TEST(SdefSampleFiles, EverySampleXerGivesWellFormedRecords) {
  TVX_REQUIRE_TEST_DATA();
  const auto files = testing::test_data_files("xer", ".xer");
  ASSERT_FALSE(files.empty());
  std::size_t exported = 0;
  for (const auto& file : files) {
    std::unique_ptr<Project> project;
    // Only xer_user_error skips a file. Any other exception leaves the test and fails it, so a
    // crash in the import is not hidden as a skipped sample.
    try {
      project = sdef_import_sample(file);
    } catch (const xer_user_error& error) {
      std::cout << "[ skipped  ] " << file.filename() << ": " << error.what() << "\n";
      continue;
    }
    ASSERT_TRUE(project) << file;
    for (const auto& storepoint : project->storepoints()) {
      // Each storepoint is exported twice, once with alphanumeric identifiers and codes and once
      // with numbers, since the two differ in which fields widen.
      for (const bool alphanumeric : {true, false}) {
        SdefExportSettings settings;
        settings.project_identifier = "SAMP";
        settings.project_name = "Sample";
        settings.contractor_name = "Contractor";
        settings.contract_number = "C1";
        settings.alphanumeric_activity_ids = alphanumeric;
        settings.alphanumeric_calendar_codes = alphanumeric;
        for (const auto& code : storepoint->activityCodes()) {
          // The size of the mapping serves as the number of the next field, so starting from an
          // empty mapping the first eight codes take fields 0 to 7 and the rest are left out.
          if (settings.code_mapping.size() < 8) {
            settings.code_mapping.emplace(static_cast<SdefCodeField>(settings.code_mapping.size()), code.uuid());
          }
        }
        std::ostringstream stream(std::ios::binary);
        ASSERT_TRUE(export_sdef(*project, *storepoint, stream, settings)) << file;
        const testing::SdefRecordCheck check = testing::sdef_check_records(stream.str());
        for (const std::string& error : check.errors) {
          ADD_FAILURE() << file.filename() << ": " << error;
        }
        // Each activity must give exactly one ACTV line. The count is asked first because at()
        // throws when a storepoint has no activities and so no such record.
        EXPECT_EQ(check.records.count("ACTV") ? check.records.at("ACTV") : 0, storepoint->activityCount()) << file;
        sdef_print_widened(file.filename().string() + (alphanumeric ? "" : " (numbers)"), check);
        ++exported;
      }
    }
  }
  // Without this the test would pass even if every sample had been skipped.
  EXPECT_GT(exported, 0u);
}

// Pins the exact number of widenings for known data, so a checker that stopped counting them would
// be noticed. at() throws for a missing key and so fails the test too.
TEST(SdefSampleFiles, CheckerReportsTheGoldenWidenings) {
  testing::SdefGoldenProject golden;
  for (const bool full : {true, false}) {
    const SdefExportSettings settings =
        full ? testing::sdef_golden_full_settings(golden) : testing::sdef_golden_plain_settings(golden);
    std::ostringstream stream(std::ios::binary);
    ASSERT_TRUE(export_sdef(golden.project, *golden.storepoint, stream, settings));
    const testing::SdefRecordCheck check = testing::sdef_check_records(stream.str());
    // The message is built only when the expectation fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(check.errors.empty()) << check.errors.front();
    EXPECT_EQ(check.widened.at("ACTV duration"), 1u);
    EXPECT_EQ(check.widened.at("PRED lag"), 1u);
    EXPECT_EQ(check.widened.at("PROG remaining duration"), 1u);
    if (full) {
      EXPECT_EQ(check.widened.at("ACTV activity ID"), 1u);
      EXPECT_EQ(check.widened.at("PRED successor ID"), 1u);
      EXPECT_EQ(check.widened.at("PRED predecessor ID"), 1u);
      // With the full settings the calendar codes fit their single column; with the plain ones
      // they widen in CLDR, HOLI and ACTV lines.
      EXPECT_EQ(check.widened.count("CLDR calendar code"), 0u);
    } else {
      EXPECT_EQ(check.widened.at("CLDR calendar code"), 3u);
      EXPECT_EQ(check.widened.at("HOLI calendar code"), 1u);
      EXPECT_EQ(check.widened.at("ACTV calendar code"), 2u);
    }
  }
}

// Each text breaks one rule, and a null `error` marks the one that must pass. The two lag cases
// miss the four columns from both sides: "C  0" leaves two columns after the separating blank and
// "C     0" leaves five.
TEST(SdefSampleFiles, CheckerFindsBrokenLines) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"VOLM  1\r\nEND\r\n", nullptr},
      {"VOLM  1\nEND\r\n", "line break"},
      {"VOLM  1\r\nEND", "CR LF"},
      {"VOLM  1\r\nPRED A          B          C  0\r\nEND\r\n", "lag not right-aligned"},
      {"VOLM  1\r\nPRED A          B          C     0\r\nEND\r\n", "lag not right-aligned"},
      {"VOLM  1\r\nCLDR 1 YYYYYYY short\r\nEND\r\n", "calendar name cut short"},
      {"VOLM  1\r\nXXXX\r\nEND\r\n", "unknown record"},
      {"VOLM  1\r\nPRED A          B          CC    0\r\nEND\r\n", "type widened"},
      {"VOLM  1\r\n", "END line"},
  };
  for (const auto& c : cases) {
    const testing::SdefRecordCheck check = testing::sdef_check_records(c.text);
    if (c.error == nullptr) {
      EXPECT_TRUE(check.errors.empty()) << c.text;
      continue;
    }
    // One matching message is enough, since a broken line can cause several: a text that lacks its
    // last CR LF also fails the check for the END line.
    bool found = false;
    for (const std::string& error : check.errors) {
      found = found || error.find(c.error) != std::string::npos;
    }
    EXPECT_TRUE(found) << c.text << " should give " << c.error;
  }
}

} // namespace
} // namespace tvx
