/*
 * Tests the dialogs that create, import and manage layouts by sending them button and radio events
 * and reading their controls. The create and import dialogs hand their result to the caller, while
 * the manager gathers new, renamed and deleted layouts in its state and leaves the project alone.
 * Dialogs that open modally are answered by a ModalAnswer, which must be alive when the click that
 * opens them is sent. The manager's bell, warning tip, rename editor and file chooser are replaced
 * by functions, so no test waits for a user.
 */
#include "tvx/ui/wx/dialogs/create_layout_dlg.hpp"
#include "tvx/ui/wx/dialogs/import_layouts_dlg.hpp"
#include "tvx/ui/wx/dialogs/layout_manager.hpp"

#include "tvx/testing/wx/modal_answer.hpp"
#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/layout_set.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tvx::ui::wx {
namespace {

// Sends the click through the button's own handler, so it travels up to the dialog as a real one
// would. A missing button fails the test and ends this helper, but the calling test runs on.
void send_layout_dialog_click(wxWindow& window, int id) {
  wxWindow* button = window.FindWindow(id);
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

// SetValue() checks the button without sending an event, so the event that makes the dialog react
// is sent separately.
void choose_layout_radio(wxRadioButton* radio) {
  radio->SetValue(true);
  wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
  event.SetEventObject(radio);
  event.SetInt(1);
  radio->GetEventHandler()->ProcessEvent(event);
}

// Builds a project with one activity and five layouts, of which Gantt 2, Zeta and alpha are in the
// active set. Gantt 3 and Plan are therefore hidden layouts, and names with a small and a capital
// first letter make the sort order visible.
class LayoutDialogsTest : public ::testing::Test {
protected:
  LayoutDialogsTest() {
    BitmapManager::registerEmbeddedFiles();
    current = project.createStorepoint("Current", true);
    current->createActivity(Activity("A1", generate_uuid(), current));
    project.addDefaultFilters();
    for (const char* name : {"Gantt 2", "Gantt 3", "Zeta", "alpha", "Plan"}) {
      project.addLayout(std::make_unique<GanttLayout>(generate_uuid(), name));
    }
    // This is a copy, so the changed set has to be given back to the project.
    LayoutSet set = project.activeLayoutSet();
    set.layouts = {project.findLayoutByName("Gantt 2")->getUuid(), project.findLayoutByName("Zeta")->getUuid(),
                   project.findLayoutByName("alpha")->getUuid()};
    project.setLayoutSet(set);
  }
  // Lets windows that were destroyed in a test go away while the project they were given still
  // exists.
  ~LayoutDialogsTest() override { tvx::testing::yield_until_idle(); }

  Project project;
  Storepoint* current = nullptr;
};

TEST_F(LayoutDialogsTest, CreateProposesNamesAndBuildsTheLayout) {
  // Gantt 2 is the layout to start from, and Gantt is passed in as one more name that is taken.
  CreateLayoutDlg dialog(&project, project.findLayoutByName("Gantt 2"), {"Gantt"}, nullptr);
  EXPECT_EQ(dialog.GetId(), 10007);
  EXPECT_EQ(dialog.layoutList->GetItemCount(), 5);
  // Counting goes on from the 2 of the chosen layout: Gantt 3 is taken, so 4 is proposed although
  // Gantt 1 is free.
  EXPECT_EQ(dialog.nameText->GetValue(), "Gantt 4");
  EXPECT_TRUE(dialog.createButton->IsEnabled());
  EXPECT_FALSE(dialog.nameInUseLabel->IsShown());
  // Enter presses Create, Escape the Cancel button; Tab walks the controls
  // in the order they were made.
  EXPECT_EQ(dialog.GetDefaultItem(), dialog.createButton);
  EXPECT_NE(dialog.FindWindow(wxID_CANCEL), nullptr);
  EXPECT_EQ(dialog.nameText->GetNextSibling(), dialog.nameInUseLabel);
  EXPECT_EQ(dialog.cloneRadio->GetNextSibling(), dialog.layoutList);

  // Typing a taken name: the warning, Create disabled; names are case-sensitive.
  dialog.nameText->SetValue("Plan");
  // SetValue() leaves the text marked as unmodified. MarkDirty() sets the mark that typing would
  // set.
  dialog.nameText->MarkDirty();
  EXPECT_TRUE(dialog.nameInUseLabel->IsShown());
  EXPECT_FALSE(dialog.createButton->IsEnabled());
  dialog.nameText->SetValue("plan");
  dialog.nameText->MarkDirty();
  EXPECT_FALSE(dialog.nameInUseLabel->IsShown());
  EXPECT_TRUE(dialog.createButton->IsEnabled());
  // The typed name survives choosing another kind.
  choose_layout_radio(dialog.blankNetworkRadio);
  EXPECT_EQ(dialog.nameText->GetValue(), "plan");
  EXPECT_FALSE(dialog.layoutList->IsEnabled());

  // Answers a dialog that opens modally during creation by pressing its OK button. The answer is
  // OK only if that press really set the return code; otherwise it is Cancel.
  tvx::testing::ModalAnswer answer([](wxDialog& shown) {
    send_layout_dialog_click(shown, wxID_OK);
    return shown.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
  });
  dialog.Show();
  send_layout_dialog_click(dialog, wxID_OK);
  // Hands the finished layout over to the test, which owns it from here on.
  std::unique_ptr<tvx::Layout> created = dialog.takeLayout();
  ASSERT_TRUE(created);
  auto* network = dynamic_cast<NetworkLayout*>(created.get());
  ASSERT_NE(network, nullptr);
  EXPECT_EQ(network->getName(), "plan");
  // One line for the single activity A1 of the fixture's storepoint.
  EXPECT_EQ(network->activityLines().size(), 1u);
  EXPECT_FALSE(network->timescaling().bars().empty());
  // Creating does not add the layout to the project, which still has its five.
  EXPECT_EQ(project.layouts().size(), 5u);
  // A second call finds nothing, because the first one moved the layout out.
  EXPECT_FALSE(dialog.takeLayout());
}

TEST_F(LayoutDialogsTest, BlankProposalsAndAnEmptyProject) {
  Project empty;
  CreateLayoutDlg dialog(&empty, nullptr, {}, nullptr);
  EXPECT_EQ(dialog.layoutList->GetItemCount(), 0);
  EXPECT_EQ(dialog.nameText->GetValue(), "");
  EXPECT_FALSE(dialog.createButton->IsEnabled());
  // No storepoint: nothing to show in a blank layout.
  EXPECT_FALSE(dialog.blankGanttRadio->IsEnabled());
  EXPECT_FALSE(dialog.blankNetworkRadio->IsEnabled());

  // With these two, Gantt and Gantt 1 to Gantt 3 are all taken, so a blank Gantt layout is
  // proposed as Gantt 4. No layout is called Network, so that name needs no number.
  project.addLayout(std::make_unique<GanttLayout>(generate_uuid(), "Gantt"));
  project.addLayout(std::make_unique<GanttLayout>(generate_uuid(), "Gantt 1"));
  CreateLayoutDlg blank(&project, nullptr, {}, nullptr);
  choose_layout_radio(blank.blankGanttRadio);
  EXPECT_EQ(blank.nameText->GetValue(), "Gantt 4");
  choose_layout_radio(blank.blankNetworkRadio);
  EXPECT_EQ(blank.nameText->GetValue(), "Network");
  EXPECT_TRUE(blank.createButton->IsEnabled());
  blank.Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(blank, "create_layout").empty());
}

// The project order is b, A, a, Same, Net, while the chooser lists capitals before small letters.
// The two orders differ, so the test can tell which one a result follows.
TEST_F(LayoutDialogsTest, ImportChooserListsByNameAndReturnsTheProjectOrder) {
  Project source;
  source.setTitle("");
  source.createStorepoint("Source", true);
  for (const char* name : {"b", "A", "a", "Same"}) {
    source.addLayout(std::make_unique<GanttLayout>(generate_uuid(), name));
  }
  source.addLayout(std::make_unique<NetworkLayout>(generate_uuid(), "Net"));
  ImportLayoutsDlg dialog(&source, "/some/folder/other.tqd", nullptr);
  EXPECT_EQ(dialog.GetId(), 10012);
  EXPECT_EQ(dialog.fileNameText->GetLabel(), "other.tqd");
  EXPECT_FALSE(dialog.importButton->IsEnabled());
  std::vector<wxString> names;
  for (int row = 0; row < dialog.layoutList->GetItemCount(); ++row) {
    // The name column holds an icon together with its text, so the value has to be unpacked before
    // the name can be compared.
    wxVariant value;
    dialog.layoutList->GetValue(value, row, 1);
    wxDataViewIconText text;
    text << value;
    names.push_back(text.GetText());
  }
  EXPECT_EQ(names, (std::vector<wxString>{"A", "Net", "Same", "a", "b"}));
  send_layout_dialog_click(dialog, ImportLayoutsDlg::selectAllId);
  EXPECT_TRUE(dialog.importButton->IsEnabled());
  const auto all = dialog.getSelectedLayouts();
  ASSERT_EQ(all.size(), 5u);
  // The first result is b, the first layout of the project, although b stands last in the list.
  EXPECT_EQ(all.front(), source.layouts()[0].get());
  send_layout_dialog_click(dialog, ImportLayoutsDlg::selectNoneId);
  EXPECT_FALSE(dialog.importButton->IsEnabled());
  // Row 4 is b and row 0 is A. The result is b, then A, as in the project.
  dialog.layoutList->SetToggleValue(true, 4, 0);
  dialog.layoutList->SetToggleValue(true, 0, 0);
  EXPECT_EQ(dialog.getSelectedLayouts(),
            (std::vector<const tvx::Layout*>{source.layouts()[0].get(), source.layouts()[1].get()}));
}

// Opens a manager on the fixture's project with Plan as the current layout, and records what it
// would otherwise sound or show to the user.
class LayoutManagerTest : public LayoutDialogsTest {
protected:
  LayoutManagerTest() {
    manager = new LayoutManager(&project, project.findLayoutByName("Plan"), nullptr);
    manager->bell = [this] { ++bells; };
    // Keeps the row, title and message of a tip in one string, as in "3 Cannot hide all layouts:
    // One layout must always be visible".
    manager->warningTip = [this](int row, const wxString& title, const wxString& message) {
      tips.push_back(wxString::Format("%d %s: %s", row, title, message));
    };
    manager->startRenameEditor = [this] { ++editorsOpened; };
  }
  // The base destructor runs after this one and yields, so the manager is gone before the project
  // is.
  ~LayoutManagerTest() override { manager->Destroy(); }

  // Writes each row as its tick and its name: "+alpha" is shown, "-Plan" is hidden.
  std::vector<std::string> rows() const {
    std::vector<std::string> shown;
    for (int row = 0; row < manager->layoutList->GetItemCount(); ++row) {
      wxVariant value;
      manager->layoutList->GetValue(value, row, 1);
      wxDataViewIconText text;
      text << value;
      shown.push_back((manager->layoutList->GetToggleValue(row, 0) ? "+" : "-") + text.GetText().utf8_string());
    }
    return shown;
  }
  // Updates the buttons by hand, so their state belongs to the new selection when the test reads
  // it.
  void selectRow(int row) {
    manager->layoutList->SelectRow(static_cast<unsigned>(row));
    manager->updateButtons();
  }
  // Changes the tick in the store and then announces it. Without the second call the list would
  // not be told of the new value.
  void tick(int row, bool ticked) {
    manager->layoutList->GetStore()->SetValueByRow(wxVariant(ticked), static_cast<unsigned>(row), 0);
    manager->layoutList->GetStore()->RowValueChanged(static_cast<unsigned>(row), 0);
  }

  LayoutManager* manager = nullptr;
  int bells = 0;
  int editorsOpened = 0;
  std::vector<wxString> tips;
};

// The order ignores case, with alpha before Gantt 2, unlike that of the import chooser. The ticks
// are those of the active set.
TEST_F(LayoutManagerTest, OpensWithTheActiveSetTickedInNameOrderAndKeepsOneShown) {
  EXPECT_EQ(rows(), (std::vector<std::string>{"+alpha", "+Gantt 2", "-Gantt 3", "-Plan", "+Zeta"}));
  // Delete waits for a selected row, even though the manager was opened with a current layout.
  EXPECT_FALSE(manager->deleteButton->IsEnabled());
  selectRow(3);
  EXPECT_TRUE(manager->deleteButton->IsEnabled());
  // Show Only Selected leaves only the selected row shown.
  send_layout_dialog_click(*manager, LayoutManager::showOnlySelectedId);
  EXPECT_EQ(rows(), (std::vector<std::string>{"-alpha", "-Gantt 2", "-Gantt 3", "+Plan", "-Zeta"}));
  // Hiding the other four rows at once is no attempt to hide everything, so no warning appears.
  EXPECT_TRUE(tips.empty());
  // Unticking the last shown layout ticks it again.
  tick(3, false);
  EXPECT_TRUE(manager->layoutList->GetToggleValue(3, 0));
  EXPECT_EQ(tips, (std::vector<wxString>{"3 Cannot hide all layouts: One layout must always be visible"}));
  send_layout_dialog_click(*manager, LayoutManager::showAllId);
  EXPECT_EQ(manager->shownLayoutUuids().size(), 5u);
}

// Follows one manager through renaming, creating and deleting, and checks after the steps that the
// project has not changed. Row numbers depend on the sorted names at that moment, so the steps
// cannot be reordered freely.
TEST_F(LayoutManagerTest, RenameCreateAndDeleteStayPending) {
  selectRow(3);
  // An empty name is refused with the bell alone; the taken name below brings a message and opens
  // the editor again.
  manager->renameSelectedLayout("");
  EXPECT_EQ(bells, 1);
  {
    std::vector<wxString> messages;
    tvx::testing::ModalAnswer answer([&](wxDialog& shown) {
      if (auto* box = dynamic_cast<wxMessageDialog*>(&shown)) {
        messages.push_back(box->GetMessage());
      }
      return wxID_OK;
    });
    manager->renameSelectedLayout("Zeta");
    EXPECT_EQ(messages, (std::vector<wxString>{"A layout with this name already exists. Please choose a unique name."}));
    EXPECT_EQ(editorsOpened, 1);
  }
  manager->renameSelectedLayout("Baseline");
  // The new name moves the row from 3 to 1, and the selection has to follow the layout and not the
  // row number.
  EXPECT_EQ(rows(), (std::vector<std::string>{"+alpha", "-Baseline", "+Gantt 2", "-Gantt 3", "+Zeta"}));
  EXPECT_EQ(manager->selectedLayout(), project.findLayoutByName("Plan"));
  EXPECT_EQ(project.findLayoutByName("Plan")->getName(), "Plan");

  // Create through the create dialog: the new layout is ticked.
  {
    tvx::testing::ModalAnswer answer([](wxDialog& shown) {
      auto* create = dynamic_cast<CreateLayoutDlg*>(&shown);
      if (create == nullptr) {
        return wxID_CANCEL;
      }
      // The pending name counts as taken: the proposal skips it.
      EXPECT_EQ(create->nameText->GetValue(), "Plan 1");
      // The create dialog has to press its own OK here, so that the layout is built before the
      // manager asks for it.
      shown.Show();
      send_layout_dialog_click(shown, wxID_OK);
      return wxID_OK;
    });
    send_layout_dialog_click(*manager, LayoutManager::createId);
  }
  EXPECT_EQ(rows(), (std::vector<std::string>{"+alpha", "-Baseline", "+Gantt 2", "-Gantt 3", "+Plan 1", "+Zeta"}));
  ASSERT_EQ(manager->state().newLayouts().size(), 1u);

  // Delete: asked first; Cancel keeps it.
  selectRow(4);
  {
    tvx::testing::ModalAnswer answer([](wxDialog&) { return wxID_CANCEL; });
    send_layout_dialog_click(*manager, LayoutManager::deleteId);
  }
  EXPECT_EQ(manager->state().newLayouts().size(), 1u);
  {
    tvx::testing::ModalAnswer answer([](wxDialog&) { return wxID_OK; });
    send_layout_dialog_click(*manager, LayoutManager::deleteId);
    // With Plan 1 gone, row 1 is still Baseline, the renamed Plan.
    selectRow(1);
    send_layout_dialog_click(*manager, LayoutManager::deleteId);
  }
  // Deleting a layout that was never in the project simply drops it. Deleting the renamed one
  // drops its pending rename too and records one deleted layout.
  EXPECT_TRUE(manager->state().newLayouts().empty());
  EXPECT_TRUE(manager->state().pendingRenames().empty());
  EXPECT_EQ(manager->state().deletedLayouts().size(), 1u);
  EXPECT_EQ(rows(), (std::vector<std::string>{"+alpha", "+Gantt 2", "-Gantt 3", "+Zeta"}));
  EXPECT_EQ(project.layouts().size(), 5u);
  manager->Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*manager, "layout_manager").empty());
}

// Imports the same file twice to show that names and uuids stay unique among the pending layouts
// as well as against the project.
TEST_F(LayoutManagerTest, ImportsFromAProjectFileTwice) {
  tvx::testing::TemporaryFolder folder;
  Project other;
  Storepoint* theirs = other.createStorepoint("Theirs", true);
  theirs->createActivity(Activity("B1", generate_uuid(), theirs));
  other.addDefaultFilters();
  other.addDefaultLayoutIfNecessary();
  other.addLayout(std::make_unique<GanttLayout>(generate_uuid(), "Zeta"));
  const std::filesystem::path path = folder / "other.tqd";
  ASSERT_TRUE(save_project_file(path, other));

  int choosers = 0;
  manager->chooseImportFile = [&](wxWindow&) -> std::optional<wxString> { return wxString::FromUTF8(path.string()); };
  // Ticks every layout in the chooser before answering OK, since the manager takes the ticked ones
  // afterwards. Another kind of dialog is cancelled.
  tvx::testing::ModalAnswer answer([&](wxDialog& shown) {
    auto* chooser = dynamic_cast<ImportLayoutsDlg*>(&shown);
    if (chooser == nullptr) {
      return wxID_CANCEL;
    }
    ++choosers;
    send_layout_dialog_click(*chooser, ImportLayoutsDlg::selectAllId);
    return wxID_OK;
  });
  send_layout_dialog_click(*manager, LayoutManager::importId);
  send_layout_dialog_click(*manager, LayoutManager::importId);
  EXPECT_EQ(choosers, 2);
  // Two layouts in the file, imported twice.
  ASSERT_EQ(manager->state().newLayouts().size(), 4u);
  std::vector<std::string> names;
  for (const auto& layout : manager->state().newLayouts()) {
    names.push_back(layout->getName());
    // Imported layouts are attached to this project's storepoint and not to the one in the file.
    EXPECT_EQ(layout->getStorepoint(), current);
  }
  // Gantt is free the first time and taken by the pending import the second time. Zeta is taken by
  // the project from the start, so it becomes Zeta 1 and then Zeta 2.
  EXPECT_EQ(names, (std::vector<std::string>{"Gantt", "Zeta 1", "Gantt 1", "Zeta 2"}));
  EXPECT_NE(manager->state().newLayouts()[0]->getUuid(), manager->state().newLayouts()[2]->getUuid());
  // The three layouts of the active set and the four imported ones, which arrive ticked.
  EXPECT_EQ(manager->shownLayoutUuids().size(), 7u);
  EXPECT_EQ(project.layouts().size(), 5u);
}

// Tries no file, a missing file and a file with unreadable content in turn. Declining to choose a
// file is no error, so only the other two leave a message.
TEST_F(LayoutManagerTest, ImportFailuresChangeNothing) {
  tvx::testing::TemporaryFolder folder;
  std::vector<wxString> messages;
  tvx::testing::ModalAnswer answer([&](wxDialog& shown) {
    if (auto* box = dynamic_cast<wxMessageDialog*>(&shown)) {
      // Keeps the caption and the first line, so details on later lines do not matter to the
      // comparison.
      messages.push_back(box->GetCaption() + ": " + box->GetMessage().BeforeFirst('\n'));
    }
    return wxID_OK;
  });
  manager->chooseImportFile = [](wxWindow&) { return std::optional<wxString>(); };
  send_layout_dialog_click(*manager, LayoutManager::importId);
  manager->chooseImportFile = [&](wxWindow&) {
    return std::optional<wxString>(wxString::FromUTF8((folder / "missing.tqd").string()));
  };
  send_layout_dialog_click(*manager, LayoutManager::importId);
  {
    // The block closes the stream, so the text is on disk before the import opens the file.
    std::ofstream junk(folder / "junk.tqd");
    junk << "not a project file";
  }
  manager->chooseImportFile = [&](wxWindow&) {
    return std::optional<wxString>(wxString::FromUTF8((folder / "junk.tqd").string()));
  };
  send_layout_dialog_click(*manager, LayoutManager::importId);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Import Error: The file could not be opened for importing");
  EXPECT_TRUE(messages[1].StartsWith("Could not open project: ")) << messages[1];
  EXPECT_TRUE(manager->state().newLayouts().empty());
  EXPECT_TRUE(manager->state().newFilters().empty());
}

} // namespace
} // namespace tvx::ui::wx
