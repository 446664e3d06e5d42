#include "tvx/render/cairo/text/text_extents_cache.hpp"

#include "tvx/render/cairo/text/font_options.hpp"
#include "tvx/render/cairo/utilities/lru_cache.hpp"
#include "tvx/render/cairo/utilities/string_hash.hpp"
#include "tvx/render/hashing/render_hash.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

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

// The glyphs of the printable ASCII bytes in one scaled font: each byte's
// glyph and advances, looked up when the byte is first met. The font is
// held while its glyphs are kept, so that no other font takes its address.
class AsciiGlyphs {
public:
  struct Glyph {
    unsigned long index = 0;
    double xAdvance = 0.0;
    double yAdvance = 0.0;
  };

  explicit AsciiGlyphs(cairo_scaled_font_t* font) : font_(cairo_scaled_font_reference(font)) {}
  AsciiGlyphs(const AsciiGlyphs&) = delete;
  AsciiGlyphs& operator=(const AsciiGlyphs&) = delete;
  ~AsciiGlyphs() { cairo_scaled_font_destroy(font_); }

  static constexpr char first = ' ';
  static constexpr char last = '~';

  // The byte's glyph (first to last); null when the font has none for it.
  const Glyph* of(char byte) {
    Slot& slot = slots_[static_cast<std::size_t>(byte - first)];
    if (!slot.looked) {
      slot.looked = true;
      cairo_glyph_t* glyphs = nullptr;
      int count = 0;
      if (cairo_scaled_font_text_to_glyphs(font_, 0.0, 0.0, &byte, 1, &glyphs, &count, nullptr, nullptr, nullptr) ==
              CAIRO_STATUS_SUCCESS &&
          count == 1) {
        // A glyph's advance at the origin is its metrics' own.
        cairo_text_extents_t extents{};
        cairo_scaled_font_glyph_extents(font_, glyphs, 1, &extents);
        slot.glyph = {glyphs[0].index, extents.x_advance, extents.y_advance};
        slot.usable = cairo_scaled_font_status(font_) == CAIRO_STATUS_SUCCESS;
      }
      cairo_glyph_free(glyphs);
    }
    return slot.usable ? &slot.glyph : nullptr;
  }

private:
  struct Slot {
    Glyph glyph;
    bool looked = false;
    bool usable = false;
  };
  cairo_scaled_font_t* font_;
  std::array<Slot, last - first + 1> slots_{};
};

// The glyphs of the scaled fonts met lately; all go when too many are held.
AsciiGlyphs& ascii_glyphs(cairo_scaled_font_t* font) {
  static std::unordered_map<cairo_scaled_font_t*, std::unique_ptr<AsciiGlyphs>> held;
  constexpr std::size_t most_held = 64;
  auto found = held.find(font);
  if (found == held.end()) {
    if (held.size() >= most_held) {
      held.clear();
    }
    found = held.emplace(font, std::make_unique<AsciiGlyphs>(font)).first;
  }
  return *found->second;
}

// The extents cairo_text_extents gives a line of printable ASCII bytes,
// worked out as it works them out: the bytes' glyphs set from the current
// point, each at the sum of the advances before it, and those glyphs'
// extents. Only the reading of the text into glyphs is left out, which
// costs more than the rest, and a project's IDs are measured by the
// thousand. False, with nothing measured, for any other text.
bool ascii_line_extents(cairo_t* context, const std::string& text, cairo_text_extents_t& extents) {
  constexpr std::size_t longest = 256;
  if (text.empty() || text.size() > longest) {
    return false;
  }
  for (const char byte : text) {
    if (byte < AsciiGlyphs::first || byte > AsciiGlyphs::last) {
      return false;
    }
  }
  cairo_scaled_font_t* font = cairo_get_scaled_font(context);
  if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) {
    return false;
  }
  AsciiGlyphs& glyphs = ascii_glyphs(font);
  std::array<cairo_glyph_t, longest> line;
  double x = 0.0;
  double y = 0.0;
  cairo_get_current_point(context, &x, &y);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const AsciiGlyphs::Glyph* glyph = glyphs.of(text[i]);
    if (glyph == nullptr) {
      return false;
    }
    line[i] = cairo_glyph_t{glyph->index, x, y};
    x += glyph->xAdvance;
    y += glyph->yAdvance;
  }
  cairo_glyph_extents(context, line.data(), static_cast<int>(text.size()), &extents);
  return cairo_status(context) == CAIRO_STATUS_SUCCESS;
}

TextExtents measure(const std::string& text, cairo_font_face_t* face, double size, double scale, cairo_t* context) {
  cairo_save(context);
  cairo_scale(context, scale, scale);
  set_text_font(context, face, size);
  cairo_text_extents_t e{};
  if (!ascii_line_extents(context, text, e)) {
    cairo_text_extents(context, text.c_str(), &e);
  }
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
