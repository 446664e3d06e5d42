/*
 * Drives the activity editor, the notes pane and the resource assignment pane inside one real
 * frame and checks what their controls show and which requests they send. The fixture builds a
 * small project, hands each selection to the three panes in turn and counts or records their
 * commit, revert, save and apply events without acting on them, so a test sees the request while
 * the project data stays as it was. Keys go through a UI simulator to whatever holds the focus, so
 * focus changes and layouts are followed by a yield to the event loop before anything is checked.
 * A last test exercises the linked allocation fields on their own, without the fixture.
 */
#include "tvx/core/activity/calendar_activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dialogs/assign_resources.hpp"
#include "tvx/ui/wx/dialogs/edit_activity.hpp"
#include "tvx/ui/wx/dialogs/task_notes.hpp"
#include "tvx/ui/wx/widgets/choice_entry_texts.hpp"
#include "tvx/ui/wx/widgets/field_list_ctrl.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace tvx::ui::wx {
namespace {

using tvx::testing::days;
using tvx::testing::march;

// A frame with the three panes over a storepoint with the tasks A100 and
// A200 (5 days each), the finish milestone M1 and crew on A100. The frame
// records the editor's requests as its owner would receive them.
class ActivityPanesTest : public ::testing::Test {
protected:
  // The model is filled before the panes exist, and the handlers are bound before the frame shows,
  // so a test body starts with a blank, settled pane and zeroed counters. No activity is selected
  // here; tests that need one call select().
  ActivityPanesTest() {
    BitmapManager::registerEmbeddedFiles();
    storepoint = project.createStorepoint("Planned", true);
    storepoint->setDefaultCalendar(storepoint->getCalendar("5 Day"));
    storepoint->setDataDate(march(6));
    task = add("A100", ActivityType::Task, 5);
    add("A200", ActivityType::Task, 5);
    milestone = add("M1", ActivityType::FinishMilestone, 0);
    storepoint->resources().addResource(crew);
    storepoint->resources().addResource(welder);
    // This is the only assignment the fixture makes: the resource list has one row for A100 and
    // none for M1. Welder is in the library but unassigned, which leaves it free for tests that
    // add a row.
    ResourceAssignment assignment;
    assignment.activity = task->getUuid();
    assignment.resource = crew;
    assignment.allocation = 10;
    storepoint->resources().addAssignment(assignment);

    // The panes are created as children of this frame, so destroying the frame destroys them too,
    // and the fixture's pointers to them must not be deleted.
    frame = new wxFrame(nullptr, wxID_ANY, "Panes", wxDefaultPosition, wxSize(1200, 520));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    editor = new EditActivity(frame, &project);
    sizer->Add(editor, 0, wxEXPAND);
    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    notes = new TaskNotes(frame);
    lower->Add(notes, 1, wxEXPAND);
    resources = new AssignResources(&project, [this](wxWindow*) { ++libraryOpened; }, frame, wxSize(267, 185));
    lower->Add(resources, 2, wxEXPAND);
    sizer->Add(lower, 1, wxEXPAND);
    frame->SetSizer(sizer);
    // The event's int tells the two ways of committing apart: plain Return arrives as 1 and Return
    // with Ctrl as 0. The handler only stores it, so the edit stays pending in the editor
    // afterwards.
    editor->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { commits.push_back(event.GetInt()); },
                 EditActivity::commit_request_id);
    editor->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++reverts; }, EditActivity::revert_request_id);
    editor->setNavigate([this](wxKeyEvent& event) { navigated.push_back(event.GetKeyCode()); });
    notes->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++saves; }, wxID_OK);
    resources->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++applies; }, AssignResources::apply_id);
    // Simulated keys go to the window that has the keyboard focus on the display, so the frame has
    // to be up and in front before a test types.
    frame->Show();
    frame->Raise();
    tvx::testing::yield_until_idle();
  }
  // Destroy() on a top-level window only schedules the deletion, which happens when the event loop
  // is next idle. Yielding here lets the panes go while the project, the selection and the
  // counters captured through this are still alive, since members are destroyed after this body.
  ~ActivityPanesTest() override {
    frame->Destroy();
    tvx::testing::yield_until_idle();
  }

  // Creates an activity in the storepoint and returns the stored object. It needs the storepoint's
  // default calendar to be set already, as the fixture does, because the duration is set in
  // calendar terms.
  Activity* add(const std::string& id, ActivityType type, int duration) {
    Activity activity(id, storepoint);
    activity.setType(type);
    // The span is five days for any duration but zero, and empty for zero. A300 asks for 4 days
    // and A400 for 2, yet both begin with the span from 4 March; the duration set further down is
    // what tells them apart.
    activity.setCurrentDates(make_date_period(march(4), march(4) + boost::gregorian::days(duration == 0 ? 0 : 5)));
    activity.setCostAccount(storepoint->costAccounts().uuid());
    // The local activity is moved from here on, so the duration is set through the returned
    // pointer, on the object that the panes will read.
    Activity* stored = storepoint->createActivity(std::move(activity));
    CalendarActivity(*stored).setOriginalDuration(days(duration), LockMode::LockStart);
    return stored;
  }

  // Shows one activity, or nothing for null, in all three panes as a change of selection would.
  // The resource pane comes last, and if it holds pending edits its sync raises an Apply request,
  // which a test sees as one more in applies.
  void select(Activity* activity) {
    selection.clear();
    selection.setStorepoint(storepoint);
    if (activity != nullptr) {
      selection.add(activity);
      selection.setFocused(activity);
    }
    // A null activity becomes an empty optional, but the storepoint's id is passed either way.
    editor->setActivity(activity != nullptr ? std::optional(activity->getUuid()) : std::nullopt,
                        storepoint->getUuid());
    notes->syncSelectedActivityControls(&selection);
    resources->syncToSelection(selection, storepoint->getUuid());
    tvx::testing::yield_until_idle();
  }

  // Types into the control through the display.
  void typeInto(wxWindow* control, const wxString& text) {
    // Focus has to arrive before the keys are sent, or they would land in the control that had it
    // before. Selecting everything makes the typed text replace a text control's content rather
    // than add to it; other controls just receive the keys.
    control->SetFocus();
    tvx::testing::yield_until_idle();
    if (auto* box = dynamic_cast<wxTextCtrl*>(control)) {
      box->SelectAll();
    }
    keys.Text(text.utf8_str());
    tvx::testing::yield_until_idle();
  }

  // Sends the key to whatever has the focus, so the caller sets the focus first. The yield lets
  // the panes handle the key before the caller checks the result.
  void press(int key, int modifiers = wxMOD_NONE) {
    keys.Char(key, modifiers);
    tvx::testing::yield_until_idle();
  }

  // Declared ahead of the project, so the fixed day is in force before any model object is made
  // and until the last of them is gone.
  tvx::testing::ScopedFixedClock clock{boost::gregorian::date(2024, 3, 5)};
  Project project;
  Storepoint* storepoint = nullptr;
  Activity* task = nullptr;
  Activity* milestone = nullptr;
  // Shared by the library and the assignments: a row's resource is this same object, not another
  // one with an equal name.
  std::shared_ptr<Resource> crew = std::make_shared<Resource>("Crew");
  std::shared_ptr<Resource> welder = std::make_shared<Resource>("Welder");
  ActivitySelection selection;
  wxFrame* frame = nullptr;
  EditActivity* editor = nullptr;
  TaskNotes* notes = nullptr;
  AssignResources* resources = nullptr;
  wxUIActionSimulator keys;
  // Requests received from the panes, in order of arrival. Nothing resets them during a test, so a
  // test that presses keys in several stages compares running totals or clears the list itself.
  std::vector<int> commits;
  std::vector<int> navigated;
  int reverts = 0;
  int saves = 0;
  int applies = 0;
  int libraryOpened = 0;
};

// What the pane's controls show, a line each in the order they were made:
// kind, shown, enabled and value (a text's, a box's, a list's entries and
// choice, a label's text and font). Hidden date pickers are left out: each
// is made when it first shows.
std::vector<std::string> shown_fields(const EditActivity& editor) {
  std::vector<std::string> lines;
  for (const wxWindow* child : editor.GetChildren()) {
    const bool picker = dynamic_cast<const wxDatePickerCtrl*>(child) != nullptr;
    // Without this skip, a pane that had shown a task would list its hidden pickers while a new
    // pane would have none, and the two blank states could not compare equal.
    if (picker && !child->IsShown()) {
      continue;
    }
    wxString line = wxString(child->GetClassInfo()->GetClassName()) + (child->IsShown() ? " shown" : " hidden") +
                    (child->IsEnabled() ? " enabled " : " disabled ") + child->GetToolTipText();
    if (const auto* text = dynamic_cast<const wxTextCtrl*>(child)) {
      line += " '" + text->GetValue() + "'";
    } else if (const auto* choice = dynamic_cast<const wxChoice*>(child)) {
      // All the entries are written out, not just the chosen index, so a list left with another
      // activity's entries differs even when the same position is selected.
      for (const wxString& entry : choice->GetStrings()) {
        line += " '" + entry + "'";
      }
      line << " at " << choice->GetSelection();
    } else if (const auto* box = dynamic_cast<const wxCheckBox*>(child)) {
      line << " " << box->GetLabel() << (box->GetValue() ? " ticked" : " clear");
    } else if (const auto* label = dynamic_cast<const wxStaticText*>(child)) {
      // Font and colour are part of the line so that a label still bold or red from an earlier
      // edit counts as a difference.
      line << " " << label->GetLabel() << " " << label->GetFont().GetNativeFontInfoDesc() << " "
           << label->GetForegroundColour().GetAsString();
    } else if (picker) {
      line << " " << static_cast<const wxDatePickerCtrl*>(child)->GetValue().FormatISODate();
    } else if (const auto* button = dynamic_cast<const wxButton*>(child)) {
      line << " " << button->GetLabel();
    }
    lines.push_back(line.utf8_string());
  }
  return lines;
}

// A new pane shows what any pane shows with no activity, and an activity
// shows alike whatever the pane showed before it.
TEST_F(ActivityPanesTest, ThePaneShowsTheSameFieldsWhateverItShowedBefore) {
  // Taken before the first select(), so it describes the pane as constructed. The cases below must
  // get back to exactly this after other activities have been shown.
  const std::vector<std::string> none = shown_fields(*editor);
  ASSERT_FALSE(none.empty());
  EXPECT_FALSE(editor->idText->IsEnabled());
  EXPECT_EQ(editor->constraintChoice->GetCount(), 0u);
  EXPECT_TRUE(editor->startBlankChoice->IsShown());
  select(task);
  const std::vector<std::string> shownTask = shown_fields(*editor);
  // Were the two descriptions equal, the cases below would pass without telling a blank pane from
  // a filled one.
  EXPECT_NE(shownTask, none);
  struct Case {
    const char* name;
    std::vector<Activity*> shown;
    const std::vector<std::string>* expected;
  };
  // The cases run on one pane, and each starts from what the one before left. The first relies on
  // the task selected above, and "the task after none" relies on "none twice" ending blank, so
  // reordering them changes what they test.
  const Case cases[] = {
      {"none after the task", {nullptr}, &none},
      {"none twice", {nullptr, nullptr}, &none},
      {"the task after none", {task}, &shownTask},
      {"the task after the milestone", {milestone, task}, &shownTask},
      {"none after the milestone", {milestone, nullptr}, &none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (Activity* activity : c.shown) {
      select(activity);
    }
    EXPECT_EQ(shown_fields(*editor), *c.expected);
  }
}

// Walks one pane from blank to a task to a finish milestone, checking which fields are enabled,
// filled or hidden at each stage.
TEST_F(ActivityPanesTest, TheBlankEditorIsDisabledAndATaskShowsItsFields) {
  EXPECT_FALSE(editor->idText->IsEnabled());
  EXPECT_FALSE(editor->enterButton->IsEnabled());
  EXPECT_TRUE(editor->startBlankChoice->IsShown());
  EXPECT_FALSE(editor->startPicker()->IsShown());
  EXPECT_FALSE(tvx::testing::grab_window(*frame, "activity_editor_blank").empty());
  select(task);
  EXPECT_TRUE(editor->idText->IsEnabled());
  EXPECT_EQ(editor->idText->GetValue(), "A100");
  EXPECT_EQ(editor->originalDurationText->GetValue(), "5");
  EXPECT_EQ(editor->typeChoice->GetStringSelection(), "Task");
  EXPECT_EQ(editor->constraintChoice->GetStringSelection(), "None");
  EXPECT_FALSE(editor->constraintPicker()->IsShown());
  // The task has no calendar of its own, so the entry names the storepoint's default, which the
  // fixture set to "5 Day".
  EXPECT_EQ(editor->calendarChoice->GetStringSelection(), "Default (5 Day)");
  EXPECT_EQ(editor->percentTypeChoice->GetStringSelection(), "At Completion");
  EXPECT_TRUE(editor->startPicker()->IsShown());
  // Enter and Cancel stay disabled until something is edited; merely showing an activity must not
  // count as an edit.
  EXPECT_FALSE(editor->enterButton->IsEnabled());
  EXPECT_FALSE(editor->cancelButton->IsEnabled());
  // A default button in the frame could take a Return typed into a field, and the pane would then
  // not get to treat it as a commit.
  EXPECT_EQ(frame->GetDefaultItem(), nullptr);
  EXPECT_FALSE(tvx::testing::grab_window(*frame, "activity_editor_task").empty());
  select(milestone);
  EXPECT_FALSE(editor->labelOf(EditorField::Start)->IsShown());
  EXPECT_FALSE(editor->originalDurationText->IsShown());
  EXPECT_FALSE(editor->percentCompleteText->IsShown());
  // The constraint list is filled for the activity shown: it is empty in a new blank pane and has
  // five entries for a finish milestone.
  EXPECT_EQ(editor->constraintChoice->GetCount(), 5u);
  EXPECT_FALSE(tvx::testing::grab_window(*frame, "activity_editor_milestone").empty());
}

// A date field (its picker, or the blank list while nothing is edited)
// keeps clear of its row's Actual box whichever activity showed before:
// the blank lists stay hidden until a selection of several, or none,
// follows an activity.
TEST_F(ActivityPanesTest, TheDateFieldsKeepClearOfTheirActualBoxes) {
  // The picker is reached through a member function because it may have to be made on the call,
  // while the blank list and the box are plain members that exist from the start.
  struct Row {
    const char* name;
    wxDatePickerCtrl* (EditActivity::*picker)();
    wxChoice* EditActivity::*blank;
    wxCheckBox* EditActivity::*actual;
  };
  const Row rows[] = {
      {"start", &EditActivity::startPicker, &EditActivity::startBlankChoice, &EditActivity::startActualCheck},
      {"finish", &EditActivity::finishPicker, &EditActivity::finishBlankChoice, &EditActivity::finishActualCheck},
  };
  struct Step {
    const char* name;
    Activity* shown;
  };
  // One pane goes through all the steps. Blank is checked three times, new, after the task and
  // after the milestone, since what was shown before could leave the picker or the list in the
  // wrong place.
  const Step steps[] = {
      {"blank", nullptr}, {"task", task}, {"blank_after_task", nullptr}, {"milestone", milestone},
      {"blank_after_milestone", nullptr}, {"task_again", task},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    select(step.shown);
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      wxWindow* picker = (editor->*row.picker)();
      wxWindow* blank = editor->*row.blank;
      wxWindow* actual = editor->*row.actual;
      // A hidden box has no place in the row to keep clear of, so the row is skipped for this
      // step.
      if (!actual->IsShown()) {
        continue;
      }
      // Exactly one of the two may occupy the field. The check stops the test when both or neither
      // are shown, as the choice of field below would then mean nothing.
      ASSERT_NE(picker->IsShown(), blank->IsShown());
      wxWindow* field = picker->IsShown() ? picker : blank;
      // Screen coordinates let the rectangles be compared directly, whatever the parent of each
      // window.
      EXPECT_FALSE(field->GetScreenRect().Intersects(actual->GetScreenRect()))
          << "field " << field->GetScreenRect().x << "+" << field->GetScreenRect().width << ", box "
          << actual->GetScreenRect().x;
    }
    EXPECT_FALSE(tvx::testing::grab_window(*frame, std::string("activity_editor_dates_") + step.name).empty());
  }
}

// The date pickers are made when they first show (or are first asked for):
// one asked for while nothing is edited is hidden and disabled like the
// pane; once an activity shows, each shows its day, enabled, as wide as the
// blank list that held its place.
TEST_F(ActivityPanesTest, DatePickersMadeLateShowTheirDaysInTheBlankListsRoom) {
  // Asked for before any activity is selected, which makes the picker early. The same pointer is
  // used in the cases below, so the picker made blank must be the one that later shows the date.
  wxDatePickerCtrl* constraint = editor->constraintPicker();
  EXPECT_FALSE(constraint->IsShown());
  EXPECT_FALSE(constraint->IsEnabled());
  // Set before the selection, so the editor finds the constraint when it fills its fields.
  task->setConstraint(constraints::StartNoEarlier{march(5)});
  select(task);
  struct Case {
    const char* name;
    wxDatePickerCtrl* picker;
    wxChoice* blank;
    wxDateTime day;
  };
  // A100 starts on Monday 4 March 2024 and lasts 5 working days, 4, 5, 6, 7 and 8 March, so the
  // finish picker shows Friday the 8th, the last day worked, and not the day after it. The
  // constraint has no blank list here, so its width is not compared.
  const Case cases[] = {
      {"start", editor->startPicker(), editor->startBlankChoice, wxDateTime(4, wxDateTime::Mar, 2024)},
      {"finish", editor->finishPicker(), editor->finishBlankChoice, wxDateTime(8, wxDateTime::Mar, 2024)},
      {"constraint", constraint, nullptr, wxDateTime(5, wxDateTime::Mar, 2024)},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    ASSERT_TRUE(each.picker->IsShown());
    EXPECT_TRUE(each.picker->IsEnabled());
    EXPECT_TRUE(each.picker->GetValue().IsSameDate(each.day)) << each.picker->GetValue().FormatISODate();
    if (each.blank != nullptr) {
      // The blank list has given way to the picker by now, so its minimum width is compared rather
      // than the size of a hidden window.
      EXPECT_EQ(each.picker->GetSize().GetWidth(), each.blank->GetMinSize().GetWidth());
    }
  }
}

// A calendar's name shows whole in its list while the row has room for it
// (the cells up to Percent Complete); a name longer than that room is cut
// in the middle only as far as the room needs, and the list stays in it.
TEST_F(ActivityPanesTest, TheCalendarNameShowsWholeWhereTheRowHasRoom) {
  struct Case {
    std::string name;
    bool whole;
  };
  // The second name is 13 + 150 + 13 = 176 characters, with a recognisable start and end, so the
  // checks can tell that the cut fell in the run of w's between them.
  const Case cases[] = {
      {"Site works - 8h x 5d Working Week (North Yard)", true},
      {"Site works - " + std::string(150, 'w') + " (North Yard)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto calendar = std::make_unique<Calendar>(c.name);
    // The plain pointer is taken before ownership moves to the storepoint; the unique_ptr is empty
    // after the next line.
    Calendar* kept = calendar.get();
    ASSERT_TRUE(storepoint->addCalendar(std::move(calendar)));
    task->setCalendar(kept);
    // Going through blank makes the editor show the task afresh, with the calendar just added in
    // its list.
    select(nullptr);
    select(task);
    frame->Layout();
    tvx::testing::yield_until_idle();
    const wxString shown = editor->calendarChoice->GetStringSelection();
    if (c.whole) {
      EXPECT_EQ(shown.utf8_string(), c.name);
      EXPECT_FALSE(tvx::testing::grab_window(*frame, "activity_editor_long_calendar").empty());
    } else {
      EXPECT_NE(shown.Find(wxString::FromUTF8("\xE2\x80\xA6")), wxNOT_FOUND);
      // The cut name must still be longer than the general limit for list entries, which shows
      // that the room in the row sets the cut and not that fixed limit.
      EXPECT_GT(shown.length(), choice_entry_length_limit);
      EXPECT_TRUE(shown.StartsWith("Site works - w"));
      EXPECT_TRUE(shown.EndsWith("(North Yard)"));
    }
    // The tooltip gives the whole name in both cases, so a cut entry can still be read in full.
    EXPECT_EQ(editor->calendarChoice->GetToolTipText().utf8_string(), c.name);
    const wxRect list = editor->calendarChoice->GetScreenRect();
    const wxRect percent = editor->labelOf(EditorField::PercentComplete)->GetScreenRect();
    EXPECT_LT(list.GetRight(), percent.GetLeft());
    // The list could also make its room by pushing the pane wider than the frame; this rules that
    // out.
    EXPECT_LE(editor->GetScreenRect().GetRight(), frame->GetScreenRect().GetRight());
    // Puts the task back on the default calendar before the next case adds its own. The added
    // calendar stays in the storepoint.
    task->setCalendar(nullptr);
  }
}

// The fields are laid out over the pane's width, or over the room they
// need where the pane is narrower (its holder scrolls): squeezed, they
// would overlap. The Cancel button ends the grid on the right.
TEST_F(ActivityPanesTest, TheFieldsAreLaidOutOverTheirRoomWhenThePaneIsNarrower) {
  select(task);
  // Read after the task is selected, so it covers the fields that a task shows. The widths below
  // are derived from it, and the check that follows keeps needed - 40 and needed / 2 well above
  // zero.
  const wxSize needed = editor->GetMinSize();
  ASSERT_GT(needed.GetWidth(), 200);
  editor->SetSize(needed);
  tvx::testing::yield_until_idle();
  // Cancel's right edge at the exact width needed is the reference: the later checks compare
  // shifts from it, so the margin to the right of the button does not matter.
  const int rightAtNeeded = editor->cancelButton->GetRect().GetRight();
  struct Case {
    const char* name;
    int width;
  };
  const Case cases[] = {
      {"narrower", needed.GetWidth() / 2},
      {"wider", needed.GetWidth() + 150},
      {"narrower_again", needed.GetWidth() - 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor->SetSize(wxSize(c.width, needed.GetHeight()));
    tvx::testing::yield_until_idle();
    // Makes sure the pane really took the width asked for. If it had held on to its minimum, the
    // narrower cases would not test a narrow pane at all.
    ASSERT_EQ(editor->GetSize().GetWidth(), c.width);
    // With 900 needed, for example, a width of 450 or 860 is laid out over 900 and Cancel does not
    // move, while 1050 is laid out over 1050 and Cancel moves right by 150.
    const int laidOver = std::max(c.width, needed.GetWidth());
    EXPECT_EQ(editor->cancelButton->GetRect().GetRight() - rightAtNeeded, laidOver - needed.GetWidth());
    EXPECT_LT(editor->calendarChoice->GetRect().GetRight(),
              editor->labelOf(EditorField::PercentComplete)->GetRect().GetLeft());
  }
  // A field that asks for more room after the pane last measured itself
  // gets it at the next size too.
  editor->calendarChoice->SetMinSize(wxSize(editor->calendarChoice->GetSize().GetWidth() + 300, -1));
  // Narrower than the old need by 20, so the layout has to use the room needed now. A width
  // remembered from before the list grew would leave Cancel where it was.
  editor->SetSize(wxSize(needed.GetWidth() - 20, needed.GetHeight()));
  tvx::testing::yield_until_idle();
  // Read from the pane instead of being taken as 300, because what counts is that Cancel moves by
  // exactly as much as the pane's own need grew.
  const int grown = editor->GetBestSize().GetWidth() - needed.GetWidth();
  EXPECT_GT(grown, 0);
  EXPECT_EQ(editor->cancelButton->GetRect().GetRight() - rightAtNeeded, grown);
  EXPECT_LT(editor->calendarChoice->GetRect().GetRight(),
            editor->labelOf(EditorField::PercentComplete)->GetRect().GetLeft());
}

// A200 is the id of the fixture's other task, so typing it makes an edit that cannot be entered
// but can be cancelled. Typing A100 back restores the shown value, which counts as no edit at all,
// and Cancel is disabled again.
TEST_F(ActivityPanesTest, ATakenIdTurnsTheLabelRedAndDisablesEnter) {
  select(task);
  wxStaticText* label = editor->labelOf(EditorField::Id);
  // Measured while the label is still plain, to compare with its width once it is bold. A label
  // that grew would shift the fields beside it.
  const int width = label->GetSize().GetWidth();
  typeInto(editor->idText, "A200");
  EXPECT_EQ(label->GetForegroundColour(), editor->errorLabelColour());
  EXPECT_EQ(label->GetFont(), editor->boldLabelFont());
  EXPECT_EQ(label->GetSize().GetWidth(), width) << "a bold label keeps its width";
  EXPECT_FALSE(editor->enterButton->IsEnabled());
  EXPECT_TRUE(editor->cancelButton->IsEnabled());
  EXPECT_FALSE(tvx::testing::grab_window(*frame, "activity_editor_invalid").empty());
  typeInto(editor->idText, "A100");
  EXPECT_NE(label->GetForegroundColour(), editor->errorLabelColour());
  EXPECT_FALSE(editor->cancelButton->IsEnabled());
}

// Each label shows its field's edit, and turns plain again when another
// activity shows and when it comes back.
TEST_F(ActivityPanesTest, LabelsFollowTheirEditsAndTheShownActivity) {
  struct Case {
    EditorField field;
    wxTextCtrl* EditActivity::*control;
    const char* text;
    bool refused;
  };
  // Each text differs from what the task shows, so each is an edit; only the id is refused,
  // because another activity has it.
  const Case cases[] = {
      {EditorField::Id, &EditActivity::idText, "A200", true},
      {EditorField::Description, &EditActivity::descriptionText, "Walls", false},
      {EditorField::OriginalDuration, &EditActivity::originalDurationText, "7", false},
  };
  // Plain means none of the marks is left: not the error colour, not bold and not italic.
  const auto expect_plain = [this](EditorField field) {
    EXPECT_NE(editor->labelOf(field)->GetForegroundColour(), editor->errorLabelColour());
    EXPECT_NE(editor->labelOf(field)->GetFont(), editor->boldLabelFont());
    EXPECT_NE(editor->labelOf(field)->GetFont(), editor->italicLabelFont());
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    select(task);
    expect_plain(c.field);
    typeInto(editor->*c.control, c.text);
    wxStaticText* label = editor->labelOf(c.field);
    // The two marks are separate: any edited field here gets a bold label, and only the refused
    // one is red as well.
    EXPECT_EQ(label->GetForegroundColour() == editor->errorLabelColour(), c.refused);
    EXPECT_EQ(label->GetFont(), editor->boldLabelFont());
    select(milestone);
    expect_plain(c.field);
    select(task);
    expect_plain(c.field);
  }
}

// Follows the keys in a text field first, then Tab between fields, then a focused button and a
// focused list, which keep some keys for themselves.
TEST_F(ActivityPanesTest, KeysCommitRevertAndNavigateKeepingTheFocus) {
  select(task);
  typeInto(editor->descriptionText, "Walls");
  EXPECT_TRUE(editor->enterButton->IsEnabled());
  // The fixture records the commit but does not carry it out, so the description is still edited
  // when Ctrl+Return comes and that key has something to commit too.
  press(WXK_RETURN);
  press(WXK_RETURN, wxMOD_CONTROL);
  EXPECT_EQ(commits, (std::vector<int>{1, 0}));
  press(WXK_DOWN);
  press(WXK_UP);
  EXPECT_EQ(navigated, (std::vector<int>{WXK_DOWN, WXK_UP}));
  // Neither the commits nor the navigation moved the focus, so a user can go on typing in the same
  // field.
  EXPECT_EQ(wxWindow::FindFocus(), editor->descriptionText);
  press(WXK_ESCAPE);
  EXPECT_EQ(reverts, 1);
  // Tab follows the grid, row by row.
  editor->idText->SetFocus();
  tvx::testing::yield_until_idle();
  press(WXK_TAB);
  EXPECT_EQ(wxWindow::FindFocus(), editor->descriptionText);
  press(WXK_TAB);
  EXPECT_EQ(wxWindow::FindFocus(), editor->originalDurationText);
  // A focused button keeps its Return: Cancel reverts.
  editor->cancelButton->SetFocus();
  tvx::testing::yield_until_idle();
  press(WXK_RETURN);
  // Still the two commits from before: Return on the button did not reach the pane's commit key.
  EXPECT_EQ(commits.size(), 2u);
  // A calendar choice takes no navigation keys of the pane.
  editor->calendarChoice->SetFocus();
  tvx::testing::yield_until_idle();
  // Drops the Down and Up recorded earlier, so that an empty list afterwards speaks for this key
  // press alone.
  navigated.clear();
  press(WXK_DOWN);
  EXPECT_TRUE(navigated.empty());
}

// The pane was built blank and disabled, then shown a task with a
// constraint date: Tab and Shift+Tab reach every control that takes input,
// the date pickers too, in reading order.
TEST_F(ActivityPanesTest, TabAndShiftTabReachEveryControlInReadingOrder) {
  task->setConstraint(constraints::StartNoEarlier{march(5)});
  select(task);
  // The edit enables Enter and Cancel, the last two stops. Without it they would be disabled and
  // Tab would pass them by.
  typeInto(editor->descriptionText, "Walls");
  ASSERT_TRUE(editor->constraintPicker()->IsShown());
  // The twenty stops, left to right and then row by row. The loops below step through this list by
  // index, so its order is the expectation itself.
  const std::vector<wxWindow*> order = {
      editor->idText,             editor->descriptionText,   editor->originalDurationText, editor->startPicker(),
      editor->startActualCheck,   editor->finishPicker(),    editor->finishActualCheck,    editor->constraintChoice,
      editor->constraintPicker(), editor->onScheduleButton,  editor->typeChoice,           editor->calendarChoice,
      editor->percentTypeChoice,  editor->accountText,       editor->accountButton,        editor->budgetText,
      editor->costToDateText,     editor->calculatedCheck,   editor->enterButton,          editor->cancelButton};
  // The control of the list that holds the focus (a picker's own entry
  // counts as the picker).
  const auto focused = [&]() -> wxWindow* {
    const auto at = std::find_if(order.begin(), order.end(),
                                 [](wxWindow* window) { return tvx::testing::holds_keyboard_focus(*window); });
    return at == order.end() ? nullptr : *at;
  };
  // Focus is compared by name so that a failure reads "control 3" for the start picker instead of
  // an address. A null window, or one that is not in the list, becomes "outside the pane".
  const auto name = [&](const wxWindow* window) -> std::string {
    const auto at = std::find(order.begin(), order.end(), window);
    return at == order.end() ? std::string("outside the pane") : "control " + std::to_string(at - order.begin());
  };
  for (wxWindow* window : order) {
    // Tab skips hidden and disabled controls, so one such entry would put all the later steps off
    // by one. Stopping here names the control at fault.
    ASSERT_TRUE(window->IsShownOnScreen() && window->IsEnabled()) << name(window);
  }
  editor->idText->SetFocus();
  tvx::testing::yield_until_idle();
  // The focus is already on control 0, so the first Tab is expected to reach control 1.
  for (std::size_t i = 1; i < order.size(); ++i) {
    press(WXK_TAB);
    EXPECT_EQ(name(focused()), name(order[i])) << "Tab " << i;
  }
  // The index is unsigned, so it is tested and then lowered in the condition. It starts at 19,
  // where the focus is, the body sees 18 down to 0, and the loop ends without wrapping below zero.
  for (std::size_t i = order.size() - 1; i-- > 0;) {
    press(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(name(focused()), name(order[i])) << "Shift+Tab to " << i;
  }
  // Blank again, then a task: the pickers are still reached.
  select(nullptr);
  // The pickers exist already this time, having been hidden and shown again, which must not take
  // them out of the Tab order.
  select(task);
  editor->originalDurationText->SetFocus();
  tvx::testing::yield_until_idle();
  press(WXK_TAB);
  EXPECT_EQ(name(focused()), name(editor->startPicker()));
}

// The description is edited first so that the editor has something to commit. The empty list then
// shows that a Return in the resource pane stays there and does not reach the editor.
TEST_F(ActivityPanesTest, ReturnInAnAllocationFieldCommitsNothing) {
  select(task);
  typeInto(editor->descriptionText, "Walls");
  // The cast gives null if the column is missing or holds another kind of control, so it is
  // checked before use.
  auto* total = dynamic_cast<FixedFieldCtrl*>(resources->list->row(resources->list->rowIndexId(0)).control("Total"));
  ASSERT_NE(total, nullptr);
  total->textCtrl()->SetFocus();
  tvx::testing::yield_until_idle();
  press(WXK_RETURN);
  EXPECT_TRUE(commits.empty());
}

// Takes the notes through showing, editing, discarding and saving. The text has a non-ASCII letter
// and a line break, so both must survive the way into the control and back after a discard.
TEST_F(ActivityPanesTest, NotesEnableSaveOnlyWhileEdited) {
  task->setNotes("M\xC3\xBCller\nsecond line");
  select(task);
  EXPECT_EQ(notes->notesText->GetValue().utf8_string(), "M\xC3\xBCller\nsecond line");
  EXPECT_FALSE(notes->saveButton->IsEnabled());
  notes->notesText->SetFocus();
  tvx::testing::yield_until_idle();
  // typeInto() would select the whole text and replace it; putting the caret at the end makes the
  // key a small edit of the existing notes.
  notes->notesText->SetInsertionPointEnd();
  keys.Text("!");
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(notes->saveButton->IsEnabled());
  EXPECT_TRUE(notes->discardButton->IsEnabled());
  EXPECT_FALSE(tvx::testing::grab_window(*notes, "task_notes").empty());
  notes->discardButton->SetFocus();
  // The click is made by hand and given to the button's own handler, from where a command event
  // travels up to the pane as a real one does. It does not depend on the mouse or on the button's
  // place on the screen.
  wxCommandEvent discard(wxEVT_BUTTON, wxID_CANCEL);
  discard.SetEventObject(notes->discardButton);
  notes->discardButton->GetEventHandler()->ProcessEvent(discard);
  EXPECT_EQ(notes->notesText->GetValue().utf8_string(), "M\xC3\xBCller\nsecond line");
  EXPECT_FALSE(notes->saveButton->IsEnabled());
  // Save is disabled at this point, so a real click would do nothing. The event sent straight to
  // the handler still goes up to the pane, where the fixture counts it.
  wxCommandEvent save(wxEVT_BUTTON, wxID_OK);
  save.SetEventObject(notes->saveButton);
  notes->saveButton->GetEventHandler()->ProcessEvent(save);
  EXPECT_EQ(saves, 1);
  select(nullptr);
  EXPECT_FALSE(notes->notesText->IsEnabled());
}

// Goes through one session with the pane: a refused and an accepted add, an edit, a change of
// selection, a cancel, the library button and a delete. Each stage starts from the rows the one
// before left.
TEST_F(ActivityPanesTest, ResourceRowsAddDeleteEditAndCancel) {
  select(task);
  FieldListCtrl* list = resources->list;
  ASSERT_EQ(list->rowCount(), 1u);
  EXPECT_FALSE(resources->applyButton->IsEnabled());
  EXPECT_TRUE(resources->addButton->IsEnabled());
  std::vector<wxString> errors;
  // Replaces the message box with a recorder, since a modal box would wait for a user and hold up
  // the test.
  resources->setErrorBox([&](wxWindow*, const wxString& text, const wxString&) { errors.push_back(text); });
  std::shared_ptr<Resource> chosen = crew;
  resources->setAddDialog([&](wxWindow*, Storepoint&) { return std::optional(AddedAssignmentChoice{chosen}); });
  resources->addButton->SetFocus();
  wxCommandEvent click(wxEVT_BUTTON, AssignResources::add_id);
  click.SetEventObject(resources->addButton);
  resources->addButton->GetEventHandler()->ProcessEvent(click);
  // Crew is already assigned to A100, so adding it again is refused with one message and no new
  // row. Welder is accepted by the same click afterwards.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(list->rowCount(), 1u);
  chosen = welder;
  resources->addButton->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(list->rowCount(), 2u);
  EXPECT_TRUE(resources->applyButton->IsEnabled());
  // Typing into the first row's Daily field credits that row, selected or not.
  auto* daily = dynamic_cast<FixedFieldCtrl*>(list->row(list->rowIndexId(0)).control("Daily"));
  auto* total = dynamic_cast<FixedFieldCtrl*>(list->row(list->rowIndexId(0)).control("Total"));
  ASSERT_NE(daily, nullptr);
  EXPECT_TRUE(total->isLocked());
  EXPECT_FALSE(daily->isLocked());
  // The second row is selected on purpose: the edit below is made in the first row, and the
  // selection has to follow it there.
  list->selectRow(list->rowIndexId(1));
  daily->lock();
  // The control and the row's state both have to treat Daily as the fixed figure, so both are
  // switched before a value is entered.
  resources->state().fix(0, ResourceAssignment::FixedType::Base);
  // SetValue() sends a text event, as typing does, so the pane reacts to it; ChangeValue() would
  // not.
  daily->textCtrl()->SetValue("4");
  tvx::testing::yield_until_idle();
  EXPECT_EQ(list->selectedId(), list->rowIndexId(0));
  // 4 a day over the 5 days of A100 gives a total of 20.
  EXPECT_EQ(total->textCtrl()->GetValue(), "20");
  EXPECT_TRUE(resources->state().rows()[0].changed);
  // Only the edited row may be marked. Crediting the edit to the row that was selected before
  // would mark the second one.
  EXPECT_FALSE(resources->state().rows()[1].changed);
  EXPECT_FALSE(tvx::testing::grab_window(*resources, "resource_assignments").empty());
  // A changed selection applies the pending edits first.
  select(milestone);
  EXPECT_EQ(applies, 1);
  select(task);
  // Changes the row's state without going through a control, so the pane is told by hand that it
  // has pending edits.
  resources->state().editTotal(0, "7");
  resources->setDirty(true);
  wxCommandEvent cancel(wxEVT_BUTTON, AssignResources::cancel_id);
  cancel.SetEventObject(resources->cancelButton);
  resources->cancelButton->GetEventHandler()->ProcessEvent(cancel);
  EXPECT_FALSE(resources->isDirty());
  EXPECT_FALSE(resources->applyButton->IsEnabled());
  // One row again, the stored crew assignment. The welder row was not written to the storepoint,
  // as the fixture only counts Apply requests.
  EXPECT_EQ(list->rowCount(), 1u);
  EXPECT_TRUE(resources->libraryButton->IsEnabled());
  wxCommandEvent library(wxEVT_BUTTON, AssignResources::library_id);
  library.SetEventObject(resources->libraryButton);
  resources->libraryButton->GetEventHandler()->ProcessEvent(library);
  EXPECT_EQ(libraryOpened, 1);
  // Delete the selected row.
  list->selectRow(list->rowIndexId(0));
  wxCommandEvent remove(wxEVT_BUTTON, AssignResources::delete_id);
  remove.SetEventObject(resources->deleteButton);
  resources->deleteButton->GetEventHandler()->ProcessEvent(remove);
  EXPECT_EQ(list->rowCount(), 0u);
  // The row leaves the list at once, while the state remembers the stored assignment as removed so
  // that a later Apply can delete it.
  EXPECT_EQ(resources->state().removedAssignments().size(), 1u);
}

// Every update of the views syncs the pane: the same rows keep their
// controls, changed ones are made again.
TEST_F(ActivityPanesTest, ASyncShowingTheSameRowsKeepsTheirControls) {
  select(task);
  FieldListCtrl* list = resources->list;
  ASSERT_EQ(list->rowCount(), 1u);
  // Kept as an address: finding the same pointer after a sync proves that the control was reused
  // and not replaced by an equal one.
  const auto* shown = dynamic_cast<const FixedFieldCtrl*>(list->row(list->rowIndexId(0)).control("Total"));
  ASSERT_NE(shown, nullptr);
  resources->syncToSelection(selection, storepoint->getUuid());
  EXPECT_EQ(list->row(list->rowIndexId(0)).control("Total"), shown);
  // A longer activity: the same row, its allocation texts written anew.
  const auto* daily = dynamic_cast<const FixedFieldCtrl*>(list->row(list->rowIndexId(0)).control("Daily"));
  ASSERT_NE(daily, nullptr);
  const wxString fiveDays = daily->textCtrl()->GetValue();
  // The allocation of 10 is now spread over ten days instead of five, so the Daily text has to
  // change although the row is the same.
  CalendarActivity(*task).setOriginalDuration(days(10), LockMode::LockStart);
  resources->syncToSelection(selection, storepoint->getUuid());
  EXPECT_EQ(list->row(list->rowIndexId(0)).control("Total"), shown);
  EXPECT_EQ(list->row(list->rowIndexId(0)).control("Daily"), daily);
  EXPECT_NE(daily->textCtrl()->GetValue(), fiveDays);
  EXPECT_EQ(daily->textCtrl()->GetValue(), wxString::FromUTF8(resources->state().rows()[0].dailyText));
  // It has the same activity and resource as the fixture's assignment, so it takes that one's
  // place and the list still has one row, now with an allocation of 20.
  ResourceAssignment doubled;
  doubled.activity = task->getUuid();
  doubled.resource = crew;
  doubled.allocation = 20;
  ASSERT_TRUE(storepoint->resources().replaceAssignment(doubled));
  resources->syncToSelection(selection, storepoint->getUuid());
  ASSERT_EQ(list->rowCount(), 1u);
  // Looked up again instead of using the earlier pointer, since a row whose assignment changed may
  // have got new controls.
  const auto* total = dynamic_cast<const FixedFieldCtrl*>(list->row(list->rowIndexId(0)).control("Total"));
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->textCtrl()->GetValue(), wxString::FromUTF8(resources->state().rows()[0].totalText));
  EXPECT_EQ(resources->state().rows()[0].original.allocation, 20);
  select(milestone);
  EXPECT_EQ(list->rowCount(), 0u);
}

// Moving the focus to another activity writes its rows into the controls
// shown, adding or deleting rows at the end; each row must then show what a
// row made for it would: name, allocations, the fixed field and the accrual,
// and no row selected.
TEST_F(ActivityPanesTest, AnotherActivitysRowsAreWrittenIntoTheShownControls) {
  // The assignments differ in resource, fixed figure and accrual, so a value left over from the
  // activity shown before does not match the new row by chance.
  const auto assign = [&](Activity* activity, const std::shared_ptr<Resource>& resource,
                          ResourceAssignment::FixedType fixed, ResourceAssignmentAccrueAt accrual) {
    ResourceAssignment assignment;
    assignment.activity = activity->getUuid();
    assignment.resource = resource;
    assignment.allocation = 8;
    assignment.fixedType = fixed;
    assignment.accrueAt = accrual;
    storepoint->resources().addAssignment(assignment);
  };
  Activity* welded = add("A300", ActivityType::Task, 4);
  assign(welded, welder, ResourceAssignment::FixedType::Base, ResourceAssignmentAccrueAt::End);
  Activity* shared = add("A400", ActivityType::Task, 2);
  assign(shared, welder, ResourceAssignment::FixedType::Base, ResourceAssignmentAccrueAt::Start);
  assign(shared, crew, ResourceAssignment::FixedType::Total, ResourceAssignmentAccrueAt::Prorated);
  FieldListCtrl* list = resources->list;
  const auto field = [&](unsigned row, const char* column) {
    return dynamic_cast<FixedFieldCtrl*>(list->row(list->rowIndexId(row)).control(column));
  };
  // Compares each row's controls with the pane's own state. The ASSERT checks in here leave only
  // this lambda, not the whole test, so a failure is recorded and the steps after the call still
  // run.
  const auto expect_rows_show_state = [&](const char* shown) {
    SCOPED_TRACE(shown);
    const std::vector<AssignmentRowState>& rows = resources->state().rows();
    ASSERT_EQ(list->rowCount(), rows.size());
    EXPECT_FALSE(list->hasSelection());
    for (unsigned index = 0; index < rows.size(); ++index) {
      const FieldListCtrl::Row& row = list->row(list->rowIndexId(index));
      const auto* name = dynamic_cast<wxStaticText*>(row.control("Resource"));
      const auto* accrual = dynamic_cast<wxChoice*>(row.control("Accrue At"));
      FixedFieldCtrl* total = field(index, "Total");
      FixedFieldCtrl* daily = field(index, "Daily");
      ASSERT_TRUE(name != nullptr && accrual != nullptr && total != nullptr && daily != nullptr);
      EXPECT_EQ(name->GetLabel(), wxString::FromUTF8(rows[index].original.resource->name()));
      EXPECT_EQ(total->textCtrl()->GetValue(), wxString::FromUTF8(rows[index].totalText));
      EXPECT_EQ(daily->textCtrl()->GetValue(), wxString::FromUTF8(rows[index].dailyText));
      const bool totalFixed = rows[index].fixed == ResourceAssignment::FixedType::Total;
      // A locked field is the one that holds the fixed figure and can be typed into; its partner
      // is read-only. For a row fixed on Total, Total is locked and editable and Daily is neither.
      EXPECT_EQ(total->isLocked(), totalFixed);
      EXPECT_EQ(daily->isLocked(), !totalFixed);
      EXPECT_EQ(total->textCtrl()->IsEditable(), totalFixed);
      EXPECT_EQ(daily->textCtrl()->IsEditable(), !totalFixed);
      EXPECT_EQ(accrual->GetSelection(), rows[index].accrualIndex);
    }
  };
  select(task);
  expect_rows_show_state("A100");
  // The first row's control is followed through the whole test. The row counts go 1, 1, 2, 1, so
  // row 0 is there throughout and its control should not be replaced.
  const FixedFieldCtrl* firstTotal = field(0, "Total");
  // Selected so that the next check has something to catch: the selection must not pass to the
  // other activity's row.
  list->selectRow(list->rowIndexId(0));
  select(welded);
  expect_rows_show_state("A300, the first row's controls kept");
  EXPECT_EQ(field(0, "Total"), firstTotal);
  select(shared);
  expect_rows_show_state("A400, a row added");
  EXPECT_FALSE(tvx::testing::grab_window(*resources, "resource_assignments_written_again").empty());
  EXPECT_EQ(field(0, "Total"), firstTotal);
  select(task);
  expect_rows_show_state("A100 again, a row deleted");
  EXPECT_EQ(field(0, "Total"), firstTotal);
  select(milestone);
  EXPECT_EQ(list->rowCount(), 0u);
}

// A hidden pane keeps its state with the selection but makes its rows only
// when shown; pending edits still apply at once.
TEST_F(ActivityPanesTest, AHiddenPaneMakesItsRowsWhenShown) {
  FieldListCtrl* list = resources->list;
  // The list is emptied before the pane is hidden, so a row found later can only have been made
  // after that.
  select(milestone);
  ASSERT_EQ(list->rowCount(), 0u);
  resources->Hide();
  select(task);
  // The state follows the selection even while hidden, and the list stays behind until the pane
  // shows.
  EXPECT_EQ(resources->state().rows().size(), 1u);
  EXPECT_EQ(list->rowCount(), 0u);
  resources->Show();
  // The rows are expected only once the show has been handled, so the event loop gets its turn
  // before they are counted.
  tvx::testing::yield_until_idle();
  ASSERT_EQ(list->rowCount(), 1u);
  const auto* total = dynamic_cast<const FixedFieldCtrl*>(list->row(list->rowIndexId(0)).control("Total"));
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->textCtrl()->GetValue(), wxString::FromUTF8(resources->state().rows()[0].totalText));
  // Hidden again, back to a selection with no rows and to the task: the
  // rows shown are the task's, made once more from the state.
  resources->Hide();
  select(milestone);
  select(task);
  resources->Show();
  tvx::testing::yield_until_idle();
  EXPECT_EQ(list->rowCount(), 1u);
  // An edit pending when the pane is hidden goes through Apply on the next
  // selection, as when it is shown.
  resources->setDirty(true);
  resources->Hide();
  // Compared with the count so far, so the check is for exactly one new Apply request from this
  // selection.
  const int before = applies;
  select(milestone);
  EXPECT_EQ(applies, before + 1);
}

// Two fields in a frame that is not shown are enough here, as the test reads only their state.
// Both begin unlocked, and locking one moves the lock away from the other.
TEST(FixedFieldCtrlTest, LockingOneFieldReleasesItsPartners) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Fields");
  auto* first = new FixedFieldCtrl(frame, 6000, 6001, "control");
  auto* second = new FixedFieldCtrl(frame, 6002, 6003, "control");
  // A field cannot be linked to itself, and one call links both directions, so the reverse call
  // finds nothing to add and returns false.
  EXPECT_FALSE(first->link(first));
  EXPECT_TRUE(first->link(second));
  EXPECT_FALSE(second->link(first)) << "linked both ways already";
  EXPECT_FALSE(first->isLocked());
  EXPECT_FALSE(second->isLocked());
  first->lock();
  EXPECT_TRUE(first->isLocked());
  EXPECT_FALSE(second->isLocked());
  EXPECT_FALSE(second->textCtrl()->IsEditable());
  // The partner of the locked field is greyed as well as read-only, so a user can see which of the
  // two takes input.
  EXPECT_EQ(second->textCtrl()->GetBackgroundColour(), wxColour(240, 240, 240));
  second->lock();
  EXPECT_FALSE(first->isLocked());
  EXPECT_TRUE(second->textCtrl()->IsEditable());
  // The frame owns both fields and deletes them with itself; the yield lets that happen before the
  // test ends.
  frame->Destroy();
  tvx::testing::yield_until_idle();
}

} // namespace
} // namespace tvx::ui::wx
