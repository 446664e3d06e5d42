#pragma once

// The values a report template's variables expand to.

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <string>
#include <utility>
#include <vector>

namespace tvx {

class Layout;
class Project;
class Storepoint;

// One variable and its text, HTML-escaped (the title and calendar name are
// the user's, often from imported files).
using ReportDictionaryEntry = std::pair<std::string, std::string>;

// The 26 variables ("project_title" to "cost_total") in their fixed order,
// computed from the project and storepoint as they stand; dates in the
// layout's date format, "run_date" from `today`.
std::vector<ReportDictionaryEntry> report_dictionary_entries(const Project& project, const Layout& layout,
                                                             const Storepoint& storepoint,
                                                             boost::gregorian::date today);

} // namespace tvx
