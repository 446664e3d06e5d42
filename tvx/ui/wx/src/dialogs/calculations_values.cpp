/*
 * Translates a project's calculation settings to the plain indexes and bool that a form can show,
 * and back again, passing the indexes through the same clamp in both directions.
 */
#include "tvx/ui/wx/dialogs/calculations_values.hpp"

#include "tvx/core/project/project.hpp"

namespace tvx::ui::wx {
namespace {

// Only 0, 1 and 2 are valid kinds; anything else, such as 3 or -1, becomes 0.
int calculation_kind_index(int value) { return value == 1 || value == 2 ? value : 0; }

} // namespace

CalculationsValues calculations_values_of(const Project& project) {
  CalculationsValues values;
  values.costToDate = calculation_kind_index(static_cast<int>(project.costToDateCalculation()));
  values.resourceStatusing = calculation_kind_index(static_cast<int>(project.resourceStatusing()));
  values.linkRemainingDuration =
      project.remainingDurationLink() == RemainingDurationLink::UnstartedOriginalDurationLinked;
  return values;
}

// Clamping before the casts keeps an out-of-range index from becoming an enum value that names no
// kind.
void apply_calculations(Project& project, const CalculationsValues& values) {
  project.setCostToDateCalculation(static_cast<CostToDateCalculation>(calculation_kind_index(values.costToDate)));
  project.setResourceStatusing(static_cast<ResourceStatusing>(calculation_kind_index(values.resourceStatusing)));
  project.setRemainingDurationLink(values.linkRemainingDuration ? RemainingDurationLink::UnstartedOriginalDurationLinked
                                                                : RemainingDurationLink::Unlinked);
}

} // namespace tvx::ui::wx
