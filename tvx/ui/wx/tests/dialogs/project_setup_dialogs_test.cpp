/*
 * Drives the dialogs that set up a project and move its data date: the tests build them in code,
 * set their controls and read back labels, enabled states and results. Setting a wxWidgets radio
 * button, spin control or date picker from code sends no event, so the value is set first and the
 * matching event is then handed to the control. The schedule tests share a fixture whose fixed
 * clock and single storepoint let the expected dates be worked out by hand. Where a refusal opens
 * a message box, its answer must be in place before the click, or the modal box would hold up the
 * test.
 */
#include "tvx/ui/wx/dialogs/begin_update_dlg.hpp"
#include "tvx/ui/wx/dialogs/calculations_dialog.hpp"
#include "tvx/ui/wx/dialogs/calendar_creator.hpp"
#include "tvx/ui/wx/dialogs/calendar_recurrence.hpp"
#include "tvx/ui/wx/dialogs/new_project.hpp"
#include "tvx/ui/wx/dialogs/scheduling_options_dialog.hpp"
#include "tvx/ui/wx/dialogs/update_on_sched_dlg.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/testing/wx/modal_answer.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>

namespace tvx::ui::wx {
namespace {

using tvx::testing::at;

// SetValue moves the mark but sends no event, so the event is built by hand. The order matters:
// the dialog's handler has to find the button already set when it runs.
void click_setup_radio(wxRadioButton& button) {
  button.SetValue(true);
  wxCommandEvent event(wxEVT_RADIOBUTTON, button.GetId());
  event.SetEventObject(&button);
  event.SetInt(1);
  button.GetEventHandler()->ProcessEvent(event);
}

// The event starts at the OK button and, being a command event, travels up to the dialog unless
// something handles it sooner. The dialog must have a wxID_OK child, since the pointer is used
// unchecked.
void click_setup_ok(wxDialog& dialog) {
  wxWindow* ok = dialog.FindWindow(wxID_OK);
  wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
  event.SetEventObject(ok);
  ok->GetEventHandler()->ProcessEvent(event);
}

TEST(SchedulingOptionsDialogTest, TheMethodsAreExclusiveAndEnableTheirOptions) {
  SchedulingOptionsDialog dialog(SchedulingOptions{}, nullptr);
  EXPECT_EQ(dialog.GetId(), SchedulingOptionsDialog::dialogId);
  EXPECT_TRUE(dialog.statusOnCurrent->GetValue());
  EXPECT_FALSE(dialog.statusOnMaster->GetValue());
  EXPECT_TRUE(dialog.retainedLogic->GetValue());
  EXPECT_FALSE(dialog.progressOverride->GetValue());
  // Checked and disabled at once: with status on current the box shows a fixed state that the user
  // cannot change.
  EXPECT_TRUE(dialog.ignoreDataDate->GetValue());
  EXPECT_FALSE(dialog.ignoreDataDate->IsEnabled());
  EXPECT_FALSE(dialog.ignoreActuals->GetValue());
  EXPECT_EQ(dialog.durations->GetSelection(), 0);
  EXPECT_EQ(dialog.lagCalendar->GetStringSelection(), "Successor");
  // Reading the untouched controls back must give the options the dialog was built from, so
  // opening it and pressing OK alters nothing.
  EXPECT_EQ(dialog.schedulingOptions(), SchedulingOptions{});
  dialog.Show();
  EXPECT_FALSE(tvx::testing::grab_window(dialog, "scheduling_options_dialog").empty());

  click_setup_radio(*dialog.statusOnMaster);
  EXPECT_FALSE(dialog.statusOnCurrent->GetValue());
  // Retained logic is disabled under status on master but keeps its mark, so the choice is still
  // there when the user switches back.
  EXPECT_FALSE(dialog.retainedLogic->IsEnabled());
  EXPECT_TRUE(dialog.retainedLogic->GetValue());
  EXPECT_TRUE(dialog.ignoreConstraints->IsEnabled());
  dialog.ignoreConstraints->SetValue(true);
  // The event goes straight to the button's handler, so the choice is taken even while the logic
  // options are disabled.
  click_setup_radio(*dialog.progressOverride);
  EXPECT_FALSE(dialog.retainedLogic->GetValue());
  SchedulingOptions chosen = dialog.schedulingOptions();
  EXPECT_EQ(chosen.statusOn, StatusOn::Master);
  EXPECT_EQ(chosen.outOfSequenceLogic, OutOfSequenceLogic::ProgressOverride);
  // The box says ignore while the option says use, so the value is inverted on reading: a checked
  // box gives useConstraints false.
  EXPECT_FALSE(chosen.useConstraints);

  click_setup_radio(*dialog.statusOnCurrent);
  EXPECT_FALSE(dialog.statusOnMaster->GetValue());
  EXPECT_TRUE(dialog.progressOverride->IsEnabled());
  EXPECT_FALSE(dialog.ignoreConstraints->IsEnabled());
  chosen = dialog.schedulingOptions();
  EXPECT_EQ(chosen.statusOn, StatusOn::Current);
  // The constraints box is disabled by now, yet its mark still counts: values are read from
  // disabled controls too.
  EXPECT_FALSE(chosen.useConstraints);

  // The tab order follows the layout, not the order of creation.
  EXPECT_EQ(dialog.retainedLogic->GetPrevSibling(), dialog.statusOnCurrent);
  EXPECT_EQ(dialog.statusOnMaster->GetPrevSibling(), dialog.progressOverride);
}

TEST(CalculationsDialogTest, ShowsTheProjectsSettingsAndReadsThemBack) {
  Project project;
  project.setCostToDateCalculation(CostToDateCalculation::PhysicalPercentComplete);
  // The raw 9 stands for a stored value the dialog has no entry for. It must then show its first
  // entry, index 0, instead of leaving the choice blank.
  project.setResourceStatusing(static_cast<ResourceStatusing>(9));
  project.setRemainingDurationLink(RemainingDurationLink::Unlinked);
  CalculationsDialog dialog(&project, nullptr);
  EXPECT_EQ(dialog.costToDate->GetSelection(), 2);
  EXPECT_EQ(dialog.resourceStatus->GetSelection(), 0);
  EXPECT_FALSE(dialog.linkRemaining->GetValue());
  // The unchecked box reads back as 1, so the number runs opposite to what the mark suggests.
  EXPECT_EQ(dialog.remainingDurationLink(), 1);
  dialog.resourceStatus->SetSelection(1);
  dialog.linkRemaining->SetValue(true);
  // The dialog hands over plain values and apply_calculations writes them to the project. Cost to
  // date was not touched, so it has to come back as it was set above.
  apply_calculations(project, dialog.values());
  EXPECT_EQ(project.costToDateCalculation(), CostToDateCalculation::PhysicalPercentComplete);
  EXPECT_EQ(project.resourceStatusing(), ResourceStatusing::Original);
  EXPECT_EQ(project.remainingDurationLink(), RemainingDurationLink::UnstartedOriginalDurationLinked);
  dialog.Show();
  EXPECT_FALSE(tvx::testing::grab_window(dialog, "calculations_dialog").empty());
}

// One storepoint covering March 2024, with its data date on Monday 4 March and the clock held at
// 20 March, 10:00. The dates expected in the tests follow from these.
class ScheduleUpdateDialogsTest : public ::testing::Test {
protected:
  ScheduleUpdateDialogsTest() : clock(at(2024, 3, 20, 10)), layout(generate_uuid(), "Layout") {
    storepoint = project.createStorepoint("Planned", true);
    storepoint->setStartDate(at(2024, 3, 1));
    // One tick before 1 April is the last moment of 31 March, so the span counts as 31 days and
    // does not run into April.
    storepoint->setFinishDate(at(2024, 4, 1) - tvx::testing::tick);
    storepoint->setDataDate(at(2024, 3, 4));
    layout.setStorepoint(storepoint);
  }

  // Declared first so that the time is already fixed when the project and the layout are
  // constructed.
  tvx::testing::ScopedFixedClock clock;
  Project project;
  GanttLayout layout;
  Storepoint* storepoint = nullptr;
};

TEST_F(ScheduleUpdateDialogsTest, BeginUpdateProposesAndRefusesNames) {
  BeginUpdateDlg dialog(&project, &layout, nullptr);
  EXPECT_EQ(dialog.name->GetValue(), "Update 1");
  // The clock stands at 10:00, but the proposed data date is the start of that day.
  EXPECT_EQ(dialog.newDataDate(), at(2024, 3, 20));
  EXPECT_TRUE(dialog.progress->IsEnabled());
  // The gauge counts days of the storepoint: 1 March up to 1 April gives a range of 31, and 1
  // March to 20 March gives a value of 19.
  EXPECT_EQ(dialog.progress->GetRange(), 31);
  EXPECT_EQ(dialog.progress->GetValue(), 19);
  EXPECT_EQ(dialog.dataDateLabel->GetLabel(),
            wxString::FromUTF8(std::string(layout.dateFormat().formatDate(boost::gregorian::date(2024, 3, 4)))));
  EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetLabel(), "Begin &Update");
  dialog.Show();
  EXPECT_FALSE(tvx::testing::grab_window(dialog, "begin_update_dialog").empty());

  // Two names are refused: the empty one, and the one the fixture's storepoint already bears.
  // Either way one box appears and the dialog stays open for another try.
  for (const char* refused : {"", "Planned"}) {
    dialog.name->SetValue(refused);
    // Made anew in each pass, so that the count of shown boxes starts from zero for each name.
    tvx::testing::ModalAnswer answer([](wxDialog& box) {
      EXPECT_EQ(box.GetTitle(), "Update");
      return wxID_OK;
    });
    click_setup_ok(dialog);
    EXPECT_EQ(answer.shown, 1) << refused;
    EXPECT_TRUE(dialog.IsShown());
  }
  dialog.dataDatePicker->SetValue(wxDateTime(1, wxDateTime::Feb, 2024));
  // The picker was set from code, so the change is announced by hand. 1 February lies before the
  // storepoint's start on 1 March, which leaves no progress to show: the gauge goes to 0 and is
  // disabled.
  wxDateEvent changed(dialog.dataDatePicker, wxDateTime(1, wxDateTime::Feb, 2024), wxEVT_DATE_CHANGED);
  dialog.dataDatePicker->GetEventHandler()->ProcessEvent(changed);
  EXPECT_FALSE(dialog.progress->IsEnabled());
  EXPECT_EQ(dialog.progress->GetValue(), 0);
}

TEST_F(ScheduleUpdateDialogsTest, UpdateOnScheduleShowsEachWayAndRefusesAnInvalidDate) {
  UpdateOnSchedDlg dialog(&layout, nullptr);
  // The result stays not-a-date-time until an OK is accepted, so a caller can tell that no date
  // was chosen.
  EXPECT_TRUE(dialog.newDataDate.is_not_a_date_time());
  EXPECT_TRUE(dialog.today->GetValue());
  EXPECT_TRUE(dialog.todayLabel->IsEnabled());
  EXPECT_FALSE(dialog.afterLabel->IsEnabled());
  // Formats through the layout's own date format, so the expected labels follow that format and
  // are not tied to one spelling.
  const auto shown = [&](int year, int month, int day) {
    return wxString::FromUTF8(std::string(layout.dateFormat().formatDate(
        boost::gregorian::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                               static_cast<unsigned short>(day)))));
  };
  EXPECT_EQ(dialog.todayLabel->GetLabel(), shown(2024, 3, 20));
  // One week after the data date: 4 March plus 7 days is 11 March. With a count of 2 below it
  // becomes 18 March.
  EXPECT_EQ(dialog.afterLabel->GetLabel(), shown(2024, 3, 11));
  dialog.Show();
  EXPECT_FALSE(tvx::testing::grab_window(dialog, "update_on_schedule_dialog").empty());

  // Changing the count selects its way.
  dialog.count->SetValue(2);
  wxSpinEvent spin(wxEVT_SPINCTRL, dialog.count->GetId());
  spin.SetEventObject(dialog.count);
  spin.SetPosition(2);
  dialog.count->GetEventHandler()->ProcessEvent(spin);
  EXPECT_TRUE(dialog.afterDataDate->GetValue());
  EXPECT_FALSE(dialog.today->GetValue());
  EXPECT_EQ(dialog.afterLabel->GetLabel(), shown(2024, 3, 18));
  EXPECT_TRUE(dialog.afterLabel->IsEnabled());

  // 65536 years lie beyond the dates the program holds.
  dialog.count->SetValue(65536);
  dialog.unit->SetSelection(3);
  // Called directly because neither the count nor the unit, both set from code, has sent an event.
  dialog.updateDates();
  EXPECT_EQ(dialog.afterLabel->GetLabel(), "");
  {
    // The inner block ends the answer's life before the last OK, which has to go through without a
    // box.
    tvx::testing::ModalAnswer answer([](wxDialog& box) {
      EXPECT_EQ(box.GetTitle(), "Update on Schedule");
      return wxID_OK;
    });
    click_setup_ok(dialog);
    EXPECT_EQ(answer.shown, 1);
  }
  EXPECT_TRUE(dialog.newDataDate.is_not_a_date_time());
  // The unit is still years, and no event or updateDates call comes before the click, so OK itself
  // must work from the controls: 4 March 2024 plus one year gives 4 March 2025.
  dialog.count->SetValue(1);
  click_setup_ok(dialog);
  EXPECT_EQ(dialog.newDataDate, at(2025, 3, 4));
}

// Escape ends each dialog as Cancel does and changes nothing; OK is the
// default button; the buttons have mnemonics; the first control takes the
// keyboard first.
TEST_F(ScheduleUpdateDialogsTest, KeysOfTheProjectSetupDialogs) {
  BitmapManager::registerEmbeddedFiles();
  // Taken before any dialog opens and compared after the last one, to show that Escape left the
  // storepoint alone.
  const SchedulingOptions options = storepoint->getOptions();
  const std::size_t calendars = storepoint->calendars().size();
  // Holds functions, not dialogs, so that a dialog exists only during its own pass of the loop.
  // The firstControl function casts to the concrete class and throws if the case pairs it with the
  // wrong dialog.
  struct Case {
    const char* name;
    std::function<wxDialog*()> make;
    std::function<wxWindow*(wxDialog&)> firstControl;
  };
  const Case cases[] = {
      {"new project", [] { return new NewProject(nullptr); },
       [](wxDialog& dialog) { return static_cast<wxWindow*>(dynamic_cast<NewProject&>(dialog).title); }},
      {"recurrence", [] { return new CalendarRecurrence(nullptr, at(2024, 3, 4), nullptr); },
       [](wxDialog& dialog) { return static_cast<wxWindow*>(dynamic_cast<CalendarRecurrence&>(dialog).frequency); }},
      {"calendar creator", [&] { return new CalendarCreator(storepoint, nullptr); },
       [](wxDialog& dialog) { return static_cast<wxWindow*>(dynamic_cast<CalendarCreator&>(dialog).list); }},
      {"scheduling options", [&] { return new SchedulingOptionsDialog(options, nullptr); },
       [](wxDialog& dialog) {
         return static_cast<wxWindow*>(dynamic_cast<SchedulingOptionsDialog&>(dialog).statusOnCurrent);
       }},
      {"calculations", [&] { return new CalculationsDialog(&project, nullptr); },
       [](wxDialog& dialog) { return static_cast<wxWindow*>(dynamic_cast<CalculationsDialog&>(dialog).linkRemaining); }},
      {"begin update", [&] { return new BeginUpdateDlg(&project, &layout, nullptr); },
       [](wxDialog& dialog) { return static_cast<wxWindow*>(dynamic_cast<BeginUpdateDlg&>(dialog).progress); }},
      {"update on schedule", [&] { return new UpdateOnSchedDlg(&layout, nullptr); },
       [](wxDialog& dialog) { return static_cast<wxWindow*>(dynamic_cast<UpdateOnSchedDlg&>(dialog).today); }},
  };
  for (const Case& test : cases) {
    wxDialog* dialog = test.make();
    EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(wxID_OK)) << test.name;
    for (const int id : {static_cast<int>(wxID_OK), static_cast<int>(wxID_CANCEL)}) {
      const wxWindow* button = dialog->FindWindow(id);
      ASSERT_NE(button, nullptr) << test.name;
      EXPECT_NE(button->GetLabel().Find('&'), wxNOT_FOUND) << test.name << " " << button->GetLabel();
    }
    // The first of the dialog's own controls in tab order is the one the
    // layout puts first.
    wxWindow* first = test.firstControl(*dialog);
    // The control may sit inside a panel or other container. Climbing to the ancestor directly
    // below the dialog makes it comparable with the dialog's children.
    wxWindow* top = first;
    while (top->GetParent() != dialog) {
      top = top->GetParent();
    }
    const wxWindowList& children = dialog->GetChildren();
    wxWindow* firstFocusable = nullptr;
    for (wxWindow* child : children) {
      // Labels and static items cannot take the keyboard, so they are passed over. The child list
      // is in tab order, so the first one left is where the focus starts.
      if (child->GetId() != wxID_STATIC && dynamic_cast<wxStaticText*>(child) == nullptr) {
        firstFocusable = child;
        break;
      }
    }
    EXPECT_EQ(firstFocusable, top) << test.name;
    EXPECT_TRUE(tvx::testing::escape_closes(*dialog)) << test.name;
    // Destroy puts off the deletion of a top-level window until the program is idle, so the yield
    // clears this dialog away before the next one is made.
    dialog->Destroy();
    tvx::testing::yield_until_idle();
  }
  EXPECT_EQ(storepoint->getOptions(), options);
  EXPECT_EQ(storepoint->calendars().size(), calendars);
  // Still the fixture's one storepoint: the cancelled begin update dialog has added none.
  EXPECT_EQ(project.storepoints().size(), 1u);
}

} // namespace
} // namespace tvx::ui::wx
