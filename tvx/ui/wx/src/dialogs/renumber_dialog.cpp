/*
 * Lets the user choose a base ID and an increment and previews the new ID of each listed activity.
 * Input events lead to computeNewIds, which refills sequence_; the preview reads that sequence by
 * row index, and newIds() turns it into a map on demand. Typing in the base ID is delayed by a
 * timer, while a change of increment is computed at once. The activity list, the sequence and the
 * preview rows share one order, so they must not be sorted separately.
 */
#include "tvx/ui/wx/dialogs/renumber_dialog.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace tvx::ui::wx {

// The preview's rows read the listed activities and the current map, so a
// recomputation only repaints; no row is added one by one. A virtual list of
// the toolkit's own drawing: GTK's native list would lay out the text of
// every row to learn the row heights.
class RenumberPreviewList final : public wxListCtrl {
public:
  // Keeps a reference to the sequence, not a copy, so the sequence has to outlive the list and a
  // recomputation needs only a repaint.
  RenumberPreviewList(wxWindow* parent, const RenumberSequence& newIds)
      : wxListCtrl(parent, RenumberDialog::previewId, wxDefaultPosition, parent->FromDIP(wxSize(300, 100)),
                   wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_VIRTUAL),
        newIds_(newIds) {}

  // Row N must be the activity that new ID N belongs to, and no pointer may be null, since
  // OnGetItemText dereferences them.
  void setActivities(std::vector<const Activity*> activities) {
    activities_ = std::move(activities);
    SetItemCount(static_cast<long>(activities_.size()));
  }
  const std::vector<const Activity*>& activities() const { return activities_; }

protected:
  wxString OnGetItemText(long item, long column) const override {
    if (item < 0 || static_cast<std::size_t>(item) >= activities_.size()) {
      return {};
    }
    const Activity& activity = *activities_[static_cast<std::size_t>(item)];
    switch (column) {
    case 0:
      return wxString::FromUTF8(activity.getId());
    case 1:
      // The sequence is empty after a failed computation; the New ID column is then blank while
      // the other columns stay filled.
      return static_cast<std::size_t>(item) < newIds_.size()
                 ? wxString::FromUTF8(newIds_.id(static_cast<std::size_t>(item)))
                 : wxString();
    default:
      return wxString::FromUTF8(activity.getDescription());
    }
  }

private:
  std::vector<const Activity*> activities_;
  const RenumberSequence& newIds_;
};

wxIMPLEMENT_DYNAMIC_CLASS(RenumberDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(RenumberDialog, wxDialog)
  EVT_TEXT(RenumberDialog::baseIdId, RenumberDialog::onBaseIdChanged)
  EVT_SPINCTRL(RenumberDialog::incrementId, RenumberDialog::onIncrementChanged)
  EVT_BUTTON(wxID_OK, RenumberDialog::onRenumberClick)
wxEND_EVENT_TABLE()
// clang-format on

RenumberDialog::RenumberDialog() = default;

RenumberDialog::RenumberDialog(wxWindow* parent, const Storepoint* storepoint,
                               std::vector<boost::uuids::uuid> activities, std::string baseId,
                               const wxString& caption, const wxSize& size) {
  Create(parent, storepoint, std::move(activities), std::move(baseId), caption, size);
}

bool RenumberDialog::Create(wxWindow* parent, const Storepoint* storepoint,
                            std::vector<boost::uuids::uuid> activities, std::string baseId,
                            const wxString& caption, const wxSize& size) {
  storepoint_ = storepoint;
  baseId_ = std::move(baseId);
  activities_ = std::move(activities);
  // Found once, for both the IDs in use and the preview's rows.
  std::vector<const Activity*> rows;
  if (storepoint_ != nullptr) {
    rows.reserve(activities_.size());
    for (const boost::uuids::uuid& uuid : activities_) {
      // A lookup that gives null is kept in place, so the rows stay aligned with activities_;
      // populatePreview deals with it.
      rows.push_back(storepoint_->getActivity(uuid));
    }
    // The IDs in use are gathered once, before the window exists, and each later recomputation
    // works from this same set.
    idsInUse_ = ids_in_use(*storepoint_, rows);
  }
  // Extra styles of this kind belong before the window's creation. This one stops unhandled
  // command events from travelling on to the parent window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size,
                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialog")) {
    return false;
  }
  delay_.SetOwner(this);
  Bind(wxEVT_TIMER, &RenumberDialog::onDelay, this);
  createControls();
  // ChangeValue sends no text event, unlike SetValue, so filling the field does not start the
  // delay timer.
  baseIdText->ChangeValue(wxString::FromUTF8(baseId_));
  const std::int32_t increment = storepoint_ != nullptr ? storepoint_->getIdIncrement() : 10;
  // Brings a stored increment into the spin control's range: 0 becomes 1 and 250000 becomes
  // 100000.
  incrementSpin->SetValue(std::clamp(increment, 1, 100000));
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  // Computed before the preview gets its rows, so the first paint already finds the new IDs.
  computeNewIds();
  populatePreview(std::move(rows));
  return true;
}

RenumberDialog::~RenumberDialog() {
  // No delayed recomputation may arrive once the controls are going away. The children are
  // destroyed here because the base class would do it only after sequence_, which the preview
  // refers to, is gone.
  delay_.Stop();
  // The preview reads the map while it exists.
  DestroyChildren();
}

void RenumberDialog::createControls() {
  const int border = FromDIP(3);
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_STATIC, "Base ID"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  baseIdText = new wxTextCtrl(this, baseIdId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0);
  row->Add(baseIdText, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
  row->Add(FromDIP(5), FromDIP(5));
  row->Add(new wxStaticText(this, wxID_STATIC, "Increment"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  incrementSpin = new wxSpinCtrl(this, incrementId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxSP_ARROW_KEYS, 1, 100000, 10);
  // 35 pixels cannot show a GTK spin control's number beside its buttons.
  incrementSpin->SetMinSize(wxSize(std::max(FromDIP(35), incrementSpin->GetBestSize().x), -1));
  row->Add(incrementSpin, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  top->Add(row, 0, wxEXPAND);
  preview = new RenumberPreviewList(this, sequence_);
  top->Add(preview, 1, wxEXPAND | wxALL, border);
  auto* buttons = new wxStdDialogButtonSizer;
  auto* renumber = new wxButton(this, wxID_OK, "&Renumber");
  buttons->AddButton(renumber);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  buttons->Realize();
  renumber->SetDefault();
  top->Add(buttons, 0, wxEXPAND | wxALL, border);
  SetSizer(top);
}

void RenumberDialog::computeNewIds() {
  // Whatever was pending is covered by this run, which reads both fields afresh.
  delay_.Stop();
  const bool given = sequence_.compute(activities_.size(), idsInUse_, baseIdText->GetValue().utf8_string(),
                                      static_cast<std::uint32_t>(std::max(1, incrementSpin->GetValue())));
  // Only marks the map as outdated. Filling it is left to newIds(), so typing costs no map
  // updates.
  newIdsCurrent_ = false;
  // IDs that would wrap could repeat: nothing to renumber with.
  if (wxWindow* renumber = FindWindow(wxID_OK)) {
    renumber->Enable(given);
  }
}

// Returns the map for the fields as they stand now. A running timer means text was typed that has
// not been computed yet, so that is done first. The reference is to a member that a later call may
// rewrite.
const NewIdMap& RenumberDialog::newIds() {
  if (delay_.IsRunning()) {
    computeNewIds();
    refreshPreview();
  }
  if (!newIdsCurrent_) {
    sequence_.fillMap(activities_, newIds_);
    newIdsCurrent_ = true;
  }
  return newIds_;
}

void RenumberDialog::populatePreview(std::vector<const Activity*> rows) {
  if (std::find(rows.begin(), rows.end(), nullptr) != rows.end()) {
    // The lookup has logged it; the preview shows nothing then.
    rows.clear();
  }
  auto* list = static_cast<RenumberPreviewList*>(preview);
  list->setActivities(std::move(rows));
  preview->AppendColumn("Old ID");
  preview->AppendColumn("New ID");
  // Wide enough for the longest description among the first rows: measuring
  // every row of a long list would cost more than it shows.
  std::size_t longest = 0;
  wxString widest = "Description";
  const std::size_t measured = std::min<std::size_t>(list->activities().size(), 2000);
  // Length is compared in UTF-8 bytes, which is cheap, and only the winner is measured in pixels.
  for (std::size_t i = 0; i < measured; ++i) {
    const std::string& text = list->activities()[i]->getDescription();
    if (text.size() > longest) {
      longest = text.size();
      widest = wxString::FromUTF8(text);
    }
  }
  preview->AppendColumn("Description", wxLIST_FORMAT_LEFT, preview->GetTextExtent(widest).x + FromDIP(16));
}

void RenumberDialog::refreshPreview() {
  // Before populatePreview has added the columns there is nothing to repaint.
  if (preview != nullptr && preview->GetColumnCount() > 0) {
    preview->Refresh();
  }
}

// Each keystroke restarts the one-shot timer, so a burst of typing leads to one computation after
// the last key.
void RenumberDialog::onBaseIdChanged(wxCommandEvent&) { delay_.StartOnce(baseIdDelayMs); }

void RenumberDialog::onDelay(wxTimerEvent&) {
  computeNewIds();
  refreshPreview();
}

void RenumberDialog::onIncrementChanged(wxSpinEvent&) {
  computeNewIds();
  refreshPreview();
}

void RenumberDialog::onRenumberClick(wxCommandEvent& event) {
  // Brings the map up to date before the dialog closes, as the button may be pressed while the
  // delay is still running. Skip then lets the standard OK handling go on.
  newIds();
  event.Skip();
}

} // namespace tvx::ui::wx
