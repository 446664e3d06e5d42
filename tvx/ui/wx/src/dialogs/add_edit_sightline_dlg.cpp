/*
 * Runs a dialog that creates or edits one sightline of three kinds: recurring, single dated, or a
 * net between a start and a finish date. A SightlineEditorValues carries the data both ways:
 * showValues() writes it into the controls and values() reads it back, with loaded_ kept as the
 * baseline for what the controls cannot show. Radio buttons pick the kind and enable its panel,
 * while a toggle on each date row swaps a date picker for an expression entry. Pressing OK builds
 * a SightlineKind from the controls, and a failed build keeps the dialog open.
 * run_add_edit_sightline() wraps the whole exchange for callers.
 */
#include "tvx/ui/wx/dialogs/add_edit_sightline_dlg.hpp"

#include "tvx/core/expression/stored_expression.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/ui/wx/dialogs/ok_cancel_buttons.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"
#include "tvx/ui/wx/widgets/expression_entry.hpp"
#include "tvx/ui/wx/widgets/fill_picker.hpp"
#include "tvx/ui/wx/widgets/error_tip.hpp"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <random>

namespace tvx::ui::wx {

namespace {

// N is deduced from the label array, so tables of different lengths share this helper. A label's
// place in the array becomes its choice index, so reordering a table changes what a stored
// position means.
template <std::size_t N>
wxChoice* sightline_choice(wxWindow* parent, int id, const std::array<std::string_view, N>& labels, int selected) {
  auto* choice = new wxChoice(parent, id);
  for (const std::string_view label : labels) {
    // The length is passed along because a string_view need not end in a null character.
    choice->Append(wxString::FromUTF8(label.data(), label.size()));
  }
  choice->SetSelection(selected);
  return choice;
}

// A choice position, or the loaded value where the choice shows none.
int sightline_choice_value(const wxChoice* choice, int loaded) {
  const int selection = choice->GetSelection();
  return selection == wxNOT_FOUND ? loaded : selection;
}

// Counterpart of sightline_choice_value(): a position outside the list clears the choice. With 4
// entries, 0 to 3 are selected, while 4 or -1 shows nothing and is later read back as the loaded
// value, so it survives unless the user picks something.
void sightline_select(wxChoice* choice, int position) {
  choice->SetSelection(position >= 0 && position < static_cast<int>(choice->GetCount()) ? position : wxNOT_FOUND);
}

wxDateTime sightline_picker_date(boost::gregorian::date day) {
  // wxDateTime counts months from 0 and Boost counts them from 1, so March goes from 3 to 2 here;
  // sightline_picked_day() adds the 1 back.
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day.day()),
                    static_cast<wxDateTime::Month>(static_cast<int>(day.month()) - 1), static_cast<int>(day.year()));
}

boost::gregorian::date sightline_picked_day(const wxDatePickerCtrl* picker) {
  const wxDateTime value = picker->GetValue();
  // An invalid picker value reads as today, because the Boost constructor throws on parts that are
  // out of range.
  if (!value.IsValid()) {
    return local_today();
  }
  return boost::gregorian::date(static_cast<unsigned short>(value.GetYear()),
                                static_cast<unsigned short>(value.GetMonth() + 1),
                                static_cast<unsigned short>(value.GetDay()));
}

// Adapts show_error_tip(), which takes a pointer, to the reference that errorTip is called with.
// Both constructors install it as the starting errorTip.
void show_sightline_error_tip(wxWindow& anchor, const wxString& title, const wxString& message) {
  show_error_tip(&anchor, title, message);
}

} // namespace

// First half of a two-step creation: no controls are made until Create() is called, so the other
// methods must wait for it.
AddEditSightlineDlg::AddEditSightlineDlg() : errorTip(show_sightline_error_tip) {}

// An empty kind means create, a filled one means edit. kind_ has to be set before Create() runs,
// because the loaded values, the title and the OK label depend on it.
AddEditSightlineDlg::AddEditSightlineDlg(std::optional<SightlineKind> kind, wxWindow* parent, wxWindowID id,
                                         const wxString& caption, const wxPoint& position, const wxSize& size,
                                         long style)
    : errorTip(show_sightline_error_tip), kind_(std::move(kind)) {
  Create(parent, id, caption, position, size, style);
}

AddEditSightlineDlg::~AddEditSightlineDlg() = default;

bool AddEditSightlineDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                                 const wxSize& size, long style) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, caption, position, size, style, "dialog");
  // Installs the sizer and the OK button that the following lines look up, so it must come first.
  CreateControls();
  GetSizer()->SetSizeHints(this);
  GetSizer()->Fit(this);
  Centre(wxBOTH);
  auto* ok = dynamic_cast<wxButton*>(FindWindow(wxID_OK));
  SetTitle(kind_ ? "Edit Sightline" : "Create Sightline");
  // The button is made by a shared helper and looked up by id; if none of the right type is found,
  // the label is left alone.
  if (ok != nullptr) {
    ok->SetLabel(kind_ ? "Edit" : "Create");
  }
  // Command events climb from a control through its parents, so binding on the dialog by id also
  // catches the toggles nested inside singlePanel and netPanel.
  Bind(wxEVT_RADIOBUTTON, &AddEditSightlineDlg::OnRecurringSelected, this, recurringRadioId);
  Bind(wxEVT_RADIOBUTTON, &AddEditSightlineDlg::OnSightlineSelected, this, singleRadioId);
  Bind(wxEVT_TOGGLEBUTTON, &AddEditSightlineDlg::OnDateToggle, this, dateToggleId);
  Bind(wxEVT_RADIOBUTTON, &AddEditSightlineDlg::OnNetSelected, this, netRadioId);
  Bind(wxEVT_TOGGLEBUTTON, &AddEditSightlineDlg::OnStartDateToggle, this, startToggleId);
  Bind(wxEVT_TOGGLEBUTTON, &AddEditSightlineDlg::OnFinishDateToggle, this, finishToggleId);
  Bind(wxEVT_BUTTON, &AddEditSightlineDlg::OnOkClick, this, wxID_OK);
  return true;
}

// Defines lambdas for the control groups that recur, then builds three sections, each a radio
// button above its panel. Values are loaded last, since showValues() writes to controls in all
// three sections.
void AddEditSightlineDlg::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
  const wxSize spacer = ConvertDialogToPixels(wxSize(5, 5));

  auto makeLine = [&](wxWindow* parent, int colorId, int styleId, int widthId) {
    LineControls controls;
    // The grey colour, like the style and width below, is a placeholder that showValues()
    // overwrites at the end.
    controls.color = new ColorButton(parent, colorId, Color{0.5f, 0.5f, 0.5f, 1.0f}, wxDefaultPosition,
                                     wxSize(parent->ConvertDialogToPixels(wxSize(13, -1)).x, -1), 0,
                                     wxDefaultValidator, "color_button");
    controls.style = sightline_choice(parent, styleId, sightline_style_labels(), 1);
    controls.width = new wxSpinCtrl(parent, widthId, "4", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 100, 4);
    // GTK's spin button needs more than the 35 dialog units asked for.
    controls.width->SetMinSize(
        wxSize(std::max(parent->ConvertDialogToPixels(wxSize(35, -1)).x, controls.width->GetBestSize().x), -1));
    return controls;
  };
  auto addLine = [&](wxSizer* row, const LineControls& controls) {
    row->Add(controls.color, 0, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM, border);
    row->Add(controls.style, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, border);
    row->Add(controls.width, 0, wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM, border);
  };
  auto makeDateRow = [&](wxWindow* parent, int entryId, int pickerId, int toggleId) {
    DateRowControls row;
    // Entry and picker sit side by side in the same row and setRowMode() keeps one of them
    // visible. Hiding the entry at once gives the row a consistent start.
    row.entry = new ExpressionComboEntry(parent, entryId);
    row.entry->Hide();
    row.picker = new wxDatePickerCtrl(parent, pickerId, sightline_picker_date(local_today()), wxDefaultPosition,
                                      wxDefaultSize, wxDP_DROPDOWN, wxDefaultValidator, "datectrl");
    row.toggle = new ExpressionToggle(parent, toggleId);
    return row;
  };
  auto rowLabel = [&](wxWindow* parent, wxGridBagSizer* grid, const char* text, int row, int flags) {
    grid->Add(new wxStaticText(parent, wxID_STATIC, text), wxGBPosition(row, 0), wxDefaultSpan,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | flags, border);
  };
  // Date, line and label rows of one dated line, from the given grid row.
  auto addDatedLine = [&](wxWindow* parent, wxGridBagSizer* grid, int first, const char* dateText,
                          const DateRowControls& date, const LineControls& lineControls,
                          const LabelControls& labelControls) {
    // Takes three grid rows counted from first: with first = 6 the date is on row 6, the line on 7
    // and the label on 8.
    rowLabel(parent, grid, dateText, first, wxLEFT | wxTOP | wxBOTTOM);
    auto* dateBox = new wxBoxSizer(wxHORIZONTAL);
    dateBox->Add(date.entry, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border);
    dateBox->Add(date.picker, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border);
    dateBox->Add(date.toggle, 0, wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM, 7);
    grid->Add(dateBox, wxGBPosition(first, 1), wxGBSpan(1, 2), wxEXPAND, 0);
    rowLabel(parent, grid, "Line", first + 1, wxLEFT | wxTOP | wxBOTTOM);
    auto* lineBox = new wxBoxSizer(wxHORIZONTAL);
    addLine(lineBox, lineControls);
    grid->Add(lineBox, wxGBPosition(first + 1, 1), wxGBSpan(1, 2), wxEXPAND, 0);
    rowLabel(parent, grid, "Label", first + 2, wxLEFT | wxTOP | wxBOTTOM);
    grid->Add(labelControls.text, wxGBPosition(first + 2, 1), wxDefaultSpan, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM,
              border);
    grid->Add(labelControls.side, wxGBPosition(first + 2, 2), wxDefaultSpan,
              wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, border);
  };
  auto makeLabel = [&](wxWindow* parent, int textId, int sideId) {
    return LabelControls{new wxTextCtrl(parent, textId), sightline_choice(parent, sideId, sightline_side_labels(), 0)};
  };
  auto separator = [&](int flags) {
    top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | flags, border);
  };

  // The recurring line.
  recurringRadio = new wxRadioButton(this, recurringRadioId, "Recurring Sightline", wxDefaultPosition, wxDefaultSize,
                                     wxRB_GROUP);
  // The three kind buttons are children of the dialog, not of the panels, so a disabled panel
  // never blocks the button that would enable it again.
  recurringRadio->SetValue(true);
  top->Add(recurringRadio, 0, wxALL, border);
  recurringPanel = new wxPanel(this, recurringPanelId);
  top->Add(recurringPanel, 0, 0, 0);
  {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    recurringPanel->SetSizer(row);
    row->Add(spacer.x, spacer.y);
    recurringLine = makeLine(recurringPanel, recurringColorId, recurringStyleId, recurringWidthId);
    addLine(row, recurringLine);
    row->Add(spacer.x, spacer.y);
    row->Add(new wxStaticText(recurringPanel, wxID_STATIC, "Every"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    // The lower bound of 1 keeps a zero interval from being entered.
    intervalSpin =
        new wxSpinCtrl(recurringPanel, intervalId, "1", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 10000, 1);
    intervalSpin->SetMinSize(
        wxSize(std::max(recurringPanel->ConvertDialogToPixels(wxSize(35, -1)).x, intervalSpin->GetBestSize().x), -1));
    row->Add(intervalSpin, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border);
    unitChoice = sightline_choice(recurringPanel, unitId, sightline_unit_labels(), 3);
    row->Add(unitChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  }
  separator(wxTOP | wxBOTTOM);

  // The single line.
  singleRadio = new wxRadioButton(this, singleRadioId, "Sightline");
  top->Add(singleRadio, 0, wxALL, border);
  singlePanel = new wxPanel(this, singlePanelId);
  top->Add(singlePanel, 0, wxEXPAND, 0);
  {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    singlePanel->SetSizer(row);
    row->Add(spacer.x, spacer.y);
    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(singlePanel->ConvertDialogToPixels(wxSize(1, 1)));
    row->Add(grid, 1, wxALL, border);
    dateRow = makeDateRow(singlePanel, dateEntryId, datePickerId, dateToggleId);
    line = makeLine(singlePanel, lineColorId, lineStyleId, lineWidthId);
    label = makeLabel(singlePanel, labelId, sideId);
    addDatedLine(singlePanel, grid, 0, "Date", dateRow, line, label);
    // Column 1 holds the label text and takes the spare width, while the side choice in column 2
    // keeps its own. Date and line boxes span both columns.
    grid->AddGrowableCol(1);
  }
  separator(wxTOP | wxBOTTOM);

  // The net.
  netRadio = new wxRadioButton(this, netRadioId, "Net");
  top->Add(netRadio, 0, wxALL, border);
  netPanel = new wxPanel(this, netPanelId);
  top->Add(netPanel, 1, wxEXPAND, 0);
  {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    netPanel->SetSizer(row);
    row->Add(spacer.x, spacer.y);
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 1, 0, 0);
    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(netPanel->ConvertDialogToPixels(wxSize(1, 1)));
    column->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, border);
    startRow = makeDateRow(netPanel, startEntryId, startPickerId, startToggleId);
    startLine = makeLine(netPanel, startColorId, startStyleId, startWidthId);
    startLabel = makeLabel(netPanel, startLabelId, startSideId);
    // The start rows fill 0 to 2, the separators take 3 and 5, the fill row is 4 and the finish
    // rows begin at 6. Grid cells must not overlap, so a row inserted here means renumbering those
    // after it.
    addDatedLine(netPanel, grid, 0, "Start Date", startRow, startLine, startLabel);
    grid->Add(new wxStaticLine(netPanel, wxID_STATIC), wxGBPosition(3, 0), wxGBSpan(1, 3), wxEXPAND, 0);
    rowLabel(netPanel, grid, "Fill", 4, wxALL);
    fillPicker = new FillPicker(netPanel, fillId, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                "fillpicker");
    grid->Add(fillPicker, wxGBPosition(4, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, border);
    grid->Add(new wxStaticLine(netPanel, wxID_STATIC), wxGBPosition(5, 0), wxGBSpan(1, 3), wxEXPAND, 0);
    finishRow = makeDateRow(netPanel, finishEntryId, finishPickerId, finishToggleId);
    finishLine = makeLine(netPanel, finishColorId, finishStyleId, finishWidthId);
    finishLabel = makeLabel(netPanel, finishLabelId, finishSideId);
    addDatedLine(netPanel, grid, 6, "Finish Date", finishRow, finishLine, finishLabel);
    grid->AddGrowableCol(1);
  }
  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND, 0);

  top->Add(make_ok_cancel_buttons(this), 0, wxEXPAND | wxALL, border);

  for (const DateRowControls* row : {&dateRow, &startRow, &finishRow}) {
    row->entry->populateSymbols({"date", "date?"});
  }
  // Read once from the first toggle and applied to all three, so they match in size.
  wxFont toggleFont = dateRow.toggle->GetFont();
  toggleFont.SetFractionalPointSize(6.5);
  for (const DateRowControls* row : {&dateRow, &startRow, &finishRow}) {
    row->toggle->SetFont(toggleFont);
  }

  // Editing starts from the given kind, creating from defaults with a random colour. The result
  // goes into loaded_ and not just into the controls, because values() falls back on it later.
  if (kind_) {
    loaded_ = sightline_values_of(*kind_, local_today());
  } else {
    std::mt19937 generator{std::random_device{}()};
    loaded_ = new_sightline_values(random_sightline_color(generator), local_today());
  }
  showValues(loaded_);
}

// Fills the panels of all three kinds, not just the selected one, so switching kind shows values
// that are already loaded.
void AddEditSightlineDlg::showValues(const SightlineEditorValues& values) {
  auto showLine = [](const LineControls& controls, const SightlineLineValues& lineValues) {
    controls.color->setColor(lineValues.color);
    sightline_select(controls.style, lineValues.style);
    controls.width->SetValue(lineValues.width);
  };
  auto showLabel = [](const LabelControls& controls, const SightlineLabelValues& labelValues) {
    // Unlike SetValue(), ChangeValue() sends no text event, so loading does not look like typing.
    controls.text->ChangeValue(wxString::FromUTF8(labelValues.text));
    sightline_select(controls.side, labelValues.side);
  };
  auto showRow = [this](const DateRowControls& row, const SightlineDateRow& rowValues) {
    row.entry->ChangeValue(wxString::FromUTF8(rowValues.entry));
    row.picker->SetValue(sightline_picker_date(rowValues.picked));
    setRowMode(row, rowValues.expressionMode);
  };
  // The kind matches one of these comparisons, so one button ends up on. Setting it from code
  // sends no event, which is why enablePanels() is called directly below.
  recurringRadio->SetValue(values.kind == SightlineEditorKind::Recurring);
  singleRadio->SetValue(values.kind == SightlineEditorKind::Single);
  netRadio->SetValue(values.kind == SightlineEditorKind::Net);
  showLine(recurringLine, values.recurringLine);
  intervalSpin->SetValue(values.interval);
  sightline_select(unitChoice, values.unitPosition);
  showRow(dateRow, values.date);
  showLine(line, values.line);
  showLabel(label, values.label);
  showRow(startRow, values.startDate);
  showLine(startLine, values.startLine);
  showLabel(startLabel, values.startLabel);
  fillPicker->setFill(values.fill);
  showRow(finishRow, values.finishDate);
  showLine(finishLine, values.finishLine);
  showLabel(finishLabel, values.finishLabel);
  enablePanels();
  // showRow() changed which widgets are visible, so the rows need laying out again.
  Layout();
}

// Starts from a copy of loaded_ and overwrites what the controls can tell, so anything without a
// control is carried through. loaded_ itself stays unchanged, which makes repeated calls harmless.
// All three kinds are read, and kind says which one applies.
SightlineEditorValues AddEditSightlineDlg::values() const {
  SightlineEditorValues values = loaded_;
  auto readLine = [](const LineControls& controls, const SightlineLineValues& loaded) {
    return SightlineLineValues{controls.color->color(), sightline_choice_value(controls.style, loaded.style),
                               controls.width->GetValue()};
  };
  auto readLabel = [](const LabelControls& controls, const SightlineLabelValues& loaded) {
    // loadedExpression has no control of its own, so it is passed on from the loaded label beside
    // the text now in the field.
    return SightlineLabelValues{controls.text->GetValue().utf8_string(),
                                sightline_choice_value(controls.side, loaded.side), loaded.loadedExpression};
  };
  auto readRow = [](const DateRowControls& row) {
    // Returns the expression text and the picked day together, whichever is visible; the toggle's
    // state, in the first member, tells which mode is on.
    return SightlineDateRow{row.toggle->GetValue(), row.entry->GetValue().utf8_string(),
                            sightline_picked_day(row.picker)};
  };
  // Single is the fallback when neither of the other two buttons is on.
  values.kind = recurringRadio->GetValue() ? SightlineEditorKind::Recurring
                : netRadio->GetValue()     ? SightlineEditorKind::Net
                                           : SightlineEditorKind::Single;
  values.recurringLine = readLine(recurringLine, loaded_.recurringLine);
  values.interval = intervalSpin->GetValue();
  values.unitPosition = sightline_choice_value(unitChoice, loaded_.unitPosition);
  values.date = readRow(dateRow);
  values.line = readLine(line, loaded_.line);
  values.label = readLabel(label, loaded_.label);
  values.startDate = readRow(startRow);
  values.startLine = readLine(startLine, loaded_.startLine);
  values.startLabel = readLabel(startLabel, loaded_.startLabel);
  values.fill = fillPicker->combo->itemFill(fillPicker->combo->GetSelection());
  values.finishDate = readRow(finishRow);
  values.finishLine = readLine(finishLine, loaded_.finishLine);
  values.finishLabel = readLabel(finishLabel, loaded_.finishLabel);
  return values;
}

// Reads the radio buttons afresh, so it can be called after any change of kind. The direct
// children are switched along with the panel, which means a child disabled for a reason of its own
// would be enabled again when its kind is selected.
void AddEditSightlineDlg::enablePanels() {
  const std::pair<wxRadioButton*, wxPanel*> kinds[] = {
      {recurringRadio, recurringPanel}, {singleRadio, singlePanel}, {netRadio, netPanel}};
  for (const auto& [radio, panel] : kinds) {
    const bool enable = radio->GetValue();
    panel->Enable(enable);
    for (wxWindow* child : panel->GetChildren()) {
      child->Enable(enable);
    }
  }
}

// Keeps the toggle, the entry and the picker in step. It does not lay out the window, so callers
// must call Layout() afterwards, as showValues() and toggleRow() do.
void AddEditSightlineDlg::setRowMode(const DateRowControls& row, bool expressionMode) {
  row.toggle->SetValue(expressionMode);
  row.entry->Show(expressionMode);
  row.picker->Show(!expressionMode);
}

// Runs after a click, when the toggle already holds its new state. Switching to an expression just
// reveals the entry with its earlier text; the picked day is not copied into it.
void AddEditSightlineDlg::toggleRow(const DateRowControls& row) {
  if (row.toggle->GetValue()) {
    setRowMode(row, true);
  } else {
    // On the way back to the picker, an entry that compiles and whose source reads as a date hands
    // that day over. Any other text is left in the entry without an error message, and the picker
    // keeps its previous day.
    const LayoutExpressionResult compiled = compile_layout_expression(row.entry->GetValue().utf8_string());
    std::optional<boost::gregorian::date> day;
    if (const auto* expression = std::get_if<LayoutExpression>(&compiled)) {
      day = date_from_expression_text(expression->source());
    }
    setRowMode(row, false);
    if (day) {
      row.picker->SetValue(sightline_picker_date(*day));
    }
  }
  Layout();
}

// The three radio handlers do the same work because enablePanels() finds the selected kind itself.
// Skip() lets the event go on to further handlers.
void AddEditSightlineDlg::OnRecurringSelected(wxCommandEvent& event) {
  enablePanels();
  event.Skip();
}

void AddEditSightlineDlg::OnSightlineSelected(wxCommandEvent& event) {
  enablePanels();
  event.Skip();
}

void AddEditSightlineDlg::OnNetSelected(wxCommandEvent& event) {
  enablePanels();
  event.Skip();
}

void AddEditSightlineDlg::OnDateToggle(wxCommandEvent&) { toggleRow(dateRow); }
void AddEditSightlineDlg::OnStartDateToggle(wxCommandEvent&) { toggleRow(startRow); }
void AddEditSightlineDlg::OnFinishDateToggle(wxCommandEvent&) { toggleRow(finishRow); }

// Returns true when the text has no error. The tip is an extra: it needs showErrors, an entry to
// anchor it and a non-empty errorTip, and leaving it out does not change the result.
bool AddEditSightlineDlg::validateDateExpression(bool showErrors, const std::string& text, wxWindow* entry) {
  const std::optional<std::string> error = sightline_date_expression_error(text);
  if (error && showErrors && entry != nullptr && errorTip) {
    errorTip(*entry, "Expression error", wxString::FromUTF8(*error));
  }
  return !error;
}

// Builds the kind from the current controls, or returns nullopt if that fails. With showErrors
// set, the failure is also shown as a tip at the date row it concerns.
std::optional<SightlineKind> AddEditSightlineDlg::getSightline(bool showErrors) {
  auto built = build_sightline_kind(values());
  if (auto* kind = std::get_if<SightlineKind>(&built)) {
    return std::move(*kind);
  }
  const auto& error = std::get<SightlineBuildError>(built);
  // error.row indexes this array, so its order must match the builder's numbering: 0 is the single
  // date, 1 the start and 2 the finish. A value outside 0 to 2 would read past the end.
  const DateRowControls* rows[] = {&dateRow, &startRow, &finishRow};
  if (showErrors && errorTip) {
    errorTip(*rows[error.row]->entry, "Expression error", wxString::FromUTF8(error.message));
  }
  return std::nullopt;
}

void AddEditSightlineDlg::OnOkClick(wxCommandEvent& event) {
  // Skip() hands the click to wxDialog's own OK handling, which closes the dialog. Without it the
  // dialog stays open and the user can correct the expression.
  if (getSightline(true)) {
    event.Skip();
  }
}

// Shows the dialog modally; an empty kind creates a sightline, a filled one is edited. Cancelling
// gives nullopt, so a caller should take that as no change.
std::optional<SightlineKind> run_add_edit_sightline(std::optional<SightlineKind> kind, wxWindow* parent) {
  AddEditSightlineDlg dialog(std::move(kind), parent);
  if (dialog.ShowModal() != wxID_OK) {
    return std::nullopt;
  }
  // OnOkClick() only tested the build and dropped its result, so the kind is built again here from
  // the controls, which live as long as the local dialog. No tips are wanted now that the window
  // has closed.
  return dialog.getSightline(false);
}

} // namespace tvx::ui::wx
