/*
 * Exercises the dialog that collects the SDEF export settings: header texts with length hints,
 * switches, and a table that maps SDEF fields to activity codes. The fixture provides a project
 * with two codes whose values are picked to cause or avoid the table's warnings. Tests select a
 * field and a code, press Add, and read the rows back. The dialog works on its own copy of the
 * mapping, and the project's settings change only on an accepted OK, so several checks look at the
 * project as well as at the controls.
 */
#include "tvx/testing/wx/modal_answer.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_code/activity_code_value.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/dialogs/export_sdef_dialog.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>
#include <vector>

namespace tvx::ui::wx {
namespace {

using tvx::testing::ModalAnswer;

class ExportSdefDialogTest : public ::testing::Test {
protected:
  ExportSdefDialogTest() : layout_(tvx::testing::uuid_ending(90), "Gantt") {
    // The title is five characters longer than the 48 the project name field takes, so the default
    // name must arrive cut.
    project_.setTitle(std::string(53, 'T'));
    storepoint_ = project_.createStorepoint("Current", false);
    // For a numeric field three characters wide, "5" fits, "1200" is too long and "x" is not a
    // number, so this one code can cause both warnings. In Category, "BC" is the value that is too
    // long for a one-character field.
    addCode("Crew", 20, {"5", "1200", "x"});
    addCode("Category", 30, {"A", "BC"});
    layout_.setStorepoint(storepoint_);
  }

  // The code takes the given uuid ending and its values the ones after it: Crew is 20 with values
  // 21 to 23, Category 30 with 31 and 32. A new code needs a start that keeps these runs apart.
  void addCode(const char* name, unsigned char uuid, std::initializer_list<const char*> values) {
    ActivityCode code(name, tvx::testing::uuid_ending(uuid));
    unsigned char next = static_cast<unsigned char>(uuid + 1);
    for (const char* value : values) {
      code.addValue(ActivityCodeValue(value, tvx::testing::uuid_ending(next++)));
    }
    ASSERT_TRUE(storepoint_->addActivityCode(std::move(code)));
  }

  // Creation has two steps: the constructor takes the project and the layout, and Create() makes
  // the window. The caller has to destroy the dialog.
  ExportSdefDialog* open() {
    auto* dialog = new ExportSdefDialog(&project_, &layout_);
    dialog->Create(nullptr);
    return dialog;
  }

  // Selecting from code sends no event, so one is sent by hand. It starts at the choice's parent
  // and travels up from there.
  static void choose(wxChoice* choice, const wxString& text) {
    choice->SetStringSelection(text);
    wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
    chosen.SetInt(choice->GetSelection());
    choice->GetParent()->ProcessWindowEvent(chosen);
  }

  // The first argument may be any window that contains the button, since the id is looked up below
  // it. map() passes the button's direct parent, the OK test the dialog itself.
  static void click(wxWindow* dialog, int id) {
    wxCommandEvent pressed(wxEVT_BUTTON, id);
    pressed.SetEventObject(dialog->FindWindow(id));
    dialog->ProcessWindowEvent(pressed);
  }

  // Add has to be enabled once both a field and a code are chosen. Adding takes the field out of
  // the choice, so the same field cannot be mapped twice in a row.
  static void map(ExportSdefDialog* dialog, const wxString& field, const wxString& code) {
    choose(dialog->sdefFieldChoice, field);
    choose(dialog->activityCodeChoice, code);
    EXPECT_TRUE(dialog->addButton->IsEnabled());
    click(dialog->addButton->GetParent(), ExportSdefDialog::addId);
  }

  Project project_;
  Storepoint* storepoint_ = nullptr;
  // Declared after the project, so it is destroyed first, while the storepoint it points to still
  // exists.
  GanttLayout layout_;
};

TEST_F(ExportSdefDialogTest, DefaultsHintsAndControls) {
  ExportSdefDialog* dialog = open();
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(dialog->GetTitle(), "Export SDEF");
  EXPECT_EQ(dialog->headerTexts[0]->GetId(), 10002);
  EXPECT_EQ(dialog->headerTexts[0]->GetValue(), wxString(48, 'T'));
  EXPECT_EQ(dialog->hintLabels[0]->GetLabel(), "0 left");
  EXPECT_EQ(dialog->hintLabels[1]->GetLabel(), "required");
  EXPECT_EQ(dialog->hintLabels[2]->GetLabel(), "required");
  EXPECT_EQ(dialog->hintLabels[3]->GetLabel(), "required");
  // The hint for a required text stands out by a colour other than the dialog's normal one.
  EXPECT_NE(dialog->hintLabels[1]->GetForegroundColour(), dialog->GetForegroundColour());
  EXPECT_EQ(dialog->mappingList->GetColumnCount(), 4);
  wxListItem header;
  header.SetMask(wxLIST_MASK_TEXT);
  dialog->mappingList->GetColumn(3, header);
  EXPECT_EQ(header.GetText(), "Warnings");
  EXPECT_EQ(dialog->sdefFieldChoice->GetCount(), 8u);
  EXPECT_EQ(dialog->activityCodeChoice->GetCount(), 2u);
  EXPECT_FALSE(dialog->addButton->IsEnabled());
  EXPECT_FALSE(dialog->removeButton->IsEnabled());
  // The ids of the switches run on from 10011 in array order, so inserting a switch shifts the ids
  // after it.
  for (std::size_t i = 0; i < dialog->switchChecks.size(); ++i) {
    EXPECT_EQ(dialog->switchChecks[i]->GetId(), 10011 + static_cast<int>(i));
    EXPECT_TRUE(dialog->switchChecks[i]->GetValue());
  }
  EXPECT_EQ(dialog->switchChecks[3]->GetLabel(), "Allow negative relationship lag");

  // Typing the identifier: hidden after 1 and 2 characters, then what is left.
  wxTextCtrl* identifier = dialog->headerTexts[1];
  // A null hint means the label is hidden. The identifier holds four characters, so "ABC" leaves 4
  // - 3 = 1 and "ABCD" leaves 0.
  const std::pair<const char*, const char*> typed[] = {{"A", nullptr}, {"AB", nullptr}, {"ABC", "1 left"},
                                                       {"ABCD", "0 left"}};
  for (const auto& [text, hint] : typed) {
    identifier->SetValue(text);
    EXPECT_EQ(dialog->hintLabels[1]->IsShown(), hint != nullptr) << text;
    if (hint != nullptr) {
      EXPECT_EQ(dialog->hintLabels[1]->GetLabel(), hint);
    }
  }
  dialog->Show();
  tvx::testing::yield_until_idle();
  identifier->SetFocus();
  identifier->SetInsertionPointEnd();
  // Text written at the end of a full field is dropped; the four characters stay.
  identifier->WriteText("E");
  EXPECT_EQ(identifier->GetValue(), "ABCD");
  map(dialog, "Workers Per Day", "Crew");
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "export_sdef_dialog").empty());
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

TEST_F(ExportSdefDialogTest, MappingRowsWarningsAddAndRemove) {
  ExportSdefDialog* dialog = open();
  map(dialog, "Workers Per Day", "Crew");
  map(dialog, "Category of Work Code", "Category");
  map(dialog, "Bid Item Code", "Crew");
  // Rows follow the order of the fields, not the order of adding: Bid Item Code was added last but
  // stands second.
  ASSERT_EQ(dialog->mappingList->GetItemCount(), 3);
  EXPECT_EQ(dialog->mappingList->GetItemText(0, 0), "Workers Per Day");
  EXPECT_EQ(dialog->mappingList->GetItemText(0, 1), "Crew");
  EXPECT_EQ(dialog->mappingList->GetItemText(0, 2), "3");
  EXPECT_EQ(dialog->mappingList->GetItemText(0, 3), "Some values with be truncated, Non-numeric values will use 0");
  EXPECT_EQ(dialog->mappingList->GetItemText(1, 0), "Bid Item Code");
  // The same code that gave two warnings in the first row gives none here, so warnings depend on
  // the pair of field and code, not on the code alone.
  EXPECT_EQ(dialog->mappingList->GetItemText(1, 3), "");
  EXPECT_EQ(dialog->mappingList->GetItemText(2, 3), "Some values with be truncated");
  // Three of the eight fields are mapped and have left the choice, which leaves five.
  EXPECT_EQ(dialog->sdefFieldChoice->GetCount(), 5u);
  EXPECT_EQ(dialog->sdefFieldChoice->FindString("Bid Item Code"), wxNOT_FOUND);

  // Several rows selected: Remove takes the topmost.
  dialog->mappingList->Select(1);
  dialog->mappingList->Select(2);
  // Called directly, so the check does not depend on the list's selection events having been
  // delivered.
  dialog->updateRemoveButton();
  EXPECT_TRUE(dialog->removeButton->IsEnabled());
  click(dialog->removeButton->GetParent(), ExportSdefDialog::removeId);
  ASSERT_EQ(dialog->mappingList->GetItemCount(), 2);
  EXPECT_EQ(dialog->mappingList->GetItemText(1, 0), "Category of Work Code");
  // The removed field returns to its own place among the now six entries, not to the end.
  EXPECT_EQ(dialog->sdefFieldChoice->GetString(3), "Bid Item Code");
  EXPECT_FALSE(dialog->removeButton->IsEnabled());
  // Cancel writes nothing.
  dialog->Destroy();
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(std::as_const(project_).sdefExportSettings().code_mapping.empty());
  // The cut title shown as the default name is not stored either until OK.
  EXPECT_TRUE(std::as_const(project_).sdefExportSettings().project_name.empty());
}

// Every column shows its header and its rows whole, warnings or none.
TEST_F(ExportSdefDialogTest, ColumnsShowTheirHeadersAndRowsWhole) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> mappings;
  };
  const std::vector<Case> cases = {
      {"no mapping", {}},
      {"a mapping without warnings", {{"Bid Item Code", "Crew"}}},
      {"a mapping with both warnings", {{"Workers Per Day", "Crew"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExportSdefDialog* dialog = open();
    dialog->Show();
    // Rows are added after the dialog is shown, so the column widths have to follow the contents
    // and cannot be settled once on opening.
    for (const auto& [field, code] : c.mappings) {
      map(dialog, field, code);
    }
    tvx::testing::yield_until_idle();
    wxListView* list = dialog->mappingList;
    for (int column = 0; column < list->GetColumnCount(); ++column) {
      wxListItem header;
      header.SetMask(wxLIST_MASK_TEXT);
      list->GetColumn(column, header);
      // Strictly greater: a column exactly as wide as its text would leave no room for the cell's
      // padding.
      EXPECT_GT(list->GetColumnWidth(column), list->GetTextExtent(header.GetText()).x) << header.GetText();
      for (long row = 0; row < list->GetItemCount(); ++row) {
        const wxString text = list->GetItemText(row, column);
        EXPECT_GT(list->GetColumnWidth(column), list->GetTextExtent(text).x) << text;
      }
    }
    if (c.mappings.empty()) {
      EXPECT_FALSE(tvx::testing::grab_window(*dialog, "export_sdef_dialog_no_mapping").empty());
    }
    dialog->Destroy();
    tvx::testing::yield_until_idle();
  }
}

TEST_F(ExportSdefDialogTest, MappingOfAMissingCodeStaysWithAnEmptyName) {
  SdefExportSettings settings;
  // No code in the fixture has this uuid, so the mapping points at nothing. The row stays, with no
  // name and no warnings, and the working mapping still holds the entry.
  settings.code_mapping.emplace(SdefCodeField::FeatureOfWork, tvx::testing::uuid_ending(250));
  project_.setSdefExportSettings(settings);
  ExportSdefDialog* dialog = open();
  ASSERT_EQ(dialog->mappingList->GetItemCount(), 1);
  EXPECT_EQ(dialog->mappingList->GetItemText(0, 1), "");
  EXPECT_EQ(dialog->mappingList->GetItemText(0, 3), "");
  EXPECT_EQ(dialog->workingMapping().size(), 1u);
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

TEST_F(ExportSdefDialogTest, OkRefusesTheFirstMissingTextThenWritesTheSettings) {
  ExportSdefDialog* dialog = open();
  dialog->Show();
  // Empties the default name so that two texts checked early are missing at once; the order of the
  // messages then shows which is checked first.
  dialog->headerTexts[0]->SetValue("");
  std::vector<wxString> messages;
  {
    ModalAnswer answer([&](wxDialog& box) {
      EXPECT_EQ(box.GetTitle(), "Message");
      if (auto* shown = dynamic_cast<wxMessageDialog*>(&box)) {
        messages.push_back(shown->GetMessage());
      }
      return static_cast<int>(wxID_OK);
    });
    // Each round fills the text just complained about and meets the next. The order is identifier,
    // name, contractor, contract number, which differs from the order of the header texts: there
    // the contractor is index 3 and the contract number index 2.
    click(dialog, wxID_OK);
    dialog->headerTexts[1]->SetValue("P1");
    click(dialog, wxID_OK);
    dialog->headerTexts[0]->SetValue("Harbour");
    click(dialog, wxID_OK);
    dialog->headerTexts[3]->SetValue("Builder");
    click(dialog, wxID_OK);
    EXPECT_EQ(answer.shown, 4);
    EXPECT_TRUE(dialog->IsShown());
  }
  EXPECT_EQ(messages, (std::vector<wxString>{"SDEF export requires that a Project Identifier is specified",
                                             "SDEF export requires that a Project Name is specified",
                                             "SDEF export requires that a Contractor Name is specified",
                                             "SDEF export requires that a Contract Number is specified"}));
  EXPECT_TRUE(std::as_const(project_).sdefExportSettings().project_identifier.empty());
  EXPECT_EQ(dialog->headerTexts[0]->GetValue(), "Harbour");

  // Six blanks count as a given contract number and are stored untrimmed.
  dialog->headerTexts[2]->SetValue("      ");
  dialog->switchChecks[1]->SetValue(false);
  map(dialog, "Work Area Code", "Category");
  // An accepted OK ends the dialog, which hides a modeless one.
  dialog->Show();
  click(dialog, wxID_OK);
  EXPECT_FALSE(dialog->IsShown());
  const SdefExportSettings& stored = std::as_const(project_).sdefExportSettings();
  EXPECT_EQ(stored.project_identifier, "P1");
  EXPECT_EQ(stored.project_name, "Harbour");
  EXPECT_EQ(stored.contractor_name, "Builder");
  EXPECT_EQ(stored.contract_number, "      ");
  EXPECT_FALSE(stored.alphanumeric_calendar_codes);
  EXPECT_TRUE(stored.negative_lag);
  ASSERT_EQ(stored.code_mapping.size(), 1u);
  EXPECT_EQ(stored.code_mapping.begin()->first, SdefCodeField::WorkAreaCode);
  // The mapping stores the uuid of the code, here the 30 given to Category, not its name.
  EXPECT_EQ(stored.code_mapping.begin()->second, tvx::testing::uuid_ending(30));
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

} // namespace
} // namespace tvx::ui::wx
