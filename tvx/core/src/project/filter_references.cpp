/*
 * Collects where the project's layouts use each filter, keyed by filter uuid. Active filter
 * entries come before timescaling bars within a layout, and entries without a filter are skipped.
 * The usages point at the layout and its entry, not at copies.
 */
#include "tvx/core/project/filter_references.hpp"

#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/project.hpp"

namespace tvx {

FilterReferences filter_references(const Project& project) {
  FilterReferences references;
  for (const auto& layout : project.layouts()) {
    for (const ActiveFilter& entry : layout->activeFilters()) {
      if (entry.filter != nullptr) {
        references[entry.filter->getUuid()].push_back(FilterUsage{layout.get(), &entry});
      }
    }
    if (const Timescaling* timescaling = get_timescaling(*layout)) {
      for (const Bar& bar : timescaling->bars()) {
        if (bar.filter != nullptr) {
          references[bar.filter->getUuid()].push_back(FilterUsage{layout.get(), &bar});
        }
      }
    }
  }
  return references;
}

} // namespace tvx
