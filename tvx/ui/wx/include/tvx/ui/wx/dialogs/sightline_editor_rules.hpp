#pragma once

// The window-free rules of the sightline editor: the values its controls
// hold, how a sightline kind is loaded into them and built back from them,
// the check of date expressions, and the colour of a new sightline.

#include "tvx/core/layout/sightline.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <variant>

namespace tvx::ui::wx {

using SightlineKind = std::variant<ExpressionSightline, IntervalSightline, SightlineNet>;

// Which radio button is selected, in the dialog's order.
enum class SightlineEditorKind : std::uint8_t { Recurring = 0, Single = 1, Net = 2 };

// One date row: an expression entry, a date picker and the toggle that
// chooses between them.
struct SightlineDateRow {
  bool expressionMode = false;
  std::string entry;
  boost::gregorian::date picked;
};

// One line: colour button, style choice position and width spin.
struct SightlineLineValues {
  Color color;
  int style = 1;
  int width = 4;
};

// One label: the text field and the side choice position. The expression
// a label was loaded from stays an expression while its text is unchanged.
struct SightlineLabelValues {
  std::string text;
  int side = 0;
  std::optional<LayoutExpression> loadedExpression;
};

struct SightlineEditorValues {
  SightlineEditorKind kind = SightlineEditorKind::Recurring;
  // The recurring panel.
  SightlineLineValues recurringLine;
  int interval = 1;
  // Position of "Days", "Weeks", "Months", "Years".
  int unitPosition = 3;
  // The single line.
  SightlineDateRow date;
  SightlineLineValues line;
  SightlineLabelValues label;
  // The net.
  SightlineDateRow startDate;
  SightlineLineValues startLine;
  SightlineLabelValues startLabel;
  Brush fill;
  SightlineDateRow finishDate;
  SightlineLineValues finishLine;
  SightlineLabelValues finishLabel;
};

// "Solid", "Dotted", "Long Dash", "Short Dash", "Dot Dash".
const std::array<std::string_view, 5>& sightline_style_labels();
// "Days", "Weeks", "Months", "Years".
const std::array<std::string_view, 4>& sightline_unit_labels();
// "Left Side", "Right Side".
const std::array<std::string_view, 2>& sightline_side_labels();

// The 500 shades of the palette's 19 hues.
std::array<Color, 19> sightline_palette_colors();
// One of them, uniformly.
Color random_sightline_color(std::mt19937& generator);

// A new sightline: every 1 year, dotted, width 4, the colour in every line
// and a solid fill of it at alpha 0.15; every date row in date mode on today.
SightlineEditorValues new_sightline_values(const Color& color, boost::gregorian::date today);

// The kind in its own panel's controls and in the matching controls of the
// other two, with the kind's radio button selected. Rows whose text names a
// date (a date call) are in date mode on it, others in expression mode.
SightlineEditorValues sightline_values_of(const SightlineKind& kind, boost::gregorian::date today);

// "date(2024, 3, 5)".
std::string sightline_date_call(boost::gregorian::date day);

// Why a text is no date expression: the compiler's message, or "Expression
// must evaluate to a date" for a value of another type; nothing when it is
// one (of type "date" or "date?").
std::optional<std::string> sightline_date_expression_error(std::string_view text);

// The failure of a build: the row whose entry holds the bad text (0 the
// single line's date, 1 the net's start, 2 its finish) and the message.
struct SightlineBuildError {
  int row = 0;
  std::string message;
};

// The kind the values give, by the selected radio button; the first bad
// date expression of that kind otherwise.
std::variant<SightlineKind, SightlineBuildError> build_sightline_kind(const SightlineEditorValues& values);

} // namespace tvx::ui::wx
