/*
 * Translates between sightlines as stored and the flat values an editor works on, in both
 * directions. Loading fills the fields of the other kinds as well where it can, so switching kind
 * in the editor starts from related values. Building goes the other way: date rows are turned into
 * expression text and checked first, and a failure is returned with the number of the offending
 * row instead of a sightline. Palette, label lists and defaults for a new sightline are provided
 * alongside.
 */
#include "tvx/ui/wx/dialogs/sightline_editor_rules.hpp"

#include "tvx/core/expression/layout_expression.hpp"
#include "tvx/core/expression/stored_expression.hpp"
#include "tvx/core/layout/color_gen.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace tvx::ui::wx {

namespace {

// Rounds to the nearest whole number, halves away from zero: 1.4 becomes 1 and 2.5 becomes 3. A
// fractional width therefore comes back whole after editing.
int sightline_spin_width(double width) { return static_cast<int>(std::lround(width)); }

SightlineLineValues sightline_line_values(const Pen& pen) {
  return {pen.color, pen.style, sightline_spin_width(pen.width)};
}

Pen sightline_pen_of(const SightlineLineValues& line) {
  return Pen{line.color, static_cast<double>(line.width), line.style, 0};
}

// A missing label gives default values. For a label that is an expression, the compiled form is
// kept beside its text so that sightline_label_of can restore it.
SightlineLabelValues sightline_label_values(const std::optional<SightlineLabel>& label) {
  SightlineLabelValues values;
  if (!label) {
    return values;
  }
  values.text = sightline_label_source(*label);
  values.side = label->side != 0 ? 1 : 0;
  if (const auto* expression = std::get_if<LayoutExpression>(&label->text)) {
    values.loadedExpression = *expression;
  }
  return values;
}

std::optional<SightlineLabel> sightline_label_of(const SightlineLabelValues& values) {
  if (values.text.empty()) {
    return std::nullopt;
  }
  SightlineLabel label;
  label.side = values.side != 0 ? 1 : 0;
  // Unchanged text gets its loaded expression back; once edited to something else, it is stored as
  // plain text. Empty text means no label.
  if (values.loadedExpression && values.loadedExpression->source() == values.text) {
    label.text = *values.loadedExpression;
  } else {
    label.text = values.text;
  }
  return label;
}

// A row loaded from a text: date mode on its date when it names one,
// expression mode otherwise; the entry holds the text either way.
SightlineDateRow sightline_row_of(const std::string& text, boost::gregorian::date today) {
  // The picked date starts as today, so the row still has a date to offer when the text is an
  // expression that names none.
  SightlineDateRow row{false, text, today};
  if (const auto day = date_from_expression_text(text)) {
    row.picked = *day;
  } else {
    row.expressionMode = true;
  }
  return row;
}

// Either text is set and error is empty, or text is empty and error says why.
struct SightlineRowText {
  std::optional<std::string> text;
  std::string error;
};

SightlineRowText sightline_row_text(const SightlineDateRow& row) {
  // In date mode the entry is ignored and the picked day is written as a date call, so both modes
  // hand on expression text.
  if (!row.expressionMode) {
    return {sightline_date_call(row.picked), {}};
  }
  if (auto error = sightline_date_expression_error(row.entry)) {
    return {std::nullopt, std::move(*error)};
  }
  return {row.entry, {}};
}

// The compiled result is dereferenced without a test, so callers must pass text obtained from
// sightline_row_text.
ExpressionSightline sightline_line_from(const std::string& dateText, const SightlineLineValues& line,
                                        const SightlineLabelValues& label) {
  return ExpressionSightline{*layout_expression_if_valid(compile_layout_expression(dateText)),
                             sightline_pen_of(line), sightline_label_of(label)};
}

} // namespace

const std::array<std::string_view, 5>& sightline_style_labels() {
  static const std::array<std::string_view, 5> labels{"Solid", "Dotted", "Long Dash", "Short Dash", "Dot Dash"};
  return labels;
}

// The position plus 3 is the BaseUnit value, as used when loading and building, so the order here
// is tied to that enum.
const std::array<std::string_view, 4>& sightline_unit_labels() {
  static const std::array<std::string_view, 4> labels{"Days", "Weeks", "Months", "Years"};
  return labels;
}

const std::array<std::string_view, 2>& sightline_side_labels() {
  static const std::array<std::string_view, 2> labels{"Left Side", "Right Side"};
  return labels;
}

std::array<Color, 19> sightline_palette_colors() {
  std::array<Color, 19> colors;
  std::size_t next = 0;
  for (const MaterialSwatch& swatch : material_palette) {
    // Takes the S500 swatches in palette order and stops at 19; the bound keeps a longer palette
    // from writing past the array.
    if (swatch.shade == MaterialShade::S500 && next < colors.size()) {
      colors[next++] = swatch.pair.fill;
    }
  }
  return colors;
}

Color random_sightline_color(std::mt19937& generator) {
  const auto colors = sightline_palette_colors();
  // Both bounds are inclusive, hence 0 to 18. The caller owns the generator, and its state
  // advances with each pick.
  std::uniform_int_distribution<std::size_t> pick(0, colors.size() - 1);
  return colors[pick(generator)];
}

SightlineEditorValues new_sightline_values(const Color& color, boost::gregorian::date today) {
  SightlineEditorValues values;
  // Style 1 and width 4, shared by the four lines so that any kind the user chooses starts out
  // looking the same.
  const SightlineLineValues line{color, 1, 4};
  values.recurringLine = line;
  values.line = line;
  values.startLine = line;
  values.finishLine = line;
  values.fill = SolidBrush{with_alpha(color, 0.15f)};
  values.date.picked = today;
  values.startDate.picked = today;
  values.finishDate.picked = today;
  return values;
}

SightlineEditorValues sightline_values_of(const SightlineKind& kind, boost::gregorian::date today) {
  // Grey defaults cover whatever the loaded kind does not supply.
  SightlineEditorValues values = new_sightline_values(Color{0.5f, 0.5f, 0.5f, 1.0f}, today);
  auto everyLine = [&](const SightlineLineValues& line) {
    values.recurringLine = line;
    values.line = line;
    values.startLine = line;
    values.finishLine = line;
    values.fill = SolidBrush{with_alpha(line.color, 0.15f)};
  };
  if (const auto* interval = std::get_if<IntervalSightline>(&kind)) {
    values.kind = SightlineEditorKind::Recurring;
    everyLine(sightline_line_values(interval->pen));
    values.interval = interval->interval;
    // A unit the choice does not offer shows none; it is kept unless picked.
    values.unitPosition = static_cast<int>(interval->unit) - 3;
  } else if (const auto* line = std::get_if<ExpressionSightline>(&kind)) {
    values.kind = SightlineEditorKind::Single;
    everyLine(sightline_line_values(line->pen));
    const std::string& text = line->date.source();
    values.date = sightline_row_of(text, today);
    values.startDate = values.date;
    values.finishDate = values.date;
    // The finish row copies the date and mode of the single line, but its text entry starts blank.
    values.finishDate.entry.clear();
    values.label = sightline_label_values(line->label);
    values.startLabel = values.label;
  } else {
    const auto& net = std::get<SightlineNet>(kind);
    values.kind = SightlineEditorKind::Net;
    // The start pen goes everywhere first; the finish line and the fill must be assigned
    // afterwards, because everyLine overwrites both.
    everyLine(sightline_line_values(net.start.pen));
    values.finishLine = sightline_line_values(net.finish.pen);
    values.fill = net.fill;
    values.startDate = sightline_row_of(net.start.date.source(), today);
    values.date = values.startDate;
    values.finishDate = sightline_row_of(net.finish.date.source(), today);
    values.startLabel = sightline_label_values(net.start.label);
    values.label = values.startLabel;
    values.finishLabel = sightline_label_values(net.finish.label);
  }
  return values;
}

std::string sightline_date_call(boost::gregorian::date day) {
  // The casts turn the Boost calendar types into plain integers, giving text such as date(2024, 3,
  // 5) without padding.
  return fmt::format("date({}, {}, {})", static_cast<int>(day.year()), static_cast<int>(day.month()),
                     static_cast<int>(day.day()));
}

// An empty result means the text is usable. Parse errors are reported before semantic ones, and
// the type is examined once compilation has succeeded; "date?" is accepted as well as "date".
std::optional<std::string> sightline_date_expression_error(std::string_view text) {
  const LayoutExpressionResult result = compile_layout_expression(text);
  if (const auto* parse = std::get_if<ExpressionParseError>(&result)) {
    return parse->typedText();
  }
  if (const auto* semantic = std::get_if<ExpressionSemanticError>(&result)) {
    return semantic->text;
  }
  const std::string_view type = node_type_name(std::get<LayoutExpression>(result));
  if (type == "date" || type == "date?") {
    return std::nullopt;
  }
  return "Expression must evaluate to a date";
}

std::variant<SightlineKind, SightlineBuildError> build_sightline_kind(const SightlineEditorValues& values) {
  switch (values.kind) {
  case SightlineEditorKind::Recurring: {
    // Undoes the shift by 3 made on loading: unit 5 is held as position 2 and returns as 5, and
    // unit 2 is held as -1 and returns as 2.
    IntervalSightline interval;
    // A loaded unit the choice does not offer comes back as it was.
    interval.unit = static_cast<BaseUnit>(values.unitPosition + 3);
    interval.interval = values.interval;
    interval.pen = sightline_pen_of(values.recurringLine);
    return SightlineKind{interval};
  }
  case SightlineEditorKind::Single: {
    const SightlineRowText date = sightline_row_text(values.date);
    if (!date.text) {
      // The first member identifies the row: 0 for the single date, 1 for the start and 2 for the
      // finish. For a net the start is checked first, so if both are wrong just the start is
      // reported.
      return SightlineBuildError{0, date.error};
    }
    return SightlineKind{sightline_line_from(*date.text, values.line, values.label)};
  }
  case SightlineEditorKind::Net:
    break;
  }
  const SightlineRowText start = sightline_row_text(values.startDate);
  if (!start.text) {
    return SightlineBuildError{1, start.error};
  }
  const SightlineRowText finish = sightline_row_text(values.finishDate);
  if (!finish.text) {
    return SightlineBuildError{2, finish.error};
  }
  return SightlineKind{SightlineNet{sightline_line_from(*start.text, values.startLine, values.startLabel),
                                    sightline_line_from(*finish.text, values.finishLine, values.finishLabel),
                                    values.fill}};
}

} // namespace tvx::ui::wx
