#pragma once

// The keyword texts of project-file attributes and the values they stand for.
// Comparisons are exact (same bytes).

#include "tvx/core/activity/constraint_type.hpp"
#include "tvx/core/activity/cost_to_date_calculation.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/project/remaining_duration_link.hpp"
#include "tvx/core/resource/resource_statusing.hpp"

#include <optional>
#include <string_view>

namespace tvx {

// "AsSoonAsPossible" 0 ... "StartNoLater" 7; any other text as soon as
// possible.
ConstraintType constraint_type_from_text(std::string_view text);
// "at_completion", "original", "physical".
std::optional<ResourceStatusing> percent_complete_kind_from_text(std::string_view text);
// "at_completion_percent_complete", "original_percent_complete",
// "physical_percent_complete".
std::optional<CostToDateCalculation> percent_complete_kind_from_field_name(std::string_view text);
// "unstarted_original_duration_linked", "unlinked".
std::optional<RemainingDurationLink> remaining_duration_link_from_text(std::string_view text);
// "individual", "combined", "individual_and_combined".
std::optional<Graph::CurvesShown> curves_shown_from_text(std::string_view text);
// "stacked", "side_by_side".
std::optional<Graph::HistogramsStyle> histograms_style_from_text(std::string_view text);

} // namespace tvx
