/*
 * Shows one activity in a grid of controls and turns the user's edits into requests to commit or
 * revert them. The rules live in state_: a control's handler copies its value into
 * state_.inputs(), calls the matching state_ method, and then afterEdit writes the whole state
 * back to the controls. The flag writing_ marks such writing, so that the events it raises are not
 * taken for edits. Date pickers are made only when first shown, so startPicker_, finishPicker_ and
 * constraintPicker_ can be null. Commit and revert leave the pane as button events for its owner
 * to handle.
 */
#include "tvx/ui/wx/dialogs/edit_activity.hpp"

#include "../platform/focus_chain.hpp"

#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/constraint_type.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/widgets/choice_entry_texts.hpp"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dcclient.h>
#include <wx/dateevt.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace tvx::ui::wx {
namespace {

constexpr int editor_center = wxALIGN_CENTER_VERTICAL;
// The pane's spacing, in pixels: between grid columns, before a label or a
// control that follows another in its cell, around the grid, and the room a
// label keeps beyond its bold text. Tighter than the toolkit's habit: with
// GTK's wide default font (DejaVu Sans 10) the pane must still fit a 1280 px
// frame when the constraint date shows.
constexpr int editor_column_gap = 3;
constexpr int editor_lead = 4;
constexpr int editor_border = 3;
constexpr int editor_label_slack = 2;

// An empty day becomes wxInvalidDateTime, which an editor_picker control shows as blank.
// wxDateTime counts months from 0 and boost from 1, so March goes from 3 to 2.
wxDateTime editor_picker_value(const std::optional<boost::gregorian::date>& day) {
  if (!day) {
    return wxInvalidDateTime;
  }
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day->day()),
                    static_cast<wxDateTime::Month>(day->month().as_number() - 1), static_cast<int>(day->year()));
}

std::optional<boost::gregorian::date> editor_picked_day(const wxDatePickerCtrl* picker) {
  const wxDateTime value = picker->GetValue();
  if (!value.IsValid()) {
    return std::nullopt;
  }
  // The boost date constructor throws for years outside 1400 to 9999; such a day reads as no date.
  try {
    return boost::gregorian::date(static_cast<unsigned short>(value.GetYear()),
                                  static_cast<unsigned short>(value.GetMonth() + 1),
                                  static_cast<unsigned short>(value.GetDay()));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The texts of the calendar list: cut (choice_entry_texts) only as far as
// the list's width needs, never shorter than the usual limit, so that a long
// name shows whole where the row has room for it. Without a width yet
// (before the first layout) the usual limit holds.
std::vector<std::string> editor_calendar_texts(const std::vector<std::string>& names, const wxChoice& choice,
                                               int room) {
  if (room <= 0) {
    return choice_entry_texts(names);
  }
  // Compares the width of the whole control, not just of its text, since the list's arrow and
  // padding take room as well.
  const auto fits = [&](const std::vector<std::string>& texts) {
    int widest = 0;
    for (const std::string& text : texts) {
      widest = std::max(widest, choice.GetTextExtent(wxString::FromUTF8(text)).x);
    }
    return choice.GetSizeFromTextSize(widest).x <= room;
  };
  if (fits(names)) {
    return names;
  }
  std::size_t longest = 0;
  for (const std::string& name : names) {
    longest = std::max(longest, wxString::FromUTF8(name).length());
  }
  std::vector<std::string> texts = choice_entry_texts(names);
  // Tries one more character at a time and keeps the last set of texts that fits. The whole names
  // have already failed, so the search ends below the longest: with a usual limit of 30 and a
  // longest name of 40 it would try 31 to 39.
  for (std::size_t limit = choice_entry_length_limit + 1; limit < longest; ++limit) {
    std::vector<std::string> longer = choice_entry_texts(names, limit);
    if (!fits(longer)) {
      break;
    }
    texts = std::move(longer);
  }
  return texts;
}

// Writes only a changed text, so that a field being typed in keeps its caret when afterEdit writes
// the state back. ChangeValue, unlike SetValue, raises no wxEVT_TEXT.
void editor_write_text(wxTextCtrl* control, const std::string& text) {
  const wxString value = wxString::FromUTF8(text);
  if (control->GetValue() != value) {
    control->ChangeValue(value);
  }
}

// Compares as days and not as wxDateTime values, so two blank dates count as equal and an
// unchanged picker is left alone.
void editor_write_day(wxDatePickerCtrl* picker, const std::optional<boost::gregorian::date>& day) {
  if (editor_picked_day(picker) != day) {
    picker->SetValue(editor_picker_value(day));
  }
}

// wxTE_PROCESS_ENTER is what makes the field raise wxEVT_TEXT_ENTER, which bindHandlers turns into
// a commit. The numeric validator filters typed characters; it doesn't check that the whole text
// is a usable number.
wxTextCtrl* editor_text(wxWindow* parent, int id, bool numeric) {
  auto* text = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxTE_PROCESS_ENTER | wxWANTS_CHARS, wxDefaultValidator, wxASCII_STR("text"));
  if (numeric) {
    text->SetValidator(wxTextValidator(wxFILTER_NUMERIC));
  }
  return text;
}

wxDatePickerCtrl* editor_picker(wxWindow* parent, int id) {
  // Without a date the picker shows empty and reads back invalid.
  return new wxDatePickerCtrl(parent, id, wxInvalidDateTime, wxDefaultPosition, wxDefaultSize,
                              wxDP_DROPDOWN | wxDP_SHOWCENTURY | wxDP_ALLOWNONE, wxDefaultValidator,
                              wxASCII_STR("datectrl"));
}

// The size every date picker of the process asks for, once a first one was
// measured: the date format and the controls' font stay as they are while
// the program runs (it follows no font or resolution change).
std::optional<wxSize>& editor_picker_size() {
  static std::optional<wxSize> size;
  return size;
}

// A minimum width of DIPs, but never narrower than the sample text needs:
// GTK's entries have wide padding.
void editor_min_width(wxTextCtrl* text, int dips, const char* sample) {
  const int fitting = text->GetSizeFromTextSize(text->GetTextExtent(wxASCII_STR(sample)).GetWidth()).GetWidth();
  text->SetMinSize(wxSize(std::max(text->FromDIP(dips), fitting), -1));
}

// Lets a control fill the width of an expanding grid cell while it keeps its own height, centred
// in the row. Added to the cell directly with wxEXPAND, it would be stretched in height too.
wxSizer* editor_boxed(wxWindow* control) {
  auto* box = new wxBoxSizer(wxHORIZONTAL);
  box->Add(control, 1, editor_center);
  return box;
}

} // namespace

// The steps depend on each other: bindHandlers and refreshControls use the controls that
// buildControls makes. refreshControls leaves the layout to its caller, so Layout follows it here
// as it does in setActivity.
EditActivity::EditActivity(wxWindow* parent, Project* project)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
              wxASCII_STR("panel")),
      state_(project) {
  // The pane starts as showing no activity leaves it, so its controls are
  // written once, here: the owner's first request for no activity, as a
  // view makes when it opens, then finds nothing to change.
  state_.setActivity(std::nullopt, boost::uuids::uuid{}, false);
  buildControls();
  bindHandlers();
  Freeze();
  refreshControls();
  Thaw();
  Layout();
  if (GetParent() != nullptr) {
    GetParent()->Layout();
  }
}

// Creates the label, reserves its width and records it in labels_ under its field, where labelOf
// finds it later. Each field that is styled or shown and hidden needs its label made here first.
wxStaticText* EditActivity::addLabel(wxDC& boldMeasure, EditorField field, const char* text) {
  auto* label = new wxStaticText(this, wxID_ANY, wxASCII_STR(text), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT,
                                 wxASCII_STR("staticText"));
  // Every label has the class's font: it is asked for once (each asking
  // costs the toolkit a style look-up).
  if (!normalFont_.IsOk()) {
    // This runs for the first label only and also sets the font of boldMeasure, so the later calls
    // must pass the same context or they would measure with another font.
    normalFont_ = label->GetFont();
    boldFont_ = normalFont_;
    boldFont_.SetNumericWeight(700);
    boldMeasure.SetFont(boldFont_);
  }
  // Room for the bold font, so a label keeps its place when it turns bold.
  int width = 0;
  label->GetTextExtent(label->GetLabel(), &width, nullptr, nullptr, nullptr, &normalFont_);
  // Example: a text 50 px wide in the normal font and 56 px in bold gives a minimum width of 58
  // with the slack of 2.
  const int bold_width = std::max(width, boldMeasure.GetTextExtent(label->GetLabel()).GetWidth());
  label->SetMinSize(wxSize(bold_width + editor_label_slack, label->GetMinSize().GetHeight()));
  labels_[static_cast<std::size_t>(field)] = label;
  return label;
}

// Lays the controls out in a grid of rows 0 to 3 and columns 0 to 8. Labels stand mostly in
// columns 0, 2, 4 and 6, with the controls to their right. The order of creation also sets the
// initial Tab order, which is why pickers made later are moved within it.
void EditActivity::buildControls() {
  // Measures the labels' bold texts: one context for all of them.
  wxClientDC boldMeasure(this);
  topSizer_ = new wxBoxSizer(wxHORIZONTAL);
  gridSizer_ = new wxGridBagSizer(3, editor_column_gap);
  // Cells without a visible item take no room, so hidden fields don't leave default-sized holes in
  // the grid.
  gridSizer_->SetEmptyCellSize(wxSize(0, 0));
  const int right = wxALIGN_RIGHT | editor_center;
  const int right_lead = right | wxLEFT;
  const auto at = [](int row, int column) { return wxGBPosition(row, column); };

  // Row 0.
  gridSizer_->Add(addLabel(boldMeasure, EditorField::Id, "ID"), at(0, 0), wxDefaultSpan, right);
  idText = editor_text(this, 0, false);
  gridSizer_->Add(editor_boxed(idText), at(0, 1), wxDefaultSpan, wxEXPAND | editor_center);
  gridSizer_->Add(addLabel(boldMeasure, EditorField::Description, "Description"), at(0, 2), wxDefaultSpan, right_lead,
                  editor_lead);
  descriptionText = editor_text(this, 1, false);
  gridSizer_->Add(editor_boxed(descriptionText), at(0, 3), wxGBSpan(1, 3), wxEXPAND | editor_center);
  gridSizer_->Add(addLabel(boldMeasure, EditorField::OriginalDuration, "Original Duration"), at(0, 6), wxDefaultSpan,
                  right_lead, editor_lead);
  originalDurationText = editor_text(this, 2, true);
  editor_min_width(originalDurationText, 24, "9999");
  originalDurationText->SetMaxLength(6);
  gridSizer_->Add(editor_boxed(originalDurationText), at(0, 7), wxGBSpan(1, 2), wxEXPAND | editor_center);

  // Row 1.
  gridSizer_->Add(addLabel(boldMeasure, EditorField::Start, "Start"), at(1, 0), wxDefaultSpan, right);
  auto* start_sizer = new wxBoxSizer(wxHORIZONTAL);
  // This list never gets entries. It holds the place of the start picker while the pane is blank,
  // so that no picker has to be made for that; updateVisibility shows it when the state asks for
  // blank choices.
  startBlankChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                  wxDefaultValidator, wxASCII_STR("choice"));
  startBlankChoice->Hide();
  startActualCheck = new wxCheckBox(this, 4, wxASCII_STR("Actual"), wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, wxASCII_STR("check"));
  start_sizer->Add(startBlankChoice, 0, editor_center);
  start_sizer->Add(startActualCheck, 0, editor_center | wxLEFT, editor_lead);
  gridSizer_->Add(start_sizer, at(1, 1), wxDefaultSpan, wxEXPAND | editor_center);
  gridSizer_->Add(addLabel(boldMeasure, EditorField::Finish, "Finish"), at(1, 2), wxDefaultSpan, right_lead,
                  editor_lead);
  auto* finish_sizer = new wxBoxSizer(wxHORIZONTAL);
  finishBlankChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                   wxDefaultValidator, wxASCII_STR("choice"));
  finishBlankChoice->Hide();
  finishActualCheck = new wxCheckBox(this, 6, wxASCII_STR("Actual"), wxDefaultPosition, wxDefaultSize, 0,
                                     wxDefaultValidator, wxASCII_STR("check"));
  finish_sizer->Add(finishBlankChoice, 0, editor_center);
  finish_sizer->Add(finishActualCheck, 0, editor_center | wxLEFT, editor_lead);
  gridSizer_->Add(finish_sizer, at(1, 3), wxDefaultSpan, wxEXPAND | editor_center);
  gridSizer_->Add(addLabel(boldMeasure, EditorField::Constraint, "Constraint"), at(1, 4), wxDefaultSpan, right_lead,
                  editor_lead);
  auto* constraint_sizer = new wxBoxSizer(wxHORIZONTAL);
  constraintChoice = new wxChoice(this, 13, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator,
                                  wxASCII_STR("choice"));
  // Wide enough for every kind while it shows fewer.
  for (int kind = 0; kind < constraint_type_count; ++kind) {
    constraintChoice->Append(wxString::FromUTF8(std::string(editor_constraint_label(static_cast<ConstraintType>(kind)))));
  }
  constraintChoice->SetMinSize(constraintChoice->GetBestSize());
  constraint_sizer->Add(constraintChoice, 0, editor_center);
  gridSizer_->Add(constraint_sizer, at(1, 5), wxDefaultSpan, wxEXPAND | editor_center);
  gridSizer_->Add(addLabel(boldMeasure, EditorField::RemainingDuration, "Remaining Duration"), at(1, 6), wxDefaultSpan,
                  right_lead, editor_lead);
  remainingDurationText = editor_text(this, 10, true);
  editor_min_width(remainingDurationText, 24, "9999");
  remainingDurationText->SetMaxLength(6);
  gridSizer_->Add(editor_boxed(remainingDurationText), at(1, 7), wxDefaultSpan, wxEXPAND | editor_center);
  onScheduleButton = new wxButton(this, 9, wxASCII_STR("On Schedule"), wxDefaultPosition, wxDefaultSize,
                                  wxBU_EXACTFIT, wxDefaultValidator, wxASCII_STR("button"));
  onScheduleButton->SetToolTip(wxASCII_STR("Marks this activity as being complete up to the current Data Date"));
  gridSizer_->Add(onScheduleButton, at(1, 8), wxDefaultSpan, editor_center);

  // Row 2.
  gridSizer_->Add(addLabel(boldMeasure, EditorField::Type, "Type"), at(2, 0), wxDefaultSpan, right);
  typeChoice = new wxChoice(this, 11, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator,
                            wxASCII_STR("choice"));
  // The entries are added in enum order, so the selected index is the number of the ActivityType.
  // writeValues refills an emptied list in the same order.
  for (int type = 0; type < activity_type_count; ++type) {
    typeChoice->Append(wxString::FromUTF8(std::string(activity_type_name(static_cast<ActivityType>(type)))));
  }
  typeChoice->SetMinSize(typeChoice->GetBestSize());
  gridSizer_->Add(typeChoice, at(2, 1), wxDefaultSpan, editor_center);
  gridSizer_->Add(addLabel(boldMeasure, EditorField::Calendar, "Calendar"), at(2, 2), wxDefaultSpan, right_lead,
                  editor_lead);
  calendarChoice = new wxChoice(this, 14, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator,
                                wxASCII_STR("choice"));
  // Across the free cells up to Percent Complete: a long calendar name
  // then widens no column of its own, and shows as much as they hold.
  gridSizer_->Add(calendarChoice, at(2, 3), wxGBSpan(1, 3), wxEXPAND | editor_center);
  gridSizer_->Add(addLabel(boldMeasure, EditorField::PercentComplete, "Percent Complete"), at(2, 6), wxDefaultSpan,
                  right_lead, editor_lead);
  percentCompleteText = editor_text(this, 7, true);
  editor_min_width(percentCompleteText, 27, "100%");
  gridSizer_->Add(percentCompleteText, at(2, 7), wxDefaultSpan, wxEXPAND | editor_center);
  percentTypeChoice = new wxChoice(this, 8, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator,
                                   wxASCII_STR("choice"));
  // The position of each entry must match the value of its EditorPercentKind, because the choice
  // handler casts the index to that type and writeValues casts it back.
  percentTypeChoice->Append(wxASCII_STR("Original"));
  percentTypeChoice->Append(wxASCII_STR("Physical"));
  percentTypeChoice->Append(wxASCII_STR("At Completion"));
  percentTypeChoice->SetSelection(2);
  gridSizer_->Add(percentTypeChoice, at(2, 8), wxDefaultSpan, wxEXPAND | editor_center);

  // Row 3.
  gridSizer_->Add(addLabel(boldMeasure, EditorField::Account, "Account"), at(3, 0), wxDefaultSpan, right);
  auto* account_sizer = new wxBoxSizer(wxHORIZONTAL);
  // Read-only, because an account is chosen through accountButton only; writeValues fills in the
  // text from the state.
  accountText = new wxTextCtrl(this, 18, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxTE_PROCESS_ENTER | wxWANTS_CHARS | wxTE_READONLY, wxDefaultValidator,
                               wxASCII_STR("text"));
  accountButton = new wxBitmapButton(this, 19, BitmapManager::getSvgBitmapBundle("icon-ledger-30.svg", wxSize(20, 20)),
                                     wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, wxASCII_STR("button"));
  account_sizer->Add(accountText, 1, editor_center);
  account_sizer->Add(accountButton, 0, editor_center);
  gridSizer_->Add(account_sizer, at(3, 1), wxDefaultSpan, wxEXPAND | editor_center);
  gridSizer_->Add(addLabel(boldMeasure, EditorField::Budget, "Budget"), at(3, 2), wxDefaultSpan, right);
  auto* budget_sizer = new wxBoxSizer(wxHORIZONTAL);
  budgetText = editor_text(this, 15, true);
  editor_min_width(budgetText, 55, "9,999,999.00");
  auto* cost_label = addLabel(boldMeasure, EditorField::CostToDate, "Cost To Date");
  costToDateText = editor_text(this, 16, true);
  editor_min_width(costToDateText, 55, "9,999,999.00");
  calculatedCheck = new wxCheckBox(this, 17, wxASCII_STR("Calculated"), wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, wxASCII_STR("check"));
  budget_sizer->Add(budgetText, 0, editor_center);
  budget_sizer->Add(cost_label, 0, editor_center | wxLEFT, editor_lead);
  budget_sizer->Add(costToDateText, 0, editor_center | wxLEFT, editor_lead);
  budget_sizer->Add(calculatedCheck, 0, editor_center | wxLEFT, editor_lead);
  gridSizer_->Add(budget_sizer, at(3, 3), wxGBSpan(1, 3), wxEXPAND | editor_center);

  topSizer_->Add(gridSizer_, 1, wxEXPAND | wxALL, editor_border);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer(1);
  enterButton = new wxButton(this, commit_request_id, wxASCII_STR("Enter"), wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, wxASCII_STR("button"));
  cancelButton = new wxButton(this, revert_request_id, wxASCII_STR("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, wxASCII_STR("button"));
  // No default button: on GTK every plain text field of the frame would
  // press it on Return.
  buttons->Add(enterButton, 0, wxEXPAND | wxALL, 3);
  buttons->Add(cancelButton, 0, wxEXPAND | wxALL, 3);
  gridSizer_->Add(buttons, at(3, 6), wxGBSpan(1, 3), wxEXPAND | editor_center);
  // Extra width goes to column 5, which the description, calendar and budget cells span, so these
  // gain from a wider pane.
  gridSizer_->AddGrowableCol(5, 0);
  SetSizer(topSizer_);
  // The blank lists take the pickers' place: the first pane of the process
  // makes its start picker to learn their size.
  if (!editor_picker_size()) {
    startPicker();
  }
  // The size is known by now in every case: either an earlier pane measured it or the startPicker
  // call above just did, through makePicker.
  startBlankChoice->SetMinSize(*editor_picker_size());
  finishBlankChoice->SetMinSize(*editor_picker_size());

  // normalFont_ was set by the first addLabel call, so the italic font and the normal colour can
  // be derived only after the labels exist.
  italicFont_ = normalFont_;
  italicFont_.SetStyle(wxFONTSTYLE_ITALIC);
  normalColour_ = labelOf(EditorField::Id)->GetForegroundColour();
  errorColour_ = wxColour(255, 0, 0, 255);

  // For these controls onCharHook takes over Return, Escape and the Up and Down keys.
  // calendarChoice and percentTypeChoice are left out, so their arrow keys still change the entry.
  // The constraint picker joins the set when it is made.
  for (const wxWindow* control :
       std::initializer_list<const wxWindow*>{idText, descriptionText, originalDurationText, startActualCheck,
                                              finishActualCheck, constraintChoice,
                                              remainingDurationText, typeChoice, percentCompleteText, budgetText,
                                              costToDateText, calculatedCheck}) {
    keyControls_.insert(control);
  }
}

void EditActivity::bindHandlers() {
  // Text events are command events and travel up from the fields, so one handler on the pane
  // serves them all and picks the field by the event's object.
  Bind(wxEVT_TEXT, &EditActivity::onTextChanged, this);
  Bind(wxEVT_CHAR_HOOK, &EditActivity::onCharHook, this);
  Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { requestCommit(true); });
  // Binds a check box to its flag in the inputs and its state method, both given as member
  // pointers. The inner lambda captures them by value, since it runs long after bindHandlers has
  // returned.
  const auto on_check = [this](wxCheckBox* check, void (ActivityEditorState::*handler)(),
                               bool ActivityEditorInputs::*value) {
    check->Bind(wxEVT_CHECKBOX, [this, check, handler, value](wxCommandEvent&) {
      state_.inputs().*value = check->GetValue();
      (state_.*handler)();
      afterEdit();
    });
  };
  on_check(startActualCheck, &ActivityEditorState::onStartActualClick, &ActivityEditorInputs::startActual);
  on_check(finishActualCheck, &ActivityEditorState::onFinishActualClick, &ActivityEditorInputs::finishActual);
  on_check(calculatedCheck, &ActivityEditorState::onCalculatedClick, &ActivityEditorInputs::calculated);
  typeChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    state_.inputs().typeIndex = typeChoice->GetSelection();
    state_.onTypeChoice();
    afterEdit();
  });
  constraintChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    state_.inputs().constraintIndex = constraintChoice->GetSelection();
    state_.onConstraintChoice();
    afterEdit();
  });
  calendarChoice->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    // Skipped so that the list still handles its own resizing; the texts are then fitted to the
    // new width.
    event.Skip();
    fitCalendarTexts();
  });
  calendarChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    state_.inputs().calendarIndex = calendarChoice->GetSelection();
    state_.onCalendarChoice();
    afterEdit();
  });
  percentTypeChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    const int selected = percentTypeChoice->GetSelection();
    // With nothing selected the index is negative and names no kind, so the inputs keep the old
    // one.
    if (selected >= 0) {
      state_.inputs().percentKind = static_cast<EditorPercentKind>(selected);
    }
    state_.onPercentTypeChoice();
    afterEdit();
  });
  onScheduleButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // The state decides whether the click should also commit. The controls are brought up to date
    // first, and the commit then counts as a plain Enter.
    const bool commit = state_.onOnScheduleClick();
    afterEdit();
    if (commit) {
      requestCommit(true);
    }
  });
  accountButton->Bind(wxEVT_BUTTON, &EditActivity::onAccountClick, this);
}

// Returns the picker and makes it on the first call. A caller that must not create one tests
// startPicker_ itself, as writeValues and updateVisibility do.
wxDatePickerCtrl* EditActivity::startPicker() {
  if (startPicker_ == nullptr) {
    makePicker(startPicker_, 3, startBlankChoice, nullptr, &ActivityEditorInputs::startDay,
               &ActivityEditorState::onStartDateChanged);
  }
  return startPicker_;
}

wxDatePickerCtrl* EditActivity::finishPicker() {
  if (finishPicker_ == nullptr) {
    makePicker(finishPicker_, 5, finishBlankChoice, nullptr, &ActivityEditorInputs::finishDay,
               &ActivityEditorState::onFinishDateChanged);
  }
  return finishPicker_;
}

wxDatePickerCtrl* EditActivity::constraintPicker() {
  if (constraintPicker_ == nullptr) {
    makePicker(constraintPicker_, 12, nullptr, constraintChoice, &ActivityEditorInputs::constraintDay,
               &ActivityEditorState::onConstraintDateChanged);
    // The set was filled in buildControls, before this picker existed, so it is added here.
    keyControls_.insert(constraintPicker_);
  }
  return constraintPicker_;
}

// Creates a picker late and fits it into a pane that is already laid out and in use. Either before
// or after must be given; it names the neighbour for both the sizer and the Tab order, and must
// already be in a sizer. The member pointers tell which day the picker edits and which state
// method hears of it.
wxDatePickerCtrl* EditActivity::makePicker(wxDatePickerCtrl*& picker, int id, wxWindow* before, wxWindow* after,
                                           std::optional<boost::gregorian::date> ActivityEditorInputs::*day,
                                           void (ActivityEditorState::*handler)()) {
  // The parameter is a reference to the member, so the member is set from here on. The picker
  // starts hidden, and updateVisibility shows it.
  picker = editor_picker(this, id);
  picker->Hide();
  // The first picker of the process is measured while it is still blank, and later panes reuse the
  // size.
  if (!editor_picker_size()) {
    editor_picker_size() = picker->GetEffectiveMinSize();
  }
  // The start and finish pickers lead their cells; the constraint's
  // follows its list.
  if (before != nullptr) {
    before->GetContainingSizer()->Prepend(picker, 0, editor_center);
    picker->MoveBeforeInTabOrder(before);
  } else {
    after->GetContainingSizer()->Add(picker, 0, editor_center | wxLEFT, editor_lead);
    picker->MoveAfterInTabOrder(after);
  }
  // updateEnabled last ran before this picker existed, so it takes over the pane's state here and
  // the focus chain is built anew to include it.
  picker->Enable(state_.enabling().pane);
  platform::rebuild_focus_chain(*this);
  // The start and finish show a day only while something is edited.
  if (state_.hasSelection() || day == &ActivityEditorInputs::constraintDay) {
    // writing_ is simply cleared afterwards, so makePicker must not run while another write is in
    // progress; afterEdit makes the pickers before it sets the flag.
    writing_ = true;
    editor_write_day(picker, state_.inputs().*day);
    writing_ = false;
  }
  // A copy of the pointer for the handler to capture, which must not depend on the reference
  // parameter after this call ends.
  wxDatePickerCtrl* made = picker;
  picker->Bind(wxEVT_DATE_CHANGED, [this, made, handler, day](wxDateEvent&) {
    if (writing_) {
      return;
    }
    state_.inputs().*day = editor_picked_day(made);
    (state_.*handler)();
    afterEdit();
  });
  return picker;
}

// Makes the pickers that the state wants shown. One that was made earlier stays and is merely
// hidden when it isn't wanted.
void EditActivity::makeShownPickers() {
  const EditorVisibility shown = state_.visibility();
  if (shown.startPicker) {
    startPicker();
  }
  if (shown.finishPicker) {
    finishPicker();
  }
  if (shown.constraintPicker) {
    constraintPicker();
  }
}

void EditActivity::onTextChanged(wxCommandEvent& event) {
  event.Skip();
  if (writing_) {
    return;
  }
  struct TextField {
    wxTextCtrl* control;
    EditorText ActivityEditorInputs::*text;
    void (ActivityEditorState::*handler)();
  };
  // Ties each text field to its input and its state method. Text events from other controls, such
  // as the read-only account field, match no row and change nothing.
  const TextField fields[] = {
      {idText, &ActivityEditorInputs::id, &ActivityEditorState::onIdChanged},
      {descriptionText, &ActivityEditorInputs::description, &ActivityEditorState::onDescriptionChanged},
      {originalDurationText, &ActivityEditorInputs::originalDuration, &ActivityEditorState::onOriginalDurationChanged},
      {percentCompleteText, &ActivityEditorInputs::percentComplete, &ActivityEditorState::onPercentCompleteChanged},
      {remainingDurationText, &ActivityEditorInputs::remainingDuration,
       &ActivityEditorState::onRemainingDurationChanged},
      {budgetText, &ActivityEditorInputs::budget, &ActivityEditorState::onBudgetChanged},
      {costToDateText, &ActivityEditorInputs::costToDate, &ActivityEditorState::onCostToDateChanged},
  };
  for (const TextField& field : fields) {
    if (event.GetEventObject() == field.control) {
      // Example: typing 12 as the original duration stores the text "12", marks it modified and
      // calls onOriginalDurationChanged. afterEdit then updates the fields whose texts the state
      // has changed in response.
      EditorText& text = state_.inputs().*(field.text);
      text.text = field.control->GetValue().utf8_string();
      text.modified = true;
      (state_.*(field.handler))();
      afterEdit();
      return;
    }
  }
}

// Needs a shown activity, its storepoint and a chooseAccount_ callback, and does nothing if one is
// missing. An empty result or the same account leaves the inputs alone; a new account is passed to
// the state and the focus moves on to the budget.
void EditActivity::onAccountClick(wxCommandEvent&) {
  const Storepoint* storepoint = state_.editorStorepoint();
  if (!state_.activity() || storepoint == nullptr || !chooseAccount_) {
    return;
  }
  const std::optional<boost::uuids::uuid> chosen =
      chooseAccount_(accountButton, storepoint->costAccounts(), state_.inputs().costAccount);
  if (chosen && *chosen != state_.inputs().costAccount) {
    state_.onAccountChosen(*chosen);
    afterEdit();
    budgetText->SetFocus();
    return;
  }
  afterEdit();
}

void EditActivity::onCharHook(wxKeyEvent& event) {
  const wxWindow* focused = wxWindow::FindFocus();
  bool ours = false;
  // Climbs from the focused window to the pane, because focus may rest in an inner window of a
  // control, such as the text part of a picker, while keyControls_ holds the control itself.
  for (const wxWindow* window = focused; window != nullptr && window != this; window = window->GetParent()) {
    if (keyControls_.contains(window)) {
      ours = true;
      break;
    }
  }
  const int key = event.GetKeyCode();
  // Return and Escape of the fields and of every text box (the pickers'
  // too); a focused button keeps its own.
  const bool field = ours || dynamic_cast<const wxTextCtrl*>(focused) != nullptr;
  if (field && (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)) {
    // Control or Shift makes it a commit that isn't plain, which the owner can tell from the
    // event's integer. Returning without Skip keeps the key from going further.
    requestCommit(!event.ControlDown() && !event.ShiftDown());
    return;
  }
  if (field && key == WXK_ESCAPE) {
    requestRevert();
    return;
  }
  if (ours && (key == WXK_UP || key == WXK_DOWN || key == WXK_NUMPAD_UP || key == WXK_NUMPAD_DOWN)) {
    // navigate_ may move the focus as it handles the key, so the focus is put back to let the user
    // go on in the same field. The key is used up even if no navigate_ is set.
    wxWindow* had_focus = wxWindow::FindFocus();
    if (navigate_) {
      navigate_(event);
    }
    if (had_focus != nullptr && wxWindow::FindFocus() != had_focus) {
      had_focus->SetFocus();
    }
    return;
  }
  event.Skip();
}

void EditActivity::setActivity(std::optional<boost::uuids::uuid> activity, const boost::uuids::uuid& storepoint,
                               bool force) {
  // The state returns false when there is nothing to change, and the costly refresh and layouts
  // are then saved.
  if (!state_.setActivity(activity, storepoint, force)) {
    return;
  }
  Freeze();
  refreshControls();
  Thaw();
  Layout();
  Update();
  // updateVisibility may have changed the pane's minimum size, which takes effect once the parent
  // lays itself out again.
  if (GetParent() != nullptr) {
    GetParent()->Layout();
  }
}

std::optional<boost::uuids::uuid> EditActivity::shownActivity() const {
  if (!state_.activity()) {
    return std::nullopt;
  }
  return state_.activity()->getUuid();
}

// An empty result means that the state has no usable activity to give. Labels and buttons are then
// refreshed, so that a field the state now reports as not valid turns red.
std::optional<Activity> EditActivity::editedActivity() {
  std::optional<Activity> edited = state_.editedActivity();
  if (!edited) {
    updateLabels();
    updateButtons();
  }
  return edited;
}

// Sends the same event as a click on Enter, with 1 as its integer for a plain Enter and 0
// otherwise. It is handled before this call returns and is sent whether or not enterButton is
// enabled, so the owner's handler must cope with both.
void EditActivity::requestCommit(bool plainEnter) {
  wxCommandEvent event(wxEVT_BUTTON, commit_request_id);
  event.SetInt(plainEnter ? 1 : 0);
  event.SetEventObject(enterButton);
  enterButton->GetEventHandler()->ProcessEvent(event);
}

void EditActivity::requestRevert() {
  wxCommandEvent event(wxEVT_BUTTON, revert_request_id);
  event.SetEventObject(cancelButton);
  cancelButton->GetEventHandler()->ProcessEvent(event);
}

// Brings the controls into line with the state, in an order that matters. Pickers are made first
// so that the later steps can fill and show them. updateButtons must follow updateEnabled, which
// sets all children alike, Enter and Cancel included. Pass true for laidOutAfter only if the
// caller calls Layout itself.
void EditActivity::afterEdit(bool laidOutAfter) {
  makeShownPickers();
  writing_ = true;
  writeValues();
  writing_ = false;
  updateVisibility(laidOutAfter);
  updateEnabled();
  updateLabels();
  updateButtons();
}

void EditActivity::refreshControls() { afterEdit(true); }

void EditActivity::fitCalendarTexts() {
  const int room = calendarChoice->GetSize().x;
  // Refits only for a new width. writeValues sets calendarRoom_ to -1 when the names change, which
  // forces a refit at the same width.
  if (calendarNames_.empty() || room == calendarRoom_) {
    return;
  }
  calendarRoom_ = room;
  wxArrayString texts;
  for (const std::string& text : editor_calendar_texts(calendarNames_, *calendarChoice, room)) {
    texts.Add(wxString::FromUTF8(text));
  }
  if (texts != calendarChoice->GetStrings()) {
    // Set drops the selection, so it is kept and restored. The index still fits because the texts
    // are cut in place, neither reordered nor left out.
    const int selected = calendarChoice->GetSelection();
    calendarChoice->Set(texts);
    calendarChoice->SetSelection(selected);
  }
}

// Copies the inputs to the controls and touches most of them only where they differ, which saves
// redrawing and keeps caret and selection. It runs under writing_ so that events raised here are
// ignored.
void EditActivity::writeValues() {
  const ActivityEditorInputs& in = state_.inputs();
  editor_write_text(idText, in.id.text);
  editor_write_text(descriptionText, in.description.text);
  editor_write_text(originalDurationText, in.originalDuration.text);
  editor_write_text(remainingDurationText, in.remainingDuration.text);
  editor_write_text(percentCompleteText, in.percentComplete.text);
  editor_write_text(budgetText, in.budget.text);
  editor_write_text(costToDateText, in.costToDate.text);
  editor_write_text(accountText, in.accountText);
  // Without a selection the start and finish pickers keep their old day; the constraint picker
  // below is written in either case.
  if (state_.hasSelection()) {
    if (startPicker_ != nullptr) {
      editor_write_day(startPicker_, in.startDay);
    }
    if (finishPicker_ != nullptr) {
      editor_write_day(finishPicker_, in.finishDay);
    }
  }
  if (constraintPicker_ != nullptr) {
    editor_write_day(constraintPicker_, in.constraintDay);
  }
  startActualCheck->SetValue(in.startActual);
  finishActualCheck->SetValue(in.finishActual);
  calculatedCheck->SetValue(in.calculated);
  // Empty choices keep their width.
  const auto keep_width = [](wxChoice* choice) {
    if (choice->GetCount() > 0) {
      const wxSize size = choice->GetSize();
      const wxSize minimum = choice->GetMinSize();
      choice->SetMinSize(wxSize(std::max(size.GetWidth(), minimum.GetWidth()), -1));
    }
  };
  // A blank pane shows an empty type list. Its width is fixed before it is cleared, as the list
  // would otherwise shrink and shift the columns; the entries come back with the next activity.
  if (in.typeIndex < 0 && !state_.hasSelection()) {
    keep_width(typeChoice);
    typeChoice->Clear();
  } else if (typeChoice->GetCount() == 0) {
    for (int type = 0; type < activity_type_count; ++type) {
      typeChoice->Append(wxString::FromUTF8(std::string(activity_type_name(static_cast<ActivityType>(type)))));
    }
  }
  // The upper bound keeps an index from being set that the list has no entry for.
  if (typeChoice->GetSelection() != in.typeIndex && in.typeIndex < static_cast<int>(typeChoice->GetCount())) {
    typeChoice->SetSelection(in.typeIndex);
  }
  wxArrayString constraints;
  for (ConstraintType type : in.constraintItems) {
    constraints.Add(wxString::FromUTF8(std::string(editor_constraint_label(type))));
  }
  // Set drops the selection, so it is called only for changed entries, and the index is written
  // after it.
  if (constraints != constraintChoice->GetStrings()) {
    if (constraints.empty()) {
      keep_width(constraintChoice);
    }
    constraintChoice->Set(constraints);
  }
  if (constraintChoice->GetSelection() != in.constraintIndex) {
    constraintChoice->SetSelection(in.constraintIndex);
  }
  std::vector<std::string> calendarNames;
  for (std::size_t i = 0; i < in.calendarItems.size(); ++i) {
    calendarNames.push_back(editor_calendar_choice_text(in.calendarItems[i], i == 0));
  }
  // The list asks for the width of names cut at the usual limit; it shows
  // as much of them as the room it is given holds.
  wxArrayString calendars;
  for (const std::string& text : choice_entry_texts(calendarNames)) {
    calendars.Add(wxString::FromUTF8(text));
  }
  // Compares the whole names and not the entries in the list, because fitCalendarTexts may have
  // put longer or shorter cuts there.
  if (calendarNames != calendarNames_) {
    calendarNames_ = calendarNames;
    calendarRoom_ = -1;
    if (calendars.empty()) {
      keep_width(calendarChoice);
    }
    calendarChoice->Set(calendars);
    if (!calendars.empty()) {
      // The minimum is taken while the list holds the texts cut at the usual limit. Taken after
      // fitCalendarTexts, it would grow with the longer texts and keep the pane from getting
      // narrower again.
      calendarChoice->SetMinSize(calendarChoice->GetBestSize());
    }
  }
  fitCalendarTexts();
  if (calendarChoice->GetSelection() != in.calendarIndex) {
    calendarChoice->SetSelection(in.calendarIndex);
  }
  // The whole name of the chosen calendar, which the list may shorten.
  const bool named = in.calendarIndex >= 0 && static_cast<std::size_t>(in.calendarIndex) < calendarNames.size();
  const wxString tip = named ? wxString::FromUTF8(calendarNames[static_cast<std::size_t>(in.calendarIndex)]) : wxString();
  if (calendarChoice->GetToolTipText() != tip) {
    calendarChoice->SetToolTip(tip);
  }
  if (percentTypeChoice->GetSelection() != static_cast<int>(in.percentKind)) {
    percentTypeChoice->SetSelection(static_cast<int>(in.percentKind));
  }
}

// Shows and hides the controls as the state asks and measures the pane again only if something
// changed. With laidOutAfter set it leaves Layout to the caller, which saves a second one.
void EditActivity::updateVisibility(bool laidOutAfter) {
  const EditorVisibility shown = state_.visibility();
  bool changed = false;
  const auto show = [&](wxWindow* window, bool visible) {
    if (window->IsShown() != visible) {
      window->Show(visible);
      changed = true;
    }
  };
  show(labelOf(EditorField::OriginalDuration), shown.originalDuration);
  show(originalDurationText, shown.originalDuration);
  show(labelOf(EditorField::Start), shown.startRow);
  show(startActualCheck, shown.startRow);
  // Pickers may not exist yet; one that was never made needs no hiding.
  const auto show_made = [&](wxWindow* window, bool visible) {
    if (window != nullptr) {
      show(window, visible);
    }
  };
  show_made(startPicker_, shown.startPicker);
  show(startBlankChoice, shown.blankChoices);
  show(labelOf(EditorField::Finish), shown.finishRow);
  show(finishActualCheck, shown.finishRow);
  show_made(finishPicker_, shown.finishPicker);
  show(finishBlankChoice, shown.blankChoices);
  show_made(constraintPicker_, shown.constraintPicker);
  show(labelOf(EditorField::RemainingDuration), shown.remainingDuration);
  show(remainingDurationText, shown.remainingDuration);
  show(onScheduleButton, shown.remainingDuration);
  show(labelOf(EditorField::PercentComplete), shown.percentComplete);
  show(percentCompleteText, shown.percentComplete);
  show(percentTypeChoice, shown.percentComplete);
  if (changed) {
    // Measured once: measuring asks every control of the pane for its size.
    const wxSize minimum = topSizer_->GetMinSize();
    SetVirtualSize(minimum);
    SetMinSize(minimum);
    if (!laidOutAfter) {
      Layout();
    }
  }
}

void EditActivity::updateEnabled() {
  const EditorEnabling enabled = state_.enabling();
  bool changed = false;
  for (wxWindow* child : GetChildren()) {
    // Enable must stand before the "or": the other way round, the first change would stop the
    // remaining children from being set at all.
    changed = child->Enable(enabled.pane) || changed;
  }
  // The pane is built blank and disabled: without a new chain Tab would
  // never reach the date pickers.
  if (changed) {
    platform::rebuild_focus_chain(*this);
  }
  // A disabled pane ends here, since the lines below could enable single controls in it again.
  if (!enabled.pane) {
    return;
  }
  percentCompleteText->Enable(enabled.percentText);
  onScheduleButton->Enable(enabled.onSchedule);
  remainingDurationText->Enable(enabled.remainingText);
}

// Changes the label only where the new style differs from the one remembered in labelStyles_,
// which spares a layout on each keystroke. Colour and font are independent: a field that is edited
// and not valid shows bold and red.
void EditActivity::styleLabel(EditorField field, const EditorLabelStyle& style) {
  wxStaticText* label = labelOf(field);
  EditorLabelStyle& shown = labelStyles_[static_cast<std::size_t>(field)];
  if (shown.valid != style.valid) {
    label->SetForegroundColour(style.valid ? normalColour_ : errorColour_);
    label->Refresh();
  }
  const auto font_of = [this](const EditorLabelStyle& look) -> const wxFont& {
    // Edited takes precedence over differs, so a field that is both shows bold and not italic.
    return look.edited ? boldFont_ : look.differs ? italicFont_ : normalFont_;
  };
  const wxFont& font = font_of(style);
  // Comparing addresses is enough, as font_of returns references to the pane's own three font
  // members. It must go on returning references; copies would have no lasting address.
  if (&font_of(shown) != &font) {
    label->SetFont(font);
    Layout();
    Refresh();
  }
  shown = style;
}

void EditActivity::updateLabels() {
  for (int field = 0; field < editor_field_count; ++field) {
    // An empty style means that the state has nothing to say about this field, and its label stays
    // as it is.
    if (const std::optional<EditorLabelStyle> style = state_.labelStyle(static_cast<EditorField>(field))) {
      styleLabel(static_cast<EditorField>(field), *style);
    }
  }
}

void EditActivity::updateButtons() {
  // Without a selection the buttons keep what updateEnabled gave them.
  if (!state_.hasSelection()) {
    return;
  }
  enterButton->Enable(state_.enterEnabled());
  cancelButton->Enable(state_.cancelEnabled());
}

} // namespace tvx::ui::wx
