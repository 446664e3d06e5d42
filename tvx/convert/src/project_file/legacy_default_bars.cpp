/*
 * Builds the filters that older bar names refer to and a ready-made set of network bars. Each row
 * of the bar table names a filter, which is resolved to an equal one in the project or to a copy
 * owned by the returned set. Bars hold plain pointers to these filters, so the set's filters must
 * stay alive as long as its bars use them. Passing both to adopt_bar_filters hands the filters to
 * the project and redirects the bars where needed.
 */
#include "tvx/convert/project_file/legacy_default_bars.hpp"

#include "tvx/convert/project_file/legacy_bar_names.hpp"
#include "tvx/core/filter/binary_criteria.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/layout/bar_expression.hpp"
#include "tvx/core/project/default_filters.hpp"
#include "tvx/core/project/project.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace tvx {
namespace {

using Target = ActivityDataTarget;

// Without a type the root AllOf container stays childless; that is how the "All" filter is made,
// which has a criteria object but no condition in it.
std::unique_ptr<Filter> type_filter(std::string name, std::optional<ActivityType> type) {
  auto root = std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf);
  if (type) {
    root->addChild(std::make_unique<BinaryCriteria>(CriteriaDataTag{ActivityDataTag{Target::ActivityType}},
                                                    BinaryCriteriaOperator::Equals,
                                                    CriteriaValue{IndirectData{*type}}));
  }
  auto filter = std::make_unique<Filter>(std::move(name));
  filter->setCriteria(std::move(root));
  return filter;
}

const Filter* find_by_name(const std::vector<Filter>& filters, std::string_view name) {
  const auto found = std::find_if(filters.begin(), filters.end(), [name](const Filter& f) { return f.getName() == name; });
  // The pointer refers into the caller's vector and is valid only until that vector is changed.
  return found == filters.end() ? nullptr : &*found;
}

// A project filter of the name whose criteria equal the candidate's.
const Filter* project_filter_like(const Project& project, std::string_view name, const Filter& candidate) {
  for (const auto& filter : project.filters()) {
    if (filter->getName() == name && same_criteria(*filter, candidate)) {
      return filter.get();
    }
  }
  return nullptr;
}

// The filter step of one bar: a matching project filter, or a copy made
// for the set (shared by the set's bars).
const Filter* network_bar_filter(const Project& project, const std::vector<Filter>& candidates,
                                 std::vector<std::unique_ptr<Filter>>& created, std::string_view name) {
  const Filter* candidate = find_by_name(candidates, name);
  if (!candidate) {
    // The caller takes null as the sign to leave the bar out.
    return nullptr;
  }
  // Reuse comes before copying: first a project filter with the plain name, then one with the
  // network name. The second test finds the renamed filter of an earlier run, so repeating the
  // import doesn't add another.
  if (const Filter* same = project_filter_like(project, candidate->getName(), *candidate)) {
    return same;
  }
  const std::string network_name = fmt::format("{} (network bar)", candidate->getName());
  if (const Filter* same = project_filter_like(project, network_name, *candidate)) {
    return same;
  }
  auto copy = std::make_unique<Filter>(*candidate);
  // Reaching this point with the name taken means that the project's filter of that name has
  // different criteria, so the copy must be told apart from it.
  if (project.getFilterByName(copy->getName())) {
    copy->setName(network_name);
  }
  // The base is kept apart so that the counters don't pile up: if "Tasks (network bar)" is taken,
  // the next tries are "Tasks (network bar) 1" and "Tasks (network bar) 2".
  const std::string base = copy->getName();
  for (int counter = 1; project.getFilterByName(copy->getName()); ++counter) {
    copy->setName(fmt::format("{} {}", base, counter));
  }
  // Two rows can ask for the same filter, as "Completed" and "Constraint Date" both do with "All";
  // the second one gets the copy made for the first.
  for (const auto& made : created) {
    if (made->getName() == copy->getName() && same_criteria(*made, *copy)) {
      return made.get();
    }
  }
  created.push_back(std::move(copy));
  // The address stays good when the vector grows, because growth moves the owning pointers and not
  // the filters.
  return created.back().get();
}

using colors::black;
using colors::white;
constexpr Color green{0.404f, 1.0f, 0.0f, 1.0f};

// The fixed texts are field tokens and always compile.
ActivityExpression fixed_expression(std::string_view text) {
  // std::get throws if the text yields anything but an expression, so only texts known to compile
  // may be passed.
  return std::get<ActivityExpression>(bar_expression_from_string(text));
}

BarLabel label(std::string_view text, BarLabelPosition position) {
  BarLabel result(fixed_expression(text));
  result.color = black;
  result.font = Font("Arial", 8, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false);
  result.position = position;
  result.draw_condition = 1;
  result.clipping = 1;
  return result;
}

std::vector<BarLabel> description_and(std::string_view duration) {
  return {label("[Description]", BarLabelPosition::TopBarLeft), label(duration, BarLabelPosition::BottomBarLeft)};
}

// Leaving out the targets gives a point without any, as for the float bars, whose ends are also
// not relatable.
BarPoint point(std::string_view text, Relatable relatable, std::vector<BarTarget> targets = {}) {
  BarPoint result(fixed_expression(text));
  result.targets = std::move(targets);
  result.relatable = relatable;
  return result;
}

BarPoint symbol(std::string_view text, EndpointStyle style, Color fill, ColorOverrides overrides,
                Relatable relatable) {
  BarPoint result = point(text, relatable);
  result.endpoint_style = style;
  result.brush = SolidBrush{fill};
  result.color_overrides = overrides;
  return result;
}

// The settings that differ between the network bars; whatever is the same for all of them is set
// in legacy_network_bars.
struct NetworkBarRow {
  std::string_view name;
  std::string_view filter;
  bool visible;
  bool comparison_template;
  std::int32_t height;
  BarStyle style;
  Brush brush;
  ColorOverrides overrides;
  std::vector<BarLabel> labels;
  std::optional<BarPoint> start;
  std::optional<BarPoint> finish;
};

// The order of the rows is the order of the finished bars. Each filter name must be one that
// default_filters offers, or the row is dropped without a message.
std::vector<NetworkBarRow> network_bar_rows() {
  // Shared by both ends of the two remaining-work bars; their finish points add the current finish
  // date as a second target.
  const BarTarget remaining = WorkingDurationTarget{Target::RemainingDuration};
  const Color clear_white{1.0f, 1.0f, 1.0f, 0.0f};
  std::vector<NetworkBarRow> rows;
  rows.push_back({"Float", "Positive Float", false, false, 4, BarStyle::Bar,
                  HatchBrush{9, Color{0.5f, 0.9f, 0.5f, 1.0f}, clear_white}, ColorOverrides::None, {},
                  point("[Early Finish]", Relatable::No), point("[Late Finish]", Relatable::No)});
  rows.push_back({"Negative Float", "Negative Float", true, false, 3, BarStyle::Bar,
                  HatchBrush{5, Color{0.9f, 0.5f, 0.5f, 1.0f}, clear_white}, ColorOverrides::None, {},
                  point("[Remaining Early Start]", Relatable::No), point("[Late Start]", Relatable::No)});
  rows.push_back({"Remaining", "Tasks", true, true, 10, BarStyle::Bar, SolidBrush{green},
                  ColorOverrides::CriticalAndCode, description_and("[Remaining Duration]"),
                  point("[Remaining Early Start]", Relatable::Yes, {remaining}),
                  point("[Early Finish]", Relatable::Yes, {remaining, DateTarget{Target::CurrentFinish}})});
  rows.push_back({"Remaining (unscheduled)", "Tasks (unscheduled)", true, true, 10, BarStyle::Bar,
                  SolidBrush{Color{0.737f, 0.933f, 0.62f, 1.0f}}, ColorOverrides::None,
                  description_and("[Remaining Duration]"),
                  point("[Remaining Current Start]", Relatable::Yes, {remaining}),
                  point("[Current Finish]", Relatable::Yes, {remaining, DateTarget{Target::CurrentFinish}})});
  rows.push_back({"Completed", "All", true, true, 10, BarStyle::Bar, SolidBrush{Color{0.0f, 0.682f, 0.98f, 1.0f}},
                  ColorOverrides::Code, description_and("[Actual Duration]"),
                  point("[Actual Start]", Relatable::Yes, {DateTarget{Target::ActualStart}}),
                  point("[Completed Finish]", Relatable::Yes)});
  // With no bar style, this row is drawn through its two end symbols, which carry their own fill
  // and colour overrides; the row's white brush and lack of overrides don't apply to them.
  rows.push_back({"Milestone", "Milestones", true, true, 20, BarStyle::None, SolidBrush{white},
                  ColorOverrides::None, {label("[Description]", BarLabelPosition::TopBarLeft)},
                  symbol("[Current Start]", EndpointStyle::TriangleUp, green, ColorOverrides::CriticalAndCode,
                         Relatable::Yes),
                  symbol("[Current Finish]", EndpointStyle::TriangleDown, green, ColorOverrides::CriticalAndCode,
                         Relatable::Yes)});
  rows.push_back({"Flag", "Flags", true, true, 10, BarStyle::None, SolidBrush{white}, ColorOverrides::None,
                  {label("[Description]", BarLabelPosition::TopBarLeft)},
                  symbol("[Current Start]", EndpointStyle::Circle, green, ColorOverrides::CriticalAndCode,
                         Relatable::Yes),
                  symbol("[Current Finish]", EndpointStyle::Circle, green, ColorOverrides::CriticalAndCode,
                         Relatable::Yes)});
  // Both ends are ToOnly, unlike the Yes of the task rows, and they have no targets.
  rows.push_back({"Hammock", "Hammocks", true, true, 10, BarStyle::Bar, SolidBrush{Color{1.0f, 0.682f, 0.0f, 1.0f}},
                  ColorOverrides::CriticalAndCode, description_and("[Remaining Duration]"),
                  point("[Remaining Early Start]", Relatable::ToOnly), point("[Early Finish]", Relatable::ToOnly)});
  // A constraint is a single date, so the row has a start symbol and no finish point.
  rows.push_back({"Constraint Date", "All", true, false, 4, BarStyle::None, SolidBrush{white}, ColorOverrides::None,
                  {}, symbol("[Constraint Date]", EndpointStyle::Circle, black, ColorOverrides::None, Relatable::No),
                  std::nullopt});
  return rows;
}

} // namespace

// These seven names are the ones legacy_bar_filter_name can return; a name changed on one side
// must be changed on the other.
std::vector<std::unique_ptr<Filter>> legacy_filters() {
  std::vector<std::unique_ptr<Filter>> filters;
  filters.push_back(type_filter("Tasks", ActivityType::Task));
  filters.push_back(type_filter("Start Milestones", ActivityType::StartMilestone));
  filters.push_back(type_filter("Finish Milestones", ActivityType::FinishMilestone));
  filters.push_back(type_filter("Start Flags", ActivityType::StartFlag));
  filters.push_back(type_filter("Finish Flags", ActivityType::FinishFlag));
  filters.push_back(type_filter("Hammocks", ActivityType::Hammock));
  filters.push_back(type_filter("All", std::nullopt));
  return filters;
}

std::vector<Filter> legacy_bar_candidate_filters() {
  std::vector<Filter> candidates = default_filters();
  for (auto& filter : legacy_filters()) {
    // A default filter takes precedence over the older one of the same name, so the older ones
    // only fill gaps and no name is added twice.
    if (!find_by_name(candidates, filter->getName())) {
      candidates.push_back(std::move(*filter));
    }
  }
  return candidates;
}

LegacyNetworkBars legacy_network_bars(const Project& project) {
  // This list dies with the function. Bars may not point into it, which is why network_bar_filter
  // returns a project filter or a copy, never the candidate itself.
  const std::vector<Filter> candidates = default_filters();
  LegacyNetworkBars set;
  // The rows are a temporary built for this call, so their labels and points can be moved out
  // below.
  for (NetworkBarRow& row : network_bar_rows()) {
    const Filter* filter = network_bar_filter(project, candidates, set.filters, row.filter);
    if (!filter) {
      continue;
    }
    Bar bar;
    bar.visible = row.visible ? 1 : 0;
    bar.name = std::string(row.name);
    bar.filter = filter;
    bar.storepoint_filter = ActiveStorepoint{};
    bar.comparison_template = row.comparison_template ? 1 : 0;
    // All bars of the set share one row; their filters and dates decide which of them show for an
    // activity.
    bar.row = 1;
    bar.height = row.height;
    bar.style = row.style;
    bar.brush = row.brush;
    bar.color_overrides = row.overrides;
    bar.labels = std::move(row.labels);
    bar.start = std::move(row.start);
    bar.finish = std::move(row.finish);
    set.bars.push_back(std::move(bar));
  }
  return set;
}

void adopt_bar_filters(Project& project, std::vector<std::unique_ptr<Filter>> filters, std::vector<Bar>& bars) {
  for (auto& filter : filters) {
    const Filter* made = filter.get();
    // Copied before the filter is moved away, since the name is still needed when the project
    // refuses the filter.
    const std::string name = made->getName();
    // If the project takes the filter, the bars keep their pointer. If it refuses, they are
    // switched to the project's own filter of that name.
    const Filter* kept = project.addFilter(std::move(filter)) ? made : project.getFilterByName(name);
    for (Bar& bar : bars) {
      if (bar.filter == made) {
        bar.filter = kept;
      }
    }
  }
}

} // namespace tvx
