/*
 * Carries out the actions that the network chart's user interface reports, and the command that
 * organizes lines by grouping. applyAction chooses a branch by the action's type, passes the work
 * to a helper, and answers with flags for what to rebuild, while batch collects the wish to
 * repaint. Line changes from an edit and from organizing both end in submit_network_lines, which
 * submits them as a command.
 */
#include "tvx/app/chart/network_window.hpp"

#include "tvx/app/chart/chart_relating.hpp"
#include "tvx/app/commands/change_network_line_command.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/network/network_line_packing.hpp"
#include "tvx/render/network/network_model.hpp"

namespace tvx::app {
namespace {

bool submit_network_lines(CommandContext* context, NetworkLayout& layout, const NetworkLayout::LineMap& lines) {
  // An empty map submits nothing, so organizing without a project leaves no empty command behind.
  if (lines.empty()) {
    return false;
  }
  return context != nullptr && context->submit(std::make_unique<ChangeNetworkLineCommand>(lines, layout, context));
}

} // namespace

std::int32_t NetworkWindow::applyAction(render::UIAction& action, DeferredUIActions& batch) {
  return std::visit(
      [&](auto& kind) -> std::int32_t {
        using Kind = std::decay_t<decltype(kind)>;
        // The branches are chosen at compile time, so each may use members that only its own
        // action type has.
        if constexpr (std::is_same_v<Kind, render::ContextMenu>) {
          showContextMenu(kind.subject);
          return 0;
        } else if constexpr (std::is_same_v<Kind, render::EditActivity>) {
          batch.refresh = true;
          // Grouping is rebuilt only if the edit reports success; the repaint is asked for either
          // way.
          return edit_activity_in_chart(context(), networkLayout(), kind.uuid, kind.edited.get()) ? chart_rebuild_grouping
                                                                                              : 0;
        } else if constexpr (std::is_same_v<Kind, render::EditActivityNetworkLines>) {
          batch.refresh = true;
          // The result is not looked at: the grouping is rebuilt even when no command was
          // submitted.
          submit_network_lines(context(), networkLayout(), chart_network_lines(kind.entries));
          return chart_rebuild_grouping;
        } else if constexpr (std::is_same_v<Kind, render::CreateRelationship>) {
          batch.refresh = true;
          return relate_in_chart(this, context(), networkLayout(), kind.relationship);
        } else if constexpr (std::is_same_v<Kind, render::QueryCreateMultipleRelationships>) {
          // The refresh flag is passed along instead of being set here, which leaves that choice
          // to the helper.
          return relate_many_in_chart(this, context(), networkLayout(), kind.uuid, kind.end, batch.refresh);
        } else {
          // Cells, roll-ups, column widths, new activities and sorts belong
          // to the Gantt chart.
          return 0;
        }
      },
      action);
}

NetworkLayout::LineMap NetworkWindow::organizedLines() const {
  Project* owner = project();
  if (owner == nullptr) {
    return {};
  }
  // The lines are worked out on a separate model built from the present project, so the one on
  // screen in current_ stays as it is until the command has changed the layout.
  render::NetworkModel fresh;
  render::NetworkModel::build(fresh, parameters_.groups, nullptr, *owner, networkLayout());
  return render::organize_network_lines(fresh);
}

void NetworkWindow::organizeByGrouping() {
  // Organizing goes ahead only with no activity or a single one selected; with two or more the
  // call does nothing.
  if (selection().size() >= 2) {
    return;
  }
  submit_network_lines(context(), networkLayout(), organizedLines());
  Refresh(true);
}

void NetworkWindow::onOrganizeByGrouping(wxCommandEvent&) {
  if (skipWhileClosing("Skipping network window organize command while project frame is closing")) {
    return;
  }
  organizeByGrouping();
}

} // namespace tvx::app
