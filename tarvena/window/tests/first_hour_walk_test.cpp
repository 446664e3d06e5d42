// A planner's first hour, walked through the program's own main frame and
// document manager: a new project of three linked activities, scheduled;
// the sp10 sample imported from the start page and again from a project
// frame's Tools > Import; Fit to Project Start and Finish; the Format
// window opened and closed; a quick filter and a filter of the filters
// dialog; a report previewed; the five exports; every project closed. Each
// step is timed (screenshots left out) and keeps a screenshot of what it
// showed. The bound of a second holds the processor time of the program's
// thread, as the cost tests measure, since the wall clock of a shared
// machine running the other suites beside this one says more of the
// machine than of the step; a step over it runs once more and fails only
// when both runs were over. The table gives both times.

#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/document_dialogs.hpp"
#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_exports.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/test_data.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dialogs/filters_dlg.hpp"
#include "tvx/ui/wx/dialogs/reports_dlg.hpp"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>
#include <wx/dataview.h>
#include <wx/docview.h>
#include <wx/modalhook.h>
#include <wx/print.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace cmd = tvx::app::cmd;
using WalkClock = std::chrono::steady_clock;

// A modal dialog of the walk, handled by the step while the dialog is up:
// the answer is what the step returns.
class WalkDialogAnswer final : public wxModalExpectation {
public:
  explicit WalkDialogAnswer(std::function<int(wxDialog&)> answer) : answer_(std::move(answer)) {}
  int Invoke(wxDialog* dialog) const override { return answer_(*dialog); }

protected:
  wxString GetDefaultDescription() const override { return "a dialog of the walk"; }

private:
  std::function<int(wxDialog&)> answer_;
};

// The wall clock and the processor time of this thread, in milliseconds.
struct WalkTimes {
  double wall_ms = 0;
  double processor_ms = 0;
};

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TVX_WALK_UNDER_SANITIZERS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TVX_WALK_UNDER_SANITIZERS 1
#endif

// A step's bound in processor time; the sanitizers' checks make the program
// about three times slower, and the bound with it.
#ifdef TVX_WALK_UNDER_SANITIZERS
constexpr double walk_step_bound_ms = 3000.0;
#else
constexpr double walk_step_bound_ms = 1000.0;
#endif

struct WalkStepTime {
  std::string name;
  WalkTimes first;
  std::optional<WalkTimes> again;
  bool skipped = false;
  bool over() const {
    return first.processor_ms > walk_step_bound_ms && (!again || again->processor_ms > walk_step_bound_ms);
  }
};

double walk_thread_processor_ms() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

class FirstHourWalk : public ::testing::Test {
protected:
  void SetUp() override {
    // What the application registers at start-up.
    tvx::ui::wx::BitmapManager::registerEmbeddedFiles();
    tvx::push_config("ui.perspective", std::string_view(), tvx::ConfigLevel::User);
    manager = new tvx::app::ProjectDocManager;
    tvx::app::add_project_document_template(manager);
    main = new tvx::app::MainTarvenaFrame(manager, "Tarvena", wxSize(1280, 720));
    wxTheApp->SetTopWindow(main);
    main->Centre(wxBOTH);
    main->Show();
    tvx::testing::yield_until_idle();

    const std::optional<fs::path> samples = tvx::testing::test_data_folder();
    if (samples && fs::exists(*samples / "xer" / "sp10-cost-loaded.xer")) {
      sample = *samples / "xer" / "sp10-cost-loaded.xer";
    }
    tvx::app::ImportPrompts& prompts = main->importPrompts();
    prompts.chooseFile = [this](const tvx::app::ImportFileRequest&) { return sample; };
    prompts.error = [this](std::string_view caption, std::string_view text) {
      boxes.push_back(std::string(caption) + ": " + std::string(text));
    };

    tvx::app::DocumentDialogs dialogs = tvx::app::unattended_document_dialogs();
    dialogs.exports.chooseFile = [this](const tvx::app::ExportFileRequest& request) {
      return std::optional<fs::path>(folder / ("walk" + fs::path(request.fileName).extension().string()));
    };
    dialogs.exports.xerOptions = [](const tvx::Project&, const tvx::Storepoint&) {
      return std::optional<tvx::XerExportOptions>(tvx::XerExportOptions{"Walk", "WALK"});
    };
    dialogs.exports.error = [this](std::string_view caption, std::string_view text) {
      boxes.push_back(std::string(caption) + ": " + std::string(text));
    };
    dialogs.prompts.saveChanges = [this](std::string_view name) {
      questions.push_back(std::string(name));
      return tvx::app::SaveAnswer::No;
    };
    tvx::app::set_document_dialogs(std::move(dialogs));
  }

  void TearDown() override {
    for (wxDocument* document : manager->GetDocumentsVector()) {
      document->Modify(false);
    }
    manager->CloseDocuments(true);
    tvx::testing::yield_until_idle();
    tvx::app::set_document_dialogs(tvx::app::unattended_document_dialogs());
    tvx::push_config("reports.folder", std::string_view(), tvx::ConfigLevel::User);
    if (main != nullptr) {
      main->Destroy();
    }
    tvx::testing::yield_until_idle();
    delete manager;
    wxTheApp->SetTopWindow(nullptr);
    printTable();
  }

  // Runs the step and times it; a step over the bound runs once more, after
  // `again` has put back what its first run changed.
  void step(const std::string& name, const std::function<void()>& action, const std::function<void()>& again = {}) {
    WalkStepTime time{name, run(action), std::nullopt};
    if (time.first.processor_ms > walk_step_bound_ms) {
      if (again) {
        again();
        tvx::testing::yield_until_idle();
      }
      time.again = run(action);
    }
    EXPECT_FALSE(time.over()) << name << " took " << time.first.processor_ms << " ms and "
                              << (time.again ? time.again->processor_ms : 0) << " ms of processor time";
    times.push_back(time);
  }
  void skipped(const std::string& name) {
    WalkStepTime time;
    time.name = name + " (no sample files)";
    time.skipped = true;
    times.push_back(time);
  }

  // A screenshot of the window's area of the screen; its time is not the
  // step's.
  void screenshot(wxWindow& window, std::string_view name) {
    const WalkClock::time_point start = WalkClock::now();
    const double processor_start = walk_thread_processor_ms();
    EXPECT_FALSE(tvx::testing::grab_window(window, fmt::format("first_hour_{}", name)).empty()) << name;
    excluded += WalkClock::now() - start;
    excluded_processor_ms += walk_thread_processor_ms() - processor_start;
  }

  // A command of the window's menu, after the window was activated as a
  // click on it does: a project frame's commands reach the document
  // manager's current view.
  void send(wxWindow& window, int id) {
    wxActivateEvent activate(wxEVT_ACTIVATE, true, window.GetId());
    activate.SetEventObject(&window);
    window.ProcessWindowEvent(activate);
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
  }

  wxDocVector documents() const { return manager->GetDocumentsVector(); }
  tvx::app::ProjectView* viewOf(wxDocument* document) const {
    return document != nullptr ? dynamic_cast<tvx::app::ProjectView*>(document->GetFirstView()) : nullptr;
  }
  tvx::app::ProjectView* newestView() const { return documents().empty() ? nullptr : viewOf(documents().back()); }
  // Closes the newest project as a re-run's preparation, without a question.
  void dropNewest() {
    if (!documents().empty()) {
      documents().back()->Modify(false);
      manager->CloseDocument(documents().back(), true);
    }
  }

  wxDocManager* manager = nullptr;
  tvx::app::MainTarvenaFrame* main = nullptr;
  tvx::testing::TemporaryFolder folder;
  std::optional<fs::path> sample;
  std::vector<std::string> boxes;
  std::vector<std::string> questions;
  std::vector<WalkStepTime> times;
  WalkClock::duration excluded{};
  double excluded_processor_ms = 0;

private:
  WalkTimes run(const std::function<void()>& action) {
    excluded = {};
    excluded_processor_ms = 0;
    const WalkClock::time_point start = WalkClock::now();
    const double processor_start = walk_thread_processor_ms();
    action();
    tvx::testing::yield_until_idle();
    const WalkClock::duration taken = WalkClock::now() - start - excluded;
    return {std::chrono::duration<double, std::milli>(taken).count(),
            walk_thread_processor_ms() - processor_start - excluded_processor_ms};
  }

  void printTable() const {
    std::string table = fmt::format("{:<44} {:>8} {:>8} {:>8} {:>8}\n", "step", "wall ms", "cpu ms", "again", "cpu");
    const auto figure = [](double ms) { return fmt::format("{:.0f}", ms); };
    for (const WalkStepTime& time : times) {
      if (time.skipped) {
        table += fmt::format("{:<44} {:>8}\n", time.name, "-");
        continue;
      }
      table += fmt::format("{:<44} {:>8} {:>8} {:>8} {:>8}\n", time.name, figure(time.first.wall_ms),
                           figure(time.first.processor_ms), time.again ? figure(time.again->wall_ms) : std::string(),
                           time.again ? figure(time.again->processor_ms) : std::string());
    }
    std::fputs(table.c_str(), stdout);
  }
};

TEST_F(FirstHourWalk, APlannersFirstHourHasNoStepOverASecond) {
  screenshot(*main, "00_start_page");

  // File > New from the start page: a new project with the defaults.
  step(
      "File > New", [&] { send(*main, wxID_NEW); }, [&] { dropNewest(); });
  ASSERT_EQ(documents().size(), 1U);
  tvx::app::ProjectView* created = newestView();
  ASSERT_NE(created, nullptr);
  wxWindow* created_frame = created->GetFrame();
  screenshot(*created_frame, "01_new_project");

  // Activities inserted after the new project's first one up to three,
  // linked finish to start, then scheduled.
  wxCommandProcessor& processor = *created->GetDocument()->GetCommandProcessor();
  tvx::Storepoint* planned = created->activeLayout()->getStorepoint();
  ASSERT_NE(planned, nullptr);
  step(
      "Insert activities up to three, link FS",
      [&] {
        while (planned->activityCount() < 3) {
          send(*created_frame, cmd::InsertActivity);
        }
        send(*created_frame, cmd::EditSelectAll);
        send(*created_frame, cmd::EditLinkFinishToStart);
      },
      [&] {
        while (processor.CanUndo()) {
          processor.Undo();
        }
      });
  EXPECT_EQ(planned->activityCount(), 3U);
  const std::vector<tvx::Relationship> links = planned->getRelationships();
  EXPECT_EQ(links.size(), 2U);
  for (const tvx::Relationship& link : links) {
    EXPECT_EQ(link.type(), tvx::RelationshipType::FinishToStart);
  }
  step("Schedule > Schedule Now", [&] { send(*created_frame, cmd::ScheduleNow); });
  screenshot(*created_frame, "02_three_activities_scheduled");

  // The sample from the start page's Import, then from the frame's Tools menu.
  tvx::app::ProjectView* project = created;
  if (sample) {
    step(
        "Import sp10 XER from the start page", [&] { send(*main, cmd::MainImportXer); }, [&] { dropNewest(); });
    ASSERT_EQ(documents().size(), 2U);
    tvx::app::ProjectView* imported = newestView();
    ASSERT_NE(imported, nullptr);
    screenshot(*imported->GetFrame(), "03_sp10_from_the_start_page");
    step(
        "Import sp10 XER from Tools > Import", [&] { send(*imported->GetFrame(), cmd::ToolsImportXer); },
        [&] { dropNewest(); });
    ASSERT_EQ(documents().size(), 3U);
    project = newestView();
    ASSERT_NE(project, nullptr);
    screenshot(*project->GetFrame(), "04_sp10_from_tools_import");
  } else {
    skipped("Import sp10 XER from the start page");
    skipped("Import sp10 XER from Tools > Import");
  }
  EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
  wxWindow* frame = project->GetFrame();
  auto* gantt = dynamic_cast<tvx::app::GanttWindow*>(project->activeLayoutViewWindow());
  ASSERT_NE(gantt, nullptr);

  step("View > Fit to Project Start and Finish", [&] { send(*frame, cmd::ViewFitToProjectStartAndFinish); });
  screenshot(*frame, "05_fit_to_project_start_and_finish");

  // Format > Columns opens the Format window; Cancel closes it.
  step("Format window opened and closed", [&] {
    wxTEST_DIALOG(send(*frame, cmd::FormatColumns), WalkDialogAnswer([&](wxDialog& dialog) {
                    dialog.Show();
                    tvx::testing::yield_until_idle();
                    screenshot(dialog, "06_format_window");
                    dialog.Hide();
                    return wxID_CANCEL;
                  }));
  });

  // The quick filter with an expression: only the critical activities.
  const std::size_t all_rows = gantt->shownActivityCount();
  wxTextCtrl* quick_filter = project->projectFrame()->quickFilterEntry();
  ASSERT_NE(quick_filter, nullptr);
  step("Quick filter [Total Float] <= 0", [&] {
    quick_filter->ChangeValue("[Total Float] <= 0");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, quick_filter->GetId());
    enter.SetString(quick_filter->GetValue());
    enter.SetEventObject(quick_filter);
    quick_filter->ProcessWindowEvent(enter);
  });
  if (sample) {
    EXPECT_LT(gantt->shownActivityCount(), all_rows);
    EXPECT_GT(gantt->shownActivityCount(), 0U);
  } else {
    // The new project's three activities in one chain are all critical.
    EXPECT_EQ(gantt->shownActivityCount(), all_rows);
  }
  screenshot(*frame, "07_quick_filter");

  // Tools > Filters: the first filter of the list applied.
  step("Tools > Filters, first filter applied", [&] {
    wxTEST_DIALOG(send(*frame, cmd::ToolsFilters), WalkDialogAnswer([&](wxDialog& shown) {
                    auto* dialog = dynamic_cast<tvx::ui::wx::FiltersDlg*>(&shown);
                    if (dialog == nullptr) {
                      ADD_FAILURE() << "not the filters dialog: " << shown.GetTitle();
                      return wxID_CANCEL;
                    }
                    dialog->Show();
                    dialog->filterList->SelectRow(0);
                    wxCommandEvent click(wxEVT_BUTTON, tvx::ui::wx::FiltersDlg::applyId);
                    dialog->onApplyFilterClick(click);
                    tvx::testing::yield_until_idle();
                    screenshot(*dialog, "08_filters_dialog");
                    dialog->Hide();
                    return wxID_OK;
                  }));
  });
  screenshot(*frame, "09_filters_applied");

  // Tools > Reports: the first template previewed, the preview closed. A
  // program without its resources folder in place reads the templates of
  // the sources.
  if (tvx::ui::wx::list_report_templates(tvx::ui::wx::reports_folder()).empty()) {
    const fs::path sources = tvx::testing::source_folder() / "resources" / "reports";
    std::printf("No report templates in %s: the walk reads those of %s\n", tvx::ui::wx::reports_folder().c_str(),
                sources.c_str());
    tvx::push_config("reports.folder", sources.string(), tvx::ConfigLevel::User);
  }
  step("Tools > Reports, first report previewed", [&] {
    wxTEST_DIALOG(send(*frame, cmd::ToolsReports), WalkDialogAnswer([&](wxDialog& shown) {
                    auto* dialog = dynamic_cast<tvx::ui::wx::ReportsDlg*>(&shown);
                    if (dialog == nullptr) {
                      ADD_FAILURE() << "not the reports dialog: " << shown.GetTitle();
                      return wxID_CANCEL;
                    }
                    dialog->Show();
                    tvx::testing::yield_until_idle();
                    screenshot(*dialog, "10_reports_dialog");
                    if (dialog->templateList()->GetItemCount() == 0) {
                      ADD_FAILURE() << "no report templates in " << dialog->reportsFolder();
                      dialog->Hide();
                      return wxID_CANCEL;
                    }
                    dialog->templateList()->SelectRow(0);
                    wxCommandEvent preview(wxEVT_BUTTON, tvx::ui::wx::ReportsDlg::ID_PREVIEW);
                    dialog->onPreviewClick(preview);
                    tvx::testing::yield_until_idle();
                    wxPreviewFrame* previewed = nullptr;
                    for (wxWindow* window : wxTopLevelWindows) {
                      if (auto* candidate = dynamic_cast<wxPreviewFrame*>(window); candidate && candidate->IsShown()) {
                        previewed = candidate;
                      }
                    }
                    if (previewed == nullptr) {
                      ADD_FAILURE() << "no report preview";
                    } else {
                      screenshot(*previewed, "11_report_preview");
                      previewed->Close(true);
                      tvx::testing::yield_until_idle();
                    }
                    dialog->Hide();
                    return wxID_CANCEL;
                  }));
  });

  // Tools > Export in each format into the temporary folder.
  struct WalkExport {
    int id;
    tvx::app::ExportKind kind;
    const char* name;
  };
  for (const WalkExport& exported : {WalkExport{cmd::ToolsExportXer, tvx::app::ExportKind::Xer, "XER"},
                                     WalkExport{cmd::ToolsExportMpx, tvx::app::ExportKind::Mpx, "MPX"},
                                     WalkExport{cmd::ToolsExportMsProjectXml,
                                                tvx::app::ExportKind::MicrosoftProjectXml, "Microsoft Project XML"},
                                     WalkExport{cmd::ToolsExportCsv, tvx::app::ExportKind::Csv, "CSV"},
                                     WalkExport{cmd::ToolsExportExcel, tvx::app::ExportKind::Excel, "Excel"}}) {
    const fs::path written = folder / ("walk" + std::string(tvx::app::export_format(exported.kind).extension));
    step(
        fmt::format("Tools > Export > {}", exported.name), [&] { send(*frame, exported.id); },
        [&] { fs::remove(written); });
    std::error_code error;
    EXPECT_GT(fs::file_size(written, error), 0U) << written;
  }
  EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);

  // File > Close of each project, newest first; none was ever saved, and
  // the question is answered No. A close run again closes a project opened
  // as the closed one was.
  while (!documents().empty()) {
    const bool imported = documents().size() > 1;
    const std::string title = documents().back()->GetUserReadableName().utf8_string();
    const std::size_t before = documents().size();
    step(
        fmt::format("File > Close {}", title), [&] { send(*viewOf(documents().back())->GetFrame(), wxID_CLOSE); },
        [&] {
          if (imported) {
            main->importFile(tvx::ImportKind::Xer, sample);
          } else {
            send(*main, wxID_NEW);
          }
        });
    ASSERT_EQ(documents().size(), before - 1) << title;
  }
  EXPECT_FALSE(questions.empty()) << "the new project asks to be saved";
  screenshot(*main, "12_start_page_again");
}

} // namespace
