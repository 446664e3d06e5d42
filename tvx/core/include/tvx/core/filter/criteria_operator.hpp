#pragma once

#include <cstdint>

namespace tvx {

// The operators of a unary criterion.
enum class UnaryCriteriaOperator : std::int32_t {
  IsTrue = 0,
  IsFalse = 1,
  IsNull = 2,
  IsNotNull = 3,
};

// The operators of binary criteria (0 to 5 and 10 to 12) and of ranged
// criteria (6 to 9). Constructors accept any number; evaluating a criterion
// answers an operator outside its kind's set with an error.
enum class BinaryCriteriaOperator : std::int32_t {
  DoesNotEqual = 0,
  Equals = 1,
  IsGreaterThan = 2,
  IsGreaterThanOrEqualTo = 3,
  IsLessThan = 4,
  IsLessThanOrEqualTo = 5,
  IsWithin = 6,
  IsNotWithin = 7,
  Intersects = 8,
  DoesNotIntersect = 9,
  Contains = 10,
  DoesNotContain = 11,
  ContainsExactly = 12,
};

// How a container combines its children: "All of" or "Any of".
enum class ContainerReduceOperator : std::int32_t {
  AllOf = 0,
  AnyOf = 1,
};

} // namespace tvx
