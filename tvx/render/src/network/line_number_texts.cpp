#include "tvx/render/network/line_number_texts.hpp"

#include <deque>
#include <string>

namespace tvx::render {
namespace {

// A deque keeps its elements in place as it grows, so views handed out
// earlier stay valid.
std::deque<std::string>& cache() {
  static std::deque<std::string> texts;
  return texts;
}

} // namespace

Text line_number_text(std::size_t index) {
  if (index >= cached_line_numbers) {
    return std::to_string(index + 1);
  }
  std::deque<std::string>& texts = cache();
  while (texts.size() <= index) {
    texts.push_back(std::to_string(texts.size() + 1));
  }
  return std::string_view(texts[index]);
}

std::size_t line_number_texts_cached() { return cache().size(); }

} // namespace tvx::render
