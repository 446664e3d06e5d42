#include "tvx/render/network/network_model.hpp"

#include "../diagram/model_change_marks.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_data/activity_data_text.hpp"
#include "tvx/core/expression/activity_expression_pass.hpp"
#include "tvx/core/expression/value_date.hpp"
#include "tvx/core/filter/compiled_criteria.hpp"
#include "tvx/core/filter/compiled_criteria_set.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/filter/filter_pass.hpp"
#include "tvx/core/layout/bar.hpp"
#include "tvx/core/layout/bar_expression.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/diagram/bar_label_box.hpp"
#include "tvx/render/diagram/gantt_item_ids.hpp"
#include "tvx/render/platform/platform_specifics.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

namespace tvx::render {
namespace {

// The pitch of the lines below the laid-out ones, whatever the layout's
// line height.
constexpr double pitch_past_last_line = 40.0;

// The group the tree builder heads: a keyed group, except the one holding
// its code's "<none>" value; a group without a key when its level asks.
bool has_heading(const GroupNode& node) {
  if (!node.level) {
    return false;
  }
  return node.key ? node.assigned == 1 : node.level->heading_mode == 1;
}

// The bars' filters and end expressions, each bound once for a build rather
// than once an activity: a pass gives what the filter or expression gives.
class NetworkBarPasses {
public:
  NetworkBarPasses(const Project& project, NetworkLayout& layout)
      : filters_(DataContext{nullptr, &project, layout.getStorepoint(), &layout, nullptr}) {
    const DataContext filterContext{nullptr, &project, layout.getStorepoint(), &layout, nullptr, &filters_};
    for (const Bar& bar : layout.timescaling().bars()) {
      const Criteria* criteria = bar.filter ? bar.filter->criteria() : nullptr;
      compiled_.push_back(criteria ? CompiledCriteria::compile(*criteria, filterContext) : std::nullopt);
      const auto pass = [&](const std::optional<BarPoint>& point) {
        return point ? std::make_unique<ActivityExpressionPass>(point->expression, &layout) : nullptr;
      };
      points_.emplace_back(pass(bar.start), pass(bar.finish));
      nameHashes_.push_back(diagram_bar_name_hash(bar.name));
      facts_.push_back(facts_of(bar));
    }
    // The drawn bars' filters of a common form answer once an activity.
    std::vector<const CompiledCriteria*> shared;
    for (std::size_t barIndex = 0; barIndex < compiled_.size(); ++barIndex) {
      const bool asked = facts_[barIndex].drawn && compiled_[barIndex];
      shared.push_back(asked ? &*compiled_[barIndex] : nullptr);
    }
    shared_ = CompiledCriteriaSet(shared);
  }

  // The build under way on this thread, or null.
  static NetworkBarPasses*& active() {
    thread_local NetworkBarPasses* passes = nullptr;
    return passes;
  }

  // Which bars' filters pass the activity, of those answered together;
  // nothing when each must be asked. Taken before the bars are asked.
  std::optional<std::uint64_t> sharedPassing(const Activity& activity) { return shared_.passing(activity, reads_); }

  // Whether the bar is drawn for the activity in the network diagram:
  // shown, of the layout's own storepoint, and passed by its filter (an
  // error does not pass). `passing` is what sharedPassing gave.
  bool applies(std::size_t barIndex, const Bar& bar, const Activity& activity, const Storepoint* storepoint,
               const std::optional<std::uint64_t>& passing) {
    if (!facts_[barIndex].drawn || storepoint == nullptr) {
      return false;
    }
    if (bar.filter == nullptr) {
      return true;
    }
    if (passing && shared_.shares(barIndex)) {
      return (*passing >> barIndex & 1) != 0;
    }
    const std::optional<CompiledCriteria>& compiled = compiled_[barIndex];
    const CriteriaResult passed =
        compiled ? compiled->passes(activity, reads_) : filters_.passes(*bar.filter, activity);
    const bool* outcome = std::get_if<bool>(&passed);
    return outcome != nullptr && *outcome;
  }
  ActivityExpressionPass* start(std::size_t bar) { return points_[bar].first.get(); }
  ActivityExpressionPass* finish(std::size_t bar) { return points_[bar].second.get(); }
  std::uint64_t nameHash(std::size_t bar) const { return nameHashes_[bar]; }

  // What a node takes from a bar drawn for it, the same for every node.
  struct BarFacts {
    bool drawn = false; // shown, of the layout's own storepoint
    std::size_t row = 1; // 1-based
    double height = 0.0;
    bool labelsReachBefore = false;
    bool labelsReachAfter = false;
    bool startRelates = false;  // both ways
    bool finishRelates = false; // both ways
  };
  const BarFacts& facts(std::size_t bar) const { return facts_[bar]; }

private:
  static BarFacts facts_of(const Bar& bar) {
    BarFacts facts;
    facts.drawn = bar.visible != 0 && std::holds_alternative<ActiveStorepoint>(bar.storepoint_filter);
    facts.row = static_cast<std::size_t>(std::max(bar.row, 1));
    facts.height = static_cast<double>(bar.height);
    for (const BarLabel& label : bar.labels) {
      const BarLabelReach reach = bar_label_reach(label.position, label.clipping == 1);
      facts.labelsReachBefore = facts.labelsReachBefore || reach.before;
      facts.labelsReachAfter = facts.labelsReachAfter || reach.after;
    }
    const auto relatesBothWays = [](const std::optional<BarPoint>& point) {
      return point && point->relatable == Relatable::Yes;
    };
    facts.startRelates = relatesBothWays(bar.start);
    facts.finishRelates = relatesBothWays(bar.finish);
    return facts;
  }

  FilterPass filters_;
  std::vector<std::optional<CompiledCriteria>> compiled_; // each bar's filter criteria, when of a common form
  CriteriaReads reads_;                                  // what they read of the activity
  CompiledCriteriaSet shared_;                           // those of a table, answered together
  std::vector<std::pair<std::unique_ptr<ActivityExpressionPass>, std::unique_ptr<ActivityExpressionPass>>> points_;
  std::vector<std::uint64_t> nameHashes_; // diagram_bar_name_hash of each bar's name
  std::vector<BarFacts> facts_;
};

// Makes the passes of a build unless one is under way.
class NetworkBarPassesScope {
public:
  NetworkBarPassesScope(const Project& project, NetworkLayout& layout) {
    if (NetworkBarPasses::active() == nullptr) {
      own_.emplace(project, layout);
      NetworkBarPasses::active() = &*own_;
    }
  }
  ~NetworkBarPassesScope() {
    if (own_) {
      NetworkBarPasses::active() = nullptr;
    }
  }
  NetworkBarPassesScope(const NetworkBarPassesScope&) = delete;
  NetworkBarPassesScope& operator=(const NetworkBarPassesScope&) = delete;

private:
  std::optional<NetworkBarPasses> own_;
};

std::optional<DateTime> point_date(ActivityExpressionPass* pass, const Activity& activity) {
  if (pass == nullptr) {
    return std::nullopt;
  }
  if (std::optional<DateTime> date; pass->readDate(activity, date)) {
    return date;
  }
  const EvaluationResult result = pass->evaluate(activity);
  const Value* value = bar_expression_value(result);
  return value ? value_date(*value) : std::nullopt;
}

void widen(DateTime& earliest, DateTime& latest, const DateTime& date) {
  earliest = std::min(earliest, date);
  latest = std::max(latest, date);
}

// The 0-based line of the activity, within the lines the model lays out.
// The one place the build writes the layout: it hands out new lines.
std::int32_t line_index(NetworkLayout& layout, const Activity& activity, NetworkModel& model) {
  const std::int32_t highest = layout.getHighestLine();
  const std::int32_t line = layout.handOutActivityLine(activity.getUuid());
  if (layout.getHighestLine() != highest) {
    model.linesAssigned = true;
  }
  if (line < 1 || line > max_network_lines) {
    TVX_LOG_WARN("Network line {} of activity {} is out of range", line, activity.getId());
    return line < 1 ? 0 : max_network_lines - 1;
  }
  return line - 1;
}

// Fills `node` (made empty) as the node of one activity on its line; false
// when no bar has a date. Grows the line's bar rows in either case.
bool build_node_on(const GroupedActivity& entry, std::int32_t line, NetworkLayout& layout, std::vector<double>& rows,
                   NetworkGroup& group, NetworkNode& node) {
  const Activity& activity = *entry.activity;
  NetworkBarPasses& passes = *NetworkBarPasses::active();

  node.activity = &activity;
  node.context = entry.context;
  node.line = line;
  node.calendar = activity.getCalendar();
  const auto& bars = layout.timescaling().bars();
  const Storepoint* storepoint = layout.getStorepoint();
  std::optional<std::uint64_t> seed; // made at the first bar drawn
  const std::optional<std::uint64_t> passing = passes.sharedPassing(activity);
  for (std::size_t barIndex = 0; barIndex < bars.size(); ++barIndex) {
    const Bar& bar = bars[barIndex];
    if (!passes.applies(barIndex, bar, activity, storepoint, passing)) {
      continue;
    }
    const std::optional<DateTime> start = point_date(passes.start(barIndex), activity);
    const std::optional<DateTime> finish = point_date(passes.finish(barIndex), activity);
    for (const std::optional<DateTime>& date : {start, finish}) {
      if (date) {
        widen(group.earliest, group.latest, *date);
        widen(node.earliest, node.latest, *date);
      }
    }
    if (!start && !finish) {
      continue;
    }
    const NetworkBarPasses::BarFacts& facts = passes.facts(barIndex);
    if (!seed) seed = diagram_activity_seed(activity.getUuid());
    const std::uint64_t barId = diagram_activity_id(*seed, passes.nameHash(barIndex));
    const auto index = static_cast<std::int32_t>(node.bars.size());
    node.bars.push_back(NetworkNodeBar{bar.name, start_handle_id(barId), start, finish_handle_id(barId), finish});
    if (rows.size() < facts.row) {
      rows.resize(facts.row, 0.0);
    }
    rows[facts.row - 1] = std::max(rows[facts.row - 1], facts.height);
    node.labelsReachBefore = node.labelsReachBefore || facts.labelsReachBefore;
    node.labelsReachAfter = node.labelsReachAfter || facts.labelsReachAfter;
    if (start && facts.startRelates && !node.hasStartRelateBar) {
      node.startRelateBar = index;
      node.hasStartRelateBar = true;
    }
    if (finish && facts.finishRelates && !node.hasFinishRelateBar) {
      node.finishRelateBar = index;
      node.hasFinishRelateBar = true;
    }
  }
  return !node.bars.empty();
}

// The same on the activity's line of the layout, growing the model's rows.
bool build_node(const GroupedActivity& entry, NetworkLayout& layout, NetworkModel& model, NetworkGroup& group,
                NetworkNode& node) {
  const std::int32_t line = line_index(layout, *entry.activity, model);
  if (model.lineRows.size() <= static_cast<std::size_t>(line)) {
    model.lineRows.resize(static_cast<std::size_t>(line) + 1);
  }
  return build_node_on(entry, line, layout, model.lineRows[static_cast<std::size_t>(line)], group, node);
}

void insert_calendar(std::vector<const Calendar*>& calendars, const Calendar* calendar) {
  const auto at = std::lower_bound(calendars.begin(), calendars.end(), calendar);
  if (at == calendars.end() || *at != calendar) {
    calendars.insert(at, calendar);
  }
}

void lay_out_lines(NetworkModel& model, const NetworkLayout& layout) {
  const auto lineHeight = static_cast<double>(static_cast<std::uint32_t>(layout.network_line_height));
  model.lineTops.clear();
  model.lineTops.reserve(model.lineRows.size() + 2);
  model.lineTops.push_back(0.0);
  for (const std::vector<double>& rows : model.lineRows) {
    const double contents = 2 * layout.line_padding + std::accumulate(rows.begin(), rows.end(), 0.0);
    model.lineTops.push_back(model.lineTops.back() + std::max(lineHeight, contents));
  }
  model.lineTops.push_back(model.lineTops.back() + lineHeight);
}

// Where the labels of two nodes meet in the gap from `end` (of the node
// before) to `start` (of the node after): the whole gap goes to the side
// whose labels alone reach into it, half to each otherwise.
DateTime labels_meet(const DateTime& end, bool reachAfter, const DateTime& start, bool reachBefore) {
  if (start <= end || (reachAfter && !reachBefore)) {
    return start;
  }
  if (reachBefore && !reachAfter) {
    return end;
  }
  return end + (start - end) / 2;
}

// Gives the nodes of one line (in build order) the stretch of the line
// between the nodes beside them, for their labels. Nodes meet in time
// order: the ones before a node end no later than the latest of their
// dates, the one after starts at its earliest. `order` is scratch room,
// reused from line to line: the line's slots by date, then build order.
void bound_line_labels(std::span<NetworkNode* const> line, std::vector<NetworkNode* const*>& order) {
  order.clear();
  for (NetworkNode* const& slot : line) {
    order.push_back(&slot);
  }
  std::sort(order.begin(), order.end(), [](NetworkNode* const* a, NetworkNode* const* b) {
    return (*a)->earliest != (*b)->earliest ? (*a)->earliest < (*b)->earliest : a < b;
  });
  DateTime end; // the latest date of the nodes before
  for (std::size_t i = 0; i < order.size(); ++i) {
    NetworkNode& node = **order[i];
    node.labelsFrom.reset();
    node.labelsTo.reset();
    if (i > 0) {
      const NetworkNode& before = **order[i - 1];
      end = std::max(end, before.latest);
      const DateTime meet = labels_meet(end, before.labelsReachAfter, node.earliest, node.labelsReachBefore);
      node.labelsFrom = std::min(meet, node.earliest);
    } else {
      end = node.latest;
    }
    if (i + 1 < order.size()) {
      const NetworkNode& after = **order[i + 1];
      const DateTime meet = labels_meet(node.latest, node.labelsReachAfter, after.earliest, after.labelsReachBefore);
      node.labelsTo = std::max(meet, node.latest);
    }
  }
}

// The activities of the tree, each group's and its subgroups'.
std::size_t activity_count(const GroupNode& node) {
  std::size_t count = node.activities.size();
  for (const GroupNode& subgroup : node.subgroups) {
    count += activity_count(subgroup);
  }
  return count;
}

void collect_nodes(NetworkGroup& group, std::vector<NetworkNode*>& nodes) {
  for (NetworkGroup& child : group.children) {
    collect_nodes(child, nodes);
  }
  for (NetworkNode& node : group.nodes) {
    nodes.push_back(&node);
  }
}

} // namespace

void NetworkModel::build(NetworkModel& model, const GroupNode& root, PlatformSpecifics* platform, const Project& project,
                         NetworkLayout& layout) {
  // A model built before keeps nothing: stale rows would stretch the lines.
  model.nodesByActivity.clear();
  model.calendars.clear();
  model.lineRows.clear();
  model.lineTops.clear();
  model.linesAssigned = false;
  // Room for every node at once: growing the map rehashes it again and again.
  model.nodesByActivity.reserve(activity_count(root));
  GroupPath path;
  model.root = buildGroup(root, -1, false, platform, project, layout, path, model);
  model.shareLinesOutAmongLabels();
  model.source_ = std::make_unique<Source>(root, platform, project, layout);
}

NetworkGroup NetworkModel::buildGroup(const GroupNode& node, std::int32_t depth, bool incomingSuppressed,
                                      PlatformSpecifics* platform, const Project& project, NetworkLayout& layout,
                                      GroupPath& path, NetworkModel& model) {
  const NetworkBarPassesScope passes(project, layout);
  const bool heading = has_heading(node);
  if (heading) {
    path.push_back(group_path_entry(node));
  }
  NetworkGroup group;
  group.key = node.key;
  group.context = node.context;
  group.level = node.level;
  group.depth = depth;
  bool suppressChildren = incomingSuppressed;
  if (is_none_code_group(node)) {
    suppressChildren = true;
  } else {
    group.band = node.key && heading && !incomingSuppressed;
  }
  if (heading && group.band) {
    group.label = activity_data_text(node.key, node.level->tag, node.context);
    if (platform != nullptr && layout.network_labels_visible) {
      group.labelHeight = platform->fontExtents(platform->toNativeFont(node.level->font)).height;
    }
  }
  group.path = path;

  for (const GroupNode& subgroup : node.subgroups) {
    NetworkGroup child =
        buildGroup(subgroup, depth + 1, suppressChildren, platform, project, layout, path, model);
    if (child.nodes.empty() && child.children.empty()) {
      continue;
    }
    if (child.firstLine < group.firstLine) {
      group.firstLine = child.firstLine;
      group.nestedHeadingHeight = child.labelHeight + child.nestedHeadingHeight;
    }
    group.lastLine = std::max(group.lastLine, child.lastLine);
    group.earliest = std::min(group.earliest, child.earliest);
    group.latest = std::max(group.latest, child.latest);
    group.children.push_back(std::move(child));
  }

  group.nodes.reserve(node.activities.size());
  for (const GroupedActivity& entry : node.activities) {
    if (entry.activity == nullptr) {
      continue;
    }
    // Built in place: a node is large, and most activities have one.
    NetworkNode& built = group.nodes.emplace_back();
    if (!build_node(entry, layout, model, group, built)) {
      group.nodes.pop_back();
      continue;
    }
    group.firstLine = std::min(group.firstLine, built.line);
    group.lastLine = std::max(group.lastLine, built.line);
  }

  // The node vector is complete: its element addresses now survive every
  // move of the group.
  for (const NetworkNode& built : group.nodes) {
    model.nodesByActivity[built.activity] = &built;
    insert_calendar(model.calendars, built.activity->getCalendar());
  }

  if (depth == -1) {
    lay_out_lines(model, layout);
  }
  if (heading) {
    path.pop_back();
  }
  return group;
}

NetworkModel::NetworkModel() = default;
NetworkModel::~NetworkModel() = default;
NetworkModel::NetworkModel(NetworkModel&&) noexcept = default;
NetworkModel& NetworkModel::operator=(NetworkModel&&) noexcept = default;

void NetworkModel::reset() {
  root = NetworkGroup();
  nodesByActivity.clear();
  calendars.clear();
  lineRows.clear();
  lineTops.clear();
  linesAssigned = false;
  lineNodes_.clear();
  lineStarts_.clear();
  source_.reset();
}

void NetworkModel::swap(NetworkModel& other) noexcept {
  using std::swap;
  swap(root, other.root);
  swap(nodesByActivity, other.nodesByActivity);
  swap(calendars, other.calendars);
  swap(lineRows, other.lineRows);
  swap(lineTops, other.lineTops);
  swap(linesAssigned, other.linesAssigned);
  swap(lineNodes_, other.lineNodes_);
  swap(lineStarts_, other.lineStarts_);
  swap(source_, other.source_);
}

// ---- Updates ----

namespace {

bool same_grouped(const GroupedActivity& a, const GroupedActivity& b) {
  return a.activity == b.activity && a.context.activity == b.context.activity &&
         a.context.project == b.context.project && a.context.storepoint == b.context.storepoint &&
         a.context.layout == b.context.layout && a.context.resource == b.context.resource;
}

bool same_level(const std::optional<GroupLevel>& a, const std::optional<GroupLevel>& b) {
  if (!a || !b) {
    return !a && !b;
  }
  return a->tag == b->tag && a->heading_mode == b->heading_mode;
}

// Whether two trees group the same activities alike (keys, levels, the
// activity that made each group, the activities in order).
bool same_tree(const GroupNode& a, const GroupNode& b) {
  if (!activity_data_equal(a.key, b.key) || !same_level(a.level, b.level) || a.assigned != b.assigned ||
      a.context.activity != b.context.activity || a.context.storepoint != b.context.storepoint ||
      a.subgroups.size() != b.subgroups.size() || a.activities.size() != b.activities.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.activities.size(); ++i) {
    if (!same_grouped(a.activities[i], b.activities[i])) {
      return false;
    }
  }
  for (std::size_t i = 0; i < a.subgroups.size(); ++i) {
    if (!same_tree(a.subgroups[i], b.subgroups[i])) {
      return false;
    }
  }
  return true;
}

// The bar rows one node needs of its line: the height of each row it has a
// bar on (the layout bar a node's bar names, told by the name's address).
std::vector<double> node_rows(const NetworkNode& node, const NetworkLayout& layout) {
  std::vector<double> rows;
  for (const NetworkNodeBar& drawn : node.bars) {
    for (const Bar& bar : layout.timescaling().bars()) {
      if (bar.name.data() != drawn.name.data()) {
        continue;
      }
      const auto row = static_cast<std::size_t>(std::max(bar.row, 1));
      if (rows.size() < row) {
        rows.resize(row, 0.0);
      }
      rows[row - 1] = std::max(rows[row - 1], static_cast<double>(bar.height));
      break;
    }
  }
  return rows;
}

// The groups' date ranges over their nodes and children again, as the build
// widens them.
void widen_group_dates(NetworkGroup& group) {
  group.earliest = DateTime(boost::posix_time::pos_infin);
  group.latest = DateTime(boost::posix_time::neg_infin);
  for (NetworkGroup& child : group.children) {
    widen_group_dates(child);
    group.earliest = std::min(group.earliest, child.earliest);
    group.latest = std::max(group.latest, child.latest);
  }
  for (const NetworkNode& node : group.nodes) {
    group.earliest = std::min(group.earliest, node.earliest);
    group.latest = std::max(group.latest, node.latest);
  }
}

void collect_calendars(const NetworkGroup& group, std::vector<const Calendar*>& calendars) {
  for (const NetworkGroup& child : group.children) {
    collect_calendars(child, calendars);
  }
  for (const NetworkNode& node : group.nodes) {
    calendars.push_back(node.calendar);
  }
}

// The activities of the tree stamped changed since the mark, in tree order.
void changed_activities(const GroupNode& node, const Storepoint& storepoint, const Storepoint::ChangeMark& mark,
                        std::vector<const GroupedActivity*>& changed) {
  for (const GroupNode& child : node.subgroups) {
    changed_activities(child, storepoint, mark, changed);
  }
  for (const GroupedActivity& entry : node.activities) {
    if (entry.activity != nullptr && storepoint.activityChangedSince(*entry.activity, mark)) {
      changed.push_back(&entry);
    }
  }
}

} // namespace

struct NetworkModel::Source {
  Source(const GroupNode& root, PlatformSpecifics* platform, const Project& project, const NetworkLayout& layout)
      : tree(root), marks(platform, project, layout) {}

  GroupNode tree; // the tree built from
  ModelChangeMarks marks;
};

NetworkModelUpdate NetworkModel::update(NetworkModel& model, const GroupNode& root, PlatformSpecifics* platform,
                                        const Project& project, NetworkLayout& layout) {
  const auto rebuild = [&]() {
    build(model, root, platform, project, layout);
    return NetworkModelUpdate{};
  };
  Source* source = model.source_.get();
  if (source == nullptr || !source->marks.onlyActivitiesChanged(platform, project, layout) ||
      !same_tree(source->tree, root)) {
    return rebuild();
  }
  std::vector<const GroupedActivity*> changed;
  changed_activities(source->tree, *source->marks.storepoint(), source->marks.mark(), changed);
  if (changed.size() * 2 > model.nodesByActivity.size() + 1) {
    return rebuild();
  }
  const NetworkBarPassesScope passes(project, layout);
  NetworkModelUpdate outcome;
  bool calendarsMoved = false;
  const std::int32_t highest = layout.getHighestLine();
  for (const GroupedActivity* entry : changed) {
    const auto found = model.nodesByActivity.find(entry->activity);
    // The node in place: the model owns the nodes its map names.
    auto* node = found != model.nodesByActivity.end() ? const_cast<NetworkNode*>(found->second) : nullptr;
    const std::int32_t line = line_index(layout, *entry->activity, model);
    if (layout.getHighestLine() != highest || (node != nullptr && node->line != line)) {
      return rebuild();
    }
    std::vector<double> rows;
    NetworkGroup dates;
    NetworkNode built;
    const bool hasNode = build_node_on(*entry, line, layout, rows, dates, built);
    // A node that comes or goes, or other bar rows, change the lines.
    if (hasNode != (node != nullptr) || (node != nullptr && rows != node_rows(*node, layout))) {
      return rebuild();
    }
    if (node == nullptr) {
      continue;
    }
    calendarsMoved = calendarsMoved || built.calendar != node->calendar;
    *node = std::move(built);
    outcome.rebuiltNodes.push_back(entry->activity);
  }
  widen_group_dates(model.root);
  // Only the lines of the nodes built again have other neighbours now.
  std::vector<std::int32_t> lines;
  for (const Activity* activity : outcome.rebuiltNodes) {
    lines.push_back(model.nodesByActivity.at(activity)->line);
  }
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  std::vector<NetworkNode* const*> scratch;
  for (const std::int32_t line : lines) {
    model.shareLineOutAmongLabels(line, scratch);
  }
  if (calendarsMoved) {
    model.calendars.clear();
    collect_calendars(model.root, model.calendars);
    std::sort(model.calendars.begin(), model.calendars.end());
    model.calendars.erase(std::unique(model.calendars.begin(), model.calendars.end()), model.calendars.end());
  }
  source->marks.retake();
  outcome.whole = false;
  return outcome;
}

// Files the nodes by line (a counting sort, keeping build order on each
// line), then shares every line out among their labels.
void NetworkModel::shareLinesOutAmongLabels() {
  std::vector<NetworkNode*> nodes;
  nodes.reserve(nodesByActivity.size());
  collect_nodes(root, nodes);
  lineStarts_.assign(lineRows.size() + 1, 0);
  for (const NetworkNode* node : nodes) {
    ++lineStarts_[static_cast<std::size_t>(node->line) + 1];
  }
  std::partial_sum(lineStarts_.begin(), lineStarts_.end(), lineStarts_.begin());
  lineNodes_.resize(nodes.size());
  std::vector<std::size_t> next(lineStarts_.begin(), lineStarts_.end() - 1);
  for (NetworkNode* node : nodes) {
    lineNodes_[next[static_cast<std::size_t>(node->line)]++] = node;
  }
  std::vector<NetworkNode* const*> scratch;
  for (std::size_t line = 0; line < lineRows.size(); ++line) {
    shareLineOutAmongLabels(static_cast<std::int32_t>(line), scratch);
  }
}

void NetworkModel::shareLineOutAmongLabels(std::int32_t line, std::vector<NetworkNode* const*>& scratch) {
  const auto i = static_cast<std::size_t>(line);
  bound_line_labels(std::span(lineNodes_).subspan(lineStarts_[i], lineStarts_[i + 1] - lineStarts_[i]), scratch);
}

std::span<NetworkNode* const> NetworkModel::nodesOnLines(std::int32_t first, std::int32_t last) const {
  if (lineStarts_.size() < 2) {
    return {};
  }
  const auto lines = static_cast<std::int64_t>(lineStarts_.size()) - 1;
  const std::int64_t from = std::max<std::int64_t>(first, 0);
  const std::int64_t to = std::min<std::int64_t>(last, lines - 1);
  if (from > to) {
    return {};
  }
  const std::size_t begin = lineStarts_[static_cast<std::size_t>(from)];
  const std::size_t end = lineStarts_[static_cast<std::size_t>(to) + 1];
  return std::span<NetworkNode* const>(lineNodes_).subspan(begin, end - begin);
}

double NetworkModel::lineTop(std::int32_t i) const {
  if (lineTops.empty()) {
    return std::max(i, 0) * pitch_past_last_line;
  }
  const auto count = static_cast<std::int64_t>(lineTops.size());
  const std::int64_t index = std::max<std::int64_t>(i, 0);
  if (index < count) {
    return lineTops[static_cast<std::size_t>(index)];
  }
  return lineTops.back() + static_cast<double>(index - count + 1) * pitch_past_last_line;
}

double NetworkModel::lineCentre(std::int32_t i) const {
  const double top = lineTop(i);
  return top + (lineBottom(i) - top) * 0.5;
}

std::int32_t NetworkModel::lineAt(double y) const {
  if (lineTops.empty() || std::isnan(y)) {
    return -1;
  }
  const auto count = static_cast<double>(lineTops.size());
  if (y > lineTops.back()) {
    const double line = count + std::round((y - lineTops.back()) / pitch_past_last_line);
    return static_cast<std::int32_t>(std::min(line, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
  }
  const auto first = std::lower_bound(lineTops.begin(), lineTops.end(), y);
  return static_cast<std::int32_t>(first - lineTops.begin()) - 1;
}

double NetworkModel::rowsHeight(std::int32_t i) const {
  const auto index = static_cast<std::size_t>(std::max(i, 0));
  if (index >= lineRows.size()) {
    return 0.0;
  }
  return std::accumulate(lineRows[index].begin(), lineRows[index].end(), 0.0);
}

double NetworkModel::rowOffset(std::int32_t row, std::int32_t i) const {
  const auto index = static_cast<std::size_t>(std::max(i, 0));
  if (index >= lineRows.size() || row <= 1) {
    return 0.0;
  }
  const std::vector<double>& rows = lineRows[index];
  const auto above = std::min(static_cast<std::size_t>(row - 1), rows.size());
  return std::accumulate(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(above), 0.0);
}

double NetworkModel::barTop(std::int32_t row, double height, std::int32_t i) const {
  return lineCentre(i) + rowOffset(row, i) - height * 0.5;
}

std::optional<std::pair<DateTime, DateTime>> network_bar_extent(const Activity& activity, const NetworkModel& model) {
  const auto found = model.nodesByActivity.find(&activity);
  if (found == model.nodesByActivity.end() || found->second->latest.is_neg_infinity()) {
    return std::nullopt;
  }
  return std::pair{found->second->latest, found->second->earliest};
}

} // namespace tvx::render
