#pragma once

// The look-ups of filters by UUID that the layout readers hand to the
// reader of a layout's filter references.

#include "tvx/core/filter/filter.hpp"

#include <boost/uuid/uuid.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace tvx {

class Project;

using FilterResolver = std::function<const Filter*(const boost::uuids::uuid&)>;

// The first filter of the project with the UUID; without one, the warning
// "Could not look up filter '{}'" with the UUID and the error "Could not
// look up filter", and null. The project must outlive the resolver.
FilterResolver project_filter_resolver(const Project& project);

// The first filter of the list with the UUID, else null, silently. The list
// must outlive the resolver.
FilterResolver filter_list_resolver(const std::vector<Filter>& filters);

} // namespace tvx
