/*
 * Decodes pictures into cairo image surfaces, optionally scaled and turned, and keeps the results
 * so that a repeated request costs a lookup. A plain request goes from key to decoder to pixel
 * copy; a customized one first obtains the plain image, then draws it into a surface sized for the
 * turned picture. Customized entries are keyed by the address of their plain image, which ties the
 * two maps together when an image is forgotten. Callers get pointers to images the cache owns, or
 * null on failure.
 */
#include "tvx/render/cairo/image/cairo_image_cache.hpp"

#include "tvx/core/utilities/log.hpp"
#include "tvx/render/cairo/utilities/pixel_word.hpp"
#include "tvx/render/hashing/render_hash.hpp"

#include <array>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

namespace tvx::render::cairo {

namespace {

constexpr std::string_view unnamed_image = "UNKNOWN";

// The view refers to the handle's own string, so it must not outlive the handle.
std::string_view display_name(const ImageHandle& handle) {
  return handle.name != nullptr ? std::string_view(*handle.name) : unnamed_image;
}

// What a failed surface reports, by cairo status.
struct SurfaceFailure {
  cairo_status_t status;
  std::string_view text;
};
constexpr std::array<SurfaceFailure, 6> surface_failures{{
    {CAIRO_STATUS_NO_MEMORY, "No memory"},
    {CAIRO_STATUS_NULL_POINTER, "Null pointer"},
    {CAIRO_STATUS_READ_ERROR, "Read error"},
    {CAIRO_STATUS_INVALID_CONTENT, "Invalid content"},
    {CAIRO_STATUS_INVALID_FORMAT, "Invalid format"},
    {CAIRO_STATUS_INVALID_VISUAL, "Invalid visual"},
}};

// Statuses beyond the table (sizes over cairo's limit among them) read as
// cairo's own text.
std::string_view surface_failure_text(cairo_status_t status) {
  for (const SurfaceFailure& failure : surface_failures) {
    if (failure.status == status) {
      return failure.text;
    }
  }
  return cairo_status_to_string(status);
}

// Expects a surface already checked for errors and as large as the decoded picture. Cairo wants
// colours multiplied by alpha in ARGB32, hence the separate packing for pictures with alpha.
void copy_pixels(const DecodedImage& decoded, cairo_surface_t* surface) {
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const bool alpha = decoded.hasAlpha();
  const auto width = static_cast<unsigned>(decoded.width());
  const auto height = static_cast<unsigned>(decoded.height());
  for (unsigned y = 0; y < height; ++y) {
    // Rows are found through the stride, since cairo may pad a row beyond four bytes per pixel.
    unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (unsigned x = 0; x < width; ++x) {
      const std::uint32_t word =
          alpha ? premultiplied_pixel(decoded.red(x, y), decoded.green(x, y), decoded.blue(x, y), decoded.alpha(x, y))
                : opaque_pixel(decoded.red(x, y), decoded.green(x, y), decoded.blue(x, y));
      // Both formats used here take four bytes per pixel, even RGB24, so one offset serves both.
      // Cairo reads each pixel as a 32-bit word in native byte order, so the word is copied whole.
      std::memcpy(row + static_cast<std::ptrdiff_t>(x) * 4, &word, sizeof word);
    }
  }
  cairo_surface_flush(surface);
  cairo_surface_mark_dirty(surface);
}

// Turns a scale or angle into an integer for exact key comparison: 1.0 and 1.00004 both give 10000
// and share one entry, while 1.0001 gives 10001. The product has to fit an int.
int rounded_ten_thousandths(double value) { return static_cast<int>(std::round(value * 10000.0)); }

} // namespace

CairoImage::CairoImage(std::string imageName, SurfaceHandle surface) : surface_(std::move(surface)) {
  name = std::move(imageName);
}

int CairoImage::width() const { return cairo_image_surface_get_width(surface_.get()); }

int CairoImage::height() const { return cairo_image_surface_get_height(surface_.get()); }

// Mixes the four fields that keyOf fills.
std::size_t CairoImageCache::ImageKeyHash::operator()(const ImageKey& key) const noexcept {
  std::uint64_t hash = hash_combine(fnv1a_text(key.name), fnv1a_u8(key.named ? 1 : 0));
  hash = hash_combine(hash, fnv1a_u64(reinterpret_cast<std::uintptr_t>(key.address)));
  return static_cast<std::size_t>(hash_combine(hash, fnv1a_u64(key.size)));
}

std::size_t CairoImageCache::CustomizedKeyHash::operator()(const CustomizedKey& key) const noexcept {
  std::uint64_t hash = fnv1a_u64(reinterpret_cast<std::uintptr_t>(key.base));
  hash = hash_combine(hash, fnv1a_i32(key.scale));
  return static_cast<std::size_t>(hash_combine(hash, fnv1a_i32(key.angle)));
}

CairoImageCache::CairoImageCache(std::unique_ptr<ImageDecoder> imageDecoder) : ImageCache(std::move(imageDecoder)) {}

CairoImageCache::~CairoImageCache() = default;

// The named flag keeps a handle without a name apart from one whose name is empty. The pixel data
// counts by address and size, not by content, so equal bytes held in two places give two keys.
CairoImageCache::ImageKey CairoImageCache::keyOf(const ImageHandle& handle) {
  ImageKey key;
  key.named = handle.name != nullptr;
  if (key.named) {
    key.name = *handle.name;
  }
  if (handle.data != nullptr) {
    key.address = handle.data->data();
    key.size = handle.data->size();
  }
  return key;
}

// Failures are not stored, so the next request for the same handle decodes again.
Image* CairoImageCache::getOrCreate(const ImageHandle& handle) {
  ImageKey key = keyOf(handle);
  if (const auto found = images_.find(key); found != images_.end()) {
    return found->second.get();
  }
  const std::unique_ptr<DecodedImage> decoded = decoder->load(handle);
  if (!decoded) {
    return nullptr;
  }
  SurfaceHandle surface(cairo_image_surface_create(decoded->hasAlpha() ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                                   decoded->width(), decoded->height()));
  // Cairo reports a failed creation through the status of the surface it returns, not through a
  // null pointer.
  if (const cairo_status_t status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS) {
    TVX_LOG_ERROR("Error: {} creating surface for handle '{}'", surface_failure_text(status), display_name(handle));
    return nullptr;
  }
  copy_pixels(*decoded, surface.get());
  auto image = std::make_unique<CairoImage>(handle.name != nullptr ? *handle.name : std::string(), std::move(surface));
  return images_.emplace(std::move(key), std::move(image)).first->second.get();
}

Image* CairoImageCache::getOrCreateCustomized(const ImageHandle& handle, double scale, double angle) {
  // The cast gives null both when the plain image could not be made and when it is not a
  // CairoImage.
  const auto* base = dynamic_cast<const CairoImage*>(getOrCreate(handle));
  if (base == nullptr) {
    TVX_LOG_ERROR("Could not create customized image for handle '{}'", display_name(handle));
    return nullptr;
  }
  // Angles are not reduced to one turn: 0 and a full turn have the keys 0 and 62832 and are drawn
  // separately.
  const CustomizedKey key{base, rounded_ten_thousandths(scale), rounded_ten_thousandths(angle)};
  if (const auto found = customized_.find(key); found != customized_.end()) {
    return found->second.get();
  }
  // The bounding box of the turned picture; the absolute values keep it
  // right for angles beyond a quarter turn too.
  const double w = base->width() * scale;
  const double h = base->height() * scale;
  const double cosine = std::fabs(std::cos(angle));
  const double sine = std::fabs(std::sin(angle));
  // A 100 by 50 picture at scale 2 and a quarter turn has w 200, h 100, cosine 0 and sine 1, so
  // the box is 100 wide and 200 high.
  const double boxWidth = w * cosine + h * sine;
  const double boxHeight = w * sine + h * cosine;
  SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::round(boxWidth)),
                                                   static_cast<int>(std::round(boxHeight))));
  if (const cairo_status_t status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS) {
    TVX_LOG_ERROR("Error: {} creating surface for handle '{}'", surface_failure_text(status), display_name(handle));
    return nullptr;
  }
  {
    const ContextHandle context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    // Cairo applies the last transformation to the points first: the picture is scaled, centred on
    // the origin, turned, and then moved to the middle of the box. Another order would turn it
    // about a corner and push parts outside the surface. The negated angle makes positive angles
    // turn counterclockwise, as cairo's y axis points down.
    cairo_translate(cr, boxWidth / 2, boxHeight / 2);
    cairo_rotate(cr, -angle);
    cairo_translate(cr, -w / 2, -h / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, base->surface(), 0, 0);
    cairo_rectangle(cr, 0, 0, base->width(), base->height());
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // The filter belongs to the source pattern, so it can only be set once the source is in place.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_fill(cr);
  }
  auto image = std::make_unique<CairoImage>(base->name, std::move(surface));
  return customized_.emplace(key, std::move(image)).first->second.get();
}

void CairoImageCache::forget(const ImageHandle& handle) {
  const auto found = images_.find(keyOf(handle));
  if (found == images_.end()) {
    return;
  }
  // Variants go first, while the plain image still exists to compare with. One left behind could
  // later match a new image allocated at the same address. Pointers handed out earlier for this
  // handle are invalid afterwards.
  std::erase_if(customized_, [&](const auto& entry) { return entry.first.base == found->second.get(); });
  images_.erase(found);
}

} // namespace tvx::render::cairo
