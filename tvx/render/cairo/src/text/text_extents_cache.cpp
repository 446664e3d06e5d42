#include "tvx/render/cairo/text/text_extents_cache.hpp"

#include "tvx/render/cairo/text/font_options.hpp"
#include "tvx/render/cairo/utilities/lru_cache.hpp"
#include "tvx/render/cairo/utilities/string_hash.hpp"
#include "tvx/render/hashing/render_hash.hpp"

#include <string>

namespace tvx::render::cairo {

namespace {

struct FontKey {
  cairo_font_face_t* face = nullptr;
  double size = 0.0;
  double scale = 0.0;
  friend bool operator==(const FontKey&, const FontKey&) = default;
};

struct FontKeyHash {
  std::size_t operator()(const FontKey& key) const noexcept {
    std::uint64_t hash = fnv1a_u64(reinterpret_cast<std::uintptr_t>(key.face));
    hash = hash_combine(hash, fnv1a_double(key.size));
    return static_cast<std::size_t>(hash_combine(hash, fnv1a_double(key.scale)));
  }
};

using TextMap = LruCache<std::string, TextExtents, StringHash>;
using FontMap = LruCache<FontKey, TextMap, FontKeyHash>;

FontMap& extents_cache() {
  static FontMap cache(text_extents_fonts_high, text_extents_fonts_low);
  return cache;
}

TextExtents measure(const std::string& text, cairo_font_face_t* face, double size, double scale, cairo_t* context) {
  cairo_save(context);
  cairo_scale(context, scale, scale);
  set_text_font(context, face, size);
  cairo_text_extents_t e{};
  cairo_text_extents(context, text.c_str(), &e);
  cairo_restore(context);
  return {e.x_bearing, e.y_bearing, e.width, e.height, e.x_advance, e.y_advance};
}

} // namespace

TextExtents cached_text_extents(std::string_view text, cairo_font_face_t* face, double size, double scale,
                                       cairo_t* context) {
  // cairo reads the text up to its first zero byte.
  text = text.substr(0, text.find('\0'));
  const FontKey key{face, size, scale};
  TextMap* texts = extents_cache().find(key);
  if (texts == nullptr) {
    texts = &extents_cache().insert(key, TextMap(text_extents_per_font_high, text_extents_per_font_low));
  }
  if (const TextExtents* found = texts->find(text)) {
    return *found;
  }
  std::string copy(text);
  const TextExtents extents = measure(copy, face, size, scale, context);
  return texts->insert(std::move(copy), extents);
}

std::size_t cached_text_extents_count(cairo_font_face_t* face, double size, double scale) {
  const TextMap* texts = extents_cache().find(FontKey{face, size, scale});
  return texts != nullptr ? texts->size() : 0;
}

std::size_t cached_text_extents_font_count() { return extents_cache().size(); }

} // namespace tvx::render::cairo
