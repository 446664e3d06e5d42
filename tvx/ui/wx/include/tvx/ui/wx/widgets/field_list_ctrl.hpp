#pragma once

// A panel of rows of live editor controls under a strip of header buttons.
// Rows and columns are addressed by text ids; each row holds at most one
// control a column and one attached value; at most one row is selected.
// Lookups that name nothing log the long text and throw a runtime error
// with the short one; operations that change rows or the selection answer
// false instead. GUI thread only.

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/event.h>
#include <wx/panel.h>
#include <wx/vscroll.h>

class wxGridBagSizer;

namespace tvx::ui::wx {

// Sent through the list control when the user clicks a row: id the list
// control's window id, integer the row's index.
wxDECLARE_EVENT(EVT_FIELDLISTCTRL_ROW_SELECTED, wxCommandEvent);

// The entry of a static event table for the row event of the control `id`.
#define TVX_EVT_FIELDLISTCTRL_ROW_SELECTED(id, handler)                                                             \
  wx__DECLARE_EVT1(::tvx::ui::wx::EVT_FIELDLISTCTRL_ROW_SELECTED, id, wxCommandEventHandler(handler))

class FieldListCtrl : public wxPanel {
public:
  struct ColumnDefinition {
    std::string id;
    std::string label;
    bool growable = true;
    // 0 left, 1 centred, 2 right, 3 stretched.
    int horizontalAlignment = 0;
    // 0 top, 1 centred, 2 bottom, 3 stretched.
    int verticalAlignment = 1;
    // The minimum width of the column's controls; -1 none; -2 the label's text width.
    int width = -1;

    ColumnDefinition(std::string columnId);
    ColumnDefinition(std::string columnId, std::string columnLabel, bool isGrowable, int horizontal, int vertical,
                     int minimumWidth);
  };

  struct ControlLocation {
    std::string rowId;
    std::string columnId;
  };

  class Row : public wxEvtHandler {
  public:
    Row(FieldListCtrl& owner, std::string rowId);
    ~Row() override;
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;

    const std::string& id() const { return id_; }
    // True when a control was replaced.
    bool setControl(const std::string& columnId, wxWindow* control);
    bool removeControl(const std::string& columnId);
    wxWindow* control(const std::string& columnId) const;
    // The column holding the control in this row; empty when none does.
    std::string columnOf(const wxWindow* control) const;
    const std::map<std::string, wxWindow*>& controls() const { return controls_; }

    void setData(std::any value) { data_ = std::move(value); }
    void clearData() { data_.reset(); }
    const std::any& data() const { return data_; }

    void setSelectedColours();
    void setNormalColours();
    void updateColours();

  private:
    friend class FieldListCtrl;
    void onControlLeftDown(wxMouseEvent& event);
    void applyColours(const wxColour& foreground, const wxColour& background);

    FieldListCtrl& owner_;
    std::string id_;
    std::map<std::string, wxWindow*> controls_;
    std::any data_;
  };

  class Header : public wxWindow {
  public:
    explicit Header(FieldListCtrl& owner);
    void onPaint(wxPaintEvent& event);
    void onMouse(wxMouseEvent& event);
    int hotColumn() const { return hotColumn_; }
    int pressedColumn() const { return pressedColumn_; }
    // Repaints asked for by mouse changes; paints done.
    int repaints() const { return repaints_; }
    int paints() const { return paints_; }

  private:
    int columnAt(int x) const;
    FieldListCtrl& owner_;
    int hotColumn_ = -1;
    int pressedColumn_ = -1;
    int repaints_ = 0;
    int paints_ = 0;
    wxDECLARE_EVENT_TABLE();
  };

  class Body : public wxVScrolledWindow {
  public:
    explicit Body(FieldListCtrl& owner);
    wxCoord OnGetRowHeight(size_t row) const override;
    // Lays the grid out shifted up by the rows scrolled away.
    bool Layout() override;
    int columnWidth(const std::string& columnId) const;
    wxGridBagSizer& grid() const { return *grid_; }
    void onPaint(wxPaintEvent& event);
    void onLeftDown(wxMouseEvent& event);

  private:
    FieldListCtrl& owner_;
    wxGridBagSizer* grid_ = nullptr;
    wxDECLARE_EVENT_TABLE();
  };

  FieldListCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxASCII_STR(wxPanelNameStr));
  ~FieldListCtrl() override;

  // While one lives, adding rows and placing controls leave the list's
  // layout to its end: filled row by row, a list of many rows would be laid
  // out again after each control, in time growing with the square of the
  // rows.
  class DeferredLayout {
  public:
    explicit DeferredLayout(FieldListCtrl& list);
    ~DeferredLayout();
    DeferredLayout(const DeferredLayout&) = delete;
    DeferredLayout& operator=(const DeferredLayout&) = delete;

  private:
    FieldListCtrl& list_;
  };

  Row& addRow();
  Row& addRow(const std::string& id);
  Row& row(const std::string& id) const;
  bool hasRow(const std::string& id) const;
  unsigned rowIndex(const std::string& id) const;
  std::string rowIndexId(unsigned index) const;
  unsigned rowCount() const { return static_cast<unsigned>(rows_.size()); }
  bool deleteRow(const std::string& id);
  bool deleteSelectedRow();
  void clearRows();
  bool swapRows(const std::string& a, const std::string& b);
  bool moveRowUp(const std::string& id);
  bool moveRowDown(const std::string& id);

  bool setColumnDefinitions(std::vector<ColumnDefinition> definitions);
  std::vector<ColumnDefinition> columnDefinitions() const { return columns_; }
  unsigned columnCount() const { return static_cast<unsigned>(columns_.size()); }
  unsigned columnIndex(const std::string& id) const;
  std::string columnIndexId(unsigned index) const;
  const ColumnDefinition& columnDefinition(const std::string& id) const;

  bool selectRow(const std::string& id);
  bool clearSelection();
  bool hasSelection() const { return selected_; }
  std::string selectedId() const;
  Row& selectedRow() const;

  ControlLocation locateControl(const wxWindow* control) const;
  bool fillFirstRow();

  bool placeControl(const ControlLocation& location, wxWindow* control);
  bool removeControl(const ControlLocation& location);
  std::vector<wxWindow*> takeRowControls(unsigned rowIndex);
  bool placeRowControls(unsigned rowIndex, const std::vector<wxWindow*>& controls);

  Header& header() const { return *header_; }
  Body& body() const { return *body_; }

  void onSize(wxSizeEvent& event);
  void onPaint(wxPaintEvent& event);

  // At most this many rows make the best height; more scroll.
  static constexpr unsigned bestSizeRows = 8;

  // A minimum width given (as by a size at construction) never hides
  // columns: it is at least the best width. The height stays as given;
  // rows scroll.
  wxSize GetEffectiveMinSize() const override;

protected:
  // Wide enough for every column's controls and header label side by side
  // (and the scroll bar once the rows scroll), tall enough for the header
  // and the first rows; never below 100 x 100.
  wxSize DoGetBestSize() const override;

private:
  Row& appendRow(const std::string& id);
  // Lays the body out now, or once the last deferral ends.
  void layoutBody();
  void scrollToSelectionIfHidden();
  void sendRowSelected(unsigned index);
  int itemFlags(const ColumnDefinition& definition) const;
  std::vector<std::unique_ptr<Row>>::const_iterator findRow(const std::string& id) const;
  std::vector<ColumnDefinition>::const_iterator findColumn(const std::string& id) const;

  Header* header_ = nullptr;
  Body* body_ = nullptr;
  std::vector<std::unique_ptr<Row>> rows_;
  std::vector<ColumnDefinition> columns_;
  bool selected_ = false;
  std::string selectedId_;
  unsigned nextId_ = 0;
  int layoutDeferrals_ = 0;
  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::ui::wx
