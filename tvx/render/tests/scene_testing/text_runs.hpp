#pragma once

// Where the texts of a command list stand: each text box's text placed in
// its box by its alignment, as wide as the fake platform measures it (six
// units a byte) and as high as its font.

#include "scene_testing/fake_platform_specifics.hpp"

#include "tvx/render/display_list/draw_command.hpp"
#include "tvx/render/geometry/rect_operations.hpp"

#include <string>
#include <variant>
#include <vector>

namespace tvx::render::testing {

struct TextRun {
  std::string text;
  rect_di rect;
};

template <typename Commands> std::vector<TextRun> text_runs(const Commands& commands) {
  std::vector<TextRun> runs;
  for (const DrawCommand& command : commands) {
    const auto* box = std::get_if<DrawTextBox>(&command);
    if (box == nullptr) continue;
    std::string text = std::visit([](const auto& t) { return std::string(t); }, box->text);
    const size_di size{FakePlatformSpecifics::advance * static_cast<double>(text.size()), FakePlatformSpecifics::height};
    runs.push_back({std::move(text), aligned_in(box->horizontalAlignment, box->verticalAlignment, box->box, size)});
  }
  return runs;
}

// Whether two runs share more than an edge.
inline bool overprint(const TextRun& a, const TextRun& b) {
  return a.rect.x < b.rect.x + b.rect.width && b.rect.x < a.rect.x + a.rect.width && a.rect.y < b.rect.y + b.rect.height &&
         b.rect.y < a.rect.y + a.rect.height;
}

} // namespace tvx::render::testing
