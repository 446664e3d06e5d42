#pragma once

// The base of the panes that show data of the selected activities: a
// caption line naming what the pane shows. Above 1,000 selected activities
// a pane shows the focused one only, with "n activities selected".

#include <wx/panel.h>

#include <cstddef>

class wxStaticText;

namespace tvx {
class Activity;
class ActivitySelection;
} // namespace tvx

namespace tvx::app {

inline constexpr std::size_t per_activity_pane_limit = 1000;

// "", "{ID}", "{n} activities", or "{ID} ({n} activities selected)" above
// the limit (grouped digits).
wxString selected_activities_caption(const ActivitySelection& selection);

class SelectedActivitiesPane : public wxPanel {
public:
  SelectedActivitiesPane(wxWindow* parent, wxWindowID id, const wxString& title);

  // Shows the selection's activities (the caption line).
  void showSelection(const ActivitySelection& selection);
  wxString captionText() const;

private:
  wxStaticText* caption_ = nullptr;
};

} // namespace tvx::app
