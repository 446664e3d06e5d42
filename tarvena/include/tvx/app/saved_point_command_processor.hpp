#pragma once

// The project document's command processor: the Edit menu's (see
// edit_menu_command_processor.hpp) that also knows where on the undo stack
// the document was last saved. Undo or redo back to that point leaves the
// document unmodified, past it modified; a change not on the stack keeps the
// document modified until it is saved again.

#include "tvx/app/edit_menu_command_processor.hpp"

#include <cstddef>
#include <functional>
#include <optional>

namespace tvx::app {

class SavedPointCommandProcessor : public EditMenuCommandProcessor {
public:
  // Told, after every command done, undone or redone, whether the document
  // now differs from its saved file.
  explicit SavedPointCommandProcessor(std::function<void(bool modified)> show_modified);

  bool Submit(wxCommand* command, bool storeIt = true) override;
  bool Undo() override;
  bool Redo() override;
  void ClearCommands() override;
  // The toolkit's: the last command stands done.
  void Initialize() override;
  // True unless the current position is the saved one.
  bool IsDirty() const override;

  // The document stands as its file does (saved, opened, or its changes
  // given up): this position is the saved one.
  void markSaved();
  // The document changed. Done by a command being done, undone or redone,
  // the stack holds it; any other change no position of the stack undoes.
  void noteChange();

private:
  // Runs one step of the stack (after_done once it succeeded) and tells the
  // document the outcome.
  bool step(const std::function<bool()>& run, const std::function<void()>& after_done = {});

  std::function<void(bool)> show_modified_;
  // How many commands of the stack stand done, counted as they are done and
  // undone (a bulk replace submits one command a match).
  std::size_t position_ = 0;
  // Empty once no position of the stack matches the saved file.
  std::optional<std::size_t> saved_position_{0};
  bool stepping_ = false;
  bool changed_while_stepping_ = false;
};

} // namespace tvx::app
