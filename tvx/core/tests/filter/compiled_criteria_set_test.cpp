// Compiled criteria asked together against each member asked alone: a
// member that shares the table passes an activity exactly when its own
// result is true, whatever the other members read.

#include "tvx/core/filter/compiled_criteria_set.hpp"

#include "tvx/core/filter/binary_criteria.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/unary_criteria.hpp"
#include "tvx/core/project/default_filters.hpp"

#include "../activity_data/activity_data_fixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tvx {
namespace {

using Target = ActivityDataTarget;
using Unary = UnaryCriteriaOperator;
using Binary = BinaryCriteriaOperator;

CriteriaDataTag tag_of(ActivityDataTag tag) { return CriteriaDataTag{std::in_place_index<0>, std::move(tag)}; }

std::unique_ptr<Criteria> flag_test(Target target, Unary op) {
  return std::make_unique<UnaryCriteria>(tag_of(target), op);
}

std::unique_ptr<Criteria> reduced(ContainerReduceOperator op, std::vector<std::unique_ptr<Criteria>> children) {
  auto root = std::make_unique<ContainerCriteria>(op);
  for (auto& child : children) {
    root->addChild(std::move(child));
  }
  return root;
}

class CompiledCriteriaSetTest : public testing::ActivityDataFixture {
protected:
  // Compiles each criteria (null where it has no compiled form).
  std::vector<std::optional<CompiledCriteria>> compileAll(const std::vector<const Criteria*>& criteria) {
    std::vector<std::optional<CompiledCriteria>> compiled;
    for (const Criteria* each : criteria) {
      compiled.push_back(CompiledCriteria::compile(*each, context(nullptr)));
    }
    return compiled;
  }

  // Every activity's shared answer against each member's own result, in
  // the order the set is asked in a build: the set, then the members left
  // out, sharing the reads.
  void expectMembersOwnResults(const std::vector<std::optional<CompiledCriteria>>& compiled,
                               const CompiledCriteriaSet& set) {
    CriteriaReads reads;
    CriteriaReads aloneReads;
    for (const auto& activity : storepoint->activities()) {
      SCOPED_TRACE(activity->getId());
      const std::optional<std::uint64_t> passing = set.passing(*activity, reads);
      ASSERT_TRUE(passing.has_value());
      for (std::size_t m = 0; m < compiled.size(); ++m) {
        SCOPED_TRACE(m);
        if (!compiled[m]) {
          EXPECT_FALSE(set.shares(m));
          continue;
        }
        const CriteriaResult alone = compiled[m]->passes(*activity, aloneReads);
        const bool* flag = std::get_if<bool>(&alone);
        const bool passes = flag != nullptr && *flag;
        if (set.shares(m)) {
          EXPECT_EQ((*passing >> m & 1) != 0, passes);
        } else {
          // Asked after the set, with what the set read.
          EXPECT_EQ(compiled[m]->passes(*activity, reads), alone);
        }
      }
    }
  }
};

TEST_F(CompiledCriteriaSetTest, DefaultFiltersTogetherGiveEachFiltersResult) {
  const std::vector<Filter> filters = default_filters();
  std::vector<const Criteria*> criteria;
  for (const Filter& filter : filters) {
    criteria.push_back(filter.criteria());
  }
  const std::vector<std::optional<CompiledCriteria>> compiled = compileAll(criteria);
  std::vector<const CompiledCriteria*> members;
  for (const auto& each : compiled) {
    members.push_back(each ? &*each : nullptr);
  }
  const CompiledCriteriaSet set(members);
  // The filters of few-valued fields alone share the table; those reading
  // dates or floats are asked alone.
  std::size_t sharing = 0;
  for (std::size_t m = 0; m < filters.size(); ++m) {
    sharing += set.shares(m) ? 1 : 0;
  }
  EXPECT_GT(sharing, 5U);
  EXPECT_FALSE(set.shares(filters.size()));
  expectMembersOwnResults(compiled, set);
}

// A member whose fields would grow the shared table past its size is left
// out (and asked alone); members after it still share.
TEST_F(CompiledCriteriaSetTest, MembersPastTheTablesSizeAreLeftOut) {
  const auto of = [](ContainerReduceOperator op, std::initializer_list<std::pair<Target, Unary>> tests) {
    std::vector<std::unique_ptr<Criteria>> children;
    for (const auto& [target, test] : tests) {
      children.push_back(flag_test(target, test));
    }
    return reduced(op, std::move(children));
  };
  const std::unique_ptr<Criteria> flags =
      of(ContainerReduceOperator::AllOf, {{Target::Unstarted, Unary::IsTrue},
                                          {Target::InProgress, Unary::IsFalse},
                                          {Target::Completed, Unary::IsFalse},
                                          {Target::Scheduled, Unary::IsTrue},
                                          {Target::CostToDateCalculated, Unary::IsTrue}});
  const std::unique_ptr<Criteria> paths = of(ContainerReduceOperator::AnyOf, {{Target::CriticalPath, Unary::IsTrue},
                                                                              {Target::LongestPath, Unary::IsTrue},
                                                                              {Target::Predecessors, Unary::IsNull},
                                                                              {Target::Completed, Unary::IsTrue}});
  std::vector<std::unique_ptr<Criteria>> typed;
  typed.push_back(std::make_unique<BinaryCriteria>(tag_of(Target::ActivityType), Binary::Equals,
                                                   CriteriaValue{IndirectData{ActivityType::Task}}));
  const std::unique_ptr<Criteria> task = reduced(ContainerReduceOperator::AllOf, std::move(typed));
  const std::unique_ptr<Criteria> more = of(ContainerReduceOperator::AnyOf,
                                            {{Target::CriticalPath, Unary::IsFalse}, {Target::InProgress, Unary::IsTrue}});
  const std::vector<std::optional<CompiledCriteria>> compiled =
      compileAll({flags.get(), paths.get(), task.get(), more.get()});
  for (const auto& each : compiled) {
    ASSERT_TRUE(each.has_value());
  }
  // 3^5 slots for the flags, 3^3 more for the paths; the type's 7 would
  // pass 2^14; the last member reads no other field.
  const CompiledCriteriaSet set({&*compiled[0], &*compiled[1], &*compiled[2], &*compiled[3]});
  EXPECT_TRUE(set.shares(0));
  EXPECT_TRUE(set.shares(1));
  EXPECT_FALSE(set.shares(2));
  EXPECT_TRUE(set.shares(3));
  expectMembersOwnResults(compiled, set);
}

TEST_F(CompiledCriteriaSetTest, AnEmptySetPassesNothing) {
  const CompiledCriteriaSet set({nullptr});
  CriteriaReads reads;
  EXPECT_FALSE(set.shares(0));
  EXPECT_EQ(set.passing(*storepoint->activities().front(), reads), std::optional<std::uint64_t>(0));
  EXPECT_EQ(CompiledCriteriaSet().passing(*storepoint->activities().front(), reads), std::optional<std::uint64_t>(0));
}

} // namespace
} // namespace tvx
