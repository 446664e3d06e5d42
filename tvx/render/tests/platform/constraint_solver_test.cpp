/*
 * Checks how the constraint solver settles competing constraints by strength, how edits and stays
 * move and hold values, and what it refuses. The tests add constraints to a solver and read the
 * results straight from the variables, which are up to date after a constraint is added or
 * removed. A constraint without a strength is required; one combined with a strength by | may give
 * way. Refused calls throw and are expected to leave the values as they were. The last test uses
 * expressions without a solver.
 */
#include "tvx/render/platform/constraint_solver.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tvx::layout {
namespace {

TEST(ConstraintSolver, RequiredConstraintsHoldAndWeakOnesGiveWay) {
  Solver solver;
  Variable left("left");
  Variable right("right");
  solver.addConstraint(left + right == 10.0);
  solver.addConstraint(left >= 3.0);
  // Asks for 0 against the required minimum of 3. The nearest allowed value wins, so left is 3 and
  // right takes the remaining 7.
  solver.addConstraint((left == 0.0) | strength::weak);
  EXPECT_DOUBLE_EQ(left.value(), 3.0);
  EXPECT_DOUBLE_EQ(right.value(), 7.0);
}

struct StrengthCase {
  const char* name;
  double winner;
  double loser;
  // How many weaker constraints are set against the one stronger constraint.
  int losers;
};

class ConstraintSolverStrengths : public ::testing::TestWithParam<StrengthCase> {};

TEST_P(ConstraintSolverStrengths, AStrongerConstraintBeatsAnyNumberOfWeakerOnes) {
  const StrengthCase& test = GetParam();
  Solver solver;
  Variable x("x");
  solver.addConstraint((x == 10.0) | test.winner);
  for (int i = 0; i < test.losers; ++i) {
    // The losers ask for 0, 1, 2 and so on, never for 10, so x would leave 10 if their number
    // could outweigh the strength.
    solver.addConstraint((x == static_cast<double>(i)) | test.loser);
  }
  EXPECT_DOUBLE_EQ(x.value(), 10.0) << test.name;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ConstraintSolverStrengths,
    ::testing::Values(StrengthCase{"required over strong", strength::required, strength::strong, 3},
                      StrengthCase{"strong over medium", strength::strong, strength::medium, 5},
                      StrengthCase{"strong over weak", strength::strong, strength::weak, 5},
                      StrengthCase{"weak over weighted weak", strength::weak,
                                   strength::create(0.0, 0.0, 1.0, 0.001), 5}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(ConstraintSolver, StaysHoldTheEditedValuesAfterTheEditEnds) {
  Solver solver;
  Variable width("width");
  Variable rest("rest");
  solver.addConstraint(width + rest == 100.0);
  solver.addConstraint(width >= 0.0);
  solver.addConstraint(rest >= 0.0);
  // Weak stays keep both values where an edit leaves them, yet yield to the strong edit below.
  solver.addStay(width, strength::weak);
  solver.addStay(rest, strength::weak);

  solver.addEditVariable(width, strength::strong);
  solver.beginEdit();
  solver.suggestValue(width, 30.0);
  solver.resolve();
  EXPECT_DOUBLE_EQ(width.value(), 30.0);
  EXPECT_DOUBLE_EQ(rest.value(), 70.0);
  // The total of 100 and rest >= 0 allow a width of at most 100, so the strong suggestion of 140
  // is met only that far.
  solver.suggestValue(width, 140.0); // beyond the total: the required bounds win
  solver.resolve();
  EXPECT_DOUBLE_EQ(width.value(), 100.0);
  EXPECT_DOUBLE_EQ(rest.value(), 0.0);
  solver.suggestValue(width, 45.0);
  // Ends the edit without a resolve() in between; the last suggestion still counts. The edit
  // variable is gone afterwards, and the stays hold 45 and 55.
  solver.endEdit();
  EXPECT_FALSE(solver.hasEditVariable(width));
  EXPECT_DOUBLE_EQ(width.value(), 45.0);
  EXPECT_DOUBLE_EQ(rest.value(), 55.0);

  // A weaker pull does not move what the stays hold; a stronger one does.
  solver.addConstraint((rest == 0.0) | strength::create(0.0, 0.0, 1.0, 0.001));
  EXPECT_DOUBLE_EQ(rest.value(), 55.0);
  // The strong limit overcomes the weak stay on rest, and the required total then pushes width
  // from 45 to 80.
  solver.addConstraint((rest <= 20.0) | strength::strong);
  EXPECT_DOUBLE_EQ(rest.value(), 20.0);
  EXPECT_DOUBLE_EQ(width.value(), 80.0);
}

TEST(ConstraintSolver, AStayStartsAtTheVariablesCurrentValue) {
  Solver solver;
  Variable x("x");
  // Set before the stay is added, because the stay takes its target from the value at that moment.
  x.setValue(12.5);
  solver.addStay(x, strength::weak);
  solver.addConstraint(x >= 0.0);
  EXPECT_DOUBLE_EQ(x.value(), 12.5);
  EXPECT_THROW(solver.addStay(x, strength::weak), std::invalid_argument);
  solver.removeStay(x);
  EXPECT_FALSE(solver.hasStay(x));
  // Without the stay nothing asks for 12.5 any more, and x falls to its bound.
  EXPECT_DOUBLE_EQ(x.value(), 0.0);
}

TEST(ConstraintSolver, AConstraintCanBeRemovedAndAddedAgain) {
  Solver solver;
  Variable x("x");
  // Kept in a variable because the removal and the lookups below need the same constraint again.
  const Constraint floor = x >= 10.0;
  solver.addConstraint((x == 2.0) | strength::weak);
  solver.addConstraint(floor);
  EXPECT_DOUBLE_EQ(x.value(), 10.0);
  EXPECT_THROW(solver.addConstraint(floor), std::invalid_argument);

  solver.removeConstraint(floor);
  EXPECT_FALSE(solver.hasConstraint(floor));
  // With the floor gone, the weak wish for 2, overruled until now, takes effect.
  EXPECT_DOUBLE_EQ(x.value(), 2.0);
  EXPECT_THROW(solver.removeConstraint(floor), std::invalid_argument);

  solver.addConstraint(floor);
  EXPECT_TRUE(solver.hasConstraint(floor));
  EXPECT_DOUBLE_EQ(x.value(), 10.0);
}

TEST(ConstraintSolver, UnsatisfiableRequiredConstraintsThrowAndLeaveTheSolverAsItWas) {
  Solver solver;
  Variable x("x");
  Variable y("y");
  solver.addConstraint(x >= 10.0);
  solver.addConstraint(y == x + 1.0);
  EXPECT_THROW(solver.addConstraint(x <= 5.0), UnsatisfiableConstraint);
  // Conflicts only through the other constraints: y = 3 would need x = 2, below the minimum of 10.
  EXPECT_THROW(solver.addConstraint(y == 3.0), UnsatisfiableConstraint);
  // The first of the pair could hold alone, but x + y is at least 10 + 11 = 21. The call as a
  // whole is refused.
  EXPECT_THROW(solver.addConstraints({y >= 0.0, x + y <= 0.0}), UnsatisfiableConstraint);
  EXPECT_DOUBLE_EQ(x.value(), 10.0);
  EXPECT_DOUBLE_EQ(y.value(), 11.0);

  // Still usable, and nothing of the refused constraints stayed behind.
  solver.addConstraint((x == 20.0) | strength::strong);
  // A leftover x <= 5 or y == 3 would keep x from reaching 20.
  EXPECT_DOUBLE_EQ(x.value(), 20.0);
  EXPECT_DOUBLE_EQ(y.value(), 21.0);
}

TEST(ConstraintSolver, ARequiredEditThatBreaksARequiredConstraintThrows) {
  Solver solver;
  Variable x("x");
  Variable y("y");
  solver.addConstraint(x + y == 10.0);
  solver.addConstraint(y >= 4.0);
  solver.addStay(y, strength::weak);
  solver.addEditVariable(x, strength::required);
  solver.beginEdit();
  solver.suggestValue(x, 5.0);
  EXPECT_DOUBLE_EQ(x.value(), 5.0);
  EXPECT_DOUBLE_EQ(y.value(), 5.0);
  // y >= 4 limits x to 6. A suggestion of 7 would need y = 3, so it throws and both values stay at
  // 5.
  EXPECT_THROW(solver.suggestValue(x, 7.0), UnsatisfiableConstraint);
  EXPECT_DOUBLE_EQ(x.value(), 5.0);
  EXPECT_DOUBLE_EQ(y.value(), 5.0);
  // y has a stay but is no edit variable, so it takes no suggestions.
  EXPECT_THROW(solver.suggestValue(y, 1.0), std::invalid_argument);
  solver.endEdit();
  EXPECT_DOUBLE_EQ(x.value(), 5.0);

  // An edit variable that nothing else ties down follows its suggestions.
  Variable free("free");
  solver.addConstraint(free <= 50.0);
  solver.addEditVariable(free, strength::required);
  solver.suggestValue(free, 7.0);
  EXPECT_DOUBLE_EQ(free.value(), 7.0);
  solver.suggestValue(free, -3.0);
  EXPECT_DOUBLE_EQ(free.value(), -3.0);
  EXPECT_THROW(solver.suggestValue(free, 51.0), UnsatisfiableConstraint);
  EXPECT_DOUBLE_EQ(free.value(), -3.0);
}

// Any split of the 10 between a and b from 0 to 10 misses the two weak wishes by the same total.
// The test doesn't fix which split is chosen, only that new solvers and variables give it again.
TEST(ConstraintSolver, TiesBetweenEqualStrengthsResolveTheSameWayEveryRun) {
  auto solve = [] {
    Solver solver;
    Variable a("a");
    Variable b("b");
    solver.addConstraint(a + b == 10.0);
    solver.addConstraint((a == 0.0) | strength::weak);
    solver.addConstraint((b == 0.0) | strength::weak);
    return a.value();
  };
  const double first = solve();
  for (int run = 0; run < 5; ++run) {
    EXPECT_DOUBLE_EQ(solve(), first);
  }
}

TEST(LinearConstraint, ExpressionsCombineTermsOfOneVariable) {
  Variable x("x");
  Variable y("y");
  // Collects to x + 0.5 y + 3, with the terms in the order x, y. For x = 2 and y = 4 that gives 2
  // + 2 + 3 = 7.
  const LinearExpression expression = 2.0 * x + y - x + 3.0 - (y / 2.0);
  ASSERT_EQ(expression.terms().size(), 2U);
  EXPECT_DOUBLE_EQ(expression.terms()[0].coefficient, 1.0);
  EXPECT_DOUBLE_EQ(expression.terms()[1].coefficient, 0.5);
  EXPECT_DOUBLE_EQ(expression.constant(), 3.0);
  x.setValue(2.0);
  y.setValue(4.0);
  EXPECT_DOUBLE_EQ(expression.value(), 7.0);
  // Judged by the variables' present values, 2 and 4; no solver is involved.
  EXPECT_TRUE((x <= y).satisfied());
  EXPECT_FALSE((x >= y).satisfied());
  EXPECT_LT(strength::weak, strength::medium);
  EXPECT_LT(strength::create(1000.0, 0.0, 0.0), strength::required);
}

} // namespace
} // namespace tvx::layout
