#pragma once

// The keyword texts of project-file attributes and the values they stand for.
// Comparisons are exact (same bytes). A value outside a table has the empty
// text.

#include "tvx/core/activity/constraint_type.hpp"
#include "tvx/core/activity/cost_to_date_calculation.hpp"
#include "tvx/core/filter/criteria_operator.hpp"
#include "tvx/core/format/date_format.hpp"
#include "tvx/core/layout/filter_action.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/remaining_duration_link.hpp"
#include "tvx/core/relationship/relationship_type.hpp"
#include "tvx/core/resource/resource_statusing.hpp"
#include "tvx/core/storepoint/scheduling_options.hpp"

#include <cstdint>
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
// "successor", "predecessor", "default", "calendar_days"; read in any
// letter case.
std::optional<LagCalendar> lag_calendar_from_text(std::string_view text);
std::string_view lag_calendar_keyword(LagCalendar calendar);

// Layouts.
// "intersection", "union", "difference".
std::optional<FilterSetOperator> filter_set_operator_from_keyword(std::string_view text);
std::string_view filter_set_operator_keyword(FilterSetOperator op);
// "total_float", "path_float".
std::string_view criticality_method_keyword(CriticalityMethod method);
// "DMY", "MDY", "YMD", "YDM", "DM", "MD".
std::optional<DateFormat::Order> date_order_from_keyword(std::string_view text);
std::string_view date_order_keyword(DateFormat::Order order);
// "decimal", "full", "abbrv".
std::optional<DateFormat::MonthFormat> month_format_from_keyword(std::string_view text);
std::string_view month_format_keyword(DateFormat::MonthFormat format);
// Gantt group summary cells 0 to 2: "always", "rolled_up", "never".
std::optional<std::int32_t> group_summary_cells_from_keyword(std::string_view text);
std::string_view group_summary_cells_keyword(std::int32_t value);
// Gantt group headings 0 and 1: "columns", "entire_diagram".
std::optional<std::int32_t> group_headings_from_keyword(std::string_view text);
std::string_view group_headings_keyword(std::int32_t value);
// Comparison matching 0 and 1: "UUID", "ID".
std::string_view match_by_keyword(std::int32_t value);
// "Top", "Right", "Bottom", "Left".
std::optional<NodeDateAlignment> node_date_alignment_from_keyword(std::string_view text);
std::string_view node_date_alignment_keyword(NodeDateAlignment alignment);

// "All", "Any": how a container criterion combines its children.
std::optional<ContainerReduceOperator> container_reduce_operator_from_keyword(std::string_view text);
std::string_view container_reduce_operator_keyword(ContainerReduceOperator op);

} // namespace tvx
