/*
 * Checks the texts of the status fields, first through the functions that format plain values,
 * then through a real project and layout. group_digits, visible_activities_status and sort_status
 * take ready inputs; status_texts_for and status_text_for work from a layout, a chart kind and a
 * visible count that the caller supplies. The total comes from the project's data, and the
 * fixture's single activity makes it 1.
 */
#include "tvx/app/view/status_texts.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"

#include <gtest/gtest.h>

namespace {

using tvx::app::VisibleActivitiesInputs;

TEST(StatusTexts, DigitsAreGroupedByThreesWithCommas) {
  EXPECT_EQ(tvx::app::group_digits(0), "0");
  EXPECT_EQ(tvx::app::group_digits(999), "999");
  // Groups are cut from the right, so the first may hold fewer than three digits: 1 and 234.
  EXPECT_EQ(tvx::app::group_digits(1234), "1,234");
  EXPECT_EQ(tvx::app::group_digits(100000), "100,000");
  EXPECT_EQ(tvx::app::group_digits(1234567), "1,234,567");
}

TEST(StatusTexts, VisibleActivitiesNameTheFiltersAndFollowTheTotalsNoun) {
  struct Case {
    VisibleActivitiesInputs inputs;
    const char* text;
  };
  // The inputs are the visible count, the total, the filters, the hide-completed and only-critical
  // switches, and the quick filters; names are joined in that order. The noun agrees with the
  // total: 0 of 1 says activity, 0 of 0 says activities. With no name to list, the brackets are
  // left out.
  const Case cases[] = {
      {{1234, 5678, {}, false, false, {}}, "1,234 of 5,678 activities visible"},
      {{1, 1, {}, false, false, {}}, "1 of 1 activity visible"},
      {{0, 0, {}, false, false, {}}, "0 of 0 activities visible"},
      {{0, 1, {}, false, true, {}}, "0 of 1 activity visible (filtered by Only Critical)"},
      {{2, 9, {"F"}, true, false, {}}, "2 of 9 activities visible (filtered by F, Hide Completed)"},
      {{2, 9, {"F", "G"}, true, true, {"Q"}},
       "2 of 9 activities visible (filtered by F, G, Hide Completed, Only Critical, Q (Quick Filter))"},
      {{2, 9, {}, false, false, {"Q"}}, "2 of 9 activities visible (filtered by Q (Quick Filter))"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tvx::app::visible_activities_status(c.inputs), c.text);
  }
}

TEST(StatusTexts, SortOrderNamesTheKeysOrID) {
  EXPECT_EQ(tvx::app::sort_status({}), "Sorted by ID");
  EXPECT_EQ(tvx::app::sort_status({"Start", "Total Float"}), "Sorted by Start, Total Float");
}

class StatusTextsOfALayout : public ::testing::Test {
protected:
  void SetUp() override {
    project.addDefaultFilters();
    storepoint = project.createStorepoint("Planned", true);
    storepoint->createActivity(tvx::Activity("A1", storepoint));
    project.addDefaultLayoutIfNecessary();
    // The cast gives null for a layout of another type; the assertion then fails the set-up and
    // the test body is skipped.
    layout = dynamic_cast<tvx::GanttLayout*>(project.layouts().front().get());
    ASSERT_NE(layout, nullptr);
  }
  tvx::Project project;
  tvx::Storepoint* storepoint = nullptr;
  tvx::GanttLayout* layout = nullptr;
};

TEST_F(StatusTextsOfALayout, FillsTheSixFieldsForEachKindOfWindow) {
  const tvx::app::StatusTexts gantt = tvx::app::status_texts_for(*layout, tvx::app::ChartKind::Gantt, 1);
  EXPECT_EQ(gantt[0], "1 of 1 activity visible");
  EXPECT_TRUE(gantt[1].starts_with("Sorted by ")) << gantt[1];
  EXPECT_EQ(gantt[2], "Gantt");
  EXPECT_EQ(gantt[3], "Planned");
  EXPECT_TRUE(gantt[4].starts_with("Data Date: ")) << gantt[4];
  EXPECT_TRUE(gantt[5].starts_with("Project Finish: ")) << gantt[5];
  const tvx::app::StatusTexts network = tvx::app::status_texts_for(*layout, tvx::app::ChartKind::Network, 1);
  EXPECT_EQ(network[0], "1 of 1 activity visible");
  // A network keeps the count but gives no sort order.
  EXPECT_EQ(network[1], "");
  const tvx::app::StatusTexts other = tvx::app::status_texts_for(*layout, tvx::app::ChartKind::None, 1);
  EXPECT_EQ(other[0], "");
  EXPECT_EQ(other[1], "");
  // Stays "Gantt" although the chart kind is None, so it does not follow the kind of window.
  EXPECT_EQ(other[2], "Gantt");
}

TEST_F(StatusTextsOfALayout, TheSortOrderNamesThePrimaryKeyFirst) {
  // Stored least significant first: the rows are ordered by Total Float,
  // then by ID, and the Sort dialog lists Total Float as "Primarily by".
  layout->setSortColumns({tvx::SortColumn{tvx::ActivityDataTag{tvx::ActivityDataTarget::Id}, 0},
                          tvx::SortColumn{tvx::ActivityDataTag{tvx::ActivityDataTarget::TotalFloat}, 0}});
  const std::string text = tvx::app::status_texts_for(*layout, tvx::app::ChartKind::Gantt, 1)[1];
  // The comma after the name shows that a further key follows the primary one.
  EXPECT_TRUE(text.starts_with("Sorted by Total Float, ")) << text;
}

TEST_F(StatusTextsOfALayout, AHighlightingQuickFilterIsNotNamed) {
  // Both filters are on the layout, but only the one added with FilterVisibility is named.
  layout->addQuickFilter(tvx::Filter("Marked"), tvx::HighlightRow{});
  layout->addQuickFilter(tvx::Filter("Shown"), tvx::FilterVisibility{});
  layout->setShowOnlyCritical(true);
  // The 0 is passed in as the visible count, while the total of 1 is the storepoint's one
  // activity.
  EXPECT_EQ(tvx::app::status_text_for(tvx::app::VisibleActivitiesField, *layout, tvx::app::ChartKind::Gantt, 0),
            "0 of 1 activity visible (filtered by Only Critical, Shown (Quick Filter))");
}

} // namespace
