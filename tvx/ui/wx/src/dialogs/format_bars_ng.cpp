/*
 * Builds the page that edits a layout's bars and keeps the edits in a list model until the caller
 * collects them. synchronize copies the timescaling's bars into a new BarsModel and getBars
 * returns the edited vector; nothing here writes to the layout. Selecting a row loads that bar
 * into the edit controls through updateEditControls. Going the other way, a handler takes a copy
 * of the selected bar, changes one part and stores it back with updateSelectedBar. Before
 * synchronize and after clearPending no bar counts as selected, so the handlers return without
 * effect.
 */
#include "tvx/ui/wx/dialogs/format_bars_ng.hpp"

#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/diagram/bar_drawing.hpp"
#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/dataview/bar_column_renderer.hpp"
#include "tvx/ui/wx/dataview/bars_model.hpp"
#include "tvx/ui/wx/dialogs/advanced_bar_options_dlg.hpp"
#include "tvx/ui/wx/dialogs/format_bars_rules.hpp"
#include "tvx/ui/wx/widgets/drawn_font_face.hpp"
#include "tvx/ui/wx/widgets/expression_entry.hpp"
#include "tvx/ui/wx/widgets/fill_picker.hpp"
#include "tvx/ui/wx/widgets/kept_control_sizes.hpp"
#include "tvx/ui/wx/widgets/error_tip.hpp"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/fontpicker.h>
#include <wx/gbsizer.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>

namespace tvx::ui::wx {

namespace {

// Opaque mid-grey that the fill pickers show when there is no selected bar, or when the selected
// bar lacks the start or finish point the picker belongs to.
const Brush format_bars_absent_fill = SolidBrush{Color{0.5f, 0.5f, 0.5f, 1.0f}};

// The integer division drops the fraction: 1,999,999 nanoseconds are reported as 1 ms.
long long format_bars_elapsed_ms(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count() /
         1'000'000;
}

// The length is passed along with the pointer because a string_view need not end in a null
// character. The order of the labels is kept, and the handlers cast a selected index straight to
// an enum value, so label order and enum order must agree.
template <std::size_t N> wxArrayString format_bars_choices(const std::array<std::string_view, N>& labels) {
  wxArrayString choices;
  for (std::string_view label : labels) {
    choices.push_back(wxString::FromUTF8(label.data(), label.size()));
  }
  return choices;
}

} // namespace

wxIMPLEMENT_CLASS(FormatBarsNg, wxPanel);

// These handlers rely on command events travelling up from the child controls to the panel. Focus
// events do not travel up, so the entries' focus handlers are bound on the entries themselves in
// CreateControls, as are the list's events and the pickers' EVT_FILL_PICKED.
wxBEGIN_EVENT_TABLE(FormatBarsNg, wxPanel)
EVT_BUTTON(FormatBarsNg::createId, FormatBarsNg::OnCreateClick)
EVT_BUTTON(FormatBarsNg::deleteId, FormatBarsNg::OnDeleteClick)
EVT_BUTTON(FormatBarsNg::moveUpId, FormatBarsNg::OnMoveUpClick)
EVT_BUTTON(FormatBarsNg::moveDownId, FormatBarsNg::OnMoveDownClick)
EVT_BUTTON(FormatBarsNg::advancedId, FormatBarsNg::OnAdvancedClick)
EVT_TEXT(FormatBarsNg::nameId, FormatBarsNg::OnNameText)
EVT_CHOICE(FormatBarsNg::filterId, FormatBarsNg::OnFilterSelected)
EVT_SPINCTRL(FormatBarsNg::heightId, FormatBarsNg::OnHeightChanged)
EVT_SPINCTRL(FormatBarsNg::rowId, FormatBarsNg::OnRowChanged)
EVT_TEXT(FormatBarsNg::startEntryId, FormatBarsNg::OnExpressionText)
EVT_TEXT(FormatBarsNg::finishEntryId, FormatBarsNg::OnExpressionText)
EVT_TEXT(FormatBarsNg::labelEntryId, FormatBarsNg::OnExpressionText)
EVT_CHOICE(FormatBarsNg::startEndpointId, FormatBarsNg::OnEndpointSelected)
EVT_CHOICE(FormatBarsNg::finishEndpointId, FormatBarsNg::OnEndpointSelected)
EVT_CHOICE(FormatBarsNg::styleId, FormatBarsNg::OnStyleSelected)
EVT_CHOICE(FormatBarsNg::labelPositionId, FormatBarsNg::OnLabelPositionSelected)
EVT_FONTPICKER_CHANGED(FormatBarsNg::labelFontId, FormatBarsNg::OnLabelFontChanged)
EVT_MENU(FormatBarsNg::resetMenuId, FormatBarsNg::OnResetToDefaults)
wxEND_EVENT_TABLE()

FormatBarsNg::FormatBarsNg(tvx::Project* project, wxWindow* parent, wxWindowID id, const wxPoint& position,
                           const wxSize& size, long style)
    : project_(project) {
  // The tip goes through a replaceable callable so that a caller can put something else in its
  // place. updateEditBarPointExpression tests it before the call, so an empty one just shows no
  // tip.
  errorTip = [](wxWindow& anchor, const wxString& title, const wxString& message) {
    show_error_tip(&anchor, title, message);
  };
  // The window has to exist before CreateControls can make children of it.
  wxPanel::Create(parent, id, position, size, style);
  CreateControls();
  if (GetSizer() != nullptr) {
    GetSizer()->SetSizeHints(this);
  }
  Centre(wxBOTH);
  // The filter names go in first: with no bar selected, updateEditControls picks entry 0 of a
  // filled choice and wxNOT_FOUND for an empty one. No model exists yet, so that call leaves the
  // edit controls disabled.
  populateFilterChoice();
  updateEditControls();
}

FormatBarsNg::~FormatBarsNg() = default;

// Makes the children in an order that matters. The finish row, the body fill picker and the label
// entry all copy sizes or state from the start row, so pointRow must run for the start row before
// the others are made. Freeze at the top is paired with Thaw at the end, so an early return added
// between them would leave the page frozen.
void FormatBarsNg::CreateControls() {
  const auto start = std::chrono::steady_clock::now();
  Freeze();
  auto* column = new wxBoxSizer(wxVERTICAL);
  SetSizer(column);
  const int three = FromDIP(3);
  const wxSize spacer = FromDIP(wxSize(5, 5));

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  column->Add(top, 1, wxEXPAND | wxALL, three);
  barList = new wxDataViewCtrl(this, listId, wxDefaultPosition, FromDIP(wxSize(350, 125)), wxDV_VARIABLE_LINE_HEIGHT);
  top->Add(barList, 1, wxEXPAND | wxALL, three);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  top->Add(buttons, 0, wxALL, three);
  // The buttons, whose texts never change, take the sizes they measured on
  // a page made before (kept_control_sizes.hpp).
  auto fixedButton = [&](int id, const char* text) {
    const std::string name = std::string("format bars button ") + text;
    // wxDefaultSize here means that no size has been kept under this name yet. The button then
    // measures itself and its size is stored for the next page. The text is part of the key, so
    // each button text has its own kept size.
    const wxSize kept = kept_control_size(name, *this);
    auto* button = new wxButton(this, id, text, wxDefaultPosition, kept);
    if (kept == wxDefaultSize) {
      keep_control_size(name, *this, button->GetEffectiveMinSize());
    }
    return button;
  };
  auto addButton = [&](int id, const char* text) { buttons->Add(fixedButton(id, text), 0, wxEXPAND | wxALL, three); };
  addButton(createId, "Create");
  buttons->Add(spacer.x, spacer.y);
  addButton(deleteId, "Delete");
  buttons->Add(spacer.x, spacer.y);
  addButton(moveUpId, "Move Up");
  addButton(moveDownId, "Move Down");

  grid = new wxGridBagSizer(0, 0);
  grid->SetEmptyCellSize(FromDIP(wxSize(10, 20)));
  column->Add(grid, 0, wxEXPAND | wxALL, three);
  auto label = [&](const char* text, int row, int col, int align = wxALIGN_RIGHT, wxSize size = wxDefaultSize) {
    auto* label = new wxStaticText(this, wxID_STATIC, text, wxDefaultPosition, size);
    grid->Add(label, wxGBPosition(row, col), wxGBSpan(1, 1), align | wxALIGN_CENTER_VERTICAL | wxALL, three);
    return label;
  };
  auto place = [&](wxWindow* window, int row, int col, int colSpan = 1) {
    grid->Add(window, wxGBPosition(row, col), wxGBSpan(1, colSpan), wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, three);
  };
  // GTK spins need their best width for the value and both buttons; a
  // spin of a page made before takes the size it measured
  // (kept_control_sizes.hpp).
  auto spin = [&](int id, int maximum, std::string_view name) {
    const wxSize kept = kept_control_size(name, *this);
    // The lowest value is 1 for both spins; the highest is 1000 for the height and 100 for the
    // row.
    auto* control = new wxSpinCtrl(this, id, "1", wxDefaultPosition, kept, wxSP_ARROW_KEYS, 1, maximum, 1);
    if (kept != wxDefaultSize) {
      return control;
    }
    // Only the width is pinned; the -1 leaves the height to the control.
    control->SetMinSize(wxSize(control->GetBestSize().GetWidth(), -1));
    keep_control_size(name, *this, control->GetEffectiveMinSize());
    return control;
  };
  const wxArrayString endpoints = format_bars_choices(format_bars_endpoint_labels());

  nameLabel = label("Name", 0, 0);
  nameText = new wxTextCtrl(this, nameId);
  place(nameText, 0, 1, 3);
  filterLabel = label("Filter", 0, 4);
  filterChoice = new wxChoice(this, filterId);
  place(filterChoice, 0, 5);

  heightLabel = label("Height", 1, 0);
  auto* sizes = new wxBoxSizer(wxHORIZONTAL);
  heightSpin = spin(heightId, 1000, "format bars height");
  sizes->Add(heightSpin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, three);
  rowLabel = new wxStaticText(this, wxID_STATIC, "Row");
  sizes->Add(rowLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, three);
  rowSpin = spin(rowId, 100, "format bars row");
  sizes->Add(rowSpin, 0, wxALIGN_CENTER_VERTICAL, 0);
  grid->Add(sizes, wxGBPosition(1, 1), wxGBSpan(1, 3), wxALIGN_CENTER_VERTICAL | wxALL, three);

  // A control whose items and text never change keeps the size it was
  // measured at as it was made: each later measuring would walk all its
  // items again.
  auto keepMeasured = [](wxWindow* window) { window->SetMinSize(window->GetBestSize()); };
  // Such a choice of a page made before is made at the size it measured.
  auto fixedChoice = [&](int id, std::string_view name, const wxArrayString& items) {
    const wxSize kept = kept_control_size(name, *this);
    auto* choice = new wxChoice(this, id, wxDefaultPosition, kept, items);
    if (kept == wxDefaultSize) {
      keepMeasured(choice);
      keep_control_size(name, *this, choice->GetMinSize());
    }
    return choice;
  };
  // The start row's controls are measured as they are made. The finish
  // row's have the same items and texts: they take the start row's sizes.
  // The entries' lists are never measured: the width is fixed, and the
  // height is that of the entry.
  auto pointRow = [&](int row, const char* text, int entryId, int endpointId, int fillId, wxStaticText*& rowLabel_,
                      ExpressionComboEntry*& entry, wxStaticText*& endpointLabel, wxChoice*& endpoint,
                      FillPicker*& fill) {
    // This must be read before entry is assigned. On the start row entry is a reference to
    // startEntry itself, so after the assignment the test would be false on both rows.
    const bool first = startEntry == nullptr;
    rowLabel_ = label(text, row, 0);
    entry = new ExpressionComboEntry(this, entryId, wxEmptyString,
                                     first ? wxSize(FromDIP(150), -1) : startEntry->GetMinSize(), wxComboBoxNameStr);
    if (first) {
      // The height comes from the entry's own best size, so this can only be done once the entry
      // exists. The finish and label entries then reuse the finished minimum size.
      entry->SetMinSize(wxSize(FromDIP(150), entry->GetBestSize().GetHeight()));
    }
    place(entry, row, 1);
    endpointLabel = label("Endpoint", row, 2, wxALIGN_RIGHT, first ? wxDefaultSize : startEndpointLabel->GetMinSize());
    if (first) {
      keepMeasured(endpointLabel);
    }
    // Both rows share one endpoint list, so the finish choice takes the start choice's measured
    // size and only the start choice goes through the kept sizes.
    endpoint = first ? fixedChoice(endpointId, "format bars endpoint", endpoints)
                     : new wxChoice(this, endpointId, wxDefaultPosition, startEndpointChoice->GetMinSize(), endpoints);
    endpoint->SetSelection(0);
    place(endpoint, row, 3, 2);
    fill = first ? new FillPicker(this, fillId, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "fillpicker")
                 : new FillPicker(this, fillId, *startFillPicker);
    place(fill, row, 5);
  };
  pointRow(2, "Start", startEntryId, startEndpointId, startFillId, startLabel, startEntry, startEndpointLabel,
           startEndpointChoice, startFillPicker);
  pointRow(3, "Finish", finishEntryId, finishEndpointId, finishFillId, finishLabel, finishEntry, finishEndpointLabel,
           finishEndpointChoice, finishFillPicker);

  advancedButton = fixedButton(advancedId, "Advanced...");
  place(advancedButton, 4, 0, 2);
  advancedButton->Hide();
  barStyleLabel = label("Bar", 4, 2);
  barStyleChoice = fixedChoice(styleId, "format bars style", format_bars_choices(format_bars_style_labels()));
  barStyleChoice->SetSelection(1);
  place(barStyleChoice, 4, 3, 2);
  barFillPicker = new FillPicker(this, barFillId, *startFillPicker);
  place(barFillPicker, 4, 5);

  labelLabel = label("Label", 5, 0, wxALIGN_CENTER_HORIZONTAL);
  labelEntry = new ExpressionComboEntry(this, labelEntryId, wxEmptyString, startEntry->GetMinSize(), wxComboBoxNameStr);
  place(labelEntry, 5, 1);
  labelPositionChoice =
      fixedChoice(labelPositionId, "format bars label position", format_bars_choices(format_bars_position_labels()));
  // The enum value serves as the index, so the position labels have to be listed in the order of
  // BarLabelPosition.
  labelPositionChoice->SetSelection(static_cast<int>(BarLabelPosition::MiddleRight));
  place(labelPositionChoice, 5, 2);
  labelFontPicker = new wxFontPickerCtrl(this, labelFontId, *wxNORMAL_FONT, wxDefaultPosition, wxDefaultSize,
                                         wxFNTP_FONTDESC_AS_LABEL | wxFNTP_USEFONT_FOR_LABEL, wxDefaultValidator,
                                         "fontpicker");
  place(labelFontPicker, 5, 4, 2);
  labelFontFaceText = new wxStaticText(this, wxID_STATIC, wxEmptyString);
  grid->Add(labelFontFaceText, wxGBPosition(6, 4), wxGBSpan(1, 2), wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, three);
  // Column 0 holds the row captions and keeps its natural width; columns 1 to 5 share any extra
  // width.
  for (int col = 1; col <= 5; ++col) {
    grid->AddGrowableCol(static_cast<std::size_t>(col));
  }

  // Leaving an entry compiles what was typed, and the true argument asks for red text on an error
  // instead of a tip. Skip lets the native control finish its own focus handling, which it needs
  // to work properly.
  startEntry->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    updateEditBarStartExpression(true);
    event.Skip();
  });
  finishEntry->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    updateEditBarFinishExpression(true);
    event.Skip();
  });
  labelEntry->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    updateEditBarLabelExpression();
    event.Skip();
  });
  // Enter or a pick compiles; the event stops here, so Enter never reaches
  // the dialog's default button.
  for (ExpressionComboEntry* entry : {startEntry, finishEntry, labelEntry}) {
    // One handler serves all three entries, telling them apart by pointer when the event arrives.
    // The false argument marks a deliberate Enter or pick, so an error in a point expression is
    // explained in a tip.
    auto compile = [this, entry](wxCommandEvent&) {
      if (entry == startEntry) {
        updateEditBarStartExpression(false);
      } else if (entry == finishEntry) {
        updateEditBarFinishExpression(false);
      } else {
        updateEditBarLabelExpression();
      }
    };
    entry->Bind(wxEVT_TEXT_ENTER, compile);
    entry->Bind(wxEVT_COMBOBOX, compile);
  }
  TVX_LOG_INFO("Time to create controls in Format Bars: {}ms", format_bars_elapsed_ms(start));
  const auto populating = std::chrono::steady_clock::now();
  // Taken while the entries are still new, before any error can turn one red. It is the colour
  // that later puts an entry back to normal.
  normalTextColour_ = startEntry->GetForegroundColour();
  // Start and finish are compiled as date expressions, so their lists are filled for the date
  // types.
  startEntry->populateSymbols({"date", "date?"});
  finishEntry->populateSymbols({"date", "date?"});
  labelEntry->populateSymbols({});

  // The menu is popped up on the panel, so its command reaches the EVT_MENU entry for resetMenuId
  // and from there resetToDefaults.
  barList->Bind(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, [this](wxDataViewEvent&) {
    wxMenu menu;
    menu.Append(resetMenuId, "Reset to defaults");
    PopupMenu(&menu);
  });
  barList->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, [this](wxDataViewEvent&) { updateEditControls(); });

  // The height is worked out from the selected bar each time a picker asks, not fixed at creation.
  // A bar of height 20 gives items 24 high, and 24 is also used when no bar is selected.
  auto itemHeight = [this] {
    const std::optional<Bar> bar = selectedBar();
    return bar ? bar->height + 4 : 24;
  };
  // Makes the painter for one picker. It draws the selected bar as it would look with the offered
  // fill applied to the start, finish or body, so the user compares real bars and not plain
  // swatches. The group pointer can be kept in the closure because the names passed in are string
  // literals, which live as long as the program.
  auto previewOf = [this](FormatBarsFill kind, const char* group) {
    return [this, kind, group](render::RenderPack& pack, const render::rect_di& rect, const Brush& fill) {
      const std::optional<Bar> bar = selectedBar();
      if (!bar) {
        return;
      }
      // An empty result means there is nothing to preview for this part, and the item stays blank.
      const std::optional<Bar> shown = format_bars_fill_preview(*bar, kind, fill);
      if (!shown) {
        return;
      }
      const FormatBarsPreviewExtent extent = format_bars_preview_extent(shown->height, rect.width);
      pack.beginGroup(group);
      const render::Pane pane{group, {-10000.0, -10000.0, 20000.0, 20000.0}, {0.0, 0.0}};
      render::UIActions actions;
      render::BarState state;
      state.suppressLabels = true;
      // The extent is relative to the item, so it is shifted by rect.x: with rect.x at 5 and a
      // left extent of 10 the bar starts at 15. Labels are suppressed in the state, leaving only
      // the bar's shape and fill.
      render::draw_bar(*shown,
                       render::BarPlacement{rect.x + extent.left, rect.x + extent.right, rect.y, rect.y + rect.height},
                       state, {}, {}, render::DrawnLabelList::shared_empty(), pane, actions, pack);
      pack.endGroup(group);
    };
  };
  startFillPicker->setItemHeight(itemHeight);
  startFillPicker->setItemPainter(previewOf(FormatBarsFill::Start, "bar_start_fill"));
  finishFillPicker->setItemHeight(itemHeight);
  finishFillPicker->setItemPainter(previewOf(FormatBarsFill::Finish, "bar_finish_fill"));
  barFillPicker->setItemHeight(itemHeight);
  barFillPicker->setItemPainter(previewOf(FormatBarsFill::Body, "bar_bar_fill"));
  for (FillPicker* picker : {startFillPicker, finishFillPicker, barFillPicker}) {
    picker->Bind(EVT_FILL_PICKED, &FormatBarsNg::OnFillPicked, this);
  }
  // Laid out as the page is fitted.
  showLabelFont(format_bars_label_font(), false);
  Thaw();
  TVX_LOG_INFO("Time to populate controls in Format Bars: {}ms", format_bars_elapsed_ms(populating));
}

// Starts a fresh editing session for the layout. It may be called again: the columns are cleared
// first because they are all appended anew below, and without that each call would add a second
// set. The previous model, with any edits still in it, is replaced. A layout without a timescaling
// gives an empty list.
void FormatBarsNg::synchronize(tvx::Layout& layout) {
  barList->ClearColumns();
  const Timescaling* timescaling = get_timescaling(layout);
  auto* model = new BarsModel(timescaling != nullptr ? timescaling->bars() : std::vector<Bar>{});
  // The layout's address is kept for resetToDefaults, so the layout must outlive this session or
  // clearPending must be called before it goes away.
  pending_ = Pending{&layout, model};
  barList->AssociateModel(model);
  // The list holds the model from here on.
  model->DecRef();

  auto* shown = new wxDataViewToggleRenderer("bool", wxDATAVIEW_CELL_ACTIVATABLE, wxALIGN_CENTER);
  barList->AppendColumn(new wxDataViewColumn("Shown", shown, BarsModel::shownColumn, wxCOL_WIDTH_AUTOSIZE,
                                             wxALIGN_CENTER, wxDATAVIEW_COL_RESIZABLE));
  barList->AppendColumn(new wxDataViewColumn("Bar", new BarColumnRenderer(), BarsModel::previewColumn, FromDIP(100),
                                             wxALIGN_LEFT, wxDATAVIEW_COL_RESIZABLE));
  auto text = [&](const char* title, unsigned column) {
    barList->AppendTextColumn(title, column, wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE, wxALIGN_NOT,
                              wxDATAVIEW_COL_RESIZABLE);
  };
  text("Name", BarsModel::nameColumn);
  text("Filter", BarsModel::filterColumn);
  text("Start", BarsModel::startColumn);
  text("Finish", BarsModel::finishColumn);
  // Has to come last, as it measures the columns just added and the rows of the model set above.
  fitListToColumns();
}

void FormatBarsNg::fitListToColumns() {
  // The autosized columns take the width of their widest text, header or
  // cell: the list asks for the sum, so that the last column is not cut.
  const int headerPadding = FromDIP(24);
  const int cellPadding = FromDIP(16);
  wxDataViewItemArray items;
  if (pending_) {
    // The invalid item stands for the invisible root, so this collects the top-level rows.
    pending_->model->GetChildren(wxDataViewItem(nullptr), items);
  }
  int needed = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, barList) + FromDIP(4);
  for (unsigned i = 0; i < barList->GetColumnCount(); ++i) {
    const wxDataViewColumn* column = barList->GetColumn(i);
    // The preview is drawn, not written, so there is no text to measure; it counts with the same
    // width its column was given in synchronize.
    if (column->GetModelColumn() == BarsModel::previewColumn) {
      needed += FromDIP(100);
      continue;
    }
    // Takes the wider of header and cells, each with its own padding. At a scale of 100%, a title
    // of 40 pixels gives 64 and a cell text of 60 gives 76, so the column counts as 76. The Shown
    // column holds a check box, so only its title is measured.
    int widest = barList->GetTextExtent(column->GetTitle()).x + headerPadding;
    if (column->GetModelColumn() != BarsModel::shownColumn) {
      for (const wxDataViewItem& item : items) {
        wxVariant value;
        pending_->model->GetValue(value, item, column->GetModelColumn());
        widest = std::max(widest, barList->GetTextExtent(value.GetString()).x + cellPadding);
      }
    }
    needed += widest;
  }
  // The list never asks for less than the 350 by 125 it was created with, scaled for the display.
  barList->SetMinSize(wxSize(std::max(FromDIP(350), needed), FromDIP(125)));
}

// Gives an empty vector both when the list has no bars and when there is no session, so a caller
// that must tell these apart has to know whether synchronize was called.
std::vector<Bar> FormatBarsNg::getBars() const {
  return pending_ ? pending_->model->barVector() : std::vector<Bar>{};
}

// Ends the session by dropping the layout and model held here. The list control itself is not
// touched and goes on showing its rows, but selectedBar then finds nothing and edits have no
// effect.
void FormatBarsNg::clearPending() { pending_.reset(); }

// Adds the names in the order of the project's filters. OnFilterSelected and updateEditControls
// use the position in the choice as an index into that same vector, so sorting or skipping entries
// here would assign the wrong filter.
void FormatBarsNg::populateFilterChoice() {
  filterChoice->Clear();
  if (project_ == nullptr) {
    return;
  }
  for (const auto& filter : project_->filters()) {
    filterChoice->Append(wxString::FromUTF8(filter->getName()));
  }
}

// Returns a copy, so changing the result does nothing to the model until it is passed to
// updateSelectedBar.
std::optional<Bar> FormatBarsNg::selectedBar() const {
  if (!pending_) {
    return std::nullopt;
  }
  const wxDataViewItem item = barList->GetSelection();
  const Bar* bar = item.IsOk() ? pending_->model->barOf(item) : nullptr;
  return bar != nullptr ? std::optional<Bar>(*bar) : std::nullopt;
}

// Replaces the whole bar in the selected row. The bar passed in must therefore come from
// selectedBar with the selection unchanged since, or another row would be overwritten.
void FormatBarsNg::updateSelectedBar(const Bar& bar) {
  if (!pending_) {
    return;
  }
  const wxDataViewItem item = barList->GetSelection();
  if (item.IsOk()) {
    pending_->model->updateBar(item, bar);
  }
}

// The body spans from the start to the finish, so its controls are usable only when the bar has
// both points. The fill also needs a style other than None, as there would be nothing to fill.
void FormatBarsNg::enableBodyControls(const Bar& bar) {
  const bool bothPoints = bar.start && bar.finish;
  barStyleLabel->Enable(bothPoints);
  barStyleChoice->Enable(bothPoints);
  barFillPicker->Enable(bothPoints && bar.style != BarStyle::None);
}

// Loads the selected bar into the controls, or blanks and disables them when there is none.
// Everything is first enabled or disabled as a whole, and the steps after that only switch off
// what this bar lacks, so the order must stay. Text is set with ChangeValue, which sends no text
// event; SetValue on the text controls would run the edit handlers during loading.
void FormatBarsNg::updateEditControls() {
  const std::optional<Bar> bar = selectedBar();
  std::initializer_list<wxWindow*> editControls{
      nameLabel,           nameText,         filterLabel,       filterChoice,         heightLabel,
      heightSpin,          rowLabel,         rowSpin,           startLabel,           startEntry,
      startEndpointLabel,  startEndpointChoice, startFillPicker, finishLabel,        finishEntry,
      finishEndpointLabel, finishEndpointChoice, finishFillPicker, barStyleLabel,     barStyleChoice,
      barFillPicker,       labelLabel,       labelEntry,        labelPositionChoice,  labelFontPicker,
      advancedButton};
  for (wxWindow* window : editControls) {
    window->Enable(bar.has_value());
  }
  // Clears red left over from an expression that failed for the bar shown before.
  for (ExpressionComboEntry* entry : {startEntry, finishEntry, labelEntry}) {
    entry->SetForegroundColour(normalTextColour_);
  }
  if (!bar) {
    nameText->ChangeValue(wxEmptyString);
    filterChoice->SetSelection(filterChoice->IsEmpty() ? wxNOT_FOUND : 0);
    heightSpin->SetValue(1);
    rowSpin->SetValue(1);
    startEntry->ChangeValue(wxEmptyString);
    finishEntry->ChangeValue(wxEmptyString);
    for (wxChoice* choice : {startEndpointChoice, finishEndpointChoice, barStyleChoice}) {
      choice->SetSelection(0);
    }
    for (FillPicker* picker : {startFillPicker, finishFillPicker, barFillPicker}) {
      picker->setFill(format_bars_absent_fill);
    }
    return;
  }
  nameText->ChangeValue(wxString::FromUTF8(bar->name));
  int filterIndex = wxNOT_FOUND;
  if (project_ != nullptr) {
    const auto& filters = project_->filters();
    for (std::size_t i = 0; i < filters.size(); ++i) {
      // Filters are matched by address, not by name. A filter that is not in the project leaves
      // the choice without a selection.
      if (filters[i].get() == bar->filter) {
        filterIndex = static_cast<int>(i);
      }
    }
  }
  filterChoice->SetSelection(filterIndex);
  heightSpin->SetValue(bar->height);
  rowSpin->SetValue(bar->row);

  auto loadPoint = [&](const std::optional<BarPoint>& point, ExpressionComboEntry* entry, wxStaticText* endpointLabel,
                       wxChoice* endpoint, FillPicker* fill) {
    if (point) {
      entry->ChangeValue(wxString::FromUTF8(point->expression.source()));
      const auto style = static_cast<int>(point->endpoint_style);
      // A stored style outside the list shows as no selection, since SetSelection must be given a
      // valid index or wxNOT_FOUND.
      endpoint->SetSelection(style >= 0 && style < static_cast<int>(endpoint->GetCount()) ? style : wxNOT_FOUND);
      fill->setFill(point->brush);
    } else {
      entry->ChangeValue(wxEmptyString);
      // The entry itself stays enabled: typing an expression there is how a missing point is
      // added.
      endpointLabel->Disable();
      endpoint->Disable();
      fill->Disable();
      endpoint->SetSelection(0);
      fill->setFill(format_bars_absent_fill);
    }
  };
  loadPoint(bar->start, startEntry, startEndpointLabel, startEndpointChoice, startFillPicker);
  loadPoint(bar->finish, finishEntry, finishEndpointLabel, finishEndpointChoice, finishFillPicker);

  if (bar->start && bar->finish) {
    const auto style = static_cast<int>(bar->style);
    // The choice covers styles 0 to 2; a stored value of 3 would show as no selection.
    barStyleChoice->SetSelection(style >= 0 && style <= 2 ? style : wxNOT_FOUND);
  } else {
    // The stored style stays; the choice only shows there is no body.
    barStyleChoice->SetSelection(0);
  }
  enableBodyControls(*bar);
  // The brush is loaded even while the picker is disabled, so the right fill is there once both
  // points exist.
  barFillPicker->setFill(bar->brush);

  if (bar->labels.empty()) {
    labelEntry->ChangeValue(wxEmptyString);
    labelPositionChoice->Disable();
    labelPositionChoice->SetSelection(static_cast<int>(BarLabelPosition::MiddleRight));
    labelFontPicker->Disable();
    showLabelFont(format_bars_label_font());
    labelFontPicker->SetSelectedColour(normalTextColour_);
  } else {
    // Only the first label can be edited here; further labels of the bar are left as they are.
    const BarLabel& first = bar->labels.front();
    labelEntry->ChangeValue(wxString::FromUTF8(first.expression.source()));
    const auto position = static_cast<int>(first.position);
    // There are 15 positions, 0 to 14; a stored value of 15 would show as no selection.
    labelPositionChoice->SetSelection(position >= 0 && position < 15 ? position : wxNOT_FOUND);
    showLabelFont(first.font);
    labelFontPicker->SetSelectedColour(to_wxColour(first.color));
  }
}

void FormatBarsNg::updateEditBarStartExpression(bool focusLost) { updateEditBarPointExpression(true, focusLost); }
void FormatBarsNg::updateEditBarFinishExpression(bool focusLost) { updateEditBarPointExpression(false, focusLost); }

// Applies the text of the start or finish entry to the bar. Empty text removes the point, valid
// text replaces its expression or creates the point, and text that does not compile leaves the
// model as it was, so the last good expression survives an error. The point is a reference into
// the local copy, so a change counts only once updateSelectedBar has stored the copy.
void FormatBarsNg::updateEditBarPointExpression(bool start, bool focusLost) {
  std::optional<Bar> bar = selectedBar();
  if (!bar) {
    return;
  }
  ExpressionComboEntry* entry = start ? startEntry : finishEntry;
  wxStaticText* endpointLabel = start ? startEndpointLabel : finishEndpointLabel;
  wxChoice* endpoint = start ? startEndpointChoice : finishEndpointChoice;
  FillPicker* fill = start ? startFillPicker : finishFillPicker;
  std::optional<BarPoint>& point = start ? bar->start : bar->finish;
  const std::string text = entry->GetValue().utf8_string();
  if (text.empty()) {
    if (point) {
      point.reset();
      // The model must be updated first, because updateEditControls reads the bar back from it and
      // would otherwise show the removed point again.
      updateSelectedBar(*bar);
      updateEditControls();
    }
    return;
  }
  auto compiled = format_bars_date_expression(text);
  if (auto* message = std::get_if<std::string>(&compiled)) {
    // When the user moves on, the text only turns red, so no tip pops up while they work
    // elsewhere. After Enter or a pick the message itself is shown beside the entry.
    if (focusLost) {
      entry->SetForegroundColour(*wxRED);
      entry->Refresh();
    } else if (errorTip) {
      errorTip(*entry, "Expression error", wxString::FromUTF8(*message));
    }
    endpointLabel->Disable();
    endpoint->Disable();
    fill->Disable();
    return;
  }
  auto& expression = std::get<ActivityExpression>(compiled);
  // An existing point keeps its endpoint style and brush and gets only the new expression; a new
  // one starts from the defaults of format_bars_new_point.
  if (point) {
    point->expression = std::move(expression);
  } else {
    point = format_bars_new_point(std::move(expression));
  }
  updateSelectedBar(*bar);
  entry->SetForegroundColour(normalTextColour_);
  entry->Refresh();
  endpointLabel->Enable();
  endpoint->Enable();
  fill->Enable();
  // When the second point has just been added the choice still shows 0, set while the body was
  // missing. A bar with only a start and a stored style of 2 goes back to showing 2 as soon as a
  // valid finish is entered.
  if (bar->start && bar->finish) {
    const auto style = static_cast<int>(bar->style);
    barStyleChoice->SetSelection(style >= 0 && style <= 2 ? style : wxNOT_FOUND);
  }
  enableBodyControls(*bar);
}

// Works on the bar's first label in the way updateEditBarPointExpression works on a point, but a
// failed expression turns red in each case and no tip is shown. The stored label is then left
// unchanged.
void FormatBarsNg::updateEditBarLabelExpression() {
  std::optional<Bar> bar = selectedBar();
  if (!bar) {
    return;
  }
  const std::string text = labelEntry->GetValue().utf8_string();
  if (text.empty() && !bar->labels.empty()) {
    // Only the first label is removed; if the bar has more, the next one becomes the first.
    bar->labels.erase(bar->labels.begin());
    updateSelectedBar(*bar);
    labelEntry->SetForegroundColour(normalTextColour_);
    labelEntry->Refresh();
    labelPositionChoice->Disable();
    labelFontPicker->Disable();
    return;
  }
  auto compiled = format_bars_label_expression(text);
  if (std::holds_alternative<std::string>(compiled)) {
    labelEntry->SetForegroundColour(*wxRED);
    labelEntry->Refresh();
    labelPositionChoice->Disable();
    labelFontPicker->Disable();
    return;
  }
  auto& expression = std::get<ActivityExpression>(compiled);
  // A bar without labels gets a new one with default settings, while an existing label keeps its
  // position, font and colour.
  if (bar->labels.empty()) {
    bar->labels.push_back(format_bars_new_label(std::move(expression)));
  } else {
    bar->labels.front().expression = std::move(expression);
  }
  updateSelectedBar(*bar);
  labelEntry->SetForegroundColour(normalTextColour_);
  labelEntry->Refresh();
  labelPositionChoice->Enable();
  labelFontPicker->Enable();
}

// An item that is not OK clears the selection, which is how an emptied list is passed on. The
// callers run updateEditControls afterwards to bring the controls in line.
void FormatBarsNg::selectItem(const wxDataViewItem& item) {
  if (item.IsOk()) {
    barList->EnsureVisible(item);
    barList->Select(item);
  } else {
    barList->UnselectAll();
  }
}

void FormatBarsNg::OnCreateClick(wxCommandEvent&) {
  if (!pending_) {
    return;
  }
  const Filter* filter = project_ != nullptr ? format_bars_new_filter(*project_) : nullptr;
  if (filter == nullptr) {
    // A bar must draw some filter's activities.
    TVX_LOG_ERROR("Cannot create a bar: the project has no filter");
    return;
  }
  // The name is made from the bars already in the model, so it is chosen before the new bar is
  // added.
  Bar bar = format_bars_new_bar(format_bars_new_name(pending_->model->bars()), filter);
  const wxDataViewItem selected = barList->GetSelection();
  // The new bar goes in front of the selected one, or to the end when nothing is selected.
  const wxDataViewItem added = selected.IsOk() ? pending_->model->insertBarBefore(selected, std::move(bar))
                                               : pending_->model->addBar(std::move(bar));
  selectItem(added);
  updateEditControls();
  // This follows updateEditControls because the name box may have been disabled until then and has
  // only now received the new name. With the whole text selected, typing replaces the suggested
  // name at once.
  nameText->SetFocus();
  nameText->SelectAll();
}

void FormatBarsNg::OnDeleteClick(wxCommandEvent&) {
  const wxDataViewItem selected = pending_ ? barList->GetSelection() : wxDataViewItem();
  if (!selected.IsOk()) {
    return;
  }
  // The model names the row to select next. With no such row the selection is cleared, and
  // updateEditControls then blanks the controls.
  const std::optional<wxDataViewItem> next = pending_->model->removeBar(selected);
  selectItem(next ? *next : wxDataViewItem());
  updateEditControls();
}

void FormatBarsNg::OnMoveUpClick(wxCommandEvent&) {
  const wxDataViewItem selected = pending_ ? barList->GetSelection() : wxDataViewItem();
  if (selected.IsOk()) {
    // The selection is set again from the item the model returns, so it follows the bar and
    // repeated clicks keep moving the same one.
    selectItem(pending_->model->moveBarUp(selected));
    updateEditControls();
  }
}

void FormatBarsNg::OnMoveDownClick(wxCommandEvent&) {
  const wxDataViewItem selected = pending_ ? barList->GetSelection() : wxDataViewItem();
  if (selected.IsOk()) {
    selectItem(pending_->model->moveBarDown(selected));
    updateEditControls();
  }
}

// Runs for each change the user types, so the list follows the name without waiting for Enter.
void FormatBarsNg::OnNameText(wxCommandEvent& event) {
  if (std::optional<Bar> bar = selectedBar()) {
    bar->name = event.GetString().utf8_string();
    updateSelectedBar(*bar);
  }
}

void FormatBarsNg::OnFilterSelected(wxCommandEvent& event) {
  std::optional<Bar> bar = selectedBar();
  const int index = event.GetSelection();
  // The index is checked against the project's current filters, which may have changed since the
  // choice was filled. An index of -1, for no selection, is refused as well.
  if (bar && project_ != nullptr && index >= 0 && static_cast<std::size_t>(index) < project_->filters().size()) {
    bar->filter = project_->filters()[static_cast<std::size_t>(index)].get();
    updateSelectedBar(*bar);
  }
}

void FormatBarsNg::OnHeightChanged(wxSpinEvent& event) {
  if (std::optional<Bar> bar = selectedBar()) {
    bar->height = event.GetPosition();
    updateSelectedBar(*bar);
    // The height affects drawings as well as data: the list's preview column and the picker items
    // are both drawn from it, so they are repainted by hand.
    barList->Refresh();
    for (FillPicker* picker : {startFillPicker, finishFillPicker, barFillPicker}) {
      picker->Refresh();
    }
  }
}

void FormatBarsNg::OnRowChanged(wxSpinEvent& event) {
  if (std::optional<Bar> bar = selectedBar()) {
    bar->row = event.GetPosition();
    updateSelectedBar(*bar);
  }
}

// Typing takes the error colour away and compiles nothing; the new text is judged on Enter, a pick
// or loss of focus. Skip passes the event on to other handlers.
void FormatBarsNg::OnExpressionText(wxCommandEvent& event) {
  if (auto* entry = dynamic_cast<wxWindow*>(event.GetEventObject())) {
    entry->SetForegroundColour(normalTextColour_);
    entry->Refresh();
  }
  event.Skip();
}

void FormatBarsNg::OnEndpointSelected(wxCommandEvent& event) {
  std::optional<Bar> bar = selectedBar();
  if (!bar) {
    return;
  }
  // Both endpoint choices share this handler, and the id decides which point is changed.
  const bool start = event.GetId() == startEndpointId;
  std::optional<BarPoint>& point = start ? bar->start : bar->finish;
  FillPicker* picker = start ? startFillPicker : finishFillPicker;
  const int selection = event.GetSelection();
  if (point && selection >= 0) {
    point->endpoint_style = static_cast<EndpointStyle>(selection);
    point->brush = picker->fill();
    updateSelectedBar(*bar);
    // The picker's previews show the endpoint's shape, so they need a repaint when the style
    // changes.
    picker->Refresh();
  }
}

void FormatBarsNg::OnStyleSelected(wxCommandEvent& event) {
  std::optional<Bar> bar = selectedBar();
  const int selection = event.GetSelection();
  if (!bar || selection < 0) {
    return;
  }
  bar->style = static_cast<BarStyle>(selection);
  updateSelectedBar(*bar);
  // Follows the same rule as enableBodyControls: choosing None switches the fill off, and choosing
  // another style brings it back if both points exist.
  barFillPicker->Enable(bar->style != BarStyle::None && bar->start && bar->finish);
  barFillPicker->setFill(bar->brush);
  barFillPicker->Refresh();
}

void FormatBarsNg::OnFillPicked(FillPickEvent& event) {
  std::optional<Bar> bar = selectedBar();
  if (!bar) {
    return;
  }
  // The id tells which of the three pickers sent the event. A start or finish fill is dropped when
  // the bar has no such point, and an unknown id returns before anything is stored.
  switch (event.GetId()) {
  case startFillId:
    if (!bar->start) {
      return;
    }
    bar->start->brush = event.fill;
    break;
  case finishFillId:
    if (!bar->finish) {
      return;
    }
    bar->finish->brush = event.fill;
    break;
  case barFillId:
    bar->brush = event.fill;
    break;
  default:
    return;
  }
  updateSelectedBar(*bar);
}

void FormatBarsNg::OnLabelPositionSelected(wxCommandEvent& event) {
  std::optional<Bar> bar = selectedBar();
  if (bar && !bar->labels.empty() && event.GetSelection() >= 0) {
    bar->labels.front().position = static_cast<BarLabelPosition>(event.GetSelection());
    updateSelectedBar(*bar);
  }
}

void FormatBarsNg::OnLabelFontChanged(wxFontPickerEvent& event) {
  std::optional<Bar> bar = selectedBar();
  if (bar && !bar->labels.empty()) {
    bar->labels.front().font = to_font(event.GetFont());
    // GTK's font dialog has no colour: the colour set on the picker comes
    // back unchanged.
    bar->labels.front().color = to_color(labelFontPicker->GetSelectedColour());
    updateSelectedBar(*bar);
    // Shown again from the stored font, not the picked one, so the page displays what the
    // conversion by to_font really kept.
    showLabelFont(bar->labels.front().font);
  }
}

// The picker and, under it, the stored face with the font drawn for it.
void FormatBarsNg::showLabelFont(const Font& font, bool layout) {
  labelFontPicker->SetSelectedFont(to_wxFont(font));
  labelFontFaceText->SetLabel(drawn_font_face_text(font));
  // The face text can change in length, so the page is laid out again. CreateControls passes false
  // because the sizer is fitted right after it.
  if (layout) {
    Layout();
  }
}

void FormatBarsNg::OnAdvancedClick(wxCommandEvent&) {
  AdvancedBarOptionsDlg dialog(this);
  dialog.ShowModal();
}

void FormatBarsNg::OnResetToDefaults(wxCommandEvent&) { resetToDefaults(); }

// Replaces every bar in the model, so edits made in this session are lost, while the layout stays
// untouched. The filter choice is filled again first, in case the project's filters have changed.
// If no defaults can be made the current bars stay.
void FormatBarsNg::resetToDefaults() {
  if (!pending_ || pending_->layout == nullptr || project_ == nullptr) {
    return;
  }
  populateFilterChoice();
  if (std::optional<std::vector<Bar>> bars = format_bars_defaults(*project_, *pending_->layout)) {
    pending_->model->setBars(std::move(*bars));
  }
}

} // namespace tvx::ui::wx
