/*
 * Writes view update hints as text for the log and recovers them from the plain wxObject in which
 * they arrive. A null object or one of another class yields the default flags, so callers always
 * get a value of their own and need no null check.
 */
#include "tvx/app/commands/project_view_update_hints.hpp"

#include <fmt/core.h>

#include <array>
#include <string_view>
#include <utility>

namespace tvx::app {
namespace {

// The flags in the order they are listed in the log.
constexpr std::array<std::pair<ProjectViewUpdateHints::Flag, std::string_view>, 7> hint_flag_names{{
    {ProjectViewUpdateHints::Reschedule, "Reschedule"},
    {ProjectViewUpdateHints::ForceReschedule, "Force Reschedule"},
    {ProjectViewUpdateHints::Reorganize, "Reorganize"},
    {ProjectViewUpdateHints::ReorganizeAll, "Reorganize All"},
    {ProjectViewUpdateHints::SyncUI, "Sync UI"},
    {ProjectViewUpdateHints::RefreshAllWindows, "Refresh All Windows"},
    {ProjectViewUpdateHints::ScrollToActivity, "Scroll To Activity"},
}};

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ProjectViewUpdateHints, wxObject);

// Gives for instance "Paste -> [Reschedule, Sync UI]"; without a description or flags it is
// "Unknown -> []".
std::string ProjectViewUpdateHints::toString() const {
  std::string names;
  for (const auto& [flag, name] : hint_flag_names) {
    if (has(flag)) {
      if (!names.empty())
        names += ", ";
      names += name;
    }
  }
  const std::string text = description.empty() ? std::string("Unknown") : std::string(description.utf8_str());
  return fmt::format("{} -> [{}]", text, names);
}

ProjectViewUpdateHints hints_from_update_object(const wxObject* hint) {
  // The class name from the wx run-time type information is what justifies the static_cast. An
  // object registered under another name, even a derived one, gets the defaults.
  if (hint != nullptr && hint->GetClassInfo() != nullptr &&
      wxString(hint->GetClassInfo()->GetClassName()) == wxASCII_STR("ProjectViewUpdateHints"))
    return *static_cast<const ProjectViewUpdateHints*>(hint);
  return ProjectViewUpdateHints(ProjectViewUpdateHints::default_flags, wxASCII_STR("default"));
}

} // namespace tvx::app
