#pragma once

// Starts the toolkit once for the window benchmarks of this executable, on
// the private display it runs on; false when it cannot start.

#include "tvx/render/animation/steady_clock.hpp"

#include <wx/app.h>
#include <wx/init.h>

namespace tvx::bench {

inline bool toolkit_started() {
  static const bool started = [] {
    static int argc = 1;
    static char name[] = "tarvena_app_bench";
    static char* argv[] = {name, nullptr};
    if (!wxEntryStart(argc, argv)) {
      return false;
    }
    wxTheApp->CallOnInit();
    tvx::set_animation_duration_scale(0.0);
    return true;
  }();
  return started;
}

} // namespace tvx::bench
