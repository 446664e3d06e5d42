/*
 * Fills the settings that the kinds of layout share, such as baseline, filters, page settings,
 * criticality and currency. load_layout_base is the entry point and uses the file version to
 * decide which parts are read. The layout must already have its storepoint, because the filter
 * readers are given layout.getStorepoint(). Some missing attributes leave the layout's value
 * alone, while others set a default. A number that int32_or_throw rejects ends the load by
 * exception, with the settings made before it still in place.
 */
#include "tvx/convert/project_file/layout_base_reader.hpp"

#include "tvx/convert/project_file/active_filters_reader.hpp"
#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/date_format_element.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/filters_reader.hpp"
#include "tvx/convert/project_file/page_settings_element.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/core/values/color.hpp"

#include <boost/algorithm/string/predicate.hpp>

#include <tinyxml2.h>

namespace tvx {
namespace {

// The switches of layouts count as set for "true" or "yes", exactly.
Storepoint* storepoint_of(const Project& project, std::optional<std::string_view> text) {
  // A missing text and an unparsable one are treated alike: both give null, as does a UUID that no
  // storepoint of the project has.
  const std::optional<boost::uuids::uuid> uuid = text ? uuid_from_string(*text) : std::nullopt;
  if (!uuid) {
    return nullptr;
  }
  for (const auto& storepoint : project.storepoints()) {
    if (storepoint->getUuid() == *uuid) {
      return storepoint.get();
    }
  }
  return nullptr;
}

void read_filters(Layout& layout, const tinyxml2::XMLElement& element, FileFormatVersion version,
                  const Project& project) {
  if (const tinyxml2::XMLElement* active = element.FirstChildElement(tqd::active_filters)) {
    layout.setActiveFilters(
        load_active_filters(*active, version, layout.getStorepoint(), project_filter_resolver(project)));
  }
  // Quick filters own copies of the filters written beside their actions.
  if (const tinyxml2::XMLElement* quick = element.FirstChildElement(tqd::quick_filters)) {
    // The list is a named local so that it outlives the loop below, in which the entries are
    // resolved against it and their filters dereferenced.
    const std::vector<Filter> filters = load_filters(*quick);
    for (const ActiveFilter& entry :
         load_active_filters(*quick, version, layout.getStorepoint(), filter_list_resolver(filters))) {
      layout.addQuickFilter(*entry.filter, entry.mode);
    }
  }
}

void read_criticality(Layout& layout, const tinyxml2::XMLElement& element) {
  // A method text that matches none of the names leaves the layout's method as it was; only a
  // missing attribute falls back to TotalFloat. Both path_float and longest_path map to PathFloat,
  // in any letter case.
  if (const auto method = attribute_text(element, tqd::criticality_method)) {
    if (boost::algorithm::iequals(*method, "total_float")) {
      layout.setCriticalityMethod(CriticalityMethod::TotalFloat);
    } else if (boost::algorithm::iequals(*method, "path_float") || boost::algorithm::iequals(*method, "longest_path")) {
      layout.setCriticalityMethod(CriticalityMethod::PathFloat);
    }
  } else {
    layout.setCriticalityMethod(CriticalityMethod::TotalFloat);
  }
  // A colour text that is no colour keeps the colour the layout had.
  if (const auto color = attribute_text(element, tqd::critical_color)) {
    layout.setCriticalColor(color_from_str(*color).value_or(layout.criticalColor()));
    if (const auto threshold = attribute_text(element, tqd::critical_threshold)) {
      layout.setCriticalThreshold(int32_or_throw(*threshold));
    }
  }
  // Has to follow the reading of the critical threshold, on which the default rests: with a
  // critical threshold of 10 and no near-critical attribute, the near-critical one becomes 15.
  const auto near = attribute_text(element, tqd::near_critical_threshold);
  layout.setNearCriticalThreshold(near ? int32_or_throw(*near) : layout.criticalThreshold() + 5);
  // Here a missing attribute keeps the layout's switch, unlike work_remaining, which is set on
  // every load.
  if (const auto enable = attribute_text(element, tqd::enable_near_critical)) {
    layout.setEnableNearCritical(is_not_false(*enable));
  }
  if (const auto blend = attribute_text(element, tqd::blend_between_critical)) {
    layout.setBlendBetweenCritical(is_not_false(*blend));
  }
  if (const auto color = attribute_text(element, tqd::near_critical_color)) {
    layout.setNearCriticalColor(color_from_str(*color).value_or(layout.nearCriticalColor()));
  }
}

// Attributes a currency element lacks keep the layout's values.
void read_currency(Layout& layout, const tinyxml2::XMLElement& element) {
  const tinyxml2::XMLElement* currency = child_or_legacy(element, tqd::currency, tqd::currencyoptions);
  if (!currency) {
    return;
  }
  // Works on a copy and stores it in one go at the end, so a digits or position text that throws
  // leaves the layout's currency untouched.
  CurrencyOptions options = layout.currency();
  if (const auto symbol = attribute_text(*currency, tqd::symbol)) {
    options.symbol = *symbol;
  }
  if (const auto digits = attribute_text(*currency, tqd::digits)) {
    options.digits = int32_or_throw(*digits);
  }
  if (const auto position = attribute_text(*currency, tqd::position)) {
    options.position = int32_or_throw(*position);
  }
  if (const auto thousands = attribute_text(*currency, tqd::thousands)) {
    options.thousands = *thousands;
  }
  if (const auto decimal = attribute_text(*currency, tqd::decimal)) {
    options.decimal = *decimal;
  }
  layout.setCurrency(std::move(options));
}

} // namespace

void load_layout_base(Layout& layout, const tinyxml2::XMLElement& element, FileFormatVersion version,
                      const Project& project) {
  layout.setWorkRemaining(is_yes(attribute_text(element, tqd::work_remaining)));
  // Files before 5.1 skip all three, so the layout keeps the baseline, critical switch and filters
  // it came with.
  if (version >= FileFormatVersion{5, 1}) {
    layout.setBaseline(storepoint_of(project, attribute_text(element, tqd::baseline)));
    layout.setShowOnlyCritical(is_yes(attribute_text(element, tqd::show_only_critical)));
    read_filters(layout, element, version, project);
  }
  if (const std::optional<DateFormat> format = read_date_format(element)) {
    layout.setDateFormat(*format);
  }
  if (version >= FileFormatVersion{0, 27}) {
    // Starts from default page settings, not from the layout's own, so the earlier ones are
    // replaced as a whole.
    PageSettings settings;
    deserialize_page_settings(settings, element);
    layout.setPageSettings(std::move(settings));
  }
  read_criticality(layout, element);
  read_currency(layout, element);
}

} // namespace tvx
