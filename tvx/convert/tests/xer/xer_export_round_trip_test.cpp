// Export, then import with the XER importer: what XER carries comes back.

#include "tvx/convert/xer/xer_export.hpp"
#include "tvx/convert/xer/xer_import.hpp"

#include "xer_export_fixture.hpp"
#include "xer_round_trip_comparison.hpp"

#include "tvx/core/schedule/schedule_cpm.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/test_data.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tvx {
namespace {

std::unique_ptr<Project> import_round_trip_text(const std::string& text) {
  std::istringstream in(text, std::ios::binary);
  return import_xer(
      in,
      [](const XerProjectList&) -> XerImportChoice {
        return XerImportOptions{0, XerMultipleProjectAction::None};
      },
      [](double, std::string_view) {});
}

GanttLayout& round_trip_layout(Project& project) {
  auto* layout = dynamic_cast<GanttLayout*>(project.layouts().front().get());
  EXPECT_NE(layout, nullptr);
  return *layout;
}

std::string export_round_trip_text(Project& project, GanttLayout& layout, const XerExportOptions& options) {
  std::ostringstream out(std::ios::binary);
  EXPECT_TRUE(export_xer(project, layout, out, options));
  return out.str();
}

TEST(XerExportRoundTrip, HandBuiltProjectComesBack) {
  testing::ScopedFixedClock clock(boost::gregorian::date(2024, 3, 5));
  testing::XerExportProject fixture;
  fixture.options.costAccounts = 1;
  const std::unique_ptr<Project> back = import_round_trip_text(fixture.exported());
  ASSERT_TRUE(back);
  ASSERT_EQ(back->storepoints().size(), 1u);
  const testing::RoundTripDifferences differences =
      testing::compare_round_trip(*fixture.storepoint, *back, *back->storepoints().front(), "Golden Project");
  // An activity without a value at a WBS level sits in a node with an empty
  // name, which comes back as the value " ".
  EXPECT_EQ(differences.items,
            (std::vector<std::string>{"activity wbs codes: A1040 [WBS Level 1=Golden Project] came back as "
                                      "[WBS Level 1=Golden Project, WBS Level 2= , WBS Level 3= ]"}));
}

TEST(XerExportRoundTrip, HostileTextStaysReadable) {
  testing::XerExportProject fixture;
  fixture.survey->setDescription("two\r\nlines\tand \"quotes\" \xF0\x9F\x98\x80 " + std::string(10000, 'x'));
  fixture.foundations->setDescription("%T\tTASK");
  const auto [value, code] = fixture.storepoint->codeValueByNamesOrNew("Empty value", "");
  fixture.storepoint->assignCode(fixture.mobilise->getUuid(), code, value);
  fixture.storepoint->resources().addResource(std::make_shared<Resource>(
      "Odd", static_cast<ResourceType>(7), "Hours", 8.0, BaseUnit::Days, 1, currency_t{0}, currency_t{0}));
  fixture.survey->setLateDates(make_date_period(testing::at(9999, 12, 1), testing::at(9999, 12, 31)));
  testing::LogCapture log;
  const std::string text = fixture.exported();
  const std::unique_ptr<Project> back = import_round_trip_text(text);
  ASSERT_TRUE(back);
  const Storepoint& storepoint = *back->storepoints().front();
  EXPECT_EQ(storepoint.activityCount(), fixture.storepoint->activityCount());
  const Activity* survey = storepoint.findActivityById("A1000");
  ASSERT_NE(survey, nullptr);
  // The doubled quotes read as one again.
  EXPECT_EQ(survey->getDescription().substr(0, 28), "two  lines and \"quotes\" ? xx");
  // Cut to 120 bytes before its quotes were doubled.
  EXPECT_EQ(survey->getDescription().size(), 120u);
  EXPECT_TRUE(survey->lateStart().is_special());
  EXPECT_EQ(storepoint.findActivityById("A1010")->getDescription(), "%T TASK");
  EXPECT_TRUE(storepoint.resources().getResourceByName("Odd", true));
}

// Every sample imported, exported and imported again, as the first import
// left it and scheduled again: every date, duration, float, relationship
// type and activity type comes back (but the float a schedule gives a
// finished activity, which XER does not carry).
TEST(XerExportRoundTrip, EverySampleFileComesBack) {
  TVX_REQUIRE_TEST_DATA();
  for (const bool scheduled : {false, true}) {
    for (const auto& path : testing::test_data_files("xer", ".xer")) {
      SCOPED_TRACE(path.filename().string() + (scheduled ? ", scheduled" : ""));
      std::ifstream in(path, std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      std::unique_ptr<Project> first = import_round_trip_text(bytes.str());
      ASSERT_TRUE(first);
      Storepoint& before = *round_trip_layout(*first).getStorepoint();
      if (scheduled) {
        schedule_cpm(before, before.getDataDate());
      }
      XerExportOptions options;
      options.projectName = first->title();
      options.shortName = "RT";
      const std::string text = export_round_trip_text(*first, round_trip_layout(*first), options);
      const std::unique_ptr<Project> second = import_round_trip_text(text);
      ASSERT_TRUE(second);
      const testing::RoundTripDifferences differences =
          testing::compare_round_trip(before, *second, *second->storepoints().front(), options.projectName, !scheduled);
      EXPECT_EQ(differences.items, std::vector<std::string>());
    }
  }
}

} // namespace
} // namespace tvx
