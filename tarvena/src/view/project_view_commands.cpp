#include "tvx/app/project_view.hpp"

#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/main_tarvena_frame.hpp"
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
  EVT_MENU(wxID_CLOSE, ProjectView::onFileClose)
  EVT_MENU(43, ProjectView::onFileProjectInfo)
  EVT_MENU(44, ProjectView::onFilePageSetup)
  EVT_MENU(45, ProjectView::onFilePrintPreview)
  EVT_MENU(46, ProjectView::onFilePageLayout)
  EVT_MENU(wxID_PRINT, ProjectView::onFilePrint)
  EVT_MENU(48, ProjectView::onEditCut)
  EVT_MENU(49, ProjectView::onEditCopy)
  EVT_MENU(50, ProjectView::onEditPaste)
  EVT_MENU(53, ProjectView::onEditDelete)
  EVT_MENU(57, ProjectView::onEditSelectAll)
  EVT_MENU(58, ProjectView::onEditInvertSelection)
  EVT_MENU(51, ProjectView::onEditFillCell)
  EVT_MENU(52, ProjectView::onEditClearCells)
  EVT_MENU_RANGE(76, 1076, ProjectView::onEditCopyCellsTo)
  EVT_MENU(55, ProjectView::onEditFindReplace)
  EVT_MENU(54, ProjectView::onEditFindActivity)
  EVT_MENU(62, ProjectView::onEditLinkFS)
  EVT_MENU(63, ProjectView::onEditLinkSF)
  EVT_MENU(64, ProjectView::onEditLinkFF)
  EVT_MENU(65, ProjectView::onEditLinkSS)
  EVT_MENU(71, ProjectView::onEditUnlinkAll)
  EVT_MENU(67, ProjectView::onEditUnlinkFS)
  EVT_MENU(68, ProjectView::onEditUnlinkSF)
  EVT_MENU(69, ProjectView::onEditUnlinkFF)
  EVT_MENU(70, ProjectView::onEditUnlinkSS)
  EVT_MENU(72, ProjectView::onEditRenumberAllActivities)
  EVT_MENU(73, ProjectView::onEditRenumberSelectedActivities)
  EVT_MENU(74, ProjectView::onEditCollapseNetworkLines)
  EVT_MENU(1078, ProjectView::onViewCreateLayout)
  EVT_MENU(1079, ProjectView::onViewManageLayouts)
  EVT_MENU(1084, ProjectView::onViewActivityEditor)
  EVT_MENU(1080, ProjectView::onViewPredecessors)
  EVT_MENU(1081, ProjectView::onViewSuccessors)
  EVT_MENU(1082, ProjectView::onViewResourceAssignments)
  EVT_MENU(1083, ProjectView::onViewTimescaledGraphsItem)
  EVT_MENU(1089, ProjectView::onViewShowRelationships)
  EVT_MENU(1090, ProjectView::onViewShowNonDrivingRelationships)
  EVT_MENU(1091, ProjectView::onViewShowRetainedLogicRelationships)
  EVT_MENU(1092, ProjectView::onViewHideRevealedActivities)
  EVT_MENU(1093, ProjectView::onViewHideCompletedActivities)
  EVT_MENU(1094, ProjectView::onViewShowOnlyCriticalActivities)
  EVT_MENU(1095, ProjectView::onViewHighlightLastChange)
  EVT_MENU(1097, ProjectView::onViewQuickFilterSelectedActivity)
  EVT_MENU(1098, ProjectView::onViewQuickFilterSelectedCellsEqual)
  EVT_MENU(1099, ProjectView::onViewQuickFilterPredecessorsPath)
  EVT_MENU(1100, ProjectView::onViewQuickFilterSuccessorsPath)
  EVT_MENU(1101, ProjectView::onViewQuickFilterPath)
  EVT_MENU(1103, ProjectView::onViewFitToProjectStartAndFinish)
  EVT_MENU(1104, ProjectView::onViewFitToDataDateAndFinish)
  EVT_MENU(1105, ProjectView::onViewFitToSelectedActivities)
  EVT_MENU_RANGE(1107, 1207, ProjectView::onViewCollapseTo)
  EVT_MENU_RANGE(1208, 1308, ProjectView::onViewExpandLevel)
  EVT_MENU(1309, ProjectView::onViewExpandAll)
  EVT_MENU(1085, ProjectView::onViewTaskNotes)
  EVT_MENU(1086, ProjectView::onViewUserDefinedFields)
  EVT_MENU(1087, ProjectView::onViewShowStartNodeDate)
  EVT_MENU(1088, ProjectView::onViewShowFinishNodeDate)
  EVT_MENU(1102, ProjectView::onViewActivityCodes)
  EVT_MENU(1310, ProjectView::onInsertNewActivity)
  EVT_MENU(1313, ProjectView::onInsertActivityNumbering)
  EVT_MENU(1314, ProjectView::onInsertNet)
  EVT_MENU(1315, ProjectView::onInsertText)
  EVT_MENU(1316, ProjectView::onInsertImage)
  EVT_MENU(1312, ProjectView::onInsertRelatedActivity)
  EVT_MENU(1311, ProjectView::onInsertUnrelatedActivity)
  EVT_MENU(1323, ProjectView::onFormatTimescale)
  EVT_MENU(1317, ProjectView::onFormatColumns)
  EVT_MENU(1318, ProjectView::onFormatBars)
  EVT_MENU(1319, ProjectView::onFormatSightlines)
  EVT_MENU(1320, ProjectView::onFormatOrganization)
  EVT_MENU(1321, ProjectView::onFormatDates)
  EVT_MENU(1322, ProjectView::onFormatCritical)
  EVT_MENU(1324, ProjectView::onToolsSpellChecker)
  EVT_MENU(1325, ProjectView::onToolsFilters)
  EVT_MENU(1342, ProjectView::onToolsReports)
  EVT_MENU(1327, ProjectView::onToolsImportP3)
  EVT_MENU(1328, ProjectView::onToolsImportSureTrak)
  EVT_MENU(1329, ProjectView::onToolsImportMpx)
  EVT_MENU(1330, ProjectView::onToolsImportMsProjectXml)
  EVT_MENU(1331, ProjectView::onToolsImportExcel)
  EVT_MENU(1332, ProjectView::onToolsImportCsv)
  EVT_MENU(1333, ProjectView::onToolsImportXer)
  EVT_MENU(1335, ProjectView::onToolsExportMpx)
  EVT_MENU(1336, ProjectView::onToolsExportMsProjectXml)
  EVT_MENU(1337, ProjectView::onToolsExportCsv)
  EVT_MENU(1338, ProjectView::onToolsExportExcel)
  EVT_MENU(1339, ProjectView::onToolsExportXer)
  EVT_MENU(1340, ProjectView::onToolsExportSdef)
  EVT_MENU(1341, ProjectView::onToolsExportRelationships)
  EVT_MENU(1351, ProjectView::onScheduleSort)
  EVT_MENU(1352, ProjectView::onScheduleCalculations)
  EVT_MENU(1353, ProjectView::onScheduleBeginUpdate)
  EVT_MENU(1354, ProjectView::onScheduleEndUpdate)
  EVT_MENU(1355, ProjectView::onScheduleCancelUpdate)
  EVT_MENU(1356, ProjectView::onScheduleUpdateOnSchedule)
  EVT_MENU(1357, ProjectView::onScheduleAutoScheduling)
  EVT_MENU(1358, ProjectView::onScheduleScheduleNow)
  EVT_MENU(1359, ProjectView::onScheduleScheduleNowOld)
  EVT_MENU(1360, ProjectView::onScheduleSchedulingOptions)
  EVT_MENU(1361, ProjectView::onScheduleCreateStorepoint)
  EVT_MENU(1362, ProjectView::onScheduleManageStorepoints)
  EVT_MENU(1363, ProjectView::onScheduleCompareStorepoints)
  EVT_MENU(1364, ProjectView::onInfoCodeLibrary)
  EVT_MENU(1365, ProjectView::onInfoCalendars)
  EVT_MENU(1366, ProjectView::onInfoCostAccounts)
  EVT_MENU(1368, ProjectView::onInfoUserDefinedFields)
  EVT_MENU(1367, ProjectView::onInfoResourceLibrary)
  EVT_MENU(1369, ProjectView::onInfoWBS)
  EVT_MENU_RANGE(13, 24, ProjectView::onDevForwardToMainFrame)
  EVT_MENU_RANGE(28, 29, ProjectView::onDevForwardToMainFrame)
  EVT_MENU(1394, ProjectView::onDevToggleFpsDisplay)
  EVT_MENU(1395, ProjectView::onDevExpressionTool)
  EVT_MENU(1396, ProjectView::onDevAutoSave)
  EVT_MENU(1397, ProjectView::onDevClearFileHistory)
  EVT_MENU(1398, ProjectView::onDevExportDot)
  EVT_MENU(1399, ProjectView::onDevHighlightImportedDifferences)
  EVT_MENU(1378, ProjectView::onHelpContents)
  EVT_MENU(1379, ProjectView::onHelpCheckForUpdates)
  EVT_MENU(1380, ProjectView::onHelpChangelog)
  EVT_MENU(1381, ProjectView::onHelpContactSupport)
  EVT_MENU(1382, ProjectView::onHelpSendFeedback)
  EVT_MENU(1383, ProjectView::onHelpShowAutoSaves)
  EVT_MENU(1384, ProjectView::onHelpShowSamples)
  EVT_MENU(1385, ProjectView::onHelpWebsite)
  EVT_MENU(1386, ProjectView::onHelpAdditionalLicenses)
  EVT_MENU(wxID_ABOUT, ProjectView::onHelpAbout)
  EVT_MENU(1370, ProjectView::onZoomIn)
  EVT_MENU(1371, ProjectView::onZoomActual)
  EVT_MENU(1372, ProjectView::onZoomOut)
  EVT_MENU(31, ProjectView::onEditRelationships)
  EVT_MENU(32, ProjectView::onDeleteRelationship)
  EVT_MENU(33, ProjectView::onLagTo)
  EVT_MENU(34, ProjectView::onToggleActivityEditor)
  EVT_MENU(36, ProjectView::onTogglePredecessorWindow)
  EVT_MENU(37, ProjectView::onToggleSuccessorWindow)
  EVT_MENU(38, ProjectView::onToggleResourceAssignmentsWindow)
  EVT_MENU(39, ProjectView::onViewTimescaledGraphs)
  EVT_MENU(35, ProjectView::onToggleActivityCodeToolbar)
  EVT_MENU(41, ProjectView::onToggleTaskNotesEditor)
  EVT_MENU(40, ProjectView::onToggleUserDefinedFields)
wxEND_EVENT_TABLE()
// clang-format on

MainTarvenaFrame* mainFrameOfView(const ProjectView& view) {
  if (TarvenaApp* app = tarvena_app()) {
    return app->mainFrame();
  }
  wxWindow* frame = view.GetFrame();
  return frame != nullptr ? dynamic_cast<MainTarvenaFrame*>(frame->GetParent()) : nullptr;
}

void ProjectView::submitCommand(wxCommand* command) { submitCommandChecked(command); }

bool ProjectView::submitCommandChecked(wxCommand* command) {
  wxCommandProcessor* processor = GetDocument() != nullptr ? GetDocument()->GetCommandProcessor() : nullptr;
  if (processor == nullptr) {
    delete command;
    return false;
  }
  return processor->Submit(command, true);
}

void ProjectView::pendingCommand(std::string_view menu_path) {
  last_pending_command_ = wxString::FromUTF8(menu_path.data(), menu_path.size());
  TVX_LOG_INFO("{}", menu_path);
}

// The document manager closes the document; a refusal (the save question
// cancelled) may come before the view is asked, so both flags go back here.
void ProjectView::onFileClose(wxCommandEvent&) {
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

void ProjectView::onEditCollapseNetworkLines(wxCommandEvent&) { pendingCommand("Edit > Collapse Network Lines"); }


void ProjectView::onInsertActivityNumbering(wxCommandEvent&) { pendingCommand("Insert > Activity Numbering"); }

void ProjectView::onInsertNet(wxCommandEvent&) { pendingCommand("Insert > Net"); }


void ProjectView::onInfoWBS(wxCommandEvent&) { pendingCommand("Info > WBS"); }


void ProjectView::onScheduleScheduleNowOld(wxCommandEvent&) { pendingCommand("Schedule > Schedule Now"); }

} // namespace tvx::app
