// The project's filters.

#include "tvx/core/project/project.hpp"

#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/default_filters.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/uuid/uuid_hash.hpp>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace tvx {

const Filter* Project::getFilter(const boost::uuids::uuid& uuid) const {
  const auto it = std::find_if(filters_.begin(), filters_.end(),
                               [&uuid](const auto& filter) { return filter->getUuid() == uuid; });
  return it == filters_.end() ? nullptr : it->get();
}

const Filter* Project::getFilterByName(std::string_view name) const {
  const auto it = std::find_if(filters_.begin(), filters_.end(),
                               [name](const auto& filter) { return filter->getName() == name; });
  return it == filters_.end() ? nullptr : it->get();
}

// Takes ownership, so a refused filter is destroyed when the call returns. Both the uuid and the
// name must be new to the project, and one clash is enough to refuse. The change count moves even
// then.
bool Project::addFilter(std::unique_ptr<Filter> filter) {
  countChange();
  if (!filter) {
    TVX_LOG_ERROR("Attempting to add null filter");
    return false;
  }
  const bool taken = std::any_of(filters_.begin(), filters_.end(), [&filter](const auto& other) {
    return other->getUuid() == filter->getUuid() || other->getName() == filter->getName();
  });
  if (taken) {
    TVX_LOG_WARN("Filter with name '{}' or uuid {} already exists", filter->getName(),
                 cached_uuid_to_string(filter->getUuid()));
    return false;
  }
  // From here on, edits to the filter count into the project's own change count, which is where
  // the revision hash looks for them.
  filter->linkChangeCount(&changes_);
  filters_.push_back(std::move(filter));
  return true;
}

// Makes the held list match the given one in content and order. With A, B, C held and C, A, D
// given, C and A are updated in place, D is appended, users of B are moved to a substitute, B is
// erased and the sort leaves C, A, D.
void Project::replaceFilters(std::span<const Filter> filters) {
  countChange();
  // The held filters by uuid (the first of a uuid, as getFilter finds it),
  // so that a long list is matched in one pass.
  std::unordered_map<boost::uuids::uuid, Filter*, boost::hash<boost::uuids::uuid>> held_by_uuid;
  held_by_uuid.reserve(filters_.size() + filters.size());
  for (const auto& filter : filters_) {
    held_by_uuid.emplace(filter->getUuid(), filter.get());
  }
  // Filters that remain are updated in place, so every reference to them
  // stays valid.
  for (const Filter& wanted : filters) {
    if (const auto held = held_by_uuid.find(wanted.getUuid()); held != held_by_uuid.end()) {
      held->second->setName(wanted.getName());
      // The given filters keep their own criteria, so the held filter gets a clone. A filter
      // without criteria clears those held.
      held->second->setCriteria(wanted.criteria() ? wanted.criteria()->clone() : nullptr);
    }
  }
  for (const Filter& wanted : filters) {
    if (!held_by_uuid.contains(wanted.getUuid())) {
      filters_.push_back(std::make_unique<Filter>(wanted));
      filters_.back()->linkChangeCount(&changes_);
      // Noting the new uuid here keeps a second filter with the same uuid in the given list from
      // being added too.
      held_by_uuid.emplace(wanted.getUuid(), filters_.back().get());
    }
  }

  std::unordered_map<boost::uuids::uuid, std::size_t, boost::hash<boost::uuids::uuid>> position;
  position.reserve(filters.size());
  for (std::size_t i = 0; i < filters.size(); ++i) {
    // A repeated uuid keeps its first position, since emplace leaves an existing entry alone.
    position.emplace(filters[i].getUuid(), i);
  }
  const auto remains = [&position](const Filter& filter) { return position.contains(filter.getUuid()); };

  // The substitute for removed filters: the remaining "All", else a new one.
  const Filter* substitute = nullptr;
  for (const auto& filter : filters_) {
    // The names were updated above, so a filter just renamed to or from "All" is judged by its new
    // name.
    if (filter->getName() == "All" && remains(*filter)) {
      substitute = filter.get();
      break;
    }
  }
  // Kept out of the list until after the sort, because its uuid has no position there. Moving the
  // unique_ptr later does not move the filter, so bars may already point at it.
  std::unique_ptr<Filter> made;
  if (substitute == nullptr) {
    made = std::make_unique<Filter>("All");
    made->setCriteria(std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf));
    substitute = made.get();
  }

  std::unordered_set<const Filter*> removed;
  for (const auto& filter : filters_) {
    if (!remains(*filter)) {
      removed.insert(filter.get());
    }
  }
  if (!removed.empty()) {
    // Bars and active filters must not keep pointing at removed filters.
    for (const auto& layout : layouts_) {
      bool changed = false;
      if (Timescaling* timescaling = get_timescaling(*layout)) {
        for (Bar& bar : timescaling->mutableBars()) {
          // A null filter is never in the set, so bars without a filter stay as they are.
          if (removed.contains(bar.filter)) {
            bar.filter = substitute;
            changed = true;
          }
        }
      }
      for (ActiveFilter& entry : layout->mutableActiveFilters()) {
        if (removed.contains(entry.filter)) {
          entry.filter = substitute;
          changed = true;
        }
      }
      if (changed) {
        layout->countRevision();
      }
    }
    // Erasing destroys the filters, so it has to follow the repointing above.
    std::erase_if(filters_, [&removed](const auto& filter) { return removed.contains(filter.get()); });
  }

  // Each filter left has a position, as those without one were just erased; otherwise at() would
  // throw.
  std::sort(filters_.begin(), filters_.end(), [&position](const auto& a, const auto& b) {
    return position.at(a->getUuid()) < position.at(b->getUuid());
  });

  // The new "All" goes to the end of the list, and only if filters were removed; otherwise it is
  // dropped unused.
  if (made && !removed.empty()) {
    if (!addFilter(std::move(made))) {
      TVX_LOG_ERROR("Could not add All filter to use as substitute for deleted filters");
    }
  }
}

// Filters that clash with held ones are refused by addFilter and skipped. The result is true if at
// least one was added.
bool Project::addDefaultFilters() {
  countChange();
  bool added = false;
  for (Filter& filter : default_filters()) {
    if (addFilter(std::make_unique<Filter>(std::move(filter)))) {
      added = true;
    }
  }
  return added;
}

} // namespace tvx
