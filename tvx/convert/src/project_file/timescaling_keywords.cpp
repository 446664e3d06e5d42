/*
 * Translates the settings of a timescale bar chart between their in-memory values and the keywords
 * used in project files. Most settings have one table that serves both directions, so writing and
 * reading cannot drift apart. A keyword's position in its table stands for the value, which makes
 * the order of entries part of the contract. Two settings at the end are translated to text only.
 */
#include "tvx/convert/project_file/timescaling_keywords.hpp"

#include "tvx/core/utilities/enum_table.hpp"

#include <array>

namespace tvx {
namespace {

// The explicit size of each table rejects a surplus entry at compile time, but a forgotten one
// would leave an empty keyword at the end.
constexpr std::array<std::string_view, 3> bar_style_keywords{"none", "bar", "necked_bar"};
// The last entry is one keyword for both overrides together, comma included; it is not a list that
// gets split.
constexpr std::array<std::string_view, 4> color_overrides_keywords{"none", "critical", "code", "critical,code"};
// Laid out in three rows of five, from left to right within a row. The index is row times 5 plus
// column, so "middle_bar_center" is 1 * 5 + 2 = 7.
constexpr std::array<std::string_view, 15> bar_label_position_keywords{
    "top_left",          "top_bar_left",      "top_bar_center",    "top_bar_right",   "top_right",
    "middle_left",       "middle_bar_left",   "middle_bar_center", "middle_bar_right", "middle_right",
    "bottom_left",       "bottom_bar_left",   "bottom_bar_center", "bottom_bar_right", "bottom_right"};
constexpr std::array<std::string_view, 3> relatable_keywords{"no", "yes", "to_only"};
// A new shape has to be inserted at the place of its enumerator, since an entry put elsewhere
// would shift the meaning of those after it.
constexpr std::array<std::string_view, 14> endpoint_style_keywords{"none",
                                                                    "square",
                                                                    "circle",
                                                                    "left_half_circle",
                                                                    "right_half_circle",
                                                                    "triangle_up",
                                                                    "triangle_down",
                                                                    "diamond",
                                                                    "flat_top_diamond",
                                                                    "flat_bottom_diamond",
                                                                    "left_half_flat_top_diamond",
                                                                    "right_half_flat_top_diamond",
                                                                    "left_half_flat_bottom_diamond",
                                                                    "right_half_flat_bottom_diamond"};
constexpr std::array<std::string_view, 3> critical_bar_outlines_keywords{"no", "yes",
                                                                         "yes_if_bar_color_overridden"};
// These kinds are plain indexes and not an enum: 0 is date, 1 working_duration and 2
// calendar_duration.
constexpr std::array<std::string_view, 3> bar_target_kind_keywords{"date", "working_duration",
                                                                   "calendar_duration"};



} // namespace

// The views returned for table entries point at string literals, so callers may keep them without
// copying.
std::string_view bar_style_keyword(BarStyle style) { return enum_table_text(bar_style_keywords, style); }
std::optional<BarStyle> bar_style_from_keyword(std::string_view text) {
  return enum_table_value<BarStyle>(bar_style_keywords, text);
}

std::string_view color_overrides_keyword(ColorOverrides overrides) {
  return enum_table_text(color_overrides_keywords, overrides);
}
std::optional<ColorOverrides> color_overrides_from_keyword(std::string_view text) {
  return enum_table_value<ColorOverrides>(color_overrides_keywords, text);
}

std::string_view bar_label_position_keyword(BarLabelPosition position) {
  return enum_table_text(bar_label_position_keywords, position);
}
std::optional<BarLabelPosition> bar_label_position_from_keyword(std::string_view text) {
  return enum_table_value<BarLabelPosition>(bar_label_position_keywords, text);
}

std::string_view relatable_keyword(Relatable relatable) { return enum_table_text(relatable_keywords, relatable); }
std::optional<Relatable> relatable_from_keyword(std::string_view text) {
  return enum_table_value<Relatable>(relatable_keywords, text);
}

std::string_view endpoint_style_keyword(EndpointStyle style) { return enum_table_text(endpoint_style_keywords, style); }
std::optional<EndpointStyle> endpoint_style_from_keyword(std::string_view text) {
  return enum_table_value<EndpointStyle>(endpoint_style_keywords, text);
}

std::string_view critical_bar_outlines_keyword(Timescaling::CriticalBarOutlines outlines) {
  return enum_table_text(critical_bar_outlines_keywords, outlines);
}
std::optional<Timescaling::CriticalBarOutlines> critical_bar_outlines_from_keyword(std::string_view text) {
  return enum_table_value<Timescaling::CriticalBarOutlines>(critical_bar_outlines_keywords, text);
}

// A kind past the table, such as 3, gives an empty view instead of reading out of bounds.
std::string_view bar_target_kind_keyword(std::size_t kind) {
  return kind < bar_target_kind_keywords.size() ? bar_target_kind_keywords[kind] : std::string_view();
}
// The comparison is exact and case-sensitive, so "Date" finds nothing and returns nullopt.
std::optional<std::size_t> bar_target_kind_from_keyword(std::string_view text) {
  for (std::size_t kind = 0; kind < bar_target_kind_keywords.size(); ++kind) {
    if (bar_target_kind_keywords[kind] == text) {
      return kind;
    }
  }
  return std::nullopt;
}

// Only 0 means always; other numbers, negative ones included, give the second keyword.
std::string_view draw_condition_keyword(std::int32_t condition) {
  return condition == 0 ? "always" : "identical_not_already_drawn";
}

// Here 1 is the only value that gives "yes"; 0 and 2 both give "no".
std::string_view clipping_keyword(std::int32_t clipping) { return clipping == 1 ? "yes" : "no"; }

} // namespace tvx
