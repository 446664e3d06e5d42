/*
 * Wraps the options dialog behind the FormatWindow interface, so that callers get a plain owned
 * object instead of a toolkit window. The wrapper and the parent window can each end the dialog,
 * so a weak reference tracks it and every call tests that reference first.
 */
#include "tvx/app/view/options_format_window.hpp"

#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/ui/wx/dialogs/options_window.hpp"

#include <wx/weakref.h>

namespace tvx::app {
namespace {

// selectPage casts a FormatPage straight to the dialog's page number; these checks stop the build
// if the two numberings drift apart.
static_assert(static_cast<int>(FormatPage::Timescale) == ui::wx::OptionsWindow::Timescale);
static_assert(static_cast<int>(FormatPage::Columns) == ui::wx::OptionsWindow::Columns);
static_assert(static_cast<int>(FormatPage::Bars) == ui::wx::OptionsWindow::Bars);
static_assert(static_cast<int>(FormatPage::Sightlines) == ui::wx::OptionsWindow::Sightlines);
static_assert(static_cast<int>(FormatPage::Organization) == ui::wx::OptionsWindow::Organization);
static_assert(static_cast<int>(FormatPage::Dates) == ui::wx::OptionsWindow::Dates);
static_assert(static_cast<int>(FormatPage::Critical) == ui::wx::OptionsWindow::Critical);

class OptionsFormatWindow final : public FormatWindow {
public:
  OptionsFormatWindow(CommandContext& view, wxWindow* parent)
      : dialog_(new ui::wx::OptionsWindow(&view, parent, wxASCII_STR("Format"))) {}
  ~OptionsFormatWindow() override {
    if (dialog_) {
      // Destroy is the toolkit's way to end a top-level window, which may still have events
      // pending.
      dialog_->Destroy();
    }
  }
  OptionsFormatWindow(const OptionsFormatWindow&) = delete;
  OptionsFormatWindow& operator=(const OptionsFormatWindow&) = delete;

  void synchronize() override {
    if (dialog_) {
      dialog_->synchronize();
    }
  }
  void selectPage(FormatPage page) override {
    if (dialog_) {
      dialog_->selectPage(static_cast<int>(page));
    }
  }
  // With the dialog gone the answer is the same as a cancel.
  int showModal() override { return dialog_ ? dialog_->ShowModal() : wxID_CANCEL; }

private:
  // The parent destroys the dialog when it goes first.
  wxWeakRef<ui::wx::OptionsWindow> dialog_;
};

} // namespace

std::unique_ptr<FormatWindow> make_options_format_window(CommandContext& view, wxWindow* parent) {
  return std::make_unique<OptionsFormatWindow>(view, parent);
}

} // namespace tvx::app
