#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/p3/p3_import_command.hpp"
#include "tvx/app/p3/p3_import_progress_dialog.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/modalhook.h>
#include <wx/testing.h>

#include <thread>

namespace {

using tvx::app::P3ImportProgressDialog;

// Column 1 holds the project name and column 2 the status text; the number in column 0 is read by
// p3_cell_percent.
std::string p3_cell_text(const P3ImportProgressDialog& dialog, unsigned row, unsigned column) {
  wxVariant value;
  dialog.list()->GetValue(value, row, column);
  return value.GetString().utf8_string();
}

long p3_cell_percent(const P3ImportProgressDialog& dialog, unsigned row) {
  wxVariant value;
  dialog.list()->GetValue(value, row, 0);
  return value.GetLong();
}

TEST(P3ImportProgressDialog, RowsProgressSuccessAndFailure) {
  // Created on the heap because wxWidgets deletes the window itself after Destroy. The rows follow
  // the order of the names: APEX is row 0, BRDG row 1 and CITY row 2.
  auto* dialog = new P3ImportProgressDialog(nullptr, {"APEX", "BRDG", "CITY"});
  ASSERT_EQ(dialog->list()->GetItemCount(), 3);
  EXPECT_EQ(dialog->GetTitle(), "Import Progress");
  EXPECT_EQ(p3_cell_text(*dialog, 1, 1), "BRDG");
  EXPECT_FALSE(dialog->okButton()->IsEnabled());
  dialog->Show();
  // The worker touches the dialog only through post. The rows are read after the join and an idle
  // yield, so every posted update has been queued and handled by then.
  std::thread worker([dialog] {
    P3ImportProgressDialog::post(dialog, [](P3ImportProgressDialog* d) { d->setProgress("APEX", 49.5, "Uploading"); });
    P3ImportProgressDialog::post(dialog, [](P3ImportProgressDialog* d) { d->setProgress("BRDG", 30, "Converting"); });
    P3ImportProgressDialog::post(dialog, [](P3ImportProgressDialog* d) { d->setFailed("BRDG", "Database table not found."); });
    P3ImportProgressDialog::post(dialog, [](P3ImportProgressDialog* d) { d->setProgress("CITY", 12, "Importing WBS"); });
    P3ImportProgressDialog::post(dialog, [](P3ImportProgressDialog* d) { d->setSucceeded("CITY"); });
  });
  worker.join();
  tvx::testing::yield_until_idle();
  EXPECT_EQ(p3_cell_percent(*dialog, 0), 50);
  EXPECT_EQ(p3_cell_text(*dialog, 0, 2), "Uploading");
  // A failure replaces the status text but leaves the bar where it stood, here at 30.
  EXPECT_EQ(p3_cell_percent(*dialog, 1), 30);
  EXPECT_EQ(p3_cell_text(*dialog, 1, 2), "Failed: Database table not found.");
  // Success moves the bar to 100 whatever the last report was, here 12.
  EXPECT_EQ(p3_cell_percent(*dialog, 2), 100);
  EXPECT_EQ(p3_cell_text(*dialog, 2, 2), "Success");
  tvx::testing::grab_window(*dialog, "p3_import_progress");

  // Closing is refused until the finished notice.
  EXPECT_FALSE(dialog->Close());
  EXPECT_TRUE(dialog->IsShown());
  // setFinished is what enables OK; rows that have all ended do not do so by themselves.
  P3ImportProgressDialog::post(dialog, [](P3ImportProgressDialog* d) { d->setFinished(); });
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(dialog->okButton()->IsEnabled());
  EXPECT_TRUE(dialog->finished());
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

// Halves round up (49.5 gives 50, 49.4 gives 49) and values outside 0 to 100 take the nearer
// bound. NaN needs its own case, because it fails every comparison and std::clamp would pass it on
// unchanged.
TEST(P3ImportProgressDialog, PercentsAreRoundedAndBounded) {
  EXPECT_EQ(tvx::app::p3_progress_percent(49.5), 50);
  EXPECT_EQ(tvx::app::p3_progress_percent(49.4), 49);
  EXPECT_EQ(tvx::app::p3_progress_percent(130), 100);
  EXPECT_EQ(tvx::app::p3_progress_percent(-3), 0);
  EXPECT_EQ(tvx::app::p3_progress_percent(std::nan("")), 0);
}

// What the progress dialog of one command showed before it could be ended.
struct P3SeenProgress {
  // Each flag starts at the opposite of what the test expects, so a hook that never ran cannot
  // pass for a good result.
  bool shown = false;
  bool okBeforeFinished = true;
  bool closedWhileRunning = true;
  std::vector<std::string> statuses;
};

// Shows the progress dialog without a modal loop, waits for the finished
// notice and answers OK.
class P3AwaitImport : public wxExpectModalBase<P3ImportProgressDialog, P3AwaitImport> {
public:
  explicit P3AwaitImport(P3SeenProgress& seen) : seen_(seen) {}

protected:
  int OnInvoked(P3ImportProgressDialog* dialog) const override {
    seen_.shown = true;
    dialog->Show();
    seen_.okBeforeFinished = dialog->okButton()->IsEnabled();
    // Holds what finished() says right after the dialog is shown; no attempt to close it is made
    // here.
    seen_.closedWhileRunning = dialog->finished();
    // Yielding is what lets the posted updates and the finished notice arrive. The loop gives up
    // after 500 rounds, about 2.5 seconds of sleep plus the yields, so an import that never ends
    // does not keep it waiting.
    for (int i = 0; i < 500 && !dialog->finished(); ++i) {
      tvx::testing::yield_until_idle();
      wxMilliSleep(5);
    }
    tvx::testing::yield_until_idle();
    for (unsigned row = 0; row < static_cast<unsigned>(dialog->list()->GetItemCount()); ++row) {
      wxVariant value;
      dialog->list()->GetValue(value, row, 2);
      // Statuses are appended, so a record used for two runs holds the rows of both.
      seen_.statuses.push_back(value.GetString().utf8_string());
    }
    tvx::testing::grab_window(*dialog, "p3_import_command_progress");
    dialog->Hide();
    return wxID_OK;
  }

private:
  // A reference, because OnInvoked is const and could not change a record held by value. The
  // record must outlive the hook.
  P3SeenProgress& seen_;
};

// Sets up a document manager, the main frame and a server importer that needs no server: it fails
// for the name FAIL and returns a new project titled with the name for any other.
class P3ImportCommand : public ::testing::Test {
protected:
  void SetUp() override {
    manager = new wxDocManager;
    tvx::app::add_project_document_template(manager);
    main = new tvx::app::MainTarvenaFrame(manager, "Tarvena 5", wxSize(800, 600));
    wxTheApp->SetTopWindow(main);
    tvx::app::P3Importers importers;
    importers.server = [](const std::string& name, const std::filesystem::path&, const tvx::P3ImportOptions&,
                          const std::function<void(double, const std::string&)>& progress) {
      progress(0.25, "Converting");
      if (name == "FAIL") {
        // The error kind and this detail are joined in the row's status: the kind gives "An
        // unexpected error occurred", the detail follows it.
        return tvx::P3ImportResult(tvx::P3ImportError::Unexpected, "HTTP error: refused");
      }
      auto project = std::make_unique<tvx::Project>();
      project->createStorepoint(name, true);
      project->setTitle(name);
      return tvx::P3ImportResult(std::move(project));
    };
    tvx::app::set_p3_importers(importers);
  }
  void TearDown() override {
    // The order matters. The options source may hold a pointer to this fixture, so it is cleared
    // first; documents close while their frame and manager still exist; the yield lets the
    // destroyed frame go before the manager is deleted.
    tvx::app::set_p3_options_source({});
    tvx::app::set_p3_importers({});
    tvx::testing::close_documents_unasked(*manager);
    main->Destroy();
    tvx::testing::yield_until_idle();
    delete manager;
    wxTheApp->SetTopWindow(nullptr);
  }
  void choose(std::vector<std::string> projects) {
    // The names are copied into the source, but the folder is read through this, so the source may
    // be used only while the fixture lives.
    tvx::app::set_p3_options_source([this, projects](wxWindow*, P3FormatBranding, bool) {
      tvx::app::P3ImportChoices choices;
      choices.projects = projects;
      choices.projectFolder = folder.path();
      return std::optional<tvx::app::P3ImportChoices>(choices);
    });
  }
  std::vector<std::string> documentPaths() const {
    std::vector<std::string> paths;
    for (wxDocument* document : manager->GetDocumentsVector()) {
      paths.push_back(document->GetFilename().utf8_string());
    }
    return paths;
  }

  tvx::testing::TemporaryFolder folder;
  wxDocManager* manager = nullptr;
  tvx::app::MainTarvenaFrame* main = nullptr;
};

TEST_F(P3ImportCommand, OpensEachProjectAndNumbersTheOpenOnes) {
  choose({"APEX", "FAIL"});
  P3SeenProgress seen;
  bool opened = false;
  // One success is enough for a true result, although FAIL fails in the same run.
  wxTEST_DIALOG(opened = tvx::app::import_p3_format(main, manager, P3FormatBranding::P3), P3AwaitImport(seen));
  EXPECT_TRUE(opened);
  EXPECT_TRUE(seen.shown);
  EXPECT_FALSE(seen.okBeforeFinished);
  EXPECT_FALSE(seen.closedWhileRunning);
  EXPECT_EQ(seen.statuses, (std::vector<std::string>{"Success", "Failed: An unexpected error occurred: HTTP error: refused"}));
  EXPECT_EQ(documentPaths(), std::vector<std::string>{(folder / "APEX.tqd").string()});

  // The earlier documents are still open, so each new import of APEX takes the next free number:
  // "APEX 1.tqd", then "APEX 2.tqd".
  P3SeenProgress again;
  wxTEST_DIALOG(tvx::app::import_p3_format(main, manager, P3FormatBranding::P3), P3AwaitImport(again));
  wxTEST_DIALOG(tvx::app::import_p3_format(main, manager, P3FormatBranding::P3), P3AwaitImport(again));
  EXPECT_EQ(documentPaths(), (std::vector<std::string>{(folder / "APEX.tqd").string(), (folder / "APEX 1.tqd").string(),
                                                       (folder / "APEX 2.tqd").string()}));
  auto* document = dynamic_cast<tvx::app::ProjectDocument*>(manager->GetDocumentsVector().front());
  ASSERT_NE(document, nullptr);
  ASSERT_NE(document->project(), nullptr);
  EXPECT_EQ(document->project()->title(), "APEX");
  EXPECT_TRUE(document->GetFirstView()->GetFrame()->IsShown());
}

TEST_F(P3ImportCommand, NoProjectsFinishAtOnceAndCancelShowsNothing) {
  // An empty list still brings up the progress dialog, which finishes with no rows. The result
  // starts as true, so the false must come from the command.
  choose({});
  P3SeenProgress seen;
  bool opened = true;
  wxTEST_DIALOG(opened = tvx::app::import_p3_format(main, manager, P3FormatBranding::SureTrak), P3AwaitImport(seen));
  EXPECT_FALSE(opened);
  EXPECT_TRUE(seen.statuses.empty());

  // An empty optional stands for a cancelled options dialog. No progress dialog is expected then,
  // so the call runs without wxTEST_DIALOG.
  tvx::app::set_p3_options_source([](wxWindow*, P3FormatBranding, bool) { return std::optional<tvx::app::P3ImportChoices>(); });
  EXPECT_FALSE(tvx::app::import_p3_format(main, manager, P3FormatBranding::P3));
  EXPECT_TRUE(manager->GetDocumentsVector().empty());
}

TEST_F(P3ImportCommand, TheImportMenusRunTheCommandAndShowTheFrameAgainWhenNothingOpened) {
  std::vector<P3FormatBranding> asked;
  tvx::app::set_p3_options_source([&asked](wxWindow*, P3FormatBranding branding, bool) {
    asked.push_back(branding);
    return std::optional<tvx::app::P3ImportChoices>();
  });
  main->Show();
  // Ids 6 and 7 ask with the P3 and the SureTrak branding, in that order. The source returns no
  // choice, so nothing opens and the frame must be visible after each.
  for (const int id : {6, 7}) {
    wxCommandEvent event(wxEVT_MENU, id);
    main->ProcessWindowEvent(event);
    EXPECT_TRUE(main->IsShown()) << id;
  }
  EXPECT_EQ(asked, (std::vector<P3FormatBranding>{P3FormatBranding::P3, P3FormatBranding::SureTrak}));
}

} // namespace
