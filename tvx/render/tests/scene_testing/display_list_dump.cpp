/*
 * Turns display-list commands into plain text that tests can compare as strings. A command becomes
 * its kind name followed by the fields FieldsPrinter writes, and the small helpers above it format
 * the numbers, points, pens, fills and fonts those fields are made of. For a whole list, dump_into
 * writes a line for each command and hands the layers of group records to dump_layers, which calls
 * dump_into again one level deeper. The recursion shares one output string, passed by reference
 * and appended to in drawing order.
 */
#include "scene_testing/display_list_dump.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <string_view>

namespace tvx::render::testing {
namespace {

// Looked up by the variant's index, so the names must stand in the order of DrawCommand's
// alternatives. The size comes from the variant: a name too many does not compile, but a missing
// one leaves an empty name at the end and a swapped pair mislabels both kinds without any error.
constexpr std::array<std::string_view, std::variant_size_v<DrawCommand>> kind_names{
    "Rectangle",   "RoundedRectangle", "Shape",      "Line",      "SnappedPolyline", "Polyline",
    "Polygon",     "Path",             "Circle",     "Arc",       "CachedText",      "Text",
    "TextBox",     "Image",            "BeginClip",  "EndClip",   "BeginTranslate",  "EndTranslate",
    "BeginRotate", "EndRotate",        "BeginSection", "EndSection", "BeginGroup",   "EndGroup",
};

// Rounding hides floating-point noise that would otherwise make equal scenes print differently:
// 0.12345 becomes 123.45, then 123, and prints as 0.123.
std::string num(double value) {
  double rounded = std::round(value * 1000.0) / 1000.0;
  // Negative zero compares equal to zero, so this assignment drops its sign. Without it -0.0004
  // would round to -0.0 and print with a minus, unlike a plain zero.
  if (rounded == 0.0) {
    rounded = 0.0;
  }
  return fmt::format("{}", rounded);
}

std::string point(point_di p) { return fmt::format("({}, {})", num(p.x), num(p.y)); }
std::string rect(const rect_di& r) {
  return fmt::format("({}, {}, {}, {})", num(r.x), num(r.y), num(r.width), num(r.height));
}
std::string color(const Color& c) {
  return fmt::format("rgba({}, {}, {}, {})", num(c.red), num(c.green), num(c.blue), num(c.alpha));
}
std::string pen(const Pen& p) {
  return fmt::format("pen({}, {}, style {}, aa {})", color(p.color), num(p.width), p.style, p.antialias);
}
std::string pen(const std::optional<Pen>& p) { return p ? pen(*p) : "no pen"; }
std::string fill(const std::optional<Brush>& f) {
  if (!f) {
    return "no fill";
  }
  if (const auto* solid = std::get_if<SolidBrush>(&*f)) {
    return fmt::format("solid({})", color(solid->color));
  }
  // std::get throws std::bad_variant_access for a brush that is neither solid nor a hatch, so a
  // further brush kind needs its own branch before this line.
  const auto& hatch = std::get<HatchBrush>(*f);
  return fmt::format("hatch({}, {}, {})", hatch.style, color(hatch.foreground), color(hatch.background));
}
// With the fake platform the handle is a hash of face, points and weight, so a changed face or
// weight shows up here as a different hexadecimal number.
std::string font(const NativeFont& f) { return fmt::format("font({:x}, {})", f.handle, num(f.size)); }
std::string text(const Text& t) { return fmt::format("\"{}\"", text_view(t)); }

std::string path_element(const PathElement& element) {
  // There is no catch-all overload, so a new kind of path element fails to compile in std::visit
  // until it gets a printer here.
  struct Printer {
    std::string operator()(const PathClose&) const { return "close"; }
    std::string operator()(const PathArc& e) const {
      return fmt::format("arc {} r {} {}..{}", point(e.center), num(e.radius), num(e.startAngle), num(e.endAngle));
    }
    // The minus after the word keeps this apart from a PathArc with the same centre, radius and
    // angles.
    std::string operator()(const PathArcNegative& e) const {
      return fmt::format("arc- {} r {} {}..{}", point(e.center), num(e.radius), num(e.startAngle), num(e.endAngle));
    }
    std::string operator()(const PathCurveTo& e) const {
      return fmt::format("curve {} {} {}", point(e.control1), point(e.control2), point(e.end));
    }
    std::string operator()(const PathLineTo& e) const { return "line " + point(e.point); }
    std::string operator()(const PathMoveTo& e) const { return "move " + point(e.point); }
    std::string operator()(const PathRectangle& e) const { return "rect " + rect(e.rect); }
    std::string operator()(const PathRelCurveTo& e) const {
      return fmt::format("rcurve ({}, {}) ({}, {}) ({}, {})", num(e.dx1), num(e.dy1), num(e.dx2), num(e.dy2),
                         num(e.dx3), num(e.dy3));
    }
    std::string operator()(const PathRelLineTo& e) const { return fmt::format("rline ({}, {})", num(e.dx), num(e.dy)); }
    std::string operator()(const PathRelMoveTo& e) const { return fmt::format("rmove ({}, {})", num(e.dx), num(e.dy)); }
  };
  return std::visit(Printer{}, element);
}

// The print argument may be a function or a lambda. Functions such as point and rect can be passed
// by name because they have a single overload; pen has two and would need a lambda.
template <typename Items, typename Print> std::string joined(const Items& items, Print print) {
  std::string out = "[";
  for (const auto& item : items) {
    // A length above one means something already follows the opening bracket, so the separator
    // goes between items and never first: a and b give [a; b], an empty list gives [].
    if (out.size() > 1) {
      out += "; ";
    }
    out += print(item);
  }
  return out + "]";
}

struct FieldsPrinter {
  std::string operator()(const DrawRectangle& c) const { return fmt::format("{} {} {}", rect(c.rect), pen(c.pen), fill(c.fill)); }
  std::string operator()(const DrawRoundedRectangle& c) const {
    return fmt::format("{} r {} {} {}", rect(c.rect), num(c.radius), pen(c.pen), fill(c.fill));
  }
  std::string operator()(const DrawShape& c) const {
    return fmt::format("{} r {} {} {}", joined(c.rects, rect), num(c.radius), pen(c.pen), fill(c.fill));
  }
  std::string operator()(const DrawLine& c) const { return fmt::format("{} {} {}", point(c.from), point(c.to), pen(c.pen)); }
  std::string operator()(const DrawSnappedPolyline& c) const {
    // Joining the two ends with a hyphen keeps each segment recognisable as a pair, where a
    // polyline lists single points.
    return fmt::format("{} {}",
                       joined(c.segments, [](const LineSegment& s) { return point(s.first) + "-" + point(s.second); }),
                       pen(c.pen));
  }
  std::string operator()(const DrawPolyline& c) const { return fmt::format("{} {}", joined(c.points, point), pen(c.pen)); }
  std::string operator()(const DrawPolygon& c) const {
    return fmt::format("{} {} {}", joined(c.points, point), pen(c.pen), fill(c.fill));
  }
  std::string operator()(const DrawPath& c) const {
    return fmt::format("{} {} {}", joined(c.elements, path_element), pen(c.pen), fill(c.fill));
  }
  std::string operator()(const DrawCircle& c) const {
    return fmt::format("{} r {} {} {}", point(c.center), num(c.radius), pen(c.pen), fill(c.fill));
  }
  std::string operator()(const DrawArc& c) const {
    return fmt::format("{} r {} {}..{} dir {} closed {} {} {}", point(c.center), num(c.radius), num(c.startAngle),
                       num(c.endAngle), c.direction, c.closed, pen(c.pen), fill(c.fill));
  }
  std::string operator()(const DrawCachedText& c) const {
    return fmt::format("{} {} {} {}", point(c.position), text(c.text), font(c.font), color(c.color));
  }
  std::string operator()(const DrawText& c) const {
    return fmt::format("{} angle {} {} {} {}", point(c.position), num(c.angle), text(c.text), font(c.font),
                       color(c.color));
  }
  std::string operator()(const DrawTextBox& c) const {
    return fmt::format("{} v{} h{} {} {} {} outline {} clip {}", rect(c.box), c.verticalAlignment,
                       c.horizontalAlignment, text(c.text), font(c.font), color(c.color), pen(c.outline), c.clip);
  }
  std::string operator()(const DrawImage& c) const {
    // A null name pointer prints as empty quotes, the same as an empty name.
    return fmt::format("{} \"{}\"", rect(c.rect), c.image.name != nullptr ? *c.image.name : std::string());
  }
  std::string operator()(const BeginClip& c) const { return fmt::format("{} \"{}\"", rect(c.rect), c.name); }
  std::string operator()(const BeginTranslate& c) const {
    return fmt::format("({}, {}) \"{}\"", num(c.x), num(c.y), c.name);
  }
  std::string operator()(const BeginRotate& c) const { return fmt::format("{} \"{}\"", num(c.angle), c.name); }
  // The group pointer may be null, here and in EndGroup; such a record prints empty quotes, and
  // dump_into then skips its layers.
  std::string operator()(const BeginGroup& c) const { return fmt::format("\"{}\"", c.group ? c.group->name : ""); }
  std::string operator()(const EndGroup& c) const { return fmt::format("\"{}\"", c.group ? c.group->name : ""); }
  // Non-template overloads win when both match, so this takes the commands that have none above.
  // They need a name member, and nothing else of them is printed: a new command with a name would
  // compile without showing its other fields.
  template <typename End> std::string operator()(const End& c) const { return fmt::format("\"{}\"", c.name); }
};

// Declared ahead because dump_layers and dump_into call each other.
void dump_into(std::string& out, const CommandList& list, int depth);

void dump_layers(std::string& out, const DrawGroup& group, bool lower, int depth) {
  for (std::size_t position = 0; position < group.layers.size(); ++position) {
    // Layers of a begin record count down from -1 and those of an end record up from 1, so
    // positions 0 and 1 give -1 and -2, or 1 and 2, and no layer is numbered 0. The cast comes
    // before the minus because position is unsigned and would wrap.
    const int layer = lower ? -static_cast<int>(position) - 1 : static_cast<int>(position) + 1;
    // Pads an empty string to twice the depth. For a group at depth 0 the layer heading is
    // indented by two spaces and the commands in that layer by four.
    out += fmt::format("{:{}}layer {}:\n", "", depth * 2, layer);
    dump_into(out, group.layers[position], depth + 1);
  }
}

void dump_into(std::string& out, const CommandList& list, int depth) {
  for (const DrawCommand& command : list) {
    out += fmt::format("{:{}}{}\n", "", depth * 2, dump_command(command));
    // Lower layers are written right after the begin line, before the group's contents, and upper
    // layers after the end line, so the dump keeps the order of the records.
    if (const auto* begin = std::get_if<BeginGroup>(&command); begin != nullptr && begin->group) {
      dump_layers(out, *begin->group, true, depth + 1);
    } else if (const auto* end = std::get_if<EndGroup>(&command); end != nullptr && end->group) {
      dump_layers(out, *end->group, false, depth + 1);
    }
  }
}

} // namespace

std::string dump_command(const DrawCommand& command) {
  return fmt::format("{} {}", kind_names[command.index()], std::visit(FieldsPrinter{}, command));
}

std::string dump_display_list(const CommandList& list) {
  std::string out;
  dump_into(out, list, 0);
  return out;
}

std::string dump_commands(const CommandList& list, std::size_t first) {
  std::string lines;
  // A start at or past the end, such as the default 1 on an empty list, gives an empty string.
  // Group layers are not entered, unlike in dump_display_list.
  for (std::size_t i = first; i < list.size(); ++i) {
    lines += dump_command(list[i]) + "\n";
  }
  return lines;
}

} // namespace tvx::render::testing
