/*
 * Runs exports against a small project and checks the files written, the errors shown and the
 * questions asked. A fixture stands in for the user: its prompts answer from fields that a test
 * sets beforehand and record what they were asked. Each run passes through run_export, so the
 * order of options, file dialog, replace question and writing can be read from those records.
 * Files go to a temporary folder and are read back for their line ends and contents.
 */
#include "tvx/app/project_exports.hpp"

#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace tvx::app {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so every test starts with empty records and the
// same project of two linked activities. Within one test the records add up over several runs
// unless the test clears them.
struct ExportFixture : ::testing::Test {
  tvx::testing::TemporaryFolder folder;
  Project project;
  Storepoint* storepoint = nullptr;
  // Built from folder, which must therefore stay declared before it.
  fs::path document = folder / "plan.tqd";
  // The path the file dialog returns; an empty value plays a cancelled dialog.
  std::optional<fs::path> answer;
  std::vector<ExportFileRequest> requests;
  std::vector<std::string> errors;
  std::vector<std::string> questions;
  bool yes = true;
  bool options_given = true;

  ExportFixture() {
    project.setTitle("Plan");
    storepoint = project.createStorepoint("Planned", true);
    project.addDefaultLayoutIfNecessary();
    Activity* a = storepoint->createActivity(Activity("A1", storepoint));
    Activity* b = storepoint->createActivity(Activity("B2", storepoint));
    // This link is the single row of the relationships export: A1 to B2, two days, SS gives
    // "A1,B2,2,SS".
    storepoint->createRelationship(Relationship(a, b, tvx::testing::SS, BaseSpan{2, BaseUnit::Days}, false), true);
  }

  // The callbacks capture this, so the returned prompts must not outlive the fixture.
  ExportPrompts prompts() {
    ExportPrompts p;
    p.chooseFile = [this](const ExportFileRequest& request) {
      // Recorded before answering, so the size of requests counts the dialogs shown, cancelled
      // ones included.
      requests.push_back(request);
      return answer;
    };
    p.confirm = [this](std::string_view, std::string_view text) {
      questions.emplace_back(text);
      return yes;
    };
    p.error = [this](std::string_view caption, std::string_view text) {
      errors.push_back(std::string(caption) + ": " + std::string(text));
    };
    p.xerOptions = [this](const Project&, const Storepoint&) {
      return options_given ? std::optional<XerExportOptions>(XerExportOptions{"Plan", "PLAN"})
                           : std::optional<XerExportOptions>{};
    };
    p.sdefOptions = [this](Project&, Layout*) { return options_given; };
    return p;
  }

  bool run(ExportKind kind, std::vector<fs::path> open = {}) {
    // No layout is passed. The Microsoft Project formats still succeed this way, while a network
    // layout given explicitly is refused.
    return run_export(kind, project, nullptr, document, open, prompts());
  }
};

TEST_F(ExportFixture, DefaultPathsPerFormat) {
  const std::pair<ExportKind, const char*> cases[] = {
      {ExportKind::Mpx, "plan.mpx"},  {ExportKind::MicrosoftProjectXml, "plan.xml"}, {ExportKind::Csv, "plan.csv"},
      {ExportKind::Xer, "plan.xer"},  {ExportKind::Sdef, "plan.txt"},                {ExportKind::Excel, "plan.xlsx"},
      {ExportKind::Relationships, "plan.csv"},
  };
  for (const auto& [kind, name] : cases) {
    const ExportFileRequest request = export_file_request(export_format(kind), document);
    EXPECT_EQ(request.folder, folder.path());
    EXPECT_EQ(request.fileName, name);
  }
  // A document name without a folder gives an empty folder, and the format's extension is added to
  // the bare name.
  const ExportFileRequest unsaved = export_file_request(export_format(ExportKind::Excel), "New Project 1");
  EXPECT_EQ(unsaved.folder, fs::path());
  EXPECT_EQ(unsaved.fileName, "New Project 1.xlsx");
  EXPECT_EQ(export_format(ExportKind::Csv).dialogTitle, "Export CSV File...");
  EXPECT_EQ(export_format(ExportKind::Excel).wildcard, "Excel Files (*.xlsx;*.xls)|*.xlsx;*.xls");
}

TEST_F(ExportFixture, MicrosoftProjectFilesAreWrittenWithCrLfFromAGanttChartOnly) {
  const struct {
    ExportKind kind;
    const char* file;
    const char* begins;
  } cases[] = {
      {ExportKind::Mpx, "plan.mpx", "MPX,"},
      {ExportKind::MicrosoftProjectXml, "plan.xml", "<?xml"},
  };
  for (const auto& c : cases) {
    answer = folder / c.file;
    ASSERT_TRUE(run(c.kind)) << c.file;
    const std::string text = tvx::testing::read_file_text(folder / c.file);
    // Searching backwards from position 0 can match only at the start of the text, so this is a
    // prefix test.
    EXPECT_EQ(text.rfind(c.begins, 0), 0u) << c.file;
    // Without this check the loop below would pass on a file that holds no line feed at all.
    EXPECT_NE(text.find("\r\n"), std::string::npos) << c.file;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
      ASSERT_EQ(text[at - 1], '\r') << c.file;
    }
  }
  // Must hold before the network part, which counts on its own error being the first.
  EXPECT_TRUE(errors.empty());

  // A network diagram holds no rows to export.
  Layout* network = project.addLayout(std::make_unique<NetworkLayout>(tvx::testing::uuid_ending(90), "Net"));
  network->setStorepoint(storepoint);
  answer = folder / "net.mpx";
  EXPECT_FALSE(run_export(ExportKind::Mpx, project, network, document, {}, prompts()));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Export Error: Microsoft Project files are exported from a Gantt chart. Show a Gantt layout "
                       "and export again.");
  // The refusal has to come before the target is created, or an empty net.mpx would be left
  // behind.
  EXPECT_FALSE(fs::exists(folder / "net.mpx"));
}

TEST_F(ExportFixture, RelationshipsGoldenWithCrLfAndTheExtensionAppended) {
  answer = folder / "links";
  ASSERT_TRUE(run(ExportKind::Relationships));
  // The chosen name had no extension, so .csv was added. The file must also remain for the replace
  // question further down.
  EXPECT_EQ(tvx::testing::read_file_text(folder / "links.csv"), "A1,B2,2,SS\r\n");
  // Typed with another extension: kept.
  answer = folder / "links.dat";
  ASSERT_TRUE(run(ExportKind::Relationships));
  EXPECT_TRUE(fs::exists(folder / "links.dat"));
  EXPECT_TRUE(questions.empty());
  // "links" again: links.csv exists now, and the dialog did not ask about it.
  answer = folder / "links";
  // Declining is the only thing that changes from the first run, which wrote the same target
  // without asking.
  yes = false;
  EXPECT_FALSE(run(ExportKind::Relationships));
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], "links.csv already exists.\nDo you want to replace it?");
}

TEST_F(ExportFixture, CsvHasCrLfLineEnds) {
  answer = folder / "plan.csv";
  ASSERT_TRUE(run(ExportKind::Csv));
  const std::string text = tvx::testing::read_file_text(folder / "plan.csv");
  ASSERT_FALSE(text.empty());
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
    // At position 0 the subtraction below would wrap round to a huge index, so the test stops here
    // first.
    ASSERT_GT(at, 0u);
    EXPECT_EQ(text[at - 1], '\r');
  }
}

TEST_F(ExportFixture, CancelsAndRefusals) {
  // Cancelled options show no file dialog; a cancelled file dialog writes nothing.
  options_given = false;
  EXPECT_FALSE(run(ExportKind::Xer));
  EXPECT_FALSE(run(ExportKind::Sdef));
  // The options are asked before the file dialog, so cancelling them leaves no request recorded.
  EXPECT_TRUE(requests.empty());
  options_given = true;
  answer.reset();
  EXPECT_FALSE(run(ExportKind::Csv));
  // The single request is that of the CSV run, as the two runs before it added none.
  EXPECT_EQ(requests.size(), 1u);
  // The file or the lock file of an open document is never a target.
  std::ofstream(document) << "project";
  // The lock file is never created here, so its refusal follows from the open document's path and
  // not from a file on disk.
  for (const fs::path& target : {document, fs::path(folder / "plan.tqd.lock")}) {
    answer = target;
    EXPECT_FALSE(run(ExportKind::Relationships, {document}));
    EXPECT_EQ(errors.back(), "Export Error: Could not open file for writing.");
  }
  // Opening the target for writing before refusing it would already have emptied the document.
  EXPECT_EQ(tvx::testing::read_file_text(document), "project");
  // A folder that does not exist.
  answer = folder / "absent" / "plan.csv";
  EXPECT_FALSE(run(ExportKind::Csv));
  EXPECT_EQ(errors.back(), "Export Error: Could not open file for writing.");
  // A failing Excel export is shown.
  errors.clear();
  answer = folder / "absent" / "plan.xlsx";
  EXPECT_FALSE(run(ExportKind::Excel));
  // Comparing the whole list also proves that the failure is shown just once.
  EXPECT_EQ(errors, std::vector<std::string>{"Export Error: Could not export Excel file."});
}

// The dialog offers .xls beside .xlsx; a binary workbook is refused with the
// reason, and nothing is written.
TEST_F(ExportFixture, ABinaryWorkbookIsRefusedWithItsReason) {
  answer = folder / "plan.xls";
  EXPECT_FALSE(run(ExportKind::Excel));
  // The reason follows the general message after a colon, where the failure above ends with a full
  // stop.
  EXPECT_EQ(errors, std::vector<std::string>{"Export Error: Could not export Excel file: binary .xls workbooks are not "
                                             "supported; save the workbook as .xlsx."});
  EXPECT_FALSE(fs::exists(folder / "plan.xls"));
}

TEST_F(ExportFixture, XerSdefAndExcelWrite) {
  for (const auto& [kind, name] : {std::pair{ExportKind::Xer, "plan.xer"}, std::pair{ExportKind::Sdef, "plan.txt"},
                                   std::pair{ExportKind::Excel, "plan.xlsx"}}) {
    SCOPED_TRACE(name);
    answer = folder / name;
    EXPECT_TRUE(run(kind));
    // file_size throws when the file is missing, so an export that reports success without writing
    // fails here too.
    EXPECT_GT(fs::file_size(folder / name), 0u);
  }
  EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace tvx::app
