#include "tvx/app/recent_files_history.hpp"

#include <wx/docview.h>

namespace tvx::app {

void RecentFilesHistory::AddFileToHistory(const wxString& file) {
  if (handed_) {
    wxFileHistory::AddFileToHistory(file);
    return;
  }
  wxFileHistoryBase::AddFileToHistory(file);
  awaiting_desktop_.push_back(file);
}

void RecentFilesHistory::handToDesktop() {
  if (handed_) {
    return;
  }
  handed_ = true;
  // The toolkit's own history of the platform makes the desktop's calls: a
  // scratch one, so that this list keeps its order and its menus.
  wxFileHistory desktop(static_cast<std::size_t>(GetMaxFiles()), GetBaseId());
  for (const wxString& file : awaiting_desktop_) {
    desktop.AddFileToHistory(file);
  }
  awaiting_desktop_.clear();
  awaiting_desktop_.shrink_to_fit();
}

void hand_recent_files_to_desktop(wxDocManager* manager) {
  if (auto* history = dynamic_cast<RecentFilesHistory*>(manager != nullptr ? manager->GetFileHistory() : nullptr)) {
    history->handToDesktop();
  }
}

} // namespace tvx::app
