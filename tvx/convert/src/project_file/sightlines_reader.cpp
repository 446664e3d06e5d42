/*
 * Reads a layout's sightlines into a Timescaling, in one of two forms chosen by the file's
 * version. Newer files hold a list of child elements, each an expression line, an interval line or
 * a band between two expression lines; older ones hold six fixed lines as attributes of a single
 * element. Both forms end as a vector of Sightline passed to setSightlines.
 * load_expression_sightline serves single lines and both edges of a band. In the element form, an
 * entry that can't be read is left out and the rest still load.
 */
#include "tvx/convert/project_file/sightlines_reader.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/fill_pen_text.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/time/base_unit_words.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>
#include <tinyxml2.h>

#include <array>

namespace tvx {
namespace {

constexpr FileFormatVersion first_sightlines_version{0, 20};
constexpr FileFormatVersion first_element_sightlines_version{5, 1};
// Files below this keep bands ending at the proposed data date and the
// baseline finish under an older name.
constexpr FileFormatVersion first_current_expressions_version{5, 7};

using colors::black;

std::int32_t visible_flag(const tinyxml2::XMLElement& element) {
  return is_true_attribute(attribute_or_empty(element, tqd::visible), "visible") ? 1 : 0;
}

std::optional<LayoutExpression> compiled_layout_expression(std::string_view text) {
  return layout_expression_if_valid(compile_layout_expression(text));
}

// Empty means a line without a label, which isn't a failure: load_expression_sightline keeps the
// line either way. A static label wins over an expression label, and an expression that doesn't
// compile gives no label.
std::optional<SightlineLabel> load_tag(const tinyxml2::XMLElement& sightline) {
  const tinyxml2::XMLElement* tag = sightline.FirstChildElement(tqd::tag);
  if (!tag) {
    return std::nullopt;
  }
  SightlineLabel label;
  const std::string_view side = attribute_or_empty(*tag, tqd::side);
  if (side == "right") {
    label.side = 1;
  } else if (side != "left") {
    // An unknown side is only logged; the label keeps its initial side and its text is still read.
    TVX_LOG_ERROR("Unknown str while reading tag side: \"{}\"", side);
  }
  if (const char* text = tag->Attribute(tqd::static_label)) {
    label.text = std::string(text);
    return label;
  }
  if (const char* text = tag->Attribute(tqd::expression_label)) {
    if (auto expression = compiled_layout_expression(text)) {
      label.text = std::move(*expression);
      return label;
    }
  }
  return std::nullopt;
}

// Both unit and interval must be readable, as neither has a default here; the older attribute form
// falls back to weeks or months and an interval of 1 when they are absent.
std::optional<Sightline> load_interval_sightline(const tinyxml2::XMLElement& element) {
  const std::string_view unit_text = attribute_or_empty(element, tqd::base_unit);
  const std::optional<BaseUnit> unit = base_unit_from_string(unit_text);
  if (!unit) {
    TVX_LOG_ERROR("Could parse base unit from string for interval sightline: \"{}\"", unit_text);
    return std::nullopt;
  }
  const std::string_view interval_text = attribute_or_empty(element, tqd::interval);
  const std::optional<std::int32_t> interval = int32_from_text(interval_text);
  if (!interval) {
    TVX_LOG_ERROR("Could parse interval integer from string for interval sightline: \"{}\"", interval_text);
    return std::nullopt;
  }
  return Sightline{visible_flag(element), IntervalSightline{*unit, *interval, deserializePen(element, "")}};
}

// A band needs a start and a finish element, each wrapping its own expression_sightline. If any of
// the four is missing the whole band is dropped.
std::optional<Sightline> load_net(const tinyxml2::XMLElement& element, FileFormatVersion version) {
  const tinyxml2::XMLElement* start = element.FirstChildElement(tqd::start);
  const tinyxml2::XMLElement* finish = element.FirstChildElement(tqd::finish);
  if (!start || !finish) {
    TVX_LOG_ERROR("Could get start or finish element for net");
    return std::nullopt;
  }
  const tinyxml2::XMLElement* start_line = start->FirstChildElement(tqd::expression_sightline);
  const tinyxml2::XMLElement* finish_line = finish->FirstChildElement(tqd::expression_sightline);
  if (!start_line || !finish_line) {
    TVX_LOG_ERROR("Could get start expression or finish expression element for net");
    return std::nullopt;
  }
  // A 5.6 band ending at "[Proposed Data Date]" becomes one expression line and its finish line is
  // never loaded; at 5.7 the same text takes the ordinary path below.
  if (version < first_current_expressions_version &&
      attribute_or_empty(*finish_line, tqd::expression) == "[Proposed Data Date]") {
    // An older band to the proposed data date is kept as its start line.
    if (auto line = load_expression_sightline(*start_line, version)) {
      // Visibility comes from the band's element, not from the start line's.
      return Sightline{visible_flag(element), std::move(*line)};
    }
    return std::nullopt;
  }
  std::optional<ExpressionSightline> start_sightline = load_expression_sightline(*start_line, version);
  std::optional<ExpressionSightline> finish_sightline = load_expression_sightline(*finish_line, version);
  if (!start_sightline || !finish_sightline) {
    TVX_LOG_ERROR("Could not create start expression sightline or finish expression sightline for net");
    return std::nullopt;
  }
  std::optional<Brush> fill = deserializeBrush(element, "");
  if (!fill) {
    // No brush is accepted only for the style "transparent"; any other style without one drops the
    // band.
    if (attribute_or_empty(element, tqd::style) != "transparent") {
      TVX_LOG_ERROR("Could not create brush for net");
      return std::nullopt;
    }
    // The model keeps a fill on every band: no fill is one that paints
    // nothing.
    fill = SolidBrush{Color{0.0f, 0.0f, 0.0f, 0.0f}};
  }
  return Sightline{visible_flag(element),
                   SightlineNet{std::move(*start_sightline), std::move(*finish_sightline), *fill}};
}

// The result follows the file's order. Elements with other names are passed over without a log
// entry, and a missing list gives an empty result.
std::vector<Sightline> load_element_sightlines(const tinyxml2::XMLElement& layout_element,
                                               FileFormatVersion version) {
  std::vector<Sightline> sightlines;
  const tinyxml2::XMLElement* list = layout_element.FirstChildElement(tqd::sightlines);
  if (!list) {
    return sightlines;
  }
  for (const tinyxml2::XMLElement* child = list->FirstChildElement(); child; child = child->NextSiblingElement()) {
    const std::string_view name = child->Name();
    std::optional<Sightline> sightline;
    if (name == "expression_sightline") {
      if (auto line = load_expression_sightline(*child, version)) {
        sightline = Sightline{visible_flag(*child), std::move(*line)};
      }
    } else if (name == "interval_sightline") {
      sightline = load_interval_sightline(*child);
    } else if (name == "net") {
      sightline = load_net(*child, version);
    }
    if (sightline) {
      sightlines.push_back(std::move(*sightline));
    }
  }
  return sightlines;
}

// ---- The six fixed lines of older files ----

std::int32_t legacy_line_style(std::string_view word) {
  // The position is the style number: "Long Dash" gives 2. Reordering the words would change the
  // styles read and break the dotted and solid constants below.
  static constexpr std::array<std::string_view, 5> words{"Solid", "Dotted", "Long Dash", "Short Dash", "Dot Dash"};
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == word) {
      return static_cast<std::int32_t>(i);
    }
  }
  TVX_LOG_ERROR("Unknown line type for sightlines");
  return 0;
}

constexpr std::int32_t dotted = 1;
constexpr std::int32_t solid = 0;

// Attribute names of one older line: the current spelling and the older one
// without underscores.
struct LegacyNames {
  const char* current;
  const char* legacy;
};

std::optional<std::string_view> legacy_attribute(const tinyxml2::XMLElement& element, LegacyNames names) {
  return attribute_or_legacy(element, names.current, names.legacy);
}

// Absent and unreadable differ: a missing project finish colour takes the default passed in, while
// text that isn't a colour gives black.
Color legacy_color(const tinyxml2::XMLElement& element, LegacyNames names, Color absent) {
  const std::optional<std::string_view> text = legacy_attribute(element, names);
  if (!text) {
    return absent;
  }
  return color_from_str(*text).value_or(black);
}

// The default holds only for a missing attribute. An unknown word goes through legacy_line_style
// and gives 0, even where the default is dotted.
std::int32_t legacy_style(const tinyxml2::XMLElement& element, LegacyNames names, std::int32_t absent) {
  const std::optional<std::string_view> text = legacy_attribute(element, names);
  return text ? legacy_line_style(*text) : absent;
}

// The default is a word, not a bool, so that it passes through the same test as text from the
// file.
bool legacy_yes(const tinyxml2::XMLElement& element, LegacyNames names, std::string_view absent) {
  return is_true_attribute(legacy_attribute(element, names).value_or(absent), names.current);
}

// Builds the attribute names from the prefix: "minor" gives "minor_unit" and the older
// "minorunit". The bare prefix is itself the visibility attribute.
Sightline legacy_interval_line(const tinyxml2::XMLElement& element, const char* prefix, std::string_view unit_word,
                               BaseUnit fallback_unit) {
  const std::string p(prefix);
  const auto names = [&p](const char* current, const char* legacy) {
    return std::pair<std::string, std::string>(p + current, p + legacy);
  };
  const auto unit_names = names("_unit", "unit");
  const auto spread_names = names("_spread", "spread");
  const auto color_names = names("_color", "color");
  const auto type_names = names("_line_type", "linetype");
  const auto text = [&element](const std::pair<std::string, std::string>& n) {
    return attribute_or_legacy(element, n.first.c_str(), n.second.c_str());
  };
  IntervalSightline line;
  // unit_word stands in for a missing attribute, fallback_unit for text that isn't a unit.
  line.unit = base_unit_from_string(text(unit_names).value_or(unit_word)).value_or(fallback_unit);
  line.interval = int32_or_throw(text(spread_names).value_or("1"));
  line.pen.color = color_from_str(text(color_names).value_or("")).value_or(black);
  line.pen.width = 1.0;
  // An absent type goes in as an empty word and comes back as 0, solid.
  line.pen.style = legacy_line_style(text(type_names).value_or(""));
  const bool visible = is_true_attribute(attribute_or_empty(element, prefix), prefix);
  return Sightline{visible ? 1 : 0, line};
}

// The fixed texts name members of the layout scope and always compile; a
// line whose text would not is left out.
void add_legacy_date_line(std::vector<Sightline>& sightlines, bool visible, std::string_view expression, Pen pen,
                          std::string label, std::int32_t side) {
  std::optional<LayoutExpression> date = compiled_layout_expression(expression);
  if (!date) {
    TVX_LOG_ERROR("Could not create expression for sightline");
    return;
  }
  sightlines.push_back(
      Sightline{visible ? 1 : 0, ExpressionSightline{std::move(*date), pen, SightlineLabel{std::move(label), side}}});
}

Pen wide_pen(Color color, std::int32_t style) {
  Pen pen;
  pen.color = color;
  pen.width = 2.0;
  pen.style = style;
  return pen;
}

// Gives the two interval lines first, then project start, project finish, data date and today. A
// line that isn't to be shown is still added with its flag at 0, so it keeps its settings.
std::vector<Sightline> load_attribute_sightlines(const tinyxml2::XMLElement& layout_element) {
  std::vector<Sightline> sightlines;
  // Without the element the lines take the defaults of absent attributes.
  tinyxml2::XMLDocument empty_document;
  const tinyxml2::XMLElement* element = layout_element.FirstChildElement(tqd::sightlines);
  if (!element) {
    // The document owns the new element though it is never inserted, and e is used until the last
    // line is built, so empty_document must stay declared outside this block.
    element = empty_document.NewElement(tqd::sightlines);
  }
  const tinyxml2::XMLElement& e = *element;
  sightlines.push_back(legacy_interval_line(e, "minor", "Weeks", BaseUnit::Weeks));
  sightlines.push_back(legacy_interval_line(e, "major", "Months", BaseUnit::Months));

  // Byte channels scaled to the range 0 to 1: 213 becomes about 0.835.
  const Color project_finish_color{213.0f / 255.0f, 95.0f / 255.0f, 74.0f / 255.0f, 1.0f};
  const Color today_color{164.0f / 255.0f, 173.0f / 255.0f, 147.0f / 255.0f, 1.0f};

  // The closing number is the label's side: 0 here, and 1, which load_tag uses for "right", for
  // the three lines below.
  add_legacy_date_line(
      sightlines, legacy_yes(e, {"project_start", "projectstart"}, "true"), "[Project Start]",
      wide_pen(legacy_color(e, {"project_start_color", "projectstartcolor"}, black),
               legacy_style(e, {"project_start_line_type", "projectstartlinetype"}, dotted)),
      "Project Start", 0);
  add_legacy_date_line(
      sightlines, legacy_yes(e, {"project_finish", "projectfinish"}, "false"), "[Project Finish]",
      wide_pen(legacy_color(e, {"project_finish_color", "projectfinishcolor"}, project_finish_color),
               legacy_style(e, {"project_finish_line_type", "projectfinishlinetype"}, dotted)),
      "Project Finish", 1);
  // Unlike the other date lines, this one is solid when the file names no type.
  add_legacy_date_line(
      sightlines, legacy_yes(e, {"data_date", "datadate"}, "true"), "[Data Date]",
      wide_pen(legacy_color(e, {"data_date_color", "datadatecolor"}, black),
               legacy_style(e, {"data_date_line_type", "datadatelinetype"}, solid)),
      "Data Date", 1);
  add_legacy_date_line(sightlines, legacy_yes(e, {"today", "today"}, "false"), "[Today]",
                                        wide_pen(legacy_color(e, {"today_color", "todaycolor"}, today_color),
                                                 legacy_style(e, {"today_line_type", "todaylinetype"}, dotted)),
                                        "Today", 1);
  return sightlines;
}

} // namespace

std::optional<ExpressionSightline> load_expression_sightline(const tinyxml2::XMLElement& element,
                                                             FileFormatVersion version) {
  std::string text(attribute_or_empty(element, tqd::expression));
  if (version < first_current_expressions_version && text == "Baseline.[Project Finish]") {
    // The older "Baseline.[Project Finish]" becomes "[Baseline Storepoint].[Project Finish]"
    // before compiling. From version 5.7 on the text is compiled as it stands.
    text = fmt::format("[{}].{}", "Baseline Storepoint", "[Project Finish]");
  }
  std::optional<LayoutExpression> date = compiled_layout_expression(text);
  if (!date) {
    TVX_LOG_WARN("Could not create expression for sightline from \"{}\"", text);
    TVX_LOG_ERROR("Could not create expression for sightline");
    return std::nullopt;
  }
  Pen pen = deserializePen(element, "");
  return ExpressionSightline{std::move(*date), pen, load_tag(element)};
}

// Versions below 0.20 leave the timescaling untouched. From 0.20 up to but not including 5.1 the
// lines are attributes, so 5.0 reads six fixed lines and 5.1 reads elements.
void load_timescaling_sightlines(Timescaling& timescaling, const tinyxml2::XMLElement& layout_element,
                                 FileFormatVersion version) {
  if (version < first_sightlines_version) {
    return;
  }
  if (version < first_element_sightlines_version) {
    timescaling.setSightlines(load_attribute_sightlines(layout_element));
    return;
  }
  timescaling.setSightlines(load_element_sightlines(layout_element, version));
}

} // namespace tvx
