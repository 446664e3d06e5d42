#pragma once

// The task-notes pane: the notes of the one focused activity, with Save and
// Discard. Save is the owner's (it binds wxID_OK on the pane and submits the
// change); the pane never changes the model.

#include <wx/panel.h>

#include <string>

class wxButton;
class wxTextCtrl;

namespace tvx {
class ActivitySelection;
} // namespace tvx

namespace tvx::ui::wx {

// What the pane holds, without a window.
class TaskNotesState {
public:
  // Follows the selection: the focused activity's notes when exactly one
  // activity is selected, else nothing (the controls disabled). An unsaved
  // edit is dropped. Returns the text to show.
  const std::string& sync(const ActivitySelection& selection);
  bool enabled() const { return enabled_; }
  const std::string& loadedNotes() const { return loaded_; }
  // Save and Discard are available exactly while the text differs.
  bool buttonsEnabled(const std::string& text) const { return enabled_ && text != loaded_; }

private:
  std::string loaded_;
  bool enabled_ = false;
};

class TaskNotes : public wxPanel {
public:
  static constexpr int window_id = 10000;
  static constexpr int notes_text_id = 10001;

  explicit TaskNotes(wxWindow* parent);

  // The selection of the active layout view; nothing happens without one.
  void syncSelectedActivityControls(const ActivitySelection* selection);
  wxTextCtrl* editor() const { return notesText; }
  const TaskNotesState& state() const { return state_; }

  wxTextCtrl* notesText = nullptr;
  wxButton* saveButton = nullptr;
  wxButton* discardButton = nullptr;

private:
  void onNotesTextUpdated(wxCommandEvent& event);

  TaskNotesState state_;
  bool syncing_ = false;
};

} // namespace tvx::ui::wx
