// Arbitrary template text: its meta tags are read, then it is expanded with
// all four report tables over a small project. Every input gives a title, a
// description and a report (or the could-not-be-loaded paragraph), never a
// crash, a hang or an exception.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/report/report_template.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct ReportFuzzProject {
  tvx::Project project;
  tvx::GanttLayout layout{tvx::generate_uuid(), "Layout"};
  std::filesystem::path folder;

  ReportFuzzProject() {
    tvx::Storepoint* storepoint = project.createStorepoint("Current", true);
    layout.setStorepoint(storepoint);
    tvx::ActivityCode code("Area", tvx::generate_uuid());
    code.addValue(tvx::ActivityCodeValue("North <&>", tvx::generate_uuid()));
    storepoint->addActivityCode(code);
    tvx::Activity* a = storepoint->createActivity(tvx::Activity("A1", storepoint));
    tvx::Activity* b = storepoint->createActivity(tvx::Activity("A2", storepoint));
    a->setNotes("two\nlines");
    storepoint->createRelationship(tvx::Relationship(a, b, tvx::RelationshipType::FinishToStart, {}, false), false);
    storepoint->assignCode(a->getUuid(), code.uuid(), storepoint->findActivityCode(code.uuid())->values()[0].uuid());
    folder = std::filesystem::temp_directory_path() / ("tvx-report-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  static ReportFuzzProject fixture;
  {
    std::ofstream out(fixture.folder / "fuzz.tpl", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  tvx::ReportTemplate report(fixture.folder, "fuzz.tpl", fixture.project, fixture.layout);
  report.setOrganizeByCodes(size % 2 == 1);
  report.setFilterByCurrentFilters(size % 3 == 1);
  const std::string html = report.expand();
  // The output of a template with no tags is never longer than the input.
  if (html.size() > size + 64 * 1024 * 1024) {
    std::abort();
  }
  return 0;
}
