/*
 * Checks the dialog that proposes new activity IDs, both through its preview list and through the
 * map of new IDs it returns. The fixture fills a storepoint with four listed activities and one
 * that is left out, and the tests compare the numbering with sequences worked out by hand. Typing
 * a base ID recomputes the preview after a delay, while reading the map or changing the increment
 * brings the numbers up to date at once. The dialogs are made on the heap and removed with Destroy
 * followed by a yield, because wxWidgets deletes top-level windows only when idle.
 */
#include "tvx/ui/wx/dialogs/renumber_dialog.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <chrono>
#include <thread>

namespace tvx::ui::wx {
namespace {

class RenumberDialogTest : public ::testing::Test {
protected:
  RenumberDialogTest() {
    storepoint.setIdIncrement(10);
    for (const char* id : {"A1000", "A1010", "A1020", "A1030"}) {
      Activity activity(id, &storepoint);
      activity.setDescription(std::string("Work ") + id);
      // The order of listed is the order of numbering, so A1000 gets the first new ID and A1030
      // the last.
      listed.push_back(storepoint.createActivity(std::move(activity))->getUuid());
    }
    // Not listed: its ID stays in use.
    storepoint.createActivity(Activity("B110", &storepoint));
  }
  // The preview's cell as the list shows it.
  static std::string cell(RenumberDialog& dialog, unsigned row, unsigned column) {
    return dialog.preview->GetItemText(row, static_cast<int>(column)).utf8_string();
  }
  // The dialog's map is keyed by UUID, so the IDs are looked up in listed order to make the
  // sequence comparable. The at call throws if an activity has no entry.
  std::vector<std::string> newIds(RenumberDialog& dialog) {
    std::vector<std::string> ids;
    for (const auto& uuid : listed) {
      ids.push_back(dialog.newIds().at(uuid));
    }
    return ids;
  }

  Storepoint storepoint{"Planned", BaseUnit::Days, nullptr};
  std::vector<boost::uuids::uuid> listed;
};

TEST_F(RenumberDialogTest, PreviewsTheNewIdsWhileTheFieldsChange) {
  auto* dialog = new RenumberDialog(nullptr, &storepoint, listed, "10", "Renumber Activities", wxSize(267, 185));
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_EQ(dialog->GetTitle(), "Renumber Activities");
  EXPECT_EQ(dialog->baseIdText->GetValue(), "10");
  EXPECT_EQ(dialog->incrementSpin->GetValue(), 10);
  // Wide enough to show the number beside the spin buttons.
  EXPECT_GE(dialog->incrementSpin->GetSize().x, dialog->incrementSpin->GetBestSize().x);
  ASSERT_EQ(dialog->preview->GetColumnCount(), 3);
  for (const auto& [column, heading] : {std::pair{0, "Old ID"}, std::pair{1, "New ID"}, std::pair{2, "Description"}}) {
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    dialog->preview->GetColumn(column, item);
    EXPECT_EQ(item.GetText(), heading);
  }
  EXPECT_EQ(dialog->preview->GetItemCount(), 4);
  // The base is itself the first ID, and each further one adds the increment of 10 taken from the
  // storepoint.
  EXPECT_EQ(newIds(*dialog), (std::vector<std::string>{"10", "20", "30", "40"}));
  EXPECT_EQ(cell(*dialog, 1, 0), "A1010");
  EXPECT_EQ(cell(*dialog, 1, 1), "20");
  EXPECT_EQ(cell(*dialog, 1, 2), "Work A1010");

  // Typing waits for a pause; the map is current whenever it is read.
  dialog->baseIdText->SetValue("B100");
  EXPECT_TRUE(dialog->recomputePending());
  // B110 belongs to the activity that is not listed, so the numbering steps over it: B100, then
  // B120, B130 and B140.
  EXPECT_EQ(newIds(*dialog), (std::vector<std::string>{"B100", "B120", "B130", "B140"}));
  dialog->baseIdText->SetValue("B");
  // Waits for the delayed update for at most 100 rounds of about 10 ms, roughly a second. The
  // yield is needed because the timer's event is delivered only when events are processed.
  for (int i = 0; i < 100 && dialog->recomputePending(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    wxTheApp->Yield();
  }
  EXPECT_FALSE(dialog->recomputePending());
  // A base without digits has no number to start from, so the first ID takes the increment itself:
  // B and 10 give B10.
  EXPECT_EQ(cell(*dialog, 0, 1), "B10");
  // The increment applies at once.
  dialog->baseIdText->SetValue("100");
  dialog->incrementSpin->SetValue(25);
  wxSpinEvent spin(wxEVT_SPINCTRL, RenumberDialog::incrementId);
  spin.SetEventObject(dialog->incrementSpin);
  dialog->incrementSpin->GetEventHandler()->ProcessEvent(spin);
  // The fourth row is the base plus three increments: 100 + 3 * 25 = 175. It is read without
  // waiting, although the base text has just changed too.
  EXPECT_EQ(cell(*dialog, 3, 1), "175");
  tvx::testing::repaint_now(*dialog);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "renumber_dialog").empty());
  EXPECT_EQ(newIds(*dialog), (std::vector<std::string>{"100", "125", "150", "175"}));
  // Nothing in the model changed.
  EXPECT_NE(storepoint.findActivityById("A1000"), nullptr);
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

TEST_F(RenumberDialogTest, AnUnknownActivityEmptiesThePreviewButKeepsItsId) {
  // This UUID belongs to no activity in the storepoint. The preview then shows no rows, while the
  // map still has an entry for each of the five UUIDs.
  listed.push_back(tvx::testing::uuid_ending(99));
  auto* dialog = new RenumberDialog(nullptr, &storepoint, listed, "A", "Renumber Activities", wxSize(267, 185));
  EXPECT_EQ(dialog->newIds().size(), 5U);
  EXPECT_EQ(dialog->newIds().at(listed[0]), "A10");
  EXPECT_EQ(dialog->preview->GetItemCount(), 0);
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

TEST_F(RenumberDialogTest, AnEmptyListStillRenumbers) {
  auto* dialog = new RenumberDialog(nullptr, &storepoint, {}, "10", "Renumber Activities", wxSize(267, 185));
  EXPECT_TRUE(dialog->newIds().empty());
  // With nothing to renumber the map is empty, but OK stays enabled, so an empty list does not
  // block the dialog.
  EXPECT_TRUE(dialog->FindWindow(wxID_OK)->IsEnabled());
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

} // namespace
} // namespace tvx::ui::wx
