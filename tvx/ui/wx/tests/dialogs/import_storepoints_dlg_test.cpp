/*
 * Opens the dialog that chooses storepoints from a loaded project and follows the ticks through a
 * new sort order. Rows are ticked through the list, the Import button is brought up to date, and
 * selectedStorepoints() turns the ticked rows back into storepoints of the project. The dialog is
 * shown without being modal, so the test can go on working with it.
 */
#include "tvx/ui/wx/dialogs/import_storepoints_dlg.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/stattext.h>

namespace tvx::ui::wx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

// Puts the names of column 1 in row order, each followed by a semicolon, so one string comparison
// covers both the order and the number of rows.
std::string import_storepoints_names(const ImportStorepointsDlg& dialog) {
  std::string shown;
  for (int row = 0; row < dialog.list->GetItemCount(); ++row) {
    shown += dialog.list->GetTextValue(static_cast<unsigned>(row), 1).utf8_string() + ";";
  }
  return shown;
}

TEST(ImportStorepointsDlgTest, ChecksSurviveSortingAndComeBackInProjectOrder) {
  Project loaded;
  loaded.setTitle("Loaded plan");
  // Created in the order b, a, c but dated February, January and March. Creation order, date order
  // and name order all differ, and the first listing, c;b;a;, is newest first.
  for (const auto& [name, month] : {std::pair{"b", 2}, std::pair{"a", 1}, std::pair{"c", 3}}) {
    loaded.createStorepoint(name, true)->setCreationTime(ptime(date(2024, month, 1)));
  }
  GanttLayout layout(generate_uuid(), "Gantt");
  auto* dialog = new ImportStorepointsDlg(&loaded, &layout, "/tmp/some dir/plan.tqd", nullptr);
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_EQ(dialog->GetId(), ImportStorepointsDlg::dialogId);
  EXPECT_EQ(dialog->titleText->GetLabel(), "Loaded plan");
  EXPECT_EQ(dialog->fileText->GetLabel(), "plan.tqd");
  EXPECT_EQ(import_storepoints_names(*dialog), "c;b;a;");
  EXPECT_FALSE(dialog->importButton->IsEnabled());
  // Rows 0 and 2 are c and a at this point.
  dialog->list->SetToggleValue(true, 0, 0);
  dialog->list->SetToggleValue(true, 2, 0);
  dialog->updateImportButton();
  EXPECT_TRUE(dialog->importButton->IsEnabled());
  // A header click as the list sends it; the check box column sorts nothing.
  wxDataViewEvent click(wxEVT_DATAVIEW_COLUMN_HEADER_CLICK, dialog->list, dialog->list->GetColumn(1));
  dialog->list->ProcessWindowEvent(click);
  EXPECT_EQ(import_storepoints_names(*dialog), "c;b;a;");
  dialog->sortByColumn(1);
  EXPECT_EQ(import_storepoints_names(*dialog), "a;b;c;");
  dialog->sortByColumn(0);
  EXPECT_EQ(import_storepoints_names(*dialog), "a;b;c;");
  EXPECT_TRUE(dialog->list->GetToggleValue(0, 0));
  EXPECT_FALSE(dialog->list->GetToggleValue(1, 0));
  // Sorting by name has exchanged the rows of a and c, yet the same two storepoints come back, in
  // the project's order b, a, c without b.
  const std::vector<const Storepoint*> chosen = dialog->selectedStorepoints();
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(chosen[0]->getName(), "a");
  EXPECT_EQ(chosen[1]->getName(), "c");
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "import_storepoints").empty());
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

} // namespace
} // namespace tvx::ui::wx
