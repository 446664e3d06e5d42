/*
 * Reads old filter XML into plain structures and checks which spellings are accepted, which
 * entries are skipped and which texts stop the read with an exception. A small holder parses the
 * text and keeps the document alive while deserialize walks its root element. Missing or unknown
 * parts mostly lead to a default or a skipped entry, whereas malformed numbers and comparison
 * texts throw attribute_conversion_error.
 */
#include "tvx/convert/project_file/legacy_filter.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cmath>
#include <string>
#include <vector>

namespace tvx::legacy {
namespace {

// The root points into the document of the same object, so elements may be used only while the
// Parsed object lives.
struct Parsed {
  tinyxml2::XMLDocument document;
  const tinyxml2::XMLElement* root = nullptr;

  explicit Parsed(const std::string& text) {
    // A fatal assertion cannot be used in a constructor, so a parse failure is recorded here and
    // the test goes on.
    EXPECT_EQ(document.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS) << text;
    root = document.RootElement();
  }
};

// The document is destroyed on return, so the filter must own what it read and not point into the
// XML.
ActivityFilter read_filter(const std::string& xml) {
  Parsed parsed(xml);
  ActivityFilter filter;
  EXPECT_TRUE(filter.deserialize(*parsed.root));
  return filter;
}

// The match is exact in case and spacing, with one exception: a trailing line feed is accepted,
// while a trailing space is not.
TEST(LegacyFilter, ComparisonTexts) {
  EXPECT_EQ(comparison_from_text("Contains"), CriteriaComparison::Contains);
  EXPECT_EQ(comparison_from_text("Contains\n"), CriteriaComparison::Contains);
  EXPECT_EQ(comparison_from_text("Greater Than Or Equal To"), CriteriaComparison::GreaterThanOrEqualTo);
  EXPECT_EQ(comparison_from_text("Earlier Than"), CriteriaComparison::EarlierThan);
  for (const char* text : {"contains", "Contains ", " Contains", "", "Greater than"}) {
    EXPECT_THROW(comparison_from_text(text), attribute_conversion_error) << text;
  }
}

TEST(LegacyFilter, MatchesAllAndCriteriaKinds) {
  struct Case {
    const char* attributes;
    bool matchesAll;
  };
  // "TRUE" counts as true whatever its case, and another word such as "yes" counts as false. The
  // older spelling "matchesall" is read too, and a filter with neither attribute matches all.
  for (const Case& c : std::vector<Case>{{"matches_all=\"TRUE\"", true},
                                         {"matches_all=\"yes\"", false},
                                         {"matchesall=\"false\"", false},
                                         {"", true}}) {
    EXPECT_EQ(read_filter(std::string("<filter name=\"F\" ") + c.attributes + "/>").matchesAll, c.matchesAll)
        << c.attributes;
  }
  // Five of the seven criteria are read. The type is compared with case, so "string" is skipped,
  // and the last criterion is skipped because it has no equality attribute.
  const ActivityFilter filter = read_filter(
      "<filter name=\"Late\" matches_all=\"false\">"
      "<criteria type=\"String\" field=\"ID\" equality=\"Contains\" value1=\"A1\"/>"
      "<criteria type=\"string\" field=\"ID\" equality=\"Contains\" value1=\"skipped\"/>"
      "<criteria type=\"Number\" field=\"Total Float\" equality=\"Within Range\" value1=\"-2e3\" value2=\"INF\"/>"
      "<criteria type=\"DateTime\" field=\"Early Start\" equality=\"Later Than\" value1=\"Mon, 05 Jun 2023 08:00:00\" "
      "value2=\"2023-06-05\"/>"
      "<criteria type=\"ActivityCode\" field=\"Phase\" equality=\"Is Equal To\" value=\"Design\"/>"
      "<criteria type=\"Calendar\" field=\"Calendar\" equality=\"Is Not Equal To\" calendar=\"Standard\"/>"
      "<criteria type=\"String\" field=\"ID\" value1=\"no comparison\"/>"
      "</filter>");
  EXPECT_EQ(filter.name, "Late");
  EXPECT_FALSE(filter.matchesAll);
  ASSERT_EQ(filter.criteria.size(), 5u);
  EXPECT_EQ(std::get<std::string>(filter.criteria[0].value1), "A1");
  EXPECT_FALSE(filter.criteria[0].value2);
  // Exponents and infinity are valid numbers here: "-2e3" reads as -2000 and "INF" as an infinite
  // double.
  EXPECT_EQ(std::get<double>(filter.criteria[1].value1), -2000.0);
  EXPECT_TRUE(std::isinf(std::get<double>(*filter.criteria[1].value2)));
  EXPECT_EQ(std::get<boost::posix_time::ptime>(filter.criteria[2].value1),
            boost::posix_time::time_from_string("2023-06-05 08:00:00"));
  // A date without a time does not read, but unlike a bad number it does not throw. The value is
  // present and holds not_a_date_time, so checking value2 for presence is not enough.
  EXPECT_TRUE(std::get<boost::posix_time::ptime>(*filter.criteria[2].value2).is_not_a_date_time());
  EXPECT_EQ(filter.criteria[3].field, "Phase");
  // Activity code and calendar criteria carry their text in the attributes "value" and "calendar",
  // yet both end up as a string in value1.
  EXPECT_EQ(std::get<std::string>(filter.criteria[3].value1), "Design");
  EXPECT_EQ(filter.criteria[4].equality, CriteriaComparison::IsNotEqualTo);
  EXPECT_EQ(std::get<std::string>(filter.criteria[4].value1), "Standard");
}

// The whole attribute must be a number, so spaces around it, an unfinished exponent, an empty text
// or a decimal comma throw.
TEST(LegacyFilter, NumbersThatDoNotReadStopTheRead) {
  for (const char* value : {" 1", "1 ", "1e", "", "1,5"}) {
    Parsed parsed(std::string("<filter name=\"F\"><criteria type=\"Number\" field=\"Total Float\" "
                              "equality=\"Greater Than\" value1=\"") +
                  value + "\"/></filter>");
    ActivityFilter filter;
    EXPECT_THROW(filter.deserialize(*parsed.root), attribute_conversion_error) << value;
  }
  // An equality text that is present but unknown, here for its small "t", stops the whole read. A
  // missing equality attribute merely skips its criterion.
  Parsed parsed("<filter name=\"F\"><criteria type=\"String\" field=\"ID\" equality=\"Greater than\" value1=\"1\"/>"
                "</filter>");
  ActivityFilter filter;
  EXPECT_THROW(filter.deserialize(*parsed.root), attribute_conversion_error);
}

TEST(LegacyFilter, AppliedFilters) {
  Parsed parsed("<applied_filters settings=\"hide\">"
                "<applied_filter sample_set=\"All\" ifs=\"Include\"><filter name=\"One\"/></applied_filter>"
                "<appliedfilter sampleset=\"all\" ifs=\"exclude\"><activityfilter name=\"Two\"/></appliedfilter>"
                "<applied_filter ifs=\"include\"><filter name=\"Three\"/></applied_filter>"
                "<applied_filter ifs=\"include\"/>"
                "</applied_filters>");
  AppliedFilters applied;
  EXPECT_TRUE(applied.deserialize(*parsed.root));
  EXPECT_EQ(applied.display, AppliedFiltersDisplay::Hide);
  // After each entry the next "applied_filter" comes first, so the older
  // spelling placed between them is never reached; an entry without
  // filter is left out.
  ASSERT_EQ(applied.entries.size(), 2u);
  EXPECT_EQ(applied.entries[0].filter.name, "One");
  // The attribute values are compared with case: "All" is not "all", so sampleAll becomes false,
  // and "Include" is neither "include" nor "exclude", so the action becomes Invert.
  EXPECT_FALSE(applied.entries[0].sampleAll);
  EXPECT_EQ(applied.entries[0].action, AppliedFilterAction::Invert);
  EXPECT_EQ(applied.entries[1].filter.name, "Three");
  // The third entry has no sample_set attribute, and then sampleAll is true.
  EXPECT_TRUE(applied.entries[1].sampleAll);
  EXPECT_EQ(applied.entries[1].action, AppliedFilterAction::Include);

  // With no newer spelling beside them, the older element and attribute names are all read, and
  // "exclude" gives Exclude.
  Parsed older("<appliedfilters><appliedfilter sampleset=\"all\" ifs=\"exclude\"><activityfilter name=\"Two\"/>"
               "</appliedfilter></appliedfilters>");
  AppliedFilters older_form;
  older_form.deserialize(*older.root);
  ASSERT_EQ(older_form.entries.size(), 1u);
  EXPECT_EQ(older_form.entries[0].filter.name, "Two");
  EXPECT_TRUE(older_form.entries[0].sampleAll);
  EXPECT_EQ(older_form.entries[0].action, AppliedFilterAction::Exclude);

  // The capital "H" makes the setting unknown, so display keeps the Show it was created with.
  Parsed unknown("<applied_filters settings=\"Hide\"/>");
  AppliedFilters unchanged;
  unchanged.deserialize(*unknown.root);
  EXPECT_EQ(unchanged.display, AppliedFiltersDisplay::Show);
}

} // namespace
} // namespace tvx::legacy
