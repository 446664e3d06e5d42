#include "tvx/app/auto_save_progress_dialog.hpp"

#include "tvx/ui/wx/progress_dialog.hpp"

#include <wx/toplevel.h>
#include <wx/weakref.h>

namespace tvx::app {
namespace {

// The document's frame, when it is still open: the document may have been
// closed while its copy was written.
wxWindow* auto_save_dialog_parent(const void* window) {
  for (wxWindow* top : wxTopLevelWindows) {
    if (top == window && !top->IsBeingDeleted()) {
      return top;
    }
  }
  return nullptr;
}

} // namespace

// A frame closed while its copy is written takes the dialog with it: the
// weak reference then reads null.
struct ToolkitAutoSaveProgressWindow::Dialog {
  wxWeakRef<ui::wx::ProgressDialog> window;
};

ToolkitAutoSaveProgressWindow::ToolkitAutoSaveProgressWindow(SteadyClock clock)
    : clock_(std::move(clock)), dialog_(std::make_unique<Dialog>()) {}

ToolkitAutoSaveProgressWindow::~ToolkitAutoSaveProgressWindow() { destroy(); }

ui::wx::ProgressDialog* ToolkitAutoSaveProgressWindow::dialog() const { return dialog_->window.get(); }

void ToolkitAutoSaveProgressWindow::create(const void* window) {
  destroy();
  dialog_->window = new ui::wx::ProgressDialog("Auto-saving", auto_save_dialog_parent(window), clock_);
}

bool ToolkitAutoSaveProgressWindow::shown() const { return dialog() != nullptr && dialog()->IsShown(); }

void ToolkitAutoSaveProgressWindow::show() {
  if (ui::wx::ProgressDialog* shown_dialog = dialog()) {
    shown_dialog->Show();
  }
}

void ToolkitAutoSaveProgressWindow::update(double fraction, std::string_view text) {
  if (ui::wx::ProgressDialog* updated = dialog()) {
    updated->update(fraction, text);
  }
}

void ToolkitAutoSaveProgressWindow::destroy() {
  if (ui::wx::ProgressDialog* destroyed = dialog()) {
    destroyed->Hide();
    delete destroyed;
  }
  dialog_->window = nullptr;
}

} // namespace tvx::app
