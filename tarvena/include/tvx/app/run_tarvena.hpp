#pragma once

namespace tvx::app {

// The program: checks for a display (exit 2 without one), selects the X11
// back end unless GDK_BACKEND is set, and runs the application object.
// Returns the process's exit code.
int run_tarvena(int argc, char** argv);

// The message printed when DISPLAY is not set.
inline constexpr const char* no_display_message = "Tarvena needs a graphical display (DISPLAY is not set).";

} // namespace tvx::app
