/*
 * Pairs of optional activity data are compared through activity_data_equal and through the == and
 * != operators, which must agree. Each row states one expected answer, and the loop checks it in
 * both argument orders for the function. Values of different kinds are never equal in these rows,
 * even where the numbers match, and two absent values are equal.
 */
#include "tvx/core/filter/activity_data_equality.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tvx {
namespace {

using testing::days;
using Data = std::optional<ActivityData>;

TEST(ActivityDataEquality, PerAlternative) {
  Activity a10("A10", nullptr);
  Activity a20("A20", nullptr);
  // Shares its name with a10 but is another object; the last row shows that activity pointers are
  // compared by identity and not by content.
  Activity twin("A10", nullptr);
  const auto r1 = std::make_shared<Resource>("R1", ResourceType::Labor, "h", 1.0, BaseUnit::Hours, 1, currency_t{},
                                             currency_t{});
  const boost::uuids::uuid code = generate_uuid();
  const Predecessor driving{&a10, RelationshipType::FinishToStart, days(2), true};
  Predecessor not_driving = driving;
  // The driving flag is the only difference between the two links, and their row expects equality,
  // so the flag takes no part in it.
  not_driving.driving = false;
  // Only the allocation varies, so a difference between two results can come from nothing else.
  const auto assignment = [&](double allocation) {
    return ResourceAssignment{a10.getUuid(), r1, ResourceAssignment::FixedType::Total, allocation,
                              ResourceAssignmentAccrueAt::Start};
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    const char* name;
    Data a;
    Data b;
    bool equal;
  };
  // Tolerance depends on the kind. Colours of 0.500001 and 0.5 differ by about 1e-6 and count as
  // equal, while allocations of 1.0 and 1.0000001 don't. Spans aren't converted, so 1 day differs
  // from 24 hours. Doubles follow the usual floating-point rule: NaN differs from itself and 0
  // equals -0.
  const std::vector<Row> rows{
      {"empty and empty", std::nullopt, std::nullopt, true},
      {"empty and empty text", std::nullopt, ActivityData(std::string()), false},
      {"empty and zero", ActivityData(std::int32_t{0}), std::nullopt, false},
      {"5 and 5.0", ActivityData(std::int32_t{5}), ActivityData(5.0), false},
      {"span and ordinal", ActivityData(days(5)), ActivityData(Ordinal{5, BaseUnit::Days}), false},
      {"1 day and 24 hours", ActivityData(days(1)), ActivityData(BaseSpan{24, BaseUnit::Hours}), false},
      {"NaN and NaN", ActivityData(nan), ActivityData(nan), false},
      {"0 and -0", ActivityData(0.0), ActivityData(-0.0), true},
      {"abc and ABC", ActivityData(std::string("abc")), ActivityData(std::string("ABC")), false},
      {"links differing in driving", ActivityData(std::vector<Predecessor>{driving}),
       ActivityData(std::vector<Predecessor>{not_driving}), true},
      {"code value with and without colour", ActivityData(ActivityCodeValue("X", code)),
       ActivityData(ActivityCodeValue("X", code, Color{0.5f, 0.5f, 0.5f, 1.0f})), false},
      {"code value colours within 1e-5", ActivityData(ActivityCodeValue("X", code, Color{0.5f, 0.5f, 0.5f, 1.0f})),
       ActivityData(ActivityCodeValue("X", code, Color{0.500001f, 0.5f, 0.5f, 1.0f})), true},
      {"allocations 1.0 and 1.0000001", ActivityData(assignment(1.0)), ActivityData(assignment(1.0000001)), false},
      {"same assignment", ActivityData(std::vector<ResourceAssignment>{assignment(2.0)}),
       ActivityData(std::vector<ResourceAssignment>{assignment(2.0)}), true},
      {"activities in another order", ActivityData(std::vector<const Activity*>{&a10, &a20}),
       ActivityData(std::vector<const Activity*>{&a20, &a10}), false},
      {"the same activity", ActivityData(static_cast<const Activity*>(&a10)),
       ActivityData(static_cast<const Activity*>(&a10)), true},
      {"equal activities", ActivityData(static_cast<const Activity*>(&a10)),
       ActivityData(static_cast<const Activity*>(&twin)), false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(activity_data_equal(row.a, row.b), row.equal) << row.name;
    // Swapped arguments must give the same answer.
    EXPECT_EQ(activity_data_equal(row.b, row.a), row.equal) << row.name;
    // The operators follow the same rule, on optional values and on values.
    EXPECT_EQ(row.a == row.b, row.equal) << row.name;
    EXPECT_EQ(row.a != row.b, !row.equal) << row.name;
    // The plain values can be read only when both sides are present. The last check in this block
    // compares an optional with a plain value, a third combination of operand types.
    if (row.a && row.b) {
      EXPECT_EQ(*row.a == *row.b, row.equal) << row.name;
      EXPECT_EQ(*row.a != *row.b, !row.equal) << row.name;
      EXPECT_EQ(row.a == *row.b, row.equal) << row.name;
    }
  }
}

} // namespace
} // namespace tvx
