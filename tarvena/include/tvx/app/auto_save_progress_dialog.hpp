#pragma once

// The toolkit's side of the auto-save progress: the dark progress dialog
// titled "Auto-saving", parented to the document's frame while that frame
// still exists.

#include "tvx/app/auto_save_progress.hpp"

#include <cstdint>
#include <functional>
#include <memory>

namespace tvx::ui::wx {
class ProgressDialog;
}

namespace tvx::app {

class ToolkitAutoSaveProgressWindow final : public AutoSaveProgressWindow {
public:
  // The dialog's repaint clock (nanoseconds); tests move it by hand.
  using SteadyClock = std::function<std::int64_t()>;

  explicit ToolkitAutoSaveProgressWindow(SteadyClock clock = {});
  ~ToolkitAutoSaveProgressWindow() override;

  void create(const void* window) override;
  bool shown() const override;
  void show() override;
  void update(double fraction, std::string_view text) override;
  void destroy() override;

  // The dialog of the copy being written; null between copies.
  ui::wx::ProgressDialog* dialog() const;

private:
  struct Dialog;
  SteadyClock clock_;
  std::unique_ptr<Dialog> dialog_;
};

} // namespace tvx::app
