#pragma once

// How "All of" and "Any of" combine the outcomes of their children, for the
// criteria tree and its compiled form alike, so that both evaluate the same
// children as far. `next` evaluates the next child and gives its outcome,
// or nothing past the last one.

#include "tvx/core/filter/criteria.hpp"

#include <optional>

namespace tvx {

// "All of": starts passing; each child's flag is and-ed in, and the first
// error ends the evaluation and is the result (a failure does not stop it).
template <class Next>
CriteriaResult reduce_all_of(Next&& next) {
  bool passed = true;
  while (std::optional<CriteriaResult> result = next()) {
    if (const bool* flag = std::get_if<bool>(&*result)) {
      passed = passed && *flag;
    } else {
      return *result;
    }
  }
  return passed;
}

// "Any of": the first passing child decides; errors are skipped while any
// child gives a flag; without one, "no error-free subcriteria" naming
// `owner`.
template <class Next>
CriteriaResult reduce_any_of(Next&& next, const Criteria* owner) {
  CriteriaResult accumulated = CriteriaError{"no error-free subcriteria", owner};
  while (std::optional<CriteriaResult> result = next()) {
    const bool* flag = std::get_if<bool>(&*result);
    if (flag == nullptr) {
      continue;
    }
    if (*flag) {
      return true;
    }
    accumulated = false;
  }
  return accumulated;
}

} // namespace tvx
