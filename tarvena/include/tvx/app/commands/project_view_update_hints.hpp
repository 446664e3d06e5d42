#pragma once

// What a change to an open project touched: the message every edit passes to
// the document's UpdateAllViews, read by the project view's update handler.
// Senders build one on the stack; nobody keeps a pointer to a hint.

#include "tvx/ui/wx/view_update_flags.hpp"

#include <wx/object.h>
#include <wx/string.h>

#include <string>

namespace tvx::app {

using ui::wx::ViewUpdateFlags;
namespace view_update = ui::wx::view_update;

class ProjectViewUpdateHints : public wxObject {
public:
  using Flag = ui::wx::ViewUpdateFlag;
  using enum ui::wx::ViewUpdateFlag;
  using Flags = ui::wx::ViewUpdateFlags;

  // What the handler applies for a missing or foreign hint.
  static constexpr Flags default_flags = ui::wx::view_update::sync;

  ProjectViewUpdateHints() = default;
  ProjectViewUpdateHints(Flags flags, const wxString& description) : flags(flags), description(description) {}

  bool has(Flag flag) const { return flags.has(flag); }

  // "{description} -> [{flag names}]": an empty description reads
  // "Unknown".
  std::string toString() const;

  Flags flags = default_flags;
  wxString description;

private:
  wxDECLARE_DYNAMIC_CLASS(ProjectViewUpdateHints);
};

// The hint an update handler applies for what it was given: a copy of a
// ProjectViewUpdateHints (recognised by its class name), else the default
// flags with the description "default".
ProjectViewUpdateHints hints_from_update_object(const wxObject* hint);

} // namespace tvx::app
