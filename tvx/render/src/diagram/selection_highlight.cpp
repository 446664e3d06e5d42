#include "tvx/render/diagram/selection_highlight.hpp"

#include "tvx/render/geometry/rect_operations.hpp"

#include <algorithm>
#include <variant>

namespace tvx::render {
namespace {

bool meets(const rect_di& a, const rect_di& b, double slack) {
  return intersects(inflated(a, slack, 0.0), b);
}

} // namespace

void merge_highlight_rect(std::vector<rect_di>& rects, const rect_di& r, double horizontalSlack) {
  auto first = std::find_if(rects.begin(), rects.end(), [&](const rect_di& e) { return meets(r, e, horizontalSlack); });
  if (first == rects.end()) {
    rects.push_back(r);
    return;
  }
  *first = rect_union(*first, r);
  const rect_di merged = *first;
  for (auto other = rects.begin(); other != rects.end(); ++other) {
    if (other != first && meets(merged, *other, horizontalSlack)) {
      *other = rect_union(*other, merged);
      rects.erase(first);
      return;
    }
  }
}

void add_selection_highlight(RenderPack& pack, std::size_t index, const rect_di& r, double horizontalSlack) {
  // An index beyond the list is a fault of the caller: at() reports it.
  if (auto* shape = std::get_if<DrawShape>(&pack.currentCommands().at(index))) {
    merge_highlight_rect(shape->rects, r, horizontalSlack);
  }
}

} // namespace tvx::render
