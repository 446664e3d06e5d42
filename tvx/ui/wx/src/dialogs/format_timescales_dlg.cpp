/*
 * Edits the three tiers of a layout's timescale and shows the result in a preview before anything
 * is applied. synchronize takes the tiers into a pending state and gives the preview its own copy
 * of the timescaling. The tier rows change the pending tiers through pendingTier and report with
 * tierChanged, which carries them into the preview. The layout's timescaling is written only by
 * apply.
 */
#include "tvx/ui/wx/dialogs/format_timescales_dlg.hpp"

#include "tvx/core/layout/layout.hpp"
#include "tvx/ui/wx/dialogs/format_timescales_rules.hpp"
#include "tvx/ui/wx/timescale_window.hpp"

#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <utility>

namespace tvx::ui::wx {

wxIMPLEMENT_CLASS(FormatTimescalesDlg, wxPanel);

// Every change arrives through the tier rows.
wxBEGIN_EVENT_TABLE(FormatTimescalesDlg, wxPanel)
wxEND_EVENT_TABLE()

FormatTimescalesDlg::FormatTimescalesDlg(tvx::Project* project, wxWindow* parent, std::string rendererType)
    : project_(project), rendererType_(std::move(rendererType)) {
  // Keeps command events of the controls inside this panel from travelling on to the parent
  // window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  CreateControls();
  if (GetSizer() != nullptr) {
    GetSizer()->SetSizeHints(this);
  }
  Centre();
}

FormatTimescalesDlg::~FormatTimescalesDlg() = default;

void FormatTimescalesDlg::CreateControls() {
  auto* column = new wxBoxSizer(wxVERTICAL);
  SetSizer(column);
  const int three = FromDIP(3);
  const int five = FromDIP(5);

  column->Add(new wxStaticText(this, wxID_STATIC, "Timescale preview"), 0, wxLEFT | wxRIGHT | wxTOP, three);
  auto* previewRow = new wxBoxSizer(wxHORIZONTAL);
  column->Add(previewRow, 0, wxEXPAND | wxLEFT, five);
  preview = new TimescaleWindow(this, [](double) {}, "timescale_preview");
  previewRow->Add(preview, 1, wxEXPAND | wxALL, three);

  column->Add(new wxStaticText(this, wxID_STATIC, "Timescale format"), 0, wxLEFT | wxRIGHT | wxTOP, three);
  auto* tierRow = new wxBoxSizer(wxHORIZONTAL);
  column->Add(tierRow, 0, wxEXPAND | wxLEFT, five);
  tierNotebook = new wxNotebook(this, tierNotebookId, wxDefaultPosition, wxDefaultSize, wxNB_TOP);
  tierRow->Add(tierNotebook, 1, wxEXPAND | wxALL, three);

  // The unit choices depend on the renderer type alone, so the three tiers share one list.
  const std::span<const TierScale> units = format_timescale_unit_choices(rendererType_);
  for (int i = 0; i < 3; ++i) {
    auto* row = new TimescaleTier(this, i, tierNotebook);
    tierRows[static_cast<std::size_t>(i)] = row;
    tierNotebook->AddPage(row, wxString::Format("Tier %d", i + 1), i == 0);
    row->appendUnitChoices(units);
  }
  // Nothing is pending during construction, so this returns at once. The rows get their values
  // with the first synchronize.
  updateControls();
}

void FormatTimescalesDlg::synchronize(tvx::Layout& layout) {
  Timescaling* timescaling = get_timescaling(layout);
  if (timescaling == nullptr) {
    return;
  }
  pending = Pending{&layout, timescaling, timescaling->tiers()};
  // The preview works on this copy, so trying out tiers does not touch the layout's timescaling.
  previewTimescaling_ = *timescaling;
  refreshPreviewTiers();
  // The preview receives the address of the copy. Later changes are made in that same object, so
  // this does not have to be repeated for each edit.
  preview->setTiers(&layout, &*previewTimescaling_);
  preview->fitHeight();
  updateControls();
}

void FormatTimescalesDlg::refreshPreviewTiers() {
  if (pending && previewTimescaling_) {
    previewTimescaling_->setTiers(pending->tiers);
  }
}

// Pushes the pending tiers into the rows and fits the preview around them. It reads the preview's
// height first, so the preview's copy should already hold the pending tiers.
void FormatTimescalesDlg::updateControls() {
  if (!pending) {
    return;
  }
  preview->fitHeight();
  for (std::size_t i = 0; i < tierRows.size(); ++i) {
    tierRows[i]->showTier(pending->tiers[i]);
    tierRows[i]->Refresh();
  }
  Layout();
  preview->resetView();
  if (rendererType_ == "legacy") {
    preview->Refresh();
  }
}

// Writes the pending tiers to the timescaling that synchronize found, and returns false if there
// was none. The pending state stays, so further edits can be applied again.
bool FormatTimescalesDlg::apply() {
  if (!pending) {
    return false;
  }
  pending->timescaling->setTiers(pending->tiers);
  return true;
}

// Hands out a pending tier for editing in place, or null for an index outside 0 to 2. A change
// made through the pointer reaches the preview only with tierChanged.
Tier* FormatTimescalesDlg::pendingTier(int index) {
  if (!pending || index < 0 || index >= 3) {
    return nullptr;
  }
  return &pending->tiers[static_cast<std::size_t>(index)];
}

void FormatTimescalesDlg::tierChanged(int /*index*/) {
  // The copy is brought up to date first, because updateControls fits the preview's height to it.
  refreshPreviewTiers();
  updateControls();
  preview->Refresh();
}

} // namespace tvx::ui::wx
