/*
 * Checks how a Gantt print job turns the chart and its page settings into a grid of numbered
 * pages, and what it leaves out when the settings cannot be met. A test changes the settings,
 * makes a job, calls prepare and only then asks for pages, since the grid is worked out there.
 * Pages are printed with a null context, so the checks rest on return values, page layouts and log
 * records, not on drawn output. Jobs of one test share the fixture's image cache, so its count
 * runs on from one job to the next.
 */
#include "tvx/app/printing/diagram_print_job.hpp"

#include "printing/printing_text_service.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/page_settings.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/image/image.hpp"
#include "tvx/testing/log_capture.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace tvx::app {
namespace {

// Images of the size their test says, counted.
class SizedImageCache final : public render::ImageCache {
public:
  // Has this size whatever the bytes hold, so three arbitrary bytes can pass for a logo.
  class SizedImage final : public render::Image {
  public:
    int width() const override { return 64; }
    int height() const override { return 32; }
  };
  SizedImageCache() : render::ImageCache(nullptr) {}
  render::Image* getOrCreate(const render::ImageHandle&) override {
    // Counted on each request, also through getOrCreateCustomized, so a logo refused before
    // decoding leaves the count at 0.
    ++decoded;
    // The cache keeps ownership; every handle gets the same image.
    return &image;
  }
  render::Image* getOrCreateCustomized(const render::ImageHandle& handle, double, double) override {
    return getOrCreate(handle);
  }
  SizedImage image;
  int decoded = 0;
};

// A Gantt chart of 40 one-row activities (no bars, no columns), printed
// without a cairo context.
class DiagramPrintJobTest : public ::testing::Test {
protected:
  DiagramPrintJobTest() : layout(generate_uuid(), "Gantt") {
    storepoint = project.createStorepoint("Current", true);
    const boost::posix_time::ptime start(boost::gregorian::date(2024, 1, 1));
    storepoint->setStartDate(start);
    storepoint->setFinishDate(start + boost::gregorian::days(30));
    storepoint->setDataDate(start);
    layout.setStorepoint(storepoint);
    layout.timescaling().setBars({});
    for (int i = 0; i < 40; ++i) {
      Activity activity(fmt::format("A{}", i), storepoint);
      activity.setCurrentDates(make_date_period(start, start + boost::gregorian::days(2)));
      // The group needs the stored activity that createActivity returns, because the local one has
      // been moved from.
      Activity* created = storepoint->createActivity(std::move(activity));
      root.activities.push_back(GroupedActivity{created, DataContext{created, &project, storepoint, &layout}});
    }
  }

  // The chart state points into the fixture, so a job must not outlive it. The job owns its text
  // service but only borrows the image cache.
  std::unique_ptr<GanttPrintJob> job(bool graphs = false) {
    GanttChartState chart;
    chart.layout = &layout;
    chart.groups = &root;
    chart.timescaleHeight = 40.0;
    chart.columnsWidth = 200.0;
    chart.graphsShown = graphs;
    return std::make_unique<GanttPrintJob>(chart, project, "", &images,
                                           std::make_unique<testing::PrintingTextService>());
  }

  // Changes a copy and stores it back, so fields set by an earlier call in the same test are kept.
  void settings(const std::function<void(PageSettings&)>& change) {
    PageSettings page = layout.pageSettings();
    change(page);
    layout.setPageSettings(page);
  }

  // Declared before the layout and the groups, which refer to its storepoint and activities, so it
  // is destroyed after them.
  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout layout;
  GroupNode root;
  SizedImageCache images;
};

TEST_F(DiagramPrintJobTest, TheGridFollowsTheSlicesTheGraphPageAndFitPages) {
  // Two pages across double the grid. With three slices, for example, there are four pages down,
  // the graph page being the fourth, and eight in all.
  settings([](PageSettings& page) { page.fit_pages = 2; });
  auto printed = job(true);
  ASSERT_TRUE(printed->prepare(PrintPageGeometry{}, nullptr));
  const auto slices = static_cast<std::int64_t>(printed->slices().size());
  ASSERT_GE(slices, 1);
  EXPECT_EQ(printed->pagesDown(), slices + 1);
  EXPECT_EQ(printed->pageCount(), (slices + 1) * 2);
  EXPECT_TRUE(printed->isGraphPage(slices + 1));
  EXPECT_TRUE(printed->isDiagramPage(1));
  // Pages are numbered from 1, so the last number prints while 0 and one past the end are refused.
  EXPECT_TRUE(printed->printPage(printed->pageCount(), nullptr, 1.0));
  EXPECT_FALSE(printed->printPage(printed->pageCount() + 1, nullptr, 1.0));
  EXPECT_FALSE(printed->printPage(0, nullptr, 1.0));
  // The second column of pages has no side regions.
  EXPECT_TRUE(printed->pageLayoutFor(1).side.has_value());
  // Numbers run down the first column before the second, so pagesDown() + 1 is the top page of the
  // second column.
  EXPECT_FALSE(printed->pageLayoutFor(printed->pagesDown() + 1).side.has_value());
}

TEST_F(DiagramPrintJobTest, SettingsOutsideTheDialogsRangesAreClamped) {
  // Both values are stored as they are and corrected by the job. A zoom of 0 must not get through,
  // because the printable area is the page size divided by the zoom.
  settings([](PageSettings& page) {
    page.fit_pages = -4;
    page.user_scale = 0;
  });
  auto printed = job();
  ASSERT_TRUE(printed->prepare(PrintPageGeometry{}, nullptr));
  EXPECT_EQ(printed->pagesAcross(), 1);
  EXPECT_DOUBLE_EQ(printed->zoom(), 0.1);
}

TEST_F(DiagramPrintJobTest, APageTooSmallForTheLayoutGivesNoPages) {
  // A large scale leaves less room for the layout. At a zoom of 5, for example, a page 60 mm wide
  // has about 45.4 units, less than its two margins of 23.7 each.
  settings([](PageSettings& page) { page.user_scale = 500; });
  tvx::testing::LogCapture log;
  auto printed = job();
  PrintPageGeometry tiny;
  tiny.pageWidthMm = 60.0;
  tiny.pageHeightMm = 40.0;
  EXPECT_FALSE(printed->prepare(tiny, nullptr));
  // A failed prepare leaves a job that can still be asked, with no pages in it.
  EXPECT_EQ(printed->pageCount(), 0);
  EXPECT_FALSE(printed->hasPage(1));
  EXPECT_TRUE(log.contains(LogLevel::error, "page too small for the chart layout"));
}

TEST_F(DiagramPrintJobTest, WithoutAPrintedTimeRangePagesShowFramesAndFootersOnly) {
  settings([](PageSettings& page) {
    page.range_start = PrintRangeAnchor::Custom;
    page.range_finish = PrintRangeAnchor::Custom;
    // A custom range without a start date gives nothing to draw along the time axis, yet prepare
    // still succeeds.
    page.custom_start = boost::posix_time::ptime(boost::posix_time::not_a_date_time);
    page.buffer = 0;
  });
  tvx::testing::LogCapture log;
  auto printed = job();
  ASSERT_TRUE(printed->prepare(PrintPageGeometry{}, nullptr));
  // Every page is printed to show that the warning comes once for the job and not once a page.
  for (std::int64_t page = 1; page <= printed->pageCount(); ++page) {
    EXPECT_TRUE(printed->printPage(page, nullptr, 1.0));
  }
  const auto warnings = log.texts(LogLevel::warning);
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& text) { return text.find("printed time range") != std::string::npos; }),
            1);
}

TEST_F(DiagramPrintJobTest, OversizedLogosAreSkipped) {
  // The data ends soon after the size, so there is no picture to decode; the logo has to be
  // refused on these bytes alone.
  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                0,    0,   0x23, 0x28, 0,    0,    0x10, 0}; // 9000 × 4096
  settings([&](PageSettings& page) {
    page.first_logo_path = "huge.png";
    page.first_logo_image = png;
    page.second_logo_path = "big.bin";
    // One byte more than 32 MiB, that is 33,554,433 bytes.
    page.second_logo_image = std::vector<std::uint8_t>(32U * 1024U * 1024U + 1U, 0);
  });
  tvx::testing::LogCapture log;
  auto printed = job();
  ASSERT_TRUE(printed->prepare(PrintPageGeometry{}, nullptr));
  // Neither logo reached the image cache, and each left one warning.
  EXPECT_EQ(images.decoded, 0);
  EXPECT_EQ(log.texts(LogLevel::warning).size(), 2U);
  for (const FooterItem& item : printed->pageLayoutFor(1).footers.at(0).items) {
    EXPECT_FALSE(std::holds_alternative<LogoItem>(item));
  }

  // Only the second logo is replaced. The first is still too large, so one decoding and one logo
  // item are expected.
  settings([](PageSettings& page) { page.second_logo_image = std::vector<std::uint8_t>{1, 2, 3}; });
  auto withLogo = job();
  ASSERT_TRUE(withLogo->prepare(PrintPageGeometry{}, nullptr));
  EXPECT_EQ(images.decoded, 1);
  const auto& items = withLogo->pageLayoutFor(1).footers.at(0).items;
  EXPECT_EQ(std::count_if(items.begin(), items.end(),
                          [](const FooterItem& item) { return std::holds_alternative<LogoItem>(item); }),
            1);
}

TEST(PrintablePageArea, MarginsAreMillimetresPlusOneUnitAndThePageShrinksWithTheZoom) {
  const rect_di area = printable_area(PrintPageGeometry{}, 2.0);
  // 6 mm at 96 units to the inch are 22.68, plus 1 makes 23.68. The margin is not divided by the
  // zoom but the page is: 297 mm are 1122.52 units, halved 561.26, less two margins 513.91. The
  // height comes to 349.50 in the same way.
  const double margin = 6.0 * 96.0 / 25.4 + 1.0;
  EXPECT_DOUBLE_EQ(area.x, margin);
  EXPECT_DOUBLE_EQ(area.y, margin);
  EXPECT_DOUBLE_EQ(area.width, 297.0 * 96.0 / 25.4 / 2.0 - 2.0 * margin);
  EXPECT_DOUBLE_EQ(area.height, 210.0 * 96.0 / 25.4 / 2.0 - 2.0 * margin);
}

} // namespace
} // namespace tvx::app
