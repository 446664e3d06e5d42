#pragma once

// Variables, linear expressions and constraints of the layout solver.
// Values are plain doubles; a variable is a shared handle, so copies name the
// same unknown. Expressions keep their terms ordered by variable, which makes
// the solver's ties repeat from run to run.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tvx::layout {

class Variable {
public:
  explicit Variable(std::string name = {});

  const std::string& name() const { return data_->name; }
  double value() const { return data_->value; }
  void setValue(double value) { data_->value = value; }
  // A serial unique among the variables of the process, in creation order.
  std::uint64_t id() const { return data_->id; }
  bool sameAs(const Variable& other) const { return data_ == other.data_; }

private:
  struct Data {
    std::string name;
    double value = 0.0;
    std::uint64_t id = 0;
  };
  std::shared_ptr<Data> data_;
};

struct Term {
  Variable variable;
  double coefficient = 1.0;
};

class LinearExpression {
public:
  LinearExpression(double constant = 0.0); // NOLINT: a number is an expression
  LinearExpression(const Variable& variable, double coefficient = 1.0); // NOLINT
  LinearExpression(std::vector<Term> terms, double constant);

  // One term a variable, ordered by variable id, zero coefficients dropped.
  const std::vector<Term>& terms() const { return terms_; }
  double constant() const { return constant_; }
  // The expression's value at the variables' current values.
  double value() const;

  LinearExpression& operator+=(const LinearExpression& other);
  LinearExpression& operator-=(const LinearExpression& other);
  LinearExpression& operator*=(double factor);

private:
  std::vector<Term> terms_;
  double constant_ = 0.0;
};

LinearExpression operator+(LinearExpression left, const LinearExpression& right);
LinearExpression operator-(LinearExpression left, const LinearExpression& right);
LinearExpression operator-(LinearExpression expression);
LinearExpression operator*(LinearExpression expression, double factor);
LinearExpression operator*(double factor, LinearExpression expression);
LinearExpression operator/(LinearExpression expression, double divisor);

// Strengths compare lexicographically as (strong, medium, weak) triples with
// a weight; each level saturates at 1000 so a lower level never outweighs a
// higher one in the systems these layouts build.
namespace strength {
double create(double strong, double medium, double weak, double weight = 1.0);
inline const double required = create(1000.0, 1000.0, 1000.0);
inline const double strong = create(1.0, 0.0, 0.0);
inline const double medium = create(0.0, 1.0, 0.0);
inline const double weak = create(0.0, 0.0, 1.0);
// Limits a strength to the range from 0 to required.
double clip(double value);
} // namespace strength

enum class Relation { Equal, LessOrEqual, GreaterOrEqual };

// expression (relation) 0, with a strength.
class Constraint {
public:
  Constraint(const LinearExpression& expression, Relation relation, double strength = strength::required);
  // The same relation at another strength; a constraint of its own.
  Constraint(const Constraint& other, double strength);

  const LinearExpression& expression() const { return data_->expression; }
  Relation relation() const { return data_->relation; }
  double strength() const { return data_->strength; }
  std::uint64_t id() const { return data_->id; }
  bool sameAs(const Constraint& other) const { return data_ == other.data_; }
  // Whether the variables' current values satisfy it (within 1e-8).
  bool satisfied() const;

private:
  struct Data {
    LinearExpression expression;
    Relation relation;
    double strength;
    std::uint64_t id;
  };
  std::shared_ptr<const Data> data_;
};

Constraint operator==(const LinearExpression& left, const LinearExpression& right);
Constraint operator<=(const LinearExpression& left, const LinearExpression& right);
Constraint operator>=(const LinearExpression& left, const LinearExpression& right);
// The constraint at the given strength: `x >= 0 | strength::weak`.
Constraint operator|(const Constraint& constraint, double strength);

} // namespace tvx::layout
