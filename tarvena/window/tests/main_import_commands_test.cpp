/*
 * Runs the import commands of the main window from the menu event to the opened document, with
 * files written by the program's own exporters, damaged files and a sample. The fixture replaces
 * the window's prompts with callbacks that read its members, so a test sets the chosen file or the
 * CSV answer and then sends a command. Titles and error texts are collected on the way for the
 * checks. An import gives an unsaved document named after its source, and no project file is
 * written to disk.
 */
#include "tvx/app/main_import_commands.hpp"
#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/convert/excel/excel_export.hpp"
#include "tvx/convert/mpxml/mpxml_export.hpp"
#include "tvx/convert/xer/xer_export.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/gantt/gantt_grid.hpp"
#include "tvx/render/platform/text_metrics.hpp"
#include "tvx/render/text/fitted_text.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/test_data.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/image_decoding.hpp"

#include <gtest/gtest.h>

#include <wx/docview.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <fstream>
#include <functional>
#include <ios>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

namespace fs = std::filesystem;
using tvx::LogLevel;

// A small schedule of two linked activities, written by the program's own
// writers in each import format.
class ImportedFormatsFiles {
public:
  // Builds the project in the order the pieces need: a storepoint for the activities to belong to,
  // the default layout, then two activities and the link between them.
  ImportedFormatsFiles() {
    storepoint_ = project_.createStorepoint("Planned", true);
    project_.addDefaultLayoutIfNecessary();
    // The storepoint keeps the activity and returns a pointer to the kept one. The relationship
    // needs those pointers, not the temporaries passed in.
    tvx::Activity* design = storepoint_->createActivity(tvx::Activity("A1", storepoint_));
    tvx::Activity* build = storepoint_->createActivity(tvx::Activity("A2", storepoint_));
    storepoint_->createRelationship(tvx::Relationship(design, build, tvx::RelationshipType::FinishToStart,
                                                      tvx::BaseSpan{0, tvx::BaseUnit::Days}, false),
                                    true);
    // The exporters take a Gantt layout, so the first default layout has to be one. With another
    // type the cast gives null, which write() would then dereference.
    layout_ = dynamic_cast<tvx::GanttLayout*>(project_.layouts().front().get());
  }
  // Returns whether the file was written. A value outside the listed kinds falls through to false.
  bool write(tvx::ImportKind kind, const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    switch (kind) {
    case tvx::ImportKind::Mpx:
      return tvx::export_mpx(project_, *layout_, out);
    case tvx::ImportKind::MicrosoftProjectXml:
      return tvx::export_msxml(project_, *layout_, out);
    case tvx::ImportKind::Excel:
      // The Excel writer opens the path itself, so the stream opened above for the other formats
      // is closed first.
      out.close();
      return tvx::export_excel(*storepoint_, path);
    case tvx::ImportKind::Csv:
      // Two rows without a header line. The stream's state after the output becomes the result, so
      // a failed write is reported as false.
      return static_cast<bool>(out << "A1,Design\nA2,Build\n");
    case tvx::ImportKind::Xer:
      return tvx::export_xer(project_, *layout_, out, tvx::XerExportOptions{"Plan", "PLAN"});
    }
    return false;
  }

private:
  tvx::Project project_;
  // Points into project_, like layout_ below, and is good for as long as that member lives. The
  // project owns both.
  tvx::Storepoint* storepoint_ = nullptr;
  tvx::GanttLayout* layout_ = nullptr;
};

// The toolkit's question before a modified document closes, answered with
// `answer`; its text is kept.
class SaveQuestionBox final : public wxExpectModalBase<wxMessageDialog, SaveQuestionBox> {
public:
  // The text goes out through a pointer because OnInvoked is const. The string must outlive the
  // dialog call.
  SaveQuestionBox(std::string* shown, int answer) : shown_(shown), answer_(answer) {}

protected:
  int OnInvoked(wxMessageDialog* box) const override {
    *shown_ = box->GetMessage().utf8_string();
    return answer_;
  }

private:
  std::string* shown_;
  int answer_;
};

// The text comes first here, while the error callback receives the caption first, so the two
// change places when a box is stored.
struct ShownBox {
  std::string text;
  std::string caption;
};

// The main frame's import commands under a document manager, with the file
// choice, the CSV answer and the error boxes given by the test.
class ImportCommandsTest : public ::testing::Test {
protected:
  // The template is registered before the frame is made, so that an import finds a document type
  // to create. The prompts are replaced last, before a command can be sent.
  void SetUp() override {
    manager = new tvx::app::ProjectDocManager;
    tvx::app::add_project_document_template(manager);
    main = new tvx::app::MainTarvenaFrame(manager, "Tarvena 5", wxSize(800, 600));
    wxTheApp->SetTopWindow(main);
    main->Show();
    // The first showing of a frame completes later on this toolkit.
    tvx::testing::yield_until_idle();
    // A file with contents that no test relies on. It gives the commands an existing path to work
    // with, and checks of the folder have to count plan.xer among the files present.
    chosen = folder / "plan.xer";
    std::ofstream(*chosen) << "file";
    tvx::app::ImportPrompts& prompts = main->importPrompts();
    // The members are read when the callback runs and not when it is set, so a test can change the
    // choice between two commands. An empty optional stands for a cancelled dialog.
    prompts.chooseFile = [this](const tvx::app::ImportFileRequest& request) {
      titles.push_back(request.title + " " + request.wildcard);
      return chosen;
    };
    prompts.csvOptions = [this](const fs::path&) { return csv_answer; };
    prompts.error = [this](std::string_view caption, std::string_view text) {
      boxes.push_back({std::string(text), std::string(caption)});
    };
  }
  void TearDown() override {
    // The imported projects were never saved; the tests drop them unasked.
    tvx::testing::close_documents_unasked(*manager);
    // The documents are closed before this, then the frame goes, and the manager comes last
    // because the frame was built over it. The wait in between carries out the queued deletion.
    main->Destroy();
    tvx::testing::yield_until_idle();
    delete manager;
    wxTheApp->SetTopWindow(nullptr);
  }
  // Gives bare names without their folder. The directory order is unspecified, so callers sort
  // before comparing.
  std::vector<fs::path> folderFiles() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      files.push_back(entry.path().filename());
    }
    return files;
  }
  void send(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(main);
    main->ProcessWindowEvent(event);
  }

  tvx::testing::TemporaryFolder folder;
  tvx::app::ProjectDocManager* manager = nullptr;
  tvx::app::MainTarvenaFrame* main = nullptr;
  std::optional<fs::path> chosen;
  std::optional<tvx::CsvImportOptions> csv_answer = tvx::CsvImportOptions{};
  std::vector<std::string> titles;
  std::vector<ShownBox> boxes;
};

// Follows one sample from the command to the project frame, including whether its long activity
// ids fit their column.
TEST_F(ImportCommandsTest, ASampleXerFileOpensAsAnUnsavedDocument) {
  TVX_REQUIRE_TEST_DATA();
  const fs::path sample = *tvx::testing::test_data_folder() / "xer" / "sp10-cost-loaded.xer";
  chosen = sample;
  tvx::testing::LogCapture log;
  send(tvx::app::cmd::MainImportXer);
  ASSERT_EQ(manager->GetDocumentsVector().size(), 1U);
  auto* document = dynamic_cast<tvx::app::ProjectDocument*>(manager->GetDocumentsVector().front());
  ASSERT_NE(document, nullptr);
  // The name is the source path with its extension replaced, so the project would be saved beside
  // the file it came from. It is a name so far: no such file exists yet.
  EXPECT_EQ(fs::path(document->GetFilename().utf8_string()), sample.parent_path() / "sp10-cost-loaded.tqd");
  ASSERT_NE(document->project(), nullptr);
  EXPECT_FALSE(document->project()->storepoints().front()->activities().empty());
  EXPECT_FALSE(fs::exists(sample.parent_path() / "sp10-cost-loaded.tqd"));
  // Its IDs ("P1EWCC-AWP01-5220") show whole in the chart's ID column.
  const auto* gantt = dynamic_cast<const tvx::GanttLayout*>(document->project()->layouts().front().get());
  ASSERT_NE(gantt, nullptr);
  const tvx::Column& id_column = gantt->columns().columns().front();
  // The width below is that of the ID column, so the test first makes sure that the first column
  // is the one showing ids.
  ASSERT_EQ(id_column.data, tvx::ColumnDataTag{tvx::ActivityDataTag{tvx::ActivityDataTarget::Id}});
  tvx::render::RenderPack measuring;
  measuring.platform = tvx::ui::wx::create_platform_specifics();
  const tvx::render::NativeFont row_font = tvx::render::native_font(gantt->row_font, measuring);
  // The cell keeps a margin on both sides, so the room for text is the column width less two
  // margins. Using the full width would let an id pass that is cut on screen.
  const double text_width = id_column.width - 2 * tvx::render::gantt_cell_text_margin;
  std::size_t cut = 0;
  for (const auto& activity : gantt->getStorepoint()->activities()) {
    cut += tvx::render::fit_text_to_width(activity->getId(), text_width, row_font, measuring).shortened ? 1 : 0;
  }
  EXPECT_EQ(cut, 0U) << "ID column " << id_column.width << " wide";
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(log.contains(LogLevel::info, "Importing '" + sample.string() + "'"));
  EXPECT_TRUE(log.contains(LogLevel::info, "Importing finished (success)"));
  // The start window gives way to the project's own frame once the import has succeeded.
  EXPECT_FALSE(main->IsShown());
  wxWindow* frame = document->GetFirstView()->GetFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsShown());
  tvx::testing::yield_until_idle();
  tvx::testing::grab_window(*frame, "import_xer_sample");

  // A second import of the same file takes the next free name.
  send(tvx::app::cmd::MainImportXer);
  ASSERT_EQ(manager->GetDocumentsVector().size(), 2U);
  // The first name counts as taken because a document is open under it, although nothing is on
  // disk. Looking at files alone would give two documents the same name.
  EXPECT_EQ(fs::path(manager->GetDocumentsVector().back()->GetFilename().utf8_string()),
            sample.parent_path() / "sp10-cost-loaded 1.tqd");
}

// Sends the five commands with no file chosen. The titles show that each one asked for its own
// file types, and the empty log that a cancelled choice leaves no record.
TEST_F(ImportCommandsTest, CancellingTheFileDialogShowsTheFrameAgainWithoutARecord) {
  chosen.reset();
  tvx::testing::LogCapture log;
  for (const int id : {8, 9, 10, 11, 12}) {
    send(id);
  }
  EXPECT_TRUE(log.texts().empty());
  EXPECT_TRUE(main->IsShown());
  EXPECT_EQ(titles, (std::vector<std::string>{
                        "Import project... MPX files|*.mpx;*.txt",
                        "Import project... Microsoft Project XML|*.xml",
                        "Import Excel file... Excel Files|*.xlsx;*.xls",
                        "Import CSV file... CSV Files|*.csv;*.txt",
                        "Import XER file... XER Files|*.xer;*.txt",
                    }));
}

// Imports the same two activities through five formats without closing anything in between, so the
// names have to move on from one import to the next.
TEST_F(ImportCommandsTest, EachFormatOfTheTableOpensItsFileAsAnUnsavedDocument) {
  ImportedFormatsFiles files;
  const std::pair<int, tvx::ImportKind> commands[] = {
      {tvx::app::cmd::MainImportMpx, tvx::ImportKind::Mpx},
      {tvx::app::cmd::MainImportMsProjectXml, tvx::ImportKind::MicrosoftProjectXml},
      {tvx::app::cmd::MainImportExcel, tvx::ImportKind::Excel},
      {tvx::app::cmd::MainImportCsv, tvx::ImportKind::Csv},
      {tvx::app::cmd::MainImportXer, tvx::ImportKind::Xer},
  };
  // Columns count from one: in the row "A1,Design" the first field is the id and the second the
  // description.
  csv_answer->column(tvx::CsvTarget::ActivityId) = 1;
  csv_answer->column(tvx::CsvTarget::Description) = 2;
  // SetUp has already put plan.xer in the folder. The XER pass overwrites it, which is why it is
  // not added a second time in the loop.
  std::vector<fs::path> written{"plan.xer"};
  for (const auto& [id, kind] : commands) {
    const std::string_view owned = tvx::import_format(kind).extensions;
    // Takes the first entry of a list separated by semicolons. With a single entry, find gives
    // npos and the whole text is used.
    const std::string extension(owned.substr(0, owned.find(';')));
    chosen = folder / ("plan" + extension);
    ASSERT_TRUE(files.write(kind, *chosen)) << extension;
    if (kind != tvx::ImportKind::Xer) {
      written.push_back(chosen->filename());
    }
    send(id);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front().text);
  }
  EXPECT_FALSE(main->IsShown());
  std::vector<std::string> names;
  std::vector<std::size_t> activities;
  for (wxDocument* document : manager->GetDocumentsVector()) {
    names.push_back(fs::path(document->GetFilename().utf8_string()).filename().string());
    auto* project_document = dynamic_cast<tvx::app::ProjectDocument*>(document);
    ASSERT_NE(project_document, nullptr);
    activities.push_back(project_document->project()->storepoints().front()->activityCount());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"plan.tqd", "plan 1.tqd", "plan 2.tqd", "plan 3.tqd", "plan 4.tqd"}));
  // Both activities came through each format (some add a summary of their own).
  for (const std::size_t count : activities) {
    // A lower limit rather than an exact two, since a reader may add activities of its own.
    EXPECT_GE(count, 2U);
  }
  // Nothing is written beside the files read.
  std::sort(written.begin(), written.end());
  std::vector<fs::path> present = folderFiles();
  std::sort(present.begin(), present.end());
  // Both lists are sorted, so this compares the contents of the folder in full; a project file
  // saved by an import would show up as one too many.
  EXPECT_EQ(present, written);
  // None has a file of its own yet: each counts as modified.
  for (wxDocument* document : manager->GetDocumentsVector()) {
    EXPECT_TRUE(document->IsModified()) << document->GetFilename();
    // The title of a modified document begins with a filled dot, so the user can see that the
    // import still has to be saved.
    const wxString title = static_cast<wxTopLevelWindow*>(document->GetFirstView()->GetFrame())->GetTitle();
    EXPECT_TRUE(title.StartsWith(wxString::FromUTF8("\u25CF "))) << title;
  }
}

// File > Close (Ctrl+W) of an imported project asks whether to save it:
// Cancel keeps it open, No discards it; nothing is written either way.
TEST_F(ImportCommandsTest, ClosingAnImportedProjectAsksToSaveIt) {
  ImportedFormatsFiles files;
  chosen = folder / "plan.mpx";
  ASSERT_TRUE(files.write(tvx::ImportKind::Mpx, *chosen));
  send(tvx::app::cmd::MainImportMpx);
  ASSERT_EQ(manager->GetDocumentsVector().size(), 1U);
  wxWindow* frame = manager->GetDocumentsVector().front()->GetFirstView()->GetFrame();
  tvx::testing::yield_until_idle();
  // Goes through the project frame's own close command, as the menu would. The pointer is good for
  // both calls below just because the first one is cancelled and leaves the frame open.
  const auto close = [frame] {
    wxCommandEvent event(wxEVT_MENU, wxID_CLOSE);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
    tvx::testing::yield_until_idle();
  };
  std::string question;
  wxTEST_DIALOG(close(), SaveQuestionBox(&question, wxID_CANCEL));
  EXPECT_EQ(question, "Do you want to save changes to plan.tqd?");
  EXPECT_EQ(manager->GetDocumentsVector().size(), 1U);
  // Cleared so that a text found after the second close proves that the question was asked again.
  question.clear();
  wxTEST_DIALOG(close(), SaveQuestionBox(&question, wxID_NO));
  EXPECT_FALSE(question.empty());
  EXPECT_TRUE(manager->GetDocumentsVector().empty());
  std::vector<fs::path> present = folderFiles();
  std::sort(present.begin(), present.end());
  EXPECT_EQ(present, (std::vector<fs::path>{"plan.mpx", "plan.xer"}));
}

// A project frame's Tools > Import runs the same command of the table.
TEST_F(ImportCommandsTest, ToolsImportOfAProjectFrameOpensASecondDocument) {
  ImportedFormatsFiles files;
  chosen = folder / "plan.mpx";
  ASSERT_TRUE(files.write(tvx::ImportKind::Mpx, *chosen));
  send(tvx::app::cmd::MainImportMpx);
  ASSERT_EQ(manager->GetDocumentsVector().size(), 1U);
  wxWindow* frame = manager->GetDocumentsVector().front()->GetFirstView()->GetFrame();
  tvx::testing::yield_until_idle();
  // The command is sent to the project frame and has an id of its own, apart from the main
  // frame's. It still uses the prompts set in SetUp, as no real file dialog appears.
  wxCommandEvent tools(wxEVT_MENU, tvx::app::cmd::ToolsImportMpx);
  tools.SetEventObject(frame);
  frame->ProcessWindowEvent(tools);
  ASSERT_EQ(manager->GetDocumentsVector().size(), 2U);
  EXPECT_EQ(fs::path(manager->GetDocumentsVector().back()->GetFilename().utf8_string()).filename(), "plan 1.tqd");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ImportCommandsTest, CancellingTheCsvOptionsEndsAfterTheFileRecord) {
  csv_answer.reset();
  tvx::testing::LogCapture log;
  send(tvx::app::cmd::MainImportCsv);
  // One record and no more: the file is logged once it is chosen, before the CSV options are asked
  // for, so cancelling there leaves this line without a finishing one.
  EXPECT_EQ(log.texts(), std::vector<std::string>{"Importing '" + chosen->string() + "'"});
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(main->IsShown());
}

// Real readers on damaged or foreign files: the format's box, no document.
// Bytes of a PNG image: no text reader takes them.
const std::string import_commands_binary_bytes("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0\xFF\xD8\xC3", 23);

// Real readers on damaged or foreign files: the format's box with the
// reader's reason as valid UTF-8 and the file's name, no document.
TEST_F(ImportCommandsTest, DamagedFilesShowTheFormatsBoxWithTheReasonAndTheFileName) {
  // One file and the box it should produce. The id picks the reader, whatever the contents are;
  // reasonStart is the fixed beginning of the message, because what follows depends on the reader.
  struct DamagedFile {
    const char* name;
    int id;
    std::string content;
    std::string caption;
    std::string reasonStart;
  };
  const std::vector<DamagedFile> files = {
      {"empty.xer", 12, "", "XER import error", "Could not read XER file."},
      {"mpx-as.xer", 12, "MPX,Microsoft Project,4.0,ANSI\r\n", "XER import error", "Missing XER format file header"},
      {"cut.xer", 12, "ERMHDR\t8.0\t2020-01-01\n%T\tPROJECT\n%F\tproj_id\tproj_short_name\n%R\t1", "XER import error",
       ""},
      {"garbage.mpx", 8, "this is not an MPX file\n", "Import error", "Could not import. File format error: "},
      {"image.mpx", 8, import_commands_binary_bytes, "Import error", "Could not import. File format error: "},
      {"image.xml", 9, import_commands_binary_bytes, "Import error", "Could not import. File format error: "},
      {"image.xlsx", 10, import_commands_binary_bytes, "Excel import error", "Could not import project.\n"},
      {"missing.mpx", 8, "", "Import error", "File read error while importing schedule"},
  };
  for (const DamagedFile& file : files) {
    SCOPED_TRACE(file.name);
    chosen = folder / file.name;
    // This one is left out of the folder on purpose, so the failure comes from opening the file
    // and not from its contents.
    if (std::string(file.name) != "missing.mpx") {
      std::ofstream(*chosen, std::ios::binary) << file.content;
    }
    // Emptied for each file, so that the count of one below means exactly one box for this import.
    boxes.clear();
    send(file.id);
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].caption, file.caption);
    const std::string& text = boxes[0].text;
    // A reader may quote bytes from the file in its reason. Raw bytes of an image are not valid
    // UTF-8 and could make the toolkit show an empty text.
    EXPECT_TRUE(tvx::is_valid_utf8(text)) << text;
    EXPECT_TRUE(text.starts_with(file.reasonStart)) << text;
    EXPECT_TRUE(text.ends_with(std::string("\n\nFile: ") + file.name)) << text;
    // Position 0 would mean a box that names the file but gives no reason. The check above has
    // already made sure that the part searched for is present.
    EXPECT_GT(text.find("\n\nFile: "), 0U) << "no reason: " << text;
    EXPECT_TRUE(main->IsShown());
  }
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    EXPECT_NE(entry.path().extension(), ".tqd");
  }
}

// The box the user sees: the toolkit's message box with the text above.
class ImportFailureBox final : public wxExpectModalBase<wxMessageDialog, ImportFailureBox> {
public:
  // As with the save question, the result leaves through a pointer to a variable of the test.
  explicit ImportFailureBox(ShownBox* shown) : shown_(shown) {}

protected:
  int OnInvoked(wxMessageDialog* box) const override {
    *shown_ = {box->GetMessage().utf8_string(), box->GetTitle().utf8_string()};
    return wxID_OK;
  }

private:
  ShownBox* shown_;
};

TEST_F(ImportCommandsTest, ABinaryFileImportedAsMpxShowsItsReasonInTheMessageBox) {
  // Puts the toolkit's real error box back while the file choice stays with the test, so the text
  // is checked as the user would get it.
  main->importPrompts().error = tvx::app::toolkit_import_prompts(*main, manager).error;
  chosen = folder / "image.mpx";
  std::ofstream(*chosen, std::ios::binary) << import_commands_binary_bytes;
  ShownBox shown;
  wxTEST_DIALOG(send(tvx::app::cmd::MainImportMpx), ImportFailureBox(&shown));
  EXPECT_EQ(shown.caption, "Import error");
  EXPECT_TRUE(shown.text.starts_with("Could not import. File format error: ")) << shown.text;
  // The first byte of the image appears as four printable characters, a backslash followed by x89,
  // which keeps the message readable and its encoding valid.
  EXPECT_NE(shown.text.find("\\x89"), std::string::npos) << shown.text;
  EXPECT_TRUE(shown.text.ends_with("\n\nFile: image.mpx")) << shown.text;
  EXPECT_TRUE(manager->GetDocumentsVector().empty());

  // The same text laid out as the toolkit lays out a message, for the
  // screenshot: the native box never shows under the test hook.
  auto* box = new wxDialog(main, wxID_ANY, wxString::FromUTF8(shown.caption));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(box->CreateTextSizer(wxString::FromUTF8(shown.text)), wxSizerFlags().Border(wxALL, 12));
  sizer->Add(box->CreateButtonSizer(wxOK), wxSizerFlags().Expand().Border(wxALL, 12));
  box->SetSizerAndFit(sizer);
  box->Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*box, "import_binary_mpx_box").empty());
  box->Destroy();
  tvx::testing::yield_until_idle();
}

} // namespace
