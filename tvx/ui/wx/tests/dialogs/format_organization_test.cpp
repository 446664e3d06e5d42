#include "tvx/ui/wx/dialogs/format_organization.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"
#include "tvx/ui/wx/widgets/field_list_ctrl.hpp"
#include "tvx/testing/wx/modal_answer.hpp"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <boost/uuid/uuid_io.hpp>

namespace tvx::ui::wx {
namespace {

class FormatOrganizationTest : public ::testing::Test {
protected:
  FormatOrganizationTest()
      : storepoint("Current", BaseUnit::Days, nullptr), gantt(generate_uuid(), "Gantt"),
        network(generate_uuid(), "Network") {
    for (const char* name : {"Phase", "Area", "Zone", "Owner"}) {
      storepoint.addActivityCode(ActivityCode(name, generate_uuid()));
    }
    gantt.setStorepoint(&storepoint);
    network.setStorepoint(&storepoint);
    frame = new wxFrame(nullptr, wxID_ANY, "Organization", wxDefaultPosition, wxSize(560, 460));
    page = new FormatOrganization(nullptr, frame, wxSize(267, 185));
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    frame->GetSizer()->Add(page, 1, wxEXPAND);
  }
  ~FormatOrganizationTest() override {
    frame->Destroy();
    tvx::testing::yield_until_idle();
  }
  // The row controls in id order.
  wxWindow* control(int id) { return page->FindWindow(id); }

  Storepoint storepoint;
  GanttLayout gantt;
  NetworkLayout network;
  wxFrame* frame = nullptr;
  FormatOrganization* page = nullptr;
};

TEST_F(FormatOrganizationTest, RowsPerCodeWithIdsFrom15000) {
  page->synchronize(gantt);
  ASSERT_TRUE(page->pending);
  ASSERT_EQ(page->pending->options.size(), 4u);
  EXPECT_EQ(page->codeList->rowCount(), 4u);
  for (int id = 15000; id < 15012; ++id) {
    EXPECT_NE(control(id), nullptr) << id;
  }
  EXPECT_EQ(control(15012), nullptr);
  // Font button, swatch, check box per row.
  EXPECT_NE(dynamic_cast<ColorButton*>(control(15004)), nullptr);
  EXPECT_NE(dynamic_cast<wxCheckBox*>(control(15005)), nullptr);

  // A refill starts again at 15000, and a click is handled once.
  page->synchronize(gantt);
  page->synchronize(gantt);
  auto* shown = dynamic_cast<wxCheckBox*>(control(15005));
  ASSERT_NE(shown, nullptr);
  const bool before = page->pending->options[1].shown;
  shown->SetValue(!before);
  wxCommandEvent click(wxEVT_CHECKBOX, 15005);
  click.SetEventObject(shown);
  click.SetInt(before ? 0 : 1);
  shown->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(page->pending->options[1].shown, !before);
  EXPECT_EQ(page->pending->options[2].shown, gantt.codeOptions().options()[2].shown);

  auto* swatch = dynamic_cast<ColorButton*>(control(15007));
  swatch->setColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
  wxColourPickerEvent colour(swatch, 15007, *wxRED);
  swatch->GetEventHandler()->ProcessEvent(colour);
  EXPECT_EQ(page->pending->options[2].color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
  // Nothing reached the layout.
  EXPECT_NE(gantt.codeOptions().options()[2].color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));

  // A cancelled font dialog changes nothing.
  tvx::testing::ModalAnswer answer([](wxDialog&) { return wxID_CANCEL; });
  const CodeOption option = page->pending->options[0];
  wxCommandEvent font(wxEVT_BUTTON, 15000);
  font.SetEventObject(control(15000));
  control(15000)->GetEventHandler()->ProcessEvent(font);
  EXPECT_EQ(answer.shown, 1);
  EXPECT_EQ(page->pending->options[0], option);
}

TEST_F(FormatOrganizationTest, TheBoxesFollowTheLayoutKind) {
  page->synchronize(network);
  EXPECT_TRUE(page->networkBox->IsShown());
  EXPECT_FALSE(page->ganttBox->IsShown());
  EXPECT_EQ(page->labelsCheck->GetValue(), network.network_labels_visible);

  gantt.group_summary_cells = 1;
  page->synchronize(gantt);
  EXPECT_FALSE(page->networkBox->IsShown());
  EXPECT_TRUE(page->ganttBox->IsShown());
  EXPECT_TRUE(page->rolledUpRadio->GetValue());
  EXPECT_EQ(page->groupSummaryCells(), 1);

  // A value no button names: none of the three is checked.
  gantt.group_summary_cells = 7;
  page->synchronize(gantt);
  EXPECT_FALSE(page->alwaysRadio->GetValue());
  EXPECT_FALSE(page->rolledUpRadio->GetValue());
  EXPECT_FALSE(page->neverRadio->GetValue());
  EXPECT_FALSE(page->groupSummaryCells());

  frame->Show();
  frame->Layout();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*frame, "format_organization_page").empty());
}

TEST_F(FormatOrganizationTest, OptionsOfMissingCodesAreLoggedAndGetNoRow) {
  page->synchronize(gantt);
  CodeOption stray = page->pending->options[0];
  stray.code = generate_uuid();
  page->pending->options.push_back(stray);
  tvx::testing::LogCapture log;
  page->setListControl();
  EXPECT_EQ(page->codeList->rowCount(), 4u);
  EXPECT_TRUE(
      log.contains(LogLevel::error, "Could not lookup activity code '" + boost::uuids::to_string(stray.code) + "'"));
  EXPECT_EQ(page->pending->options.size(), 5u);
}

} // namespace
} // namespace tvx::ui::wx
