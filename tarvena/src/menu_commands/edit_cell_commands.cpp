// Edit > Fill Cell, Clear Cells and Copy Cells To on the active Gantt
// chart's focused column and selected activities.

#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"
#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/project_menus.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"

#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/commands/clear_cells_command.hpp"
#include "tvx/app/commands/copy_cells_to_command.hpp"
#include "tvx/app/commands/edit_relationships_command.hpp"
#include "tvx/app/commands/fill_cell_command.hpp"
#include "tvx/app/commands/relationship_gathering.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_data/activity_data_target.hpp"
#include "tvx/core/activity_data/relationship_lists.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/column/data_tag_predicates.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <algorithm>

namespace tvx::app {
namespace {

// The focused column's field when it is a plain activity field.
std::optional<ActivityDataTarget> focused_plain_field(const ActivitySelection& selection) {
  // The tag is a variant inside a variant, and both layers must hold the expected alternative. Any
  // other kind of column gives nullopt, which makes Fill Cell submit nothing.
  const std::optional<ColumnDataTag>& column = selection.focusedColumn();
  if (!column) {
    return std::nullopt;
  }
  const auto* tag = std::get_if<ActivityDataTag>(&*column);
  const auto* target = tag != nullptr ? std::get_if<ActivityDataTarget>(tag) : nullptr;
  return target != nullptr ? std::optional<ActivityDataTarget>(*target) : std::nullopt;
}

} // namespace

// Copies the focused activity's value in the focused column to the other selected activities. The
// column decides the command: the two relationship columns hold lists and go through
// EditRelationshipsCommand, while other plain fields go through FillCellCommand.
void edit_fill_cell(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Edit > Fill Cell");
  auto* gantt = dynamic_cast<GanttWindow*>(context.activeChart());
  const ActivitySelection* selection = gantt != nullptr ? &gantt->selection() : nullptr;
  const std::optional<ActivityDataTarget> field =
      selection != nullptr ? focused_plain_field(*selection) : std::nullopt;
  // A field can only come from a selection, and a selection only from a Gantt chart, so testing
  // the field also covers both pointers used below.
  if (field && selection->focused() != nullptr) {
    const Activity& focused = *selection->focused();
    std::vector<Activity*> targets = selection->orderedMembers();
    // The focused activity is the source. Left among the targets, it would be given its own
    // relationships again.
    std::erase(targets, selection->focused());
    if (*field == ActivityDataTarget::Predecessors) {
      const std::vector<Predecessor> wanted = get_predecessors(focused);
      context.submit(std::make_unique<EditRelationshipsCommand>(gather_predecessor_relationships(targets, wanted), &context));
    } else if (*field == ActivityDataTarget::Successors) {
      const std::vector<Successor> wanted = get_successors(focused);
      context.submit(std::make_unique<EditRelationshipsCommand>(gather_successor_relationships(targets, wanted), &context));
    } else {
      // This command gets the whole selection and works from that; the targets list serves the
      // relationship branches only.
      context.submit(std::make_unique<FillCellCommand>(*selection, gantt->ganttLayout(), &context));
    }
  }
  TVX_LOG_INFO("Leaving Edit > Fill Cell");
}

void edit_clear_cells(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Edit > Clear Cells");
  // The focused column is not looked at here: with a Gantt chart active the command is submitted
  // whatever the column.
  if (auto* gantt = dynamic_cast<GanttWindow*>(context.activeChart())) {
    context.submit(std::make_unique<ClearCellsCommand>(gantt->ganttLayout(), &context));
  }
  TVX_LOG_INFO("Leaving Edit > Clear Cells");
}

void refresh_copy_cells_to_menu(CommandContext& context) {
  // Keeps the submenu and its column list in step, as edit_copy_cells_to turns an item's id into
  // an index into that list. Either both are filled for the focused column or both are emptied.
  auto* gantt = dynamic_cast<GanttWindow*>(context.activeChart());
  // Two kinds of absence are told apart: a null pointer means no Gantt chart, an empty optional
  // means a chart without a focused column.
  const std::optional<ColumnDataTag>* focused = gantt != nullptr ? &gantt->selection().focusedColumn() : nullptr;
  wxMenu* menu = context.menus().copy_cells_to;
  std::vector<Column>& columns = context.menus().copy_cells_to_columns;
  if (menu != nullptr && focused != nullptr && focused->has_value() && context.dialogs().populateCopyCellsTo) {
    columns = context.dialogs().populateCopyCellsTo(*menu, gantt->ganttLayout(), **focused);
    return;
  }
  columns.clear();
  if (menu != nullptr) {
    // Destroying position 0 moves the rest down, so the loop needs no index and ends when the menu
    // is empty.
    while (menu->GetMenuItemCount() > 0) {
      menu->Destroy(menu->FindItemByPosition(0));
    }
  }
}

void edit_copy_cells_to(CommandContext& context, wxCommandEvent& event) {
  TVX_LOG_INFO("Entering Edit > Copy Cell To");
  auto* gantt = dynamic_cast<GanttWindow*>(context.activeChart());
  if (gantt != nullptr) {
    // The item's index means a column only against the list the menu was
    // built from: a list that changed since submits nothing.
    const std::vector<Column>& columns = context.menus().copy_cells_to_columns;
    // A copy is needed because columns is a reference to the very list the refresh rewrites;
    // without it the comparison below would set the list against itself.
    const std::vector<Column> shown = columns;
    refresh_copy_cells_to_menu(context);
    // Ids count up from EditCopyCellsToFirst, so that id plus 2 means columns[2]. An id below the
    // first one becomes a huge unsigned number and fails the range test.
    const auto index = static_cast<std::size_t>(event.GetId() - cmd::EditCopyCellsToFirst);
    if (index >= columns.size() || shown != columns) {
      TVX_LOG_ERROR("Trying to Copy Cells To a column outside of the column count");
    } else {
      // Held by value because it is read again after submit, and so does not depend on the menu's
      // list staying unchanged meanwhile.
      const ColumnDataTag destination = columns[index].data;
      // A false result from submit is shown to the user. For an identifier column the message also
      // asks for unique source data, since equal values could not serve as identifiers.
      if (!context.submit(std::make_unique<CopyCellsToCommand>(destination, gantt->ganttLayout(), &context))) {
        TVX_LOG_ERROR("Copy Cells to Command failed");
        const char* text = is_identifier_data_tag(destination)
                               ? "Ensure the destination column supports the target column's data format and that "
                                 "the source column has unique data in each cell."
                               : "Ensure the destination column supports the target column's data format";
        wxMessageBox(text, "Copying Cells Failed", wxOK | wxICON_EXCLAMATION, nullptr);
      }
    }
  }
  TVX_LOG_INFO("Leaving Edit > Copy Cell To");
}

} // namespace tvx::app
