/*
 * Exercises SightlinesPanel inside a plain frame: synchronize loads a layout's timescaling into
 * the page, the buttons and radios change a pending copy, and pendingValue reads that copy back.
 * The tests compare the pending lines with those stored in the layout, so a change that leaked
 * into the layout would show. Button presses are simulated as events on the page, and the editor
 * windows they open are answered by ModalAnswer. One test also looks for a colour in a screenshot
 * of the list.
 */
#include "tvx/ui/wx/dialogs/sightlines_panel.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/dataview/sightlines_model.hpp"
#include "tvx/ui/wx/dialogs/add_edit_sightline_dlg.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"
#include "tvx/testing/wx/modal_answer.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

namespace tvx::ui::wx {
namespace {

class SightlinesPanelTest : public ::testing::Test {
protected:
  SightlinesPanelTest() : storepoint("Current", BaseUnit::Days, nullptr), layout(generate_uuid(), "Gantt") {
    layout.setStorepoint(&storepoint);
    frame = new wxFrame(nullptr, wxID_ANY, "Sightlines", wxDefaultPosition, wxSize(640, 420));
    // The page is a child of the frame, so destroying the frame in the destructor deletes it too.
    page = new SightlinesPanel(nullptr, frame, wxSize(267, 185));
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    frame->GetSizer()->Add(page, 1, wxEXPAND);
  }
  ~SightlinesPanelTest() override {
    frame->Destroy();
    tvx::testing::yield_until_idle();
  }
  // Hands the event to the page and not to the button, so the handler runs even when the button is
  // disabled.
  void click(int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(page->FindWindow(id));
    page->GetEventHandler()->ProcessEvent(event);
  }
  // An invalid item stands for the invisible root, whose children are the rows in model order. The
  // index is not checked and must be below the row count.
  wxDataViewItem row(std::size_t index) {
    wxDataViewItemArray rows;
    page->pending()->model->GetChildren(wxDataViewItem(nullptr), rows);
    return rows[index];
  }
  void selectRow(std::size_t index) {
    page->sightlineList->Select(row(index));
    // Called explicitly so that the button states do not depend on Select sending a selection
    // event.
    page->updateButtons();
  }
  // Returns the row count, one past the last index, when nothing is selected.
  std::size_t selectedRow() {
    const wxDataViewItem selected = page->sightlineList->GetSelection();
    wxDataViewItemArray rows;
    page->pending()->model->GetChildren(wxDataViewItem(nullptr), rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i] == selected) {
        return i;
      }
    }
    return rows.size();
  }

  Storepoint storepoint;
  GanttLayout layout;
  wxFrame* frame = nullptr;
  SightlinesPanel* page = nullptr;
};

TEST_F(SightlinesPanelTest, ButtonsFollowTheSelection) {
  EXPECT_FALSE(page->pendingValue());
  EXPECT_FALSE(page->editButton->IsEnabled());
  // Nothing has been synchronized yet, so the page must cope with Delete while it holds no pending
  // value.
  click(SightlinesPanel::deleteId);

  page->synchronize(layout);
  const std::vector<Sightline> stored = layout.timescaling().sightlines();
  // With three lines or more, the first, second and last rows stay distinct through the moves and
  // the deletion below.
  ASSERT_GE(stored.size(), 3u);
  EXPECT_EQ(page->pendingValue()->sightlines, stored);
  EXPECT_FALSE(page->deleteButton->IsEnabled());
  selectRow(0);
  EXPECT_TRUE(page->editButton->IsEnabled());
  EXPECT_FALSE(page->moveUpButton->IsEnabled());
  EXPECT_TRUE(page->moveDownButton->IsEnabled());

  click(SightlinesPanel::moveDownId);
  // The selection travels with the moved line, so the Move Up that follows acts on the same line
  // and restores the stored order.
  EXPECT_EQ(selectedRow(), 1u);
  EXPECT_EQ(page->pendingValue()->sightlines[1], stored[0]);
  click(SightlinesPanel::moveUpId);
  EXPECT_EQ(page->pendingValue()->sightlines, stored);

  // Deleting the last row selects the new last row.
  selectRow(stored.size() - 1);
  EXPECT_FALSE(page->moveDownButton->IsEnabled());
  click(SightlinesPanel::deleteId);
  EXPECT_EQ(page->pendingValue()->sightlines.size(), stored.size() - 1);
  // With 5 lines, row 4 is deleted and row 3, which is 5 - 2, becomes both the last and the
  // selected one.
  EXPECT_EQ(selectedRow(), stored.size() - 2);

  wxCommandEvent reset(wxEVT_MENU, SightlinesPanel::resetMenuId);
  page->GetEventHandler()->ProcessEvent(reset);
  EXPECT_EQ(page->pendingValue()->sightlines, default_sightlines());
  // Nothing reached the layout.
  EXPECT_EQ(layout.timescaling().sightlines(), stored);
}

TEST_F(SightlinesPanelTest, CreateAppendsAShownLineAndEditKeepsTheFlag) {
  std::vector<Sightline> stored = layout.timescaling().sightlines();
  // One line is hidden beforehand, so that confirming the editor on it would reveal an edit that
  // resets the flag.
  stored[0].visible = 0;
  layout.timescaling().setSightlines(stored);
  page->synchronize(layout);
  tvx::testing::ModalAnswer answer([](wxDialog& dialog) {
    EXPECT_NE(dynamic_cast<AddEditSightlineDlg*>(&dialog), nullptr);
    return wxID_OK;
  });
  click(SightlinesPanel::createId);
  EXPECT_EQ(answer.shown, 1);
  ASSERT_EQ(page->pendingValue()->sightlines.size(), stored.size() + 1);
  EXPECT_EQ(page->pendingValue()->sightlines.back().visible, 1);
  EXPECT_FALSE(page->sightlineList->GetSelection().IsOk());

  selectRow(0);
  click(SightlinesPanel::editId);
  EXPECT_EQ(answer.shown, 2);
  EXPECT_EQ(page->pendingValue()->sightlines[0].visible, 0);

  // Created while the earlier answer is still in scope; this one has to take over, as an OK from
  // the other would append a line and break the comparison.
  tvx::testing::ModalAnswer cancel([](wxDialog&) { return wxID_CANCEL; });
  const std::vector<Sightline> before = page->pendingValue()->sightlines;
  click(SightlinesPanel::createId);
  EXPECT_EQ(page->pendingValue()->sightlines, before);
}

TEST_F(SightlinesPanelTest, AModeNoRadioNamesStaysAndTheColoursAreRead) {
  // A value that neither radio stands for: both stay off and the pending mode is empty, instead of
  // being forced to one of the two.
  layout.timescaling().non_work_mode = static_cast<Timescaling::NonWorkMode>(5);
  layout.timescaling().non_work_border_color = Color{0.0f, 0.0f, 1.0f, 1.0f};
  // The lookahead net filled pure red, to find it in the list's preview.
  std::vector<Sightline> lines = layout.timescaling().sightlines();
  for (Sightline& line : lines) {
    if (auto* net = std::get_if<SightlineNet>(&line.kind)) {
      net->fill = SolidBrush{Color{1.0f, 0.0f, 0.0f, 1.0f}};
    }
  }
  layout.timescaling().setSightlines(lines);
  page->synchronize(layout);
  EXPECT_FALSE(page->perActivityRadio->GetValue());
  EXPECT_FALSE(page->sharedRadio->GetValue());
  EXPECT_FALSE(page->pendingValue()->nonWorkMode);
  EXPECT_EQ(page->pendingValue()->nonWorkBorder, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
  page->sharedRadio->SetValue(true);
  EXPECT_EQ(page->pendingValue()->nonWorkMode, Timescaling::NonWorkMode::Shared);

  frame->Show();
  frame->Layout();
  tvx::testing::yield_until_idle();
  tvx::testing::repaint_now(*page->sightlineList);
  const std::string path = tvx::testing::grab_window(*frame, "sightlines_panel_page");
  ASSERT_FALSE(path.empty());
  cairo_surface_t* shot = tvx::testing::read_png(path);
  ASSERT_NE(shot, nullptr);
  // Both rectangles are in screen coordinates, so subtracting the frame's origin gives positions
  // in the screenshot: a list at x 110 in a frame at x 100 starts at pixel 10. The loops clamp to
  // the image so that no pixel outside it is read.
  const wxRect list = page->sightlineList->GetScreenRect();
  const wxRect frameRect = frame->GetScreenRect();
  int red = 0;
  for (int y = std::max(0, list.y - frameRect.y);
       y < std::min(cairo_image_surface_get_height(shot), list.GetBottom() - frameRect.y); ++y) {
    for (int x = std::max(0, list.x - frameRect.x);
         x < std::min(cairo_image_surface_get_width(shot), list.GetRight() - frameRect.x); ++x) {
      // Counts exact matches only; blended edge pixels do not count, and one pure red pixel is
      // enough to pass.
      red += tvx::testing::pixel_rgb(shot, x, y) == tvx::testing::Rgb{255, 0, 0} ? 1 : 0;
    }
  }
  cairo_surface_destroy(shot);
  EXPECT_GT(red, 0) << "the net's box shows its fill";
}

} // namespace
} // namespace tvx::ui::wx
