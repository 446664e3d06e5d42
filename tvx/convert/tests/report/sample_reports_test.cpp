// The program's own report templates expand over every sample XER project.

#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/report/report_template.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/test_data.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tvx {
namespace {

std::filesystem::path shipped_reports_folder() { return testing::source_folder() / "resources" / "reports"; }

// Every template is expanded over every project in two settings, and the HTML is checked for signs
// of a complete report.
TEST(SampleReports, EveryShippedTemplateExpandsOverEverySampleXer) {
  TVX_REQUIRE_TEST_DATA();
  std::vector<std::filesystem::path> templates;
  for (const auto& entry : std::filesystem::directory_iterator(shipped_reports_folder())) {
    if (entry.path().extension() == ".tpl") {
      // Only the file name is kept, because ReportTemplate takes the folder separately.
      templates.push_back(entry.path().filename());
    }
  }
  // With no templates the loops below would check nothing and the test would pass.
  ASSERT_FALSE(templates.empty());
  for (const auto& path : testing::test_data_files("xer", ".xer")) {
    SCOPED_TRACE(path.filename().string());
    testing::LogCapture quiet;
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::istringstream stream(bytes.str());
    // The chooser accepts default options whatever projects the file lists, and progress is
    // ignored.
    const std::unique_ptr<Project> project = import_xer(
        stream, [](const XerProjectList&) -> XerImportChoice { return XerImportOptions{}; },
        [](double, std::string_view) {});
    ASSERT_NE(project, nullptr);
    // Must hold before front() is called, which is undefined on an empty container.
    ASSERT_FALSE(project->layouts().empty());
    Layout& layout = *project->layouts().front();
    for (const auto& name : templates) {
      ReportTemplate report(shipped_reports_folder(), name, *project, layout);
      EXPECT_FALSE(report.title().empty()) << name;
      // Both switches change together, so two of their four combinations are covered, and the same
      // report object is expanded twice.
      for (const bool organize : {false, true}) {
        report.setOrganizeByCodes(organize);
        report.setFilterByCurrentFilters(organize);
        const std::string html = report.expand();
        EXPECT_EQ(html.find("could not be loaded"), std::string::npos) << name;
        EXPECT_NE(html.find("<table"), std::string::npos) << name;
        EXPECT_NE(html.find("</html>"), std::string::npos) << name;
      }
    }
  }
}

} // namespace
} // namespace tvx
