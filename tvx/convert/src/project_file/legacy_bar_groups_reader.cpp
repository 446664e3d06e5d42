/*
 * Fills a Timescaling with bars from a layout in an older format. For a Gantt layout, each stored
 * bar is read into a LegacyBarGroup, converted by legacy_bar_to_bar, and its candidate filter is
 * exchanged for one that the project holds. For a network layout, the stored bars are not read; a
 * predefined set is installed, and its filters go either to the caller's collection or to the
 * project. Both paths finish by handing over the complete list through setBars.
 */
#include "tvx/convert/project_file/legacy_bar_groups_reader.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/fill_pen_text.hpp"
#include "tvx/convert/project_file/font_element.hpp"
#include "tvx/convert/project_file/layout_text_tests.hpp"
#include "tvx/convert/project_file/legacy_bar_conversion.hpp"
#include "tvx/convert/project_file/legacy_bar_names.hpp"
#include "tvx/convert/project_file/legacy_default_bars.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/layout/bar_expression.hpp"
#include "tvx/core/layout/legacy_bar_vocabulary.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>
#include <tinyxml2.h>

#include <array>

namespace tvx {
namespace {

// Files from this version on store the fonts of bar texts.
constexpr FileFormatVersion first_text_font_version{0, 29};

using colors::black;

// The first child named `current`, else the first named `legacy`; the next
// sibling likewise.
const tinyxml2::XMLElement* first_of(const tinyxml2::XMLElement& parent, const char* current, const char* legacy) {
  const tinyxml2::XMLElement* child = parent.FirstChildElement(current);
  return child ? child : parent.FirstChildElement(legacy);
}
const tinyxml2::XMLElement* next_of(const tinyxml2::XMLElement& element, const char* current, const char* legacy) {
  // A later sibling with the current name wins over a nearer one with the legacy name, so the walk
  // follows document order when a parent keeps to one spelling.
  const tinyxml2::XMLElement* next = element.NextSiblingElement(current);
  return next ? next : element.NextSiblingElement(legacy);
}

// The index of a name here is the index into the group's texts, which legacy_bar_to_bar turns into
// a label position.
constexpr std::array<std::string_view, legacy_bar_text_slot_count> slot_names{
    "top left", "top center", "top right", "middle left", "middle right", "bottom left", "bottom center",
    "bottom right"};

struct OlderLabelWord {
  std::string_view word;
  std::string_view token;
};
// The words do not always map to the token that reads alike: "current_start" stands for "[Early
// Start]" and "current_finish" for "[Early Finish]".
constexpr std::array<OlderLabelWord, 17> older_label_words{{
    {"id", "[Id]"},
    {"description", "[Description]"},
    {"current_start", "[Early Start]"},
    {"late_start", "[Late Start]"},
    {"current_finish", "[Early Finish]"},
    {"late_finish", "[Late Finish]"},
    {"activity_type", "[Activity Type]"},
    {"budgeted_cost", "[Budgeted Cost]"},
    {"cost_to_date", "[Cost To Date]"},
    {"calendar", "[Calendar]"},
    {"cost_account", "[Cost Account]"},
    {"free_float", "[Free Float]"},
    {"total_float", "[Total Float]"},
    {"original_duration", "[Original Duration]"},
    {"remaining_duration", "[Remaining Duration]"},
    {"at_completion_percent_complete", "[At Completion Percent Complete]"},
    {"activity_storepoint", "[Storepoint]"},
}};

std::optional<ActivityExpression> compiled_bar_expression(std::string_view text) {
  return activity_expression_if_valid(bar_expression_from_string(text));
}

// An expression attribute settles the matter: it is compiled as it stands, then looked up among
// the older words, and the type attribute is not consulted even if both fail. "late_finish", if it
// does not compile itself, is compiled as "[Late Finish]".
std::optional<ActivityExpression> slot_expression(const tinyxml2::XMLElement& element) {
  if (const char* text = element.Attribute(tqd::expression)) {
    if (auto expression = compiled_bar_expression(text)) {
      return expression;
    }
    for (const OlderLabelWord& older : older_label_words) {
      if (older.word == text) {
        return compiled_bar_expression(older.token);
      }
    }
    return std::nullopt;
  }
  if (const char* type = element.Attribute(tqd::type)) {
    return legacy::bar_label_expression(type);
  }
  return std::nullopt;
}

void read_texts(LegacyBarGroup& group, const tinyxml2::XMLElement& element, FileFormatVersion version) {
  for (const tinyxml2::XMLElement* text = first_of(element, tqd::text, tqd::textinfo); text;
       text = next_of(*text, tqd::text, tqd::textinfo)) {
    const std::string_view name = attribute_or_empty(*text, tqd::name);
    const auto slot = std::find(slot_names.begin(), slot_names.end(), name);
    // Texts with an unknown slot name are ignored. If two texts name the same slot, the later one
    // replaces the expression and color of the earlier one.
    if (slot == slot_names.end()) {
      continue;
    }
    LegacyBarText& target = group.texts[static_cast<std::size_t>(slot - slot_names.begin())];
    target.expression = slot_expression(*text);
    target.color = color_from_str(attribute_or_empty(*text, tqd::color)).value_or(black);
    // For older versions the font keeps the default of LegacyBarText. In newer ones the font
    // attribute has priority over the child form.
    if (version >= first_text_font_version) {
      target.font =
          text->Attribute(tqd::font) ? deserializeAttributeFont(*text, tqd::font) : deserializeChildFont(*text);
    }
  }
}

Pen outline(const tinyxml2::XMLElement& element) {
  Pen pen = deserializePen(element, "outline_");
  pen.style = 5; // older outlines are never drawn
  return pen;
}

// A body without a readable brush is filled with solid black.
Brush body(const tinyxml2::XMLElement& element) {
  return deserializeBrush(element, "body_").value_or(SolidBrush{black});
}

void read_ends(LegacyBarGroup& group, const tinyxml2::XMLElement& element) {
  for (const tinyxml2::XMLElement* end = first_of(element, tqd::endpoint, tqd::endpointinfo); end;
       end = next_of(*end, tqd::endpoint, tqd::endpointinfo)) {
    const std::string_view name = attribute_or_empty(*end, tqd::name);
    // Only "left" and "right" are ends; other names are passed over.
    LegacyBarEndpoint* target = name == "left" ? &group.left : name == "right" ? &group.right : nullptr;
    if (!target) {
      continue;
    }
    target->kind = static_cast<std::int32_t>(legacy::bar_end_type_from_string(attribute_or_empty(*end, tqd::type)));
    // The current value serves as the default, so a missing height or width leaves the size the
    // group started with, cut to an integer.
    target->height = int32_attribute(*end, tqd::height, static_cast<std::int32_t>(target->height));
    target->width = int32_attribute(*end, tqd::width, static_cast<std::int32_t>(target->width));
    target->shape = static_cast<std::int32_t>(legacy::bar_end_shape_from_string(attribute_or_empty(*end, tqd::shape)));
    target->outline = outline(*end);
    target->fill = body(*end);
  }
}

// Digits, or one of the words "ignored", "neck", "lighten", "darken".
std::int32_t non_work_behavior(std::string_view text) {
  // A number is taken as it is, and only text that is not a number goes through the word lookup.
  if (std::optional<std::int32_t> number = int32_from_text(text)) {
    return *number;
  }
  return static_cast<std::int32_t>(legacy_non_work_behavior_from_text(text));
}

void read_center(LegacyBarGroup& group, const tinyxml2::XMLElement& element) {
  // Looks at the first match only; if it is not named "center", the group keeps its default
  // center. The same tag also serves as the older name of a whole bar group in load_gantt_groups,
  // one level up.
  const tinyxml2::XMLElement* center = first_of(element, tqd::bar, tqd::barinfo);
  if (!center || attribute_or_empty(*center, tqd::name) != "center") {
    return;
  }
  group.center.kind =
      static_cast<std::int32_t>(legacy::bar_middle_type_from_string(attribute_or_empty(*center, tqd::type)));
  // Without the attribute, the default behavior of the group stays in force.
  if (const char* non_work = center->Attribute(tqd::non_works)) {
    group.center.non_work = non_work_behavior(non_work);
  }
  group.center.height = int32_attribute(*center, tqd::height, group.center.height);
  group.center.outline = outline(*center);
  group.center.fill = body(*center);
}

bool comparison_flag(const tinyxml2::XMLElement& element) {
  const char* text = element.Attribute(tqd::comparison);
  // The temporary attribute counts only when comparison is absent, so comparison="false" is not
  // overruled by temporary="true".
  if (!text) {
    text = element.Attribute(tqd::temporary);
  }
  return text && is_keyword_ignoring_case(text, "true");
}

// The project's filter of the candidate's name and criteria, else a copy
// added under a free name. The project refuses a copy whose UUID it has (a
// copy made for an earlier bar and renamed there): the bar then shares that
// filter, which has the same criteria.
const Filter* adopt_filter(Project& project, const Filter& candidate) {
  for (const auto& filter : project.filters()) {
    if (is_same_filter(*filter, candidate)) {
      return filter.get();
    }
  }
  auto copy = std::make_unique<Filter>(candidate);
  // If "Critical" is taken, the copy becomes "Critical (bar)"; if that is taken too, "Critical
  // (bar) 1", then "Critical (bar) 2".
  if (project.getFilterByName(copy->getName())) {
    copy->setName(fmt::format("{} (bar)", copy->getName()));
  }
  const std::string base = copy->getName();
  for (int counter = 1; project.getFilterByName(copy->getName()); ++counter) {
    copy->setName(fmt::format("{} {}", base, counter));
  }
  // Read before the move, since copy is empty afterwards.
  const boost::uuids::uuid uuid = copy->getUuid();
  if (!project.addFilter(std::move(copy))) {
    TVX_LOG_INFO("Could not create filter {} for legacy bar", base);
    TVX_LOG_ERROR("Could not create filter for legacy bar");
  }
  // Looking the filter up by UUID serves both outcomes: it finds the copy just added, or the
  // filter whose UUID caused the refusal.
  return project.getFilter(uuid);
}

void load_gantt_groups(Timescaling& timescaling, const tinyxml2::XMLElement& layout_element,
                       FileFormatVersion version, std::span<const Comparison> comparisons, Project& project) {
  // legacy_bar_to_bar returns pointers into this vector, so it must live through the loop and must
  // not be resized; the bars themselves leave with the project's filters instead.
  const std::vector<Filter> candidates = legacy_bar_candidate_filters();
  timescaling.clearBars();
  // Bars are gathered here first so that a later one can look up an earlier one. Without a bars
  // element the list stays empty, and the layout ends up with no bars.
  std::vector<Bar> bars;
  if (const tinyxml2::XMLElement* list = layout_element.FirstChildElement(tqd::bars)) {
    for (const tinyxml2::XMLElement* element = first_of(*list, tqd::bar_group, tqd::bar); element;
         element = next_of(*element, tqd::bar_group, tqd::bar)) {
      LegacyBarGroup group;
      read_texts(group, *element, version);
      read_ends(group, *element);
      read_center(group, *element);
      group.name = std::string(attribute_or_empty(*element, tqd::name));
      // Neck groups are dropped before conversion, so they yield neither a bar nor a filter in the
      // project.
      if (group.name.find(legacy_bar_neck_name) != std::string::npos) {
        continue;
      }
      group.description = std::string(attribute_or_empty(*element, tqd::description));
      group.comparison = comparison_flag(*element);
      auto [candidate, bar] = legacy_bar_to_bar(group, comparisons, candidates);
      // A refused copy leaves the bar without a filter rather than with one
      // nobody keeps.
      bar.filter = candidate ? adopt_filter(project, *candidate) : nullptr;
      // The completed bar takes over the labels of the activity bar, replacing those read for
      // itself. Only bars already read are searched, so an activity bar that comes later in the
      // list has no effect and the completed bar keeps its own labels.
      if (bar.name == "Completed Activity") {
        const auto activity_bar = std::find_if(bars.begin(), bars.end(),
                                               [](const Bar& b) { return b.name == legacy_activity_bar_name; });
        if (activity_bar != bars.end()) {
          bar.labels = activity_bar->labels;
        }
      }
      bars.push_back(std::move(bar));
    }
  }
  timescaling.setBars(std::move(bars));
}

void load_network_set(Timescaling& timescaling, Project& project,
                      std::vector<std::unique_ptr<Filter>>* collected_filters) {
  LegacyNetworkBars set = legacy_network_bars(project);
  // Moving the unique_ptrs leaves the filters at the same addresses, so the bars may go on
  // pointing at them; the caller must keep the collection alive as long as the bars are in use.
  if (collected_filters) {
    for (auto& filter : set.filters) {
      collected_filters->push_back(std::move(filter));
    }
  } else {
    // Nobody else keeps the set's filters: the project does, or the bars
    // draw the project's filter of that name.
    adopt_bar_filters(project, std::move(set.filters), set.bars);
  }
  // Comes last because adopt_bar_filters works on the bars, which are moved away here.
  timescaling.setBars(std::move(set.bars));
}

} // namespace

// Only the Gantt path uses the layout element, the version and the comparisons; only the network
// path uses collected_filters, which may be null.
void load_legacy_bar_groups(Timescaling& timescaling, const tinyxml2::XMLElement& layout_element,
                            FileFormatVersion version, TimescalingLayoutKind kind,
                            std::span<const Comparison> comparisons, Project& project,
                            std::vector<std::unique_ptr<Filter>>* collected_filters) {
  switch (kind) {
  case TimescalingLayoutKind::Gantt:
    load_gantt_groups(timescaling, layout_element, version, comparisons, project);
    break;
  case TimescalingLayoutKind::Network:
    load_network_set(timescaling, project, collected_filters);
    break;
  }
}

} // namespace tvx
