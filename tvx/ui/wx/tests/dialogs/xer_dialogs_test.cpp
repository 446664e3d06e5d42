/*
 * Tests the window that shows XER import progress and asks its questions, and the dialog that
 * gathers the XER export options. The import window goes from a progress phase into an optional
 * modal question and back; the tests steer its repaint timing with a fake clock and answer the
 * question with a ModalAnswer. The export tests build a dialog over a project and storepoint held
 * by the fixture, send it events and read its controls or getOptions. Dialogs are created on the
 * heap and destroyed by the test, with a yield afterwards so that the queued deletion takes place.
 */
#include "tvx/testing/wx/modal_answer.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/test_data.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/dialogs/export_xer_dialog.hpp"
#include "tvx/ui/wx/dialogs/import_xer_dlg.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fstream>

namespace tvx::ui::wx {
namespace {

using tvx::testing::ModalAnswer;

// Sends the key straight to the dialog as a char hook event, so neither focus nor a real keyboard
// is needed. The wxWidgets handler turns Escape into a press of the Cancel button or, where there
// is none, of the affirmative one.
void xer_dialog_press_escape(wxDialog& dialog) {
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  escape.SetEventObject(&dialog);
  dialog.ProcessWindowEvent(escape);
}

TEST(ImportXerDlgTest, BuiltAsAProgressWindowWithItsHiddenControls) {
  std::vector<wxString> six{"Area", "Phase", "Trade", "Floor", "Zone", "System"};
  auto* dialog = new ImportXerDlg(six, nullptr);
  // A clock in nanoseconds that moves when the test says so, which makes the repaint pacing below
  // repeatable.
  std::int64_t now = 0;
  dialog->setRepaintPace(RepaintPace(RepaintPace::default_interval_ns, [&now] { return now; }));
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(dialog->GetTitle(), "Import XER");
  // Keeps command events of this dialog from travelling on to a parent window.
  EXPECT_TRUE(dialog->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
  EXPECT_EQ(dialog->progressGauge->GetId(), 10007);
  EXPECT_EQ(dialog->progressGauge->GetRange(), 1000);
  EXPECT_EQ(dialog->organizeByWbsRadio->GetLabel(), "Organize by WBS");
  EXPECT_EQ(dialog->organizeByCodesRadio->GetLabel(), "Organize by these Activity Codes");
  EXPECT_EQ(dialog->multipleProjectActionBox->GetId(), 10006);
  // GTK gives the labels back without their mnemonics.
  EXPECT_EQ(wxStripMenuCodes(dialog->multipleProjectActionBox->GetString(0)), "Combine into a single project");
  EXPECT_EQ(wxStripMenuCodes(dialog->multipleProjectActionBox->GetString(1)), "Create a storepoint for each project");
  EXPECT_EQ(dialog->createUdfsCheck->GetId(), 10005);
  EXPECT_EQ(dialog->createUdfsCheck->GetLabel(), "Create UDFs for P6 scheduling data to compare against");
  EXPECT_EQ(dialog->developerPanel->GetBackgroundColour(), wxColour(0, 0, 0));
  EXPECT_EQ(dialog->importButton->GetId(), wxID_OK);
  EXPECT_EQ(dialog->importButton->GetLabel(), "&Import");
  EXPECT_EQ(dialog->GetDefaultItem(), dialog->importButton) << "Enter imports, as Escape does";
  // With no Cancel button, Escape falls through to wxID_OK and starts the import.
  EXPECT_EQ(dialog->FindWindow(wxID_CANCEL), nullptr);
  EXPECT_FALSE(dialog->codeList->IsEnabled());
  EXPECT_EQ(dialog->codeList->GetCount(), 6u);
  // The first four of the six names are ticked at the start. With fewer than four, as in the
  // two-name dialog at the end of this test, all of them are.
  EXPECT_EQ(dialog->checkedCodeNames(), (std::vector<wxString>{"Area", "Phase", "Trade", "Floor"}));

  dialog->showProgressWindow();
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_TRUE(dialog->progressGauge->IsShown());
  for (wxWindow* hidden : std::initializer_list<wxWindow*>{dialog->organizeByWbsRadio, dialog->codeList,
                                                           dialog->multipleProjectActionBox, dialog->developerPanel,
                                                           dialog->importButton}) {
    EXPECT_FALSE(hidden->IsShown()) << hidden->GetName();
  }
  // Organize-by handlers enable the code list.
  wxCommandEvent codes(wxEVT_RADIOBUTTON, ImportXerDlg::organizeByCodesId);
  // The event carries just the id, so this tests the handler and not the radio button's own state.
  dialog->ProcessWindowEvent(codes);
  EXPECT_TRUE(dialog->codeList->IsEnabled());
  wxCommandEvent wbs(wxEVT_RADIOBUTTON, ImportXerDlg::organizeByWbsId);
  dialog->ProcessWindowEvent(wbs);
  EXPECT_FALSE(dialog->codeList->IsEnabled());

  // 0 at the start leaves the status empty; 0.2501 then 0.2504 change once.
  dialog->reportProgress(0.0, "Reading");
  // The gauge already stands at 0, so this report moves nothing, and its text is dropped with it.
  EXPECT_EQ(dialog->statusText->GetLabel(), "");
  dialog->reportProgress(0.2501, "Reading tables");
  // The fraction is scaled to the gauge range of 1000 and cut to a whole number: 0.2501 gives 250.
  EXPECT_EQ(dialog->progressGauge->GetValue(), 250);
  EXPECT_EQ(dialog->statusText->GetLabel(), "Reading tables");
  dialog->reportProgress(0.2504, "Reading activities");
  // 0.2504 also comes to 250. A text is shown just when the gauge moves, so this one is not.
  EXPECT_EQ(dialog->statusText->GetLabel(), "Reading tables");
  // A report that moves the gauge sooner than a twentieth of a second after
  // the last one shown is dropped whole; the next one after that shows.
  now += 49'000'000;
  dialog->reportProgress(0.5, "Reading relationships");
  // 49 ms have passed since the report shown at time 0, short of the 50 ms needed, so neither
  // gauge nor text changes although 0.5 would move the gauge to 500.
  EXPECT_EQ(dialog->progressGauge->GetValue(), 250);
  EXPECT_EQ(dialog->statusText->GetLabel(), "Reading tables");
  // Now 51 ms have passed since the last report shown. The dropped report must not restart the
  // interval, or just 2 ms would count here.
  now += 2'000'000;
  dialog->reportProgress(1.7, "Done");
  // A fraction above 1 is held at the end of the range: 1.7 gives 1000, not 1700.
  EXPECT_EQ(dialog->progressGauge->GetValue(), 1000);
  EXPECT_EQ(dialog->statusText->GetLabel(), "Done");
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "import_xer_progress").empty());
  dialog->Destroy();
  tvx::testing::yield_until_idle();

  auto* two = new ImportXerDlg({"Area", "Phase"}, nullptr);
  EXPECT_EQ(two->checkedCodeNames().size(), 2u);
  two->Destroy();
  tvx::testing::yield_until_idle();
}

TEST(ImportXerDlgTest, ALongStatusWidensTheWindowInsteadOfBeingCut) {
  auto* dialog = new ImportXerDlg({}, nullptr);
  dialog->showProgressWindow();
  const wxString text = "Creating relationships of HS2 Enabling Works Package 3 - Cost Loaded Programme";
  // Moves the gauge from 0 to 500 and is the first report of this window, so the text is shown at
  // once without a fake clock.
  dialog->reportProgress(0.5, text.utf8_string());
  tvx::testing::yield_until_idle();
  ASSERT_EQ(dialog->statusText->GetLabel(), text);
  // At least its best width means the text is not cut, and the next check makes sure that the
  // window grew with it instead of letting it run past the edge.
  EXPECT_GE(dialog->statusText->GetSize().GetWidth(), dialog->statusText->GetBestSize().GetWidth());
  EXPECT_LE(dialog->statusText->GetRect().GetRight(), dialog->GetClientSize().GetWidth());
  tvx::testing::repaint_now(*dialog);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "import_xer_long_status").empty());
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

// What the modal callback saw, kept for checks after the question has closed. The caption and
// actionBoxShown start out different from what the three-project test expects, and gaugeShown does
// too, so a callback that never ran would fail there.
struct XerQuestionSeen {
  wxString caption;
  bool actionBoxShown = false;
  bool developerShown = false;
  bool gaugeShown = true;
  bool modal = false;
};

TEST(ImportXerDlgTest, ThreeProjectsAskAndEscapeImportsWithTheCurrentChoice) {
  auto* dialog = new ImportXerDlg({}, nullptr);
  dialog->showProgressWindow();
  XerQuestionSeen seen;
  // Runs while chooseProjects is waiting for its answer, so the controls are seen here in their
  // question state.
  ModalAnswer answer([&](wxDialog& shown) {
    EXPECT_EQ(&shown, dialog);
    seen.caption = dialog->multipleProjectActionBox->GetLabel();
    seen.actionBoxShown = dialog->multipleProjectActionBox->IsShown();
    seen.developerShown = dialog->developerPanel->IsShown();
    seen.gaugeShown = dialog->progressGauge->IsShown();
    EXPECT_EQ(dialog->multipleProjectActionBox->GetSelection(), 0);
    // Picks the second entry, "Create a storepoint for each project", which must come back as
    // StorepointPerProject.
    dialog->multipleProjectActionBox->SetSelection(1);
    tvx::testing::yield_until_idle();
    EXPECT_FALSE(tvx::testing::grab_window(*dialog, "import_xer_question").empty());
    // No Cancel button: Escape presses "&Import".
    bool imported = false;
    // A handler bound later is called before earlier ones, so this sees the press first, and Skip
    // passes it on to the dialog's own handling.
    dialog->Bind(
        wxEVT_BUTTON,
        [&imported](wxCommandEvent& event) {
          imported = true;
          event.Skip();
        },
        wxID_OK);
    xer_dialog_press_escape(*dialog);
    // Answers OK just when Escape really pressed the import button; otherwise the choice below
    // would be a cancel and the test would fail.
    return imported ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
  });
  const XerImportChoice choice =
      dialog->chooseProjects({{"A", 1}, {"B", 2}, {"C", 3}}, XerImportFlow::MainFrame, false);
  EXPECT_EQ(answer.shown, 1);
  EXPECT_EQ(seen.caption, "XER contains 3 projects");
  EXPECT_TRUE(seen.actionBoxShown);
  EXPECT_FALSE(seen.developerShown);
  EXPECT_FALSE(seen.gaugeShown);
  ASSERT_TRUE(std::holds_alternative<XerImportOptions>(choice));
  // The 0 goes with createUdfsCheck, which is left alone here; ticking it gives 1 in the next
  // test.
  EXPECT_EQ(std::get<XerImportOptions>(choice),
            (XerImportOptions{0, XerMultipleProjectAction::StorepointPerProject}));
  // Back to progress: the question's controls stay, disabled.
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_TRUE(dialog->progressGauge->IsShown());
  EXPECT_TRUE(dialog->statusText->IsShown());
  EXPECT_TRUE(dialog->multipleProjectActionBox->IsShown());
  // The action box stays visible so that the choice can still be read, but the answer can no
  // longer be altered while the import runs.
  EXPECT_FALSE(dialog->multipleProjectActionBox->IsEnabled());
  EXPECT_FALSE(dialog->importButton->IsEnabled());
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "import_xer_after_answer").empty());
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

TEST(ImportXerDlgTest, OneProjectAsksOnlyWithDeveloperToolsInTheMainFrame) {
  struct Case {
    XerImportFlow flow;
    bool developer;
    bool asks;
  };
  // Of the three cases, just the main frame with developer tools asks about a single project.
  // Without the tools there is nothing to ask, and the storepoint flow does not ask even with
  // them.
  for (const Case c : {Case{XerImportFlow::MainFrame, false, false}, Case{XerImportFlow::MainFrame, true, true},
                       Case{XerImportFlow::Storepoint, true, false}}) {
    auto* dialog = new ImportXerDlg({}, nullptr);
    dialog->showProgressWindow();
    XerQuestionSeen seen;
    ModalAnswer answer([&](wxDialog&) {
      seen.actionBoxShown = dialog->multipleProjectActionBox->IsShown();
      seen.developerShown = dialog->developerPanel->IsShown();
      // Ticked so that the asking case returns something other than the default options.
      dialog->createUdfsCheck->SetValue(true);
      return static_cast<int>(wxID_OK);
    });
    const XerImportChoice choice = dialog->chooseProjects({{"Only", 7}}, c.flow, c.developer);
    EXPECT_EQ(answer.shown, c.asks ? 1 : 0);
    ASSERT_TRUE(std::holds_alternative<XerImportOptions>(choice));
    if (c.asks) {
      EXPECT_FALSE(seen.actionBoxShown);
      EXPECT_TRUE(seen.developerShown);
      // With one project the action box is hidden, so its untouched first entry, Combine, comes
      // back beside the 1 for the ticked box.
      EXPECT_EQ(std::get<XerImportOptions>(choice), (XerImportOptions{1, XerMultipleProjectAction::Combine}));
    } else {
      // Without a question the choice is a default-constructed set of options, not a cancel.
      EXPECT_EQ(std::get<XerImportOptions>(choice), XerImportOptions{});
      EXPECT_FALSE(dialog->importButton->IsShown());
    }
    dialog->Destroy();
    tvx::testing::yield_until_idle();
  }
}

// The other windows are disabled once for the whole progress phase, not at
// every report's yield, and come back enabled with the dialog gone.
TEST(ImportXerDlgTest, TheOtherWindowsStayDisabledWhileTheProgressWindowIsUp) {
  // Shown before the progress window goes up, since it is the window that has to be found
  // disabled.
  auto* other = new wxFrame(nullptr, wxID_ANY, "Project");
  other->Show();
  int disables = 0;
  auto* dialog = new ImportXerDlg({}, nullptr);
  std::int64_t now = 0;
  dialog->setRepaintPace(RepaintPace(RepaintPace::default_interval_ns, [&now] { return now; }));
  dialog->showProgressWindow();
  EXPECT_FALSE(other->IsEnabled());
  for (int step = 1; step <= 10; ++step) {
    // 60 ms a step is more than the 50 ms interval, and each step moves the gauge by 100, so all
    // ten reports are shown and none is dropped by the pacing.
    now += 60'000'000;
    dialog->reportProgress(step / 10.0, "Reading");
    // Counted after each report, so a window enabled again by a single one would leave the total
    // below ten.
    disables += other->IsEnabled() ? 0 : 1;
  }
  EXPECT_EQ(disables, 10);
  EXPECT_TRUE(dialog->IsEnabled());
  dialog->Destroy();
  // Destroy just queues the dialog; the other window is checked after the yield, when the deletion
  // has run.
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(other->IsEnabled());
  other->Destroy();
  tvx::testing::yield_until_idle();
}

TEST(ImportXerDlgTest, AnythingButImportCancels) {
  auto* dialog = new ImportXerDlg({}, nullptr);
  dialog->showProgressWindow();
  // The window has no Cancel button, but its modal result can still be something other than
  // wxID_OK, and that must count as a cancel.
  ModalAnswer answer([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
  const XerImportChoice choice = dialog->chooseProjects({{"A", 1}, {"B", 2}}, XerImportFlow::Storepoint, false);
  // A cancel is a separate alternative of the variant, so a caller has to tell it apart before
  // reading options.
  EXPECT_TRUE(std::holds_alternative<cancel_import_t>(choice));
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

TEST(ImportXerDlgTest, ImportsARealFileThroughTheDialog) {
  const auto folder = tvx::testing::test_data_folder();
  // The sample file may not be there on a given machine; the test is then skipped rather than
  // failed.
  if (!folder || !std::filesystem::exists(*folder / "xer" / "sp10-cost-loaded.xer")) {
    GTEST_SKIP() << "sample files are absent";
  }
  // Answers OK if the file turns out to raise a question, so the import cannot wait for a user.
  ModalAnswer answer([](wxDialog&) { return static_cast<int>(wxID_OK); });
  auto* dialog = new ImportXerDlg({}, nullptr);
  dialog->showProgressWindow();
  ImportRequest request;
  request.path = *folder / "xer" / "sp10-cost-loaded.xer";
  // Ties the request to the dialog and so has to come before the read, which works from the
  // request.
  ask_in_xer_dialog(request, *dialog, XerImportFlow::Storepoint);
  const ImportResult result = read_import_file(import_format(ImportKind::Xer), request);
  ASSERT_NE(result.project, nullptr);
  EXPECT_FALSE(result.project->storepoints().empty());
  // The gauge followed the import (at twenty moves a second at most).
  EXPECT_GT(dialog->progressGauge->GetValue(), 0);
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

class ExportXerDialogTest : public ::testing::Test {
protected:
  // The title is what the export dialog later offers as project name and shortens for its short
  // name.
  ExportXerDialogTest() : storepoint_("Current", BaseUnit::Days, nullptr) { project_.setTitle("ACME Tower Retrofit"); }

  // Each call gives a new dialog that the test has to destroy. It is handed pointers to the
  // fixture's project and storepoint, which outlive it.
  ExportXerDialog* open() { return new ExportXerDialog(&project_, &storepoint_, nullptr); }

  // The uuid ends in the activity count plus one, so the first activity gets 1 and the second 2.
  // The durations are set on the pointer that createActivity returns, not on the temporary passed
  // in.
  Activity* addActivity(const char* id, int original, int remaining) {
    Activity* activity = storepoint_.createActivity(
        Activity(id, tvx::testing::uuid_ending(static_cast<unsigned char>(storepoint_.activities().size() + 1)),
                 &storepoint_));
    activity->setOriginalDurationValue(tvx::testing::days(original));
    activity->setRemainingDuration(tvx::testing::days(remaining));
    return activity;
  }

  Project project_;
  Storepoint storepoint_;
};

// SetValue leaves a text control marked as unmodified. MarkDirty afterwards makes the text look
// typed by the user, which is what stops the dialog from replacing it with a proposal.
void xer_dialog_type(wxTextCtrl& text, const wxString& value) {
  text.SetValue(value);
  text.MarkDirty();
}

TEST_F(ExportXerDialogTest, LabelsIdsDefaultsAndTheProposedShortName) {
  addActivity("A1", 5, 5);
  ExportXerDialog* dialog = open();
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(dialog->GetTitle(), "Export XER");
  EXPECT_EQ(dialog->projectNameText->GetId(), 10001);
  EXPECT_EQ(dialog->projectNameText->GetValue(), "ACME Tower Retrofit");
  // Taken from "ACME Tower Retrofit": the capitalised word itself, not the initials ATR.
  EXPECT_EQ(dialog->shortNameText->GetValue(), "ACME");
  EXPECT_EQ(dialog->wbsLevelCodesRadio->GetLabel(), "Create WBS by converting Activity Codes with \"WBS Level\" names");
  EXPECT_EQ(dialog->displayedCodesRadio->GetLabel(), "Create WBS by converting displayed Activity Codes");
  EXPECT_EQ(dialog->noWbsRadio->GetLabel(), "Export no WBS");
  EXPECT_TRUE(dialog->wbsLevelCodesRadio->GetValue());
  EXPECT_TRUE(dialog->durationRadio->GetValue());
  EXPECT_FALSE(dialog->lumpSumCostAccountsCheck->GetValue());
  // Ticked because the one activity has equal original and remaining durations, 5 and 5.
  EXPECT_TRUE(dialog->linkDurationsCheck->GetValue());
  EXPECT_EQ(dialog->linkDurationsCheck->GetId(), 10009);
  EXPECT_EQ(dialog->FindWindow(wxID_CANCEL)->GetLabel(), "&Cancel");

  // SetValue sends a text event, unlike ChangeValue, and that event renews the proposed short
  // name. Four ordinary words give their four initials.
  dialog->projectNameText->SetValue("Harbour Bridge Upgrade Works");
  EXPECT_EQ(dialog->shortNameText->GetValue(), "HBUW");
  // A 25-letter word stays whole; typing is limited to 20.
  dialog->projectNameText->SetValue("Abcdefghijklmnopqrstuvwxy");
  EXPECT_EQ(dialog->shortNameText->GetValue(), "Abcdefghijklmnopqrstuvwxy");
  dialog->Show();
  tvx::testing::yield_until_idle();
  dialog->shortNameText->SetFocus();
  dialog->shortNameText->SetInsertionPointEnd();
  dialog->shortNameText->MarkDirty();
  dialog->shortNameText->WriteText("z");
  // The proposal already has 25 characters, past the limit of 20 for typing, so the typed letter
  // is refused while the proposal itself is left uncut.
  EXPECT_EQ(dialog->shortNameText->GetValue(), "Abcdefghijklmnopqrstuvwxy");
  // Leaves the first 19 letters, "A" to "s". The "9" then makes 20 and is taken; the "0" would
  // make 21 and is refused.
  dialog->shortNameText->Remove(19, 25);
  dialog->shortNameText->MarkDirty();
  dialog->shortNameText->SetInsertionPointEnd();
  dialog->shortNameText->WriteText("9");
  EXPECT_EQ(dialog->shortNameText->GetValue(), "Abcdefghijklmnopqrs9");
  dialog->shortNameText->WriteText("0");
  EXPECT_EQ(dialog->shortNameText->GetValue(), "Abcdefghijklmnopqrs9");
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "export_xer_dialog").empty());

  // The user's short name is kept, even emptied.
  xer_dialog_type(*dialog->shortNameText, "X");
  // The short name is marked as typed, so a new project name no longer touches it.
  dialog->projectNameText->SetValue("New ABC Plant");
  EXPECT_EQ(dialog->shortNameText->GetValue(), "X");
  // An emptied box counts as the user's choice too: it is the modified mark that decides, not
  // whether there is text.
  xer_dialog_type(*dialog->shortNameText, "");
  dialog->projectNameText->SetValue("Another Plant Name");
  EXPECT_EQ(dialog->shortNameText->GetValue(), "");
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

TEST_F(ExportXerDialogTest, LinkPresetFromUnstartedActivities) {
  Activity* activity = addActivity("A1", 10, 5);
  ExportXerDialog* unlinked = open();
  // An unstarted activity with 10 days original and 5 remaining would lose that difference if the
  // two were linked, so the box starts unticked.
  EXPECT_FALSE(unlinked->linkDurationsCheck->GetValue());
  unlinked->Destroy();
  // The durations still differ, but a started activity is left out of the comparison. The preset
  // is looked at in a new dialog.
  activity->setActualStart(tvx::testing::monday);
  ExportXerDialog* started = open();
  EXPECT_TRUE(started->linkDurationsCheck->GetValue());
  started->Destroy();
  tvx::testing::yield_until_idle();
}

TEST_F(ExportXerDialogTest, RadioGroupsAndOptions) {
  ExportXerDialog* dialog = open();
  wxCommandEvent no_wbs(wxEVT_RADIOBUTTON, ExportXerDialog::noWbsId);
  // The event names the chosen button by id; the dialog itself has to switch the other two of the
  // group off.
  dialog->ProcessWindowEvent(no_wbs);
  EXPECT_FALSE(dialog->wbsLevelCodesRadio->GetValue());
  EXPECT_FALSE(dialog->displayedCodesRadio->GetValue());
  EXPECT_TRUE(dialog->noWbsRadio->GetValue());
  // The percent complete buttons form a group of their own, which a change in the WBS group must
  // leave alone.
  EXPECT_TRUE(dialog->durationRadio->GetValue());
  wxCommandEvent physical(wxEVT_RADIOBUTTON, ExportXerDialog::physicalId);
  dialog->ProcessWindowEvent(physical);
  EXPECT_FALSE(dialog->durationRadio->GetValue());
  EXPECT_TRUE(dialog->physicalRadio->GetValue());
  dialog->lumpSumCostAccountsCheck->SetValue(true);
  dialog->linkDurationsCheck->SetValue(true);
  XerExportOptions options = dialog->getOptions();
  EXPECT_EQ(options.projectName, "ACME Tower Retrofit");
  EXPECT_EQ(options.shortName, "ACME");
  // The numbers follow the order of the WBS buttons: 2 for no WBS here, and 1 for the displayed
  // codes further down.
  EXPECT_EQ(options.wbsGeneration, 2);
  // Both check boxes count in reverse: ticked gives 0, and unticked gives 1 in the second half of
  // the test.
  EXPECT_EQ(options.costAccounts, 0);
  EXPECT_EQ(options.durationLink, 0);
  EXPECT_EQ(options.percentCompleteType, 1);
  wxCommandEvent displayed(wxEVT_RADIOBUTTON, ExportXerDialog::displayedCodesId);
  dialog->ProcessWindowEvent(displayed);
  EXPECT_FALSE(dialog->noWbsRadio->GetValue());
  dialog->lumpSumCostAccountsCheck->SetValue(false);
  dialog->linkDurationsCheck->SetValue(false);
  options = dialog->getOptions();
  EXPECT_EQ(options.wbsGeneration, 1);
  EXPECT_EQ(options.costAccounts, 1);
  EXPECT_EQ(options.durationLink, 1);
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

TEST_F(ExportXerDialogTest, OkRefusesMissingNamesOneAtATime) {
  struct Case {
    const char* name;
    const char* shortName;
    // The name is checked before the short name, and one press of OK complains about one of them:
    // with both empty it is the project name. Three blanks do pass as a project name, so that case
    // goes on to the short name.
    const char* message; // nullptr: accepted
  };
  const Case cases[] = {
      {"", "", "Project Name is required."},
      {"   ", "", "Short Name is required."},
      {"Plant", "", "Short Name is required."},
      {"Plant", "PL", nullptr},
  };
  for (const Case& c : cases) {
    ExportXerDialog* dialog = open();
    dialog->projectNameText->SetValue(c.name);
    // Has to follow the project name, whose change would otherwise fill in a proposal. Marked as
    // typed, an empty short name stays empty and can be refused.
    xer_dialog_type(*dialog->shortNameText, c.shortName);
    wxString message;
    ModalAnswer answer([&](wxDialog& box) {
      // Both refusals use the same box title; the message tells which field is meant.
      EXPECT_EQ(box.GetTitle(), "Missing field");
      if (auto* shown = dynamic_cast<wxMessageDialog*>(&box)) {
        message = shown->GetMessage();
      }
      return static_cast<int>(wxID_OK);
    });
    // An accepted OK ends the dialog, which hides a modeless one.
    dialog->Show();
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog->FindWindow(wxID_OK));
    // Sends the press of OK without a mouse, so the check of the fields and the closing run just
    // as for a real press.
    dialog->ProcessWindowEvent(ok);
    if (c.message != nullptr) {
      EXPECT_EQ(answer.shown, 1) << c.name;
      EXPECT_EQ(message, c.message);
      EXPECT_TRUE(dialog->IsShown());
      // A refusal leaves the entered text as it was, the blanks of the second case included.
      EXPECT_EQ(dialog->projectNameText->GetValue(), c.name);
    } else {
      EXPECT_EQ(answer.shown, 0);
      EXPECT_FALSE(dialog->IsShown());
    }
    dialog->Destroy();
  }
  tvx::testing::yield_until_idle();
}

TEST_F(ExportXerDialogTest, KeyboardTabMovesOnAndEscapeCancels) {
  ExportXerDialog* dialog = open();
  dialog->Show();
  tvx::testing::yield_until_idle();
  dialog->projectNameText->SetFocus();
  tvx::testing::yield_until_idle();
  // Asks for the next control as the Tab key would; the yields around it let the focus change take
  // effect before it is read.
  dialog->projectNameText->Navigate(wxNavigationKeyEvent::IsForward);
  tvx::testing::yield_until_idle();
  EXPECT_EQ(wxWindow::FindFocus(), dialog->shortNameText);
  EXPECT_EQ(dialog->FindWindow(wxID_OK)->GetLabel(), "&OK");
  bool ok_pressed = false;
  // Watches OK without taking the event away. This dialog has a Cancel button, so Escape must go
  // there and never reach wxID_OK, the opposite of the import window.
  dialog->Bind(
      wxEVT_BUTTON,
      [&ok_pressed](wxCommandEvent& event) {
        ok_pressed = true;
        event.Skip();
      },
      wxID_OK);
  xer_dialog_press_escape(*dialog);
  EXPECT_FALSE(ok_pressed);
  // Cancel hides the dialog because it was opened with Show and not as a modal one.
  EXPECT_FALSE(dialog->IsShown());
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

} // namespace
} // namespace tvx::ui::wx
