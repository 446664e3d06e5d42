/*
 * Gives out single shared objects, each built on its first request, and checks names against the
 * dock pane list.
 */
#include "tvx/app/static_names.hpp"

#include "tvx/core/activity_selection/activity_selection.hpp"

#include <wx/font.h>
#include <wx/gdicmn.h>

#include <algorithm>

namespace tvx::app {

bool is_dock_pane_name(std::string_view name) {
  return std::find(dock_pane_names.begin(), dock_pane_names.end(), name) != dock_pane_names.end();
}

// The reference is mutable: a change made through it is seen by all later callers.
NodeDateDefaults& node_date_defaults() {
  static NodeDateDefaults defaults;
  return defaults;
}

const wxFont& node_date_default_font() {
  // The font list owns this font.
  static const wxFont* font =
      wxTheFontList->FindOrCreateFont(9, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "");
  return *font;
}

const ActivitySelection& empty_activity_selection() {
  static const ActivitySelection empty;
  return empty;
}

} // namespace tvx::app
