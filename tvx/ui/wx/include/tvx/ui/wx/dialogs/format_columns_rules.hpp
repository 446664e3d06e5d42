#pragma once

// The window-free rules of the columns format page: the caption and width a
// new column gets, the description of a listed column, the storepoint a new
// variance column compares with by default, the search over the offered
// tags, the row height the spin cannot show and the preview's border.

#include "tvx/core/layout/gantt_columns.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/values/color.hpp"

#include <cstddef>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {
class Project;
} // namespace tvx

namespace tvx::ui::wx {

enum class FormatColumnOrigin {
  Plain,    // "Add"
  Variance, // "Variance"
  Baseline, // "Baseline"
};

struct FormatColumnCaption {
  std::string label; // "\n" between the caption's lines
  std::uint16_t width = 0;
};

// The smallest width a new column gets, and the pixels per character.
inline constexpr int format_column_minimum_width = 75;
inline constexpr double format_column_pixels_per_character = 5.5;

// The caption of a new column from its default label: plain and variance
// labels break once, before " Variance", " Calendar Ordinal" or " Working
// Ordinal" (the first found, in that order); a baseline label breaks after
// its prefix (where the plain tag's label begins) and before " Calendar
// Ordinal" or " Working Ordinal". A variance label is trimmed. The width
// follows the longest part, counted from the label's start (so a caption
// of three lines can be wider than its longest line), at least 75.
FormatColumnCaption format_new_column_caption(std::string label, FormatColumnOrigin origin,
                                              std::string_view plainLabel = {});

// The text the selected list shows beside a column's caption: for a
// variance column its default label (less the plain label when the caption
// is exactly that) with the storepoint it compares with; for any other
// column empty when the caption is its default label, else the default
// label. The labels are the column tag's and, for a variance, its plain
// tag's default labels.
std::string format_column_description(const Column& column, std::string_view defaultLabel,
                                      std::string_view plainDefaultLabel);

// The storepoint a new variance column compares with: the most frequent of
// the listed variance columns (the lowest on a tie); without one, below the
// comparison when the layout's comparisons run mostly from later to earlier
// data dates, else above (without a project the comparisons are not looked
// up).
VarianceStorepoint format_columns_default_variance_from(const std::vector<Column>& columns,
                                                        const std::vector<Comparison>& comparisons,
                                                        const Project* project);

// The positions of the labels that contain every word of the search text
// (words split at blanks, tabs, carriage returns and line feeds), in label
// order. Labels and text come lower-cased.
std::vector<std::size_t> format_columns_matching(const std::vector<std::string>& lowerLabels,
                                                 std::string_view lowerText);

inline constexpr int format_columns_row_height_limit = 10000;
// The height spin's value for a stored custom row size (within its range).
int format_columns_shown_row_height(std::int32_t stored);
// What apply stores: the stored size while the spin still shows what
// synchronize put there, else the spin's value.
std::int32_t format_columns_row_height_to_store(std::int32_t stored, int spinValue);

// The header preview's border: the header background a little darker (or,
// when very dark, lighter), opaque.
Color format_columns_border_color(const Color& background);

} // namespace tvx::ui::wx
