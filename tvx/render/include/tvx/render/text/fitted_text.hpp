#pragma once

// A text cut to the width of the box it is drawn in, so that a cell shows
// the start of its text and says with "…" that there is more, instead of a
// box clip that cuts letters (and, for a centred text, both ends).

#include "tvx/render/display_list/draw_command.hpp"
#include "tvx/render/display_list/native_font.hpp"
#include "tvx/render/display_list/render_pack.hpp"

#include <string_view>

namespace tvx::render {

inline constexpr std::string_view ellipsis = "\xE2\x80\xA6";

struct FittedText {
  // A view of the given text when it fits whole, else an owned text.
  Text text;
  // True when a line was cut.
  bool shortened = false;
};

// The width a line of text takes: its advance, or its ink where that
// reaches further (an italic's last letter). A line fits a width when this
// is no more than it.
double text_line_width(std::string_view line, const NativeFont& font, RenderPack& pack);

// The text as it fits the width in the font, measured through the pack's
// platform: each line ("\n") whole when it fits, else its longest run of
// leading characters (whole UTF-8 characters, trailing blanks dropped)
// followed by "…" that fits, or nothing when not even "…" fits. Without a
// platform every text fits.
FittedText fit_text_to_width(std::string_view text, double width, const NativeFont& font, RenderPack& pack);

} // namespace tvx::render
