#pragma once

// The toolkit of the window benchmarks, started once for the run on the
// private display, with a frame covering the screen.

class wxFrame;

namespace tvx::ui::wx {

wxFrame& bench_frame();

} // namespace tvx::ui::wx
