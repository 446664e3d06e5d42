/*
 * Checks SortDialog: searching the field list, adding fields as ascending or descending keys,
 * moving and removing keys, and how wide the lists and the dialog open. The fixture's layout
 * starts with no sort columns and the dialog keeps its own keys, so the layout stays unchanged
 * while a test works. Input is simulated by sending wxWidgets events to the controls, in the order
 * a user would cause them: search, select, then add. The sizing tests build a fresh dialog for
 * each case on the same layout, so fields added in one case remain in the next.
 */
#include "tvx/ui/wx/dialogs/sort_dialog.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/core/values/user_defined_field.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/srchctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tvx::ui::wx {
namespace {

// A test creates the dialog itself, after any change to the layout it wants the dialog to open
// with, and must do so before using the helpers.
class SortDialogTest : public ::testing::Test {
protected:
  SortDialogTest() : layout(generate_uuid(), "Layout") {
    layout.setStorepoint(project.createStorepoint("Current", true));
    // Removes any keys the layout would start with, so that the tests can count from zero.
    layout.setSortColumns({});
  }
  ~SortDialogTest() override {
    if (dialog != nullptr) {
      dialog->Destroy();
    }
    // Destroy leaves the deletion to idle time, so the queue is emptied here, before the layout
    // the dialog was given is destroyed.
    tvx::testing::yield_until_idle();
  }
  // Sent to the button's own handler, from where a command event propagates up to the dialog. The
  // id must belong to an existing child, as the result of FindWindow is not checked.
  void click(int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    wxWindow* button = dialog->FindWindow(id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
  }
  void typeSearch(const wxString& text) {
    // ChangeValue sets the text without an event, so the one sent below is the only one and the
    // filter runs once.
    dialog->search->ChangeValue(text);
    wxCommandEvent event(wxEVT_TEXT, SortDialog::searchId);
    event.SetEventObject(dialog->search);
    dialog->search->GetEventHandler()->ProcessEvent(event);
  }
  void pressEnter() {
    wxCommandEvent event(wxEVT_TEXT_ENTER, SortDialog::searchId);
    event.SetEventObject(dialog->search);
    dialog->search->GetEventHandler()->ProcessEvent(event);
  }
  Project project;
  GanttLayout layout;
  SortDialog* dialog = nullptr;
};

TEST_F(SortDialogTest, EnterAddsTheFirstMatchAsThePrimaryKey) {
  dialog = new SortDialog(&layout, nullptr);
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(dialog->GetTitle(), "Sort Schedule");
  EXPECT_EQ(dialog->sortList->GetItemCount(), 0);
  EXPECT_FALSE(dialog->removeButton->IsEnabled());
  EXPECT_FALSE(dialog->moveUp->IsEnabled());
  EXPECT_FALSE(dialog->addAscending->IsEnabled());
  EXPECT_GT(dialog->fieldList->GetItemCount(), 3);
  // Nothing selected before typing: Enter adds nothing.
  pressEnter();
  EXPECT_TRUE(dialog->keys().empty());
  const wxString first = dialog->fieldList->GetItemText(0);
  // Typing the name in capitals shows that the search ignores case.
  typeSearch(first.Upper());
  ASSERT_GT(dialog->fieldList->GetItemCount(), 0);
  EXPECT_EQ(dialog->fieldList->GetFirstSelected(), 0);
  EXPECT_TRUE(dialog->addAscending->IsEnabled());
  pressEnter();
  ASSERT_EQ(dialog->keys().size(), 1u);
  EXPECT_EQ(dialog->sortList->GetItemText(0, 0), "Primarily by");
  EXPECT_EQ(dialog->sortList->GetItemText(0, 2), "Ascending");
  // An empty search brings the full list back, so row 1 below is the second field of all and not
  // of the matches.
  typeSearch("");
  dialog->fieldList->Select(1);
  click(SortDialog::addDescendingId);
  // The newer key goes on top: the descending field is now in row 0, and the one added first has
  // moved down to row 1 as "then by".
  ASSERT_EQ(dialog->sortList->GetItemCount(), 2);
  EXPECT_EQ(dialog->sortList->GetItemText(0, 1), dialog->fieldList->GetItemText(1));
  EXPECT_EQ(dialog->sortList->GetItemText(0, 2), "Descending");
  EXPECT_EQ(dialog->sortList->GetItemText(1, 0), "then by");
  typeSearch("no field is called this");
  EXPECT_EQ(dialog->fieldList->GetItemCount(), 0);
  // With no match there is no selected field, so Enter must leave the two keys as they are.
  pressEnter();
  EXPECT_EQ(dialog->keys().size(), 2u);
  // The layout keeps its keys until the opener writes them.
  EXPECT_TRUE(layout.sortColumns().empty());
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "sort_dialog").empty());
}

// The keys show whole: every column is as wide as its texts, and the list
// as wide as its columns, with no horizontal scrolling.
TEST_F(SortDialogTest, TheKeysShowWholeInTheList) {
  dialog = new SortDialog(&layout, nullptr);
  typeSearch("Original Duration");
  ASSERT_GT(dialog->fieldList->GetItemCount(), 0);
  click(SortDialog::addDescendingId);
  typeSearch("Description");
  ASSERT_GT(dialog->fieldList->GetItemCount(), 0);
  click(SortDialog::addAscendingId);
  ASSERT_EQ(dialog->sortList->GetItemCount(), 2);
  dialog->Show();
  tvx::testing::yield_until_idle();
  int total = 0;
  for (int column = 0; column < dialog->sortList->GetColumnCount(); ++column) {
    const int width = dialog->sortList->GetColumnWidth(column);
    total += width;
    for (long row = 0; row < dialog->sortList->GetItemCount(); ++row) {
      const wxString text = dialog->sortList->GetItemText(row, column);
      // Strictly greater, because a cell also needs room for its margins beside the text.
      EXPECT_GT(width, dialog->sortList->GetTextExtent(text).x) << text;
    }
  }
  EXPECT_LE(total, dialog->sortList->GetClientSize().x);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "sort_dialog_keys").empty());
}

// The Data column opens wide enough for the longest field label (up to the
// limit that keeps the dialog on the screen), whatever keys the layout has,
// so a key added later shows whole.
TEST_F(SortDialogTest, TheDataColumnOpensAsWideAsTheLongestLabel) {
  struct Case {
    const char* name;
    std::string userField;
    std::vector<SortColumn> keys;
  };
  const SortColumn byId{ColumnDataTag{ActivityDataTag{ActivityDataTarget::Id}}, 0};
  // The order of the cases matters: the layout is shared, and a user-defined field added by one
  // case is still there for those after it.
  const Case cases[] = {
      {"no keys", "", {}},
      {"a short key, as a new layout has", "", {byId}},
      {"a user-defined name past the limit", std::string(120, 'W'), {}},
      // The long name stays from the case before.
      {"a short key and a name past the limit", "", {byId}},
  };
  // Zero means not measured yet; the first case, which has built-in fields only, sets the width
  // the others are compared with.
  int builtInWidth = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.userField.empty()) {
      layout.getStorepoint()->addUserDefinedField(UserDefinedField(c.userField, UserDefinedFieldType::Text));
    }
    layout.setSortColumns(c.keys);
    dialog = new SortDialog(&layout, nullptr);
    ASSERT_EQ(dialog->sortList->GetItemCount(), static_cast<int>(c.keys.size()));
    dialog->Show();
    tvx::testing::yield_until_idle();
    int widest = 0;
    for (long row = 0; row < dialog->fieldList->GetItemCount(); ++row) {
      // Takes the labels from the field list but measures them with the key list, because that is
      // where the Data column has to show them.
      widest = std::max(widest, dialog->sortList->GetTextExtent(dialog->fieldList->GetItemText(row)).x);
    }
    // 300 is in device-independent pixels, so it is scaled to the display like the dialog's own
    // sizes; at 200% scaling it can be 600 pixels.
    const int limit = dialog->FromDIP(300);
    // Guards the test itself: if no label were wider than the header, a column fitted to its
    // header alone would pass.
    ASSERT_GT(widest, dialog->sortList->GetTextExtent("Data").x);
    const int data = dialog->sortList->GetColumnWidth(1);
    // With a limit of 300, a widest label of 140 asks for at least 140, while one of 1500 asks for
    // just 300.
    EXPECT_GE(data, std::min(widest, limit));
    // The limit and the list's margins, and no more.
    EXPECT_LE(data, limit + dialog->FromDIP(16));
    EXPECT_GE(dialog->sortList->GetClientSize().x,
              dialog->sortList->GetColumnWidth(0) + data + dialog->sortList->GetColumnWidth(2));
    // Nor does the field list widen the dialog to a long name: it grows by
    // no more than the Data column's limit over the first case's.
    if (builtInWidth == 0) {
      builtInWidth = dialog->GetSize().x;
    }
    // If the first case opened at 700 with a limit of 300, no later case may exceed 1000.
    EXPECT_LE(dialog->GetSize().x, builtInWidth + limit);
    EXPECT_FALSE(tvx::testing::grab_window(*dialog, c.keys.empty() ? "sort_dialog_no_keys" : "sort_dialog_short_key")
                     .empty());
    // Each case needs a dialog built from the changed layout. The pointer is reset so that the
    // fixture does not destroy this one again; if an assertion ends the test early, it is still
    // set and the destructor cleans up.
    dialog->Destroy();
    dialog = nullptr;
    tvx::testing::yield_until_idle();
  }
}

// The fields to pick from show eight whole rows when the dialog opens, also
// when a long name scrolls sideways (its scroll bar covers no row), and a
// long name shows whole when scrolled to.
TEST_F(SortDialogTest, TheFieldListOpensWithRowsToPickFrom) {
  struct Case {
    const char* name;
    std::string userField;
    const char* screenshot;
  };
  const Case cases[] = {
      {"built-in fields", "", "sort_dialog_fields"},
      {"a user-defined name wider than the list", "A user-defined field " + std::string(60, 'W'),
       "sort_dialog_fields_long_name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.userField.empty()) {
      layout.getStorepoint()->addUserDefinedField(UserDefinedField(c.userField, UserDefinedFieldType::Text));
    }
    dialog = new SortDialog(&layout, nullptr);
    // More than eight fields are needed, or a list with room for eight rows would prove little.
    ASSERT_GT(dialog->fieldList->GetItemCount(), 8);
    dialog->Show();
    tvx::testing::yield_until_idle();
    // GetCountPerPage counts the rows that fit whole in the visible area, not the rows the list
    // holds.
    EXPECT_GE(dialog->fieldList->GetCountPerPage(), 8);
    // Converted to screen coordinates to be comparable with GetScreenRect; the three buttons must
    // lie wholly inside, so a tall field list may not push them out.
    const wxRect client(dialog->ClientToScreen(wxPoint(0, 0)), dialog->GetClientSize());
    for (const int id : {static_cast<int>(wxID_OK), static_cast<int>(wxID_CANCEL), SortDialog::moveDownId}) {
      EXPECT_TRUE(client.Contains(dialog->FindWindow(id)->GetScreenRect())) << id;
    }
    if (!c.userField.empty()) {
      // The two checks belong together: the column is wider than the long name, and the visible
      // area is narrower than the column, so the name is reached by scrolling instead of being
      // cut.
      EXPECT_GT(dialog->fieldList->GetColumnWidth(0),
                dialog->fieldList->GetTextExtent(wxString::FromUTF8(c.userField)).x);
      EXPECT_LT(dialog->fieldList->GetClientSize().x, dialog->fieldList->GetColumnWidth(0));
    }
    EXPECT_FALSE(tvx::testing::grab_window(*dialog, c.screenshot).empty());
    dialog->Destroy();
    dialog = nullptr;
    tvx::testing::yield_until_idle();
  }
}

// A search shows only the matching fields, picks the first, and a double
// click or Enter on a row (the list's activation) adds that row's field.
TEST_F(SortDialogTest, SearchPicksTheFirstMatchAndActivationAddsIt) {
  dialog = new SortDialog(&layout, nullptr);
  EXPECT_EQ(dialog->fieldList->GetFirstSelected(), -1);
  typeSearch("duration");
  const long matches = dialog->fieldList->GetItemCount();
  ASSERT_GT(matches, 1);
  for (long row = 0; row < matches; ++row) {
    EXPECT_NE(dialog->fieldList->GetItemText(row).Lower().Find("duration"), wxNOT_FOUND) << row;
  }
  EXPECT_EQ(dialog->fieldList->GetFirstSelected(), 0);
  dialog->fieldList->Select(1);
  // Row 0 was selected by the search, so getting 1 here shows that the list holds a single
  // selection.
  EXPECT_EQ(dialog->fieldList->GetFirstSelected(), 1);
  const wxString picked = dialog->fieldList->GetItemText(1);
  // The event carries the row in m_itemIndex, which has to be set by hand. It matches the selected
  // row here, and the key is added as ascending, the default for activation.
  wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, SortDialog::fieldListId);
  activated.SetEventObject(dialog->fieldList);
  activated.m_itemIndex = 1;
  dialog->fieldList->GetEventHandler()->ProcessEvent(activated);
  ASSERT_EQ(dialog->sortList->GetItemCount(), 1);
  EXPECT_EQ(dialog->sortList->GetItemText(0, 1), picked);
  EXPECT_EQ(dialog->sortList->GetItemText(0, 2), "Ascending");
  // A search matching nothing leaves nothing picked.
  typeSearch("no field is called this");
  EXPECT_EQ(dialog->fieldList->GetFirstSelected(), -1);
  EXPECT_FALSE(dialog->addAscending->IsEnabled());
}

TEST_F(SortDialogTest, RemoveAndMoveFollowTheSelectedRow) {
  dialog = new SortDialog(&layout, nullptr);
  // Because a new key goes on top, field 2 ends in row 0 and field 0 in row 2.
  for (int field = 0; field < 3; ++field) {
    dialog->fieldList->Select(field);
    click(SortDialog::addAscendingId);
  }
  ASSERT_EQ(dialog->sortList->GetItemCount(), 3);
  const wxString top = dialog->sortList->GetItemText(0, 1);
  dialog->sortList->Select(0);
  EXPECT_TRUE(dialog->removeButton->IsEnabled());
  EXPECT_FALSE(dialog->moveUp->IsEnabled());
  EXPECT_TRUE(dialog->moveDown->IsEnabled());
  click(SortDialog::moveDownId);
  // The selection follows the moved key, so pressing the button again would move the same one
  // further.
  EXPECT_EQ(dialog->sortList->GetFirstSelected(), 1);
  EXPECT_EQ(dialog->sortList->GetItemText(1, 1), top);
  // The wording belongs to the position and not to the key: whichever key reaches row 0 reads
  // "Primarily by".
  EXPECT_EQ(dialog->sortList->GetItemText(0, 0), "Primarily by");
  dialog->sortList->Select(2);
  click(SortDialog::removeId);
  EXPECT_EQ(dialog->sortList->GetItemCount(), 2);
  // Row 2 of three was removed, so the selection falls back to row 1, the new last row, and Remove
  // can be pressed again at once.
  EXPECT_EQ(dialog->sortList->GetFirstSelected(), 1);
  click(SortDialog::removeId);
  EXPECT_EQ(dialog->sortList->GetItemCount(), 1);
  EXPECT_FALSE(dialog->removeButton->IsEnabled());
}

} // namespace
} // namespace tvx::ui::wx
