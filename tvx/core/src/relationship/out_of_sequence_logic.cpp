/*
 * Maps the out-of-sequence logic to a display name and to a lower-case token, through switches
 * without a default, so that a value outside the enumeration ends in an empty view.
 */
#include "tvx/core/relationship/out_of_sequence_logic.hpp"

namespace tvx {

std::string_view out_of_sequence_logic_name(OutOfSequenceLogic logic) {
  switch (logic) {
  case OutOfSequenceLogic::RetainedLogic:
    return "Retained Logic";
  case OutOfSequenceLogic::ProgressOverride:
    return "Progress Override";
  }
  return {};
}

std::string_view out_of_sequence_logic_token(OutOfSequenceLogic logic) {
  switch (logic) {
  case OutOfSequenceLogic::RetainedLogic:
    return "retained_logic";
  case OutOfSequenceLogic::ProgressOverride:
    return "progress_override";
  }
  return {};
}

} // namespace tvx
