/*
 * Converts one legacy layout element into a Gantt layout and, where the element shows signs of
 * network use, a second network layout. The constructor settles the newest and the baseline
 * storepoint of the project. convert then handles one element per call and settles its storepoint
 * first, because the later loaders take it as input. Scheduling options are gathered on the object
 * and not applied at once. finish has to run after the last convert, since it spreads those
 * options over the storepoints and renames the default layouts.
 */
#include "tvx/convert/project_file/legacy_layouts_reader.hpp"

#include "tvx/convert/project_file/code_grouping_reader.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/gantt_layout_reader.hpp"
#include "tvx/convert/project_file/layout_base_reader.hpp"
#include "tvx/convert/project_file/legacy_applied_filter.hpp"
#include "tvx/convert/project_file/legacy_default_bars.hpp"
#include "tvx/convert/project_file/legacy_loose_items_reader.hpp"
#include "tvx/convert/project_file/network_layout_reader.hpp"
#include "tvx/convert/project_file/reader_keywords.hpp"
#include "tvx/convert/project_file/rolled_up_values.hpp"
#include "tvx/convert/project_file/timescaling_reader.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/core/values/color.hpp"

#include <boost/algorithm/string/predicate.hpp>

#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <map>
#include <unordered_set>

namespace tvx {
namespace {

using colors::black;

// The sort keys of "sort_by" and the fields they sort by; any other key
// sorts by UUID.
struct SortKey {
  std::string_view key;
  ActivityDataTarget target;
};
// The "calendar" key sorts by Id, whereas a key without a row would sort by Uuid.
constexpr std::array<SortKey, 18> sort_keys{{
    {"id", ActivityDataTarget::Id},
    {"description", ActivityDataTarget::Description},
    {"original_duration", ActivityDataTarget::OriginalDuration},
    {"start", ActivityDataTarget::CurrentStart},
    {"finish", ActivityDataTarget::CurrentFinish},
    {"actual_duration", ActivityDataTarget::ActualDuration},
    {"late_start", ActivityDataTarget::LateStart},
    {"late_finish", ActivityDataTarget::LateFinish},
    {"activity_type", ActivityDataTarget::ActivityType},
    {"budgeted_cost", ActivityDataTarget::BudgetedCost},
    {"cost_to_date", ActivityDataTarget::CostToDate},
    {"cost_account", ActivityDataTarget::CostAccount},
    {"free_float", ActivityDataTarget::FreeFloat},
    {"total_float", ActivityDataTarget::TotalFloat},
    {"path_float", ActivityDataTarget::PathFloat},
    {"remaining_duration", ActivityDataTarget::RemainingDuration},
    {"percent_complete", ActivityDataTarget::AtCompletionPercentComplete},
    {"calendar", ActivityDataTarget::Id},
}};

ActivityDataTarget sort_target(std::string_view key) {
  const auto found =
      std::find_if(sort_keys.begin(), sort_keys.end(), [key](const SortKey& entry) { return entry.key == key; });
  return found == sort_keys.end() ? ActivityDataTarget::Uuid : found->target;
}

// Missing and unreadable text both give the nil UUID, which callers here treat as "none".
boost::uuids::uuid uuid_or_nil(std::optional<std::string_view> text) {
  return text ? uuid_from_string(*text).value_or(boost::uuids::uuid{}) : boost::uuids::uuid{};
}

// Starts from the default options and changes a setting only where its attribute says so. When
// both attributes of a pair are yes, the one tested second wins: Current over Master, and
// ProgressOverride over RetainedLogic.
SchedulingOptions scheduling_options(const tinyxml2::XMLElement& element) {
  SchedulingOptions options;
  if (is_yes(attribute_text(element, tqd::status_on_master))) {
    options.statusOn = StatusOn::Master;
  }
  if (is_yes(attribute_text(element, tqd::status_on_current))) {
    options.statusOn = StatusOn::Current;
  }
  if (is_yes(attribute_text(element, tqd::retained_logic))) {
    options.outOfSequenceLogic = OutOfSequenceLogic::RetainedLogic;
  }
  if (is_yes(attribute_text(element, tqd::progress_override))) {
    options.outOfSequenceLogic = OutOfSequenceLogic::ProgressOverride;
  }
  // The file says what is ignored; the options say what is used.
  if (const auto text = attribute_text(element, tqd::ignore_actuals)) {
    // Only the exact text "false" switches the use of actuals on; any other text switches it off,
    // and a missing attribute keeps the default.
    options.useActuals = *text == "false";
  }
  if (const auto text = attribute_text(element, tqd::ignore_data_date)) {
    options.useDataDate = *text == "false";
  }
  if (const auto text = attribute_text(element, tqd::contiguous)) {
    options.progressContinuity = *text == "false" ? ProgressContinuity::Interruptible : ProgressContinuity::Contiguous;
  }
  if (const auto text = attribute_text(element, tqd::lag_calendar)) {
    // An unknown calendar text keeps the default.
    options.lagCalendar = lag_calendar_from_text(*text).value_or(options.lagCalendar);
  }
  return options;
}

// The comparisons of the element in index order, and the UUID of the last
// one flagged active (nil without one).
struct LegacyComparisons {
  std::vector<Comparison> kept;
  boost::uuids::uuid active{};
};

// A missing list gives no comparisons and a nil active UUID, which makes convert fall back to the
// newest storepoint.
LegacyComparisons read_comparisons(const tinyxml2::XMLElement* list) {
  LegacyComparisons result;
  if (!list) {
    return result;
  }
  for (const tinyxml2::XMLElement* child = list->FirstChildElement(tqd::comparison); child;
       child = child->NextSiblingElement(tqd::comparison)) {
    // The first comparison with both a version and a revision ends the reading, so those after it
    // are not read either.
    if (child->Attribute(tqd::version) && child->Attribute(tqd::revision)) {
      break;
    }
    Comparison comparison;
    comparison.storepoint = uuid_or_nil(attribute_text(*child, tqd::uuid));
    const auto active = attribute_text(*child, tqd::active);
    comparison.color = color_from_str(attribute_text(*child, tqd::color).value_or("")).value_or(black);
    comparison.list_name = attribute_or_legacy(*child, tqd::list_name, tqd::listname).value_or("");
    // Skipped before the active flag is looked at, so an entry without a usable UUID can't become
    // the active one.
    if (comparison.storepoint.is_nil()) {
      continue;
    }
    // A later flagged entry overwrites an earlier one.
    if (active && boost::algorithm::iequals(*active, "true")) {
      result.active = comparison.storepoint;
    }
    result.kept.push_back(std::move(comparison));
  }
  return result;
}

// Lines are shared when at least a quarter of the activities with a line
// share it with another.
bool lines_shared(const NetworkLayout& layout) {
  const auto& lines = layout.activityLines();
  // Without lines the ratio below would divide by zero.
  if (lines.empty()) {
    return false;
  }
  std::unordered_set<std::int32_t> distinct;
  for (const auto& entry : lines) {
    distinct.insert(entry.second);
  }
  // Measures how many lines are saved by sharing. Eight activities on six distinct lines give 1 -
  // 6/8 = 0.25 and count as shared; on seven lines they give 0.125 and do not.
  return 1.0 - static_cast<double>(distinct.size()) / static_cast<double>(lines.size()) >= 0.25;
}

// Any one sign is enough: a style other than "bar", shared lines, or a loose text or image. The
// layout must be fully loaded before this is asked, loose items included, which is why convert
// calls it near its end.
bool used_as_network(const tinyxml2::XMLElement& element, const NetworkLayout& layout) {
  const auto style = attribute_text(element, tqd::layout_style);
  return (style && *style != "bar") || lines_shared(layout) || !layout.timescaling().looseTexts().empty() ||
         !layout.timescaling().looseImages().empty();
}

void attach(GanttLayout& gantt, NetworkLayout& network, Storepoint* storepoint) {
  gantt.setStorepoint(storepoint);
  network.setStorepoint(storepoint);
}

} // namespace

// The first storepoint named "Planned" or "Baseline" wins at once, whatever its age. Otherwise the
// one created earliest is taken, and a project without storepoints gives nil.
boost::uuids::uuid legacy_baseline_storepoint(const Project& project) {
  const Storepoint* earliest = nullptr;
  for (const auto& storepoint : project.storepoints()) {
    if (storepoint->getName() == "Planned" || storepoint->getName() == "Baseline") {
      return storepoint->getUuid();
    }
    if (!earliest || storepoint->getCreationTime() < earliest->getCreationTime()) {
      earliest = storepoint.get();
    }
  }
  return earliest ? earliest->getUuid() : boost::uuids::uuid{};
}

// Keeps plain pointers to storepoints the project owns, so those must outlive this object. Create
// it once the storepoints are in the project: later ones are not considered as newest or baseline.
LegacyLayoutConversion::LegacyLayoutConversion(Project& project, FileFormatVersion version)
    : project_(project), version_(version) {
  for (const auto& storepoint : project.storepoints()) {
    // The strict comparison keeps the first of several storepoints with the same creation time.
    if (!newest_ || newest_->getCreationTime() < storepoint->getCreationTime()) {
      newest_ = storepoint.get();
    }
  }
  baseline_ = project.getStorepoint(legacy_baseline_storepoint(project));
}

// Builds both layouts side by side from the same element, because whether the network one is worth
// keeping shows only after it has been loaded. The Gantt layout is added in every case.
void LegacyLayoutConversion::convert(const tinyxml2::XMLElement& element) {
  const std::string name(attribute_text(element, tqd::name).value_or(""));
  const auto uuid_text = attribute_text(element, tqd::uuid);
  boost::uuids::uuid uuid = uuid_text ? uuid_or_nil(uuid_text) : generate_uuid();
  // A UUID already taken by a layout in the project is replaced, so the new layout doesn't clash
  // with it.
  if (project_.findLayout(uuid)) {
    uuid = generate_uuid();
  }
  auto gantt = std::make_unique<GanttLayout>(uuid, name);
  // The file has one UUID for what may become two layouts, so the network layout gets a fresh one.
  // finish looks for this name suffix when it renames the defaults.
  auto network = std::make_unique<NetworkLayout>(generate_uuid(), name + " (Network)");
  const bool active = is_yes(attribute_text(element, tqd::active));
  const auto track_text = attribute_text(element, tqd::track_newest);
  // A missing attribute counts as tracking.
  const bool tracking = !track_text || boost::algorithm::iequals(*track_text, "true");

  const tinyxml2::XMLElement* comparisons_element = element.FirstChildElement(tqd::comparisons);
  LegacyComparisons comparisons = read_comparisons(comparisons_element);
  Storepoint* storepoint = comparisons.active.is_nil() ? nullptr : project_.getStorepoint(comparisons.active);
  if (storepoint) {
    attach(*gantt, *network, storepoint);
    // Comparisons with storepoints that the project doesn't have are dropped. The whole list is
    // left unused when the active storepoint itself can't be found.
    std::erase_if(comparisons.kept,
                  [this](const Comparison& comparison) { return !project_.getStorepoint(comparison.storepoint); });
    gantt->setComparisons(std::move(comparisons.kept));
  }
  if (comparisons_element) {
    if (const auto match = attribute_text(*comparisons_element, tqd::match_by)) {
      gantt->setMatchBy(match_by_from_str(*match));
    }
  }
  if (!storepoint) {
    TVX_LOG_INFO("Active storepoint '{}' not found. Switching to an existing storepoint.",
                 cached_uuid_to_string(comparisons.active));
    TVX_LOG_ERROR("Active storepoint not found");
    // May still be null when the project has no storepoints, hence the null checks further down.
    storepoint = newest_;
    attach(*gantt, *network, storepoint);
  }
  if (tracking) {
    if (storepoint != newest_ && storepoint && newest_) {
      TVX_LOG_INFO("Track Newest is on but active storepoint ({}, {}) is not the same as newest storepoint ({}, "
                   "{}). Overriding active storepoint with newest storepoint.",
                   storepoint->getName(), cached_uuid_to_string(storepoint->getUuid()), newest_->getName(),
                   cached_uuid_to_string(newest_->getUuid()));
      TVX_LOG_ERROR("Track Newest is on but active storepoint is not the same as newest storepoint.");
    }
    // Tracking wins over the active storepoint of the file, and the loaders below then work with
    // the newest one.
    storepoint = newest_;
    gantt->trackNewestStorepoint(storepoint);
    network->trackNewestStorepoint(storepoint);
  } else {
    gantt->setTrackNewest(false);
    network->setTrackNewest(false);
  }
  // Gives the Gantt layout at least its own storepoint to compare with. This has to come before
  // the timescaling is loaded, which is handed the comparison list.
  if (gantt->comparisons().empty() && storepoint) {
    gantt->addComparison(storepoint->getUuid(), storepoint->getName());
  }
  gantt->setBaseline(baseline_);
  network->setBaseline(baseline_);

  load_layout_base(*gantt, element, version_, project_);
  load_layout_base(*network, element, version_, project_);
  load_layout_gantt(*gantt, element, version_, storepoint);
  load_layout_network(*network, element, version_, storepoint);
  load_layout_timescaling(gantt->timescaling(), *gantt, element, version_, TimescalingLayoutKind::Gantt,
                          gantt->comparisons(), project_, nullptr);
  // Filters belonging to the network bars are held back here and reach the project only if the
  // network layout is kept.
  std::vector<std::unique_ptr<Filter>> network_filters;
  load_layout_timescaling(network->timescaling(), *network, element, version_, TimescalingLayoutKind::Network, {},
                          project_, &network_filters);
  load_layout_code_grouping(gantt->codeOptions(), element, storepoint);
  load_layout_code_grouping(network->codeOptions(), element, storepoint);

  const SchedulingOptions options = scheduling_options(element);
  // With several active layouts, the one converted last sets the project options.
  if (active) {
    projectOptions_ = options;
  }
  // A tracking layout isn't tied to a storepoint by the file, so its options are not recorded for
  // one.
  if (!tracking && storepoint) {
    storepointOptions_[storepoint].push_back(options);
  }

  if (const auto sort_by = attribute_text(element, tqd::sort_by)) {
    const auto ascending = attribute_text(element, tqd::sort_by_ascending);
    // A missing direction means ascending, stored as 0; descending is stored as 1.
    const bool descending = ascending && !boost::algorithm::iequals(*ascending, "true");
    gantt->setSortColumns({SortColumn{ActivityDataTag{sort_target(*sort_by)}, descending ? 1 : 0}});
  }
  // Read after the sort_by attribute so that a sort element, where present, replaces its column.
  if (const tinyxml2::XMLElement* sort = element.FirstChildElement(tqd::sort)) {
    std::vector<SortColumn> columns = read_sort_columns(*sort, version_, storepoint);
    if (columns.empty()) {
      // A sort element without usable columns sorts by Id.
      columns.push_back(SortColumn{ActivityDataTag{ActivityDataTarget::Id}, 0});
    }
    gantt->setSortColumns(std::move(columns));
  }

  if (const tinyxml2::XMLElement* applied = child_or_legacy(element, tqd::applied_filters, tqd::appliedfilters)) {
    legacy::AppliedFilters filters;
    filters.deserialize(*applied);
    const bool hide = filters.display == legacy::AppliedFiltersDisplay::Hide;
    // Hides the outer flag of the same name inside this block.
    std::vector<ActiveFilter> active;
    for (const legacy::AppliedFilter& entry : filters.entries) {
      // The number of filters kept so far is passed along, so a failed entry leaves no gap: if the
      // second of three fails, the others are converted with 0 and 1.
      if (auto converted = convert_legacy_applied_filter(entry, hide, project_, active.size(), *gantt)) {
        active.push_back(*converted);
      }
    }
    // The Gantt layout is served first, because the next line moves the list away.
    gantt->setActiveFilters(active);
    network->setActiveFilters(std::move(active));
  }
  if (const tinyxml2::XMLElement* states = element.FirstChildElement(tqd::rolledup_states)) {
    RolledUpValue root;
    if (const tinyxml2::XMLElement* first = states->FirstChildElement(tqd::rolledup)) {
      // Code names can be resolved only through a storepoint; without one each lookup gives null.
      root.deserialize(*first, [storepoint](std::string_view code) -> const ActivityCode* {
        return storepoint ? storepoint->getActivityCodeByName(code) : nullptr;
      });
    }
    gantt->setRolledUpGroups(rolled_up_group_paths(root, storepoint));
  }
  // Needs the loaded network lines, since older images are placed by a fraction of the highest
  // line.
  load_legacy_loose_items(network->timescaling(), element, storepoint, network->getHighestLine());

  project_.addLayout(std::move(gantt));
  if (used_as_network(element, *network)) {
    // The bars are taken out, handed over together with their filters, and then put back into the
    // layout.
    std::vector<Bar> bars = network->timescaling().bars();
    adopt_bar_filters(project_, std::move(network_filters), bars);
    network->timescaling().setBars(std::move(bars));
    project_.addLayout(std::move(network));
  }
}

// Applies what the convert calls gathered, so it belongs after the last of them.
void LegacyLayoutConversion::finish() {
  // Renames the first layout with exactly this name and leaves any others alone.
  const auto rename = [this](std::string_view from, const char* to) {
    for (const auto& layout : project_.layouts()) {
      if (layout->getName() == from) {
        layout->setName(to);
        return;
      }
    }
  };
  rename("Default Layout", "Gantt");
  rename("Default Layout (Network)", "Network");
  for (const auto& storepoint : project_.storepoints()) {
    // The project options come first as a base, and the storepoint's own options may replace them
    // below.
    storepoint->setOptions(projectOptions_);
    const auto found = storepointOptions_.find(storepoint.get());
    if (found == storepointOptions_.end() || found->second.empty()) {
      continue;
    }
    const std::vector<SchedulingOptions>& list = found->second;
    // Layouts on the same storepoint must agree. If one asks for RetainedLogic and another for
    // ProgressOverride, neither is applied and the project options stay.
    if (std::all_of(list.begin(), list.end(), [&list](const SchedulingOptions& o) { return o == list.front(); })) {
      storepoint->setOptions(list.front());
    } else {
      TVX_LOG_WARN("{} conflicting scheduling options could not be merged into storepoint '{}'. Dropping.",
                   list.size(), cached_uuid_to_string(storepoint->getUuid()));
    }
  }
}

} // namespace tvx
