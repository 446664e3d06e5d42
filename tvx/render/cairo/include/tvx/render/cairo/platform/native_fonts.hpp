#pragma once

// Native fonts: process-wide, interned records of one concrete font (a
// fontconfig match made into a cairo font face). A handle is the record's
// number and stays valid, denoting the same font, for the whole run, so caches
// keyed by handle never see a handle reused for another font.

#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace tvx::render::cairo {

// What a native font is asked for: a family, the generic family that stands
// in when no font of that family is installed ("serif", "sans-serif",
// "monospace", "cursive", "fantasy"; empty for none), an OpenType weight (100
// thin, 400 normal, 700 bold, up to 1000) and whether it is italic.
struct NativeFontRequest {
  std::string_view family;
  std::string_view genericFamily;
  int openTypeWeight = 400;
  bool italic = false;
};

// The handle of the request's font, created on first use; 0 when no face
// could be made.
std::uint64_t intern_native_font(const NativeFontRequest& request);

// The family of the installed font fontconfig picks for the request: the
// family itself when it is installed, else the one that stands in for it;
// empty when no font matches.
std::string matched_font_family(const NativeFontRequest& request);

// The face of a handle. A handle that no record has (0 included) gets the
// face of "sans-serif", so a draw never meets a missing face.
cairo_font_face_t* font_face_for(std::uint64_t handle);

} // namespace tvx::render::cairo
