#pragma once

// The three calculation settings the "Calculations" dialog shows and how
// they go into the project: window-free, shared by the dialog, its opener
// and their tests.

#include "tvx/core/activity/cost_to_date_calculation.hpp"
#include "tvx/core/project/remaining_duration_link.hpp"
#include "tvx/core/resource/resource_statusing.hpp"

namespace tvx {
class Project;
} // namespace tvx

namespace tvx::ui::wx {

// The controls' values: the two radio boxes' selections (0 to 2) and the
// link check box.
struct CalculationsValues {
  int costToDate = 0;
  int resourceStatusing = 0;
  bool linkRemainingDuration = true;
};

// A stored kind outside 0 to 2 shows as 0.
CalculationsValues calculations_values_of(const Project& project);
// The opener's change after OK (not undoable); a selection outside 0 to 2
// is written as 0.
void apply_calculations(Project& project, const CalculationsValues& values);

} // namespace tvx::ui::wx
