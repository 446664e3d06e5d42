/*
 * Drives a real FormatOrganization page inside a frame and compares its rows, boxes and pending
 * options with the layout it was given. synchronize() takes a layout's code options into the
 * page's pending state and fills one row per activity code; the tests then send events to the row
 * controls and read the pending state back. Row controls are found by id, three to a row counted
 * up from 15000, so the tests depend on the order in which a row makes them. Tests of laid out
 * sizes and of the window grab show the frame first.
 */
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
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <boost/uuid/uuid_io.hpp>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::ui::wx {
namespace {

// Gives each test four activity codes, a Gantt and a network layout on the same storepoint, and a
// page that has not been synchronized yet. A test calls synchronize() with the layout it needs
// before it reads page->pending or the rows.
class FormatOrganizationTest : public ::testing::Test {
protected:
  FormatOrganizationTest()
      : storepoint("Current", BaseUnit::Days, nullptr), gantt(generate_uuid(), "Gantt"),
        network(generate_uuid(), "Network") {
    // Four codes mean four rows, so the row controls take the ids 15000 to 15011.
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
  // The frame takes its child page with it. Destroy() on a top level window is carried out in idle
  // time, so the yield lets it finish while the storepoint and the layouts, which are members,
  // still exist.
  ~FormatOrganizationTest() override {
    frame->Destroy();
    // Without this the frame would still be waiting for deletion when the next test starts.
    tvx::testing::yield_until_idle();
  }
  // The row controls in id order.
  wxWindow* control(int id) { return page->FindWindow(id); }

  // Declared before the layouts that are given its address: members are destroyed in reverse
  // order, so the layouts go first.
  Storepoint storepoint;
  GanttLayout gantt;
  NetworkLayout network;
  wxFrame* frame = nullptr;
  FormatOrganization* page = nullptr;
};

// The radio buttons and check boxes of the two formatting boxes take, on
// every page made, the sizes the toolkit measures for them: a page made
// after another takes those the first measured, and a page of a larger font
// measures its own.
TEST_F(FormatOrganizationTest, EveryPageMadeGivesItsBoxesControlsTheSizesTheyMeasure) {
  auto* larger = new wxPanel(frame);
  wxFont font = frame->GetFont();
  font.SetPointSize(font.GetPointSize() + 4);
  larger->SetFont(font);
  struct Case {
    const char* name;
    wxWindow* parent;
  };
  // The fixture's own page is the first one made with the frame's font, so the list starts with a
  // second page.
  const std::vector<Case> cases{{"made again", frame}, {"of a larger font", larger}, {"of it again", larger}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto* again = new FormatOrganization(nullptr, test.parent, wxSize(267, 185));
    for (wxControl* control : std::initializer_list<wxControl*>{
             again->alwaysRadio, again->rolledUpRadio, again->neverRadio, again->headingsCheck, again->labelsCheck,
             again->outlinesCheck, again->backgroundsCheck}) {
      // Read before the cached best size is dropped, so that it is the size the page gave and not
      // the result of the measurement below.
      const wxSize made = control->GetEffectiveMinSize();
      control->InvalidateBestSize();
      EXPECT_EQ(made, control->GetBestSize()) << control->GetLabel();
    }
    // The larger font has other measures, so just the page made in the frame itself can be
    // compared with the fixture's page.
    if (test.parent == frame) {
      EXPECT_EQ(again->alwaysRadio->GetEffectiveMinSize(), page->alwaysRadio->GetEffectiveMinSize());
    }
    again->Destroy();
  }
}

TEST_F(FormatOrganizationTest, RowsPerCodeWithIdsFrom15000) {
  page->synchronize(gantt);
  // Stops the test here when nothing is pending, because the next lines dereference it.
  ASSERT_TRUE(page->pending);
  ASSERT_EQ(page->pending->options.size(), 4u);
  EXPECT_EQ(page->codeList->rowCount(), 4u);
  // Row r holds 15000 + 3r for the font button, one more for the swatch and two more for the check
  // box. Row 1 therefore has 15003, 15004 and 15005, and the last check box, of row 3, is 15011.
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
  // SetValue() sends no event, so the click is built by hand and handed to the control's own
  // handler, from where it can travel up to the page.
  shown->SetValue(!before);
  wxCommandEvent click(wxEVT_CHECKBOX, 15005);
  click.SetEventObject(shown);
  click.SetInt(before ? 0 : 1);
  shown->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(page->pending->options[1].shown, !before);
  // The next row keeps the layout's value, which shows that the id was resolved to row 1 alone.
  EXPECT_EQ(page->pending->options[2].shown, gantt.codeOptions().options()[2].shown);

  // 15007 is 15000 + 3 * 2 + 1, the swatch of row 2. The button is given the colour as well as the
  // event, as after a real choice.
  auto* swatch = dynamic_cast<ColorButton*>(control(15007));
  swatch->setColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
  wxColourPickerEvent colour(swatch, 15007, *wxRED);
  swatch->GetEventHandler()->ProcessEvent(colour);
  EXPECT_EQ(page->pending->options[2].color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
  // Nothing reached the layout.
  EXPECT_NE(gantt.codeOptions().options()[2].color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));

  // A cancelled font dialog changes nothing.
  tvx::testing::ModalAnswer answer([](wxDialog&) { return wxID_CANCEL; });
  // Copied before the click, so that the whole option can be compared afterwards and not just its
  // font.
  const CodeOption option = page->pending->options[0];
  wxCommandEvent font(wxEVT_BUTTON, 15000);
  font.SetEventObject(control(15000));
  control(15000)->GetEventHandler()->ProcessEvent(font);
  EXPECT_EQ(answer.shown, 1);
  EXPECT_EQ(page->pending->options[0], option);
}

// What one row shows, read from its controls.
struct ShownRow {
  std::string id;
  wxString code;
  wxString face;
  Color color;
  bool shown = false;
  friend bool operator==(const ShownRow&, const ShownRow&) = default;
};

// Reads the rows in display order through the column names, so two pages can be compared without
// regard to which control objects they hold.
std::vector<ShownRow> shown_rows(const FormatOrganization& page) {
  std::vector<ShownRow> rows;
  for (unsigned i = 0; i < page.codeList->rowCount(); ++i) {
    const FieldListCtrl::Row& row = page.codeList->row(page.codeList->rowIndexId(i));
    ShownRow& shown = rows.emplace_back();
    shown.id = row.id();
    shown.code = dynamic_cast<wxStaticText*>(row.control("Code"))->GetLabel();
    shown.face = dynamic_cast<wxStaticText*>(row.control("Font Face"))->GetLabel();
    shown.color = dynamic_cast<ColorButton*>(row.control("Color"))->color();
    shown.shown = dynamic_cast<wxCheckBox*>(row.control("Shown"))->GetValue();
  }
  return rows;
}

// Runs the cases one after another on the same page and layout, so each starts from what the one
// before left: four rows, still four, five after the addition, and four again after the removal.
TEST_F(FormatOrganizationTest, ShownAgainTheRowsShowWhatAFreshPageShows) {
  struct Case {
    const char* name;
    // Changes the storepoint's codes directly, or the copy of the layout's options that the loop
    // then writes back.
    std::function<void(Storepoint&, std::vector<CodeOption>&)> change;
    // True where the second synchronize() must reuse the row controls; a changed set of codes must
    // make new ones.
    bool controlsKept;
    unsigned rows;
  };
  const Case cases[] = {
      {"values changed",
       [](Storepoint&, std::vector<CodeOption>& options) {
         options[1].shown = !options[1].shown;
         options[2].color = Color{0.25f, 0.5f, 0.75f, 1.0f};
         options[3].font = Font("DejaVu Serif", 14, FontFamily::Roman, FontWeight::Normal, FontStyle::Italic, false);
       },
       true, 4},
      {"nothing changed", [](Storepoint&, std::vector<CodeOption>&) {}, true, 4},
      {"a code added",
       [](Storepoint& codes, std::vector<CodeOption>&) { codes.addActivityCode(ActivityCode("Crew", generate_uuid())); },
       false, 5},
      {"a code removed",
       [](Storepoint& codes, std::vector<CodeOption>&) {
         codes.removeActivityCode(codes.activityCodes().front().uuid());
       },
       false, 4},
  };
  for (const Case& c : cases) {
    page->synchronize(gantt);
    // Marked, to tell a kept control from a new one.
    control(15001)->SetName("before");
    std::vector<CodeOption> options = gantt.codeOptions().options();
    c.change(storepoint, options);
    // The copy was taken before the change. It is written back only while the layout still has the
    // same number of options, so a copy from before an added or removed code does not replace a
    // list of another length.
    if (options.size() == gantt.codeOptions().options().size()) {
      gantt.codeOptions().setOptions(options);
    }
    page->synchronize(gantt);
    EXPECT_EQ(page->codeList->rowCount(), c.rows) << c.name;
    EXPECT_EQ(control(15001)->GetName() == "before", c.controlsKept) << c.name;
    // With five rows the last check box is 15014 and the next free id 15015; with four they are
    // 15011 and 15012. Kept rows must not move the counter on.
    EXPECT_NE(control(15000 + 3 * static_cast<int>(c.rows) - 1), nullptr) << c.name;
    EXPECT_EQ(page->pending->nextControlId, 15000 + 3 * static_cast<int>(c.rows)) << c.name;

    // The second page uses the same ids in the same frame. That does no harm here, as control()
    // searches below the fixture's page only.
    auto* fresh = new FormatOrganization(nullptr, frame, wxSize(267, 185));
    fresh->synchronize(gantt);
    EXPECT_EQ(shown_rows(*page), shown_rows(*fresh)) << c.name;
    fresh->Destroy();

    // The kept rows still write the option of their row.
    auto* check = dynamic_cast<wxCheckBox*>(control(15002));
    ASSERT_NE(check, nullptr) << c.name;
    const bool before = page->pending->options[0].shown;
    check->SetValue(!before);
    wxCommandEvent click(wxEVT_CHECKBOX, 15002);
    click.SetEventObject(check);
    click.SetInt(before ? 0 : 1);
    check->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(page->pending->options[0].shown, !before) << c.name;
  }
}

// Only the first row's font button and check box are measured; the other
// rows' are given that measure, which must be what the toolkit measures for
// each of them. The texts take the size they measure, also when a page shown
// again gives a row another font in place.
TEST_F(FormatOrganizationTest, EveryRowsControlsTakeTheSizeTheyMeasure) {
  // Compares both the minimum size a control asks for and the size the sizers really gave it. The
  // text passed in names the moment in a failure message.
  const auto expect_measured_sizes = [this](const char* when) {
    const FieldListCtrl& list = *page->codeList;
    ASSERT_EQ(list.rowCount(), 4u) << when;
    for (unsigned r = 0; r < list.rowCount(); ++r) {
      const FieldListCtrl::Row& row = list.row(list.rowIndexId(r));
      for (const char* column : {"Code", "Font Face", "Font", "Shown"}) {
        SCOPED_TRACE(std::string(when) + ", row " + std::to_string(r) + ", " + column);
        wxWindow* held = row.control(column);
        ASSERT_NE(held, nullptr);
        const wxSize measured = held->GetBestSize();
        // The check box column is 70 wide whatever its box measures.
        const wxSize expected(std::string_view(column) == "Shown" ? 70 : measured.x, measured.y);
        EXPECT_EQ(held->GetEffectiveMinSize(), expected);
        EXPECT_EQ(held->GetSize(), expected);
      }
    }
  };
  page->synchronize(gantt);
  // GetSize() means something only after a layout pass, so the frame is shown, laid out and left
  // to settle before the sizes are read.
  frame->Show();
  frame->Layout();
  tvx::testing::yield_until_idle();
  expect_measured_sizes("made");

  std::vector<CodeOption> options = gantt.codeOptions().options();
  // A longer face name or another size changes what the texts of row 1 measure, while the number
  // of codes stays the same and the rows are kept.
  options[1].font = Font("DejaVu Serif", 14, FontFamily::Roman, FontWeight::Normal, FontStyle::Italic, false);
  gantt.codeOptions().setOptions(options);
  page->synchronize(gantt);
  tvx::testing::yield_until_idle();
  expect_measured_sizes("shown again");
}

// Shows a network layout and then a Gantt layout on one page, so the boxes have to be switched and
// not just set up once.
TEST_F(FormatOrganizationTest, TheBoxesFollowTheLayoutKind) {
  page->synchronize(network);
  EXPECT_TRUE(page->networkBox->IsShown());
  EXPECT_FALSE(page->ganttBox->IsShown());
  EXPECT_EQ(page->labelsCheck->GetValue(), network.network_labels_visible);

  // The value 1 belongs to the rolled up button, and groupSummaryCells() must turn the checked
  // button back into the same 1.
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

// Adds a pending option whose fresh uuid matches no code, then refills the list directly.
// synchronize() is not called again, so the stray option is still pending when the rows are made.
TEST_F(FormatOrganizationTest, OptionsOfMissingCodesAreLoggedAndGetNoRow) {
  page->synchronize(gantt);
  CodeOption stray = page->pending->options[0];
  stray.code = generate_uuid();
  page->pending->options.push_back(stray);
  // Must exist before the refill, which is what writes the message.
  tvx::testing::LogCapture log;
  page->setListControl();
  EXPECT_EQ(page->codeList->rowCount(), 4u);
  EXPECT_TRUE(
      log.contains(LogLevel::error, "Could not lookup activity code '" + boost::uuids::to_string(stray.code) + "'"));
  // The option without a row stays pending: five options against four rows.
  EXPECT_EQ(page->pending->options.size(), 5u);
}

} // namespace
} // namespace tvx::ui::wx
