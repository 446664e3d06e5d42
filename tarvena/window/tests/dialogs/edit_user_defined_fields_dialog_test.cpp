/*
 * Checks the user defined fields pane of a project view against the model behind it: its rows,
 * what they show for a selection, and which commands an edit, a clear, an added field or a library
 * change submits. The fixture opens a real view, puts a set of fields into the storepoint and
 * drives the pane through its grid and click handlers. An edit goes from the grid to a deferred
 * command, into the model and back to the row, so the helpers yield until idle before results are
 * read. Command counts are compared before and after a step.
 */
#include "tvx/app/dialogs/edit_user_defined_fields_dialog.hpp"
#include "tvx/app/view/project_view_context.hpp"

#include "../project_view_windows.hpp"
#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/static_names.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/ui/wx/dialogs/add_user_defined_field_dialog.hpp"
#include "tvx/ui/wx/dialogs/user_defined_fields_dialog.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/propgrid.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>

namespace {

using tvx::Activity;
using tvx::UserDefinedField;
using tvx::UserDefinedType;
using tvx::UserDefinedValue;
using tvx::app::EditUserDefinedFieldsDialog;

// Answers the modal dialogs the pane opens, before the environment's hook
// for unexpected ones.
class Answers final : public wxModalDialogHook {
public:
  // wxModalDialogHook asks the hook registered last first, so an object made inside a test comes
  // before hooks registered earlier. The destructor unregisters, which ties the answers to the
  // scope of that test.
  explicit Answers(std::function<int(wxDialog&)> answer) : answer_(std::move(answer)) { Register(); }
  ~Answers() override { Unregister(); }
  std::vector<wxString> messages;

protected:
  // A result other than wxID_NONE becomes the result of ShowModal, and the dialog is not shown.
  // Message boxes are recorded as "text|title" and answered with OK without reaching answer_;
  // other dialogs go to answer_, which can fill in their controls first.
  int Enter(wxDialog* dialog) override {
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
      messages.push_back(box->GetMessage() + "|" + box->GetTitle());
      return wxID_OK;
    }
    return answer_(*dialog);
  }
  void Exit(wxDialog*) override {}

private:
  std::function<int(wxDialog&)> answer_;
};

// Five activities and a library of every type, with a name holding a ".".
class EditUserDefinedFieldsTest : public ::testing::Test {
protected:
  // The fields go straight into the storepoint without a command, so rebuildUserDefinedFields is
  // called to make the rows match. The pane is toggled only when hidden, because toggling a shown
  // pane would hide it.
  void SetUp() override {
    windows = std::make_unique<tvx::testing::ProjectWindows>();
    view = windows->open(tvx::testing::make_project_view_project(5));
    ASSERT_NE(view, nullptr);
    storepoint = view->activeLayout()->getStorepoint();
    for (const UserDefinedField& field : fields) {
      storepoint->addUserDefinedField(field);
    }
    pane = view->userDefinedFieldsPanel();
    ASSERT_NE(pane, nullptr);
    if (!view->paneShown(tvx::app::user_defined_fields_pane)) {
      view->togglePane(tvx::app::user_defined_fields_pane);
    }
    view->context().rebuildUserDefinedFields();
    tvx::testing::yield_until_idle();
  }
  // A modified document asks whether to save when it closes, so the flag is cleared before the
  // windows go.
  void TearDown() override {
    for (wxDocument* document : windows->manager()->GetDocumentsVector()) {
      document->Modify(false);
    }
    windows.reset();
  }
  Activity* activity(const char* id) { return storepoint->getActivityById(id); }
  // Replaces the selection and then syncs the panes. Values that a test writes straight onto
  // activities show in the rows after this call, so such writes come before it.
  void select(std::initializer_list<const char*> ids) {
    tvx::ActivitySelection& selection = view->activeLayoutViewWindow()->selection();
    selection.clear();
    for (const char* id : ids) {
      selection.add(activity(id));
    }
    view->syncPanesToSelection();
  }
  // Rows are named by the field's UUID, not by its name: wxPropertyGrid reads a "." in a property
  // name as parent and child, so "Cost.Code" would be looked up as "Code" under "Cost". The result
  // is null once the field has no row.
  wxPGProperty* row(const UserDefinedField& field) {
    return pane->grid->GetPropertyByName(wxString::FromUTF8(tvx::cached_uuid_to_string(field.uuid())));
  }
  wxCommandProcessor& processor() { return *view->GetDocument()->GetCommandProcessor(); }
  std::size_t commandCount() { return processor().GetCommands().GetCount(); }
  wxString lastCommandName() {
    const wxCommand* command = processor().GetCurrentCommand();
    return command != nullptr ? command->GetName() : wxString();
  }
  // Enters the value into the row as the user does, then lets the
  // deferred submission run.
  bool enter(const UserDefinedField& field, const wxVariant& value) {
    // ChangePropertyValue, unlike SetPropertyValue, validates the value and sends the change
    // events, so the pane's veto and its submission both run. False means that the value was
    // refused.
    const bool taken = pane->grid->ChangePropertyValue(row(field), value);
    tvx::testing::yield_until_idle();
    return taken;
  }

  // Empties the row as the user does: an empty text, no date, the
  // number's text editor emptied, or (a check box has no empty state) the
  // unspecified value.
  bool empty(const UserDefinedField& field) {
    switch (field.type()) {
    case UserDefinedType::Text:
      return enter(field, wxVariant(wxString()));
    case UserDefinedType::Date:
      return enter(field, wxVariant(wxInvalidDateTime));
    case UserDefinedType::Boolean:
      return enter(field, wxVariant());
    default:
      break;
    }
    // Selecting with focus makes the grid create the row's editor, and GetEditorControl returns
    // the editor of the selected property. Clearing its text and committing follows the path of a
    // typed change; a row without a text control gives false, which fails the caller's check.
    pane->grid->SelectProperty(row(field), true);
    auto* editor = dynamic_cast<wxTextCtrl*>(pane->grid->GetEditorControl());
    if (editor == nullptr) {
      return false;
    }
    editor->SetValue(wxString());
    const bool taken = pane->grid->CommitChangesFromEditor();
    tvx::testing::yield_until_idle();
    return taken;
  }

  UserDefinedField zone{"Zone", UserDefinedType::Text};
  UserDefinedField due{"Due", UserDefinedType::Date};
  UserDefinedField span{"Span", UserDefinedType::Duration};
  UserDefinedField share{"Share", UserDefinedType::Percent};
  UserDefinedField cost{"Cost", UserDefinedType::Currency};
  UserDefinedField done{"Done", UserDefinedType::Boolean};
  UserDefinedField weight{"Weight", UserDefinedType::Number};
  UserDefinedField code{"Cost.Code", UserDefinedType::Text};
  // Copied from the fields above, so it must be declared after them: members are initialised in
  // declaration order. The copies keep their UUIDs, which lets tests find rows and values through
  // zone, due and the others.
  std::vector<UserDefinedField> fields{zone, due, span, share, cost, done, weight, code};
  std::unique_ptr<tvx::testing::ProjectWindows> windows;
  tvx::app::ProjectView* view = nullptr;
  tvx::Storepoint* storepoint = nullptr;
  EditUserDefinedFieldsDialog* pane = nullptr;
};

TEST_F(EditUserDefinedFieldsTest, RowsInNameOrderAndTheSelectionsSharedValues) {
  EXPECT_EQ(pane->GetId(), 10008);
  std::vector<wxString> labels;
  for (wxPropertyGridIterator it = pane->grid->GetIterator(); !it.AtEnd(); ++it) {
    labels.push_back((*it)->GetLabel());
  }
  // The fields were added as Zone, Due, Span and so on, so this order has to come from sorting by
  // name; "Cost" comes before the longer "Cost.Code".
  EXPECT_EQ(labels, (std::vector<wxString>{"Cost", "Cost.Code", "Done", "Due", "Share", "Span", "Weight", "Zone"}));
  select({});
  EXPECT_EQ(pane->header->GetLabelText(), "");
  EXPECT_FALSE(pane->grid->IsEnabled());
  for (const char* id : {"A1000", "A1010", "A1020"}) {
    activity(id)->setUserDefinedValue(zone.uuid(), std::string("North"));
    activity(id)->setUserDefinedValue(code.uuid(), std::string("X.1"));
  }
  // Set on one activity out of the three, so the joint selection has no shared value and the row
  // is unspecified, while zone and code agree on all three.
  activity("A1000")->setUserDefinedValue(share.uuid(), tvx::percent_t{0.125});
  activity("A1010")->setUserDefinedValue(span.uuid(), tvx::BaseSpan{5, tvx::BaseUnit::Weeks});
  select({"A1000", "A1010", "A1020"});
  EXPECT_EQ(pane->header->GetLabelText(), "3 activities");
  EXPECT_TRUE(pane->grid->IsEnabled());
  EXPECT_EQ(row(zone)->GetValue().GetString(), "North");
  EXPECT_EQ(row(code)->GetValue().GetString(), "X.1") << "a name with a dot still has its row";
  EXPECT_TRUE(row(share)->IsValueUnspecified()) << "one holds it, two do not";
  select({"A1010"});
  EXPECT_EQ(pane->header->GetLabelText(), "A1010");
  EXPECT_EQ(row(span)->GetValue().GetLong(), 5) << "the count, in whatever unit";
  EXPECT_TRUE(row(share)->IsValueUnspecified());
  EXPECT_FALSE(tvx::testing::grab_window(*pane, "user_defined_fields_pane").empty());
}

// A project opened into the view shows its fields without any library
// command; the pane's controls come in tab order.
TEST(EditUserDefinedFieldsOpenTest, AnOpenedProjectsFieldsHaveRows) {
  auto windows = std::make_unique<tvx::testing::ProjectWindows>();
  std::unique_ptr<tvx::Project> project = tvx::testing::make_project_view_project(2);
  const UserDefinedField zone("Zone", UserDefinedType::Text);
  // Added before the project is opened, so no command and no rebuild call announces the field; the
  // row must come from the pane reading the project.
  project->currentStorepoint()->addUserDefinedField(zone);
  tvx::app::ProjectView* view = windows->open(std::move(project));
  ASSERT_NE(view, nullptr);
  // The pane makes its rows when it first shows.
  view->togglePane(tvx::app::user_defined_fields_pane);
  tvx::testing::yield_until_idle();
  EditUserDefinedFieldsDialog* pane = view->userDefinedFieldsPanel();
  ASSERT_NE(pane->grid, nullptr);
  EXPECT_NE(pane->grid->GetPropertyByName(wxString::FromUTF8(tvx::cached_uuid_to_string(zone.uuid()))), nullptr);
  std::vector<wxWindow*> order;
  for (wxWindow* child : pane->GetChildren()) {
    if (child->AcceptsFocusFromKeyboard()) {
      order.push_back(child);
    }
  }
  EXPECT_EQ(order, (std::vector<wxWindow*>{pane->grid, pane->clearFieldButton, pane->addButton, pane->libraryButton}));
  for (wxDocument* document : windows->manager()->GetDocumentsVector()) {
    document->Modify(false);
  }
}

// Each entry is one command over all selected activities; an empty entry
// clears the field with the clearing command.
TEST_F(EditUserDefinedFieldsTest, EditsPerTypeAreOneCommandEach) {
  // Entered and stored values differ by type: 12.5 percent is stored as the fraction 0.125, 1.25
  // in currency as 1250 thousandths, a bare 5 as five days. The date is given day first, so 4,
  // Mar, 2024 is stored as at(2024, 3, 4).
  const struct {
    const UserDefinedField* field;
    wxVariant entered;
    UserDefinedValue stored;
  } cases[] = {
      {&zone, wxVariant(wxString("North")), UserDefinedValue(std::string("North"))},
      {&due, wxVariant(wxDateTime(4, wxDateTime::Mar, 2024)), UserDefinedValue(tvx::testing::at(2024, 3, 4))},
      {&span, wxVariant(5L), UserDefinedValue(tvx::BaseSpan{5, tvx::BaseUnit::Days})},
      {&share, wxVariant(12.5), UserDefinedValue(tvx::percent_t{0.125})},
      {&cost, wxVariant(1.25), UserDefinedValue(tvx::currency_t{1250})},
      {&done, wxVariant(true), UserDefinedValue(true)},
      {&weight, wxVariant(-2.5), UserDefinedValue(-2.5)},
      {&code, wxVariant(wxString("X.1")), UserDefinedValue(std::string("X.1"))},
  };
  select({"A1000", "A1020", "A1040"});
  for (const auto& test : cases) {
    const wxString name = wxString::FromUTF8(test.field->name());
    const std::size_t before = commandCount();
    EXPECT_TRUE(enter(*test.field, test.entered)) << name;
    EXPECT_EQ(commandCount(), before + 1) << name;
    EXPECT_EQ(lastCommandName(), "Activity User Defined Field Change") << name;
    for (const char* id : {"A1000", "A1020", "A1040"}) {
      EXPECT_EQ(activity(id)->getUserDefinedValue(test.field->uuid()), test.stored) << name << " " << id;
    }
    EXPECT_EQ(activity("A1010")->getUserDefinedValue(test.field->uuid()), std::nullopt) << name;
    EXPECT_FALSE(row(*test.field)->IsValueUnspecified()) << name;
    EXPECT_FALSE(row(*test.field)->HasFlag(wxPG_PROP_MODIFIED)) << name << " shown again from the model";

    EXPECT_TRUE(empty(*test.field)) << name;
    EXPECT_EQ(commandCount(), before + 2) << name;
    EXPECT_EQ(lastCommandName(), "Activity User Defined Field Clear") << name;
    EXPECT_EQ(activity("A1000")->getUserDefinedValue(test.field->uuid()), std::nullopt) << name;
    processor().Undo();
    EXPECT_EQ(activity("A1040")->getUserDefinedValue(test.field->uuid()), test.stored) << name << " undone";
    // The redo is needed for the counts: a command submitted after an undo drops the undone one
    // from the list. With two commands listed and the second undone, the next entry would leave
    // the count at 2 instead of 3.
    processor().Redo();
  }
}

TEST_F(EditUserDefinedFieldsTest, AnEntryTheFieldCannotHoldIsVetoed) {
  select({"A1000"});
  const std::size_t before = commandCount();
  // Both values have the right kind for their rows, a whole number and a date, but are out of
  // range: 2^40 (about 1.1 trillion) and the year 1200. The veto makes enter return false, and no
  // command follows.
  EXPECT_FALSE(enter(span, wxVariant(wxLongLong(std::int64_t{1} << 40))));
  EXPECT_FALSE(enter(due, wxVariant(wxDateTime(1, wxDateTime::Jan, 1200))));
  EXPECT_EQ(commandCount(), before);
  EXPECT_EQ(activity("A1000")->getUserDefinedValue(span.uuid()), std::nullopt);
  select({});
  EXPECT_TRUE(enter(zone, wxVariant(wxString("North")))) << "nothing selected: the row takes it, nothing submitted";
  EXPECT_EQ(commandCount(), before);
}

TEST_F(EditUserDefinedFieldsTest, ClearFieldClearsTheSelectedRowOnTheSelection) {
  for (const char* id : {"A1000", "A1010"}) {
    activity(id)->setUserDefinedValue(weight.uuid(), 3.0);
  }
  select({"A1000", "A1010"});
  const std::size_t before = commandCount();
  wxCommandEvent click;
  pane->OnClearFieldClick(click);
  EXPECT_EQ(commandCount(), before) << "no row selected";
  pane->grid->SelectProperty(row(weight));
  pane->OnClearFieldClick(click);
  tvx::testing::yield_until_idle();
  EXPECT_EQ(commandCount(), before + 1);
  EXPECT_EQ(lastCommandName(), "Activity User Defined Field Clear");
  EXPECT_EQ(activity("A1010")->getUserDefinedValue(weight.uuid()), std::nullopt);
  EXPECT_TRUE(row(weight)->IsValueUnspecified());
}

TEST_F(EditUserDefinedFieldsTest, AddTrimsTheNameAndRefusesEmptyAndTakenNames) {
  wxString name;
  Answers answers([&](wxDialog& shown) {
    auto* add = dynamic_cast<tvx::ui::wx::AddUserDefinedFieldDialog*>(&shown);
    if (add == nullptr) {
      // wxID_NONE declines: wx goes on to the next hook, so a dialog of another kind is not
      // swallowed here.
      return static_cast<int>(wxID_NONE);
    }
    add->nameText->SetValue(name);
    add->typeBox->SetStringSelection("Number");
    return static_cast<int>(wxID_OK);
  });
  wxCommandEvent click;
  const std::size_t before = commandCount();
  const std::size_t fieldCount = storepoint->userDefinedFields().size();
  // "Cost" is taken as it stands, " Zone " only after trimming, and three blanks become empty
  // after trimming, which gives the messages below in that order. The hook reads name by
  // reference, so each assignment is what the next dialog gets as its text.
  for (const char* refused : {"Cost", " Zone ", "   "}) {
    name = refused;
    pane->OnAddClick(click);
  }
  EXPECT_EQ(answers.messages, (std::vector<wxString>{"A User Defined Field with that name already exists.|Message",
                                                      "A User Defined Field with that name already exists.|Message",
                                                      "Name can not be empty|Message"}));
  EXPECT_EQ(commandCount(), before);
  name = "  Budget ";
  pane->OnAddClick(click);
  tvx::testing::yield_until_idle();
  EXPECT_EQ(commandCount(), before + 1);
  EXPECT_EQ(lastCommandName(), "Add User Defined Field");
  ASSERT_EQ(storepoint->userDefinedFields().size(), fieldCount + 1);
  EXPECT_NE(pane->grid->GetPropertyByLabel("Budget"), nullptr) << "the command rebuilt the rows";
  processor().Undo();
  EXPECT_EQ(pane->grid->GetPropertyByLabel("Budget"), nullptr);
}

TEST_F(EditUserDefinedFieldsTest, LibraryOkUnchangedSubmitsNothing) {
  activity("A1000")->setUserDefinedValue(zone.uuid(), std::string("North"));
  // Both edit and result are captured by reference and changed between clicks. edit must hold a
  // function before the first click, as calling an empty std::function throws.
  std::function<void(tvx::ui::wx::UserDefinedFieldsDialog&)> edit;
  int result = wxID_OK;
  Answers answers([&](wxDialog& shown) {
    auto* library = dynamic_cast<tvx::ui::wx::UserDefinedFieldsDialog*>(&shown);
    if (library == nullptr) {
      return static_cast<int>(wxID_NONE);
    }
    edit(*library);
    return result;
  });
  wxCommandEvent click;
  const std::size_t before = commandCount();
  edit = [](tvx::ui::wx::UserDefinedFieldsDialog&) {};
  pane->OnLibraryClick(click);
  EXPECT_EQ(commandCount(), before) << "OK without a change";
  // Deleting "Zone" (the last row), then Cancel: nothing.
  edit = [](tvx::ui::wx::UserDefinedFieldsDialog& library) {
    library.fieldList->Select(library.fieldList->GetItemCount() - 1);
    wxCommandEvent event;
    library.OnDeleteClick(event);
  };
  // The same deletion is made twice, first with Cancel and then with OK, so the answer alone
  // decides whether a command is submitted.
  result = wxID_CANCEL;
  pane->OnLibraryClick(click);
  EXPECT_EQ(commandCount(), before);
  result = wxID_OK;
  pane->OnLibraryClick(click);
  tvx::testing::yield_until_idle();
  EXPECT_EQ(commandCount(), before + 1);
  EXPECT_EQ(lastCommandName(), "User Defined Library Change");
  EXPECT_FALSE(storepoint->containsUserDefinedField(zone.uuid()));
  EXPECT_EQ(row(zone), nullptr);
  processor().Undo();
  EXPECT_TRUE(storepoint->containsUserDefinedField(zone.uuid()));
  // Undo has to bring back the activity's value as well as the field itself; "North" was set
  // before the dialog opened for this check.
  EXPECT_EQ(activity("A1000")->getUserDefinedValue(zone.uuid()), UserDefinedValue(std::string("North")));
  EXPECT_NE(row(zone), nullptr);
}

} // namespace
