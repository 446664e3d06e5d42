/*
 * Shows a layout's criticality settings on a panel and writes them back on request. The
 * constructor builds the controls, synchronize fills them from a layout and remembers that layout
 * and its timescaling, and apply later stores the control values through the same two pointers. In
 * between, the event handlers only refresh labels and enabled states, so edits live in the
 * controls alone until apply runs. Both remembered objects must therefore outlive the last call to
 * apply, and apply refuses to run before synchronize.
 */
#include "tvx/ui/wx/dialogs/format_critical.hpp"

#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/ui/wx/dialogs/format_critical_rules.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"
#include "tvx/ui/wx/widgets/kept_control_sizes.hpp"

#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <string>

namespace tvx::ui::wx {

wxIMPLEMENT_CLASS(FormatCritical, wxPanel);

// Only the controls that other controls depend on have handlers. The spins, color buttons and
// remaining check boxes are simply read in apply.
wxBEGIN_EVENT_TABLE(FormatCritical, wxPanel)
EVT_RADIOBOX(FormatCritical::methodId, FormatCritical::OnCriticalityMethodSelected)
EVT_CHECKBOX(FormatCritical::nearCriticalId, FormatCritical::OnNearCriticalClick)
EVT_CHECKBOX(FormatCritical::barsId, FormatCritical::OnBarsClick)
EVT_CHECKBOX(FormatCritical::outlineId, FormatCritical::OnUseOutlineClick)
wxEND_EVENT_TABLE()

FormatCritical::FormatCritical(tvx::Project* project, wxWindow* parent, const wxSize& size) : project_(project) {
  wxPanel::Create(parent, pageId, wxDefaultPosition, size, wxTAB_TRAVERSAL);
  CreateControls();
  if (GetSizer() != nullptr) {
    GetSizer()->SetSizeHints(this);
  }
  Centre(wxBOTH);
  // While synchronized_ is false this blanks the unit and float labels, replacing their
  // placeholder texts, and disables the dependent controls.
  updateControls();
}

FormatCritical::~FormatCritical() = default;

// Creation order matters here, since keyboard traversal follows it by default. Controls inside a
// group take the static box as their parent, not the panel, as wxStaticBoxSizer recommends.
void FormatCritical::CreateControls() {
  auto* column = new wxBoxSizer(wxVERTICAL);
  SetSizer(column);
  const int three = FromDIP(3);

  // The radio box, the spins and the check boxes, whose texts never change,
  // take the sizes they measured on a page made before
  // (kept_control_sizes.hpp).
  auto fixedCheck = [](wxWindow* box, int id, const char* text) {
    // The text is part of the key, so each check box has a kept size of its own.
    const std::string name = std::string("format critical check ") + text;
    const wxSize kept = kept_control_size(name, *box);
    auto* check = new wxCheckBox(box, id, text, wxDefaultPosition, kept);
    // wxDefaultSize means that no size was kept, so the box has just been measured by wxWidgets
    // and the result is stored for the next page.
    if (kept == wxDefaultSize) {
      keep_control_size(name, *box, check->GetEffectiveMinSize());
    }
    return check;
  };
  // The positions carry meaning: apply casts the selected index straight to CriticalityMethod, and
  // synchronize selects 1 for PathFloat. Reordering the texts would store the wrong method.
  const wxString methods[] = {"Total Float", "Path Float (Longest Path)"};
  const wxSize keptMethods = kept_control_size("format critical method", *this);
  methodRadio = new wxRadioBox(this, methodId, "Determine criticality by:", wxDefaultPosition, keptMethods, 2,
                               methods, 1, wxRA_SPECIFY_ROWS);
  if (keptMethods == wxDefaultSize) {
    keep_control_size("format critical method", *this, methodRadio->GetEffectiveMinSize());
  }
  methodRadio->SetSelection(0);
  column->Add(methodRadio, 0, wxEXPAND | wxALL, three);

  auto* thresholds = new wxStaticBoxSizer(wxVERTICAL, this, "Thresholds");
  column->Add(thresholds, 0, wxEXPAND | wxALL, three);
  wxWindow* thresholdBox = thresholds->GetStaticBox();
  auto* thresholdGrid = new wxGridBagSizer(0, 0);
  thresholdGrid->SetEmptyCellSize(wxSize(5, 5));
  thresholds->Add(thresholdGrid, 0, wxEXPAND | wxALL, three);
  // GTK spins need their best width to show the value and both arrows.
  auto makeSpin = [&](int id) {
    // Both spins share one key, so a size kept while making the critical spin can serve the
    // near-critical one too.
    const wxSize kept = kept_control_size("format critical threshold", *thresholdBox);
    // The range must match the clamp in format_critical_shown_threshold. If the spin cut values
    // further, apply would take the difference for an edit and overwrite the stored threshold.
    auto* spin = new wxSpinCtrl(thresholdBox, id, "0", wxDefaultPosition, kept, wxSP_ARROW_KEYS,
                                -format_critical_threshold_limit, format_critical_threshold_limit, 0);
    if (kept == wxDefaultSize) {
      // The width is the larger of 33 DIP and the best width, and -1 leaves the height
      // unconstrained. It has to be set before the effective minimum size is read and kept below.
      spin->SetMinSize(wxSize(std::max(FromDIP(33), spin->GetBestSize().GetWidth()), -1));
      keep_control_size("format critical threshold", *thresholdBox, spin->GetEffectiveMinSize());
    }
    return spin;
  };
  // Builds the row "spin, unit, of, float type, or fewer" and hands the four labels back through
  // the reference parameters. The bracketed texts are placeholders that updateControls replaces.
  auto makeRow = [&](wxSpinCtrl* spin, wxStaticText*& unit, wxStaticText*& of, wxStaticText*& floatType,
                     wxStaticText*& fewer) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, three);
    unit = new wxStaticText(thresholdBox, wxID_STATIC, "<base unit>");
    of = new wxStaticText(thresholdBox, wxID_STATIC, "of");
    floatType = new wxStaticText(thresholdBox, wxID_STATIC, "<float type>");
    fewer = new wxStaticText(thresholdBox, wxID_STATIC, "or fewer");
    for (wxStaticText* label : {unit, of, floatType, fewer}) {
      row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, three);
    }
    return row;
  };
  thresholdGrid->Add(new wxStaticText(thresholdBox, wxID_STATIC, "Critical:"), wxGBPosition(0, 0), wxGBSpan(1, 1),
                     wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, three);
  criticalSpin = makeSpin(criticalThresholdId);
  // These two labels stay in locals because the critical row is never disabled. Their
  // near-critical counterparts are members, as updateControls switches them on and off.
  wxStaticText* criticalOf = nullptr;
  wxStaticText* criticalFewer = nullptr;
  thresholdGrid->Add(makeRow(criticalSpin, criticalUnitLabel, criticalOf, criticalFloatLabel, criticalFewer),
                     wxGBPosition(0, 1), wxGBSpan(1, 1), wxEXPAND, 0);
  nearCriticalCheck = fixedCheck(thresholdBox, nearCriticalId, "Near Critical:");
  thresholdGrid->Add(nearCriticalCheck, wxGBPosition(1, 0), wxGBSpan(1, 1),
                     wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, three);
  nearSpin = makeSpin(nearThresholdId);
  thresholdGrid->Add(makeRow(nearSpin, nearUnitLabel, nearOfLabel, nearFloatLabel, nearFewerLabel),
                     wxGBPosition(1, 1), wxGBSpan(1, 1), wxEXPAND, 0);

  auto* appearance = new wxStaticBoxSizer(wxVERTICAL, this, "Appearance");
  column->Add(appearance, 0, wxEXPAND | wxALL, three);
  wxWindow* appearanceBox = appearance->GetStaticBox();
  auto* colours = new wxGridBagSizer(0, 0);
  colours->SetEmptyCellSize(wxSize(10, 20));
  appearance->Add(colours, 0, wxALL, three);
  // Both buttons start out grey and take the layout's colors in synchronize.
  const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
  colours->Add(new wxStaticText(appearanceBox, wxID_STATIC, "Critical color:"), wxGBPosition(0, 0), wxGBSpan(1, 1),
               wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, three);
  criticalColorButton = new ColorButton(appearanceBox, criticalColorId, grey, wxDefaultPosition, FromDIP(wxSize(27, 14)));
  colours->Add(criticalColorButton, wxGBPosition(0, 1), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL, three);
  blendCheck = fixedCheck(appearanceBox, blendId, "Blend between");
  // Spans two grid rows, so the check box stands beside both the critical and the near-critical
  // color button.
  colours->Add(blendCheck, wxGBPosition(0, 2), wxGBSpan(2, 1), wxALIGN_CENTER_VERTICAL | wxALL, three);
  nearColorLabel = new wxStaticText(appearanceBox, wxID_STATIC, "Near critical color:");
  colours->Add(nearColorLabel, wxGBPosition(1, 0), wxGBSpan(1, 1), wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL,
               three);
  nearColorButton = new ColorButton(appearanceBox, nearColorId, grey, wxDefaultPosition, FromDIP(wxSize(27, 14)));
  colours->Add(nearColorButton, wxGBPosition(1, 1), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL, three);

  appearance->Add(new wxStaticText(appearanceBox, wxID_STATIC, "Color if critical:"), 0, wxALL, three);
  auto* checks = new wxBoxSizer(wxVERTICAL);
  appearance->Add(checks, 0, wxLEFT, FromDIP(7));
  // Each indent step adds 6 DIP on the left, so a box with two steps starts 12 DIP further in than
  // one with none.
  auto addCheck = [&](int id, const char* text, int indentSteps) {
    wxCheckBox* check = fixedCheck(appearanceBox, id, text);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < indentSteps; ++i) {
      row->AddSpacer(FromDIP(6));
    }
    row->Add(check, 0, wxALIGN_CENTER_VERTICAL | wxALL, three);
    checks->Add(row);
    return check;
  };
  tasksCheck = addCheck(tasksId, "Tasks", 0);
  milestonesCheck = addCheck(milestonesId, "Milestones", 0);
  checks->AddSpacer(three);
  barsCheck = addCheck(barsId, "Bars", 0);
  barsCheck->SetToolTip("Only bars that are set to override their color when critical are affected by this setting");
  // The indents mirror the dependencies in updateControls: the outline box needs Bars, and the box
  // below it needs both.
  outlineCheck = addCheck(outlineId, "Use outline instead", 1);
  outlineIfOverriddenCheck = addCheck(outlineIfOverriddenId, "Only if bar color is overridden", 2);
  outlineIfOverriddenCheck->SetToolTip(
      "Critical outline will only be added if color is overriden by something else (e.g., color by code)");
  checks->AddSpacer(three);
  relationshipsCheck = addCheck(relationshipsId, "Relationships", 0);
}

// Replaces whatever the controls held, including edits not yet applied, and leaves the layout
// unchanged. It can be called again to bind the page to another layout.
void FormatCritical::synchronize(tvx::Layout& layout) {
  layout_ = &layout;
  timescaling_ = get_timescaling(layout);
  // Must be set before updateControls runs at the end, which otherwise would blank the labels and
  // disable the dependent controls.
  synchronized_ = true;
  methodRadio->SetSelection(layout.criticalityMethod() == CriticalityMethod::PathFloat ? 1 : 0);
  criticalColorButton->setColor(layout.criticalColor());
  criticalColorButton->Refresh();
  nearColorButton->setColor(layout.nearCriticalColor());
  nearColorButton->Refresh();
  blendCheck->SetValue(layout.blendBetweenCritical());
  // A layout without a timescaling (another kind) shows its critical
  // display unchecked and never gets it written.
  const bool hasTimescaling = timescaling_ != nullptr;
  const FormatCriticalOutlineChecks outlines =
      format_critical_outline_checks(hasTimescaling ? timescaling_->critical_bar_outlines
                                                    : Timescaling::CriticalBarOutlines::No);
  // critical_bars is a number rather than a flag, and only 1 counts as checked; apply writes back
  // 1 or 0.
  barsCheck->SetValue(hasTimescaling && timescaling_->critical_bars == 1);
  outlineCheck->SetValue(outlines.useOutline);
  outlineIfOverriddenCheck->SetValue(outlines.onlyIfOverridden);
  tasksCheck->SetValue(hasTimescaling && timescaling_->critical_tasks);
  milestonesCheck->SetValue(hasTimescaling && timescaling_->critical_milestones);
  relationshipsCheck->SetValue(hasTimescaling && timescaling_->critical_relationships);
  // Thresholds beyond the spin's range are shown cut to its limit. The stored number survives as
  // long as the spin is left alone, because apply compares against the same cut value.
  criticalSpin->SetValue(format_critical_shown_threshold(layout.criticalThreshold()));
  nearSpin->SetValue(format_critical_shown_threshold(layout.nearCriticalThreshold()));
  nearCriticalCheck->SetValue(layout.enableNearCritical());
  // Setting values from code sends no click or selection events, so the handlers don't run and the
  // dependent states have to be refreshed here.
  updateControls();
}

// Derives all labels and enabled states afresh from the current control values, so it can run at
// any time after CreateControls and needs no record of what changed.
void FormatCritical::updateControls() {
  const bool bound = synchronized_;
  // Without a project the unit falls back to days.
  const wxString unit =
      bound ? wxString::FromUTF8(format_critical_unit_label(project_ != nullptr ? project_->baseUnit() : BaseUnit::Days))
            : wxString();
  const wxString floatType = bound ? wxString(format_critical_float_label(methodRadio->GetSelection() == 1)) : wxString();
  criticalUnitLabel->SetLabel(unit);
  nearUnitLabel->SetLabel(unit);
  criticalFloatLabel->SetLabel(floatType);
  nearFloatLabel->SetLabel(floatType);
  // The new texts may differ in width from the old ones. The unit label sits in the same row sizer
  // as the float label, so laying out that sizer once places both.
  for (wxStaticText* label : {criticalFloatLabel, nearFloatLabel}) {
    if (wxSizer* sizer = label->GetContainingSizer()) {
      sizer->Layout();
    }
  }
  // Disabling a box keeps its check mark. With Bars unchecked and the outline box still checked,
  // apply stores 0 for the bars and still stores the outline choice, which reappears when Bars is
  // checked again.
  outlineCheck->Enable(bound && barsCheck->GetValue());
  outlineIfOverriddenCheck->Enable(bound && barsCheck->GetValue() && outlineCheck->GetValue());
  const bool near = bound && nearCriticalCheck->GetValue();
  // The element type is spelled out because the pointers have different classes, from which no
  // common list type could be deduced.
  for (wxWindow* window : std::initializer_list<wxWindow*>{nearSpin, nearUnitLabel, nearOfLabel, nearFloatLabel,
                                                           nearFewerLabel, nearColorLabel, nearColorButton,
                                                           blendCheck}) {
    window->Enable(near);
  }
}

// Returns false without writing anything when no layout is bound. True means that the values were
// written, not that something changed.
bool FormatCritical::apply() {
  if (!synchronized_ || layout_ == nullptr) {
    return false;
  }
  tvx::Layout& layout = *layout_;
  const int method = methodRadio->GetSelection();
  // wxWidgets reports a missing selection as -1; the layout then keeps its method instead of
  // receiving an invalid enum value.
  if (method == 0 || method == 1) {
    layout.setCriticalityMethod(static_cast<CriticalityMethod>(method));
  }
  // The old threshold is read before the setter replaces it, since it decides whether the spin
  // still shows the stored number or an edited one.
  layout.setCriticalThreshold(format_critical_threshold_to_store(layout.criticalThreshold(), criticalSpin->GetValue()));
  layout.setEnableNearCritical(nearCriticalCheck->GetValue());
  layout.setNearCriticalThreshold(format_critical_threshold_to_store(layout.nearCriticalThreshold(), nearSpin->GetValue()));
  layout.setCriticalColor(criticalColorButton->color());
  layout.setNearCriticalColor(nearColorButton->color());
  layout.setBlendBetweenCritical(blendCheck->GetValue());
  // A layout without a timescaling still gets the settings above; only the display flags are
  // skipped.
  if (timescaling_ != nullptr) {
    timescaling_->critical_tasks = tasksCheck->GetValue();
    timescaling_->critical_milestones = milestonesCheck->GetValue();
    timescaling_->critical_bars = barsCheck->GetValue() ? 1 : 0;
    timescaling_->critical_bar_outlines =
        format_critical_outlines({outlineCheck->GetValue(), outlineIfOverriddenCheck->GetValue()});
    timescaling_->critical_relationships = relationshipsCheck->GetValue();
  }
  return true;
}

// Like the three handlers below, it doesn't skip the event, so handling ends here and parent
// windows don't receive it.
void FormatCritical::OnCriticalityMethodSelected(wxCommandEvent&) { updateControls(); }
void FormatCritical::OnNearCriticalClick(wxCommandEvent&) { updateControls(); }
void FormatCritical::OnBarsClick(wxCommandEvent&) { updateControls(); }
void FormatCritical::OnUseOutlineClick(wxCommandEvent&) { updateControls(); }

} // namespace tvx::ui::wx
