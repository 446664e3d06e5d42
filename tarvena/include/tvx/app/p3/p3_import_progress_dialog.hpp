#pragma once

// The modal dialog that shows each project's progress while a P3 or
// SureTrak import runs on a worker thread, and the event by which that
// thread reaches it. It cannot be closed before the finished notice.

#include "tvx/ui/wx/repaint_pace.hpp"

#include <wx/dialog.h>
#include <wx/event.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class wxButton;
class wxDataViewListCtrl;

namespace tvx::app {

class P3ImportProgressDialog;

// Carries an action that the dialog runs on itself on the GUI thread.
class AsyncP3ProgressEvent : public wxEvent {
public:
  using Action = std::function<void(P3ImportProgressDialog*)>;

  explicit AsyncP3ProgressEvent(Action action);
  wxEvent* Clone() const override;

  const Action& action() const { return action_; }

private:
  Action action_;
};

wxDECLARE_EVENT(EVT_ASYNC_P3_PROGRESS, AsyncP3ProgressEvent);

class P3ImportProgressDialog : public wxDialog {
public:
  P3ImportProgressDialog(wxWindow* parent, const std::vector<std::string>& projects);

  // A row's progress: nothing when neither its rounded percent nor its text
  // changed; the list is repainted at once at most twenty times a second
  // (the rest show with the list's next repaint).
  void setProgress(const std::string& project, double percent, const std::string& text);
  void setSucceeded(const std::string& project);
  void setFailed(const std::string& project, const std::string& message);
  void setFinished();

  bool finished() const { return finished_; }
  wxDataViewListCtrl* list() const { return list_; }
  wxButton* okButton() const { return okButton_; }

  // From any thread: queues an action to the dialog (thread-safe).
  static void post(P3ImportProgressDialog* dialog, AsyncP3ProgressEvent::Action action);

private:
  void onClose(wxCloseEvent& event);
  void onAsyncProgress(AsyncP3ProgressEvent& event);

  // What a row shows now.
  struct RowProgress {
    std::uint32_t index = 0;
    long percent = 0;
    std::string text;
  };

  bool finished_ = false;
  wxDataViewListCtrl* list_ = nullptr;
  std::unordered_map<std::string, RowProgress> rows_;
  ui::wx::RepaintPace pace_;
  wxButton* okButton_ = nullptr;
};

// A percent as column 0 holds it: rounded to the nearest whole number
// (halves away from zero) and kept within 0 to 100.
long p3_progress_percent(double percent);

} // namespace tvx::app
