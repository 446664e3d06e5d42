#pragma once

#include <cstdint>

namespace tvx {

// The kind of an activity's date constraint. The numbers are stored and
// exchanged everywhere, so they are fixed.
enum class ConstraintType : std::int32_t {
  AsSoonAsPossible = 0,
  AsLateAsPossible = 1,
  FinishNoEarlier = 2,
  FinishNoLater = 3,
  MustStartOn = 4,
  MustFinishOn = 5,
  StartNoEarlier = 6,
  StartNoLater = 7,
};

inline constexpr int constraint_type_count = 8;

} // namespace tvx
