/*
 * Turns an applied filter of the older format into an active visibility filter. The converted
 * definition is matched against the project's filters by name and criteria, and is added under a
 * free name when none matches. The result points at the filter held by the project, together with
 * a set operator worked out from the entry's action, the hide flag and its position.
 */
#include "tvx/convert/project_file/legacy_applied_filter.hpp"

#include "tvx/convert/project_file/legacy_filter_conversion.hpp"
#include "tvx/core/filter/criteria.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace tvx {
namespace {

// Two missing criteria count as equal; one missing and one present do not.
bool same_criteria(const Criteria* a, const Criteria* b) { return a == b || (a && b && a->equals(*b)); }

bool name_taken(const Project& project, const std::string& name) { return project.getFilterByName(name) != nullptr; }

FilterSetOperator set_operator(const legacy::AppliedFilter& entry, bool hide, std::size_t index) {
  // The first entry is Intersection whatever its action or flags say.
  if (index == 0) {
    return FilterSetOperator::Intersection;
  }
  // Tested before the actions below, so it overrides everything except Exclude.
  if (entry.sampleAll && entry.action != legacy::AppliedFilterAction::Exclude) {
    return FilterSetOperator::Union;
  }
  // Hiding swaps the operators: Exclude gives Difference normally and Intersection when hiding,
  // while the last line does the reverse for the other actions.
  if (entry.action == legacy::AppliedFilterAction::Exclude) {
    return hide ? FilterSetOperator::Intersection : FilterSetOperator::Difference;
  }
  if (entry.action != legacy::AppliedFilterAction::Include) {
    TVX_LOG_WARN("Invert filter action is no longer supported. Converting to Intersection.");
  }
  return hide ? FilterSetOperator::Difference : FilterSetOperator::Intersection;
}

} // namespace

std::optional<ActiveFilter> convert_legacy_applied_filter(const legacy::AppliedFilter& entry, bool hide,
                                                          Project& project, std::size_t index, const Layout& layout) {
  auto converted = std::make_unique<Filter>(convert_legacy_filter(entry.filter, project.currentStorepoint()));
  const auto& filters = project.filters();
  const auto same = std::find_if(filters.begin(), filters.end(), [&converted](const auto& filter) {
    return filter->getName() == converted->getName() && same_criteria(filter->criteria(), converted->criteria());
  });
  const Filter* applied = same == filters.end() ? nullptr : same->get();
  if (!applied) {
    // If "Late" is taken in layout "Main", the copy becomes "Late (Main)", then "Late (Main) 1",
    // "Late (Main) 2" and so on until a name is free.
    if (name_taken(project, converted->getName())) {
      converted->setName(fmt::format("{} ({})", converted->getName(), layout.getName()));
    }
    const std::string base = converted->getName();
    for (int n = 1; name_taken(project, converted->getName()); ++n) {
      converted->setName(fmt::format("{} {}", base, n));
    }
    // The name and the raw pointer are taken before the move, because converted is empty
    // afterwards.
    const std::string name = converted->getName();
    const Filter* made = converted.get();
    if (!project.addFilter(std::move(converted))) {
      TVX_LOG_INFO("Could not create filter {} found as applied filter", name);
      TVX_LOG_ERROR("Could not create filter found as applied filter");
      return std::nullopt;
    }
    applied = made;
  }
  return ActiveFilter{applied, FilterVisibility{set_operator(entry, hide, index)}};
}

} // namespace tvx
