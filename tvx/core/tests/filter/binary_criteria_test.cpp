/*
 * Checks the equality and cloning of leaf criteria by their contents. One table of factories feeds
 * two of the tests: the first builds each entry afresh and compares it with itself and every other
 * entry, the second clones each entry and checks the copy's contents and class. A new kind of leaf
 * or operand is therefore covered by both once it has an entry in the table. The last test reads
 * the operands of a single criteria back through their variants.
 */
#include "tvx/core/filter/binary_criteria.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/filter/binary_ranged_criteria.hpp"
#include "tvx/core/filter/expression_criteria.hpp"
#include "tvx/core/filter/not_criteria.hpp"
#include "tvx/core/filter/unary_criteria.hpp"
#include "tvx/testing/data_tag_shorthands.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>
#include <memory>
#include <vector>

namespace tvx {
namespace {

using testing::field;

// Text that compiles to anything but an ActivityExpression makes std::get throw
// std::bad_variant_access, so a mistyped expression ends the test instead of entering the table.
CriteriaValue expression(std::string_view text) {
  return CriteriaValue{std::get<ActivityExpression>(compile_activity_expression(text))};
}

using Make = std::function<std::unique_ptr<Criteria>()>;

// Leaves built from the same arguments are equal; each entry differs from
// every other entry in exactly one thing (kind, field, operator or value).
std::vector<Make> distinct_leaves() {
  using Target = ActivityDataTarget;
  // Factories rather than finished objects, because the equality test needs two separate objects
  // from the same arguments; comparing one object with itself would also pass an equals that
  // looked at addresses.
  return {
      [] { return std::make_unique<UnaryCriteria>(field(Target::Completed), UnaryCriteriaOperator::IsTrue); },
      [] { return std::make_unique<UnaryCriteria>(field(Target::Completed), UnaryCriteriaOperator::IsFalse); },
      [] { return std::make_unique<UnaryCriteria>(field(Target::InProgress), UnaryCriteriaOperator::IsTrue); },
      [] {
        return std::make_unique<BinaryCriteria>(field(Target::TotalFloat), BinaryCriteriaOperator::IsLessThan,
                                                CriteriaValue{IndirectData{BaseSpan{0, BaseUnit::Days}}});
      },
      [] {
        // Zero weeks and zero days are the same length, yet the two must compare unequal, so
        // equality has to look at the unit as well as the amount.
        return std::make_unique<BinaryCriteria>(field(Target::TotalFloat), BinaryCriteriaOperator::IsLessThan,
                                                CriteriaValue{IndirectData{BaseSpan{0, BaseUnit::Weeks}}});
      },
      [] {
        // Differs from the zero spans above only in the type held: a plain integer 0.
        return std::make_unique<BinaryCriteria>(field(Target::TotalFloat), BinaryCriteriaOperator::IsLessThan,
                                                CriteriaValue{IndirectData{std::int32_t{0}}});
      },
      [] {
        return std::make_unique<BinaryCriteria>(field(Target::TotalFloat), BinaryCriteriaOperator::IsLessThan,
                                                expression("[Free Float]"));
      },
      [] {
        return std::make_unique<BinaryRangedCriteria>(field(Target::CurrentPeriod), BinaryCriteriaOperator::Intersects,
                                                      expression("[Data Date]"), expression("[Data Date] + 4w"));
      },
      [] {
        return std::make_unique<BinaryRangedCriteria>(field(Target::CurrentPeriod), BinaryCriteriaOperator::Intersects,
                                                      expression("[Data Date]"), expression("[Data Date] + 2w"));
      },
      [] {
        return std::make_unique<BinaryRangedCriteria>(field(Target::CurrentPeriod), BinaryCriteriaOperator::IsWithin,
                                                      expression("[Data Date]"), expression("[Data Date] + 4w"));
      },
      [] { return std::make_unique<ExpressionCriteria>(std::get<ActivityExpression>(compile_activity_expression("[Completed]"))); },
      [] { return std::make_unique<ExpressionCriteria>(std::get<ActivityExpression>(compile_activity_expression("[Unstarted]"))); },
  };
}

TEST(LeafCriteria, EqualOnlyToTheSameKindWithEqualContents) {
  const std::vector<Make> leaves = distinct_leaves();
  for (std::size_t i = 0; i < leaves.size(); ++i) {
    const auto a = leaves[i]();
    EXPECT_TRUE(a->equals(*leaves[i]())) << i;
    // Runs over both (i, j) and (j, i), so an equals that holds in one direction only, say for a
    // pair of different classes, is caught.
    for (std::size_t j = 0; j < leaves.size(); ++j) {
      if (i != j) {
        EXPECT_FALSE(a->equals(*leaves[j]())) << i << " vs " << j;
      }
    }
  }
}

TEST(LeafCriteria, ClonesAreEqualCopies) {
  for (const Make& make : distinct_leaves()) {
    const auto original = make();
    const auto copy = original->clone();
    // Fatal on null, since the lines below dereference the copy.
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), original.get());
    EXPECT_TRUE(copy->equals(*original));
    const auto& copied = *copy;
    const auto& source = *original;
    // typeid on a reference to a polymorphic object gives its dynamic type, so a clone made as
    // another Criteria class fails here even if equals accepted it.
    EXPECT_EQ(typeid(copied), typeid(source));
  }
}

TEST(BinaryCriteria, KeepsItsOperands) {
  const BinaryCriteria criteria(field(ActivityDataTarget::ActivityType), BinaryCriteriaOperator::Equals,
                                CriteriaValue{IndirectData{ActivityType::Hammock}});
  EXPECT_EQ(criteria.tag(), field(ActivityDataTarget::ActivityType));
  EXPECT_EQ(criteria.op(), BinaryCriteriaOperator::Equals);
  ASSERT_EQ(criteria.value().index(), 0u);
  // Pins the position of ActivityType within IndirectData: an alternative inserted before it
  // shifts the index and fails this line, although the typed read below would still work.
  EXPECT_EQ(std::get<IndirectData>(criteria.value()).index(), 13u);
  EXPECT_EQ(std::get<ActivityType>(std::get<IndirectData>(criteria.value())), ActivityType::Hammock);
}

} // namespace
} // namespace tvx
