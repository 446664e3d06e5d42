/*
 * Runs apply_format_layout_pending on real layouts with a host that records what it is told. The
 * function writes those pages that are set in a FormatLayoutPending to the host's active layout,
 * between a defer and a flush, and reports one document change. The tests compare the recorded
 * list, so the order and number of calls count, and they read revision counters to see which parts
 * were written. The last test is separate and covers the timescale units offered for a renderer.
 */
#include "tvx/ui/wx/dialogs/format_layout_apply.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/ui/wx/dialogs/format_timescales_rules.hpp"
#include "tvx/ui/wx/dialogs/options_window_host.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::ui::wx {
namespace {

// Records every call the format dialog's OK makes of the view.
class RecordingFormatHost : public OptionsWindowHost {
public:
  tvx::Project* project() override { return nullptr; }
  tvx::Layout* activeLayout() override { return layout; }
  std::optional<std::size_t> activeGanttGroupLevels() override { return groupLevels; }
  void setActiveGanttColumnAreaWidth(double width) override {
    // The fraction is cut off so that the entry can be compared with the text of a whole number.
    calls.push_back("width " + std::to_string(static_cast<int>(width)));
  }
  void deferUpdates() override { calls.emplace_back("defer"); }
  void flushPendingUpdate() override { calls.emplace_back("flush"); }
  void documentChanged(tvx::ui::wx::ViewUpdateFlags flags, std::string_view description) override {
    // One call leaves two entries, so an otherwise empty run records four: defer, modified, hints
    // and flush.
    calls.emplace_back("modified");
    calls.push_back("hints " + std::to_string(flags.bits()) + " " + std::string(description));
  }
  void syncActivityCodes(bool dropPending) override { calls.push_back(dropPending ? "codes true" : "codes false"); }

  // Not owned; null means that no layout is active.
  tvx::Layout* layout = nullptr;
  // Empty means that the active window is not a Gantt window.
  std::optional<std::size_t> groupLevels;
  // Entries in the order of the calls; the three getters add none.
  std::vector<std::string> calls;
};

class FormatLayoutApplyTest : public ::testing::Test {
protected:
  FormatLayoutApplyTest() : gantt(generate_uuid(), "Gantt"), network(generate_uuid(), "Network") {
    host.layout = &gantt;
  }
  // A reference into the layout and not a copy: tests put its address into pending pages and watch
  // the writes through it.
  Timescaling& ganttTimescaling() { return *get_timescaling(gantt); }

  GanttLayout gantt;
  NetworkLayout network;
  RecordingFormatHost host;
};

TEST_F(FormatLayoutApplyTest, NothingPendingStillMarksModifiedAndSendsOneUpdate) {
  const auto revision = gantt.revision();
  EXPECT_TRUE(apply_format_layout_pending(host, {}));
  EXPECT_EQ(gantt.revision(), revision);
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"defer", "modified", "hints 52 all formats window update", "flush"}));
}

TEST_F(FormatLayoutApplyTest, WithoutAnActiveLayoutNothingHappens) {
  host.layout = nullptr;
  FormatLayoutPending pending;
  // A page is set, so the refusal below comes from the missing layout and not from a lack of work.
  // Not even a defer may be recorded.
  pending.dates = DateFormat{};
  EXPECT_FALSE(apply_format_layout_pending(host, pending));
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(FormatLayoutApplyTest, WritesThePagesInTheDialogsOrder) {
  Timescaling& timescaling = ganttTimescaling();
  Timescaling::Tiers tiers = timescaling.tiers();
  tiers[1].show = false;
  std::vector<Bar> bars(1);
  bars[0].name = "Edited";
  std::vector<Sightline> sightlines;
  DateFormat dates = gantt.dateFormat();
  // Flipping the flag makes sure that the new format differs from the stored one, whatever that
  // is.
  dates.setFullYear(!dates.fullYear());
  const int tiersBefore = timescaling.revision();

  std::vector<std::string> seen;
  FormatLayoutPending pending;
  pending.timescale = FormatTimescalePending{&timescaling, tiers};
  pending.bars = bars;
  pending.dates = dates;
  pending.sightlines = FormatSightlinesPending{&timescaling, sightlines, Timescaling::NonWorkMode::Shared,
                                               Color{1.0f, 0.0f, 0.0f, 1.0f}, Color{0.0f, 0.0f, 1.0f, 1.0f}};
  pending.organization = FormatOrganizationPending{};
  pending.organization->groupSummaryCells = 2;
  pending.organization->headingsOverDiagram = true;
  // The callbacks run in the middle of the apply and read the live timescaling, so this one must
  // still find the old state and applyCritical the new one.
  pending.applyColumns = [&](GanttLayout& layout) {
    // Columns come first: nothing else is written yet.
    EXPECT_EQ(&layout, &gantt);
    // The layout may start with or without bars; it only matters that the edited one has not
    // arrived.
    EXPECT_TRUE(timescaling.bars().empty() || timescaling.bars()[0].name != "Edited");
    EXPECT_EQ(timescaling.revision(), tiersBefore);
    seen.emplace_back("columns");
    return true;
  };
  pending.applyCritical = [&](Layout& layout) {
    // The critical page comes last.
    EXPECT_EQ(&layout, &gantt);
    EXPECT_EQ(timescaling.tiers(), tiers);
    EXPECT_EQ(timescaling.bars().size(), 1u);
    EXPECT_TRUE(timescaling.sightlines().empty());
    EXPECT_TRUE(gantt.dateFormat() == dates);
    EXPECT_EQ(gantt.group_summary_cells, 2);
    seen.emplace_back("critical");
    return true;
  };
  // Makes the window a Gantt window, so that a missing width entry below can only be due to the
  // unchanged columns.
  host.groupLevels = 0;
  ASSERT_TRUE(apply_format_layout_pending(host, pending));

  // Without this, a callback that was not called would skip its checks unnoticed. It also proves
  // that each ran once and in order.
  EXPECT_EQ(seen, (std::vector<std::string>{"columns", "critical"}));
  // Tiers +1, sightlines +1; the bars count no revision.
  EXPECT_EQ(timescaling.revision(), tiersBefore + 2);
  EXPECT_EQ(timescaling.non_work_mode, Timescaling::NonWorkMode::Shared);
  EXPECT_EQ(timescaling.non_work_background_color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(timescaling.non_work_border_color, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
  EXPECT_EQ(gantt.group_headings, 1);
  // The columns did not change: the width stays as the user set it.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"defer", "codes true", "modified",
                                                  "hints 52 all formats window update", "flush"}));
}

TEST_F(FormatLayoutApplyTest, RevisionsOfEachStep) {
  Timescaling& timescaling = ganttTimescaling();
  struct Case {
    const char* name;
    std::function<void(FormatLayoutPending&)> fill;
    int layoutDelta; // the whole layout's revision, parts included
    int timescalingDelta;
  };
  // A write to the timescaling raises both counters, as the layout's count includes its parts.
  // Tiers count even when they are written back unchanged, whereas an equal date format counts
  // nothing. The organization page counts two on the layout and none on the timescaling.
  const Case cases[] = {
      {"tiers", [&](FormatLayoutPending& p) { p.timescale = FormatTimescalePending{&timescaling, timescaling.tiers()}; },
       1, 1},
      {"bars", [&](FormatLayoutPending& p) { p.bars = timescaling.bars(); }, 0, 0},
      {"equal date format", [&](FormatLayoutPending& p) { p.dates = gantt.dateFormat(); }, 0, 0},
      {"changed date format",
       [&](FormatLayoutPending& p) {
         DateFormat changed = gantt.dateFormat();
         changed.setDateSeparator("-");
         p.dates = changed;
       },
       1, 0},
      {"sightlines kept mode",
       [&](FormatLayoutPending& p) {
         p.sightlines = FormatSightlinesPending{&timescaling, timescaling.sightlines(), std::nullopt,
                                                timescaling.non_work_background_color,
                                                timescaling.non_work_border_color};
       },
       1, 1},
      {"organization, no summary radio", [&](FormatLayoutPending& p) { p.organization = FormatOrganizationPending{}; },
       2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormatLayoutPending pending;
    c.fill(pending);
    // The rows run one after another on the same layout, so each takes its own starting values and
    // only the differences are compared. The fill functions also read the layout as the earlier
    // rows left it.
    const auto layoutBefore = gantt.revision();
    const auto timescalingBefore = timescaling.revision();
    const auto summaryBefore = gantt.group_summary_cells;
    ASSERT_TRUE(apply_format_layout_pending(host, pending));
    EXPECT_EQ(gantt.revision() - layoutBefore, c.layoutDelta);
    EXPECT_EQ(timescaling.revision() - timescalingBefore, c.timescalingDelta);
    // Holds for every row: an organization page without a chosen summary leaves the stored setting
    // as it was.
    EXPECT_EQ(gantt.group_summary_cells, summaryBefore);
  }
}

TEST_F(FormatLayoutApplyTest, ChangedColumnsResetTheGanttWindowsColumnAreaWidth) {
  // Removes one more column on each run, so both applies below really change the columns.
  auto dropLast = [](GanttLayout& layout) {
    GanttColumns columns = layout.columns();
    columns.removeColumn(columns.columns().back());
    layout.setColumns(columns);
    return true;
  };
  FormatLayoutPending pending;
  pending.applyColumns = dropLast;
  // Not a Gantt window: the width is left alone.
  ASSERT_TRUE(apply_format_layout_pending(host, pending));
  EXPECT_EQ(host.calls.size(), 4u);

  host.calls.clear();
  host.groupLevels = 2;
  ASSERT_TRUE(apply_format_layout_pending(host, pending));
  // The reset comes directly after the defer. The expected width is read from the layout after the
  // apply, with the same 2 group levels the host reports.
  EXPECT_EQ(host.calls.at(1), "width " + std::to_string(gantt.columns().totalWidth(2)));
}

TEST_F(FormatLayoutApplyTest, ANetworkLayoutSkipsTheColumnsAndTakesTheGroupFlags) {
  host.layout = &network;
  bool columnsApplied = false;
  FormatLayoutPending pending;
  // Sets the flag and returns true in one expression; the flag shows whether the callback was
  // called at all.
  pending.applyColumns = [&](GanttLayout&) { return columnsApplied = true; };
  // The braces fill the members by position, so reordering the struct would change what is set
  // here.
  pending.organization = FormatOrganizationPending{{}, false, true, true, 1, true};
  const auto revision = network.revision();
  ASSERT_TRUE(apply_format_layout_pending(host, pending));
  EXPECT_FALSE(columnsApplied);
  EXPECT_FALSE(network.network_labels_visible);
  EXPECT_TRUE(network.network_outlines_visible);
  EXPECT_TRUE(network.network_backgrounds_visible);
  // The code options +1, the group flags +1.
  EXPECT_EQ(network.revision() - revision, 2);
}

TEST(FormatTimescaleUnits, TheOrdinalUnitsOnlyForTheImmediateRenderer) {
  // The renderer name must match exactly: "Immediate" with a capital gets the same four units as
  // an unknown or empty name.
  EXPECT_EQ(format_timescale_unit_choices("immediate").size(), 12u);
  for (const char* other : {"legacy", "", "Immediate"}) {
    const auto units = format_timescale_unit_choices(other);
    ASSERT_EQ(units.size(), 4u) << other;
    EXPECT_EQ(tier_scale_label(units[0]), "Years");
    EXPECT_EQ(tier_scale_label(units[3]), "Days");
  }
  EXPECT_EQ(tier_scale_label(format_timescale_unit_choices("immediate")[10]), "Ordinal Weeks until Project Finish");
}

} // namespace
} // namespace tvx::ui::wx
