// The helpers the layout readers use on older files: bar names, criteria
// values, keyword texts and number scans.

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/layout_text_tests.hpp"
#include "tvx/convert/project_file/legacy_bar_names.hpp"
#include "tvx/convert/project_file/legacy_criteria_values.hpp"
#include "tvx/core/filter/unary_criteria.hpp"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <utility>
#include <vector>

namespace tvx {
namespace {

// The order of the filter table decides, not the order of words in the bar name. "Hammock and
// Finish Flag" gives "Finish Flags" although Hammock comes first in the text. Words are compared
// with case, and a name without a match gives "All".
TEST(LegacyBarNames, FirstWordInTableOrderChoosesTheFilter) {
  EXPECT_EQ(legacy_bar_filter_name("Bar Activity"), "Tasks");
  EXPECT_EQ(legacy_bar_filter_name("Start Milestone Hammock"), "Start Milestones");
  EXPECT_EQ(legacy_bar_filter_name("Start Milestones"), "Start Milestones");
  EXPECT_EQ(legacy_bar_filter_name("start milestone"), "All");
  EXPECT_EQ(legacy_bar_filter_name("Completed Activity late"), "All");
  EXPECT_EQ(legacy_bar_filter_name("Hammock and Finish Flag"), "Finish Flags");
  EXPECT_EQ(legacy_bar_filter_name("Hammock"), "Hammocks");
  EXPECT_TRUE(legacy_bar_mentions_hammock("Big Hammock"));
  EXPECT_TRUE(legacy_bar_mentions_start_flag("Start Flags"));
  EXPECT_FALSE(legacy_bar_mentions_finish_milestone("Finish milestone"));
  // The neck bar name begins with the activity bar name, so a prefix test for the activity bar
  // would also accept the neck bar.
  EXPECT_TRUE(std::string_view(legacy_bar_neck_name).find(legacy_activity_bar_name) == 0);
}

// Each call builds a new tree, so two equal results below show that trees are compared by content
// and not by address.
std::unique_ptr<Criteria> completed(UnaryCriteriaOperator op) {
  return std::make_unique<UnaryCriteria>(CriteriaDataTag{ActivityDataTag{ActivityDataTarget::Completed}}, op);
}

// Both filters start without criteria and then change in steps. One tree against none, IsTrue
// against IsFalse, and "done" against "Done" each make them differ.
TEST(LegacyBarNames, SameFilterNeedsTheNameAndTheTree) {
  Filter project_filter("Done");
  Filter bar_filter("Done");
  EXPECT_TRUE(is_same_filter(project_filter, bar_filter)); // neither has a tree
  bar_filter.setCriteria(completed(UnaryCriteriaOperator::IsTrue));
  EXPECT_FALSE(is_same_filter(project_filter, bar_filter));
  project_filter.setCriteria(completed(UnaryCriteriaOperator::IsTrue));
  EXPECT_TRUE(is_same_filter(project_filter, bar_filter));
  project_filter.setCriteria(completed(UnaryCriteriaOperator::IsFalse));
  EXPECT_FALSE(is_same_filter(project_filter, bar_filter));
  Filter other_case("done");
  other_case.setCriteria(completed(UnaryCriteriaOperator::IsTrue));
  EXPECT_FALSE(is_same_filter(other_case, bar_filter));
  const auto flags = make_legacy_start_flags_filter();
  EXPECT_EQ(flags->getName(), "Start Flags");
  // The made filter has a name but no criteria, so callers must expect a null tree. The start and
  // finish versions are told apart by UUID as well as by name.
  EXPECT_EQ(flags->criteria(), nullptr);
  EXPECT_NE(flags->getUuid(), make_legacy_finish_flags_filter()->getUuid());
}

// The text form writes numbers with six decimals and times with a "T" between date and time. The
// operand form keeps the kind instead, so 2.5 stays a double and a time stays a time.
TEST(LegacyCriteriaValues, TextAndKindKeepingForms) {
  using boost::posix_time::ptime;
  const ptime noon(boost::gregorian::date(2024, 1, 2), boost::posix_time::hours(12));
  EXPECT_EQ(legacy_criteria_value_to_text(LegacyCriteriaValue{1001.0}), "1001.000000");
  EXPECT_EQ(legacy_criteria_value_to_text(LegacyCriteriaValue{-0.25}), "-0.250000");
  EXPECT_EQ(legacy_criteria_value_to_text(LegacyCriteriaValue{std::string()}), "");
  EXPECT_EQ(legacy_criteria_value_to_text(LegacyCriteriaValue{noon}), "2024-01-02T12:00:00");
  EXPECT_EQ(legacy_criteria_value_to_operand(LegacyCriteriaValue{2.5}), IndirectData(2.5));
  EXPECT_EQ(legacy_criteria_value_to_operand(LegacyCriteriaValue{noon}), IndirectData(noon));
  EXPECT_EQ(legacy_criteria_value_to_operand(LegacyCriteriaValue{std::string("A")}), IndirectData(std::string("A")));
}

TEST(LayoutTextTests, KeywordsIntegersBehavioursAndLightness) {
  EXPECT_TRUE(is_keyword("start", "start"));
  EXPECT_FALSE(is_keyword("Start", "start"));
  EXPECT_TRUE(is_keyword_ignoring_case("PATH_FLOAT", "path_float"));
  EXPECT_TRUE(is_keyword_ignoring_case("Longest_Path", "longest_path"));
  // Ignoring case does not mean ignoring spaces: the trailing blank makes the texts differ.
  EXPECT_FALSE(is_keyword_ignoring_case("longest_path ", "longest_path"));

  EXPECT_EQ(int32_or_throw("+12"), 12);
  EXPECT_EQ(int32_or_throw("-7"), -7);
  // The lowest 32-bit value must be accepted, while 2147483648 in the list below is one above the
  // highest and must throw instead of wrapping round. A sign is allowed, but a leading space or
  // trailing text is not.
  EXPECT_EQ(int32_or_throw("-2147483648"), INT32_MIN);
  for (const char* bad : {"12px", "1.5", " 12", "", "2147483648"}) {
    EXPECT_THROW(int32_or_throw(bad), attribute_conversion_error) << bad;
  }

  EXPECT_EQ(legacy_non_work_behavior_from_text("Neck"), LegacyNonWorkBehavior::Neck);
  // Leading spaces and case are ignored, but a trailing space throws, so trimming both ends would
  // change what is accepted.
  EXPECT_EQ(legacy_non_work_behavior_from_text("  DARKEN"), LegacyNonWorkBehavior::Darken);
  EXPECT_THROW(legacy_non_work_behavior_from_text("neck "), attribute_conversion_error);
  EXPECT_THROW(legacy_non_work_behavior_from_text("bold"), attribute_conversion_error);

  std::string error;
  EXPECT_FLOAT_EQ(*minimum_lightness_from_row_formatting("background_color { minimum_lightness: 0.85 }", error), 0.85f);
  // Text without the lightness setting gives an empty optional and fills the error string, which
  // reports the reason without an exception.
  EXPECT_FALSE(minimum_lightness_from_row_formatting("background_color", error).has_value());
  EXPECT_FALSE(error.empty());
}

// The byte-by-byte comparison answers as the classic locale's comparison,
// which it replaced: bytes that differ by a letter's case bit but are not
// letters, bytes beyond ASCII, lengths and NUL bytes.
TEST(LayoutTextTests, KeywordsIgnoringCaseCompareAsTheClassicLocaleDoes) {
  // Pairs such as "@" (0x40) and "`" (0x60) differ by 0x20 just as "A" and "a" do, so a comparison
  // that ignores that bit for all bytes would wrongly call them equal. The strings with a NUL byte
  // pass their length, because a plain literal would end at the NUL and become "a".
  const std::vector<std::pair<std::string, std::string>> cases{
      {"true", "true"}, {"TRUE", "true"}, {"True", "true"}, {"false", "true"}, {"tru", "true"}, {"truee", "true"},
      {"", ""}, {"", "true"}, {"@", "`"}, {"[", "{"}, {"]", "}"}, {"^", "~"}, {"_", "\x7f"}, {"Z", "z"}, {"A", "a"},
      {"\xC9", "\xE9"}, {"\xE9", "\xE9"}, {"caf\xC3\xA9", "CAF\xC3\xA9"}, {"caf\xC3\xA9", "CAF\xC3\x89"},
      {std::string("a\0b", 3), std::string("A\0B", 3)}, {std::string("a\0b", 3), "a"}, {"1", "1"}, {"0", "\x10"},
      {"path_float", "PATH_FLOAT"}};
  for (const auto& [text, keyword] : cases) {
    SCOPED_TRACE(text + " / " + keyword);
    const std::locale& classic = std::locale::classic();
    // The expected answer is computed by the library with the classic locale, so a new pair needs
    // no result written by hand. Both argument orders are checked because the result must not
    // depend on which side is the keyword.
    EXPECT_EQ(is_keyword_ignoring_case(text, keyword), boost::algorithm::iequals(text, keyword, classic));
    EXPECT_EQ(is_keyword_ignoring_case(keyword, text), boost::algorithm::iequals(keyword, text, classic));
  }
}

} // namespace
} // namespace tvx
