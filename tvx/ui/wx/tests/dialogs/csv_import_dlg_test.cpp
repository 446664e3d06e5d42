/*
 * Opens the CSV import dialog on files written to a temporary folder and checks how headers,
 * delimiter and begin line shape the list of field choices. The column mapping holds one number
 * per import target: 0 for not assigned, otherwise the file's column counted from 1. The choices
 * show that mapping but do not own it, so an assignment can outlast a change that leaves it with
 * no entry to show. Each test destroys its dialog itself, and the last one feeds the dialog's
 * options to import_csv().
 */
#include "tvx/convert/csv/csv_import.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/dialogs/csv_import_dlg.hpp"
#include "tvx/ui/wx/widgets/field_list_ctrl.hpp"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/odcombo.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>

#include <fstream>
#include <sstream>

namespace tvx::ui::wx {
namespace {

class CsvImportDlgTest : public ::testing::Test {
protected:
  // Binary mode keeps the line ends exactly as given, CR LF included. The stream is a temporary
  // that closes at the end of its statement, so the content is on disk before the dialog reads it.
  // A second call overwrites the same file.
  CsvImportDlg* open(const std::string& content) {
    path_ = folder_ / "plan.csv";
    std::ofstream(path_, std::ios::binary) << content;
    return new CsvImportDlg(wxString::FromUTF8(path_.string()), nullptr);
  }

  // Gives null when the cell does not hold a combo box of this kind. The row is a position in the
  // list, not an index into the mapping.
  static wxOwnerDrawnComboBox* choiceOf(CsvImportDlg& dialog, unsigned row) {
    return dynamic_cast<wxOwnerDrawnComboBox*>(
        dialog.fieldList->row(dialog.fieldList->rowIndexId(row)).control("CSV Field"));
  }

  // Setting a control's value from code sends no event, so tests set the value first and then call
  // this. For a check box the event also carries the new state, which handlers may read from the
  // event instead of the control.
  static void click(wxWindow* control, wxEventType type) {
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
      event.SetInt(box->GetValue() ? 1 : 0);
    }
    control->GetEventHandler()->ProcessEvent(event);
  }

  // SetValue() alone does not notify the dialog, so the event that a user's change would cause is
  // sent as well.
  static void spin(wxSpinCtrl* control, int value) {
    control->SetValue(value);
    wxSpinEvent event(wxEVT_SPINCTRL, control->GetId());
    event.SetEventObject(control);
    event.SetPosition(value);
    control->GetEventHandler()->ProcessEvent(event);
  }

  tvx::testing::TemporaryFolder folder_;
  std::filesystem::path path_;
};

TEST_F(CsvImportDlgTest, HeadersPreselectAndTheListFollowsTheOptions) {
  CsvImportDlg* dialog = open("Activity ID,Description,Start Date,Start Date\r\nA1,Dig,2024-03-04,\r\n");
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(dialog->GetTitle(), "Import CSV");
  EXPECT_EQ(dialog->fieldList->rowCount(), 14u);
  EXPECT_EQ(dialog->fieldList->columnCount(), 2u);
  EXPECT_TRUE(dialog->headersCheck->GetValue());
  EXPECT_EQ(dialog->beginLineSpin->GetValue(), 2);
  EXPECT_TRUE(dialog->commaRadio->GetValue());
  EXPECT_FALSE(dialog->scheduleCheck->GetValue());
  EXPECT_EQ(dialog->workdaysPerYearSpin->GetValue(), 260);
  wxOwnerDrawnComboBox* first = choiceOf(*dialog, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetId(), 20001);
  // Four columns in the file plus the entry for not assigned; that entry takes index 0, so a
  // selection equals its column number.
  EXPECT_EQ(first->GetCount(), 5u);
  EXPECT_EQ(first->GetString(0), "< Not Assigned >");
  EXPECT_EQ(first->GetString(3), "Start Date");
  std::array<std::int32_t, csv_target_count> expected{};
  expected[0] = 1;
  expected[1] = 2;
  expected[6] = 4; // the last "Start Date", after CR LF is dropped
  EXPECT_EQ(dialog->getColumnMapping(), expected);
  // Row 5 shows target 6, and further down row 7 sets target 8, while rows 0 and 1 match targets 0
  // and 1. Do not use a row number as a mapping index without checking.
  EXPECT_EQ(choiceOf(*dialog, 5)->GetSelection(), 4);

  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "csv_import_dlg").empty());

  // Unchecking: "Field n" texts, selections kept, begin line back to 1.
  dialog->headersCheck->SetValue(false);
  click(dialog->headersCheck, wxEVT_CHECKBOX);
  EXPECT_EQ(dialog->beginLineSpin->GetValue(), 1);
  EXPECT_EQ(choiceOf(*dialog, 0)->GetString(1), "Field 1");
  EXPECT_EQ(choiceOf(*dialog, 0)->GetSelection(), 1);
  // A user's choice of a field column is stored.
  wxOwnerDrawnComboBox* finish = choiceOf(*dialog, 7);
  finish->SetSelection(3);
  click(finish, wxEVT_COMBOBOX);
  EXPECT_EQ(dialog->getColumnMapping()[8], 3);
  // A begin line the user chose is kept when headers are switched on again, rather than going back
  // to 2. The start line is one less, 4, because it counts the lines before it.
  spin(dialog->beginLineSpin, 5);
  dialog->headersCheck->SetValue(true);
  click(dialog->headersCheck, wxEVT_CHECKBOX);
  EXPECT_EQ(dialog->beginLineSpin->GetValue(), 5);
  EXPECT_EQ(dialog->getStartLine(), 4);

  // Tab on a comma file: one field, assignments kept, those above 1 unshown.
  dialog->tabRadio->SetValue(true);
  click(dialog->tabRadio, wxEVT_RADIOBUTTON);
  EXPECT_EQ(dialog->getDelimiter(), 1);
  EXPECT_EQ(choiceOf(*dialog, 0)->GetCount(), 2u);
  // Description was column 2, but with one field the list ends at index 1, so nothing is selected
  // while the mapping still holds 2.
  EXPECT_EQ(choiceOf(*dialog, 1)->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(dialog->getColumnMapping()[1], 2);

  // Workdays per year follows the week until the user changes it.
  spin(dialog->workdaysPerWeekSpin, 6);
  // 6 days times 52 weeks is 312, just as the opening value 260 is 5 times 52.
  EXPECT_EQ(dialog->workdaysPerYearSpin->GetValue(), 312);
  spin(dialog->workdaysPerYearSpin, 250);
  // Following the week would give 4 times 52, or 208; the typed 250 must stay.
  spin(dialog->workdaysPerWeekSpin, 4);
  EXPECT_EQ(dialog->workdaysPerYearSpin->GetValue(), 250);
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

// A file our export wrote has a column for every field it can show (2,425
// for the cost-loaded sample): every row offers them all, shows its
// preselected header and drops down its list.
TEST_F(CsvImportDlgTest, AFileOfThousandsOfColumnsOffersThemAll) {
  std::string header = "\"Activity ID\"";
  // Activity ID is column 1 and the loop adds columns 2 to 2500, which makes Start Date column
  // 2501. With the entry for not assigned, each choice offers 2502.
  for (int column = 2; column <= 2500; ++column) {
    header += ",\"Resource " + std::to_string(column) + " Original Units\"";
  }
  header += ",\"Start Date\"";
  CsvImportDlg* dialog = open(header + "\nA1\n");
  EXPECT_EQ(dialog->getColumnMapping()[0], 1);
  EXPECT_EQ(dialog->getColumnMapping()[6], 2501);
  wxOwnerDrawnComboBox* start = choiceOf(*dialog, 5);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->GetCount(), 2502u);
  EXPECT_EQ(start->GetValue(), "Start Date");
  dialog->Show();
  tvx::testing::yield_until_idle();
  // The list drops down only from a dialog already on screen, and the yield lets it draw before
  // the grab.
  start->Popup();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "csv_import_dlg_wide").empty());
  start->Dismiss();
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

TEST_F(CsvImportDlgTest, UnreadableOrEmptyFilesStillOpen) {
  // A folder's path cannot be read as a file: the dialog still opens, but with no rows and nothing
  // assigned.
  auto* folder = new CsvImportDlg(wxString::FromUTF8(folder_.path().string()), nullptr);
  EXPECT_EQ(folder->fieldList->rowCount(), 0u);
  EXPECT_EQ(folder->getColumnMapping(), (std::array<std::int32_t, csv_target_count>{}));
  folder->Destroy();
  // An empty file can be read, so the 14 rows appear, each offering no column but only the entry
  // for not assigned.
  CsvImportDlg* empty = open("");
  EXPECT_EQ(empty->fieldList->rowCount(), 14u);
  EXPECT_EQ(choiceOf(*empty, 0)->GetCount(), 1u);
  empty->Destroy();
  tvx::testing::yield_until_idle();
}

TEST_F(CsvImportDlgTest, OptionsFeedTheRealImport) {
  CsvImportDlg* dialog = open("Activity ID,Description\nA100,Excavate\nA110,Pour\n");
  const CsvImportOptions options = dialog->getOptions();
  EXPECT_EQ(options.skipLines, 1);
  EXPECT_TRUE(options.hasHeaderRow);
  // Reads the same file that open() wrote. Of its three lines the header is skipped, which leaves
  // two activities.
  std::ifstream stream(path_, std::ios::binary);
  const std::unique_ptr<Project> project = import_csv(stream, "plan", options);
  ASSERT_NE(project, nullptr);
  ASSERT_FALSE(project->storepoints().empty());
  EXPECT_EQ(project->storepoints().front()->activities().size(), 2u);
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

} // namespace
} // namespace tvx::ui::wx
