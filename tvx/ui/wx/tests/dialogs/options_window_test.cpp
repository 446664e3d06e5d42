/*
 * Checks the window that formats the host's active layout through one page per tab, from the
 * timescale to critical activities. The tests call synchronize to read the layout and set the
 * tabs, then selectPage to bring a page forward, which builds it on first use and loads its draft.
 * OK writes the drafts of the pages shown and notifies the host, while Cancel drops them; either
 * way a new synchronize comes before further edits. Most tests share a fixture with a Gantt and a
 * network layout and a host that logs its calls. The later ones measure windows on screen, so they
 * yield until idle after Show before reading any geometry.
 */
#include "tvx/ui/wx/dialogs/options_window.hpp"
#include "tvx/core/activity_code/activity_code.hpp"

#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/layout/default_gantt_bars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dataview/bars_model.hpp"
#include "tvx/ui/wx/dialogs/format_bars_ng.hpp"
#include "tvx/ui/wx/dialogs/format_columns.hpp"
#include "tvx/ui/wx/dialogs/format_critical.hpp"
#include "tvx/ui/wx/dialogs/format_organization.hpp"
#include "tvx/ui/wx/dialogs/sightlines_panel.hpp"
#include "tvx/ui/wx/dialogs/format_date_dlg.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"
#include "tvx/ui/wx/widgets/field_list_ctrl.hpp"
#include "tvx/ui/wx/widgets/fill_picker.hpp"
#include "tvx/ui/wx/dialogs/fit_to_display.hpp"
#include "tvx/ui/wx/dialogs/format_timescales_dlg.hpp"
#include "tvx/ui/wx/dialogs/options_window_host.hpp"
#include "tvx/ui/wx/timescale_window.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/dataview.h>
#include <wx/display.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/srchctrl.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace tvx::ui::wx {
namespace {

// The view's part, recorded.
class OptionsWindowRecordingHost : public OptionsWindowHost {
public:
  tvx::Project* project() override { return nullptr; }
  tvx::Layout* activeLayout() override { return layout; }
  std::optional<std::size_t> activeGanttGroupLevels() override { return std::nullopt; }
  // The calls that act on the view append a word to one shared list, so a test can compare both
  // which calls came and in what order. The getters above leave no entry.
  void setActiveGanttColumnAreaWidth(double) override { calls.emplace_back("width"); }
  void deferUpdates() override { calls.emplace_back("defer"); }
  void flushPendingUpdate() override { calls.emplace_back("flush"); }
  // Adds two entries: the word, then the flag bits and the description joined by a space, as in
  // "52 all formats window update".
  void documentChanged(tvx::ui::wx::ViewUpdateFlags flags, std::string_view description) override {
    calls.emplace_back("modified");
    calls.push_back(std::to_string(flags.bits()) + " " + std::string(description));
  }
  void syncActivityCodes(bool) override { calls.emplace_back("codes"); }

  // Not owned. Tests point it at another layout to change the kind the window sees, and null
  // stands for no active chart window; the window notices at its next synchronize.
  tvx::Layout* layout = nullptr;
  std::vector<std::string> calls;
};

// Lists the tab texts from left to right, so that a test can compare the whole row at once.
std::vector<wxString> options_window_tab_texts(const OptionsWindow& dialog) {
  std::vector<wxString> texts;
  for (std::size_t i = 0; i < dialog.notebook->GetPageCount(); ++i) {
    texts.push_back(dialog.notebook->GetPageText(i));
  }
  return texts;
}

// The button's handler has finished when this returns, so tests can read the layout right after
// it. If the id is missing, the assertion records a failure and leaves this helper, but the
// calling test goes on.
void options_window_click(wxWindow& window, int id) {
  wxWindow* button = window.FindWindow(id);
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

// The layouts of no other kind: the dialog shows only Dates and Critical.
class PlainTestLayout : public Layout {
public:
  PlainTestLayout() : Layout(generate_uuid(), "Plain") {}
  std::unique_ptr<Layout> clone(std::string) const override { return nullptr; }
};

// Gives each test a Gantt and a network layout over one storepoint, with the Gantt layout active
// and the window built but not yet synchronized or shown.
class OptionsWindowTest : public ::testing::Test {
protected:
  OptionsWindowTest()
      : storepoint("Current", BaseUnit::Days, nullptr), gantt(generate_uuid(), "Gantt"),
        network(generate_uuid(), "Network") {
    // Comes before the window is built, because the window shows an icon that a test expects to be
    // a valid bitmap.
    BitmapManager::registerEmbeddedFiles();
    storepoint.setStartDate(DateTime(boost::gregorian::date(2024, 1, 10)));
    gantt.setStorepoint(&storepoint);
    network.setStorepoint(&storepoint);
    host.layout = &gantt;
    frame = new wxFrame(nullptr, wxID_ANY, "Format");
    dialog = new OptionsWindow(&host, frame, "Format");
  }
  // The window goes before the frame that is its parent. Both deletions are deferred, and the
  // yield carries them out while the host and the layouts are still alive.
  ~OptionsWindowTest() override {
    dialog->Destroy();
    frame->Destroy();
    tvx::testing::yield_until_idle();
  }
  // SetValue changes the box without sending an event, so the event is built here with the checked
  // state as its integer.
  void clickShown(TimescaleTier& row, bool checked) {
    row.shownCheck->SetValue(checked);
    wxCommandEvent event(wxEVT_CHECKBOX, TimescaleTier::shownId);
    event.SetEventObject(row.shownCheck);
    event.SetInt(checked ? 1 : 0);
    row.shownCheck->GetEventHandler()->ProcessEvent(event);
  }

  // Declared first, so it is destroyed after the two layouts that point at it.
  Storepoint storepoint;
  GanttLayout gantt;
  NetworkLayout network;
  OptionsWindowRecordingHost host;
  wxFrame* frame = nullptr;
  OptionsWindow* dialog = nullptr;
};

// Goes from the Gantt layout to the network layout, a plain one and none at all in one window, so
// the tabs have to be set anew at each synchronize and not just when the window is built.
TEST_F(OptionsWindowTest, TabsFollowTheLayoutKind) {
  ASSERT_TRUE(dialog->synchronize());
  EXPECT_EQ(dialog->GetTitle(), "Format Gantt Layout");
  EXPECT_EQ(dialog->layoutNameLabel->GetLabel(), "Gantt");
  EXPECT_EQ(options_window_tab_texts(*dialog),
            (std::vector<wxString>{"Timescale", "Columns", "Bars", "Sightlines", "Organization", "Dates", "Critical"}));
  // A page is selected by its kind, not by its tab position; here Timescale and Columns stand
  // before Bars, which gives tab 2.
  dialog->selectPage(OptionsWindow::Bars);
  EXPECT_EQ(dialog->notebook->GetSelection(), 2);
  // A kind that matches no page falls back to the first tab.
  dialog->selectPage(42);
  EXPECT_EQ(dialog->notebook->GetSelection(), 0);

  host.layout = &network;
  ASSERT_TRUE(dialog->synchronize());
  EXPECT_EQ(dialog->GetTitle(), "Format Network Layout");
  EXPECT_EQ(options_window_tab_texts(*dialog),
            (std::vector<wxString>{"Timescale", "Bars", "Sightlines", "Organization", "Dates", "Critical"}));
  // The network layout has no Columns tab, so the tabs after it move down by one: Critical stands
  // at 5 here and at 6 for the Gantt layout.
  dialog->selectPage(OptionsWindow::Critical);
  EXPECT_EQ(dialog->notebook->GetSelection(), 5);
  // Columns is a valid kind without a tab in this layout, and it falls back to the first tab like
  // an unknown one.
  dialog->selectPage(OptionsWindow::Columns);
  EXPECT_EQ(dialog->notebook->GetSelection(), 0);

  PlainTestLayout plain;
  host.layout = &plain;
  ASSERT_TRUE(dialog->synchronize());
  EXPECT_EQ(options_window_tab_texts(*dialog), (std::vector<wxString>{"Dates", "Critical"}));
  // The timescale page, made for the network layout, is in no tab.
  ASSERT_NE(dialog->timescalePage, nullptr);
  // The page lives on inside a hidden holder, so it can return to a tab later without being built
  // again.
  EXPECT_FALSE(dialog->timescalePage->GetParent()->IsShown());
  EXPECT_TRUE(dialog->icon->GetBitmap().IsOk());

  // No active chart window: nothing changes.
  host.layout = nullptr;
  EXPECT_FALSE(dialog->synchronize());
  // The title still names the plain layout, which shows that a failed synchronize leaves the
  // window as it was.
  EXPECT_EQ(dialog->GetTitle(), "Format Plain Layout");
}

// Opening builds only the page shown; another is made when its tab is
// first chosen, and OK writes nothing of a page that never showed.
TEST_F(OptionsWindowTest, APageIsMadeWhenFirstShownAndOkWritesOnlyThePagesShown) {
  Timescaling& timescaling = *get_timescaling(gantt);
  // The revision rises when tiers are written, so comparing it later reveals a write even if the
  // values stayed equal.
  const auto tiersRevision = timescaling.revision();
  ASSERT_TRUE(dialog->synchronize());
  dialog->selectPage(OptionsWindow::Columns);
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_NE(dialog->columnsPage, nullptr);
  // A null pointer means that the page was not built. Neither synchronize nor showing the window
  // may build more than the front page.
  for (const wxWindow* other : std::initializer_list<const wxWindow*>{
           dialog->timescalePage, dialog->barsPage, dialog->sightlinesPage, dialog->organizationPage,
           dialog->datePage, dialog->criticalPage}) {
    EXPECT_EQ(other, nullptr);
  }

  // The tab chosen as the user chooses it.
  const std::size_t datesTab = 5;
  // Guards the fixed index: after Timescale, Columns, Bars, Sightlines and Organization, Dates is
  // the sixth tab of a Gantt layout.
  ASSERT_EQ(dialog->notebook->GetPageText(datesTab), "Dates");
  // SetSelection sends the page change events, as a click on the tab does, while ChangeSelection
  // would send none. Building the page depends on them here, since selectPage is not called.
  dialog->notebook->SetSelection(datesTab);
  tvx::testing::yield_until_idle();
  ASSERT_NE(dialog->datePage, nullptr);
  ASSERT_TRUE(dialog->datePage->pending);
  EXPECT_TRUE(dialog->datePage->IsShownOnScreen());
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "options_window_dates_made_when_shown").empty());

  // The tiers and sightlines of the never-shown timescale and sightlines
  // pages stay as they are.
  options_window_click(*dialog, wxID_OK);
  // OK wrote the columns and dates pages, so an unchanged revision shows that it did not fall back
  // on defaults for the timescale page it never built.
  EXPECT_EQ(timescaling.revision(), tiersRevision);
  EXPECT_EQ(dialog->timescalePage, nullptr);
}

// The timescale page writes its tiers on OK without comparing them to the stored ones, so one OK
// counts exactly one revision even when nothing was edited.
TEST_F(OptionsWindowTest, OkWithoutEditsWritesTheTiersAgainInOneUpdate) {
  Timescaling& timescaling = *get_timescaling(gantt);
  const auto revision = timescaling.revision();
  ASSERT_TRUE(dialog->synchronize());
  dialog->selectPage(OptionsWindow::Timescale);
  dialog->SetSize(dialog->FromDIP(wxSize(560, 420)));
  dialog->Show();
  tvx::testing::yield_until_idle();
  // Forces the preview to paint now, so the count read next does not depend on when the platform
  // would get round to it.
  tvx::testing::repaint_now(*dialog->timescalePage->preview);
  EXPECT_GT(dialog->timescalePage->preview->paints(), 0);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "options_window_timescale").empty());
  options_window_click(*dialog, wxID_OK);
  // The tiers; the pages never shown (sightlines, organization) write
  // nothing.
  EXPECT_EQ(timescaling.revision(), revision + 1);
  EXPECT_EQ(timescaling.sightlines(), default_sightlines());
  // The host sees one bracketed update: defer, a single change notice with its flags and text,
  // then flush. A notice per page or one after the flush would break this comparison.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"defer", "modified", "52 all formats window update", "flush"}));
  // OK empties the draft, and this is what makes the second OK below a no-op until the next
  // synchronize.
  EXPECT_FALSE(dialog->timescalePage->pending);
  EXPECT_EQ(dialog->sightlinesPage, nullptr);
  EXPECT_EQ(dialog->organizationPage, nullptr);

  // A second OK without a synchronize writes nothing more.
  options_window_click(*dialog, wxID_OK);
  EXPECT_EQ(timescaling.revision(), revision + 1);
}

TEST_F(OptionsWindowTest, EditsReachTheLayoutOnlyOnOkAndCancelDropsThem) {
  Timescaling& timescaling = *get_timescaling(gantt);
  ASSERT_TRUE(dialog->synchronize());
  dialog->selectPage(OptionsWindow::Timescale);
  // The page object survives Cancel and synchronize, so this reference stays good for the whole
  // test while its draft comes and goes.
  FormatTimescalesDlg& page = *dialog->timescalePage;
  clickShown(*page.tierRows[1], false);
  ASSERT_TRUE(page.pending);
  // The edit sits in the draft while the stored tier is still shown; the two must not share their
  // data.
  EXPECT_FALSE(page.pending->tiers[1].show);
  EXPECT_TRUE(timescaling.tiers()[1].show);

  options_window_click(*dialog, wxID_CANCEL);
  EXPECT_TRUE(timescaling.tiers()[1].show);
  // Cancel makes no call to the host at all, not even an empty pair of defer and flush.
  EXPECT_TRUE(host.calls.empty());
  ASSERT_TRUE(dialog->synchronize());
  // Nothing is pending until the page shows again, read afresh.
  EXPECT_FALSE(page.pending);
  dialog->selectPage(OptionsWindow::Timescale);
  // The draft dropped by Cancel must not come back: tier 1 is read again from the timescaling and
  // shows as before.
  EXPECT_TRUE(page.pending->tiers[1].show);
  EXPECT_TRUE(page.tierRows[1]->shownCheck->GetValue());

  // Another tier is edited this time, so that a leftover of the cancelled edit would show up as
  // tier 1 being hidden after OK.
  clickShown(*page.tierRows[2], false);
  options_window_click(*dialog, wxID_OK);
  EXPECT_FALSE(timescaling.tiers()[2].show);
  EXPECT_TRUE(timescaling.tiers()[1].show);
}

TEST_F(OptionsWindowTest, AUnitTheChoicesLackShowsNoSelectionAndStays) {
  Timescaling::Tiers tiers = get_timescaling(gantt)->tiers();
  // Ordinal weeks are a unit that the legacy renderer's choices do not include.
  tiers[0].scale = OrdinalScale{BaseUnit::Weeks, 1, 1};
  get_timescaling(gantt)->setTiers(tiers);
  // The setting matters while the window is constructed. The legacy page is built later, in
  // selectPage, when the setting is immediate again, and it still offers the 4 legacy units.
  ASSERT_TRUE(push_config("renderer.type", "legacy", ConfigLevel::Runtime));
  auto* legacy = new OptionsWindow(&host, frame, "Format");
  ASSERT_TRUE(push_config("renderer.type", "immediate", ConfigLevel::Runtime));
  ASSERT_TRUE(legacy->synchronize());
  legacy->selectPage(OptionsWindow::Timescale);
  TimescaleTier& row = *legacy->timescalePage->tierRows[0];
  EXPECT_EQ(row.unitChoice->GetCount(), 4u);
  EXPECT_EQ(row.unitChoice->GetSelection(), wxNOT_FOUND);
  options_window_click(*legacy, wxID_OK);
  // With nothing selected there is no unit to read back, so OK has to keep the tier's own scale
  // and not replace it with a default choice.
  EXPECT_EQ(get_timescaling(gantt)->tiers()[0].scale, tiers[0].scale);
  legacy->Destroy();

  // The immediate renderer offers the ordinal units and selects the label.
  ASSERT_TRUE(dialog->synchronize());
  dialog->selectPage(OptionsWindow::Timescale);
  TimescaleTier& immediate = *dialog->timescalePage->tierRows[0];
  // The fixture built this window before the setting was touched, and it offers 12 units.
  EXPECT_EQ(immediate.unitChoice->GetCount(), 12u);
  EXPECT_EQ(immediate.unitChoice->GetStringSelection(), "Ordinal Weeks until Project Finish");
}

// Selecting an item in code sends no event, so the handler is reached by sending one with the
// control's own id and the new index.
void options_window_pick(wxChoice& choice, int index) {
  choice.SetSelection(index);
  wxCommandEvent event(wxEVT_CHOICE, choice.GetId());
  event.SetEventObject(&choice);
  event.SetInt(index);
  choice.GetEventHandler()->ProcessEvent(event);
}

// Follows the date format through four stages: a page with no layout, a separator that the choices
// lack, an OK that changes nothing and an OK that writes real edits.
TEST_F(OptionsWindowTest, DatePageEditsAPendingFormatWrittenOnlyWhenItDiffers) {
  {
    // Unbound: the events change nothing and travel no further.
    FormatDateDlg unboundPage(frame, wxSize(267, 185));
    // The page stands on the stack, which works because a child window takes itself off its
    // parent's list when it is destroyed at the end of this scope.
    wxCommandEvent unbound(wxEVT_CHOICE, FormatDateDlg::orderId);
    unbound.SetEventObject(unboundPage.orderChoice);
    unboundPage.orderChoice->GetEventHandler()->ProcessEvent(unbound);
    EXPECT_FALSE(unboundPage.pending);
    EXPECT_TRUE(unboundPage.preview->GetLabel().empty());
  }

  DateFormat stored = gantt.dateFormat();
  // Gives the separator choice a known selection first. Without it, the later check that an
  // unknown separator keeps the earlier selection would have nothing to compare with.
  stored.setDateSeparator("-");
  gantt.setDateFormat(stored);
  ASSERT_TRUE(dialog->synchronize());
  dialog->selectPage(OptionsWindow::Dates);
  FormatDateDlg& page = *dialog->datePage;
  EXPECT_EQ(page.separatorChoice->GetStringSelection(), "-");
  // The comma goes straight into the layout, so the page learns of it at the next synchronize and
  // selectPage.
  stored.setDateSeparator(",");
  stored.setMilitary(true);
  stored.setTimeSeparator(".");
  gantt.setDateFormat(stored);
  ASSERT_TRUE(dialog->synchronize());
  dialog->selectPage(OptionsWindow::Dates);
  EXPECT_EQ(dialog->notebook->GetPageText(static_cast<std::size_t>(dialog->notebook->GetSelection())), "Dates");
  // No item names a comma: the earlier selection stays, and so does the comma.
  EXPECT_EQ(page.separatorChoice->GetStringSelection(), "-");
  // The draft holds the comma although the control displays a dash. Reading the draft back from
  // the controls would lose the stored separator.
  EXPECT_EQ(page.pending->dateSeparator(), ",");
  EXPECT_EQ(page.orderChoice->GetStringSelection(), "Month/Day/Year");

  // Unlike the tiers, the date format is compared before it is written, so an OK without edits
  // leaves the revision alone.
  const auto revision = gantt.revision();
  options_window_click(*dialog, wxID_OK);
  // Only the dates page was shown, and its format equals the stored one.
  EXPECT_EQ(gantt.revision(), revision);
  EXPECT_FALSE(page.pending);

  ASSERT_TRUE(dialog->synchronize());
  dialog->selectPage(OptionsWindow::Dates);
  // The picks go by position: item 1 of the separators is a space, item 5 of the orders is month
  // and day, and item 2 of the month formats is the abbreviated name.
  options_window_pick(*page.separatorChoice, 1);
  EXPECT_EQ(page.pending->dateSeparator(), " ");
  options_window_pick(*page.orderChoice, 5);
  EXPECT_EQ(page.pending->order(), DateFormat::Order::MD);
  options_window_pick(*page.monthFormatChoice, 2);
  page.fullYearCheck->SetValue(true);
  wxCommandEvent check(wxEVT_CHECKBOX, FormatDateDlg::fullYearId);
  check.SetEventObject(page.fullYearCheck);
  check.SetInt(1);
  page.fullYearCheck->GetEventHandler()->ProcessEvent(check);
  EXPECT_TRUE(page.pending->fullYear());
  // The preview is formatted from the draft with the page's sample date, so it follows the edits
  // before anything is stored.
  EXPECT_EQ(page.preview->GetLabel(), wxString(page.pending->formatDate(page.sampleDate).data()));
  // The stored order is still month, day, year, while the draft already has month and day.
  EXPECT_EQ(gantt.dateFormat().order(), DateFormat::Order::MDY);

  // Selecting the page that is already in front must keep its draft; the values checked after OK
  // are the ones edited above.
  dialog->selectPage(OptionsWindow::Dates);
  dialog->SetSize(dialog->FromDIP(wxSize(560, 420)));
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "options_window_dates").empty());

  const auto beforeOk = gantt.revision();
  options_window_click(*dialog, wxID_OK);
  // 1 for the changed date format.
  EXPECT_EQ(gantt.revision(), beforeOk + 1);
  EXPECT_EQ(gantt.dateFormat().order(), DateFormat::Order::MD);
  EXPECT_EQ(gantt.dateFormat().dateSeparator(), " ");
  EXPECT_EQ(gantt.dateFormat().monthFormat(), DateFormat::MonthFormat::Abbreviated);
  // The military time and the dot separator were set in the layout and not touched on the page, so
  // they have to come through the write of the whole format.
  EXPECT_TRUE(gantt.dateFormat().military());
  EXPECT_EQ(gantt.dateFormat().timeSeparator(), ".");
}

// Works for any check box whose handler is bound by id, because the event carries the box's own id
// and its new value.
void options_window_check(wxCheckBox& check, bool value) {
  check.SetValue(value);
  wxCommandEvent event(wxEVT_CHECKBOX, check.GetId());
  event.SetEventObject(&check);
  event.SetInt(value ? 1 : 0);
  check.GetEventHandler()->ProcessEvent(event);
}

// Covers how the page's controls enable one another, and which values OK writes when a control is
// disabled or cannot show the stored number.
TEST_F(OptionsWindowTest, CriticalPageWritesItsControlsOnOkWithoutARevision) {
  {
    FormatCritical unbound(nullptr, frame, wxSize(267, 185));
    // Before a synchronize there is no layout to write into, and apply reports this by returning
    // false.
    EXPECT_FALSE(unbound.apply());
    EXPECT_TRUE(unbound.criticalUnitLabel->GetLabel().empty());
    EXPECT_FALSE(unbound.nearSpin->IsEnabled());
  }

  gantt.setCriticalThreshold(20000);
  gantt.setNearCriticalThreshold(3);
  Timescaling& timescaling = *get_timescaling(gantt);
  timescaling.critical_bar_outlines = Timescaling::CriticalBarOutlines::Yes;
  ASSERT_TRUE(dialog->synchronize());
  dialog->selectPage(OptionsWindow::Critical);
  FormatCritical& page = *dialog->criticalPage;
  EXPECT_EQ(page.criticalUnitLabel->GetLabel(), "days ");
  EXPECT_EQ(page.criticalFloatLabel->GetLabel(), " Total Float ");
  // The stored 20000 is more than the spin can show, so it displays 10000. That number must not be
  // written back unless the user changes the spin.
  EXPECT_EQ(page.criticalSpin->GetValue(), 10000);
  EXPECT_TRUE(page.barsCheck->GetValue());
  EXPECT_TRUE(page.outlineCheck->GetValue());
  EXPECT_TRUE(page.outlineCheck->IsEnabled());
  EXPECT_FALSE(page.outlineIfOverriddenCheck->GetValue());
  EXPECT_TRUE(page.outlineIfOverriddenCheck->IsEnabled());
  // Blending depends on near-critical display, which is off at first; ticking that box below
  // enables it.
  EXPECT_FALSE(page.blendCheck->IsEnabled());

  page.methodRadio->SetSelection(1);
  wxCommandEvent method(wxEVT_RADIOBOX, FormatCritical::methodId);
  method.SetEventObject(page.methodRadio);
  method.SetInt(1);
  page.methodRadio->GetEventHandler()->ProcessEvent(method);
  // The float name in the label follows the method at once, before OK.
  EXPECT_EQ(page.nearFloatLabel->GetLabel(), " Path Float ");
  options_window_check(*page.nearCriticalCheck, true);
  EXPECT_TRUE(page.blendCheck->IsEnabled());
  EXPECT_TRUE(page.nearColorButton->IsEnabled());
  // Ticked while the bars box is still on. Clearing the bars box next disables the outline boxes
  // but leaves their values, and OK writes them.
  options_window_check(*page.outlineIfOverriddenCheck, true);
  options_window_check(*page.barsCheck, false);
  EXPECT_FALSE(page.outlineCheck->IsEnabled());
  // No event is sent for this change, so OK has to read the number from the spin itself.
  page.nearSpin->SetValue(7);
  page.criticalColorButton->setColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
  options_window_check(*page.relationshipsCheck, false);

  dialog->selectPage(OptionsWindow::Critical);
  dialog->SetSize(dialog->FromDIP(wxSize(560, 520)));
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "options_window_critical").empty());

  // Both counters are read just before OK, because the layout and its timescaling count their
  // revisions separately.
  const auto tiersRevision = timescaling.revision();
  const auto revision = gantt.revision();
  options_window_click(*dialog, wxID_OK);
  // Only the critical page was shown; it counts no revision.
  EXPECT_EQ(gantt.revision(), revision);
  EXPECT_EQ(timescaling.revision(), tiersRevision);
  // The page gives up its layout after OK, so it needs a new synchronize before it can write
  // again.
  EXPECT_FALSE(page.synchronized());
  EXPECT_EQ(gantt.criticalityMethod(), CriticalityMethod::PathFloat);
  // The spin could not show 20000 and was not changed: kept.
  EXPECT_EQ(gantt.criticalThreshold(), 20000);
  EXPECT_EQ(gantt.nearCriticalThreshold(), 7);
  EXPECT_TRUE(gantt.enableNearCritical());
  EXPECT_EQ(gantt.criticalColor(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(timescaling.critical_bars, 0);
  // Disabled boxes are written with their values.
  EXPECT_EQ(timescaling.critical_bar_outlines, Timescaling::CriticalBarOutlines::YesIfBarColorOverridden);
  EXPECT_FALSE(timescaling.critical_relationships);
  EXPECT_TRUE(timescaling.critical_tasks);

  // A layout of another kind has no timescaling to write into.
  PlainTestLayout plain;
  host.layout = &plain;
  ASSERT_TRUE(dialog->synchronize());
  dialog->selectPage(OptionsWindow::Critical);
  // Without a timescaling there are no bar settings to read, and the box shows as clear.
  EXPECT_FALSE(page.barsCheck->GetValue());
  page.criticalSpin->SetValue(4);
  options_window_click(*dialog, wxID_OK);
  // The threshold belongs to the layout itself, so it is written even where the timescaling
  // settings have no place to go.
  EXPECT_EQ(plain.criticalThreshold(), 4);
}

TEST_F(OptionsWindowTest, BarsReachTheTimescalingOnOkOnly) {
  Timescaling& timescaling = *get_timescaling(gantt);
  // A copy, not a reference: the bars are compared with it after the page has been edited,
  // cancelled and applied.
  const std::vector<Bar> stored = timescaling.bars();
  ASSERT_TRUE(dialog->synchronize());
  dialog->selectPage(OptionsWindow::Bars);
  FormatBarsNg& page = *dialog->barsPage;
  ASSERT_TRUE(page.pending());
  // Both the reset and the added bar work on the page's model, so Cancel can discard them without
  // touching the timescaling.
  page.resetToDefaults();
  page.model()->addBar(Bar{});
  options_window_click(*dialog, wxID_CANCEL);
  EXPECT_EQ(timescaling.bars(), stored);

  ASSERT_TRUE(dialog->synchronize());
  dialog->selectPage(OptionsWindow::Bars);
  EXPECT_EQ(page.getBars(), stored);
  Bar added;
  added.name = "Added";
  page.model()->addBar(added);
  // Choosing the page again while its draft is pending must not reload it, or the added bar would
  // be lost.
  dialog->selectPage(OptionsWindow::Bars);
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "options_window_bars").empty());
  // Leaving the Bars page keeps its draft too; OK is clicked from the Columns page and still
  // writes the new bar.
  dialog->selectPage(OptionsWindow::Columns);
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "options_window_columns").empty());
  options_window_click(*dialog, wxID_OK);
  ASSERT_EQ(timescaling.bars().size(), stored.size() + 1);
  // A bar added to the model goes in at the front, ahead of the stored ones.
  EXPECT_EQ(timescaling.bars().front().name, "Added");
  EXPECT_FALSE(page.pending());
}

// Escape is tested with an edit pending, so it has to drop the draft as the Cancel button does and
// not merely close the window.
TEST_F(OptionsWindowTest, EscapeCancelsAndTabFollowsTheControlOrder) {
  Timescaling& timescaling = *get_timescaling(gantt);
  const auto revision = gantt.revision();
  ASSERT_TRUE(dialog->synchronize());
  dialog->selectPage(OptionsWindow::Timescale);
  clickShown(*dialog->timescalePage->tierRows[1], false);
  EXPECT_TRUE(tvx::testing::escape_closes(*dialog));
  EXPECT_TRUE(timescaling.tiers()[1].show);
  EXPECT_EQ(gantt.revision(), revision);
  EXPECT_TRUE(host.calls.empty());

  // The columns page's controls take the focus in the order they are made.
  for (const int kind : {OptionsWindow::Columns, OptionsWindow::Bars, OptionsWindow::Organization,
                         OptionsWindow::Sightlines}) {
    // Builds the four pages; their pointers would be null without this.
    dialog->selectPage(kind);
  }
  // The children stand in the order in which they were created, and wxWidgets uses that as the
  // default tab order.
  const FormatColumns& columns = *dialog->columnsPage;
  const wxWindowList& children = columns.GetChildren();
  std::vector<int> positions;
  for (const wxWindow* window : std::initializer_list<const wxWindow*>{
           columns.preview, columns.searchBox, columns.availableList, columns.addButton, columns.varianceButton,
           columns.baselineButton, columns.selectedList, columns.moveUpButton, columns.moveDownButton,
           columns.editButton, columns.removeButton}) {
    // The list holds pointers to non-const windows, hence the cast for the lookup. A window
    // missing from the list gives wxNOT_FOUND.
    positions.push_back(children.IndexOf(const_cast<wxWindow*>(window)));
  }
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
  // Needed next to the sorted check: wxNOT_FOUND is -1, so a missing first control would still
  // leave the positions sorted.
  EXPECT_EQ(std::count(positions.begin(), positions.end(), wxNOT_FOUND), 0);
  for (wxWindow* page : std::initializer_list<wxWindow*>{dialog->columnsPage, dialog->barsPage,
                                                          dialog->organizationPage, dialog->sightlinesPage}) {
    // Without this style a panel does not pass the focus among its controls on Tab.
    EXPECT_TRUE(page->HasFlag(wxTAB_TRAVERSAL));
  }
}

TEST(FormatDateDlgSample, ThePreviewShowsTheDayThePageWasBuilt) {
  // The clock has to be fixed before the page is built, since the page takes its sample day then.
  // The 5th of March 2024 in the default format gives 03/05/24.
  tvx::testing::ScopedFixedClock clock(boost::gregorian::date(2024, 3, 5));
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Dates");
  auto* page = new FormatDateDlg(frame, wxSize(267, 185));
  GanttLayout layout(generate_uuid(), "Gantt");
  page->synchronize(layout);
  EXPECT_EQ(page->preview->GetLabel(), "03/05/24");
  EXPECT_EQ(page->separatorChoice->GetStringSelection(), "/");
  // The page is a child of the frame and is deleted with it.
  frame->Destroy();
  tvx::testing::yield_until_idle();
}

} // namespace
} // namespace tvx::ui::wx

namespace tvx::ui::wx {
namespace {

// The Organization page opens with every column of its code list in sight:
// each row's controls inside the list, the list and the buttons inside the
// dialog, with no resizing.
TEST_F(OptionsWindowTest, TheOrganizationPageOpensWithEveryColumnInSight) {
  // The codes are added before the page is built, and the list shows one row for each, which makes
  // three.
  for (const char* name : {"Phase", "Responsible Area", "Zone"}) {
    storepoint.addActivityCode(ActivityCode(name, generate_uuid()));
  }
  ASSERT_TRUE(dialog->synchronize());
  dialog->selectPage(OptionsWindow::Organization);
  dialog->Show();
  tvx::testing::yield_until_idle();
  ASSERT_NE(dialog->organizationPage, nullptr);
  const FieldListCtrl& list = *dialog->organizationPage->codeList;
  ASSERT_EQ(list.rowCount(), 3u);
  // Lists, controls and buttons have different parents, so their rectangles are compared in screen
  // coordinates.
  const wxRect body = list.body().GetScreenRect();
  for (unsigned r = 0; r < list.rowCount(); ++r) {
    for (const auto& [column, control] : list.row(list.rowIndexId(r)).controls()) {
      // Names the column in a failure message; the row number is added by the expectation itself.
      SCOPED_TRACE(column);
      EXPECT_TRUE(body.Contains(control->GetScreenRect())) << r;
    }
  }
  // The client area leaves out the title bar and frame, so a control hidden under the window's
  // border would count as outside.
  const wxRect client(dialog->ClientToScreen(wxPoint(0, 0)), dialog->GetClientSize());
  EXPECT_TRUE(client.Contains(list.GetScreenRect()));
  for (const int id : {wxID_OK, wxID_CANCEL}) {
    EXPECT_TRUE(client.Contains(dialog->FindWindow(id)->GetScreenRect())) << id;
  }
  tvx::testing::grab_window(*dialog, "options_window_organization");
}

// Whichever page the window opens on is made alone, shows on screen with
// its controls inside the window, and OK after it leaves the bars as they
// were stored. The Bars page is seen again with its first bar selected.
TEST_F(OptionsWindowTest, EachPageOpenedFirstShowsAloneAndOkKeepsTheBars) {
  struct Case {
    OptionsWindow::PageKind kind;
    const char* name;
  };
  // The cases run on separate windows over the same Gantt layout, so a write by one would also
  // show in the bars compared by the next.
  const std::vector<Case> cases{{OptionsWindow::Timescale, "timescale"}, {OptionsWindow::Columns, "columns"},
                                {OptionsWindow::Bars, "bars"},           {OptionsWindow::Sightlines, "sightlines"},
                                {OptionsWindow::Organization, "organization"}, {OptionsWindow::Dates, "dates"},
                                {OptionsWindow::Critical, "critical"}};
  storepoint.addActivityCode(ActivityCode("Phase", generate_uuid()));
  Project project;
  // The Bars page needs rows for the selection check below, so the layout gets the default bars
  // first.
  get_timescaling(gantt)->setBars(default_gantt_bars(project));
  const std::vector<Bar> stored = get_timescaling(gantt)->bars();
  ASSERT_FALSE(stored.empty());
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // A fresh window for each case; pages built for an earlier one would spoil the check that a
    // single page exists. The fixture's own window stays hidden.
    auto* opened = new OptionsWindow(&host, frame, "Format");
    ASSERT_TRUE(opened->synchronize());
    opened->selectPage(test.kind);
    opened->Show();
    tvx::testing::yield_until_idle();
    // The array follows the values of PageKind, because its index is compared with the kind. A new
    // or moved kind needs the same change here.
    const std::array<wxWindow*, 7> pages{
        opened->timescalePage,    opened->columnsPage, opened->barsPage,   opened->sightlinesPage,
        opened->organizationPage, opened->datePage,    opened->criticalPage};
    for (std::size_t kind = 0; kind < pages.size(); ++kind) {
      EXPECT_EQ(pages[kind] != nullptr, kind == static_cast<std::size_t>(test.kind)) << kind;
    }
    wxWindow* page = pages[static_cast<std::size_t>(test.kind)];
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsShownOnScreen());
    const wxRect client(opened->ClientToScreen(wxPoint(0, 0)), opened->GetClientSize());
    for (const wxWindow* child : page->GetChildren()) {
      // Hidden children keep whatever rectangle they had, which says nothing about the layout on
      // screen.
      if (child->IsShown()) {
        EXPECT_TRUE(client.Contains(child->GetScreenRect())) << child->GetName();
      }
    }
    EXPECT_FALSE(tvx::testing::grab_window(*opened, std::string("options_window_first_") + test.name).empty());
    if (test.kind == OptionsWindow::Bars) {
      FormatBarsNg& bars = *opened->barsPage;
      wxDataViewItemArray rows;
      // The invalid item stands for the root of the model, so its children are the top-level rows.
      bars.model()->GetChildren(wxDataViewItem(nullptr), rows);
      ASSERT_FALSE(rows.empty());
      bars.barList->Select(rows[0]);
      // Select sends no selection event when called from code, so the edit controls are brought up
      // to date by hand.
      bars.updateEditControls();
      tvx::testing::yield_until_idle();
      EXPECT_TRUE(bars.startFillPicker->IsEnabled());
      EXPECT_FALSE(tvx::testing::grab_window(*opened, "options_window_first_bars_selected").empty());
    }
    options_window_click(*opened, wxID_OK);
    // Holds for the Bars page as well, which was shown, had a row selected and so takes part in
    // OK.
    EXPECT_EQ(get_timescaling(gantt)->bars(), stored);
    opened->Destroy();
    tvx::testing::yield_until_idle();
  }
}

// Synchronizing again for a layout of the same tabs keeps the width of
// their row and the pages made, brings the first tab to the front and shows
// the window as it does after a layout of other tabs in between, which has
// the row measured again.
TEST_F(OptionsWindowTest, SynchronizingForTheSameTabsShowsTheWindowAsAfterOtherTabs) {
  Project project;
  get_timescaling(gantt)->setBars(default_gantt_bars(project));
  // Gives the window a large parent in a fixed place, so its position can be compared between
  // showings.
  frame->SetSize(wxRect(40, 30, 1400, 900));
  frame->Show();
  ASSERT_TRUE(dialog->synchronize());
  dialog->selectPage(OptionsWindow::Bars);
  dialog->Show();
  tvx::testing::yield_until_idle();
  const std::vector<wxString> ganttTabs = options_window_tab_texts(*dialog);
  // The minimum size carries the measured width of the tab row, and the holder's address below
  // shows later whether the page was kept or built again.
  const wxSize notebookMinimum = dialog->notebook->GetMinSize();
  const wxRect placed = dialog->GetRect();
  const wxWindow* barsHolder = dialog->barsPage->GetParent();
  // Hidden before the steps begin, so the next Show is a later showing that has to reproduce the
  // same place and size.
  dialog->Hide();
  tvx::testing::yield_until_idle();

  PlainTestLayout plain;
  struct Step {
    const char* name;
    Layout* layout;
    std::vector<wxString> tabs;
  };
  // The first step repeats the Gantt tabs at once, and the last returns to them after the two tabs
  // of the plain layout.
  const std::vector<Step> steps{{"same_layout", &gantt, ganttTabs},
                                {"two_tabs", &plain, {"Dates", "Critical"}},
                                {"gantt_after_two_tabs", &gantt, ganttTabs}};
  std::string shownAgain;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    host.layout = step.layout;
    ASSERT_TRUE(dialog->synchronize());
    EXPECT_EQ(options_window_tab_texts(*dialog), step.tabs);
    EXPECT_EQ(dialog->notebook->GetSelection(), 0);
    // The plain layout has no Bars tab, so for it just the tabs and the selection are checked.
    if (step.layout != &gantt) {
      continue;
    }
    EXPECT_EQ(dialog->notebook->GetMinSize(), notebookMinimum);
    dialog->selectPage(OptionsWindow::Bars);
    dialog->Show();
    tvx::testing::yield_until_idle();
    EXPECT_EQ(dialog->barsPage->GetParent(), barsHolder);
    // The kept page has a draft again, so it was reloaded from the layout and not merely shown as
    // it had been left.
    EXPECT_TRUE(dialog->barsPage->pending());
    EXPECT_EQ(dialog->GetRect(), placed);
    // Reads back the picture file, so the comparison covers whatever the window draws and not just
    // the sizes.
    const std::string shown =
        tvx::testing::read_file_text(tvx::testing::grab_window(*dialog, std::string("options_window_bars_again_") + step.name));
    ASSERT_FALSE(shown.empty());
    // The first Gantt step stores its picture and the last one is compared with it.
    if (shownAgain.empty()) {
      shownAgain = shown;
    } else {
      // Compared as a plain truth value, since EXPECT_EQ would print both pictures' bytes on
      // failure.
      EXPECT_TRUE(shown == shownAgain);
    }
    dialog->Hide();
    tvx::testing::yield_until_idle();
  }
}

// The first showing centres the window on its parent at the size the front
// page grew it to, whichever page that is; a later showing keeps the place
// the user moved it to.
TEST_F(OptionsWindowTest, OpensCentredOnItsParentAtTheFrontPagesSize) {
  frame->SetSize(wxRect(40, 30, 1400, 900));
  frame->Show();
  for (const int kind : {OptionsWindow::Bars, OptionsWindow::Columns, OptionsWindow::Organization}) {
    SCOPED_TRACE(kind);
    // A new window per kind, because centring belongs to the first showing and the second one
    // below must behave differently.
    auto* opened = new OptionsWindow(&host, frame, "Format");
    ASSERT_TRUE(opened->synchronize());
    opened->selectPage(kind);
    opened->Show();
    tvx::testing::yield_until_idle();
    const wxRect parent = frame->GetScreenRect();
    const wxRect shown = opened->GetScreenRect();
    // With the frame placed as asked, its middle is at 40 + 700 = 740 across and 30 + 450 = 480
    // down. The tolerance of 2 pixels covers the halves lost in integer division.
    EXPECT_NEAR(shown.x + shown.width / 2, parent.x + parent.width / 2, 2);
    EXPECT_NEAR(shown.y + shown.height / 2, parent.y + parent.height / 2, 2);
    if (kind == OptionsWindow::Bars) {
      tvx::testing::grab_window(*opened, "options_window_bars_centred");
    }
    // Stands for the user moving the window. Centring again on the second Show would undo the
    // shift of 30 and 20 pixels.
    opened->Move(shown.GetPosition() + wxPoint(30, 20));
    opened->Hide();
    opened->Show();
    tvx::testing::yield_until_idle();
    EXPECT_EQ(opened->GetScreenPosition(), shown.GetPosition() + wxPoint(30, 20));
    opened->Destroy();
  }
}

// Each page made as it is first shown grows the window about its middle,
// never to the right and downwards alone; it does not shrink back, so once
// every page was seen the window keeps one size, that of the largest.
TEST_F(OptionsWindowTest, GoingThroughThePagesKeepsTheWindowsMiddleAndItsSizeNeverShrinks) {
  frame->SetSize(wxRect(40, 30, 1400, 900));
  frame->Show();
  ASSERT_TRUE(dialog->synchronize());
  // Starts on a page in the middle of the row, so the loop meets pages not yet built on both sides
  // of it.
  dialog->selectPage(OptionsWindow::Dates);
  dialog->Show();
  tvx::testing::yield_until_idle();
  const auto middle = [](const wxRect& rect) { return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2); };
  const wxPoint placed = middle(dialog->GetScreenRect());
  wxSize largest = dialog->GetSize();
  const std::size_t tabs = dialog->notebook->GetPageCount();
  ASSERT_GT(tabs, 3u);
  // The first pass builds the pages and may grow the window; in the second they exist, so the size
  // has to stay put.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t tab = 0; tab < tabs; ++tab) {
      SCOPED_TRACE(dialog->notebook->GetPageText(tab).utf8_string() + (pass == 0 ? " first seen" : " seen again"));
      dialog->notebook->SetSelection(tab);
      tvx::testing::yield_until_idle();
      const wxRect shown = dialog->GetScreenRect();
      // Growing to the right alone by 40 pixels would move the middle by 20, far beyond the
      // tolerance.
      EXPECT_NEAR(middle(shown).x, placed.x, 2);
      EXPECT_NEAR(middle(shown).y, placed.y, 2);
      EXPECT_GE(shown.width, largest.x);
      EXPECT_GE(shown.height, largest.y);
      if (pass == 1) {
        EXPECT_EQ(shown.GetSize(), largest) << "one size once every page was seen";
      }
      // Raises width and height separately, so this is the widest and the tallest seen so far. It
      // comes after the checks, which compare a page with those before it.
      largest.IncTo(shown.GetSize());
    }
  }
  tvx::testing::grab_window(*dialog, "options_window_after_every_page");
}

// On a screen smaller than its pages ask for, the window keeps within the
// work area, its OK and Cancel buttons on the screen.
TEST_F(OptionsWindowTest, KeepsWithinASmallScreen) {
  ASSERT_TRUE(dialog->synchronize());
  dialog->selectPage(OptionsWindow::Timescale);
  // The unsigned suffix selects the constructor that takes an index; a plain 0 could also be a
  // null window pointer.
  const wxRect display = wxDisplay(0u).GetClientArea();
  EXPECT_LE(dialog->GetSize().x, display.width);
  EXPECT_LE(dialog->GetSize().y, display.height);
  const wxSize natural = dialog->GetSize();
  // At least 50 pixels less than the window in both directions and capped at 1000 by 700. A window
  // of 900 by 800 would get an area of 850 by 700.
  const wxRect small(0, 0, std::min(1000, natural.x - 50), std::min(700, natural.y - 50));
  // Applied before Show, with an invented area in place of the real work area, so the test does
  // not depend on the size of the screen it runs on.
  fit_to_area(*dialog, small);
  dialog->Show();
  tvx::testing::yield_until_idle();
  const wxRect shown = dialog->GetScreenRect();
  EXPECT_LE(shown.width, small.width);
  EXPECT_LE(shown.height, small.height);
  // The minimum height has to come down as well, or it would hold the window above the height of
  // the area.
  EXPECT_LE(dialog->GetMinSize().y, small.height);
  for (const int id : {wxID_OK, wxID_CANCEL}) {
    const wxRect button = dialog->FindWindow(id)->GetScreenRect();
    // The window manager may place the window lower than the area's top, so the limit moves down
    // by that same distance.
    EXPECT_LE(button.GetBottom(), small.GetBottom() + (shown.y - small.y)) << id;
    EXPECT_GT(button.height, 0) << id;
  }
  tvx::testing::grab_window(*dialog, "options_window_small_screen");
}

} // namespace
} // namespace tvx::ui::wx

namespace tvx::ui::wx {
namespace {

// Whichever page is in front, the window is as wide as its tab row (no tab
// scrolled away), and the pages shown after it keep their texts whole: the
// Columns page's search hint and longer column names, the Bars page's last
// column at the bars a new project has.
TEST_F(OptionsWindowTest, EveryTabAndTheTextsOfLaterPagesShowWholeAfterTheOrganizationPage) {
  Project project;
  get_timescaling(gantt)->setBars(default_gantt_bars(project));
  frame->SetSize(wxRect(40, 30, 1400, 900));
  frame->Show();
  ASSERT_TRUE(dialog->synchronize());
  dialog->selectPage(OptionsWindow::Organization);
  dialog->Show();
  tvx::testing::yield_until_idle();
  wxNotebook& notebook = *dialog->notebook;
  // Every tab is hit somewhere along the tab row, inside the notebook.
  std::vector<bool> hit(notebook.GetPageCount(), false);
  const int rowY = notebook.FromDIP(12);
  // Steps of 4 pixels are narrower than a tab, so a visible one cannot be stepped over.
  for (int x = 0; x < notebook.GetSize().x; x += 4) {
    const int tab = notebook.HitTest(wxPoint(x, rowY));
    // HitTest gives wxNOT_FOUND off the tabs, so the sign is checked before the value is used as
    // an index.
    if (tab >= 0 && static_cast<std::size_t>(tab) < hit.size()) hit[static_cast<std::size_t>(tab)] = true;
  }
  for (std::size_t tab = 0; tab < hit.size(); ++tab) {
    EXPECT_TRUE(hit[tab]) << notebook.GetPageText(tab);
  }
  tvx::testing::grab_window(*dialog, "options_window_organization_front");

  dialog->selectPage(OptionsWindow::Columns);
  tvx::testing::yield_until_idle();
  const FormatColumns& columns = *dialog->columnsPage;
  const wxSearchCtrl& search = *columns.searchBox;
  // The hint text has to fit with 28 DIPs to spare beside it.
  EXPECT_GE(search.GetSize().x, search.GetTextExtent(search.GetDescriptiveText()).x + search.FromDIP(28));
  const wxDataViewColumn* offered = columns.availableList->GetColumn(0);
  ASSERT_NE(offered, nullptr);
  // Measured with the list's own font against one of the longer names, plus 29 DIPs that the text
  // cannot use.
  EXPECT_GE(offered->GetWidth(), columns.availableList->GetTextExtent("Duration At Completion").x +
                                     columns.availableList->FromDIP(21 + 8));
  tvx::testing::grab_window(*dialog, "options_window_columns_after_organization");

  dialog->selectPage(OptionsWindow::Bars);
  tvx::testing::yield_until_idle();
  const wxDataViewCtrl& bars = *dialog->barsPage->barList;
  int columnsWidth = 0;
  for (unsigned i = 0; i < bars.GetColumnCount(); ++i) columnsWidth += bars.GetColumn(i)->GetWidth();
  // If the columns together were wider than the list's client area, the last one would be cut or
  // need scrolling.
  EXPECT_LE(columnsWidth, bars.GetClientSize().x);
  tvx::testing::grab_window(*dialog, "options_window_bars_after_organization");
}

} // namespace
} // namespace tvx::ui::wx

namespace tvx::ui::wx {
namespace {

// The controls under `window` that stick out of the window they stand in
// (so are cut), leaving out what scrolls inside a scrolled window or list.
void collect_cut_controls(wxWindow& window, std::vector<wxString>& cut) {
  for (wxWindow* child : window.GetChildren()) {
    // Hidden children are not on screen to be cut, and top-level ones are placed on their own, not
    // inside their parent.
    if (!child->IsShown() || child->IsTopLevel()) continue;
    const wxRect inside(window.ClientToScreen(wxPoint(0, 0)), window.GetClientSize());
    if (!inside.Contains(child->GetScreenRect())) {
      // Records both class names, so a failure tells which kind of control is cut and by what.
      cut.push_back(child->GetClassInfo()->GetClassName() + wxString(" in ") + window.GetClassInfo()->GetClassName());
    }
    // A scrolled window or list is checked as a whole above, but not entered, because its contents
    // may properly reach beyond its visible part.
    if (dynamic_cast<wxScrolledWindow*>(child) == nullptr && dynamic_cast<wxDataViewCtrl*>(child) == nullptr) {
      collect_cut_controls(*child, cut);
    }
  }
}

// The Timescale page in front opens tall enough for its preview, grown to
// its tiers once synchronized, and for the whole tier row below it.
TEST_F(OptionsWindowTest, TheTimescalePageInFrontOpensWithEveryControlWhole) {
  frame->SetSize(wxRect(40, 30, 1400, 900));
  frame->Show();
  ASSERT_TRUE(dialog->synchronize());
  dialog->selectPage(OptionsWindow::Timescale);
  dialog->Show();
  tvx::testing::yield_until_idle();
  std::vector<wxString> cut;
  // Starts at the page's children and works inwards, comparing them with the window that directly
  // holds them.
  collect_cut_controls(*dialog->timescalePage, cut);
  EXPECT_TRUE(cut.empty()) << wxJoin(wxArrayString(cut.size(), cut.data()), ',');
  tvx::testing::grab_window(*dialog, "options_window_timescale_front");
}

} // namespace
} // namespace tvx::ui::wx
