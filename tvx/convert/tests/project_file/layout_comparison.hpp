/*
 * Checks that a layout read back from a file equals the one that was written. Side a is the layout
 * as it was in memory and side b the one read back, so colours of a go through stored() first
 * while b is taken as it is; swapping the arguments would break the colour checks.
 * expect_same_layouts pairs the layouts of two projects by position and picks the Gantt or the
 * network check, and both of those start with expect_same_base. A failed ASSERT leaves just the
 * helper it stands in, and the caller goes on with its next check.
 */
#pragma once

// Field-by-field comparison of layouts for the reader's round-trip tests.

#include "tvx/core/filter/criteria.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/values/color.hpp"

#include <gtest/gtest.h>

namespace tvx::testing {

// Files keep colours in 8 bits a channel: what a colour reads back as.
inline Color stored(const Color& color) { return color_from_str(color_to_str(color)).value_or(Color{}); }

// A channel of 0.5 is 127.5 on a scale of 255 and falls between two 8-bit steps, so a plain
// comparison with the read-back colour could fail without any reader error. This overload and
// those below take their argument by value, so the layout under test keeps its exact colours.
inline GanttColumns stored(GanttColumns columns) {
  columns.background_color = stored(columns.background_color);
  columns.font_color = stored(columns.font_color);
  return columns;
}

inline std::vector<Comparison> stored(std::vector<Comparison> comparisons) {
  for (Comparison& comparison : comparisons) {
    comparison.color = stored(comparison.color);
  }
  return comparisons;
}

inline std::vector<CodeOption> stored(std::vector<CodeOption> options) {
  for (CodeOption& option : options) {
    option.color = stored(option.color);
    option.font_color = stored(option.font_color);
  }
  return options;
}

// The action is a variant, and get_if gives a pointer into the local copy, so the colours are
// changed in place. An action that is neither of the two highlight kinds comes back as it was.
inline FilterAction stored(FilterAction action) {
  if (auto* row = std::get_if<HighlightRow>(&action)) {
    row->foreground = stored(row->foreground);
    row->background = stored(row->background);
  } else if (auto* cells = std::get_if<HighlightCells>(&action)) {
    for (HighlightCell& cell : cells->cells) {
      cell.foreground = stored(cell.foreground);
      cell.background = stored(cell.background);
    }
  }
  return action;
}

inline NetworkLayout::NodeDateMap stored(NetworkLayout::NodeDateMap dates) {
  for (auto& entry : dates) {
    entry.second.foreground_color = stored(entry.second.foreground_color);
  }
  return dates;
}

inline PageSettings stored(PageSettings settings) {
  settings.description_color = stored(settings.description_color);
  return settings;
}

// The storepoint, the baseline and the active filters are compared by uuid, not by address, since
// the two layouts may belong to different projects with objects of their own.
inline void expect_same_base(const Layout& a, const Layout& b) {
  EXPECT_EQ(a.getName(), b.getName());
  EXPECT_EQ(a.getUuid(), b.getUuid());
  ASSERT_TRUE(a.getStorepoint() && b.getStorepoint());
  EXPECT_EQ(a.getStorepoint()->getUuid(), b.getStorepoint()->getUuid());
  EXPECT_EQ(a.isTrackingNewest(), b.isTrackingNewest());
  EXPECT_EQ(a.getBaseline() != nullptr, b.getBaseline() != nullptr);
  // The EXPECT above reports a baseline present on one side only but does not stop the function,
  // so this guard keeps the uuid check from following a null pointer.
  if (a.getBaseline() && b.getBaseline()) {
    EXPECT_EQ(a.getBaseline()->getUuid(), b.getBaseline()->getUuid());
  }
  EXPECT_EQ(a.workRemaining(), b.workRemaining());
  EXPECT_EQ(a.showOnlyCritical(), b.showOnlyCritical());
  EXPECT_EQ(a.criticalityMethod(), b.criticalityMethod());
  EXPECT_EQ(stored(a.criticalColor()), b.criticalColor());
  EXPECT_EQ(stored(a.nearCriticalColor()), b.nearCriticalColor());
  EXPECT_EQ(a.criticalThreshold(), b.criticalThreshold());
  EXPECT_EQ(a.nearCriticalThreshold(), b.nearCriticalThreshold());
  EXPECT_EQ(a.enableNearCritical(), b.enableNearCritical());
  EXPECT_EQ(a.blendBetweenCritical(), b.blendBetweenCritical());
  EXPECT_TRUE(a.dateFormat() == b.dateFormat());
  EXPECT_TRUE(stored(a.pageSettings()) == b.pageSettings());
  EXPECT_EQ(a.currency(), b.currency());
  // The loop indexes both lists by the size of a, so differing sizes must end the function here.
  ASSERT_EQ(a.activeFilters().size(), b.activeFilters().size());
  for (std::size_t i = 0; i < a.activeFilters().size(); ++i) {
    ASSERT_TRUE(a.activeFilters()[i].filter && b.activeFilters()[i].filter);
    EXPECT_EQ(a.activeFilters()[i].filter->getUuid(), b.activeFilters()[i].filter->getUuid());
    EXPECT_EQ(stored(a.activeFilters()[i].mode), b.activeFilters()[i].mode);
  }
  const auto quick_a = a.getQuickFilters();
  const auto quick_b = b.getQuickFilters();
  ASSERT_EQ(quick_a.size(), quick_b.size());
  for (std::size_t i = 0; i < quick_a.size(); ++i) {
    EXPECT_EQ(quick_a[i].filter->getName(), quick_b[i].filter->getName());
    EXPECT_EQ(quick_a[i].filter->getUuid(), quick_b[i].filter->getUuid());
    const Criteria* criteria_a = quick_a[i].filter->criteria();
    const Criteria* criteria_b = quick_b[i].filter->criteria();
    // Two filters without criteria count as equal through the pointer comparison, one null against
    // one set fails, and two sets of criteria are compared by content.
    EXPECT_TRUE(criteria_a == criteria_b || (criteria_a && criteria_b && criteria_a->equals(*criteria_b)));
    EXPECT_EQ(stored(quick_a[i].mode), quick_b[i].mode);
  }
}

inline void expect_same_gantt(GanttLayout& a, GanttLayout& b) {
  expect_same_base(a, b);
  EXPECT_EQ(stored(a.columns()), b.columns());
  EXPECT_EQ(a.sortColumns(), b.sortColumns());
  EXPECT_EQ(stored(a.comparisons()), b.comparisons());
  EXPECT_EQ(a.matchBy(), b.matchBy());
  EXPECT_EQ(a.row_formatting, b.row_formatting);
  EXPECT_EQ(a.rolledUpGroups(), b.rolledUpGroups());
  EXPECT_EQ(a.auto_row_sizing, b.auto_row_sizing);
  EXPECT_EQ(a.custom_row_size, b.custom_row_size);
  EXPECT_EQ(a.group_summary_cells, b.group_summary_cells);
  EXPECT_EQ(a.group_headings, b.group_headings);
  EXPECT_EQ(a.row_font, b.row_font);
  EXPECT_EQ(stored(a.row_foreground), b.row_foreground);
  EXPECT_EQ(stored(a.row_background), b.row_background);
  EXPECT_EQ(stored(a.row_grid_lines_color), b.row_grid_lines_color);
  EXPECT_EQ(stored(a.codeOptions().options()), b.codeOptions().options());
}

inline void expect_same_network(NetworkLayout& a, NetworkLayout& b) {
  expect_same_base(a, b);
  EXPECT_EQ(a.network_line_height, b.network_line_height);
  EXPECT_EQ(a.activityLines(), b.activityLines());
  EXPECT_EQ(a.getHighestLine(), b.getHighestLine());
  EXPECT_EQ(stored(a.startNodeDates()), b.startNodeDates());
  EXPECT_EQ(stored(a.finishNodeDates()), b.finishNodeDates());
  EXPECT_EQ(a.network_labels_visible, b.network_labels_visible);
  EXPECT_EQ(a.network_outlines_visible, b.network_outlines_visible);
  EXPECT_EQ(a.network_backgrounds_visible, b.network_backgrounds_visible);
  EXPECT_EQ(stored(a.codeOptions().options()), b.codeOptions().options());
}

// The project's layouts, in order, of the same kinds and settings.
inline void expect_same_layouts(const Project& a, const Project& b) {
  ASSERT_EQ(a.layouts().size(), b.layouts().size());
  for (std::size_t i = 0; i < a.layouts().size(); ++i) {
    auto* gantt = dynamic_cast<GanttLayout*>(a.layouts()[i].get());
    auto* network = dynamic_cast<NetworkLayout*>(a.layouts()[i].get());
    if (gantt) {
      auto* other = dynamic_cast<GanttLayout*>(b.layouts()[i].get());
      // This ends the whole comparison at the first layout whose kind differs, because the
      // reference taken from other on the next line needs a real object.
      ASSERT_NE(other, nullptr);
      expect_same_gantt(*gantt, *other);
    } else if (network) {
      auto* other = dynamic_cast<NetworkLayout*>(b.layouts()[i].get());
      ASSERT_NE(other, nullptr);
      expect_same_network(*network, *other);
    }
  }
}

} // namespace tvx::testing
