/*
 * Writes the pending choices of the layout format pages into the host's active layout in one pass.
 * Each part is optional and is skipped when nothing is pending or when the layout has no matching
 * columns, timescaling or code options. Updates are deferred before the first write and flushed
 * after the change has been reported, so both calls must stay around all the writes.
 */
#include "tvx/ui/wx/dialogs/format_layout_apply.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/ui/wx/dialogs/options_window_host.hpp"

namespace tvx::ui::wx {

namespace {

// Another count, or a column whose data, label or width moved.
bool format_columns_differ(const std::vector<Column>& before, const std::vector<Column>& after) {
  if (before.size() != after.size()) {
    return true;
  }
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (!(before[i].data == after[i].data) || before[i].label != after[i].label || before[i].width != after[i].width) {
      return true;
    }
  }
  return false;
}

void apply_format_organization(OptionsWindowHost& host, Layout& layout, CodeOptions& codeOptions,
                               const FormatOrganizationPending& organization) {
  // The options go in before the host syncs the activity codes at the end, whichever kind of
  // layout this is.
  codeOptions.setOptions(organization.options);
  if (auto* network = dynamic_cast<NetworkLayout*>(&layout)) {
    network->network_labels_visible = organization.labels;
    network->network_outlines_visible = organization.outlines;
    network->network_backgrounds_visible = organization.backgrounds;
    // The flags above are plain fields written directly, so the revision is counted by hand here.
    layout.countRevision();
  } else if (auto* gantt = dynamic_cast<GanttLayout*>(&layout)) {
    // An empty value means that no summary choice was made, and the number already stored in the
    // layout is then kept.
    if (organization.groupSummaryCells) {
      gantt->group_summary_cells = *organization.groupSummaryCells;
      layout.countRevision();
    }
    gantt->group_headings = organization.headingsOverDiagram ? 1 : 0;
    layout.countRevision();
  }
  host.syncActivityCodes(true);
}

} // namespace

bool apply_format_layout_pending(OptionsWindowHost& host, const FormatLayoutPending& pending) {
  Layout* layout = host.activeLayout();
  if (layout == nullptr) {
    return false;
  }
  // Comes after the null check, so the early return leaves no deferral open without its flush.
  host.deferUpdates();
  Timescaling* timescaling = get_timescaling(*layout);
  CodeOptions* codeOptions = get_code_options(layout);
  auto* gantt = dynamic_cast<GanttLayout*>(layout);

  if (pending.applyColumns && gantt != nullptr) {
    // A copy, not a reference: applyColumns changes the columns of this same layout, and the
    // comparison below needs their earlier state.
    const std::vector<Column> before = gantt->columns().columns();
    pending.applyColumns(*gantt);
    const std::optional<std::size_t> levels = host.activeGanttGroupLevels();
    // The column area is resized only when a column's data, label or width, or the column count,
    // has changed. Applying identical columns therefore leaves the present width alone, as does a
    // host that reports no group levels.
    if (levels && format_columns_differ(before, gantt->columns().columns())) {
      host.setActiveGanttColumnAreaWidth(gantt->columns().totalWidth(static_cast<std::int32_t>(*levels)));
    }
  }
  if (pending.bars && timescaling != nullptr) {
    timescaling->setBars(*pending.bars);
  }
  // The timescaling the page was bound to, as long as the layout still has
  // one (a pending value left by a cancelled showing of another layout never
  // reaches a layout without).
  if (pending.timescale && timescaling != nullptr && pending.timescale->timescaling != nullptr) {
    pending.timescale->timescaling->setTiers(pending.timescale->tiers);
  }
  // An equal date format is not set again.
  if (pending.dates && !(*pending.dates == layout->dateFormat())) {
    layout->setDateFormat(*pending.dates);
  }
  if (pending.organization && codeOptions != nullptr) {
    apply_format_organization(host, *layout, *codeOptions, *pending.organization);
  }
  // The layout's own timescaling serves only as a check here. The values go to the timescaling
  // held in the pending part, as with the tiers above.
  if (pending.sightlines && timescaling != nullptr && pending.sightlines->timescaling != nullptr) {
    Timescaling& target = *pending.sightlines->timescaling;
    target.setSightlines(pending.sightlines->sightlines);
    if (pending.sightlines->nonWorkMode) {
      target.non_work_mode = *pending.sightlines->nonWorkMode;
    }
    target.non_work_background_color = pending.sightlines->nonWorkBackground;
    target.non_work_border_color = pending.sightlines->nonWorkBorder;
  }
  if (pending.applyCritical) {
    pending.applyCritical(*layout);
  }
  // Reported once, after all the parts, and also when no part was pending. The flush has to follow
  // it.
  host.documentChanged(format_layout_update_flags, format_layout_update_text);
  host.flushPendingUpdate();
  return true;
}

} // namespace tvx::ui::wx
