/*
 * Checks that ProjectInfo copies the project's and storepoint's values into its controls, returns
 * edits through values() and leaves the model untouched. A fixture builds the model once per test
 * and holds the current dialog in a pointer. A test that destroys its dialog must reset that
 * pointer to null, or the destructor would destroy it again.
 */
#include "tvx/ui/wx/dialogs/project_info.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tvx::ui::wx {
namespace {

using tvx::testing::at;

// The three storepoint dates all differ, and differ from the fixed clock's date, so a control
// filled from the wrong source is noticed.
class ProjectInfoTest : public ::testing::Test {
protected:
  ProjectInfoTest() : layout(generate_uuid(), "Layout") {
    // The bytes C3 A9 are UTF-8 for an accented e, which makes the title test the conversion to
    // wxString and back. The escape ends at the t, as that is not a hex digit.
    project.setTitle("Bridge \xC3\xA9tude");
    project.setDescription("North span");
    project.setSaveCompressed(true);
    storepoint = project.createStorepoint("Current", true);
    storepoint->setStartDate(at(2024, 3, 4));
    storepoint->setDataDate(at(2024, 3, 11));
    storepoint->setFinishDate(at(2024, 9, 2));
    storepoint->setIdIncrement(5);
    layout.setStorepoint(storepoint);
  }
  // The body runs before the members are destroyed, so the yield lets wxWidgets delete the dialog
  // while the project and layout it points to still exist.
  ~ProjectInfoTest() override {
    if (dialog != nullptr) {
      dialog->Destroy();
    }
    tvx::testing::yield_until_idle();
  }
  // Declared first, so the fixed date is in force before the model is built and is lifted after
  // the model is gone.
  tvx::testing::ScopedFixedClock clock{boost::gregorian::date(2024, 3, 14)};
  Project project;
  GanttLayout layout;
  // Points to the storepoint that the project created; the fixture never deletes it.
  Storepoint* storepoint = nullptr;
  ProjectInfo* dialog = nullptr;
};

TEST_F(ProjectInfoTest, FillsItsControlsFromTheProjectAndTheLayoutsStorepoint) {
  // The 77 does not become the window's id, which is expected to be 10000.
  dialog = new ProjectInfo(&project, &layout, nullptr, 77, "Project Info");
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(dialog->GetTitle(), "Project Info");
  EXPECT_EQ(dialog->projectName->GetId(), 10001);
  EXPECT_EQ(dialog->startDate->GetId(), 10002);
  EXPECT_EQ(dialog->description->GetId(), 10003);
  EXPECT_EQ(dialog->dataDate->GetId(), 10004);
  EXPECT_EQ(dialog->idIncrement->GetId(), 10005);
  EXPECT_EQ(dialog->saveCompressed->GetId(), 10006);
  EXPECT_EQ(dialog->startDate->GetName(), "datectrl");
  EXPECT_EQ(dialog->idIncrement->GetMin(), 1);
  EXPECT_EQ(dialog->idIncrement->GetMax(), 100000);
  EXPECT_EQ(dialog->projectName->GetValue().utf8_string(), "Bridge \xC3\xA9tude");
  // The finish date is plain text, so the expected string is built with the layout's own date
  // format and does not depend on what that format is.
  EXPECT_EQ(dialog->finishText->GetLabel().utf8_string(),
            layout.dateFormat().formatDate(boost::gregorian::date(2024, 9, 2)));
  const ProjectInfoValues values = dialog->values();
  EXPECT_EQ(values.title, "Bridge \xC3\xA9tude");
  EXPECT_EQ(values.description, "North span");
  EXPECT_EQ(values.start, at(2024, 3, 4));
  EXPECT_EQ(values.dataDate, at(2024, 3, 11));
  EXPECT_EQ(values.idIncrement, 5);
  EXPECT_TRUE(values.saveCompressed);
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "project_info").empty());
}

// The long names and descriptions imported schedules carry show whole
// when the dialog opens.
TEST_F(ProjectInfoTest, ALongNameAndDescriptionShowWhole) {
  const struct {
    const char* name;
    const char* description;
  } cases[] = {
      {"Enabling Works Package Strategy: Area Central", "Enabling works package"},
      {"ENABLING WORKS PACKAGE STRATEGY P10", "Enabling works package strategy\nArea central\nPhase two"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // The model is changed before the dialog is built, because the constructor fills the controls.
    project.setTitle(each.name);
    project.setDescription(each.description);
    dialog = new ProjectInfo(&project, &layout, nullptr, 77, "Project Info");
    dialog->Show();
    tvx::testing::yield_until_idle();
    // Measured in the control's own font; text as wide as the client area or wider would be cut
    // off or scrolled.
    EXPECT_LT(dialog->projectName->GetTextExtent(each.name).x, dialog->projectName->GetClientSize().x);
    const wxArrayString lines = wxSplit(each.description, '\n');
    for (const wxString& text : lines) {
      EXPECT_LT(dialog->description->GetTextExtent(text).x, dialog->description->GetClientSize().x) << text;
    }
    // Together with the width check this covers the whole text: the second description has three
    // lines, so the box must be at least three character heights tall.
    EXPECT_GE(dialog->description->GetClientSize().y,
              static_cast<int>(lines.size()) * dialog->description->GetCharHeight());
    tvx::testing::grab_window(*dialog, "project_info_long_name");
    dialog->Destroy();
    dialog = nullptr;
    tvx::testing::yield_until_idle();
  }
}

TEST_F(ProjectInfoTest, OkAndCancelEndTheDialogAndTheEditedValuesComeBack) {
  // Both buttons get the same expectations: values() returns the edits after Cancel too, so the
  // values alone do not show which button was pressed.
  for (const int button : {static_cast<int>(wxID_CANCEL), static_cast<int>(wxID_OK)}) {
    dialog = new ProjectInfo(&project, &layout, nullptr);
    EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(wxID_OK));
    dialog->Show();
    tvx::testing::yield_until_idle();
    dialog->projectName->SetValue("Tunnel");
    dialog->startDate->SetValue(wxDateTime(6, wxDateTime::Mar, 2024));
    wxWindow* target = dialog->FindWindow(button);
    wxCommandEvent click(wxEVT_BUTTON, button);
    click.SetEventObject(target);
    // The click starts at the button and travels up to the dialog, as a user's click would.
    target->GetEventHandler()->ProcessEvent(click);
    tvx::testing::yield_until_idle();
    // Ending the dialog only hides it; the object and its controls remain until Destroy, which is
    // why values() can still be read.
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->values().title, "Tunnel");
    EXPECT_EQ(dialog->values().start, at(2024, 3, 6));
    // The dialog changes nothing itself.
    EXPECT_EQ(project.title(), "Bridge \xC3\xA9tude");
    EXPECT_EQ(storepoint->getStartDate(), at(2024, 3, 4));
    dialog->Destroy();
    dialog = nullptr;
    tvx::testing::yield_until_idle();
  }
}

} // namespace
} // namespace tvx::ui::wx
