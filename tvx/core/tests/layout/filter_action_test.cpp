/*
 * Checks the texts that describe what an active filter does, and how active filters are pointed at
 * another set of filters. The description tests pass a caption function that turns a column tag
 * into a name. The relinking tests change a vector of ActiveFilter in place: an entry moves to the
 * filter with the same uuid, else to the one named "All", and is dropped if neither exists.
 * Entries hold plain pointers, so the filters must outlive them.
 */
#include "tvx/core/layout/filter_action.hpp"

#include "tvx/core/filter/filter.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

// The colours are left at their defaults because the descriptions depend on the tag alone.
HighlightCell cell(ActivityDataTarget target) {
  return HighlightCell{ColumnDataTag{ActivityDataTag{target}}, Color{}, Color{}};
}

// Knows two captions: any target other than CurrentStart reads "Finish". A tag of another kind
// makes std::get throw.
std::string caption(const ColumnDataTag& tag) {
  const auto target = std::get<ActivityDataTarget>(std::get<ActivityDataTag>(tag));
  return target == ActivityDataTarget::CurrentStart ? "Start" : "Finish";
}

TEST(FilterActionTest, Descriptions) {
  EXPECT_EQ(filter_display_mode_description(FilterVisibility{FilterSetOperator::Intersection}, caption),
            "Show only matching activities");
  EXPECT_EQ(filter_display_mode_description(FilterVisibility{FilterSetOperator::Union}, caption),
            "Show all matching activities from project");
  EXPECT_EQ(filter_display_mode_description(FilterVisibility{FilterSetOperator::Difference}, caption),
            "Hide matching activities");
  // A value that is none of the three operators above gives an empty text.
  EXPECT_EQ(filter_display_mode_description(FilterVisibility{static_cast<FilterSetOperator>(3)}, caption), "");
  EXPECT_EQ(filter_display_mode_description(HighlightRow{}, caption), "Highlight matching activities");
  EXPECT_EQ(filter_display_mode_description(
                HighlightCells{{cell(ActivityDataTarget::CurrentStart), cell(ActivityDataTarget::CurrentFinish)}},
                caption),
            "Highlight Start, Finish cells for matching activities");
  // One cell takes the singular "cell"; two or more are joined with a comma and take "cells".
  EXPECT_EQ(filter_display_mode_description(HighlightCells{{cell(ActivityDataTarget::CurrentStart)}}, caption),
            "Highlight Start cell for matching activities");
  // An empty list takes the plural and leaves two spaces where the names would stand.
  EXPECT_EQ(highlight_cells_description(HighlightCells{}, caption), "Highlight  cells for matching activities");
}

TEST(FilterActionTest, RelinkingFollowsTheUuids) {
  const Filter late("Late");
  const Filter open("Open");
  // Copying a Filter keeps its uuid, and that is what relinking matches on.
  const Filter lateCopy(late);
  const Filter openCopy(open);
  std::vector<ActiveFilter> active{{&late, HighlightRow{}}, {&open, FilterVisibility{}}};
  // Listed in the opposite order to the active entries, so matching by position would fail.
  const std::vector<const Filter*> copies{&openCopy, &lateCopy};
  relink_active_filters(active, copies);
  ASSERT_EQ(active.size(), 2u);
  EXPECT_EQ(active[0].filter, &lateCopy);
  EXPECT_EQ(active[1].filter, &openCopy);
  EXPECT_EQ(active[0].mode, FilterAction{HighlightRow{}});
}

TEST(FilterActionTest, EntriesWithoutCounterpartTakeAllOrGo) {
  testing::LogCapture capture;
  const Filter late("Late");
  const Filter gone("Gone");
  const Filter all("All");
  std::vector<ActiveFilter> active{{&gone, FilterVisibility{}}, {&late, FilterVisibility{}}};
  const std::vector<const Filter*> withAll{&late, &all};
  relink_active_filters(active, withAll);
  ASSERT_EQ(active.size(), 2u);
  EXPECT_EQ(active[0].filter, &all);
  EXPECT_EQ(active[1].filter, &late);

  // A fresh vector, as the first call has already turned the entry for gone into one for "All".
  std::vector<ActiveFilter> second{{&gone, FilterVisibility{}}, {&late, FilterVisibility{}}};
  const std::vector<const Filter*> withoutAll{&late};
  relink_active_filters(second, withoutAll);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].filter, &late);
  // One warning in total for both calls together.
  EXPECT_EQ(capture.texts(LogLevel::warning).size(), 1u);
}

} // namespace
} // namespace tvx
