/*
 * Pins the texts shown to users for criteria: first the tags, then the literal values, then whole
 * lines built from both. The fixture's helpers pass its layout, storepoint and project to the
 * functions under test, so the cases hold only input and expected text. Where a tag or operator
 * cannot be resolved, the tests also fix what is logged, including level and order, so extra or
 * missing log records fail here too.
 */
#include "tvx/core/filter/criteria_text.hpp"

#include "tvx/core/filter/binary_criteria.hpp"
#include "tvx/core/filter/binary_ranged_criteria.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/expression_criteria.hpp"
#include "tvx/core/filter/not_criteria.hpp"
#include "tvx/core/filter/unary_criteria.hpp"
#include "tvx/core/utilities/log.hpp"

#include "../activity_data/activity_data_fixture.hpp"
#include "tvx/testing/log_capture.hpp"

#include <boost/uuid/uuid_io.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tvx {
namespace {

using Target = ActivityDataTarget;
using testing::march;

class CriteriaText : public testing::ActivityDataFixture {
public:
  std::string tag(const ActivityDataTag& t) const { return criteria_tag_text(t, layout, *storepoint); }
  std::string value(const IndirectData& v) const { return criteria_value_text(v, layout); }
  // Expected dates go through the layout's own format, so the rows do not depend on how the
  // fixture's layout spells a date. The time of day is dropped.
  std::string date(boost::posix_time::ptime t) const { return std::string(layout.dateFormat().formatDate(t.date())); }
  std::string line(const Criteria& criteria) const {
    return criteria.humanReadableString(layout, *storepoint, project);
  }
};

TEST_F(CriteriaText, Tags) {
  // Capturing starts before the first call, so that the later check for an empty log covers the
  // known tags as well.
  testing::LogCapture log;
  EXPECT_EQ(tag(Target::Id), "[Id]");
  EXPECT_EQ(tag(Target::Uuid), "[Activity Uuid]");
  EXPECT_EQ(tag(Target::DeepPredecessors), "[Deep Predecessors]");
  // A number that is no target gives an empty name, but the brackets stay.
  EXPECT_EQ(tag(static_cast<Target>(89)), "[]");
  EXPECT_EQ(tag(ResourceAssignmentTag{alice->uuid(), ResourceAssignmentDataTarget::OriginalUnits}),
            "Resource Alice Original Units");
  // An unknown resource shows in the text alone: the log must still be empty afterwards, unlike
  // for the unknown code and field below.
  EXPECT_EQ(tag(ResourceAssignmentTag{generate_uuid(), ResourceAssignmentDataTarget::OriginalUnits}),
            "Unknown resource in filter criteria");
  EXPECT_EQ(tag(CodeAssignmentTag{phase}), "Phase");
  EXPECT_EQ(tag(UserDefinedFieldTag{textField.uuid()}), "Owner");
  EXPECT_TRUE(log.texts().empty());

  EXPECT_EQ(tag(CodeAssignmentTag{generate_uuid()}), "Unknown Code");
  const std::vector<testing::LogRecord> records = log.records();
  // Stops the test here if the count is off, since the next lines index into the records.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].level, LogLevel::error); // the look-up's own record
  EXPECT_EQ(records[1].level, LogLevel::warning);
  EXPECT_EQ(records[1].text, "Unknown code in filter criteria");
  // Drops the two records of the code look-up, so that the field's warning is compared alone.
  log.clear();
  EXPECT_EQ(tag(UserDefinedFieldTag{generate_uuid()}), "Unknown UDF");
  // Only warnings are compared, so records at other levels do not affect this check.
  EXPECT_EQ(log.texts(LogLevel::warning), std::vector<std::string>{"Unknown udf in filter criteria"});
}

TEST_F(CriteriaText, Literals) {
  // One id is shared by many rows because names are shown in place of ids. In the lists, entries
  // with the same id all appear, so nothing is merged by id.
  const boost::uuids::uuid id = generate_uuid();
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    IndirectData literal;
    std::string text;
  };
  // Doubles are shown as whole numbers with halves rounded away from zero: 2.5 gives 3, -2.5 gives
  // -3, and -0.4 keeps its sign as -0. Quotes inside a string are not escaped. A unit is singular
  // for 1 and -1. Currency 12500 reads 12.50. Lists skip entries without a name together with
  // their separator, so A1, an empty name and A3 give "A1, A3". Numbers outside an enum give an
  // empty text for constraint and resource types, but Start for the accrual type.
  const std::vector<Row> rows{
      {IndirectData{true}, "Yes"},
      {IndirectData{false}, "No"},
      {IndirectData{std::int32_t{-7}}, "-7"},
      {IndirectData{std::int32_t{1234567}}, "1234567"},
      {IndirectData{2.5}, "3"},
      {IndirectData{2.4}, "2"},
      {IndirectData{0.5}, "1"},
      {IndirectData{-2.5}, "-3"},
      {IndirectData{-0.4}, "-0"},
      {IndirectData{std::numeric_limits<double>::quiet_NaN()}, "nan"},
      {IndirectData{-inf}, "-inf"},
      {IndirectData{std::string()}, "\"\""},
      {IndirectData{std::string("say \"hi\"")}, "\"say \"hi\"\""},
      {IndirectData{id}, boost::uuids::to_string(id)},
      {IndirectData{march(4, 15)}, date(march(4))},
      {IndirectData{DatePeriod(march(4), march(9))}, "(" + date(march(4)) + ", " + date(march(9)) + ")"},
      {IndirectData{testing::days(1)}, "1 day"},
      {IndirectData{testing::days(-1)}, "-1 day"},
      {IndirectData{testing::days(3)}, "3 days"},
      {IndirectData{Ordinal{2, BaseUnit::Weeks}}, "2 weeks"},
      {IndirectData{WorkingOrdinal{1, BaseUnit::Hours}}, "1 hour"},
      {IndirectData{percent_t{0.5}}, "50%"},
      {IndirectData{currency_t{12500}}, "12.50"},
      {IndirectData{ConstraintType::MustStartOn}, "Must Start On"},
      {IndirectData{static_cast<ConstraintType>(8)}, ""},
      {IndirectData{ActivityType::Hammock}, std::string(activity_type_name(ActivityType::Hammock))},
      {IndirectData{ResourceType::NonLabor}, "Non-Labor"},
      {IndirectData{static_cast<ResourceType>(7)}, ""},
      {IndirectData{ResourceAssignmentAccrueAt::End}, "End"},
      {IndirectData{ResourceAssignmentAccrueAt::Prorated}, "Prorated"},
      {IndirectData{ResourceAssignmentAccrueAt::Start}, "Start"},
      {IndirectData{static_cast<ResourceAssignmentAccrueAt>(9)}, "Start"},
      {IndirectData{ActivityRef{generate_uuid(), "A999"}}, "A999"},
      {IndirectData{StorepointRef{generate_uuid(), "Baseline"}}, "Baseline"},
      {IndirectData{CalendarRef{"7 Day"}}, "7 Day"},
      {IndirectData{CostAccountRef{generate_uuid(), "Design"}}, "Design"},
      {IndirectData{ActivityCodeValue("Build", generate_uuid())}, "Build"},
      {IndirectData{ResourceAssignmentRef{id, "", generate_uuid(), "Bob"}}, "Bob"},
      {IndirectData{std::vector<ActivityRef>{{id, "A1"}, {id, ""}, {id, "A3"}}}, "A1, A3"},
      {IndirectData{std::vector<ActivityRef>{{id, ""}, {id, "A2"}}}, "A2"},
      {IndirectData{std::vector<ActivityRef>{}}, ""},
      {IndirectData{std::vector<PredecessorRef>{{id, "A10", RelationshipType::StartToStart, testing::days(2), true}}},
       "A10SS+2d*"},
      {IndirectData{std::vector<ResourceAssignmentRef>{{id, "", id, "Bob"}, {id, "", id, "Alice"}}}, "Bob, Alice"},
      {IndirectData{std::vector<ResourceRef>{{id, "Steel"}, {id, ""}}}, "Steel"},
  };
  for (const Row& row : rows) {
    // The variant index in the message tells which kind of literal failed, even where two rows
    // expect the same text.
    EXPECT_EQ(value(row.literal), row.text) << row.literal.index() << " " << row.text;
  }
}

TEST_F(CriteriaText, CriteriaLines) {
  const CriteriaDataTag id{ActivityDataTag{Target::Id}};
  // std::get throws if the text does not compile, which ends the test instead of passing a compile
  // error on to a criterion.
  const auto compiled = [](std::string_view text) {
    return std::get<ActivityExpression>(compile_activity_expression(text));
  };
  EXPECT_EQ(line(UnaryCriteria(id, UnaryCriteriaOperator::IsNull)), "[Id] blank");
  EXPECT_EQ(line(UnaryCriteria(id, UnaryCriteriaOperator::IsNotNull)), "[Id] not blank");
  // Resource and storepoint tags add no text to these lines, yet the space before the operator
  // word remains.
  EXPECT_EQ(line(UnaryCriteria(CriteriaDataTag{ResourceDataTag::Name}, UnaryCriteriaOperator::IsNull)), " blank");
  EXPECT_EQ(line(UnaryCriteria(CriteriaDataTag{StorepointDataTag::Name}, UnaryCriteriaOperator::IsTrue)), " true");
  // An operator outside the enum leaves the tag and a trailing space.
  EXPECT_EQ(line(UnaryCriteria(id, static_cast<UnaryCriteriaOperator>(9))), "[Id] ");
  EXPECT_EQ(line(BinaryCriteria(CriteriaDataTag{ActivityDataTag{Target::TotalFloat}},
                                BinaryCriteriaOperator::IsLessThanOrEqualTo,
                                CriteriaValue{IndirectData{testing::days(5)}})),
            "[Total Float] <= 5 days");
  EXPECT_EQ(line(BinaryCriteria(id, BinaryCriteriaOperator::ContainsExactly, CriteriaValue{compiled("[Notes]")})),
            "[Id] contains exactly [Notes]");
  // The two bounds are joined by "and", and each is written by its own kind: the expression as its
  // source text, the date through the layout.
  EXPECT_EQ(line(BinaryRangedCriteria(CriteriaDataTag{ActivityDataTag{Target::CurrentPeriod}},
                                      BinaryCriteriaOperator::Intersects, CriteriaValue{compiled("[Data Date]")},
                                      CriteriaValue{IndirectData{march(20)}})),
            "[Current Period] intersects [Data Date] and " + date(march(20)));
  // The line names only the negation; the wrapped criterion is not included.
  EXPECT_EQ(line(NotCriteria(std::make_unique<UnaryCriteria>(id, UnaryCriteriaOperator::IsNull))), "Not");
  EXPECT_EQ(line(ContainerCriteria(ContainerReduceOperator::AllOf)), "All of");
  EXPECT_EQ(line(ContainerCriteria(ContainerReduceOperator::AnyOf)), "Any of");
  // The expression keeps its text as typed, double spaces included.
  EXPECT_EQ(line(ExpressionCriteria(compiled("[Total Float]  >  [Free Float]"))), "[Total Float]  >  [Free Float]");

  // Started only now, so that the single expected record can come from the invalid operator alone.
  testing::LogCapture log;
  EXPECT_EQ(line(ContainerCriteria(static_cast<ContainerReduceOperator>(2))), "");
  const std::vector<testing::LogRecord> records = log.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].level, LogLevel::error);
  EXPECT_EQ(records[0].text, "Invalid container reduce operator");
  // The qualified name is compared, so renaming the method or moving it to another class changes
  // this expectation.
  EXPECT_EQ(records[0].function, "tvx::ContainerCriteria::humanReadableString");
}

} // namespace
} // namespace tvx
