#pragma once

#include "tvx/core/filter/filter.hpp"
#include "tvx/core/format/date_format.hpp"
#include "tvx/core/layout/filter_action.hpp"
#include "tvx/core/layout/page_settings.hpp"
#include "tvx/core/values/color.hpp"
#include "tvx/core/utilities/change_count.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

class Activity;
class Storepoint;

// How critical activities are recognised.
enum class CriticalityMethod : std::int32_t {
  TotalFloat = 0,
  PathFloat = 1,
};

// Told when a layout's storepoint changes: the callback receives the context
// and the new storepoint's UUID. Listeners compare as pairs.
struct StorepointListener {
  void* context = nullptr;
  void (*callback)(void* context, const boost::uuids::uuid& storepoint) = nullptr;

  friend bool operator==(const StorepointListener&, const StorepointListener&) = default;
};

// A filter owned by the layout, with its action.
struct QuickFilter {
  FilterAction mode;
  Filter filter;
};

// How a layout displays money. A default-constructed record is empty; a
// layout starts with "$", position 1, 2 digits, "," and ".".
struct CurrencyOptions {
  std::string symbol;
  std::int32_t position = 0;
  std::int32_t digits = 0;
  std::string thousands;
  std::string decimal;

  friend bool operator==(const CurrencyOptions&, const CurrencyOptions&) = default;
};

// The base of every view layout of a project (Gantt and network): its name
// and UUID, the storepoint it shows and its baseline, the recognition of
// critical activities, the filters it applies and the view switches. The
// project owns its layouts; a layout refers to the project's storepoints
// and filters without owning them.
//
// The revision counter only grows; every change through the operations
// below counts (the amounts are given with each). Copies keep it. GUI thread
// only.
// The font the platform really provides for a stored font.
using FontResolver = std::function<Font(const Font&)>;

class Layout {
public:
  Layout(const boost::uuids::uuid& uuid, std::string name);
  virtual ~Layout();
  Layout& operator=(const Layout&) = delete;

  // A copy of the whole layout under a new name and a new UUID.
  virtual std::unique_ptr<Layout> clone(std::string name) const = 0;
  // The change count; derived layouts add the counters of their parts.
  virtual std::int32_t revision() const { return revision_; }
  // Makes the storepoint the shown one. False (and nothing else) when it
  // already is; otherwise tells every listener, in order, the storepoint's
  // UUID and counts +1.
  virtual bool setStorepoint(Storepoint* storepoint);

  const std::string& getName() const { return name_; }
  void setName(std::string name) {
    name_ = std::move(name);
    countChange();
  }
  const boost::uuids::uuid& getUuid() const { return uuid_; }

  const Storepoint* getStorepoint() const { return storepoint_; }
  Storepoint* getStorepoint() { return storepoint_; }
  const Storepoint* getBaseline() const { return baseline_; }
  Storepoint* getBaseline() { return baseline_; }
  // No revision (the project and the reader set it).
  void setBaseline(Storepoint* baseline) {
    baseline_ = baseline;
    countChange();
  }

  // Whether the layout follows the newest storepoint of the project.
  bool isTrackingNewest() const { return trackNewest_; }
  // The flag alone, no revision (the reader sets it).
  void setTrackNewest(bool track) {
    trackNewest_ = track;
    countChange();
  }
  // Sets the flag and shows the storepoint (setStorepoint's result).
  bool trackNewestStorepoint(Storepoint* storepoint);
  // +1.
  void stopTrackingNewest();

  // Replaces every font the layout stores by the resolver's answer: the
  // kind's own fonts first (see the derived layouts), then the base's.
  void refreshFonts(const FontResolver& resolve);

  // Counts one revision (for the layout's other parts and the project).
  void countRevision(std::int32_t amount = 1);

  // The layout's change point: counts one change. Every change of the
  // layout and its parts counts here, the operations that count no
  // revision included; a revision is a change too.
  void countChange() { changes_.count(); }
  // The revision plus every change that counts no revision; the project's
  // revision folds it.
  std::uint32_t changeCount() const { return static_cast<std::uint32_t>(revision()) + changes_.value(); }
  // The change count less the changes of the revealed activities alone and
  // the zoom steps. The revealed activities change which activities show,
  // not how any of them shows: a chart model that compares its rows with
  // the shown activities follows them without being built again. The zoom
  // scales the picture of a model laid out in logical pixels.
  std::uint32_t changeCountBesidesView() const { return changeCount() - revealedChanges_ - zoomChanges_; }
  // The changes counted by setZoom alone.
  std::uint32_t zoomChanges() const { return zoomChanges_; }

  // ---- Storepoint listeners ----
  void addStorepointListener(StorepointListener listener);
  void removeStorepointListener(const StorepointListener& listener);
  const std::vector<StorepointListener>& storepointListeners() const { return listeners_; }

  // ---- Criticality ----
  const Color& criticalColor() const { return criticalColor_; }
  void setCriticalColor(const Color& color) {
    criticalColor_ = color;
    countChange();
  }
  const Color& nearCriticalColor() const { return nearCriticalColor_; }
  void setNearCriticalColor(const Color& color) {
    nearCriticalColor_ = color;
    countChange();
  }
  CriticalityMethod criticalityMethod() const { return criticalityMethod_; }
  void setCriticalityMethod(CriticalityMethod method) {
    criticalityMethod_ = method;
    countChange();
  }
  std::int32_t criticalThreshold() const { return criticalThreshold_; }
  void setCriticalThreshold(std::int32_t threshold) {
    criticalThreshold_ = threshold;
    countChange();
  }
  std::int32_t nearCriticalThreshold() const { return nearCriticalThreshold_; }
  void setNearCriticalThreshold(std::int32_t threshold) {
    nearCriticalThreshold_ = threshold;
    countChange();
  }
  bool enableNearCritical() const { return enableNearCritical_; }
  void setEnableNearCritical(bool enable) {
    enableNearCritical_ = enable;
    countChange();
  }
  bool blendBetweenCritical() const { return blendBetweenCritical_; }
  void setBlendBetweenCritical(bool blend) {
    blendBetweenCritical_ = blend;
    countChange();
  }

  // The float (total or path float by the method, its count as stored) is at
  // most the critical threshold and the activity is not a hammock; by path
  // float the path float must also be valid. Another method is logged and
  // never critical.
  bool isCritical(const Activity& activity) const;
  // Empty when near-critical recognition is off; otherwise the same test
  // against the near-critical threshold.
  std::optional<bool> isNearCritical(const Activity& activity) const;
  // Whether the activity is on the longest path: its path float (the count
  // as stored) is at most the critical threshold when the layout judges by
  // path float, at most 0 otherwise; the path float is valid and the
  // activity is not a hammock. Logs nothing.
  bool isOnLongestPath(const Activity& activity) const;
  // (F - critical) / (near - critical) when blending and near-critical
  // recognition are on, the activity is no hammock, F is at most the larger
  // threshold and the thresholds differ; empty otherwise.
  std::optional<double> criticalBlend(const Activity& activity) const;

  // ---- Dates ----
  // How the layout writes dates and reads typed ones.
  const DateFormat& dateFormat() const { return dateFormat_; }
  // Copies the settings; +1.
  bool setDateFormat(const DateFormat& format);

  // ---- Zoom, kept within 0.2 to 4.0 (no revision) ----
  double zoom() const { return zoom_; }
  void setZoom(double zoom);

  // ---- Active filters ----
  const std::vector<ActiveFilter>& activeFilters() const { return activeFilters_; }
  // For re-pointing an entry's filter; changes made here count no revision
  // (handing the list out counts a change).
  std::vector<ActiveFilter>& mutableActiveFilters() {
    countChange();
    return activeFilters_;
  }
  // +1.
  void addActiveFilter(const Filter* filter, FilterAction mode);
  // Also empties the revealed activities; +2.
  void setActiveFilters(std::vector<ActiveFilter> filters);
  // Removes every entry whose filter has the name; +1 when one was removed.
  bool removeActiveFiltersByName(std::string_view name);

  // ---- Quick filters, owned by the layout ----
  // +1.
  void addQuickFilter(Filter filter, FilterAction mode);
  struct QuickFilterEntry {
    const Filter* filter;
    FilterAction mode;
  };
  std::vector<QuickFilterEntry> getQuickFilters() const;
  // The first quick filter with the UUID takes the action; +1 when found.
  void setQuickFilterAction(const boost::uuids::uuid& filter, FilterAction mode);
  // Destroys the first quick filter with the UUID; +1 when found.
  void removeQuickFilter(const boost::uuids::uuid& filter);
  // +1.
  void clearQuickFilters();

  // ---- View switches; each also empties the revealed activities (+2) ----
  bool workRemaining() const { return workRemaining_; }
  void setWorkRemaining(bool on);
  bool showOnlyCritical() const { return showOnlyCritical_; }
  void setShowOnlyCritical(bool on);

  // ---- Activities shown although the filters would hide them ----
  const std::vector<boost::uuids::uuid>& revealedActivities() const { return revealedActivities_; }
  // +1 when appended (an activity already revealed is not added again).
  void revealActivity(const boost::uuids::uuid& activity);
  // +1.
  void setRevealedActivities(std::vector<boost::uuids::uuid> activities);
  // +1.
  void clearRevealedActivities();

  // ---- Currency display ----
  const CurrencyOptions& currency() const { return currency_; }
  void setCurrency(CurrencyOptions currency) {
    currency_ = std::move(currency);
    countChange();
  }

  // ---- Printing (no revision) ----
  const PageSettings& pageSettings() const { return pageSettings_; }
  void setPageSettings(PageSettings settings) {
    pageSettings_ = std::move(settings);
    countChange();
  }

protected:
  // The fonts of the derived kind, in their order.
  virtual void refreshKindFonts(const FontResolver& /*resolve*/) {}
  // Copies every member except the listeners; the revision, storepoints and
  // UUID are kept (clone replaces the UUID and name afterwards).
  Layout(const Layout& other);
  void rename(const boost::uuids::uuid& uuid, std::string name);
  // For parts that count their changes through a link (the timescaling).
  ChangeCount& changes() { return changes_; }

private:
  // The float the method compares, as stored; empty for an unknown method.
  std::optional<std::int32_t> criticalFloat(const Activity& activity) const;

  std::string name_;
  boost::uuids::uuid uuid_;
  Color criticalColor_{0.922f, 0.276f, 0.212f, 1.0f};
  Color nearCriticalColor_{1.0f, 0.923f, 0.432f, 1.0f};
  CriticalityMethod criticalityMethod_ = CriticalityMethod::TotalFloat;
  std::int32_t criticalThreshold_ = 0;
  std::int32_t nearCriticalThreshold_ = 5;
  bool enableNearCritical_ = false;
  bool blendBetweenCritical_ = false;
  std::vector<StorepointListener> listeners_;
  std::int32_t revision_ = 0;
  Storepoint* storepoint_ = nullptr;
  bool trackNewest_ = true;
  Storepoint* baseline_ = nullptr;
  DateFormat dateFormat_;
  double zoom_ = 1.0;
  std::vector<ActiveFilter> activeFilters_;
  std::list<QuickFilter> quickFilters_;
  bool workRemaining_ = false;
  bool showOnlyCritical_ = false;
  std::vector<boost::uuids::uuid> revealedActivities_;
  // The revisions counted by the three operations on the revealed
  // activities alone.
  std::uint32_t revealedChanges_ = 0;
  std::uint32_t zoomChanges_ = 0;
  CurrencyOptions currency_{"$", 1, 2, ",", "."};
  PageSettings pageSettings_;
  // Changes that count no revision.
  ChangeCount changes_;
};

// Whether a's name sorts before b's, byte by byte (a prefix first).
bool layout_name_less(const Layout* a, const Layout* b);

} // namespace tvx
