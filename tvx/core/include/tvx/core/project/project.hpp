#pragma once

#include "tvx/core/utilities/stored_text.hpp"
#include "tvx/core/activity/cost_to_date_calculation.hpp"
#include "tvx/core/checker/cpm_checker_parameters.hpp"
#include "tvx/core/checker/cpm_checker_results.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/fwd.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/file_version.hpp"
#include "tvx/core/project/layout_set.hpp"
#include "tvx/core/project/project_properties.hpp"
#include "tvx/core/project/remaining_duration_link.hpp"
#include "tvx/core/project/sdef_export_settings.hpp"
#include "tvx/core/resource/resource_statusing.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/base_unit.hpp"
#include "tvx/core/utilities/change_count.hpp"

#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_hash.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tvx {

// The root of the schedule model, one per open document: it owns the
// storepoints (schedule snapshots), the layouts and layout sets, the filters
// and the timescaled graphs, and holds the project-wide settings. Layouts
// refer to its storepoints and filters, bars to its filters and layout sets
// to its layouts; every operation that removes one of those re-points the
// references first, so none is left dangling.
//
// Lists keep insertion order; look-ups scan in order and take the first
// match; names compare byte by byte. Refusals are logged (errors with their
// source location) and change nothing. One thread at a time; no locks.
//
// A new project document fills it in this order: addDefaultFilters,
// addDefaultGraphs, createStorepoint("Planned", true) (plus the starter
// content), addDefaultLayoutIfNecessary.
class Project {
public:
  using StorepointList = std::vector<std::unique_ptr<Storepoint>>;
  using LayoutList = std::vector<std::unique_ptr<Layout>>;
  using FilterList = std::vector<std::unique_ptr<Filter>>;
  using GraphList = std::vector<std::unique_ptr<Graph>>;

  Project();
  ~Project();
  Project(const Project&) = delete;
  Project& operator=(const Project&) = delete;

  // ---- Settings ----
  const std::string& title() const { return title_; }
  // A text a project file cannot hold is refused (false) and logged.
  bool setTitle(std::string title) {
    if (!accept_stored_text(title, "project title")) {
      return false;
    }
    title_ = std::move(title);
    countChange();
    return true;
  }
  const std::string& description() const { return description_; }
  bool setDescription(std::string description) {
    if (!accept_stored_text(description, "project description")) {
      return false;
    }
    description_ = std::move(description);
    countChange();
    return true;
  }
  const ProjectProperties& properties() const { return properties_; }
  void setProperties(ProjectProperties properties) {
    properties_ = std::move(properties);
    countChange();
  }

  // The unit of durations in new storepoints, kept equal in every storepoint.
  BaseUnit baseUnit() const { return baseUnit_; }
  // Stores the unit in the project and in every storepoint; no stored
  // duration is converted.
  void setBaseUnit(BaseUnit unit);

  CostToDateCalculation costToDateCalculation() const { return costToDateCalculation_; }
  void setCostToDateCalculation(CostToDateCalculation value) {
    costToDateCalculation_ = value;
    countChange();
  }
  ResourceStatusing resourceStatusing() const { return resourceStatusing_; }
  void setResourceStatusing(ResourceStatusing value) {
    resourceStatusing_ = value;
    countChange();
  }
  RemainingDurationLink remainingDurationLink() const { return remainingDurationLink_; }
  void setRemainingDurationLink(RemainingDurationLink value) {
    remainingDurationLink_ = value;
    countChange();
  }

  bool autoScheduling() const { return autoScheduling_; }
  void setAutoScheduling(bool on) {
    autoScheduling_ = on;
    countChange();
  }

  const SdefExportSettings& sdefExportSettings() const { return sdef_; }
  // Handing out the settings for editing counts a change.
  SdefExportSettings& sdefExportSettings() {
    countChange();
    return sdef_;
  }
  void setSdefExportSettings(SdefExportSettings settings) {
    sdef_ = std::move(settings);
    countChange();
  }

  // ---- Schedule checker ----
  const CPMCheckerParameters& checkerParameters() const { return checkerParameters_; }
  // Handing out the parameters for editing counts a change.
  CPMCheckerParameters& checkerParameters() {
    countChange();
    return checkerParameters_;
  }
  void setCheckerParameters(const CPMCheckerParameters& parameters) {
    checkerParameters_ = parameters;
    countChange();
  }
  // The results of the last check; absent until a check was read or made.
  const std::optional<CPMCheckerResults>& checkerResults() const { return checkerResults_; }
  void setCheckerResults(std::optional<CPMCheckerResults> results) {
    checkerResults_ = std::move(results);
    countChange();
  }

  // ---- File-level facts ----
  bool saveCompressed() const { return saveCompressed_; }
  void setSaveCompressed(bool compressed) {
    saveCompressed_ = compressed;
    countChange();
  }
  const FileFormatVersion& fileFormatVersion() const { return fileFormatVersion_; }
  void setFileFormatVersion(FileFormatVersion version) {
    fileFormatVersion_ = version;
    countChange();
  }
  const std::optional<ApplicationVersion>& savingApplicationVersion() const { return savingApplicationVersion_; }
  void setSavingApplicationVersion(std::optional<ApplicationVersion> version) {
    savingApplicationVersion_ = version;
    countChange();
  }
  // Set by the file reader once everything was read.
  bool isCompletelyLoaded() const { return completelyLoaded_; }
  void setCompletelyLoaded(bool loaded) {
    completelyLoaded_ = loaded;
    countChange();
  }

  // ---- Storepoints ----
  const StorepointList& storepoints() const { return storepoints_; }
  const Storepoint* getStorepoint(const boost::uuids::uuid& uuid) const;
  Storepoint* getStorepoint(const boost::uuids::uuid& uuid) { return const_cast<Storepoint*>(std::as_const(*this).getStorepoint(uuid)); }
  // The newest storepoint by age (creation time, data date, latest activity
  // creation time, name), the earlier in the list on a complete tie; null
  // without storepoints.
  const Storepoint* currentStorepoint() const;
  Storepoint* currentStorepoint() { return const_cast<Storepoint*>(std::as_const(*this).currentStorepoint()); }
  // The oldest storepoint by the same key.
  const Storepoint* firstStorepoint() const;
  Storepoint* firstStorepoint() { return const_cast<Storepoint*>(std::as_const(*this).firstStorepoint()); }

  // Appends the storepoint (consumed in every case). Null and a UUID already
  // present are refused. When no storepoint was created strictly later, the
  // layouts that track the newest storepoint move to it.
  bool addStorepoint(std::unique_ptr<Storepoint> storepoint);
  // A new storepoint of the project's base unit whose start is today; with
  // the default calendars, the first of them is its default calendar.
  Storepoint* createStorepoint(std::string name, bool withDefaultCalendars);
  // A copy of the storepoint under the name (with its scheduling options);
  // null when the source is unknown.
  Storepoint* duplicateStorepoint(std::string name, const boost::uuids::uuid& source);
  // Removes and destroys a storepoint after re-pointing the layouts that
  // show it (to its parent or the current storepoint), prune the comparisons
  // and make the first storepoint the baseline of layouts that used it.
  // The only storepoint is never removed.
  bool removeStorepoint(const boost::uuids::uuid& uuid);
  bool removeStorepoint(const Storepoint* storepoint);
  // Takes a storepoint out of the project and hands it to the caller, after
  // re-pointing the layouts as removeStorepoint does. Releasing the only
  // storepoint first creates one named "fallback" with the default
  // calendars. Null for an unknown UUID.
  std::unique_ptr<Storepoint> releaseStorepoint(const boost::uuids::uuid& uuid);
  // Puts the replacement at the end of the list in place of the storepoint
  // with the UUID and destroys the old one (the replacement is consumed in
  // every case).
  bool replaceStorepoint(const boost::uuids::uuid& uuid, std::unique_ptr<Storepoint> replacement);
  // The name with its trailing number increased ("Update 3" -> "Update 4",
  // "Baseline" -> "Baseline 1"), never one that a storepoint has.
  std::string uniqueStorepointName(std::string_view name) const;

  // ---- Update mode (present exactly while an update storepoint is) ----
  const std::optional<boost::uuids::uuid>& updateStorepoint() const { return updateStorepoint_; }
  // For the file reader, which restores update mode.
  void setUpdateStorepoint(std::optional<boost::uuids::uuid> uuid) {
    updateStorepoint_ = uuid;
    countChange();
  }
  bool isUpdating() const { return updateStorepoint_.has_value(); }
  // Duplicates the source under the name and records the copy as the update
  // storepoint; the nil UUID when already updating.
  boost::uuids::uuid beginUpdate(std::string name, const boost::uuids::uuid& source);
  // Leaves update mode keeping the update storepoint.
  void endUpdate();
  // Leaves update mode removing the update storepoint.
  void cancelUpdate();

  // ---- Filters ----
  const FilterList& filters() const { return filters_; }
  const Filter* getFilter(const boost::uuids::uuid& uuid) const;
  Filter* getFilter(const boost::uuids::uuid& uuid) { return const_cast<Filter*>(std::as_const(*this).getFilter(uuid)); }
  const Filter* getFilterByName(std::string_view name) const;
  Filter* getFilterByName(std::string_view name) { return const_cast<Filter*>(std::as_const(*this).getFilterByName(name)); }
  // Appends the filter (consumed in every case) unless a filter has its
  // name or UUID (a warning).
  bool addFilter(std::unique_ptr<Filter> filter);
  // Makes the project's filters equal the list, keeping the filter objects
  // whose UUIDs remain (so references to them stay valid). Bars and active
  // filters of removed filters use the filter "All" afterwards, which is
  // made and appended when none remains.
  void replaceFilters(std::span<const Filter> filters);
  // Adds the default filters the project lacks by name; true when one was
  // added.
  bool addDefaultFilters();

  // ---- Layouts ----
  // Layout::refreshFonts on every layout, in the project's order.
  void refreshLayoutFonts(const FontResolver& resolve);
  const LayoutList& layouts() const { return layouts_; }
  const Layout* findLayout(const boost::uuids::uuid& uuid) const;
  Layout* findLayout(const boost::uuids::uuid& uuid) { return const_cast<Layout*>(std::as_const(*this).findLayout(uuid)); }
  const Layout* findLayoutByName(std::string_view name) const;
  Layout* findLayoutByName(std::string_view name) { return const_cast<Layout*>(std::as_const(*this).findLayoutByName(name)); }
  // As the find forms, logging "layout "{}" is missing" when there is none.
  const Layout* getLayout(std::string_view name) const;
  Layout* getLayout(std::string_view name) { return const_cast<Layout*>(std::as_const(*this).getLayout(name)); }
  const Layout* getLayout(const boost::uuids::uuid& uuid) const;
  Layout* getLayout(const boost::uuids::uuid& uuid) { return const_cast<Layout*>(std::as_const(*this).getLayout(uuid)); }
  // Appends the layout (consumed in every case) unless a layout has its
  // name or UUID (a warning). The first layout of a project without layout
  // sets also makes the active layout set "Default" holding it.
  Layout* addLayout(std::unique_ptr<Layout> layout);
  // Adds the Gantt layout "Gantt" (default bars, comparing and tracking the
  // current storepoint, the first storepoint as baseline) to a project with
  // storepoints and no layout.
  bool addDefaultLayoutIfNecessary();
  // Removes the layout from every layout set and destroys it; the only
  // layout is never removed.
  bool removeLayout(const boost::uuids::uuid& uuid);
  // Destroys every layout (the file reader, before it reads the layouts).
  void clearLayouts();

  // ---- Layout sets ----
  const std::vector<LayoutSet>& layoutSets() const { return layoutSets_; }
  const boost::uuids::uuid& activeLayoutSetId() const { return activeLayoutSet_; }
  // The active set; the first set (logged) when the active identifier names
  // none. Throws std::runtime_error "No layout sets" without sets.
  LayoutSet& activeLayoutSet();
  // Stores an edited copy over the set with its identifier, dropping entries
  // that name no layout of the project; an emptied set shows the first
  // layout. Does not change which set is active.
  void setLayoutSet(LayoutSet set);
  // Installs a new list of sets (dropping entries that name no layout) and
  // the active identifier (the given one, else the current one, else the
  // first set's). An empty list is refused.
  void replaceLayoutSets(std::vector<LayoutSet> sets, std::optional<boost::uuids::uuid> active = std::nullopt);

  // ---- Graphs ----
  const GraphList& graphs() const { return graphs_; }
  const Graph* findGraph(const boost::uuids::uuid& uuid) const;
  Graph* findGraph(const boost::uuids::uuid& uuid) { return const_cast<Graph*>(std::as_const(*this).findGraph(uuid)); }
  const Graph* graphByName(std::string_view name) const;
  Graph* graphByName(std::string_view name) { return const_cast<Graph*>(std::as_const(*this).graphByName(name)); }
  // Appends without any check.
  void addGraph(std::unique_ptr<Graph> graph);
  // The graph takes the place of the graph with its UUID (the layouts that
  // showed the old one show the new one); false, and the argument
  // destroyed, when there is none.
  bool replaceGraph(std::unique_ptr<Graph> graph);
  // Destroys the graph after taking it out of the layouts that show it.
  bool removeGraph(const boost::uuids::uuid& uuid);
  // Adds the default graphs whose names the project lacks; true when one
  // was added.
  bool addDefaultGraphs();

  // ---- Change counting ----
  // Folds the project's own change count, then every storepoint's change
  // count and every layout's change count, in list order, into one value
  // (the chart windows and the caches of cells, bars and labels rebuild
  // when it changes). It covers every change of the document: the
  // project's settings, lists, layout sets, filters and graphs, and all
  // that storepoints and layouts hold. The same model state reached by the
  // same changes gives the same value in every run.
  std::uint64_t revisionHash() const;
  // The same fold with each layout's zoom steps left out: what a chart's
  // model, laid out in logical pixels, is built from.
  std::uint64_t revisionHashBesidesZoom() const;
  // The project's change point: every change of its settings, of its
  // lists of storepoints, layouts, filters and graphs, of its layout sets
  // and checker, and of a filter or graph it holds (through their pointer
  // to this count) counts one.
  void countChange() { changes_.count(); }
  std::uint32_t changeCount() const { return changes_.value(); }

private:
  friend class Storepoint;
  // A storepoint of the project (or one that only names it) tells of a new
  // UUID or creation time.
  void noteStorepointUuid(const Storepoint& storepoint, const boost::uuids::uuid& previous);
  void noteStorepointCreationTime(const Storepoint& storepoint);
  // The greatest creation time (date_time_order_key) of the storepoints.
  std::int64_t latestStorepointCreationKey() const;
  // Keeps the index and the latest creation time with the list.
  void indexStorepoint(Storepoint& storepoint);
  void unindexStorepoint(const Storepoint& storepoint);

  // The latest creation time of a storepoint's activities, remembered per
  // storepoint change count so that ties of age do not walk the activities
  // again.
  struct LatestActivityCreation {
    std::uint32_t changes = 0;
    std::size_t activityCount = 0;
    boost::posix_time::ptime latest;
  };

  boost::posix_time::ptime latestActivityCreation(const Storepoint& storepoint) const;
  int compareAge(const Storepoint& a, const Storepoint& b) const;
  Storepoint* extremeStorepoint(bool newest, const Storepoint* excluded) const;
  void forgetStorepoint(const Storepoint* storepoint);
  void trackNewest(Layout& layout, Storepoint& storepoint);
  void repointLayoutsFrom(const Storepoint& removed, Storepoint* parent);

  std::string title_;
  std::string description_;
  ProjectProperties properties_;
  BaseUnit baseUnit_ = BaseUnit::Days;
  CPMCheckerParameters checkerParameters_;
  std::optional<CPMCheckerResults> checkerResults_;
  StorepointList storepoints_;
  // The storepoints by UUID, and their greatest creation time once known
  // (none again when a storepoint goes or moves earlier): many storepoints
  // are added, and looked up, without a walk of the list each.
  std::unordered_map<boost::uuids::uuid, Storepoint*, boost::hash<boost::uuids::uuid>> storepointsByUuid_;
  mutable std::optional<std::int64_t> latestStorepointCreation_;
  LayoutList layouts_;
  boost::uuids::uuid activeLayoutSet_{};
  std::vector<LayoutSet> layoutSets_;
  FilterList filters_;
  GraphList graphs_;
  CostToDateCalculation costToDateCalculation_ = CostToDateCalculation::AtCompletionPercentComplete;
  ResourceStatusing resourceStatusing_ = ResourceStatusing::AtCompletion;
  RemainingDurationLink remainingDurationLink_ = RemainingDurationLink::UnstartedOriginalDurationLinked;
  std::optional<boost::uuids::uuid> updateStorepoint_;
  bool autoScheduling_ = false;
  SdefExportSettings sdef_;
  bool saveCompressed_ = false;
  FileFormatVersion fileFormatVersion_;
  std::optional<ApplicationVersion> savingApplicationVersion_;
  bool completelyLoaded_ = false;
  mutable std::unordered_map<const Storepoint*, LatestActivityCreation> latestActivityCreation_;
  ChangeCount changes_;
};

} // namespace tvx
