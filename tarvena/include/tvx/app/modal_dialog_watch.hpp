#pragma once

// Counts the modal dialogs running, so that work which would destroy windows
// under one (closing the program) waits until the last has returned.

#include <wx/modalhook.h>

#include <functional>

namespace tvx::app {

class ModalDialogWatch final : public wxModalDialogHook {
public:
  // Called (through the event queue, after the dialog's loop has returned)
  // each time the last running modal dialog closes.
  explicit ModalDialogWatch(std::function<void()> allClosed) : all_closed_(std::move(allClosed)) {}

  bool dialogRuns() const { return running_ > 0; }

protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

private:
  int running_ = 0;
  std::function<void()> all_closed_;
};

} // namespace tvx::app
