/*
 * Ties filters to the Filter objects a project holds, which active filters refer to by plain
 * pointer. Active entries are rebound by UUID, and those without a match are dropped. Imported
 * filters are moved or copied into the project under a free name, and layouts that pointed to a
 * copied one are redirected.
 */
#include "tvx/app/view/filter_adoption.hpp"

#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/uuid/uuid_io.hpp>
#include <fmt/core.h>

#include <utility>

namespace tvx::app {

std::vector<ActiveFilter> rebind_active_filters(const Project& project, std::span<const ActiveFilter> entries) {
  std::vector<ActiveFilter> bound;
  bound.reserve(entries.size());
  for (const ActiveFilter& entry : entries) {
    // The lookup goes by UUID, so an entry may point to another project's filter, but that filter
    // must still be alive here.
    const Filter* filter = entry.filter != nullptr ? project.getFilter(entry.filter->getUuid()) : nullptr;
    if (filter == nullptr) {
      TVX_LOG_WARN("Dropping an active filter the project does not have: {}",
                   entry.filter != nullptr ? boost::uuids::to_string(entry.filter->getUuid()) : std::string("none"));
      continue;
    }
    bound.push_back(ActiveFilter{filter, entry.mode});
  }
  return bound;
}

std::string unique_filter_name(const Project& project, const std::string& name) {
  if (project.getFilterByName(name) == nullptr) {
    return name;
  }
  // With "Late" and "Late 1" taken, the result is "Late 2".
  for (int number = 1;; ++number) {
    std::string candidate = fmt::format("{} {}", name, number);
    if (project.getFilterByName(candidate) == nullptr) {
      return candidate;
    }
  }
}

void adopt_imported_filters(Project& project, std::vector<std::unique_ptr<Filter>> filters,
                            std::span<const std::unique_ptr<Layout>> layouts) {
  for (std::unique_ptr<Filter>& imported : filters) {
    if (imported == nullptr) {
      continue;
    }
    // Taken before the move below empties `imported`; it is the address the layouts' entries hold.
    const Filter* original = imported.get();
    std::string name = unique_filter_name(project, imported->getName());
    std::unique_ptr<Filter> adopted;
    if (project.getFilter(imported->getUuid()) != nullptr) {
      // The copy has a fresh UUID.
      adopted = std::make_unique<Filter>(std::move(name), *imported);
    } else {
      imported->setName(std::move(name));
      adopted = std::move(imported);
    }
    const Filter* held = adopted.get();
    if (!project.addFilter(std::move(adopted))) {
      continue;
    }
    // A moved filter keeps its address, so the layouts already point to it; only a copy needs the
    // redirection below.
    if (held == original) {
      continue;
    }
    for (const std::unique_ptr<Layout>& layout : layouts) {
      if (layout == nullptr) {
        continue;
      }
      for (ActiveFilter& entry : layout->mutableActiveFilters()) {
        if (entry.filter == original) {
          entry.filter = held;
        }
      }
    }
  }
}

} // namespace tvx::app
