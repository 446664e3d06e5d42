/*
 * Finds fonts through fontconfig, wraps them as cairo font faces and hands out small integer
 * handles for them. One registry, shared by the whole process, keeps the faces and maps each
 * distinct request to its handle, so equal requests share a face. Handle 0 means that no face
 * could be made; looking up an unknown handle yields a plain sans-serif face instead.
 */
#include "tvx/render/cairo/platform/native_fonts.hpp"

#include "tvx/render/cairo/utilities/cairo_handles.hpp"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace tvx::render::cairo {

namespace {

struct PatternRelease {
  void operator()(FcPattern* pattern) const noexcept { FcPatternDestroy(pattern); }
};
using PatternPointer = std::unique_ptr<FcPattern, PatternRelease>;

// Fontconfig's best match for the request; null when none was found.
PatternPointer best_match(const NativeFontRequest& request) {
  const PatternPointer pattern(FcPatternCreate());
  // The view need not end in a null character, which fontconfig requires, so it is copied to a
  // string first.
  const std::string family(request.family);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!request.genericFamily.empty()) {
    // Later families of a pattern are weaker: the named face wins when it
    // is installed.
    const std::string generic(request.genericFamily);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(generic.c_str()));
  }
  // Fontconfig has its own weight scale, on which the OpenType weight 400 is 80, so the number
  // cannot be passed as it is.
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(request.openTypeWeight));
  FcPatternAddInteger(pattern.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Fontconfig needs both substitutions, in this order, before matching. They apply the configured
  // rules and then fill in defaults. The match is the closest font, so a missing family normally
  // gives another face and not a failure.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPointer match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match || result != FcResultMatch) {
    return nullptr;
  }
  return match;
}

// The face of the best fontconfig match; null when none was found.
FontFaceHandle create_face(const NativeFontRequest& request) {
  const PatternPointer match = best_match(request);
  if (!match) {
    return nullptr;
  }
  FontFaceHandle face(cairo_ft_font_face_create_for_pattern(match.get()));
  // Cairo returns an error object instead of null when creation fails, so the status decides.
  if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) {
    return nullptr;
  }
  return face;
}

// Records live until exit; the handle of record i is i + 1.
class NativeFontRegistry {
public:
  // A failed request is not recorded, so it returns 0 and is tried afresh next time.
  std::uint64_t intern(const NativeFontRequest& request) {
    Key key{std::string(request.family), std::string(request.genericFamily), request.openTypeWeight,
            request.italic};
    if (const auto found = handles_.find(key); found != handles_.end()) {
      return found->second;
    }
    FontFaceHandle face = create_face(request);
    if (!face) {
      return 0;
    }
    faces_.push_back(std::move(face));
    // The size is taken after the push: the first face is at index 0 and gets handle 1, which
    // leaves 0 free to mean failure.
    const std::uint64_t handle = faces_.size();
    handles_.emplace(std::move(key), handle);
    return handle;
  }

  // The pointer is borrowed: the registry keeps its own reference, and callers must not destroy
  // the face.
  cairo_font_face_t* face(std::uint64_t handle) {
    if (handle >= 1 && handle <= faces_.size()) {
      return faces_[handle - 1].get();
    }
    if (!fallback_) {
      // The fallback is made at the first lookup that needs it. If that fails, fallback_ stays 0,
      // the caller gets null, and the next such lookup tries again.
      fallback_ = intern({"sans-serif", {}, 400, false});
    }
    return fallback_ != 0 ? faces_[fallback_ - 1].get() : nullptr;
  }

private:
  using Key = std::tuple<std::string, std::string, int, bool>;
  // Faces are only ever appended, so a handle keeps its meaning once given out.
  std::deque<FontFaceHandle> faces_;
  std::map<Key, std::uint64_t> handles_;
  std::uint64_t fallback_ = 0;
};

NativeFontRegistry& registry() {
  static NativeFontRegistry instance;
  return instance;
}

} // namespace

std::uint64_t intern_native_font(const NativeFontRequest& request) { return registry().intern(request); }

// Tells which family fontconfig really picks, which may differ from the one requested; empty when
// there is no match. It creates no face and no handle.
std::string matched_font_family(const NativeFontRequest& request) {
  const PatternPointer match = best_match(request);
  FcChar8* family = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch || family == nullptr) {
    return {};
  }
  // The characters belong to the match, so they are copied into the result before the match is
  // released.
  return reinterpret_cast<const char*>(family);
}

cairo_font_face_t* font_face_for(std::uint64_t handle) { return registry().face(handle); }

} // namespace tvx::render::cairo
