// The writer's code assignment is matched only in its exact form; the cut
// and the batch scan read every other form the general way.

#include "tvx/convert/project_file/writer_code_assignment.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

const std::string sample_code_text = "00112233-4455-6677-8899-aabbccddeeff";
const std::string sample_value_text = "FEDCBA98-7654-3210-0F1E-2D3C4B5A6978";

std::string writer_form(const std::string& code_text, const std::string& value_text, const std::string& end = "\"/>") {
  return "<code_assignment code_uuid=\"" + code_text + "\" value_uuid=\"" + value_text + end;
}

TEST(WriterCodeAssignment, OnlyTheWritersExactFormIsMatched) {
  struct Case {
    std::string text;
    bool matched;
  };
  const std::string exact = writer_form(sample_code_text, sample_value_text);
  const std::vector<Case> cases{
      {exact, true},
      {exact + "<code_assignment", true},
      // Bytes kept as they are, even where no UUID has them.
      {writer_form("0011>233-4455-6677-8899-aabbccddee~f", sample_value_text), true},
      {writer_form(sample_code_text, std::string(36, '-')), true},
      {writer_form(std::string(35, '\x7F') + "-", sample_value_text), true},
      // Bytes no UUID has, left to the general reading, which may keep them.
      {writer_form("0011>233-4455-6677-8899-aabbccddee\nf", sample_value_text), false},
      {writer_form(sample_code_text, std::string(36, ' ')), false},
      {writer_form(sample_code_text, "FEDCBA98-7654-3210-0F1E-2D3C4B5A69\xC3\xA9"), false},
      {writer_form("00112233-4455-6677-88,9-aabbccddeeff", sample_value_text), false},
      {writer_form("00112233-4455-6677-8899-aabbccddeef\x80", sample_value_text), false},
      {writer_form(sample_code_text, "FEDCBA98-7654-32\xFF" "0-0F1E-2D3C4B5A6978"), false},
      // Bytes the general reading replaces or refuses, or ends a value at.
      {writer_form("0011&amp;-4455-6677-8899-aabbccddeeff", sample_value_text), false},
      {writer_form(sample_code_text, "FEDCBA98-7654-3210-0F1E-2D3C4B5A69'8"), false},
      {writer_form(sample_code_text, "FEDCBA98-7654-3210-0F1E-2D3C4B5A69<8"), false},
      {writer_form("<0112233-4455-6677-8899-aabbccddeeff", sample_value_text), false},
      {writer_form("00112233-4455-6677-<899-aabbccddeeff", sample_value_text), false},
      {writer_form(sample_code_text, "FEDCBA98-7654-3210-0F1E-2D3C4B5A69\r8"), false},
      {writer_form(sample_code_text, sample_value_text.substr(0, 35), "\"/>\"/>"), false},
      // Other lengths, spaces, quotes, orders, names and ends.
      {writer_form(sample_code_text.substr(1), sample_value_text), false},
      {writer_form(sample_code_text + "0", sample_value_text), false},
      {writer_form(sample_code_text, sample_value_text, "\" />"), false},
      {"<code_assignment  code_uuid=\"" + sample_code_text + "\" value_uuid=\"" + sample_value_text + "\"/>", false},
      {"<code_assignment code_uuid='" + sample_code_text + "' value_uuid='" + sample_value_text + "'/>", false},
      {"<code_assignment value_uuid=\"" + sample_code_text + "\" code_uuid=\"" + sample_value_text + "\"/>", false},
      {writer_form(sample_code_text, sample_value_text, "\"></code_assignment>"), false},
      {writer_form(sample_code_text, sample_value_text, "\" x=\"\"/>"), false},
      {"<code_assignmenx code_uuid=\"" + sample_code_text + "\" value_uuid=\"" + sample_value_text + "\"/>", false},
      {exact.substr(0, exact.size() - 1), false},
      {" " + exact, false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto matched = writer_code_assignment(c.text);
    ASSERT_EQ(matched.has_value(), c.matched);
    if (matched) {
      EXPECT_EQ(matched->length, exact.size());
      EXPECT_EQ(matched->code, c.text.substr(28, 36));
      EXPECT_EQ(matched->value, c.text.substr(28 + 36 + 14, 36));
    }
  }
}

// Every byte at every place of either text: kept from '-' to 0x7F but '<'.
TEST(WriterCodeAssignment, EachByteOfEitherTextIsJudgedAlone) {
  for (const bool inCode : {true, false}) {
    for (std::size_t place = 0; place < sample_code_text.size(); ++place) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string code = sample_code_text;
        std::string value = sample_value_text;
        (inCode ? code : value)[place] = static_cast<char>(byte);
        const bool kept = byte >= '-' && byte <= 0x7F && byte != '<';
        ASSERT_EQ(writer_code_assignment(writer_form(code, value)).has_value(), kept)
            << (inCode ? "code " : "value ") << place << " " << byte;
      }
    }
  }
}

} // namespace
} // namespace tvx
