/*
 * Builds a panel whose wrap sizer holds one fixed label, and counts the calls to syncCodes.
 */
#include "tvx/app/widgets/activity_code_selector.hpp"

#include <wx/stattext.h>
#include <wx/wrapsizer.h>

namespace tvx::app {

ActivityCodeSelector::ActivityCodeSelector(wxWindow* parent, ProjectView* view)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxASCII_STR("panel")),
      view_(view) {
  auto* sizer = new wxWrapSizer(wxHORIZONTAL);
  sizer->Add(new wxStaticText(this, wxID_ANY, wxASCII_STR("Activity Codes")), 0, wxALL, FromDIP(4));
  // The panel takes ownership of the sizer; the label is its child window.
  SetSizer(sizer);
}

void ActivityCodeSelector::syncCodes() { ++sync_count_; }

} // namespace tvx::app
