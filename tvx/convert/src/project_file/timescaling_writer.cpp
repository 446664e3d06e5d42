#include "tvx/convert/project_file/timescaling_writer.hpp"

#include "tvx/convert/project_file/child_font_writer.hpp"
#include "tvx/convert/project_file/fill_pen_text.hpp"
#include "tvx/convert/project_file/number_text.hpp"
#include "tvx/convert/project_file/project_xml_printer.hpp"
#include "tvx/convert/project_file/timescaling_keywords.hpp"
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
  if (keyword.empty()) {
    TVX_LOG_ERROR("{}", problem);
    return fallback;
  }
  return keyword;
}

struct ScaleWriter {
  ProjectXmlPrinter& printer;

  void operator()(const GregorianScale& scale) const {
    printer.attribute("type", "gregorian");
    printer.attribute("unit", base_unit_label(scale.unit));
  }
  void operator()(const OrdinalScale& scale) const {
    printer.attribute("type", "ordinal");
    printer.attribute("unit", base_unit_label(scale.unit));
    printer.attribute("epoch", scale.epoch == 0 ? "project_start" : "project_finish");
    printer.attribute("time_arrow", scale.time_arrow == 0 ? "forward" : "backward");
  }
};

void write_timescale(ProjectXmlPrinter& printer, const Timescaling::Tiers& tiers) {
  XmlElementScope timescale(printer, "timescale");
  for (std::size_t i = 0; i < tiers.size(); ++i) {
    const Tier& tier = tiers[i];
    XmlElementScope element(printer, "tier");
    write_int(printer, "level", static_cast<std::int32_t>(i + 1));
    std::visit(ScaleWriter{printer}, tier.scale);
    printer.attribute("show", tier.show);
    write_color_attribute(printer, "background_color", tier.background_color);
    printer.attribute("font", font_attribute_text(tier.font));
    write_color_attribute(printer, "font_color", tier.font_color);
  }
}

void write_color_overrides(ProjectXmlPrinter& printer, ColorOverrides overrides) {
  printer.attribute("color_overrides", keyword_or(color_overrides_keyword(overrides), "none",
                                                  "unknown color overrides"));
}

void write_label(ProjectXmlPrinter& printer, const BarLabel& label) {
  XmlElementScope element(printer, "bar_label");
  printer.attribute("expression", label.expression.source());
  write_color_attribute(printer, "color", label.color);
  printer.attribute("font", font_attribute_text(label.font));
  printer.attribute("position",
                    keyword_or(bar_label_position_keyword(label.position), "top_left", "unknown bar position"));
  printer.attribute("draw_condition", draw_condition_keyword(label.draw_condition));
  printer.attribute("clipping", clipping_keyword(label.clipping));
}

void write_point(ProjectXmlPrinter& printer, const BarPoint& point, std::string_view type) {
  XmlElementScope element(printer, "bar_point");
  printer.attribute("type", type);
  printer.attribute("expression", point.expression.source());
  printer.attribute("relatable", keyword_or(relatable_keyword(point.relatable), "no", "unknown relatable"));
  printer.attribute("endpoint_style",
                    keyword_or(endpoint_style_keyword(point.endpoint_style), "none", "unknown endpoint style"));
  serializeBrush(printer, point.brush, "brush_");
  write_color_overrides(printer, point.color_overrides);
  for (const BarTarget& target : point.targets) {
    XmlElementScope child(printer, "bar_target");
    printer.attribute("type", bar_target_kind_keyword(target.index()));
    printer.attribute("data", serialize_v1(std::visit([](const auto& t) { return t.target; }, target)));
  }
}

struct StorepointFilterText {
  std::string operator()(const ActiveStorepoint&) const { return "active"; }
  std::string operator()(const boost::uuids::uuid& uuid) const { return cached_uuid_to_string(uuid); }
};

void write_bar(ProjectXmlPrinter& printer, const Bar& bar) {
  XmlElementScope element(printer, "bar");
  printer.attribute("visible", bar.visible == 1);
  printer.attribute("name", bar.name);
  printer.attribute("filter_uuid",
                    cached_uuid_to_string(bar.filter ? bar.filter->getUuid() : boost::uuids::nil_uuid()));
  printer.attribute("storepoint_filter", std::visit(StorepointFilterText{}, bar.storepoint_filter));
  printer.attribute("comparison_template", bar.comparison_template == 1);
  write_int(printer, "row", bar.row);
  write_int(printer, "height", bar.height);
  printer.attribute("style", keyword_or(bar_style_keyword(bar.style), "none", "unknown bar style"));
  serializeBrush(printer, bar.brush, "brush_");
  write_color_overrides(printer, bar.color_overrides);
  for (const BarLabel& label : bar.labels) {
    write_label(printer, label);
  }
  if (bar.start) {
    write_point(printer, *bar.start, "start");
  }
  if (bar.finish) {
    write_point(printer, *bar.finish, "finish");
  }
}

void write_expression_sightline(ProjectXmlPrinter& printer, const ExpressionSightline& sightline,
                                std::optional<std::int32_t> visible) {
  XmlElementScope element(printer, "expression_sightline");
  printer.attribute("expression", sightline.date.source());
  serializePen(printer, sightline.pen, "");
  if (visible) {
    printer.attribute("visible", *visible == 1);
  }
  if (sightline.label) {
    XmlElementScope tag(printer, "tag");
    const SightlineLabel& label = *sightline.label;
    if (const auto* text = std::get_if<std::string>(&label.text)) {
      printer.attribute("static_label", *text);
    } else {
      printer.attribute("expression_label", std::get<LayoutExpression>(label.text).source());
    }
    printer.attribute("side", label.side == 1 ? "right" : "left");
  }
}

struct SightlineWriter {
  ProjectXmlPrinter& printer;
  std::int32_t visible;

  void operator()(const ExpressionSightline& sightline) const {
    write_expression_sightline(printer, sightline, visible);
  }
  void operator()(const IntervalSightline& sightline) const {
    XmlElementScope element(printer, "interval_sightline");
    printer.attribute("base_unit", base_unit_label(sightline.unit));
    write_int(printer, "interval", sightline.interval);
    serializePen(printer, sightline.pen, "");
    printer.attribute("visible", visible == 1);
  }
  void operator()(const SightlineNet& net) const {
    XmlElementScope element(printer, "net");
    serializeBrush(printer, net.fill, "");
    printer.attribute("visible", visible == 1);
    {
      XmlElementScope start(printer, "start");
      write_expression_sightline(printer, net.start, std::nullopt);
    }
    XmlElementScope finish(printer, "finish");
    write_expression_sightline(printer, net.finish, std::nullopt);
  }
};

void write_loose_items(ProjectXmlPrinter& printer, const Timescaling& timescaling) {
  if (!timescaling.looseTexts().empty()) {
    XmlElementScope texts(printer, "loose_texts");
    for (const auto& [id, text] : timescaling.looseTexts()) {
      XmlElementScope element(printer, "loose_text");
      printer.attribute("text", text.text);
      printer.attribute("date", cached_ptime_to_string(text.date));
      write_int(printer, "line", text.line);
      write_child_font(printer, text.font);
      write_color_attribute(printer, "color", text.color);
    }
  }
  if (!timescaling.looseImages().empty()) {
    XmlElementScope images(printer, "loose_images");
    std::string encoded;
    for (const auto& [id, image] : timescaling.looseImages()) {
      XmlElementScope element(printer, "loose_image");
      printer.attribute("filename", image.filename);
      printer.attribute("date", cached_ptime_to_string(image.date));
      write_int(printer, "line", image.line);
      printer.attribute("scale", shortest_double_text(image.scale));
      encoded.clear();
      base64_encode(image.bytes, encoded);
      printer.text(encoded);
    }
  }
}

} // namespace

void save_layout_timescaling_attributes(const Timescaling& timescaling, ProjectXmlPrinter& printer) {
  printer.attribute("show_relationships", timescaling.show_relationships);
  printer.attribute("show_nondriving_relationships", timescaling.show_nondriving_relationships);
  printer.attribute("show_retained_logic_relationships", timescaling.show_retained_logic_relationships);
  printer.attribute("critical_tasks", timescaling.critical_tasks);
  printer.attribute("critical_milestones", timescaling.critical_milestones);
  printer.attribute("critical_bars", timescaling.critical_bars == 1);
  printer.attribute("critical_bar_outlines", keyword_or(critical_bar_outlines_keyword(timescaling.critical_bar_outlines),
                                                        "no", "unknown critical bar outlines"));
  printer.attribute("critical_relationships", timescaling.critical_relationships);
  if (timescaling.color_bars_by_code) {
    printer.attribute("color_bars_by_code", cached_uuid_to_string(*timescaling.color_bars_by_code));
  }
}

void save_layout_timescaling_children(const Timescaling& timescaling, ProjectXmlPrinter& printer) {
  write_timescale(printer, timescaling.tiers());
  {
    XmlElementScope bars(printer, "bars");
    for (const Bar& bar : timescaling.bars()) {
      write_bar(printer, bar);
    }
  }
  if (!timescaling.sightlines().empty()) {
    XmlElementScope sightlines(printer, "sightlines");
    for (const Sightline& sightline : timescaling.sightlines()) {
      std::visit(SightlineWriter{printer, sightline.visible}, sightline.kind);
    }
  }
  write_loose_items(printer, timescaling);
}

} // namespace tvx::tarvena
