/*
 * Builds the bars of a timescaling from a layout's XML, going from the list to each bar, then to
 * its labels and its two end points, and from each point to its targets. Unknown keywords are
 * logged and replaced by a default, while a label, point or target whose expression, kind or field
 * can't be read is left out and the bar is kept. Bars look their filters up in the project, so the
 * filters have to be there before this runs. The file version matters only for colour overrides,
 * and is handed down for that purpose.
 */
#include "tvx/convert/project_file/bars_reader.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/fill_pen_text.hpp"
#include "tvx/convert/project_file/font_element.hpp"
#include "tvx/convert/project_file/timescaling_keywords.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/layout/bar_expression.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <tinyxml2.h>

namespace tvx {
namespace {

// Files up to this one wrote both overrides for the bar of completed work,
// which only ever took the code colour.
constexpr FileFormatVersion last_completed_bar_override_version{5, 3};

using colors::black;

// A bar or bar end without a readable fill is black; a "transparent" one
// paints nothing (the model keeps a fill on every bar).
Brush bar_fill(const tinyxml2::XMLElement& element) {
  if (std::optional<Brush> fill = deserializeBrush(element, "brush_")) {
    return *fill;
  }
  if (attribute_or_empty(element, tqd::brush_style) == "transparent") {
    return SolidBrush{Color{0.0f, 0.0f, 0.0f, 0.0f}};
  }
  return SolidBrush{black};
}

// The version rule has to come before the keyword lookup, which would otherwise decide the text.
// For a bar named "Completed" in a 5.3 file, "critical,code" gives Code; in a 5.4 file, or for
// another bar name, the same text goes to the lookup. A text the lookup doesn't know is logged and
// gives None.
ColorOverrides color_overrides(std::string_view text, std::string_view bar_name, FileFormatVersion version) {
  if (version <= last_completed_bar_override_version && text == "critical,code" && bar_name == "Completed") {
    return ColorOverrides::Code;
  }
  if (std::optional<ColorOverrides> overrides = color_overrides_from_keyword(text)) {
    return *overrides;
  }
  TVX_LOG_ERROR("unknown color override string");
  return ColorOverrides::None;
}

const Filter* bar_filter(const tinyxml2::XMLElement& element, std::string_view bar_name, const Layout& layout,
                         const Project& project) {
  const std::string_view text = attribute_or_empty(element, tqd::filter_uuid);
  // Text that is no uuid becomes the nil uuid and takes the same path as an unknown one: the
  // lookup is tried, and if it finds nothing both messages are logged and the filter named "All"
  // is used instead.
  const boost::uuids::uuid uuid = uuid_from_string(text).value_or(boost::uuids::nil_uuid());
  if (const Filter* filter = project.getFilter(uuid)) {
    return filter;
  }
  TVX_LOG_WARN("Could not find filter with uuid '{}' for bar '{}' in layout '{}'", text, bar_name,
               layout.getName());
  TVX_LOG_ERROR("Could not find filter for bar");
  return project.getFilterByName("All");
}

Bar load_bar(const tinyxml2::XMLElement& element, const Layout& layout, FileFormatVersion version,
             const Project& project) {
  Bar bar;
  // Only the exact word "true" shows the bar; any other text hides it.
  bar.visible = attribute_or_empty(element, tqd::visible) == "true" ? 1 : 0;
  // The name has to be set before the calls below that take it: the filter lookup puts it in its
  // warning, and the colour override rule compares it with "Completed" for the bar and for both of
  // its points.
  bar.name = std::string(attribute_or_empty(element, tqd::name));
  bar.filter = bar_filter(element, bar.name, layout, project);
  const std::string_view storepoint = attribute_or_empty(element, tqd::storepoint_filter);
  // The word "active" is stored as a marker instead of a fixed uuid. Any other text is read as a
  // uuid, with nil standing for one that can't be read.
  if (storepoint == "active") {
    bar.storepoint_filter = ActiveStorepoint{};
  } else {
    bar.storepoint_filter = uuid_from_string(storepoint).value_or(boost::uuids::nil_uuid());
  }
  bar.comparison_template = attribute_or_empty(element, tqd::comparison_template) == "true" ? 1 : 0;
  // The value a new Bar starts with is passed as the fallback, so the default row and height stay
  // defined in Bar alone.
  bar.row = int32_attribute(element, tqd::row, bar.row);
  bar.height = int32_attribute(element, tqd::height, bar.height);
  if (std::optional<BarStyle> style = bar_style_from_keyword(attribute_or_empty(element, tqd::style))) {
    bar.style = *style;
  } else {
    TVX_LOG_ERROR("unknown bar style string");
    bar.style = BarStyle::None;
  }
  bar.brush = bar_fill(element);
  bar.color_overrides = color_overrides(attribute_or_empty(element, tqd::color_overrides), bar.name, version);
  bar.labels = load_bar_labels(element);
  // Start and finish are separate lookups among the same child elements, told apart by their type
  // attribute. Either may come back empty, which leaves the bar without that end.
  bar.start = load_bar_point(element, tqd::start, bar.name, version);
  bar.finish = load_bar_point(element, tqd::finish, bar.name, version);
  return bar;
}

std::optional<BarLabel> load_label(const tinyxml2::XMLElement& element) {
  std::optional<ActivityExpression> expression =
      activity_expression_if_valid(bar_expression_from_string(attribute_or_empty(element, tqd::expression)));
  // The expression is the one part a label can't do without, as BarLabel is constructed from it.
  // The other attributes fall back to a default: black for the colour, TopLeft for the position.
  if (!expression) {
    return std::nullopt;
  }
  BarLabel label(std::move(*expression));
  label.color = color_from_str(attribute_or_empty(element, tqd::color)).value_or(black);
  label.font = deserializeAttributeFont(element, tqd::font);
  if (std::optional<BarLabelPosition> position =
          bar_label_position_from_keyword(attribute_or_empty(element, tqd::position))) {
    label.position = *position;
  } else {
    TVX_LOG_ERROR("unknown bar label position string");
    label.position = BarLabelPosition::TopLeft;
  }
  // Starts at 1 and drops to 0 only for "always". A missing attribute keeps 1 silently; an unknown
  // word keeps 1 too but is logged.
  label.draw_condition = 1;
  if (const char* condition = element.Attribute(tqd::draw_condition)) {
    const std::string_view word(condition);
    if (word == "always") {
      label.draw_condition = 0;
    } else if (word != "identical_not_already_drawn") {
      TVX_LOG_ERROR("unknown bar label draw condition string");
    }
  }
  // The default is 0 here, and only "yes" raises it to 1. As above, a missing attribute is silent
  // and an unknown word is logged.
  label.clipping = 0;
  if (const char* clipping = element.Attribute(tqd::clipping)) {
    const std::string_view word(clipping);
    if (word == "yes") {
      label.clipping = 1;
    } else if (word != "no") {
      TVX_LOG_ERROR("unknown bar label clipping string");
    }
  }
  return label;
}

// The kind is the number that bar_target_kind_from_keyword gives for the type keyword, so the
// cases must stay in step with that function. 1 and 2 select the two durations; every other
// number, 0 included, becomes a date target.
BarTarget target_of_kind(std::size_t kind, ActivityDataTarget field) {
  switch (kind) {
  case 1:
    return WorkingDurationTarget{field};
  case 2:
    return CalendarDurationTarget{field};
  default:
    return DateTarget{field};
  }
}

} // namespace

// Keeps the labels in document order. One that load_label rejects is skipped without a gap, so an
// index in the result may differ from the position in the XML.
std::vector<BarLabel> load_bar_labels(const tinyxml2::XMLElement& bar_element) {
  std::vector<BarLabel> labels;
  for (const tinyxml2::XMLElement* child = bar_element.FirstChildElement(tqd::bar_label); child;
       child = child->NextSiblingElement(tqd::bar_label)) {
    if (std::optional<BarLabel> label = load_label(*child)) {
      labels.push_back(std::move(*label));
    }
  }
  return labels;
}

// Uses the first point element whose type matches and ignores later ones of the same type. No
// match gives an empty result without a log entry, since a bar may lack an end.
std::optional<BarPoint> load_bar_point(const tinyxml2::XMLElement& bar_element, std::string_view type,
                                       std::string_view bar_name, FileFormatVersion version) {
  const tinyxml2::XMLElement* element = bar_element.FirstChildElement(tqd::bar_point);
  while (element && attribute_or_empty(*element, tqd::type) != type) {
    element = element->NextSiblingElement(tqd::bar_point);
  }
  if (!element) {
    return std::nullopt;
  }
  std::optional<ActivityExpression> date =
      activity_expression_if_valid(bar_expression_from_string(attribute_or_empty(*element, tqd::expression)));
  // BarPoint is constructed from its date expression, so without a valid one there is no point to
  // return; load_bar then stores the empty result and carries on with the rest of the bar.
  if (!date) {
    TVX_LOG_WARN("Could not create expression for bar point. Skipping bar.");
    return std::nullopt;
  }
  BarPoint point(std::move(*date));
  point.targets = load_bar_targets(*element);
  if (std::optional<Relatable> relatable = relatable_from_keyword(attribute_or_empty(*element, tqd::relatable))) {
    point.relatable = *relatable;
  } else {
    TVX_LOG_ERROR("unknown relatable");
    point.relatable = Relatable::No;
  }
  if (std::optional<EndpointStyle> style =
          endpoint_style_from_keyword(attribute_or_empty(*element, tqd::endpoint_style))) {
    point.endpoint_style = *style;
  } else {
    TVX_LOG_ERROR("unknown endpoint style");
    point.endpoint_style = EndpointStyle::None;
  }
  point.brush = bar_fill(*element);
  point.color_overrides = color_overrides(attribute_or_empty(*element, tqd::color_overrides), bar_name, version);
  return point;
}

std::vector<BarTarget> load_bar_targets(const tinyxml2::XMLElement& point_element) {
  std::vector<BarTarget> targets;
  for (const tinyxml2::XMLElement* child = point_element.FirstChildElement(tqd::bar_target); child;
       child = child->NextSiblingElement(tqd::bar_target)) {
    const std::optional<std::size_t> kind = bar_target_kind_from_keyword(attribute_or_empty(*child, tqd::type));
    if (!kind) {
      TVX_LOG_ERROR("unknown bar target type");
      // The kind decides which target type wraps the field, so the data attribute isn't read when
      // the kind is unknown.
      continue;
    }
    // An unreadable field is logged by the key reader; the target is left out.
    if (std::optional<ActivityDataTarget> field =
            deserialize_v1<ActivityDataTarget>(attribute_or_empty(*child, tqd::data))) {
      targets.push_back(target_of_kind(*kind, *field));
    }
  }
  return targets;
}

void load_timescaling_bars(Timescaling& timescaling, const Layout& layout, const tinyxml2::XMLElement& layout_element,
                           FileFormatVersion version, const Project& project) {
  const tinyxml2::XMLElement* list = layout_element.FirstChildElement(tqd::bars);
  // A layout without the list element leaves the timescaling's bars as they were, whereas an empty
  // list element replaces them with no bars.
  if (!list) {
    return;
  }
  std::vector<Bar> bars;
  for (const tinyxml2::XMLElement* child = list->FirstChildElement(tqd::bar); child;
       child = child->NextSiblingElement(tqd::bar)) {
    bars.push_back(load_bar(*child, layout, version, project));
  }
  // The bars are collected first and set in one step, so an exception while reading one of them
  // leaves the timescaling unchanged.
  timescaling.setBars(std::move(bars));
}

} // namespace tvx
