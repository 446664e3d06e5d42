/*
 * Checks the rules of the CSV import: splitting the first line of a file into a sample of fields,
 * finding a column by its header, and working out the line to start from. The sample tests write a
 * real file into a temporary folder and read it back, while the other rules work on values alone.
 */
#include "tvx/ui/wx/dialogs/csv_import_rules.hpp"

#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace tvx::ui::wx {
namespace {

using Fields = std::vector<std::string>;

class CsvSampleTest : public ::testing::Test {
protected:
  // Binary mode keeps CR LF and the signature bytes as given. The temporary stream closes at the
  // end of its statement, so the file is complete before it is read, and each call replaces the
  // last sample.
  std::filesystem::path write(const std::string& content) {
    const std::filesystem::path path = folder_ / "sample.csv";
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  testing::TemporaryFolder folder_;
};

TEST_F(CsvSampleTest, FirstLineSplitAndUnquoted) {
  struct Case {
    const char* what;
    std::string content;
    std::int32_t delimiter;
    std::optional<Fields> fields;
  };
  // Delimiter 0 splits at commas, 1 at tabs and 2 at spaces. "a,,b," gives three fields, because
  // an empty field in the middle counts but one after the last delimiter does not.
  const Case cases[] = {
      {"headers", "Activity ID,Description,Start Date\nA1,x,y\n", 0, Fields{"Activity ID", "Description", "Start Date"}},
      {"quoted with a comma", "\"Activity ID\",\"a,b\"\n", 0, Fields{"Activity ID", "a,b"}},
      {"doubled quotes are deleted", "\"a\"\"b\"\n", 0, Fields{"ab"}},
      {"a lone quote stays", "\"\n", 0, Fields{"\""}},
      {"empty fields, no trailing one", "a,,b,\n", 0, Fields{"a", "", "b"}},
      {"tab", "a\tb c\n", 1, Fields{"a", "b c"}},
      {"tab on a comma file", "a,b\n", 1, Fields{"a,b"}},
      {"space keeps empty fields", "a  b\n", 2, Fields{"a", "", "b"}},
      {"CR LF", "Activity ID,Start Date\r\nA1,x\r\n", 0, Fields{"Activity ID", "Start Date"}},
      {"signature kept", "\xEF\xBB\xBF" "Activity ID\n", 0, Fields{"\xEF\xBB\xBF" "Activity ID"}},
      {"empty file", "", 0, Fields{}},
      {"empty first line", "\nActivity ID\n", 0, Fields{}},
      {"no line feed", "a,b", 0, Fields{"a", "b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_csv_sample(write(c.content), c.delimiter), c.fields) << c.what;
  }
}

TEST_F(CsvSampleTest, UnreadablePathsGiveNothing) {
  // A path that cannot be read gives no value, unlike an empty file, which gives an empty list.
  EXPECT_FALSE(read_csv_sample(folder_.path(), 0).has_value());
  EXPECT_FALSE(read_csv_sample(folder_ / "missing.csv", 0).has_value());
}

TEST_F(CsvSampleTest, ALongFirstLineIsCutAtTheLimit) {
  // The comma lies beyond the limit, so the cut leaves one field of exactly the limit's length.
  const std::string line(csv_sample_limit + 1000, 'x');
  const std::optional<Fields> fields = read_csv_sample(write(line + ",y\n"), 0);
  ASSERT_TRUE(fields.has_value());
  ASSERT_EQ(fields->size(), 1u);
  EXPECT_EQ(fields->front().size(), csv_sample_limit);
}

TEST(CsvImportRules, HeaderMatchingIsExactAndTakesTheLast) {
  const Fields fields{"activity id", "Start Date ", "Start Date", "Description", "Start Date",
                      "\xEF\xBB\xBF" "Activity ID"};
  // Columns count from 1 and 0 means not found. The last exact match is at index 4, hence 5; the
  // entry with a trailing space does not match.
  EXPECT_EQ(csv_header_column(fields, "Start Date"), 5);
  EXPECT_EQ(csv_header_column(fields, "Description"), 4);
  EXPECT_EQ(csv_header_column(fields, "Activity ID"), 0);
  // Both texts are equal, but the byte 0xFF is not valid UTF-8 and the name finds no column.
  EXPECT_EQ(csv_header_column({"Finish\xFF"}, "Finish\xFF"), 0);
}

TEST(CsvImportRules, BeginLineAndStartLine) {
  EXPECT_EQ(csv_begin_line_after_headers(false, 2, 1), 1);
  EXPECT_EQ(csv_begin_line_after_headers(true, 1, 1), 2);
  EXPECT_EQ(csv_begin_line_after_headers(false, 5, 5), 5);
  EXPECT_EQ(csv_begin_line_after_headers(true, 5, 5), 5);
  EXPECT_EQ(csv_start_line(2), 1);
  EXPECT_EQ(csv_start_line(5), 4);
  EXPECT_EQ(csv_start_line(1), 0);
  // Turns a line counted from 1 into one counted from 0, with 0 as the lower bound.
  EXPECT_EQ(csv_start_line(0), 0);
}

TEST(CsvImportRules, FourteenFieldsInTargetOrder) {
  ASSERT_EQ(csv_import_fields.size(), 14u);
  for (std::size_t i = 1; i < csv_import_fields.size(); ++i) {
    // The strict comparison also rules out two fields with the same target.
    EXPECT_LT(csv_import_fields[i - 1].target, csv_import_fields[i].target);
  }
  for (const CsvImportField& field : csv_import_fields) {
    EXPECT_NE(field.target, CsvTarget::PercentComplete);
    EXPECT_NE(field.target, CsvTarget::CostAccounts);
    EXPECT_NE(field.target, CsvTarget::CostToDate);
  }
}

} // namespace
} // namespace tvx::ui::wx
