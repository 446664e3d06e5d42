#pragma once

// The predecessor or the successor pane of a project view: a grid of the
// selected activity's relationships (one row each, then a row that takes
// an ID to relate), and buttons to relate several, go to, lag to and
// delete. Every change is one undoable command of the view's document; the
// rows are rebuilt when the views are updated.

#include "tvx/app/dialogs/pred_succ_rules.hpp"

#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <functional>
#include <optional>
#include <vector>

class wxButton;
class wxCommand;

namespace tvx {
class Activity;
class Storepoint;
} // namespace tvx

namespace tvx::app {

class CommandContext;

// The panel's grid: it never draws the current cell's highlight; Delete
// deletes the selected relationship and a double click on an ID or a
// description goes to the related activity.
class PredSuccGrid : public wxGrid {
public:
  PredSuccGrid() = default;
  PredSuccGrid(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
               const wxString& name);

  void DrawCellHighlight(wxDC& dc, const wxGridCellAttr* attr) override;

private:
  void OnCellDLeftClick(wxGridEvent& event);
  void OnChar(wxKeyEvent& event);

  bool highlight_ = false;

  wxDECLARE_DYNAMIC_CLASS(PredSuccGrid);
};

class PredSuccPanel : public wxPanel {
public:
  static constexpr int grid_id = 10001;
  static constexpr int lag_to_id = 10002;
  static constexpr int relate_multiple_id = 10003;
  static constexpr int delete_id = 10004;
  static constexpr int go_to_id = 10008;
  // Column widths are written this long after the last resize.
  static constexpr int width_save_delay_milliseconds = 500;

  PredSuccPanel();
  PredSuccPanel(CommandContext* view, bool predecessors, wxWindow* parent, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxSize(267, 185));
  ~PredSuccPanel() override;

  // Rebuilds the rows from the active chart page's selection (nothing while
  // hidden or rebuilding).
  void refresh();
  bool predecessors() const { return predecessors_; }
  CommandContext* view() const { return view_; }
  // The grid; the grid and the buttons are made at the first call or
  // refresh (before the pane first shows).
  PredSuccGrid* grid();
  const Activity* currentActivity() const { return current_; }
  const std::vector<PredSuccRow>& rows() const { return rows_; }

  bool hasSelectedRelationship() const;
  void goToSelectedActivity();
  void deleteSelectedActivity();
  // Writes column widths still waiting for the end of a resize.
  void flushColumnWidths();

  // The bell of a refused lag, and the settings write (tests watch both).
  void setBell(std::function<void()> bell) { bell_ = std::move(bell); }
  void setSettingsSaver(std::function<void()> saver) { save_settings_ = std::move(saver); }

  // Null until the panel first shows or refreshes.
  wxButton* relateMultipleButton = nullptr;
  wxButton* goToButton = nullptr;
  wxButton* lagToButton = nullptr;
  wxButton* deleteButton = nullptr;

private:
  // Makes the grid and the buttons unless made.
  void makeControls();
  void CreateControls();
  // The width that shows the column's header, and for the type column its
  // longest type name, in the grid's font.
  int fittingColumnWidth(std::size_t column) const;
  Storepoint* storepoint() const;
  void addRow(const PredSuccRow& row, const DateFormat& format);
  void addNewRelationshipRow();
  void fitRowHeights();
  // Widens the start and finish columns at their default widths to the
  // widest date they show, so that no date ends in an ellipsis; never
  // narrows them, and leaves widths the planner set alone.
  void fitDateColumns();
  bool isImpliedRow(int row) const;
  // The stored relationship a row shows, found again by the row's ID and
  // the type (the row's own when none is given).
  std::optional<Relationship> findRowRelationship(int row, std::optional<RelationshipType> type,
                                                  bool logFailures) const;
  void createRelationshipFromId(int row);
  // Steps from the loop check on, for one direction.
  void relatePair(Activity& predecessor, Activity& successor, int row);
  void changeLag(int row);
  void changeType(int row);
  bool submit(wxCommand* command);
  void refreshLater();
  int showMessage(const wxString& text, const wxString& caption, long style);

  void OnCellChanged(wxGridEvent& event);
  void OnColSize(wxGridSizeEvent& event);
  void OnRelateMultipleClick(wxCommandEvent& event);
  void OnGoToClick(wxCommandEvent& event);
  void OnLagToClick(wxCommandEvent& event);
  void OnDeleteClick(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnWidthSaveTimer(wxTimerEvent& event);

  PredSuccGrid* grid_ = nullptr;
  CommandContext* view_ = nullptr;
  bool predecessors_ = true;
  bool updating_ = false;
  Activity* current_ = nullptr;
  std::vector<PredSuccRow> rows_;
  std::function<void()> bell_;
  std::function<void()> save_settings_;
  // The fitted height of a row of one line (0 until measured).
  int line_height_ = 0;
  bool widths_pending_ = false;
  wxTimer width_save_;

  wxDECLARE_DYNAMIC_CLASS(PredSuccPanel);
  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::app
