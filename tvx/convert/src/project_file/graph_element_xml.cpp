/*
 * Converts graph elements, histograms and lines, to XML and back. Writing picks the kind by its
 * dynamic type and shares one routine for both. Reading picks the kind by element name, collects
 * the fields that both kinds share, from either the current or the older attribute form, and then
 * builds the object. A required field that is missing or unreadable travels on as an empty
 * optional and comes out as a null pointer, so callers must check for null.
 */
#include "tvx/convert/project_file/graph_element_xml.hpp"

#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/column/legacy_column_names.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/values/color.hpp"

#include <tinyxml2.h>

#include <boost/algorithm/string/predicate.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tvx {

namespace {

// The flag only changes the order of attributes in the file: start, finish, quantity for a graph
// element, but quantity first for an inherited one. The readers fetch attributes by name, so the
// order makes no difference to them.
void write_tags(tinyxml2::XMLElement& element, const ActivityDataTag& quantity, const ActivityDataTag& start,
                const ActivityDataTag& finish, bool quantityFirst) {
  if (quantityFirst) {
    element.SetAttribute(tqd::quantity_data_tag, serialize_v1(quantity).c_str());
  }
  element.SetAttribute(tqd::start_data_tag, serialize_v1(start).c_str());
  element.SetAttribute(tqd::finish_data_tag, serialize_v1(finish).c_str());
  if (!quantityFirst) {
    element.SetAttribute(tqd::quantity_data_tag, serialize_v1(quantity).c_str());
  }
}

// `line` is null for a histogram, which then gets no accumulate attribute. The color is passed
// separately because it is taken from the concrete kind. The returned node belongs to the XML
// document, so the caller must not delete it.
tinyxml2::XMLElement* write(const TimescaledGraphElement& element, const char* name, const Color& color,
                            tinyxml2::XMLElement& parent, const TimescaledLineGraphElement* line) {
  tinyxml2::XMLElement* node = parent.InsertNewChildElement(name);
  node->SetAttribute(tqd::label, element.name.c_str());
  write_tags(*node, element.quantity_data_tag, element.start_data_tag, element.finish_data_tag, false);
  // The source text of the expression is stored, and read_maximum compiles it again on loading.
  if (element.maximum_expression) {
    node->SetAttribute(tqd::maximum_expression, element.maximum_expression->source().c_str());
  }
  node->SetAttribute(tqd::color, color_to_str(color).c_str());
  if (line) {
    node->SetAttribute(tqd::accumulate, line->accumulate ? "true" : "false");
  }
  // Each inherited element becomes a child that carries nothing but its three tags.
  for (const InheritedGraphElement& inherited : element.inherited_elements) {
    write_tags(*node->InsertNewChildElement(tqd::inherited_element), inherited.quantity_data_tag,
               inherited.start_data_tag, inherited.finish_data_tag, true);
  }
  return node;
}

// `text` must not be null, which the callers check beforehand; `what` serves only for the log
// message.
std::optional<ActivityDataTag> read_tag(const char* text, const char* what) {
  std::optional<ActivityDataTag> tag = deserialize_v1<ActivityDataTag>(text);
  if (!tag) {
    TVX_LOG_ERROR("Failed to deserialize {} data tag from '{}'", what, text);
  }
  return tag;
}

// What both kinds store.
struct CommonFields {
  std::string name;
  ActivityDataTag start;
  ActivityDataTag finish;
  ActivityDataTag quantity;
  Color color;
  // Stays empty for the older form, which has no such children.
  std::vector<InheritedGraphElement> inherited;
};

// The tags of the three texts, parsed in order; the first that fails is
// logged under its name and gives nothing.
std::optional<std::array<ActivityDataTag, 3>> read_tags(const std::array<const char*, 3>& texts,
                                                        const std::array<const char*, 3>& names) {
  // Results keep the positions of the texts, and callers pick them out by index. The order in
  // which a caller lists its texts must therefore match the way it unpacks them.
  std::array<ActivityDataTag, 3> tags;
  for (std::size_t i = 0; i < 3; ++i) {
    std::optional<ActivityDataTag> tag = read_tag(texts[i], names[i]);
    if (!tag) {
      // Stopping here means that just one failure is logged per call, even when later texts are
      // bad as well.
      return std::nullopt;
    }
    tags[i] = std::move(*tag);
  }
  return tags;
}

std::optional<InheritedGraphElement> read_inherited(const tinyxml2::XMLElement& child) {
  const char* quantity = child.Attribute(tqd::quantity_data_tag);
  const char* start = child.Attribute(tqd::start_data_tag);
  const char* finish = child.Attribute(tqd::finish_data_tag);
  if (!quantity || !start || !finish) {
    TVX_LOG_ERROR("Could not deserialize inherited graph element");
    return std::nullopt;
  }
  // Here index 0 is the quantity, while in read_common it is the start. The order matches the
  // fields of InheritedGraphElement, which is filled by position.
  const auto tags = read_tags({quantity, start, finish}, {"inherited quantity", "inherited start", "inherited finish"});
  if (!tags) {
    return std::nullopt;
  }
  return InheritedGraphElement{(*tags)[0], (*tags)[1], (*tags)[2]};
}

// The stored label; without one the quantity tag's label in the storepoint
// (when it has one), else the text the quantity was stored as.
std::string element_name(const char* label, const ActivityDataTag& quantity, const char* quantityText,
                         const Storepoint* storepoint) {
  // A label that is present but empty still counts as a label, so the fallbacks are not tried.
  if (label) {
    return label;
  }
  // A null storepoint skips this lookup and leads to the stored text.
  if (auto tagLabel = storepoint ? activity_data_tag_label(quantity, *storepoint) : std::nullopt) {
    return std::move(*tagLabel);
  }
  return quantityText;
}

std::optional<CommonFields> read_common(const tinyxml2::XMLElement& element, const Storepoint* storepoint) {
  const char* start = element.Attribute(tqd::start_data_tag);
  const char* finish = element.Attribute(tqd::finish_data_tag);
  const char* quantity = element.Attribute(tqd::quantity_data_tag);
  const char* color = element.Attribute(tqd::color);
  // A missing attribute gives nothing without a log line, unlike a tag or color that is there but
  // does not parse.
  if (!start || !finish || !quantity || !color) {
    return std::nullopt;
  }
  const auto tags = read_tags({start, finish, quantity}, {"start", "finish", "quantity"});
  if (!tags) {
    return std::nullopt;
  }
  const std::optional<Color> c = color_from_str(color);
  if (!c) {
    TVX_LOG_ERROR("Failed to deserialize color from '{}'", color);
    return std::nullopt;
  }
  CommonFields fields;
  fields.start = (*tags)[0];
  fields.finish = (*tags)[1];
  fields.quantity = (*tags)[2];
  fields.color = *c;
  for (const tinyxml2::XMLElement* child = element.FirstChildElement(tqd::inherited_element); child;
       child = child->NextSiblingElement(tqd::inherited_element)) {
    // An inherited element that fails is skipped and the graph element survives: of three children
    // with one lacking its finish tag, two are kept, in file order.
    if (auto inherited = read_inherited(*child)) {
      fields.inherited.push_back(std::move(*inherited));
    }
  }
  // The name comes after the tags because its fallback needs the parsed quantity.
  fields.name = element_name(element.Attribute(tqd::label), fields.quantity, quantity, storepoint);
  return fields;
}

// An older form's column name as the activity data tag it names; nothing
// for a name that does not parse or names a variance, blank or
// alternative-storepoint column.
std::optional<ActivityDataTag> read_legacy_column(const char* name, const Storepoint* storepoint) {
  const std::optional<ColumnDataTag> column = column_tag_from_legacy_name(name, storepoint);
  // A column tag can hold several kinds of data. Asking for the activity kind gives null for the
  // others, which is how they are turned away.
  const ActivityDataTag* tag = column ? std::get_if<ActivityDataTag>(&*column) : nullptr;
  // The tag is returned as a copy, since `tag` points into `column`, which ends with this
  // function.
  return tag ? std::optional<ActivityDataTag>(*tag) : std::nullopt;
}

// The older form: columns named as older files named them, no label and no
// inherited elements. Whatever is missing or does not parse gives nothing,
// silently.
std::optional<CommonFields> read_legacy_common(const tinyxml2::XMLElement& element, const Storepoint* storepoint) {
  const char* start = element.Attribute(tqd::start_column);
  const char* finish = element.Attribute(tqd::finish_column);
  const char* quantity = element.Attribute(tqd::quantity_column);
  const char* color = element.Attribute(tqd::color);
  if (!start || !finish || !quantity || !color) {
    return std::nullopt;
  }
  // All three names and the color are parsed before any is checked, so a single test covers every
  // failure.
  std::optional<ActivityDataTag> startTag = read_legacy_column(start, storepoint);
  std::optional<ActivityDataTag> finishTag = read_legacy_column(finish, storepoint);
  std::optional<ActivityDataTag> quantityTag = read_legacy_column(quantity, storepoint);
  const std::optional<Color> c = color_from_str(color);
  if (!startTag || !finishTag || !quantityTag || !c) {
    return std::nullopt;
  }
  CommonFields fields;
  fields.start = std::move(*startTag);
  fields.finish = std::move(*finishTag);
  fields.quantity = std::move(*quantityTag);
  fields.color = *c;
  // With null for the label, the name is the tag's label in the storepoint or else the old column
  // name as the file has it.
  fields.name = element_name(nullptr, fields.quantity, quantity, storepoint);
  return fields;
}

// No attribute means no maximum and is not logged. A parse error is logged, but make_histogram
// still builds the histogram, so a bad expression does not lose the element.
std::optional<ActivityExpression> read_maximum(const tinyxml2::XMLElement& element) {
  const char* text = element.Attribute(tqd::maximum_expression);
  if (!text) {
    return std::nullopt;
  }
  const ActivityExpressionResult result = compile_activity_expression(text);
  if (std::holds_alternative<ExpressionParseError>(result)) {
    TVX_LOG_ERROR("Could not parse expression for graph maximum: {}", text);
  }
  return activity_expression_if_valid(result);
}

bool read_accumulate(const tinyxml2::XMLElement& element) {
  const char* text = element.Attribute(tqd::accumulate);
  // Accumulating is the default. Only "false", in any mix of cases, turns it off: "FALSE" does,
  // while "0" or "no" does not.
  return !(text && boost::iequals(std::string_view(text), "false"));
}

// The histogram of the fields read, with the element's maximum.
std::unique_ptr<TimescaledHistogramGraphElement> make_histogram(const tinyxml2::XMLElement& element,
                                                                std::optional<CommonFields> fields) {
  // A failed read arrives as an empty optional and is passed on as null. The fields are taken by
  // value so that the name and the inherited list can be moved out below.
  if (!fields) {
    return nullptr;
  }
  return std::make_unique<TimescaledHistogramGraphElement>(std::move(fields->name), fields->start, fields->finish,
                                                           fields->quantity, read_maximum(element), fields->color,
                                                           std::move(fields->inherited));
}

// The line of the fields read, accumulating as the element says.
std::unique_ptr<TimescaledLineGraphElement> make_line(const tinyxml2::XMLElement& element,
                                                      std::optional<CommonFields> fields) {
  // Works as in make_histogram, but with the accumulate setting in place of a maximum.
  if (!fields) {
    return nullptr;
  }
  return std::make_unique<TimescaledLineGraphElement>(std::move(fields->name), fields->start, fields->finish,
                                                      fields->quantity, fields->color, read_accumulate(element),
                                                      std::move(fields->inherited));
}

// The element read by the reader of its name; nothing for any other name.
template <class ReadHistogram, class ReadLine>
std::unique_ptr<GraphElement> read_by_name(const tinyxml2::XMLElement& element, const Storepoint* storepoint,
                                           const ReadHistogram& histogram, const ReadLine& line) {
  // The two readers are template parameters so that the current and the older pair can share this
  // choice. Each returns a pointer to its own kind, which converts to the base pointer here.
  const std::string_view name = element.Name();
  if (name == "histogram_element") {
    return histogram(element, storepoint);
  }
  if (name == "line_element") {
    return line(element, storepoint);
  }
  return nullptr;
}

} // namespace

// An element of another kind gives null and adds nothing to the parent. Otherwise the result is
// the new child node.
tinyxml2::XMLElement* serialize_graph_element(const GraphElement& element, tinyxml2::XMLElement& parent) {
  if (const auto* histogram = dynamic_cast<const TimescaledHistogramGraphElement*>(&element)) {
    return write(*histogram, "histogram_element", histogram->color, parent, nullptr);
  }
  if (const auto* line = dynamic_cast<const TimescaledLineGraphElement*>(&element)) {
    return write(*line, "line_element", line->color, parent, line);
  }
  return nullptr;
}

// The element's name is not checked here; a caller that is unsure of the kind goes through
// deserialize_graph_element.
std::unique_ptr<TimescaledHistogramGraphElement> deserialize_histogram_element(const tinyxml2::XMLElement& element,
                                                                               const Storepoint* storepoint) {
  return make_histogram(element, read_common(element, storepoint));
}

std::unique_ptr<TimescaledLineGraphElement> deserialize_line_element(const tinyxml2::XMLElement& element,
                                                                     const Storepoint* storepoint) {
  return make_line(element, read_common(element, storepoint));
}

// Null can mean an unknown element name or a read that failed; the result does not tell which.
std::unique_ptr<GraphElement> deserialize_graph_element(const tinyxml2::XMLElement& element,
                                                        const Storepoint* storepoint) {
  return read_by_name(element, storepoint, deserialize_histogram_element, deserialize_line_element);
}

// Only the shared fields come from the older attributes. The maximum is still looked for under its
// current name, as make_histogram reads it from the element itself.
std::unique_ptr<TimescaledHistogramGraphElement>
legacy_deserialize_histogram_element(const tinyxml2::XMLElement& element, const Storepoint* storepoint) {
  return make_histogram(element, read_legacy_common(element, storepoint));
}

// The accumulate attribute is likewise read as in the current form, so an older line without it
// accumulates.
std::unique_ptr<TimescaledLineGraphElement> legacy_deserialize_line_element(const tinyxml2::XMLElement& element,
                                                                            const Storepoint* storepoint) {
  return make_line(element, read_legacy_common(element, storepoint));
}

// Both forms use the same element names, so the name cannot tell them apart. The caller has to
// know which form it holds, and reading an older element through the current function finds no
// tags and gives null.
std::unique_ptr<GraphElement> legacy_deserialize_graph_element(const tinyxml2::XMLElement& element,
                                                               const Storepoint* storepoint) {
  return read_by_name(element, storepoint, legacy_deserialize_histogram_element, legacy_deserialize_line_element);
}

} // namespace tvx
