/*
 * Fills a Timescaling from the attributes and child elements of one layout element. Relationship
 * flags, critical display, tiers and sightlines are read first; then the file version decides
 * whether the bars come from a bar list with loose items or from legacy bar groups. The
 * Timescaling passed in supplies the defaults: a missing relationship flag, timescale element or
 * critical colour leaves its settings as they were. The code that colours the bars works
 * differently and is cleared when its attribute is missing.
 */
#include "tvx/convert/project_file/timescaling_reader.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/bars_reader.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/font_element.hpp"
#include "tvx/convert/project_file/layout_text_tests.hpp"
#include "tvx/convert/project_file/legacy_bar_groups_reader.hpp"
#include "tvx/convert/project_file/loose_items_reader.hpp"
#include "tvx/convert/project_file/sightlines_reader.hpp"
#include "tvx/convert/project_file/timescaling_keywords.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/time/base_unit_words.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <tinyxml2.h>

namespace tvx {
namespace {

// Files of version 5.1 itself already take the bar list path; 5.0 still goes through the legacy
// bar groups.
constexpr FileFormatVersion first_bar_list_version{5, 1};
constexpr int tier_count = 3;

using colors::black;
using colors::white;

// A missing attribute reads as empty text and therefore as false, so callers that want to keep an
// old value must test for the attribute first.
bool is_true_ignoring_case(const tinyxml2::XMLElement& element, const char* name) {
  return is_keyword_ignoring_case(attribute_or_empty(element, name), "true");
}

void load_relationship_flags(Timescaling& timescaling, const tinyxml2::XMLElement& element) {
  const std::pair<const char*, bool Timescaling::*> flags[] = {
      {"show_relationships", &Timescaling::show_relationships},
      {"show_nondriving_relationships", &Timescaling::show_nondriving_relationships},
      {"show_retained_logic_relationships", &Timescaling::show_retained_logic_relationships},
  };
  for (const auto& [name, flag] : flags) {
    // An absent flag keeps its current value; it is not turned off.
    if (const char* text = element.Attribute(name)) {
      timescaling.*flag = is_true_attribute(text, name);
    }
  }
}

// The critical colour attribute is the gate for the whole group: without it none of the settings
// below change, even if their own attributes are present. Its value is not used here.
void load_critical_display(Timescaling& timescaling, const tinyxml2::XMLElement& element) {
  if (!element.Attribute(tqd::critical_color)) {
    return;
  }
  timescaling.critical_tasks = is_true_ignoring_case(element, tqd::critical_tasks);
  timescaling.critical_milestones = is_true_ignoring_case(element, tqd::critical_milestones);
  // Unlike the task and milestone flags above, which become false when their attribute is missing,
  // the bars and outlines keep their old value in that case.
  if (element.Attribute(tqd::critical_bars)) {
    timescaling.critical_bars = is_true_ignoring_case(element, tqd::critical_bars) ? 1 : 0;
  }
  if (const char* text = element.Attribute(tqd::critical_bar_outlines)) {
    if (auto outlines = critical_bar_outlines_from_keyword(text)) {
      timescaling.critical_bar_outlines = *outlines;
    } else {
      // An unknown word does not stop the load; it is logged and treated as no outlines.
      TVX_LOG_ERROR("Unknown critical_bar_outlines value");
      timescaling.critical_bar_outlines = Timescaling::CriticalBarOutlines::No;
    }
  }
  timescaling.critical_relationships = is_true_ignoring_case(element, tqd::critical_relationships);
}

Color legacy_color(const tinyxml2::XMLElement& element, const char* current, const char* legacy, Color fallback) {
  const std::optional<std::string_view> text = attribute_or_legacy(element, current, legacy);
  // A missing attribute and a text that is no colour both end in the fallback.
  return (text ? color_from_str(*text) : std::nullopt).value_or(fallback);
}

Tier load_tier(const tinyxml2::XMLElement& element) {
  Tier tier;
  // The font attribute wins; the child element is consulted when the attribute is absent.
  tier.font =
      element.Attribute(tqd::font) ? deserializeAttributeFont(element, tqd::font) : deserializeChildFont(element);
  tier.show = is_true_ignoring_case(element, tqd::show);
  tier.font_color = legacy_color(element, tqd::font_color, tqd::fontcolor, black);
  tier.background_color = legacy_color(element, tqd::background_color, tqd::backgroundcolor, white);
  const BaseUnit unit = base_unit_from_string(attribute_or_empty(element, tqd::unit)).value_or(BaseUnit::Days);
  // Any other type, a missing one included, gives a Gregorian scale. A missing or unknown unit has
  // already become days.
  if (attribute_or_empty(element, tqd::type) == "ordinal") {
    OrdinalScale scale;
    scale.unit = unit;
    scale.epoch = attribute_or_empty(element, tqd::epoch) == "project_finish" ? 1 : 0;
    scale.time_arrow = attribute_or_empty(element, tqd::time_arrow) == "backward" ? 1 : 0;
    tier.scale = scale;
  } else {
    tier.scale = GregorianScale{unit};
  }
  return tier;
}

// The first three tiers in document order; a tier of level 4 or more is
// skipped. Fewer than three leave the remaining tiers as they were.
void load_tiers(Timescaling& timescaling, const tinyxml2::XMLElement& element) {
  const tinyxml2::XMLElement* timescale = element.FirstChildElement(tqd::timescale);
  if (!timescale) {
    return;
  }
  // The tiers are edited in a copy and set at the end, so a level that makes int32_or_throw throw
  // leaves the Timescaling's tiers unchanged.
  Timescaling::Tiers tiers = timescaling.tiers();
  int collected = 0;
  for (const tinyxml2::XMLElement* child = timescale->FirstChildElement(tqd::tier); child && collected < tier_count;
       child = child->NextSiblingElement(tqd::tier)) {
    if (int32_or_throw(attribute_or_empty(*child, tqd::level)) >= 4) {
      continue;
    }
    // The slot follows the document order, not the level: levels 1, 4, 2 fill slots 0 and 1 with
    // the tiers of level 1 and 2.
    tiers[static_cast<std::size_t>(collected++)] = load_tier(*child);
  }
  timescaling.setTiers(tiers);
}

} // namespace

void load_layout_timescaling(Timescaling& timescaling, const Layout& layout,
                             const tinyxml2::XMLElement& layout_element, FileFormatVersion version,
                             TimescalingLayoutKind kind, std::span<const Comparison> comparisons, Project& project,
                             std::vector<std::unique_ptr<Filter>>* collected_filters) {
  load_relationship_flags(timescaling, layout_element);
  load_critical_display(timescaling, layout_element);
  load_tiers(timescaling, layout_element);
  load_timescaling_sightlines(timescaling, layout_element, version);
  if (version >= first_bar_list_version) {
    load_timescaling_bars(timescaling, layout, layout_element, version, project);
    load_timescaling_loose_items(timescaling, layout_element);
  } else {
    load_legacy_bar_groups(timescaling, layout_element, version, kind, comparisons, project, collected_filters);
  }
  if (const char* code = layout_element.Attribute(tqd::color_bars_by_code)) {
    // An unreadable code is stored as the nil UUID, so the setting still counts as present, in
    // contrast to the reset for a missing attribute.
    timescaling.color_bars_by_code = uuid_from_string(code).value_or(boost::uuids::nil_uuid());
  } else {
    timescaling.color_bars_by_code.reset();
  }
}

} // namespace tvx
