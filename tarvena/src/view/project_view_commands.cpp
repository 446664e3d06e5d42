#include "tvx/app/project_view.hpp"

#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/command_table.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/startup_steps.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/cmdproc.h>
#include <wx/filehistory.h>

namespace tvx::app {

// clang-format off
wxBEGIN_EVENT_TABLE(ProjectView, wxView)
  // Every command whose row names a handler; the entries below serve the
  // rest (a skipped command goes on to them, then to the frame).
  EVT_MENU_RANGE(1, 5999, ProjectView::onCommand)
  EVT_MENU(cmd::FilePrintPreview, ProjectView::onFilePrintPreview)
  EVT_MENU(cmd::FilePrint, ProjectView::onFilePrint)
  EVT_MENU(cmd::EditCut, ProjectView::onEditCut)
  EVT_MENU(cmd::EditCopy, ProjectView::onEditCopy)
  EVT_MENU(cmd::EditPaste, ProjectView::onEditPaste)
  EVT_MENU(cmd::EditDelete, ProjectView::onEditDelete)
  EVT_MENU(cmd::EditSelectAll, ProjectView::onEditSelectAll)
  EVT_MENU(cmd::EditInvertSelection, ProjectView::onEditInvertSelection)
  EVT_MENU(cmd::EditFillCell, ProjectView::onEditFillCell)
  EVT_MENU(cmd::EditClearCells, ProjectView::onEditClearCells)
  EVT_MENU_RANGE(cmd::EditCopyCellsToFirst, cmd::EditCopyCellsToLast, ProjectView::onEditCopyCellsTo)
  EVT_MENU(cmd::EditCollapseNetworkLines, ProjectView::onEditCollapseNetworkLines)
  EVT_MENU(cmd::ViewCreateLayout, ProjectView::onViewCreateLayout)
  EVT_MENU(cmd::ViewManageLayouts, ProjectView::onViewManageLayouts)
  EVT_MENU(cmd::ViewActivityEditor, ProjectView::onViewActivityEditor)
  EVT_MENU(cmd::ViewPredecessors, ProjectView::onViewPredecessors)
  EVT_MENU(cmd::ViewSuccessors, ProjectView::onViewSuccessors)
  EVT_MENU(cmd::ViewResourceAssignments, ProjectView::onViewResourceAssignments)
  EVT_MENU(cmd::ViewTimescaledGraphs, ProjectView::onViewTimescaledGraphsItem)
  EVT_MENU(cmd::ViewShowRelationships, ProjectView::onViewShowRelationships)
  EVT_MENU(cmd::ViewShowNonDrivingRelationships, ProjectView::onViewShowNonDrivingRelationships)
  EVT_MENU(cmd::ViewShowRetainedLogicRelationships, ProjectView::onViewShowRetainedLogicRelationships)
  EVT_MENU(cmd::ViewHideRevealedActivities, ProjectView::onViewHideRevealedActivities)
  EVT_MENU(cmd::ViewHideCompletedActivities, ProjectView::onViewHideCompletedActivities)
  EVT_MENU(cmd::ViewShowOnlyCriticalActivities, ProjectView::onViewShowOnlyCriticalActivities)
  EVT_MENU(cmd::ViewHighlightLastChange, ProjectView::onViewHighlightLastChange)
  EVT_MENU(cmd::ViewQuickFilterSelectedActivity, ProjectView::onViewQuickFilterSelectedActivity)
  EVT_MENU(cmd::ViewQuickFilterSelectedCellsEqual, ProjectView::onViewQuickFilterSelectedCellsEqual)
  EVT_MENU(cmd::ViewQuickFilterPredecessorsPath, ProjectView::onViewQuickFilterPredecessorsPath)
  EVT_MENU(cmd::ViewQuickFilterSuccessorsPath, ProjectView::onViewQuickFilterSuccessorsPath)
  EVT_MENU(cmd::ViewQuickFilterPath, ProjectView::onViewQuickFilterPath)
  EVT_MENU(cmd::ViewFitToProjectStartAndFinish, ProjectView::onViewFitToProjectStartAndFinish)
  EVT_MENU(cmd::ViewFitToDataDateAndFinish, ProjectView::onViewFitToDataDateAndFinish)
  EVT_MENU(cmd::ViewFitToSelectedActivities, ProjectView::onViewFitToSelectedActivities)
  EVT_MENU_RANGE(cmd::ViewCollapseToFirst, cmd::ViewCollapseToLast, ProjectView::onViewCollapseTo)
  EVT_MENU_RANGE(cmd::ViewExpandLevelFirst, cmd::ViewExpandLevelLast, ProjectView::onViewExpandLevel)
  EVT_MENU(cmd::ViewExpandAll, ProjectView::onViewExpandAll)
  EVT_MENU(cmd::ViewTaskNotes, ProjectView::onViewTaskNotes)
  EVT_MENU(cmd::ViewUserDefinedFields, ProjectView::onViewUserDefinedFields)
  EVT_MENU(cmd::ViewShowStartNodeDate, ProjectView::onViewShowStartNodeDate)
  EVT_MENU(cmd::ViewShowFinishNodeDate, ProjectView::onViewShowFinishNodeDate)
  EVT_MENU(cmd::ViewActivityCodes, ProjectView::onViewActivityCodes)
  EVT_MENU(cmd::ScheduleNowOld, ProjectView::onScheduleScheduleNowOld)
  EVT_MENU(cmd::InfoWbs, ProjectView::onInfoWBS)
  EVT_MENU_RANGE(cmd::DevAccessViolation, cmd::DevBtrieveAvailable, ProjectView::onDevForwardToMainFrame)
  EVT_MENU_RANGE(cmd::DevDecompressProject, cmd::DevXerToSqlite, ProjectView::onDevForwardToMainFrame)
  EVT_MENU(cmd::DevToggleFpsDisplay, ProjectView::onDevToggleFpsDisplay)
  EVT_MENU(cmd::DevExpressionTool, ProjectView::onDevExpressionTool)
  EVT_MENU(cmd::DevAutoSave, ProjectView::onDevAutoSave)
  EVT_MENU(cmd::DevClearFileHistory, ProjectView::onDevClearFileHistory)
  EVT_MENU(cmd::DevExportDot, ProjectView::onDevExportDot)
  EVT_MENU(cmd::DevHighlightImportedDifferences, ProjectView::onDevHighlightImportedDifferences)
  EVT_MENU(cmd::ZoomIn, ProjectView::onZoomIn)
  EVT_MENU(cmd::ZoomActual, ProjectView::onZoomActual)
  EVT_MENU(cmd::ZoomOut, ProjectView::onZoomOut)
  EVT_MENU(cmd::EditRelationships, ProjectView::onEditRelationships)
  EVT_MENU(cmd::DeleteRelationship, ProjectView::onDeleteRelationship)
  EVT_MENU(cmd::LagTo, ProjectView::onLagTo)
  EVT_MENU(cmd::ToolActivityEditor, ProjectView::onToggleActivityEditor)
  EVT_MENU(cmd::ToolPredecessors, ProjectView::onTogglePredecessorWindow)
  EVT_MENU(cmd::ToolSuccessors, ProjectView::onToggleSuccessorWindow)
  EVT_MENU(cmd::ToolResourceAssignments, ProjectView::onToggleResourceAssignmentsWindow)
  EVT_MENU(cmd::ToolTimescaledGraphs, ProjectView::onViewTimescaledGraphs)
  EVT_MENU(cmd::ToolActivityCodes, ProjectView::onToggleActivityCodeToolbar)
  EVT_MENU(cmd::ToolTaskNotes, ProjectView::onToggleTaskNotesEditor)
  EVT_MENU(cmd::ToolUserDefinedFields, ProjectView::onToggleUserDefinedFields)
wxEND_EVENT_TABLE()
// clang-format on

MainTarvenaFrame* mainFrameOfView(const ProjectView& view) {
  if (TarvenaApp* app = tarvena_app()) {
    return app->mainFrame();
  }
  wxWindow* frame = view.GetFrame();
  return frame != nullptr ? dynamic_cast<MainTarvenaFrame*>(frame->GetParent()) : nullptr;
}

void ProjectView::onCommand(wxCommandEvent& event) {
  const Command* command = find_command(event.GetId());
  if (command == nullptr || command->handler == nullptr) {
    event.Skip();
    return;
  }
  command->handler(*this, event);
}

// The document manager closes the document; a refusal (the save question
// cancelled) may come before the view is asked, so both flags go back here.
void ProjectView::closeFromFileMenu() {
  wxDocManager* manager = GetDocumentManager();
  wxDocument* document = GetDocument();
  if (manager == nullptr || document == nullptr) {
    return;
  }
  closed_by_file_close_ = true;
  if (!manager->CloseDocument(document, false)) {
    closed_by_file_close_ = false;
    closing_ = false;
  }
}

// The developer commands the main frame serves, whichever frame they come
// from. The main frame offers commands to the current view first: the
// forwarded one passes the view by.
void ProjectView::onDevForwardToMainFrame(wxCommandEvent& event) {
  if (forwarding_to_main_frame_) {
    event.Skip();
    return;
  }
  if (MainTarvenaFrame* main = mainFrameOfView(*this)) {
    forwarding_to_main_frame_ = true;
    wxCommandEvent forwarded(event);
    forwarded.SetEventObject(main);
    main->GetEventHandler()->ProcessEvent(forwarded);
    forwarding_to_main_frame_ = false;
  }
}

void ProjectView::onDevAutoSave(wxCommandEvent&) {
  if (TarvenaApp* app = tarvena_app()) {
    app->autoSaveEnabled = !app->autoSaveEnabled;
    TVX_LOG_INFO("Auto-save {}", app->autoSaveEnabled ? "enabled" : "disabled");
  }
}

void ProjectView::onDevClearFileHistory(wxCommandEvent&) {
  wxDocManager* manager = GetDocumentManager();
  wxFileHistory* history = manager != nullptr ? manager->GetFileHistory() : nullptr;
  if (history == nullptr) {
    return;
  }
  while (history->GetCount() > 0) {
    history->RemoveFileFromHistory(history->GetCount() - 1);
  }
  TVX_LOG_INFO("File history cleared");
}

// Its check state is what other code reads.
void ProjectView::onDevHighlightImportedDifferences(wxCommandEvent&) {}

void ProjectView::onEditCollapseNetworkLines(wxCommandEvent&) { pending_command(*this, "Edit > Collapse Network Lines"); }



void ProjectView::onInfoWBS(wxCommandEvent&) { pending_command(*this, "Info > WBS"); }


void ProjectView::onScheduleScheduleNowOld(wxCommandEvent&) { pending_command(*this, "Schedule > Schedule Now"); }

} // namespace tvx::app
