#include "tvx/app/saved_point_command_processor.hpp"

#include <utility>

namespace tvx::app {

SavedPointCommandProcessor::SavedPointCommandProcessor(std::function<void(bool modified)> show_modified)
    : show_modified_(std::move(show_modified)) {}

bool SavedPointCommandProcessor::step(const std::function<bool()>& run, const std::function<void()>& after_done) {
  // A step inside another's (a submit from a command's Do) ends within it.
  const bool outer = stepping_;
  // An outer step's changes so far stay counted for it after this one.
  const bool outerChanged = outer && changed_while_stepping_;
  stepping_ = true;
  changed_while_stepping_ = false;
  bool done = false;
  try {
    done = run();
  } catch (...) {
    // Whatever it changed before it threw, nothing undoes.
    stepping_ = outer;
    changed_while_stepping_ = outerChanged || changed_while_stepping_;
    saved_position_.reset();
    if (show_modified_) {
      show_modified_(true);
    }
    throw;
  }
  stepping_ = outer;
  const bool changedHere = changed_while_stepping_;
  changed_while_stepping_ = outerChanged || changedHere;
  // A step that failed part way may have left changes no undo takes back.
  if (!done && changedHere) {
    saved_position_.reset();
  }
  if (done && after_done) {
    after_done();
  }
  if (show_modified_) {
    show_modified_(IsDirty());
  }
  return done;
}

bool SavedPointCommandProcessor::Submit(wxCommand* command, bool storeIt) {
  const std::size_t before = position_;
  return step([&] { return EditMenuCommandProcessor::Submit(command, storeIt); },
              [&] {
                if (!storeIt) {
                  // Done but not kept: nothing undoes it.
                  saved_position_.reset();
                  return;
                }
                // Kept as the last command, the ones undone before it dropped;
                // with the stack at its limit the oldest one went too (the
                // stack is then no longer than before).
                position_ = m_commands.GetCount();
                const bool oldestDropped = position_ == before;
                if (saved_position_ && *saved_position_ > before) {
                  // The commands undone past the saved point were dropped for this one.
                  saved_position_.reset();
                } else if (saved_position_ && oldestDropped) {
                  // The oldest command was dropped to make room: positions moved down one.
                  saved_position_ =
                      *saved_position_ == 0 ? std::nullopt : std::optional<std::size_t>(*saved_position_ - 1);
                }
              });
}

bool SavedPointCommandProcessor::Undo() {
  return step([this] { return EditMenuCommandProcessor::Undo(); }, [this] { --position_; });
}

bool SavedPointCommandProcessor::Redo() {
  return step([this] { return EditMenuCommandProcessor::Redo(); }, [this] { ++position_; });
}

void SavedPointCommandProcessor::Initialize() {
  EditMenuCommandProcessor::Initialize();
  position_ = m_currentCommand ? m_commands.GetCount() : 0;
}

void SavedPointCommandProcessor::ClearCommands() {
  // With the stack gone the document is where it stands: saved only if it was.
  const bool saved_here = !IsDirty();
  EditMenuCommandProcessor::ClearCommands();
  position_ = 0;
  saved_position_ = saved_here ? std::optional<std::size_t>(0) : std::nullopt;
}

bool SavedPointCommandProcessor::IsDirty() const { return saved_position_ != position_; }

void SavedPointCommandProcessor::markSaved() {
  MarkAsSaved();
  saved_position_ = position_;
}

void SavedPointCommandProcessor::noteChange() {
  if (stepping_) {
    changed_while_stepping_ = true;
  } else {
    saved_position_.reset();
  }
}

} // namespace tvx::app
