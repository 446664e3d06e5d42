#pragma once

// The filters of files before 5.1: flat lists of criteria naming an
// activity field by its old display name, a comparison in words and one or
// two literal values; and the filters an older layout applied one after the
// other. They are read and converted, never evaluated or written.

#include "tvx/convert/project_file/legacy_criteria_values.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tinyxml2 {
class XMLElement;
} // namespace tinyxml2

namespace tvx::legacy {

enum class CriteriaComparison : std::int32_t {
  Contains = 0,
  DoesNotContain = 1,
  IsEqualTo = 2,
  IsNotEqualTo = 3,
  WithinRange = 4,
  NotWithinRange = 5,
  GreaterThan = 6,
  LessThan = 7,
  LessThanOrEqualTo = 8,
  GreaterThanOrEqualTo = 9,
  LaterThan = 10,
  EarlierThan = 11,
};

// "Contains" ... "Earlier Than", exactly; one final line feed is allowed.
// Throws attribute_conversion_error for any other text.
CriteriaComparison comparison_from_text(std::string_view text);

using CriteriaValue = LegacyCriteriaValue;

struct Criteria {
  Criteria(std::string field_, CriteriaComparison equality_, CriteriaValue value1_,
           std::optional<CriteriaValue> value2_ = std::nullopt)
      : field(std::move(field_)), equality(equality_), value1(std::move(value1_)), value2(std::move(value2_)) {}

  // A field name of the older vocabulary, or the name of an activity code.
  std::string field;
  CriteriaComparison equality;
  CriteriaValue value1;
  // Only for range comparisons.
  std::optional<CriteriaValue> value2;
};

struct ActivityFilter {
  std::string name;
  std::vector<Criteria> criteria;
  bool matchesAll = true;

  // Replaces the filter by a "filter" or "activityfilter" element: "name",
  // "matches_all" (older "matchesall"; "true" in any letter case, the
  // default), and its "criteria" children of the types "String", "Number",
  // "DateTime", "ActivityCode" and "Calendar" (others are passed over). A
  // criterion without "equality" is left out (logged); an unknown comparison
  // or a number that does not read throws attribute_conversion_error.
  // Missing texts read as empty.
  bool deserialize(const tinyxml2::XMLElement& element);
};

// The readers of one "criteria" element by its type.
Criteria deserialize_string_criteria(const tinyxml2::XMLElement& element);
Criteria deserialize_number_criteria(const tinyxml2::XMLElement& element);
Criteria deserialize_datetime_criteria(const tinyxml2::XMLElement& element);
Criteria deserialize_activity_code_criteria(const tinyxml2::XMLElement& element);
Criteria deserialize_calendar_criteria(const tinyxml2::XMLElement& element);

enum class AppliedFilterAction : std::int32_t { Include = 1, Exclude = 2, Invert = 4 };
enum class AppliedFiltersDisplay : std::int32_t { Show = 1, Hide = 2, Highlight = 4, Select = 8 };

struct AppliedFilter {
  ActivityFilter filter;
  // Every activity given to the list (true), or only those the entries
  // before it left.
  bool sampleAll = true;
  AppliedFilterAction action = AppliedFilterAction::Include;
};

struct AppliedFilters {
  std::vector<AppliedFilter> entries;
  AppliedFiltersDisplay display = AppliedFiltersDisplay::Show;

  // Appends the "applied_filter" (older "appliedfilter") entries of an
  // "applied_filters" element and takes its "settings"; an entry without a
  // filter child is left out (logged).
  bool deserialize(const tinyxml2::XMLElement& element);
};

} // namespace tvx::legacy
