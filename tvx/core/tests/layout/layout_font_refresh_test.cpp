#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Stands for the platform: every font comes back one point larger, and the
// faces asked for are recorded in order.
struct GrowingFontResolver {
  std::vector<std::string> asked;
  tvx::FontResolver resolver() {
    // The function captures this, so the object must stay alive and in place for as long as the
    // resolver is used.
    return [this](const tvx::Font& font) {
      asked.emplace_back(font.face());
      tvx::Font resolved = font;
      // Fonts start at 8 points, so 9 means resolved once; a font passed through twice would show
      // 10.
      resolved.setPoints(font.points() + 1);
      return resolved;
    };
  }
};

tvx::Font face_font(const char* face) {
  return tvx::Font(face, 8, tvx::FontFamily::Swiss, tvx::FontWeight::Normal, tvx::FontStyle::Normal, false);
}

TEST(LayoutFontRefresh, EveryFontOfAGanttLayoutGoesThroughTheResolverInOrder) {
  tvx::GanttLayout gantt(tvx::generate_uuid(), "Gantt");
  gantt.row_font = face_font("Row");
  tvx::GanttColumns columns = gantt.columns();
  columns.font = face_font("Columns");
  // The columns are edited as a copy and take effect when they are set again; tiers and page
  // settings follow the same pattern.
  gantt.setColumns(columns);
  tvx::Timescaling::Tiers tiers = gantt.timescaling().tiers();
  tiers[0].font = face_font("Tier");
  gantt.timescaling().setTiers(tiers);
  tvx::LooseText text;
  text.date = boost::posix_time::ptime(boost::gregorian::date(2026, 1, 5));
  text.font = face_font("Loose");
  ASSERT_GE(gantt.timescaling().addLooseText(text), 0);
  tvx::PageSettings settings = gantt.pageSettings();
  settings.description_font = face_font("Page");
  gantt.setPageSettings(settings);
  // Taken after the setup, whose own changes must not count towards the increase checked at the
  // end.
  const std::int32_t revision = gantt.revision();

  GrowingFontResolver resolve;
  gantt.refreshFonts(resolve.resolver());
  // Guards the indexing below. The number is a lower bound, since the layout may ask for more
  // fonts than the five named here.
  ASSERT_GE(resolve.asked.size(), 5u);
  EXPECT_EQ(resolve.asked[0], "Row");
  EXPECT_EQ(resolve.asked[1], "Columns");
  EXPECT_EQ(resolve.asked[2], "Tier");
  EXPECT_EQ(resolve.asked.back(), "Page");
  // Searched for by name, because its place between the tiers and the page font is not fixed by
  // this test.
  EXPECT_NE(std::find(resolve.asked.begin(), resolve.asked.end(), "Loose"), resolve.asked.end());
  EXPECT_EQ(gantt.row_font.points(), 9);
  EXPECT_EQ(gantt.columns().font.points(), 9);
  EXPECT_EQ(gantt.timescaling().tiers()[0].font.points(), 9);
  EXPECT_EQ(gantt.timescaling().looseTexts().begin()->second.font.points(), 9);
  EXPECT_EQ(gantt.pageSettings().description_font.points(), 9);
  // Checks for an increase and not for a number of steps, so the test does not depend on how many
  // parts report a change.
  EXPECT_GT(gantt.revision(), revision);
}

TEST(LayoutFontRefresh, NodeDatesOfANetworkLayoutAndEveryLayoutOfAProject) {
  tvx::Project project;
  project.createStorepoint("Planned", true);
  auto network = std::make_unique<tvx::NetworkLayout>(tvx::generate_uuid(), "Network");
  tvx::NodeDateOptions options;
  options.shown = true;
  options.font = face_font("Start");
  network->setStartNodeDate("A10", options);
  // The same options object is reused with another face. The start date must keep its own copy, or
  // "Start" would not be the first face asked for.
  options.font = face_font("Finish");
  network->setFinishNodeDate("A20", options);
  // The project owns the layout from here on and the moved-from pointer is empty, so the later
  // checks go through the returned one.
  tvx::NetworkLayout* added = dynamic_cast<tvx::NetworkLayout*>(project.addLayout(std::move(network)));
  ASSERT_NE(added, nullptr);
  GrowingFontResolver resolve;
  project.refreshLayoutFonts(resolve.resolver());
  EXPECT_EQ(resolve.asked[0], "Start");
  EXPECT_EQ(resolve.asked[1], "Finish");
  EXPECT_EQ(added->getStartNodeDate("A10").font.points(), 9);
  EXPECT_EQ(added->getFinishNodeDate("A20").font.points(), 9);
  // No resolver changes nothing.
  added->refreshFonts(tvx::FontResolver());
  // Still 9: the fonts resolved before are kept and not enlarged again.
  EXPECT_EQ(added->getStartNodeDate("A10").font.points(), 9);
}

} // namespace
