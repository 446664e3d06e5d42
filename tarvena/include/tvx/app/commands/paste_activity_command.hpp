#pragma once

// Pastes clipboard activities into the storepoint of the active chart
// window as one undoable step: new IDs by the paste's mode (Merge replaces
// the activities holding the pasted IDs), and, as the settings ask, the
// relationships among them, their calendars, activity codes, resource
// assignments, user-defined fields and network lines. Undo removes what Do
// added and puts back what it replaced.

#include "tvx/app/commands/paste_settings.hpp"
#include "tvx/app/commands/tarvena_command.hpp"

#include <memory>

namespace tvx {
class ActivityBundle;
}

namespace tvx::app {

class PasteActivityCommand : public TarvenaCommand {
public:
  // Reads the parsed clipboard content and the settings now and keeps its
  // own copies; the paste goes into the storepoint of the host's active
  // layout. Throws UnpastableContentError when the content cannot be pasted
  // by these settings (a mode outside the five, an ID whose numbers cannot
  // be read): the caller shows "The clipboard content cannot be pasted."
  // and submits nothing.
  PasteActivityCommand(const ActivityBundle& clipboard, const PasteSettings& settings, CommandHost* host);
  ~PasteActivityCommand() override;
  PasteActivityCommand(const PasteActivityCommand&) = delete;
  PasteActivityCommand& operator=(const PasteActivityCommand&) = delete;

  bool Do() override;
  bool Undo() override;

  struct State;

private:
  // The storepoint and layout pasted into, each logged when missing; the
  // layout, null when either is gone.
  Layout* findTargets(Storepoint*& storepoint, SourceLocation location = SourceLocation::current()) const;

  std::unique_ptr<State> state_;
};

} // namespace tvx::app
