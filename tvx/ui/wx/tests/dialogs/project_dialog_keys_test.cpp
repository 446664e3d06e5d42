/*
 * Runs project dialogs through two tables that pair a name with a factory, checking for each that
 * wxID_OK is the default button and that Escape closes the window. The first table also checks
 * button mnemonics and, for some rows, which control Tab reaches first. Dialogs of one test share
 * a project and a layout, which are compared with their starting values after the loop, so a
 * dialog that writes to them on Escape makes the final checks fail.
 */
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/dialogs/comparison_wnd.hpp"
#include "tvx/ui/wx/dialogs/create_storepoint.hpp"
#include "tvx/ui/wx/dialogs/csv_import_dlg.hpp"
#include "tvx/ui/wx/dialogs/export_sdef_dialog.hpp"
#include "tvx/ui/wx/dialogs/export_xer_dialog.hpp"
#include "tvx/ui/wx/dialogs/filters_dlg.hpp"
#include "tvx/ui/wx/dialogs/find_calendar.hpp"
#include "tvx/ui/wx/dialogs/page_layout.hpp"
#include "tvx/ui/wx/dialogs/project_info.hpp"
#include "tvx/ui/wx/dialogs/send_feedback_dlg.hpp"
#include "tvx/ui/wx/dialogs/sort_dialog.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fstream>
#include <functional>
#include <memory>

namespace tvx::ui::wx {
namespace {

// The first control that Tab reaches: the first child that takes the
// focus, looking into group boxes.
wxWindow* first_in_tab_order(wxWindow& parent) {
  // Walks the children in creation order, depth first. Only group boxes are entered; another kind
  // of container is judged as a control itself.
  for (wxWindow* child : parent.GetChildren()) {
    if (dynamic_cast<wxStaticBox*>(child) != nullptr) {
      if (wxWindow* inner = first_in_tab_order(*child)) {
        return inner;
      }
      // A group box with nothing focusable inside is passed over and is never the answer itself.
      continue;
    }
    if (dynamic_cast<wxStaticText*>(child) == nullptr && child->IsShown() && child->CanAcceptFocus()) {
      return child;
    }
  }
  return nullptr;
}

// Escape, the default button and the mnemonics of the dialogs that edit a
// project: Escape ends each as Cancel does and leaves the model alone.
TEST(ProjectDialogKeysTest, EscapeCancelsOkIsTheDefaultAndButtonsHaveMnemonics) {
  // The factories below capture these objects by reference, so they must be declared before the
  // table and outlive each dialog.
  Project project;
  project.setTitle("Bridge");
  GanttLayout layout(generate_uuid(), "Layout");
  Storepoint* storepoint = project.createStorepoint("Current", true);
  layout.setStorepoint(storepoint);
  // The date chooser gets the address of this value, so an edit that escaped the dialog would show
  // in the comparison after the loop.
  DateTime lag = tvx::testing::at(2024, 3, 4, 8);
  // Plain auto makes a copy, which stays as it was if a dialog changes the layout's own sort
  // columns.
  const auto sortKeys = layout.sortColumns();

  struct Case {
    const char* name;
    // Building inside the loop keeps one dialog alive at a time, so window ids shared between
    // dialogs do not meet.
    std::function<wxDialog*()> make;
    std::vector<int> mnemonicIds;
    // The control that Tab reaches first; null where the table does not
    // check it.
    std::function<wxWindow*(wxDialog&)> firstControl;
  };
  PageSettings pageSettings;
  // The page layout dialog starts from these settings while the layout keeps its own. The last
  // check expects the layout to equal a default PageSettings, so Escape must not carry the 80
  // across.
  pageSettings.user_scale = 80;
  const Case cases[] = {
      {"date chooser", [&] { return new FindCalendar(&lag, "Lag successor until", nullptr); }, {wxID_OK, wxID_CANCEL}, {}},
      {"project info", [&] { return new ProjectInfo(&project, &layout, nullptr); }, {wxID_OK, wxID_CANCEL, 10006}, {}},
      {"sort",
       [&] { return new SortDialog(&layout, nullptr); },
       {wxID_OK, wxID_CANCEL, SortDialog::addAscendingId, SortDialog::addDescendingId, SortDialog::removeId,
        SortDialog::moveUpId, SortDialog::moveDownId},
       {}},
      {"page layout",
       [&] { return new PageLayout(&layout, pageSettings, nullptr); },
       {wxID_OK, wxID_CANCEL},
       [](wxDialog& dialog) -> wxWindow* { return dynamic_cast<PageLayout&>(dialog).fitPages; }},
      {"send feedback",
       [] { return new SendFeedbackDlg(nullptr); },
       {wxID_OK, wxID_CANCEL},
       [](wxDialog& dialog) -> wxWindow* { return dynamic_cast<SendFeedbackDlg&>(dialog).commentsField; }},
  };
  for (const Case& test : cases) {
    wxDialog* dialog = test.make();
    // Two nulls would compare equal here, but wxID_OK is also in each row's mnemonicIds, where a
    // missing button stops the test.
    EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(wxID_OK)) << test.name;
    for (const int id : test.mnemonicIds) {
      const wxWindow* control = dialog->FindWindow(id);
      ASSERT_NE(control, nullptr) << test.name << " " << id;
      // GetLabel keeps the ampersand that marks a mnemonic, whereas GetLabelText would strip it.
      EXPECT_NE(control->GetLabel().Find('&'), wxNOT_FOUND) << test.name << " " << control->GetLabel();
    }
    // An empty std::function converts to false, so rows ending in {} skip the Tab check.
    if (test.firstControl) {
      EXPECT_EQ(first_in_tab_order(*dialog), test.firstControl(*dialog)) << test.name;
    }
    EXPECT_TRUE(tvx::testing::escape_closes(*dialog)) << test.name;
    dialog->Destroy();
    tvx::testing::yield_until_idle();
  }
  EXPECT_EQ(lag, tvx::testing::at(2024, 3, 4, 8));
  EXPECT_EQ(project.title(), "Bridge");
  EXPECT_EQ(layout.sortColumns(), sortKeys);
  EXPECT_EQ(layout.pageSettings(), PageSettings());
}

// The dialogs that import, export or make a storepoint, or set what a view
// shows: Enter in any of their fields presses the button that goes ahead,
// and Escape ends each as Cancel does.
TEST(ProjectDialogKeysTest, ImportExportAndViewDialogsTakeEnterAsGoingAhead) {
  Project project;
  project.setTitle("Bridge");
  GanttLayout layout(generate_uuid(), "Layout");
  Storepoint* storepoint = project.createStorepoint("Current", true);
  layout.setStorepoint(storepoint);
  tvx::testing::TemporaryFolder folder;
  const auto csv = folder / "plan.csv";
  // The unnamed stream is closed at the end of this statement, so the file is complete before the
  // import dialog opens it. Binary mode keeps the line ends as written on each platform.
  std::ofstream(csv, std::ios::binary) << "ID,Description\nA100,Survey\n";
  struct Case {
    const char* name;
    std::function<wxDialog*()> make;
  };
  const Case cases[] = {
      {"export XER", [&] { return new ExportXerDialog(&project, storepoint, nullptr); }},
      {"export SDEF",
       [&] {
         // This dialog is built in two steps: the constructor takes the model, and Create then
         // makes the window with its parent.
         auto* dialog = new ExportSdefDialog(&project, &layout);
         dialog->Create(nullptr);
         return dialog;
       }},
      {"comparison", [&] { return new ComparisonWnd(project, layout, nullptr); }},
      {"filters", [&] { return new FiltersDlg(&project, &layout, nullptr); }},
      {"create storepoint", [&] { return new CreateStorepoint(&project, &layout, storepoint, nullptr); }},
      {"import CSV", [&] { return new CsvImportDlg(wxString::FromUTF8(csv.string()), nullptr); }},
  };
  for (const Case& test : cases) {
    wxDialog* dialog = test.make();
    // Must precede the next check, which would pass with two nulls if the dialog had no OK button.
    ASSERT_NE(dialog->FindWindow(wxID_OK), nullptr) << test.name;
    // No Enter key is sent; wxWidgets hands Enter to the default item, so the test checks which
    // item that is.
    EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(wxID_OK)) << test.name;
    EXPECT_TRUE(tvx::testing::escape_closes(*dialog)) << test.name;
    dialog->Destroy();
    tvx::testing::yield_until_idle();
  }
  EXPECT_EQ(project.title(), "Bridge");
}

} // namespace
} // namespace tvx::ui::wx
