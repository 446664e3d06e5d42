#include "tvx/app/view/frame_texts.hpp"

#include <algorithm>
#include <cmath>

namespace tvx::app {
namespace {

constexpr double chart_zoom_step = 0.1;
constexpr double smallest_chart_zoom = 0.2;
constexpr double largest_chart_zoom = 4.0;

// Rounded to a tenth, so that steps do not gather floating-point drift.
double clamped_chart_zoom(double zoom) {
  return std::clamp(std::round(zoom * 10.0) / 10.0, smallest_chart_zoom, largest_chart_zoom);
}

} // namespace

std::string project_frame_title(std::string_view file_path, std::string_view document_title, bool modified,
                                bool read_only) {
  std::string name;
  if (!file_path.empty()) {
    const std::size_t slash = file_path.find_last_of("/\\");
    name = std::string(slash == std::string_view::npos ? file_path : file_path.substr(slash + 1));
  } else {
    name = std::string(document_title);
  }
  std::string title = modified ? "\xE2\x97\x8F " + name : name;
  if (read_only) {
    title += " Read-Only";
  }
  title += " - Tarvena 5";
  return title;
}

MainFrameAfterClose main_frame_after_close(std::size_t documents_before_close, bool closed_by_file_close) {
  if (documents_before_close != 1) {
    return MainFrameAfterClose::Nothing;
  }
  return closed_by_file_close ? MainFrameAfterClose::Show : MainFrameAfterClose::Close;
}

int tool_bitmap_edge(double dpi) {
  const double factor = dpi / 96.0;
  const double scale = factor > 1.0 && factor < 2.0 ? 1.5 : std::max(1.0, std::floor(factor));
  return static_cast<int>(40.0 * scale);
}

double zoomed_in(double zoom) { return clamped_chart_zoom(zoom + chart_zoom_step); }
double zoomed_out(double zoom) { return clamped_chart_zoom(zoom - chart_zoom_step); }

} // namespace tvx::app
