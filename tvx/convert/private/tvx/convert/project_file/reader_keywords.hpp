#pragma once

// The keyword texts of project-file attributes and the values they stand for.
// Comparisons are exact (same bytes). A value outside a table has the empty
// text.

#include "tvx/core/activity/constraint_type.hpp"
#include "tvx/core/activity/cost_to_date_calculation.hpp"
#include "tvx/core/filter/criteria_operator.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/project/remaining_duration_link.hpp"
#include "tvx/core/relationship/relationship_type.hpp"
#include "tvx/core/resource/resource_statusing.hpp"

#include <optional>
#include <string_view>

namespace tvx {

// "AsSoonAsPossible" 0 ... "StartNoLater" 7; any other text as soon as
// possible.
ConstraintType constraint_type_from_text(std::string_view text);
std::string_view constraint_type_keyword(ConstraintType type);
// Activity types use the core's keywords (expression/type_keywords.hpp).
// "StartToStart", "StartToFinish", "FinishToStart", "FinishToFinish".
std::optional<RelationshipType> relationship_type_from_keyword(std::string_view text);
std::string_view relationship_type_keyword(RelationshipType type);
// "at_completion", "original", "physical".
std::optional<ResourceStatusing> percent_complete_kind_from_text(std::string_view text);
// "at_completion_percent_complete", "original_percent_complete",
// "physical_percent_complete".
std::optional<CostToDateCalculation> percent_complete_kind_from_field_name(std::string_view text);
std::string_view percent_complete_field_name(CostToDateCalculation kind);
// "unstarted_original_duration_linked", "unlinked".
std::optional<RemainingDurationLink> remaining_duration_link_from_text(std::string_view text);
std::string_view remaining_duration_link_keyword(RemainingDurationLink link);
// "individual", "combined", "individual_and_combined".
std::optional<Graph::CurvesShown> curves_shown_from_text(std::string_view text);
std::string_view curves_shown_keyword(Graph::CurvesShown shown);
// "stacked", "side_by_side".
std::optional<Graph::HistogramsStyle> histograms_style_from_text(std::string_view text);
std::string_view histograms_style_keyword(Graph::HistogramsStyle style);

// "All", "Any": how a container criterion combines its children.
std::optional<ContainerReduceOperator> container_reduce_operator_from_keyword(std::string_view text);
std::string_view container_reduce_operator_keyword(ContainerReduceOperator op);

} // namespace tvx
