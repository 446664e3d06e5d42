/*
 * Sends the main frame's import commands as menu events and checks what each leaves behind: open
 * documents, visible frames, log records, error boxes and files on disk. One command asks for a
 * file, for CSV also for options, hands the file to the importer of its format and then opens a
 * document or shows an error. The fixture answers the questions from its own fields, and most
 * tests put in importers of their own, while the sample and damaged files go through the real
 * readers. Questions and importers are set by free functions and outlast a fixture, so each test
 * has to put them back at its end.
 */
#include "tvx/app/main_import_commands.hpp"
#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/convert/xer/xer_user_error.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/test_data.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/docview.h>

#include <fstream>
#include <functional>
#include <ios>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

namespace fs = std::filesystem;
using tvx::LogLevel;

// Has both a storepoint and a layout because the XER command refuses a project that lacks either,
// as the rows XerNoLayout and XerNoStorepoint check.
std::unique_ptr<tvx::Project> importable_project() {
  auto project = std::make_unique<tvx::Project>();
  project->createStorepoint("Planned", true);
  project->addDefaultLayoutIfNecessary();
  return project;
}

// One call of showError, kept as UTF-8 so that a test can compare it with plain strings after the
// command has ended.
struct ShownBox {
  std::string text;
  std::string caption;
};

// The main frame's import commands under a document manager, with the file
// choice, the CSV answer and the error boxes given by the test.
class ImportCommandsTest : public ::testing::Test {
protected:
  // The document template is added before the frame exists, so that every command sent to the
  // frame finds a manager that can make project documents.
  void SetUp() override {
    manager = new tvx::app::ProjectDocManager;
    tvx::app::add_project_document_template(manager);
    main = new tvx::app::MainTarvenaFrame(manager, "Tarvena 5", wxSize(800, 600));
    wxTheApp->SetTopWindow(main);
    main->Show();
    // The first showing of a frame completes later on this toolkit.
    tvx::testing::yield_until_idle();
    chosen = folder / "plan.xer";
    // The unnamed stream closes at the end of this statement, so the text is on disk before a
    // command opens the file. The CSV importer of a later test reads this word back.
    std::ofstream(*chosen) << "file";
    tvx::app::ImportQuestions questions;
    // The closures hold the fixture and read its fields when they are called, so a test may change
    // the chosen file or the CSV answer after SetUp. Title and wildcard are joined by one space,
    // the form the cancelling test compares.
    questions.chooseFile = [this](wxWindow*, const wxString& title, const wxString& wildcard) {
      titles.push_back(title.utf8_string() + " " + wildcard.utf8_string());
      return chosen;
    };
    questions.csvOptions = [this](const fs::path&, wxWindow*) { return csv_answer; };
    questions.showError = [this](const wxString& text, const wxString& caption, wxWindow*) {
      boxes.push_back({text.utf8_string(), caption.utf8_string()});
    };
    tvx::app::set_import_questions(std::move(questions));
  }
  // The order matters. Documents close first, by force, since imported ones are unsaved. Destroy
  // only marks the frame for deletion, which happens when the event loop is idle, so the yield
  // must come before the manager the frame was built with is deleted.
  void TearDown() override {
    manager->CloseDocuments(true);
    main->Destroy();
    tvx::testing::yield_until_idle();
    delete manager;
    wxTheApp->SetTopWindow(nullptr);
    // Drops the closures that point into this fixture and, for the importers, into the locals of a
    // finished test; a later command would otherwise call them with dangling references.
    tvx::app::set_import_questions({});
    tvx::app::set_file_importers({});
  }
  // Gives bare file names in the order of the directory iterator, which is unspecified. The
  // callers expect a single file, so they need no sorting.
  std::vector<fs::path> folderFiles() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      files.push_back(entry.path().filename());
    }
    return files;
  }
  // The event is processed within the call, not queued, so a test can look at documents, boxes and
  // log as soon as this returns.
  void send(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(main);
    main->ProcessWindowEvent(event);
  }

  tvx::testing::TemporaryFolder folder;
  // Owned by the fixture and deleted in TearDown, whereas the frame below is given up through
  // Destroy.
  tvx::app::ProjectDocManager* manager = nullptr;
  tvx::app::MainTarvenaFrame* main = nullptr;
  // The answer to the file question; without a value it stands for a cancelled dialog.
  std::optional<fs::path> chosen;
  // Starts as default options, meaning the question was accepted; a test resets it to cancel.
  std::optional<tvx::CsvImportOptions> csv_answer = tvx::CsvImportOptions{};
  std::vector<std::string> titles;
  std::vector<ShownBox> boxes;
};

TEST_F(ImportCommandsTest, ASampleXerFileOpensAsAnUnsavedDocument) {
  // Has to come first, because the next statement dereferences the test data folder without a
  // check.
  TVX_REQUIRE_TEST_DATA();
  const fs::path sample = *tvx::testing::test_data_folder() / "xer" / "sp10-cost-loaded.xer";
  chosen = sample;
  // Made before the command is sent so that it catches the records of the import.
  tvx::testing::LogCapture log;
  send(tvx::app::cmd::MainImportXer);
  ASSERT_EQ(manager->GetDocumentsVector().size(), 1U);
  auto* document = dynamic_cast<tvx::app::ProjectDocument*>(manager->GetDocumentsVector().front());
  ASSERT_NE(document, nullptr);
  // The document takes the source's folder and stem with the project extension, but only as a
  // name: the check for the file on disk below shows that nothing was saved.
  EXPECT_EQ(fs::path(document->GetFilename().utf8_string()), sample.parent_path() / "sp10-cost-loaded.tqd");
  ASSERT_NE(document->project(), nullptr);
  EXPECT_FALSE(document->project()->storepoints().front()->activities().empty());
  EXPECT_FALSE(fs::exists(sample.parent_path() / "sp10-cost-loaded.tqd"));
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(log.contains(LogLevel::info, "Importing '" + sample.string() + "'"));
  EXPECT_TRUE(log.contains(LogLevel::info, "Importing finished (success)"));
  EXPECT_FALSE(main->IsShown());
  wxWindow* frame = document->GetFirstView()->GetFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsShown());
  tvx::testing::yield_until_idle();
  tvx::testing::grab_window(*frame, "import_xer_sample");

  // A second import of the same file takes the next free name.
  send(tvx::app::cmd::MainImportXer);
  // The first import left no .tqd file on disk, so the name is taken only by the open document.
  // The second one therefore becomes "sp10-cost-loaded 1.tqd".
  ASSERT_EQ(manager->GetDocumentsVector().size(), 2U);
  EXPECT_EQ(fs::path(manager->GetDocumentsVector().back()->GetFilename().utf8_string()),
            sample.parent_path() / "sp10-cost-loaded 1.tqd");
}

TEST_F(ImportCommandsTest, CancellingTheFileDialogShowsTheFrameAgainWithoutARecord) {
  chosen.reset();
  tvx::testing::LogCapture log;
  // The ids stand for MPX, Microsoft Project XML, Excel, CSV and XER in this order, which is also
  // the order of the expected titles below.
  for (const int id : {8, 9, 10, 11, 12}) {
    send(id);
  }
  // The record naming the file is written only once a file was chosen, so a cancelled dialog
  // leaves the log empty.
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

TEST_F(ImportCommandsTest, EachFormatOpensWhatItsImporterGives) {
  // Counts importer runs, not progress reports: the MPX importer reports twice but adds one. Five
  // commands therefore end at 5.
  int progress_calls = 0;
  tvx::app::FileImporters importers;
  // The name passed on is the stem of the chosen file, "plan" for "plan.xer". The same function
  // serves XML below, and since it captures by reference both copies raise one counter.
  importers.mpx = [&](std::istream&, const std::string& name, const tvx::MpxmlImportProgress& progress) {
    EXPECT_EQ(name, "plan");
    progress(7, 20, "Tasks");
    progress(20, 20, "Importing complete");
    ++progress_calls;
    return importable_project();
  };
  importers.msxml = importers.mpx;
  // Excel gets the path instead of an open stream, and returns a result that carries messages
  // beside the project.
  importers.excel = [&](const fs::path& path, const tvx::SpreadsheetOptionsCallback& options,
                        const tvx::SpreadsheetProgressCallback& progress) {
    EXPECT_EQ(path, *chosen);
    EXPECT_TRUE(std::holds_alternative<tvx::SpreadsheetImportOptions>(options({{"ID", 0}})));
    progress(0.5, "Rows");
    ++progress_calls;
    return tvx::ImportResult{importable_project(), {}};
  };
  // Reading "file" shows that the stream stands at the start of the chosen file. The 4 set further
  // down travels from csv_answer through the options question to this argument.
  importers.csv = [&](std::istream& stream, std::string name, const tvx::CsvImportOptions& options) {
    std::string text;
    stream >> text;
    EXPECT_EQ(text, "file");
    EXPECT_EQ(name, "plan");
    EXPECT_EQ(options.skipLines, 4);
    ++progress_calls;
    return importable_project();
  };
  importers.xer = [&](std::istream&, const tvx::XerImportChooser& chooser, const tvx::FileProgress& progress) {
    // The main frame is already hidden while the importer runs, not just after a document has
    // opened.
    EXPECT_FALSE(main->IsShown());
    // With a single entry to choose from, the chooser answers with default options.
    const tvx::XerImportChoice choice = chooser({{"Only", 1}});
    EXPECT_EQ(std::get<tvx::XerImportOptions>(choice), tvx::XerImportOptions{});
    progress(0.4004, "Reading");
    // Slightly less than the report before it, and both round to 40 percent; the callback has to
    // accept this.
    progress(0.4001, "Again");
    ++progress_calls;
    return importable_project();
  };
  tvx::app::set_file_importers(importers);
  csv_answer->skipLines = 4;
  // All five commands get the same "plan.xer", so the extension does not decide which importer
  // runs; the command id does.
  for (const int id : {8, 9, 10, 11, 12}) {
    send(id);
  }
  EXPECT_EQ(progress_calls, 5);
  EXPECT_FALSE(main->IsShown());
  EXPECT_TRUE(boxes.empty());
  std::vector<std::string> names;
  for (wxDocument* document : manager->GetDocumentsVector()) {
    names.push_back(fs::path(document->GetFilename().utf8_string()).filename().string());
  }
  // The first document takes the plain name and each later one the next free number, from "plan
  // 1.tqd" to "plan 4.tqd". The folder still holds only the source, so the numbers come from open
  // documents.
  EXPECT_EQ(names, (std::vector<std::string>{"plan.tqd", "plan 1.tqd", "plan 2.tqd", "plan 3.tqd", "plan 4.tqd"}));
  EXPECT_EQ(folderFiles(), std::vector<fs::path>{"plan.xer"});
}

// One row of the failure test: which command to send, how to make its importer fail, and what the
// user and the log should get.
struct ImportFailureCase {
  const char* name;
  int id;
  // Does not import by itself: it puts the failing importer into the set it is given, and the
  // other importers of that set stay empty.
  std::function<void(tvx::app::FileImporters&)> importer;
  std::string errorLog;  // empty: none expected
  std::string boxText;   // empty: no box
  std::string boxCaption;
  // Whether the log should hold "Importing finished (failure)". It is false for the MPX and CSV
  // importers that return no project without throwing.
  bool failureRecord;
};

// Never returns normally. Its return type lets a lambda that only fails still have the type an
// importer must give.
std::unique_ptr<tvx::Project> throwing_project(std::exception_ptr error) { std::rethrow_exception(error); }

std::vector<ImportFailureCase> import_failure_cases() {
  // Two steps: the outer function takes the error, the returned one installs an importer that
  // throws it. The error is captured by copy at each step because the importer runs long after
  // this call. The exception pointer keeps the real type, so the command can tell bad_alloc from
  // runtime_error.
  auto mpx_throws = [](std::exception_ptr error) {
    return [error](tvx::app::FileImporters& importers) {
      importers.mpx = [error](std::istream&, const std::string&, const tvx::MpxmlImportProgress&) {
        return throwing_project(error);
      };
    };
  };
  // The same two steps for XER, but with a function that makes the result, so that a row can
  // return a null or incomplete project as well as throw.
  auto xer_gives = [](std::function<std::unique_ptr<tvx::Project>()> make) {
    return [make](tvx::app::FileImporters& importers) {
      importers.xer = [make](std::istream&, const tvx::XerImportChooser&, const tvx::FileProgress&) { return make(); };
    };
  };
  return {
      {"MpxEmpty", 8,
       [](tvx::app::FileImporters& importers) {
         // A null MPX project is only logged: no box and no failure record. XER treats the same
         // result as a failure with a box.
         importers.mpx = [](std::istream&, const std::string&, const tvx::MpxmlImportProgress&) {
           return std::unique_ptr<tvx::Project>();
         };
       },
       "Empty project after importing MPX/MSXML", "", "", false},
      {"MpxOutOfMemory", 8, mpx_throws(std::make_exception_ptr(std::bad_alloc())),
       "std::bad_alloc thrown while importing mpxml file (std::bad_alloc)", "Not enough system memory to import schedule",
       "Import error", true},
      {"MpxStreamFailure", 8, mpx_throws(std::make_exception_ptr(std::ios_base::failure("cut"))), "",
       "File read error while importing schedule", "Import error", true},
      {"MpxFormatError", 8, mpx_throws(std::make_exception_ptr(std::runtime_error("line 3: bad record"))),
       "std::runtime_error thrown while importing mpxml file: line 3: bad record",
       "Could not import. File format error: line 3: bad record", "Import error", true},
      {"MsxmlOtherError", 9,
       [](tvx::app::FileImporters& importers) {
         // A logic_error gets the general "Could not import." text, where the runtime_error of the
         // MPX row above is reported as a file format error.
         importers.msxml = [](std::istream&, const std::string&, const tvx::MpxmlImportProgress&) {
           return throwing_project(std::make_exception_ptr(std::logic_error("odd")));
         };
       },
       "Could not import. odd", "Could not import. odd", "Import error", true},
      {"ExcelWithoutProject", 10,
       [](tvx::app::FileImporters& importers) {
         importers.excel = [](const fs::path&, const tvx::SpreadsheetOptionsCallback&,
                              const tvx::SpreadsheetProgressCallback&) {
           tvx::ImportResult result;
           // The box is expected to show the general text, not this message from the importer.
           result.messages.push_back({tvx::ImportMessageKind::Error, "not a workbook", 0, 0});
           return result;
         };
       },
       "Failed to import project", "Could not import project.", "Excel import error", true},
      {"ExcelThrows", 10,
       [](tvx::app::FileImporters& importers) {
         // The return type must be written out: a body that only throws would be deduced as void
         // and would not fit the importer's signature.
         importers.excel = [](const fs::path&, const tvx::SpreadsheetOptionsCallback&,
                              const tvx::SpreadsheetProgressCallback&) -> tvx::ImportResult {
           throw std::runtime_error("zip damaged");
         };
       },
       "Could not import. zip damaged", "Could not import. zip damaged", "Excel import error", true},
      {"CsvEmpty", 11,
       [](tvx::app::FileImporters& importers) {
         importers.csv = [](std::istream&, std::string, const tvx::CsvImportOptions&) {
           return std::unique_ptr<tvx::Project>();
         };
       },
       "Failed to import project", "", "", false},
      {"CsvThrows", 11,
       [](tvx::app::FileImporters& importers) {
         importers.csv = [](std::istream&, std::string, const tvx::CsvImportOptions&) {
           return throwing_project(std::make_exception_ptr(std::runtime_error("bad row")));
         };
       },
       "Could not import. bad row", "Could not import. bad row", "CSV import error", true},
      {"XerNoProject", 12, xer_gives([] { return std::unique_ptr<tvx::Project>(); }), "Failed to import project",
       "Could not import project.", "XER import error", true},
      {"XerNoLayout", 12,
       xer_gives([] {
         // A storepoint but no layout; the row after it has the reverse, so each check is reached
         // on its own.
         auto project = std::make_unique<tvx::Project>();
         project->createStorepoint("Planned", true);
         return project;
       }),
       "Failed to import project because no layouts were created", "Could not import project.", "XER import error",
       true},
      {"XerNoStorepoint", 12,
       xer_gives([] {
         auto project = std::make_unique<tvx::Project>();
         project->addLayout(std::make_unique<tvx::GanttLayout>(tvx::generate_uuid(), "Gantt"));
         return project;
       }),
       "Failed to import project because no storepoint were imported", "Could not import project.",
       "XER import error", true},
      {"XerUserError", 12,
       xer_gives([]() -> std::unique_ptr<tvx::Project> { throw tvx::xer_user_error("The file is not XER"); }),
       "xer_user_error thrown while importing xer file (The file is not XER)", "The file is not XER",
       "XER import error", true},
  };
}

TEST_F(ImportCommandsTest, FailuresOpenNothingAndWriteNothing) {
  for (const ImportFailureCase& row : import_failure_cases()) {
    SCOPED_TRACE(row.name);
    // A fresh set for each row, so the importer of the row before cannot answer. Boxes and log
    // capture are renewed for the same reason.
    tvx::app::FileImporters importers;
    row.importer(importers);
    tvx::app::set_file_importers(importers);
    boxes.clear();
    tvx::testing::LogCapture log;
    send(row.id);
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
    EXPECT_TRUE(main->IsShown());
    EXPECT_EQ(folderFiles(), std::vector<fs::path>{"plan.xer"});
    if (!row.errorLog.empty()) {
      EXPECT_TRUE(log.contains(LogLevel::error, row.errorLog)) << ::testing::PrintToString(log.texts());
    }
    if (row.boxText.empty()) {
      EXPECT_TRUE(boxes.empty());
    } else {
      // Guards the index below; when it fails it ends the whole test, so later rows do not run.
      ASSERT_EQ(boxes.size(), 1U);
      EXPECT_EQ(boxes[0].text, row.boxText);
      EXPECT_EQ(boxes[0].caption, row.boxCaption);
    }
    // Compared both ways: a row with false fails if the record does appear.
    EXPECT_EQ(log.contains(LogLevel::info, "Importing finished (failure)"), row.failureRecord);
    EXPECT_FALSE(log.contains(LogLevel::info, "Importing finished (success)"));
  }
}

TEST_F(ImportCommandsTest, CancellingTheCsvOptionsEndsAfterTheFileRecord) {
  csv_answer.reset();
  tvx::testing::LogCapture log;
  send(tvx::app::cmd::MainImportCsv);
  // Comparing the whole list shows that the file record comes before the options question and that
  // no finishing record follows a cancel.
  EXPECT_EQ(log.texts(), std::vector<std::string>{"Importing '" + chosen->string() + "'"});
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(main->IsShown());
}

// Real readers on damaged or foreign files: the format's box, no document.
TEST_F(ImportCommandsTest, DamagedFilesShowTheFormatsBox) {
  struct DamagedFile {
    const char* name;
    int id;
    std::string content;
    std::string caption;
  };
  // In "cut.xer" the table names two fields, but its row ends after one value.
  const std::vector<DamagedFile> files = {
      {"empty.xer", 12, "", "XER import error"},
      {"mpx-as.xer", 12, "MPX,Microsoft Project,4.0,ANSI\r\n", "XER import error"},
      {"cut.xer", 12, "ERMHDR\t8.0\t2020-01-01\n%T\tPROJECT\n%F\tproj_id\tproj_short_name\n%R\t1", "XER import error"},
      {"garbage.mpx", 8, "this is not an MPX file\n", "Import error"},
      {"missing.mpx", 8, "", "Import error"},
  };
  for (const DamagedFile& file : files) {
    SCOPED_TRACE(file.name);
    chosen = folder / file.name;
    // This file is never created, so its row tests a file that cannot be opened. The name becomes
    // a std::string because comparing two char pointers would compare addresses.
    if (std::string(file.name) != "missing.mpx") {
      // Binary mode keeps the line ends exactly as the rows spell them on every platform.
      std::ofstream(*chosen, std::ios::binary) << file.content;
    }
    boxes.clear();
    send(file.id);
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
    ASSERT_EQ(boxes.size(), 1U);
    // Only the caption is compared, since the text comes from the real reader and differs with the
    // damage.
    EXPECT_EQ(boxes[0].caption, file.caption);
    EXPECT_TRUE(main->IsShown());
  }
  // Imported documents are named beside their source, so a project file written by mistake would
  // be in this folder.
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    EXPECT_NE(entry.path().extension(), ".tqd");
  }
}

} // namespace
