#pragma once

// The view of a project document. Its event table takes the project frame's
// menu, tool-bar and context-menu commands (the frame offers them to the view
// first); the commands whose work arrives later log their menu path.

#include <wx/docview.h>

#include <cstdint>
#include <string_view>

namespace tvx {
class Project;
}

namespace tvx::app {

class MainTarvenaFrame;

// The zoom of a chart after "Zoom In" (+0.1) or "Zoom Out" (-0.1), kept within 0.2 to 4.0.
double zoomed_in(double zoom);
double zoomed_out(double zoom);

class ProjectView : public wxView {
public:
  // Marks the view and its frame as closing: the chart windows that outlive
  // the view ignore their events and pending calls from here on.
  ~ProjectView() override;
  bool OnCreate(wxDocument* document, long flags) override;
  void OnDraw(wxDC*) override {}
  bool OnClose(bool delete_window) override;
  // Shows the frame, kept hidden since its creation, titled by the project.
  void showFrame();

  bool closing() const { return closing_; }

  // The document's project; null without one.
  Project* project() const;
  // Whether the chart window with the serial is a live page of this view.
  bool isLayoutPage(std::uint64_t serial) const;
  // Brings the menus and tools up to date with the active chart window.
  void updateMenus() { ++menu_updates_; }
  int menuUpdates() const { return menu_updates_; }
  // Asks the activity editor pane to commit its pending edit (moving on
  // when asked).
  void requestActivityEditorCommit(bool moveOn);
  int activityEditorCommits() const { return activity_editor_commits_; }
  // The developer overlay of paint timings in the chart windows.
  bool frameStatisticsShown() const { return frame_statistics_shown_; }
  void setFrameStatisticsShown(bool shown) { frame_statistics_shown_ = shown; }
  const wxString& lastPendingCommand() const { return last_pending_command_; }
  // The item position of the last Collapse To and Expand Level commands.
  int lastCollapseToPosition() const { return last_collapse_to_; }
  int lastExpandLevelPosition() const { return last_expand_level_; }
  // The zoom the tools change while no chart window holds one.
  double zoom() const { return zoom_; }
  void setZoom(double zoom) { zoom_ = zoom; }

  void onFileClose(wxCommandEvent& event);
  void onFileProjectInfo(wxCommandEvent& event);
  void onFilePageSetup(wxCommandEvent& event);
  void onFilePrintPreview(wxCommandEvent& event);
  void onFilePageLayout(wxCommandEvent& event);
  void onFilePrint(wxCommandEvent& event);
  void onEditCut(wxCommandEvent& event);
  void onEditCopy(wxCommandEvent& event);
  void onEditPaste(wxCommandEvent& event);
  void onEditDelete(wxCommandEvent& event);
  void onEditSelectAll(wxCommandEvent& event);
  void onEditInvertSelection(wxCommandEvent& event);
  void onEditFillCell(wxCommandEvent& event);
  void onEditClearCells(wxCommandEvent& event);
  void onEditCopyCellsTo(wxCommandEvent& event);
  void onEditFindReplace(wxCommandEvent& event);
  void onEditFindActivity(wxCommandEvent& event);
  void onEditLinkFS(wxCommandEvent& event);
  void onEditLinkSF(wxCommandEvent& event);
  void onEditLinkFF(wxCommandEvent& event);
  void onEditLinkSS(wxCommandEvent& event);
  void onEditUnlinkAll(wxCommandEvent& event);
  void onEditUnlinkFS(wxCommandEvent& event);
  void onEditUnlinkSF(wxCommandEvent& event);
  void onEditUnlinkFF(wxCommandEvent& event);
  void onEditUnlinkSS(wxCommandEvent& event);
  void onEditRenumberAllActivities(wxCommandEvent& event);
  void onEditRenumberSelectedActivities(wxCommandEvent& event);
  void onEditCollapseNetworkLines(wxCommandEvent& event);
  void onViewCreateLayout(wxCommandEvent& event);
  void onViewManageLayouts(wxCommandEvent& event);
  void onViewActivityEditor(wxCommandEvent& event);
  void onViewPredecessors(wxCommandEvent& event);
  void onViewSuccessors(wxCommandEvent& event);
  void onViewResources(wxCommandEvent& event);
  void onViewShowTimescaledGraphs(wxCommandEvent& event);
  void onViewToggleRelationships(wxCommandEvent& event);
  void onViewToggleNonDrivingRelationships(wxCommandEvent& event);
  void onViewToggleRetainedLogicRelationships(wxCommandEvent& event);
  void onViewClearRevealedActivities(wxCommandEvent& event);
  void onViewToggleHideCompletedActivities(wxCommandEvent& event);
  void onViewToggleShowOnlyCriticalActivities(wxCommandEvent& event);
  void onViewToggleHighlightLastChange(wxCommandEvent& event);
  void onViewQuickFilterSelectedActivity(wxCommandEvent& event);
  void onViewQuickFilterSelectedCellsEqual(wxCommandEvent& event);
  void onViewQuickFilterPredecessorsPath(wxCommandEvent& event);
  void onViewQuickFilterSuccessorsPath(wxCommandEvent& event);
  void onViewQuickFilterPath(wxCommandEvent& event);
  void onViewFitToProjectStartAndFinish(wxCommandEvent& event);
  void onViewFitToDataDateAndFinish(wxCommandEvent& event);
  void onViewFitToSelectedActivities(wxCommandEvent& event);
  void onViewCollapseTo(wxCommandEvent& event);
  void onViewExpandLevel(wxCommandEvent& event);
  void onViewExpandAll(wxCommandEvent& event);
  void onViewTaskNotes(wxCommandEvent& event);
  void onViewUserDefinedFields(wxCommandEvent& event);
  void onViewShowStartNodeDate(wxCommandEvent& event);
  void onViewShowFinishNodeDate(wxCommandEvent& event);
  void onViewActivityCodes(wxCommandEvent& event);
  void onInsertInsertActivity(wxCommandEvent& event);
  void onInsertActivityNumbering(wxCommandEvent& event);
  void onInsertNet(wxCommandEvent& event);
  void onInsertText(wxCommandEvent& event);
  void onInsertImage(wxCommandEvent& event);
  void onInsertInsertActivityRelated(wxCommandEvent& event);
  void onInsertInsertActivityUnrelated(wxCommandEvent& event);
  void onFormatTimescale(wxCommandEvent& event);
  void onFormatColumns(wxCommandEvent& event);
  void onFormatBarsPreview(wxCommandEvent& event);
  void onFormatSightlines(wxCommandEvent& event);
  void onFormatOrganization(wxCommandEvent& event);
  void onFormatDates(wxCommandEvent& event);
  void onFormatCritical(wxCommandEvent& event);
  void onToolsSpellChecker(wxCommandEvent& event);
  void onToolsFilters(wxCommandEvent& event);
  void onToolsReports(wxCommandEvent& event);
  void onToolsImportP3(wxCommandEvent& event);
  void onToolsImportSuretrak(wxCommandEvent& event);
  void onToolsImportMPX(wxCommandEvent& event);
  void onToolsImportMSXML(wxCommandEvent& event);
  void onToolsImportExcel(wxCommandEvent& event);
  void onToolsImportCSV(wxCommandEvent& event);
  void onToolsImportXER(wxCommandEvent& event);
  void onToolsExportMPX(wxCommandEvent& event);
  void onToolsExportXML(wxCommandEvent& event);
  void onToolsExportCSV(wxCommandEvent& event);
  void onToolsExportExcel(wxCommandEvent& event);
  void onToolsExportXER(wxCommandEvent& event);
  void onToolsExportSDEF(wxCommandEvent& event);
  void onToolsExportRelationships(wxCommandEvent& event);
  void onScheduleSort(wxCommandEvent& event);
  void onScheduleCalculations(wxCommandEvent& event);
  void onScheduleBeginUpdate(wxCommandEvent& event);
  void onScheduleEndUpdate(wxCommandEvent& event);
  void onScheduleCancelUpdate(wxCommandEvent& event);
  void onScheduleUpdateOnSchedule(wxCommandEvent& event);
  void onScheduleAutoScheduling(wxCommandEvent& event);
  void onScheduleScheduleNow(wxCommandEvent& event);
  void onScheduleScheduleNowOld(wxCommandEvent& event);
  void onScheduleSchedulingOptions(wxCommandEvent& event);
  void onScheduleCreateStorepoint(wxCommandEvent& event);
  void onScheduleManageStorepoints(wxCommandEvent& event);
  void onScheduleCompareStorepoints(wxCommandEvent& event);
  void onInfoCodeLibrary(wxCommandEvent& event);
  void onInfoCalendars(wxCommandEvent& event);
  void onInfoCostAccounts(wxCommandEvent& event);
  void onInfoUserDefinedFields(wxCommandEvent& event);
  void onInfoResourceLibrary(wxCommandEvent& event);
  void onInfoWBS(wxCommandEvent& event);
  void onDevToggleFpsDisplay(wxCommandEvent& event);
  void onDevExpressionTool(wxCommandEvent& event);
  void onDevAutoSave(wxCommandEvent& event);
  void onDevClearFileHistory(wxCommandEvent& event);
  void onDevExportDot(wxCommandEvent& event);
  void onDevHighlightImportedDifferences(wxCommandEvent& event);
  void onHelpContents(wxCommandEvent& event);
  void onHelpCheckForUpdates(wxCommandEvent& event);
  void onHelpChangelog(wxCommandEvent& event);
  void onHelpContactSupport(wxCommandEvent& event);
  void onHelpSendFeedback(wxCommandEvent& event);
  void onHelpShowAutoSaves(wxCommandEvent& event);
  void onHelpShowSamples(wxCommandEvent& event);
  void onHelpWebsite(wxCommandEvent& event);
  void onHelpAdditionalLicenses(wxCommandEvent& event);
  void onHelpAbout(wxCommandEvent& event);
  void onZoomIn(wxCommandEvent& event);
  void onZoomActual(wxCommandEvent& event);
  void onZoomOut(wxCommandEvent& event);
  void onEditRelationships(wxCommandEvent& event);
  void onDeleteRelationship(wxCommandEvent& event);
  void onLagTo(wxCommandEvent& event);
  void onToggleActivityEditor(wxCommandEvent& event);
  void onTogglePredecessorWindow(wxCommandEvent& event);
  void onToggleSuccessorWindow(wxCommandEvent& event);
  void onToggleResourceAssignmentsWindow(wxCommandEvent& event);
  void onViewTimescaledGraphs(wxCommandEvent& event);
  void onToggleActivityCodeToolbar(wxCommandEvent& event);
  void onToggleTaskNotesEditor(wxCommandEvent& event);
  void onToggleUserDefinedFields(wxCommandEvent& event);

private:
  void pendingCommand(std::string_view menu_path);

  bool closing_ = false;
  int menu_updates_ = 0;
  int activity_editor_commits_ = 0;
  bool frame_statistics_shown_ = false;
  int last_collapse_to_ = -1;
  int last_expand_level_ = -1;
  double zoom_ = 1.0;
  wxString last_pending_command_;

  wxDECLARE_DYNAMIC_CLASS(ProjectView);
  wxDECLARE_EVENT_TABLE();
};

// The main frame the view's Help entries reach: the application's, else the
// parent of the view's frame.
MainTarvenaFrame* mainFrameOfView(const ProjectView& view);

} // namespace tvx::app
