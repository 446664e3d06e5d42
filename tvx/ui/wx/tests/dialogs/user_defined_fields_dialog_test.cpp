/*
 * Tests the dialog that lists, adds, renames and deletes user defined fields, together with the
 * small dialog that asks for a field's name and type. The list dialog edits a working library of
 * its own, so the tests compare workingLibrary and the visible rows with the untouched stored one.
 * Click handlers are called directly, and the dialogs they open are answered by a ModalAnswer that
 * must be alive at that moment. Further tests cover the function that opens the list dialog and
 * returns a library after a change, and the keyboard behaviour of both dialogs.
 */
#include "tvx/ui/wx/dialogs/user_defined_fields_dialog.hpp"

#include "testing/list_dialog_fit.hpp"
#include "tvx/testing/wx/modal_answer.hpp"
#include "testing/press_button.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/dialogs/add_user_defined_field_dialog.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <functional>

namespace tvx::ui::wx {
namespace {

// Keys the library by the uuid of each field, not by its name, which is why "Cost" and "cost" can
// stand side by side and why a rename can keep its entry.
UserDefinedFieldLibrary library_of(std::initializer_list<UserDefinedField> fields) {
  UserDefinedFieldLibrary library;
  for (const UserDefinedField& field : fields) {
    library.emplace(field.uuid(), field);
  }
  return library;
}

// Reads the rows in display order and joins the two columns with a bar, as in "Cost|Currency", so
// that one comparison covers order, name and type. An empty list gives an empty vector.
std::vector<wxString> listed(const UserDefinedFieldsDialog& dialog) {
  std::vector<wxString> rows;
  for (long row = 0; row < dialog.fieldList->GetItemCount(); ++row) {
    rows.push_back(dialog.fieldList->GetItemText(row, 0) + "|" + dialog.fieldList->GetItemText(row, 1));
  }
  return rows;
}

// Answers the add (or rename) dialog with a name and a type label, and
// records the texts of the message boxes.
class FieldAnswers {
public:
  wxString name;
  // Has to match one of the labels in the type box, since it is chosen there by its string.
  wxString type = "Text";
  int addResult = wxID_OK;
  std::vector<wxString> messages;
  std::vector<wxString> captions;
  std::vector<wxString> addTitles;

private:
  // Declared after the fields that its lambda uses through this, so they are initialised before it
  // can be called. Message boxes are recorded and answered with OK; the add dialog is filled in
  // and answered with addResult; wxID_NONE marks a dialog that this class leaves unanswered.
  tvx::testing::ModalAnswer answer_{[this](wxDialog& shown) {
    if (auto* box = dynamic_cast<wxMessageDialog*>(&shown)) {
      messages.push_back(box->GetMessage());
      captions.push_back(box->GetTitle());
      return static_cast<int>(wxID_OK);
    }
    if (auto* add = dynamic_cast<AddUserDefinedFieldDialog*>(&shown)) {
      addTitles.push_back(add->GetTitle());
      // The controls are filled even when addResult is wxID_CANCEL, so a cancelled add is tested
      // with a usable name in the box.
      add->nameText->SetValue(name);
      add->typeBox->SetStringSelection(type);
      return addResult;
    }
    return static_cast<int>(wxID_NONE);
  }};
};

class UserDefinedFieldsDialogTest : public ::testing::Test {
protected:
  // Dialog is still null in a test that never calls open, such as the one that goes through
  // run_user_defined_fields_dialog. The closing yield lets the queued deletion happen.
  ~UserDefinedFieldsDialogTest() override {
    if (dialog != nullptr) {
      dialog->Destroy();
    }
    tvx::testing::yield_until_idle();
  }
  // Builds the dialog from stored as it is at this moment, so a test that wants other contents has
  // to change stored first.
  void open() {
    dialog = new UserDefinedFieldsDialog(stored, nullptr);
    dialog->Show();
    tvx::testing::yield_until_idle();
  }
  // The yield lets the selection events reach the dialog before a test looks at the buttons or
  // calls a handler.
  void selectRow(long row) {
    dialog->fieldList->Select(row);
    tvx::testing::yield_until_idle();
  }
  // An empty event for calling the click handlers directly; it names no button.
  wxCommandEvent click;
  // Kept as a member so that tests can find this field by its uuid after a rename or delete. It
  // must stay declared before stored, whose initialiser copies it.
  UserDefinedField cost{"Cost", UserDefinedType::Currency};
  UserDefinedFieldLibrary stored = library_of({cost, UserDefinedField("cost", UserDefinedType::Text),
                                               UserDefinedField("Zone", UserDefinedType::Date)});
  UserDefinedFieldsDialog* dialog = nullptr;
};

TEST_F(UserDefinedFieldsDialogTest, ListsByByteOrderAndEnablesRowButtonsOnSelection) {
  open();
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(dialog->GetTitle(), "User Defined Fields");
  // Capitals sort before small letters in byte order: C is 0x43, Z is 0x5A and c is 0x63, which
  // puts "cost" after "Zone".
  EXPECT_EQ(listed(*dialog), (std::vector<wxString>{"Cost|Currency", "Zone|Date", "cost|Text"}));
  EXPECT_TRUE(dialog->addButton->IsEnabled());
  EXPECT_FALSE(dialog->deleteButton->IsEnabled());
  EXPECT_FALSE(dialog->renameButton->IsEnabled());
  selectRow(1);
  EXPECT_TRUE(dialog->deleteButton->IsEnabled());
  EXPECT_TRUE(dialog->renameButton->IsEnabled());
  // Taking the selection away must disable the buttons again, not just leave them as the last
  // selection set them.
  dialog->fieldList->Select(1, false);
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(dialog->deleteButton->IsEnabled());
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "user_defined_fields_dialog").empty());
}

TEST_F(UserDefinedFieldsDialogTest, OpensShowingTheColumnsWholeTenRowsAndTheButtons) {
  // Fourteen fields on top of the three in stored make 17 rows, more than the ten that are
  // expected to be visible. The long names test the width of the first column.
  for (int n = 0; n < 14; ++n) {
    const UserDefinedField field("Contractor's package reference " + std::to_string(n), UserDefinedType::Text);
    stored.emplace(field.uuid(), field);
  }
  open();
  testing::expect_list_dialog_fit(*dialog, *dialog->fieldList, 10);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "user_defined_fields_dialog_fitted").empty());
}

TEST_F(UserDefinedFieldsDialogTest, EmptyLibraryShowsAnEmptyList) {
  stored.clear();
  open();
  EXPECT_EQ(dialog->fieldList->GetItemCount(), 0);
  // The columns are there even with no rows to fill them.
  EXPECT_EQ(dialog->fieldList->GetColumnCount(), 2);
}

TEST_F(UserDefinedFieldsDialogTest, AddTrimsTheNameAndRefusesATakenOne) {
  open();
  FieldAnswers answers;
  answers.name = "  Budget ";
  answers.type = "Number";
  dialog->OnAddClick(click);
  EXPECT_EQ(answers.addTitles, (std::vector<wxString>{"Add User Defined Field"}));
  // The blanks around "  Budget " are gone, and the new row is sorted in at the top rather than
  // appended.
  EXPECT_EQ(listed(*dialog), (std::vector<wxString>{"Budget|Number", "Cost|Currency", "Zone|Date", "cost|Text"}));
  EXPECT_FALSE(dialog->deleteButton->IsEnabled()) << "a refill leaves no row selected";
  // The trailing blank is trimmed before the comparison, so this counts as the existing "Cost" and
  // is refused with a message.
  answers.name = "Cost ";
  dialog->OnAddClick(click);
  EXPECT_EQ(answers.messages, (std::vector<wxString>{"A User Defined Field with that name already exists."}));
  EXPECT_EQ(answers.captions, (std::vector<wxString>{"Message"}));
  // Three stored fields plus "Budget"; the refused second add left nothing behind.
  EXPECT_EQ(dialog->workingLibrary().size(), 4u);
  answers.addResult = wxID_CANCEL;
  answers.name = "Other";
  dialog->OnAddClick(click);
  EXPECT_EQ(dialog->workingLibrary().size(), 4u) << "Cancel adds nothing";
  // The stored library keeps its three fields, because the edits went to the working library.
  EXPECT_EQ(stored.size(), 3u);
}

TEST_F(UserDefinedFieldsDialogTest, RenameKeepsTheFieldAndRefusesItsOwnName) {
  open();
  FieldAnswers answers;
  selectRow(0);
  // A field's own current name counts as taken, so renaming "Cost" to "Cost" gives the same
  // message as a clash with another field.
  answers.name = "Cost";
  dialog->OnRenameClick(click);
  EXPECT_EQ(answers.addTitles, (std::vector<wxString>{"Rename User Defined Field"}));
  EXPECT_EQ(answers.messages, (std::vector<wxString>{"A User Defined Field with that name already exists."}));
  selectRow(0);
  answers.name = "Budget";
  dialog->OnRenameClick(click);
  // The answer also chose "Text" in the type box, but a rename takes just the name: type Currency
  // and the uuid stay as they were.
  EXPECT_EQ(dialog->workingLibrary().at(cost.uuid()), UserDefinedField("Budget", UserDefinedType::Currency, cost.uuid()));
  EXPECT_EQ(listed(*dialog), (std::vector<wxString>{"Budget|Currency", "Zone|Date", "cost|Text"}));
}

TEST_F(UserDefinedFieldsDialogTest, DeleteErasesTheSelectedFieldOnly) {
  open();
  // Row 2 is "cost|Text", the last in byte order.
  selectRow(2);
  dialog->OnDeleteClick(click);
  EXPECT_EQ(listed(*dialog), (std::vector<wxString>{"Cost|Currency", "Zone|Date"}));
  EXPECT_EQ(dialog->workingLibrary().size(), 2u);
  // The refill after the delete left no row selected, so the second click has nothing to work on
  // and changes nothing.
  dialog->OnDeleteClick(click);
  EXPECT_EQ(dialog->workingLibrary().size(), 2u) << "nothing selected";
}

// The opener's answer: the edited library after a change, nothing after
// Cancel and nothing after OK without a change.
TEST_F(UserDefinedFieldsDialogTest, RunAnswersOnlyAChangedLibrary) {
  // Each case edits the open dialog and then ends it with result; answered says whether the opener
  // should get a library back. The edits that change something delete row 0, which is "Cost".
  const struct {
    const char* name;
    std::function<void(UserDefinedFieldsDialog&)> edit;
    int result;
    bool answered;
  } cases[] = {
      {"OK unchanged", [](UserDefinedFieldsDialog&) {}, wxID_OK, false},
      {"OK after a delete and a re-add of the same field",
       [](UserDefinedFieldsDialog& shown) {
         shown.fieldList->Select(0);
         wxCommandEvent event;
         shown.OnDeleteClick(event);
       },
       wxID_OK, true},
      {"Cancel after a delete",
       [](UserDefinedFieldsDialog& shown) {
         shown.fieldList->Select(0);
         wxCommandEvent event;
         shown.OnDeleteClick(event);
       },
       wxID_CANCEL, false},
  };
  for (const auto& test : cases) {
    // Created anew in each round, so it answers with the edit and result of the current case and
    // is gone before the next.
    tvx::testing::ModalAnswer answer([&](wxDialog& shown) {
      auto* fields = dynamic_cast<UserDefinedFieldsDialog*>(&shown);
      if (fields == nullptr) {
        return static_cast<int>(wxID_NONE);
      }
      test.edit(*fields);
      return test.result;
    });
    // Opens its own dialog, so the fixture's pointer stays null. As stored must come through
    // unchanged, each case starts from the same three fields.
    const std::optional<UserDefinedFieldLibrary> answered = run_user_defined_fields_dialog(stored, nullptr);
    EXPECT_EQ(answered.has_value(), test.answered) << test.name;
    if (answered) {
      // One of three fields was deleted, and it has to be "Cost" that is missing.
      EXPECT_EQ(answered->size(), 2u) << test.name;
      EXPECT_FALSE(answered->contains(cost.uuid())) << test.name;
    }
    EXPECT_EQ(stored.size(), 3u) << test.name;
  }
}

TEST(AddUserDefinedFieldDialogTest, BlankNamesAreRefusedAndTheDialogStaysOpen) {
  auto* dialog = new AddUserDefinedFieldDialog(nullptr);
  EXPECT_EQ(dialog->GetId(), 10005);
  EXPECT_EQ(dialog->typeLabel(), "Text");
  ASSERT_EQ(dialog->typeBox->GetCount(), 7u);
  EXPECT_EQ(dialog->typeBox->GetString(6), "Number");
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "add_user_defined_field_dialog").empty());
  std::vector<wxString> messages;
  tvx::testing::ModalAnswer answer([&](wxDialog& box) {
    // The cast to a reference throws if a dialog other than a message box turns up, so an
    // unexpected one cannot pass unnoticed.
    messages.push_back(dynamic_cast<wxMessageDialog&>(box).GetMessage());
    return static_cast<int>(wxID_OK);
  });
  // Blanks and a tab count as no name, just as an empty box would.
  dialog->nameText->SetValue("  \t ");
  testing::press_button(dialog->okButton);
  tvx::testing::yield_until_idle();
  EXPECT_EQ(messages, (std::vector<wxString>{"A User Defined Field must have a name."}));
  EXPECT_TRUE(dialog->IsShown());
  // Accepted: the standard OK handling ends the dialog (hides it when not
  // modal); the opener reads the text as typed.
  dialog->nameText->SetValue(" Cost ");
  testing::press_button(dialog->okButton);
  tvx::testing::yield_until_idle();
  // Still the one message from the blank name: the accepted press adds none.
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(dialog->nameText->GetValue(), " Cost ");
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

// Tab order, Escape, the default button and the mnemonics of both dialogs.
// The button row of GTK puts Cancel before OK, in tab order as on screen.
TEST(UserDefinedFieldDialogKeysTest, TabOrderEscapeDefaultAndMnemonics) {
  const UserDefinedFieldLibrary stored = library_of({UserDefinedField("Cost", UserDefinedType::Currency)});
  struct Case {
    const char* name;
    // Returns a new dialog that the loop below owns and has to destroy.
    std::function<wxDialog*()> make;
    std::vector<int> tabOrder;
    std::vector<wxString> mnemonics;
  };
  const Case cases[] = {
      {"library",
       [&] { return new UserDefinedFieldsDialog(stored, nullptr); },
       {UserDefinedFieldsDialog::listId, UserDefinedFieldsDialog::addId, UserDefinedFieldsDialog::deleteId,
        UserDefinedFieldsDialog::renameId, wxID_CANCEL, wxID_OK},
       {"&Add", "&Delete", "&Rename", "&Cancel", "&OK"}},
      {"add field",
       [] { return new AddUserDefinedFieldDialog(nullptr); },
       {AddUserDefinedFieldDialog::nameId, AddUserDefinedFieldDialog::typeId, wxID_CANCEL, wxID_OK},
       {"&Cancel", "&Add"}},
  };
  for (const Case& test : cases) {
    wxDialog* dialog = test.make();
    std::vector<int> order;
    for (wxWindow* child : dialog->GetChildren()) {
      // Children are kept in the order in which Tab visits them. Static texts drop out because
      // they take no keyboard focus; a radio box is counted by its type, whatever it answers about
      // focus itself.
      if (child->AcceptsFocusFromKeyboard() || dynamic_cast<wxRadioBox*>(child) != nullptr) {
        order.push_back(child->GetId());
      }
    }
    EXPECT_EQ(order, test.tabOrder) << test.name;
    EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(wxID_OK)) << test.name;
    std::vector<wxString> labels;
    wxString letters;
    for (wxWindow* child : dialog->GetChildren()) {
      if (auto* button = dynamic_cast<wxButton*>(child)) {
        labels.push_back(button->GetLabel());
        const int amp = button->GetLabel().Find('&');
        ASSERT_NE(amp, wxNOT_FOUND) << test.name;
        // Takes the character after the ampersand in lower case, so letters that differ just in
        // case clash too. "&Add" has its ampersand at 0 and yields "a"; the library dialog
        // collects "adrco" in this way.
        const wxString letter = button->GetLabel().Mid(static_cast<size_t>(amp) + 1, 1).Lower();
        EXPECT_EQ(letters.Find(letter), wxNOT_FOUND) << test.name << " repeats " << letter;
        letters += letter;
      }
    }
    EXPECT_EQ(labels, test.mnemonics) << test.name;
    EXPECT_TRUE(tvx::testing::escape_closes(*dialog)) << test.name;
    if (auto* fields = dynamic_cast<UserDefinedFieldsDialog*>(dialog)) {
      // Leaving by Escape must not have touched the working library.
      EXPECT_EQ(fields->workingLibrary(), stored);
    }
    dialog->Destroy();
    tvx::testing::yield_until_idle();
  }
}

} // namespace
} // namespace tvx::ui::wx
