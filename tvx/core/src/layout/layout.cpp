/*
 * Keeps the view state of a layout: its storepoint, criticality rules, zoom, filters and revealed
 * activities. Setters change a field and then move a revision number, so a differing revision
 * shows that something was set, though not that the value differs. Changing the storepoint also
 * calls the registered listeners. The criticality queries take an activity, read the float chosen
 * by the method and compare it with the thresholds, without changing the layout.
 */
#include "tvx/core/layout/layout.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"


#include <algorithm>
#include <cmath>

namespace tvx {

Layout::Layout(const boost::uuids::uuid& uuid, std::string name) : name_(std::move(name)), uuid_(uuid) {}

Layout::~Layout() = default;

// Listeners and the zoom and revealed counters are not copied, so nobody listening to the original
// hears from the copy. The copy shares the uuid until it is renamed, and points to the same
// storepoint. A new member has to be added to this list by hand.
Layout::Layout(const Layout& other)
    : name_(other.name_), uuid_(other.uuid_), criticalColor_(other.criticalColor_),
      nearCriticalColor_(other.nearCriticalColor_), criticalityMethod_(other.criticalityMethod_),
      criticalThreshold_(other.criticalThreshold_), nearCriticalThreshold_(other.nearCriticalThreshold_),
      enableNearCritical_(other.enableNearCritical_), blendBetweenCritical_(other.blendBetweenCritical_),
      revision_(other.revision_), storepoint_(other.storepoint_), trackNewest_(other.trackNewest_),
      baseline_(other.baseline_), dateFormat_(other.dateFormat_), zoom_(other.zoom_), activeFilters_(other.activeFilters_),
      quickFilters_(other.quickFilters_), workRemaining_(other.workRemaining_),
      showOnlyCritical_(other.showOnlyCritical_), revealedActivities_(other.revealedActivities_),
      currency_(other.currency_), pageSettings_(other.pageSettings_) {}

void Layout::rename(const boost::uuids::uuid& uuid, std::string name) {
  countChange();
  uuid_ = uuid;
  name_ = std::move(name);
}

void Layout::countRevision(std::int32_t amount) {
  // Adds as unsigned because signed overflow is undefined: 2147483647 plus 1 wraps to -2147483648.
  // Compare revisions for equality, not for order.
  revision_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(revision_) + static_cast<std::uint32_t>(amount));
}

bool Layout::setStorepoint(Storepoint* storepoint) {
  // Setting the same storepoint again tells no listener and leaves the revision alone.
  if (storepoint == storepoint_) {
    return false;
  }
  storepoint_ = storepoint;
  // Taken once before the walk, so every listener gets the same uuid even if a callback sets
  // another storepoint. No storepoint is told as the nil uuid.
  const boost::uuids::uuid uuid = storepoint ? storepoint->getUuid() : boost::uuids::uuid{};
  // A listener may remove itself while it is told; walk a copy.
  const std::vector<StorepointListener> listeners = listeners_;
  for (const StorepointListener& listener : listeners) {
    if (listener.callback) {
      listener.callback(listener.context, uuid);
    }
  }
  countRevision();
  return true;
}

bool Layout::setDateFormat(const DateFormat& format) {
  dateFormat_ = format;
  countRevision();
  return true;
}

bool Layout::trackNewestStorepoint(Storepoint* storepoint) {
  countChange();
  // Set before the storepoint changes, so listeners already see tracking on. The result tells only
  // whether the storepoint changed; tracking is on either way.
  trackNewest_ = true;
  return setStorepoint(storepoint);
}

void Layout::stopTrackingNewest() {
  trackNewest_ = false;
  countRevision();
}

void Layout::addStorepointListener(StorepointListener listener) { listeners_.push_back(listener); }

void Layout::removeStorepointListener(const StorepointListener& listener) {
  // Removes the first equal entry only, so a listener added twice has to be removed twice.
  const auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it != listeners_.end()) {
    listeners_.erase(it);
  }
}

// ---- Criticality ----

std::optional<std::int32_t> Layout::criticalFloat(const Activity& activity) const {
  switch (criticalityMethod_) {
  case CriticalityMethod::TotalFloat:
    return activity.getTotalFloat().count;
  case CriticalityMethod::PathFloat:
    return activity.getPathFloat().count;
  }
  // Reached only when the method holds a value outside the two cases; callers must handle the
  // empty result.
  return std::nullopt;
}

bool Layout::isCritical(const Activity& activity) const {
  const std::optional<std::int32_t> floatCount = criticalFloat(activity);
  if (!floatCount) {
    TVX_LOG_ERROR("Unknown criticality method");
    return false;
  }
  // The threshold itself is still critical: with 0, floats of 0 and -3 pass and 1 does not.
  if (*floatCount > criticalThreshold_) {
    return false;
  }
  if (criticalityMethod_ == CriticalityMethod::PathFloat && activity.isPathFloatInvalid()) {
    return false;
  }
  return activity.getType() != ActivityType::Hammock;
}

bool Layout::isOnLongestPath(const Activity& activity) const {
  // This test reads the path float under either method. The critical threshold applies to it only
  // when path float is the chosen method; otherwise the limit is 0.
  const std::int32_t threshold = criticalityMethod_ == CriticalityMethod::PathFloat ? criticalThreshold_ : 0;
  return activity.getPathFloat().count <= threshold && !activity.isPathFloatInvalid() &&
         activity.getType() != ActivityType::Hammock;
}

// Empty means the feature is off, which differs from false. There is no lower bound, so a critical
// activity whose float is within the near threshold also gives true; test isCritical first to tell
// them apart.
std::optional<bool> Layout::isNearCritical(const Activity& activity) const {
  if (!enableNearCritical_) {
    return std::nullopt;
  }
  const std::optional<std::int32_t> floatCount = criticalFloat(activity);
  if (!floatCount) {
    TVX_LOG_ERROR("Unknown criticality method");
    return false;
  }
  if (*floatCount > nearCriticalThreshold_) {
    return false;
  }
  if (criticalityMethod_ == CriticalityMethod::PathFloat && activity.isPathFloatInvalid()) {
    return false;
  }
  return activity.getType() != ActivityType::Hammock;
}

std::optional<double> Layout::criticalBlend(const Activity& activity) const {
  if (!blendBetweenCritical_ || !enableNearCritical_ || activity.getType() == ActivityType::Hammock) {
    return std::nullopt;
  }
  const std::int32_t floatCount = criticalFloat(activity).value_or(0);
  const std::int32_t critical = criticalThreshold_;
  const std::int32_t nearCritical = nearCriticalThreshold_;
  // Equal thresholds would make the division below divide by zero.
  if (floatCount > std::max(critical, nearCritical) || critical == nearCritical) {
    return std::nullopt;
  }
  // 0 at the critical threshold and 1 at the near-critical one: with thresholds 0 and 10, a float
  // of 4 gives 0.4. Widening before subtracting keeps large thresholds from overflowing.
  return (static_cast<double>(floatCount) - critical) / (static_cast<double>(nearCritical) - critical);
}

void Layout::setZoom(double zoom) {
  countChange();
  ++zoomChanges_;
  // NaN fails every comparison, so clamp would hand it through unchanged.
  if (std::isnan(zoom)) {
    zoom_ = 0.2;
    return;
  }
  zoom_ = std::clamp(zoom, 0.2, 4.0);
}

// ---- Filters ----

void Layout::addActiveFilter(const Filter* filter, FilterAction mode) {
  // Only the pointer is kept, so the filter must outlive its entry here; quick filters, in
  // contrast, are held by value.
  activeFilters_.push_back(ActiveFilter{filter, std::move(mode)});
  countRevision();
}

void Layout::setActiveFilters(std::vector<ActiveFilter> filters) {
  activeFilters_ = std::move(filters);
  revealedActivities_.clear();
  countRevision(2);
}

bool Layout::removeActiveFiltersByName(std::string_view name) {
  // Drops every entry with the name, yet counts as one revision however many go.
  const auto removed = std::erase_if(activeFilters_, [name](const ActiveFilter& entry) {
    return entry.filter != nullptr && entry.filter->getName() == name;
  });
  if (removed == 0) {
    return false;
  }
  countRevision();
  return true;
}

void Layout::addQuickFilter(Filter filter, FilterAction mode) {
  quickFilters_.push_back(QuickFilter{std::move(mode), std::move(filter)});
  countRevision();
}

std::vector<Layout::QuickFilterEntry> Layout::getQuickFilters() const {
  std::vector<QuickFilterEntry> entries;
  entries.reserve(quickFilters_.size());
  for (const QuickFilter& quick : quickFilters_) {
    // Points into the layout's own quick filters, so use the entries before any quick filter is
    // added or removed.
    entries.push_back(QuickFilterEntry{&quick.filter, quick.mode});
  }
  return entries;
}

void Layout::setQuickFilterAction(const boost::uuids::uuid& filter, FilterAction mode) {
  const auto it = std::find_if(quickFilters_.begin(), quickFilters_.end(),
                               [&filter](const QuickFilter& quick) { return quick.filter.getUuid() == filter; });
  if (it != quickFilters_.end()) {
    it->mode = std::move(mode);
    countRevision();
  }
}

void Layout::removeQuickFilter(const boost::uuids::uuid& filter) {
  const auto it = std::find_if(quickFilters_.begin(), quickFilters_.end(),
                               [&filter](const QuickFilter& quick) { return quick.filter.getUuid() == filter; });
  if (it != quickFilters_.end()) {
    quickFilters_.erase(it);
    countRevision();
  }
}

void Layout::clearQuickFilters() {
  quickFilters_.clear();
  countRevision();
}

// ---- View switches and revealed activities ----

void Layout::setWorkRemaining(bool on) {
  workRemaining_ = on;
  revealedActivities_.clear();
  countRevision(2);
}

void Layout::setShowOnlyCritical(bool on) {
  showOnlyCritical_ = on;
  revealedActivities_.clear();
  countRevision(2);
}

void Layout::revealActivity(const boost::uuids::uuid& activity) {
  // A repeated activity changes neither the list nor the counters.
  if (std::find(revealedActivities_.begin(), revealedActivities_.end(), activity) != revealedActivities_.end()) {
    return;
  }
  revealedActivities_.push_back(activity);
  countRevision();
  ++revealedChanges_;
}

void Layout::setRevealedActivities(std::vector<boost::uuids::uuid> activities) {
  revealedActivities_ = std::move(activities);
  countRevision();
  ++revealedChanges_;
}

void Layout::clearRevealedActivities() {
  revealedActivities_.clear();
  countRevision();
  ++revealedChanges_;
}

// Both pointers must be non-null. Layouts with equal names compare as equivalent, so only a stable
// sort keeps their order.
bool layout_name_less(const Layout* a, const Layout* b) { return a->getName() < b->getName(); }

} // namespace tvx
