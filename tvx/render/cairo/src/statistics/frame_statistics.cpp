/*
 * Times frames and named sections within them with a nanosecond clock, then shows the figures as
 * text and as a graph in the bottom right corner of a cairo context. A frame runs from beginFrame
 * to recordFrame, which stores its time and the mean of the times still held. drawOverlay formats
 * those figures, draws the text box and traces both histories over it. It draws nothing until a
 * frame has been recorded.
 */
#include "tvx/render/cairo/statistics/frame_statistics.hpp"

#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/utilities/cairo_handles.hpp"

#include <cmath>
#include <iterator>
#include <numeric>

namespace tvx::render {
namespace {

constexpr double statistics_ns_per_ms = 1'000'000.0;

// Frames per second of a frame time, rounded half away from zero.
double rounded_rate(std::int64_t frameNs) {
  return std::round(1000.0 / (static_cast<double>(frameNs) / statistics_ns_per_ms));
}

double exact_rate(std::int64_t frameNs) { return 1000.0 / (static_cast<double>(frameNs) / statistics_ns_per_ms); }

// Adds one point per sample, oldest first and one unit apart, and leaves the stroking to the
// caller. Zero fps lies at top + 80 and maxFps at top + 5: with maxFps 120, a 60 fps sample lands
// at top + 42.5.
void trace_rates(cairo_t* cr, const boost::circular_buffer<std::int64_t>& times, double left, double top,
                 double maxFps) {
  double x = left + 5;
  bool first = true;
  for (const std::int64_t v : times) {
    const double y = top + 80 - exact_rate(v) / maxFps * 75;
    if (first) {
      cairo_move_to(cr, x, y);
      first = false;
    } else {
      cairo_line_to(cr, x, y);
    }
    x += 1;
  }
}

} // namespace

// An empty clock falls back to the steady clock. Both frame marks start at the same instant, so a
// recordFrame without a beginFrame measures from construction.
FrameStatistics::FrameStatistics(std::function<std::int64_t()> clock)
    : clock_(clock ? std::move(clock) : std::function<std::int64_t()>(&cairo::steady_now_ns)) {
  frameStart = clock_();
  frameEnd = frameStart;
}

// Finds the section by name or appends one of zero duration. Sections keep their order of first
// use, which is also the order formatText lists them in.
FrameStatistics::Section& FrameStatistics::section(std::string_view name) {
  for (Section& s : sections) {
    if (s.name.size() == name.size() && s.name == name) {
      return s;
    }
  }
  const std::int64_t now = clock_();
  sections.push_back(Section{name, now, now});
  return sections.back();
}

void FrameStatistics::beginFrame() { frameStart = clock_(); }

// Moves only the start, so the duration means something again only after endSection. Repeating a
// name within a frame keeps just the last interval, not a sum.
void FrameStatistics::beginSection(std::string_view name) {
  Section& s = section(name);
  s.start = clock_();
}

void FrameStatistics::endSection(std::string_view name) {
  Section& s = section(name);
  s.end = clock_();
}

// For a duration measured elsewhere: the start is set back from now, so that end minus start gives
// durationNs.
void FrameStatistics::addSection(std::string_view name, std::int64_t durationNs) {
  Section& s = section(name);
  s.end = clock_();
  s.start = s.end - durationNs;
}

void FrameStatistics::recordFrame(std::int32_t objects, std::uint64_t capacity) {
  frameEnd = clock_();
  lastFrame = frameEnd - frameStart;
  frameTimes.push_back(lastFrame);
  const std::uint64_t sum = std::accumulate(frameTimes.begin(), frameTimes.end(), std::uint64_t{0},
                                            [](std::uint64_t a, std::int64_t b) { return a + static_cast<std::uint64_t>(b); });
  // The frame just pushed counts in its own average: held times of 10, 20 and 30 ms give 20 ms.
  averageTimes.push_back(static_cast<std::int64_t>(sum / frameTimes.size()));
  ++framesRendered;
  renderedObjects = objects;
  renderCapacity = capacity;
}

void FrameStatistics::formatText() {
  text_.clear();
  auto out = std::back_inserter(text_);
  // The rate is rounded but the milliseconds are cut off: 16,700,000 ns prints as 60 fps and 16ms.
  fmt::format_to(out, "{:4} fps (instant, {:3}ms)  \n", rounded_rate(lastFrame), lastFrame / 1'000'000);
  for (const Section& s : sections) {
    const std::int64_t duration = s.end - s.start;
    // The share is of the last whole frame, so nested or overlapping sections can add up to more
    // than 100%.
    fmt::format_to(out, "{:22} {:3}ms ({:2}%)  \n", s.name, duration / 1'000'000,
                   std::round(static_cast<double>(duration) / static_cast<double>(lastFrame) * 100.0));
  }
  const std::int64_t average = averageTimes.empty() ? 0 : averageTimes.back();
  fmt::format_to(out,
                 "{:4} fps ({:3} frame avg, {:3}ms)  \n{:4} frames rendered  \n{:4} rendered objects  \n{:4} render "
                 "capacity  ",
                 rounded_rate(average), frameTimes.size(), static_cast<double>(average / 1'000'000), framesRendered,
                 renderedObjects, renderCapacity);
}

void FrameStatistics::drawOverlay(cairo_t* context, RenderPack& pack, double width, double height) {
  // Without a recorded frame, frameTimes.back() below would read an empty buffer.
  if (framesRendered == 0) {
    return;
  }
  formatText();

  // Ten units a line: one line per section and the five fixed lines of formatText, so three
  // sections give 80. A line added there needs another one here.
  const double boxHeight = 10.0 * static_cast<double>(sections.size() + 5);
  const double top = height - (boxHeight + 75 + 20);
  const double left = width - 210;

  if (pack.platform) {
    const Font font = pack.platform->systemFonts.ansiFixed.scaled(0.7);
    Pen outline;
    outline.color = Color{1, 1, 1, 1};
    outline.width = 2;
    // The box refers to the characters in text_, so text_ must not change before the draw below
    // has run.
    pack.push(DrawTextBox{{left + 10, top + 85, 210, boxHeight},
                          1,
                          0,
                          std::string_view(text_.data(), text_.size()),
                          pack.platform->toNativeFont(font),
                          Color{0, 0, 0, 1},
                          outline,
                          false});
  }
  pack.endRoot();
  cairo::draw(context, pack, 1.0, 1.0, static_cast<int>(cairo::TextMode::direct), nullptr);

  const std::int64_t newest = frameTimes.back();
  // Zero stands for no best time yet; left in place, it would win every std::min.
  if (bestFrame == 0) {
    bestFrame = newest;
  }
  bestFrame = std::min(bestFrame, newest);
  const double maxFps = exact_rate(bestFrame);

  if (!averageTimes.empty()) {
    cairo_new_path(context);
    trace_rates(context, averageTimes, left, top, maxFps);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(context, 0, 0, 0);
    cairo_set_line_width(context, 1);
    cairo_stroke_preserve(context);
    cairo_set_source_rgb(context, 0.119, 0.698, 0.934);
    cairo_set_line_width(context, 2);
    cairo_stroke(context);
  }
  if (!frameTimes.empty()) {
    cairo_new_path(context);
    trace_rates(context, frameTimes, left, top, maxFps);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(context, 1);
    // The gradient spans the same height as trace_rates, so a rate r has its colour at offset 1 -
    // r / maxFps: with maxFps 120, the 60 fps stop is at 0.5, or top + 42.5.
    const cairo::PatternHandle gradient(cairo_pattern_create_linear(left, top + 5, left, top + 80));
    cairo_pattern_add_color_stop_rgb(gradient.get(), 0, 0.176, 0.8, 0.439);
    cairo_pattern_add_color_stop_rgb(gradient.get(), 1 - 60 / maxFps, 0.153, 0.682, 0.38);
    cairo_pattern_add_color_stop_rgb(gradient.get(), 1 - 45 / maxFps, 0.953, 0.612, 0.067);
    cairo_pattern_add_color_stop_rgb(gradient.get(), 1 - 29 / maxFps, 0.91, 0.298, 0.239);
    cairo_pattern_add_color_stop_rgb(gradient.get(), 1, 0.757, 0.224, 0.169);
    cairo_set_source(context, gradient.get());
    cairo_stroke(context);
  }
}

} // namespace tvx::render
