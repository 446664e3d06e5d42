/*
 * Remembers what drawing and boxing bars would otherwise work out again: label texts, working-time
 * runs, the last label font, bar extents and one highlight. revise compares the project and layout
 * with those last seen and drops all but the font when they differ, so it has to run before the
 * lookups of a frame. Extents and the highlight also depend on the layout's change count and the
 * platform, which their lookups check themselves. Extents are mostly found by a cursor that
 * follows the order of the previous frame, with a hash lookup behind it.
 */
#include "tvx/render/diagram/bar_memo.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/hashing/render_hash.hpp"

#include <bit>
#include <cstring>
#include <memory>

namespace tvx::render {
namespace {

std::uint64_t pointer_hash(const void* pointer) {
  return fnv1a_u64(static_cast<std::uint64_t>(std::bit_cast<std::uintptr_t>(pointer)));
}

// Special values have no usable tick count, so they share one hash with the epoch itself, whose
// tick count is 0. The collision costs a key comparison, not a wrong answer.
std::uint64_t date_hash(const DateTime& time) {
  if (time.is_special()) {
    return fnv1a_u64(0);
  }
  return fnv1a_u64(static_cast<std::uint64_t>((time - date_time_epoch()).ticks()));
}

// The UUID's two halves, each one step of FNV-1a's multiply: a bucket's
// hash, looked up for every label of every bar drawn or boxed.
std::uint64_t uuid_hash(const boost::uuids::uuid& uuid) {
  std::uint64_t halves[2];
  static_assert(sizeof(halves) == sizeof(uuid.data));
  std::memcpy(halves, uuid.data, sizeof(halves));
  return hash_combine((fnv_offset_basis ^ halves[0]) * fnv_prime, (fnv_offset_basis ^ halves[1]) * fnv_prime);
}

} // namespace

// Condenses the calendar's mask into the state of its first unit and the positions where the state
// changes. A mask of 1 1 0 0 1 gives firstWorking true and flips at 2 and 4. An empty mask returns
// before unit 0 is tested, with no flips.
WorkRuns work_runs(Calendar& calendar, const Period& period) {
  const WorkMask mask = calendar.workMask(period);
  WorkRuns runs;
  runs.start = mask.start();
  runs.size = mask.size();
  if (mask.empty()) {
    return runs;
  }
  runs.firstWorking = mask.test(0);
  bool working = runs.firstWorking;
  for (std::size_t i = 1; i < runs.size; ++i) {
    if (mask.test(i) != working) {
      working = !working;
      runs.flips.push_back(i);
    }
  }
  return runs;
}

// A missing layout counts as revision 0, and its null pointer tells it from a real layout at that
// revision. The label font outlives a revision because labelFont compares everything it was made
// from.
void BarMemo::revise(const Project& project, const Layout* layout) {
  const std::uint64_t revision = project.revisionHash();
  const std::int32_t layoutRevision = layout ? layout->revision() : 0;
  if (&project == project_ && revision == revision_ && layout == layout_ && layoutRevision == layoutRevision_) {
    return;
  }
  project_ = &project;
  revision_ = revision;
  layout_ = layout;
  layoutRevision_ = layoutRevision;
  labels_.clear();
  runs_.clear();
  forgetExtents();
  keptHighlight_.reset();
}

NativeFont BarMemo::labelFont(const Font& font, bool bold, const void* platform,
                              const std::function<NativeFont()>& make) {
  // Equal fonts may differ in their native descriptions, which the platform
  // reads first.
  const bool same = lastLabelFont_ && lastLabelFont_->bold == bold && lastLabelFont_->platform == platform &&
                    lastLabelFont_->font == font &&
                    lastLabelFont_->font.mswDescription() == font.mswDescription() &&
                    lastLabelFont_->font.macDescription() == font.macDescription();
  // One font is held, so callers that alternate between two fonts run make each time.
  if (!same) {
    lastLabelFont_ = LastLabelFont{font, bold, platform, make()};
  }
  return lastLabelFont_->native;
}

// Goes through the view's hash, so that a stored key and a view of equal parts hash alike;
// otherwise the lookup by view in labelText would miss.
std::size_t BarMemo::LabelHash::operator()(const LabelKey& key) const {
  return (*this)(LabelKeyView{key.activity, key.storepoint, key.expression});
}

std::size_t BarMemo::LabelHash::operator()(const LabelKeyView& key) const {
  std::uint64_t seed = hash_combine(uuid_hash(key.activity), pointer_hash(key.storepoint));
  return static_cast<std::size_t>(hash_combine(seed, fnv1a_text(key.expression)));
}

std::size_t BarMemo::RunsHash::operator()(const RunsKey& key) const {
  std::uint64_t seed = hash_combine(pointer_hash(key.calendar), date_hash(key.start));
  seed = hash_combine(seed, date_hash(key.finish));
  return static_cast<std::size_t>(hash_combine(seed, fnv1a_i32(static_cast<std::int32_t>(key.unit))));
}

// The lookup uses a view, so a hit copies no expression and never calls make. The reference
// returned holds only until the labels are cleared, by revise or by a later miss at full capacity.
const std::string& BarMemo::labelText(const boost::uuids::uuid& activity, const Storepoint* storepoint,
                                      std::string_view expression, const std::function<std::string()>& make) {
  if (const auto found = labels_.find(LabelKeyView{activity, storepoint, expression}); found != labels_.end()) {
    return found->second;
  }
  if (labels_.size() >= labelCapacity_) {
    labels_.clear();
  }
  return labels_.emplace(LabelKey{activity, storepoint, std::string(expression)}, make()).first->second;
}

std::size_t BarMemo::ExtentHash::operator()(const ExtentKey& key) const {
  // The bits of each number combined as they are (-0.0 as +0.0, which
  // compares equal), a key being looked up for every bar boxed.
  const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value == 0.0 ? 0.0 : value); };
  // A missing number hashes as the bit pattern 1, which as a double is the smallest denormal, so
  // it stays apart from a coordinate of 0.0.
  const auto optional_bits = [&](const std::optional<double>& value) { return value ? bits(*value) : 1U; };
  std::uint64_t seed = hash_combine(uuid_hash(key.activity), std::bit_cast<std::uintptr_t>(key.storepoint));
  seed = hash_combine(seed, std::bit_cast<std::uintptr_t>(key.bar) + (key.selected ? 1U : 0U));
  seed = hash_combine(seed, optional_bits(key.startX));
  seed = hash_combine(seed, optional_bits(key.finishX));
  seed = hash_combine(seed, bits(key.slotTop));
  seed = hash_combine(seed, bits(key.slotBottom));
  seed = hash_combine(seed, optional_bits(key.roomLeft));
  return static_cast<std::size_t>(hash_combine(seed, optional_bits(key.roomRight)));
}

// Two levels of absence: a null pointer means the extent isn't known, while a pointer to an empty
// optional means the bar is known to have none. The pointer leads into the vector of kept extents,
// so it must be read before the next keepExtent or forgetExtents.
const std::optional<rect_di>* BarMemo::knownExtent(const ExtentKey& key, const Layout& layout, const void* platform) {
  if (layout.changeCount() != extentsLayoutChanges_ || platform != extentsPlatform_) {
    forgetExtents();
    extentsLayoutChanges_ = layout.changeCount();
    extentsPlatform_ = platform;
  }
  if (nextExtent_ < keptExtents_.size() && keptExtents_[nextExtent_].key == key) {
    return &keptExtents_[nextExtent_++].extent;
  }
  const auto found = extentPlaces_.find(key);
  if (found == extentPlaces_.end()) {
    return nullptr;
  }
  // The cursor resumes behind the entry found. With three extents kept and the cursor at 3, a new
  // frame's first bar is found by hash at 0 and sets the cursor to 1; the second and third then
  // match without hashing.
  nextExtent_ = *found + 1;
  return &keptExtents_[*found].extent;
}

// Takes a key whose activity and storepoint are still to be filled in. After a miss both are set,
// read from the activity itself, so the caller can pass the same key on to keepExtent.
const std::optional<rect_di>* BarMemo::knownExtent(const Activity& activity, ExtentKey& key, const Layout& layout,
                                                   const void* platform) {
  if (layout.changeCount() == extentsLayoutChanges_ && platform == extentsPlatform_ &&
      nextExtent_ < keptExtents_.size()) {
    const KeptExtent& next = keptExtents_[nextExtent_];
    if (next.object == &activity) {
      // The same object: its uuid and storepoint as kept, not read again.
      key.activity = next.key.activity;
      key.storepoint = next.key.storepoint;
      if (next.key == key) {
        return &keptExtents_[nextExtent_++].extent;
      }
    }
  }
  key.activity = activity.getUuid();
  key.storepoint = activity.getStorepoint();
  return knownExtent(key, layout, platform);
}

// Expects a knownExtent miss for the same key beforehand: that call sets the change count and
// platform the entries belong to, which this one doesn't record.
void BarMemo::keepExtent(const ExtentKey& key, const std::optional<rect_di>& extent, const Activity* object) {
  // Full: the extents kept go on serving the frames that ask in their
  // order; emptying would make every frame refill and miss.
  if (keptExtents_.size() >= labelCapacity_) {
    return;
  }
  keptExtents_.push_back(KeptExtent{key, extent, object});
  // The set holds positions and reaches their keys through the vector, so the entry has to be in
  // place before its position goes in.
  extentPlaces_.insert(keptExtents_.size() - 1);
  nextExtent_ = keptExtents_.size();
}

// Gives the one highlight kept, or null when the key, layout change count or platform differs. The
// pointer is good until the highlight is replaced or reset.
const BarMemo::KeptHighlight* BarMemo::keptHighlight(const HighlightKey& key, const Layout& layout,
                                                     const void* platform) {
  if (layout.changeCount() != highlightLayoutChanges_ || platform != highlightPlatform_) {
    keptHighlight_.reset();
  }
  return keptHighlight_ && keptHighlight_->key == key ? &*keptHighlight_ : nullptr;
}

void BarMemo::keepHighlight(KeptHighlight kept, const Layout& layout, const void* platform) {
  keptHighlight_ = std::move(kept);
  highlightLayoutChanges_ = layout.changeCount();
  highlightPlatform_ = platform;
}

// The positions and the cursor refer to the vector, so the three are emptied together.
void BarMemo::forgetExtents() {
  extentPlaces_.clear();
  keptExtents_.clear();
  nextExtent_ = 0;
}

// The key has the calendar's address, not its contents: a hit doesn't notice a changed calendar,
// and revise is what drops outdated runs. The reference lasts until the runs are cleared, there or
// by a miss at full capacity.
const WorkRuns& BarMemo::workRuns(Calendar& calendar, const Period& period) {
  const RunsKey key{&calendar, period.start, period.finish, period.span.unit};
  if (const auto found = runs_.find(key); found != runs_.end()) {
    return found->second;
  }
  if (runs_.size() >= runsCapacity_) {
    runs_.clear();
  }
  return runs_.emplace(key, work_runs(calendar, period)).first->second;
}

BarMemo& bar_memo(RenderPack& pack) {
  if (!pack.barMemo) {
    pack.barMemo = std::make_shared<BarMemo>();
  }
  return *pack.barMemo;
}

} // namespace tvx::render
