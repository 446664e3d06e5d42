/*
 * Shows the ID and description of one activity in a row of two text boxes. Data comes in through
 * setActivity, which looks the activity up in its storepoint and fills both boxes;
 * updateEnabledState then disables them when no activity is held.
 */
#include "tvx/app/activity_dialogs/edit_activity.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tvx::app {

EditActivity::EditActivity(wxWindow* parent, tvx::Project* project, tvx::Layout* layout)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxASCII_STR("panel")),
      project_(project), layout_(layout) {
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  const int border = FromDIP(4);
  sizer->Add(new wxStaticText(this, wxID_ANY, wxASCII_STR("Activity ID")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  id_ = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(120, -1)));
  sizer->Add(id_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  sizer->Add(new wxStaticText(this, wxID_ANY, wxASCII_STR("Description")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
             border);
  description_ = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(400, -1)));
  sizer->Add(description_, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
  SetSizer(sizer);
  updateEnabledState();
}

// Repeating the current pair leaves the boxes untouched; pass force to read the same activity
// again after its data changed.
void EditActivity::setActivity(tvx::Storepoint* storepoint, std::optional<boost::uuids::uuid> activity, bool force) {
  if (!force && storepoint == storepoint_ && activity == activity_) {
    return;
  }
  storepoint_ = storepoint;
  activity_ = activity;
  const Activity* shown = storepoint != nullptr && activity ? storepoint->getActivity(*activity) : nullptr;
  if (shown == nullptr) {
    // An id that finds no activity is dropped, which disables the boxes and makes a later call
    // with that id look it up again.
    activity_.reset();
  }
  // ChangeValue, unlike SetValue, sends no text event, so filling the boxes does not look like
  // typing.
  id_->ChangeValue(shown != nullptr ? wxString::FromUTF8(shown->getId()) : wxString());
  description_->ChangeValue(shown != nullptr ? wxString::FromUTF8(shown->getDescription()) : wxString());
  updateEnabledState();
}

void EditActivity::updateEnabledState() {
  id_->Enable(activity_.has_value());
  description_->Enable(activity_.has_value());
}

} // namespace tvx::app
