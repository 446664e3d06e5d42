#pragma once

#include "tvx/core/layout/bar.hpp"
#include "tvx/core/values/color.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tvx {

class Graph;
class Layout;

// What a Gantt or network layout draws over its time axis: the bar
// definitions, the graphs shown beside the chart, the non-working-time
// shading and the critical-path and relationship switches. A plain value:
// copying a layout copies it (the graph pointers, not the graphs).
//
// The tiers of the timescale, the sightlines and the loose texts and images
// join when fonts, pens and layout expressions are in place.
class Timescaling {
public:
  enum class NonWorkMode : std::int32_t {
    PerActivity = 0,
    Shared = 1,
  };
  enum class CriticalBarOutlines : std::int32_t {
    No = 0,
    Yes = 1,
    YesIfBarColorOverridden = 2,
  };

  // The change counter: +1 per change made through the operations below.
  std::int32_t revision() const { return revision_; }

  // ---- Bars, identified by name (exact bytes) ----
  const std::vector<Bar>& bars() const { return bars_; }
  // For re-pointing a bar's filter; changes made here count no revision.
  std::vector<Bar>& mutableBars() { return bars_; }
  // Appends a copy of each given bar whose name no bar has (including the
  // bars appended earlier in the same call); +1 per bar appended.
  void addMissingBars(std::span<const Bar> bars);
  // Appends the bar when its name is free (+1); otherwise nothing changes.
  void addBar(Bar bar);
  bool hasBar(std::string_view name) const;
  // Removes every bar; +1 even when there was none.
  void clearBars();
  // Replaces the list; no revision.
  void setBars(std::vector<Bar> bars) { bars_ = std::move(bars); }

  // ---- Graphs shown (owned by the project) ----
  const std::vector<Graph*>& graphs() const { return graphs_; }
  // Replaces the list; +1.
  void setGraphs(std::vector<Graph*> graphs);
  // Drops every pointer to the graph (the project is destroying it); +1 when
  // one was dropped.
  void forgetGraph(const Graph* graph);
  // Points every entry that shows the old graph to the new one; +1 when one
  // was changed.
  void replaceGraph(const Graph* old, Graph* replacement);

  // ---- Settings written directly by the options window and the reader ----
  NonWorkMode non_work_mode = NonWorkMode::PerActivity;
  Color non_work_background_color{0.97254902f, 0.97254902f, 0.97254902f, 1.0f};
  Color non_work_border_color{0.90196079f, 0.90196079f, 0.90196079f, 1.0f};
  // The activity code whose values colour the bars.
  std::optional<boost::uuids::uuid> color_bars_by_code;
  std::int32_t critical_bars = 1;
  CriticalBarOutlines critical_bar_outlines = CriticalBarOutlines::YesIfBarColorOverridden;
  bool critical_tasks = true;
  bool critical_milestones = true;
  bool critical_relationships = true;
  bool show_relationships = true;
  bool show_nondriving_relationships = true;
  bool show_retained_logic_relationships = true;

private:
  void countRevision() { revision_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(revision_) + 1U); }

  std::int32_t revision_ = 0;
  std::vector<Graph*> graphs_;
  std::vector<Bar> bars_;
};

// The timescaling of a Gantt or network layout; null for any other layout.
Timescaling* get_timescaling(Layout& layout);
const Timescaling* get_timescaling(const Layout& layout);

} // namespace tvx
