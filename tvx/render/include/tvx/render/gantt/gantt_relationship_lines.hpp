#pragma once

// The relationship lines of a Gantt diagram. Everything about a line that
// only changes with the model is worked out once per model build: its rows,
// the bar ends it joins, its driving flag and critical candidacy, and the
// vertical band it occupies. The lines are kept sorted by the top of that
// band, so a frame visits only the lines that cross the view; it reads the
// anchors' x positions afresh (bar ends may be animated) and draws the
// non-driving lines, then the driving ones, then the critical ones, with the
// retained logic of each predecessor after its critical lines.

#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/time/time_scale.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tvx {
class Activity;
class GanttLayout;
} // namespace tvx

namespace tvx::render {

class GanttModel;
struct GanttModelUpdate;

// One end of a line: a bar end of an activity row.
struct RelationshipAnchor {
  DateTime date;                 // the model's date of the bar end
  std::uint64_t handleId = 0;    // the bar end's handle, whose animation moves it
  double y = 0.0;                // the middle of the row's own comparison line
  double height = 0.0;           // the height of the bar definition
};

// The bar ends an activity row offers to lines at its start and finish
// (none where it has no bar end there), worked out once for all the lines
// of the row that are joined together.
struct GanttRowEnds {
  std::optional<RelationshipAnchor> start;
  std::optional<RelationshipAnchor> finish;
  const Activity* activity = nullptr;
  // Whether the layout marks the activity critical: -1 until first asked.
  std::int8_t critical = -1;
};

struct GanttRelationshipLine {
  Relationship relationship;
  std::size_t predecessorRow = 0;
  std::uint32_t order = 0; // among the predecessor's lines
  std::size_t successorRow = 0;
  // Whether both rows have the bar end the line joins (without them there
  // is no line); the ends and flags below are found when the line is first
  // visited.
  enum class Joined : std::uint8_t { Unknown, Yes, No };
  Joined joined = Joined::Unknown;
  RelationshipAnchor from;
  RelationshipAnchor to;
  std::int32_t fromSide = 0; // the connector's side code of the end left
  bool retained = false;     // a retained-logic line
  bool driving = false;
  // Driving between two critical activities: critical while the layout
  // marks critical relationships.
  bool criticalCandidate = false;
  // The band from the top of the higher row's comparison line to the
  // bottom of the lower one's.
  double top = 0.0;
  double bottom = 0.0;
};

// A line as GanttRelationshipLines finds it at a build: its relationship,
// rows, place among the predecessor's lines and band. Its ends are found
// the first time it is visited, into a whole GanttRelationshipLine of its
// own: a hundred thousand lines are found, a frame's few are drawn.
struct FoundRelationshipLine {
  static constexpr std::uint32_t none = UINT32_MAX;
  Relationship relationship;
  std::uint32_t predecessorRow = 0;
  std::uint32_t successorRow = 0;
  std::uint32_t order = 0;
  std::uint32_t made = none; // the place of its whole line once joined
  bool retained = false;
  GanttRelationshipLine::Joined joined = GanttRelationshipLine::Joined::Unknown;
  double top = 0.0;
  double bottom = 0.0;
};

class GanttRelationshipLines {
public:
  // Works out the lines of the model's activity rows for the layout; call
  // after every build of the model (the lines refer to its rows, and read
  // the model and the layout when a line is first visited: the bar ends of
  // a line are found only once a view, a printout or a hit test reaches its
  // band).
  void build(const GanttModel& model, const GanttLayout& layout);
  // The same after an update of the model (GanttModel::update): after a
  // whole build or a new layout of the rows all lines, else only those
  // leaving the rows it built again;
  // the lines are then those build gives.
  void update(const GanttModel& model, const GanttLayout& layout, const GanttModelUpdate& update);

  // The lines whose vertical band meets [top, bottom], in band order.
  template <typename Visit> void forEachCrossing(double top, double bottom, Visit&& visit) const;

  // Every line with both ends, in band order, each row's numbered from 0
  // (finding the ends of all of them: a frame finds only those it visits).
  const std::vector<GanttRelationshipLine>& lines() const;

private:
  // Whether the line at the place in band order has both ends, found at
  // the first ask.
  bool joined(std::size_t i) const {
    FoundRelationshipLine& line = found_[bandOrder_[i]];
    if (line.joined == GanttRelationshipLine::Joined::Unknown) {
      join(line);
    }
    return line.joined == GanttRelationshipLine::Joined::Yes;
  }
  void join(FoundRelationshipLine& line) const;
  // Joins the lines not yet joined among those at places [first, end) in
  // band order that reach down to `top`, as forEachCrossing visits them.
  // Many of them (a far jump) are joined together: the bar ends of their
  // rows are worked out once a row, in the rows' order, and read from
  // there.
  void joinCrossing(std::size_t first, std::size_t end, double top) const;
  // Joins the lines at the places in pendingJoins_.
  void joinPending() const;
  // Joins the line from the bar ends its rows offer.
  void joinFrom(FoundRelationshipLine& found, GanttRowEnds& from, GanttRowEnds& to) const;
  // The whole line of a joined one.
  const GanttRelationshipLine& made(std::size_t i) const { return made_[found_[bandOrder_[i]].made]; }

  // The bands' tops and bottoms in band order, and their reaches.
  void indexBands();
  // The reaches of the bands' bottoms, in band order.
  void indexReaches();
  // The lines of the candidates between the rows as they lie now, in band
  // order.
  void placeCandidates(const GanttModel& model, const GanttLayout& layout);
  // The places in found_ of the lines leaving a row, in their order.
  std::pair<std::size_t, std::size_t> linesOf(std::size_t row) const {
    if (row + 1 >= rowStarts_.size()) {
      return {0, 0};
    }
    return {rowStarts_[row], rowStarts_[row + 1]};
  }
  // Puts the lines found again for the rows (increasing) in the places of
  // their old ones when each row has as many as before in the same bands;
  // false, with nothing changed, otherwise.
  bool replaceInPlace(const std::vector<std::size_t>& rebuilt, const std::vector<FoundRelationshipLine>& fresh);

  const GanttModel* model_ = nullptr;
  const GanttLayout* layout_ = nullptr;
  // Row by row in the rows' order, each row's in its order; the join state
  // is filled in as lines are visited.
  mutable std::vector<FoundRelationshipLine> found_;
  std::vector<std::uint32_t> rowStarts_; // by row: where its lines begin in found_
  // Row by row, the relationships whose rows both are activity rows, which
  // draw a line unless the rows share one: kept from the build of
  // candidatesModel_'s rows until rows are built again in part, so that a
  // new layout of the same rows places them without looking the
  // successors up.
  std::vector<FoundRelationshipLine> candidates_;
  const GanttModel* candidatesModel_ = nullptr;
  std::vector<std::uint32_t> bandOrder_; // the places in found_ by band top
  // The whole lines joined so far, which the visits hand out: in blocks of
  // many lines, so that the lines handed out stay where they are as more
  // are joined, and the tens of thousands a far jump joins take a few
  // allocations.
  class MadeLines {
  public:
    MadeLines() = default;
    // A copy's blocks have their whole room too.
    MadeLines(const MadeLines& other) : size_(other.size_) {
      for (const std::vector<GanttRelationshipLine>& lines : other.blocks_) {
        blocks_.emplace_back().reserve(block);
        blocks_.back().insert(blocks_.back().end(), lines.begin(), lines.end());
      }
    }
    MadeLines& operator=(const MadeLines& other) {
      MadeLines copy(other);
      std::swap(blocks_, copy.blocks_);
      std::swap(size_, copy.size_);
      return *this;
    }
    MadeLines(MadeLines&&) noexcept = default;
    MadeLines& operator=(MadeLines&&) noexcept = default;
    ~MadeLines() = default;

    std::size_t size() const { return size_; }
    void clear() {
      blocks_.clear();
      size_ = 0;
    }
    GanttRelationshipLine& operator[](std::size_t i) { return blocks_[i / block][i % block]; }
    const GanttRelationshipLine& operator[](std::size_t i) const { return blocks_[i / block][i % block]; }
    void push_back(const GanttRelationshipLine& line) {
      if (size_ == blocks_.size() * block) {
        blocks_.emplace_back().reserve(block); // never grown further: its lines stay
      }
      blocks_.back().push_back(line);
      ++size_;
    }

  private:
    static constexpr std::size_t block = 1024;
    std::vector<std::vector<GanttRelationshipLine>> blocks_;
    std::size_t size_ = 0;
  };
  mutable MadeLines made_;
  // Room for the joins of many lines at once, kept from one to the next.
  mutable std::vector<std::uint32_t> pendingJoins_;   // places in found_
  mutable std::vector<std::uint64_t> rowsToEnd_;      // two bits a row
  mutable std::vector<std::uint32_t> rowEndsPlaces_;  // by row: its place in rowEnds_
  mutable std::vector<GanttRowEnds> rowEnds_;
  mutable std::vector<GanttRelationshipLine> joinedLines_; // what lines() gives
  mutable bool joinedLinesMade_ = false;
  std::vector<double> tops_;    // in band order
  std::vector<double> bottoms_; // in band order
  static constexpr std::size_t line_block = 64;

  std::vector<double> reach_; // running maximum of bottoms_
  std::vector<double> blockReach_; // the greatest bottom of each block of lines
};

template <typename Visit> void GanttRelationshipLines::forEachCrossing(double top, double bottom, Visit&& visit) const {
  // Lines before `first` all end above the view, lines from `end` on all
  // start below it; between them whole blocks that end above the view are
  // skipped, so one line spanning the whole chart does not make every
  // frame visit every line.
  const auto first = static_cast<std::size_t>(std::lower_bound(reach_.begin(), reach_.end(), top) - reach_.begin());
  const auto end = static_cast<std::size_t>(std::upper_bound(tops_.begin(), tops_.end(), bottom) - tops_.begin());
  joinCrossing(first, end, top);
  for (std::size_t i = first; i < end;) {
    const std::size_t block = i / line_block;
    const std::size_t blockEnd = std::min(end, (block + 1) * line_block);
    if (blockReach_[block] >= top) {
      for (; i < blockEnd; ++i) {
        if (bottoms_[i] >= top && joined(i)) {
          visit(made(i));
        }
      }
    }
    i = blockEnd;
  }
}

// A line to draw in this frame: its pass (0 non-driving, 1 driving, 2
// critical and retained logic) and its end points now.
struct RelationshipLineInView {
  const GanttRelationshipLine* line = nullptr;
  std::uint8_t pass = 0;
  point_di from;
  point_di to;
};

// The lines of one frame in drawing order: by pass, then predecessor row,
// then the predecessor's own lines before its retained logic. Only lines
// the layout shows whose band meets the view and whose ends are not both
// beyond one edge of the pane (content coordinates); nothing while the
// layout hides relationships.
std::vector<RelationshipLineInView> relationship_lines_in_view(const GanttRelationshipLines& lines,
                                                               const GanttLayout& layout, const TimeScale& scale,
                                                               const Pane& pane, RenderPack& pack);

// Draws the lines of one frame with the relationship connector and returns
// what their connectors report (retained logic, drawn in its own colour,
// reports nothing).
UIActions gantt_diagram_relationships(const GanttRelationshipLines& lines, const GanttLayout& layout,
                                      const TimeScale& scale, const Pane& pane, RenderPack& pack);

} // namespace tvx::render
