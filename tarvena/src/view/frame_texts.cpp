/*
 * Computes texts, sizes and decisions for a project frame from plain values, with no state kept
 * between calls. The results cover the title, the step after a document closes, the tool bitmap
 * size, the chart zoom and the quick filter's error text.
 */
#include "tvx/app/view/frame_texts.hpp"

#include <algorithm>
#include <cctype>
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

// Letters, digits, spaces and the joins of an ID or a name (- _ .).
bool is_plain_words(std::string_view text) {
  // Digits and bytes from 0x80 up, as in UTF-8 text beyond ASCII, also set this. Empty text or
  // joins alone, such as "- -", do not count as words.
  bool letters = false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0 || byte >= 0x80) {
      letters = true;
    } else if (c != ' ' && c != '-' && c != '_' && c != '.') {
      return false;
    }
  }
  return letters;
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
  // A count of one before the close means that the last document is going.
  if (documents_before_close != 1) {
    return MainFrameAfterClose::Nothing;
  }
  return closed_by_file_close ? MainFrameAfterClose::Show : MainFrameAfterClose::Close;
}

int tool_bitmap_edge(double dpi) {
  const double factor = dpi / 96.0;
  // At 96 dpi the edge is 40, at 120 dpi (factor 1.25) it is 60, and at 240 dpi (2.5, floored to
  // 2) it is 80. Below 96 dpi it stays 40.
  const double scale = factor > 1.0 && factor < 2.0 ? 1.5 : std::max(1.0, std::floor(factor));
  return static_cast<int>(40.0 * scale);
}

// 1.0 steps to 1.1, and 4.0 stays at 4.0.
double zoomed_in(double zoom) { return clamped_chart_zoom(zoom + chart_zoom_step); }
double zoomed_out(double zoom) { return clamped_chart_zoom(zoom - chart_zoom_step); }

std::string quick_filter_error_text(std::string_view typed, std::string_view error) {
  std::string text(error);
  // Plain words hold no quote or backslash, so they can stand inside the quoted expression
  // unescaped. Other input gets the error alone.
  if (is_plain_words(typed)) {
    text += "\n\nThe quick filter takes an expression. To show the activities with this description, type\n"
            "[Description] == \"";
    text += typed;
    text += "\"\nTo search the descriptions for a word, use Edit > Find & Replace (Ctrl+F).";
  }
  return text;
}

} // namespace tvx::app
