/*
 * Renders a text once into an image and paints that image at whole device pixels on later draws.
 * cached_text_draw builds a key from the text, font, colour, device scale and outline, looks it up
 * in one cache shared by all callers, and has render_image fill in a missing entry. The size and
 * placement sums of the two functions must agree, or the text shifts.
 */
#include "tvx/render/cairo/text/text_image_cache.hpp"

#include "tvx/core/utilities/hash_combine_double.hpp"
#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/platform/native_fonts.hpp"
#include "tvx/render/cairo/text/font_options.hpp"
#include "tvx/render/cairo/text/text_extents_cache.hpp"
#include "tvx/render/cairo/text/text_halo.hpp"
#include "tvx/render/cairo/utilities/cairo_handles.hpp"
#include "tvx/render/cairo/utilities/lru_cache.hpp"
#include "tvx/render/hashing/render_hash.hpp"

#include <cmath>
#include <string>

namespace tvx::render::cairo {

namespace {

constexpr std::uint64_t golden = 0x9e3779b9;

// Blank device pixels around the ink on each side.
constexpr int image_margin = 4;

// The bearings are in user units and are kept so that a cached image can be placed without
// measuring the text again.
struct TextImage {
  SurfaceHandle surface;
  double xBearing = 0.0;
  double yBearing = 0.0;
};

// The key is already a hash, so it is used as it is.
struct IdentityHash {
  std::size_t operator()(std::uint64_t key) const noexcept { return static_cast<std::size_t>(key); }
};

LruCache<std::uint64_t, TextImage, IdentityHash>& image_cache() {
  static LruCache<std::uint64_t, TextImage, IdentityHash> cache(text_image_cache_high, text_image_cache_low);
  return cache;
}

std::uint64_t outline_hash(const std::optional<Pen>& outline) {
  if (!outline) {
    return 0;
  }
  std::uint64_t hash = hash_combine_double(hash_color(outline->color) + golden, outline->width);
  hash = hash_combine(hash, fnv1a_i32(outline->style));
  return hash_combine(hash, fnv1a_i32(outline->antialias));
}

TextImage render_image(cairo_t* context, const std::string& text, const NativeFont& font, const Color& color,
                       const std::optional<Pen>& outline, double sx, double sy) {
  cairo_font_face_t* face = font_face_for(font.handle);
  const TextExtents e = cached_text_extents(text, face, font.size, sx, context);
  const double outlineWidth = outline ? outline->width : 0.0;
  // Ink and outline are scaled to device pixels before the margin is added: 40 of ink with an
  // outline of 2 at scale 1.5 gives 63 + 8 = 71 columns, and 75 with the slack.
  const int width = static_cast<int>(std::ceil((outlineWidth + e.width) * sx) + 2 * image_margin);
  const int height = static_cast<int>(std::ceil((outlineWidth + e.height) * sy) + 2 * image_margin);
  // Five per cent slack to the right for hinting; the ink is centred in the
  // first `width` columns.
  const int imageWidth = static_cast<int>(std::ceil(width * 1.05));
  SurfaceHandle surface(
      cairo_surface_create_similar(cairo_get_target(context), CAIRO_CONTENT_COLOR_ALPHA, imageWidth, height));
  const ContextHandle imageContext(cairo_create(surface.get()));
  cairo_t* cr = imageContext.get();
  set_text_font(cr, face, font.size);
  cairo_scale(cr, sx, sy);
  double tw = width;
  double th = height;
  cairo_device_to_user_distance(cr, &tw, &th);
  // The bearings are subtracted because cairo places text by its origin, not by the corner of its
  // ink.
  double ox = tw * 0.5 - e.width * 0.5 - e.xBearing;
  double oy = th * 0.5 - e.height * 0.5 - e.yBearing;
  cairo_user_to_device(cr, &ox, &oy);
  // The origin is put on a whole device pixel, matching the whole-pixel position at which the
  // image is later painted.
  ox = std::round(ox);
  oy = std::round(oy);
  cairo_device_to_user(cr, &ox, &oy);
  if (outline) {
    paint_text_halo(cr, {ox, oy}, text, *outline, imageWidth, height);
  }
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
  cairo_move_to(cr, ox, oy);
  cairo_show_text(cr, text.c_str());
  return {std::move(surface), e.xBearing, e.yBearing};
}

} // namespace

// Images are found by this key alone, so whatever changes the pixels of an image has to be mixed
// into it.
std::uint64_t text_image_key(std::string_view text, const NativeFont& font, const Color& color, double deviceScale,
                             const std::optional<Pen>& outline) {
  std::uint64_t key = fnv1a_text(text) + golden;
  key = hash_combine(key, hash_combine_double(fnv1a_u64(font.handle) + golden, font.size));
  key = hash_combine(key, hash_color(color));
  key = hash_combine(key, fnv1a_double(deviceScale));
  return hash_combine(key, outline_hash(outline));
}

// Returns the nanoseconds spent, which on a miss include rendering the image.
std::int64_t cached_text_draw(cairo_t* context, point_di position, std::string_view text, const NativeFont& font,
                              const Color& color, const std::optional<Pen>& outline) {
  const std::int64_t start = steady_now_ns();
  cairo_save(context);
  double sx = 1.0;
  double sy = 1.0;
  cairo_user_to_device_distance(context, &sx, &sy);
  const std::uint64_t key = text_image_key(text, font, color, sx, outline);
  auto& cache = image_cache();
  const TextImage* image = cache.find(key);
  if (image == nullptr) {
    // The pointer refers to the entry inside the cache, so nothing may be inserted or cleared
    // before the paint below.
    image = &cache.insert(key, render_image(context, std::string(text), font, color, outline, sx, sy));
  }
  // The outline reaches half its width beyond the ink. At scale 1, position 100, bearing 1 and
  // outline 2 give 100, and the blank margin moves the image to 96.
  const double margin = outline ? outline->width / 2 : 0.0;
  double x = image->xBearing + position.x - margin;
  double y = image->yBearing + position.y - margin;
  cairo_user_to_device(context, &x, &y);
  // The margin is in device pixels, so it comes off only after the conversion from user units.
  x = std::round(x) - image_margin;
  y = std::round(y) - image_margin;
  // The identity matrix must be in place before the source is set, since cairo fixes a source to
  // the matrix of that moment; image pixels then map one to one to the device.
  cairo_identity_matrix(context);
  cairo_set_source_surface(context, image->surface.get(), x, y);
  cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_NEAREST);
  cairo_set_operator(context, CAIRO_OPERATOR_OVER);
  cairo_paint(context);
  cairo_restore(context);
  return steady_now_ns() - start;
}

std::size_t text_image_cache_size() { return image_cache().size(); }

bool text_image_cached(std::uint64_t key) { return image_cache().contains(key); }

void clear_text_image_cache() { image_cache().clear(); }

} // namespace tvx::render::cairo
