#include "tvx/render/gantt/gantt_relationship_lines.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/bar.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/render/diagram/gantt_item_ids.hpp"
#include "tvx/render/diagram/relationship_connector.hpp"
#include "tvx/render/gantt/gantt_model.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <limits>
#include <numeric>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace tvx::render {
namespace {

constexpr Color retained_logic_color{0.659f, 0.223f, 1.0f, 1.0f};

// The share of a row that the layout's own comparison line takes: its
// index and the number of comparison lines. Lines join the sub-rows of the
// first comparison that names the layout's storepoint, where its bars are
// drawn.
//
// A layout whose comparisons do not name its storepoint (none does, there
// are none, or it has no storepoint) has no sub-row of its own. Its lines
// then run through the middle of the whole row, as with one comparison:
// counted after the others, its sub-row would begin at the row's bottom,
// inside the next row, and without comparisons the row would be shared
// among none. The lines keep their ends at the dates of the row's own bar
// segments; only their height in the row follows this rule.
struct OwnComparison {
  std::size_t index = 0;
  std::size_t count = 1;
};

OwnComparison own_comparison(const GanttLayout& layout) {
  const std::vector<Comparison>& comparisons = layout.comparisons();
  const Storepoint* storepoint = layout.getStorepoint();
  if (storepoint == nullptr) {
    return {};
  }
  const auto found = std::find_if(comparisons.begin(), comparisons.end(), [&](const Comparison& comparison) {
    return comparison.storepoint == storepoint->getUuid();
  });
  if (found == comparisons.end()) {
    return {};
  }
  return {static_cast<std::size_t>(found - comparisons.begin()), comparisons.size()};
}

struct SubRow {
  double top = 0.0;
  double bottom = 0.0;
  double middle() const { return top + (bottom - top) * 0.5; }
};

SubRow sub_row(const GanttActivityRow& row, OwnComparison own) {
  const double share = (row.bottom - row.top) / static_cast<double>(own.count);
  const double top = row.top + static_cast<double>(own.index) * share;
  return {top, top + share};
}

double bar_height(const GanttLayout& layout, std::string_view name) {
  const std::vector<Bar>& bars = layout.timescaling().bars();
  const auto found = std::find_if(bars.begin(), bars.end(), [&](const Bar& bar) { return bar.name == name; });
  return found == bars.end() ? 0.0 : static_cast<double>(found->height);
}

// The link segment of a row at its start or finish, when it has a time
// there: the bar end the row offers to relationship lines at that end.
const GanttBarSegment* link_segment(const GanttActivityRow& row, bool start) {
  const std::optional<std::uint8_t> link = start ? row.segments.linkStart() : row.segments.linkFinish();
  if (!link || *link >= row.segments.size()) {
    return nullptr;
  }
  const GanttBarSegment& segment = row.segments[*link];
  return (start ? segment.startTime.has_value() : segment.finishTime.has_value()) ? &segment : nullptr;
}

// The heights of the layout's bars by the names the rows' segments view
// (each bar's own name): for each bar the height of the first bar of its
// name, as a look-up by name finds it. A name viewed elsewhere is looked
// up by name.
class BarHeights {
public:
  explicit BarHeights(const GanttLayout& layout) : layout_(layout) {
    for (const Bar& bar : layout.timescaling().bars()) {
      bars_.push_back({bar.name, bar_height(layout, bar.name)});
    }
  }
  double of(std::string_view name) const {
    for (const Entry& bar : bars_) {
      if (bar.name.data() == name.data() && bar.name.size() == name.size()) {
        return bar.height;
      }
    }
    return bar_height(layout_, name);
  }

private:
  struct Entry {
    std::string_view name;
    double height;
  };
  const GanttLayout& layout_;
  std::vector<Entry> bars_;
};

// The bar ends the row offers at its start and finish, in the middle of
// its own comparison line. Reading them works out the row's bars.
GanttRowEnds row_ends(const GanttActivityRow& row, const BarHeights& heights, OwnComparison own) {
  GanttRowEnds ends;
  ends.activity = row.activity;
  const GanttBarSegment* start = link_segment(row, true);
  const GanttBarSegment* finish = link_segment(row, false);
  if (start == nullptr && finish == nullptr) {
    return ends;
  }
  const double middle = sub_row(row, own).middle();
  if (start != nullptr) {
    ends.start = RelationshipAnchor{*start->startTime, start->startHandleId, middle, heights.of(start->barName)};
  }
  if (finish != nullptr) {
    ends.finish =
        RelationshipAnchor{*finish->finishTime, finish->finishHandleId, middle, heights.of(finish->barName)};
  }
  return ends;
}

bool leaves_start(RelationshipType type) {
  return type == RelationshipType::StartToStart || type == RelationshipType::StartToFinish;
}

bool arrives_at_start(RelationshipType type) {
  return type == RelationshipType::StartToStart || type == RelationshipType::FinishToStart;
}

using FoundLine = FoundRelationshipLine;

// The sub-rows of a model's rows by row index; none for a group row or a
// row without activity.
using SubRows = std::vector<std::optional<SubRow>>;

// Gives the number of rows with an activity. With `activities` given, it
// receives each row's activity (null for a row without one) from the same
// pass: the rows are large, and a later pass reads that short list instead.
std::size_t fill_sub_rows(const GanttModel& model, OwnComparison own, SubRows& subRows,
                          std::vector<const Activity*>* activities = nullptr) {
  subRows.resize(model.rows.size());
  if (activities != nullptr) {
    activities->resize(model.rows.size());
  }
  std::size_t activityRows = 0;
  for (std::size_t i = 0; i < model.rows.size(); ++i) {
    const auto* row = std::get_if<GanttActivityRow>(&model.rows[i]);
    const bool held = row != nullptr && row->activity != nullptr;
    subRows[i] = held ? std::optional(sub_row(*row, own)) : std::nullopt;
    if (activities != nullptr) {
      (*activities)[i] = held ? row->activity : nullptr;
    }
    activityRows += held ? 1 : 0;
  }
  return activityRows;
}

// The storepoint's retained logic by the rows of the predecessors, in row
// order, each row's in the storepoint's order: asked once for the build
// where a question for each row cost more than the few rows that have any.
// For a model in which each activity has one row, the row its index names.
using RetainedByRow = std::vector<std::pair<std::uint32_t, Relationship>>;
RetainedByRow retained_logic_by_row(const GanttModel& model, const Storepoint& storepoint) {
  RetainedByRow byRow;
  if (storepoint.retainedLogicCount() == 0) {
    return byRow;
  }
  for (const Relationship& relationship : storepoint.getRetainedLogicRelationships()) {
    const auto found = model.activityRows.find(relationship.predecessor());
    if (found != model.activityRows.end()) {
      byRow.emplace_back(static_cast<std::uint32_t>(found->second), relationship);
    }
  }
  std::stable_sort(byRow.begin(), byRow.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return byRow;
}

// The lines of the model's activity rows with their rows and bands.
class LineBuilder {
public:
  LineBuilder(const GanttModel& model, const GanttLayout& layout) : model_(model), own_(own_comparison(layout)) {}
  // With the sub-rows of every row (fill_sub_rows): a successor's band is
  // read there, not from its row far off in the model.
  LineBuilder(const GanttModel& model, const GanttLayout& layout, const SubRows& subRows)
      : model_(model), own_(own_comparison(layout)), subRows_(&subRows) {}

  // Hands the lines the relationships leaving the row may draw, in the
  // build's order: those whose successor has an activity row, with their
  // rows and without band or order (place sets them).
  template <typename Add> void forEachCandidateOf(std::size_t rowIndex, const Storepoint* storepoint, Add&& add) const {
    forEachCandidateOf(rowIndex, activityOf(rowIndex), storepoint, add);
  }
  // The same for the row's activity given (null for a row without one).
  template <typename Add>
  void forEachCandidateOf(std::size_t rowIndex, const Activity* activity, const Storepoint* storepoint,
                          Add&& add) const {
    forEachLinkCandidateOf(rowIndex, activity, add);
    if (activity != nullptr && storepoint != nullptr && storepoint->hasRetainedLogicFrom(*activity)) {
      for (const Relationship& relationship : storepoint->retainedLogicFrom(*activity)) {
        offer(rowIndex, relationship, true, add);
      }
    }
  }

  // The candidates of the links of the row's activity (null for a row
  // without one, which has none), as forEachCandidateOf gives them before
  // its retained logic.
  template <typename Add> void forEachLinkCandidateOf(std::size_t rowIndex, const Activity* activity, Add&& add) const {
    if (activity == nullptr) {
      return;
    }
    // Read from the links in place: a list of them made for each row
    // would be a hundred thousand allocations a build.
    for (const Successor& link : activity->successorLinks()) {
      offer(rowIndex, Relationship(activity, link.activity, link.type, link.lag, link.driving), false, add);
    }
  }

  // Hands the line of a relationship leaving the activity row on when its
  // successor has an activity row.
  template <typename Add>
  void offer(std::size_t rowIndex, const Relationship& relationship, bool retained, Add&& add) const {
    const auto found = model_.activityRows.find(relationship.successor());
    if (found != model_.activityRows.end() && subRowOf(found->second)) {
      add(FoundLine{relationship, static_cast<std::uint32_t>(rowIndex), static_cast<std::uint32_t>(found->second), 0,
                    FoundLine::none, retained, GanttRelationshipLine::Joined::Unknown, 0.0, 0.0});
    }
  }

  // Sets the band of a candidate line between its rows as they lie now;
  // false when both rows share a line of the diagram (there is no line).
  bool place(FoundLine& line) const {
    const SubRow from = *subRowOf(line.predecessorRow);
    const SubRow to = *subRowOf(line.successorRow);
    if (from.top < to.bottom && to.top < from.bottom) {
      return false;
    }
    line.top = std::min(from.top, to.top);
    line.bottom = std::max(from.bottom, to.bottom);
    return true;
  }

  // The lines leaving the row, in the build's order.
  void addLinesOf(std::size_t rowIndex, const Storepoint* storepoint, std::vector<FoundLine>& lines) const {
    std::uint32_t order = 0;
    forEachCandidateOf(rowIndex, storepoint, [&](FoundLine line) {
      if (place(line)) {
        line.order = order++;
        lines.push_back(line);
      }
    });
  }

  // The candidates (in row order, as forEachCandidateOf gives them) that
  // draw a line, placed, each row's numbered from 0, with where each of the
  // model's rows' lines begin.
  void placeAll(const std::vector<FoundLine>& candidates, std::vector<FoundLine>& lines,
                std::vector<std::uint32_t>& rowStarts) const {
    const std::size_t rows = model_.rows.size();
    lines.clear();
    // At most one line a candidate: grown once, not doubled through copies.
    lines.reserve(candidates.size());
    rowStarts.assign(rows + 1, 0);
    std::size_t row = 0;
    std::uint32_t order = 0;
    for (const FoundLine& candidate : candidates) {
      for (; row < candidate.predecessorRow; ++row) {
        rowStarts[row + 1] = static_cast<std::uint32_t>(lines.size());
        order = 0;
      }
      FoundLine line = candidate;
      if (place(line)) {
        line.order = order++;
        lines.push_back(line);
      }
    }
    for (; row < rows; ++row) {
      rowStarts[row + 1] = static_cast<std::uint32_t>(lines.size());
    }
  }

private:
  // The activity of the row; null for a group row or a row without one.
  const Activity* activityOf(std::size_t row) const {
    const auto* activityRow = std::get_if<GanttActivityRow>(&model_.rows[row]);
    return activityRow != nullptr ? activityRow->activity : nullptr;
  }

  // The sub-row of an activity row with its activity; none for any other.
  std::optional<SubRow> subRowOf(std::size_t row) const {
    if (subRows_ != nullptr) {
      return (*subRows_)[row];
    }
    const auto* activityRow = std::get_if<GanttActivityRow>(&model_.rows[row]);
    if (activityRow == nullptr || activityRow->activity == nullptr) {
      return std::nullopt;
    }
    return sub_row(*activityRow, own_);
  }

  const GanttModel& model_;
  OwnComparison own_;
  const SubRows* subRows_ = nullptr;
};

// The sub-rows of the last build or new layout of the rows, whose room the
// next keeps (a regroup finds as many again).
SubRows& kept_sub_rows() {
  thread_local SubRows subRows;
  return subRows;
}

// The activity of each row at the last build, kept likewise.
std::vector<const Activity*>& kept_row_activities() {
  thread_local std::vector<const Activity*> activities;
  return activities;
}

// The end a line of the type leaves at the predecessor's row, and the one
// it arrives at on the successor's.
const std::optional<RelationshipAnchor>& leaving_end(const GanttRowEnds& predecessor, RelationshipType type) {
  return leaves_start(type) ? predecessor.start : predecessor.finish;
}
const std::optional<RelationshipAnchor>& arriving_end(const GanttRowEnds& successor, RelationshipType type) {
  return arrives_at_start(type) ? successor.start : successor.finish;
}

bool is_critical(GanttRowEnds& ends, const GanttLayout& layout) {
  if (ends.critical < 0) {
    ends.critical = layout.isCritical(*ends.activity) ? 1 : 0;
  }
  return ends.critical == 1;
}

// Finds the bar ends the line joins, its side and its driving and critical
// flags; false when an end has no bar end (there is no line). The
// successor's ends are read only when the predecessor has the end.
bool join_line(GanttRelationshipLine& line, GanttRowEnds& predecessor, GanttRowEnds& successor,
               const GanttLayout& layout) {
  const RelationshipType type = line.relationship.type();
  const std::optional<RelationshipAnchor>& from = leaving_end(predecessor, type);
  if (!from) {
    return false;
  }
  const std::optional<RelationshipAnchor>& to = arriving_end(successor, type);
  if (!to) {
    return false;
  }
  line.from = *from;
  line.to = *to;
  // The side the line leaves by: the other end, where the row offers one.
  line.fromSide = leaves_start(type) ? (predecessor.finish ? 1 : 2) : (predecessor.start ? 0 : 2);
  if (!line.retained) {
    line.driving = line.relationship.isDriving();
    line.criticalCandidate = line.driving && is_critical(predecessor, layout) && is_critical(successor, layout);
  }
  return true;
}

// The order of the lines: by band top, then as the rows and each row's
// lines come.
bool line_before(const FoundLine& a, const FoundLine& b) {
  return std::tie(a.top, a.predecessorRow, a.order) < std::tie(b.top, b.predecessorRow, b.order);
}

// A band top's bits as an unsigned number of the same order (zero of
// either sign one value; tops are never NaN).
std::uint64_t top_key(double top) {
  constexpr std::uint64_t sign = std::uint64_t{1} << 63;
  const auto bits = std::bit_cast<std::uint64_t>(top == 0.0 ? 0.0 : top);
  return (bits & sign) != 0 ? ~bits : bits | sign;
}

// The places in `found` of the lines in band order: stably sorted by band
// top. The keys are sorted by their digits from the lowest, each pass
// stable, so ties keep their places; digits all keys share take no pass.
// Kept between builds, so that sorting a large network's lines again
// allocates nothing.
const std::vector<std::uint32_t>& band_order(const std::vector<FoundLine>& found) {
  thread_local std::vector<std::uint32_t> places;
  places.resize(found.size());
  const auto higher = [](const FoundLine& a, const FoundLine& b) { return a.top < b.top; };
  if (std::is_sorted(found.begin(), found.end(), higher)) {
    std::iota(places.begin(), places.end(), std::uint32_t{0});
    return places;
  }
  struct Key {
    std::uint64_t top;
    std::uint32_t place;
  };
  constexpr unsigned digit_bits = 16;
  constexpr std::size_t digits = std::size_t{1} << digit_bits;
  thread_local std::vector<Key> keys;
  thread_local std::vector<Key> spare;
  thread_local std::vector<std::size_t> starts;
  keys.resize(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    keys[i] = Key{top_key(found[i].top), static_cast<std::uint32_t>(i)};
  }
  spare.resize(keys.size());
  starts.resize(digits + 1);
  for (unsigned shift = 0; shift < 64; shift += digit_bits) {
    const auto digit = [shift](const Key& key) { return static_cast<std::size_t>((key.top >> shift) & (digits - 1)); };
    std::fill(starts.begin(), starts.end(), 0);
    for (const Key& key : keys) {
      ++starts[digit(key) + 1];
    }
    if (std::find(starts.begin(), starts.end(), keys.size()) != starts.end()) {
      continue;
    }
    for (std::size_t d = 0; d < digits; ++d) {
      starts[d + 1] += starts[d];
    }
    for (const Key& key : keys) {
      spare[starts[digit(key)]++] = key;
    }
    keys.swap(spare);
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    places[i] = keys[i].place;
  }
  return places;
}

// The same order for lines found between the sub-rows, when the sub-rows'
// tops never fall from one row to the next (as a chart lays its rows
// out): a line's top is the higher top of its two rows, so the lines
// counted into slots by the rank of that top among the rows' distinct tops
// come in the order of band_order, ties in the order found, with one pass
// over the lines and one over the rows in place of a pass for each 16 bits
// of the tops. The lines' bands are put in band order as they are placed
// (`tops`, `bottoms`): the lines are large and read once, in their order,
// where a later pass would read each again at its place. False, with
// nothing set, when a top falls.
bool band_order_by_rows(const std::vector<FoundLine>& found, const SubRows& subRows,
                        std::vector<std::uint32_t>& places, std::vector<double>& tops, std::vector<double>& bottoms) {
  thread_local std::vector<std::uint32_t> ranks;
  thread_local std::vector<std::uint32_t> starts;
  // Each line's slot and band, read from the line in the counting pass.
  struct Placed {
    std::uint32_t slot;
    double top;
    double bottom;
  };
  thread_local std::vector<Placed> placed;
  ranks.resize(subRows.size());
  std::uint32_t rank = 0;
  std::optional<double> last;
  for (std::size_t row = 0; row < subRows.size(); ++row) {
    if (const std::optional<SubRow>& sub = subRows[row]) {
      if (last && sub->top < *last) {
        return false;
      }
      if (last && sub->top > *last) {
        ++rank;
      }
      last = sub->top;
    }
    ranks[row] = rank;
  }
  starts.assign(static_cast<std::size_t>(rank) + 2, 0);
  placed.resize(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    const FoundLine& line = found[i];
    const std::uint32_t slot = std::min(ranks[line.predecessorRow], ranks[line.successorRow]);
    placed[i] = Placed{slot, line.top, line.bottom};
    ++starts[slot + 1];
  }
  std::partial_sum(starts.begin(), starts.end(), starts.begin());
  places.resize(found.size());
  tops.resize(found.size());
  bottoms.resize(found.size());
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const std::uint32_t at = starts[placed[i].slot]++;
    places[at] = static_cast<std::uint32_t>(i);
    tops[at] = placed[i].top;
    bottoms[at] = placed[i].bottom;
  }
  return true;
}

// The x of a bar end now: its animated date while the pack animates it.
double anchor_x(const RelationshipAnchor& anchor, const TimeScale& scale, RenderPack& pack) {
  if (!pack.animations.empty()) {
    const auto found = pack.animations.find(anchor.handleId);
    if (found != pack.animations.end()) {
      if (auto* animated = std::get_if<Animated<DateTime>>(&found->second)) {
        return scale.toX(animated->value());
      }
    }
  }
  return scale.toX(anchor.date);
}

} // namespace

void GanttRelationshipLines::build(const GanttModel& model, const GanttLayout& layout) {
  const Storepoint* storepoint = layout.getStorepoint();
  // The lines found, the sub-rows and the lists keep their room from the
  // last build (a regroup finds as many lines again), so a large network's
  // lists are grown only at the first.
  SubRows& subRows = kept_sub_rows();
  std::vector<const Activity*>& rowActivities = kept_row_activities();
  const std::size_t activityRows = fill_sub_rows(model, own_comparison(layout), subRows, &rowActivities);
  const LineBuilder builder(model, layout, subRows);
  candidates_.clear();
  // A first build takes room for two links a row at once (networks mostly
  // have one or two): growing through copies would write the first hundred
  // thousand lines twice over, and room left unused is never touched.
  candidates_.reserve(2 * model.rows.size());
  // With an activity on several rows each of them asks for its own.
  const bool retainedByRow = storepoint != nullptr && activityRows == model.activityRows.size();
  const RetainedByRow retained = retainedByRow ? retained_logic_by_row(model, *storepoint) : RetainedByRow{};
  auto nextRetained = retained.begin();
  // Emplaced: the placing of every candidate pushes its lines, and that
  // push stays inline with no more callers of its own.
  const auto keep = [this](const FoundLine& line) { candidates_.emplace_back(line); };
  // Grouped rows visit their activities out of their order in memory, and
  // their successors' rows lie anywhere: the links of an activity some rows
  // ahead are fetched, and the look-ups of the successors of a nearer one,
  // while this row's are read.
  constexpr std::size_t links_ahead = 16;
  constexpr std::size_t successors_ahead = 8;
  const auto activityAt = [&rowActivities](std::size_t row) { return rowActivities[row]; };
  for (std::size_t rowIndex = 0; rowIndex < model.rows.size(); ++rowIndex) {
    if (rowIndex + links_ahead < model.rows.size()) {
      if (const Activity* ahead = activityAt(rowIndex + links_ahead)) {
        __builtin_prefetch(&ahead->successorLinks());
      }
    }
    if (rowIndex + successors_ahead < model.rows.size()) {
      if (const Activity* ahead = activityAt(rowIndex + successors_ahead)) {
        for (const Successor& link : ahead->successorLinks()) {
          model.activityRows.prefetch(link.activity);
        }
      }
    }
    if (!retainedByRow) {
      builder.forEachCandidateOf(rowIndex, activityAt(rowIndex), storepoint, keep);
      continue;
    }
    builder.forEachLinkCandidateOf(rowIndex, activityAt(rowIndex), keep);
    for (; nextRetained != retained.end() && nextRetained->first == rowIndex; ++nextRetained) {
      builder.offer(rowIndex, nextRetained->second, true, keep);
    }
  }
  candidatesModel_ = &model;
  placeCandidates(model, layout);
}

void GanttRelationshipLines::placeCandidates(const GanttModel& model, const GanttLayout& layout) {
  model_ = &model;
  layout_ = &layout;
  joinedLinesMade_ = false;
  made_.clear();
  const SubRows& subRows = kept_sub_rows();
  LineBuilder(model, layout, subRows).placeAll(candidates_, found_, rowStarts_);
  // Found in row order: by top, ties in that order.
  if (band_order_by_rows(found_, subRows, bandOrder_, tops_, bottoms_)) {
    indexReaches();
    return;
  }
  const std::vector<std::uint32_t>& places = band_order(found_);
  bandOrder_.assign(places.begin(), places.end());
  indexBands();
}

void GanttRelationshipLines::join(FoundLine& found) const {
  pendingJoins_.assign(1, static_cast<std::uint32_t>(&found - found_.data()));
  joinPending();
}

void GanttRelationshipLines::joinCrossing(std::size_t first, std::size_t end, double top) const {
  pendingJoins_.clear();
  for (std::size_t i = first; i < end;) {
    const std::size_t block = i / line_block;
    const std::size_t blockEnd = std::min(end, (block + 1) * line_block);
    if (blockReach_[block] >= top) {
      for (; i < blockEnd; ++i) {
        const std::uint32_t place = bandOrder_[i];
        if (bottoms_[i] >= top && found_[place].joined == GanttRelationshipLine::Joined::Unknown) {
          pendingJoins_.push_back(place);
        }
      }
    }
    i = blockEnd;
  }
  if (!pendingJoins_.empty()) {
    joinPending();
  }
}

void GanttRelationshipLines::joinPending() const {
  // Under an order that scatters linked rows (a sort by description) the
  // lines crossing the view join rows from all over the chart: each row's
  // ends are worked out once, the rows visited in their order, and the
  // lines then read them from one list. The predecessors' rows first, then
  // the successors' of the lines leaving a bar end: as when each line is
  // joined on its own, no other row's bars are worked out.
  const OwnComparison own = own_comparison(*layout_);
  const BarHeights heights(*layout_);
  const std::size_t rows = model_->rows.size();
  const std::size_t words = (rows + 63) / 64;
  rowsToEnd_.assign(2 * words, 0); // the rows to work out, then those worked out
  rowEndsPlaces_.resize(rows);
  rowEnds_.clear();
  const auto mark = [&](std::size_t row) {
    const std::uint64_t bit = std::uint64_t{1} << (row % 64);
    if ((rowsToEnd_[words + row / 64] & bit) == 0) {
      rowsToEnd_[row / 64] |= bit;
    }
  };
  const auto endMarkedRows = [&] {
    for (std::size_t word = 0; word < words; ++word) {
      for (std::uint64_t bits = rowsToEnd_[word]; bits != 0; bits &= bits - 1) {
        const std::size_t row = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        rowEndsPlaces_[row] = static_cast<std::uint32_t>(rowEnds_.size());
        rowEnds_.push_back(row_ends(std::get<GanttActivityRow>(model_->rows[row]), heights, own));
      }
      rowsToEnd_[words + word] |= rowsToEnd_[word];
      rowsToEnd_[word] = 0;
    }
  };
  for (const std::uint32_t place : pendingJoins_) {
    mark(found_[place].predecessorRow);
  }
  endMarkedRows();
  for (const std::uint32_t place : pendingJoins_) {
    const FoundLine& line = found_[place];
    if (leaving_end(rowEnds_[rowEndsPlaces_[line.predecessorRow]], line.relationship.type())) {
      mark(line.successorRow);
    }
  }
  endMarkedRows();
  GanttRowEnds none;
  for (const std::uint32_t place : pendingJoins_) {
    FoundLine& line = found_[place];
    GanttRowEnds& from = rowEnds_[rowEndsPlaces_[line.predecessorRow]];
    const bool leaves = leaving_end(from, line.relationship.type()).has_value();
    joinFrom(line, from, leaves ? rowEnds_[rowEndsPlaces_[line.successorRow]] : none);
  }
}

void GanttRelationshipLines::joinFrom(FoundLine& found, GanttRowEnds& from, GanttRowEnds& to) const {
  GanttRelationshipLine line{found.relationship, found.predecessorRow, found.order, found.successorRow,
                             GanttRelationshipLine::Joined::Unknown, RelationshipAnchor{}, RelationshipAnchor{}, 0,
                             found.retained, false, false, found.top, found.bottom};
  if (!join_line(line, from, to, *layout_)) {
    found.joined = GanttRelationshipLine::Joined::No;
    return;
  }
  found.joined = line.joined = GanttRelationshipLine::Joined::Yes;
  if (found.made == FoundLine::none) {
    found.made = static_cast<std::uint32_t>(made_.size());
    made_.push_back(line);
  } else {
    made_[found.made] = line;
  }
}

const std::vector<GanttRelationshipLine>& GanttRelationshipLines::lines() const {
  if (joinedLinesMade_) {
    return joinedLines_;
  }
  joinedLinesMade_ = true;
  joinCrossing(0, bandOrder_.size(), -std::numeric_limits<double>::infinity());
  // Each row's joined lines numbered again from 0 in their order.
  std::vector<std::uint32_t> orders(found_.size(), 0);
  for (std::size_t row = 0; row + 1 < rowStarts_.size(); ++row) {
    std::uint32_t order = 0;
    const auto [begin, end] = linesOf(row);
    for (std::size_t place = begin; place < end; ++place) {
      if (found_[place].joined == GanttRelationshipLine::Joined::Yes) {
        orders[place] = order++;
      }
    }
  }
  joinedLines_.clear();
  for (std::size_t i = 0; i < bandOrder_.size(); ++i) {
    if (joined(i)) {
      joinedLines_.push_back(made(i));
      joinedLines_.back().order = orders[bandOrder_[i]];
    }
  }
  return joinedLines_;
}

void GanttRelationshipLines::update(const GanttModel& model, const GanttLayout& layout,
                                    const GanttModelUpdate& update) {
  if (update.whole) {
    build(model, layout);
    return;
  }
  // Rows laid out again keep what they show: the same relationships may
  // draw lines, which now lie elsewhere or join rows that share a line.
  if (update.relaid) {
    if (candidatesModel_ != &model || rowStarts_.size() != model.rows.size() + 1) {
      build(model, layout);
      return;
    }
    fill_sub_rows(model, own_comparison(layout), kept_sub_rows());
    placeCandidates(model, layout);
    return;
  }
  // The rows built again may lead elsewhere: the next new layout of the
  // rows finds every line afresh.
  candidatesModel_ = nullptr;
  candidates_.clear();
  // Only the lines leaving a row built again can have changed: the lines
  // into a changed activity leave its predecessors, which were built again
  // with it; the rows stay where they were.
  const std::vector<std::size_t>& rebuilt = update.rebuiltRows;
  model_ = &model;
  layout_ = &layout;
  joinedLinesMade_ = false;
  std::vector<FoundLine> fresh;
  LineBuilder builder(model, layout);
  for (const std::size_t row : rebuilt) {
    builder.addLinesOf(row, layout.getStorepoint(), fresh);
  }
  // Mostly a row keeps its lines and only their ends move (a reschedule
  // moves bars along their rows): each line then takes its old one's place,
  // and the bands stay as they are.
  if (replaceInPlace(rebuilt, fresh)) {
    return;
  }
  // Else the rows' lines are put together again in row order, the kept
  // ones' places in band order are moved to their new places and merged
  // with the fresh ones' in theirs.
  const std::size_t rows = model.rows.size();
  std::vector<FoundLine> merged;
  merged.reserve(found_.size() + fresh.size());
  std::vector<std::uint32_t> starts(rows + 1, 0);
  std::vector<std::uint32_t> moved(found_.size(), 0); // by old place: its new place
  std::vector<std::uint32_t> freshPlaces(fresh.size(), 0);
  auto next = fresh.begin();
  for (std::size_t row = 0; row < rows; ++row) {
    const auto [begin, end] = linesOf(row);
    if (std::binary_search(rebuilt.begin(), rebuilt.end(), row)) {
      for (; next != fresh.end() && next->predecessorRow == row; ++next) {
        freshPlaces[static_cast<std::size_t>(next - fresh.begin())] = static_cast<std::uint32_t>(merged.size());
        merged.push_back(*next);
      }
    } else {
      for (std::size_t place = begin; place < end; ++place) {
        moved[place] = static_cast<std::uint32_t>(merged.size());
        merged.push_back(found_[place]);
        merged.back().made = FoundLine::none;
        merged.back().joined = GanttRelationshipLine::Joined::Unknown;
      }
    }
    starts[row + 1] = static_cast<std::uint32_t>(merged.size());
  }
  const auto keptRow = [&](std::uint32_t place) {
    return !std::binary_search(rebuilt.begin(), rebuilt.end(), std::size_t{found_[place].predecessorRow});
  };
  std::vector<std::uint32_t> order;
  order.reserve(merged.size());
  const std::vector<std::uint32_t>& freshOrder = band_order(fresh);
  auto nextFresh = freshOrder.begin();
  for (const std::uint32_t place : bandOrder_) {
    if (!keptRow(place)) {
      continue;
    }
    const FoundLine& kept = found_[place];
    for (; nextFresh != freshOrder.end() && line_before(fresh[*nextFresh], kept); ++nextFresh) {
      order.push_back(freshPlaces[*nextFresh]);
    }
    order.push_back(moved[place]);
  }
  for (; nextFresh != freshOrder.end(); ++nextFresh) {
    order.push_back(freshPlaces[*nextFresh]);
  }
  found_.swap(merged);
  rowStarts_.swap(starts);
  bandOrder_.swap(order);
  made_.clear();
  indexBands();
}

bool GanttRelationshipLines::replaceInPlace(const std::vector<std::size_t>& rebuilt,
                                            const std::vector<FoundLine>& fresh) {
  // The fresh lines come row by row in the rows' order, each row's in order
  // from 0: every row must have as many lines as before, in the same bands.
  std::size_t next = 0;
  for (const std::size_t row : rebuilt) {
    const auto [begin, end] = linesOf(row);
    std::size_t place = begin;
    for (; next < fresh.size() && fresh[next].predecessorRow == row; ++next, ++place) {
      if (place >= end || found_[place].top != fresh[next].top || found_[place].bottom != fresh[next].bottom) {
        return false;
      }
    }
    if (place != end) {
      return false;
    }
  }
  if (next != fresh.size()) {
    return false;
  }
  // Each line keeps its whole line's room, to be joined again when next
  // visited.
  for (const FoundLine& line : fresh) {
    FoundLine& old = found_[rowStarts_[line.predecessorRow] + line.order];
    const std::uint32_t made = old.made;
    old = line;
    old.made = made;
  }
  return true;
}

void GanttRelationshipLines::indexBands() {
  tops_.resize(bandOrder_.size());
  bottoms_.resize(bandOrder_.size());
  for (std::size_t i = 0; i < bandOrder_.size(); ++i) {
    const FoundLine& line = found_[bandOrder_[i]];
    tops_[i] = line.top;
    bottoms_[i] = line.bottom;
  }
  indexReaches();
}

void GanttRelationshipLines::indexReaches() {
  reach_.resize(bottoms_.size());
  blockReach_.assign((bottoms_.size() + line_block - 1) / line_block, -std::numeric_limits<double>::infinity());
  double reach = -std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < bottoms_.size(); ++i) {
    reach = std::max(reach, bottoms_[i]);
    reach_[i] = reach;
    double& block = blockReach_[i / line_block];
    block = std::max(block, bottoms_[i]);
  }
}

std::vector<RelationshipLineInView> relationship_lines_in_view(const GanttRelationshipLines& lines,
                                                               const GanttLayout& layout, const TimeScale& scale,
                                                               const Pane& pane, RenderPack& pack) {
  std::vector<RelationshipLineInView> inView;
  const Timescaling& settings = layout.timescaling();
  if (!settings.show_relationships) {
    return inView;
  }
  const double top = pane.scroll.y;
  const double bottom = pane.scroll.y + pane.rect.height;
  // The lines beyond the view's sides are left out as they come: under an
  // order that scatters linked rows (a sort by description) many lines
  // cross the view's height wholly left or right of it. The sort's key
  // names one line, so the order of those kept is the same either way.
  const double left = pane.scroll.x;
  const double right = pane.scroll.x + pane.rect.width;
  const auto keep = [&](const GanttRelationshipLine& line, std::uint8_t pass) {
    const point_di from{anchor_x(line.from, scale, pack), line.from.y};
    const point_di to{anchor_x(line.to, scale, pack), line.to.y};
    if ((from.x < left && to.x < left) || (from.x > right && to.x > right) || (from.y < top && to.y < top) ||
        (from.y > bottom && to.y > bottom)) {
      return;
    }
    inView.push_back({&line, pass, from, to});
  };
  lines.forEachCrossing(top, bottom, [&](const GanttRelationshipLine& line) {
    if (line.retained) {
      if (settings.show_retained_logic_relationships) {
        keep(line, 2);
      }
      return;
    }
    const bool critical = settings.critical_relationships && line.criticalCandidate;
    const std::uint8_t pass = critical ? 2 : line.driving ? 1 : 0;
    if (pass > 0 || settings.show_nondriving_relationships) {
      keep(line, pass);
    }
  });
  std::sort(inView.begin(), inView.end(), [](const RelationshipLineInView& a, const RelationshipLineInView& b) {
    return std::tuple(a.pass, a.line->predecessorRow, a.line->retained, a.line->order) <
           std::tuple(b.pass, b.line->predecessorRow, b.line->retained, b.line->order);
  });
  return inView;
}

UIActions gantt_diagram_relationships(const GanttRelationshipLines& lines, const GanttLayout& layout,
                                      const TimeScale& scale, const Pane& pane, RenderPack& pack) {
  UIActions actions;
  for (const RelationshipLineInView& entry : relationship_lines_in_view(lines, layout, scale, pane, pack)) {
    const GanttRelationshipLine& line = *entry.line;
    point_di from = entry.from;
    if (line.retained) {
      // Retained logic is shown, not edited: its connectors' actions go.
      relationship_connector(from, line.from.height, line.fromSide, entry.to, line.to.height, false, false, pane,
                             retained_logic_color, pack, line.relationship);
      continue;
    }
    UIActions reported = relationship_connector(from, line.from.height, line.fromSide, entry.to, line.to.height,
                                                !line.driving, entry.pass != 2, pane, std::nullopt, pack,
                                                line.relationship);
    std::move(reported.begin(), reported.end(), std::back_inserter(actions));
  }
  return actions;
}

} // namespace tvx::render
