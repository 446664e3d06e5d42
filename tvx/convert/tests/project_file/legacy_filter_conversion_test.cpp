/*
 * Builds old-style filter criteria by hand or from XML, converts them and compares the resulting
 * criteria tree with an expected one through equals. Captured log texts are checked beside the
 * tree, since a value that does not fit its field can still convert and leaves its trace in the
 * log. Built-in fields are converted with a null storepoint, while activity code fields need the
 * storepoint that the fixture fills before each test. The last test takes the whole path, from a
 * filters section in XML to filters stored in the project.
 */
#include "tvx/convert/project_file/legacy_filter_conversion.hpp"

#include "tvx/convert/project_file/filters_reader.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/filter/binary_criteria.hpp"
#include "tvx/core/filter/binary_ranged_criteria.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/not_criteria.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/log_capture.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/string_generator.hpp>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

using legacy::CriteriaComparison;
using testing::LogCapture;
using Time = boost::posix_time::ptime;

// The range cases need d1 to be earlier than d2, because d1 is given as the first value of a range
// and d2 as the second.
const Time d1 = boost::posix_time::time_from_string("2023-06-05 08:00:00");
const Time d2 = boost::posix_time::time_from_string("2023-06-09 17:00:00");

CriteriaDataTag target(ActivityDataTarget t) { return CriteriaDataTag(ActivityDataTag(t)); }
// The alternative is chosen by position, so this helper depends on the literal being the first
// alternative of CriteriaValue.
CriteriaValue literal(IndirectData value) { return CriteriaValue(std::in_place_index<0>, std::move(value)); }

std::unique_ptr<Criteria> binary(ActivityDataTarget t, BinaryCriteriaOperator op, IndirectData value) {
  return std::make_unique<BinaryCriteria>(target(t), op, literal(std::move(value)));
}

// The container takes over both criteria, and they become its children in argument order.
std::unique_ptr<Criteria> any_of(std::unique_ptr<Criteria> a, std::unique_ptr<Criteria> b) {
  auto container = std::make_unique<ContainerCriteria>(ContainerReduceOperator::AnyOf);
  container->addChild(std::move(a));
  container->addChild(std::move(b));
  return container;
}

IndirectData days(std::int32_t count) { return IndirectData(BaseSpan{count, BaseUnit::Days}); }

// Each row pairs an old criterion with the tree and the exact error texts it must give. An empty
// error list therefore also proves that the conversion logged no error.
TEST(LegacyFilterConversion, FieldsComparisonsAndValues) {
  using Op = BinaryCriteriaOperator;
  using T = ActivityDataTarget;
  // The unique_ptr makes a case movable but not copyable. That is why the rows are pushed one by
  // one: a braced list for the vector would have to copy its elements.
  struct Case {
    const char* name;
    legacy::Criteria criteria;
    std::unique_ptr<Criteria> expected;
    std::vector<std::string> errors;
  };
  std::vector<Case> cases;
  // Total Float takes a whole number, so 10.4 becomes the 32-bit integer 10.
  cases.push_back({"integer", {"Total Float", CriteriaComparison::GreaterThan, 10.4},
                   binary(T::TotalFloat, Op::IsGreaterThan, IndirectData(std::int32_t{10})), {}});
  // A numeric value for a duration field loses its fraction, so 4.9 becomes 4 days. The next case
  // gives the same amount as text and gets 5 days, so the two value kinds must keep separate
  // paths.
  cases.push_back({"number cut to days", {"Original Duration", CriteriaComparison::LessThan, 4.9},
                   binary(T::OriginalDuration, Op::IsLessThan, days(4)), {}});
  cases.push_back({"text rounded to days", {"Original Duration", CriteriaComparison::LessThan, std::string("4.9")},
                   binary(T::OriginalDuration, Op::IsLessThan, days(5)), {}});
  // Percent Complete keeps its values as doubles, and both ends of the range go into one ranged
  // criterion. Date pairs are instead built from two comparisons.
  cases.push_back({"range", {"Percent Complete", CriteriaComparison::WithinRange, 25.0, legacy::CriteriaValue(75.0)},
                   std::make_unique<BinaryRangedCriteria>(target(T::AtCompletionPercentComplete), Op::IsWithin,
                                                          literal(IndirectData(25.0)), literal(IndirectData(75.0))),
                   {}});
  // A number compared with a text field is written with six decimals, so 3.0 is searched for as
  // "3.000000" and not as "3".
  cases.push_back({"number as text", {"Description", CriteriaComparison::Contains, 3.0},
                   binary(T::Description, Op::Contains, IndirectData(std::string("3.000000"))), {}});
  // A date pair is within the range when its span overlaps it: not (start after d2 or finish
  // before d1). An activity from 1 June to 6 June matches the range 5 June to 9 June although it
  // starts before it, because its start is not after d2 and its finish is not before d1.
  cases.push_back({"dates within",
                   {"Early Dates", CriteriaComparison::WithinRange, d1, legacy::CriteriaValue(d2)},
                   std::make_unique<NotCriteria>(any_of(binary(T::EarlyStart, Op::IsGreaterThan, IndirectData(d2)),
                                                        binary(T::EarlyFinish, Op::IsLessThan, IndirectData(d1)))),
                   {}});
  // The same two comparisons without the outer negation: the span lies wholly after d2 or wholly
  // before d1.
  cases.push_back({"dates not within",
                   {"Late Dates", CriteriaComparison::NotWithinRange, d1, legacy::CriteriaValue(d2)},
                   any_of(binary(T::LateStart, Op::IsGreaterThan, IndirectData(d2)),
                          binary(T::LateFinish, Op::IsLessThan, IndirectData(d1))),
                   {}});
  // For a single date one matching end is enough. A span that starts before d1 and finishes after
  // it counts as later than d1.
  cases.push_back({"dates later", {"Early Dates", CriteriaComparison::LaterThan, d1},
                   any_of(binary(T::EarlyStart, Op::IsGreaterThan, IndirectData(d1)),
                          binary(T::EarlyFinish, Op::IsGreaterThan, IndirectData(d1))),
                   {}});
  cases.push_back({"dates equal", {"Actual Dates", CriteriaComparison::IsEqualTo, d1},
                   any_of(binary(T::ActualStart, Op::Equals, IndirectData(d1)),
                          binary(T::ActualFinish, Op::Equals, IndirectData(d1))),
                   {}});
  // A comparison number the converter does not know still gives a criterion. It falls back to
  // Equals and logs an error.
  cases.push_back({"unknown comparison", {"ID", static_cast<CriteriaComparison>(12), std::string("A1")},
                   binary(T::Id, Op::Equals, IndirectData(std::string("A1"))),
                   {"Invalid criteria found while converting from legacy filter"}});
  // The leading space keeps the text from being read as an integer. The criterion survives with
  // the unconverted text as its operand, and the error log is the sign that the kinds do not
  // match.
  cases.push_back({"text not a number", {"Free Float", CriteriaComparison::IsEqualTo, std::string(" 5")},
                   binary(T::FreeFloat, Op::Equals, IndirectData(std::string(" 5"))),
                   {"Could not convert legacy criteria value string to integer number"}});
  // The double stays as the operand of a date field, again with an error logged instead of an
  // empty result.
  cases.push_back({"number as date", {"Early Start", CriteriaComparison::EarlierThan, 5.0},
                   binary(T::EarlyStart, Op::IsLessThan, IndirectData(5.0)),
                   {"Could not convert legacy criteria value number to date time"}});
  cases.push_back({"date as duration", {"Remaining Duration", CriteriaComparison::IsEqualTo, d1},
                   binary(T::RemainingDuration, Op::Equals, IndirectData(d1)),
                   {"Legacy criteria value is a datetime when this field requires a duration"}});
  // The log capture is created inside the loop so that errors of one case do not count for the
  // next. A null result ends the whole test at the ASSERT, before the pointer is used, and the
  // remaining cases do not run.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const std::unique_ptr<Criteria> converted = convert_legacy_criteria(c.criteria, nullptr);
    ASSERT_TRUE(converted);
    EXPECT_TRUE(converted->equals(*c.expected));
    EXPECT_EQ(log.texts(LogLevel::error), c.errors);
  }
}

// A range without its second value gives a null result and an error, for plain and for date pair
// fields alike. An unknown field name also gives null but is logged as info, because it may be an
// activity code the storepoint does not have.
TEST(LegacyFilterConversion, CriteriaThatDoNotConvert) {
  LogCapture log;
  EXPECT_FALSE(convert_legacy_criteria({"Percent Complete", CriteriaComparison::WithinRange, 25.0}, nullptr));
  EXPECT_FALSE(convert_legacy_criteria({"Early Dates", CriteriaComparison::NotWithinRange, d1}, nullptr));
  EXPECT_EQ(log.texts(LogLevel::error),
            (std::vector<std::string>{"missing legacy criteria value 2", "missing legacy criteria value 2"}));
  EXPECT_FALSE(convert_legacy_criteria({"Colour", CriteriaComparison::IsEqualTo, std::string("Red")}, nullptr));
  EXPECT_TRUE(log.contains(LogLevel::info, "Could not convert legacy filter field 'Colour'. Likely an unknown activity code."));
}

// Every test gets a fresh fixture, so changes to the project do not carry over. The storepoint
// pointer is null until SetUp has run.
struct StorepointWithCode : ::testing::Test {
  Project project;
  Storepoint* storepoint = nullptr;
  boost::uuids::uuid code_uuid = boost::uuids::string_generator()("0000000c-0000-0000-0000-000000000001");
  boost::uuids::uuid design_uuid = boost::uuids::string_generator()("0000000c-0000-0000-0000-000000000002");

  void SetUp() override {
    storepoint = project.createStorepoint("Planned", false);
    ActivityCode code("Phase", code_uuid);
    // The value has to be added before the code is moved into the storepoint, since the local code
    // is not to be relied on after the move.
    code.addValue(ActivityCodeValue("Design", design_uuid));
    storepoint->addActivityCode(std::move(code));
  }
};

// Field and value are looked up by name in the storepoint. A found value becomes the code value
// with its UUID, while an unknown one such as "Build" stays as text and logs a warning. A number
// cannot name a code value, so it gives null.
TEST_F(StorepointWithCode, CodeFields) {
  const CriteriaDataTag tag(ActivityDataTag(CodeAssignmentTag{code_uuid}));
  LogCapture log;
  const auto known = convert_legacy_criteria({"Phase", CriteriaComparison::IsEqualTo, std::string("Design")}, storepoint);
  ASSERT_TRUE(known);
  EXPECT_TRUE(known->equals(BinaryCriteria(tag, BinaryCriteriaOperator::Equals,
                                           literal(IndirectData(ActivityCodeValue("Design", design_uuid))))));
  const auto unknown = convert_legacy_criteria({"Phase", CriteriaComparison::IsEqualTo, std::string("Build")}, storepoint);
  ASSERT_TRUE(unknown);
  EXPECT_TRUE(unknown->equals(BinaryCriteria(tag, BinaryCriteriaOperator::Equals, literal(IndirectData(std::string("Build"))))));
  EXPECT_TRUE(log.contains(LogLevel::warning, "Could not find value Build in code Phase while converting legacy filter"));
  EXPECT_FALSE(convert_legacy_criteria({"Phase", CriteriaComparison::IsEqualTo, 1.0}, storepoint));
}

// "Skipped" comes first in the XML but does not come first in the project: the "filter" spelling
// is taken before the older "activityfilter". Once "Mixed" has been read no further "filter"
// follows, so the older spelling is reached and "Empty" is read.
TEST_F(StorepointWithCode, OlderFiltersSectionBecomesFilters) {
  const std::string xml =
      "<project version=\"5.0\"><filters>"
      "<activityfilter name=\"Skipped\"/>"
      "<filter name=\"Mixed\" matches_all=\"false\">"
      "<criteria type=\"Number\" field=\"Total Float\" equality=\"Less Than\" value1=\"0\"/>"
      "<criteria type=\"String\" field=\"Colour\" equality=\"Is Equal To\" value1=\"Red\"/>"
      "<criteria type=\"ActivityCode\" field=\"Phase\" equality=\"Is Equal To\" value=\"Design\"/>"
      "</filter><activityfilter name=\"Empty\"><criteria type=\"String\" field=\"Colour\" equality=\"Contains\" "
      "value1=\"x\"/></activityfilter></filters></project>";
  tinyxml2::XMLDocument document;
  // The parse result must be asserted first, because RootElement is dereferenced below.
  ASSERT_EQ(document.Parse(xml.data(), xml.size()), tinyxml2::XML_SUCCESS);
  LogCapture log;
  ASSERT_TRUE(load_activity_filters(*document.RootElement(), FileFormatVersion{5, 0}, project));
  std::vector<std::string> names;
  for (const auto& filter : project.filters()) {
    names.push_back(filter->getName());
  }
  // Guards the two index accesses. More filters may follow, and the test says nothing about them.
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], "Mixed");
  EXPECT_EQ(names[1], "Empty");
  // A cast to a reference throws when the type differs, so a root criterion of another kind fails
  // the test here.
  const auto& mixed = dynamic_cast<const ContainerCriteria&>(*project.filters()[0]->criteria());
  EXPECT_EQ(mixed.op(), ContainerReduceOperator::AnyOf);
  // Of the three criteria "Colour" is dropped, as it is neither a known field nor a code of the
  // storepoint. Total Float and Phase remain.
  EXPECT_EQ(mixed.children().size(), 2u);
  const auto& empty = dynamic_cast<const ContainerCriteria&>(*project.filters()[1]->criteria());
  // Without a matches_all attribute the filter requires all criteria. It is kept even though its
  // one criterion was dropped and no children are left.
  EXPECT_EQ(empty.op(), ContainerReduceOperator::AllOf);
  EXPECT_TRUE(empty.children().empty());
  // The full list is compared: one warning for each filter that lost a criterion, and none for the
  // "Design" value, which was found.
  EXPECT_EQ(log.texts(LogLevel::warning),
            (std::vector<std::string>{"Criteria skipped for filter 'Mixed'", "Criteria skipped for filter 'Empty'"}));
}

} // namespace
} // namespace tvx
