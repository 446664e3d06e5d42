/*
 * Reads a layout's display options for activity codes: whether a code is shown, its colours and
 * its font. An option is first resolved to a code UUID and skipped if that fails; the others are
 * gathered in a local list and handed over in one call. Current and legacy element names are both
 * accepted.
 */
#include "tvx/convert/project_file/code_grouping_reader.hpp"

#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/font_element.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/core/values/color.hpp"

#include <boost/algorithm/string/predicate.hpp>

#include <tinyxml2.h>

#include <algorithm>

namespace tvx {
namespace {

using colors::black;

// The next sibling named "code_option", else "option".
const tinyxml2::XMLElement* next_option(const tinyxml2::XMLElement& option) {
  const tinyxml2::XMLElement* next = option.NextSiblingElement(tqd::code_option);
  return next ? next : option.NextSiblingElement(tqd::option);
}

// A written UUID wins over the code's name, and the storepoint is asked only about the name. An
// unreadable UUID gives the nil UUID rather than none, so that option is still read.
std::optional<boost::uuids::uuid> code_of(const tinyxml2::XMLElement& option, const Storepoint* storepoint) {
  if (const auto uuid = attribute_text(option, tqd::code_uuid)) {
    return uuid_from_string(*uuid).value_or(boost::uuids::uuid{});
  }
  const auto name = attribute_text(option, tqd::code);
  const ActivityCode* code = name && storepoint ? storepoint->getActivityCodeByName(*name) : nullptr;
  if (!code) {
    return std::nullopt;
  }
  return code->uuid();
}

} // namespace

void load_layout_code_grouping(CodeOptions& options, const tinyxml2::XMLElement& element,
                               const Storepoint* storepoint) {
  const tinyxml2::XMLElement* list = child_or_legacy(element, tqd::code_options, tqd::codeoptions);
  // Without a list the options stay untouched, whereas a list without usable entries still reaches
  // setOptions, as an empty vector.
  if (!list) {
    return;
  }
  std::vector<CodeOption> read;
  for (const tinyxml2::XMLElement* option = child_or_legacy(*list, tqd::code_option, tqd::option); option;
       option = next_option(*option)) {
    const std::optional<boost::uuids::uuid> code = code_of(*option, storepoint);
    if (!code) {
      continue;
    }
    CodeOption entry;
    entry.code = *code;
    const auto shown = attribute_text(*option, tqd::shown);
    entry.shown = shown && boost::algorithm::iequals(*shown, "true");
    const auto color = attribute_text(*option, tqd::color);
    entry.color = color ? color_from_str(*color).value_or(black) : black;
    entry.font_color = color_from_str(attribute_or_legacy(*option, tqd::font_color, tqd::fontcolor).value_or(""))
                           .value_or(black);
    entry.font =
        option->Attribute(tqd::font) ? deserializeAttributeFont(*option, tqd::font) : deserializeChildFont(*option);
    // The first option for a code wins. Options with unreadable UUIDs all carry the nil UUID, so
    // only the first of them stays.
    if (std::any_of(read.begin(), read.end(), [&](const CodeOption& other) { return other.code == entry.code; })) {
      TVX_LOG_INFO("Attempting to add code option for {} which already exists", cached_uuid_to_string(entry.code));
      TVX_LOG_ERROR("Attempting to add code option which already exists");
      continue;
    }
    read.push_back(std::move(entry));
  }
  options.setOptions(std::move(read));
}

} // namespace tvx
