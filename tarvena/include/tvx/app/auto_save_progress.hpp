#pragma once

// The "Auto-saving" progress dialog of an auto-save, decided on the GUI
// thread from what the worker is writing (AutoSaver::writing, polled): a
// hidden dialog for each copy, parented to its document's window, shown only
// when the application is active and more than 2 seconds have passed since
// the document's turn began, so a short auto-save never shows a window.

#include "tvx/app/auto_saver.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tvx::app {

// The dialog's operations; the application's is the toolkit's progress
// dialog, tests record the calls.
class AutoSaveProgressWindow {
public:
  virtual ~AutoSaveProgressWindow() = default;
  // A new, hidden dialog for the copy of the document shown in `window`.
  virtual void create(const void* window) = 0;
  virtual bool shown() const = 0;
  virtual void show() = 0;
  virtual void update(double fraction, std::string_view text) = 0;
  // Hides and destroys the dialog.
  virtual void destroy() = 0;
};

class AutoSaveProgress {
public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // Strictly more than this since the turn began shows the dialog.
  static constexpr std::chrono::seconds show_after{2};

  AutoSaveProgress(AutoSaveProgressWindow& window, Clock clock, std::function<bool()> active);
  ~AutoSaveProgress();
  AutoSaveProgress(const AutoSaveProgress&) = delete;
  AutoSaveProgress& operator=(const AutoSaveProgress&) = delete;

  // One look at the worker: nothing written destroys the dialog; a new copy
  // replaces it; a change of the share or the step updates it.
  void poll(const std::optional<AutoSaveWriting>& writing);

private:
  AutoSaveProgressWindow& window_;
  Clock clock_;
  std::function<bool()> active_;
  // The copy the dialog belongs to, and what it was last told.
  std::optional<std::uint64_t> copy_;
  std::optional<std::pair<double, std::string>> told_;
};

} // namespace tvx::app
