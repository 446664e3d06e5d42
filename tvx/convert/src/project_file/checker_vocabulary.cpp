/*
 * Tells whether a set of checker results counts as a pass: each attribute in the shared table must
 * be Passed or Explained, and any other result fails it.
 */
#include "tvx/convert/project_file/checker_vocabulary.hpp"

#include <algorithm>

namespace tvx {

bool checker_all_passed(const CPMCheckerResults& results) {
  return std::all_of(checker_result_attributes.begin(), checker_result_attributes.end(),
                     [&results](const CheckerResultAttribute& attribute) {
                       const CheckResult result = results.*attribute.member;
                       return result == CheckResult::Passed || result == CheckResult::Explained;
                     });
}

} // namespace tvx
