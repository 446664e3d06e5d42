#include "tvx/render/text/fitted_text.hpp"

#include "tvx/render/platform/text_metrics.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace tvx::render {

namespace {

bool continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte offsets at which the line's characters start, after the first.
std::vector<std::size_t> character_ends(std::string_view line) {
  std::vector<std::size_t> ends;
  for (std::size_t at = 1; at < line.size(); ++at) {
    if (!continuation_byte(line[at])) ends.push_back(at);
  }
  return ends;
}

std::string shortened_line(std::string_view line, std::size_t length) {
  std::string_view kept = line.substr(0, length);
  while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\t')) kept.remove_suffix(1);
  std::string text(kept);
  text += ellipsis;
  return text;
}

// The longest cut of the line that fits, "" when not even "…" does. The
// widths grow with the number of characters kept, so a binary search over
// the character boundaries finds it in a few measurements.
std::string fit_line(std::string_view line, double width, const NativeFont& font, RenderPack& pack) {
  const std::vector<std::size_t> ends = character_ends(line);
  std::size_t fits = 0; // characters kept by the best cut found so far
  std::size_t low = 1;
  std::size_t high = ends.size();
  while (low <= high) {
    const std::size_t middle = low + (high - low) / 2;
    if (text_line_width(shortened_line(line, ends[middle - 1]), font, pack) <= width) {
      fits = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  if (fits > 0) return shortened_line(line, ends[fits - 1]);
  return text_line_width(ellipsis, font, pack) <= width ? std::string(ellipsis) : std::string();
}

} // namespace

double text_line_width(std::string_view line, const NativeFont& font, RenderPack& pack) {
  const TextExtents extents = text_extents(line, font, pack);
  return std::max(extents.xAdvance, extents.xBearing + extents.width);
}

FittedText fit_text_to_width(std::string_view text, double width, const NativeFont& font, RenderPack& pack) {
  if (!pack.platform) return {text, false};
  std::string fitted;
  bool shortened = false;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    if (line.empty() || text_line_width(line, font, pack) <= width) {
      fitted += line;
    } else {
      fitted += fit_line(line, width, font, pack);
      shortened = true;
    }
    if (end == text.size()) break;
    fitted += '\n';
    start = end + 1;
  }
  if (!shortened) return {text, false};
  return {std::move(fitted), true};
}

} // namespace tvx::render
