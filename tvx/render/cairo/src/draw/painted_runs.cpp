/*
 * Remembers which runs of pixels are already on the surface, so that painting the same run again
 * can be recognised. Runs that differ just in their extent along their direction share a key, and
 * runs_ holds one extent for each key; add widens it and covers tests against it. groups_ files
 * the same keys by position across, so that forget can find the runs an area touches without
 * visiting all of them. Whatever else draws on the surface must be reported through forget, or
 * covers would vouch for pixels that are gone.
 */
#include "tvx/render/cairo/draw/painted_runs.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace tvx::render::cairo {

// first and last are left out, as key_of zeroes them. KeyHash must draw on these same fields, so
// that equal keys hash alike.
bool PaintedRuns::Key::operator==(const Key& other) const {
  const RunPixels& x = pattern;
  const RunPixels& y = other.pattern;
  return x.horizontal == y.horizontal && x.sideFirst == y.sideFirst && x.sideLast == y.sideLast &&
         x.pixel == y.pixel && x.round == y.round && x.mask == y.mask;
}

std::size_t PaintedRuns::KeyHash::operator()(const Key& key) const {
  const RunPixels& r = key.pattern;
  std::size_t h = std::hash<int>{}(r.sideFirst) * 31 + std::hash<int>{}(r.sideLast);
  h = h * 31 + r.pixel;
  h = h * 31 + static_cast<std::size_t>(r.round) * 2 + (r.horizontal ? 1 : 0);
  return h * 31 + std::hash<std::uint64_t>{}(r.mask);
}

PaintedRuns::Key PaintedRuns::key_of(const RunPixels& run) {
  Key key{run};
  key.pattern.first = 0;
  key.pattern.last = 0;
  return key;
}

// Just the part inside [lo, hi) has to be present: a run 0-100 clipped to 20-50 is covered by a
// recorded extent of 10-60.
bool PaintedRuns::covers(const RunPixels& run, int lo, int hi) const {
  const int first = std::max(run.first, lo);
  const int last = std::min(run.last, hi);
  if (first >= last) {
    return false; // nothing of it in the clip: left to the painter as it was
  }
  const auto found = runs_.find(key_of(run));
  return found != runs_.end() && found->second.first <= first && last <= found->second.last;
}

void PaintedRuns::clear() {
  runs_.clear();
  groups_[0].clear();
  groups_[1].clear();
  widest_ = 0;
}

// Called once for a new key, filing it under the group of its first side. widest_ grows here and
// shrinks only in clear, so it bounds the width of every filed run, which forget relies on.
void PaintedRuns::file(const Key& key) {
  const RunPixels& r = key.pattern;
  groups_[r.horizontal ? 1 : 0][r.sideFirst >> group_shift].push_back(key);
  widest_ = std::max(widest_, r.sideLast - r.sideFirst);
}

void PaintedRuns::add(const RunPixels& run) {
  if (run.first >= run.last) {
    return;
  }
  const Key key = key_of(run);
  const auto [place, added] = runs_.try_emplace(key, Extent{run.first, run.last});
  if (added) {
    file(key);
    return;
  }
  Extent& extent = place->second;
  // Touching counts as meeting, the ends being exclusive: 0-10 and 10-20 become 0-20.
  if (run.first <= extent.last && extent.first <= run.last) {
    extent = {std::min(extent.first, run.first), std::max(extent.last, run.last)};
  } else if (run.last - run.first > extent.last - extent.first) {
    // One extent can't describe a gap, so the longer run wins: 0-10 followed by 20-25 keeps 0-10.
    // Losing the shorter one merely makes covers answer false for it, whereas joining them would
    // claim pixels never painted.
    extent = {run.first, run.last};
  }
}

// Drops each run whose box meets the area. When the area was filled with a single pixel value,
// passed as stored, runs of that value stay, as their pixels still hold it.
void PaintedRuns::forget(const PixelBox& area, std::optional<std::uint32_t> stored) {
  if (runs_.empty() || area.x0 >= area.x1 || area.y0 >= area.y1) {
    return;
  }
  for (const bool horizontal : {false, true}) {
    // A run meets the area where its sides overlap the area's across.
    const int low = (horizontal ? area.y0 : area.x0) - widest_;
    const int high = horizontal ? area.y1 : area.x1;
    auto& groups = groups_[horizontal ? 1 : 0];
    if (groups.empty()) {
      continue;
    }
    const auto forgetIn = [&](std::vector<Key>& keys) {
      std::erase_if(keys, [&](const Key& key) {
        const auto run = runs_.find(key);
        if (run == runs_.end()) {
          return true; // forgotten before
        }
        const RunPixels& r = key.pattern;
        if (stored && r.pixel == *stored) {
          return false;
        }
        const PixelBox box = r.horizontal ? PixelBox{run->second.first, r.sideFirst, run->second.last, r.sideLast}
                                          : PixelBox{r.sideFirst, run->second.first, r.sideLast, run->second.last};
        if (box.x0 < area.x1 && area.x0 < box.x1 && box.y0 < area.y1 && area.y0 < box.y1) {
          // The key reference points into the group's vector, not into runs_, so it outlives this
          // erase; returning true then removes it too, keeping both containers in step.
          runs_.erase(run);
          return true;
        }
        return false;
      });
    };
    // The search starts widest_ before the area because runs are filed by their first side: with
    // widest_ = 5 and an area from 100, a run starting at 96 may still reach in. The far edge is
    // exclusive, hence high - 1.
    const long long first = low >> group_shift;
    const long long last = (high - 1) >> group_shift;
    // An area spanning more group numbers than there are groups is cheaper to handle by walking
    // the existing ones.
    if (last - first >= static_cast<long long>(groups.size())) {
      for (auto& [group, keys] : groups) {
        forgetIn(keys);
      }
      continue;
    }
    for (long long group = first; group <= last; ++group) {
      const auto found = groups.find(static_cast<int>(group));
      if (found != groups.end()) {
        forgetIn(found->second);
      }
    }
  }
}

// Works on the bounding box of all the boxes, so runs of another value lying in the gaps between
// them are forgotten as well; that costs a repaint at most.
void PaintedRuns::forgetUnder(std::span<const PixelBox> boxes, std::uint32_t stored) {
  if (runs_.empty() || boxes.empty()) {
    return;
  }
  PixelBox area = boxes.front();
  for (const PixelBox& box : boxes) {
    area = {std::min(area.x0, box.x0), std::min(area.y0, box.y0), std::max(area.x1, box.x1),
            std::max(area.y1, box.y1)};
  }
  forget(area, stored);
}


void PaintedRuns::forget(cairo_t* context, double x0, double y0, double x1, double y1, double reach) {
  double growX = reach;
  double growY = reach;
  cairo_user_to_device_distance(context, &growX, &growY);
  // Adding both components bounds the reach under rotation too, and the extra 2 pixels leave a
  // margin around the drawing.
  const double grow = std::abs(growX) + std::abs(growY) + 2;
  double xs[] = {x0, x1, x0, x1};
  double ys[] = {y0, y0, y1, y1};
  double offsetX = 0, offsetY = 0;
  cairo_surface_get_device_offset(cairo_get_group_target(context), &offsetX, &offsetY);
  double lowX = std::numeric_limits<double>::infinity(), lowY = lowX, highX = -lowX, highY = -lowX;
  // All four corners are transformed, since under rotation or shear any of them can be the extreme
  // one.
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(context, &xs[i], &ys[i]);
    lowX = std::min(lowX, xs[i]);
    highX = std::max(highX, xs[i]);
    lowY = std::min(lowY, ys[i]);
    highY = std::max(highY, ys[i]);
  }
  const auto pixel = [](double v) {
    // Clamping before the cast keeps huge or infinite coordinates within int, with headroom for
    // subtracting widest_ in forget.
    constexpr double limit = 1 << 30;
    return static_cast<int>(std::clamp(v, -limit, limit));
  };
  forget(PixelBox{pixel(std::floor(lowX + offsetX - grow)), pixel(std::floor(lowY + offsetY - grow)),
                  pixel(std::ceil(highX + offsetX + grow)), pixel(std::ceil(highY + offsetY + grow))});
}

} // namespace tvx::render::cairo
