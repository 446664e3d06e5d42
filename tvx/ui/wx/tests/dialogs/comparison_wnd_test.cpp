/*
 * Drives the comparison window through its buttons and controls, and checks the rows, the
 * storepoints still on offer and the edits it reports. Storepoints move between the choice and the
 * list: Add takes one out of the choice, Remove and Clear give it back, and the active row stays.
 * The window is tested modeless through the fixture's window pointer, and modally through
 * run_comparison_window(), which returns edits that apply_comparison_edits() then writes to the
 * layout.
 */
#include "tvx/ui/wx/dialogs/comparison_wnd.hpp"
#include "tvx/ui/wx/dialogs/storepoint_dialog_rules.hpp"

#include "tvx/testing/wx/modal_answer.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"
#include "tvx/ui/wx/widgets/field_list_ctrl.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdint>

namespace tvx::ui::wx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

class ComparisonWndTest : public ::testing::Test {
protected:
  // Creation order is Middle, Old, Current, while the dates run Old, Middle, Current. Index 2 is
  // therefore the active "Current", and finding "Old" first in the choice shows that it follows
  // neither creation order nor the alphabet.
  ComparisonWndTest() : layout(generate_uuid(), "Gantt") {
    for (const auto& [name, month] : {std::pair{"Middle", 2}, std::pair{"Old", 1}, std::pair{"Current", 3}}) {
      Storepoint* storepoint = project.createStorepoint(name, true);
      storepoint->setCreationTime(ptime(date(2024, month, 1)));
    }
    layout.setStorepoint(project.storepoints()[2].get());
  }
  ~ComparisonWndTest() override {
    if (window != nullptr) {
      window->Destroy();
    }
    tvx::testing::yield_until_idle();
  }
  void open() {
    window = new ComparisonWnd(project, layout, nullptr);
    window->Show();
    tvx::testing::yield_until_idle();
  }
  // Sends the button event straight to the handler, so it runs even when the button is disabled; a
  // test can thus check that the handler itself refuses. The id must belong to a control in the
  // window, as the lookup result is used unchecked.
  void click(int id) {
    wxWindow* button = window->FindWindow(id);
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
    tvx::testing::yield_until_idle();
  }
  // Takes a position in the list and turns it into the row's id first. After a move the same
  // position can mean another row, so look the cell up again instead of keeping the pointer.
  wxWindow* cell(unsigned row, const char* column) const {
    return window->m_fldList->row(window->m_fldList->rowIndexId(row)).control(column);
  }
  Project project;
  GanttLayout layout;
  ComparisonWnd* window = nullptr;
};

TEST_F(ComparisonWndTest, OpensOnTheActiveRowAlone) {
  open();
  EXPECT_EQ(window->GetId(), 10000);
  ASSERT_EQ(window->m_fldList->rowCount(), 1u);
  EXPECT_EQ(dynamic_cast<wxStaticText*>(cell(0, "Active"))->GetLabel(), "Active");
  auto* color = dynamic_cast<ColorButton*>(cell(0, "Color"));
  ASSERT_NE(color, nullptr);
  EXPECT_FALSE(color->IsEnabled());
  EXPECT_EQ(color->color(), comparison_active_color);
  EXPECT_GE(color->GetId(), 12001);
  // Name and creation time: storepoints made from one project share names.
  EXPECT_EQ(dynamic_cast<wxStaticText*>(cell(0, "Storepoint"))->GetLabel(),
            storepoint_list_label(*project.storepoints()[2], layout));
  EXPECT_TRUE(dynamic_cast<wxStaticText*>(cell(0, "Storepoint"))->GetLabel().StartsWith("Current ("));
  EXPECT_FALSE(window->m_moveUpButton->IsEnabled());
  EXPECT_FALSE(window->m_removeButton->IsEnabled());
  EXPECT_FALSE(window->m_clearButton->IsEnabled());
  // Three storepoints less the active one leaves two to add.
  ASSERT_EQ(window->m_storepointChoice->GetCount(), 2u);
  EXPECT_TRUE(window->m_storepointChoice->GetString(0).StartsWith("Old (")) << window->m_storepointChoice->GetString(0);
  EXPECT_TRUE(window->m_matchUuidRadio->GetValue());
  EXPECT_TRUE(window->m_tabFormatRadio->GetValue());
  // The lightness slider goes with the row colour option; with tab formatting chosen it is
  // disabled.
  EXPECT_FALSE(window->m_minimumLightnessSlider->IsEnabled());
}

// Each row's colour button is as large as it was made (20 by 10) and shows
// its colour: the list once squeezed it to a few pixels, a line in place
// of the swatch.
TEST_F(ComparisonWndTest, ColourButtonsShowTheirColours) {
  open();
  window->m_storepointChoice->SetSelection(0);
  click(ComparisonWnd::addId);
  ASSERT_EQ(window->m_fldList->rowCount(), 2u);
  // The screenshot reads what is on screen, so the window is painted again before it is grabbed.
  tvx::testing::repaint_now(*window);
  const std::string shot = tvx::testing::grab_window(*window, "comparison_wnd_colours");
  ASSERT_FALSE(shot.empty());
  cairo_surface_t* screen = tvx::testing::read_png(shot);
  // Window coordinates are logical while the screenshot is in device pixels. At a scale of 2, a
  // centre at x 50 is read at pixel 100.
  const double scale = window->GetContentScaleFactor();
  for (unsigned row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    auto* button = dynamic_cast<ColorButton*>(cell(row, "Color"));
    ASSERT_NE(button, nullptr);
    const wxSize size = button->GetSize();
    EXPECT_GE(size.y, window->FromDIP(10));
    EXPECT_GE(size.x, window->FromDIP(20));
    // The middle of the swatch, in the window's screenshot.
    const wxPoint centre = window->ScreenToClient(button->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
    const tvx::testing::Rgb shown =
        tvx::testing::pixel_rgb(screen, static_cast<int>(centre.x * scale), static_cast<int>(centre.y * scale));
    const Color colour = button->color();
    // The disabled button's exact shade is left to the toolkit, so only a clear lead of green is
    // required. The enabled button must match its colour exactly.
    if (row == 0) {
      // The active row's button is disabled: its colour lightened, still green.
      EXPECT_GT(shown.green, shown.red + 20);
      EXPECT_GT(shown.green, shown.blue + 20);
    } else {
      // Turns a colour part from 0 to 1 into a byte, rounding halves up: 0.5 gives 127.5 and so
      // 128. Plain truncation would give 127 and could miss the painted value by one.
      const auto byte = [](float part) { return static_cast<std::uint8_t>(std::lround(part * 255.0f)); };
      EXPECT_EQ(shown, (tvx::testing::Rgb{byte(colour.red), byte(colour.green), byte(colour.blue)}));
    }
  }
  // The surface from read_png() belongs to this test, which has to release it.
  cairo_surface_destroy(screen);
}

TEST_F(ComparisonWndTest, AddMoveRemoveClearAndOkWritesTheLayout) {
  // Set before open(), because the window takes its starting state from the layout. The slider
  // counts in tenths: 0.8 shows as 8, and position 3 comes back as 0.3.
  layout.row_formatting = ComparisonBackground{0.8f};
  open();
  EXPECT_TRUE(window->m_rowColorRadio->GetValue());
  EXPECT_EQ(window->m_minimumLightnessSlider->GetValue(), 8);
  EXPECT_TRUE(window->m_minimumLightnessSlider->IsEnabled());
  // Index 0 is a different storepoint each time, since an added one leaves the choice: first Old,
  // then Middle. The rows are then Current, Old, Middle, the choice is empty, and Add is disabled.
  for (int round = 0; round < 2; ++round) {
    window->m_storepointChoice->SetSelection(0);
    click(ComparisonWnd::addId);
  }
  ASSERT_EQ(window->m_fldList->rowCount(), 3u);
  EXPECT_FALSE(window->m_addButton->IsEnabled());
  EXPECT_EQ(window->m_fldList->rowIndex(window->m_fldList->selectedId()), 2u);
  EXPECT_TRUE(window->m_removeButton->IsEnabled());
  EXPECT_NE(dynamic_cast<ColorButton*>(cell(1, "Color"))->GetId(), dynamic_cast<ColorButton*>(cell(2, "Color"))->GetId());
  // Middle goes from row 2 to row 1 and stays selected, so the Remove that follows takes out
  // Middle and leaves Current and Old. Middle then is the one entry in the choice.
  click(ComparisonWnd::moveUpId);
  EXPECT_EQ(window->m_fldList->rowIndex(window->m_fldList->selectedId()), 1u);
  EXPECT_EQ(window->edits().storepointName(1), "Middle");
  EXPECT_TRUE(dynamic_cast<wxStaticText*>(cell(1, "Storepoint"))->GetLabel().StartsWith("Middle ("));
  click(ComparisonWnd::removeId);
  ASSERT_EQ(window->m_fldList->rowCount(), 2u);
  EXPECT_EQ(window->m_storepointChoice->GetCount(), 1u);
  EXPECT_FALSE(tvx::testing::grab_window(*window, "comparison_wnd").empty());
  dynamic_cast<wxTextCtrl*>(cell(1, "Display Name"))->SetValue(" Renamed ");
  window->m_minimumLightnessSlider->SetValue(3);
  window->m_matchIdRadio->SetValue(true);

  const std::int32_t revision = layout.revision();
  // Answers the second, modal window, not the fixture's. The settings are made again here because
  // the edits in the fixture's window have not reached the layout.
  tvx::testing::ModalAnswer ok([this](wxDialog& shown) {
    auto* opened = dynamic_cast<ComparisonWnd*>(&shown);
    EXPECT_NE(opened, nullptr);
    if (opened != nullptr) {
      opened->m_matchIdRadio->SetValue(true);
      opened->m_rowColorRadio->SetValue(true);
      opened->m_minimumLightnessSlider->SetValue(3);
    }
    (void)this;
    return static_cast<int>(wxID_OK);
  });
  // The modal run starts from the layout again, so it compares only itself.
  const std::optional<ComparisonEdits> chosen = run_comparison_window(project, layout, nullptr);
  ASSERT_TRUE(chosen.has_value());
  // The window changes nothing itself; its opener writes the edits.
  EXPECT_EQ(layout.revision(), revision);
  // The revision is compared on both sides of this call: equal before it, higher after it. That
  // pins the write to this step and not to the closing of the window.
  apply_comparison_edits(layout, *chosen);
  EXPECT_EQ(layout.matchBy(), 1);
  EXPECT_EQ(layout.row_formatting, ComparisonRowFormatting(ComparisonBackground{0.3f}));
  EXPECT_GT(layout.revision(), revision);

  // The modeless window's OK copies the typed names untrimmed.
  click(wxID_OK);
  // Index 0 is the active row, so index 1 is Old, whose display name was typed with a space at
  // each end.
  EXPECT_EQ(window->edits().comparisons()[1].list_name, " Renamed ");
  EXPECT_EQ(window->rowFormatting(), ComparisonRowFormatting(ComparisonBackground{0.3f}));
}

TEST_F(ComparisonWndTest, ClearKeepsTheActiveRowAndCancelChangesNothing) {
  open();
  // Index 1 is Middle. After Clear it is back in the choice, which again holds two entries, and
  // the selection falls to the active row.
  window->m_storepointChoice->SetSelection(1);
  click(ComparisonWnd::addId);
  EXPECT_TRUE(window->m_clearButton->IsEnabled());
  click(ComparisonWnd::clearId);
  ASSERT_EQ(window->m_fldList->rowCount(), 1u);
  EXPECT_EQ(window->m_fldList->rowIndex(window->m_fldList->selectedId()), 0u);
  EXPECT_EQ(window->m_storepointChoice->GetCount(), 2u);
  // The active row moves but is never removed.
  click(ComparisonWnd::removeId);
  EXPECT_EQ(window->m_fldList->rowCount(), 1u);

  const auto comparisons = layout.comparisons();
  // The revision is compared as well as the list, so that writing identical comparisons back on
  // Cancel would also be noticed.
  const std::int32_t revision = layout.revision();
  tvx::testing::ModalAnswer cancel([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
  EXPECT_FALSE(run_comparison_window(project, layout, nullptr).has_value());
  EXPECT_EQ(layout.comparisons(), comparisons);
  EXPECT_EQ(layout.revision(), revision);
}

} // namespace
} // namespace tvx::ui::wx
