#pragma once

#include "tvx/core/format/font.hpp"
#include "tvx/core/layout/bar.hpp"
#include "tvx/core/layout/loose_items.hpp"
#include "tvx/core/layout/sightline.hpp"
#include "tvx/core/time/base_unit.hpp"
#include "tvx/core/values/color.hpp"
#include "tvx/core/utilities/change_count.hpp"

#include <boost/container/flat_map.hpp>
#include <boost/uuid/uuid.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace tvx {

class Graph;
class Layout;

// A tier divided at the calendar boundaries of its unit.
struct GregorianScale {
  BaseUnit unit = BaseUnit::Days;
  friend bool operator==(const GregorianScale&, const GregorianScale&) = default;
};
// A tier counting whole units from the project start (forward) or the
// project finish (backward).
struct OrdinalScale {
  BaseUnit unit = BaseUnit::Days;
  // 0 project start, 1 project finish.
  std::int32_t epoch = 0;
  // 0 forward, 1 backward.
  std::int32_t time_arrow = 0;
  friend bool operator==(const OrdinalScale&, const OrdinalScale&) = default;
};
// One tier of a timescale: how it is divided and its look.
struct Tier {
  bool show = true;
  std::variant<GregorianScale, OrdinalScale> scale;
  Color background_color{0.935f, 0.935f, 0.935f, 1.0f};
  Font font{"Segoe UI", 8, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false};
  Color font_color{0.45f, 0.45f, 0.45f, 1.0f};
  friend bool operator==(const Tier&, const Tier&) = default;
};

// What a Gantt or network layout draws over its time axis: the three tiers
// of the timescale, the bar definitions, the graphs shown beside the chart,
// the sightlines, the non-working-time shading, the critical-path and
// relationship switches and the loose texts and images. A plain value:
// copying a layout copies it (the graph pointers, not the graphs).
class Timescaling {
public:
  using GregorianScale = tvx::GregorianScale;
  using OrdinalScale = tvx::OrdinalScale;
  using Tier = tvx::Tier;
  using Tiers = std::array<Tier, 3>;
  using LooseTexts = boost::container::flat_map<std::int32_t, LooseText>;
  using LooseImages = boost::container::flat_map<std::int32_t, LooseImage>;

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

  // ---- Tiers ----
  // Years, months and days, shown, in the default look.
  static Tiers default_tiers();
  const Tiers& tiers() const { return tiers_; }
  // +1.
  void setTiers(const Tiers& tiers);

  // ---- Loose texts and images, by id (ascending) ----
  // New ids are one more than the largest in use (0 in an empty map); texts
  // and images are counted apart. Each change +1.
  const LooseTexts& looseTexts() const { return looseTexts_; }
  const LooseImages& looseImages() const { return looseImages_; }
  // The new id; -1 (nothing changed) for a text placed at not-a-date-time.
  std::int32_t addLooseText(const LooseText& text);
  // A copy of the text; an unknown id is logged and throws
  // std::runtime_error.
  LooseText getLooseText(std::int32_t id) const;
  // False (logged) for an unplaced text or an unknown id.
  bool setLooseText(std::int32_t id, const LooseText& text);
  bool deleteLooseText(std::int32_t id);
  std::int32_t addLooseImage(const LooseImage& image);
  std::optional<const LooseImage*> findLooseImage(std::int32_t id) const;
  std::optional<LooseImage*> findLooseImage(std::int32_t id);
  // False (logged) for an unknown id.
  bool setLooseImage(std::int32_t id, const LooseImage& image);
  bool deleteLooseImage(std::int32_t id);

  // ---- Bars, identified by name (exact bytes) ----
  const std::vector<Bar>& bars() const { return bars_; }
  // For re-pointing a bar's filter; changes made here count no revision.
  std::vector<Bar>& mutableBars() {
    changes_.count();
    return bars_;
  }
  // Appends a copy of each given bar whose name no bar has (including the
  // bars appended earlier in the same call); +1 per bar appended.
  void addMissingBars(std::span<const Bar> bars);
  // Appends the bar when its name is free (+1); otherwise nothing changes.
  void addBar(Bar bar);
  bool hasBar(std::string_view name) const;
  // Removes every bar; +1 even when there was none.
  void clearBars();
  // Replaces the list; no revision.
  void setBars(std::vector<Bar> bars) {
    bars_ = std::move(bars);
    changes_.count();
  }

  // ---- Sightlines: the ten defaults until replaced ----
  const std::vector<Sightline>& sightlines() const { return sightlines_; }
  // Replaces the list; +1.
  void setSightlines(std::vector<Sightline> sightlines);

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

  // The owning layout links its timescaling to its change count, which the
  // changes that count no revision then count.
  void linkChangeCount(ChangeCount* owner) { changes_.link(owner); }

private:
  void countRevision() { revision_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(revision_) + 1U); }

  std::int32_t revision_ = 0;
  ChangeCountLink changes_;
  Tiers tiers_ = default_tiers();
  std::vector<Sightline> sightlines_ = default_sightlines();
  std::vector<Graph*> graphs_;
  std::vector<Bar> bars_;
  LooseTexts looseTexts_;
  LooseImages looseImages_;
};

// The timescaling of a Gantt or network layout; null for any other layout.
Timescaling* get_timescaling(Layout& layout);
const Timescaling* get_timescaling(const Layout& layout);

} // namespace tvx
