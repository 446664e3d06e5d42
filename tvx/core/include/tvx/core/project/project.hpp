#pragma once

#include "tvx/core/activity/cost_to_date_calculation.hpp"
#include "tvx/core/project/remaining_duration_link.hpp"

namespace tvx {

// The project: owner of the storepoints and the project-wide settings. For
// now only the settings the activity rules consult.
class Project {
public:
  Project() = default;
  Project(const Project&) = delete;
  Project& operator=(const Project&) = delete;

  CostToDateCalculation costToDateCalculation() const { return costToDateCalculation_; }
  void setCostToDateCalculation(CostToDateCalculation value) { costToDateCalculation_ = value; }

  RemainingDurationLink remainingDurationLink() const { return remainingDurationLink_; }
  void setRemainingDurationLink(RemainingDurationLink value) { remainingDurationLink_ = value; }

private:
  CostToDateCalculation costToDateCalculation_ = CostToDateCalculation::AtCompletionPercentComplete;
  RemainingDurationLink remainingDurationLink_ = RemainingDurationLink::UnstartedOriginalDurationLinked;
};

} // namespace tvx
