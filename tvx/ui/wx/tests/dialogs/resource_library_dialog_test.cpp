/*
 * Drives a ResourceLibraryDialog over a small library and checks its rows, sort order, button
 * states, column widths and the edits it collects. The fixture builds the project, storepoint and
 * layout first; a test then creates the dialog on them and stores it in the shared pointer, which
 * the helpers read and the destructor cleans up. Modal windows opened by a button are answered by
 * a ModalAnswer, which has to exist before the button is pressed. Edits gather in the dialog and
 * come out through takeChanges, so the storepoint's own library can be compared afterwards.
 */
#include "tvx/ui/wx/dialogs/resource_library_dialog.hpp"

#include "tvx/testing/wx/modal_answer.hpp"
#include "testing/press_button.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dialogs/add_edit_resource_dialog.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

namespace tvx::ui::wx {
namespace {

// The helpers dereference the dialog pointer without a check, so a test must assign it before
// calling names, select or click.
class ResourceLibraryDialogTest : public ::testing::Test {
protected:
  ResourceLibraryDialogTest() : layout(generate_uuid(), "Layout") {
    BitmapManager::registerEmbeddedFiles();
    storepoint = project.createStorepoint("Current", true);
    layout.setStorepoint(storepoint);
    auto& library = storepoint->resources();
    // The resources go in as crane, Bricks, Alice, which is not the order expected on screen, so a
    // dialog that skipped sorting would fail the name checks.
    library.addResource(std::make_shared<Resource>("crane", ResourceType::NonLabor, "units", 0.0, BaseUnit::Days, 1,
                                                   currency_t{9000}, currency_t{0}));
    library.addResource(std::make_shared<Resource>("Bricks", ResourceType::Material, "ton", 2.5, BaseUnit::Days, 1,
                                                   currency_t{500}, currency_t{0}));
    library.addResource(std::make_shared<Resource>("Alice", ResourceType::Labor, "hours", 8.0, BaseUnit::Hours, 8,
                                                   currency_t{12500}, currency_t{1000}));
    ActivityCode code("Crew", generate_uuid());
    valueA = generate_uuid();
    // This value shares its name with the resource Alice on purpose: creating resources from the
    // code then has to resolve a name clash.
    code.addValue(ActivityCodeValue("Alice", valueA));
    code.addValue(ActivityCodeValue("Bob", generate_uuid()));
    storepoint->addActivityCode(code);
    const auto a1 = storepoint->createActivity(Activity("A1", storepoint))->getUuid();
    // Just one activity carries a value of the code, and it is Alice's, which fixes the number of
    // pending assignments expected after creating resources from it.
    storepoint->assignCode(a1, code.uuid(), valueA);
  }
  // wxWidgets defers the deletion of a top-level window to idle time. Yielding here lets that
  // happen while the layout and project still exist, since members are destroyed after this body.
  // A test that destroys its dialog itself must reset the pointer to null.
  ~ResourceLibraryDialogTest() override {
    if (dialog != nullptr) {
      dialog->Destroy();
    }
    tvx::testing::yield_until_idle();
  }
  // Returns column 0 from top to bottom as displayed, so comparing the result checks the sort
  // order as well as the content.
  std::vector<std::string> names() const {
    std::vector<std::string> shown;
    for (long row = 0; row < dialog->list->GetItemCount(); ++row) {
      shown.push_back(dialog->list->GetItemText(row, 0).utf8_string());
    }
    return shown;
  }
  // Selecting a row adds to a multiple selection, so the rows are all cleared first to leave
  // exactly the given ones. The yield lets pending selection events reach the dialog before a test
  // looks at its buttons.
  void select(std::initializer_list<long> rows) {
    for (long row = 0; row < dialog->list->GetItemCount(); ++row) {
      dialog->list->Select(row, false);
    }
    for (const long row : rows) {
      dialog->list->Select(row, true);
    }
    tvx::testing::yield_until_idle();
  }
  static void click(wxButton* button) { testing::press_button(button); }

  // Declared before the layout, so it is destroyed after it, and the storepoint the layout points
  // to is still there when the layout goes.
  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout layout;
  boost::uuids::uuid valueA{};
  ResourceLibraryDialog* dialog = nullptr;
};

TEST_F(ResourceLibraryDialogTest, ListsSortsAndEnablesButtons) {
  dialog = new ResourceLibraryDialog(layout, nullptr);
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(dialog->GetTitle(), "Resource Library");
  EXPECT_EQ(names(), (std::vector<std::string>{"Alice", "Bricks", "crane"}));
  // Amounts are in thousandths: 12500 is $12.50 an hour, and 8 hours a day make it $100.00.
  EXPECT_EQ(dialog->list->GetItemText(0, 4), "$12.50 ($100.00 per 8 hour day)");
  EXPECT_EQ(dialog->list->GetItemText(1, 3), "Per ton");
  EXPECT_FALSE(dialog->okButton->IsEnabled());
  EXPECT_FALSE(dialog->deleteButton->IsEnabled());
  EXPECT_FALSE(dialog->editButton->IsEnabled());
  EXPECT_TRUE(dialog->addButton->IsEnabled());
  dialog->Show();
  tvx::testing::yield_until_idle();
  // Two selected rows can be deleted together, but editing needs exactly one.
  select({0, 2});
  EXPECT_TRUE(dialog->deleteButton->IsEnabled());
  EXPECT_FALSE(dialog->editButton->IsEnabled());
  select({1});
  EXPECT_TRUE(dialog->editButton->IsEnabled());
  // Stands in for a click on the header of column 4, the rate column.
  wxListEvent column(wxEVT_LIST_COL_CLICK, ResourceLibraryDialog::listId);
  column.m_col = 4;
  column.SetEventObject(dialog->list);
  dialog->list->GetEventHandler()->ProcessEvent(column);
  // The order follows the amounts 500, 9000 and 12500. Compared as text, a rate starting with 12
  // would come before one starting with 9.
  EXPECT_EQ(names(), (std::vector<std::string>{"Bricks", "crane", "Alice"}));
  EXPECT_FALSE(dialog->editButton->IsEnabled()) << "filling the list again clears the selection";
  tvx::testing::yield_until_idle();
  tvx::testing::repaint_now(*dialog);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "resource_library").empty());
  EXPECT_GT(dialog->list->GetColumnWidth(4), dialog->list->GetColumnWidth(1));
}

TEST_F(ResourceLibraryDialogTest, ColumnsGetTheWidthsOfTheListsOwnAutoSize) {
  storepoint->resources().addResource(std::make_shared<Resource>("Wide wide wide name", ResourceType::Labor, "hours",
                                                                 8.0, BaseUnit::Hours, 8, currency_t{100},
                                                                 currency_t{0}));
  dialog = new ResourceLibraryDialog(layout, nullptr);
  const auto widths = [&] {
    std::vector<int> shown;
    for (int column = 0; column < dialog->list->GetColumnCount(); ++column) {
      shown.push_back(dialog->list->GetColumnWidth(column));
    }
    return shown;
  };
  // Resizes the real columns as a side effect, so the dialog's own widths have to be read before
  // this is called.
  const auto autosized = [&] {
    dialog->list->SetColumnWidth(0, wxLIST_AUTOSIZE);
    for (int column = 1; column < dialog->list->GetColumnCount(); ++column) {
      dialog->list->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
    }
    return widths();
  };
  // The widths are checked before the window is shown and again after. The first pass leaves the
  // list autosized, so refreshList is needed to make the dialog work out its widths anew.
  for (const bool shown : {false, true}) {
    if (shown) {
      dialog->Show();
      tvx::testing::yield_until_idle();
      dialog->refreshList();
    }
    const auto fitted = widths();
    EXPECT_EQ(fitted, autosized()) << (shown ? "shown" : "built");
  }
  EXPECT_GT(dialog->list->GetColumnWidth(0), dialog->list->GetTextExtent("Wide wide wide name").x);
}

// The dialog widens for long rate texts rather than cut "Cost Per Use" at
// the list's edge: every column ends within the list as it opens, and
// after a resource with a longer rate is added to the open dialog.
TEST_F(ResourceLibraryDialogTest, EveryColumnShowsWhole) {
  dialog = new ResourceLibraryDialog(layout, nullptr);
  dialog->Show();
  tvx::testing::yield_until_idle();
  // The sum of the widths is the right edge of the last column when the list is not scrolled; at
  // most the client width means nothing is cut.
  const auto columnsEnd = [&] {
    int end = 0;
    for (int column = 0; column < dialog->list->GetColumnCount(); ++column) {
      end += dialog->list->GetColumnWidth(column);
    }
    return end;
  };
  EXPECT_LE(columnsEnd(), dialog->list->GetClientSize().x);
  // The user's own height and the minimum size stay as they were; only the
  // width grows, and the dialog stays on the screen.
  dialog->SetSize(dialog->GetSize().x, dialog->GetSize().y + 120);
  tvx::testing::yield_until_idle();
  const int height = dialog->GetSize().y;
  const wxSize minimum = dialog->GetMinSize();
  // Goes straight to the pending edits, past the Add button, so the list has to be refreshed by
  // hand. 9500000 is $9,500.00 an hour, or $76,000.00 for 8 hours, a far longer text than those of
  // the fixture.
  dialog->edits().add(std::make_shared<Resource>("Tower crane crew", ResourceType::Labor, "hours", 8.0,
                                                 BaseUnit::Hours, 8, currency_t{9500000}, currency_t{12000}));
  dialog->refreshList();
  tvx::testing::yield_until_idle();
  EXPECT_LE(columnsEnd(), dialog->list->GetClientSize().x) << "after the add";
  EXPECT_EQ(dialog->GetSize().y, height);
  EXPECT_EQ(dialog->GetMinSize(), minimum);
  EXPECT_TRUE(wxDisplay(dialog).GetClientArea().Contains(dialog->GetRect()));
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "resource_library_whole_columns").empty());
}

TEST_F(ResourceLibraryDialogTest, AnEmptyLibraryShowsItsHeadersWhole) {
  Project empty;
  Storepoint* bare = empty.createStorepoint("Current", true);
  GanttLayout bareLayout(generate_uuid(), "Layout");
  bareLayout.setStorepoint(bare);
  dialog = new ResourceLibraryDialog(bareLayout, nullptr);
  dialog->Show();
  tvx::testing::yield_until_idle();
  ASSERT_EQ(dialog->list->GetItemCount(), 0);
  for (int column = 0; column < dialog->list->GetColumnCount(); ++column) {
    wxListItem header;
    // GetColumn fills in the fields named by the mask, so the header text has to be asked for.
    header.SetMask(wxLIST_MASK_TEXT);
    dialog->list->GetColumn(column, header);
    EXPECT_GT(dialog->list->GetColumnWidth(column), dialog->list->GetTextExtent(header.GetText()).x) << header.GetText();
  }
  tvx::testing::repaint_now(*dialog);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "resource_library_empty").empty());
  // The layout and project of this test are locals that end before the fixture's destructor runs.
  // The dialog is therefore destroyed and flushed here, and the null pointer keeps the destructor
  // from destroying it twice.
  dialog->Destroy();
  dialog = nullptr;
  tvx::testing::yield_until_idle();
}

TEST_F(ResourceLibraryDialogTest, AddEditDeleteThroughTheEditor) {
  dialog = new ResourceLibraryDialog(layout, nullptr);
  std::vector<wxString> titles;
  wxString typed = "Zed";
  // Captures the name by reference, so assigning it between clicks changes what the next editor
  // receives. A window of another kind is cancelled, and its title is still recorded.
  tvx::testing::ModalAnswer answer([&](wxDialog& shown) {
    titles.push_back(shown.GetTitle());
    auto* editor = dynamic_cast<AddEditResourceDialog*>(&shown);
    if (editor == nullptr) {
      return static_cast<int>(wxID_CANCEL);
    }
    // SetValue sends a text event, unlike ChangeValue, so the editor can update its OK button
    // before the next line reads it.
    editor->nameText->SetValue(typed);
    return editor->okButton->IsEnabled() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
  });
  click(dialog->addButton);
  // Zed comes before crane because the sort is case-sensitive: capitals precede lower-case
  // letters.
  EXPECT_EQ(names(), (std::vector<std::string>{"Alice", "Bricks", "Zed", "crane"}));
  EXPECT_TRUE(dialog->okButton->IsEnabled());
  // A taken name cannot be confirmed.
  typed = "Alice";
  click(dialog->addButton);
  EXPECT_EQ(names().size(), 4u);
  // Rename Alice; the old name stays taken for a new resource.
  select({0});
  typed = "Alicia";
  click(dialog->editButton);
  EXPECT_EQ(names(), (std::vector<std::string>{"Alicia", "Bricks", "Zed", "crane"}));
  typed = "Alice";
  click(dialog->addButton);
  EXPECT_EQ(names().size(), 4u) << "Alice is still the library's until OK";
  // Four editors opened, including the two that were cancelled over a taken name.
  EXPECT_EQ(titles, (std::vector<wxString>{"Add Resource", "Add Resource", "Edit Resource", "Add Resource"}));
  // Delete the added Zed and the edited Alicia: the rows left keep their places.
  select({0, 2});
  click(dialog->deleteButton);
  EXPECT_EQ(names(), (std::vector<std::string>{"Bricks", "crane"}));
  EXPECT_FALSE(dialog->deleteButton->IsEnabled());
  // Zed was added and deleted in the same session, so it leaves no trace. Alicia was an edit of a
  // stored resource, so its deletion is reported as the library's original, still named Alice, and
  // not as a modification.
  const auto changes = dialog->takeChanges();
  EXPECT_TRUE(changes.newResources.empty());
  EXPECT_TRUE(changes.modifiedResources.empty());
  ASSERT_EQ(changes.deletedResources.size(), 1u);
  EXPECT_EQ((*changes.deletedResources.begin())->name(), "Alice");
  EXPECT_EQ(storepoint->resources().resources().size(), 3u) << "the model is untouched";
}

TEST_F(ResourceLibraryDialogTest, CreateFromCodeThroughTheChoice) {
  dialog = new ResourceLibraryDialog(layout, nullptr);
  wxString message;
  tvx::testing::ModalAnswer answer([&](wxDialog& shown) {
    auto* choice = dynamic_cast<wxSingleChoiceDialog*>(&shown);
    if (choice == nullptr) {
      return static_cast<int>(wxID_CANCEL);
    }
    message = shown.GetTitle();
    // The fixture has one activity code, Crew, so index 0 picks it.
    choice->SetSelection(0);
    return static_cast<int>(wxID_OK);
  });
  click(dialog->createFromCodeButton);
  EXPECT_EQ(message, "Select Activity Code");
  // Alice is taken by a resource, so the code's value becomes "Alice 1"; Bob is free and keeps its
  // name.
  EXPECT_EQ(names(), (std::vector<std::string>{"Alice", "Alice 1", "Bob", "Bricks", "crane"}));
  EXPECT_TRUE(dialog->okButton->IsEnabled());
  // The activity A1 holds the value Alice, and no activity holds Bob, hence one assignment.
  EXPECT_EQ(dialog->edits().pendingAssignments().size(), 1u);
}

} // namespace
} // namespace tvx::ui::wx
