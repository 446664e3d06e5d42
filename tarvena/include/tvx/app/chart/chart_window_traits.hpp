#pragma once

// What a chart kind's window differs in where the frame both chart windows
// share is alike (layout_view_window.hpp): the warnings its handlers log
// while the project frame closes, the lines of its frame statistics, the
// panes whose drags scroll the diagram, its wheel and the end of its
// horizontal scroll range. Each window gives one of these, held for the
// life of the process.

#include <cstdint>
#include <span>
#include <string_view>

namespace tvx::app {

// The warning each handler logs, and does nothing else, while the project
// frame closes; null: the handler says nothing.
struct ChartClosingTexts {
  const char* size = nullptr;
  const char* paint = nullptr;
  const char* mouse = nullptr;
  const char* wheel = nullptr;
  const char* captureLost = nullptr;
  const char* key = nullptr;
  const char* scroll = nullptr;
  const char* scrollBarSize = nullptr;
};

// A line of the frame statistics: its label, a branch of a tree drawn with
// box-drawing characters, and the section of the display list whose
// drawing time it shows.
struct ChartProfileLine {
  std::string_view label;
  std::string_view drawSection;
};

// A scene pane whose press, dragged outside it, scrolls the diagram
// towards the pointer: by lines, and by days too when `horizontal`.
struct ChartDragPane {
  std::string_view name;
  bool horizontal = false;
};

struct ChartWindowTraits {
  ChartClosingTexts closing;
  std::span<const ChartProfileLine> profile;
  // Looked at in this order; the first the press belongs to scrolls.
  std::span<const ChartDragPane> dragPanes;
  // The vertical wheel moves by twice the lines per action; the horizontal
  // one too when this is set, else by the lines per action.
  bool horizontalWheelDoubles = false;
  // The horizontal range runs to the midnight that starts the day of the
  // project finish moved on by this many microseconds.
  std::int64_t rangePastFinishMicroseconds = 0;
};

} // namespace tvx::app
