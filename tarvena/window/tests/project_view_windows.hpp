#pragma once

// Open project windows for the view and frame tests: a document manager with
// the project template, a main frame, and projects opened into views.

#include "tvx/app/chart/chart_scrolling.hpp"
#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/layout/default_gantt_bars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/test_data.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"

#include <boost/uuid/random_generator.hpp>
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The command names, as the tests send them.
namespace cmd = tvx::app::cmd;

namespace tvx::testing {

// A project of `activities` activities "A1000", "A1010", ... in one
// storepoint, with the default Gantt layout and, when asked, a network
// layout "Network" after it in the layout set.
inline std::unique_ptr<Project> make_project_view_project(int activities, bool with_network = false) {
  auto project = std::make_unique<Project>();
  project->setTitle("Plant");
  project->addDefaultFilters();
  project->addDefaultGraphs();
  Storepoint* storepoint = project->createStorepoint("Planned", true);
  for (int index = 0; index < activities; ++index) {
    Activity activity("A" + std::to_string(1000 + index * 10), storepoint);
    activity.setDescription("Activity " + std::to_string(index + 1));
    storepoint->createActivity(std::move(activity));
  }
  project->addDefaultLayoutIfNecessary();
  if (with_network) {
    auto network = std::make_unique<NetworkLayout>(boost::uuids::random_generator()(), "Network");
    network->setStorepoint(storepoint);
    Layout* added = project->addLayout(std::move(network));
    LayoutSet set = project->activeLayoutSet();
    set.layouts.push_back(added->getUuid());
    project->setLayoutSet(set);
  }
  return project;
}

// One storepoint with an activity "A100", "A101", ... per description, each
// two days from 1 January 2024, shown by one Gantt layout "Gantt" with the
// default bars.
inline std::unique_ptr<Project> make_described_gantt_project(const std::vector<std::string>& descriptions) {
  auto project = std::make_unique<Project>();
  Storepoint* storepoint = project->createStorepoint("Planned", true);
  auto layout = std::make_unique<GanttLayout>(boost::uuids::random_generator()(), "Gantt");
  layout->setStorepoint(storepoint);
  layout->timescaling().setBars(default_gantt_bars(*project));
  const DateTime start(boost::gregorian::date(2024, 1, 1));
  for (std::size_t i = 0; i < descriptions.size(); ++i) {
    Activity activity("A" + std::to_string(100 + i), storepoint);
    activity.setDescription(descriptions[i]);
    activity.setCurrentDates(make_date_period(start, start + boost::gregorian::days(2)));
    storepoint->createActivity(std::move(activity));
  }
  project->addLayout(std::move(layout));
  return project;
}

// A sample XER file of the shared test data imported with the default
// choices, its log kept quiet; null when the file is absent.
inline std::unique_ptr<Project> import_sample_xer(const char* name) {
  const std::optional<std::filesystem::path> folder = test_data_folder();
  if (!folder || !std::filesystem::exists(*folder / "xer" / name)) {
    return nullptr;
  }
  std::ifstream stream(*folder / "xer" / name, std::ios::binary);
  const LogCapture quiet;
  return import_xer(
      stream, [](const XerProjectList&) -> XerImportChoice { return XerImportOptions{}; },
      [](double, std::string_view) {});
}

// A document manager with the project template under a plain top window,
// for tests that work on one opened project's frame and pages directly.
class ProjectDocumentTest : public ::testing::Test {
protected:
  void SetUp() override {
    manager = new wxDocManager;
    app::add_project_document_template(manager);
    top = new wxFrame(nullptr, wxID_ANY, "top");
    wxTheApp->SetTopWindow(top);
  }
  // As an import opens its project: a silent new document named `path`
  // takes the project, then its view and frame are made. The document then
  // counts as saved and unchanged, so that a test sees only its own edits.
  void attach(std::unique_ptr<Project> project, const wxString& path) {
    wxDocument* created = manager->CreateDocument(path, wxDOC_NEW | wxDOC_SILENT);
    ASSERT_NE(created, nullptr);
    document = dynamic_cast<app::ProjectDocument*>(created);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->setProject(project));
    ASSERT_NE(document->GetDocumentTemplate()->CreateView(document, 0), nullptr);
    view = dynamic_cast<app::ProjectView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    frame = dynamic_cast<app::ProjectFrame*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    mark_saved(*document);
  }
  void TearDown() override {
    // Edits made by the tests leave nothing to save.
    close_documents_unasked(*manager);
    top->Destroy();
    yield_until_idle();
    delete manager;
    wxTheApp->SetTopWindow(nullptr);
  }

  wxDocManager* manager = nullptr;
  wxFrame* top = nullptr;
  app::ProjectDocument* document = nullptr;
  app::ProjectView* view = nullptr;
  app::ProjectFrame* frame = nullptr;
};

class ProjectWindows {
public:
  ProjectWindows() {
    // What the application registers at start-up.
    ui::wx::BitmapManager::registerEmbeddedFiles();
    // Each test starts from the default pane arrangement.
    push_config("ui.perspective", std::string_view(), ConfigLevel::User);
    manager_ = new wxDocManager;
    template_ = app::add_project_document_template(manager_);
    main_ = new app::MainTarvenaFrame(manager_, "Tarvena 5", wxSize(800, 600));
    wxTheApp->SetTopWindow(main_);
  }
  ~ProjectWindows() {
    close_documents_unasked(*manager_);
    yield_until_idle();
    // Closing the last project closes the main frame.
    if (main_) {
      main_->Destroy();
    }
    yield_until_idle();
    delete manager_;
    wxTheApp->SetTopWindow(nullptr);
  }
  ProjectWindows(const ProjectWindows&) = delete;
  ProjectWindows& operator=(const ProjectWindows&) = delete;

  // Opens the project as an import does: a silent new document takes it,
  // then the template makes its view. The document then counts as saved
  // and unchanged, as a project opened from its file.
  app::ProjectView* open(std::unique_ptr<Project> project, const wxString& title = "Plant") {
    auto* document =
        dynamic_cast<app::ProjectDocument*>(manager_->CreateDocument(title + ".tqd", wxDOC_NEW | wxDOC_SILENT));
    if (document == nullptr || !document->setProject(project)) {
      return nullptr;
    }
    // A new document is named by the manager; the tests name theirs.
    document->SetTitle(title);
    document->SetFilename(title, false);
    auto* view = dynamic_cast<app::ProjectView*>(template_->CreateView(document, 0));
    if (view == nullptr) {
      return nullptr;
    }
    // The view shows its frame once it has the project.
    yield_until_idle();
    mark_saved(*document);
    return view;
  }

  wxDocManager* manager() const { return manager_; }
  app::MainTarvenaFrame* main() const { return main_.get(); }

private:
  wxDocManager* manager_ = nullptr;
  wxDocTemplate* template_ = nullptr;
  wxWeakRef<app::MainTarvenaFrame> main_;
};

// How far below the view's top the activity's row starts in the chart as
// it shows now; nothing when it has no row.
inline std::optional<double> height_in_view(app::GanttWindow& window, const Activity* activity) {
  const std::optional<std::size_t> at = app::visible_position_of(window.currentModel(), activity);
  if (!at) {
    return std::nullopt;
  }
  return app::row_top_at(window.currentModel(), *at) - window.verticalOffset();
}

// A command as the project frame's menu or tool bar sends it.
inline void send_project_command(wxWindow* frame, int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(frame);
  frame->ProcessWindowEvent(event);
}

} // namespace tvx::testing
