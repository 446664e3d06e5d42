/*
 * Tests the page that edits a layout's list of bars, from its fixed control sizes to the drawn
 * list. The fixture puts the page in a frame, beside a project with two filters and a layout with
 * two bars; synchronize loads the layout's bars into the page, and the tests then select rows,
 * send events and read back getBars or selectedBar. Stored order runs opposite to the rows: the
 * last stored bar is the top row. The edits stay in the page's own bars, which is why the tests
 * compare these and not the layout.
 */
#include "tvx/ui/wx/dialogs/format_bars_ng.hpp"

#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dataview/bars_model.hpp"
#include "tvx/ui/wx/dialogs/advanced_bar_options_dlg.hpp"
#include "tvx/ui/wx/dialogs/format_bars_rules.hpp"
#include "tvx/ui/wx/widgets/expression_entry.hpp"
#include "tvx/ui/wx/widgets/fill_picker.hpp"
#include "tvx/testing/wx/modal_answer.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/fontpicker.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace tvx::ui::wx {
namespace {

// Both date expressions must parse: std::get throws when the result holds the other alternative,
// so a typing error here ends the test at once.
Bar format_bars_test_bar(const char* name, const Filter* filter, const Color& colour) {
  Bar bar = format_bars_new_bar(name, filter);
  bar.start = format_bars_new_point(std::get<ActivityExpression>(format_bars_date_expression("[Current Start]")));
  bar.finish = format_bars_new_point(std::get<ActivityExpression>(format_bars_date_expression("[Current Finish]")));
  bar.brush = SolidBrush{colour};
  return bar;
}

// The project is declared first and so destroyed last, after the layout whose bars point to its
// filters.
class FormatBarsNgTest : public ::testing::Test {
protected:
  FormatBarsNgTest() : storepoint("Current", BaseUnit::Days, nullptr), layout(generate_uuid(), "Gantt") {
    BitmapManager::registerEmbeddedFiles();
    // The order matters: "Tasks" is choice 0 and "All" is choice 1. New bars take "All" although
    // it comes second.
    project.addFilter(std::make_unique<Filter>("Tasks"));
    project.addFilter(std::make_unique<Filter>("All"));
    layout.setStorepoint(&storepoint);
    const Filter* all = project.getFilterByName("All");
    // "Lower" is stored first and so stands in row 1; "Upper" stands in row 0.
    layout.timescaling().setBars({format_bars_test_bar("Lower", all, Color{0.0f, 0.0f, 1.0f, 1.0f}),
                                  format_bars_test_bar("Upper", all, Color{1.0f, 0.0f, 0.0f, 1.0f})});
    frame = new wxFrame(nullptr, wxID_ANY, "Bars", wxDefaultPosition, wxSize(760, 460));
    page = new FormatBarsNg(&project, frame);
    // Collects the error tips as "title: message" instead of showing them, so that tests can count
    // them.
    page->errorTip = [this](wxWindow&, const wxString& title, const wxString& message) {
      tips.push_back((title + ": " + message).utf8_string());
    };
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    frame->GetSizer()->Add(page, 1, wxEXPAND);
  }
  ~FormatBarsNgTest() override {
    // The frame takes the page with it. Its deletion waits for the event loop, so the yield makes
    // it happen while project and layout still exist.
    frame->Destroy();
    tvx::testing::yield_until_idle();
  }
  // The event goes straight to the page, not through the button, so it arrives even when the
  // button is disabled or hidden. That lets tests check that the handlers themselves do nothing
  // without a selection.
  void click(int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(page->FindWindow(id));
    page->GetEventHandler()->ProcessEvent(event);
  }
  // Row 0 is the top one, and the row must exist. The edit controls are refreshed by hand after
  // the selection made from code.
  void selectRow(int row) {
    wxDataViewItemArray rows;
    page->model()->GetChildren(wxDataViewItem(nullptr), rows);
    page->barList->Select(rows[static_cast<std::size_t>(row)]);
    page->updateEditControls();
  }
  // Enter in an expression entry.
  void enter(ExpressionComboEntry& entry, const wxString& text) {
    // ChangeValue sends no text event, so the entry is judged on the Enter below.
    entry.ChangeValue(text);
    wxCommandEvent event(wxEVT_TEXT_ENTER, entry.GetId());
    event.SetEventObject(&entry);
    entry.GetEventHandler()->ProcessEvent(event);
  }
  // Gives the names in stored order, bottom row first.
  std::vector<std::string> names() const {
    std::vector<std::string> list;
    for (const Bar& bar : page->getBars()) {
      list.push_back(bar.name);
    }
    return list;
  }

  Project project;
  Storepoint storepoint;
  GanttLayout layout;
  wxFrame* frame = nullptr;
  FormatBarsNg* page = nullptr;
  std::vector<std::string> tips;
};

// The choices of items that never change, the spins and the buttons take,
// in a page made after the first, the sizes the toolkit measures for them,
// as in the first; in a page of a larger font they are measured for it.
TEST_F(FormatBarsNgTest, EveryPageMadeGivesItsFixedControlsTheSizesTheyMeasure) {
  wxFont larger = frame->GetFont();
  larger.SetPointSize(larger.GetPointSize() + 4);
  // A child window inherits its parent's font, so a page made in this panel measures with the
  // larger one.
  auto* largerHolder = new wxPanel(frame);
  largerHolder->SetFont(larger);
  struct Case {
    const char* name;
    wxWindow* parent;
  };
  const std::vector<Case> cases{{"made again", frame}, {"made once more", frame}, {"of a larger font", largerHolder}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto* again = new FormatBarsNg(&project, test.parent);
    for (wxControl* control : std::initializer_list<wxControl*>{
             again->startEndpointChoice, again->finishEndpointChoice, again->barStyleChoice,
             again->labelPositionChoice, again->heightSpin, again->rowSpin, again->advancedButton,
             dynamic_cast<wxControl*>(again->FindWindow(FormatBarsNg::createId)),
             dynamic_cast<wxControl*>(again->FindWindow(FormatBarsNg::moveDownId))}) {
      // The two buttons looked up by id come out null if they are missing or no controls.
      ASSERT_NE(control, nullptr);
      const wxSize made = control->GetEffectiveMinSize();
      // Drops the cached measurement, so that the next line compares the size the page gave with
      // one measured now for the control's own font.
      control->InvalidateBestSize();
      EXPECT_EQ(made, control->GetBestSize()) << control->GetId();
    }
    // The larger font needs other sizes, so just the pages in the frame are compared with the
    // first page.
    if (test.parent == frame) {
      EXPECT_EQ(again->barStyleChoice->GetMinSize(), page->barStyleChoice->GetMinSize());
    }
    again->Destroy();
  }
}

TEST_F(FormatBarsNgTest, WithoutASelectionEverythingButCreateRests) {
  EXPECT_FALSE(page->nameText->IsEnabled());
  EXPECT_EQ(page->filterChoice->GetCount(), 2u);
  // No layout has been loaded yet, so even Create adds nothing.
  click(FormatBarsNg::createId);
  EXPECT_TRUE(page->getBars().empty());

  page->synchronize(layout);
  EXPECT_EQ(names(), (std::vector<std::string>{"Lower", "Upper"}));
  EXPECT_FALSE(page->selectedBar());
  EXPECT_FALSE(page->startEntry->IsEnabled());
  EXPECT_FALSE(page->advancedButton->IsShown());
  // Each of these needs a selected bar; the list must come out unchanged.
  for (int id : {FormatBarsNg::deleteId, FormatBarsNg::moveUpId, FormatBarsNg::moveDownId}) {
    click(id);
  }
  EXPECT_EQ(names(), (std::vector<std::string>{"Lower", "Upper"}));

  // No selection: the new bar goes first in stored order (the bottom row).
  click(FormatBarsNg::createId);
  EXPECT_EQ(names(), (std::vector<std::string>{"New Bar", "Lower", "Upper"}));
  ASSERT_TRUE(page->selectedBar());
  EXPECT_EQ(page->selectedBar()->name, "New Bar");
  EXPECT_EQ(page->selectedBar()->filter, project.getFilterByName("All"));
  EXPECT_EQ(page->filterChoice->GetStringSelection(), "All");
  EXPECT_TRUE(page->nameText->IsEnabled());
  // Another with "New Bar" selected: just before it.
  click(FormatBarsNg::createId);
  // Each new bar becomes the selection, so the next one goes before it: "New Bar 1" lands before
  // "New Bar", then "New Bar 2" before "New Bar 1".
  click(FormatBarsNg::createId);
  EXPECT_EQ(names(), (std::vector<std::string>{"New Bar 2", "New Bar 1", "New Bar", "Lower", "Upper"}));
  EXPECT_TRUE(page->advancedButton->IsEnabled());
  // The layout is untouched until OK.
  EXPECT_EQ(layout.timescaling().bars().size(), 2u);
}

TEST_F(FormatBarsNgTest, CreateWithoutAnyFilterLogsAndCreatesNothing) {
  Project empty;
  auto* bare = new FormatBarsNg(&empty, frame);
  bare->synchronize(layout);
  tvx::testing::LogCapture log;
  wxCommandEvent event(wxEVT_BUTTON, FormatBarsNg::createId);
  bare->GetEventHandler()->ProcessEvent(event);
  // The two bars are those of the layout; without a filter to give it, no third one is made.
  EXPECT_EQ(bare->getBars().size(), 2u);
  EXPECT_FALSE(log.texts(LogLevel::error).empty());
}

TEST_F(FormatBarsNgTest, DateExpressionsAreCheckedOnEnterAndFocusLoss) {
  page->synchronize(layout);
  selectRow(0); // the top row: "Upper"
  ASSERT_EQ(page->selectedBar()->name, "Upper");
  // A copy, to show further down that rejected expressions leave the stored bar as it was.
  const Bar before = *page->selectedBar();

  // The missing bracket is a syntax error; "1 + 2" below parses but gives a number, which is
  // refused with a message of its own.
  enter(*page->startEntry, "[Current Start");
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0].rfind("Expression error: ", 0), 0u);
  EXPECT_FALSE(page->startEndpointChoice->IsEnabled());
  enter(*page->startEntry, "1 + 2");
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(tips[1], "Expression error: Expression must evaluate to date value");
  EXPECT_EQ(*page->selectedBar(), before);
  // Focus loss only turns the text red.
  page->startEntry->ChangeValue("1 + 2");
  // The argument stands for the loss of focus: the tip count stays at 2 while the text turns red.
  page->updateEditBarStartExpression(true);
  EXPECT_EQ(tips.size(), 2u);
  EXPECT_EQ(page->startEntry->GetForegroundColour(), *wxRED);

  // A valid date is stored, enables the endpoint choice and takes the red away.
  enter(*page->startEntry, "[Early Start]");
  EXPECT_EQ(page->selectedBar()->start->expression.source(), "[Early Start]");
  EXPECT_TRUE(page->startEndpointChoice->IsEnabled());
  EXPECT_NE(page->startEntry->GetForegroundColour(), *wxRED);

  // Clearing the start removes it; the style stays stored.
  enter(*page->startEntry, "");
  EXPECT_FALSE(page->selectedBar()->start);
  EXPECT_EQ(page->selectedBar()->style, BarStyle::Bar);
  // The choice reads "None" and rests although the stored style is still Bar, so the control must
  // not be taken for the stored value.
  EXPECT_EQ(page->barStyleChoice->GetStringSelection(), "None");
  EXPECT_FALSE(page->barStyleChoice->IsEnabled());
  EXPECT_FALSE(page->barFillPicker->IsEnabled());

  // A label typed for a bar without one.
  enter(*page->labelEntry, "1 + 2");
  ASSERT_EQ(page->selectedBar()->labels.size(), 1u);
  EXPECT_EQ(page->selectedBar()->labels[0].position, BarLabelPosition::MiddleRight);
  EXPECT_TRUE(page->labelPositionChoice->IsEnabled());
  // A bad label turns red without a tip, even on Enter: the count is still 2.
  enter(*page->labelEntry, "(");
  EXPECT_EQ(page->labelEntry->GetForegroundColour(), *wxRED);
  EXPECT_EQ(tips.size(), 2u);
  enter(*page->labelEntry, "");
  EXPECT_TRUE(page->selectedBar()->labels.empty());
}

TEST_F(FormatBarsNgTest, DeletingAndMovingFollowTheRows) {
  page->synchronize(layout);
  click(FormatBarsNg::createId); // stored first: the bottom row
  selectRow(0);                  // "Upper", the top row
  // "Upper" is already at the top, so moving up changes nothing. Moving down swaps it with
  // "Lower", which in stored order puts it one place earlier.
  click(FormatBarsNg::moveUpId);
  EXPECT_EQ(names(), (std::vector<std::string>{"New Bar", "Lower", "Upper"}));
  click(FormatBarsNg::moveDownId);
  EXPECT_EQ(names(), (std::vector<std::string>{"New Bar", "Upper", "Lower"}));
  EXPECT_EQ(page->selectedBar()->name, "Upper");

  // Deleting the top row selects the new top row.
  selectRow(0);
  ASSERT_EQ(page->selectedBar()->name, "Lower");
  click(FormatBarsNg::deleteId);
  EXPECT_EQ(page->selectedBar()->name, "Upper");
  // Both clicks rely on the selection passing to a remaining bar: first "Upper" goes, then "New
  // Bar".
  click(FormatBarsNg::deleteId);
  click(FormatBarsNg::deleteId);
  EXPECT_TRUE(page->getBars().empty());
  EXPECT_FALSE(page->selectedBar());
  EXPECT_FALSE(page->nameText->IsEnabled());

  // The defaults come back even with an empty list.
  page->resetToDefaults();
  EXPECT_FALSE(page->getBars().empty());
}

TEST_F(FormatBarsNgTest, EditsGoIntoTheSelectedBarAndAdvancedReadsNothing) {
  page->synchronize(layout);
  selectRow(1); // "Lower"
  // SetValue sends a text event by itself, which carries the name into the bar. The spin and the
  // choices change silently from code, so their events follow by hand.
  page->nameText->SetValue("Renamed");
  page->heightSpin->SetValue(14);
  wxSpinEvent height(wxEVT_SPINCTRL, FormatBarsNg::heightId);
  height.SetPosition(14);
  page->GetEventHandler()->ProcessEvent(height);
  page->filterChoice->SetSelection(0);
  wxCommandEvent filter(wxEVT_CHOICE, FormatBarsNg::filterId);
  filter.SetInt(0);
  page->GetEventHandler()->ProcessEvent(filter);
  wxCommandEvent endpoint(wxEVT_CHOICE, FormatBarsNg::startEndpointId);
  // The endpoint choice itself is not moved, so the 7, which stands for Diamond, reaches the page
  // through the event alone.
  endpoint.SetInt(7);
  page->GetEventHandler()->ProcessEvent(endpoint);
  FillPickEvent fill(EVT_FILL_PICKED, FormatBarsNg::barFillId);
  fill.fill = SolidBrush{Color{0.0f, 1.0f, 0.0f, 1.0f}};
  page->barFillPicker->GetEventHandler()->ProcessEvent(fill);

  const Bar edited = *page->selectedBar();
  EXPECT_EQ(edited.name, "Renamed");
  EXPECT_EQ(edited.height, 14);
  EXPECT_EQ(edited.filter, project.getFilterByName("Tasks"));
  EXPECT_EQ(edited.start->endpoint_style, EndpointStyle::Diamond);
  // The endpoint takes the fill its picker shows.
  EXPECT_EQ(edited.start->brush, page->startFillPicker->fill());
  EXPECT_EQ(edited.brush, (Brush{SolidBrush{Color{0.0f, 1.0f, 0.0f, 1.0f}}}));

  // Has to exist before the click, since the click opens a modal dialog that would otherwise wait
  // for a user.
  tvx::testing::ModalAnswer answer([](wxDialog& dialog) {
    EXPECT_NE(dynamic_cast<AdvancedBarOptionsDlg*>(&dialog), nullptr);
    return wxID_OK;
  });
  click(FormatBarsNg::advancedId);
  EXPECT_EQ(answer.shown, 1);
  // OK with nothing changed in the advanced dialog must give back an equal bar, the edits made
  // above included.
  EXPECT_EQ(*page->selectedBar(), edited);
}

TEST_F(FormatBarsNgTest, TheListDrawsTheBarFills) {
  page->synchronize(layout);
  selectRow(0);
  frame->Fit();
  frame->Show();
  frame->Layout();
  tvx::testing::yield_until_idle();
  // Forces the list to paint now, so that the picture does not depend on when the desktop gets
  // round to it.
  tvx::testing::repaint_now(*page->barList);
  const std::string path = tvx::testing::grab_window(*frame, "format_bars_page");
  ASSERT_FALSE(path.empty());
  cairo_surface_t* shot = tvx::testing::read_png(path);
  ASSERT_NE(shot, nullptr);
  // Some pixel of the list shows the upper bar's pure red fill.
  const wxRect list = page->barList->GetScreenRect();
  const wxRect frameRect = frame->GetScreenRect();
  bool red = false;
  const int width = cairo_image_surface_get_width(shot);
  const int height = cairo_image_surface_get_height(shot);
  for (int y = list.y - frameRect.y; y < list.GetBottom() - frameRect.y && !red; ++y) {
    for (int x = list.x - frameRect.x; x < list.GetRight() - frameRect.x && !red; ++x) {
      // Parts of the list may lie outside the picture; reading there would go past its pixels.
      if (x >= 0 && y >= 0 && x < width && y < height) {
        red = tvx::testing::pixel_rgb(shot, x, y) == tvx::testing::Rgb{255, 0, 0};
      }
    }
  }
  // The surface read from the file belongs to the test and is released before the check.
  cairo_surface_destroy(shot);
  EXPECT_TRUE(red);
}

// The window tests' desktop has the DejaVu fonts alone: under the label's
// font picker stands the stored face and the font drawn for it.
TEST_F(FormatBarsNgTest, TheLabelFontNamesTheFaceTheDesktopDraws) {
  std::vector<Bar> bars = layout.timescaling().bars();
  for (Bar& bar : bars) {
    bar.labels.push_back(format_bars_new_label(std::get<ActivityExpression>(format_bars_label_expression("1 + 2"))));
    bar.labels.back().font = Font{"Arial", 9, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false};
  }
  // Leaves "Lower", in row 1, without a label, so the loop below sees both cases.
  bars[0].labels.clear();
  layout.timescaling().setBars(bars);
  page->synchronize(layout);
  for (int row = 0; row < 2; ++row) {
    selectRow(row);
    ASSERT_TRUE(page->selectedBar());
    // A bar without a label shows the default label font.
    EXPECT_EQ(page->labelFontFaceText->GetLabel(), page->selectedBar()->labels.empty()
                                                       ? "Segoe UI (drawn as DejaVu Sans)"
                                                       : "Arial (drawn as DejaVu Sans)");
  }
  // The loop ends on row 1, whose bar has no label, so this goes back to row 0.
  selectRow(page->selectedBar()->labels.empty() ? 0 : 1);
  ASSERT_FALSE(page->selectedBar()->labels.empty());
  const wxFont serif(wxFontInfo(10).FaceName("DejaVu Serif"));
  page->labelFontPicker->SetSelectedFont(serif);
  wxFontPickerEvent event(page->labelFontPicker, FormatBarsNg::labelFontId, serif);
  // Setting the font from code does not notify the page; the event does.
  page->labelFontPicker->GetEventHandler()->ProcessEvent(event);
  EXPECT_EQ(page->selectedBar()->labels.front().font.face(), "DejaVu Serif");
  // An installed face is named alone, without the "drawn as" part.
  EXPECT_EQ(page->labelFontFaceText->GetLabel(), "DejaVu Serif");
  frame->Fit();
  frame->Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*frame, "format_bars_label_font_face").empty());
}

} // namespace
} // namespace tvx::ui::wx
