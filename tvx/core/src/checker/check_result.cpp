/*
 * Converts a CheckResult to its word and back, so that text matching neither "Passed" nor
 * "Explained" exactly, including case, and values outside the enum both end as Failed.
 */
#include "tvx/core/checker/check_result.hpp"

namespace tvx {

std::string check_result_to_string(CheckResult result) {
  switch (result) {
  case CheckResult::Explained:
    return "Explained";
  case CheckResult::Passed:
    return "Passed";
  case CheckResult::Failed:
    break;
  }
  return "Failed";
}

CheckResult check_result_from_string(std::string_view text) {
  if (text == "Passed") {
    return CheckResult::Passed;
  }
  if (text == "Explained") {
    return CheckResult::Explained;
  }
  return CheckResult::Failed;
}

} // namespace tvx
