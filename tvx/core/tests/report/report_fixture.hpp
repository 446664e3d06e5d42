#pragma once

// The activity data project with a reports folder: templates written into a
// temporary folder and expanded against the fixture's layout.

#include "tvx/core/report/report_template.hpp"

#include "../activity_data/activity_data_fixture.hpp"

#include "tvx/testing/temporary_folder.hpp"

#include <fstream>
#include <string>

namespace tvx::testing {

class ReportFixture : public ActivityDataFixture {
public:
  // Writes the template under the name and makes its ReportTemplate.
  ReportTemplate report(const std::string& text, const std::string& name = "report.tpl") {
    std::ofstream(folder / name, std::ios::binary) << text;
    return ReportTemplate(folder.path(), name, project, layout);
  }
  std::string expand(const std::string& text, bool organize = false, bool filtered = false) {
    ReportTemplate made = report(text);
    made.setOrganizeByCodes(organize);
    made.setFilterByCurrentFilters(filtered);
    return made.expand();
  }

  TemporaryFolder folder;
};

// The opening rows every table starts with: the table tag, the heading cells
// and the black separator across `width` cells.
inline std::string report_table_head(const std::string& headings, std::size_t width) {
  return "<table width=\"100%\" border=\"0\" cellspacing=\"2\" cellpadding=\"1\">\n<tr>" + headings +
         "</tr>\n<tr><td colspan=\"" + std::to_string(width) + "\" bgcolor=\"#000000\"></td></tr>\n";
}

} // namespace tvx::testing
