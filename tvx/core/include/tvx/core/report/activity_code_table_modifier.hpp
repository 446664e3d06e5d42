#pragma once

#include <string>

namespace tvx {

class ReportTemplate;

// The report table of activity codes ("x-activity-code-table="): every value
// of every code of the storepoint and how many activities carry it.
class ActivityCodeTableModifier {
public:
  static std::string table(const std::string& optionString, const ReportTemplate& report);
};

} // namespace tvx
