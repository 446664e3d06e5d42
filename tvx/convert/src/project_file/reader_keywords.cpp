#include "tvx/convert/project_file/reader_keywords.hpp"

#include "tvx/core/utilities/enum_table.hpp"

#include <array>

namespace tvx {
namespace {

template <class Enum, std::size_t N>
std::optional<Enum> find_keyword(const std::array<std::string_view, N>& table, std::string_view text) {
  return enum_table_find<Enum>(table, [text](std::string_view keyword) { return keyword == text; });
}

constexpr std::array<std::string_view, constraint_type_count> constraint_keywords{
    "AsSoonAsPossible", "AsLateAsPossible", "FinishNoEarlier", "FinishNoLater",
    "MustStartOn",      "MustFinishOn",     "StartNoEarlier",  "StartNoLater"};
constexpr std::array<std::string_view, 3> percent_complete_field_names{
    "at_completion_percent_complete", "original_percent_complete", "physical_percent_complete"};
constexpr std::array<std::string_view, 2> remaining_duration_link_keywords{"unstarted_original_duration_linked",
                                                                           "unlinked"};
constexpr std::array<std::string_view, 3> curves_shown_keywords{"individual", "combined",
                                                                "individual_and_combined"};
constexpr std::array<std::string_view, 2> histograms_style_keywords{"stacked", "side_by_side"};
constexpr std::array<std::string_view, 2> container_reduce_keywords{"All", "Any"};

template <class Enum, std::size_t N>
std::string_view keyword_of(const std::array<std::string_view, N>& table, Enum value) {
  const std::string_view* row = enum_table_row(table, value);
  return row ? *row : std::string_view();
}

constexpr std::array<std::string_view, 4> relationship_type_keywords{"StartToStart", "StartToFinish",
                                                                     "FinishToStart", "FinishToFinish"};

} // namespace

std::string_view constraint_type_keyword(ConstraintType type) { return keyword_of(constraint_keywords, type); }

std::optional<RelationshipType> relationship_type_from_keyword(std::string_view text) {
  return find_keyword<RelationshipType>(relationship_type_keywords, text);
}

std::string_view relationship_type_keyword(RelationshipType type) {
  return keyword_of(relationship_type_keywords, type);
}

std::string_view percent_complete_field_name(CostToDateCalculation kind) {
  return keyword_of(percent_complete_field_names, kind);
}

std::string_view remaining_duration_link_keyword(RemainingDurationLink link) {
  return keyword_of(remaining_duration_link_keywords, link);
}

ConstraintType constraint_type_from_text(std::string_view text) {
  return find_keyword<ConstraintType>(constraint_keywords, text).value_or(ConstraintType::AsSoonAsPossible);
}

std::optional<ResourceStatusing> percent_complete_kind_from_text(std::string_view text) {
  return resource_statusing_from_token(text);
}

std::optional<CostToDateCalculation> percent_complete_kind_from_field_name(std::string_view text) {
  return find_keyword<CostToDateCalculation>(percent_complete_field_names, text);
}

std::optional<RemainingDurationLink> remaining_duration_link_from_text(std::string_view text) {
  return find_keyword<RemainingDurationLink>(remaining_duration_link_keywords, text);
}

std::optional<Graph::CurvesShown> curves_shown_from_text(std::string_view text) {
  return find_keyword<Graph::CurvesShown>(curves_shown_keywords, text);
}

std::optional<Graph::HistogramsStyle> histograms_style_from_text(std::string_view text) {
  return find_keyword<Graph::HistogramsStyle>(histograms_style_keywords, text);
}

std::string_view curves_shown_keyword(Graph::CurvesShown shown) { return keyword_of(curves_shown_keywords, shown); }

std::string_view histograms_style_keyword(Graph::HistogramsStyle style) {
  return keyword_of(histograms_style_keywords, style);
}

std::optional<ContainerReduceOperator> container_reduce_operator_from_keyword(std::string_view text) {
  return find_keyword<ContainerReduceOperator>(container_reduce_keywords, text);
}

std::string_view container_reduce_operator_keyword(ContainerReduceOperator op) {
  return keyword_of(container_reduce_keywords, op);
}

} // namespace tvx
