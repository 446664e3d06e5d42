/*
 * Turns recorded drawing commands into 64-bit hashes, so that two display lists can be compared by
 * number. hash_display_list walks a list in order and folds in two values for a command: the hash
 * of its fields from hash_command, and its index in the variant. hash_command visits the command
 * with CommandHasher, whose overloads chain fields through a Fold and call the pen, fill, font and
 * path step functions for the compound ones. Group commands recurse, since hash_group hashes the
 * commands of its layers by the same route. No state outlives a call.
 */
#include "tvx/render/display_list/display_list_hash.hpp"

#include "tvx/render/hashing/render_hash.hpp"


namespace tvx::render {
namespace {

// Folds field hashes into a seed in field order.
class Fold {
public:
  // hash_group starts from a name's hash; the other chains start at 0, so a chain that folds
  // nothing yields 0.
  explicit Fold(std::uint64_t seed = 0) : seed_(seed) {}

  // Returns the object itself so that calls chain, also on a temporary. The order of the calls is
  // the order of folding, so reordering a chain can change the hashes it gives.
  Fold& hash(std::uint64_t h) {
    seed_ = hash_combine(seed_, h);
    return *this;
  }
  Fold& number(double v) { return hash(fnv1a_double(v)); }
  Fold& byte(std::uint8_t v) { return hash(fnv1a_u8(v)); }
  Fold& count(std::uint64_t v) { return hash(fnv1a_u64(v)); }
  Fold& point(point_di p) { return hash(hash_point(p)); }
  Fold& rect(const rect_di& r) { return hash(hash_rect(r)); }
  Fold& color(const Color& c) { return hash(hash_color(c)); }
  Fold& text(const Text& t) { return hash(fnv1a_text(text_view(t))); }
  Fold& font(const NativeFont& f) { return hash(hash_native_font(f)); }
  Fold& pen(const Pen& p) { return hash(hash_pen(p)); }
  // An absent pen still takes a step, folding 0. Pen P without a fill folds P, 0, while no pen
  // with fill F folds 0, F, so the two positions stay distinct.
  Fold& pen(const std::optional<Pen>& p) { return hash(p ? hash_pen(*p) : 0); }
  Fold& fill(const std::optional<Brush>& f) { return hash(f ? hash_fill(*f) : 0); }

  std::uint64_t value() const { return seed_; }

private:
  std::uint64_t seed_;
};

// Recurses through hash_command when a layer itself holds group commands, so a group must not
// contain itself, directly or through others, or the recursion would not end.
std::uint64_t hash_group(const DrawGroup* group) {
  if (group == nullptr) {
    return 0;
  }
  Fold fold(fnv1a_text(group->name));
  for (std::size_t position = 0; position < group->layers.size(); ++position) {
    const CommandList& list = group->layers[position];
    // Position and size mark where a layer begins, and an empty layer still counts. Layers {A},
    // {B} fold 0, 1, A, 1, 1, B, whereas {A, B}, {} fold 0, 2, A, B, 1, 0 (command indices left
    // out here).
    fold.hash(fnv1a_i32(static_cast<std::int32_t>(position))).count(list.size());
    for (const DrawCommand& command : list) {
      fold.hash(hash_command(command)).count(command.index());
    }
  }
  return fold.value();
}

// An overload for the exact type wins over the template at the end. A command type added to the
// variant without its own overload therefore still compiles, but lands in that template and hashes
// to 0 whatever its fields hold.
struct CommandHasher {
  std::uint64_t operator()(const DrawRectangle& c) const { return Fold().rect(c.rect).pen(c.pen).fill(c.fill).value(); }
  std::uint64_t operator()(const DrawRoundedRectangle& c) const {
    return Fold().rect(c.rect).number(c.radius).pen(c.pen).fill(c.fill).value();
  }
  std::uint64_t operator()(const DrawShape& c) const {
    Fold fold;
    for (const rect_di& r : c.rects) {
      fold.rect(r);
    }
    return fold.number(c.radius).pen(c.pen).fill(c.fill).value();
  }
  std::uint64_t operator()(const DrawLine& c) const { return Fold().point(c.from).point(c.to).pen(c.pen).value(); }
  std::uint64_t operator()(const DrawSnappedPolyline& c) const {
    Fold fold;
    // The second point goes in ahead of the first: a segment from a to b folds b, then a.
    for (const LineSegment& segment : c.segments) {
      fold.point(segment.second).point(segment.first);
    }
    return fold.pen(c.pen).value();
  }
  std::uint64_t operator()(const DrawPolyline& c) const {
    Fold fold;
    for (const point_di& p : c.points) {
      fold.point(p);
    }
    return fold.pen(c.pen).value();
  }
  std::uint64_t operator()(const DrawPolygon& c) const {
    Fold fold;
    for (const point_di& p : c.points) {
      fold.point(p);
    }
    return fold.pen(c.pen).fill(c.fill).value();
  }
  std::uint64_t operator()(const DrawPath& c) const {
    Fold fold;
    for (const PathElement& element : c.elements) {
      fold.hash(hash_path_element(element));
    }
    return fold.pen(c.pen).fill(c.fill).value();
  }
  std::uint64_t operator()(const DrawCircle& c) const {
    return Fold().point(c.center).number(c.radius).pen(c.pen).fill(c.fill).value();
  }
  std::uint64_t operator()(const DrawArc& c) const {
    return Fold()
        .point(c.center)
        .number(c.radius)
        .number(c.startAngle)
        .number(c.endAngle)
        .byte(c.direction)
        .byte(c.closed)
        .pen(c.pen)
        .fill(c.fill)
        .value();
  }
  std::uint64_t operator()(const DrawCachedText& c) const {
    return Fold().point(c.position).text(c.text).font(c.font).color(c.color).value();
  }
  std::uint64_t operator()(const DrawText& c) const {
    return Fold().point(c.position).number(c.angle).text(c.text).font(c.font).color(c.color).value();
  }
  // The outline pen and the clip flag take no part.
  std::uint64_t operator()(const DrawTextBox& c) const {
    return Fold()
        .rect(c.box)
        .byte(c.verticalAlignment)
        .byte(c.horizontalAlignment)
        .text(c.text)
        .font(c.font)
        .color(c.color)
        .value();
  }
  // The image is identified by its name and by the address and size of its data; the bytes are not
  // read. Because of the address, the hash has meaning only within the running process. A null
  // name counts as an empty one, and null data as address 0 with size 0.
  std::uint64_t operator()(const DrawImage& c) const {
    const std::string_view name = c.image.name != nullptr ? std::string_view(*c.image.name) : std::string_view();
    const auto address = reinterpret_cast<std::uintptr_t>(c.image.data != nullptr ? c.image.data->data() : nullptr);
    const std::uint64_t size = c.image.data != nullptr ? c.image.data->size() : 0;
    return Fold().rect(c.rect).hash(fnv1a_text(name)).count(address).count(size).value();
  }
  // Begin and end of one group give the same value, and only the index folded in by the caller
  // separates them. Each hashes the whole group again, so the work doubles with every level of
  // nesting.
  std::uint64_t operator()(const BeginGroup& c) const { return hash_group(c.group.get()); }
  std::uint64_t operator()(const EndGroup& c) const { return hash_group(c.group.get()); }
  // Scope commands contribute nothing of their fields.
  template <typename Scope> std::uint64_t operator()(const Scope&) const { return 0; }
};

struct PathElementHasher {
  // Both arc directions hash the same fields; the step's index, folded in
  // by hash_path_element, tells them apart.
  template <typename Arc> static std::uint64_t arc(const Arc& e) {
    return Fold().point(e.center).number(e.radius).number(e.startAngle).number(e.endAngle).value();
  }
  // A close has no fields, so its index alone represents it in the path.
  std::uint64_t operator()(const PathClose&) const { return 0; }
  std::uint64_t operator()(const PathArc& e) const { return arc(e); }
  std::uint64_t operator()(const PathArcNegative& e) const { return arc(e); }
  std::uint64_t operator()(const PathCurveTo& e) const {
    return Fold().point(e.control1).point(e.control2).point(e.end).value();
  }
  std::uint64_t operator()(const PathLineTo& e) const { return Fold().point(e.point).value(); }
  std::uint64_t operator()(const PathMoveTo& e) const { return Fold().point(e.point).value(); }
  std::uint64_t operator()(const PathRectangle& e) const { return Fold().rect(e.rect).value(); }
  std::uint64_t operator()(const PathRelCurveTo& e) const {
    return Fold().number(e.dx1).number(e.dy1).number(e.dx2).number(e.dy2).number(e.dx3).number(e.dy3).value();
  }
  std::uint64_t operator()(const PathRelLineTo& e) const { return Fold().number(e.dx).number(e.dy).value(); }
  std::uint64_t operator()(const PathRelMoveTo& e) const { return Fold().number(e.dx).number(e.dy).value(); }
};

} // namespace

std::uint64_t hash_pen(const Pen& pen) {
  return Fold()
      .color(pen.color)
      .number(pen.width)
      .hash(fnv1a_i32(pen.style))
      .hash(fnv1a_i32(pen.antialias))
      .value();
}

std::uint64_t hash_hatch_brush(const HatchBrush& brush) {
  return Fold().hash(fnv1a_i32(brush.style)).color(brush.foreground).color(brush.background).value();
}

std::uint64_t hash_fill(const Brush& fill) {
  // A variant left without a value would make std::get below throw, so it hashes to 0, the same as
  // an absent fill in Fold.
  if (fill.valueless_by_exception()) {
    return 0;
  }
  if (const auto* solid = std::get_if<SolidBrush>(&fill)) {
    return Fold().color(solid->color).value();
  }
  return hash_hatch_brush(std::get<HatchBrush>(fill));
}

// Fonts compare by handle and size, not by what the handle refers to.
std::uint64_t hash_native_font(const NativeFont& font) { return Fold().count(font.handle).number(font.size).value(); }

// The step's values, then its index: a line turned into a move (or an arc
// reversed) with the same numbers changes the picture, so it changes the hash.
std::uint64_t hash_path_element(const PathElement& element) {
  return hash_combine(std::visit(PathElementHasher{}, element), fnv1a_u64(element.index()));
}

// The command's type is not part of this value. A DrawLine from a to b and a DrawPolyline through
// a and b with the same pen fold the same steps and hash alike, so a caller that must tell types
// apart also folds in index(), as hash_group and hash_display_list do.
std::uint64_t hash_command(const DrawCommand& command) { return std::visit(CommandHasher{}, command); }

std::uint64_t hash_display_list(const CommandList& list) {
  // An empty list folds nothing and hashes to 0.
  Fold fold;
  for (const DrawCommand& command : list) {
    fold.hash(hash_command(command)).count(command.index());
  }
  return fold.value();
}

} // namespace tvx::render
