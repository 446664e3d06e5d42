#pragma once

// The window-free rules of the bars format page: the names of its choices,
// the bar, end point and label it makes, the check of a typed date
// expression, the bar a fill picker previews and the defaults the list can
// be reset to.

#include "tvx/core/layout/bar.hpp"

#include <array>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tvx {
class Layout;
class Project;
} // namespace tvx

namespace tvx::ui::wx {

// Endpoint styles 0 to 13, label positions 0 to 14, bar styles 0 to 2.
const std::array<std::string_view, 14>& format_bars_endpoint_labels();
const std::array<std::string_view, 15>& format_bars_position_labels();
const std::array<std::string_view, 3>& format_bars_style_labels();

// "New Bar", else "New Bar 1", "New Bar 2", ...: the first no bar has.
std::string format_bars_new_name(const std::list<Bar>& bars);
// The project's filter named "All", else its first; null without any.
const Filter* format_bars_new_filter(const Project& project);
// Visible, row 1, height 10, a white solid bar, a comparison template, no
// points and no labels.
Bar format_bars_new_bar(std::string name, const Filter* filter);
// No targets, not relatable, no symbol, solid black.
BarPoint format_bars_new_point(ActivityExpression expression);
// The font of a new label, and what the font picker shows without one.
Font format_bars_label_font();
// Black, 9 points, middle right, drawn only where an identical label was
// not drawn yet.
BarLabel format_bars_new_label(ActivityExpression expression);

// The compiled date expression, or the message to show: the compiler's, or
// "Expression must evaluate to date value" for another type.
std::variant<ActivityExpression, std::string> format_bars_date_expression(std::string_view text);
// The compiled expression of any type, or the compiler's message.
std::variant<ActivityExpression, std::string> format_bars_label_expression(std::string_view text);

// What a fill picker previews.
enum class FormatBarsFill { Start, Finish, Body };
// The bar the picker draws for one of its fills: the end point alone (no
// preview without that point) or the body without its points.
std::optional<Bar> format_bars_fill_preview(const Bar& bar, FormatBarsFill kind, const Brush& fill);
struct FormatBarsPreviewExtent {
  double left = 0;
  double right = 0;
};
// Where the previewed bar of height h runs in an item w wide.
FormatBarsPreviewExtent format_bars_preview_extent(double height, double width);

// The default bars of the layout's kind (a Gantt layout's followed by
// their comparison copies); nothing for another kind.
std::optional<std::vector<Bar>> format_bars_defaults(Project& project, Layout& layout);

} // namespace tvx::ui::wx
