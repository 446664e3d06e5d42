#pragma once

// An incremental linear constraint solver of the Cassowary kind, for pane and
// page layouts of a dozen variables.
//
// Required constraints must hold; the others are met as far as their
// strengths allow, a stronger one before any number of weaker ones. Stays
// keep a variable at its last solved value; edit variables take suggested
// values. Every container is ordered by creation serials, so ties between
// equal strengths resolve the same way on every run. A failed operation
// leaves the solver as it was before the call.
//
// Typical use:
//   solver.addConstraint(width >= 0);
//   solver.addStay(width, strength::weak);
//   solver.addEditVariable(width, strength::strong);
//   solver.beginEdit();
//   solver.suggestValue(width, 120);
//   solver.endEdit();   // the stay now holds 120
//   width.value();

#include "tvx/render/platform/linear_constraint.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tvx::layout {

// A set of required constraints that no values satisfy.
class UnsatisfiableConstraint : public std::runtime_error {
public:
  explicit UnsatisfiableConstraint(const std::string& what) : std::runtime_error(what) {}
};

class Solver {
public:
  Solver();
  ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  // Throws UnsatisfiableConstraint when a required constraint cannot hold,
  // std::invalid_argument when the constraint is already in the solver.
  void addConstraint(const Constraint& constraint);
  void addConstraints(const std::vector<Constraint>& constraints);
  // Throws std::invalid_argument when the constraint is not in the solver.
  void removeConstraint(const Constraint& constraint);
  bool hasConstraint(const Constraint& constraint) const;

  // A stay pins the variable at its current value with the given strength
  // and is re-pinned to the solved value by every resolve.
  void addStay(const Variable& variable, double strength);
  void removeStay(const Variable& variable);
  bool hasStay(const Variable& variable) const;

  // An edit variable starts at its current value; suggestValue moves it.
  // A required edit throws UnsatisfiableConstraint from suggestValue when the
  // suggested value breaks a required constraint.
  void addEditVariable(const Variable& variable, double strength);
  void removeEditVariable(const Variable& variable);
  bool hasEditVariable(const Variable& variable) const;
  void beginEdit();
  void suggestValue(const Variable& variable, double value);
  // Resolves, then removes every edit variable; the stays keep the values
  // the edit reached.
  void endEdit();

  // Writes the solution into the variables and re-pins the stays.
  void resolve();
  // Writes the solution into the variables.
  void updateVariables();

private:
  struct State;
  struct Tableau;
  std::unique_ptr<State> state_;
};

} // namespace tvx::layout
