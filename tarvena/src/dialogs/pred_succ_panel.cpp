/*
 * Lists the predecessors or successors of the single focused activity in a grid and turns cell
 * edits, keys and buttons into relationship commands. refresh fills rows_ and the grid in step,
 * followed by one extra row where a typed id creates a relationship. Edits are read from the cells
 * and looked up again in the shown storepoint before a command is submitted. updating_ keeps
 * refresh and the cell handler from running inside a rebuild or a lag or type command, so those
 * two handlers queue a refresh for afterwards. Column widths reach the settings through a delayed
 * save.
 */
#include "tvx/app/dialogs/pred_succ_panel.hpp"

#include "tvx/app/chart/chart_relating.hpp"
#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/commands/relationship_create_command.hpp"
#include "tvx/app/commands/relationship_delete_command.hpp"
#include "tvx/app/commands/relationship_manip_command.hpp"
#include "tvx/app/dialogs/relate_multiple.hpp"
#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/main_frame_of.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"
#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/static_names.hpp"
#include "tvx/app/commands/project_view_update_hints.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/relationship/relationship_type.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <exception>

namespace tvx::app {

// ---- The grid ----

wxIMPLEMENT_DYNAMIC_CLASS(PredSuccGrid, wxGrid);

// The key handler is bound on the grid itself because key-down events do not travel up to the
// panel.
PredSuccGrid::PredSuccGrid(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                           const wxString& name)
    : wxGrid(parent, id, position, size, style, name) {
  Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &PredSuccGrid::OnCellDLeftClick, this);
  Bind(wxEVT_KEY_DOWN, &PredSuccGrid::OnChar, this);
}

// Draws the cell cursor only while highlight_ is set; the cursor still exists and moves when it is
// not drawn.
void PredSuccGrid::DrawCellHighlight(wxDC& dc, const wxGridCellAttr* attr) {
  if (highlight_) {
    wxGrid::DrawCellHighlight(dc, attr);
  }
}

// The grid acts on its parent, so it has to be a direct child of a PredSuccPanel; under another
// parent it logs an error and does nothing more.
void PredSuccGrid::OnCellDLeftClick(wxGridEvent& event) {
  // Skipped first so that the grid's own double-click handling, such as opening an editor, still
  // runs on each path below.
  event.Skip();
  auto* panel = dynamic_cast<PredSuccPanel*>(GetParent());
  if (panel == nullptr) {
    TVX_LOG_ERROR("PredSuccGrid being used as a child of window which is not a PredSuccPanel");
    return;
  }
  // A double click on one of the first two columns jumps to the activity. The lag and type cells
  // are left to their editors.
  if (event.GetCol() == 0 || event.GetCol() == 1) {
    panel->goToSelectedActivity();
  }
}

void PredSuccGrid::OnChar(wxKeyEvent& event) {
  event.Skip();
  auto* panel = dynamic_cast<PredSuccPanel*>(GetParent());
  if (panel == nullptr) {
    TVX_LOG_ERROR("PredSuccGrid being used as a child of window which is not a PredSuccPanel");
    return;
  }
  // Deletes the relationship at the grid cursor; the panel itself turns down the new-entry row and
  // implied rows.
  if (event.GetKeyCode() == WXK_DELETE) {
    panel->deleteSelectedActivity();
  }
}

// ---- The panel ----

namespace {

// One rebuild at a time across both panels of every view.
bool pred_succ_refreshing = false;

// addRow paints implied rows with the second colour and rows that imply others with the first. If
// a row has both flags, implied wins. Rows with neither flag keep the grid's default colour.
const wxColour implying_row_colour(128, 128, 128);
const wxColour implied_row_colour(168, 57, 255);
const wxColour new_row_text_colour(175, 175, 175);

// What save_settings_ holds from the constructor on; flushColumnWidths calls it through that
// member.
void save_settings_now() { save_config_in_background(); }

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(PredSuccPanel, wxPanel);

wxBEGIN_EVENT_TABLE(PredSuccPanel, wxPanel)
  EVT_GRID_CELL_CHANGED(PredSuccPanel::OnCellChanged)
  EVT_GRID_COL_SIZE(PredSuccPanel::OnColSize)
  EVT_BUTTON(PredSuccPanel::relate_multiple_id, PredSuccPanel::OnRelateMultipleClick)
  EVT_BUTTON(PredSuccPanel::go_to_id, PredSuccPanel::OnGoToClick)
  EVT_BUTTON(PredSuccPanel::lag_to_id, PredSuccPanel::OnLagToClick)
  EVT_BUTTON(PredSuccPanel::delete_id, PredSuccPanel::OnDeleteClick)
  EVT_CLOSE(PredSuccPanel::OnClose)
  // Function keys of the focused child arrive here first (key-down events
  // do not travel to parents).
  EVT_CHAR_HOOK(PredSuccPanel::OnKeyDown)
wxEND_EVENT_TABLE()

PredSuccPanel::PredSuccPanel() = default;

// No top-level style bits on a panel, and no copy of the view's
// accelerators: the toolkit finds the frame's table itself, and a copy here
// would stop its commands at this panel.
PredSuccPanel::PredSuccPanel(CommandContext* view, bool predecessors, wxWindow* parent, const wxPoint&,
                             const wxSize& size)
    : view_(view), predecessors_(predecessors), bell_([] { wxBell(); }), save_settings_(&save_settings_now) {
  // Keeps command events, the button clicks among them, from travelling on to the parent windows.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  Create(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL, wxASCII_STR("panel"));
  // The timer reports to this panel under its own id, so the handler bound below hears this timer
  // and no other.
  width_save_.SetOwner(this);
  Bind(wxEVT_TIMER, &PredSuccPanel::OnWidthSaveTimer, this, width_save_.GetId());
  // The pane starts hidden and most runs never show it: its grid and
  // buttons are made before it first shows (or at its first refresh), and
  // nothing is shown until that refresh.
  Enable(false);
}

// May be called repeatedly: an existing grid marks the controls as made. The first call costs the
// most, which is why it is put off until the pane is needed.
void PredSuccPanel::makeControls() {
  if (grid_ != nullptr) {
    return;
  }
  CreateControls();
  GetSizer()->SetSizeHints(this);
}

// Never gives null: asking for the grid makes the controls if they are not there yet. Code in this
// class that must not create them tests grid_ instead.
PredSuccGrid* PredSuccPanel::grid() {
  makeControls();
  return grid_;
}

// A width changed shortly before the panel goes away would still be waiting for the timer, so it
// is written here.
PredSuccPanel::~PredSuccPanel() {
  width_save_.Stop();
  flushColumnWidths();
}

// Builds the grid and the button line and sets the columns up from pred_succ_columns. No
// relationship is shown here; that is left to refresh.
void PredSuccPanel::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  grid_ = new PredSuccGrid(this, grid_id, wxDefaultPosition, FromDIP(wxSize(200, 62)),
                           wxHSCROLL | wxVSCROLL | wxBORDER_NONE, wxASCII_STR("panel"));
  grid_->SetDefaultColSize(FromDIP(65));
  grid_->SetDefaultRowSize(FromDIP(25));
  grid_->SetColLabelSize(FromDIP(25));
  grid_->SetRowLabelSize(0);
  // Whole rows are selected, since the buttons act on a relationship and not on a cell. The single
  // starting row is removed by the first refresh.
  grid_->CreateGrid(1, static_cast<int>(pred_succ_columns.size()), wxGrid::wxGridSelectRows);
  top->Add(grid_, 1, wxEXPAND, 0);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 0);
  const auto button = [this, buttons](int id, const char* label) {
    auto* made = new wxButton(this, id, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    buttons->Add(made, 0, wxALL | wxALIGN_CENTER_VERTICAL, FromDIP(3));
    return made;
  };
  relateMultipleButton = button(relate_multiple_id, "Relate multiple");
  goToButton = button(go_to_id, "Go to");
  lagToButton = button(lag_to_id, "Lag to");
  deleteButton = button(delete_id, "Delete");
  grid_->UseNativeColHeader(true);
  grid_->SetColMinimalAcceptableWidth(25);
  grid_->SetGridLineColour(wxColour(230, 230, 230));
  grid_->SetCellHighlightColour(wxColour(127, 127, 127));
  grid_->SetDefaultRowSize(18);
  for (std::size_t column = 0; column < pred_succ_columns.size(); ++column) {
    const int index = static_cast<int>(column);
    grid_->SetColLabelValue(index, wxString::FromUTF8(pred_succ_columns[column].label.data(),
                                                      pred_succ_columns[column].label.size()));
  }
  grid_->SetColFormatNumber(pred_succ_lag_column);
  grid_->SetColFormatBool(pred_succ_driving_column);
  grid_->DisableDragRowSize();
  const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  grid_->SetLabelFont(font);
  grid_->SetDefaultCellFont(font);
  // Cut texts end in an ellipsis instead of losing their last letters.
  grid_->SetDefaultCellFitMode(wxGridFitMode::Ellipsize());
  for (std::size_t column = 0; column < pred_succ_columns.size(); ++column) {
    const IntegerConfigKey& key = pred_succ_width_key(column, predecessors_);
    const std::int64_t width = get_config_or(key);
    // Stored widths do not depend on the display scale: at 200% a stored 65 becomes 130 here, and
    // OnColSize turns 130 back into 65. The clamp keeps a damaged setting, say -5 or 100000, from
    // reaching the grid; these become 0 and 4000.
    int size = FromDIP(static_cast<int>(std::clamp<std::int64_t>(width, 0, 4000)));
    // A column at its default width shows its whole header (and the type
    // column its longest type); a width the planner set is kept.
    if (width == key.default_value) {
      size = std::max(size, fittingColumnWidth(column));
    }
    grid_->SetColSize(static_cast<int>(column), size);
  }
}

// Gives the width in screen pixels that the header needs. For the type column it also measures
// each type name, so that the choice is readable while its drop-down is open. grid_ must exist,
// because its font does the measuring.
int PredSuccPanel::fittingColumnWidth(std::size_t column) const {
  // The header's sort-arrow room and the cell's margins on both sides.
  const int padding = FromDIP(16);
  const std::string_view label = pred_succ_columns.at(column).label;
  int widest = grid_->GetTextExtent(wxString::FromUTF8(label.data(), label.size())).GetWidth();
  if (static_cast<int>(column) == pred_succ_type_column) {
    for (int type = 0; type < relationship_type_count; ++type) {
      const std::string_view name = relationship_type_name(static_cast<RelationshipType>(type));
      // The drop-down editor's button takes room beside the text.
      const int named = grid_->GetTextExtent(wxString::FromUTF8(name.data(), name.size())).GetWidth() + FromDIP(20);
      widest = std::max(widest, named);
    }
  }
  return widest + padding;
}

// Storepoint of the layout in the active chart, or null if the view, the chart or the layout is
// missing. It is not cached, so it follows a change of chart.
Storepoint* PredSuccPanel::storepoint() const {
  LayoutViewWindow* window = view_ != nullptr ? view_->activeChart() : nullptr;
  return window != nullptr && window->layout() != nullptr ? window->layout()->getStorepoint() : nullptr;
}

// Rebuilds the whole list from the focused activity. It does nothing while the pane is hidden,
// while another panel is rebuilding or while this one is submitting a lag or type change, so a
// caller cannot count on the rows being new afterwards.
void PredSuccPanel::refresh() {
  if (!IsShown() || pred_succ_refreshing || updating_) {
    return;
  }
  makeControls();
  // Sets both guards and freezes the panel, and undoes this on each way out, including the early
  // return for a panel with nothing to list. A guard left set would stop further refreshes.
  struct Rebuild {
    PredSuccPanel& panel;
    explicit Rebuild(PredSuccPanel& rebuilt) : panel(rebuilt) {
      pred_succ_refreshing = true;
      panel.updating_ = true;
      panel.Freeze();
    }
    ~Rebuild() {
      panel.Thaw();
      panel.updating_ = false;
      pred_succ_refreshing = false;
    }
    Rebuild(const Rebuild&) = delete;
    Rebuild& operator=(const Rebuild&) = delete;
  } rebuild(*this);
  // Emptied before the checks below, so that a disabled panel keeps neither old rows nor a pointer
  // to an activity that may be gone.
  current_ = nullptr;
  rows_.clear();
  if (grid_->GetNumberRows() > 0) {
    grid_->DeleteRows(0, grid_->GetNumberRows());
  }
  LayoutViewWindow* window = view_ != nullptr ? view_->activeChart() : nullptr;
  tvx::Layout* layout = window != nullptr ? window->layout() : nullptr;
  Storepoint* shown = layout != nullptr ? layout->getStorepoint() : nullptr;
  ActivitySelection* selection = window != nullptr ? &window->selection() : nullptr;
  // Nothing while the chart hides the focused activity (a filter may).
  Activity* focused =
      selection != nullptr && selection->size() == 1 && window->showsFocused() ? selection->focused() : nullptr;
  // The panel lists relationships for exactly one activity. With none or several selected, or a
  // focus outside the selection, it stays empty and disabled.
  if (shown == nullptr || focused == nullptr || !selection->contains(focused) ||
      !pred_succ_panel_lists(*focused, predecessors_)) {
    Enable(false);
    return;
  }
  Enable(true);
  current_ = focused;
  rows_ = pred_succ_rows(*shown, *focused, predecessors_);
  // One row more than there are relationships: with three of them the grid has four rows, indices
  // 0 to 2 match rows_, and row 3 takes a new id. Other methods recognise the entry row as the
  // last one.
  grid_->AppendRows(static_cast<int>(rows_.size()) + 1);
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    addRow(rows_[row], layout->dateFormat());
  }
  addNewRelationshipRow();
  // Fitting comes last because it measures the texts that addRow and addNewRelationshipRow have
  // just put in.
  fitRowHeights();
  fitDateColumns();
}

// Widens the start and finish columns to their longest date, but only while their width setting is
// still the default. It never narrows them, so a column keeps its width when shorter dates follow.
void PredSuccPanel::fitDateColumns() {
  for (const int column : {pred_succ_start_column, pred_succ_finish_column}) {
    const IntegerConfigKey& key = pred_succ_width_key(static_cast<std::size_t>(column), predecessors_);
    if (get_config_or(key) != key.default_value) {
      continue;
    }
    int widest = 0;
    // Stops one short of the last row, which is the entry row and holds no dates.
    for (int row = 0; row + 1 < grid_->GetNumberRows(); ++row) {
      widest = std::max(widest, grid_->GetTextExtent(grid_->GetCellValue(row, column)).GetWidth());
    }
    // The cell's margins on both sides, as for the headers.
    const int wanted = widest + FromDIP(16);
    if (wanted > grid_->GetColSize(column)) {
      grid_->SetColSize(column, wanted);
    }
  }
}

// Fitting a row measures every cell's text, which costs far more than the
// rest of a refresh; one line of text is as high in every row, so only the
// first row and rows of several lines are measured.
void PredSuccPanel::fitRowHeights() {
  for (int row = 0; row < grid_->GetNumberRows(); ++row) {
    // Searches the row's cells and stops at the first one that contains a line break.
    bool lines = false;
    for (int column = 0; column < grid_->GetNumberCols() && !lines; ++column) {
      lines = grid_->GetCellValue(row, column).Find('\n') != wxNOT_FOUND;
    }
    if (lines || line_height_ == 0) {
      grid_->AutoSizeRow(row, true);
      // Only a row with single lines may set the common height; a taller row would make the others
      // too high. Once set, line_height_ is kept for later refreshes, so they measure only the
      // rows with several lines.
      if (!lines) {
        line_height_ = grid_->GetRowSize(row);
      }
      continue;
    }
    // The minimal height is set first, since the grid does not accept a row size below the row's
    // minimum.
    grid_->SetRowMinimalHeight(row, line_height_);
    grid_->SetRowSize(row, line_height_);
  }
}

// Fills one grid row and gives it its editors. The argument must be an element of rows_ and not a
// copy, because its position there gives the grid row.
void PredSuccPanel::addRow(const PredSuccRow& shown, const DateFormat& format) {
  const int row = static_cast<int>(&shown - rows_.data());
  const std::array<std::string, 10> texts = pred_succ_row_texts(shown, format);
  for (std::size_t column = 0; column < texts.size(); ++column) {
    const int index = static_cast<int>(column);
    grid_->SetCellValue(row, index, wxString::FromUTF8(texts[column]));
    // Lag and type are the only cells that can be edited, and in an implied row not even those, as
    // such a row has no stored relationship to change.
    grid_->SetReadOnly(row, index, shown.implied || (index != pred_succ_lag_column && index != pred_succ_type_column));
    if (shown.implied) {
      grid_->SetCellTextColour(row, index, implied_row_colour);
    } else if (shown.implies) {
      grid_->SetCellTextColour(row, index, implying_row_colour);
    }
  }
  // The panel reads the lag itself, so that a refused one rings the bell.
  grid_->SetCellEditor(row, pred_succ_lag_column, new wxGridCellTextEditor);
  wxArrayString names;
  for (const RelationshipType type : pred_succ_type_choices(shown.relationship)) {
    const std::string_view name = relationship_type_name(type);
    names.Add(wxString::FromUTF8(name.data(), name.size()));
  }
  // The false means that only the listed names can be chosen, so free text cannot be entered as a
  // type.
  grid_->SetCellEditor(row, pred_succ_type_column, new wxGridCellChoiceEditor(names, false));
  grid_->SetCellAlignment(row, pred_succ_driving_column, wxALIGN_CENTRE, wxALIGN_CENTRE);
  grid_->SetCellEditor(row, pred_succ_driving_column, new wxGridCellBoolEditor);
}

// Sets up the row in which a typed id creates a relationship. refresh must have appended it
// already, as it is taken to be the last one.
void PredSuccPanel::addNewRelationshipRow() {
  const int row = grid_->GetNumberRows() - 1;
  // The hint is one text stretched from column 1 to the last column; column 0 stays free for the
  // id.
  grid_->SetCellSize(row, 1, 1, static_cast<int>(pred_succ_columns.size()) - 1);
  grid_->SetCellValue(row, 1, wxString::FromUTF8(pred_succ_new_row_text.data(), pred_succ_new_row_text.size()));
  grid_->SetCellTextColour(row, 1, new_row_text_colour);
  for (int column = 1; column <= 8; ++column) {
    grid_->SetReadOnly(row, column);
  }
  grid_->SetCellAlignment(row, pred_succ_driving_column, wxALIGN_CENTRE, wxALIGN_CENTRE);
  grid_->SetCellEditor(row, 0, new wxGridCellTextEditor);
}

// Accepts any row number. The entry row, and a row outside rows_, count as not implied.
bool PredSuccPanel::isImpliedRow(int row) const {
  return row >= 0 && static_cast<std::size_t>(row) < rows_.size() && rows_[static_cast<std::size_t>(row)].implied;
}

// Goes by the grid cursor and not by the selected rows. True only for a listed relationship: not
// for the entry row, nor for a row with an empty id cell. It also answers before the controls are
// made.
bool PredSuccPanel::hasSelectedRelationship() const {
  if (grid_ == nullptr) {
    return false;
  }
  const int row = grid_->GetGridCursorRow();
  return row >= 0 && row < grid_->GetNumberRows() - 1 && static_cast<std::size_t>(row) < rows_.size() &&
         !grid_->GetCellValue(row, pred_succ_id_column).empty();
}

// Finds the stored relationship behind a grid row, or nothing. The cells name the other activity,
// the panel's direction says which end it is, and the successor links of the predecessor supply
// the present lag and driving flag. A caller whose type cell has already changed must pass the old
// type; otherwise the type is read from the cell.
std::optional<Relationship> PredSuccPanel::findRowRelationship(int row, std::optional<RelationshipType> type,
                                                               bool logFailures) const {
  Storepoint* shown = storepoint();
  if (shown == nullptr || row < 0 || row >= grid_->GetNumberRows() - 1) {
    return std::nullopt;
  }
  std::string id = grid_->GetCellValue(row, pred_succ_id_column).utf8_string();
  // Ids in implied rows may be indented by two blanks, so "  A100" is looked up as "A100". In
  // other rows leading blanks are kept, as they could belong to the id.
  if (isImpliedRow(row) && id.starts_with("  ")) {
    id.erase(0, 2);
  }
  if (!type) {
    type = relationship_type_of_name(grid_->GetCellValue(row, pred_succ_type_column).utf8_string());
  }
  Activity* related = shown->findActivityById(id);
  // Looked up by uuid in the storepoint shown now. If the chart has moved on to one without this
  // activity, the result is null and no relationship is found.
  Activity* current = current_ != nullptr ? shown->findActivity(current_->getUuid()) : nullptr;
  // In the predecessor panel the listed activity is the predecessor and the focused one the
  // successor; in the successor panel it is the other way round.
  Activity* predecessor = predecessors_ ? related : current;
  Activity* successor = predecessors_ ? current : related;
  if (related == nullptr || current == nullptr) {
    if (logFailures) {
      const char* window = predecessors_ ? "predecessor" : "successor";
      if (related == nullptr) {
        const char* role = predecessors_ ? "Predecessor" : "Successor";
        TVX_LOG_INFO("{} \"{}\" is NULL while deleting from {} window", role, id, window);
        TVX_LOG_ERROR("{} is NULL while deleting from {} window", role, window);
      }
      if (current == nullptr) {
        TVX_LOG_ERROR("{} is NULL while deleting from {} window", predecessors_ ? "Successor" : "Predecessor",
                      window);
      }
    }
    return std::nullopt;
  }
  if (type) {
    for (const Successor& link : predecessor->successorLinks()) {
      // The type is compared as well as the activity, because the same two activities can be
      // linked more than once with different types.
      if (link.activity == successor && link.type == *type) {
        return Relationship(predecessor, successor, *type, link.lag, link.driving);
      }
    }
  }
  if (logFailures) {
    TVX_LOG_WARN("Could not look up {} relationship between '{}' and '{}'",
                 type ? relationship_type_name(*type) : std::string_view("unknown"), predecessor->getId(),
                 successor->getId());
    TVX_LOG_ERROR("Could not look up relationship");
  }
  return std::nullopt;
}

int PredSuccPanel::showMessage(const wxString& text, const wxString& caption, long style) {
  // A parent, so that the box finds its place without a window manager.
  wxMessageDialog box(wxGetTopLevelParent(this), text, caption, style);
  return box.ShowModal();
}

// Takes ownership of the command in both branches, so callers must not use it afterwards. False
// means that the change was not made, and callers then put the old text back into the cell.
bool PredSuccPanel::submit(wxCommand* command) {
  if (view_ == nullptr) {
    delete command;
    TVX_LOG_ERROR("No command processor for the relationship panel");
    return false;
  }
  return view_->submit(std::unique_ptr<wxCommand>(command));
}

// Queues the refresh until the current event is done. Rebuilding at once would delete rows and
// editors that the grid is still working with.
void PredSuccPanel::refreshLater() {
  CallAfter([this] { refresh(); });
}

// Sends an edited cell to the method for its column.
void PredSuccPanel::OnCellChanged(wxGridEvent& event) {
  if (updating_) {
    return;
  }
  const int row = event.GetRow();
  switch (event.GetCol()) {
  case pred_succ_id_column:
    // Only the entry row creates a relationship; an id in another row is left alone.
    if (row == grid_->GetNumberRows() - 1) {
      createRelationshipFromId(row);
    }
    break;
  case pred_succ_lag_column:
    changeLag(row);
    break;
  case pred_succ_type_column:
    changeType(row);
    break;
  default:
    break;
  }
  event.Skip();
}

// Checks the typed id against the shown storepoint. Three outcomes go on to relatePair, which
// settles them or asks the user; the others show their message and empty the cell for another try.
void PredSuccPanel::createRelationshipFromId(int row) {
  Storepoint* shown = storepoint();
  if (shown == nullptr || current_ == nullptr) {
    return;
  }
  const std::string typed = grid_->GetCellValue(row, pred_succ_id_column).utf8_string();
  const TypedIdCheck check = check_typed_id(*shown, *current_, typed, predecessors_);
  if (check.outcome == TypedIdOutcome::Create || check.outcome == TypedIdOutcome::Loop ||
      check.outcome == TypedIdOutcome::HammockPredecessor) {
    relatePair(*check.predecessor, *check.successor, row);
    return;
  }
  const TypedIdMessage message = typed_id_message(check);
  showMessage(wxString::FromUTF8(message.text), wxString::FromUTF8(message.caption), wxOK | wxICON_WARNING);
  grid_->SetCellValue(row, pred_succ_id_column, wxString());
}

// Checks the pair again and acts on the outcome, because the roles may be swapped on a second
// pass. On each path where nothing is created the id cell is emptied, so the entry row is ready
// again.
void PredSuccPanel::relatePair(Activity& predecessor, Activity& successor, int row) {
  const TypedIdCheck check = check_relationship_pair(predecessor, successor);
  const TypedIdMessage message = typed_id_message(check);
  switch (check.outcome) {
  case TypedIdOutcome::Create: {
    const std::vector<Relationship> created = {
        Relationship(&predecessor, &successor, check.type, BaseSpan{0, BaseUnit::Days}, false)};
    if (!submit(new RelationshipCreateCommand(created, view_, true))) {
      grid_->SetCellValue(row, pred_succ_id_column, wxString());
    }
    return;
  }
  case TypedIdOutcome::Loop: {
    wxMessageDialog box(this, wxString::FromUTF8(message.text), wxString::FromUTF8(message.caption),
                        wxOK | wxCANCEL | wxCENTRE);
    // OK and Cancel are relabelled: the Cancel button carries "Quick Filter Loop". That is why
    // wxID_CANCEL below leads to the filter, while OK just closes the box.
    box.SetOKCancelLabels(wxID_OK, wxString::FromUTF8("Quick Filter Loop"));
    if (box.ShowModal() == wxID_CANCEL) {
      LayoutViewWindow* window = view_->activeChart();
      if (window != nullptr && window->layout() != nullptr) {
        add_loop_quick_filter(*window->layout(), predecessor, successor);
        // Quick filters are kept with the layout, outside the undo history.
        view_->changedWithoutUndo(ProjectViewUpdateHints::Reorganize | ProjectViewUpdateHints::SyncUI,
                                  "quick filter loop");
      }
    }
    grid_->SetCellValue(row, pred_succ_id_column, wxString());
    return;
  }
  // The user is asked whether to turn the pair round. After a yes the call repeats with the two
  // activities exchanged, so that the reversed pair passes the same loop and validity checks
  // before it is created.
  case TypedIdOutcome::HammockPredecessor: {
    wxMessageDialog box(this, wxString::FromUTF8(message.text), wxString::FromUTF8(message.caption), wxYES_NO);
    if (box.ShowModal() == wxID_YES) {
      // The hammock becomes the successor; the checks run again that way.
      relatePair(successor, predecessor, row);
      return;
    }
    grid_->SetCellValue(row, pred_succ_id_column, wxString());
    return;
  }
  default:
    showMessage(wxString::FromUTF8(message.text), wxString::FromUTF8(message.caption), wxOK | wxICON_WARNING);
    grid_->SetCellValue(row, pred_succ_id_column, wxString());
    return;
  }
}

// Reads the typed lag and submits it as a change to the stored relationship. A text that gives no
// count rings the bell and puts the stored count back.
void PredSuccPanel::changeLag(int row) {
  const std::optional<Relationship> found = findRowRelationship(row, std::nullopt, false);
  if (!found) {
    return;
  }
  const wxString text = grid_->GetCellValue(row, pred_succ_lag_column);
  const std::optional<std::int32_t> count = pred_succ_lag_count(text.utf8_string());
  if (!count) {
    if (bell_) {
      bell_();
    }
    grid_->SetCellValue(row, pred_succ_lag_column, wxString::Format("%d", found->lag().count));
    return;
  }
  if (text.empty()) {
    grid_->SetCellValue(row, pred_succ_lag_column, "0");
  }
  // The lag keeps its stored unit.
  Relationship changed = *found;
  // Only the count comes from the cell: typing 5 over a lag of 3 weeks gives 5 weeks, not 5 days.
  changed.setLag(BaseSpan{*count, found->lag().unit});
  // An edit that leaves the lag as it was makes no command, which keeps an empty step out of the
  // command history.
  if (changed.lag() == found->lag()) {
    return;
  }
  // Submitting can update the views and so call refresh on this panel while the grid is still
  // inside its cell event. The flag turns that call away, and refreshLater makes up for it.
  updating_ = true;
  const bool done = submit(new RelationshipManipCommand(*found, changed, view_));
  updating_ = false;
  if (!done) {
    grid_->SetCellValue(row, pred_succ_lag_column, wxString::Format("%d", found->lag().count));
  }
  // Driving flags, dates and floats follow the change.
  refreshLater();
}

// Submits a type change. The old type comes from rows_, since the cell already shows the new one
// and the stored relationship can only be found under the old.
void PredSuccPanel::changeType(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) {
    return;
  }
  // This reference stays valid across submit because updating_ keeps refresh from clearing rows_
  // meanwhile.
  PredSuccRow& shown = rows_[static_cast<std::size_t>(row)];
  const RelationshipType old_type = shown.relationship.type();
  const std::optional<RelationshipType> new_type =
      relationship_type_of_name(grid_->GetCellValue(row, pred_succ_type_column).utf8_string());
  const std::optional<Relationship> found = findRowRelationship(row, old_type, false);
  const std::string_view old_name = relationship_type_name(old_type);
  // An unknown name, an unchanged type or a relationship that has gone ends here, with the old
  // name put back.
  if (!found || !new_type || *new_type == old_type) {
    grid_->SetCellValue(row, pred_succ_type_column, wxString::FromUTF8(old_name.data(), old_name.size()));
    return;
  }
  Relationship changed = *found;
  changed.setType(*new_type);
  updating_ = true;
  const bool done = submit(new RelationshipManipCommand(*found, changed, view_));
  updating_ = false;
  if (done) {
    // Keeps rows_ in line with the storepoint until the queued refresh runs; another edit before
    // then would otherwise search under the outdated type.
    shown.relationship.setType(*new_type);
  } else {
    grid_->SetCellValue(row, pred_succ_type_column, wxString::FromUTF8(old_name.data(), old_name.size()));
  }
  refreshLater();
}

// Used by the Delete key and the Delete button. Implied rows are left alone, as they have no
// stored relationship of their own.
void PredSuccPanel::deleteSelectedActivity() {
  if (!hasSelectedRelationship()) {
    return;
  }
  const int row = grid_->GetGridCursorRow();
  if (isImpliedRow(row)) {
    return;
  }
  // Looked up before the selection is cleared, and with logging on, since a listed row that cannot
  // be found is unexpected here.
  const std::optional<Relationship> found = findRowRelationship(row, std::nullopt, true);
  grid_->ClearSelection();
  if (found) {
    submit(new RelationshipDeleteCommand({*found}, view_));
  }
}

// Makes the activity of the cursor's row the only selected one and scrolls the views to it.
// Implied rows are allowed, because going to an activity changes no relationship.
void PredSuccPanel::goToSelectedActivity() {
  if (!hasSelectedRelationship()) {
    return;
  }
  const int row = grid_->GetGridCursorRow();
  std::string id = grid_->GetCellValue(row, pred_succ_id_column).utf8_string();
  // The same two-blank indent as in findRowRelationship; left in place, it would make the id
  // lookup fail.
  if (isImpliedRow(row) && id.starts_with("  ")) {
    id.erase(0, 2);
  }
  Storepoint* shown = storepoint();
  Activity* activity = shown != nullptr ? shown->findActivityById(id) : nullptr;
  ActivitySelection* selection = view_->activeSelection();
  if (activity == nullptr || selection == nullptr) {
    return;
  }
  selection->clear();
  selection->add(activity);
  view_->updateViews(ProjectViewUpdateHints::SyncUI | ProjectViewUpdateHints::RefreshAllWindows |
                         ProjectViewUpdateHints::ScrollToActivity,
                     "go to activity from pred/succ");
}

// Hands the focused activity over with this panel's direction reversed into a flag: true from the
// successor panel, false from the predecessor panel. New links start as finish to start.
void PredSuccPanel::OnRelateMultipleClick(wxCommandEvent&) {
  if (current_ == nullptr || view_ == nullptr) {
    return;
  }
  relate_multiple(*view_, view_->dialogParent(), *current_, !predecessors_, RelationshipType::FinishToStart);
}

void PredSuccPanel::OnGoToClick(wxCommandEvent& event) {
  goToSelectedActivity();
  event.Skip();
}

// Runs the menu's lag command for the cursor's row.
void PredSuccPanel::OnLagToClick(wxCommandEvent&) {
  if (!hasSelectedRelationship() || isImpliedRow(grid_->GetGridCursorRow())) {
    return;
  }
  const std::optional<Relationship> found = findRowRelationship(grid_->GetGridCursorRow(), std::nullopt, false);
  if (!found) {
    return;
  }
  // lag_to is given only the view and an event, so the relationship is placed in the view's state
  // first. It replaces what was selected there before.
  view_->state().selected_relationships = {*found};
  wxCommandEvent event(wxEVT_MENU, cmd::LagTo);
  lag_to(*view_, event);
}

void PredSuccPanel::OnDeleteClick(wxCommandEvent& event) {
  deleteSelectedActivity();
  event.Skip();
}

// Records the new width in the user's settings and starts the delayed save. Each further step of
// the drag restarts the timer, so a drag of many steps ends in one write.
void PredSuccPanel::OnColSize(wxGridSizeEvent& event) {
  event.Skip();
  const int column = event.GetRowOrCol();
  if (column < 0 || column >= static_cast<int>(pred_succ_columns.size())) {
    return;
  }
  const IntegerConfigKey& key = pred_succ_width_key(static_cast<std::size_t>(column), predecessors_);
  if (push_config(key.key, static_cast<std::int64_t>(ToDIP(grid_->GetColSize(column))), ConfigLevel::User)) {
    // Written once the resizing pauses, not at every step of it.
    widths_pending_ = true;
    width_save_.StartOnce(width_save_delay_milliseconds);
  }
}

void PredSuccPanel::OnWidthSaveTimer(wxTimerEvent&) { flushColumnWidths(); }

// Writes pending widths once; without a change it does nothing, so the timer and the destructor
// can both call it.
void PredSuccPanel::flushColumnWidths() {
  if (!widths_pending_) {
    return;
  }
  // Cleared before the save, so a failed save is logged and not repeated until the next width
  // change.
  widths_pending_ = false;
  width_save_.Stop();
  // The destructor comes through here too, and an exception leaving a destructor would end the
  // program.
  try {
    if (save_settings_) {
      save_settings_();
    }
  } catch (const std::exception& error) {
    TVX_LOG_WARN("Could not save the relationship panel's column widths: {}", error.what());
  }
}

// Closing hides the pane through the view instead of destroying the window, so the panel and its
// contents can be shown again.
void PredSuccPanel::OnClose(wxCloseEvent& event) {
  if (event.CanVeto()) {
    event.Veto();
  }
  if (view_ != nullptr) {
    view_->togglePane(predecessors_ ? predecessors_pane : successors_pane);
  }
}

// Passes F1 to F12 to the main frame as a copy with the frame as its source, so that its shortcuts
// work while the grid has the focus.
void PredSuccPanel::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (key >= WXK_F1 && key <= WXK_F12 && view_ != nullptr) {
    if (MainTarvenaFrame* main = main_frame_of(*view_)) {
      wxKeyEvent forwarded(event);
      forwarded.SetEventObject(main);
      main->GetEventHandler()->ProcessEvent(forwarded);
    }
  }
  // A skipped char hook lets the normal key events follow; without this the grid and its editors
  // would receive no keys.
  event.Skip();
}

} // namespace tvx::app
