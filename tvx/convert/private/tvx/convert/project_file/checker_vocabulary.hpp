#pragma once

#include "tvx/core/checker/cpm_checker_parameters.hpp"
#include "tvx/core/checker/cpm_checker_results.hpp"
#include "tvx/core/checker/explanation_type.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace tvx {

// The names under which project files keep the schedule checker's data, with
// the older spellings that readers also accept.

// Per storepoint: an element holding one element per explanation (written
// only when there is one), with the attributes "type" (the type's word),
// "id" (the activity's ID, not its UUID) and "text".
inline constexpr std::string_view checker_explanations_element = "cpm_checker_explanations";
inline constexpr std::string_view checker_explanations_element_older = "explainations";
inline constexpr std::string_view checker_explanation_element = "explanation";
inline constexpr std::string_view checker_explanation_element_older = "explaination";
inline constexpr std::string_view checker_explanation_type_attribute = "type";
inline constexpr std::string_view checker_explanation_id_attribute = "id";
inline constexpr std::string_view checker_explanation_text_attribute = "text";

// The order in which the explanation maps are written.
inline constexpr std::array<ExplanationType, 7> checker_file_explanation_order{
    ExplanationType::ExcessiveDuration,   ExplanationType::ExcessiveLag,        ExplanationType::ExcessiveTotalFloat,
    ExplanationType::ExcessiveFreeFloat,  ExplanationType::NonExemptConstraint, ExplanationType::OpenStart,
    ExplanationType::OpenFinish,
};

// Per project: an element under the root with the thresholds and the last
// results (which hold the thresholds of their run in their own child).
inline constexpr std::string_view checker_element = "cpm_checker";
inline constexpr std::string_view checker_parameters_element = "parameters";
inline constexpr std::string_view checker_parameters_element_older = "cpmparams";
inline constexpr std::string_view checker_results_element = "results";
inline constexpr std::string_view checker_results_element_older = "cpmresults";
inline constexpr std::string_view checker_results_date_attribute = "date";
inline constexpr std::string_view checker_results_date_attribute_older = "dateran";
// "true" means passed, any other text not passed; when absent the verdict is
// checker_all_passed.
inline constexpr std::string_view checker_results_passed_attribute = "checkerPassed";

// One threshold: its attribute (a decimal integer in the signed 32-bit
// range), its older attribute and its member.
struct CheckerParameterAttribute {
  std::string_view name;
  std::string_view older;
  std::int64_t CPMCheckerParameters::*member;
};

inline constexpr std::array<CheckerParameterAttribute, 9> checker_parameter_attributes{{
    {"open_starts", "openstart", &CPMCheckerParameters::open_starts},
    {"open_finishes", "openfin", &CPMCheckerParameters::open_finishes},
    {"excess_duration", "excessdur", &CPMCheckerParameters::excess_duration},
    {"excess_lag", "excesslag", &CPMCheckerParameters::excess_lag},
    {"excess_free_float", "excessfloat", &CPMCheckerParameters::excess_free_float},
    {"excess_total_float", "excesstotalfloat", &CPMCheckerParameters::excess_total_float},
    {"constraints", "constraints", &CPMCheckerParameters::constraints},
    {"minimum_percent_critical", "perclow", &CPMCheckerParameters::minimum_percent_critical},
    {"maximum_percent_critical", "perchigh", &CPMCheckerParameters::maximum_percent_critical},
}};

// One rule's result: its attribute (the result's text), its older attribute
// and its member.
struct CheckerResultAttribute {
  std::string_view name;
  std::string_view older;
  CheckResult CPMCheckerResults::*member;
};

inline constexpr std::array<CheckerResultAttribute, 8> checker_result_attributes{{
    {"open_starts", "openstart", &CPMCheckerResults::open_starts},
    {"open_finishes", "openfinish", &CPMCheckerResults::open_finishes},
    {"excess_duration", "duration", &CPMCheckerResults::excess_duration},
    {"excess_lag", "lag", &CPMCheckerResults::excess_lag},
    {"excess_free_float", "freefloat", &CPMCheckerResults::excess_free_float},
    {"excess_total_float", "totalfloat", &CPMCheckerResults::excess_total_float},
    {"constraints", "constraints", &CPMCheckerResults::constraints},
    {"percent_critical", "percentcritical", &CPMCheckerResults::percent_critical},
}};

// Whether every one of the eight results is Passed or Explained.
bool checker_all_passed(const CPMCheckerResults& results);

} // namespace tvx
