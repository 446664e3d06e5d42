#pragma once

// Filters coming back from dialogs into the project: the filters dialog's
// active filters and the filters of layouts imported by the layout manager.

#include "tvx/core/layout/filter_action.hpp"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tvx {
class Filter;
class Layout;
class Project;
} // namespace tvx

namespace tvx::app {

// The entries made to refer to the project's filter with the same UUID; an
// entry whose filter the project lacks is dropped (logged).
std::vector<ActiveFilter> rebind_active_filters(const Project& project, std::span<const ActiveFilter> entries);

// The first of `name`, "{name} 1", "{name} 2", ... that no filter of the
// project has.
std::string unique_filter_name(const Project& project, const std::string& name);

// Adds the imported filters to the project, each once: a filter whose UUID
// the project already has is added as a copy under a new UUID; every filter
// is added under a name unique among the project's filters. The active
// filters of `layouts` are made to refer to the filters the project holds.
void adopt_imported_filters(Project& project, std::vector<std::unique_ptr<Filter>> filters,
                            std::span<const std::unique_ptr<Layout>> layouts);

} // namespace tvx::app
