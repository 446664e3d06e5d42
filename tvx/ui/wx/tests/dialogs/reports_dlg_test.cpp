/*
 * Tests the reports dialog against template files written to a temporary folder: which files it
 * lists, when its buttons work, and what saving, preview and printing do. The fixture points the
 * reports folder setting at that folder before a dialog opens, since the templates are listed on
 * opening. Clicks are sent to the dialog as events, and a picker supplied by the fixture replaces
 * the file dialog, recording the proposed name and returning a path chosen by the test. Toolkit
 * dialogs and message boxes are answered by a modal hook, which must be alive before the click
 * that opens them.
 */
#include "tvx/ui/wx/dialogs/reports_dlg.hpp"

#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/platform/resources_directory.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/report/report_template.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dataview.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/prntbase.h>

#include <fstream>
#include <iterator>
#include <set>
#include <utility>

namespace tvx::ui::wx {
namespace {

// Reads in binary so that the comparison sees the exact bytes written. A file that cannot be
// opened gives an empty string, which then fails against the expected text.
std::string reports_test_file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Answers every modal dialog (with OK unless told otherwise) and keeps the
// message boxes' texts.
class MessageBoxRecorder final : public wxModalDialogHook {
public:
  // The hook is active from construction to destruction, so the object's scope decides which
  // clicks are answered.
  MessageBoxRecorder() { Register(); }
  ~MessageBoxRecorder() override { Unregister(); }

  std::vector<std::pair<wxString, wxString>> boxes; // caption, message
  int answer = wxID_OK;

protected:
  // Any return value other than wxID_NONE makes ShowModal return it at once without showing the
  // dialog. Dialogs that are not message boxes are recorded too, with an empty message, so the
  // size of boxes counts modal dialogs of every kind.
  int Enter(wxDialog* dialog) override {
    auto* box = dynamic_cast<wxMessageDialog*>(dialog);
    boxes.emplace_back(dialog->GetTitle(), box != nullptr ? box->GetMessage() : wxString());
    return answer;
  }
  void Exit(wxDialog*) override {}
};

// A project with one storepoint and a layout; the reports folder points at
// a temporary folder (or at the checkout's templates) while a test runs.
class ReportsDlgTest : public ::testing::Test {
protected:
  ReportsDlgTest() : layout(generate_uuid(), "Layout") {
    // The ampersand is there on purpose: a saved report must contain it escaped, as &amp;.
    project.setTitle("Bridge & Tunnel");
    layout.setStorepoint(project.createStorepoint("Current", true));
    useFolder(folder.path());
  }
  // The dialog was given the project and the layout, so it is destroyed and the pending deletion
  // carried out here, before those members go. The setting is overwritten last, so that a later
  // test does not inherit this folder.
  ~ReportsDlgTest() override {
    if (dialog != nullptr) {
      dialog->Destroy();
    }
    tvx::testing::yield_until_idle();
    push_config(config_keys::reports_folder.key, "", ConfigLevel::Runtime);
  }

  static void useFolder(const std::filesystem::path& path) {
    push_config(config_keys::reports_folder.key, path.string(), ConfigLevel::Runtime);
  }
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // when the dialog reads it. Binary mode keeps the line ends as written.
  void write(const std::filesystem::path& name, const std::string& text) const {
    std::ofstream(folder / name, std::ios::binary) << text;
  }
  // Overwrites the dialog pointer, so a test that opens a second dialog must destroy the first
  // itself. The picker captures the fixture and reads pickedPath at the time of the click, so a
  // test may set the path after opening.
  ReportsDlg& open() {
    dialog = new ReportsDlg(project, layout, nullptr, wxID_ANY, "Reports", wxDefaultPosition, wxSize(267, 123));
    dialog->setSavePathPicker([this](wxWindow* parent, const wxString& proposed) {
      EXPECT_EQ(parent, dialog);
      proposals.push_back(proposed);
      return pickedPath;
    });
    return *dialog;
  }
  // Goes to the dialog directly and so bypasses the button's enabled state. This lets tests show
  // that the handlers themselves do nothing without a selected row.
  void click(int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(dialog->FindWindow(id));
    dialog->ProcessWindowEvent(event);
  }
  // Rows as "title|description".
  std::multiset<std::string> rows() const {
    std::multiset<std::string> texts;
    wxDataViewListCtrl* list = dialog->templateList();
    for (int row = 0; row < list->GetItemCount(); ++row) {
      texts.insert((list->GetTextValue(row, 0) + "|" + list->GetTextValue(row, 1)).utf8_string());
    }
    return texts;
  }
  // Gives the first row with the title, or wxNOT_FOUND. Tests look rows up this way when they
  // cannot rely on the order.
  int rowTitled(const wxString& title) const {
    wxDataViewListCtrl* list = dialog->templateList();
    for (int row = 0; row < list->GetItemCount(); ++row) {
      if (list->GetTextValue(row, 0) == title) {
        return row;
      }
    }
    return wxNOT_FOUND;
  }

  Project project;
  GanttLayout layout;
  tvx::testing::TemporaryFolder folder;
  ReportsDlg* dialog = nullptr;
  // Left empty, it makes the picker act as if the user had cancelled.
  wxString pickedPath;
  std::vector<wxString> proposals;
};

TEST_F(ReportsDlgTest, ListsOnlyTheFolderOwnTemplateFiles) {
  // The entity in the title must be decoded for the list: Costs &amp; Budget is shown as Costs &
  // Budget.
  write("costs.tpl", "<meta name=\"report-title\" content=\"Costs &amp; Budget\">\n"
                     "<meta name=\"report-description\" content=\"Cost accounts\">\n");
  write("plain.tpl", "<p>No meta tags</p>");
  write("notes.txt", "<meta name=\"report-title\" content=\"Text file\">");
  // The extension is matched with its case, so .TPL does not count. The entries after it are a
  // longer extension, a hidden file, a folder with a template's name, a file in a subfolder and a
  // symbolic link, and none of them may be listed.
  write("upper.TPL", "<meta name=\"report-title\" content=\"Capitals\">");
  write("costs.tpl.bak", "<meta name=\"report-title\" content=\"Backup\">");
  write(".hidden.tpl", "<meta name=\"report-title\" content=\"Hidden\">");
  std::filesystem::create_directory(folder / "nested.tpl");
  std::filesystem::create_directory(folder / "sub");
  write("sub/inner.tpl", "<meta name=\"report-title\" content=\"Inner\">");
  std::filesystem::create_symlink(folder / "costs.tpl", folder / "link.tpl");

  open();
  // Two rows remain. The bare separator stands for plain.tpl, which is listed with empty texts
  // although it has no meta tags.
  EXPECT_EQ(rows(), (std::multiset<std::string>{"Costs & Budget|Cost accounts", "|"}));
  EXPECT_EQ(dialog->reportsFolder(), folder.path());
  const int costs = rowTitled("Costs & Budget");
  ASSERT_NE(costs, wxNOT_FOUND);
  EXPECT_EQ(dialog->reportAt(costs)->fileName(), "costs.tpl");
  EXPECT_EQ(dialog->reportAt(costs)->folder(), folder.path());
  // Rows 0 and 1 exist, so 2 is the first index past the end and gives null.
  EXPECT_EQ(dialog->reportAt(2), nullptr);
}

TEST_F(ReportsDlgTest, AnEmptyOrMissingFolderGivesAnEmptyListAndIdleButtons) {
  for (const std::filesystem::path& path : {folder.path(), folder / "absent"}) {
    SCOPED_TRACE(path.string());
    useFolder(path);
    open();
    EXPECT_EQ(dialog->templateList()->GetItemCount(), 0);
    // No recorder is installed here, so a handler that went on to open a modal dialog would stop
    // the test. The handlers must return early when no row is selected.
    for (const int id : {ReportsDlg::ID_SAVE, ReportsDlg::ID_PREVIEW, ReportsDlg::ID_PRINT}) {
      click(id);
    }
    EXPECT_TRUE(proposals.empty()) << "no row, no save";
    dialog->Destroy();
    // Reset because the fixture's destructor would otherwise destroy the same dialog a second
    // time.
    dialog = nullptr;
  }
}

TEST_F(ReportsDlgTest, PrintPreviewAndSaveWaitForAChosenTemplate) {
  write("costs.tpl", "<meta name=\"report-title\" content=\"Costs\">");
  open();
  dialog->Show();
  // The buttons follow update events that normally arrive in idle time. Asking for them here, down
  // through the children, makes the states current before they are read.
  const auto enabled = [this] {
    dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    std::vector<bool> states;
    for (const int id : {ReportsDlg::ID_PRINT, ReportsDlg::ID_PREVIEW, ReportsDlg::ID_SAVE}) {
      states.push_back(dialog->FindWindow(id)->IsEnabled());
    }
    return states;
  };
  EXPECT_EQ(enabled(), std::vector<bool>(3, false));
  // Page Setup concerns the printer page and not a template, so it needs no selection.
  EXPECT_TRUE(dialog->FindWindow(ReportsDlg::ID_PAGE_SETUP)->IsEnabled());
  tvx::testing::yield_until_idle();
  tvx::testing::repaint_now(*dialog);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "reports_dialog_nothing_chosen").empty());
  dialog->templateList()->SelectRow(0);
  EXPECT_EQ(enabled(), std::vector<bool>(3, true));
  dialog->templateList()->UnselectAll();
  EXPECT_EQ(enabled(), std::vector<bool>(3, false));
}

TEST_F(ReportsDlgTest, WithoutTheSettingTheTemplatesAreThoseOfTheResourcesFolder) {
  // Replaces the temporary folder set by the constructor, so that reports_folder has to fall back
  // to the resources folder.
  useFolder("");
  EXPECT_EQ(reports_folder(), resources_directory() / "reports");
}

TEST_F(ReportsDlgTest, ListsTheProgramTemplates) {
  useFolder(TVX_UI_WX_REPORTS_DIR);
  open();
  // An assertion that ends the test, because the row checks below mean little if the list and the
  // template lister disagree about the files.
  ASSERT_EQ(static_cast<std::size_t>(dialog->templateList()->GetItemCount()),
            list_report_templates(TVX_UI_WX_REPORTS_DIR).size());
  EXPECT_GE(dialog->templateList()->GetItemCount(), 5);
  for (int row = 0; row < dialog->templateList()->GetItemCount(); ++row) {
    EXPECT_FALSE(dialog->templateList()->GetTextValue(row, 0).empty()) << row;
    EXPECT_FALSE(dialog->templateList()->GetTextValue(row, 1).empty()) << row;
  }
}

TEST_F(ReportsDlgTest, TheControlsAndTheirPlaces) {
  open();
  EXPECT_EQ(dialog->GetId(), ReportsDlg::ID_REPORTSDLG);
  EXPECT_EQ(dialog->GetName(), "dialog");
  EXPECT_EQ(dialog->GetTitle(), "Reports");
  // This style keeps command events from passing beyond the dialog to its parent window.
  EXPECT_TRUE(dialog->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
  EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(wxID_OK)) << "Enter closes";
  const std::pair<int, const char*> buttons[] = {
      {ReportsDlg::ID_PRINT, "Print"},           {ReportsDlg::ID_PREVIEW, "Preview"},
      {ReportsDlg::ID_SAVE, "Save to File"},     {ReportsDlg::ID_PAGE_SETUP, "Page &Setup"},
      {wxID_HELP, "&Help"},                      {wxID_OK, "&Close"},
  };
  for (const auto& [id, label] : buttons) {
    auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(id));
    ASSERT_NE(button, nullptr) << label;
    EXPECT_EQ(button->GetLabel(), label);
    // Help is shown too: it opens the reports' page of the help book.
    EXPECT_TRUE(button->IsShown()) << label;
  }
  wxDataViewListCtrl* list = dialog->templateList();
  EXPECT_EQ(list->GetId(), ReportsDlg::ID_TEMPLATE_LIST);
  ASSERT_EQ(list->GetColumnCount(), 2u);
  EXPECT_EQ(list->GetColumn(0)->GetTitle(), "Report");
  EXPECT_EQ(list->GetColumn(1)->GetTitle(), "Description");
  EXPECT_FALSE(dialog->filterCheckBox()->GetValue());
  EXPECT_FALSE(dialog->organizeCheckBox()->GetValue());
  EXPECT_EQ(dialog->filterCheckBox()->GetLabel(), "Filter report by currently applied filters");
  EXPECT_EQ(dialog->organizeCheckBox()->GetLabel(), "Organize by Activity Codes (if applicable)");

  // The list at least 375 by 150 dialog units, left of the buttons; the
  // check boxes below it, filter first; Close at the bottom.
  const wxSize minimum = dialog->ConvertDialogToPixels(wxSize(375, 150));
  EXPECT_GE(list->GetSize().x, minimum.x);
  EXPECT_GE(list->GetSize().y, minimum.y);
  const wxRect print = dialog->FindWindow(ReportsDlg::ID_PRINT)->GetRect();
  const wxRect setup = dialog->FindWindow(ReportsDlg::ID_PAGE_SETUP)->GetRect();
  EXPECT_GT(print.x, list->GetRect().GetRight());
  // The five pixels here and at the Help button allow for small differences in borders between the
  // list and the button column.
  EXPECT_LE(print.y, list->GetRect().y + 5);
  const wxRect help = dialog->FindWindow(wxID_HELP)->GetRect();
  EXPECT_GE(help.GetBottom(), list->GetRect().GetBottom() - 5) << "Help at the foot of the column";
  EXPECT_LE(setup.GetBottom(), help.GetTop()) << "Page Setup above it";
  EXPECT_GT(dialog->filterCheckBox()->GetRect().y, list->GetRect().GetBottom());
  EXPECT_GT(dialog->organizeCheckBox()->GetRect().y, dialog->filterCheckBox()->GetRect().GetBottom());
  EXPECT_EQ(dialog->organizeCheckBox()->GetRect().x, dialog->filterCheckBox()->GetRect().x);
  EXPECT_GT(dialog->FindWindow(wxID_OK)->GetRect().y, dialog->organizeCheckBox()->GetRect().GetBottom());
}

TEST_F(ReportsDlgTest, EachClickReadsTheCheckBoxes) {
  write("costs.tpl", "<meta name=\"report-title\" content=\"Costs\">");
  open();
  dialog->templateList()->SelectRow(0);
  ReportTemplate& report = *dialog->reportAt(0);
  // Each pair differs from the one before it, starting from both flags off, so flags that failed
  // to change would be noticed in each pass.
  const std::pair<bool, bool> settings[] = {{true, false}, {false, true}, {true, true}, {false, false}};
  std::pair<bool, bool> before{false, false};
  for (const auto& [organize, filter] : settings) {
    dialog->organizeCheckBox()->SetValue(organize);
    dialog->filterCheckBox()->SetValue(filter);
    // Compared before the click: changing a check box must not reach the template yet, so it still
    // holds the flags of the previous pass.
    EXPECT_EQ(std::make_pair(report.organizeByCodes(), report.filterByCurrentFilters()), before)
        << "the flags wait for a click";
    before = {organize, filter};
    // The flags are copied before the picker is asked, so they change even though no file is
    // written.
    click(ReportsDlg::ID_SAVE); // cancelled in the picker
    EXPECT_EQ(report.organizeByCodes(), organize);
    EXPECT_EQ(report.filterByCurrentFilters(), filter);
  }
  // One proposal for each of the four passes shows that the clicks did get as far as the picker.
  EXPECT_EQ(proposals.size(), 4u);
}

TEST_F(ReportsDlgTest, SaveNamesAndPaths) {
  const std::pair<const char*, const char*> names[] = {
      {"Costs", "Costs Report"},
      {"", " Report"},
      {"Q1/Q2 \\ plan", "Q1-Q2 - plan Report"},
      {"tab\there\nnext\x7f", "tab-here-next- Report"},
      {"Kosten \xc3\xbc\xc2\x85", "Kosten \xc3\xbc- Report"},
  };
  for (const auto& [title, expected] : names) {
    EXPECT_EQ(report_save_name(title).utf8_string(), expected) << title;
  }
  // The extension .html is added only when the name has none. The dot in the folder v1.2 must not
  // be taken for one, so Costs inside it still gets .html.
  const std::pair<const char*, const char*> paths[] = {
      {"/tmp/Costs", "/tmp/Costs.html"},
      {"/tmp/Costs.htm", "/tmp/Costs.htm"},
      {"/tmp/Costs.html", "/tmp/Costs.html"},
      {"/tmp/v1.2/Costs", "/tmp/v1.2/Costs.html"},
  };
  for (const auto& [chosen, expected] : paths) {
    EXPECT_EQ(report_save_path(chosen), expected) << chosen;
  }
}

TEST_F(ReportsDlgTest, SavesTheExpandedReportAsUtf8WithoutSignature) {
  write("costs.tpl", "<meta name=\"report-title\" content=\"Costs\">\n<h1>{{project_title}} \xe2\x80\x93 Kosten</h1>");
  open();
  dialog->templateList()->SelectRow(0);
  const std::filesystem::path out = folder / "out";
  std::filesystem::create_directory(out);
  const std::pair<std::filesystem::path, std::filesystem::path> cases[] = {
      {out / "Costs", out / "Costs.html"},
      {out / "Costs.htm", out / "Costs.htm"},
  };
  for (const auto& [chosen, written] : cases) {
    // Converts with the file name encoding, so that the path survives the trip through wxString.
    pickedPath = wxString(chosen.c_str(), *wxConvFileName);
    click(ReportsDlg::ID_SAVE);
    // The whole content is compared, so a byte order mark at the start would fail. The title is
    // escaped where the placeholder stood, and the dash keeps its three UTF-8 bytes.
    EXPECT_EQ(reports_test_file_text(written),
              "<meta name=\"report-title\" content=\"Costs\">\n<h1>Bridge &amp; Tunnel \xe2\x80\x93 Kosten</h1>");
  }
  EXPECT_EQ(tvx::testing::file_count(out), 2u) << "no temporary file is left";
  ASSERT_FALSE(proposals.empty());
  EXPECT_EQ(proposals.back(), "Costs Report");

  // Saving over an existing report replaces it whole; a template changed
  // while the dialog is open gives its new body under the old title.
  write("costs.tpl", "<meta name=\"report-title\" content=\"Renamed\">short");
  pickedPath = wxString((out / "Costs.htm").c_str(), *wxConvFileName);
  click(ReportsDlg::ID_SAVE);
  EXPECT_EQ(reports_test_file_text(out / "Costs.htm"), "<meta name=\"report-title\" content=\"Renamed\">short");
  // The name and the list still say Costs: the title was read when the dialog opened, while the
  // body is read again at the click.
  EXPECT_EQ(proposals.back(), "Costs Report");
  EXPECT_EQ(dialog->templateList()->GetTextValue(0, 0), "Costs");
}

TEST_F(ReportsDlgTest, AFileThatCannotBeWrittenShowsTheErrorBox) {
  write("costs.tpl", "<meta name=\"report-title\" content=\"Costs\">");
  open();
  dialog->templateList()->SelectRow(0);
  const std::pair<std::filesystem::path, const char*> cases[] = {
      {folder / "absent" / "Costs.html", "a missing folder"},
      {folder / "sub.html", "a folder in the way"},
  };
  // A folder with the target's name makes the second save fail, while the first fails because its
  // parent folder does not exist.
  std::filesystem::create_directory(folder / "sub.html");
  for (const auto& [target, what] : cases) {
    SCOPED_TRACE(what);
    pickedPath = wxString(target.c_str(), *wxConvFileName);
    // Recorder and log capture are made anew in each pass, so that exactly one box and one logged
    // error can be expected from each click.
    MessageBoxRecorder recorder;
    tvx::testing::LogCapture log;
    click(ReportsDlg::ID_SAVE);
    EXPECT_EQ(log.texts(LogLevel::error).size(), 1u) << "the reason is logged";
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].first, "Saving Report to File");
    EXPECT_EQ(recorder.boxes[0].second,
              "There was an error saving to the file specified. Please check that you have the correct permissions "
              "to save to the given location and that the disk is not full.");
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder / "sub.html"));
  // The failed save must leave nothing behind: no partial or temporary file in the folder, and no
  // newly created parent folder.
  EXPECT_EQ(tvx::testing::file_count(folder / "sub.html"), 0u);
  EXPECT_FALSE(std::filesystem::exists(folder / "absent"));
}

TEST_F(ReportsDlgTest, PreviewOpensThePreviewWindow) {
  write("costs.tpl", "<meta name=\"report-title\" content=\"Costs\">\n<h1>{{project_title}}</h1><p>Preview</p>");
  open();
  dialog->Show();
  tvx::testing::yield_until_idle();
  dialog->templateList()->SelectRow(0);
  // Two previews in a row show that the flag is read at each click and that a second preview opens
  // after the first is closed.
  for (const bool organize : {false, true}) {
    dialog->organizeCheckBox()->SetValue(organize);
    click(ReportsDlg::ID_PREVIEW);
    EXPECT_EQ(dialog->reportAt(0)->organizeByCodes(), organize);
    tvx::testing::yield_until_idle();
    wxPreviewFrame* preview = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
      // A closed frame can stay in the list of top-level windows until it is deleted, so frames
      // already on their way out are passed over.
      if (auto* frame = dynamic_cast<wxPreviewFrame*>(window); frame != nullptr && !frame->IsBeingDeleted()) {
        preview = frame;
      }
    }
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetTitle(), "Report Printout Preview");
    if (organize) {
      tvx::testing::grab_window(*preview, "reports_dialog_preview");
    }
    // Forced, so the frame cannot refuse to close. The yield then lets the deletion happen before
    // the next pass searches the windows.
    preview->Close(true);
    tvx::testing::yield_until_idle();
  }
}

// Print and Page Setup reach the toolkit's print and page set-up dialogs
// (answered here with Cancel); nothing else is shown.
TEST_F(ReportsDlgTest, PrintAndPageSetupOpenTheToolkitDialogs) {
  write("costs.tpl", "<meta name=\"report-title\" content=\"Costs\">\n<h1>{{project_title}}</h1>");
  open();
  dialog->Show();
  tvx::testing::yield_until_idle();
  {
    MessageBoxRecorder recorder;
    recorder.answer = wxID_CANCEL;
    click(ReportsDlg::ID_PRINT);
    EXPECT_TRUE(recorder.boxes.empty()) << "no row selected";
    dialog->templateList()->SelectRow(0);
    dialog->filterCheckBox()->SetValue(true);
    // The print dialog is cancelled, yet the filter flag has reached the template: the check boxes
    // are read before the toolkit's dialog opens.
    click(ReportsDlg::ID_PRINT);
    EXPECT_EQ(recorder.boxes.size(), 1u);
    EXPECT_TRUE(dialog->reportAt(0)->filterByCurrentFilters());
    click(ReportsDlg::ID_PAGE_SETUP);
    // The count runs on from the print dialog, so 2 means that Page Setup opened one more.
    EXPECT_EQ(recorder.boxes.size(), 2u);
  }
  tvx::testing::yield_until_idle();
}

TEST_F(ReportsDlgTest, Screenshot) {
  useFolder(TVX_UI_WX_REPORTS_DIR);
  open();
  dialog->Show();
  dialog->Raise();
  tvx::testing::yield_until_idle();
  dialog->templateList()->SelectRow(0);
  dialog->filterCheckBox()->SetValue(true);
  // Painting is forced after the selection and the check box have changed, so that the picture
  // shows them.
  tvx::testing::repaint_now(*dialog);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "reports_dialog").empty());
}

} // namespace
} // namespace tvx::ui::wx
