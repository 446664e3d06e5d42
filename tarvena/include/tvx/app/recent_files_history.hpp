#pragma once

// The document manager's recent files (File menu, start page, the saved
// list). On GTK the toolkit's history also hands each added file to the
// desktop's recent-files manager, whose first use reads the desktop's whole
// list and starts watching it: a cost the program's start need not wait for.
// This history keeps the desktop's part until handToDesktop() (once the
// program has drawn), then gives it the files in the order they were added.

#include <wx/filehistory.h>

#include <vector>

class WXDLLIMPEXP_FWD_CORE wxDocManager;

namespace tvx::app {

class RecentFilesHistory : public wxFileHistory {
public:
  using wxFileHistory::wxFileHistory;

  void AddFileToHistory(const wxString& file) override;
  // Hands the files added so far to the desktop; from then on each added
  // file goes to it at once. Only the first call does anything.
  void handToDesktop();

  // Added, not yet handed to the desktop, oldest first.
  const std::vector<wxString>& awaitingDesktop() const { return awaiting_desktop_; }
  bool handedToDesktop() const { return handed_; }

private:
  std::vector<wxString> awaiting_desktop_;
  bool handed_ = false;
};

// handToDesktop() of the manager's history when it is one of these.
void hand_recent_files_to_desktop(wxDocManager* manager);

} // namespace tvx::app
