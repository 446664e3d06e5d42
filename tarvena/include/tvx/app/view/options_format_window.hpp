#pragma once

// The Format menu's window: the format layout dialog, hosted by the
// project view.

#include "tvx/app/view/project_view_dialogs.hpp"

#include <memory>

class wxWindow;

namespace tvx::app {

class CommandContext;

// The dialog titled "Format" over the parent; it lives until the window
// object or the parent goes.
std::unique_ptr<FormatWindow> make_options_format_window(CommandContext& view, wxWindow* parent);

} // namespace tvx::app
