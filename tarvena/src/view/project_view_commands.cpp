#include "tvx/app/project_view.hpp"

#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/startup_steps.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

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
  EVT_MENU(1082, ProjectView::onViewResources)
  EVT_MENU(1083, ProjectView::onViewShowTimescaledGraphs)
  EVT_MENU(1089, ProjectView::onViewToggleRelationships)
  EVT_MENU(1090, ProjectView::onViewToggleNonDrivingRelationships)
  EVT_MENU(1091, ProjectView::onViewToggleRetainedLogicRelationships)
  EVT_MENU(1092, ProjectView::onViewClearRevealedActivities)
  EVT_MENU(1093, ProjectView::onViewToggleHideCompletedActivities)
  EVT_MENU(1094, ProjectView::onViewToggleShowOnlyCriticalActivities)
  EVT_MENU(1095, ProjectView::onViewToggleHighlightLastChange)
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
  EVT_MENU(1310, ProjectView::onInsertInsertActivity)
  EVT_MENU(1313, ProjectView::onInsertActivityNumbering)
  EVT_MENU(1314, ProjectView::onInsertNet)
  EVT_MENU(1315, ProjectView::onInsertText)
  EVT_MENU(1316, ProjectView::onInsertImage)
  EVT_MENU(1312, ProjectView::onInsertInsertActivityRelated)
  EVT_MENU(1311, ProjectView::onInsertInsertActivityUnrelated)
  EVT_MENU(1323, ProjectView::onFormatTimescale)
  EVT_MENU(1317, ProjectView::onFormatColumns)
  EVT_MENU(1318, ProjectView::onFormatBarsPreview)
  EVT_MENU(1319, ProjectView::onFormatSightlines)
  EVT_MENU(1320, ProjectView::onFormatOrganization)
  EVT_MENU(1321, ProjectView::onFormatDates)
  EVT_MENU(1322, ProjectView::onFormatCritical)
  EVT_MENU(1324, ProjectView::onToolsSpellChecker)
  EVT_MENU(1325, ProjectView::onToolsFilters)
  EVT_MENU(1342, ProjectView::onToolsReports)
  EVT_MENU(1327, ProjectView::onToolsImportP3)
  EVT_MENU(1328, ProjectView::onToolsImportSuretrak)
  EVT_MENU(1329, ProjectView::onToolsImportMPX)
  EVT_MENU(1330, ProjectView::onToolsImportMSXML)
  EVT_MENU(1331, ProjectView::onToolsImportExcel)
  EVT_MENU(1332, ProjectView::onToolsImportCSV)
  EVT_MENU(1333, ProjectView::onToolsImportXER)
  EVT_MENU(1335, ProjectView::onToolsExportMPX)
  EVT_MENU(1336, ProjectView::onToolsExportXML)
  EVT_MENU(1337, ProjectView::onToolsExportCSV)
  EVT_MENU(1338, ProjectView::onToolsExportExcel)
  EVT_MENU(1339, ProjectView::onToolsExportXER)
  EVT_MENU(1340, ProjectView::onToolsExportSDEF)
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

void ProjectView::onViewCollapseTo(wxCommandEvent& event) {
  last_collapse_to_ = event.GetId() - 1107;
  pendingCommand("View > Collapse To");
}

void ProjectView::onViewExpandLevel(wxCommandEvent& event) {
  last_expand_level_ = event.GetId() - 1208;
  pendingCommand("View > Expand Level");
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

void ProjectView::onFileProjectInfo(wxCommandEvent&) { pendingCommand("File > Project Info"); }

void ProjectView::onFilePageSetup(wxCommandEvent&) { pendingCommand("File > Page Setup"); }

void ProjectView::onFilePrintPreview(wxCommandEvent&) { pendingCommand("File > Print Preview"); }

void ProjectView::onFilePageLayout(wxCommandEvent&) { pendingCommand("File > Page Layout"); }

void ProjectView::onFilePrint(wxCommandEvent&) { pendingCommand("File > Print"); }

void ProjectView::onEditCut(wxCommandEvent&) { pendingCommand("Edit > Cut"); }

void ProjectView::onEditCopy(wxCommandEvent&) { pendingCommand("Edit > Copy"); }

void ProjectView::onEditPaste(wxCommandEvent&) { pendingCommand("Edit > Paste"); }

void ProjectView::onEditDelete(wxCommandEvent&) { pendingCommand("Edit > Delete"); }

void ProjectView::onEditSelectAll(wxCommandEvent&) { pendingCommand("Edit > Select All"); }

void ProjectView::onEditInvertSelection(wxCommandEvent&) { pendingCommand("Edit > Invert Selection"); }

void ProjectView::onEditFillCell(wxCommandEvent&) { pendingCommand("Edit > Fill Cell"); }

void ProjectView::onEditClearCells(wxCommandEvent&) { pendingCommand("Edit > Clear Cells"); }

void ProjectView::onEditCopyCellsTo(wxCommandEvent&) { pendingCommand("Edit > Copy Cell To"); }

void ProjectView::onEditFindReplace(wxCommandEvent&) { pendingCommand("Edit > Find/Replace"); }

void ProjectView::onEditFindActivity(wxCommandEvent&) { pendingCommand("Edit > Find Activity"); }

void ProjectView::onEditLinkFS(wxCommandEvent&) { pendingCommand("Edit > Link FS"); }

void ProjectView::onEditLinkSF(wxCommandEvent&) { pendingCommand("Edit > Link SF"); }

void ProjectView::onEditLinkFF(wxCommandEvent&) { pendingCommand("Edit > Link FF"); }

void ProjectView::onEditLinkSS(wxCommandEvent&) { pendingCommand("Edit > Link SS"); }

void ProjectView::onEditUnlinkAll(wxCommandEvent&) { pendingCommand("Edit > Unlink All"); }

void ProjectView::onEditUnlinkFS(wxCommandEvent&) { pendingCommand("Edit > Unlink FS"); }

void ProjectView::onEditUnlinkSF(wxCommandEvent&) { pendingCommand("Edit > Unlink SF"); }

void ProjectView::onEditUnlinkFF(wxCommandEvent&) { pendingCommand("Edit > Unlink FF"); }

void ProjectView::onEditUnlinkSS(wxCommandEvent&) { pendingCommand("Edit > Unlink SS"); }

void ProjectView::onEditRenumberAllActivities(wxCommandEvent&) { pendingCommand("Edit > Renumber All Activities"); }

void ProjectView::onEditRenumberSelectedActivities(wxCommandEvent&) { pendingCommand("Edit > Renumber Selected Activities"); }

void ProjectView::onEditCollapseNetworkLines(wxCommandEvent&) { pendingCommand("Edit > Collapse Network Lines"); }

void ProjectView::onViewCreateLayout(wxCommandEvent&) { pendingCommand("View > Create Layout"); }

void ProjectView::onViewManageLayouts(wxCommandEvent&) { pendingCommand("View > Manage Layouts"); }






void ProjectView::onViewToggleRelationships(wxCommandEvent&) { pendingCommand("View > Toggle Relationships"); }

void ProjectView::onViewToggleNonDrivingRelationships(wxCommandEvent&) { pendingCommand("View > Toggle Non-driving Relationships"); }

void ProjectView::onViewToggleRetainedLogicRelationships(wxCommandEvent&) { pendingCommand("View > Toggle Retained Logic Relationships"); }

void ProjectView::onViewClearRevealedActivities(wxCommandEvent&) { pendingCommand("View > Clear Revealed Activities"); }

void ProjectView::onViewToggleHideCompletedActivities(wxCommandEvent&) { pendingCommand("View > Toggle Hide Completed Activities"); }

void ProjectView::onViewToggleShowOnlyCriticalActivities(wxCommandEvent&) { pendingCommand("View > Toggle Show Only Critical Activities"); }

void ProjectView::onViewToggleHighlightLastChange(wxCommandEvent&) { pendingCommand("View > Toggle Highlight last change"); }

void ProjectView::onViewQuickFilterSelectedActivity(wxCommandEvent&) { pendingCommand("View > Quick Filter > Selected Activity"); }

void ProjectView::onViewQuickFilterSelectedCellsEqual(wxCommandEvent&) { pendingCommand("View > Quick Filter > Selected Cells Equal"); }

void ProjectView::onViewQuickFilterPredecessorsPath(wxCommandEvent&) { pendingCommand("View > Quick Filter > Predecessors Path"); }

void ProjectView::onViewQuickFilterSuccessorsPath(wxCommandEvent&) { pendingCommand("View > Quick Filter > Successors Path"); }

void ProjectView::onViewQuickFilterPath(wxCommandEvent&) { pendingCommand("View > Quick Filter > Path"); }

void ProjectView::onViewFitToProjectStartAndFinish(wxCommandEvent&) { pendingCommand("View > Fit to Project Start and Finish"); }

void ProjectView::onViewFitToDataDateAndFinish(wxCommandEvent&) { pendingCommand("View > Fit to Data Date and Finish"); }

void ProjectView::onViewFitToSelectedActivities(wxCommandEvent&) { pendingCommand("View > Fit to Selected Activities"); }

void ProjectView::onViewExpandAll(wxCommandEvent&) { pendingCommand("View > Expand All"); }



void ProjectView::onViewShowStartNodeDate(wxCommandEvent&) { pendingCommand("View > Show Start Node Date"); }

void ProjectView::onViewShowFinishNodeDate(wxCommandEvent&) { pendingCommand("View > Show Finish Node Date"); }


void ProjectView::onInsertInsertActivity(wxCommandEvent&) { pendingCommand("Insert > Insert Activity"); }

void ProjectView::onInsertActivityNumbering(wxCommandEvent&) { pendingCommand("Insert > Activity Numbering"); }

void ProjectView::onInsertNet(wxCommandEvent&) { pendingCommand("Insert > Net"); }

void ProjectView::onInsertText(wxCommandEvent&) { pendingCommand("Insert > Text"); }

void ProjectView::onInsertImage(wxCommandEvent&) { pendingCommand("Insert > Image"); }

void ProjectView::onInsertInsertActivityRelated(wxCommandEvent&) { pendingCommand("Insert > Insert Activity Related"); }

void ProjectView::onInsertInsertActivityUnrelated(wxCommandEvent&) { pendingCommand("Insert > Insert Activity Unrelated"); }

void ProjectView::onFormatTimescale(wxCommandEvent&) { pendingCommand("Format > Timescale"); }

void ProjectView::onFormatColumns(wxCommandEvent&) { pendingCommand("Format > Columns"); }

void ProjectView::onFormatBarsPreview(wxCommandEvent&) { pendingCommand("Format > Bars"); }

void ProjectView::onFormatSightlines(wxCommandEvent&) { pendingCommand("Format > Sightlines"); }

void ProjectView::onFormatOrganization(wxCommandEvent&) { pendingCommand("Format > Organization"); }

void ProjectView::onFormatDates(wxCommandEvent&) { pendingCommand("Format > Dates"); }

void ProjectView::onFormatCritical(wxCommandEvent&) { pendingCommand("Format > Critical"); }

void ProjectView::onToolsSpellChecker(wxCommandEvent&) { pendingCommand("Tools > Spell Checker"); }

void ProjectView::onToolsFilters(wxCommandEvent&) { pendingCommand("Tools > Filters"); }

void ProjectView::onToolsReports(wxCommandEvent&) { pendingCommand("Tools > Reports"); }

void ProjectView::onToolsImportP3(wxCommandEvent&) { pendingCommand("Tools > Import P3"); }

void ProjectView::onToolsImportSuretrak(wxCommandEvent&) { pendingCommand("Tools > Import Suretrak"); }

void ProjectView::onToolsImportMPX(wxCommandEvent&) { pendingCommand("Tools > Import MPX"); }

void ProjectView::onToolsImportMSXML(wxCommandEvent&) { pendingCommand("Tools > Import MSXML"); }

void ProjectView::onToolsImportExcel(wxCommandEvent&) { pendingCommand("Tools > Import Excel"); }

void ProjectView::onToolsImportCSV(wxCommandEvent&) { pendingCommand("Tools > Import CSV"); }

void ProjectView::onToolsImportXER(wxCommandEvent&) { pendingCommand("Tools > Import XER"); }

void ProjectView::onToolsExportMPX(wxCommandEvent&) {
  pendingCommand("Tools > Export MPX");
  if (auto* document = dynamic_cast<ProjectDocument*>(GetDocument())) {
    document->onExportMicrosoftProject(false);
  }
}

void ProjectView::onToolsExportXML(wxCommandEvent&) {
  pendingCommand("Tools > Export XML");
  if (auto* document = dynamic_cast<ProjectDocument*>(GetDocument())) {
    document->onExportMicrosoftProject(true);
  }
}

void ProjectView::onToolsExportCSV(wxCommandEvent&) {
  pendingCommand("Tools > Export CSV");
  if (auto* document = dynamic_cast<ProjectDocument*>(GetDocument())) {
    document->onExportCsv();
  }
}

void ProjectView::onToolsExportExcel(wxCommandEvent&) {
  pendingCommand("Tools > Export Excel");
  if (auto* document = dynamic_cast<ProjectDocument*>(GetDocument())) {
    document->onExportExcel();
  }
}

void ProjectView::onToolsExportXER(wxCommandEvent&) {
  pendingCommand("Tools > Export XER");
  if (auto* document = dynamic_cast<ProjectDocument*>(GetDocument())) {
    document->onExportXer();
  }
}

void ProjectView::onToolsExportSDEF(wxCommandEvent&) {
  pendingCommand("Tools > Export SDEF");
  if (auto* document = dynamic_cast<ProjectDocument*>(GetDocument())) {
    document->onExportSdef();
  }
}

void ProjectView::onToolsExportRelationships(wxCommandEvent&) {
  pendingCommand("Tools > Export Relationships");
  if (auto* document = dynamic_cast<ProjectDocument*>(GetDocument())) {
    document->onExportRelationships();
  }
}

void ProjectView::onScheduleSort(wxCommandEvent&) { pendingCommand("Schedule > Sort"); }

void ProjectView::onScheduleCalculations(wxCommandEvent&) { pendingCommand("Schedule > Calculations"); }

void ProjectView::onScheduleBeginUpdate(wxCommandEvent&) { pendingCommand("Schedule > Begin Update"); }

void ProjectView::onScheduleEndUpdate(wxCommandEvent&) { pendingCommand("Schedule > End Update"); }

void ProjectView::onScheduleCancelUpdate(wxCommandEvent&) { pendingCommand("Schedule > Cancel Update"); }

void ProjectView::onScheduleUpdateOnSchedule(wxCommandEvent&) { pendingCommand("Schedule > Update On Schedule"); }

void ProjectView::onScheduleAutoScheduling(wxCommandEvent&) { pendingCommand("Schedule > Auto Scheduling"); }


void ProjectView::onScheduleScheduleNowOld(wxCommandEvent&) { pendingCommand("Schedule > Schedule Now"); }

void ProjectView::onScheduleSchedulingOptions(wxCommandEvent&) { pendingCommand("Schedule > Scheduling Options"); }

void ProjectView::onScheduleCreateStorepoint(wxCommandEvent&) { pendingCommand("Schedule > Create Storepoint"); }

void ProjectView::onScheduleManageStorepoints(wxCommandEvent&) { pendingCommand("Schedule > Manage Storepoints"); }

void ProjectView::onScheduleCompareStorepoints(wxCommandEvent&) { pendingCommand("Schedule > Compare Storepoints"); }

void ProjectView::onInfoCodeLibrary(wxCommandEvent&) { pendingCommand("Info > Code Library"); }

void ProjectView::onInfoCalendars(wxCommandEvent&) { pendingCommand("Info > Calendars"); }

void ProjectView::onInfoCostAccounts(wxCommandEvent&) { pendingCommand("Info > Cost Accounts"); }

void ProjectView::onInfoUserDefinedFields(wxCommandEvent&) { pendingCommand("Info > User Defined Fields"); }

void ProjectView::onInfoResourceLibrary(wxCommandEvent&) { pendingCommand("Info > Resource Library"); }

void ProjectView::onInfoWBS(wxCommandEvent&) { pendingCommand("Info > WBS"); }

void ProjectView::onHelpContents(wxCommandEvent& event) {
  pendingCommand("Help > Tarvena Help");
  if (MainTarvenaFrame* main = mainFrameOfView(*this)) {
    main->onHelpContents(event);
  }
}

void ProjectView::onHelpCheckForUpdates(wxCommandEvent& event) {
  pendingCommand("Help > Check For Updates");
  if (MainTarvenaFrame* main = mainFrameOfView(*this)) {
    main->onHelpCheckForUpdates(event);
  }
}

void ProjectView::onHelpChangelog(wxCommandEvent& event) {
  pendingCommand("Help > Changelog");
  if (MainTarvenaFrame* main = mainFrameOfView(*this)) {
    main->onHelpChangelog(event);
  }
}

void ProjectView::onHelpContactSupport(wxCommandEvent& event) {
  pendingCommand("Help > Contact Support");
  if (MainTarvenaFrame* main = mainFrameOfView(*this)) {
    main->onHelpContactSupport(event);
  }
}

void ProjectView::onHelpSendFeedback(wxCommandEvent& event) {
  pendingCommand("Help > Send Feedback");
  if (MainTarvenaFrame* main = mainFrameOfView(*this)) {
    main->onHelpSendFeedback(event);
  }
}

void ProjectView::onHelpShowAutoSaves(wxCommandEvent& event) {
  pendingCommand("Help > Show Auto-Saves");
  if (MainTarvenaFrame* main = mainFrameOfView(*this)) {
    main->onHelpShowAutoSaves(event);
  }
}

void ProjectView::onHelpShowSamples(wxCommandEvent& event) {
  pendingCommand("Help > Show Samples");
  if (MainTarvenaFrame* main = mainFrameOfView(*this)) {
    main->onHelpShowSamples(event);
  }
}

void ProjectView::onHelpWebsite(wxCommandEvent& event) {
  pendingCommand("Help > Tarvena Website");
  if (MainTarvenaFrame* main = mainFrameOfView(*this)) {
    main->onHelpWebsite(event);
  }
}

void ProjectView::onHelpAdditionalLicenses(wxCommandEvent& event) {
  pendingCommand("Help > Additional Licenses");
  if (MainTarvenaFrame* main = mainFrameOfView(*this)) {
    main->onHelpAdditionalLicenses(event);
  }
}

void ProjectView::onHelpAbout(wxCommandEvent& event) {
  pendingCommand("Help > About Tarvena");
  if (MainTarvenaFrame* main = mainFrameOfView(*this)) {
    main->onHelpAbout(event);
  }
}










} // namespace tvx::app
