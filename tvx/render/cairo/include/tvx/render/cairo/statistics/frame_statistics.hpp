#pragma once

// Frame and section timing of a chart window, and the overlay that shows
// it in the window's bottom-right corner: a text box with frames per
// second, section times and counters, and above it a graph of the instant
// and the average frame rate over the last 200 frames. Times are signed
// nanoseconds of a steady clock. GUI thread only.

#include "tvx/render/display_list/render_pack.hpp"

#include <boost/circular_buffer.hpp>
#include <cairo.h>
#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace tvx::render {

class FrameStatistics {
public:
  struct Section {
    std::string_view name; // a literal that outlives the statistics
    std::int64_t start = 0;
    std::int64_t end = 0;
  };

  static constexpr std::size_t ringSize = 200;

  // The clock defaults to the steady clock; tests feed their own times.
  explicit FrameStatistics(std::function<std::int64_t()> clock = {});

  void beginFrame();
  void beginSection(std::string_view name);
  void endSection(std::string_view name);
  // A time measured elsewhere (a draw's section statistics): ends now.
  void addSection(std::string_view name, std::int64_t durationNs);
  // Closes the frame; the figures are the pack's command count and the
  // capacity of its command list.
  void recordFrame(std::int32_t renderedObjects, std::uint64_t renderCapacity);

  // Draws the overlay into the bottom-right corner of a width × height area
  // of the context. The pack is the caller's, cleared for the overlay and
  // set up with the frame's platform specifics; the text goes through it
  // as direct text, the graph straight onto the context. Nothing before the
  // first recorded frame.
  void drawOverlay(cairo_t* context, RenderPack& pack, double width, double height);

  // The overlay text of the last drawOverlay.
  std::string_view text() const { return std::string_view(text_.data(), text_.size()); }

  std::vector<Section> sections;
  std::int64_t frameStart = 0;
  std::int64_t frameEnd = 0;
  std::int64_t lastFrame = 0;
  boost::circular_buffer<std::int64_t> frameTimes{ringSize};
  boost::circular_buffer<std::int64_t> averageTimes{ringSize};
  // The shortest frame seen by drawOverlay; 0 until then.
  std::int64_t bestFrame = 0;
  std::int32_t framesRendered = 0;
  std::int32_t renderedObjects = 0;
  std::uint64_t renderCapacity = 0;

private:
  Section& section(std::string_view name);
  void formatText();

  std::function<std::int64_t()> clock_;
  fmt::basic_memory_buffer<char, 500> text_;
};

} // namespace tvx::render
