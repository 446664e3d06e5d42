/*
 * Gives a panel a title and a caption line that sums up the selected activities. Showing a
 * selection recomputes the caption from the selection's size and its focused activity.
 */
#include "tvx/app/activity_dialogs/selected_activities_pane.hpp"

#include "tvx/app/view/status_texts.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace tvx::app {

// An empty selection gives an empty text, one focused activity its ID, and 3 activities within the
// limit "3 activities"; above the limit the focused ID leads and the count follows in brackets.
wxString selected_activities_caption(const ActivitySelection& selection) {
  const std::size_t count = selection.size();
  const Activity* focused = selection.focused();
  if (count == 0) {
    return wxString();
  }
  if (count == 1 && focused != nullptr) {
    return wxString::FromUTF8(focused->getId());
  }
  if (count > per_activity_pane_limit && focused != nullptr) {
    return wxString::FromUTF8(focused->getId() + " (" + group_digits(count) + " activities selected)");
  }
  return wxString::FromUTF8(group_digits(count) + " activities");
}

SelectedActivitiesPane::SelectedActivitiesPane(wxWindow* parent, wxWindowID id, const wxString& title)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxASCII_STR("panel")) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(this, wxID_ANY, title), 0, wxALL, FromDIP(4));
  caption_ = new wxStaticText(this, wxID_ANY, wxString());
  sizer->Add(caption_, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(4));
  SetSizer(sizer);
}

void SelectedActivitiesPane::showSelection(const ActivitySelection& selection) {
  // SetLabelText escapes ampersands, so an ID such as "A&B" appears as written instead of losing
  // its "&" as a mnemonic.
  caption_->SetLabelText(selected_activities_caption(selection));
}

wxString SelectedActivitiesPane::captionText() const { return caption_->GetLabelText(); }

} // namespace tvx::app
