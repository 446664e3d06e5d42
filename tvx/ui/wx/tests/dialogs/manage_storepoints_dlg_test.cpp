/*
 * Runs the storepoint manager against a project of three storepoints and checks its list, buttons,
 * deletion, renaming, activation, creation and import. The fixture owns the project and layout and
 * keeps the dialog open for the length of a test, while helpers send it events directly instead of
 * moving a mouse. Dialogs that the manager opens in turn are answered by a ModalAnswer hook, which
 * must be in place before the click that opens them. A derived fixture adds files on disk and a
 * replaced file chooser for the import tests.
 */
#include "tvx/ui/wx/dialogs/manage_storepoints_dlg.hpp"

#include "tvx/testing/wx/modal_answer.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/dialogs/create_storepoint.hpp"
#include "tvx/ui/wx/dialogs/csv_import_dlg.hpp"
#include "tvx/ui/wx/dialogs/delete_storepoint_dlg.hpp"
#include "tvx/ui/wx/dialogs/import_storepoints_dlg.hpp"
#include "tvx/ui/wx/progress_dialog.hpp"
#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/test_data.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/dataview.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <fstream>

namespace tvx::ui::wx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

// The list shows the newest storepoint first while the project holds them in order of creation, so
// with the three initial ones row 0 is storepoints()[2] and row 2 is storepoints()[0]. The tests
// depend on this reversal when they compare rows with the project.
class ManageStorepointsTest : public ::testing::Test {
protected:
  ManageStorepointsTest() : layout(generate_uuid(), "My Layout") {
    for (const auto& [name, month] : {std::pair{"Planned", 1}, std::pair{"Update 1", 2}, std::pair{"Update 2", 3}}) {
      Storepoint* storepoint = project.createStorepoint(name, true);
      // Dates a month apart fix the sort order, which storepoints created in one quick loop would
      // not reliably give.
      storepoint->setCreationTime(ptime(date(2024, month, 1)));
    }
    layout.setStorepoint(project.storepoints()[1].get());
    layout.setBaseline(project.storepoints()[0].get());
    // With tracking off, the layout can stay on "Update 1" although "Update 2" is newer.
    layout.setTrackNewest(false);
    // The dialog has no parent window that would delete it, so the destructor has to. The callback
    // counts how often the manager reports a switch of the active storepoint.
    dialog = new ManageStorepointsDlg(&project, &layout, [this] { ++switched; }, nullptr);
    dialog->Show();
    tvx::testing::yield_until_idle();
  }
  ~ManageStorepointsTest() override {
    // The deletion is deferred to the event loop, so the yield completes it while the project and
    // layout, which the dialog was given pointers to, are still alive.
    dialog->Destroy();
    tvx::testing::yield_until_idle();
  }
  // Passes the event straight to the control's handler, which also reaches the handler of a
  // disabled button. It does not toggle a checkbox, so a test must call SetValue before clicking
  // one.
  void click(int id) {
    wxWindow* control = dialog->FindWindow(id);
    wxCommandEvent event(id == ManageStorepointsDlg::trackNewestId ? wxEVT_CHECKBOX : wxEVT_BUTTON, id);
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
    tvx::testing::yield_until_idle();
  }
  // Replaces the whole selection: rows not named are deselected first, and an empty list leaves
  // nothing selected. Buttons are updated explicitly at the end, so the enabled states can be
  // checked on return.
  void select(std::initializer_list<long> rows) {
    for (long row = 0; row < dialog->list->GetItemCount(); ++row) {
      dialog->list->Select(row, false);
    }
    for (const long row : rows) {
      dialog->list->Select(row, true);
    }
    tvx::testing::yield_until_idle();
    dialog->updateButtons();
  }
  // Imitates the event that the list sends when a label edit ends, without opening an editor. The
  // row travels in the event and is independent of the selection.
  void endEdit(long row, const wxString& label, bool cancelled) {
    wxListEvent event(wxEVT_LIST_END_LABEL_EDIT, ManageStorepointsDlg::listId);
    event.SetEventObject(dialog->list);
    event.m_itemIndex = row;
    event.m_item.SetText(label);
    event.SetEditCanceled(cancelled);
    dialog->list->GetEventHandler()->ProcessEvent(event);
    tvx::testing::yield_until_idle();
  }
  std::string cell(long row, int column) const { return dialog->list->GetItemText(row, column).utf8_string(); }
  Project project;
  GanttLayout layout;
  ManageStorepointsDlg* dialog = nullptr;
  int switched = 0;
};

TEST_F(ManageStorepointsTest, ListsNewestFirstWithRolesAndFollowsTheSelection) {
  EXPECT_EQ(dialog->GetTitle(), "Manage Storepoints");
  ASSERT_EQ(dialog->list->GetItemCount(), 3);
  EXPECT_EQ(cell(0, 0), "Update 2");
  // Column 3 holds the role a storepoint plays for the layout; row 0 has neither role, so its cell
  // is empty.
  EXPECT_EQ(cell(1, 3), "Active storepoint for My Layout");
  EXPECT_EQ(cell(2, 3), "Baseline for My Layout");
  EXPECT_EQ(cell(0, 3), "");
  EXPECT_EQ(dialog->trackNewest->GetLabel(), "Always make the newest storepoint the active storepoint for My Layout");
  EXPECT_FALSE(dialog->trackNewest->GetValue());
  EXPECT_FALSE(dialog->deleteButton->IsEnabled());
  EXPECT_FALSE(dialog->renameButton->IsEnabled());
  EXPECT_TRUE(dialog->createButton->IsEnabled());
  EXPECT_TRUE(dialog->importButton->IsEnabled());
  select({0});
  EXPECT_TRUE(dialog->deleteButton->IsEnabled());
  EXPECT_TRUE(dialog->makeActiveButton->IsEnabled());
  // Two rows can be deleted together, but renaming needs a single one.
  select({0, 2});
  EXPECT_TRUE(dialog->deleteButton->IsEnabled());
  EXPECT_FALSE(dialog->renameButton->IsEnabled());
  // Deleting every storepoint is refused.
  select({0, 1, 2});
  EXPECT_FALSE(dialog->deleteButton->IsEnabled());
  // The click bypasses the disabled button, so this checks that the handler itself refuses as
  // well.
  click(ManageStorepointsDlg::deleteId);
  EXPECT_EQ(project.storepoints().size(), 3u);
  select({1});
  // Short names stay whole; only the role column may scroll out of view.
  EXPECT_GT(dialog->list->GetColumnWidth(0), dialog->list->GetTextExtent("Update 3").GetWidth());
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "manage_storepoints").empty());
}

TEST_F(ManageStorepointsTest, DeleteAsksOnceForOneAndByMessageForSeveral) {
  // Captured by reference, so the one hook gives a different answer before each click.
  int answer = wxID_CANCEL;
  std::string asked;
  tvx::testing::ModalAnswer hook([&](wxDialog& shown) {
    // One storepoint is confirmed in its own dialog, which is answered with OK; several are
    // confirmed in a message box, which is answered with Yes or No.
    if (auto* confirm = dynamic_cast<DeleteStorepointDlg*>(&shown)) {
      asked = confirm->nameText->GetLabel().utf8_string();
    } else if (auto* message = dynamic_cast<wxMessageDialog*>(&shown)) {
      asked = message->GetMessage().utf8_string();
    }
    return answer;
  });
  select({0});
  click(ManageStorepointsDlg::deleteId);
  EXPECT_EQ(asked, "Update 2");
  EXPECT_EQ(project.storepoints().size(), 3u);
  answer = wxID_OK;
  click(ManageStorepointsDlg::deleteId);
  EXPECT_EQ(project.storepoints().size(), 2u);
  EXPECT_EQ(dialog->list->GetItemCount(), 2);

  project.createStorepoint("Extra", true)->setCreationTime(ptime(date(2024, 4, 1)));
  // The storepoint was added behind the dialog's back, so the list has to be rebuilt before its
  // rows can be selected.
  dialog->refreshList();
  // The rows are now "Extra", "Update 1" and "Planned", so selecting 0 and 2 leaves just the
  // middle one after the deletion.
  select({0, 2});
  answer = wxID_NO;
  click(ManageStorepointsDlg::deleteId);
  EXPECT_EQ(asked, "Are you sure you want to permanently delete 2 storepoints?");
  EXPECT_EQ(project.storepoints().size(), 3u);
  answer = wxID_YES;
  click(ManageStorepointsDlg::deleteId);
  ASSERT_EQ(project.storepoints().size(), 1u);
  EXPECT_EQ(project.storepoints()[0]->getName(), "Update 1");
}

TEST_F(ManageStorepointsTest, DeleteRefusesTheUpdateStorepoint) {
  project.setUpdateStorepoint(project.storepoints()[2]->getUuid());
  select({0});
  EXPECT_FALSE(dialog->deleteButton->IsEnabled());
  // Row 1 is the layout's active storepoint, and that role does not prevent deletion.
  select({1});
  EXPECT_TRUE(dialog->deleteButton->IsEnabled());
}

TEST_F(ManageStorepointsTest, RenameTakesTheEditedRowAndIgnoresEmptyAndCancelled) {
  select({0, 1});
  // Both rows are selected but only row 1, storepoints()[1], may change, which shows that the name
  // follows the edited row. The trailing space is kept.
  endEdit(1, "Renamed ", false);
  EXPECT_EQ(project.storepoints()[1]->getName(), "Renamed ");
  EXPECT_EQ(project.storepoints()[2]->getName(), "Update 2");
  // An empty name is dropped even though the edit was not cancelled, and a cancelled edit is
  // dropped even though it carries text.
  endEdit(0, "", false);
  endEdit(0, "Typed", true);
  EXPECT_EQ(project.storepoints()[2]->getName(), "Update 2");
}

// Enter closes the manager, except in a row's name being edited, typed into
// for real: there it ends the rename, the dialog staying open.
TEST_F(ManageStorepointsTest, EnterClosesButEndsARenameFirst) {
  // OK being the default button is what makes Enter close the dialog, and so what the open editor
  // has to hold back.
  EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(wxID_OK));
  dialog->Raise();
  dialog->list->SetFocus();
  tvx::testing::yield_until_idle();
  // Opens the in-place text control of row 0, "Update 2", so that a real key press can reach it.
  wxTextCtrl* editor = dialog->list->EditLabel(0);
  ASSERT_NE(editor, nullptr);
  editor->SetValue("Typed");
  editor->SetFocus();
  tvx::testing::yield_until_idle();
  wxUIActionSimulator keys;
  keys.Char(WXK_RETURN);
  // All ten rounds run without an early exit, because the test must also give an unwanted close
  // time to happen before it checks that the dialog is still shown.
  for (int round = 0; round < 10; ++round) {
    wxMilliSleep(10);
    tvx::testing::yield_until_idle();
  }
  EXPECT_EQ(project.storepoints()[2]->getName(), "Typed");
  EXPECT_TRUE(dialog->IsShown());
}

TEST_F(ManageStorepointsTest, MakeActiveBaselineAndTrackNewest) {
  select({0});
  click(ManageStorepointsDlg::makeActiveId);
  EXPECT_EQ(layout.getStorepoint(), project.storepoints()[2].get());
  EXPECT_EQ(switched, 1);
  EXPECT_EQ(cell(0, 3), "Active storepoint for My Layout");
  select({1});
  // Read before the click, so the comparison shows that changing the baseline alone raises the
  // layout's revision.
  const std::int32_t revision = layout.revision();
  click(ManageStorepointsDlg::baselineId);
  EXPECT_EQ(layout.getBaseline(), project.storepoints()[1].get());
  EXPECT_GT(layout.revision(), revision);
  select({2});
  // The box is set by hand first, since the event sent by click leaves its value as it is.
  dialog->trackNewest->SetValue(true);
  click(ManageStorepointsDlg::trackNewestId);
  EXPECT_TRUE(layout.isTrackingNewest());
  EXPECT_EQ(layout.getStorepoint(), project.currentStorepoint());
  select({2});
  // While the newest storepoint is tracked, even an inactive row such as "Planned" cannot be made
  // active by hand.
  EXPECT_FALSE(dialog->makeActiveButton->IsEnabled());
  dialog->trackNewest->SetValue(false);
  click(ManageStorepointsDlg::trackNewestId);
  select({2});
  EXPECT_TRUE(dialog->makeActiveButton->IsEnabled());
  // Still 1 from the first click: "Update 2", the newest, was already active when tracking was
  // turned on, so there was nothing to switch.
  EXPECT_EQ(switched, 1);
}

TEST_F(ManageStorepointsTest, CreateOpensOnTheSelectedStorepoint) {
  std::string offered;
  tvx::testing::ModalAnswer hook([&](wxDialog& shown) {
    auto* create = dynamic_cast<CreateStorepoint*>(&shown);
    // An ASSERT would return without a value, which a lambda returning int does not allow, so the
    // check is an EXPECT followed by a test for null.
    EXPECT_NE(create, nullptr);
    if (create != nullptr) {
      offered = create->nameField->GetValue().utf8_string();
    }
    return static_cast<int>(wxID_CANCEL);
  });
  // Row 2 is "Planned", for which "Update 1" is offered; with nothing selected the offer is
  // "Update 3".
  select({2});
  click(ManageStorepointsDlg::createId);
  EXPECT_EQ(offered, "Update 1");
  select({});
  click(ManageStorepointsDlg::createId);
  EXPECT_EQ(offered, "Update 3");
}


// Files for the manager's Import: projects saved by the program's writer
// and files no loader takes.
class ManageStorepointsImportTest : public ManageStorepointsTest {
protected:
  // Builds a project separate from the fixture's, with each storepoint dated to the given day of
  // January 2024, and returns the path of the saved file.
  std::string saved(const char* file, std::initializer_list<std::pair<const char*, int>> storepoints) {
    Project source;
    for (const auto& [name, day] : storepoints) {
      source.createStorepoint(name, true)->setCreationTime(ptime(date(2024, 1, day)));
    }
    std::string bytes;
    // The writer hands over its output in chunks; an empty error code from the sink reports
    // success, and an empty one from the writer makes EXPECT_FALSE pass.
    EXPECT_FALSE(write_project_file(source, false, [&bytes](std::string_view chunk) {
      bytes.append(chunk);
      return std::error_code();
    }));
    return write(file, bytes);
  }
  std::string write(const char* file, const std::string& bytes) {
    const std::filesystem::path path = folder.path() / file;
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // its path is returned. Binary mode keeps line ends as given.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  void chooseFiles(std::vector<std::string> paths) {
    // Takes the place of the file dialog. The paths are moved into the lambda, so they outlast
    // this call, and each run is counted.
    dialog->chooseImportFiles = [this, paths = std::move(paths)](wxWindow&) {
      ++chooserRuns;
      return std::vector<wxString>(paths.begin(), paths.end());
    };
  }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& storepoint : project.storepoints()) {
      found.push_back(storepoint->getName());
    }
    return found;
  }
  tvx::testing::TemporaryFolder folder;
  int chooserRuns = 0;
};

TEST_F(ManageStorepointsImportTest, CancellingTheFileDialogChangesNothing) {
  // An empty choice is how the chooser reports that the user cancelled.
  dialog->chooseImportFiles = [](wxWindow&) { return std::vector<wxString>(); };
  click(ManageStorepointsDlg::importId);
  EXPECT_EQ(project.storepoints().size(), 3u);
  EXPECT_FALSE(dialog->importing());
}

TEST_F(ManageStorepointsImportTest, ThreeFilesWithAFailingSecondImportTheFirstAndTheThird) {
  const std::string north = saved("north.tqd", {{"North", 2}});
  const std::string broken = write("broken.tqd", "this is no project file");
  const std::string pair = saved("pair.tqd", {{"East", 3}, {"West", 4}});
  chooseFiles({north, broken, pair});
  std::vector<std::string> boxes;
  bool warned = false;
  int selections = 0;
  // Message boxes are recorded and dismissed with OK; any other dialog has to be the storepoint
  // selection, and an unexpected one is cancelled so that the test can go on to fail.
  tvx::testing::ModalAnswer hook([&](wxDialog& shown) {
    if (auto* message = dynamic_cast<wxMessageDialog*>(&shown)) {
      boxes.push_back(message->GetTitle().utf8_string() + ": " + message->GetMessage().utf8_string());
      // The icon is one bit of the style, so it is masked out before the comparison.
      warned = (message->GetMessageDialogStyle() & wxICON_WARNING) != 0;
      return static_cast<int>(wxID_OK);
    }
    auto* choose = dynamic_cast<ImportStorepointsDlg*>(&shown);
    EXPECT_NE(choose, nullptr);
    if (choose == nullptr) {
      return static_cast<int>(wxID_CANCEL);
    }
    ++selections;
    // Only the second of the file's two.
    choose->list->SetToggleValue(true, 1, 0);
    return static_cast<int>(wxID_OK);
  });
  tvx::testing::LogCapture capture;
  click(ManageStorepointsDlg::importId);
  // One storepoint: no selection dialog; two: the dialog, once.
  EXPECT_EQ(selections, 1);
  ASSERT_EQ(boxes.size(), 1u);
  // The loader's user error, in its words, with the warning icon.
  EXPECT_EQ(boxes[0], "Could not open project: File is too small to be a valid project. Check for a backup file or in "
                      "Help > Auto-Saves for a valid version of this project.");
  EXPECT_TRUE(warned);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Importing '" + broken + "'"));
  const std::vector<std::string> found = names();
  // Three initial storepoints, "North" from the first file and one of the two from the third make
  // five; the broken file adds none.
  EXPECT_EQ(found.size(), 5u);
  EXPECT_NE(std::find(found.begin(), found.end(), "North"), found.end());
  // The sum accepts either name, so the test does not depend on the order in which the selection
  // dialog lists them, yet it still demands exactly one.
  EXPECT_EQ(std::count(found.begin(), found.end(), "East") + std::count(found.begin(), found.end(), "West"), 1);
  // The list was rebuilt with the new rows.
  EXPECT_EQ(dialog->list->GetItemCount(), 5);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "manage_storepoints_imported").empty());
  EXPECT_FALSE(dialog->importing());
}

TEST_F(ManageStorepointsImportTest, FilesNoLoaderTakesAreRefusedAndTheNextIsHandled) {
  struct Case {
    const char* file;
    const char* box;
  };
  const Case cases[] = {
      {"plan", "Import Error: The file could not be opened for importing"},
      {"plan.xer.bak", "Import Error: The file could not be opened for importing"},
      {"plan.docx", "Import Error: The file could not be opened for importing"},
      // The workbook reader reads .xlsx only: its reason, then the file's name.
      {"plan.xls", "Excel import error: Could not import project.\nCould not read file as excel. Excel Error: "},
  };
  for (const Case& test : cases) {
    const std::string path = write(test.file, "whatever");
    // The valid second file shows that a refusal does not end the run. It is saved anew for each
    // case and brings in one more "After".
    chooseFiles({path, saved("after.tqd", {{"After", 9}})});
    std::vector<std::string> boxes;
    tvx::testing::ModalAnswer hook([&](wxDialog& shown) {
      auto* message = dynamic_cast<wxMessageDialog*>(&shown);
      EXPECT_NE(message, nullptr) << test.file;
      if (message != nullptr) {
        boxes.push_back(message->GetTitle().utf8_string() + ": " + message->GetMessage().utf8_string());
      }
      return static_cast<int>(wxID_OK);
    });
    const std::size_t before = project.storepoints().size();
    click(ManageStorepointsDlg::importId);
    ASSERT_EQ(boxes.size(), 1u) << test.file;
    // An expected text that ends in a space is a prefix, because the reader's own reason follows
    // it; for "plan.xls" just the start and the closing file name are compared. The other texts
    // must match in full.
    const bool reasonOfTheReader = std::string_view(test.box).ends_with(' ');
    if (reasonOfTheReader) {
      EXPECT_TRUE(boxes[0].starts_with(test.box)) << boxes[0];
      EXPECT_TRUE(boxes[0].ends_with(std::string("\n\nFile: ") + test.file)) << boxes[0];
    } else {
      EXPECT_EQ(boxes[0], test.box) << test.file;
    }
    // The count grows from case to case, 3 to 4 and then on to 7, so it is compared with the value
    // read just before the click.
    EXPECT_EQ(project.storepoints().size(), before + 1) << test.file;
  }
}

TEST_F(ManageStorepointsImportTest, TheManagerIsDisabledDuringALoadAndASecondImportIsIgnored) {
  chooseFiles({write("plan.csv", "ID,Name\r\nA1,Walls\r\n")});
  // These start as false and are set inside the hook, so the test also fails if the CSV dialog
  // never opens.
  bool disabled = false;
  bool running = false;
  bool progressShown = false;
  tvx::testing::ModalAnswer hook([&](wxDialog& shown) {
    // The hook runs while the CSV dialog is up, which is in the middle of the import, so the
    // manager's state during the load can be read here.
    EXPECT_NE(dynamic_cast<CsvImportDlg*>(&shown), nullptr);
    disabled = !dialog->IsEnabled();
    running = dialog->importing();
    // The file's progress window is up, above the disabled manager.
    for (wxWindow* window : wxTopLevelWindows) {
      if (auto* progress = dynamic_cast<ProgressDialog*>(window); progress != nullptr && progress->IsShown()) {
        progressShown = true;
        EXPECT_TRUE(progress->IsEnabled());
        tvx::testing::repaint_now(*progress);
        EXPECT_FALSE(tvx::testing::grab_window(*progress, "storepoint_import_progress").empty());
      }
    }
    // A click that reaches the manager meanwhile starts nothing.
    wxCommandEvent again(wxEVT_BUTTON, ManageStorepointsDlg::importId);
    // Sent straight to the handler, since a disabled window would not receive a real click. The
    // chooser count of 1 checked later proves that no second import began.
    again.SetEventObject(dialog->importButton);
    dialog->importButton->GetEventHandler()->ProcessEvent(again);
    return static_cast<int>(wxID_CANCEL);
  });
  click(ManageStorepointsDlg::importId);
  EXPECT_TRUE(disabled);
  EXPECT_TRUE(running);
  EXPECT_TRUE(progressShown);
  EXPECT_EQ(chooserRuns, 1);
  // A cancelled CSV dialog imports nothing and shows nothing.
  EXPECT_EQ(hook.shown, 1);
  EXPECT_EQ(project.storepoints().size(), 3u);
  // Cancelling must also undo the disabling, or the manager would stay unusable.
  EXPECT_TRUE(dialog->IsEnabled());
  EXPECT_FALSE(dialog->importing());
}

TEST_F(ManageStorepointsImportTest, AnXerFileOfOneProjectImportsWithoutAQuestion) {
  TVX_REQUIRE_TEST_DATA();
  // Both copies are made in one second, however slowly the imports run.
  const tvx::testing::ScopedFixedClock clock(boost::posix_time::ptime(boost::gregorian::date(2026, 3, 2),
                                                                      boost::posix_time::hours(9)));
  // Capitals in the extension still mean XER.
  const std::filesystem::path plan = folder.path() / "plan.XER";
  std::filesystem::copy_file(*tvx::testing::test_data_folder() / "xer" / "percent-complete-8.4.xer", plan);
  // The same file twice: the second copy moves a microsecond earlier.
  chooseFiles({plan.string(), write("broken.xer", "not an XER file\n"), plan.string()});
  std::vector<std::string> boxes;
  tvx::testing::ModalAnswer hook([&](wxDialog& shown) {
    auto* message = dynamic_cast<wxMessageDialog*>(&shown);
    EXPECT_NE(message, nullptr) << shown.GetTitle().utf8_string();
    if (message != nullptr) {
      boxes.push_back(message->GetTitle().utf8_string());
    }
    return static_cast<int>(wxID_OK);
  });
  tvx::testing::LogCapture capture;
  click(ManageStorepointsDlg::importId);
  // Three initial storepoints and two copies; the copies take the indices 3 and 4 in the order
  // they were imported.
  ASSERT_EQ(project.storepoints().size(), 5u);
  const Storepoint& first = *project.storepoints()[3];
  const Storepoint& second = *project.storepoints()[4];
  EXPECT_EQ(first.getName(), second.getName());
  EXPECT_NE(first.getUuid(), second.getUuid());
  // Two equal creation times are kept apart by moving the later import back: if the first is
  // stamped 09:00:00, the second gets 08:59:59.999999.
  EXPECT_EQ(second.getCreationTime(), first.getCreationTime() - boost::posix_time::microseconds(1));
  bool shifted = false;
  // The move is logged at error level, and the text is searched for a part, so the rest of the
  // message may vary.
  for (const std::string& text : capture.texts(tvx::LogLevel::error)) {
    shifted = shifted || text.find("Shifting down a microsecond.") != std::string::npos;
  }
  EXPECT_TRUE(shifted);
  // The damaged file is refused in a box of its own.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "XER import error");
}

} // namespace
} // namespace tvx::ui::wx
