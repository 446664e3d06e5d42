/*
 * Reads filters saved in the older XML form. AppliedFilters walks its entries and lets an
 * ActivityFilter read each nested filter, which picks a reader for every criterion by its type
 * text. Newer element and attribute names are tried before the older spellings. Bad numbers and
 * comparisons throw and so end the whole read, while a criterion without a comparison or an entry
 * without a filter is logged and skipped.
 */
#include "tvx/convert/project_file/legacy_filter.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/legacy_date_text.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/utilities/enum_table.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/algorithm/string/predicate.hpp>
#include <tinyxml2.h>

#include <array>
#include <charconv>

namespace tvx::legacy {
namespace {

// A text is tied to its CriteriaComparison value by position alone, so this order has to follow
// the enum.
constexpr std::array<std::string_view, 12> comparison_texts{
    "Contains",     "Does Not Contain", "Is Equal To",           "Is Not Equal To",
    "Within Range", "Not Within Range", "Greater Than",          "Less Than",
    "Less Than Or Equal To", "Greater Than Or Equal To", "Later Than", "Earlier Than"};

std::string text_of(const tinyxml2::XMLElement& element, const char* name) {
  return std::string(attribute_text(element, name).value_or(""));
}

// A number as a classic-locale stream reads a whole text: optional sign,
// digits, fraction, exponent; NaN and infinities in any letter case.
double number_or_throw(std::string_view text) {
  std::string_view digits = text;
  // from_chars accepts no leading plus, so one is removed: "+5" reads as 5. A second sign keeps
  // the plus in place, so "+-5" is still rejected.
  if (digits.size() > 1 && digits.front() == '+' && digits[1] != '+' && digits[1] != '-') {
    digits.remove_prefix(1);
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The end test refuses partly read texts such as "12abc", for which from_chars itself reports
  // success.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    throw attribute_conversion_error("Bad number in older filter: \"" + std::string(text) + "\"");
  }
  return value;
}

boost::posix_time::ptime date_time_or_not_a_date(std::string_view text) {
  // A default ptime is not_a_date_time, so an unreadable date doesn't throw as an unreadable
  // number does.
  return date_time_from_text(text).value_or(boost::posix_time::ptime());
}

template <class Read>
Criteria two_value_criteria(const tinyxml2::XMLElement& element, Read read) {
  std::string field = text_of(element, tqd::field);
  const CriteriaComparison equality = comparison_from_text(text_of(element, tqd::equality));
  // A missing first value is read as empty text: a string criterion accepts it, a number criterion
  // throws.
  CriteriaValue value1 = read(text_of(element, tqd::value1));
  // Stays empty unless the attribute exists, which keeps a criterion with one value distinct from
  // one whose second value is empty.
  std::optional<CriteriaValue> value2;
  if (const auto text = attribute_text(element, tqd::value2)) {
    value2 = read(*text);
  }
  return Criteria(std::move(field), equality, std::move(value1), std::move(value2));
}

// For criteria that hold one text and no second value; the caller says which attribute carries it.
Criteria one_text_criteria(const tinyxml2::XMLElement& element, const char* value_attribute) {
  std::string field = text_of(element, tqd::field);
  const CriteriaComparison equality = comparison_from_text(text_of(element, tqd::equality));
  return Criteria(std::move(field), equality, CriteriaValue(text_of(element, value_attribute)));
}

struct CriteriaType {
  std::string_view name;
  Criteria (*read)(const tinyxml2::XMLElement&);
};

// The names are compared exactly, including case. A new criterion type needs a row here as well as
// its reader.
constexpr std::array<CriteriaType, 5> criteria_types{{
    {"String", deserialize_string_criteria},
    {"Number", deserialize_number_criteria},
    {"DateTime", deserialize_datetime_criteria},
    {"ActivityCode", deserialize_activity_code_criteria},
    {"Calendar", deserialize_calendar_criteria},
}};

// The older name is tried only when the parent has no child with the newer one.
const tinyxml2::XMLElement* first_of(const tinyxml2::XMLElement& parent, const char* name, const char* older) {
  const tinyxml2::XMLElement* child = parent.FirstChildElement(name);
  return child ? child : parent.FirstChildElement(older);
}

const tinyxml2::XMLElement* next_of(const tinyxml2::XMLElement& element, const char* name, const char* older) {
  const tinyxml2::XMLElement* next = element.NextSiblingElement(name);
  return next ? next : element.NextSiblingElement(older);
}

} // namespace

CriteriaComparison comparison_from_text(std::string_view text) {
  // Drops a single trailing newline, so "Contains\n" still matches the table.
  if (text.ends_with('\n')) {
    text.remove_suffix(1);
  }
  const auto comparison =
      enum_table_value<CriteriaComparison>(comparison_texts, text);
  if (!comparison) {
    throw attribute_conversion_error("Bad comparison in older filter: \"" + std::string(text) + "\"");
  }
  return *comparison;
}

Criteria deserialize_string_criteria(const tinyxml2::XMLElement& element) {
  return two_value_criteria(element, [](std::string_view text) { return CriteriaValue(std::string(text)); });
}

Criteria deserialize_number_criteria(const tinyxml2::XMLElement& element) {
  return two_value_criteria(element, [](std::string_view text) { return CriteriaValue(number_or_throw(text)); });
}

Criteria deserialize_datetime_criteria(const tinyxml2::XMLElement& element) {
  return two_value_criteria(element,
                            [](std::string_view text) { return CriteriaValue(date_time_or_not_a_date(text)); });
}

Criteria deserialize_activity_code_criteria(const tinyxml2::XMLElement& element) {
  return one_text_criteria(element, tqd::value);
}

Criteria deserialize_calendar_criteria(const tinyxml2::XMLElement& element) {
  return one_text_criteria(element, tqd::calendar);
}

bool ActivityFilter::deserialize(const tinyxml2::XMLElement& element) {
  name = text_of(element, tqd::name);
  // A missing attribute means that all criteria must match. Letter case is ignored, so "True"
  // counts, and any other text gives false.
  matchesAll = boost::algorithm::iequals(
      attribute_or_legacy(element, tqd::matches_all, tqd::matchesall).value_or("true"), "true");
  // Lets the same object be read again without keeping its earlier criteria.
  criteria.clear();
  for (const tinyxml2::XMLElement* child = element.FirstChildElement(tqd::criteria); child;
       child = child->NextSiblingElement(tqd::criteria)) {
    const std::string type = text_of(*child, tqd::type);
    for (const CriteriaType& kind : criteria_types) {
      if (kind.name != type) {
        continue;
      }
      // Tested before the reader runs, because a missing comparison would reach
      // comparison_from_text as empty text and throw, losing the whole filter instead of one
      // criterion.
      if (!child->Attribute(tqd::equality)) {
        TVX_LOG_WARN("Criterion without comparison left out of older filter '{}'", name);
        break;
      }
      criteria.push_back(kind.read(*child));
      break;
    }
  }
  return true;
}

bool AppliedFilters::deserialize(const tinyxml2::XMLElement& element) {
  for (const tinyxml2::XMLElement* child = first_of(element, tqd::applied_filter, tqd::appliedfilter); child;
       child = next_of(*child, tqd::applied_filter, tqd::appliedfilter)) {
    const tinyxml2::XMLElement* filter_element = first_of(*child, tqd::filter, tqd::activityfilter);
    if (!filter_element) {
      TVX_LOG_WARN("Applied filter without filter left out");
      continue;
    }
    AppliedFilter entry;
    // An absent attribute counts as "all"; this comparison, unlike the one for matchesAll, is
    // case-sensitive.
    entry.sampleAll = attribute_or_legacy(*child, tqd::sample_set, tqd::sampleset).value_or("all") == "all";
    const std::string ifs = text_of(*child, tqd::ifs);
    // Invert is the fallback, so it also covers a missing attribute and any unknown text.
    entry.action = ifs == "include"   ? AppliedFilterAction::Include
                   : ifs == "exclude" ? AppliedFilterAction::Exclude
                                      : AppliedFilterAction::Invert;
    entry.filter.deserialize(*filter_element);
    entries.push_back(std::move(entry));
  }
  static constexpr std::array<std::pair<std::string_view, AppliedFiltersDisplay>, 4> displays{{
      {"show", AppliedFiltersDisplay::Show},
      {"hide", AppliedFiltersDisplay::Hide},
      {"highlight", AppliedFiltersDisplay::Highlight},
      {"select", AppliedFiltersDisplay::Select},
  }};
  // A missing or unknown setting leaves display at the value it had before the call.
  if (const auto settings = attribute_text(element, tqd::settings)) {
    for (const auto& [text, mode] : displays) {
      if (*settings == text) {
        display = mode;
        break;
      }
    }
  }
  return true;
}

} // namespace tvx::legacy
