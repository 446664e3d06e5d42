/*
 * Checks that a tier row writes to the pending tier of its own index and reports the change to its
 * owner. Three rows share one owner, which holds the tiers and logs the reported indexes. The
 * helpers set a control and then send its event, since the rows react to events. Until a test
 * fills owner.tiers there is no tier to write to, and edits must go unreported.
 */
#include "tvx/ui/wx/dialogs/timescale_tier.hpp"

#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/dialogs/timescale_tier_rules.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/fontpicker.h>
#include <wx/frame.h>
#include <wx/notebook.h>

#include <optional>

namespace tvx::ui::wx {
namespace {

// The page's part: pending tiers once bound to a layout.
class TierTestOwner : public TimescaleTierOwner {
public:
  // Null means that no layout is bound yet. Otherwise the pointer leads into the optional's own
  // storage, so a row's writes are visible in tiers; index is not checked and must be 0 to 2.
  Tier* pendingTier(int index) override { return tiers ? &(*tiers)[static_cast<std::size_t>(index)] : nullptr; }
  void tierChanged(int index) override { changes.push_back(index); }

  std::optional<Timescaling::Tiers> tiers;
  // Indexes in the order reported, repeats included, so two edits of one row leave two entries.
  std::vector<int> changes;
};

class TimescaleTierTest : public ::testing::Test {
protected:
  TimescaleTierTest() {
    frame = new wxFrame(nullptr, wxID_ANY, "Tiers", wxDefaultPosition, wxSize(360, 260));
    notebook = new wxNotebook(frame, wxID_ANY);
    for (int i = 0; i < 3; ++i) {
      // The notebook is the parent and deletes the row; the array only borrows it.
      rows[i] = new TimescaleTier(&owner, i, notebook);
      rows[i]->appendUnitChoices();
      notebook->AddPage(rows[i], wxString::Format("Tier %d", i + 1));
    }
  }
  ~TimescaleTierTest() override {
    // Destroying the frame takes the notebook and the rows along. The loop completes that while
    // owner, whose address the rows were given, still exists.
    frame->Destroy();
    tvx::testing::yield_until_idle();
  }
  void clickShown(TimescaleTier& row, bool checked) {
    row.shownCheck->SetValue(checked);
    wxCommandEvent event(wxEVT_CHECKBOX, TimescaleTier::shownId);
    event.SetEventObject(row.shownCheck);
    event.SetInt(checked ? 1 : 0);
    row.shownCheck->GetEventHandler()->ProcessEvent(event);
  }
  void pickUnit(TimescaleTier& row, const wxString& label) {
    // A label that is not in the list would leave the selection as it was, and the event would
    // carry the old index.
    row.unitChoice->SetStringSelection(label);
    wxCommandEvent event(wxEVT_CHOICE, TimescaleTier::displayId);
    event.SetEventObject(row.unitChoice);
    event.SetInt(row.unitChoice->GetSelection());
    row.unitChoice->GetEventHandler()->ProcessEvent(event);
  }
  void pickColour(ColorButton& button, const Color& colour) {
    button.setColor(colour);
    wxColourPickerEvent event(&button, button.GetId(), to_wx(colour));
    button.GetEventHandler()->ProcessEvent(event);
  }
  static wxColour to_wx(const Color& colour) {
    // Channels go from 0 to 1 and the cast cuts off fractions: 0.5 gives 127, while 0 and 1
    // convert exactly. Alpha is dropped.
    return wxColour(static_cast<unsigned char>(colour.red * 255), static_cast<unsigned char>(colour.green * 255),
                    static_cast<unsigned char>(colour.blue * 255));
  }

  TierTestOwner owner;
  wxFrame* frame = nullptr;
  wxNotebook* notebook = nullptr;
  TimescaleTier* rows[3] = {};
};

TEST_F(TimescaleTierTest, NothingChangesBeforeThePageIsBound) {
  EXPECT_EQ(rows[0]->unitChoice->GetCount(), 12u);
  // The fixture has already filled the choice, so a repeated call must leave 12 entries and not
  // 24.
  rows[0]->appendUnitChoices();
  EXPECT_EQ(rows[0]->unitChoice->GetCount(), 12u);
  EXPECT_EQ(rows[0]->unitChoice->GetString(0), "Years");
  EXPECT_FALSE(rows[0]->shownCheck->GetValue());
  clickShown(*rows[0], true);
  pickColour(*rows[0]->backgroundButton, Color{1.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_TRUE(owner.changes.empty());
}

TEST_F(TimescaleTierTest, EachRowWritesOnlyItsOwnPendingTier) {
  owner.tiers = Timescaling::default_tiers();
  // A copy from before the edits, against which the two untouched tiers are compared.
  const Timescaling::Tiers before = *owner.tiers;
  for (int i = 0; i < 3; ++i) {
    rows[i]->showTier((*owner.tiers)[static_cast<std::size_t>(i)]);
  }
  EXPECT_TRUE(rows[1]->shownCheck->GetValue());
  clickShown(*rows[1], false);
  pickUnit(*rows[1], "Ordinal Weeks until Project Finish");
  pickColour(*rows[1]->foregroundButton, Color{0.0f, 0.0f, 1.0f, 1.0f});
  pickColour(*rows[1]->backgroundButton, Color{1.0f, 1.0f, 0.0f, 1.0f});
  // Four edits give four reports. Filling the rows through showTier() added none.
  EXPECT_EQ(owner.changes, (std::vector<int>{1, 1, 1, 1}));
  const Tier& tier = (*owner.tiers)[1];
  EXPECT_FALSE(tier.show);
  EXPECT_EQ(tier.scale, (TierScale{OrdinalScale{BaseUnit::Weeks, 1, 1}}));
  EXPECT_EQ(tier.font_color, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
  EXPECT_EQ(tier.background_color, (Color{1.0f, 1.0f, 0.0f, 1.0f}));
  EXPECT_EQ((*owner.tiers)[0], before[0]);
  EXPECT_EQ((*owner.tiers)[2], before[2]);
}

TEST_F(TimescaleTierTest, APickedFontLosesItsStrikethrough) {
  owner.tiers = Timescaling::default_tiers();
  // Bold and underline are set as well, so the checks can tell a dropped strikethrough from a font
  // that was lost altogether.
  wxFont font(wxFontInfo(11).Family(wxFONTFAMILY_SWISS).FaceName("DejaVu Sans").Bold().Underlined().Strikethrough());
  wxFontPickerEvent event(rows[2]->fontPicker, TimescaleTier::fontId, font);
  rows[2]->fontPicker->GetEventHandler()->ProcessEvent(event);
  EXPECT_EQ(owner.changes, (std::vector<int>{2}));
  const Font& stored = (*owner.tiers)[2].font;
  EXPECT_EQ(stored.weight(), FontWeight::Bold);
  EXPECT_TRUE(stored.underline());
  EXPECT_EQ(stored.points(), 11);
  EXPECT_EQ(stored.face(), "DejaVu Sans");
  const wxFont& shown = to_wxFont(stored);
  EXPECT_FALSE(shown.GetStrikethrough());

  frame->Show();
  rows[2]->showTier((*owner.tiers)[2]);
  // A notebook shows only its selected page, so the third must be chosen before the window is
  // grabbed.
  notebook->SetSelection(2);
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*frame, "timescale_tier").empty());
}

} // namespace
} // namespace tvx::ui::wx
