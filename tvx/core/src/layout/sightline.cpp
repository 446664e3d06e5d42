/*
 * Builds the default list of sightlines and reads a sightline's label, either as display text or
 * as source. For the defaults, variable names become expression text, the text is compiled, and
 * the result is joined with a pen and an optional label. A label holds plain text or a compiled
 * expression, and both label functions try plain text first.
 */
#include "tvx/core/layout/sightline.hpp"

#include "tvx/core/project/text_variable.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

namespace tvx {

namespace {

// A colour from 0-255 components.
Color rgb(int red, int green, int blue, float alpha = 1.0f) {
  // For example, rgb(255, 128, 0) gives 1.0, about 0.502 and 0.0. Alpha is passed through as it
  // is, so callers give it on the 0 to 1 scale.
  return Color{static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
               static_cast<float>(blue) / 255.0f, alpha};
}

// Unscoped, so a pen style converts to the std::int32_t that at() takes without a cast.
enum PenStyle : std::int32_t { solid = 0, dot = 1, shortdash = 3, dotdash = 4 };
enum Side : std::int32_t { left = 0, right = 1 };

LayoutExpression layout_expression(std::string_view text) {
  LayoutExpressionResult result = compile_layout_expression(text);
  if (auto* expression = std::get_if<LayoutExpression>(&result)) {
    return std::move(*expression);
  }
  // The fixed texts compile; an empty expression draws no line otherwise.
  TVX_LOG_ERROR("Default sightline expression does not compile: {}", text);
  LayoutExpression empty;
  return empty;
}

ExpressionSightline at(std::string_view text, Color color, double width, std::int32_t style,
                       std::optional<SightlineLabel> label) {
  return ExpressionSightline{layout_expression(text), Pen{color, width, style}, std::move(label)};
}

SightlineLabel label(std::string text, Side side) { return SightlineLabel{std::move(text), side}; }

// "[Baseline Storepoint].[Project Finish]" and its kind.
std::string of_storepoint(std::string_view storepoint, TextVariable variable) {
  // The variable's name already carries its own brackets, so only the storepoint name gets them
  // here.
  return fmt::format("[{}].{}", storepoint, text_variable_name(variable));
}

} // namespace

std::vector<Sightline> default_sightlines() {
  const std::string_view dataDate = text_variable_name(TextVariable::DataDate);
  const std::string_view projectFinish = text_variable_name(TextVariable::ProjectFinish);
  const Color lookahead = rgb(0, 122, 108);
  std::vector<Sightline> lines;
  lines.push_back({1, IntervalSightline{BaseUnit::Months, 1, Pen{rgb(255, 166, 77), 1.0, solid}}});
  lines.push_back({1, IntervalSightline{BaseUnit::Years, 1, Pen{rgb(255, 128, 0), 2.0, solid}}});
  lines.push_back({1, at(text_variable_name(TextVariable::ProjectStart), rgb(61, 184, 122), 3.0, shortdash,
                         label("Project Start", left))});
  lines.push_back({1, at(projectFinish, rgb(216, 46, 54), 3.0, shortdash, label("Project Finish", right))});
  lines.push_back({1, at(dataDate, rgb(0, 174, 250), 3.0, dot, label("Data Date", right))});
  lines.push_back({0, at("[Today]", rgb(164, 173, 147), 3.0, dot, label("Today", right))});
  // The net runs between two lines of the same colour: the data date, and that text with " + 4w"
  // appended. Only the second line has a label, so the pair is named once. The brush's second
  // colour is the lookahead colour scaled by 0.2: 122 / 255 * 0.2 is about 0.0957 and 108 / 255 *
  // 0.2 about 0.0847. A change of the lookahead colour must therefore be repeated in both brush
  // colours.
  lines.push_back({0, SightlineNet{at(dataDate, lookahead, 3.0, dot, std::nullopt),
                                   at(fmt::format("{} + 4w", dataDate), lookahead, 3.0, dot,
                                      label("4 Week Lookahead", right)),
                                   HatchBrush{3, rgb(0, 122, 108, 0.2f), Color{0.0f, 0.09568628f, 0.08470588f, 0.1f}}}});
  lines.push_back({0, at(of_storepoint("Baseline Storepoint", TextVariable::ProjectFinish), rgb(239, 152, 150), 2.0,
                         dotdash, label("Baseline Finish", right))});
  lines.push_back({0, at(of_storepoint("Previous Storepoint", TextVariable::DataDate), rgb(0, 210, 255), 2.0, dot,
                         label("Previous Data Date", right))});
  lines.push_back({0, at(of_storepoint("Previous Storepoint", TextVariable::ProjectFinish), rgb(245, 80, 95), 2.0,
                         shortdash, label("Previous Finish", right))});
  return lines;
}

std::string sightline_label_text(const SightlineLabel& label, const Layout& layout) {
  if (const auto* text = std::get_if<std::string>(&label.text)) {
    return *text;
  }
  // Plain text is ruled out by now, so std::get expects the expression and would throw
  // std::bad_variant_access for anything else.
  const EvaluationResult result = std::get<LayoutExpression>(label.text).evaluate(layout);
  const Value* value = std::get_if<Value>(&result);
  // A failed evaluation leaves value null, which skips both type checks and leads to the empty
  // result at the end.
  if (const auto* text = value ? std::get_if<Scalar<std::string>>(value) : nullptr) {
    return text->value;
  }
  if (const auto* text = value ? std::get_if<Scalar<std::optional<std::string>>>(value) : nullptr) {
    // An optional text without a value is shown as an empty label.
    return text->value.value_or(std::string());
  }
  // Also reached when the expression yields something other than a single text, since no other
  // type is formatted here.
  return {};
}

std::string sightline_label_source(const SightlineLabel& label) {
  if (const auto* text = std::get_if<std::string>(&label.text)) {
    return *text;
  }
  // Gives the expression's own text without evaluating it, so no layout is needed.
  return std::get<LayoutExpression>(label.text).source();
}

} // namespace tvx
