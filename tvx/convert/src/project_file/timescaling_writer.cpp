/*
 * Writes a Timescaling as XML in two steps: first the attributes of the layout element, then its
 * child elements. The attribute step must run while the caller's start tag is still open, and the
 * child step after it, because XML takes no attributes once the content has begun. Child elements
 * are opened and closed by XmlElementScope objects, so the C++ block structure decides the
 * nesting. Several enumeration values without a keyword are logged and replaced by a fallback
 * word, which lets the save go on.
 */
#include "tvx/convert/project_file/timescaling_writer.hpp"

#include "tvx/convert/project_file/child_font_writer.hpp"
#include "tvx/convert/project_file/fill_pen_text.hpp"
#include "tvx/convert/project_file/number_text.hpp"
#include "tvx/convert/project_file/project_xml_printer.hpp"
#include "tvx/convert/project_file/timescaling_keywords.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/time/base_unit_label.hpp"
#include "tvx/core/utilities/base64.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/uuid/nil_generator.hpp>

#include <string>

namespace tvx::tarvena {
namespace {

void write_int(ProjectXmlPrinter& printer, std::string_view name, std::int32_t value) {
  printer.attribute(name, std::to_string(value));
}

// A word of a table, or the fallback word with an error record naming the
// problem.
std::string_view keyword_or(std::string_view keyword, std::string_view fallback, std::string_view problem) {
  // An empty keyword is how the lookup functions report a value that has no word.
  if (keyword.empty()) {
    TVX_LOG_ERROR("{}", problem);
    return fallback;
  }
  return keyword;
}

// Visitor for the scale of a tier. The type attribute tells the reader which scale to build; epoch
// and time arrow are written for ordinal scales alone.
struct ScaleWriter {
  ProjectXmlPrinter& printer;

  void operator()(const GregorianScale& scale) const {
    printer.attribute(tqd::type, "gregorian");
    printer.attribute(tqd::unit, base_unit_label(scale.unit));
  }
  void operator()(const OrdinalScale& scale) const {
    printer.attribute(tqd::type, "ordinal");
    printer.attribute(tqd::unit, base_unit_label(scale.unit));
    // Zero is the project start and any other number the project finish; the reader stores 0 or 1,
    // so both words survive a round trip. The time arrow works the same way.
    printer.attribute(tqd::epoch, scale.epoch == 0 ? "project_start" : "project_finish");
    printer.attribute(tqd::time_arrow, scale.time_arrow == 0 ? "forward" : "backward");
  }
};

void write_timescale(ProjectXmlPrinter& printer, const Timescaling::Tiers& tiers) {
  XmlElementScope timescale(printer, tqd::timescale);
  for (std::size_t i = 0; i < tiers.size(); ++i) {
    const Tier& tier = tiers[i];
    XmlElementScope element(printer, tqd::tier);
    // Levels count from 1, so slot 0 is written as level 1. The reader fills its slots in document
    // order, which is why the tiers must be written in slot order.
    write_int(printer, tqd::level, static_cast<std::int32_t>(i + 1));
    std::visit(ScaleWriter{printer}, tier.scale);
    printer.attribute(tqd::show, tier.show);
    write_color_attribute(printer, tqd::background_color, tier.background_color);
    printer.attribute(tqd::font, font_attribute_text(tier.font));
    write_color_attribute(printer, tqd::font_color, tier.font_color);
  }
}

void write_color_overrides(ProjectXmlPrinter& printer, ColorOverrides overrides) {
  printer.attribute(tqd::color_overrides, keyword_or(color_overrides_keyword(overrides), "none",
                                                  "unknown color overrides"));
}

void write_label(ProjectXmlPrinter& printer, const BarLabel& label) {
  XmlElementScope element(printer, tqd::bar_label);
  printer.attribute(tqd::expression, label.expression.source());
  write_color_attribute(printer, tqd::color, label.color);
  printer.attribute(tqd::font, font_attribute_text(label.font));
  // The position has a logged fallback, while the draw condition and clipping words are written
  // just as their lookup functions return them.
  printer.attribute(tqd::position,
                    keyword_or(bar_label_position_keyword(label.position), "top_left", "unknown bar position"));
  printer.attribute(tqd::draw_condition, draw_condition_keyword(label.draw_condition));
  printer.attribute(tqd::clipping, clipping_keyword(label.clipping));
}

// Start and finish points share one element name, so the type given by write_bar is what tells
// them apart.
void write_point(ProjectXmlPrinter& printer, const BarPoint& point, std::string_view type) {
  XmlElementScope element(printer, tqd::bar_point);
  printer.attribute(tqd::type, type);
  printer.attribute(tqd::expression, point.expression.source());
  printer.attribute(tqd::relatable, keyword_or(relatable_keyword(point.relatable), "no", "unknown relatable"));
  printer.attribute(tqd::endpoint_style,
                    keyword_or(endpoint_style_keyword(point.endpoint_style), "none", "unknown endpoint style"));
  serializeBrush(printer, point.brush, "brush_");
  write_color_overrides(printer, point.color_overrides);
  for (const BarTarget& target : point.targets) {
    XmlElementScope child(printer, tqd::bar_target);
    // The keyword is chosen by the variant index, so reordering the alternatives of BarTarget
    // changes the words written unless the keyword lookup follows.
    printer.attribute(tqd::type, bar_target_kind_keyword(target.index()));
    // The generic lambda takes the target member of whichever alternative is held. The text from
    // serialize_v1 names its own value kind through a prefix, so the data can be read without
    // further attributes.
    printer.attribute(tqd::data, serialize_v1(std::visit([](const auto& t) { return t.target; }, target)));
  }
}

// Visitor for the storepoint filter: the active storepoint is written as a word, a particular one
// by its UUID.
struct StorepointFilterText {
  std::string operator()(const ActiveStorepoint&) const { return "active"; }
  std::string operator()(const boost::uuids::uuid& uuid) const { return cached_uuid_to_string(uuid); }
};

void write_bar(ProjectXmlPrinter& printer, const Bar& bar) {
  XmlElementScope element(printer, tqd::bar);
  // The flag is an integer of which 1 alone counts as visible; any other number is written as
  // false. The comparison template flag below is treated alike.
  printer.attribute(tqd::visible, bar.visible == 1);
  printer.attribute(tqd::name, bar.name);
  // A bar without a filter gets the nil UUID, so the attribute is present on each bar.
  printer.attribute(tqd::filter_uuid,
                    cached_uuid_to_string(bar.filter ? bar.filter->getUuid() : boost::uuids::nil_uuid()));
  printer.attribute(tqd::storepoint_filter, std::visit(StorepointFilterText{}, bar.storepoint_filter));
  printer.attribute(tqd::comparison_template, bar.comparison_template == 1);
  write_int(printer, tqd::row, bar.row);
  write_int(printer, tqd::height, bar.height);
  printer.attribute(tqd::style, keyword_or(bar_style_keyword(bar.style), "none", "unknown bar style"));
  serializeBrush(printer, bar.brush, "brush_");
  write_color_overrides(printer, bar.color_overrides);
  for (const BarLabel& label : bar.labels) {
    write_label(printer, label);
  }
  // Either end may be missing, and then its element is left out instead of being written empty.
  if (bar.start) {
    write_point(printer, *bar.start, "start");
  }
  if (bar.finish) {
    write_point(printer, *bar.finish, "finish");
  }
}

// Serves both a sightline of its own and the two ends of a net. For a net's ends visible is empty,
// because the net element carries one visibility for the whole.
void write_expression_sightline(ProjectXmlPrinter& printer, const ExpressionSightline& sightline,
                                std::optional<std::int32_t> visible) {
  XmlElementScope element(printer, tqd::expression_sightline);
  printer.attribute(tqd::expression, sightline.date.source());
  serializePen(printer, sightline.pen, "");
  if (visible) {
    printer.attribute(tqd::visible, *visible == 1);
  }
  if (sightline.label) {
    XmlElementScope tag(printer, tqd::tag);
    const SightlineLabel& label = *sightline.label;
    // Literal text and an expression go to differently named attributes, so a literal that happens
    // to look like an expression keeps its meaning.
    if (const auto* text = std::get_if<std::string>(&label.text)) {
      printer.attribute(tqd::static_label, *text);
    } else {
      printer.attribute(tqd::expression_label, std::get<LayoutExpression>(label.text).source());
    }
    printer.attribute(tqd::side, label.side == 1 ? "right" : "left");
  }
}

// Visitor for the kinds of sightline. Visibility belongs to the Sightline around the variant, so
// it is handed in beside the printer.
struct SightlineWriter {
  ProjectXmlPrinter& printer;
  std::int32_t visible;

  void operator()(const ExpressionSightline& sightline) const {
    write_expression_sightline(printer, sightline, visible);
  }
  void operator()(const IntervalSightline& sightline) const {
    XmlElementScope element(printer, tqd::interval_sightline);
    printer.attribute(tqd::base_unit, base_unit_label(sightline.unit));
    write_int(printer, tqd::interval, sightline.interval);
    serializePen(printer, sightline.pen, "");
    printer.attribute(tqd::visible, visible == 1);
  }
  void operator()(const SightlineNet& net) const {
    XmlElementScope element(printer, tqd::net);
    serializeBrush(printer, net.fill, "");
    printer.attribute(tqd::visible, visible == 1);
    {
      // The inner block closes the start element before finish is opened; without it finish would
      // be nested inside start.
      XmlElementScope start(printer, tqd::start);
      write_expression_sightline(printer, net.start, std::nullopt);
    }
    XmlElementScope finish(printer, tqd::finish);
    write_expression_sightline(printer, net.finish, std::nullopt);
  }
};

// Each group gets its container element only when it has members. The id that comes with each text
// or image is not written.
void write_loose_items(ProjectXmlPrinter& printer, const Timescaling& timescaling) {
  if (!timescaling.looseTexts().empty()) {
    XmlElementScope texts(printer, tqd::loose_texts);
    for (const auto& [id, text] : timescaling.looseTexts()) {
      XmlElementScope element(printer, tqd::loose_text);
      printer.attribute(tqd::text, text.text);
      printer.attribute(tqd::date, cached_ptime_to_string(text.date));
      write_int(printer, tqd::line, text.line);
      write_child_font(printer, text.font);
      write_color_attribute(printer, tqd::color, text.color);
    }
  }
  if (!timescaling.looseImages().empty()) {
    XmlElementScope images(printer, tqd::loose_images);
    // One buffer serves all images and is emptied before each encoding, so that no text of the
    // previous image can carry over.
    std::string encoded;
    for (const auto& [id, image] : timescaling.looseImages()) {
      XmlElementScope element(printer, tqd::loose_image);
      printer.attribute(tqd::filename, image.filename);
      printer.attribute(tqd::date, cached_ptime_to_string(image.date));
      write_int(printer, tqd::line, image.line);
      printer.attribute(tqd::scale, shortest_double_text(image.scale));
      encoded.clear();
      base64_encode(image.bytes, encoded);
      // The encoded bytes become the text content of the element, so they must follow its
      // attributes.
      printer.text(encoded);
    }
  }
}

} // namespace

void save_layout_timescaling_attributes(const Timescaling& timescaling, ProjectXmlPrinter& printer) {
  printer.attribute(tqd::show_relationships, timescaling.show_relationships);
  printer.attribute(tqd::show_nondriving_relationships, timescaling.show_nondriving_relationships);
  printer.attribute(tqd::show_retained_logic_relationships, timescaling.show_retained_logic_relationships);
  printer.attribute(tqd::critical_tasks, timescaling.critical_tasks);
  printer.attribute(tqd::critical_milestones, timescaling.critical_milestones);
  printer.attribute(tqd::critical_bars, timescaling.critical_bars == 1);
  printer.attribute(tqd::critical_bar_outlines,
                    keyword_or(critical_bar_outlines_keyword(timescaling.critical_bar_outlines), "no",
                               "unknown critical bar outlines"));
  printer.attribute(tqd::critical_relationships, timescaling.critical_relationships);
  // An unset code is expressed by leaving the attribute out, which the reader turns back into a
  // reset. A nil UUID is a set value and is written.
  if (timescaling.color_bars_by_code) {
    printer.attribute(tqd::color_bars_by_code, cached_uuid_to_string(*timescaling.color_bars_by_code));
  }
}

void save_layout_timescaling_children(const Timescaling& timescaling, ProjectXmlPrinter& printer) {
  write_timescale(printer, timescaling.tiers());
  {
    // The bars element is written even when there are no bars, whereas sightlines get their
    // element only when there are some. The block closes it so that the sightlines become its
    // sibling.
    XmlElementScope bars(printer, tqd::bars);
    for (const Bar& bar : timescaling.bars()) {
      write_bar(printer, bar);
    }
  }
  if (!timescaling.sightlines().empty()) {
    XmlElementScope sightlines(printer, tqd::sightlines);
    for (const Sightline& sightline : timescaling.sightlines()) {
      std::visit(SightlineWriter{printer, sightline.visible}, sightline.kind);
    }
  }
  write_loose_items(printer, timescaling);
}

} // namespace tvx::tarvena
