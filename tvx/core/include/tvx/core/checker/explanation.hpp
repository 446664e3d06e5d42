#pragma once

#include "tvx/core/checker/explanation_type.hpp"

#include <string>

namespace tvx {

// A user's explanation that excuses an activity from one schedule-checker
// rule. inUse tells whether the last check relied on it: false when made or
// read from a file.
struct Explanation {
  std::string text;
  ExplanationType type = ExplanationType::NoExplanation;
  bool inUse = false;

  void resetInUse() { inUse = false; }

  friend bool operator==(const Explanation&, const Explanation&) = default;
};

} // namespace tvx
