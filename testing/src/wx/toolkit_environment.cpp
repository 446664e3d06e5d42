#include "tvx/testing/wx/toolkit_environment.hpp"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>

#include <cstdio>

namespace tvx::testing {
namespace {

void fail_on_toolkit_assert(const wxString& file, int line, const wxString& function, const wxString& condition,
                            const wxString& message) {
  ADD_FAILURE_AT(file.utf8_str().data(), line)
      << "toolkit assertion in " << function.utf8_str().data() << ": " << condition.utf8_str().data() << " "
      << message.utf8_str().data();
}

// Toolkit errors fail the test that logged them (the toolkit would show
// them in a dialog at the next idle time); other messages go to stderr.
class FailingToolkitLog final : public wxLog {
protected:
  void DoLogTextAtLevel(wxLogLevel level, const wxString& message) override {
    if (level <= wxLOG_Error) {
      ADD_FAILURE() << "toolkit error: " << message.utf8_str().data();
    } else {
      std::fprintf(stderr, "toolkit: %s\n", message.utf8_str().data());
    }
  }
};

// Registered first, so it is asked last: test expectations (wxTEST_DIALOG)
// answer their dialogs before it sees them.
class UnexpectedDialogHook final : public wxModalDialogHook {
protected:
  int Enter(wxDialog* dialog) override {
    ADD_FAILURE() << "unexpected modal dialog \"" << dialog->GetTitle().utf8_str().data() << "\"";
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

class ToolkitEnvironment final : public ::testing::Environment {
public:
  void SetUp() override {
    static char program[] = "tvx_window_tests";
    static char* arguments[] = {program, nullptr};
    int count = 1;
    // A plain GUI application object: without one the toolkit would start
    // as a console program, with no display connection.
    wxApp::SetInstance(new wxApp);
    ASSERT_TRUE(wxEntryStart(count, arguments)) << "the toolkit did not start (no display?)";
    ASSERT_TRUE(wxTheApp != nullptr && wxTheApp->CallOnInit());
    wxSetAssertHandler(&fail_on_toolkit_assert);
    delete wxLog::SetActiveTarget(new FailingToolkitLog);
    hook_.Register();
    loop_ = new wxGUIEventLoop;
    wxEventLoopBase::SetActive(loop_);
    started_ = true;
  }

  void TearDown() override {
    if (!started_) {
      return;
    }
    for (wxWindow* window : wxTopLevelWindows) {
      window->Destroy();
    }
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    hook_.Unregister();
    wxEventLoopBase::SetActive(nullptr);
    delete loop_;
    loop_ = nullptr;
    wxTheApp->OnExit();
    wxEntryCleanup();
    started_ = false;
  }

private:
  UnexpectedDialogHook hook_;
  wxEventLoopBase* loop_ = nullptr;
  bool started_ = false;
};

} // namespace

bool register_toolkit_environment() {
  static const bool registered = [] {
    ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);
    return true;
  }();
  return registered;
}

} // namespace tvx::testing
