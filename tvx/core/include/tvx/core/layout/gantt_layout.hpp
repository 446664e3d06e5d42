#pragma once

#include "tvx/core/column/column_data_tag.hpp"
#include "tvx/core/format/font.hpp"
#include "tvx/core/layout/bar.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/gantt_columns.hpp"
#include "tvx/core/layout/group_path.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/values/color.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace tvx {

// A storepoint compared in a Gantt layout, with the colour and the name its
// comparison bars carry.
struct Comparison {
  boost::uuids::uuid storepoint{};
  Color color{0.404f, 1.0f, 0.0f, 1.0f};
  std::string list_name;

  friend bool operator==(const Comparison&, const Comparison&) = default;
};

// The rows of compared activities are set apart by a style (0 not at all,
// 1 a coloured tab, 2 the text in the comparison colour) or by a background
// in the comparison colour lightened to at least the given lightness.
struct ComparisonBackground {
  float minimum_lightness = 0.0f;
  friend bool operator==(const ComparisonBackground&, const ComparisonBackground&) = default;
};
using ComparisonRowFormatting = std::variant<std::int32_t, ComparisonBackground>;

// One sort key of the rows: the column sorted by, 0 ascending or 1
// descending.
struct SortColumn {
  ColumnDataTag tag;
  std::int32_t order = 0;

  friend bool operator==(const SortColumn&, const SortColumn&) = default;
};

// The layout of a Gantt chart: the layout base with the timescaling and its
// bars, the activity-code options that group the rows, the table columns,
// the storepoints compared with the shown one, the sort keys and the look of
// the rows. The comparison of the shown storepoint (the key comparison)
// exists once a storepoint has been set.
//
// (The rolled-up groups join with the grouping into bands.)
class GanttLayout final : public Layout {
public:
  // Default settings and no comparisons.
  GanttLayout(const boost::uuids::uuid& uuid, std::string name);

  std::unique_ptr<Layout> clone(std::string name) const override;
  // The layout's, the timescaling's and the code options' counters.
  std::int32_t revision() const override;
  // The base's change; then the comparisons follow the new storepoint: the
  // first storepoint gets a key comparison, an already compared one keeps
  // the list, otherwise the previous key comparison (if any) is given the
  // new UUID and an empty name, or a new one is added and the others pruned.
  // The code options follow the new storepoint's library. +1 more when
  // changed.
  bool setStorepoint(Storepoint* storepoint) override;

  Timescaling& timescaling() { return timescaling_; }
  const Timescaling& timescaling() const { return timescaling_; }

  // Reading the options brings them in line with the storepoint's codes.
  CodeOptions& codeOptions() { return codeOptions_; }

  const GanttColumns& columns() const { return columns_; }
  // No revision (the format dialogs compare column sets themselves).
  void setColumns(const GanttColumns& columns) {
    columns_ = columns;
    countChange();
  }

  // ---- Comparisons ----
  const std::vector<Comparison>& comparisons() const { return comparisons_; }
  // The key comparison. Without one (no storepoint yet, or a list that
  // lost it) logs "Key comparison not found" and gives null: painting and
  // menu code ask this, so it never throws.
  const Comparison* getActiveComparison() const;
  // The 1-based position of the key comparison; 0 without one.
  int keyComparisonNumber() const;
  const Comparison* findComparison(const boost::uuids::uuid& storepoint) const;
  bool isCompared(const boost::uuids::uuid& storepoint) const;
  // Appends a comparison in the default colour (+1); false (logged) when the
  // storepoint is already compared.
  bool addComparison(const boost::uuids::uuid& storepoint, std::string listName);
  // The first comparison of the storepoint takes all three fields (+1);
  // false when there is none.
  bool replaceComparison(const boost::uuids::uuid& storepoint, const Comparison& comparison);
  // Replaces the list, drops the bars of storepoints no longer compared, +1.
  void setComparisons(std::vector<Comparison> comparisons);
  // Keeps only the key comparison, drops the bars of the others, +1.
  void pruneComparisons();
  // Removes the bars bound to a storepoint that no comparison has (+1 when
  // any went).
  void pruneComparisonBars();
  // Appends the comparison bars made from the bars that no bar's name has
  // yet (each +1 on the timescaling).
  void addComparisonBars();

  // The counterpart of an activity in another storepoint: by UUID (match by
  // 0) or by ID (1); null when none matches or for another setting.
  const Activity* findComparedActivity(const Activity& activity, const Storepoint& storepoint) const;
  std::int32_t matchBy() const { return matchBy_; }
  void setMatchBy(std::int32_t matchBy) {
    matchBy_ = matchBy;
    countChange();
  }

  // ---- Rows ----
  const std::vector<SortColumn>& sortColumns() const { return sortColumns_; }
  // +1.
  void setSortColumns(std::vector<SortColumn> columns);
  // The revisions counted by setSortColumns alone: a chart model whose
  // rows only come in another order keeps every activity's bars.
  std::uint32_t sortChanges() const { return sortChanges_; }

  // ---- Rolled-up groups (paths compared entry by entry) ----
  const std::vector<GroupPath>& rolledUpGroups() const { return rolledUpGroups_; }
  // Replaces the list; +1.
  void setRolledUpGroups(std::vector<GroupPath> paths);
  // Appends the path (+1); false with nothing changed when it is present.
  bool rollUpGroup(GroupPath path);
  // Removes every equal path; +1 and true when any went.
  bool unrollGroup(const GroupPath& path);
  bool isGroupRolledUp(const GroupPath& path) const;
  // The revisions counted by the three changes above alone: a chart model
  // whose only difference is which groups are rolled up keeps every
  // activity's bars.
  std::uint32_t rolledUpChanges() const { return rolledUpChanges_; }

  ComparisonRowFormatting row_formatting = std::int32_t{1};
  bool highlight_last_change = true;
  bool auto_row_sizing = false;
  Font row_font{"Segoe UI", 8, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false};
  Color row_foreground{0.0f, 0.0f, 0.0f, 1.0f};
  Color row_background{1.0f, 1.0f, 1.0f, 1.0f};
  Color row_grid_lines_color{0.753f, 0.753f, 0.753f, 1.0f};
  std::int32_t custom_row_size = 20;
  // 0 always, 1 only when rolled up, 2 never.
  std::int32_t group_summary_cells = 0;
  // 0 over the columns, 1 over the entire diagram.
  std::int32_t group_headings = 0;

protected:
  // The row font, then the columns' font (+1 between them); the code
  // options' fonts; the timescale tiers', bar labels' and loose texts' fonts.
  void refreshKindFonts(const FontResolver& resolve) override;

private:
  GanttLayout(const GanttLayout&) = default;

  Timescaling timescaling_;
  CodeOptions codeOptions_{this};
  GanttColumns columns_;
  std::vector<Comparison> comparisons_;
  std::int32_t matchBy_ = 0;
  std::vector<SortColumn> sortColumns_;
  std::vector<GroupPath> rolledUpGroups_;
  std::uint32_t rolledUpChanges_ = 0;
  std::uint32_t sortChanges_ = 0;
};

// The comparison bars of the template bars: one per compared storepoint
// other than the active one and bar marked as a template, named
// "{bar} ({comparison})", half as high (at least 2), without labels, filled
// in the comparison's colour. Names are not repeated.
std::vector<Bar> comparison_bars(std::span<const Comparison> comparisons, const boost::uuids::uuid& active,
                                 std::span<const Bar> bars);

} // namespace tvx
