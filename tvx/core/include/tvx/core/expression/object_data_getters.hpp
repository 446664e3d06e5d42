#pragma once

#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/expression/object_data_tags.hpp"

#include <functional>
#include <optional>

namespace tvx {

class Layout;
class Project;

using ProjectDataGetter = std::function<std::optional<ActivityData>(const Project*)>;
using LayoutDataGetter = std::function<std::optional<ActivityData>(const Layout*)>;

// The readers of the project's and the layout's members. Each reads the
// object as it is at the call (nothing is cached) and gives its name as
// text, present even when empty; a null object gives nothing. An empty
// function object for a tag out of range.
ProjectDataGetter data_get_fn(const ProjectDataTag& tag);
LayoutDataGetter data_get_fn(const LayoutDataTag& tag);

} // namespace tvx
