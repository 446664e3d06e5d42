#pragma once

// The placement of everything a network diagram shows, computed once per
// change of the project: activities as nodes on numbered network lines,
// grouped as the layout's group tree groups them, each node with its dated
// bars; the line range and date range of every group; the heights of the
// bar rows of every line and the resulting top of every line. The diagram,
// the line-number pane and the node bars read it every frame.

#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/layout/group_path.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/utilities/flat_hash_map.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"

#include <boost/container/small_vector.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tvx {
class Activity;
class Calendar;
class NetworkLayout;
class Project;
} // namespace tvx

namespace tvx::render {

class PlatformSpecifics;

// One dated bar of a node. The name is a view of the layout bar's name
// (valid while the layout's bars are unchanged); the handle ids equal the
// Gantt chart's for the same activity and bar.
struct NetworkNodeBar {
  std::string_view name;
  std::uint64_t startHandleId = 0;
  std::optional<DateTime> start;
  std::uint64_t finishHandleId = 0;
  std::optional<DateTime> finish;
};

// One activity's bars on its line. A large diagram holds a node of every
// activity at once, so the node is kept small: most activities have one bar
// or two, and a few more go to the heap; the small fields sit together.
struct NetworkNode {
  const Activity* activity = nullptr;
  DataContext context;
  std::int32_t line = 0; // 0-based
  // The first bar with a start (finish) date whose point relates both ways.
  std::int32_t startRelateBar = 0;
  std::int32_t finishRelateBar = 0;
  bool hasStartRelateBar = false;
  bool hasFinishRelateBar = false;
  // Whether labels of its bars may run past its dates to the left (right).
  bool labelsReachBefore = false;
  bool labelsReachAfter = false;
  boost::container::small_vector<NetworkNodeBar, 2> bars;
  DateTime earliest{boost::posix_time::pos_infin};
  DateTime latest{boost::posix_time::neg_infin};
  const Calendar* calendar = nullptr; // the activity's when the node was built
  // The stretch of its line the node's labels may take, so that they stay
  // clear of the nodes beside it: the gap to a neighbour is the node's
  // whole when only its labels reach into it, half of it when the
  // neighbour's reach in too, none when only the neighbour's do; never less
  // than the node's own dates, and open towards a side without a node.
  std::optional<DateTime> labelsFrom;
  std::optional<DateTime> labelsTo;
};

// A group of the tree with at least one node or non-empty child group (the
// root always exists). Move-only: the model maps activities to the nodes'
// addresses, which survive only moves of the node vectors.
struct NetworkGroup {
  NetworkGroup() = default;
  NetworkGroup(const NetworkGroup&) = delete;
  NetworkGroup& operator=(const NetworkGroup&) = delete;
  NetworkGroup(NetworkGroup&&) noexcept = default;
  NetworkGroup& operator=(NetworkGroup&&) noexcept = default;

  std::optional<ActivityData> key;
  DataContext context;
  std::optional<GroupLevel> level; // empty for the root
  bool band = false;
  GroupPath path; // one entry per enclosing headed level, this one included
  std::int32_t depth = -1;
  std::vector<NetworkNode> nodes;
  std::vector<NetworkGroup> children;
  std::string label; // empty without a heading or a band
  double labelHeight = 0.0;
  // The label heights stacked above the first line by nested groups.
  double nestedHeadingHeight = 0.0;
  std::int32_t firstLine = std::numeric_limits<std::int32_t>::max();
  std::int32_t lastLine = std::numeric_limits<std::int32_t>::min();
  DateTime earliest{boost::posix_time::pos_infin};
  DateTime latest{boost::posix_time::neg_infin};
};

// Lines the model lays out at most; a stored line beyond it (a damaged
// file) is drawn on the last of them rather than allocated for.
inline constexpr std::int32_t max_network_lines = 1'000'000;

// What NetworkModel::update did: built the model again whole, or built
// again only the nodes of the activities listed.
struct NetworkModelUpdate {
  bool whole = true;
  std::vector<const Activity*> rebuiltNodes;
};

class NetworkModel {
public:
  NetworkModel();
  ~NetworkModel();
  NetworkModel(const NetworkModel&) = delete;
  NetworkModel& operator=(const NetworkModel&) = delete;
  NetworkModel(NetworkModel&&) noexcept;
  NetworkModel& operator=(NetworkModel&&) noexcept;

  // Empties the model: no groups, nodes, calendars or lines.
  void reset();
  // Exchanges two models; the node map of each keeps pointing into its own
  // tree, whose nodes do not move.
  void swap(NetworkModel& other) noexcept;

  // Builds the whole model, replacing what it held. The platform gives the
  // label heights and may be null (all 0). Activities new to the layout are
  // given lines below all others, in the order the build meets them
  // (NetworkLayout::handOutActivityLine, the build's only write).
  static void build(NetworkModel& model, const GroupNode& root, PlatformSpecifics* platform,
                    const Project& project, NetworkLayout& layout);
  // Brings a model that build made up to date with the project now, for the
  // tree of the same layout now, leaving it equal to what build gives. When
  // only activities of the layout's storepoint changed since the model was
  // built or last updated (Storepoint::changeMark) and the tree holds the
  // same groups and activities, only the nodes of the changed activities
  // are built again, and the date ranges of the groups follow. Anything
  // else (the layout, the project's settings or other storepoints changed,
  // activities come, go or move, a changed activity's bars would change its
  // line's rows or whether it has a node) builds the model again whole.
  static NetworkModelUpdate update(NetworkModel& model, const GroupNode& root, PlatformSpecifics* platform,
                                   const Project& project, NetworkLayout& layout);
  // One group and its descendants; fills the model's node map, calendars
  // and line rows, and for the root (depth -1) the line tops. `path` holds
  // the keys of the enclosing groups and is restored on return.
  static NetworkGroup buildGroup(const GroupNode& node, std::int32_t depth, bool incomingSuppressed,
                                 PlatformSpecifics* platform, const Project& project, NetworkLayout& layout,
                                 GroupPath& path,
                                 NetworkModel& model);

  // Line geometry in diagram pixels; i is a 0-based line index. Past the
  // laid-out lines every line is 40 pixels high.
  double lineTop(std::int32_t i) const;
  double lineBottom(std::int32_t i) const { return lineTop(i + 1); }
  double lineCentre(std::int32_t i) const;
  // The line holding y; a y exactly on a top belongs to the line above.
  std::int32_t lineAt(double y) const;
  double rowsHeight(std::int32_t i) const;
  // Rows are 1-based: the heights of the rows above `row`.
  double rowOffset(std::int32_t row, std::int32_t i) const;
  // Row 1 is centred on the line; further rows stack downward.
  double barTop(std::int32_t row, double height, std::int32_t i) const;
  double barBottom(std::int32_t row, double height, std::int32_t i) const { return barTop(row, height, i) + height; }

  // The line-number strip beside the diagram; the pane scrolls vertically
  // with the diagram.
  void drawNetworkLines(const Pane& pane, RenderPack& pack) const;

  // The nodes on the lines from `first` to `last` (both included, clamped to
  // the laid-out lines), line after line, each line's in build order; empty
  // for a model that is not built.
  std::span<NetworkNode* const> nodesOnLines(std::int32_t first, std::int32_t last) const;

  NetworkGroup root;
  // Flat: a build enters every node of a large diagram at once.
  FlatHashMap<const Activity*, const NetworkNode*> nodesByActivity;
  std::vector<const Calendar*> calendars; // sorted by address, no duplicates
  // Per line, the height of each bar row (rows without a bar hold 0).
  std::vector<std::vector<double>> lineRows;
  // The top of each line, the bottom of the last and of one empty line below.
  std::vector<double> lineTops;
  // Whether the build handed out lines the layout did not have, so that
  // the document is modified and the new lines are saved.
  bool linesAssigned = false;

private:
  // The nodes of each line in build order, those of line i from
  // lineStarts_[i] to lineStarts_[i + 1], to share out the lines among the
  // nodes' labels again after an update.
  std::vector<NetworkNode*> lineNodes_;
  std::vector<std::size_t> lineStarts_;
  void shareLinesOutAmongLabels();
  void shareLineOutAmongLabels(std::int32_t line, std::vector<NetworkNode* const*>& scratch);
  struct Source;
  // What the model was built from, for update; null for a model not built.
  std::unique_ptr<Source> source_;
};

// One network diagram laid out for drawing, as a chart window and each
// chart printout own it.
using NetworkViewState = NetworkModel;

// (latest, earliest) over the dates of the activity's node; nothing without
// a node or a date.
std::optional<std::pair<DateTime, DateTime>> network_bar_extent(const Activity& activity, const NetworkModel& model);

} // namespace tvx::render
