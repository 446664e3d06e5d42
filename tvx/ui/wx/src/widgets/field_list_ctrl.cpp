/*
 * Keeps a scrolling list whose rows hold live child windows, one per column at most, under a
 * header drawn by hand. The order lives in rows_, each Row maps column ids to its windows, and the
 * body's grid sizer holds the same windows at (row index, column index), so a change to one side
 * must be carried to the other. Clicks on a control or on the bare body go through selectRow,
 * which recolours, then sendRowSelected, which tells listeners. Header and body take their sizes
 * from the grid, so its minimum must be calculated before they are asked. Columns have to be
 * defined before controls are set, because an unknown column id throws.
 */
#include "tvx/ui/wx/widgets/field_list_ctrl.hpp"

#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/widgets/field_list_rules.hpp"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>
#include <stdexcept>

// Logs the long text with the caller's location, then throws the short one.
#define TVX_FIELD_LIST_FAIL(kind_)                                                            \
  do {                                                                                        \
    const FieldListFailureText& tvx_failure_ = field_list_failure_text(FieldListFailure::kind_); \
    TVX_LOG_ERROR("{}", tvx_failure_.logged);                                                 \
    throw std::runtime_error(std::string(tvx_failure_.thrown));                               \
  } while (false)

namespace tvx::ui::wx {

// Sent for mouse clicks, with the row's index as the event's int. A selection made by calling
// selectRow directly sends nothing.
wxDEFINE_EVENT(EVT_FIELDLISTCTRL_ROW_SELECTED, wxCommandEvent);

namespace {

// The grid's cell sizes leave this gap out, so the code that turns them into row heights and
// column widths adds it once per cell.
constexpr int field_list_gap = 5;
constexpr int field_list_border = 3;
// A header label starts this far into its button and wants as much room
// after its end.
constexpr int header_label_inset = 7;

// Controls outside this set, such as a text entry, keep their own colours while their row is
// selected.
bool takes_row_colours(wxWindow* control) {
  return control->HasTransparentBackground() || dynamic_cast<wxBitmapButton*>(control) != nullptr ||
         dynamic_cast<wxStaticText*>(control) != nullptr || dynamic_cast<wxCheckBox*>(control) != nullptr ||
         dynamic_cast<wxRadioButton*>(control) != nullptr || dynamic_cast<wxStaticBitmap*>(control) != nullptr;
}

// The face of a hovered header button, or of a pressed one, a step nearer
// the highlight colour.
wxColour header_state_tint(const wxColour& face, bool pressed) {
  const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  const double share = pressed ? 0.4 : 0.2;
  // Moves one channel by the given share towards the highlight and rounds by adding a half: from
  // 240 to 40 at 0.2 gives 200.5, stored as 200. With a share below 1 the result stays between the
  // two inputs, so the cast cannot overflow.
  const auto mix = [share](unsigned char from, unsigned char to) {
    return static_cast<unsigned char>(from + (to - from) * share + 0.5);
  };
  return {mix(face.Red(), highlight.Red()), mix(face.Green(), highlight.Green()), mix(face.Blue(), highlight.Blue())};
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(FieldListCtrl::Header, wxWindow)
  EVT_PAINT(FieldListCtrl::Header::onPaint)
  EVT_MOUSE_EVENTS(FieldListCtrl::Header::onMouse)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(FieldListCtrl::Body, wxVScrolledWindow)
  EVT_PAINT(FieldListCtrl::Body::onPaint)
  EVT_LEFT_DOWN(FieldListCtrl::Body::onLeftDown)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(FieldListCtrl, wxPanel)
  EVT_SIZE(FieldListCtrl::onSize)
  EVT_PAINT(FieldListCtrl::onPaint)
wxEND_EVENT_TABLE()
// clang-format on

FieldListCtrl::ColumnDefinition::ColumnDefinition(std::string columnId) : id(columnId), label(std::move(columnId)) {}

FieldListCtrl::ColumnDefinition::ColumnDefinition(std::string columnId, std::string columnLabel, bool isGrowable,
                                                  int horizontal, int vertical, int minimumWidth)
    : id(std::move(columnId)), label(std::move(columnLabel)), growable(isGrowable), horizontalAlignment(horizontal),
      verticalAlignment(vertical), width(minimumWidth) {}

// ---- Row ----

FieldListCtrl::Row::Row(FieldListCtrl& owner, std::string rowId) : owner_(owner), id_(std::move(rowId)) {}

// A row owns its controls. Destroying a window also takes it out of its sizer, so erasing a row
// leaves its grid cells empty without a separate detach.
FieldListCtrl::Row::~Row() {
  for (auto& [column, control] : controls_) {
    if (control != nullptr) {
      control->Destroy();
    }
  }
}

// Returns whether an earlier control was replaced. The old pointer leaves the map here, and
// placeControl then destroys the window it finds in the cell.
bool FieldListCtrl::Row::setControl(const std::string& columnId, wxWindow* control) {
  // An undefined column fails before the row changes.
  owner_.columnIndex(columnId);
  // Replaced in its place, which destroys the old control: removing it
  // first would fill the first row's gap with a placeholder for the moment
  // and give the row's colours to its other controls, which those of the
  // other rows never take.
  const bool replaced = controls_.erase(columnId) > 0;
  controls_[columnId] = control;
  // The handler is bound to this Row's address. That holds because rows live on the heap behind
  // unique_ptr, so reordering rows_ never moves them, and a row destroys its controls when it
  // goes.
  control->Bind(wxEVT_LEFT_DOWN, &Row::onControlLeftDown, this);
  owner_.placeControl({id_, columnId}, control);
  return replaced;
}

// Returns false if the column holds nothing. Otherwise the window is destroyed through the grid
// before its map entry is dropped.
bool FieldListCtrl::Row::removeControl(const std::string& columnId) {
  const auto found = controls_.find(columnId);
  if (found == controls_.end()) {
    return false;
  }
  owner_.removeControl({id_, columnId});
  controls_.erase(found);
  // The first row must have a control in each column, since the header measures column widths
  // there; gaps in later rows may stay.
  if (!owner_.rows_.empty() && owner_.rows_.front().get() == this) {
    owner_.fillFirstRow();
  }
  return true;
}

wxWindow* FieldListCtrl::Row::control(const std::string& columnId) const {
  const auto found = controls_.find(columnId);
  return found == controls_.end() ? nullptr : found->second;
}

// An empty result means that the control is not in this row. locateControl relies on that, so a
// column needs a non-empty id for its controls to be found.
std::string FieldListCtrl::Row::columnOf(const wxWindow* control) const {
  for (const auto& [column, held] : controls_) {
    if (held == control) {
      return column;
    }
  }
  return {};
}

void FieldListCtrl::Row::applyColours(const wxColour& foreground, const wxColour& background) {
  for (auto& [column, control] : controls_) {
    if (control != nullptr && takes_row_colours(control)) {
      control->SetForegroundColour(foreground);
      control->SetBackgroundColour(background);
      control->ClearBackground();
    }
  }
}

void FieldListCtrl::Row::setSelectedColours() {
  applyColours(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT),
               wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
}

void FieldListCtrl::Row::setNormalColours() {
  applyColours(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT),
               wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
}

// Takes the colours from the list's selection state, so that state has to be up to date before
// this is called.
void FieldListCtrl::Row::updateColours() {
  if (owner_.selected_ && owner_.selectedId_ == id_) {
    setSelectedColours();
  } else {
    setNormalColours();
  }
}

// Selects first, so listeners already see the new selection when the event reaches them. Skipping
// the event lets the control still act on its own click.
void FieldListCtrl::Row::onControlLeftDown(wxMouseEvent& event) {
  owner_.selectRow(id_);
  owner_.sendRowSelected(owner_.rowIndex(id_));
  event.Skip();
}

// ---- Header ----

FieldListCtrl::Header::Header(FieldListCtrl& owner)
    : wxWindow(&owner, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel"), owner_(owner) {
  // With this style the system erases nothing beforehand, so onPaint has to fill the whole area
  // itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The width is left free. DoGetBestSize reads this height back as the header's share of the
  // list.
  SetMinSize(wxSize(-1, 25));
}

// Adds up column widths from the left and returns -1 outside them. The last column also owns the
// space up to the window's edge, as its button is drawn that far: with widths 100 and 80 in a 300
// pixel window, x = 250 gives column 1.
int FieldListCtrl::Header::columnAt(int x) const {
  int left = 0;
  for (unsigned index = 0; index < owner_.columns_.size(); ++index) {
    const int width = owner_.body_->columnWidth(owner_.columns_[index].id);
    const bool last = index + 1 == owner_.columns_.size();
    if (x >= left && (x < left + width || (last && x < GetClientSize().x))) {
      return static_cast<int>(index);
    }
    left += width;
  }
  return -1;
}

// Works out the hovered and pressed columns afresh from each mouse event and repaints only if
// either changed, so plain movement within one button costs nothing. Leaving the window clears
// both, and dragging with the button down moves the pressed look to the column under the pointer.
void FieldListCtrl::Header::onMouse(wxMouseEvent& event) {
  int hot = -1;
  int pressed = -1;
  if (!event.Leaving()) {
    hot = columnAt(event.GetX());
    pressed = event.LeftIsDown() && hot >= 0 ? hot : -1;
  }
  if (hot != hotColumn_ || pressed != pressedColumn_) {
    hotColumn_ = hot;
    pressedColumn_ = pressed;
    ++repaints_;
    Refresh(false);
  }
  event.Skip();
}

void FieldListCtrl::Header::onPaint(wxPaintEvent&) {
  ++paints_;
  wxBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
  dc.Clear();
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  const int textHeight = dc.GetTextExtent("Wyg").y;
  const wxSize client = GetClientSize();
  const int windowWidth = GetSize().x;
  const std::size_t count = owner_.columns_.size();
  int x = 0;
  for (std::size_t index = 0; index < count; ++index) {
    const auto& definition = owner_.columns_[index];
    const int width = owner_.body_->columnWidth(definition.id);
    // One extra pixel makes neighbouring buttons overlap, so that their edges share a line.
    wxRect button(x, 0, width + 1, client.y);
    // The first button starts a pixel outside the window to hide its left edge. Its right edge
    // stays where the general rule puts it: -1 + (width + 2) equals width + 1.
    if (index == 0) {
      button.x = -1;
      button.width = width + 2;
    }
    // The last button runs one pixel past the window. This comes after the first column's case
    // because it uses the adjusted x, which also makes a single column right: x = -1 in a 300
    // pixel window gives a width of 302.
    if (index + 1 == count) {
      button.width = windowWidth - button.x + 1;
    }
    int state = 0;
    if (static_cast<int>(index) == hotColumn_) {
      state |= wxCONTROL_CURRENT;
    }
    if (static_cast<int>(index) == pressedColumn_) {
      state |= wxCONTROL_PRESSED;
    }
    wxRendererNative::Get().DrawHeaderButton(this, dc, button, state, wxHDR_SORT_ICON_NONE);
    if (state != 0) {
      // The native header button has no pressed look on GTK and shows hover,
      // if at all, in a label colour it does not draw here: tint the face
      // inside the button's edges instead.
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(header_state_tint(GetBackgroundColour(), (state & wxCONTROL_PRESSED) != 0)));
      dc.DrawRectangle(button.Deflate(1));
    }
    // Centres the text vertically with whole numbers: a header 25 high and text 17 high put the
    // label at 12 - 8 = 4.
    dc.DrawText(wxString::FromUTF8(definition.label), button.x + header_label_inset, client.y / 2 - textHeight / 2);
    x += width;
  }
}

// ---- Body ----

FieldListCtrl::Body::Body(FieldListCtrl& owner)
    : wxVScrolledWindow(&owner, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxBORDER_NONE, "panel"),
      owner_(owner) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
  grid_ = new wxGridBagSizer(field_list_gap, field_list_gap);
  // Columns may differ in width and can be marked growable one by one, which placeControl does
  // from the column definitions.
  grid_->SetFlexibleDirection(wxHORIZONTAL);
  grid_->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_ALL);
  SetSizer(grid_);
  grid_->SetSizeHints(this);
}

// Gives the scrolling base class the height of a row including the gap below it. A row the grid
// has not yet measured, for instance one without controls, counts as 0 rather than being looked up
// out of range.
wxCoord FieldListCtrl::Body::OnGetRowHeight(size_t row) const {
  if (row < grid_->GetRowHeights().size()) {
    return grid_->GetCellSize(static_cast<int>(row), 0).y + field_list_gap;
  }
  return 0;
}

// Scrolling is done by shifting the whole grid up by the height of the rows above the first
// visible one. With rows 30 high, row 2 first and a client height of 200, the grid starts at -60
// and is at least 260 high, so it still reaches the bottom edge.
bool FieldListCtrl::Body::Layout() {
  const wxSize client = GetClientSize();
  // Comes before the offset, because the row heights that GetRowsHeight adds up are filled in by
  // this call.
  const wxSize minimum = grid_->CalcMin();
  const wxCoord offset = GetVisibleRowsBegin() > 0 ? GetRowsHeight(0, GetVisibleRowsBegin()) : 0;
  grid_->SetDimension(0, -offset, std::max(client.x, minimum.x), std::max(client.y + offset, minimum.y));
  return true;
}

// Gives the header its widths, measured in row 0. Without any measured row the client width is
// shared equally, so 300 pixels and four columns give 75 each. A column the grid does not reach
// yet gives 0, and an unknown id throws.
int FieldListCtrl::Body::columnWidth(const std::string& columnId) const {
  if (owner_.columns_.empty()) {
    return 0;
  }
  const unsigned index = owner_.columnIndex(columnId);
  if (grid_->GetRowHeights().empty()) {
    return GetClientSize().x / static_cast<int>(owner_.columns_.size());
  }
  if (index < grid_->GetColWidths().size()) {
    return grid_->GetCellSize(0, static_cast<int>(index)).x + field_list_gap;
  }
  return 0;
}

void FieldListCtrl::Body::onPaint(wxPaintEvent&) {
  wxBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX), wxBRUSHSTYLE_SOLID));
  dc.Clear();
  // Tested here because rowIndex below throws for an id that is not in the list.
  if (!owner_.selected_ || !owner_.hasRow(owner_.selectedId_)) {
    return;
  }
  const std::size_t first = GetVisibleRowsBegin();
  // Moves the origin up by the scrolled height so that the bar can be placed in list coordinates.
  // With rows 30 high and row 2 first, row 3 has its top at 90 and appears at 30.
  dc.SetDeviceOrigin(0, -GetRowsHeight(0, first));
  const unsigned selected = owner_.rowIndex(owner_.selectedId_);
  const wxCoord top = GetRowsHeight(0, selected);
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), wxBRUSHSTYLE_SOLID));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(0, top, GetClientSize().x, OnGetRowHeight(selected));
}

// Handles clicks beside the controls by walking down from the first visible row. With rows 30 high
// and row 2 first, y = 40 falls in row 3; a click below the last row changes nothing.
void FieldListCtrl::Body::onLeftDown(wxMouseEvent& event) {
  const std::size_t rows = owner_.rows_.size();
  wxCoord top = 0;
  for (std::size_t index = GetVisibleRowsBegin(); index < GetVisibleRowsEnd() && index < rows; ++index) {
    const wxCoord height = OnGetRowHeight(index);
    if (event.GetY() >= top && event.GetY() < top + height) {
      owner_.selectRow(owner_.rowIndexId(static_cast<unsigned>(index)));
      owner_.sendRowSelected(static_cast<unsigned>(index));
      SetFocus();
      break;
    }
    top += height;
  }
  event.Skip();
}

// ---- FieldListCtrl ----

FieldListCtrl::FieldListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                             const wxString& name)
    : wxPanel(parent, id, position, size, style, name) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  header_ = new Header(*this);
  body_ = new Body(*this);
  auto* box = new wxBoxSizer(wxVERTICAL);
  box->Add(header_, 0, wxEXPAND, 0);
  box->Add(body_, 1, wxEXPAND, 0);
  SetSizer(box);
}

FieldListCtrl::~FieldListCtrl() {
  // The rows' controls go before the body that holds them.
  selected_ = false;
  rows_.clear();
}

std::vector<std::unique_ptr<FieldListCtrl::Row>>::const_iterator FieldListCtrl::findRow(const std::string& id) const {
  return std::find_if(rows_.begin(), rows_.end(), [&](const auto& row) { return row->id() == id; });
}

// The id must not be in use, which both addRow overloads see to. The returned reference stays good
// until the row is deleted, whatever happens to the others.
FieldListCtrl::Row& FieldListCtrl::appendRow(const std::string& id) {
  rows_.push_back(std::make_unique<Row>(*this, id));
  Row& added = *rows_.back();
  // The row must already be in rows_, as placing a placeholder looks up the row's index by id. The
  // new row count follows, so that the layout below sees it.
  fillFirstRow();
  body_->SetRowCount(rows_.size());
  layoutBody();
  Refresh();
  return added;
}

// Holds back the layout that placeControl and appendRow ask for while many rows are filled. The
// holds are counted, so nested ones lead to a single layout when the outermost ends. Deleting,
// swapping and clearing rows lay out the body directly and are not held back.
FieldListCtrl::DeferredLayout::DeferredLayout(FieldListCtrl& list) : list_(list) { ++list_.layoutDeferrals_; }

FieldListCtrl::DeferredLayout::~DeferredLayout() {
  --list_.layoutDeferrals_;
  list_.layoutBody();
}

void FieldListCtrl::layoutBody() {
  if (layoutDeferrals_ == 0) {
    InvalidateBestSize();
    body_->Layout();
  }
}

// Even if a smaller minimum width was set on the list, sizers are told the width its columns need.
// The height is left as set.
wxSize FieldListCtrl::GetEffectiveMinSize() const {
  wxSize minimum = wxPanel::GetEffectiveMinSize();
  minimum.x = std::max(minimum.x, GetBestSize().x);
  return minimum;
}

wxSize FieldListCtrl::DoGetBestSize() const {
  constexpr int least = 100;
  // Asked while the panel is made, before its header and body exist.
  if (body_ == nullptr || header_ == nullptr) {
    return {least, least};
  }
  wxGridBagSizer& grid = body_->grid();
  // Refreshes the column widths and row heights that the loops below read.
  grid.CalcMin();
  const wxArrayInt& controlWidths = grid.GetColWidths();
  // The device context takes a non-const window, though it is used here only to measure text.
  wxClientDC dc(const_cast<FieldListCtrl*>(this));
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  int width = 0;
  for (std::size_t index = 0; index < columns_.size(); ++index) {
    // A column needs the larger of its padded label and its controls. A 40 pixel label wants 54;
    // controls of 60 with the gap want 65, so 65 counts.
    const int label = dc.GetTextExtent(wxString::FromUTF8(columns_[index].label)).x + 2 * header_label_inset;
    const int controls = index < controlWidths.size() ? controlWidths[index] + field_list_gap : 0;
    width += std::max(label, controls);
  }
  int rowsHeight = 0;
  // At most bestSizeRows rows count towards the height. If there are more, the list will scroll,
  // and the width gets room for the scroll bar.
  const std::size_t shownRows = std::min<std::size_t>(rows_.size(), bestSizeRows);
  for (std::size_t row = 0; row < shownRows; ++row) {
    rowsHeight += body_->OnGetRowHeight(row);
  }
  if (rows_.size() > shownRows) {
    width += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  }
  const wxSize border = GetWindowBorderSize();
  const int height = header_->GetMinSize().y + rowsHeight + field_list_gap;
  return {std::max(least, width + border.x), std::max(least, height + border.y)};
}

// Picks the first unused number from nextId_ upwards as the id, stepping over numeric ids that
// callers have chosen themselves.
FieldListCtrl::Row& FieldListCtrl::addRow() {
  const std::string id = fresh_row_id(nextId_, [this](std::string_view taken) { return hasRow(std::string(taken)); });
  return appendRow(id);
}

// An id that already exists returns its row unchanged, so ids stay unique and repeated calls do no
// harm.
FieldListCtrl::Row& FieldListCtrl::addRow(const std::string& id) {
  const auto found = findRow(id);
  if (found != rows_.end()) {
    return **found;
  }
  return appendRow(id);
}

FieldListCtrl::Row& FieldListCtrl::row(const std::string& id) const {
  const auto found = findRow(id);
  if (found == rows_.end()) {
    TVX_FIELD_LIST_FAIL(row);
  }
  return **found;
}

bool FieldListCtrl::hasRow(const std::string& id) const { return findRow(id) != rows_.end(); }

unsigned FieldListCtrl::rowIndex(const std::string& id) const {
  const auto found = findRow(id);
  if (found == rows_.end()) {
    TVX_FIELD_LIST_FAIL(rowIndex);
  }
  return static_cast<unsigned>(found - rows_.begin());
}

std::string FieldListCtrl::rowIndexId(unsigned index) const {
  if (index >= rows_.size()) {
    TVX_FIELD_LIST_FAIL(rowIndexId);
  }
  return rows_[index]->id();
}

// Returns false for an unknown id. The selection moves on first, then the row goes, and finally
// the grid rows below it close the gap.
bool FieldListCtrl::deleteRow(const std::string& id) {
  const auto found = findRow(id);
  if (found == rows_.end()) {
    return false;
  }
  // Fixed before the selection moves, because id may refer to selectedId_ itself, as it does from
  // deleteSelectedRow, and selectRow overwrites that string.
  const auto index = static_cast<unsigned>(found - rows_.begin());
  Freeze();
  if (selected_ && selectedId_ == id) {
    // The neighbour is selected while the indices still include the row being deleted. Deleting
    // row 2 of 5 selects row 3, which then becomes row 2.
    const auto next = selection_after_delete(index, rows_.size());
    if (next) {
      selectRow(rows_[*next]->id());
    } else {
      selected_ = false;
      selectedId_.clear();
    }
  }
  rows_.erase(rows_.begin() + index);
  // The new first row's controls are still in grid row 1 at this point. Placeholders go into row 0
  // just for the columns it lacks, so the move below meets no occupied cell.
  if (index == 0) {
    fillFirstRow();
  }
  body_->SetRowCount(rows_.size());
  // Goes from top to bottom so that each target row has been emptied before it is filled. Deleting
  // row 1 of 4 moves grid row 2 to 1, then 3 to 2.
  for (unsigned j = index; j < rows_.size(); ++j) {
    placeRowControls(j, takeRowControls(j + 1));
  }
  InvalidateBestSize();
  body_->Layout();
  Thaw();
  Refresh();
  return true;
}

bool FieldListCtrl::deleteSelectedRow() { return selected_ && deleteRow(selectedId_); }

void FieldListCtrl::clearRows() {
  selected_ = false;
  selectedId_.clear();
  rows_.clear();
  body_->SetRowCount(0);
  InvalidateBestSize();
  body_->Layout();
  Refresh();
}

// Returns false if both ids are the same. The Row objects trade places in rows_ while their
// windows trade places in the grid.
bool FieldListCtrl::swapRows(const std::string& a, const std::string& b) {
  if (a == b) {
    return false;
  }
  // Both lookups can throw, so they come before Freeze; a throw after it would leave the window
  // frozen.
  const unsigned first = rowIndex(a);
  const unsigned second = rowIndex(b);
  Freeze();
  // Both rows are lifted out before either is put back, since the grid refuses an item for a cell
  // that is taken.
  const std::vector<wxWindow*> firstControls = takeRowControls(first);
  const std::vector<wxWindow*> secondControls = takeRowControls(second);
  placeRowControls(second, firstControls);
  placeRowControls(first, secondControls);
  std::swap(rows_[first], rows_[second]);
  rows_[first]->updateColours();
  rows_[second]->updateColours();
  // The row that has just become first may have gaps that were allowed further down.
  if (first == 0 || second == 0) {
    fillFirstRow();
  }
  scrollToSelectionIfHidden();
  body_->Layout();
  Thaw();
  Refresh();
  return true;
}

// Returns false for the row already at the top and throws for an unknown id.
bool FieldListCtrl::moveRowUp(const std::string& id) {
  const unsigned index = rowIndex(id);
  return index != 0 && swapRows(id, rows_[index - 1]->id());
}

bool FieldListCtrl::moveRowDown(const std::string& id) {
  const unsigned index = rowIndex(id);
  return index + 1 < rows_.size() && swapRows(id, rows_[index + 1]->id());
}

// Replaces the definitions alone. Windows already in the grid stay at the column index they were
// placed with, so the columns belong before the rows.
bool FieldListCtrl::setColumnDefinitions(std::vector<ColumnDefinition> definitions) {
  columns_ = std::move(definitions);
  InvalidateBestSize();
  return true;
}

std::vector<FieldListCtrl::ColumnDefinition>::const_iterator FieldListCtrl::findColumn(const std::string& id) const {
  return std::find_if(columns_.begin(), columns_.end(), [&](const auto& column) { return column.id == id; });
}

unsigned FieldListCtrl::columnIndex(const std::string& id) const {
  const auto found = findColumn(id);
  if (found == columns_.end()) {
    TVX_FIELD_LIST_FAIL(columnIndex);
  }
  return static_cast<unsigned>(found - columns_.begin());
}

std::string FieldListCtrl::columnIndexId(unsigned index) const {
  if (index >= columns_.size()) {
    TVX_FIELD_LIST_FAIL(columnIndexId);
  }
  return columns_[index].id;
}

const FieldListCtrl::ColumnDefinition& FieldListCtrl::columnDefinition(const std::string& id) const {
  const auto found = findColumn(id);
  if (found == columns_.end()) {
    TVX_FIELD_LIST_FAIL(columnDefinition);
  }
  return *found;
}

void FieldListCtrl::scrollToSelectionIfHidden() {
  if (!selected_ || !hasRow(selectedId_)) {
    return;
  }
  const unsigned index = rowIndex(selectedId_);
  // A partly visible row counts as visible and causes no scrolling. After a scroll the body needs
  // a new layout, since the grid's offset depends on the first visible row.
  if (!body_->IsRowVisible(index)) {
    body_->ScrollToRow(index);
    body_->Layout();
    body_->Refresh();
  }
}

// An unknown id returns false and keeps the present selection. The old row gets its normal colours
// back before the new one is highlighted, so selecting the same row again ends highlighted. The
// bar behind the controls is painted by the body after the refresh.
bool FieldListCtrl::selectRow(const std::string& id) {
  if (!hasRow(id)) {
    return false;
  }
  Freeze();
  if (selected_ && hasRow(selectedId_)) {
    const std::string previous = selectedId_;
    selected_ = false;
    row(previous).setNormalColours();
  }
  selectedId_ = id;
  selected_ = true;
  row(id).setSelectedColours();
  scrollToSelectionIfHidden();
  Thaw();
  Refresh();
  return true;
}

bool FieldListCtrl::clearSelection() {
  if (!selected_) {
    return false;
  }
  // Copied because selectedId_ is cleared before the row is recoloured.
  const std::string previous = selectedId_;
  selected_ = false;
  selectedId_.clear();
  if (hasRow(previous)) {
    row(previous).setNormalColours();
  }
  Refresh();
  return true;
}

std::string FieldListCtrl::selectedId() const {
  if (!selected_) {
    TVX_FIELD_LIST_FAIL(selectedId);
  }
  return selectedId_;
}

// Throws both when nothing is selected and when the selected id has no row, with the same message.
FieldListCtrl::Row& FieldListCtrl::selectedRow() const {
  const auto found = selected_ ? findRow(selectedId_) : rows_.end();
  if (found == rows_.end()) {
    TVX_FIELD_LIST_FAIL(selectedRow);
  }
  return **found;
}

FieldListCtrl::ControlLocation FieldListCtrl::locateControl(const wxWindow* control) const {
  for (const auto& row : rows_) {
    std::string column = row->columnOf(control);
    if (!column.empty()) {
      return {row->id(), std::move(column)};
    }
  }
  TVX_FIELD_LIST_FAIL(locateControl);
}

// Puts a blank label into each empty column of the first row and returns whether any was needed.
// This gives the grid a cell to measure in all columns.
bool FieldListCtrl::fillFirstRow() {
  if (rows_.empty()) {
    return false;
  }
  Row& first = *rows_.front();
  bool added = false;
  // Walks a copy, so the loop does not depend on columns_ staying untouched while setControl runs.
  for (const ColumnDefinition& definition : std::vector<ColumnDefinition>(columns_)) {
    if (first.control(definition.id) == nullptr) {
      // The label is made of spaces, five more than the id has characters, so an id of 4
      // characters gives 9 spaces and the column gets some width.
      auto* label = new wxStaticText(body_, wxID_ANY, wxString(' ', definition.id.size() + 5), wxDefaultPosition,
                                     wxDefaultSize, 0, "staticText");
      first.setControl(definition.id, label);
      added = true;
    }
  }
  if (added) {
    first.updateColours();
  }
  return added;
}

// Turns the alignment codes into sizer flags: 1 centres, 2 means right or bottom, 3 expands, and
// other values leave the control at the left or top. A 3 in either direction drops the other's
// alignment, so horizontal 3 with vertical 1 gives plain expansion.
int FieldListCtrl::itemFlags(const ColumnDefinition& definition) const {
  if (definition.horizontalAlignment == 3 || definition.verticalAlignment == 3) {
    // The toolkit refuses alignment together with expansion.
    return wxEXPAND;
  }
  int flags = 0;
  if (definition.horizontalAlignment == 1) {
    flags |= wxALIGN_CENTER_HORIZONTAL;
  } else if (definition.horizontalAlignment == 2) {
    flags |= wxALIGN_RIGHT;
  }
  if (definition.verticalAlignment == 1) {
    flags |= wxALIGN_CENTER_VERTICAL;
  } else if (definition.verticalAlignment == 2) {
    flags |= wxALIGN_BOTTOM;
  }
  return flags;
}

bool FieldListCtrl::placeControl(const ControlLocation& location, wxWindow* control) {
  // Destroys whatever occupies the cell, because the grid would refuse a second item there.
  removeControl(location);
  const unsigned r = rowIndex(location.rowId);
  const unsigned c = columnIndex(location.columnId);
  const ColumnDefinition& definition = columnDefinition(location.columnId);
  // Windows managed by the body's sizer must be its children, whatever parent the caller made them
  // with.
  control->Reparent(body_);
  const int sides = dynamic_cast<wxStaticText*>(control) != nullptr ? (wxLEFT | wxRIGHT | wxTOP) : wxALL;
  auto* item = body_->grid().Add(control, wxGBPosition(static_cast<int>(r), static_cast<int>(c)),
                                           wxGBSpan(1, 1), itemFlags(definition) | sides, field_list_border);
  // A width of 0 or more is a minimum in pixels. With -2 the control becomes at least as wide as
  // the column's label: a best width of 40 under a 60 pixel label is raised to 60. Other negative
  // widths leave the control's natural size.
  if (definition.width >= 0) {
    control->SetMinSize(wxSize(definition.width, -1));
    if (item != nullptr) {
      item->SetMinSize(wxSize(definition.width, -1));
    }
  } else if (definition.width == -2) {
    wxClientDC dc(this);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const int textWidth = dc.GetTextExtent(wxString::FromUTF8(definition.label)).x;
    if (control->GetBestSize().x < textWidth) {
      control->SetMinSize(wxSize(textWidth, -1));
      if (item != nullptr) {
        item->SetMinSize(wxSize(textWidth, -1));
      }
    }
  }
  // Asked first so that the column is marked once, not again for each row's control.
  if (definition.growable && !body_->grid().IsColGrowable(c)) {
    body_->grid().AddGrowableCol(c, 0);
  }
  layoutBody();
  // The layout may have pushed the selected row out of view.
  if (selected_ && selectedId_ == location.rowId) {
    scrollToSelectionIfHidden();
  }
  Refresh();
  return true;
}

// Empties one grid cell and destroys its window, returning false if there was none. The Row's map
// is not touched; the Row methods that lead here keep it in step.
bool FieldListCtrl::removeControl(const ControlLocation& location) {
  const unsigned r = rowIndex(location.rowId);
  const unsigned c = columnIndex(location.columnId);
  wxGBSizerItem* item = body_->grid().FindItemAtPosition(wxGBPosition(static_cast<int>(r), static_cast<int>(c)));
  if (item == nullptr || item->GetWindow() == nullptr) {
    return false;
  }
  wxWindow* window = item->GetWindow();
  body_->grid().Detach(window);
  window->Destroy();
  return true;
}

// Detaches a grid row's windows without destroying them. The result has one entry per column, null
// for an empty cell, so the position still tells placeRowControls the column. The index refers to
// the grid and may be one past the end of rows_, as in deleteRow.
std::vector<wxWindow*> FieldListCtrl::takeRowControls(unsigned rowIndex) {
  std::vector<wxWindow*> taken;
  taken.reserve(columns_.size());
  for (unsigned c = 0; c < columns_.size(); ++c) {
    wxGBSizerItem* item =
        body_->grid().FindItemAtPosition(wxGBPosition(static_cast<int>(rowIndex), static_cast<int>(c)));
    wxWindow* window = item != nullptr ? item->GetWindow() : nullptr;
    if (window != nullptr) {
      body_->grid().Detach(window);
    }
    taken.push_back(window);
  }
  return taken;
}

// Puts back windows lifted by takeRowControls; the target cells must be empty. The windows are
// already children of the body and keep their minimum sizes, so neither is set again.
bool FieldListCtrl::placeRowControls(unsigned rowIndex, const std::vector<wxWindow*>& controls) {
  if (rowIndex >= rows_.size()) {
    return false;
  }
  for (unsigned k = 0; k < controls.size(); ++k) {
    if (controls[k] == nullptr) {
      continue;
    }
    const ColumnDefinition& definition = columnDefinition(columnIndexId(k));
    body_->grid().Add(controls[k], wxGBPosition(static_cast<int>(rowIndex), static_cast<int>(k)), wxGBSpan(1, 1),
                      itemFlags(definition) | wxALL, field_list_border);
  }
  return true;
}

// Listeners run before this returns, inside the mouse handler that called it.
void FieldListCtrl::sendRowSelected(unsigned index) {
  wxCommandEvent event(EVT_FIELDLISTCTRL_ROW_SELECTED, GetId());
  event.SetInt(static_cast<int>(index));
  event.SetEventObject(this);
  GetEventHandler()->ProcessEvent(event);
}

void FieldListCtrl::onSize(wxSizeEvent& event) {
  if (header_ != nullptr) {
    // The last header button stretches to the window's edge, so a new width changes more than the
    // newly exposed strip.
    header_->Refresh(true);
  }
  event.Skip();
}

void FieldListCtrl::onPaint(wxPaintEvent&) {
  wxBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
  dc.Clear();
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVEBORDER), 1, wxPENSTYLE_SOLID));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  const wxSize client = GetClientSize();
  dc.DrawRectangle(0, 0, client.x, client.y);
}

} // namespace tvx::ui::wx

#undef TVX_FIELD_LIST_FAIL
