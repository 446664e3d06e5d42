/*
 * Turns repeated polls of the auto-save state into calls on a progress window: one window per
 * copy, shown only once the write has lasted longer than show_after, and updated only when the
 * share or text changes.
 */
#include "tvx/app/auto_save_progress.hpp"

#include <utility>

namespace tvx::app {

AutoSaveProgress::AutoSaveProgress(AutoSaveProgressWindow& window, Clock clock, std::function<bool()> active)
    : window_(window), clock_(std::move(clock)), active_(std::move(active)) {
  if (!clock_) {
    clock_ = [] { return std::chrono::steady_clock::now(); };
  }
}

AutoSaveProgress::~AutoSaveProgress() { poll(std::nullopt); }

void AutoSaveProgress::poll(const std::optional<AutoSaveWriting>& writing) {
  // A different copy number means the earlier write ended between two polls; clearing told_ makes
  // the new window get its first text.
  if (copy_ && (!writing || writing->copy != *copy_)) {
    window_.destroy();
    copy_.reset();
    told_.reset();
  }
  if (!writing) {
    return;
  }
  if (!copy_) {
    window_.create(writing->window);
    copy_ = writing->copy;
  }
  // Also without a new report: a write that stalls (a slow disk's sync)
  // still shows its window.
  if (!window_.shown() && active_ && active_() && clock_() - writing->started > show_after) {
    window_.show();
  }
  if (!told_ || told_->first != writing->fraction || told_->second != writing->text) {
    told_.emplace(writing->fraction, writing->text);
    window_.update(writing->fraction, writing->text);
  }
}

} // namespace tvx::app
