/*
 * Reads the filter section of a project file and hands the result to the project. The file version
 * decides between the current form, read one element at a time with failures skipped, and the
 * older form, where each element goes through a legacy filter and a conversion. In the current
 * form a failed filter passes its reason back as text, so that the loop can log it, count it and
 * carry on with the next one.
 */
#include "tvx/convert/project_file/filters_reader.hpp"

#include "tvx/convert/project_file/criteria_reader.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/legacy_filter_conversion.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/filter/criteria.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <tinyxml2.h>

#include <array>
#include <string>
#include <string_view>

namespace tvx {
namespace {

// The criteria element of a filter: a container when there is one, else
// the first element of another criteria kind. The writer puts any root
// node directly under the filter.
const tinyxml2::XMLElement* criteria_element_of(const tinyxml2::XMLElement& filter) {
  // A container wins wherever it stands: with a unary criteria first and a container second, the
  // container is returned.
  if (const tinyxml2::XMLElement* container = filter.FirstChildElement(tqd::container_criteria)) {
    return container;
  }
  static constexpr std::array<std::string_view, 5> other_kinds{
      "unary_criteria", "binary_criteria", "binary_ranged_criteria", "not_criteria", "expression_criteria"};
  // Without a container, document order decides, not the order of the names in the array.
  for (const tinyxml2::XMLElement* child = filter.FirstChildElement(); child; child = child->NextSiblingElement()) {
    for (const std::string_view kind : other_kinds) {
      if (kind == child->Name()) {
        return child;
      }
    }
  }
  return nullptr;
}

// The filter, or none with the reason in `why`.
std::optional<Filter> read_filter(const tinyxml2::XMLElement& element, std::string& why) {
  const auto name = attribute_text(element, tqd::name);
  if (!name) {
    TVX_LOG_ERROR("Could not retrieve filter name");
    why = "it has no name";
    return std::nullopt;
  }
  const auto uuid_text = attribute_text(element, tqd::uuid);
  if (!uuid_text) {
    TVX_LOG_ERROR("Could not retrieve filter uuid");
    why = "it has no uuid";
    return std::nullopt;
  }
  const std::optional<boost::uuids::uuid> uuid = uuid_from_string(*uuid_text);
  if (!uuid || uuid->is_nil()) {
    TVX_LOG_ERROR("Could not retrieve non-nil filter uuid");
    why = "its uuid is no uuid other than the nil one";
    return std::nullopt;
  }
  Filter filter{std::string(*name), *uuid};
  const tinyxml2::XMLElement* criteria_element = criteria_element_of(element);
  // A filter without criteria is kept and does not count as left out. Only criteria that are
  // present but cannot be loaded cost the filter.
  if (!criteria_element) {
    TVX_LOG_WARN("Filter {}:{} has no criteria", *name, *uuid_text);
    return filter;
  }
  std::unique_ptr<Criteria> criteria = load_criteria(*criteria_element, why);
  if (!criteria) {
    TVX_LOG_INFO("Could not create criteria while loading filter {}:{}", *name, *uuid_text);
    TVX_LOG_ERROR("Could not create criteria while loading filter");
    return std::nullopt;
  }
  filter.setCriteria(std::move(criteria));
  return filter;
}

// Older filters: "filter" elements, or "activityfilter" where there is no
// "filter" sibling further on, each converted against the storepoint
// current at that moment.
std::vector<Filter> load_legacy_filters(const tinyxml2::XMLElement& section, const Project& project) {
  // A later "filter" is preferred even when an "activityfilter" stands nearer. With the siblings
  // filter A, activityfilter B, filter C, activityfilter D, the walk goes A, C, D.
  const auto next = [](const tinyxml2::XMLElement* element) {
    const tinyxml2::XMLElement* filter = element->NextSiblingElement(tqd::filter);
    return filter ? filter : element->NextSiblingElement(tqd::activityfilter);
  };
  const tinyxml2::XMLElement* element = section.FirstChildElement(tqd::filter);
  if (!element) {
    element = section.FirstChildElement(tqd::activityfilter);
  }
  std::vector<Filter> filters;
  for (; element; element = next(element)) {
    legacy::ActivityFilter legacy;
    legacy.deserialize(*element);
    filters.push_back(convert_legacy_filter(legacy, project.currentStorepoint()));
  }
  return filters;
}

} // namespace

// The count goes to `dropped` even when it is zero; a null pointer means that the caller does not
// want it. The filters that could be read keep their document order.
std::vector<Filter> load_filters(const tinyxml2::XMLElement& element, std::size_t* dropped) {
  std::vector<Filter> filters;
  std::size_t left_out = 0;
  for (const tinyxml2::XMLElement* child = element.FirstChildElement(tqd::filter); child;
       child = child->NextSiblingElement(tqd::filter)) {
    std::string why;
    if (std::optional<Filter> filter = read_filter(*child, why)) {
      filters.push_back(std::move(*filter));
      continue;
    }
    ++left_out;
    TVX_LOG_WARN("The filter \"{}\" is left out: {}", attribute_text(*child, tqd::name).value_or(""), why);
  }
  if (left_out != 0) {
    // Three filters read and one left out are logged as 1 of 4.
    TVX_LOG_WARN("{} of {} filters were left out", left_out, filters.size() + left_out);
  }
  if (dropped != nullptr) {
    *dropped = left_out;
  }
  return filters;
}

// The project's filters are replaced in every case, so a file without a filter section leaves the
// project with an empty list. Only the current form can make the result false, since the legacy
// path does not touch `dropped`.
bool load_activity_filters(const tinyxml2::XMLElement& root, FileFormatVersion version, Project& project) {
  std::vector<Filter> filters;
  std::size_t dropped = 0;
  if (const tinyxml2::XMLElement* section = root.FirstChildElement(tqd::filters)) {
    if (version >= FileFormatVersion{5, 1}) {
      filters = load_filters(*section, &dropped);
    } else {
      filters = load_legacy_filters(*section, project);
    }
  }
  project.replaceFilters(filters);
  // The load tells that not everything was read.
  return dropped == 0;
}

} // namespace tvx
