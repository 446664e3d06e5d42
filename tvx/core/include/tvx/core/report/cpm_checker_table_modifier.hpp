#pragma once

#include "tvx/core/checker/check_result.hpp"
#include "tvx/core/checker/cpm_checker.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace tvx {

class Project;
class ReportTemplate;
class Storepoint;

// The report table of the last schedule check ("x-cpm-checker-table="): each
// rule's threshold and result, then the explanations by rule.
class CPMCheckerTableModifier {
public:
  static std::string table(const std::string& optionString, const ReportTemplate& report);

  // "<b>{title} - {ID} ({In Use|Not in Use})</b><br>" and the text of each
  // explanation; one whose activity is gone is logged and skipped.
  static void print_explanations(std::string& output, std::string_view title,
                                 const std::vector<std::pair<boost::uuids::uuid, Explanation>>& explanations,
                                 const Storepoint& storepoint);
};

// "Unknown" when the project's checker never ran; otherwise "Failed",
// "Passed", "Passed with Explanations" (any other value "Unknown").
std::string cpm_check_result_text(const Project& project, CheckResult result);

} // namespace tvx
