#include "tvx/render/diagram/selection_highlight.hpp"

#include "tvx/render/geometry/rect_operations.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <variant>

namespace tvx::render {
namespace {

bool meets(const rect_di& a, const rect_di& b, double slack) {
  return intersects(inflated(a, slack, 0.0), b);
}

constexpr double infinity = std::numeric_limits<double>::infinity();

// std::fmin and std::fmax, inline: a NaN gives way to the other value. A
// rectangle with a NaN edge meets nothing along that edge, so the bounds of
// the others decide.
double lower(double a, double b) { return b < a || std::isnan(a) ? b : a; }
double higher(double a, double b) { return b > a || std::isnan(a) ? b : a; }

// Below this many rectangles a scan of the list is quicker than keeping
// the index up to date.
constexpr std::size_t indexed_from = 32;

// The meeting test against a fixed rectangle, its widening and far edges
// worked out once for a scan of the list. The bottom is compared first:
// rows arrive top-down, so most rectangles of a long band end above.
class Meeting {
public:
  Meeting(const rect_di& r, double slack)
      : q_(inflated(r, slack, 0.0)), right_(q_.x + q_.width), bottom_(q_.y + q_.height) {}

  // intersects(inflated(r, slack, 0), e), term for term.
  bool operator()(const rect_di& e) const {
    return q_.y <= e.y + e.height && e.y <= bottom_ && e.x <= right_ && q_.x <= e.x + e.width;
  }

private:
  rect_di q_;
  double right_;
  double bottom_;
};

void scan_merge(std::vector<rect_di>& rects, const rect_di& r, double slack) {
  auto first = std::find_if(rects.begin(), rects.end(), Meeting(r, slack));
  if (first == rects.end()) {
    rects.push_back(r);
    return;
  }
  *first = rect_union(*first, r);
  const Meeting meetsMerged(*first, slack);
  for (auto other = rects.begin(); other != rects.end(); ++other) {
    if (other != first && meetsMerged(*other)) {
      *other = rect_union(*other, *first);
      rects.erase(first);
      return;
    }
  }
}

} // namespace

void HighlightMerger::add(std::vector<rect_di>& rects, const rect_di& r, double horizontalSlack) {
  if (rects.size() < indexed_from) {
    scan_merge(rects, r, horizontalSlack);
    // The index no longer follows the list: it is built afresh when needed.
    data_ = nullptr;
    size_ = npos;
    return;
  }
  if (rects.data() != data_ || rects.size() != size_) rebuild(rects);
  const std::size_t first = first_meeting(r, horizontalSlack, 0, slots_.size());
  if (first == npos) {
    rects.push_back(r);
    slots_.push_back(r);
    live_.push_back(true);
    if (slots_.size() > capacity_) {
      grow();
    } else {
      set(slots_.size() - 1, r);
    }
  } else {
    const std::size_t firstAt = position(first);
    const rect_di merged = rect_union(slots_[first], r);
    rects[firstAt] = merged;
    set(first, merged);
    std::size_t other = first_meeting(merged, horizontalSlack, 0, first);
    if (other == npos) other = first_meeting(merged, horizontalSlack, first + 1, slots_.size());
    if (other != npos) {
      const rect_di joined = rect_union(slots_[other], merged);
      rects[position(other)] = joined;
      set(other, joined);
      rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(firstAt));
      kill(first);
    }
  }
  data_ = rects.data();
  size_ = rects.size();
}

void HighlightMerger::rebuild(const std::vector<rect_di>& rects) {
  slots_ = rects;
  live_.assign(rects.size(), true);
  capacity_ = 0;
  grow();
}

void HighlightMerger::grow() {
  capacity_ = std::bit_ceil(std::max<std::size_t>(slots_.size(), 16));
  tree_.assign(2 * capacity_, Bounds{infinity, infinity, -infinity, -infinity, 0});
  for (std::size_t s = 0; s < slots_.size(); ++s) {
    if (!live_[s]) continue;
    const rect_di& r = slots_[s];
    tree_[capacity_ + s] = Bounds{r.x, r.y, r.x + r.width, r.y + r.height, 1};
  }
  for (std::size_t node = capacity_ - 1; node >= 1; --node) refresh(node);
}

void HighlightMerger::set(std::size_t slot, const rect_di& r) {
  slots_[slot] = r;
  std::size_t node = capacity_ + slot;
  tree_[node] = Bounds{r.x, r.y, r.x + r.width, r.y + r.height, 1};
  for (node /= 2; node >= 1; node /= 2) refresh(node);
}

void HighlightMerger::kill(std::size_t slot) {
  live_[slot] = false;
  std::size_t node = capacity_ + slot;
  tree_[node] = Bounds{infinity, infinity, -infinity, -infinity, 0};
  for (node /= 2; node >= 1; node /= 2) refresh(node);
}

void HighlightMerger::refresh(std::size_t node) {
  const Bounds& a = tree_[2 * node];
  const Bounds& b = tree_[2 * node + 1];
  tree_[node] = Bounds{lower(a.left, b.left), lower(a.top, b.top), higher(a.right, b.right),
                       higher(a.bottom, b.bottom), a.count + b.count};
}

std::size_t HighlightMerger::first_meeting(const rect_di& query, double slack, std::size_t from,
                                           std::size_t to) const {
  if (from >= to) return npos;
  return first_meeting(1, 0, capacity_, inflated(query, slack, 0.0), query, slack, from, to);
}

std::size_t HighlightMerger::first_meeting(std::size_t node, std::size_t nodeFrom, std::size_t nodeTo,
                                           const rect_di& inflatedQuery, const rect_di& query, double slack,
                                           std::size_t from, std::size_t to) const {
  if (nodeTo <= from || to <= nodeFrom) return npos;
  const Bounds& b = tree_[node];
  // Each term of the meeting test compares one edge of a rectangle with
  // the query, so no rectangle below the node meets it when the extreme
  // edges fail; otherwise descend, the left half first.
  const rect_di& q = inflatedQuery;
  const bool reachable = b.count > 0 && b.left <= q.x + q.width && q.x <= b.right && b.top <= q.y + q.height &&
                         q.y <= b.bottom;
  if (!reachable) return npos;
  if (nodeTo - nodeFrom == 1) return meets(query, slots_[nodeFrom], slack) ? nodeFrom : npos;
  const std::size_t middle = nodeFrom + (nodeTo - nodeFrom) / 2;
  const std::size_t left = first_meeting(2 * node, nodeFrom, middle, inflatedQuery, query, slack, from, to);
  if (left != npos) return left;
  return first_meeting(2 * node + 1, middle, nodeTo, inflatedQuery, query, slack, from, to);
}

std::size_t HighlightMerger::position(std::size_t slot) const {
  std::size_t before = 0;
  for (std::size_t node = capacity_ + slot; node > 1; node /= 2) {
    if (node % 2 == 1) before += tree_[node - 1].count;
  }
  return before;
}

void add_selection_highlight(RenderPack& pack, std::size_t index, HighlightMerger& merger, const rect_di& r,
                             double horizontalSlack) {
  // An index beyond the list is a fault of the caller: at() reports it.
  if (auto* shape = std::get_if<DrawShape>(&pack.currentCommands().at(index))) {
    merger.add(shape->rects, r, horizontalSlack);
  }
}

} // namespace tvx::render
