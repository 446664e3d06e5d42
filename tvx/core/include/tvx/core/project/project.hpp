#pragma once

#include "tvx/core/activity/cost_to_date_calculation.hpp"
#include "tvx/core/checker/cpm_checker_parameters.hpp"
#include "tvx/core/checker/cpm_checker_results.hpp"
#include "tvx/core/project/remaining_duration_link.hpp"
#include "tvx/core/resource/resource_statusing.hpp"

#include <optional>
#include <utility>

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

  // Which duration and progress the resource-assignment quantities use.
  ResourceStatusing resourceStatusing() const { return resourceStatusing_; }
  void setResourceStatusing(ResourceStatusing value) { resourceStatusing_ = value; }

  // The schedule checker's thresholds, and the results of the last check
  // (absent until read from a file).
  const CPMCheckerParameters& checkerParameters() const { return checkerParameters_; }
  void setCheckerParameters(const CPMCheckerParameters& parameters) { checkerParameters_ = parameters; }
  const std::optional<CPMCheckerResults>& checkerResults() const { return checkerResults_; }
  void setCheckerResults(std::optional<CPMCheckerResults> results) { checkerResults_ = std::move(results); }

private:
  CostToDateCalculation costToDateCalculation_ = CostToDateCalculation::AtCompletionPercentComplete;
  RemainingDurationLink remainingDurationLink_ = RemainingDurationLink::UnstartedOriginalDurationLinked;
  ResourceStatusing resourceStatusing_ = ResourceStatusing::AtCompletion;
  CPMCheckerParameters checkerParameters_;
  std::optional<CPMCheckerResults> checkerResults_;
};

} // namespace tvx
