/*
 * Translates the fixed words of a project file into enum values or small numbers, and such values
 * back into words. Where both directions exist they share one constexpr table, so a word that is
 * written is also one that can be read. Enum functions hand their table to the enum_table helpers;
 * settings kept as plain integers go through number_keyword and number_of_keyword, where the
 * position in the table is the number. Reading functions return an empty optional for an unknown
 * word and leave the fallback to the caller, except for the constraint type, which has its
 * fallback built in.
 */
#include "tvx/convert/project_file/reader_keywords.hpp"

#include "tvx/core/utilities/enum_table.hpp"
#include "tvx/core/utilities/same_bytes.hpp"

#include <boost/algorithm/string/predicate.hpp>

#include <array>

namespace tvx {
namespace {

// The helpers receive just the table and the enum value, so the rows have to stand in the order of
// the enumerators; swapping two rows would swap their meaning in files. The size comes from
// constraint_type_count: too many words do not compile, while too few leave empty views at the end
// without an error.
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

constexpr std::array<std::string_view, 4> relationship_type_keywords{"StartToStart", "StartToFinish",
                                                                     "FinishToStart", "FinishToFinish"};

constexpr std::array<std::string_view, 4> lag_calendar_keywords{"successor", "predecessor", "default",
                                                                "calendar_days"};
constexpr std::array<std::string_view, 3> filter_set_operator_keywords{"intersection", "union", "difference"};
constexpr std::array<std::string_view, 2> criticality_method_keywords{"total_float", "path_float"};
constexpr std::array<std::string_view, 6> date_order_keywords{"DMY", "MDY", "YMD", "YDM", "DM", "MD"};
constexpr std::array<std::string_view, 3> month_format_keywords{"decimal", "full", "abbrv"};
// Here the position is the stored number itself: 0 is "always", 1 is "rolled_up" and 2 is "never".
// No enum guards the order, so moving a row changes what a number already held by the model means.
// The same goes for the group headings and match-by tables.
constexpr std::array<std::string_view, 3> group_summary_cells_keywords{"always", "rolled_up", "never"};
constexpr std::array<std::string_view, 2> group_headings_keywords{"columns", "entire_diagram"};
constexpr std::array<std::string_view, 2> match_by_keywords{"UUID", "ID"};
constexpr std::array<std::string_view, 4> node_date_alignment_keywords{"Top", "Right", "Bottom", "Left"};

// The tables of settings the model keeps as plain numbers.
template <std::size_t N>
std::string_view number_keyword(const std::array<std::string_view, N>& table, std::int32_t value) {
  // A value outside the table gives an empty view instead of reading past the array: with three
  // rows, 2 gives the last word, while 3 and -1 give the empty view. That view has a null data(),
  // so test it for empty before using it as a C string.
  return value >= 0 && static_cast<std::size_t>(value) < N ? table[static_cast<std::size_t>(value)]
                                                           : std::string_view();
}

// The inverse of number_keyword over the same table. The comparison is exact, including case:
// "rolled_up" gives 1, "Rolled_Up" gives nothing.
template <std::size_t N>
std::optional<std::int32_t> number_of_keyword(const std::array<std::string_view, N>& table, std::string_view text) {
  for (std::size_t i = 0; i < N; ++i) {
    if (table[i] == text) {
      return static_cast<std::int32_t>(i);
    }
  }
  return std::nullopt;
}

} // namespace

std::string_view constraint_type_keyword(ConstraintType type) { return enum_table_text(constraint_keywords, type); }

std::optional<RelationshipType> relationship_type_from_keyword(std::string_view text) {
  // Compared inline: a large file asks it for each of its links, and the
  // words share their lengths.
  return enum_table_find<RelationshipType>(relationship_type_keywords, [text](std::string_view row) {
    // The lengths must be compared first, because same_bytes is told to look at text.size() bytes
    // and a longer text would take it past the end of the row. The length alone does not decide:
    // "StartToFinish" and "FinishToStart" both have 13 letters.
    return row.size() == text.size() && same_bytes(row.data(), text.data(), text.size());
  });
}

std::string_view relationship_type_keyword(RelationshipType type) {
  return enum_table_text(relationship_type_keywords, type);
}

std::string_view percent_complete_field_name(CostToDateCalculation kind) {
  return enum_table_text(percent_complete_field_names, kind);
}

std::string_view remaining_duration_link_keyword(RemainingDurationLink link) {
  return enum_table_text(remaining_duration_link_keywords, link);
}

// Unlike the other readers here, this one cannot report an unknown word: a missing, misspelt or
// new constraint becomes AsSoonAsPossible, and the caller cannot tell it from a file that really
// says so.
ConstraintType constraint_type_from_text(std::string_view text) {
  return enum_table_value<ConstraintType>(constraint_keywords, text).value_or(ConstraintType::AsSoonAsPossible);
}

// Not a sibling of the field-name reader that follows, despite the similar name: this one yields a
// ResourceStatusing and takes its words from resource_statusing_from_token, not from a table in
// this file.
std::optional<ResourceStatusing> percent_complete_kind_from_text(std::string_view text) {
  return resource_statusing_from_token(text);
}

std::optional<CostToDateCalculation> percent_complete_kind_from_field_name(std::string_view text) {
  return enum_table_value<CostToDateCalculation>(percent_complete_field_names, text);
}

std::optional<RemainingDurationLink> remaining_duration_link_from_text(std::string_view text) {
  return enum_table_value<RemainingDurationLink>(remaining_duration_link_keywords, text);
}

std::optional<Graph::CurvesShown> curves_shown_from_text(std::string_view text) {
  return enum_table_value<Graph::CurvesShown>(curves_shown_keywords, text);
}

std::optional<Graph::HistogramsStyle> histograms_style_from_text(std::string_view text) {
  return enum_table_value<Graph::HistogramsStyle>(histograms_style_keywords, text);
}

std::string_view curves_shown_keyword(Graph::CurvesShown shown) { return enum_table_text(curves_shown_keywords, shown); }

std::string_view histograms_style_keyword(Graph::HistogramsStyle style) {
  return enum_table_text(histograms_style_keywords, style);
}

// The case of the text is ignored, so "Successor" and "SUCCESSOR" both find the first row. Writing
// goes through lag_calendar_keyword and gives the lower-case form, so a file's own capitals are
// not kept.
std::optional<LagCalendar> lag_calendar_from_text(std::string_view text) {
  return enum_table_find<LagCalendar>(lag_calendar_keywords,
                                      [text](std::string_view keyword) { return boost::algorithm::iequals(keyword, text); });
}

std::string_view lag_calendar_keyword(LagCalendar calendar) { return enum_table_text(lag_calendar_keywords, calendar); }

std::optional<FilterSetOperator> filter_set_operator_from_keyword(std::string_view text) {
  return enum_table_value<FilterSetOperator>(filter_set_operator_keywords, text);
}

std::string_view filter_set_operator_keyword(FilterSetOperator op) {
  return enum_table_text(filter_set_operator_keywords, op);
}

std::string_view criticality_method_keyword(CriticalityMethod method) {
  return enum_table_text(criticality_method_keywords, method);
}

std::optional<DateFormat::Order> date_order_from_keyword(std::string_view text) {
  return enum_table_value<DateFormat::Order>(date_order_keywords, text);
}

std::string_view date_order_keyword(DateFormat::Order order) { return enum_table_text(date_order_keywords, order); }

std::optional<DateFormat::MonthFormat> month_format_from_keyword(std::string_view text) {
  return enum_table_value<DateFormat::MonthFormat>(month_format_keywords, text);
}

std::string_view month_format_keyword(DateFormat::MonthFormat format) {
  return enum_table_text(month_format_keywords, format);
}

std::optional<std::int32_t> group_summary_cells_from_keyword(std::string_view text) {
  return number_of_keyword(group_summary_cells_keywords, text);
}

// An empty result means that the number has no word, so a caller has to check for it before
// writing the setting.
std::string_view group_summary_cells_keyword(std::int32_t value) {
  return number_keyword(group_summary_cells_keywords, value);
}

std::optional<std::int32_t> group_headings_from_keyword(std::string_view text) {
  return number_of_keyword(group_headings_keywords, text);
}

std::string_view group_headings_keyword(std::int32_t value) { return number_keyword(group_headings_keywords, value); }

// Gives "UUID" for 0, "ID" for 1 and an empty view for other numbers.
std::string_view match_by_keyword(std::int32_t value) { return number_keyword(match_by_keywords, value); }

std::optional<NodeDateAlignment> node_date_alignment_from_keyword(std::string_view text) {
  return enum_table_value<NodeDateAlignment>(node_date_alignment_keywords, text);
}

std::string_view node_date_alignment_keyword(NodeDateAlignment alignment) {
  return enum_table_text(node_date_alignment_keywords, alignment);
}

std::optional<ContainerReduceOperator> container_reduce_operator_from_keyword(std::string_view text) {
  return enum_table_value<ContainerReduceOperator>(container_reduce_keywords, text);
}

std::string_view container_reduce_operator_keyword(ContainerReduceOperator op) {
  return enum_table_text(container_reduce_keywords, op);
}

} // namespace tvx
