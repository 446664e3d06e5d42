#pragma once

#include <cstdint>
#include <string_view>

namespace tvx {

// A storepoint's option for progress reported out of sequence.
enum class OutOfSequenceLogic : std::uint8_t {
  // Relationships of out-of-sequence activities stay in force until the
  // predecessor finishes.
  RetainedLogic = 0,
  // Relationships of out-of-sequence activities are ignored once the
  // constrained end has progressed.
  ProgressOverride = 1,
};

// "Retained Logic", "Progress Override"; empty for any other value.
std::string_view out_of_sequence_logic_name(OutOfSequenceLogic logic);

// The stored forms "retained_logic", "progress_override"; empty for any
// other value.
std::string_view out_of_sequence_logic_token(OutOfSequenceLogic logic);

} // namespace tvx
