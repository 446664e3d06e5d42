#pragma once

// What a change to an open project touched: the message every edit passes to
// the document's UpdateAllViews, read by the project view's update handler.
// Senders build one on the stack; nobody keeps a pointer to a hint.

#include <wx/object.h>
#include <wx/string.h>

#include <cstdint>
#include <string>

namespace tvx::app {

class ProjectViewUpdateHints : public wxObject {
public:
  enum Flag : std::int32_t {
    Reschedule = 0x01,
    ForceReschedule = 0x02,
    Reorganize = 0x04,
    ReorganizeAll = 0x08,
    SyncUI = 0x10,
    RefreshAllWindows = 0x20,
    ScrollToActivity = 0x40,
  };

  // What the handler applies for a missing or foreign hint.
  static constexpr std::int32_t default_flags = SyncUI | RefreshAllWindows;

  ProjectViewUpdateHints() = default;
  ProjectViewUpdateHints(std::int32_t flags, const wxString& description) : flags(flags), description(description) {}

  bool has(Flag flag) const { return (flags & flag) != 0; }

  // "{description} -> [{flag names}]": an empty description reads
  // "Unknown"; bits above 0x40 are ignored.
  std::string toString() const;

  std::int32_t flags = default_flags;
  wxString description;

private:
  wxDECLARE_DYNAMIC_CLASS(ProjectViewUpdateHints);
};

// The hint an update handler applies for what it was given: a copy of a
// ProjectViewUpdateHints (recognised by its class name), else flags 0x30
// with the description "default".
ProjectViewUpdateHints hints_from_update_object(const wxObject* hint);

} // namespace tvx::app
