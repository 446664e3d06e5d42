/*
 * Drives the resource dialog through its own controls and checks what it shows, when OK is enabled
 * and which Resource it hands back. A test creates its dialog into the fixture's pointer, and the
 * fixture destroys it afterwards. Text goes in by SetValue or by real key presses, while a radio
 * button needs choose, which sends the event a click would send. Steps that depend on focus,
 * layout or pixels first show the dialog and let pending events run. Within a test the order
 * matters, because text left in one box affects later checks.
 */
#include "tvx/ui/wx/dialogs/add_edit_resource_dialog.hpp"

#include "tvx/core/resource/resource.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace tvx::ui::wx {
namespace {

class AddEditResourceDialogTest : public ::testing::Test {
protected:
  // Runs before a test creates its dialog, so the embedded files are registered by the time the
  // taken-name icon is asked for its bitmap.
  AddEditResourceDialogTest() { BitmapManager::registerEmbeddedFiles(); }
  ~AddEditResourceDialogTest() override {
    if (dialog != nullptr) {
      dialog->Destroy();
    }
    // Destroy on a top-level window only queues the deletion. Running the pending events here
    // finishes it before the next test starts.
    tvx::testing::yield_until_idle();
  }
  // SetValue alone sends no event, so the dialog's handler would never learn of the change.
  // ProcessEvent runs the handlers before it returns, and the caller can check the result at once.
  void choose(wxRadioButton* button) {
    button->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, button->GetId());
    event.SetEventObject(button);
    event.SetInt(1);
    button->GetEventHandler()->ProcessEvent(event);
  }
  ResourceNamesInUse taken{"Crane"};
  AddEditResourceDialog* dialog = nullptr;
};

TEST_F(AddEditResourceDialogTest, AddModeEnablesOkForAFreeName) {
  dialog = new AddEditResourceDialog(AddEditResourceDialog::add, taken, nullptr, "Add Resource");
  EXPECT_EQ(dialog->GetId(), 10006);
  EXPECT_EQ(dialog->GetTitle(), "Add Resource");
  EXPECT_EQ(dialog->okButton->GetLabel(), "Add");
  // The name box starts empty, and OK stays off until there is a usable name.
  EXPECT_FALSE(dialog->okButton->IsEnabled());
  EXPECT_EQ(dialog->hoursPerDayText->GetValue(), "8");
  EXPECT_TRUE(dialog->hoursPerDayText->IsEnabled());
  EXPECT_EQ(dialog->unitLabelText->GetValue(), "units");
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(dialog->nameTakenMessage->IsShown());
  // Real typing on the display.
  dialog->nameText->SetFocus();
  // The simulator types into whatever window has the focus, so the focus change must have taken
  // effect before the keys are sent.
  tvx::testing::yield_until_idle();
  wxUIActionSimulator keys;
  keys.Text("Crane");
  tvx::testing::yield_until_idle();
  EXPECT_EQ(dialog->nameText->GetValue(), "Crane");
  EXPECT_FALSE(dialog->okButton->IsEnabled());
  EXPECT_TRUE(dialog->nameTakenIcon->IsShown());
  EXPECT_TRUE(dialog->nameTakenMessage->IsShown());
  EXPECT_TRUE(dialog->nameTakenIcon->GetBitmap().IsOk());
  EXPECT_LE(dialog->nameTakenMessage->GetRect().GetRight(), dialog->GetClientSize().x) << "the message is not cut";
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "add_edit_resource_taken").empty());
  // Two rules at once: "crane" differs from the taken "Crane" by case and so is free, and the
  // trailing space is dropped, as the result's name shows further down. SetValue sends the text
  // event itself, so no yield is needed.
  dialog->nameText->SetValue("crane ");
  EXPECT_TRUE(dialog->okButton->IsEnabled()) << "case counts";
  EXPECT_FALSE(dialog->nameTakenMessage->IsShown());
  // 25 is refused as hours per day. The text stays in the box, so OK coming back after the switch
  // to daily is due to the billing choice alone.
  dialog->hoursPerDayText->SetValue("25");
  EXPECT_FALSE(dialog->okButton->IsEnabled());
  choose(dialog->daily);
  EXPECT_FALSE(dialog->hoursPerDayText->IsEnabled());
  EXPECT_TRUE(dialog->okButton->IsEnabled()) << "daily billing ignores the hours";
  // This bad rate is left in place on purpose of the later steps: it stops counting while the
  // material fields are shown and blocks OK again once labor is chosen.
  dialog->rateText->SetValue("abc");
  EXPECT_FALSE(dialog->okButton->IsEnabled());
  choose(dialog->material);
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(dialog->rateText->IsShown());
  EXPECT_TRUE(dialog->costPerUnitText->IsShown());
  EXPECT_TRUE(dialog->okButton->IsEnabled()) << "a material needs only its cost per unit";
  dialog->costPerUnitText->SetValue("2.5");
  const auto result = dialog->resource();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->name(), "crane");
  EXPECT_EQ(result->type(), ResourceType::Material);
  // Amounts are held in thousandths: 2.5 times 1000 is 2500. For a material the cost per unit
  // comes back as the monetary rate.
  EXPECT_EQ(result->monetaryRate(), currency_t{2500});
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "add_edit_resource_material").empty());
  choose(dialog->labor);
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(dialog->rateText->IsShown());
  EXPECT_FALSE(dialog->okButton->IsEnabled()) << "the rate is still abc";
}

TEST_F(AddEditResourceDialogTest, EditModeLoadsAndKeepsAnUnchangedResource) {
  const auto original = std::make_shared<Resource>("Alice", ResourceType::Labor, "hours", 2.5, BaseUnit::Hours, 8,
                                                   currency_t{1234}, currency_t{500});
  dialog = new AddEditResourceDialog(AddEditResourceDialog::edit, taken, nullptr, "Edit Resource");
  dialog->setResource(original);
  EXPECT_EQ(dialog->GetTitle(), "Edit Resource");
  EXPECT_EQ(dialog->okButton->GetLabel(), "Edit");
  EXPECT_TRUE(dialog->okButton->IsEnabled());
  // The same thousandths going the other way: 1234 is shown with three decimals as 1.234, and 500
  // with two as 0.50.
  EXPECT_EQ(dialog->rateText->GetValue(), "1.234");
  EXPECT_EQ(dialog->costPerUseText->GetValue(), "0.50");
  EXPECT_EQ(dialog->maximumText->GetValue(), "2.5");
  auto back = dialog->resource();
  ASSERT_TRUE(back);
  // The copy takes the original's uuid, so the comparison turns on the values that passed through
  // the dialog.
  const Resource same(back->name(), back->type(), back->unitsLabel(), back->maximum(), back->monetaryBase(),
                      back->monetaryUnitsPerBase(), back->monetaryRate(), back->monetaryCostPerUse(), original->uuid());
  EXPECT_TRUE(same == *original);
  // A weekly base has no billing chosen, though GTK shows one button on.
  dialog->setResource(std::make_shared<Resource>("Odd", ResourceType::NonLabor, "u", 0.0, BaseUnit::Weeks, 2,
                                                 currency_t{0}, currency_t{0}));
  EXPECT_TRUE(dialog->nonLabor->GetValue());
  EXPECT_FALSE(dialog->okButton->IsEnabled());
  choose(dialog->hourly);
  EXPECT_TRUE(dialog->okButton->IsEnabled());
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "add_edit_resource_edit").empty());
}

// Keys on the display, the dialog shown modelessly: the button that the key
// pressed is recorded before the toolkit's own handling closes the dialog.
TEST_F(AddEditResourceDialogTest, EscapeCancelsAndEnterConfirms) {
  dialog = new AddEditResourceDialog(AddEditResourceDialog::add, taken, nullptr);
  std::vector<int> pressed;
  dialog->Bind(wxEVT_BUTTON, [&pressed](wxCommandEvent& event) {
    pressed.push_back(event.GetId());
    // Without Skip the event would end here and the dialog would stay shown.
    event.Skip();
  });
  EXPECT_EQ(dialog->GetDefaultItem(), dialog->okButton);
  // Shows the dialog anew for each key, because the key before may have hidden it. A hidden dialog
  // afterwards is therefore the work of this key.
  const auto press = [this](int key) {
    dialog->Show();
    tvx::testing::yield_until_idle();
    dialog->nameText->SetFocus();
    tvx::testing::yield_until_idle();
    wxUIActionSimulator keys;
    keys.Char(key);
    tvx::testing::yield_until_idle();
  };
  // With a taken name Enter does nothing: OK is disabled.
  dialog->nameText->SetValue("Crane");
  press(WXK_RETURN);
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_TRUE(pressed.empty());
  dialog->nameText->SetValue("New");
  press(WXK_RETURN);
  EXPECT_FALSE(dialog->IsShown());
  press(WXK_ESCAPE);
  EXPECT_FALSE(dialog->IsShown());
  // Two entries for three key presses: the Enter on the taken name sent no button event.
  EXPECT_EQ(pressed, (std::vector<int>{wxID_OK, wxID_CANCEL}));
}

} // namespace
} // namespace tvx::ui::wx
