/*
 * Carries out the text commands of a display list on a cairo context. Plain and boxed text is
 * painted from the text image cache or shown by cairo directly, as dc.cachedText() says, and its
 * time is added to dc.textTime; rotated text is shown directly and not timed. Each command drops
 * the current path and wraps its state changes in a save and restore.
 */
#include "tvx/render/cairo/text/text_drawing.hpp"

#include "tvx/core/utilities/text.hpp"
#include "tvx/render/cairo/draw/snapping.hpp"
#include "tvx/render/cairo/platform/native_fonts.hpp"
#include "tvx/render/cairo/text/font_options.hpp"
#include "tvx/render/cairo/text/text_extents_cache.hpp"
#include "tvx/render/cairo/text/text_halo.hpp"
#include "tvx/render/cairo/text/text_image_cache.hpp"

#include <array>
#include <cmath>
#include <cstring>
#include <string>

namespace tvx::render::cairo {

namespace {

// The text as cairo's zero-terminated string: owned strings as they are,
// short views copied into a buffer on the stack.
class TerminatedText {
public:
  explicit TerminatedText(const Text& text) {
    if (const auto* owned = std::get_if<std::string>(&text)) {
      pointer_ = owned->c_str();
      return;
    }
    const std::string_view view = std::get<std::string_view>(text);
    // The terminator needs a byte too: 511 characters still fit the buffer, 512 go to long_.
    if (view.size() < buffer_.size()) {
      std::memcpy(buffer_.data(), view.data(), view.size());
      buffer_[view.size()] = '\0';
      pointer_ = buffer_.data();
    } else {
      long_ = std::string(view);
      pointer_ = long_.c_str();
    }
  }
  const char* c_str() const { return pointer_; }

private:
  std::array<char, 512> buffer_{};
  std::string long_;
  // May point into this object's own buffer_ or long_, or into the command's string, so a copy
  // would still refer to the original, and the command must outlive this object.
  const char* pointer_ = nullptr;
};

void set_color(cairo_t* cr, const Color& color) {
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
}

void show_at(cairo_t* cr, point_di at, const char* text, const Color& color) {
  set_color(cr, color);
  cairo_move_to(cr, at.x, at.y);
  cairo_show_text(cr, text);
}

// Gives the left edge of the line: for a box at x 10, 100 wide, and 40 of ink, 1 centres it at 40,
// 2 sets it right at 70, and other values leave it at 10. aligned_top does the same with the
// height of all lines together.
double aligned_x(const DrawTextBox& c, double inkWidth) {
  switch (c.horizontalAlignment) {
  case 1:
    return c.box.x + c.box.width * 0.5 - inkWidth * 0.5;
  case 2:
    return c.box.x + c.box.width - inkWidth;
  default:
    return c.box.x;
  }
}

double aligned_top(const DrawTextBox& c, double lineCount, double lineHeight) {
  switch (c.verticalAlignment) {
  case 1:
    return c.box.y + c.box.height * 0.5 - lineCount * lineHeight * 0.5;
  case 2:
    return c.box.y + c.box.height - lineCount * lineHeight;
  default:
    return c.box.y;
  }
}

// Moves a point to the nearest whole device pixel and returns it in user units: at scale 1.5, 3
// becomes 4.5 on the device, rounds to 5 and returns as 3.33.
point_di rounded_to_device(cairo_t* cr, point_di p) {
  cairo_user_to_device(cr, &p.x, &p.y);
  p.x = std::round(p.x);
  p.y = std::round(p.y);
  cairo_device_to_user(cr, &p.x, &p.y);
  return p;
}

} // namespace

void execute_cached_text(DrawContext& dc, const DrawCachedText& c) {
  cairo_t* cr = dc.context;
  cairo_save(cr);
  // cairo_save does not cover the path, so leftovers are dropped here and the restore does not
  // bring them back.
  cairo_new_path(cr);
  if (dc.cachedText()) {
    dc.textTime += cached_text_draw(cr, c.position, text_view(c.text), c.font, c.color, std::nullopt);
  } else {
    const TerminatedText text(c.text);
    const std::int64_t start = steady_now_ns();
    set_text_font(cr, font_face_for(c.font.handle), c.font.size);
    show_at(cr, c.position, text.c_str(), c.color);
    dc.textTime += steady_now_ns() - start;
  }
  cairo_restore(cr);
}

void execute_text(DrawContext& dc, const DrawText& c) {
  cairo_t* cr = dc.context;
  const TerminatedText text(c.text);
  cairo_save(cr);
  cairo_new_path(cr);
  set_text_font(cr, font_face_for(c.font.handle), c.font.size);
  // Translating before rotating turns the text about its own position, which is then the origin.
  cairo_translate(cr, c.position.x, c.position.y);
  cairo_rotate(cr, c.angle);
  show_at(cr, {0.0, 0.0}, text.c_str(), c.color);
  cairo_restore(cr);
}

void execute_text_box(DrawContext& dc, const DrawTextBox& c) {
  const std::string_view text = text_view(c.text);
  if (text.empty()) {
    return;
  }
  cairo_t* cr = dc.context;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_font_face_t* face = font_face_for(c.font.handle);
  set_text_font(cr, face, c.font.size);
  cairo_font_extents_t font{};
  cairo_font_extents(cr, &font);
  // A whole line height keeps the spacing between lines even once baselines are rounded.
  const double lineHeight = std::ceil(font.height);
  const LineList lines = split_lines(text);
  const double top = aligned_top(c, static_cast<double>(lines.size()), lineHeight);
  if (c.clip) {
    const SnappedCorners k = snap_rect(c.box, cr);
    cairo_rectangle(cr, k.x0, k.y0, k.x1 - k.x0, k.y1 - k.y0);
    cairo_clip(cr);
  }
  double s = 1.0;
  double unused = 1.0;
  cairo_user_to_device_distance(cr, &s, &unused);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    // Only centred and right-aligned lines need their width; aligned_x ignores it for the others,
    // which saves measuring them.
    const double inkWidth =
        (c.horizontalAlignment == 1 || c.horizontalAlignment == 2) ? cached_text_extents(line, face, c.font.size, s, cr).width
                                                                   : 0.0;
    // With top 10, line height 15 and ascent 11.6, the second line's baseline is 36.6, rounded to
    // 37.
    const point_di baseline{std::round(aligned_x(c, inkWidth)),
                            std::round(static_cast<double>(i) * lineHeight + top + font.ascent)};
    if (dc.cachedText()) {
      dc.textTime += cached_text_draw(cr, baseline, line, c.font, c.color, c.outline);
      continue;
    }
    // A line is a slice of the whole text with no zero byte at its end, so cairo needs a
    // terminated copy.
    const TerminatedText lineText{std::string_view(line)};
    const point_di at = rounded_to_device(cr, baseline);
    const std::int64_t start = steady_now_ns();
    // The halo goes first, so that the glyphs lie on top of it.
    if (c.outline) {
      paint_text_halo_on_target(cr, at, lineText.c_str(), *c.outline);
      cairo_new_path(cr);
    }
    show_at(cr, at, lineText.c_str(), c.color);
    dc.textTime += steady_now_ns() - start;
  }
  cairo_restore(cr);
}

} // namespace tvx::render::cairo
