// Compiled criteria against the tree they were compiled from: every result
// (error texts and owners included) and every record logged must be the
// tree's, for each activity of the fixture.

#include "tvx/core/filter/compiled_criteria.hpp"

#include "tvx/core/filter/binary_criteria.hpp"
#include "tvx/core/filter/binary_ranged_criteria.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/filter_pass.hpp"
#include "tvx/core/filter/not_criteria.hpp"
#include "tvx/core/filter/unary_criteria.hpp"
#include "tvx/core/project/default_filters.hpp"

#include "../activity_data/activity_data_fixture.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace tvx {
namespace {

using Target = ActivityDataTarget;
using Unary = UnaryCriteriaOperator;
using Binary = BinaryCriteriaOperator;

// Selects the alternative by index, so this relies on ActivityDataTag staying the first one of
// CriteriaDataTag.
CriteriaDataTag field(ActivityDataTag tag) { return CriteriaDataTag{std::in_place_index<0>, std::move(tag)}; }

std::unique_ptr<Criteria> unary(ActivityDataTag tag, Unary op) {
  return std::make_unique<UnaryCriteria>(field(std::move(tag)), op);
}

// The C++ type of the argument decides which alternative the literal holds. That is why callers
// spell out std::int32_t{3} or std::string("Task") rather than pass a bare literal.
std::unique_ptr<Criteria> binary(ActivityDataTag tag, Binary op, IndirectData value) {
  return std::make_unique<BinaryCriteria>(field(std::move(tag)), op, CriteriaValue{std::move(value)});
}

// The fold adds the children in argument order, which matters to the cases that place an error
// before or after a failure. With no children it does nothing and leaves an empty container.
template <typename... Children>
std::unique_ptr<Criteria> container(ContainerReduceOperator op, Children&&... children) {
  auto root = std::make_unique<ContainerCriteria>(op);
  (root->addChild(std::forward<Children>(children)), ...);
  return root;
}

template <typename... Children>
std::unique_ptr<Criteria> all_of(Children&&... children) {
  return container(ContainerReduceOperator::AllOf, std::forward<Children>(children)...);
}

template <typename... Children>
std::unique_ptr<Criteria> any_of(Children&&... children) {
  return container(ContainerReduceOperator::AnyOf, std::forward<Children>(children)...);
}

std::unique_ptr<Criteria> negated(std::unique_ptr<Criteria> child) {
  return std::make_unique<NotCriteria>(std::move(child));
}

// The comparison the tests lean on: a criteria goes through both evaluations activity by activity,
// and the tree's answer is the expected value. No result is written down by hand here, so a
// behaviour changed in both alike goes unnoticed.
class CompiledCriteriaTest : public testing::ActivityDataFixture {
protected:
  // Each activity's result and records through the tree and through the
  // compiled form, in one pass of each.
  void expectSameAsTree(const Criteria& criteria, const std::string& name) {
    SCOPED_TRACE(name);
    // Each side gets its own FilterPass, so nothing held by the tree's pass can feed the compiled
    // side. The compiled context points at compiledPass, which is declared first and so outlives
    // it.
    FilterPass treePass(context(nullptr));
    FilterPass compiledPass(context(nullptr));
    DataContext compiledContext = context(nullptr);
    compiledContext.filterPass = &compiledPass;
    const std::optional<CompiledCriteria> compiled = CompiledCriteria::compile(criteria, compiledContext);
    // A failure returns from this helper only; the calling test goes on with its next case.
    ASSERT_TRUE(compiled.has_value());
    // Kept for the whole loop on purpose: a value read for one activity and wrongly reused for the
    // next shows up as a difference from the tree.
    CriteriaReads reads;
    for (const auto& activity : storepoint->activities()) {
      SCOPED_TRACE(activity->getId());
      CriteriaResult fromTree;
      std::vector<std::string> treeRecords;
      {
        // The inner block ends this capture before the compiled side starts its own, so neither
        // list holds the other's records. The texts are copied out because the capture is gone by
        // the time they are compared.
        const ::tvx::testing::LogCapture log;
        fromTree = treePass.passes(criteria, *activity);
        treeRecords = log.texts();
      }
      const ::tvx::testing::LogCapture log;
      EXPECT_EQ(compiled->passes(*activity, reads), fromTree);
      EXPECT_EQ(log.texts(), treeRecords);
    }
  }
};

TEST_F(CompiledCriteriaTest, DefaultFiltersOfTheCommonFormsGiveTheTreesResults) {
  std::size_t compiled = 0;
  for (const Filter& filter : default_filters()) {
    DataContext compileContext = context(nullptr);
    if (filter.criteria() == nullptr || !CompiledCriteria::compile(*filter.criteria(), compileContext)) {
      continue; // "4 Week Lookahead" compares with expressions
    }
    expectSameAsTree(*filter.criteria(), filter.getName());
    ++compiled;
  }
  // Keeps the loop from passing by skipping: exactly one default filter may be left out, so a
  // second one that stops compiling fails here.
  EXPECT_EQ(compiled, default_filters().size() - 1);
}

// The bars of a row ask their filters in turn about one activity, and the
// next row's about the next: the fields they share are read once an
// activity, and each outcome is still the tree's.
TEST_F(CompiledCriteriaTest, CriteriaSharingTheirReadsGiveTheTreesResults) {
  // Must outlive the compiled list, whose pairs hold plain pointers to the criteria owned by these
  // filters.
  const std::vector<Filter> filters = default_filters();
  FilterPass treePass(context(nullptr));
  const DataContext compileContext = context(nullptr);
  std::vector<std::pair<const Criteria*, CompiledCriteria>> compiled;
  for (const Filter& filter : filters) {
    if (std::optional<CompiledCriteria> made = CompiledCriteria::compile(*filter.criteria(), compileContext)) {
      compiled.emplace_back(filter.criteria(), std::move(*made));
    }
  }
  CriteriaReads reads;
  // The second round goes from the last activity back to the first, so reads left over from the
  // end of the list must not answer for its start.
  for (int round = 0; round < 2; ++round) {
    for (const auto& activity : storepoint->activities()) {
      // Programs are the inner loop, so successive ones ask about the same activity and can use
      // what an earlier one read. Swapping the loops would change the activity at each call and
      // leave that sharing untested.
      for (const auto& [criteria, program] : compiled) {
        EXPECT_EQ(program.passes(*activity, reads), treePass.passes(*criteria, *activity)) << activity->getId();
      }
    }
  }
}

TEST_F(CompiledCriteriaTest, EveryFormAndEdgeGivesTheTreesResult) {
  // A freshly generated id, so that no code of the fixture matches it.
  const boost::uuids::uuid missingCode = generate_uuid();
  struct Case {
    std::string name;
    std::unique_ptr<Criteria> criteria;
  };
  std::vector<Case> cases;
  const auto add = [&](std::string name, std::unique_ptr<Criteria> criteria) {
    cases.push_back({std::move(name), std::move(criteria)});
  };
  // Containers: empty ones, errors before and after failures, nesting.
  add("empty all of", all_of());
  add("empty any of", any_of());
  // For an activity that is not a hammock the first child has already failed when the second gives
  // its error, while a hammock gets past the first. Both outcomes must match the tree's.
  add("all of a failure then an error",
      all_of(binary(Target::ActivityType, Binary::Equals, ActivityType::Hammock),
             binary(Target::TotalFloat, Binary::IsLessThan, BaseSpan{0, BaseUnit::Days})));
  add("any of errors only", any_of(binary(Target::TotalFloat, Binary::IsGreaterThan, BaseSpan{0, BaseUnit::Days}),
                                   binary(Target::Description, Binary::IsGreaterThan, std::int32_t{3})));
  add("nested", any_of(all_of(unary(Target::Completed, Unary::IsFalse),
                              negated(binary(Target::ActivityType, Binary::Equals, ActivityType::Task))),
                       negated(any_of())));
  // Built directly, as the child here is null rather than an empty container.
  add("not of nothing", std::make_unique<NotCriteria>(nullptr));
  add("not of an error", negated(binary(Target::TotalFloat, Binary::IsLessThan, BaseSpan{1, BaseUnit::Days})));
  // Few-valued fields under every operator, with literals of their kind,
  // of another kind and out of the enumeration.
  for (int op = 0; op <= 12; ++op) {
    // Operators are walked by number, so one numbered above 12 is tested only once the loop's
    // bound is raised.
    const auto binaryOp = static_cast<Binary>(op);
    add("type op " + std::to_string(op), binary(Target::ActivityType, binaryOp, ActivityType::FinishMilestone));
    add("flag op " + std::to_string(op), binary(Target::Completed, binaryOp, true));
    add("constraint op " + std::to_string(op),
        binary(Target::ConstraintType, binaryOp, ConstraintType::StartNoEarlier));
    add("float op " + std::to_string(op), binary(Target::TotalFloat, binaryOp, BaseSpan{1, BaseUnit::Days}));
  }
  add("type against a text", binary(Target::ActivityType, Binary::Equals, std::string("Task")));
  add("type against a number past the enumeration",
      binary(Target::ActivityType, Binary::IsLessThan, static_cast<ActivityType>(42)));
  // The 1 stays an integer in the literal, so the flag meets a value of another kind, not true.
  add("flag against an integer", binary(Target::InProgress, Binary::DoesNotEqual, std::int32_t{1}));
  add("an unknown operator", binary(Target::ActivityType, static_cast<Binary>(99), ActivityType::Task));
  add("an unknown unary operator", unary(Target::Completed, static_cast<Unary>(9)));
  // Dates, some absent, a NaN and texts.
  add("early start before", binary(Target::EarlyStart, Binary::IsLessThan, testing::march(9)));
  add("actual finish equals", binary(Target::ActualFinish, Binary::Equals, testing::march(2)));
  // Every ordered comparison with NaN is false, so a form that turned "greater than" into "not
  // less or equal" would differ: 5 > NaN is false, but !(5 <= NaN) is true.
  add("weight against NaN",
      binary(UserDefinedFieldTag{numberField.uuid()}, Binary::IsGreaterThan, std::numeric_limits<double>::quiet_NaN()));
  add("description contains", binary(Target::Description, Binary::Contains, std::string("found")));
  // Tags read through the getter rather than the field table.
  add("code value", binary(CodeAssignmentTag{phase}, Binary::Equals, std::string("Build")));
  // DoesNotEqual is the telling operator here: an absent value mistaken for an empty text would
  // differ from "Build" and pass.
  add("missing code", binary(CodeAssignmentTag{missingCode}, Binary::DoesNotEqual, std::string("Build")));
  add("owner text", binary(UserDefinedFieldTag{textField.uuid()}, Binary::Equals, std::string("Kim")));
  add("invalid target", binary(static_cast<Target>(100000), Binary::Equals, true));
  // Unary criteria, the relationship lists among them.
  for (int op = 0; op <= 3; ++op) {
    // Each operator number meets each field below, whether or not the two suit each other, so
    // mismatched pairs have to agree with the tree too.
    const auto unaryOp = static_cast<Unary>(op);
    add("predecessors unary " + std::to_string(op), unary(Target::Predecessors, unaryOp));
    add("successors unary " + std::to_string(op), unary(Target::Successors, unaryOp));
    add("in progress unary " + std::to_string(op), unary(Target::InProgress, unaryOp));
    add("constraint unary " + std::to_string(op), unary(Target::ConstraintType, unaryOp));
    add("type unary " + std::to_string(op), unary(Target::ActivityType, unaryOp));
    add("notes unary " + std::to_string(op), unary(Target::Notes, unaryOp));
  }
  // Relationship lists among other few-valued tests, as one outcome table,
  // and more fields than a table holds.
  add("open start of a type", all_of(unary(Target::Predecessors, Unary::IsNull),
                                     binary(Target::ActivityType, Binary::Equals, ActivityType::Task)));
  add("either list blank",
      any_of(unary(Target::Predecessors, Unary::IsNull), negated(unary(Target::Successors, Unary::IsNotNull))));
  // An activity with a successor satisfies the first child, one without depends on the second, so
  // the error is met both after a success and after a failure.
  add("a list beside an error", any_of(unary(Target::Successors, Unary::IsNotNull),
                                       binary(Target::TotalFloat, Binary::IsLessThan, BaseSpan{0, BaseUnit::Days})));
  add("a list beside an unknown operator",
      all_of(unary(Target::Predecessors, Unary::IsNotNull), unary(Target::Completed, static_cast<Unary>(9))));
  // Seven different fields in one container, each of them few-valued, so it is their number and
  // not their kind that sets this case apart.
  add("fields past a table", all_of(unary(Target::Predecessors, Unary::IsNull), unary(Target::Successors, Unary::IsNull),
                                    unary(Target::Completed, Unary::IsFalse), unary(Target::InProgress, Unary::IsFalse),
                                    unary(Target::Unstarted, Unary::IsTrue), unary(Target::Scheduled, Unary::IsTrue),
                                    binary(Target::ActivityType, Binary::DoesNotEqual, ActivityType::Hammock)));
  for (const Case& c : cases) {
    // Each call compiles anew and starts with fresh reads, so the cases don't depend on their
    // order.
    expectSameAsTree(*c.criteria, c.name);
  }
}

// A link added or removed changes the answer of a relationship list's
// test at the next evaluation of another activity: the list's blankness is
// kept only while one activity of an unchanged model is asked again.
TEST_F(CompiledCriteriaTest, RelationshipListTestsFollowTheLinks) {
  const std::unique_ptr<Criteria> openStart = all_of(unary(Target::Predecessors, Unary::IsNull),
                                                     unary(Target::Completed, Unary::IsFalse));
  const std::unique_ptr<Criteria> openFinish = unary(Target::Successors, Unary::IsNull);
  const DataContext compileContext = context(nullptr);
  const std::optional<CompiledCriteria> start = CompiledCriteria::compile(*openStart, compileContext);
  const std::optional<CompiledCriteria> finish = CompiledCriteria::compile(*openFinish, compileContext);
  ASSERT_TRUE(start && finish);
  // One set of reads for each criteria, so that asking one of them about an activity doesn't move
  // the other's reads on.
  CriteriaReads reads;
  CriteriaReads otherReads;
  EXPECT_EQ(start->passes(*unstarted, reads), CriteriaResult{false});
  EXPECT_EQ(finish->passes(*finishMilestone, otherReads), CriteriaResult{true});
  // Takes away the link from complete to unstarted. It is fatal when nothing is deleted, as the
  // expectations after it rest on the link being gone.
  ASSERT_TRUE(storepoint->deleteRelationship(Relationship(complete, unstarted, RelationshipType::FinishToStart,
                                                          days(0), false)));
  // Asking about inProgress first moves the reads off unstarted. Without this step the next line
  // would ask again about the activity last read, whose kept blankness may predate the deletion.
  EXPECT_EQ(start->passes(*inProgress, reads), CriteriaResult{false});
  // With its link gone, unstarted has no predecessor and isn't completed, so both children hold
  // and the earlier false becomes true.
  EXPECT_EQ(start->passes(*unstarted, reads), CriteriaResult{true});
  // One new link changes both criteria: finishMilestone gains a successor and unstarted a
  // predecessor, so the last answer for each turns from true to false.
  relate(finishMilestone, unstarted, RelationshipType::FinishToStart, days(0));
  EXPECT_EQ(finish->passes(*inProgress, otherReads), CriteriaResult{false});
  EXPECT_EQ(finish->passes(*finishMilestone, otherReads), CriteriaResult{false});
  // Again a step to another activity before unstarted is asked; complete fails in any case,
  // through the Completed test.
  EXPECT_EQ(start->passes(*complete, reads), CriteriaResult{false});
  EXPECT_EQ(start->passes(*unstarted, reads), CriteriaResult{false});
}

TEST_F(CompiledCriteriaTest, OtherFormsAreLeftToTheTree) {
  const DataContext compileContext = context(nullptr);
  const std::unique_ptr<Criteria> ranged = std::make_unique<BinaryRangedCriteria>(
      field(Target::CurrentPeriod), Binary::IsWithin,
      CriteriaValue{IndirectData{testing::march(1)}}, CriteriaValue{IndirectData{testing::march(20)}});
  EXPECT_FALSE(CompiledCriteria::compile(*ranged, compileContext));
  // One child without a compiled form is enough to refuse the whole container. The clone is needed
  // because the container takes ownership of its children.
  EXPECT_FALSE(CompiledCriteria::compile(*all_of(unary(Target::Completed, Unary::IsTrue), ranged->clone()),
                                         compileContext));
  // A literal naming an activity the storepoint lacks warns at each
  // evaluation, as the tree does.
  const std::unique_ptr<Criteria> missing =
      binary(Target::Predecessors, Binary::Contains, std::vector<PredecessorRef>{PredecessorRef{generate_uuid(), "X9", RelationshipType::FinishToStart, BaseSpan{0, BaseUnit::Days}}});
  EXPECT_FALSE(CompiledCriteria::compile(*missing, compileContext));
  // An operator number outside the named ones is refused at compile time even though the container
  // is empty, unlike the unknown binary and unary operators above, which do compile.
  EXPECT_FALSE(CompiledCriteria::compile(*std::make_unique<ContainerCriteria>(static_cast<ContainerReduceOperator>(7)),
                                         compileContext));
}

} // namespace
} // namespace tvx
