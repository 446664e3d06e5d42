#pragma once

// The toolkit of the window benchmarks, started once for the whole run
// (every benchmark source shares it); its frame covers the screen.

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdlib>

namespace tvx::ui::wx::bench {

inline wxFrame& bench_frame() {
  static wxFrame* frame = [] {
    static char program[] = "tvx_ui_wx_bench";
    static char* arguments[] = {program, nullptr};
    int count = 1;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(count, arguments) || !wxTheApp->CallOnInit()) {
      std::abort();
    }
    wxEventLoopBase::SetActive(new wxGUIEventLoop);
    auto* made = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxDefaultSize, wxBORDER_NONE);
    made->SetClientSize(1920, 1080);
    made->Show();
    for (int i = 0; i < 50; ++i) {
      wxTheApp->Yield(true);
    }
    return made;
  }();
  return *frame;
}

} // namespace tvx::ui::wx::bench
