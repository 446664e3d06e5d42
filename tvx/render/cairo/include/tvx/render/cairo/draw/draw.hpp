#pragma once

// The display-list executor: the one place where a render pack's commands
// become cairo calls. Windows, previews and printouts all draw through
// `draw`.

#include "tvx/render/cairo/draw/covered_rectangles.hpp"
#include "tvx/render/cairo/draw/painted_runs.hpp"
#include "tvx/render/cairo/draw/pixel_target.hpp"
#include "tvx/render/cairo/draw/symbol_stamps.hpp"
#include "tvx/render/display_list/draw_command.hpp"
#include "tvx/render/display_list/render_pack.hpp"

#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tvx::render {
class ImageCache;
}

namespace tvx::render::cairo {

// How text reaches the surface. Only the lowest bit counts: odd values paint
// cached text images, even values draw glyphs directly.
enum class TextMode : int { cached = 1, direct = 2 };

// Nanoseconds per named section that ended during a draw (the last end of a
// name wins), and the time spent on text under "text".
using DrawStatistics = std::unordered_map<std::string, std::int64_t>;

// The state of one draw pass; groups run their layers in a context of their
// own that shares the cairo context.
struct DrawContext {
  cairo_t* context = nullptr;
  // Device pixels per user unit at zoom 1; hatch tiles scale by its inverse.
  double deviceScale = 1.0;
  // Device scale × zoom: the initial user-to-device scale.
  double scale = 1.0;
  int textMode = static_cast<int>(TextMode::cached);
  ImageCache* imageCache = nullptr;
  std::int64_t textTime = 0;
  DrawStatistics statistics;
  std::vector<std::int64_t> sectionStarts;
  std::vector<std::string_view> sectionNames;
  // Clips, translations and rotations still open: an end without a begin is
  // ignored instead of restoring a state this pass never saved.
  int openScopes = 0;
  // The rectangles of the stretch being drawn that later ones paint over.
  CoveredRectangles coveredRectangles;
  // The straight runs of the relationship lines being drawn whose pixels
  // are stored: kept through lines and their end symbols, forgotten at any
  // other command.
  PaintedRuns paintedRuns;
  // The image and clip the stretch being drawn stores rectangles into.
  StretchPixelTarget pixelTarget;
  // Shared by a pass and its groups' layers; without them every end symbol
  // is drawn by cairo.
  SymbolStamps* symbolStamps = nullptr;

  bool cachedText() const { return (textMode & 1) != 0; }
};

// Draws the pack's main list on the surface, scaled by device scale × zoom.
// The image cache may be null when the list holds no image.
DrawStatistics draw(cairo_surface_t* surface, const RenderPack& pack, double deviceScale, double zoom,
                    int textMode, ImageCache* imageCache);
DrawStatistics draw(cairo_surface_t* surface, const CommandList& commands, double deviceScale, double zoom,
                    int textMode, ImageCache* imageCache);

// Draws on a context the caller owns, inside its current clip and
// transformation (an offset into a window or a cell, say), scaled from there
// by device scale × zoom; the context's state is restored afterwards.
DrawStatistics draw(cairo_t* context, const RenderPack& pack, double deviceScale, double zoom, int textMode,
                    ImageCache* imageCache);
DrawStatistics draw(cairo_t* context, const CommandList& commands, double deviceScale, double zoom,
                    int textMode, ImageCache* imageCache);

// Draws one command. A command without a value throws bad_variant_access.
void execute_command(DrawContext& context, const DrawCommand& command);

// Nanoseconds of the steady clock, the time base of sections and text time.
std::int64_t steady_now_ns();

} // namespace tvx::render::cairo
