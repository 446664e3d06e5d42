#pragma once

// An applied filter of a layout of files before 5.1, turned into a project
// filter and an active filter of the current form.

#include "tvx/convert/project_file/legacy_filter.hpp"
#include "tvx/core/layout/filter_action.hpp"

#include <cstddef>
#include <optional>

namespace tvx {

class Layout;
class Project;

// The entry's filter, converted in the project's current storepoint: the
// project's filter of the same name and criteria when there is one,
// otherwise the converted filter under a name no project filter has ("{name}
// ({layout})", then "{that} 1", "{that} 2", ...), added to the project.
// `index` counts the entries of the list converted before; the first always
// intersects, later ones unite (every sample, not excluding) or by their
// kind: include hides (difference) or shows (intersection), exclude the
// opposite; invert is logged and taken as include. None, logged, when the
// project refuses the filter.
std::optional<ActiveFilter> convert_legacy_applied_filter(const legacy::AppliedFilter& entry, bool hide,
                                                          Project& project, std::size_t index, const Layout& layout);

} // namespace tvx
