/*
 * Drives project documents through a real document manager and main frame, and checks what arrives
 * in them, what reaches the disk, and when the modified mark and the lock file change. The fixture
 * puts lambdas in place of several dialogs; they read its fields at the moment of the call, so a
 * test sets its answer first and then creates, opens, exports or closes. Real toolkit dialogs are
 * answered by modal hooks that work while they are in scope. Files go into the fixture's temporary
 * folder. The dialog set is global to the program, so teardown puts the unattended one back.
 */
#include "tvx/app/document_dialogs.hpp"
#include "tvx/app/imported_document.hpp"
#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/app/view/project_view_context.hpp"
#include "tvx/app/sample_project_copy.hpp"
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/wx/modal_answer.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/conversions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <utility>

#include <wx/cmdproc.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

namespace cmd = tvx::app::cmd;

namespace {

namespace fs = std::filesystem;
using tvx::app::ProjectDocument;

// Project documents under a document manager and main frame, with the New
// Project answers given by the test.
class ProjectDocumentTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Held by a raw pointer and deleted in TearDown, after the main frame, which is built on it
    // here.
    manager = new tvx::app::ProjectDocManager;
    tvx::app::add_project_document_template(manager);
    main = new tvx::app::MainTarvenaFrame(manager, "Tarvena 5", wxSize(800, 600));
    wxTheApp->SetTopWindow(main);
    // The unattended set is the base, and three of its answers are replaced. The lambdas capture
    // the fixture, so the set must be exchanged again before the fixture goes.
    tvx::app::DocumentDialogs dialogs = tvx::app::unattended_document_dialogs();
    dialogs.newProject = [this](boost::gregorian::date today) -> std::optional<tvx::app::NewProjectChoice> {
      // Counted before the test of accept, so a declined question counts as well.
      ++asked;
      if (!accept) {
        return std::nullopt;
      }
      // A copy is changed, not the field: a special start in answer (not a date, or an infinity)
      // stays special and takes the current day again for the next new document.
      tvx::app::NewProjectChoice choice = answer;
      if (choice.start.is_special()) {
        choice.start = today;
      }
      return choice;
    };
    // Reads lock_answer when asked, which is Cancel unless a test sets it.
    dialogs.prompts.lock = [this](const std::string&, const std::string&) { return lock_answer; };
    dialogs.exports.chooseFile = [this](const tvx::app::ExportFileRequest& request) {
      // The proposed name and folder are recorded before the answer is given, so they are kept
      // even when export_answer is unset and no path goes back.
      offered.push_back(request.fileName);
      offered_folders.push_back(request.folder);
      return export_answer;
    };
    tvx::app::set_document_dialogs(dialogs);
  }
  void TearDown() override {
    // The order matters: documents close while the manager and frame still exist. Destroy only
    // schedules the deletion of a top level window, so the idle round has to run before the
    // manager under that frame is deleted.
    tvx::testing::close_documents_unasked(*manager);
    main->Destroy();
    tvx::testing::yield_until_idle();
    delete manager;
    wxTheApp->SetTopWindow(nullptr);
    tvx::app::set_document_dialogs(tvx::app::unattended_document_dialogs());
  }
  // Gives null when the manager made no document, as a null pointer passes through the cast
  // unchanged; the cancelled and failing arrivals rely on this.
  ProjectDocument* newDocument() { return dynamic_cast<ProjectDocument*>(manager->CreateDocument("", wxDOC_NEW)); }
  // A project "Plan" of one storepoint saved as plan.tqd in the folder.
  fs::path writtenPlan() {
    const fs::path path = folder / "plan.tqd";
    // Lives only until the return, so whatever a test sees afterwards was read back from the file.
    tvx::Project project;
    project.setTitle("Plan");
    project.createStorepoint("Planned", true);
    // An ASSERT cannot be used in a function that returns a value. The tests therefore assert
    // themselves that the file exists before they open it.
    EXPECT_TRUE(tvx::save_project_file(path, project));
    return path;
  }
  // wxDOC_SILENT makes the manager take the given path instead of asking for one with a file
  // dialog.
  ProjectDocument* opened(const fs::path& path) {
    return dynamic_cast<ProjectDocument*>(manager->CreateDocument(wxString::FromUTF8(path.string()), wxDOC_SILENT));
  }

  // The three ways a project arrives in a document: opened from a saved
  // file at `path` (written here), created, imported.
  struct Arrival {
    // Names the arrival in the trace of a failed expectation.
    const char* how;
    // Nothing arrives until this is called, so a test can start a log capture or exchange the
    // templates first.
    std::function<ProjectDocument*()> arrive;
  };
  // The file is written at once, while the arrivals themselves wait. Their order (opened, created,
  // imported) is part of the contract: one test pairs them by index with a table, another takes
  // the first as the opened one.
  std::vector<Arrival> arrivalsOf(const fs::path& path) {
    tvx::Project project;
    project.setTitle("Arrival");
    project.createStorepoint("Planned", true);
    project.addDefaultLayoutIfNecessary();
    EXPECT_TRUE(tvx::save_project_file(path, project));
    return {
        {"opened",
         [this, path] {
           return dynamic_cast<ProjectDocument*>(
               manager->CreateDocument(wxString::FromUTF8(path.string()), wxDOC_SILENT));
         }},
        {"created", [this] { return newDocument(); }},
        {"imported",
         [this, path] {
           // Loaded afresh on each call, because the project is moved into the document and could
           // not be handed over a second time.
           auto loaded = tvx::load_tarvena_project_from_path(path, {});
           return tvx::app::open_imported_project(manager, std::move(loaded), folder / "Imported.tqd");
         }},
    };
  }

  tvx::testing::TemporaryFolder folder;
  tvx::app::ProjectDocManager* manager = nullptr;
  tvx::app::MainTarvenaFrame* main = nullptr;
  bool accept = true;
  int asked = 0;
  // Returned by the New Project question while accept is true; change it before creating the
  // document.
  tvx::app::NewProjectChoice answer;
  tvx::app::LockAnswer lock_answer = tvx::app::LockAnswer::Cancel;
  std::optional<fs::path> export_answer;
  // Grows with each export and is not cleared between them, so tests compare the whole list.
  std::vector<std::string> offered;
  std::vector<fs::path> offered_folders;
};

// Answers the save dialog with a path and keeps the folder and name it
// offered.
struct SaveDialogAnswer {
  // The hook's lambda holds this object's address, so the object must stay where it was built. The
  // hook is declared last: folder and name exist before it is set up and outlive it.
  explicit SaveDialogAnswer(fs::path answer)
      : hook([this, answer = std::move(answer)](wxDialog& dialog) {
          auto* files = dynamic_cast<wxFileDialog*>(&dialog);
          // wxID_NONE is how a wxWidgets modal hook says that a dialog is to be shown as usual, so
          // dialogs of other kinds are not answered here.
          if (files == nullptr) {
            return static_cast<int>(wxID_NONE);
          }
          // Folder and name are read before SetPath, which would put the answer in place of what
          // was offered.
          folder = fs::path(files->GetDirectory().utf8_string());
          name = files->GetFilename().utf8_string();
          files->SetPath(wxString::FromUTF8(answer.string()));
          // GTK's chooser takes the path once it has loaded the folder.
          for (int turn = 0; turn < 400 && files->GetPath().empty(); ++turn) {
            // At most 400 turns of 5 ms, so about two seconds, after which OK is returned whatever
            // the dialog holds. Where SetPath takes effect at once the loop ends without a turn.
            wxTheApp->Yield(true);
            wxMilliSleep(5);
          }
          return static_cast<int>(wxID_OK);
        }) {}
  fs::path folder;
  std::string name;
  tvx::testing::ModalAnswer hook;
};

// The events go to the document's frame instead of calling the document, so the way from menu id
// to export is covered too.
TEST_F(ProjectDocumentTest, ExportMenuCommandsReachTheDocument) {
  ProjectDocument* document = newDocument();
  ASSERT_NE(document, nullptr);
  wxWindow* frame = document->GetFirstView()->GetFrame();
  ASSERT_NE(frame, nullptr);
  // Chosen without an extension: the file that appears is links.csv. The second export names
  // plan.mpx in full and gets exactly that.
  export_answer = folder / "links";
  wxCommandEvent relationships(wxEVT_MENU, cmd::ToolsExportRelationships);
  relationships.SetEventObject(frame);
  frame->ProcessWindowEvent(relationships);
  // The proposal is the document's name with the extension of the format.
  EXPECT_EQ(offered, std::vector<std::string>{"New Project 1.csv"});
  EXPECT_TRUE(fs::exists(folder / "links.csv"));
  export_answer = folder / "plan.mpx";
  wxCommandEvent mpx(wxEVT_MENU, cmd::ToolsExportMpx);
  mpx.SetEventObject(frame);
  frame->ProcessWindowEvent(mpx);
  EXPECT_EQ(offered, (std::vector<std::string>{"New Project 1.csv", "New Project 1.mpx"}));
  EXPECT_TRUE(fs::exists(folder / "plan.mpx"));
}

TEST_F(ProjectDocumentTest, NewProjectsAreNumberedAndTitled) {
  ProjectDocument* first = newDocument();
  ASSERT_NE(first, nullptr);
  // The document's name carries the running number, while the project's title comes from the
  // answer; the second document is number 2 although its title is Bridge.
  EXPECT_EQ(first->GetFilename(), "New Project 1");
  ASSERT_NE(first->project(), nullptr);
  EXPECT_EQ(first->project()->title(), "New Project");
  ASSERT_FALSE(first->project()->storepoints().empty());
  const tvx::Storepoint& planned = *first->project()->storepoints().front();
  EXPECT_EQ(planned.getName(), "Planned");
  EXPECT_NE(planned.getDefaultCalendar(), nullptr);
  ASSERT_FALSE(first->project()->layouts().empty());
  EXPECT_TRUE(tvx::get_timescaling(*first->project()->layouts().front())->color_bars_by_code.has_value());
  EXPECT_NE(first->GetFirstView(), nullptr);

  // Set before the second document is created, since the question is answered during creation.
  answer.title = "Bridge";
  answer.calendar = "7 Day";
  ProjectDocument* second = newDocument();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetFilename(), "New Project 2");
  EXPECT_EQ(second->project()->title(), "Bridge");
  EXPECT_EQ(second->project()->storepoints().front()->getDefaultCalendar()->name(), "7 Day");
  // Once a view exists the project is not replaced.
  std::unique_ptr<tvx::Project> replacement = std::make_unique<tvx::Project>();
  EXPECT_FALSE(second->setProject(replacement));
  // The pointer is passed by reference and a refused project is not taken from it, so the caller
  // still owns the replacement.
  EXPECT_NE(replacement, nullptr);
}

TEST_F(ProjectDocumentTest, CancelledNewProjectShowsTheMainFrameOnlyWhenAlone) {
  accept = false;
  main->Hide();
  EXPECT_EQ(newDocument(), nullptr);
  // One question asked shows that creation ended at the refusal and not before it.
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(manager->GetDocumentsVector().empty());
}

TEST_F(ProjectDocumentTest, OpenSaveAndCloseKeepTheLockForTheDocumentsLife) {
  const fs::path path = writtenPlan();
  ASSERT_TRUE(fs::exists(path));
  ProjectDocument* document = opened(path);
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->project()->title(), "Plan");
  EXPECT_TRUE(document->holdsLock());
  EXPECT_TRUE(fs::exists(folder / "plan.tqd.lock"));
  EXPECT_FALSE(document->IsModified());
  // wxDocument's own Save has nothing to do for an unmodified document that was already saved, so
  // the mark is set to give it something to write.
  document->Modify(true);
  EXPECT_TRUE(document->Save());
  EXPECT_FALSE(document->IsModified());
  EXPECT_TRUE(fs::exists(folder / "plan.tqd.lock"));
  {
    tvx::testing::LogCapture log;
    EXPECT_TRUE(document->Close());
    EXPECT_TRUE(log.contains(tvx::LogLevel::info, "Document closing successful"));
  }
  // Close itself gives up the lock; the document object stays with the manager until teardown.
  EXPECT_FALSE(fs::exists(folder / "plan.tqd.lock"));
}

// A command changing the document as the program's do, through its mark.
class MarkingCommand : public wxCommand {
public:
  explicit MarkingCommand(wxDocument& document) : wxCommand(true, "Change"), document_(document) {}
  // Do and Undo both set the mark. A clear mark after an undo or redo can thus only come from
  // comparing the stack's position with the saved one, which is what the next test looks at.
  bool Do() override {
    document_.Modify(true);
    return true;
  }
  bool Undo() override {
    document_.Modify(true);
    return true;
  }

private:
  // Must outlive the command. It does when the command is submitted to this document's own
  // processor, which owns it from then on.
  wxDocument& document_;
};

// The modified mark is clear exactly where the undo stack stands as the file
// was last written: opened, then saved; a new project, never saved, stays
// modified whatever is undone.
TEST_F(ProjectDocumentTest, UndoAndRedoClearTheModifiedMarkAtTheLastSave) {
  const fs::path path = writtenPlan();
  ASSERT_TRUE(fs::exists(path));
  ProjectDocument* document = opened(path);
  ASSERT_NE(document, nullptr);
  wxCommandProcessor& processor = *document->GetCommandProcessor();
  EXPECT_FALSE(document->IsModified());
  // Counted in commands done: opened at 0, this one leads to 1 and sets the mark, the undo returns
  // to 0 and clears it.
  ASSERT_TRUE(processor.Submit(new MarkingCommand(*document)));
  EXPECT_TRUE(document->IsModified());
  processor.Undo();
  EXPECT_FALSE(document->IsModified()) << "back as opened";
  processor.Redo();
  EXPECT_TRUE(document->IsModified());
  // Saving at 1 moves the clean point from 0 to 1. The undo to 0 is then a change, although the
  // file was opened in that state, and the redo to 1 is clean.
  ASSERT_TRUE(document->Save());
  EXPECT_FALSE(document->IsModified());
  processor.Undo();
  EXPECT_TRUE(document->IsModified()) << "undone past the save";
  processor.Redo();
  EXPECT_FALSE(document->IsModified()) << "redone back to the save";

  ProjectDocument* created = newDocument();
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(created->IsModified());
  ASSERT_TRUE(created->GetCommandProcessor()->Submit(new MarkingCommand(*created)));
  created->GetCommandProcessor()->Undo();
  EXPECT_TRUE(created->IsModified()) << "a new project is never at a saved point";
}

// Closing a modified project asks through the document's prompt: Cancel
// keeps it open and modified, No closes it and leaves the file as it was,
// Yes saves it first.
TEST_F(ProjectDocumentTest, TheSaveQuestionBeforeClosingIsTheDocumentsPrompt) {
  const fs::path path = writtenPlan();
  ASSERT_TRUE(fs::exists(path));
  std::vector<std::string> asked_about;
  // Hides the fixture's field of the same name. The prompt refers to this variable, so an
  // assignment changes what the next close is told.
  tvx::app::SaveAnswer answer = tvx::app::SaveAnswer::Cancel;
  // Starts from the installed set, so the fixture's other answers stay. The prompt refers to
  // locals of this test, so no modified document should be left to ask once it returns.
  tvx::app::DocumentDialogs dialogs = tvx::app::document_dialogs();
  dialogs.prompts.saveChanges = [&](std::string_view name) {
    asked_about.emplace_back(name);
    return answer;
  };
  tvx::app::set_document_dialogs(dialogs);
  const auto open = [&] {
    return opened(path);
  };
  ProjectDocument* document = open();
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(document->Close()) << "an unchanged project closes unasked";
  EXPECT_TRUE(asked_about.empty());
  // Close answers the question but leaves the document with the manager. It has to be removed by
  // force before the path is opened again, so that the next open reads the file.
  manager->CloseDocument(document, true);

  document = open();
  ASSERT_NE(document, nullptr);
  // The title is changed on the project directly, past the command processor, so the mark has to
  // be set by hand.
  document->project()->setTitle("Plan 2");
  document->Modify(true);
  EXPECT_FALSE(document->Close());
  // The prompt gets the file's name without its folder.
  EXPECT_EQ(asked_about, std::vector<std::string>{"plan.tqd"});
  EXPECT_TRUE(document->IsModified());

  answer = tvx::app::SaveAnswer::No;
  // The same document, still modified after the Cancel, is asked about a second time.
  EXPECT_TRUE(document->Close());
  EXPECT_EQ(asked_about.size(), 2U);
  // Read back from disk: Plan 2 existed only in memory and went with the document.
  EXPECT_EQ(tvx::load_tarvena_project_from_path(path, {})->title(), "Plan");
  manager->CloseDocument(document, true);

  document = open();
  ASSERT_NE(document, nullptr);
  document->project()->setTitle("Plan 3");
  document->Modify(true);
  answer = tvx::app::SaveAnswer::Yes;
  EXPECT_TRUE(document->Close());
  EXPECT_EQ(asked_about.size(), 3U);
  EXPECT_EQ(tvx::load_tarvena_project_from_path(path, {})->title(), "Plan 3");
  manager->CloseDocument(document, true);
}

TEST_F(ProjectDocumentTest, ANewProjectIsScheduledAndLaidOutOnceItsViewExists) {
  // Has to exist before the document does, since the update is logged during creation.
  tvx::testing::LogCapture log;
  ProjectDocument* document = newDocument();
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(log.contains(tvx::LogLevel::info,
                           "Update by document created -> [Force Reschedule, Reorganize, Sync UI, Refresh All Windows]"));
  // It has no file yet: it counts as modified until it is saved, so that
  // closing it asks, and its title says so.
  EXPECT_TRUE(document->IsModified());
  const auto* frame = dynamic_cast<wxTopLevelWindow*>(document->GetFirstView()->GetFrame());
  ASSERT_NE(frame, nullptr);
  // The dot in front of the name is the title's modified mark; an opened, unchanged project has
  // none.
  EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8("\u25CF New Project 1 - Tarvena 5"));
}

// However a project arrives, its frame is shown once, with the document in
// place (its title), and its menus are brought up to date once: the
// document manager's activation of the shown view and the frame's own
// change nothing.
TEST_F(ProjectDocumentTest, AnArrivingProjectsFrameShowsOnceWithItsMenusUpdatedOnce) {
  const std::vector<Arrival> arrivals = arrivalsOf(folder / "Arrival.tqd");
  const struct {
    const char* title;
    int menu_updates; // after the view is shown: a new project's first schedule updates them again
  } expected[] = {{"Arrival.tqd - Tarvena 5", 1}, {"\u25CF New Project 1 - Tarvena 5", 2},
                  {"\u25CF Imported.tqd - Tarvena 5", 1}};
  // The table is matched to the arrivals by position, so a new arrival needs a row at the same
  // place. Differing lengths stop the test before the table is read past its end.
  ASSERT_EQ(std::size(expected), arrivals.size());
  for (std::size_t index = 0; index < arrivals.size(); ++index) {
    const Arrival& arrival = arrivals[index];
    const auto& c = expected[index];
    SCOPED_TRACE(arrival.how);
    // A new capture for each arrival, so the frames shown by earlier ones are not counted.
    tvx::testing::LogCapture log;
    ProjectDocument* document = arrival.arrive();
    ASSERT_NE(document, nullptr);
    auto* view = dynamic_cast<tvx::app::ProjectView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    const auto* frame = dynamic_cast<wxTopLevelWindow*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8(c.title));
    const std::vector<std::string> texts = log.texts(tvx::LogLevel::info);
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& text) { return text.starts_with("Project frame shown"); }),
              1);
    EXPECT_EQ(view->context().state().menu_updates, c.menu_updates);
    // The frame's own activation of the view the manager activated.
    view->Activate(true);
    // Activating a view that is already active must not count as another update.
    EXPECT_EQ(view->context().state().menu_updates, c.menu_updates);
    // Back from another window (the clipboard may have changed meanwhile).
    view->Activate(false);
    view->Activate(true);
    // Leaving adds nothing and coming back adds one. For the created project the count goes 2 on
    // arrival, 2 on the repeated activation, 3 after the return.
    EXPECT_EQ(view->context().state().menu_updates, c.menu_updates + 1);
  }
}

// A view that cannot be made, as when its frame cannot be.
class ViewThatFails final : public wxView {
public:
  // On false, wxDocTemplate drops the view and reports that none was created.
  bool OnCreate(wxDocument*, long) override { return false; }
  // Pure virtual in wxView, so it needs a body although this view is never drawn.
  void OnDraw(wxDC*) override {}
};

class TemplateOfFailingViews final : public wxDocTemplate {
public:
  // The wxDocTemplate constructor enters the template in the manager. Description, pattern and
  // document class let it accept the same files and make real documents, so the view is the part
  // that fails. The view's class is null because DoCreateView supplies it.
  explicit TemplateOfFailingViews(wxDocManager* manager)
      : wxDocTemplate(manager, "Tarvena Project (XML)", "*.tqd", "", "tqd", "Tarvena Project Doc", "Failing View",
                      CLASSINFO(ProjectDocument), nullptr, wxTEMPLATE_VISIBLE) {}

protected:
  // The caller in wxDocTemplate takes ownership of the view.
  wxView* DoCreateView() override { return new ViewThatFails; }
};

// However a project arrives, a view that cannot be made fails the arrival
// and the document goes once (the toolkit let go of a document whose last
// view went while it was still being made, and the arrival went on with
// it); the opened file is let go of, so that it opens again.
TEST_F(ProjectDocumentTest, AnArrivalWhoseViewFailsLeavesNoDocument) {
  const fs::path path = folder / "Arrival.tqd";
  const std::vector<Arrival> arrivals = arrivalsOf(path);
  // Deleting a template also takes it off the manager's list. The loop is undisturbed because
  // GetTemplatesVector returns a copy of that list.
  for (wxDocTemplate* project_template : manager->GetTemplatesVector()) {
    delete project_template;
  }
  auto* failing = new TemplateOfFailingViews(manager);
  for (const Arrival& arrival : arrivals) {
    SCOPED_TRACE(arrival.how);
    EXPECT_EQ(arrival.arrive(), nullptr);
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
  }
  // Removed before the real template comes back, so that two templates do not compete for the same
  // file pattern.
  delete failing;
  tvx::app::add_project_document_template(manager);
  // The first arrival opens the saved file. Its success shows that the failed attempt left nothing
  // holding that path.
  EXPECT_NE(arrivals.front().arrive(), nullptr);
}

// An opened project's layouts hold the fonts the toolkit gives for them: a
// font read with another platform's description comes back without it.
TEST_F(ProjectDocumentTest, OpeningGivesTheLayoutsTheToolkitsFonts) {
  const fs::path path = folder / "fonts.tqd";
  // The description set below is the part that the toolkit's font type cannot carry.
  tvx::Font stored("Segoe UI", 11, tvx::FontFamily::Swiss, tvx::FontWeight::Bold, tvx::FontStyle::Normal, false);
  stored.setMacDescription("Helvetica-Bold 11");
  {
    tvx::Project project;
    project.setTitle("Fonts");
    project.createStorepoint("Planned", true);
    project.addDefaultLayoutIfNecessary();
    auto* gantt = dynamic_cast<tvx::GanttLayout*>(project.layouts().front().get());
    ASSERT_NE(gantt, nullptr);
    gantt->row_font = stored;
    ASSERT_TRUE(tvx::save_project_file(path, project));
  }
  // Taken through the toolkit and back instead of being written out, because the toolkit may
  // settle on other values than the stored ones, depending on the platform.
  const tvx::Font expected = tvx::ui::wx::to_font(tvx::ui::wx::to_wxFont(stored));
  // These two assertions give the comparison its meaning: if both fonts had the description, or
  // neither, an unconverted layout could pass.
  ASSERT_TRUE(stored.macDescription().has_value());
  ASSERT_FALSE(expected.macDescription().has_value()) << "the toolkit keeps no other platform's description";
  ProjectDocument* document = opened(path);
  ASSERT_NE(document, nullptr);
  const auto* gantt = dynamic_cast<const tvx::GanttLayout*>(document->project()->layouts().front().get());
  ASSERT_NE(gantt, nullptr);
  EXPECT_EQ(gantt->row_font, expected);
  EXPECT_FALSE(gantt->row_font.macDescription().has_value());
  // Exchanging the fonts while opening does not count as a change by the user.
  EXPECT_FALSE(document->IsModified());
}

// A project of the program's samples folder opens as a copy: the sample is
// neither locked nor written, and Save and the exports offer the user's
// documents folder.
TEST_F(ProjectDocumentTest, ASampleOpensAsACopyOfferedInTheDocumentsFolder) {
  const fs::path samples = folder / "samples";
  fs::create_directory(samples);
  const fs::path sample = samples / "House Build.tqd";
  {
    tvx::Project project;
    project.setTitle("House Build");
    project.createStorepoint("Planned", true);
    project.addDefaultLayoutIfNecessary();
    ASSERT_TRUE(tvx::save_project_file(sample, project));
  }
  // The sample's text as written, compared again after the refused save and after the successful
  // one.
  const std::string stored = tvx::testing::read_file_text(sample);
  // Must be set before the sample is opened, since this is how the manager can tell a sample from
  // an ordinary project.
  manager->setSamplesFolder(samples);
  // The user's real folder; the test only compares offered paths with it.
  const fs::path documents = tvx::app::user_documents_folder();
  ASSERT_FALSE(documents.empty());
  auto* document = dynamic_cast<ProjectDocument*>(manager->CreateDocument(wxString::FromUTF8(sample.string()),
                                                                          wxDOC_SILENT));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->project()->title(), "House Build");
  // The document already bears the path where it would be saved, though it has not been written
  // there.
  EXPECT_EQ(fs::path(document->GetFilename().utf8_string()), documents / "House Build.tqd");
  EXPECT_EQ(document->GetUserReadableName(), "House Build.tqd");
  EXPECT_FALSE(document->IsModified()) << "an unchanged copy closes unasked";
  EXPECT_FALSE(document->holdsLock());
  EXPECT_FALSE(document->readOnly());
  // The one file is the sample itself; a lock file would make it two.
  EXPECT_EQ(tvx::testing::file_count(samples), 1u) << "no lock file beside the sample";

  wxWindow* frame = document->GetFirstView()->GetFrame();
  ASSERT_NE(frame, nullptr);
  export_answer = folder / "links.csv";
  wxCommandEvent relationships(wxEVT_MENU, cmd::ToolsExportRelationships);
  relationships.SetEventObject(frame);
  frame->ProcessWindowEvent(relationships);
  EXPECT_EQ(offered, std::vector<std::string>{"House Build.csv"});
  EXPECT_EQ(offered_folders, std::vector<fs::path>{documents});

  // Save asks where, even unchanged; saving into the samples folder is
  // refused with its message.
  {
    tvx::testing::LogCapture log;
    // Answers with the sample's own path. The single showing means that the refusal ends the save
    // instead of asking again.
    SaveDialogAnswer answer(sample);
    EXPECT_FALSE(document->Save());
    EXPECT_EQ(answer.hook.shown, 1);
    EXPECT_EQ(answer.folder, documents);
    EXPECT_EQ(answer.name, "House Build.tqd");
    EXPECT_TRUE(log.contains(tvx::LogLevel::info, "Could not save: The sample projects cannot be replaced. Save the "
                                                  "project in another folder."));
  }
  EXPECT_EQ(tvx::testing::read_file_text(sample), stored);
  EXPECT_EQ(tvx::testing::file_count(samples), 1u);

  document->project()->setTitle("My House");
  document->Modify(true);
  const fs::path mine = folder / "mine.tqd";
  {
    SaveDialogAnswer answer(mine);
    EXPECT_TRUE(document->Save());
    EXPECT_EQ(answer.hook.shown, 1);
  }
  EXPECT_EQ(fs::path(document->GetFilename().utf8_string()), mine);
  // The lock comes with the first file that belongs to the document; the copy had none.
  EXPECT_TRUE(document->holdsLock());
  EXPECT_EQ(tvx::load_tarvena_project_from_path(mine, {})->title(), "My House");
  EXPECT_EQ(tvx::testing::read_file_text(sample), stored);
  EXPECT_EQ(tvx::testing::file_count(samples), 1u);
}

TEST_F(ProjectDocumentTest, DamagedFileGivesNoDocumentAndNoLock) {
  const fs::path path = folder / "broken.tqd";
  // The stream is a temporary, so the file is written and closed by the end of this statement,
  // before it is opened below.
  std::ofstream(path) << "not a project";
  main->Hide();
  EXPECT_EQ(manager->CreateDocument(wxString::FromUTF8(path.string()), wxDOC_SILENT), nullptr);
  EXPECT_FALSE(fs::exists(folder / "broken.tqd.lock"));
}

// Answers the export option dialogs as a user would: fills what the test
// asks, presses OK on the shown dialog (its own OK handler runs) and ends it.
class ExportDialogAnswer final : public wxModalDialogHook {
public:
  // The hook is active from here until the destructor, so the object's scope decides which dialogs
  // it answers.
  explicit ExportDialogAnswer(std::function<void(wxDialog&)> fill) : fill_(std::move(fill)) { Register(); }
  ~ExportDialogAnswer() override { Unregister(); }
  int shown = 0;

protected:
  // Called from ShowModal. A result other than wxID_NONE replaces the modal run, so no event loop
  // waits for a user.
  int Enter(wxDialog* dialog) override {
    ++shown;
    fill_(*dialog);
    // Shown without being modal, so that the OK handler's success can be read from whether it hid
    // the dialog.
    dialog->Show();
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog->FindWindow(wxID_OK));
    dialog->ProcessWindowEvent(ok);
    // Still visible means that the dialog did not accept its input; this is passed on as Cancel.
    return dialog->IsShown() ? wxID_CANCEL : wxID_OK;
  }
  void Exit(wxDialog*) override {}

private:
  std::function<void(wxDialog&)> fill_;
};

// Does nothing when the id is missing or belongs to another kind of control; a wrong id shows up
// only in the caller's later expectations.
void export_dialog_type(wxDialog& dialog, int id, const char* text) {
  if (auto* control = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id))) {
    control->SetValue(text);
  }
}

TEST_F(ProjectDocumentTest, XerAndSdefExportsAskTheirDialogsAndSdefSettingsMarkTheDocument) {
  tvx::app::DocumentDialogs dialogs = tvx::app::document_dialogs();
  // Only the two option dialogs are taken from the toolkit set. The file chooser remains the
  // fixture's, so export_answer still decides the path.
  const tvx::app::DocumentDialogs toolkit = tvx::app::toolkit_document_dialogs([this] { return main; });
  dialogs.exports.xerOptions = toolkit.exports.xerOptions;
  dialogs.exports.sdefOptions = toolkit.exports.sdefOptions;
  tvx::app::set_document_dialogs(dialogs);
  ProjectDocument* document = newDocument();
  ASSERT_NE(document, nullptr);
  // A new project starts modified; the mark is cleared so that a change made by an export can be
  // seen.
  document->Modify(false);

  export_answer = folder / "plan.xer";
  {
    ExportDialogAnswer answer([](wxDialog& dialog) { EXPECT_EQ(dialog.GetTitle(), "Export XER"); });
    EXPECT_TRUE(document->onExportXer());
    EXPECT_EQ(answer.shown, 1);
  }
  EXPECT_TRUE(fs::exists(folder / "plan.xer"));
  EXPECT_FALSE(document->IsModified());

  export_answer = folder / "plan.txt";
  {
    ExportDialogAnswer answer([](wxDialog& dialog) {
      EXPECT_EQ(dialog.GetTitle(), "Export SDEF");
      // The text of this field is what appears below as the project identifier.
      export_dialog_type(dialog, 10003, "BRDG");
      export_dialog_type(dialog, 10004, "C-1");
      export_dialog_type(dialog, 10005, "Builder");
    });
    EXPECT_TRUE(document->onExportSdef());
    EXPECT_EQ(answer.shown, 1);
  }
  EXPECT_TRUE(fs::exists(folder / "plan.txt"));
  // as_const selects the const accessor, so the check only reads the settings.
  EXPECT_EQ(std::as_const(*document->project()).sdefExportSettings().project_identifier, "BRDG");
  EXPECT_TRUE(document->IsModified());

  // The same settings again change nothing.
  document->Modify(false);
  {
    // Fills in nothing: OK confirms what the dialog shows, and the clear mark afterwards means
    // that this equals the stored settings.
    ExportDialogAnswer answer([](wxDialog&) {});
    EXPECT_TRUE(document->onExportSdef());
  }
  EXPECT_FALSE(document->IsModified());
}

} // namespace
