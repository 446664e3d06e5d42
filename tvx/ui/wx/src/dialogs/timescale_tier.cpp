/*
 * Edits one tier of a timescale in a panel: whether it shows, its unit, its font and its two
 * colors. The tier belongs to the owner; a handler asks for it, writes the value of its control
 * into it and then tells the owner, which is how a change gets out of the panel. In the other
 * direction showTier fills the controls from a tier. The unit choices must be appended before
 * that, because the unit is selected by looking up its label among them.
 */
#include "tvx/ui/wx/dialogs/timescale_tier.hpp"

#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/widgets/drawn_font_face.hpp"
#include "tvx/ui/wx/dialogs/timescale_tier_rules.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/fontpicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace tvx::ui::wx {

TimescaleTier::TimescaleTier(TimescaleTierOwner* owner, int tierIndex, wxWindow* parent)
    : owner_(owner), tierIndex_(tierIndex) {
  // Command events of the controls stop at this panel, so a window above it hears of changes
  // through tierChanged() and not through events.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  CreateControls();
  if (GetSizer() != nullptr) {
    GetSizer()->SetSizeHints(this);
  }
  Centre();
  Bind(wxEVT_CHECKBOX, &TimescaleTier::OnShownClick, this, shownId);
  Bind(wxEVT_CHOICE, &TimescaleTier::OnDisplaySelected, this, displayId);
  Bind(wxEVT_FONTPICKER_CHANGED, &TimescaleTier::OnFontChanged, this, fontId);
  // Both color buttons send the same event type; only the id leads to the right handler.
  Bind(wxEVT_COLOURPICKER_CHANGED, &TimescaleTier::OnForegroundChanged, this, foregroundId);
  Bind(wxEVT_COLOURPICKER_CHANGED, &TimescaleTier::OnBackgroundChanged, this, backgroundId);
}

TimescaleTier::~TimescaleTier() = default;

// The grid is filled row by row, so the order of the calls is the layout: a label for the left
// column, then its control for the right one.
void TimescaleTier::CreateControls() {
  auto* column = new wxBoxSizer(wxVERTICAL);
  SetSizer(column);
  grid = new wxFlexGridSizer(5, 2, 0, 0);
  grid->AddGrowableCol(1);
  column->Add(grid, 0, wxEXPAND | wxALL, FromDIP(3));
  const int border = FromDIP(3);
  // Creates a label and adds it to the next free cell, so each call must stand directly before the
  // control it belongs to.
  auto label = [&](const char* text, long style = 0) {
    auto* item = new wxStaticText(this, wxID_STATIC, text, wxDefaultPosition, wxDefaultSize, style);
    grid->Add(item, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, border);
    return item;
  };
  // Only a starting color, until showTier sets those of the tier.
  const Color grey{0.5f, 0.5f, 0.5f, 1.0f};

  shownLabel = label("Shown");
  shownCheck = new wxCheckBox(this, shownId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxCHK_2STATE);
  shownCheck->SetValue(false);
  grid->Add(shownCheck, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border);

  displayLabel = label("Display");
  unitChoice = new wxChoice(this, displayId);
  grid->Add(unitChoice, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, border);

  fontLabel = label("Font");
  fontPicker = new wxFontPickerCtrl(this, fontId, wxNullFont, wxDefaultPosition, wxDefaultSize,
                                    wxFNTP_FONTDESC_AS_LABEL | wxFNTP_USEFONT_FOR_LABEL);
  // Beside the picker: the stored face and the font the desktop draws.
  auto* fontRow = new wxBoxSizer(wxHORIZONTAL);
  fontRow->Add(fontPicker, 0, wxALIGN_CENTER_VERTICAL, 0);
  fontFaceText = new wxStaticText(this, wxID_STATIC, wxEmptyString);
  fontRow->Add(fontFaceText, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, border);
  grid->Add(fontRow, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, border);

  foregroundLabel = label("Foreground");
  foregroundButton = new ColorButton(this, foregroundId, grey, wxDefaultPosition, FromDIP(wxSize(27, 14)));
  grid->Add(foregroundButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

  backgroundLabel = label("Background", wxALIGN_RIGHT);
  backgroundButton = new ColorButton(this, backgroundId, grey, wxDefaultPosition, FromDIP(wxSize(27, 14)));
  grid->Add(backgroundButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
}

void TimescaleTier::appendUnitChoices() { appendUnitChoices(offered_tier_scales()); }

void TimescaleTier::appendUnitChoices(std::span<const TierScale> scales) {
  // The list is filled once; a later call changes nothing, even with other scales.
  if (unitChoice->GetCount() != 0) {
    return;
  }
  for (const TierScale& scale : scales) {
    unitChoice->Append(wxString::FromUTF8(tier_scale_label(scale)));
  }
}

// Filling the check box and the choice from the program sends no event, so showing a tier does not
// write those values back into it.
void TimescaleTier::showTier(const Tier& tier) {
  shownCheck->SetValue(tier.show);
  // A unit the choice does not offer shows no selection (and stays).
  unitChoice->SetSelection(unitChoice->FindString(wxString::FromUTF8(tier_scale_label(tier.scale)), true));
  fontPicker->SetSelectedFont(to_wxFont(tier.font));
  fontFaceText->SetLabel(drawn_font_face_text(tier.font));
  foregroundButton->setColor(tier.font_color);
  backgroundButton->setColor(tier.background_color);
}

// The tier is asked for anew at each change and no pointer is kept between events. A null result,
// from a missing owner or from the owner itself, makes the handlers change nothing.
Tier* TimescaleTier::pending() { return owner_ != nullptr ? owner_->pendingTier(tierIndex_) : nullptr; }

// Uses owner_ without a test: call it only after pending() gave a tier, which proves that there is
// an owner.
void TimescaleTier::changed() {
  owner_->tierChanged(tierIndex_);
  Refresh();
}

void TimescaleTier::OnShownClick(wxCommandEvent& event) {
  if (Tier* tier = pending()) {
    tier->show = shownCheck->GetValue();
    changed();
  }
  event.Skip();
}

void TimescaleTier::OnDisplaySelected(wxCommandEvent& event) {
  if (Tier* tier = pending()) {
    // The way back from label to scale; the labels in the choice come from tier_scale_label, so
    // both sides use the same texts.
    tier->scale = parse_tier_scale(unitChoice->GetStringSelection().utf8_string());
    changed();
  }
  event.Skip();
}

void TimescaleTier::OnFontChanged(wxFontPickerEvent& event) {
  if (Tier* tier = pending()) {
    // Only size, family, style, weight, underline and face pass on.
    const wxFont picked = event.GetFont();
    // The font list owns the font it returns, so it must not be deleted here. If it has none to
    // give, the picked font is used directly.
    const wxFont* listed =
        wxTheFontList->FindOrCreateFont(picked.GetPointSize(), picked.GetFamily(), picked.GetStyle(),
                                        picked.GetWeight(), picked.GetUnderlined(), picked.GetFaceName());
    tier->font = to_font(listed != nullptr ? *listed : picked);
    fontFaceText->SetLabel(drawn_font_face_text(tier->font));
    // The new face text may need another width, so the row is laid out again.
    Layout();
    Refresh();
    changed();
  }
  event.Skip();
}

void TimescaleTier::OnForegroundChanged(wxColourPickerEvent& event) {
  if (Tier* tier = pending()) {
    // Taken from the button, the same control that showTier sets, and not from the event.
    tier->font_color = foregroundButton->color();
    changed();
  }
  event.Skip();
}

void TimescaleTier::OnBackgroundChanged(wxColourPickerEvent& event) {
  if (Tier* tier = pending()) {
    tier->background_color = backgroundButton->color();
    changed();
  }
  event.Skip();
}

} // namespace tvx::ui::wx
