/*
 * Solves linear layout constraints incrementally with the simplex method: required ones hold
 * exactly, weaker ones are met as closely as their strengths allow. Each constraint becomes a row
 * over symbols, and the tableau keeps the rows solved for their basic symbols while an objective
 * sums the weighted errors. Adding or removing a constraint ends in optimize, which lowers the
 * objective; moving a pinned value ends in dualOptimize, which makes negative rows valid again.
 * Solver's modifying calls, except beginEdit and updateVariables, run in State::transaction, which
 * restores the tableau on failure and then writes the results to the variables.
 */
#include "tvx/render/platform/constraint_solver.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace tvx::layout {

namespace solver_internal {

bool solver_near_zero(double value) {
  constexpr double epsilon = 1.0e-8;
  return std::abs(value) < epsilon;
}

// External symbols stand for layout variables and may take either sign. Slack and Error symbols
// must not be negative; errors also carry a cost in the objective. A Dummy only marks a required
// equality and is never chosen to enter the basis by the optimizers.
enum class SymbolKind { Invalid, External, Slack, Error, Dummy };

struct Symbol {
  std::uint64_t id = 0;
  SymbolKind kind = SymbolKind::Invalid;

  bool valid() const { return kind != SymbolKind::Invalid; }
  bool pivotable() const { return kind == SymbolKind::Slack || kind == SymbolKind::Error; }
  // Order and equality use the id alone. Ids come from a counter, so map iteration runs from the
  // oldest symbol to the newest, and the pivot rules depend on that order.
  friend bool operator<(const Symbol& left, const Symbol& right) { return left.id < right.id; }
  friend bool operator==(const Symbol& left, const Symbol& right) { return left.id == right.id; }
};

// constant + sum(coefficient * symbol); as a tableau row it reads
// basic symbol = constant + sum(...).
class SolverRow {
public:
  explicit SolverRow(double constant = 0.0) : constant_(constant) {}

  const std::map<Symbol, double>& cells() const { return cells_; }
  double constant() const { return constant_; }

  double add(double value) { return constant_ += value; }

  void insert(const Symbol& symbol, double coefficient) {
    const double sum = (cells_[symbol] += coefficient);
    // Cancelled terms are dropped, so a symbol found in cells_ really affects the row. Rounding
    // residue left here could be picked as a pivot and divided by.
    if (solver_near_zero(sum)) {
      cells_.erase(symbol);
    }
  }

  void insert(const SolverRow& other, double coefficient) {
    constant_ += other.constant_ * coefficient;
    for (const auto& [symbol, value] : other.cells_) {
      insert(symbol, value * coefficient);
    }
  }

  void remove(const Symbol& symbol) { cells_.erase(symbol); }

  void reverseSign() {
    constant_ = -constant_;
    for (auto& cell : cells_) {
      cell.second = -cell.second;
    }
  }

  // Solves the row for a symbol in it: the row becomes that symbol's value.
  void solveFor(const Symbol& symbol) {
    // Reads the row as 0 = constant + sum and divides by the negated coefficient. 10 - 2s + 4t has
    // factor -1 / -2 = 0.5 and becomes s = 5 + 2t. The symbol must be present, since at() throws
    // otherwise.
    const double coefficient = -1.0 / cells_.at(symbol);
    cells_.erase(symbol);
    constant_ *= coefficient;
    for (auto& cell : cells_) {
      cell.second *= coefficient;
    }
  }

  // The row read as lhs = row, solved for rhs.
  void solveFor(const Symbol& lhs, const Symbol& rhs) {
    // Moving lhs across gives 0 = row - lhs. For s = 6 - 3e, solving for e yields e = 2 - s/3.
    insert(lhs, -1.0);
    solveFor(rhs);
  }

  double coefficientFor(const Symbol& symbol) const {
    const auto found = cells_.find(symbol);
    return found == cells_.end() ? 0.0 : found->second;
  }

  void substitute(const Symbol& symbol, const SolverRow& row) {
    const auto found = cells_.find(symbol);
    if (found != cells_.end()) {
      const double coefficient = found->second;
      cells_.erase(found);
      insert(row, coefficient);
    }
  }

private:
  std::map<Symbol, double> cells_;
  double constant_;
};

// Finds a constraint's own symbols again after pivots have spread them over the tableau. The
// marker is always set by createRow; other stays Invalid unless the constraint has a second
// symbol.
struct ConstraintTag {
  Symbol marker;
  Symbol other;
};

struct ConstraintEntry {
  Constraint constraint;
  ConstraintTag tag;
};

// An edit or a stay: an equality whose constant follows a suggested value.
struct PinnedVariable {
  Variable variable;
  Constraint constraint;
  double constant = 0.0;
};

struct VariableEntry {
  Variable variable;
  Symbol symbol;
};

} // namespace solver_internal

using solver_internal::ConstraintEntry;
using solver_internal::ConstraintTag;
using solver_internal::PinnedVariable;
using solver_internal::solver_near_zero;
using solver_internal::SolverRow;
using solver_internal::Symbol;
using solver_internal::SymbolKind;
using solver_internal::VariableEntry;

// Everything the solver holds, copied before an operation so a failure can
// put it back.
struct Solver::Tableau {
  std::map<std::uint64_t, ConstraintEntry> constraints;
  // Keyed by the basic symbol. A basic symbol appears in no other row and not in the objective, so
  // with the remaining symbols at zero each row's constant is its symbol's value.
  std::map<Symbol, SolverRow> rows;
  std::map<std::uint64_t, VariableEntry> variables;
  std::map<std::uint64_t, PinnedVariable> edits;
  std::map<std::uint64_t, PinnedVariable> stays;
  // Work list for dualOptimize. Entries may be repeated or out of date, so they are checked again
  // when taken off.
  std::vector<Symbol> infeasible;
  SolverRow objective;
  // Starts at 1 because id 0 belongs to the default, Invalid symbol.
  std::uint64_t nextSymbol = 1;
};

struct Solver::State {
  Tableau tableau;
  // Lives outside the tableau, so the saved copy does not cover it and transaction has to reset it
  // on failure.
  std::optional<SolverRow> artificial;

  Symbol makeSymbol(SymbolKind kind) { return Symbol{tableau.nextSymbol++, kind}; }

  Symbol variableSymbol(const Variable& variable) {
    auto found = tableau.variables.find(variable.id());
    if (found == tableau.variables.end()) {
      found = tableau.variables.emplace(variable.id(), VariableEntry{variable, makeSymbol(SymbolKind::External)}).first;
    }
    return found->second.symbol;
  }

  // Builds the constraint as a row equal to zero. It also creates symbols and adds error costs to
  // the objective before the constraint is accepted, so a later failure relies on the transaction
  // to undo them.
  SolverRow createRow(const Constraint& constraint, ConstraintTag& tag) {
    const LinearExpression& expression = constraint.expression();
    SolverRow row(expression.constant());
    for (const Term& term : expression.terms()) {
      if (solver_near_zero(term.coefficient)) {
        continue;
      }
      const Symbol symbol = variableSymbol(term.variable);
      const auto basic = tableau.rows.find(symbol);
      if (basic != tableau.rows.end()) {
        // A basic variable is replaced by its row, as basic symbols must not occur inside other
        // rows.
        row.insert(basic->second, term.coefficient);
      } else {
        row.insert(symbol, term.coefficient);
      }
    }
    const double strength = constraint.strength();
    switch (constraint.relation()) {
    case Relation::LessOrEqual:
    case Relation::GreaterOrEqual: {
      const double sign = constraint.relation() == Relation::LessOrEqual ? 1.0 : -1.0;
      const Symbol slack = makeSymbol(SymbolKind::Slack);
      tag.marker = slack;
      // For x - 100 <= 0 the row is x - 100 + slack - error = 0. At x = 130 the slack is 0 and the
      // error 30, which costs 30 times the strength. GreaterOrEqual flips both signs.
      row.insert(slack, sign);
      if (strength < strength::required) {
        const Symbol error = makeSymbol(SymbolKind::Error);
        tag.other = error;
        row.insert(error, -sign);
        tableau.objective.insert(error, strength);
      }
      break;
    }
    case Relation::Equal:
      if (strength < strength::required) {
        const Symbol plus = makeSymbol(SymbolKind::Error);
        const Symbol minus = makeSymbol(SymbolKind::Error);
        tag.marker = plus;
        tag.other = minus;
        // Two errors are needed because neither may be negative: plus measures how far the
        // expression lies above zero, minus how far below. Both cost the same.
        row.insert(plus, -1.0);
        row.insert(minus, 1.0);
        tableau.objective.insert(plus, strength);
        tableau.objective.insert(minus, strength);
      } else {
        const Symbol dummy = makeSymbol(SymbolKind::Dummy);
        tag.marker = dummy;
        // The same sign as an error marker, so an edit moves either alike.
        row.insert(dummy, -1.0);
      }
      break;
    }
    // The row equals zero, so flipping all signs changes nothing in its meaning. chooseSubject and
    // the artificial variable both rely on a constant that is not negative.
    if (row.constant() < 0.0) {
      row.reverseSign();
    }
    return row;
  }

  // Picks a symbol the new row can be solved for without breaking the tableau. An external may
  // take any value, so it comes first. The constraint's own slack or error needs a negative
  // coefficient, because only then does solving keep the constant from turning negative. An
  // Invalid result means neither was found.
  static Symbol chooseSubject(const SolverRow& row, const ConstraintTag& tag) {
    for (const auto& cell : row.cells()) {
      if (cell.first.kind == SymbolKind::External) {
        return cell.first;
      }
    }
    if (tag.marker.pivotable() && row.coefficientFor(tag.marker) < 0.0) {
      return tag.marker;
    }
    if (tag.other.pivotable() && row.coefficientFor(tag.other) < 0.0) {
      return tag.other;
    }
    return Symbol{};
  }

  static bool allDummies(const SolverRow& row) {
    for (const auto& cell : row.cells()) {
      if (cell.first.kind != SymbolKind::Dummy) {
        return false;
      }
    }
    return true;
  }

  // Replaces the symbol everywhere, the temporary objective included, so that it can become basic
  // or disappear. Restricted rows that turn negative are noted for dualOptimize; external rows may
  // be negative.
  void substitute(const Symbol& symbol, const SolverRow& row) {
    for (auto& [basic, other] : tableau.rows) {
      other.substitute(symbol, row);
      if (basic.kind != SymbolKind::External && other.constant() < 0.0) {
        tableau.infeasible.push_back(basic);
      }
    }
    tableau.objective.substitute(symbol, row);
    if (artificial) {
      artificial->substitute(symbol, row);
    }
  }

  // Raising a symbol with a negative cost lowers the objective. The lowest id is taken, and
  // leavingRow also settles ties for the lowest id; together this is Bland's rule, the usual guard
  // against endless cycling.
  static Symbol enteringSymbol(const SolverRow& objective) {
    for (const auto& [symbol, coefficient] : objective.cells()) {
      if (symbol.kind != SymbolKind::Dummy && coefficient < 0.0) {
        return symbol;
      }
    }
    return Symbol{};
  }

  std::map<Symbol, SolverRow>::iterator leavingRow(const Symbol& entering) {
    double ratio = std::numeric_limits<double>::max();
    auto found = tableau.rows.end();
    for (auto it = tableau.rows.begin(); it != tableau.rows.end(); ++it) {
      if (it->first.kind == SymbolKind::External) {
        continue;
      }
      const double coefficient = it->second.coefficientFor(entering);
      if (coefficient < 0.0) {
        // How far entering can grow before this row reaches zero. With s1 = 10 - 2e and s2 = 6 -
        // 3e the limits are 5 and 2, so s2 leaves; choosing s1 would push s2 to -9.
        const double candidate = -it->second.constant() / coefficient;
        if (candidate < ratio) {
          ratio = candidate;
          found = it;
        }
      }
    }
    return found;
  }

  void pivot(std::map<Symbol, SolverRow>::iterator leavingIt, const Symbol& entering) {
    const Symbol leaving = leavingIt->first;
    SolverRow row = std::move(leavingIt->second);
    tableau.rows.erase(leavingIt);
    // The old row is taken out first and the new one put in only after the substitution, so
    // entering ends up as the key of one row and inside none.
    row.solveFor(leaving, entering);
    substitute(entering, row);
    tableau.rows.insert_or_assign(entering, std::move(row));
  }

  void optimize(bool onArtificial) {
    for (;;) {
      const SolverRow& objective = onArtificial ? *artificial : tableau.objective;
      const Symbol entering = enteringSymbol(objective);
      if (!entering.valid()) {
        return;
      }
      const auto leaving = leavingRow(entering);
      if (leaving == tableau.rows.end()) {
        throw UnsatisfiableConstraint("the layout's objective is unbounded");
      }
      pivot(leaving, entering);
    }
  }

  // Used when no symbol can serve as the subject directly. The row gets a temporary basic symbol,
  // and a copy of the row is minimized: if it reaches zero, the constraint fits the existing ones.
  // On failure the tableau is left half changed, and addConstraint throws so that the transaction
  // restores it.
  bool addWithArtificialVariable(const SolverRow& row) {
    const Symbol art = makeSymbol(SymbolKind::Slack);
    tableau.rows.insert_or_assign(art, row);
    artificial = row;
    optimize(true);
    const bool success = solver_near_zero(artificial->constant());
    artificial.reset();
    const auto found = tableau.rows.find(art);
    if (found != tableau.rows.end()) {
      SolverRow artRow = std::move(found->second);
      tableau.rows.erase(found);
      if (artRow.cells().empty()) {
        return success;
      }
      // The temporary symbol is still basic, so it is exchanged for a slack or error before it can
      // be dropped.
      Symbol entering;
      for (const auto& cell : artRow.cells()) {
        if (cell.first.pivotable()) {
          entering = cell.first;
          break;
        }
      }
      if (!entering.valid()) {
        return false;
      }
      artRow.solveFor(art, entering);
      substitute(entering, artRow);
      tableau.rows.insert_or_assign(entering, std::move(artRow));
    }
    // Once it is outside the basis its value is zero, so deleting its terms changes no result.
    for (auto& entry : tableau.rows) {
      entry.second.remove(art);
    }
    tableau.objective.remove(art);
    return success;
  }

  void addConstraint(const Constraint& constraint) {
    if (tableau.constraints.contains(constraint.id())) {
      throw std::invalid_argument("the constraint is already in the layout solver");
    }
    ConstraintTag tag;
    SolverRow row = createRow(constraint, tag);
    Symbol subject = chooseSubject(row, tag);
    // With only dummies left, the required equality depends entirely on earlier ones. Requiring x
    // = 10 twice leaves constant 0 and is accepted; x = 10 followed by x = 12 leaves 2 and throws.
    if (!subject.valid() && allDummies(row)) {
      if (!solver_near_zero(row.constant())) {
        throw UnsatisfiableConstraint("a required layout constraint cannot be met");
      }
      subject = tag.marker;
    }
    if (!subject.valid()) {
      if (!addWithArtificialVariable(row)) {
        throw UnsatisfiableConstraint("a required layout constraint cannot be met");
      }
    } else {
      row.solveFor(subject);
      substitute(subject, row);
      tableau.rows.insert_or_assign(subject, std::move(row));
    }
    tableau.constraints.emplace(constraint.id(), ConstraintEntry{constraint, tag});
    // The new error costs may have brought negative coefficients into the objective through the
    // substitution.
    optimize(false);
  }

  // Takes an error's cost back out of the objective. If the error is basic, its cost is spread
  // over the symbols of its row, so that row is subtracted; this must happen before
  // removeConstraint erases it.
  void removeMarkerEffects(const Symbol& marker, double strength) {
    const auto found = tableau.rows.find(marker);
    if (found != tableau.rows.end()) {
      tableau.objective.insert(found->second, -strength);
    } else {
      tableau.objective.insert(marker, -strength);
    }
  }

  // Chooses the row to exchange with a marker that is not basic. Restricted rows with a negative
  // coefficient come first, then those with a positive one, each by smallest ratio. An external
  // row is the last resort, because that variable then leaves the basis.
  std::map<Symbol, SolverRow>::iterator markerLeavingRow(const Symbol& marker) {
    constexpr double huge = std::numeric_limits<double>::max();
    double firstRatio = huge;
    double secondRatio = huge;
    auto end = tableau.rows.end();
    auto first = end;
    auto second = end;
    auto third = end;
    for (auto it = tableau.rows.begin(); it != end; ++it) {
      const double coefficient = it->second.coefficientFor(marker);
      if (coefficient == 0.0) {
        continue;
      }
      if (it->first.kind == SymbolKind::External) {
        third = it;
      } else if (coefficient < 0.0) {
        const double ratio = -it->second.constant() / coefficient;
        if (ratio < firstRatio) {
          firstRatio = ratio;
          first = it;
        }
      } else {
        const double ratio = it->second.constant() / coefficient;
        if (ratio < secondRatio) {
          secondRatio = ratio;
          second = it;
        }
      }
    }
    if (first != end) {
      return first;
    }
    if (second != end) {
      return second;
    }
    return third;
  }

  void removeConstraint(const Constraint& constraint) {
    const auto found = tableau.constraints.find(constraint.id());
    if (found == tableau.constraints.end()) {
      throw std::invalid_argument("the constraint is not in the layout solver");
    }
    const ConstraintTag tag = found->second.tag;
    tableau.constraints.erase(found);
    if (tag.marker.kind == SymbolKind::Error) {
      removeMarkerEffects(tag.marker, constraint.strength());
    }
    if (tag.other.kind == SymbolKind::Error) {
      removeMarkerEffects(tag.other, constraint.strength());
    }
    const auto basic = tableau.rows.find(tag.marker);
    if (basic != tableau.rows.end()) {
      tableau.rows.erase(basic);
    } else {
      const auto leaving = markerLeavingRow(tag.marker);
      if (leaving == tableau.rows.end()) {
        throw std::logic_error("the layout solver found no row to remove a constraint from");
      }
      const Symbol leavingSymbol = leaving->first;
      SolverRow row = std::move(leaving->second);
      tableau.rows.erase(leaving);
      row.solveFor(leavingSymbol, tag.marker);
      // The solved row is substituted but not stored again. With it the marker, and so the
      // constraint, leaves the tableau.
      substitute(tag.marker, row);
    }
    optimize(false);
  }

  static Symbol dualEnteringSymbol(const SolverRow& row, const SolverRow& objective) {
    Symbol entering;
    double ratio = std::numeric_limits<double>::max();
    for (const auto& [symbol, coefficient] : row.cells()) {
      if (coefficient > 0.0 && symbol.kind != SymbolKind::Dummy) {
        // The smallest ratio keeps the objective's coefficients from turning negative. With costs
        // a = 4, b = 3 and row coefficients a = 2, b = 1 the ratios are 2 and 3, so a enters and
        // b's cost becomes 3 - 4 * 0.5 = 1; choosing b would leave a at -2.
        const double candidate = objective.coefficientFor(symbol) / coefficient;
        if (candidate < ratio) {
          ratio = candidate;
          entering = symbol;
        }
      }
    }
    return entering;
  }

  void dualOptimize() {
    while (!tableau.infeasible.empty()) {
      const Symbol leaving = tableau.infeasible.back();
      tableau.infeasible.pop_back();
      const auto found = tableau.rows.find(leaving);
      // The symbol may have left the basis or become valid again through an earlier pivot.
      if (found != tableau.rows.end() && !solver_near_zero(found->second.constant()) &&
          found->second.constant() < 0.0) {
        const Symbol entering = dualEnteringSymbol(found->second, tableau.objective);
        if (!entering.valid()) {
          throw UnsatisfiableConstraint("a required layout value cannot be met");
        }
        pivot(found, entering);
      }
    }
  }

  // A basic dummy stands for a required equality; any value but zero
  // breaks it.
  void checkRequiredEqualities() const {
    for (const auto& [basic, row] : tableau.rows) {
      if (basic.kind == SymbolKind::Dummy && !solver_near_zero(row.constant())) {
        throw UnsatisfiableConstraint("a required layout value cannot be met");
      }
    }
  }

  // Shifts constants instead of rebuilding the constraint. The costs do not change, so the tableau
  // stays optimal and only negative rows need repair. If the marker or other is basic, just that
  // row moves; otherwise each row containing the marker does.
  void suggest(PinnedVariable& pinned, double value) {
    const ConstraintTag tag = tableau.constraints.at(pinned.constraint.id()).tag;
    const double delta = value - pinned.constant;
    pinned.constant = value;
    const auto markerRow = tableau.rows.find(tag.marker);
    const auto otherRow = tag.other.valid() ? tableau.rows.find(tag.other) : tableau.rows.end();
    if (markerRow != tableau.rows.end()) {
      if (markerRow->second.add(-delta) < 0.0) {
        tableau.infeasible.push_back(tag.marker);
      }
    } else if (otherRow != tableau.rows.end()) {
      if (otherRow->second.add(delta) < 0.0) {
        tableau.infeasible.push_back(tag.other);
      }
    } else {
      for (auto& [basic, row] : tableau.rows) {
        const double coefficient = row.coefficientFor(tag.marker);
        // With x at 10 and y = x + 5, suggesting 25 gives delta 15 and moves both rows, to 25 and
        // 30. The External test must come after add, since external rows have to shift too.
        if (coefficient != 0.0 && row.add(delta * coefficient) < 0.0 && basic.kind != SymbolKind::External) {
          tableau.infeasible.push_back(basic);
        }
      }
    }
    dualOptimize();
    checkRequiredEqualities();
  }

  void pin(std::map<std::uint64_t, PinnedVariable>& pins, const Variable& variable, double strength,
           const char* duplicateMessage) {
    if (pins.contains(variable.id())) {
      throw std::invalid_argument(duplicateMessage);
    }
    const double value = variable.value();
    Constraint constraint(LinearExpression(variable) - value, Relation::Equal, strength);
    // The pin is recorded only after its constraint is accepted. It starts at the variable's last
    // written value, so adding it asks for no movement.
    addConstraint(constraint);
    pins.emplace(variable.id(), PinnedVariable{variable, constraint, value});
  }

  void unpin(std::map<std::uint64_t, PinnedVariable>& pins, const Variable& variable, const char* unknownMessage) {
    const auto found = pins.find(variable.id());
    if (found == pins.end()) {
      throw std::invalid_argument(unknownMessage);
    }
    // Copied because erasing the pin destroys the stored constraint that removeConstraint still
    // needs.
    const Constraint constraint = found->second.constraint;
    pins.erase(found);
    removeConstraint(constraint);
  }

  void updateVariables() {
    for (auto& [id, entry] : tableau.variables) {
      const auto found = tableau.rows.find(entry.symbol);
      // A symbol that is not basic is zero, so a variable that no row is solved for reads 0.
      entry.variable.setValue(found == tableau.rows.end() ? 0.0 : found->second.constant());
    }
  }

  void repinStays() {
    for (auto& [id, stay] : tableau.stays) {
      // Reads values last written by updateVariables, so callers refresh them first. The
      // suggestions themselves write none, so each stay sees the same solution.
      suggest(stay, stay.variable.value());
    }
  }

  // Runs an operation; when it throws, the tableau and the variables' values
  // are those from before the call.
  template <typename Operation>
  void transaction(Operation&& operation) {
    // Copies the whole tableau, so each call costs in proportion to its size, even a single
    // suggestValue.
    Tableau saved = tableau;
    try {
      operation();
    } catch (...) {
      tableau = std::move(saved);
      artificial.reset();
      // An operation such as endEdit may already have written new values before it failed.
      updateVariables();
      throw;
    }
    updateVariables();
  }
};

Solver::Solver() : state_(std::make_unique<State>()) {}
Solver::~Solver() = default;

void Solver::addConstraint(const Constraint& constraint) {
  state_->transaction([&] { state_->addConstraint(constraint); });
}

void Solver::addConstraints(const std::vector<Constraint>& constraints) {
  // One transaction covers the list: if the third constraint fails, the first two are removed as
  // well.
  state_->transaction([&] {
    for (const Constraint& constraint : constraints) {
      state_->addConstraint(constraint);
    }
  });
}

void Solver::removeConstraint(const Constraint& constraint) {
  state_->transaction([&] { state_->removeConstraint(constraint); });
}

bool Solver::hasConstraint(const Constraint& constraint) const {
  return state_->tableau.constraints.contains(constraint.id());
}

void Solver::addStay(const Variable& variable, double strength) {
  state_->transaction([&] {
    state_->pin(state_->tableau.stays, variable, strength, "the variable already has a stay");
  });
}

void Solver::removeStay(const Variable& variable) {
  state_->transaction([&] { state_->unpin(state_->tableau.stays, variable, "the variable has no stay"); });
}

bool Solver::hasStay(const Variable& variable) const {
  return state_->tableau.stays.contains(variable.id());
}

void Solver::addEditVariable(const Variable& variable, double strength) {
  state_->transaction([&] {
    state_->pin(state_->tableau.edits, variable, strength, "the variable is already an edit variable");
  });
}

void Solver::removeEditVariable(const Variable& variable) {
  state_->transaction([&] { state_->unpin(state_->tableau.edits, variable, "the variable is not an edit variable"); });
}

bool Solver::hasEditVariable(const Variable& variable) const {
  return state_->tableau.edits.contains(variable.id());
}

// Only refreshes the variables' values. Edit variables are registered through addEditVariable, and
// suggestValue works as soon as that is done.
void Solver::beginEdit() {
  updateVariables();
}

void Solver::suggestValue(const Variable& variable, double value) {
  state_->transaction([&] {
    const auto found = state_->tableau.edits.find(variable.id());
    if (found == state_->tableau.edits.end()) {
      throw std::invalid_argument("the variable is not an edit variable");
    }
    state_->suggest(found->second, value);
  });
}

void Solver::endEdit() {
  state_->transaction([&] {
    state_->updateVariables();
    // Stays move to the edited values while the edits still hold them. Were the edits removed
    // first, the stays would pull the variables back to their old places.
    state_->repinStays();
    while (!state_->tableau.edits.empty()) {
      // Copied because unpin erases the map entry that holds it.
      const Variable variable = state_->tableau.edits.begin()->second.variable;
      state_->unpin(state_->tableau.edits, variable, "the variable is not an edit variable");
    }
  });
}

void Solver::resolve() {
  state_->transaction([&] {
    state_->updateVariables();
    state_->repinStays();
  });
}

void Solver::updateVariables() {
  state_->updateVariables();
}

} // namespace tvx::layout
