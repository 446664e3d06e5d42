/*
 * Creates or edits one filter criteria in a dialog with two pages: a structured one with a field,
 * a comparison and up to two values, and a freeform one with a boolean expression. Choosing a
 * field refills the comparisons and the closed value lists; the comparison and the toggles then
 * decide which control of each value row is shown and enabled. On Create, criteriaErrors checks
 * the current page and keeps the dialog open on an error, while buildCriteria reads the same
 * controls again to make the result. editCriteria goes the other way and loads an existing
 * criteria into the controls.
 */
#include "tvx/ui/wx/dialogs/create_criteria_dlg.hpp"

#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/filter/binary_criteria.hpp"
#include "tvx/core/filter/binary_ranged_criteria.hpp"
#include "tvx/core/filter/criteria_operator.hpp"
#include "tvx/core/filter/expression_criteria.hpp"
#include "tvx/core/filter/unary_criteria.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/widgets/expression_entry.hpp"
#include "tvx/ui/wx/widgets/error_tip.hpp"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/gbsizer.h>
#include <wx/notebook.h>
#include <wx/odcombo.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <array>
#include <climits>

namespace tvx::ui::wx {

namespace {

// Indexed by the value of UnaryCriteriaOperator, so the order must follow that enum. editCriteria
// selects the comparison by these texts, so they must also match the entries of the comparison
// choice.
constexpr std::array<const char*, 4> criteria_unary_names = {"True", "False", "Blank", "Not Blank"};

// Depends on the ranged operators standing next to each other in the enum. An operator inserted
// between these two would count as ranged and ask for a second value.
bool criteria_is_ranged(BinaryCriteriaOperator op) {
  return op >= BinaryCriteriaOperator::IsWithin && op <= BinaryCriteriaOperator::DoesNotIntersect;
}

// A value beyond the table gives an empty string instead of reading past its end.
wxString criteria_unary_name(UnaryCriteriaOperator op) {
  const auto index = static_cast<std::size_t>(op);
  return index < criteria_unary_names.size() ? wxString(criteria_unary_names[index]) : wxString();
}

// At most one of the two is set. Both are empty when the text is empty or names no known operator,
// and callers treat that as no comparison chosen.
struct ParsedComparison {
  std::optional<BinaryCriteriaOperator> binary;
  std::optional<UnaryCriteriaOperator> unary;
};

ParsedComparison criteria_parse_comparison(const wxString& text) {
  const std::string utf8 = text.utf8_string();
  ParsedComparison parsed;
  if (utf8.empty()) {
    return parsed;
  }
  // The binary names are tried first, so a text known to both lookups would count as binary.
  parsed.binary = binary_criteria_operator_from_name(utf8);
  if (!parsed.binary) {
    parsed.unary = unary_criteria_operator_from_name(utf8);
  }
  return parsed;
}

} // namespace

// Callers loop from 0 up to Expression and use most results without a null check. Expression must
// therefore stay the last enum value, and a new value before it needs its own case here.
wxWindow* CreateCriteriaDlg::ValueRow::control(RhsControlAffinity affinity) const {
  switch (affinity) {
  case RhsControlAffinity::Text:
    return text;
  case RhsControlAffinity::ClosedSet:
    return choice;
  case RhsControlAffinity::Date:
    return date;
  case RhsControlAffinity::Spin:
    return spin;
  case RhsControlAffinity::RealSpin:
    return realSpin;
  case RhsControlAffinity::Expression:
    return expression;
  }
  return nullptr;
}

// Both pointers are kept and not owned, so what they point to must outlive the dialog. A null
// layout is handled by working without a storepoint.
CreateCriteriaDlg::CreateCriteriaDlg(Project* project, tvx::Layout* layout, wxWindow* parent, const wxString& caption,
                                     const wxSize& size)
    : project_(project), layout_(layout) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size,
                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialog");
  createControls();
  if (GetSizer() != nullptr) {
    GetSizer()->SetSizeHints(this);
  }
  Centre(wxBOTH);
}

CreateCriteriaDlg::~CreateCriteriaDlg() = default;

// Places six alternative controls for one value side by side in a single sizer. Hidden ones take
// no room, so the row looks like one control that changes its kind. Text and expression stretch
// with the dialog; the other four keep their own width.
void CreateCriteriaDlg::buildRow(wxWindow* parent, ValueRow& row, int textId, int choiceId, int dateId, int spinId,
                                 int realId, int expressionId) {
  row.sizer = new wxBoxSizer(wxHORIZONTAL);
  const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
  const auto add = [&](wxWindow* control, int proportion) {
    row.sizer->Add(control, proportion, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border);
  };
  row.text = new wxTextCtrl(parent, textId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                            "text");
  add(row.text, 1);
  row.choice = new wxOwnerDrawnComboBox(parent, choiceId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                        nullptr, wxCB_READONLY, wxDefaultValidator, "choice");
  add(row.choice, 0);
  row.date = new wxDatePickerCtrl(parent, dateId, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                  wxDP_DROPDOWN, wxDefaultValidator, "datectrl");
  add(row.date, 0);
  // The range is spelled out because wxSpinCtrl otherwise allows 0 to 100, which would cut off
  // negative and larger values.
  row.spin = new wxSpinCtrl(parent, spinId, "0", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, INT_MIN, INT_MAX,
                            0, "wxSpinCtrl");
  add(row.spin, 0);
  row.realSpin = new wxSpinCtrlDouble(parent, realId, "0", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                      -2147483648.0, 2147483647.0, 0.0, 1.0, "wxSpinCtrlDouble");
  row.realSpin->SetDigits(2);
  add(row.realSpin, 0);
  row.expression = new ExpressionEntry(parent, expressionId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                       wxDefaultValidator, "text");
  add(row.expression, 1);
  // The toggles of both rows share one id, so the single binding in createControls serves them
  // both.
  row.toggle = new ExpressionToggle(parent, toggleId);
  row.sizer->Add(row.toggle, 0, wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM, 7);
}

void CreateCriteriaDlg::createControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  notebook = new wxNotebook(this, notebookId, wxDefaultPosition, wxDefaultSize, 0, "notebook");
  top->Add(notebook, 1, wxEXPAND | wxALL, border);

  structuredPage = new wxPanel(notebook, 10009, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
                               "panel");
  auto* pageSizer = new wxBoxSizer(wxVERTICAL);
  structuredPage->SetSizer(pageSizer);
  grid = new wxGridBagSizer(0, 0);
  grid->SetEmptyCellSize(wxSize(0, 0));
  pageSizer->Add(grid, 1, wxEXPAND | wxALL, border);
  fieldChoice = new wxChoice(structuredPage, fieldId, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                             wxDefaultValidator, "choice");
  grid->Add(fieldChoice, wxGBPosition(0, 0), wxDefaultSpan, wxALIGN_CENTER | wxALL, border);
  comparisonChoice = new wxChoice(structuredPage, comparisonId, wxDefaultPosition,
                                  wxSize(ConvertDialogToPixels(wxSize(100, 0)).x, -1), 0, nullptr, 0,
                                  wxDefaultValidator, "choice");
  grid->Add(comparisonChoice, wxGBPosition(0, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, border);
  // The ids follow buildRow's order of text, choice, date, spin, real and expression, not their
  // numeric order: 10014 comes last because it belongs to the expression entry.
  buildRow(structuredPage, rows[0], 10011, 10012, 10013, 10015, 10017, 10014);
  grid->Add(rows[0].sizer, wxGBPosition(0, 2), wxDefaultSpan, wxEXPAND, 0);
  andLabel = new wxStaticText(structuredPage, wxID_STATIC, "And", wxDefaultPosition, wxDefaultSize, 0, "staticText");
  grid->Add(andLabel, wxGBPosition(1, 1), wxDefaultSpan, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, border);
  buildRow(structuredPage, rows[1], 10016, 10018, 10019, 10020, 10005, 10021);
  grid->Add(rows[1].sizer, wxGBPosition(1, 2), wxDefaultSpan, wxEXPAND, 0);
  // Column 2 holds both value rows, so extra width goes to the values and not to the field or the
  // comparison.
  grid->AddGrowableCol(2);
  auto* structuredButtons = new wxStdDialogButtonSizer;
  // The Create buttons of both pages use wxID_OK, so one handler bound on the dialog catches
  // either. This one is kept in a member because editCriteria changes its label.
  structuredCreate = new wxButton(structuredPage, wxID_OK, "&Create", wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "button");
  structuredButtons->AddButton(structuredCreate);
  structuredButtons->AddButton(new wxButton(structuredPage, wxID_CANCEL, "&Cancel", wxDefaultPosition,
                                            wxDefaultSize, 0, wxDefaultValidator, "button"));
  structuredButtons->Realize();
  pageSizer->Add(structuredButtons, 0, wxEXPAND | wxALL, border);
  // The order of AddPage matters: this page becomes index 0 and the freeform page index 1, the
  // numbers that criteriaErrors, buildCriteria and editCriteria test or set.
  notebook->AddPage(structuredPage, "Structured");

  auto* freeformPage = new wxPanel(notebook, 10010, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
                                   "panel");
  auto* freeformSizer = new wxBoxSizer(wxVERTICAL);
  freeformPage->SetSizer(freeformSizer);
  auto* line = new wxBoxSizer(wxHORIZONTAL);
  freeformSizer->Add(line, 1, wxEXPAND, 0);
  expressionLabel = new wxStaticText(freeformPage, wxID_STATIC, "Expression", wxDefaultPosition, wxDefaultSize, 0,
                                     "staticText");
  line->Add(expressionLabel, 0, wxLEFT | wxTOP | wxBOTTOM, border);
  freeform = new ExpressionEntry(freeformPage, freeformId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "text");
  line->Add(freeform, 1, wxEXPAND | wxALL, border);
  auto* freeformButtons = new wxStdDialogButtonSizer;
  freeformButtons->AddButton(new wxButton(freeformPage, wxID_OK, "&Create", wxDefaultPosition, wxDefaultSize, 0,
                                          wxDefaultValidator, "button"));
  freeformButtons->AddButton(new wxButton(freeformPage, wxID_CANCEL, "&Cancel", wxDefaultPosition, wxDefaultSize, 0,
                                          wxDefaultValidator, "button"));
  freeformButtons->Realize();
  freeformSizer->Add(freeformButtons, 0, wxEXPAND | wxALL, border);
  notebook->AddPage(freeformPage, "Freeform");

  // Both toggles at 7.5 points, italic kept.
  wxFont toggleFont = rows[0].toggle->GetFont();
  toggleFont.SetFractionalPointSize(7.5);
  rows[0].toggle->SetFont(toggleFont);
  rows[1].toggle->SetFont(toggleFont);

  // Command events climb from the controls through the pages to the dialog, so it can handle them
  // here by id.
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { onLhsChoice(); }, fieldId);
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { updateRhsControls(); }, comparisonId);
  Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { updateRhsControls(); }, toggleId);
  Bind(wxEVT_BUTTON, &CreateCriteriaDlg::onCreateClick, this, wxID_OK);

  populateLhs();
  // No field is selected after populateLhs, so this returns at once and the value controls stay
  // disabled until the user chooses one.
  onLhsChoice();
  Layout();
  structuredPage->Layout();
}

// Refills the field list and returns the structured page to its starting state, with no field
// chosen and the inputs below it disabled. Names are added in the order of fields_, because
// selectedTag uses the position in the choice as an index into that vector.
void CreateCriteriaDlg::populateLhs() {
  fields_ = criteria_field_list(layout_ != nullptr ? layout_->getStorepoint() : nullptr);
  wxArrayString names;
  names.reserve(fields_.size());
  for (const CriteriaField& field : fields_) {
    names.Add(wxString::FromUTF8(field.name));
  }
  fieldChoice->Freeze();
  fieldChoice->Set(names);
  fieldChoice->Thaw();
  fieldChoice->SetSelection(wxNOT_FOUND);
  comparisonChoice->Disable();
  andLabel->Disable();
  for (ValueRow& row : rows) {
    // Leaves a disabled text box visible in each row as a placeholder, so the row does not
    // collapse before a field is chosen.
    for (int affinity = 0; affinity <= static_cast<int>(RhsControlAffinity::Expression); ++affinity) {
      wxWindow* control = row.control(static_cast<RhsControlAffinity>(affinity));
      control->Disable();
      control->Show(control == row.text);
    }
    row.toggle->Disable();
  }
  structuredPage->Layout();
  structuredPage->Refresh();
}

// Empty when no field is selected, which the choice reports as -1, or when the index does not fit
// fields_. The other methods take an empty result as a sign that there is nothing to work on.
std::optional<ActivityDataTag> CreateCriteriaDlg::selectedTag() const {
  const int selection = fieldChoice->GetSelection();
  if (selection < 0 || static_cast<std::size_t>(selection) >= fields_.size()) {
    return std::nullopt;
  }
  return fields_[static_cast<std::size_t>(selection)].tag;
}

// The kind is what picks the comparisons on offer, the closed set and the default control for a
// field.
int CreateCriteriaDlg::kindOf(const ActivityDataTag& tag) const {
  return tag_type_data_variant_index(tag, layout_ != nullptr ? layout_->getStorepoint() : nullptr);
}

// A pressed toggle puts the expression entry in place of the control that the field's kind would
// get.
RhsControlAffinity CreateCriteriaDlg::effectiveAffinity(int row, int kind) const {
  return rows[row].toggle->GetValue() ? RhsControlAffinity::Expression : activity_data_tag_affinity(kind);
}

// Rebuilds what depends on the field. The comparison and both closed sets must be in place before
// updateRhsControls runs, since that reads the comparison to decide what to show.
void CreateCriteriaDlg::onLhsChoice() {
  const std::optional<ActivityDataTag> tag = selectedTag();
  if (!tag) {
    return;
  }
  const int kind = kindOf(*tag);
  // Read before Set, which clears the selection. A comparison that the new field also offers stays
  // selected, and "Equals" is tried when there was none. If the new list lacks the name, Index
  // returns wxNOT_FOUND and the comparison is left unselected.
  wxString remembered = comparisonChoice->GetStringSelection();
  if (remembered.empty()) {
    remembered = "Equals";
  }
  wxArrayString comparisons;
  for (const std::string_view name : comparisons_for_kind(kind)) {
    comparisons.Add(wxString::FromUTF8(name.data(), name.size()));
  }
  comparisonChoice->Set(comparisons);
  comparisonChoice->SetSelection(comparisons.Index(remembered));
  comparisonChoice->Enable();
  for (ValueRow& row : rows) {
    // The unit belongs to a value loaded for the previous field. setRhsData sets it again, so it
    // has to run after this method.
    row.spanUnit = BaseUnit::Days;
  }
  updateClosedSet(0, *tag);
  updateClosedSet(1, *tag);
  updateRhsControls();
}

// Fills closedSet and the visible labels in the same order. The position selected in the choice is
// later passed on together with closedSet, so the two must be replaced together.
void CreateCriteriaDlg::updateClosedSet(int row, const ActivityDataTag& tag) {
  if (row != 0 && row != 1) {
    return;
  }
  ValueRow& target = rows[row];
  std::optional<std::vector<ClosedSetEntry>> entries =
      closed_set_entries(kindOf(tag), tag, project_, layout_ != nullptr ? layout_->getStorepoint() : nullptr);
  // Kinds without a closed set empty the choice too, so that no item of the
  // previous field is left in it.
  target.closedSet = entries ? std::move(*entries) : std::vector<ClosedSetEntry>{};
  wxArrayString labels;
  labels.reserve(target.closedSet.size());
  for (const ClosedSetEntry& entry : target.closedSet) {
    labels.Add(wxString::FromUTF8(entry.label));
  }
  target.choice->Freeze();
  target.choice->Set(labels);
  target.choice->Thaw();
  target.choice->SetSelection(wxNOT_FOUND);
  // As wide as its longest value (measured by the longest text alone:
  // thousands of values are too many to measure each).
  wxString longest;
  for (const wxString& label : labels) {
    // Compares the number of characters, not pixels. On equal length the earlier label stays.
    if (label.length() > longest.length()) {
      longest = label;
    }
  }
  target.choice->SetMinSize(wxSize(-1, -1));
  const wxSize best = target.choice->GetBestSize();
  // Two extra letters give slack for a label with fewer but wider characters. If the text with
  // them measures 140 and the button 20, the minimum is 160, unless the control's own best width
  // is larger.
  const int textWidth = target.choice->GetTextExtent(longest + "MM").x + target.choice->GetButtonSize().x;
  target.choice->SetMinSize(wxSize(std::max(best.x, textWidth), -1));
}

// Shows and enables the value controls that fit the field, the comparison and the toggles. With no
// field chosen it changes nothing, and with no recognised comparison it leaves both rows as they
// are.
void CreateCriteriaDlg::updateRhsControls() {
  if (updatingRhs_) {
    return;
  }
  // Guards against coming back in through an event caused by the changes below. The flag must be
  // cleared on each way out, or later updates would be ignored.
  updatingRhs_ = true;
  const std::optional<ActivityDataTag> tag = selectedTag();
  if (!tag) {
    updatingRhs_ = false;
    return;
  }
  const int kind = kindOf(*tag);
  // Taken from the toggles before showRow runs, because showRow also writes to them.
  const RhsControlAffinity affinities[2] = {effectiveAffinity(0, kind), effectiveAffinity(1, kind)};
  const ParsedComparison comparison = criteria_parse_comparison(comparisonChoice->GetStringSelection());
  // Shows the one control that matches the row's affinity. A row that is not enabled keeps that
  // control visible but greyed, and its toggle is released, so expression mode for the second
  // value ends when the comparison is no longer ranged.
  const auto showRow = [this, &affinities](int index, bool enabled) {
    ValueRow& row = rows[index];
    for (int affinity = 0; affinity <= static_cast<int>(RhsControlAffinity::Expression); ++affinity) {
      wxWindow* control = row.control(static_cast<RhsControlAffinity>(affinity));
      const bool mine = static_cast<RhsControlAffinity>(affinity) == affinities[index];
      control->Show(mine);
      control->Enable(mine && enabled);
    }
    row.toggle->Enable(enabled);
    row.toggle->SetValue(enabled && affinities[index] == RhsControlAffinity::Expression);
  };
  if (comparison.binary) {
    showRow(0, true);
    // A ranged operator such as IsWithin enables "And" and the second row; any other binary one
    // greys them out.
    const bool ranged = criteria_is_ranged(*comparison.binary);
    andLabel->Enable(ranged);
    showRow(1, ranged);
  } else if (comparison.unary) {
    for (ValueRow& row : rows) {
      for (int affinity = 0; affinity <= static_cast<int>(RhsControlAffinity::Expression); ++affinity) {
        wxWindow* control = row.control(static_cast<RhsControlAffinity>(affinity));
        control->Disable();
        control->Show(control == row.text);
      }
      // A unary comparison takes no value, so old text is cleared from both rows. ChangeValue is
      // used because, unlike SetValue, it sends no text event.
      row.text->ChangeValue(wxEmptyString);
      row.toggle->Disable();
      row.toggle->SetValue(false);
    }
    andLabel->Disable();
  }
  // Without a comparison neither branch above ran, so there is nothing to lay out again.
  if (comparison.binary || comparison.unary) {
    structuredPage->Layout();
    structuredPage->Refresh();
  }
  updatingRhs_ = false;
}

// Reads the value of one row, or returns an error that may also name the control to point at. The
// contents of all six controls are collected, and the affinity of the visible one goes along to
// tell rhs_read which control the user sees.
RhsReadResult CreateCriteriaDlg::rhsData(int row) {
  if (row != 0 && row != 1) {
    return RhsError{"Internal error. Unknown RHS", std::nullopt};
  }
  const std::optional<ActivityDataTag> tag = selectedTag();
  if (!tag) {
    return RhsError{"Left-hand data is invalid", std::nullopt};
  }
  const ValueRow& source = rows[row];
  std::optional<RhsControlAffinity> shown;
  // IsShown looks at the control's own flag and not at its parents, so this works even while the
  // page itself is not visible. The first shown control in enum order is taken.
  for (int affinity = 0; affinity <= static_cast<int>(RhsControlAffinity::Expression); ++affinity) {
    if (source.control(static_cast<RhsControlAffinity>(affinity))->IsShown()) {
      shown = static_cast<RhsControlAffinity>(affinity);
      break;
    }
  }
  if (!shown) {
    return RhsError{"Internal Error: No control shown.", RhsControlAffinity::Expression};
  }
  RhsContents contents;
  contents.text = source.text->GetValue().utf8_string();
  // wxNOT_FOUND is negative and would turn into a huge index, so the selection stays empty in that
  // case.
  if (source.choice->GetSelection() != wxNOT_FOUND) {
    contents.selection = static_cast<std::size_t>(source.choice->GetSelection());
  }
  contents.date = to_ptime(source.date->GetValue());
  contents.integer = source.spin->GetValue();
  contents.real = source.realSpin->GetValue();
  contents.expression = source.expression->GetValue().utf8_string();
  // Passes on the unit set when a value was loaded, or Days since the last change of field.
  contents.spanUnit = source.spanUnit;
  const RhsReadContext context{project_, layout_ != nullptr ? layout_->getStorepoint() : nullptr, layout_};
  return rhs_read(kindOf(*tag), *tag, *shown, contents, source.closedSet, context);
}

// The counterpart of rhsData: puts a stored value into the row's controls. The closed set must
// already belong to the field of this value, because the value is matched against it, so
// onLhsChoice has to come first.
void CreateCriteriaDlg::setRhsData(int row, const CriteriaValue& value) {
  if (row != 0 && row != 1) {
    return;
  }
  ValueRow& target = rows[row];
  const RhsLoad load = rhs_load(value, row, target.closedSet);
  if (load.only == RhsControlAffinity::Expression || load.expression) {
    target.expression->ChangeValue(wxString::FromUTF8(load.contents.expression));
  }
  if (load.only == RhsControlAffinity::Text || !load.contents.text.empty()) {
    target.text->ChangeValue(wxString::FromUTF8(load.contents.text));
  }
  if (load.contents.selection) {
    target.choice->SetSelection(static_cast<int>(*load.contents.selection));
  }
  if (load.only == RhsControlAffinity::Date) {
    target.date->SetValue(to_wxDateTime(load.contents.date));
  }
  if (load.only == RhsControlAffinity::Spin) {
    target.spin->SetValue(load.contents.integer);
    target.spanUnit = load.contents.spanUnit;
  }
  if (load.only == RhsControlAffinity::RealSpin) {
    target.realSpin->SetValue(load.contents.real);
  }
  // Must agree with the loaded value, since the next updateRhsControls reads the toggle to choose
  // between the expression entry and the field's normal control.
  target.toggle->SetValue(load.expression);
  // Changes visibility alone; enabling is left to updateRhsControls, which editCriteria calls at
  // the end.
  if (load.only) {
    for (int affinity = 0; affinity <= static_cast<int>(RhsControlAffinity::Expression); ++affinity) {
      target.control(static_cast<RhsControlAffinity>(affinity))
          ->Show(static_cast<RhsControlAffinity>(affinity) == *load.only);
    }
  }
}

// The error is stored in lastError even when no tip appears. A tip needs a control that is really
// on screen, so a null or hidden one leaves just the stored record.
void CreateCriteriaDlg::reportError(const wxString& title, const wxString& message, wxWindow* control) {
  lastError = InputError{title, message, control};
  if (showErrorTips && control != nullptr && control->IsShownOnScreen()) {
    show_error_tip(control, title, message);
  }
}

// Compiles the freeform text and returns a criteria, or nothing on failure. The possible results
// are tested in turn: parse error, semantic error, expression. With report set to false the same
// failures come back without touching lastError or showing a tip.
std::optional<std::unique_ptr<Criteria>> CreateCriteriaDlg::freeformCriteria(bool report) {
  ActivityExpressionResult compiled = compile_activity_expression(freeform->GetValue().utf8_string());
  if (const auto* error = std::get_if<ExpressionParseError>(&compiled)) {
    if (report) {
      reportError("Expression error", wxString::FromUTF8(error->typedText()), freeform);
    }
    return std::nullopt;
  }
  if (const auto* error = std::get_if<ExpressionSemanticError>(&compiled)) {
    if (report) {
      reportError("Expression error", wxString::FromUTF8(error->text), freeform);
    }
    return std::nullopt;
  }
  auto* expression = std::get_if<ActivityExpression>(&compiled);
  if (expression == nullptr) {
    TVX_LOG_ERROR("Unhandled sum type of ExpressionResult");
    return std::nullopt;
  }
  // A filter needs a yes or no answer, so an expression that compiles but yields, say, a number is
  // refused here.
  if (node_type_name(*expression) != "bool") {
    if (report) {
      reportError("Expression error", "Expression must evaluate to boolean value", freeform);
    }
    return std::nullopt;
  }
  return std::make_unique<ExpressionCriteria>(std::move(*expression));
}

// Returns true when there is an error, which means that the dialog must stay open. It stops at the
// first problem, so at most one error is reported for a click.
bool CreateCriteriaDlg::criteriaErrors() {
  const int page = notebook->GetSelection();
  if (page == 1) {
    return !freeformCriteria(true).has_value();
  }
  if (page != 0) {
    TVX_LOG_ERROR("unknown criteria page on create criteria dialog");
    return true;
  }
  if (!selectedTag()) {
    TVX_LOG_ERROR("Invalid LHS data '{}' in Create Criteria", fieldChoice->GetStringSelection().utf8_string());
    reportError("Invalid data", "Left-hand data is invalid", fieldChoice);
    return true;
  }
  const ParsedComparison comparison = criteria_parse_comparison(comparisonChoice->GetStringSelection());
  // True, False, Blank and Not Blank need no value, so a valid field is enough and the rows are
  // not read.
  if (comparison.unary) {
    return false;
  }
  if (!comparison.binary) {
    return true;
  }
  // Returns true when the row can be read. The value itself is dropped, as buildCriteria reads it
  // again. An error that names no control is reported without a place for a tip.
  const auto check = [this](int row, const char* record) {
    const RhsReadResult read = rhsData(row);
    if (const auto* error = std::get_if<RhsError>(&read)) {
      TVX_LOG_WARN("{}", record);
      reportError("Invalid data", wxString::FromUTF8(error->message),
                  error->control ? rows[row].control(*error->control) : nullptr);
      return false;
    }
    return true;
  };
  if (!check(0, "Invalid RHS1 data in Create Criteria")) {
    return true;
  }
  // The second row is read just for ranged operators; for others its greyed content must not block
  // creation.
  if (criteria_is_ranged(*comparison.binary) && !check(1, "Invalid RHS2 data in Create Criteria")) {
    return true;
  }
  return false;
}

// Returns a new criteria owned by the caller, or null if the controls do not give a valid one. It
// is best called after criteriaErrors has passed, because the structured page gives no message
// here, whereas the freeform page reports its errors again.
std::unique_ptr<Criteria> CreateCriteriaDlg::buildCriteria() {
  const int page = notebook->GetSelection();
  if (page == 1) {
    std::optional<std::unique_ptr<Criteria>> criteria = freeformCriteria(true);
    return criteria ? std::move(*criteria) : nullptr;
  }
  if (page != 0) {
    TVX_LOG_ERROR("unknown criteria page on create criteria dialog");
    return nullptr;
  }
  const std::optional<ActivityDataTag> tag = selectedTag();
  if (!tag) {
    return nullptr;
  }
  const ParsedComparison comparison = criteria_parse_comparison(comparisonChoice->GetStringSelection());
  if (comparison.unary) {
    return std::make_unique<UnaryCriteria>(CriteriaDataTag(*tag), *comparison.unary);
  }
  if (!comparison.binary) {
    return nullptr;
  }
  // Kept in a local variable because get_if returns a pointer into it, and the value is moved out
  // through that pointer further down.
  RhsReadResult first = rhsData(0);
  auto* lower = std::get_if<CriteriaValue>(&first);
  if (lower == nullptr) {
    return nullptr;
  }
  if (criteria_is_ranged(*comparison.binary)) {
    RhsReadResult second = rhsData(1);
    auto* upper = std::get_if<CriteriaValue>(&second);
    if (upper == nullptr) {
      return nullptr;
    }
    // The first row supplies the lower bound and the second the upper one, the same order in which
    // editCriteria loads them.
    return std::make_unique<BinaryRangedCriteria>(CriteriaDataTag(*tag), *comparison.binary, std::move(*lower),
                                                  std::move(*upper));
  }
  return std::make_unique<BinaryCriteria>(CriteriaDataTag(*tag), *comparison.binary, std::move(*lower));
}

// Skipping the event lets wxDialog carry out its normal OK handling and close. When there are
// errors the event stops here and the user can correct the input.
void CreateCriteriaDlg::onCreateClick(wxCommandEvent& event) {
  if (!criteriaErrors()) {
    event.Skip();
  }
}

// With no match the selection is cleared, so selectedTag is empty afterwards and editCriteria
// loads no values.
void CreateCriteriaDlg::selectFieldOf(const ActivityDataTag& tag) {
  // By tag, not by text: two codes of one name are two fields.
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].tag == tag) {
      fieldChoice->SetSelection(static_cast<int>(i));
      return;
    }
  }
  fieldChoice->SetSelection(wxNOT_FOUND);
}

// Switches the dialog to editing and fills it from a criteria. The order matters: the field comes
// first, then the lists that depend on it, then the comparison and finally the values, because
// choosing a field resets the closed sets and units. A criteria of a type not tested below leaves
// the page blank.
void CreateCriteriaDlg::editCriteria(const Criteria& criteria) {
  SetTitle("Edit Criteria");
  structuredCreate->SetLabel("Edit");
  populateLhs();
  // A tag that is not an ActivityDataTag is logged and leaves the field unselected, as populateLhs
  // has just cleared it. onLhsChoice then returns early and the values are skipped.
  const auto loadField = [this](const CriteriaDataTag& tag, const char* record, const wxString& comparison) {
    notebook->SetSelection(0);
    if (const auto* activityTag = std::get_if<ActivityDataTag>(&tag)) {
      selectFieldOf(*activityTag);
    } else {
      TVX_LOG_ERROR("{}", record);
    }
    onLhsChoice();
    // Replaces the comparison that onLhsChoice remembered or defaulted to "Equals" with the stored
    // one.
    comparisonChoice->SetStringSelection(comparison);
    updateRhsControls();
  };
  if (const auto* unary = dynamic_cast<const UnaryCriteria*>(&criteria)) {
    loadField(unary->tag(), "Invalid unary operand", criteria_unary_name(unary->op()));
  } else if (const auto* binary = dynamic_cast<const BinaryCriteria*>(&criteria)) {
    loadField(binary->tag(), "Invalid binary lhs operand",
              wxString::FromUTF8(binary_criteria_operator_string(binary->op())));
    // A value means nothing without its field: there would be no matching closed set and no kind
    // to choose a control by.
    if (selectedTag()) {
      setRhsData(0, binary->value());
    }
  } else if (const auto* ranged = dynamic_cast<const BinaryRangedCriteria*>(&criteria)) {
    loadField(ranged->tag(), "Invalid binary lhs operand",
              wxString::FromUTF8(binary_criteria_operator_string(ranged->op())));
    if (selectedTag()) {
      setRhsData(0, ranged->lower());
      setRhsData(1, ranged->upper());
    }
  } else if (const auto* expression = dynamic_cast<const ExpressionCriteria*>(&criteria)) {
    notebook->SetSelection(1);
    // Loads the source text of the expression, which is compiled afresh when the user confirms.
    freeform->ChangeValue(wxString::FromUTF8(expression->expression().source()));
  }
  // The loaded values decide the shown controls, so the toggles are read
  // from them; the rows keep what setRhsData put in.
  updateRhsControls();
}

} // namespace tvx::ui::wx
