/*
 * Feeds values of one kind through the activity data conversion towards fields of another kind and
 * checks the outcome, where an empty optional means the conversion was refused. Most tests are
 * tables whose rows pass through the fixture's convert, which wraps the target in a tag and hands
 * over the fixture's storepoint, and are then judged by same. The storepoint matters because a
 * bare number turned into a span takes its unit from there. Later tests call the free function and
 * the converter object directly, for a null storepoint, for tags other than plain fields and for
 * kinds given by number. The last test pins the kind numbers that these calls rely on.
 */
#include "tvx/core/activity_data/activity_data_converter.hpp"

#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/fixed_clock.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

// Values compared kind by kind (the variant as a whole has no equality:
// resource assignments are not comparable).
::testing::AssertionResult same(const std::optional<ActivityData>& actual, const std::optional<ActivityData>& expected) {
  // Two empty optionals agree, because a refused conversion is a legitimate expectation here. Both
  // emptiness checks have to come before the dereferences further down.
  if (!actual && !expected) {
    return ::testing::AssertionSuccess();
  }
  if (!actual || !expected) {
    return ::testing::AssertionFailure() << (actual ? "a value" : "nothing") << " where "
                                         << (expected ? "a value" : "nothing") << " was expected";
  }
  // The kinds must match before the values are compared: std::get<T> on the expected variant
  // throws std::bad_variant_access if it holds another alternative.
  if (actual->index() != expected->index()) {
    return ::testing::AssertionFailure() << "kind " << actual->index() << " where " << expected->index()
                                         << " was expected";
  }
  // The visitor learns the type from the actual value and takes the expected value out by that
  // same type, so both sides are compared without any conversion between kinds.
  const bool equal = std::visit(
      [&](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        // The comparison is compiled out for resource assignments, as == would not build for them.
        // Two such values of the same kind therefore count as different, and a table cannot expect
        // one.
        if constexpr (std::is_same_v<T, ResourceAssignment> || std::is_same_v<T, std::vector<ResourceAssignment>>) {
          return false;
        } else {
          return value == std::get<T>(*expected);
        }
      },
      *actual);
  if (!equal) {
    // The message names only the kind number, not the values. The trace set in the table loops
    // tells which row failed.
    return ::testing::AssertionFailure() << "different values of kind " << actual->index();
  }
  return ::testing::AssertionSuccess();
}

// The expected result of a refused conversion, as a named constant so that rows read like the ones
// with a value.
const std::optional<ActivityData> nothing;
// Wraps a plain value as a present result. The variant alternative follows from T, so rows spell
// out exact types: std::int32_t{1} selects the integer kind, 0.0 the double kind, and texts are
// given as std::string rather than as literals.
template <class T>
std::optional<ActivityData> holding(T value) {
  return ActivityData(std::move(value));
}

// GoogleTest creates a new fixture for each test, so a test may change the storepoint without
// affecting the others. The clock is declared before the storepoint and is therefore in place when
// the storepoint is constructed.
class ActivityDataConverterTest : public ::testing::Test {
protected:
  ActivityDataConverterTest() : clock(date(2024, 3, 4)), storepoint("Planned", BaseUnit::Days, nullptr) {}

  // Passes the storepoint by address, so the conversion sees its state at the moment of the call,
  // including a base unit changed by the test.
  std::optional<ActivityData> convert(const ActivityData& value, ActivityDataTarget target) {
    return convert_activity_data(value, ActivityDataTag(target), &storepoint);
  }

  testing::ScopedFixedClock clock;
  Storepoint storepoint;
};

// Targets of each kind.
constexpr ActivityDataTarget boolField = ActivityDataTarget::Unstarted;
// The kind is not given anywhere in these constants; the conversion derives it from the tag made
// of the target.
constexpr ActivityDataTarget intField = ActivityDataTarget::TopologicalIndex;
constexpr ActivityDataTarget doubleField = ActivityDataTarget::LaborResourcesActualUnits;
constexpr ActivityDataTarget textField = ActivityDataTarget::Description;
constexpr ActivityDataTarget uuidField = ActivityDataTarget::Uuid;
constexpr ActivityDataTarget dateField = ActivityDataTarget::CurrentStart;
constexpr ActivityDataTarget periodField = ActivityDataTarget::CurrentPeriod;
constexpr ActivityDataTarget spanField = ActivityDataTarget::OriginalDuration;
constexpr ActivityDataTarget ordinalField = ActivityDataTarget::CurrentStartCalendarOrdinal;
// Kept apart from the calendar ordinal because the two count differently: the table expects
// ordinal 0 to become working ordinal 1.
constexpr ActivityDataTarget workingField = ActivityDataTarget::CurrentStartWorkingOrdinal;
constexpr ActivityDataTarget percentField = ActivityDataTarget::PhysicalPercentComplete;
// Currency counts thousandths, so the integer 5 is expected as 5000 and the double 1.2346 as 1235.
constexpr ActivityDataTarget currencyField = ActivityDataTarget::BudgetedCost;
constexpr ActivityDataTarget constraintField = ActivityDataTarget::ConstraintType;
constexpr ActivityDataTarget typeField = ActivityDataTarget::ActivityType;
constexpr ActivityDataTarget calendarField = ActivityDataTarget::Calendar;

// Pairs source kinds with target kinds. Halves round away from zero: 2.5 gives 3, -2.5 gives -3,
// currency 2500 (2.5) gives 3, and percent 0.125, being 12.5 percent, gives 13. A result that does
// not fit an integer or a span gives nothing, and so does NaN, except that NaN counts as true for
// a bool. Currency differs for huge doubles: 1e300 is held at the largest 64-bit value instead of
// being refused.
TEST_F(ActivityDataConverterTest, ConversionTable) {
  const BaseUnit d = BaseUnit::Days;
  // Random on every run, so the expected text has to be computed from it rather than written out.
  const boost::uuids::uuid id = generate_uuid();
  // The time of day is deliberate: the text of a single date keeps it, as in 2023-10-15T08:00:00.
  const ptime morning(date(2023, 10, 15), boost::posix_time::hours(8));
  // Both ends carry a time of day, yet the expected text of a period shows only the dates,
  // 20231015 -> 20231020.
  const DatePeriod week = make_date_period(morning, ptime(date(2023, 10, 20), boost::posix_time::hours(17)));
  // One row: the alternative held by value is the source kind, and the target decides the kind
  // asked for.
  struct Case {
    const char* name;
    ActivityData value;
    ActivityDataTarget target;
    std::optional<ActivityData> expected;
  };
  // The same integer 5 is scaled by its target: 5 days as a span, 0.05 as a percentage, 5000
  // thousandths as currency. Spans and ordinals keep their own unit, so 3 hours stay 3 hours, but
  // lose it when they become a number: 7 weeks give 7. Working ordinals have no zero: a span of 0
  // gives 1, -2 stays -2, and the largest 32-bit span gives nothing.
  const std::vector<Case> cases{
      // Same kind: a copy.
      {"same kind", BaseSpan{4, d}, spanField, holding(BaseSpan{4, d})},
      // bool
      {"bool to int", true, intField, holding(std::int32_t{1})},
      {"bool to double", false, doubleField, holding(0.0)},
      {"bool to text", true, textField, holding(std::string("true"))},
      {"bool to span", true, spanField, nothing},
      // int
      {"int to bool", std::int32_t{-3}, boolField, holding(true)},
      {"int to double", std::int32_t{5}, doubleField, holding(5.0)},
      {"int to text", std::int32_t{-42}, textField, holding(std::string("-42"))},
      {"int to span", std::int32_t{5}, spanField, holding(BaseSpan{5, d})},
      {"int to ordinal", std::int32_t{5}, ordinalField, holding(Ordinal{5, d})},
      {"int to working ordinal", std::int32_t{5}, workingField, holding(WorkingOrdinal{5, d})},
      {"int to percent", std::int32_t{5}, percentField, holding(percent_t{0.05})},
      {"int to currency", std::int32_t{5}, currencyField, holding(currency_t{5000})},
      {"int to date", std::int32_t{5}, dateField, nothing},
      // double
      {"double to bool", 0.0, boolField, holding(false)},
      {"NaN to bool", std::numeric_limits<double>::quiet_NaN(), boolField, holding(true)},
      {"double to int", 2.5, intField, holding(std::int32_t{3})},
      {"negative double to int", -2.5, intField, holding(std::int32_t{-3})},
      {"huge double to int", 3e9, intField, nothing},
      {"NaN to int", std::numeric_limits<double>::quiet_NaN(), intField, nothing},
      {"double to text", 2.5, textField, holding(std::string("2.500000"))},
      {"double to span", 2.4, spanField, holding(BaseSpan{2, d})},
      {"huge double to span", -1e12, spanField, nothing},
      {"double to working ordinal", 6.5, workingField, holding(WorkingOrdinal{7, d})},
      {"double to percent", 0.25, percentField, holding(percent_t{0.25})},
      {"double to currency", 1.2346, currencyField, holding(currency_t{1235})},
      {"half a thousandth to currency", -0.0025, currencyField, holding(currency_t{-3})},
      {"huge double to currency", 1e300, currencyField, holding(currency_t{std::numeric_limits<std::int64_t>::max()})},
      {"NaN to currency", std::numeric_limits<double>::quiet_NaN(), currencyField, nothing},
      // other kinds to text
      {"uuid to text", id, textField, holding(cached_uuid_to_string(id))},
      {"date to text", morning, textField, holding(std::string("2023-10-15T08:00:00"))},
      {"period to text", week, textField, holding(std::string("20231015 -> 20231020"))},
      {"unset period to text", unset_date_period(), textField, holding(std::string(" -> "))},
      {"date to span", morning, spanField, nothing},
      // span
      {"span to int", BaseSpan{7, BaseUnit::Weeks}, intField, holding(std::int32_t{7})},
      {"span to double", BaseSpan{7, d}, doubleField, holding(7.0)},
      {"span to text", BaseSpan{1, d}, textField, holding(std::string("1 day"))},
      {"span to ordinal", BaseSpan{3, BaseUnit::Hours}, ordinalField, holding(Ordinal{3, BaseUnit::Hours})},
      {"zero span to working ordinal", BaseSpan{0, d}, workingField, holding(WorkingOrdinal{1, d})},
      {"negative span to working ordinal", BaseSpan{-2, d}, workingField, holding(WorkingOrdinal{-2, d})},
      {"largest span to working ordinal", BaseSpan{std::numeric_limits<std::int32_t>::max(), d}, workingField,
       nothing},
      // ordinals
      {"ordinal to text", Ordinal{2, BaseUnit::Weeks}, textField, holding(std::string("2 weeks"))},
      {"ordinal to span", Ordinal{2, d}, spanField, holding(BaseSpan{2, d})},
      {"ordinal to working ordinal", Ordinal{0, d}, workingField, holding(WorkingOrdinal{1, d})},
      {"working ordinal to ordinal", WorkingOrdinal{5, d}, ordinalField, holding(Ordinal{5, d})},
      {"working ordinal to span", WorkingOrdinal{5, d}, spanField, holding(BaseSpan{5, d})},
      {"working ordinal to int", WorkingOrdinal{5, d}, intField, holding(std::int32_t{5})},
      // percent and currency
      {"percent to int", percent_t{0.125}, intField, holding(std::int32_t{13})},
      {"huge percent to int", percent_t{1e12}, intField, nothing},
      {"percent to double", percent_t{0.125}, doubleField, holding(0.125)},
      {"percent to text", percent_t{0.5}, textField, holding(std::string("50%"))},
      {"currency to int", currency_t{2500}, intField, holding(std::int32_t{3})},
      {"negative currency to int", currency_t{-2500}, intField, holding(std::int32_t{-3})},
      {"huge currency to int", currency_t{std::numeric_limits<std::int64_t>::max()}, intField, nothing},
      {"currency to double", currency_t{2500}, doubleField, holding(2.5)},
      {"currency to text", currency_t{5000}, textField, holding(std::string("5.00"))},
      // enumerations
      {"constraint to text", ConstraintType::StartNoEarlier, textField, holding(std::string("start_no_earlier"))},
      {"activity type to text", ActivityType::FinishMilestone, textField, holding(std::string("finish_milestone"))},
      {"resource type to text", ResourceType::NonLabor, textField, holding(std::string("Non-Labor"))},
      {"accrual to text", ResourceAssignmentAccrueAt::Prorated, textField, holding(std::string("prorated"))},
      {"constraint to int", ConstraintType::StartNoEarlier, intField, nothing},
      // references and lists
      {"activity to text", static_cast<const Activity*>(nullptr), textField, nothing},
      {"activity to int", static_cast<const Activity*>(nullptr), intField, nothing},
      {"code value to text", ActivityCodeValue("North", id), textField, nothing},
      {"activities to text", std::vector<const Activity*>{}, textField, nothing},
      {"bool to calendar", true, calendarField, nothing},
  };
  for (const Case& test : cases) {
    // Adds the row's name to a failure inside this iteration; without it only the kind would be
    // reported.
    SCOPED_TRACE(test.name);
    EXPECT_TRUE(same(convert(test.value, test.target), test.expected));
  }
}

// Integers are strict at the start and lenient at the end: "12abc" gives 12 and "1.5" gives 1, but
// "+5" and " 5" are refused. Doubles must fit as a whole, so a blank on either side is refused,
// and so is "inf".
TEST_F(ActivityDataConverterTest, TextsAreReadAsUserInput) {
  const BaseUnit d = BaseUnit::Days;
  // The text doubles as the input and as the label of a failing row.
  struct Case {
    std::string text;
    ActivityDataTarget target;
    std::optional<ActivityData> expected;
  };
  // A unit in the text wins over the base unit: "5 weeks" stays in weeks, while a bare "5" becomes
  // 5 days. "$1,234.50" loses its sign and separator and gives 1234500 thousandths. The year 1650
  // is refused although Boost dates begin in 1400. The last two rows ask for kinds that these
  // texts cannot produce, a storepoint and a period.
  const std::vector<Case> cases{
      {"yes", boolField, holding(true)},
      {"maybe", boolField, nothing},
      {"1,234", intField, holding(std::int32_t{1234})},
      {"12abc", intField, holding(std::int32_t{12})},
      {"1.5", intField, holding(std::int32_t{1})},
      {"-7", intField, holding(std::int32_t{-7})},
      {"+5", intField, nothing},
      {" 5", intField, nothing},
      {"9999999999", intField, nothing},
      {std::string(40, '1'), intField, nothing},
      {"1e3", doubleField, holding(1000.0)},
      {" 1", doubleField, nothing},
      {"1 ", doubleField, nothing},
      {"inf", doubleField, nothing},
      {"00112233-4455-6677-8899-aabbccddeeff", uuidField,
       holding(*uuid_from_string("00112233-4455-6677-8899-aabbccddeeff"))},
      {"00000000-0000-0000-0000-000000000000", uuidField, nothing},
      {"2024-03-05", dateField, holding(ptime(date(2024, 3, 5)))},
      {"1650-01-01", dateField, nothing},
      {"5 days", spanField, holding(BaseSpan{5, d})},
      {"5 weeks", spanField, holding(BaseSpan{5, BaseUnit::Weeks})},
      {"5", ordinalField, holding(Ordinal{5, d})},
      {"5 days", workingField, holding(WorkingOrdinal{5, d})},
      {"50%", percentField, holding(percent_t{0.5})},
      {"$1,234.50", currencyField, holding(currency_t{1234500})},
      {"Start No Earlier", constraintField, holding(ConstraintType::StartNoEarlier)},
      {"Hammock", typeField, holding(ActivityType::Hammock)},
      {"Non-Labor", ActivityDataTarget::Storepoint, nothing},
      {"20231015", periodField, nothing},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    // The explicit wrapping makes each row start from the text kind.
    EXPECT_TRUE(same(convert(ActivityData(test.text), test.target), test.expected));
  }
}

TEST_F(ActivityDataConverterTest, NumbersBecomeSpansInTheBaseUnit) {
  // Changed after construction in days, so the next check shows that the unit is looked up during
  // the conversion.
  storepoint.setBaseUnit(BaseUnit::Hours);
  EXPECT_TRUE(same(convert(std::int32_t{5}, spanField), holding(BaseSpan{5, BaseUnit::Hours})));
  // Without a storepoint the unit falls back to days, even though the fixture's storepoint now
  // counts in hours.
  EXPECT_TRUE(same(convert_activity_data(std::int32_t{5}, ActivityDataTag(spanField), nullptr),
                   holding(BaseSpan{5, BaseUnit::Days})));
}

TEST_F(ActivityDataConverterTest, TheTagsKindComesFromCodesAndUserDefinedFields) {
  const UserDefinedField number("Weight", UserDefinedFieldType::Number);
  // The tag carries only the field's uuid, so the field has to be in the storepoint for its type
  // to be found. Being a number field, it makes the text "2.5" a double.
  storepoint.addUserDefinedField(number);
  EXPECT_TRUE(same(convert_activity_data(std::string("2.5"), ActivityDataTag(UserDefinedFieldTag{number.uuid()}),
                                         &storepoint),
                   holding(2.5)));
  // Here the kind follows from the data target alone, so a random resource uuid will do: a daily
  // cost is currency, and 1 becomes 1000 thousandths.
  EXPECT_TRUE(same(convert_activity_data(std::int32_t{1},
                                         ActivityDataTag(ResourceAssignmentTag{generate_uuid(),
                                                                               ResourceAssignmentDataTarget::DailyCost}),
                                         &storepoint),
                   holding(currency_t{1000})));
  // A code tag asks for a code value, which a text does not convert to.
  EXPECT_TRUE(same(convert_activity_data(std::string("North"), ActivityDataTag(CodeAssignmentTag{generate_uuid()}),
                                         &storepoint),
                   nothing));
}

TEST_F(ActivityDataConverterTest, AConverterForAKnownKind) {
  // Kind 7 is the span, as the result below shows. Giving the number directly needs no tag.
  const ActivityDataConverter converter(7, &storepoint);
  EXPECT_EQ(converter.targetKind(), 7);
  EXPECT_TRUE(same(converter(ActivityData(std::string("3"))), holding(BaseSpan{3, BaseUnit::Days})));
  // The converter object does not copy a value that already has the target kind, whereas
  // convert_activity_data does, as the "same kind" row of the table shows. Code that calls the
  // object directly has to deal with equal kinds itself.
  EXPECT_TRUE(same(converter(ActivityData(BaseSpan{3, BaseUnit::Days})), nothing));

  // No activity field holds resource types; resource data does.
  const ActivityDataConverter resource_types(14, &storepoint);
  EXPECT_TRUE(same(resource_types(ActivityData(std::string("Non-Labor"))), holding(ResourceType::NonLabor)));
  // Capitals matter for resource types: "LABOR" is not taken for the labor type.
  EXPECT_TRUE(same(resource_types(ActivityData(std::string("LABOR"))), nothing));
  const ActivityDataTag accrual(ResourceAssignmentTag{generate_uuid(), ResourceAssignmentDataTarget::AccrueAt});
  // This tag does reach a resource data kind through the free function, with the lower-case text
  // that the table above expects for accruals.
  EXPECT_TRUE(same(convert_activity_data(std::string("end"), accrual, &storepoint),
                   holding(ResourceAssignmentAccrueAt::End)));
}

// The kind number is the position in the variant. Tests here and in the getter's file use bare
// numbers such as 7, 14 and 20, so an alternative inserted in the middle would silently change
// what they refer to.
TEST(ActivityDataKinds, FixedNumbering) {
  EXPECT_EQ(activity_data_kind_of<bool>, 0);
  EXPECT_EQ(activity_data_kind_of<std::int32_t>, 1);
  EXPECT_EQ(activity_data_kind_of<DatePeriod>, 6);
  EXPECT_EQ(activity_data_kind_of<WorkingOrdinal>, 9);
  EXPECT_EQ(activity_data_kind_of<ResourceAssignmentAccrueAt>, 15);
  EXPECT_EQ(activity_data_kind_of<const Activity*>, 16);
  EXPECT_EQ(activity_data_kind_of<const CostAccount*>, 19);
  EXPECT_EQ(activity_data_kind_of<ActivityCodeValue>, 20);
  EXPECT_EQ(activity_data_kind_of<ResourceAssignment>, 21);
  EXPECT_EQ(activity_data_kind_of<std::vector<std::shared_ptr<Resource>>>, 26);
  // A type that is not an alternative gives -1 instead of failing to compile.
  EXPECT_EQ(activity_data_kind_of<float>, -1);
}

} // namespace
} // namespace tvx
