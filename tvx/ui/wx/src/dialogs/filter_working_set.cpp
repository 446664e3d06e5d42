/*
 * Holds an editable copy of a project's filters and of each layout's active filter list, so that
 * changes can be dropped or written back as a whole. Filters are copied one by one, while the
 * active lists are copied with their pointers: those entries still refer to the project's filters,
 * and entries added later refer to the working copies. Matching therefore goes by uuid, which a
 * copy shares with its original. commit_filter_working_set replaces the project's filters and then
 * points every layout's entries at the new ones.
 */
#include "tvx/ui/wx/dialogs/filter_working_set.hpp"

#include "tvx/core/column/column_default_label.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/default_filters.hpp"
#include "tvx/core/project/filter_references.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <boost/uuid/uuid_hash.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

namespace tvx::ui::wx {

namespace {

constexpr std::string_view working_set_all_filter_name = "All";

// Two filters without criteria count as equal; a filter with criteria never equals one without.
bool working_set_same_criteria(const Filter& a, const Filter& b) {
  if (a.criteria() == nullptr || b.criteria() == nullptr) {
    return a.criteria() == b.criteria();
  }
  return a.criteria()->equals(*b.criteria());
}

} // namespace

// Counts of 2 and 1 give "2 active filters and 1 bar". Two zeros give an empty text, which the
// delete handler of the filters dialog takes to mean that the filter is unused.
std::string filter_usage_description(std::size_t activeFilters, std::size_t bars) {
  const auto plural = [](std::size_t count) { return count == 1 ? "" : "s"; };
  if (activeFilters == 0 && bars == 0) {
    return {};
  }
  if (bars == 0) {
    return fmt::format("{} active filter{}", activeFilters, plural(activeFilters));
  }
  if (activeFilters == 0) {
    return fmt::format("{} bar{}", bars, plural(bars));
  }
  return fmt::format("{} active filter{} and {} bar{}", activeFilters, plural(activeFilters), bars, plural(bars));
}

// The returned function keeps the layout pointer and uses it at each call, so it must not outlive
// the layout. Null, a layout that is not a Gantt layout, or one without a storepoint gives an
// empty caption.
ColumnCaption filter_column_caption(const Layout* layout) {
  return [layout](const ColumnDataTag& tag) -> std::string {
    const auto* gantt = dynamic_cast<const GanttLayout*>(layout);
    if (gantt == nullptr || gantt->getStorepoint() == nullptr) {
      return {};
    }
    return column_default_label(tag, *gantt->getStorepoint(), *gantt);
  };
}

std::string_view filter_action_icon_name(const FilterAction& action) {
  if (const auto* visibility = std::get_if<FilterVisibility>(&action)) {
    switch (visibility->op) {
    case FilterSetOperator::Intersection:
      return "icon-query-inner-join-30.svg";
    case FilterSetOperator::Union:
      return "icon-query-inner-join-right-30.svg";
    case FilterSetOperator::Difference:
      return "icon-query-outer-join-left-30.svg";
    }
    return {};
  }
  if (std::holds_alternative<HighlightRow>(action)) {
    return "highlight-row-modified-from-icon-data-sheet-30.svg";
  }
  return "highlight-cell-modified-from-icon-data-sheet-30.svg";
}

FilterWorkingSet::FilterWorkingSet(const Project& project) : project_(project) {
  filters_.reserve(project.filters().size());
  for (const auto& filter : project.filters()) {
    filters_.push_back(std::make_unique<Filter>(*filter));
  }
  for (const auto& layout : project.layouts()) {
    activeFilters_[layout.get()] = layout->activeFilters();
  }
}

// Looks the layout up without inserting it, as the method is const. An unknown layout gets a
// shared empty list, so the returned reference stays valid.
const std::vector<ActiveFilter>& FilterWorkingSet::activeFilters(const Layout* layout) const {
  static const std::vector<ActiveFilter> none;
  const auto it = activeFilters_.find(layout);
  return it == activeFilters_.end() ? none : it->second;
}

// Unlike activeFilters, this creates an empty list for a layout it has not met. Such an entry is
// harmless on commit, which goes through the project's own layouts.
std::vector<ActiveFilter>& FilterWorkingSet::listOf(const Layout* layout) { return activeFilters_[layout]; }

// Counts all uses by uuid first and then writes one text per filter, in the order of filters_, so
// that index i here belongs to filter i.
std::vector<std::string> FilterWorkingSet::usageTexts() const {
  struct UseCounts {
    std::size_t active = 0;
    std::size_t bars = 0;
  };
  std::unordered_map<boost::uuids::uuid, UseCounts, boost::hash<boost::uuids::uuid>> counts;
  for (const auto& [layout, entries] : activeFilters_) {
    for (const ActiveFilter& entry : entries) {
      if (entry.filter != nullptr) {
        ++counts[entry.filter->getUuid()].active;
      }
    }
  }
  // Bars as the project's layouts hold them; their active filters are the
  // working ones above.
  for (const auto& [uuid, usages] : filter_references(project_)) {
    // A filter used in other ways but by no bar gets a zero count here, which adds nothing to its
    // text.
    counts[uuid].bars += static_cast<std::size_t>(std::count_if(
        usages.begin(), usages.end(), [](const FilterUsage& usage) { return std::holds_alternative<const Bar*>(usage.use); }));
  }
  std::vector<std::string> texts;
  texts.reserve(filters_.size());
  for (const auto& filter : filters_) {
    const auto it = counts.find(filter->getUuid());
    texts.push_back(it == counts.end() ? std::string() : filter_usage_description(it->second.active, it->second.bars));
  }
  return texts;
}

// A filter owned by the set is recognised by address and takes its text from usageTexts. Any other
// object, such as the project's original, is counted by uuid instead.
std::string FilterWorkingSet::usageText(const Filter& filter) const {
  const auto it = std::find_if(filters_.begin(), filters_.end(),
                               [&filter](const std::unique_ptr<Filter>& entry) { return entry.get() == &filter; });
  if (it != filters_.end()) {
    return usageTexts()[static_cast<std::size_t>(it - filters_.begin())];
  }
  std::size_t active = 0;
  for (const auto& [layout, entries] : activeFilters_) {
    active += static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [&filter](const ActiveFilter& entry) {
      return entry.filter != nullptr && entry.filter->getUuid() == filter.getUuid();
    }));
  }
  std::size_t bars = 0;
  const FilterReferences references = filter_references(project_);
  if (const auto found = references.find(filter.getUuid()); found != references.end()) {
    bars = static_cast<std::size_t>(std::count_if(found->second.begin(), found->second.end(), [](const FilterUsage& usage) {
      return std::holds_alternative<const Bar*>(usage.use);
    }));
  }
  return filter_usage_description(active, bars);
}

// Protection goes by name: a filter called exactly "All" cannot be edited, and neither can an
// index past the end.
bool FilterWorkingSet::isEditable(std::size_t index) const {
  return index < filters_.size() && filters_[index]->getName() != working_set_all_filter_name;
}

bool FilterWorkingSet::nameTaken(std::string_view name) const {
  return std::any_of(filters_.begin(), filters_.end(),
                     [name](const std::unique_ptr<Filter>& filter) { return filter->getName() == name; });
}

// Numbering starts at 1 and the bare name is not tried: copying "Late" gives "Late 1", or "Late 2"
// if that is taken. Copying "Late 1" gives "Late 1 1".
std::string FilterWorkingSet::freeName(std::string_view name) const {
  for (std::size_t k = 1;; ++k) {
    std::string candidate = fmt::format("{} {}", name, k);
    if (!nameTaken(candidate)) {
      return candidate;
    }
  }
}

std::size_t FilterWorkingSet::appendFilter(const Filter& filter) {
  filters_.push_back(std::make_unique<Filter>(filter));
  return filters_.size() - 1;
}

void FilterWorkingSet::replaceFilter(std::size_t index, const Filter& filter) {
  if (index < filters_.size()) {
    // Assigned in place: entries added in the dialog keep pointing at it.
    *filters_[index] = filter;
  }
}

std::optional<std::size_t> FilterWorkingSet::copyFilter(std::size_t index) {
  if (index >= filters_.size()) {
    return std::nullopt;
  }
  // The copy gets a uuid of its own, so uses of the source are not counted for it, and a cloned
  // set of criteria, so the two can be edited apart.
  Filter copy(freeName(filters_[index]->getName()), generate_uuid());
  if (const Criteria* criteria = filters_[index]->criteria()) {
    copy.setCriteria(criteria->clone());
  }
  return appendFilter(copy);
}

void FilterWorkingSet::deleteFilter(std::size_t index) {
  if (index >= filters_.size()) {
    return;
  }
  // Taken by value, since the filter is destroyed below. The active entries go first, in all
  // layouts, so that none is left pointing at the destroyed filter.
  const boost::uuids::uuid uuid = filters_[index]->getUuid();
  for (auto& [layout, entries] : activeFilters_) {
    std::erase_if(entries, [&uuid](const ActiveFilter& entry) {
      return entry.filter != nullptr && entry.filter->getUuid() == uuid;
    });
  }
  filters_.erase(filters_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::size_t FilterWorkingSet::addDefaultFilters() {
  std::size_t added = 0;
  for (Filter& preset : default_filters()) {
    // A preset is skipped when both name and criteria match an existing filter. If just the name
    // matches, the preset is added under a numbered name.
    const bool present = std::any_of(filters_.begin(), filters_.end(), [&preset](const std::unique_ptr<Filter>& filter) {
      return filter->getName() == preset.getName() && working_set_same_criteria(*filter, preset);
    });
    if (present) {
      continue;
    }
    if (nameTaken(preset.getName())) {
      preset.setName(freeName(preset.getName()));
    }
    filters_.push_back(std::make_unique<Filter>(std::move(preset)));
    ++added;
  }
  return added;
}

// Sorting moves the owning pointers, not the filters, so active entries keep pointing at the right
// objects. Names compare by character code, which puts "Zone" before "alpha"; equal names keep
// their order.
void FilterWorkingSet::sortFilters() {
  std::stable_sort(filters_.begin(), filters_.end(),
                   [](const std::unique_ptr<Filter>& a, const std::unique_ptr<Filter>& b) {
                     return a->getName() < b->getName();
                   });
}

// The new entry starts with the default visibility action. Applying the same filter twice makes
// two entries.
void FilterWorkingSet::applyFilter(const Layout* layout, std::size_t filterIndex) {
  if (filterIndex < filters_.size()) {
    listOf(layout).push_back(ActiveFilter{filters_[filterIndex].get(), FilterVisibility{}});
  }
}

bool FilterWorkingSet::setAction(const Layout* layout, std::size_t row, const FilterAction& action) {
  auto& entries = listOf(layout);
  if (row >= entries.size()) {
    return false;
  }
  entries[row].mode = action;
  return true;
}

bool FilterWorkingSet::moveUp(const Layout* layout, std::size_t row) {
  auto& entries = listOf(layout);
  if (row == 0 || row >= entries.size()) {
    return false;
  }
  std::swap(entries[row], entries[row - 1]);
  return true;
}

bool FilterWorkingSet::moveDown(const Layout* layout, std::size_t row) {
  auto& entries = listOf(layout);
  // Adding 1 to the row rather than subtracting it from the size also covers the empty list, where
  // size minus 1 would wrap around to a huge number.
  if (row + 1 >= entries.size()) {
    return false;
  }
  std::swap(entries[row], entries[row + 1]);
  return true;
}

bool FilterWorkingSet::remove(const Layout* layout, std::size_t row) {
  auto& entries = listOf(layout);
  if (row >= entries.size()) {
    return false;
  }
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(row));
  return true;
}

void FilterWorkingSet::clear(const Layout* layout) { listOf(layout).clear(); }

void commit_filter_working_set(Project& project, const FilterWorkingSet& workingSet) {
  // Everything that allocates happens first, while the project is as it was.
  std::vector<Filter> filters;
  filters.reserve(workingSet.filters().size());
  std::unordered_set<boost::uuids::uuid, boost::hash<boost::uuids::uuid>> uuids;
  for (const auto& filter : workingSet.filters()) {
    filters.push_back(*filter);
    uuids.insert(filter->getUuid());
  }
  struct ReboundList {
    Layout* layout;
    std::vector<ActiveFilter> entries;
    std::vector<boost::uuids::uuid> uuids;
  };
  std::vector<ReboundList> lists;
  lists.reserve(project.layouts().size());
  for (const auto& layout : project.layouts()) {
    ReboundList list{layout.get(), {}, {}};
    for (const ActiveFilter& entry : workingSet.activeFilters(layout.get())) {
      if (entry.filter != nullptr && uuids.contains(entry.filter->getUuid())) {
        // The pointer is left null and the uuid kept beside it, because old pointers cannot be
        // relied on once the project's filters are replaced. Entries whose filter is no longer in
        // the set are dropped here.
        list.entries.push_back(ActiveFilter{nullptr, entry.mode});
        list.uuids.push_back(entry.filter->getUuid());
      }
    }
    lists.push_back(std::move(list));
  }
  project.replaceFilters(filters);
  // Entry i and uuid i belong together, so all pointers are looked up before the entries without a
  // filter are erased, which would shift the indices.
  for (ReboundList& list : lists) {
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
      list.entries[i].filter = project.getFilter(list.uuids[i]);
    }
    std::erase_if(list.entries, [](const ActiveFilter& entry) { return entry.filter == nullptr; });
    list.layout->setActiveFilters(std::move(list.entries));
  }
}

} // namespace tvx::ui::wx
