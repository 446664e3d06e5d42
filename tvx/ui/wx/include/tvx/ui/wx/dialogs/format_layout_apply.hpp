#pragma once

// What OK of the format layout dialog writes, window-free: the pending value
// each page hands over, and the fixed order in which they reach the layout.
// No command is made (a format change cannot be undone); the views get one
// update ("all formats window update", the reorganize set) through the host's
// deferral.

#include "tvx/core/format/date_format.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/sightline.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/ui/wx/view_update_flags.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tvx {
class GanttLayout;
class Layout;
} // namespace tvx

namespace tvx::ui::wx {

class OptionsWindowHost;

// Reorganize, sync the user interface and refresh every window.
inline constexpr ViewUpdateFlags format_layout_update_flags = view_update::reorganize;
inline constexpr const char* format_layout_update_text = "all formats window update";

struct FormatTimescalePending {
  Timescaling* timescaling = nullptr;
  Timescaling::Tiers tiers{};
};

struct FormatSightlinesPending {
  Timescaling* timescaling = nullptr;
  std::vector<Sightline> sightlines;
  // Empty when neither radio button is checked: the mode stays.
  std::optional<Timescaling::NonWorkMode> nonWorkMode;
  Color nonWorkBackground;
  Color nonWorkBorder;
};

struct FormatOrganizationPending {
  std::vector<CodeOption> options;
  // Network layouts: the labels, outlines and backgrounds check boxes.
  bool labels = true;
  bool outlines = false;
  bool backgrounds = false;
  // Gantt layouts: 0 always, 1 rolled up, 2 never; empty when no radio
  // button is checked (the stored value stays).
  std::optional<std::int32_t> groupSummaryCells;
  bool headingsOverDiagram = false;
};

// One page's pending value each; an empty one is skipped. The columns and
// critical pages write their own values through the functions.
struct FormatLayoutPending {
  std::optional<FormatTimescalePending> timescale;
  // Writes the columns page's pending value into the Gantt layout; false
  // when nothing was pending.
  std::function<bool(GanttLayout&)> applyColumns;
  std::optional<std::vector<Bar>> bars;
  std::optional<FormatSightlinesPending> sightlines;
  std::optional<FormatOrganizationPending> organization;
  std::optional<DateFormat> dates;
  // Writes the critical page's controls into the layout; empty when the page
  // is not bound.
  std::function<bool(Layout&)> applyCritical;
};

// Writes the pending values into the host's active layout in the dialog's
// order (columns, bars, timescale, dates, organization, sightlines,
// critical), marks the document modified and sends one update. False, and
// nothing written, when the host has no active layout.
bool apply_format_layout_pending(OptionsWindowHost& host, const FormatLayoutPending& pending);

} // namespace tvx::ui::wx
