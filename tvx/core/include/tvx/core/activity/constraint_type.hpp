#pragma once

#include <cstdint>
#include <string_view>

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

// "as_soon_as_possible", "as_late_as_possible", "finish_no_earlier",
// "finish_no_later", "must_start_on", "must_finish_on", "start_no_earlier",
// "start_no_later" for 0 to 7; empty for any other value.
std::string_view constraint_type_token(ConstraintType type);

// "As Soon As Possible", "As Late As Possible", "Finish No Earlier",
// "Finish No Later", "Must Start On", "Must Finish On", "Start No Earlier",
// "Start No Later" for 0 to 7; empty for any other value.
std::string_view constraint_type_name(ConstraintType type);

} // namespace tvx
