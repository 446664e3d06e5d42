/*
 * Edits the columns and the row look of a Gantt layout in a panel that works on a copy.
 * synchronize loads a layout into pending and the controls, the handlers change pending and redraw
 * the header strip, and apply writes the result back. Row font, colours and height are not part of
 * that copy: their controls hold them until apply reads them. Rows of the selected list stand for
 * the pending columns by index, so a handler that adds, removes or moves columns refills that
 * list. Until synchronize has been given a layout, pending is empty and the column handlers do
 * nothing.
 */
#include "tvx/ui/wx/dialogs/format_columns.hpp"

#include "tvx/core/column/column_default_label.hpp"
#include "tvx/core/column/data_tag_predicates.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/image/cairo_image_cache.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/gantt/gantt_columns_header.hpp"
#include "tvx/render/interaction/frame_loop.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/dataview/available_columns_model.hpp"
#include "tvx/ui/wx/dialogs/column_settings.hpp"
#include "tvx/ui/wx/dialogs/format_columns_rules.hpp"
#include "tvx/ui/wx/image_decoding.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"
#include "tvx/ui/wx/widgets/drawn_font_face.hpp"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/dataview.h>
#include <wx/dcclient.h>
#include <wx/fontpicker.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/srchctrl.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

namespace tvx::ui::wx {

namespace {

const wxBitmapBundle& format_columns_icon() {
  return BitmapManager::getSvgBitmapBundle("gantt-column-32.svg", wxSize(21, 21));
}

// The offer's default label of a plain tag (the prefix a baseline label
// starts with, the caption a variance description drops).
std::string format_columns_plain_label(const ColumnDataTag& tag, const Storepoint& storepoint,
                                       const GanttLayout& layout) {
  // A tag with no activity data tag behind it has no plain label; the empty string tells the
  // caller so.
  if (const std::optional<ActivityDataTag> plain = activity_data_tag_of(tag)) {
    return column_default_label(ColumnDataTag{*plain}, storepoint, layout);
  }
  return {};
}

// True only for a tag that holds an ActivityDataTag directly. OnVarianceClick relies on this when
// it takes that alternative out with std::get, which would throw for another one.
bool format_columns_offers_variance(const ColumnDataTag& tag) {
  const auto* plain = std::get_if<ActivityDataTag>(&tag);
  return plain != nullptr && supports_variance(*plain);
}

} // namespace

// Gives the class wx run-time type information without creation by name, since the constructor
// needs a project and a parent.
wxIMPLEMENT_CLASS(FormatColumns, wxPanel);

// Events are routed by control id, and command events from controls inside the two static boxes
// climb up to this panel. The row colours and the row height have no entry because apply reads
// those controls directly.
wxBEGIN_EVENT_TABLE(FormatColumns, wxPanel)
EVT_TEXT(FormatColumns::searchId, FormatColumns::OnSearchText)
EVT_BUTTON(FormatColumns::addId, FormatColumns::OnAddClick)
EVT_BUTTON(FormatColumns::varianceId, FormatColumns::OnVarianceClick)
EVT_BUTTON(FormatColumns::baselineId, FormatColumns::OnBaselineClick)
EVT_BUTTON(FormatColumns::moveUpId, FormatColumns::OnMoveUpClick)
EVT_BUTTON(FormatColumns::moveDownId, FormatColumns::OnMoveDownClick)
EVT_BUTTON(FormatColumns::editId, FormatColumns::OnEditClick)
EVT_BUTTON(FormatColumns::removeId, FormatColumns::OnRemoveClick)
EVT_FONTPICKER_CHANGED(FormatColumns::headerFontId, FormatColumns::OnHeaderFontChanged)
EVT_FONTPICKER_CHANGED(FormatColumns::rowFontId, FormatColumns::OnRowFontChanged)
EVT_CHOICE(FormatColumns::horizontalAlignmentId, FormatColumns::OnHorizontalAlignmentSelected)
EVT_CHOICE(FormatColumns::verticalAlignmentId, FormatColumns::OnVerticalAlignmentSelected)
EVT_COLOURPICKER_CHANGED(FormatColumns::headerForegroundId, FormatColumns::OnHeaderForegroundChanged)
EVT_COLOURPICKER_CHANGED(FormatColumns::headerBackgroundId, FormatColumns::OnHeaderBackgroundChanged)
wxEND_EVENT_TABLE()

FormatColumns::FormatColumns(tvx::Project* project, wxWindow* parent, const wxSize& size)
    : project_(project),
      imageCache_(std::make_unique<render::cairo::CairoImageCache>(std::make_unique<ImageDecoderWX>())) {
  // The base is default-constructed, so the window itself comes into being here. It must exist
  // before CreateControls makes children of it, and the code below in turn needs those children.
  wxPanel::Create(parent, pageId, wxDefaultPosition, size, wxTAB_TRAVERSAL);
  CreateControls();
  if (GetSizer() != nullptr) {
    GetSizer()->SetSizeHints(this);
  }
  Centre(wxBOTH);

  // A column of fixed width keeps GTK's list in fixed-height mode: it
  // measures one row, not each of the hundreds a large project offers. Its
  // width follows the list's, less the vertical scroll bar, which the
  // client area still counts.
  availableList->AppendIconTextColumn("Column", 0, wxDATAVIEW_CELL_INERT, availableList->GetMinSize().GetWidth(),
                                      wxALIGN_NOT, wxDATAVIEW_COL_RESIZABLE);
  availableList->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    if (wxDataViewColumn* only = availableList->GetColumn(0)) {
      const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, availableList);
      // The lower bound keeps the width positive while the list is still tiny. At 100% scaling, a
      // client width of 200 with a scroll bar of 15 gives 200 - 15 - 2 = 183.
      only->SetWidth(std::max(availableList->GetClientSize().GetWidth() - scrollBar - FromDIP(2), FromDIP(40)));
    }
    // Lets the list go on with its own handling of the resize.
    event.Skip();
  });
  selectedList->AppendIconTextColumn("Column", wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE, wxALIGN_NOT,
                                     wxDATAVIEW_COL_RESIZABLE);
  selectedList->AppendTextColumn("", wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE, wxALIGN_NOT,
                                 wxDATAVIEW_COL_RESIZABLE);
  availableList->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, [this](wxDataViewEvent&) { updateButtons(); });
  // Activating an item does the same as the Add button. The empty event will do, because
  // OnAddClick ignores its argument.
  availableList->Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, [this](wxDataViewEvent&) {
    wxCommandEvent none;
    OnAddClick(none);
  });
  selectedList->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, [this](wxDataViewEvent&) { updateButtons(); });

  // OnPreviewPaint fills the whole strip itself, so the system must not erase the background
  // first, which would flicker.
  preview->SetBackgroundStyle(wxBG_STYLE_PAINT);
  preview->Bind(wxEVT_PAINT, &FormatColumns::OnPreviewPaint, this);
  // The strip only shows the header: it takes no clicks or drags.
  for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MOTION}) {
    // Not calling Skip ends the handling of the event here.
    preview->Bind(type, [](wxMouseEvent&) {});
  }
  preview->EnableScrolling(true, false);
  preview->SetSizeHints(1, FromDIP(50));
  // With one pixel per scroll unit, GetViewStart returns a pixel offset, which OnPreviewPaint
  // passes on as the scroll of the header pane.
  preview->SetScrollRate(1, 0);
  Layout();
  searchBox->SetFocus();
  // Nothing is pending yet, so this disables all the add, move, edit and remove buttons until a
  // layout is loaded.
  updateButtons();
}

// Defined here, where the types held by the unique_ptr members are complete, as deleting them
// requires.
FormatColumns::~FormatColumns() = default;

// Stacks the preview strip, the row of lists and the two settings boxes from top to bottom; only
// the row of lists takes up spare height. Controls belong to their parent windows and sizers to
// the panel, so nothing made with new here is deleted by hand.
void FormatColumns::CreateControls() {
  auto* column = new wxBoxSizer(wxVERTICAL);
  SetSizer(column);
  const int three = FromDIP(3);
  const int one = FromDIP(1);

  preview =
      new wxScrolledWindow(this, previewId, wxDefaultPosition, FromDIP(wxSize(-1, 32)), wxHSCROLL | wxBORDER_NONE);
  column->Add(preview, 0, wxEXPAND | wxALL, three);

  auto* lists = new wxBoxSizer(wxHORIZONTAL);
  column->Add(lists, 1, wxEXPAND, 0);
  auto* searchColumn = new wxBoxSizer(wxVERTICAL);
  lists->Add(searchColumn, 2, wxEXPAND | wxALL, three);
  searchBox = new wxSearchCtrl(this, searchId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
  searchBox->SetDescriptiveText("Search available columns");
  searchColumn->Add(searchBox, 0, wxEXPAND, 0);
  searchColumn->AddSpacer(one);
  availableList =
      new wxDataViewCtrl(this, availableListId, wxDefaultPosition, wxDefaultSize, wxDV_MULTIPLE | wxDV_NO_HEADER);
  // A new model starts with one reference and AssociateModel adds another. After the release
  // below, the list is the sole owner, so the member pointer may be used only as long as the list
  // exists.
  availableModel = new AvailableColumnsModel(format_columns_icon());
  availableList->AssociateModel(availableModel);
  // The list holds the model from here on.
  availableModel->DecRef();
  // Wide enough for the search hint, and for the longer standard names
  // ("Duration At Completion") beside their icons above the scroll bar.
  const wxString hint = searchBox->GetDescriptiveText();
  const int searchIcon = FromDIP(28);
  searchBox->SetMinSize(
      wxSize(std::max(searchBox->GetBestSize().x, searchBox->GetSizeFromTextSize(GetTextExtent(hint).x).x + searchIcon),
             -1));
  const int longName = GetTextExtent("Duration At Completion").x;
  // The 21 matches the icon size asked for in format_columns_icon; a larger icon there needs more
  // room here.
  const int listChrome = FromDIP(21 + 16) + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  availableList->SetMinSize(wxSize(std::max(FromDIP(160), longName + listChrome), FromDIP(120)));
  searchColumn->Add(availableList, 1, wxEXPAND, 0);
  searchBox->Bind(wxEVT_CHAR, [](wxKeyEvent& event) { event.Skip(); });
  searchBox->Bind(wxEVT_KEY_DOWN, &FormatColumns::OnSearchKeyDown, this);
  // GTK sends Return as a text-enter event, then (with text in the box) a
  // search event; the search button sends only the search event.
  searchBox->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& event) {
    OnSearch(event);
    // Without the flag, Return could add two columns: OnSearch clears the box, OnSearchText then
    // selects the first tag of the full list, and the search event that follows would add that one
    // too. CallAfter resets the flag once the events in hand are done, so a later click on the
    // search button works again.
    searchEnterHandled_ = true;
    CallAfter([this] { searchEnterHandled_ = false; });
  });
  searchBox->Bind(wxEVT_SEARCH, [this](wxCommandEvent& event) {
    if (!searchEnterHandled_) {
      OnSearch(event);
    }
  });

  auto* addColumn = new wxBoxSizer(wxVERTICAL);
  lists->Add(addColumn, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, three);
  auto makeAdd = [&](int id, const char* text) {
    auto* button = new wxButton(this, id, text, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    button->SetBitmap(BitmapManager::getSvgBitmapBundle("icon-arrow.svg", wxSize(20, 20)), wxLEFT);
    addColumn->Add(button, 0, wxEXPAND | wxTOP | wxBOTTOM, three);
    return button;
  };
  addButton = makeAdd(addId, "Add");
  varianceButton = makeAdd(varianceId, "Variance");
  baselineButton = makeAdd(baselineId, "Baseline");

  // Single selection, because moving, editing and removing each act on one column. Row i shows
  // element i of the pending columns, which selectedColumn depends on.
  selectedList = new wxDataViewListCtrl(this, selectedListId, wxDefaultPosition, wxDefaultSize, wxDV_SINGLE);
  selectedList->SetMinSize(FromDIP(wxSize(180, 120)));
  lists->Add(selectedList, 3, wxEXPAND | wxALL, three);

  auto* moveColumn = new wxBoxSizer(wxVERTICAL);
  lists->Add(moveColumn, 0, wxEXPAND | wxALL, three);
  auto makeListButton = [&](int id, const char* text) {
    auto* button = new wxButton(this, id, text);
    moveColumn->Add(button, 0, wxEXPAND | wxALL, one);
    return button;
  };
  moveUpButton = makeListButton(moveUpId, "Move Up");
  moveDownButton = makeListButton(moveDownId, "Move Down");
  moveColumn->AddSpacer(three * 3);
  editButton = makeListButton(editId, "Edit...");
  moveColumn->AddSpacer(three * 3);
  removeButton = makeListButton(removeId, "Remove");

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  column->Add(bottom, 0, wxEXPAND, 0);
  const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
  // Returns the static box together with its grid, because the controls in the box are created as
  // children of the box, not of the panel.
  auto makeBox = [&](const char* title) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
    bottom->Add(box, 1, wxEXPAND | wxALL, three);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    // The second grid column, which holds the controls, takes the spare width; the captions keep
    // theirs.
    grid->AddGrowableCol(1, 1);
    box->Add(grid, 1, wxEXPAND | wxALL, three);
    return std::pair{box->GetStaticBox(), grid};
  };
  auto addCaption = [&](wxWindow* box, wxFlexGridSizer* grid, const char* text) {
    grid->Add(new wxStaticText(box, wxID_STATIC, text), 0, wxALIGN_CENTER_VERTICAL | wxALL, three);
  };
  auto makeColour = [&](wxWindow* box, wxFlexGridSizer* grid, const char* text, int id) {
    addCaption(box, grid, text);
    // Grey is only a starting colour; synchronize sets the real one.
    auto* button = new ColorButton(box, id, grey, wxDefaultPosition, FromDIP(wxSize(27, 14)));
    grid->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, three);
    return button;
  };
  // Besides returning the picker, it stores the text below it through the reference parameter, so
  // the caller's member is set by this call.
  auto makeFont = [&](wxWindow* box, wxFlexGridSizer* grid, int id, wxStaticText*& faceText) {
    addCaption(box, grid, "Font");
    auto* picker = new wxFontPickerCtrl(box, id, *wxNORMAL_FONT);
    // Under the picker, which keeps the width of its own text.
    auto* pickerColumn = new wxBoxSizer(wxVERTICAL);
    pickerColumn->Add(picker, 0, wxEXPAND, 0);
    faceText = new wxStaticText(box, wxID_STATIC, wxEmptyString);
    pickerColumn->Add(faceText, 0, wxTOP, one);
    grid->Add(pickerColumn, 0, wxEXPAND | wxALL, three);
    return picker;
  };
  // GTK controls need their best width to show their text.
  auto atLeastBest = [&](wxWindow* window, int width) {
    window->SetMinSize(wxSize(std::max(FromDIP(width), window->GetBestSize().GetWidth()), -1));
  };

  auto [headerBox, headerGrid] = makeBox("Header");
  headerFontPicker = makeFont(headerBox, headerGrid, headerFontId, headerFontFaceText);
  headerForegroundButton = makeColour(headerBox, headerGrid, "Foreground", headerForegroundId);
  headerBackgroundButton = makeColour(headerBox, headerGrid, "Background", headerBackgroundId);
  addCaption(headerBox, headerGrid, "Horizontal Text Alignment");
  // The order carries meaning: synchronize uses the alignment's numeric value as the index, and
  // OnHorizontalAlignmentSelected compares these very words. A change here has to be made there as
  // well.
  const wxString horizontal[] = {"Left", "Center", "Right"};
  horizontalAlignmentChoice =
      new wxChoice(headerBox, horizontalAlignmentId, wxDefaultPosition, wxDefaultSize, 3, horizontal);
  atLeastBest(horizontalAlignmentChoice, 53);
  headerGrid->Add(horizontalAlignmentChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, three);
  addCaption(headerBox, headerGrid, "Vertical Text Alignment");
  // Tied in the same way to synchronize and to OnVerticalAlignmentSelected, by position and by
  // wording.
  const wxString vertical[] = {"Top", "Center", "Bottom"};
  verticalAlignmentChoice = new wxChoice(headerBox, verticalAlignmentId, wxDefaultPosition, wxDefaultSize, 3, vertical);
  atLeastBest(verticalAlignmentChoice, 53);
  headerGrid->Add(verticalAlignmentChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, three);

  auto [rowsBox, rowsGrid] = makeBox("Rows");
  rowFontPicker = makeFont(rowsBox, rowsGrid, rowFontId, rowFontFaceText);
  rowForegroundButton = makeColour(rowsBox, rowsGrid, "Foreground", rowForegroundId);
  rowBackgroundButton = makeColour(rowsBox, rowsGrid, "Background", rowBackgroundId);
  rowGridLinesButton = makeColour(rowsBox, rowsGrid, "Grid Lines", rowGridLinesId);
  addCaption(rowsBox, rowsGrid, "Height");
  rowHeightSpin = new wxSpinCtrl(rowsBox, rowHeightId, "0", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0,
                                 format_columns_row_height_limit, 0);
  atLeastBest(rowHeightSpin, 40);
  rowsGrid->Add(rowHeightSpin, 0, wxALIGN_CENTER_VERTICAL | wxALL, three);
}

// Starts a fresh editing session and drops whatever an earlier one left pending. A null layout
// changes nothing, so the former state stays. The layout is kept as a plain pointer and has to
// outlive the session, since apply writes through it.
void FormatColumns::synchronize(tvx::GanttLayout* layout) {
  if (layout == nullptr) {
    return;
  }
  Pending fresh;
  fresh.layout = layout;
  fresh.columns = layout->columns();
  // Without a storepoint nothing can be labelled, so nothing is offered.
  if (const Storepoint* storepoint = layout->getStorepoint()) {
    fresh.offer = selectable_data_tags(storepoint);
    // The labels and search labels run parallel to the offer: one position names the same tag in
    // all three. The available list stores such positions, so the three must be filled together.
    fresh.offerLabels.reserve(fresh.offer.size());
    fresh.offerSearchLabels.reserve(fresh.offer.size());
    for (const ColumnDataTag& tag : fresh.offer) {
      fresh.offerLabels.push_back(column_default_label(tag, *storepoint, *layout));
      // Lowered through wxString, as the typed text is in fillAvailableColumns, so that letters
      // outside ASCII compare alike on both sides.
      fresh.offerSearchLabels.push_back(wxString::FromUTF8(fresh.offerLabels.back()).Lower().utf8_string());
    }
  }
  // Assigned, not emplaced: the pending copy of a cancelled showing is
  // replaced whole.
  pending = std::move(fresh);

  // ChangeValue sends no text event, so OnSearchText does not run halfway through the loading; the
  // list is filled further down.
  searchBox->ChangeValue(wxEmptyString);

  // Kept so that apply can tell whether the user picked another row font.
  shownRowFont_ = std::make_unique<wxFont>(to_wxFont(layout->row_font));
  rowFontPicker->SetSelectedFont(*shownRowFont_);
  rowFontFaceText->SetLabel(drawn_font_face_text(layout->row_font));
  rowForegroundButton->setColor(layout->row_foreground);
  rowBackgroundButton->setColor(layout->row_background);
  rowGridLinesButton->setColor(layout->row_grid_lines_color);
  for (ColorButton* button : {rowForegroundButton, rowBackgroundButton, rowGridLinesButton}) {
    button->Refresh();
  }
  // The spin control shows a converted value, so the stored one is kept for apply to work from.
  storedRowHeight_ = layout->custom_row_size;
  rowHeightSpin->SetValue(format_columns_shown_row_height(storedRowHeight_));

  const GanttColumns& columns = pending->columns;
  headerFontPicker->SetSelectedFont(to_wxFont(columns.font));
  headerFontFaceText->SetLabel(drawn_font_face_text(columns.font));
  // The face texts have just changed length, so the boxes need to be laid out again.
  Layout();
  headerForegroundButton->setColor(columns.font_color);
  headerBackgroundButton->setColor(columns.background_color);
  headerForegroundButton->Refresh();
  headerBackgroundButton->Refresh();
  // An alignment no choice names leaves the choice as it was; the stored
  // value stays pending until the user picks one.
  if (const auto horizontal = static_cast<unsigned>(columns.horizontal_align); horizontal <= 2) {
    horizontalAlignmentChoice->SetSelection(static_cast<int>(horizontal));
  }
  if (const auto vertical = static_cast<unsigned>(columns.vertical_align); vertical <= 2) {
    verticalAlignmentChoice->SetSelection(static_cast<int>(vertical));
  }

  updatePreviewExtent();
  preview->Refresh();
  // Both lists read pending, and updateButtons reads the selections in them, so this order
  // matters.
  fillAvailableColumns();
  fillSelectedColumns();
  updateButtons();
  // The fonts' texts set above change what the page needs; its minimum was
  // fixed when it was made.
  if (GetSizer() != nullptr) {
    SetMinSize(GetSizer()->CalcMin());
  }
}

// Returns false without touching anything when no layout is bound. Otherwise it writes to the
// layout and returns true. pending stays in place afterwards.
bool FormatColumns::apply() {
  if (!pending || pending->layout == nullptr) {
    return false;
  }
  GanttLayout& layout = *pending->layout;
  // Starts from the layout's present columns and replaces only the parts edited here, so anything
  // else the object carries keeps the layout's value.
  GanttColumns columns = layout.columns();
  columns.setColumns(pending->columns.columns());
  columns.background_color = pending->columns.background_color;
  columns.font = pending->columns.font;
  columns.font_color = pending->columns.font_color;
  columns.nest_padding = pending->columns.nest_padding;
  columns.vertical_align = pending->columns.vertical_align;
  columns.horizontal_align = pending->columns.horizontal_align;
  layout.setColumns(columns);

  const wxFont picked = rowFontPicker->GetSelectedFont();
  // An untouched picker leaves the stored font alone, which spares it a round trip through wxFont.
  if (shownRowFont_ == nullptr || !(picked == *shownRowFont_)) {
    // The listed font is built from point size, family, style, weight, underline and face name.
    // The picked font itself is used when the list yields no valid one.
    const wxFont* listed =
        wxTheFontList->FindOrCreateFont(picked.GetPointSize(), picked.GetFamily(), picked.GetStyle(),
                                        picked.GetWeight(), picked.GetUnderlined(), picked.GetFaceName());
    layout.row_font = to_font(listed != nullptr && listed->IsOk() ? *listed : picked);
  }
  // The row fields are assigned directly, so the revision is counted by hand after each one. This
  // first count happens even when the font was kept.
  layout.countRevision();
  layout.row_foreground = rowForegroundButton->color();
  layout.countRevision();
  layout.row_background = rowBackgroundButton->color();
  layout.countRevision();
  layout.row_grid_lines_color = rowGridLinesButton->color();
  layout.countRevision();
  // Takes the height that was loaded as well as the one now shown, as the two need not be the same
  // number.
  layout.custom_row_size = format_columns_row_height_to_store(storedRowHeight_, rowHeightSpin->GetValue());
  layout.countRevision();
  return true;
}

// Filters the offer by the search text. If positions 3 and 17 match, the model gets those two
// numbers with the labels at 3 and 17, and row 1 of the list leads back to tag 17 through
// positionOf.
void FormatColumns::fillAvailableColumns() {
  if (!pending) {
    availableModel->show({}, {});
    return;
  }
  std::vector<std::size_t> positions =
      format_columns_matching(pending->offerSearchLabels, searchBox->GetValue().Lower().utf8_string());
  std::vector<wxString> labels;
  labels.reserve(positions.size());
  for (const std::size_t position : positions) {
    labels.push_back(wxString::FromUTF8(pending->offerLabels[position]));
  }
  availableModel->show(std::move(positions), std::move(labels));
}

// Rebuilds the list from pending. The selection goes with the old rows, so callers that want one
// must select again afterwards. Without a storepoint the list stays empty, even if there are
// pending columns.
void FormatColumns::fillSelectedColumns() {
  // Freezing holds back repainting while the rows are replaced; the Thaw at the end has to be
  // reached on each path, so there is no early return in between.
  selectedList->Freeze();
  selectedList->DeleteAllItems();
  if (pending && pending->layout != nullptr && pending->layout->getStorepoint() != nullptr) {
    const Storepoint& storepoint = *pending->layout->getStorepoint();
    const GanttLayout& layout = *pending->layout;
    const wxBitmapBundle& icon = format_columns_icon();
    for (const Column& column : pending->columns.columns()) {
      std::string caption = column.label;
      // Header labels may span several lines, but a list row has only one.
      std::replace(caption.begin(), caption.end(), '\n', ' ');
      const std::string description =
          format_column_description(column, column_default_label(column.data, storepoint, layout),
                                    format_columns_plain_label(column.data, storepoint, layout));
      wxVector<wxVariant> values;
      values.push_back(wxVariant(wxDataViewIconText(wxString::FromUTF8(caption), icon)));
      values.push_back(wxVariant(wxString::FromUTF8(description)));
      selectedList->AppendItem(values);
    }
  }
  if (wxDataViewColumn* first = selectedList->GetColumn(0)) {
    // Set again after each refill so that the width follows the new captions.
    first->SetWidth(wxCOL_WIDTH_AUTOSIZE);
  }
  selectedList->Thaw();
}

// Matches the scroll range of the strip to the total width of the pending columns, which also
// depends on the number of code levels shown.
void FormatColumns::updatePreviewExtent() {
  if (!pending) {
    return;
  }
  const std::size_t levels =
      pending->layout != nullptr ? pending->layout->codeOptions().getShownOptions().size() : std::size_t{0};
  const int extent = pending->columns.totalWidth(static_cast<std::int32_t>(levels));
  int x = 0;
  int y = 0;
  preview->GetViewStart(&x, &y);
  // The range is counted in units of one pixel, and the old horizontal position is passed back in
  // so the strip does not jump. The last argument suppresses the redraw, so callers refresh the
  // preview themselves.
  preview->SetScrollbars(1, 0, extent, 0, x, 0, true);
}

// Derives the state of the buttons from the two selections. It has to run after each change to a
// selection or to pending.
void FormatColumns::updateButtons() {
  const bool bound = pending.has_value();
  const std::vector<ColumnDataTag> tags = bound ? selectedAvailableTags() : std::vector<ColumnDataTag>{};
  const bool anyAvailable = bound && availableList->GetSelectedItemsCount() > 0;
  // all_of is true for an empty range, hence the separate test for emptiness. One selected tag
  // without variance support is enough to disable the button.
  const bool variance =
      anyAvailable && !tags.empty() && std::all_of(tags.begin(), tags.end(), format_columns_offers_variance);
  const bool columnSelected = bound && selectedColumn().has_value();
  addButton->Enable(anyAvailable);
  baselineButton->Enable(anyAvailable);
  varianceButton->Enable(variance);
  for (wxButton* button : {moveUpButton, moveDownButton, editButton, removeButton}) {
    button->Enable(columnSelected);
  }
}

// Translates the selected rows into tags by way of the positions stored in the model. Items
// without a position, or with one beyond the offer, are left out.
std::vector<ColumnDataTag> FormatColumns::selectedAvailableTags() const {
  std::vector<ColumnDataTag> tags;
  if (!pending) {
    return tags;
  }
  wxDataViewItemArray items;
  availableList->GetSelections(items);
  for (const wxDataViewItem& item : items) {
    const std::optional<std::size_t> position = availableModel->positionOf(item);
    if (position && *position < pending->offer.size()) {
      tags.push_back(pending->offer[*position]);
    }
  }
  return tags;
}

// Returns a copy, so a handler can change the pending columns and still use the value to find the
// column again. A non-empty result also proves that pending is set, which the handlers rely on
// when they dereference it.
std::optional<Column> FormatColumns::selectedColumn() const {
  if (!pending) {
    return std::nullopt;
  }
  const int row = selectedList->GetSelectedRow();
  const std::vector<Column>& columns = pending->columns.columns();
  if (row == wxNOT_FOUND || static_cast<std::size_t>(row) >= columns.size()) {
    return std::nullopt;
  }
  return columns[static_cast<std::size_t>(row)];
}

// Looks the column up by value, since its row may have moved. If it is not found, nothing gets
// selected, but the buttons are still brought up to date.
void FormatColumns::selectColumn(const Column& column) {
  if (!pending) {
    return;
  }
  const std::vector<Column>& columns = pending->columns.columns();
  const auto found = find_column(columns.begin(), columns.end(), column);
  if (found != columns.end()) {
    const int row = static_cast<int>(found - columns.begin());
    selectedList->SelectRow(static_cast<unsigned>(row));
    selectedList->EnsureVisible(selectedList->RowToItem(row));
  }
  updateButtons();
}

VarianceStorepoint FormatColumns::defaultVarianceFrom() const {
  if (!pending || pending->layout == nullptr) {
    return VarianceStorepoint::AboveComparison;
  }
  // Depends on the pending columns, not on those of the layout, so variance columns added in this
  // session count too.
  return format_columns_default_variance_from(pending->columns.columns(), pending->layout->comparisons(), project_);
}

// Requires pending to be set, which the callers check. Returns the column with its final width, so
// that the caller can look up exactly what was inserted.
Column FormatColumns::insertColumn(Column column) {
  GanttColumns& columns = pending->columns;
  // Wide enough for its whole caption in the header font, which the
  // caption rule's estimate per character can fall short of.
  render::RenderPack measuring;
  measuring.platform = create_platform_specifics();
  // The width can only grow here: with 60 from the caption rule and 74 measured, the column gets
  // 74.
  column.width = std::max(column.width, render::gantt_column_header_width(column.label, columns, measuring));
  // The list is not refilled between the inserts of one click, and new columns land behind the
  // selected one, so its row stays right. With A selected in A, B, adding X and then Y gives A, Y,
  // X, B. Without a selection, columns go to the end in order.
  if (const std::optional<Column> selected = selectedColumn()) {
    const auto found = find_column(columns.columns().begin(), columns.columns().end(), *selected);
    columns.insertColumnAfter(column, static_cast<std::int32_t>(found - columns.columns().begin()));
  } else {
    columns.addColumn(column);
  }
  return column;
}

// Shared last step of the three ways to add columns. The list has to be refilled before the new
// column can be selected in it. last is empty when nothing was inserted.
void FormatColumns::afterAdding(const std::optional<Column>& last) {
  updatePreviewExtent();
  preview->Refresh();
  fillSelectedColumns();
  if (last) {
    selectColumn(*last);
  }
}

// Serves the Add button, activation in the list and the search box alike. Labels need a
// storepoint, so without one nothing is added.
void FormatColumns::addPlainColumns() {
  if (!pending || pending->layout == nullptr || pending->layout->getStorepoint() == nullptr) {
    return;
  }
  const Storepoint& storepoint = *pending->layout->getStorepoint();
  std::optional<Column> last;
  for (const ColumnDataTag& tag : selectedAvailableTags()) {
    FormatColumnCaption caption =
        format_new_column_caption(column_default_label(tag, storepoint, *pending->layout), FormatColumnOrigin::Plain);
    last = insertColumn(Column{tag, std::move(caption.label), caption.width});
  }
  afterAdding(last);
}

void FormatColumns::OnAddClick(wxCommandEvent&) { addPlainColumns(); }

void FormatColumns::OnVarianceClick(wxCommandEvent&) {
  if (!pending || pending->layout == nullptr || pending->layout->getStorepoint() == nullptr) {
    return;
  }
  const std::vector<ColumnDataTag> tags = selectedAvailableTags();
  // The same condition that enables the button, checked again because std::get below requires it
  // of each tag.
  if (tags.empty() || !std::all_of(tags.begin(), tags.end(), format_columns_offers_variance)) {
    return;
  }
  const Storepoint& storepoint = *pending->layout->getStorepoint();
  std::optional<Column> last;
  for (const ColumnDataTag& tag : tags) {
    // The reference side is worked out anew for each tag, from columns that already include those
    // inserted earlier in this loop.
    const ColumnDataTag variance = Variance{std::get<ActivityDataTag>(tag), defaultVarianceFrom()};
    FormatColumnCaption caption = format_new_column_caption(
        column_default_label(variance, storepoint, *pending->layout), FormatColumnOrigin::Variance);
    last = insertColumn(Column{variance, std::move(caption.label), caption.width});
  }
  afterAdding(last);
}

void FormatColumns::OnBaselineClick(wxCommandEvent&) {
  if (!pending || pending->layout == nullptr || pending->layout->getStorepoint() == nullptr) {
    return;
  }
  const Storepoint& storepoint = *pending->layout->getStorepoint();
  std::optional<Column> last;
  for (const ColumnDataTag& tag : selectedAvailableTags()) {
    const auto* plain = std::get_if<ActivityDataTag>(&tag);
    if (plain == nullptr) {
      // The button is enabled for any selection, so tags that are not plain activity tags are
      // passed over here; the rest are still added.
      continue;
    }
    // The relative storepoint with its previous flag cleared: the baseline.
    const ColumnDataTag baseline = AlternativeStorepointActivityDataTag{*plain, AlternativeStorepoint{false}};
    // The third argument is the plain label of the same tag, which the baseline caption is built
    // with.
    FormatColumnCaption caption = format_new_column_caption(
        column_default_label(baseline, storepoint, *pending->layout), FormatColumnOrigin::Baseline,
        column_default_label(tag, storepoint, *pending->layout));
    last = insertColumn(Column{baseline, std::move(caption.label), caption.width});
  }
  afterAdding(last);
}

// Up in the list is left in the header. When the move is refused, the list and its selection stay
// as they are. A move keeps the total width, so the scroll range needs no update.
void FormatColumns::OnMoveUpClick(wxCommandEvent&) {
  const std::optional<Column> selected = selectedColumn();
  if (!selected || !pending->columns.moveColumnLeft(*selected)) {
    return;
  }
  fillSelectedColumns();
  selectColumn(*selected);
  preview->Refresh();
}

// Mirror of OnMoveUpClick: down in the list is right in the header.
void FormatColumns::OnMoveDownClick(wxCommandEvent&) {
  const std::optional<Column> selected = selectedColumn();
  if (!selected || !pending->columns.moveColumnRight(*selected)) {
    return;
  }
  fillSelectedColumns();
  selectColumn(*selected);
  preview->Refresh();
}

void FormatColumns::OnEditClick(wxCommandEvent&) {
  const std::optional<Column> selected = selectedColumn();
  if (!selected || pending->layout == nullptr) {
    return;
  }
  // Read before the dialog runs and before the columns change, as it is the index the edited
  // column goes in after.
  const int row = selectedList->GetSelectedRow();
  const std::optional<Column> edited = run_column_settings(*selected, project_, *pending->layout, this);
  // An empty result means there is no edit to take over, so pending remains untouched.
  if (!edited) {
    return;
  }
  // The edited column goes in after the old one, then the old one goes:
  // the edit takes its place.
  pending->columns.insertColumnAfter(*edited, row);
  // Editing B in A, B, C gives first A, B, new B, C and then A, new B, C. Removing first would
  // make the saved row point at the wrong neighbour.
  pending->columns.removeColumn(*selected);
  fillSelectedColumns();
  updatePreviewExtent();
  preview->Refresh();
  // The refill has dropped the selection, so the move, edit and remove buttons must follow.
  updateButtons();
}

void FormatColumns::OnRemoveClick(wxCommandEvent&) {
  const std::optional<Column> selected = selectedColumn();
  if (!selected) {
    return;
  }
  // Has to be read before the refill, which clears the selection.
  const int row = selectedList->GetSelectedRow();
  pending->columns.removeColumn(*selected);
  fillSelectedColumns();
  updatePreviewExtent();
  preview->Refresh();
  const int count = selectedList->GetItemCount();
  if (count > 0) {
    // The next column moves up into the freed row and is selected. Removing row 2 of 3 leaves a
    // count of 2, equal to the row, so row 1 is selected instead. An empty list gets no selection.
    selectedList->SelectRow(static_cast<unsigned>(row == count ? row - 1 : row));
  }
  updateButtons();
}

// Finds the alignment by the text of the choice; the position of the match is the value stored, so
// "Center" gives 1. The words must equal those given to the control in CreateControls.
void FormatColumns::OnHorizontalAlignmentSelected(wxCommandEvent& event) {
  if (pending) {
    const wxString text = event.GetString();
    const wxString names[] = {"Left", "Center", "Right"};
    for (std::uint8_t i = 0; i < 3; ++i) {
      if (text == names[i]) {
        pending->columns.horizontal_align = static_cast<HAlign>(i);
      }
    }
    preview->Refresh();
  }
  // Skipped whether or not a layout is bound, so that handlers further up still see the event.
  event.Skip();
}

// Works like the horizontal handler, with its own three words.
void FormatColumns::OnVerticalAlignmentSelected(wxCommandEvent& event) {
  if (pending) {
    const wxString text = event.GetString();
    const wxString names[] = {"Top", "Center", "Bottom"};
    for (std::uint8_t i = 0; i < 3; ++i) {
      if (text == names[i]) {
        pending->columns.vertical_align = static_cast<VAlign>(i);
      }
    }
    preview->Refresh();
  }
  event.Skip();
}

void FormatColumns::OnHeaderFontChanged(wxFontPickerEvent& event) {
  if (pending) {
    // Unlike the row font, the header font goes into pending at once, because the preview draws
    // with it.
    pending->columns.font = to_font(event.GetFont());
    headerFontFaceText->SetLabel(drawn_font_face_text(pending->columns.font));
    Layout();
    preview->Refresh();
  }
}

// The row font is read by apply; only the face beside the picker follows.
void FormatColumns::OnRowFontChanged(wxFontPickerEvent& event) {
  rowFontFaceText->SetLabel(drawn_font_face_text(event.GetFont().GetFaceName()));
  Layout();
}

void FormatColumns::OnHeaderForegroundChanged(wxColourPickerEvent&) {
  if (pending) {
    pending->columns.font_color = headerForegroundButton->color();
    preview->Refresh();
  }
}

void FormatColumns::OnHeaderBackgroundChanged(wxColourPickerEvent&) {
  if (pending) {
    // The preview's frame takes its colour from this background too, so the redraw changes both.
    pending->columns.background_color = headerBackgroundButton->color();
    preview->Refresh();
  }
}

// Selects the first match after each change of the text, so that Return adds it without a trip to
// the list.
void FormatColumns::OnSearchText(wxCommandEvent&) {
  fillAvailableColumns();
  if (availableModel->rowCount() > 0) {
    availableList->Select(availableModel->GetItem(0));
    availableList->EnsureVisible(availableModel->GetItem(0));
  }
  updateButtons();
}

void FormatColumns::OnSearch(wxCommandEvent&) {
  // Must come before the box is cleared: clearing refills the list and selects its first row, and
  // that tag would then be added instead.
  addPlainColumns();
  // With a text-changed event: the list shows every tag again.
  searchBox->SetValue(wxEmptyString);
}

// Lets the arrow keys move through the available list while the focus stays in the search box.
// Other keys are skipped on to the control, which needs them for typing.
void FormatColumns::OnSearchKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (key != WXK_UP && key != WXK_DOWN) {
    event.Skip();
    return;
  }
  const auto count = static_cast<int>(availableModel->rowCount());
  if (count > 0) {
    // With no row or several rows selected there is no single place to start from, so -1 is used,
    // and either arrow then goes to row 0.
    const int row = availableList->GetSelectedItemsCount() == 1
                        ? static_cast<int>(availableModel->GetRow(availableList->GetSelection()))
                        : -1;
    availableList->UnselectAll();
    // Stops at both ends instead of wrapping: in a list of 5, Down on row 4 gives min(5, 4) = 4,
    // and Up on row 0 stays at 0.
    const int next = key == WXK_UP ? std::max(row - 1, 0) : std::min(row + 1, count - 1);
    const wxDataViewItem item = availableModel->GetItem(static_cast<unsigned>(next));
    availableList->Select(item);
    availableList->EnsureVisible(item);
  }
  updateButtons();
}

void FormatColumns::OnPreviewPaint(wxPaintEvent&) {
  const auto start = std::chrono::steady_clock::now();
  // Must be created even when there is nothing to draw; otherwise the window stays marked as
  // needing a repaint.
  wxPaintDC dc(preview);
  // Counts each paint, including those without a layout, whereas the paint time at the end is only
  // updated by a full one.
  ++previewPaints_;
  if (!pending || pending->layout == nullptr) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    return;
  }
  // Created at the first paint with a layout and kept for later ones.
  if (!renderPack_.platform) {
    renderPack_.platform = create_platform_specifics();
  }
  const double s = GetContentScaleFactor();
  cairo_t* context = previewPainter_.begin(dc);
  if (auto* cairoPlatform = dynamic_cast<render::cairo::CairoPlatformSpecifics*>(renderPack_.platform.get())) {
    // The context belongs to this paint alone, so it is set again each time, before the frame is
    // built.
    cairoPlatform->context = context;
    // The scale factor is relative to 96 dots per inch, so 1.5 gives 144.
    cairoPlatform->dpi = static_cast<std::int32_t>(s * 96.0);
  }
  previewPainter_.clear();
  // The frame is laid out in device-independent pixels, and the draw call below applies the scale.
  const wxSize client = preview->ToDIP(preview->GetClientSize());
  const double w = client.x;
  const double h = client.y;
  int scrollX = 0;
  int scrollY = 0;
  preview->GetViewStart(&scrollX, &scrollY);
  const Color border = format_columns_border_color(pending->columns.background_color);
  render::build_frame(renderPack_, [&](render::RenderPack& pack) {
    // A local that is dropped after the frame: the header may record actions, but the strip acts
    // on none of them.
    render::UIActions actions;
    // No group levels: the captions start at the left edge.
    render::gantt_columns_header(actions, 0, pending->columns, *pending->layout,
                                 render::Pane{"columns_header", {0, 0, w, h}, {static_cast<double>(scrollX), 0}},
                                 pack);
    // Insetting by half a unit centres the one-unit line on whole pixels at scale 1. For a width
    // of 200 the frame runs from 0.5 to 199.5, so both edges stay inside the strip.
    pack.push(render::DrawRectangle{{0.5, 0.5, w - 1.0, h - 1.0}, Pen{border, 1.0, 0, 0}, std::nullopt});
  });
  // Has to happen between begin and end of the painter, whose surface it draws on.
  render::cairo::draw(previewPainter_.surface(), renderPack_, s, 1.0, static_cast<int>(render::cairo::TextMode::direct),
                      imageCache_.get());
  previewPainter_.end();
  render::end_frame(renderPack_);
  lastPreviewPaintTime_ = std::chrono::steady_clock::now() - start;
}

} // namespace tvx::ui::wx
