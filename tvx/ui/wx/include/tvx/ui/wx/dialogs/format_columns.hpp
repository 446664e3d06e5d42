#pragma once

// The "Columns" page of the format layout dialog: a Gantt layout's columns
// (which data, caption, width, order), the look of the column header and of
// the rows. The columns and the header look are edited on a pending copy,
// drawn live by the header strip at the top; apply writes them, and the row
// controls, back into the layout.

#include "tvx/core/layout/gantt_columns.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/ui/wx/cairo_paint.hpp"

#include <wx/panel.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class wxButton;
class wxChoice;
class wxColourPickerEvent;
class wxDataViewCtrl;
class wxDataViewListCtrl;
class wxFont;
class wxFontPickerCtrl;
class wxFontPickerEvent;
class wxKeyEvent;
class wxPaintEvent;
class wxScrolledWindow;
class wxSearchCtrl;
class wxSpinCtrl;
class wxStaticText;

namespace tvx {
class GanttLayout;
class Project;
} // namespace tvx

namespace tvx::render::cairo {
class CairoImageCache;
} // namespace tvx::render::cairo

namespace tvx::ui::wx {

class AvailableColumnsModel;
class ColorButton;

class FormatColumns : public wxPanel {
public:
  static constexpr int pageId = 10000;
  static constexpr int previewId = 10001;
  static constexpr int selectedListId = 10002;
  static constexpr int addId = 10003;
  static constexpr int removeId = 10004;
  static constexpr int moveUpId = 10005;
  static constexpr int moveDownId = 10006;
  static constexpr int editId = 10007;
  static constexpr int horizontalAlignmentId = 10008;
  static constexpr int verticalAlignmentId = 10009;
  static constexpr int availableListId = 10010;
  static constexpr int rowFontId = 10011;
  static constexpr int rowHeightId = 10012;
  static constexpr int rowForegroundId = 10013;
  static constexpr int rowBackgroundId = 10014;
  static constexpr int headerFontId = 10015;
  static constexpr int headerBackgroundId = 10016;
  static constexpr int headerForegroundId = 10017;
  static constexpr int searchId = 10018;
  static constexpr int rowGridLinesId = 10019;
  static constexpr int baselineId = 10020;
  static constexpr int varianceId = 10021;

  struct Pending {
    tvx::GanttLayout* layout = nullptr;
    // A full copy of the layout's column settings.
    GanttColumns columns;
    // The selectable data tags of the layout's storepoint; the available
    // rows refer to them by position.
    std::vector<ColumnDataTag> offer;
    // Their default labels, and lower-cased once for the search.
    std::vector<std::string> offerLabels;
    std::vector<std::string> offerSearchLabels;
  };

  FormatColumns(tvx::Project* project, wxWindow* parent, const wxSize& size);
  ~FormatColumns() override;

  void synchronize(tvx::GanttLayout* layout);
  // Writes the pending columns and the row controls into the layout (+5 on
  // its revision); false, nothing written, without a pending value.
  bool apply();

  void OnAddClick(wxCommandEvent& event);
  void OnVarianceClick(wxCommandEvent& event);
  void OnBaselineClick(wxCommandEvent& event);
  void OnMoveUpClick(wxCommandEvent& event);
  void OnMoveDownClick(wxCommandEvent& event);
  void OnEditClick(wxCommandEvent& event);
  void OnRemoveClick(wxCommandEvent& event);
  void OnHorizontalAlignmentSelected(wxCommandEvent& event);
  void OnVerticalAlignmentSelected(wxCommandEvent& event);
  void OnHeaderFontChanged(wxFontPickerEvent& event);
  void OnRowFontChanged(wxFontPickerEvent& event);
  void OnHeaderForegroundChanged(wxColourPickerEvent& event);
  void OnHeaderBackgroundChanged(wxColourPickerEvent& event);
  void OnSearchText(wxCommandEvent& event);
  void OnSearch(wxCommandEvent& event);
  void OnSearchKeyDown(wxKeyEvent& event);
  void OnPreviewPaint(wxPaintEvent& event);

  void fillAvailableColumns();
  void fillSelectedColumns();
  void updatePreviewExtent();
  void updateButtons();
  std::vector<ColumnDataTag> selectedAvailableTags() const;
  std::optional<Column> selectedColumn() const;
  void selectColumn(const Column& column);
  VarianceStorepoint defaultVarianceFrom() const;

  std::optional<Pending> pending;

  wxScrolledWindow* preview = nullptr;
  wxSearchCtrl* searchBox = nullptr;
  // Virtual: the rows of availableModel.
  wxDataViewCtrl* availableList = nullptr;
  AvailableColumnsModel* availableModel = nullptr;
  wxButton* addButton = nullptr;
  wxButton* varianceButton = nullptr;
  wxButton* baselineButton = nullptr;
  wxDataViewListCtrl* selectedList = nullptr;
  wxButton* moveUpButton = nullptr;
  wxButton* moveDownButton = nullptr;
  wxButton* editButton = nullptr;
  wxButton* removeButton = nullptr;
  wxFontPickerCtrl* headerFontPicker = nullptr;
  // Beside each font picker: the stored face and the font drawn for it.
  wxStaticText* headerFontFaceText = nullptr;
  ColorButton* headerForegroundButton = nullptr;
  ColorButton* headerBackgroundButton = nullptr;
  wxChoice* horizontalAlignmentChoice = nullptr;
  wxChoice* verticalAlignmentChoice = nullptr;
  wxFontPickerCtrl* rowFontPicker = nullptr;
  wxStaticText* rowFontFaceText = nullptr;
  ColorButton* rowForegroundButton = nullptr;
  ColorButton* rowBackgroundButton = nullptr;
  ColorButton* rowGridLinesButton = nullptr;
  wxSpinCtrl* rowHeightSpin = nullptr;

  // Paints of the header strip (tests wait for one) and how long the last
  // one took in the handler.
  int previewPaints() const { return previewPaints_; }
  std::chrono::nanoseconds lastPreviewPaintTime() const { return lastPreviewPaintTime_; }
  const BufferedCairoPaint& previewPainter() const { return previewPainter_; }

private:
  void CreateControls();
  // Inserts after the selected column, or appends; the column inserted.
  // The column as inserted: its width raised to fit its caption.
  Column insertColumn(Column column);
  void afterAdding(const std::optional<Column>& last);
  void addPlainColumns();

  tvx::Project* project_;
  render::RenderPack renderPack_;
  BufferedCairoPaint previewPainter_;
  std::unique_ptr<render::cairo::CairoImageCache> imageCache_;
  // The custom row size synchronize showed; kept while the spin still
  // shows its clamped value.
  std::int32_t storedRowHeight_ = 0;
  // The row font synchronize showed: the stored font is kept while the
  // picker still shows it (the toolkit may not show the stored face).
  std::unique_ptr<wxFont> shownRowFont_;
  // Return in the search box adds; the search event GTK sends after it
  // must not add again.
  bool searchEnterHandled_ = false;
  int previewPaints_ = 0;
  std::chrono::nanoseconds lastPreviewPaintTime_{0};

  wxDECLARE_CLASS(FormatColumns);
  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::ui::wx
