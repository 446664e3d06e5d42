/*
 * Tests the page that chooses, orders and styles the columns of a Gantt layout. Synchronize copies
 * the layout into a pending state; the buttons and the search box change that state, and apply
 * writes it back, so most checks read pending while the layout must stay as it was until apply.
 * The page shows two lists, the columns on offer and the chosen ones, and the tests select rows in
 * them and send the events by hand. Others check the preview, the font names and the row height
 * mode against what the toolkit really draws or reports.
 */
#include "tvx/ui/wx/dialogs/format_columns.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/render/gantt/gantt_columns_header.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dialogs/column_settings.hpp"
#include "tvx/ui/wx/dialogs/format_columns_rules.hpp"
#include "tvx/ui/wx/image_decoding.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"
#include "tvx/testing/wx/modal_answer.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/dataview.h>
#include <wx/fontpicker.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/srchctrl.h>
#include <wx/textctrl.h>

#include <dlfcn.h>

#include <string>
#include <vector>

namespace tvx::ui::wx {
namespace {

// A cell holds either an icon with text or a plain string, depending on its column, so the
// variant's type decides how the text is taken out.
wxString format_columns_row_text(wxDataViewListCtrl& list, unsigned row, unsigned column = 0) {
  wxVariant value;
  list.GetValue(value, row, column);
  if (value.GetType() == "wxDataViewIconText") {
    wxDataViewIconText iconText;
    iconText << value;
    return iconText.GetText();
  }
  return value.GetString();
}

// Reads the pending columns and not the list rows, so synchronize must have run before.
std::vector<std::string> format_columns_labels(const FormatColumns& page) {
  std::vector<std::string> labels;
  for (const Column& column : page.pending->columns.columns()) {
    labels.push_back(column.label);
  }
  return labels;
}

// The page starts without a layout; each test calls synchronize itself, after any change it makes
// to the layout.
class FormatColumnsTest : public ::testing::Test {
protected:
  FormatColumnsTest() : storepoint("Current", BaseUnit::Days, nullptr), layout(generate_uuid(), "Gantt") {
    BitmapManager::registerEmbeddedFiles();
    layout.setStorepoint(&storepoint);
    frame = new wxFrame(nullptr, wxID_ANY, "Columns", wxDefaultPosition, wxSize(720, 520));
    page = new FormatColumns(nullptr, frame, wxSize(267, 185));
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    frame->GetSizer()->Add(page, 1, wxEXPAND);
  }
  ~FormatColumnsTest() override {
    // The frame takes the page with it, but later, from the event loop. The yield lets that happen
    // while the layout and storepoint still exist.
    frame->Destroy();
    tvx::testing::yield_until_idle();
  }
  // Sent to the page itself, so a disabled button's handler runs too and has to refuse on its own.
  void click(int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(page->FindWindow(id));
    page->GetEventHandler()->ProcessEvent(event);
  }
  // The row of the available list whose label is the text.
  int availableRow(const wxString& text) {
    // The whole label must match, case included; a missing one gives -1.
    for (unsigned row = 0; row < static_cast<unsigned>(page->availableList->GetItemCount()); ++row) {
      if (format_columns_row_text(*page->availableList, row) == text) {
        return static_cast<int>(row);
      }
    }
    return -1;
  }
  void selectAvailable(std::initializer_list<const char*> texts) {
    page->availableList->UnselectAll();
    for (const char* text : texts) {
      const int row = availableRow(text);
      // A failed ASSERT leaves this helper, not the test that called it.
      ASSERT_GE(row, 0) << text;
      // Rows are added to the selection one by one, so the order of the texts becomes the
      // selection order that Add works with.
      page->availableList->SelectRow(static_cast<unsigned>(row));
    }
    // The selection was made from code, so the buttons are brought up to date by hand.
    page->updateButtons();
  }
  void selectColumnRow(int row) {
    page->selectedList->SelectRow(static_cast<unsigned>(row));
    page->updateButtons();
  }
  void type(const wxString& text) {
    // SetValue sends the text-changed event the page listens to.
    page->searchBox->SetValue(text);
  }
  // Sent to the search box, where the arrow keys move the selection of the available list.
  void key(int code) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.SetEventObject(page->searchBox);
    page->searchBox->GetEventHandler()->ProcessEvent(event);
  }
  // Setting a choice from code sends no event, so one is made with the index and the text that a
  // real pick would carry.
  void pick(wxChoice& choice, int selection) {
    choice.SetSelection(selection);
    wxCommandEvent event(wxEVT_CHOICE, choice.GetId());
    event.SetEventObject(&choice);
    event.SetInt(selection);
    event.SetString(choice.GetString(static_cast<unsigned>(selection)));
    choice.GetEventHandler()->ProcessEvent(event);
  }

  Storepoint storepoint;
  GanttLayout layout;
  wxFrame* frame = nullptr;
  FormatColumns* page = nullptr;
};

TEST_F(FormatColumnsTest, UnboundPageDoesNothing) {
  // Without a layout there is nothing to write, and apply says so by returning false.
  EXPECT_FALSE(page->apply());
  EXPECT_EQ(page->availableList->GetItemCount(), 0u);
  EXPECT_EQ(page->selectedList->GetItemCount(), 0u);
  for (wxButton* button : {page->addButton, page->varianceButton, page->baselineButton, page->moveUpButton,
                           page->moveDownButton, page->editButton, page->removeButton}) {
    EXPECT_FALSE(button->IsEnabled());
  }
  // Both clicks reach the handlers although the buttons are disabled; no pending state may come
  // from them.
  click(FormatColumns::addId);
  click(FormatColumns::removeId);
  EXPECT_FALSE(page->pending);
  // GTK spins and choices keep at least their best width.
  EXPECT_GE(page->rowHeightSpin->GetMinSize().GetWidth(), page->rowHeightSpin->GetBestSize().GetWidth());
  EXPECT_TRUE(page->HasFlag(wxTAB_TRAVERSAL));
}

TEST_F(FormatColumnsTest, SynchronizeListsTheOfferAndTheColumns) {
  page->synchronize(&layout);
  ASSERT_TRUE(page->pending);
  EXPECT_EQ(static_cast<std::size_t>(page->availableList->GetItemCount()), page->pending->offer.size());
  EXPECT_EQ(page->availableList->GetSelectedItemsCount(), 0);
  EXPECT_EQ(page->selectedList->GetItemCount(), layout.columns().columns().size());
  EXPECT_EQ(format_columns_row_text(*page->selectedList, 0), wxString::FromUTF8(layout.columns().columns()[0].label));
  EXPECT_FALSE(page->addButton->IsEnabled());
  EXPECT_FALSE(page->removeButton->IsEnabled());

  // Both words, in any order and case.
  type("start EARLY");
  EXPECT_GE(availableRow("Early Start"), 0);
  EXPECT_LT(availableRow("Late Start"), 0);
  // Typing selects the first match, which is what makes Add available at once.
  EXPECT_EQ(page->availableList->GetSelectedRow(), 0);
  EXPECT_TRUE(page->addButton->IsEnabled());

  type("");
  EXPECT_EQ(static_cast<std::size_t>(page->availableList->GetItemCount()), page->pending->offer.size());
  page->availableList->UnselectAll();
  // With nothing selected, Down starts at row 0. Up stops there, and Down stops at the last row;
  // the selection does not wrap round.
  key(WXK_DOWN);
  EXPECT_EQ(page->availableList->GetSelectedRow(), 0);
  key(WXK_UP);
  EXPECT_EQ(page->availableList->GetSelectedRow(), 0);
  key(WXK_DOWN);
  EXPECT_EQ(page->availableList->GetSelectedRow(), 1);
  const int last = page->availableList->GetItemCount() - 1;
  page->availableList->UnselectAll();
  page->availableList->SelectRow(static_cast<unsigned>(last));
  key(WXK_DOWN);
  EXPECT_EQ(page->availableList->GetSelectedRow(), last);
}

TEST_F(FormatColumnsTest, AddingPlacesCaptionsWidthsAndPositions) {
  page->synchronize(&layout);
  const std::size_t count = layout.columns().columns().size();

  // No column selected: appended in selection order.
  selectAvailable({"Early Start Calendar Ordinal"});
  // Both lists matter here: the texts come from the available one, and the place depends on the
  // row selected among the chosen columns.
  click(FormatColumns::addId);
  ASSERT_EQ(page->pending->columns.columns().size(), count + 1);
  // A reference into the pending columns may not survive the next insertion, so the checks on it
  // come before the next click.
  const Column& added = page->pending->columns.columns().back();
  EXPECT_EQ(added.label, "Early Start\nCalendar Ordinal");
  // The caption rule's width, or the caption's own in the header font where
  // that is wider.
  render::RenderPack measuring;
  // Measures with the same function as the real header, so the expected widths follow the fonts of
  // the machine.
  measuring.platform = create_platform_specifics();
  const auto fits = [&](const Column& column) {
    return render::gantt_column_header_width(column.label, page->pending->columns, measuring);
  };
  EXPECT_GE(fits(added), 94) << "the estimate of 93 is short of the caption in the header font";
  // The larger of the two counts: a caption measured at 94 beats the estimate of 93. The check
  // above makes sure that this case is the one tested.
  EXPECT_EQ(added.width, std::max<std::uint16_t>(93, fits(added)));
  // The new column is selected; its description is empty (default label).
  EXPECT_EQ(page->selectedList->GetSelectedRow(), static_cast<int>(count));
  EXPECT_EQ(format_columns_row_text(*page->selectedList, static_cast<unsigned>(count), 1), "");

  // The column just added is still selected, and it is the last one, so the baseline column lands
  // behind it, at the end.
  selectAvailable({"Early Start Calendar Ordinal"});
  click(FormatColumns::baselineId);
  const Column& baseline = page->pending->columns.columns().back();
  EXPECT_EQ(baseline.label, "Baseline\nEarly Start\nCalendar Ordinal");
  // The same rule with an estimate of 110: a caption of 100 would give 110, one of 120 would give
  // 120.
  EXPECT_EQ(baseline.width, std::max<std::uint16_t>(110, fits(baseline)));

  // Three tags after column 1: in reverse selection order.
  selectColumnRow(1);
  selectAvailable({"Early Start", "Early Finish", "Late Start"});
  // Selected as Early Start, Early Finish, Late Start, they end at 4, 3 and 2, as if each in turn
  // were put directly after column 1.
  click(FormatColumns::addId);
  const std::vector<std::string> labels = format_columns_labels(*page);
  EXPECT_EQ(labels[2], "Late Start");
  EXPECT_EQ(labels[3], "Early Finish");
  EXPECT_EQ(labels[4], "Early Start");

  // Variance: above comparison without variance columns, then the most
  // frequent source.
  selectAvailable({"Current Start"});
  ASSERT_TRUE(page->varianceButton->IsEnabled());
  // With no column selected, the variance goes to the end, where back() finds it.
  page->selectedList->UnselectAll();
  click(FormatColumns::varianceId);
  const Column variance = page->pending->columns.columns().back();
  EXPECT_EQ(variance.data,
            (ColumnDataTag{Variance{ActivityDataTarget::CurrentStart, VarianceStorepoint::AboveComparison}}));
  EXPECT_EQ(variance.label, "Current Start\nVariance");
  // Column 1 of the list is the description, which was empty for the plain column with its default
  // label.
  EXPECT_EQ(format_columns_row_text(*page->selectedList, page->selectedList->GetItemCount() - 1, 1),
            "Current Start Variance from above comparison");

  // A tag without a variance disables the button; a click does nothing.
  selectAvailable({"Description"});
  EXPECT_FALSE(page->varianceButton->IsEnabled());
  const std::size_t before = page->pending->columns.columns().size();
  // The click reaches the handler in spite of the disabled button; the count shows that it
  // refused.
  click(FormatColumns::varianceId);
  EXPECT_EQ(page->pending->columns.columns().size(), before);
  // The layout is untouched until apply.
  EXPECT_EQ(layout.columns().columns().size(), count);
}

TEST_F(FormatColumnsTest, EnterInTheSearchBoxAddsOnceAndEmptiesIt) {
  page->synchronize(&layout);
  const std::size_t count = page->pending->columns.columns().size();
  type("early start");
  ASSERT_EQ(page->availableList->GetSelectedRow(), 0);
  // GTK's Return: a text-enter event, then the search event.
  wxCommandEvent enter(wxEVT_TEXT_ENTER, FormatColumns::searchId);
  enter.SetEventObject(page->searchBox);
  page->searchBox->GetEventHandler()->ProcessEvent(enter);
  wxCommandEvent search(wxEVT_SEARCH, FormatColumns::searchId);
  search.SetEventObject(page->searchBox);
  // Two events but one key press: just one column may be added.
  page->searchBox->GetEventHandler()->ProcessEvent(search);
  EXPECT_EQ(page->pending->columns.columns().size(), count + 1);
  EXPECT_TRUE(page->searchBox->GetValue().empty());
  EXPECT_EQ(static_cast<std::size_t>(page->availableList->GetItemCount()), page->pending->offer.size());
  // Emptying the box lists the whole offer again and selects its first row, which the search event
  // below then adds.
  EXPECT_EQ(page->availableList->GetSelectedRow(), 0);

  // The search button alone adds too, once the Return has been handled.
  tvx::testing::yield_until_idle();
  page->searchBox->GetEventHandler()->ProcessEvent(search);
  EXPECT_EQ(page->pending->columns.columns().size(), count + 2);
}

TEST_F(FormatColumnsTest, MovingRemovingAndEditingActOnTheFirstEqualColumn) {
  GanttColumns columns = layout.columns();
  const Column twin = columns.columns()[1];
  // The copy goes to the end, so column 1 and the last column are equal and a lookup by value
  // finds column 1 first.
  columns.addColumn(twin);
  layout.setColumns(columns);
  page->synchronize(&layout);
  const std::size_t count = page->pending->columns.columns().size();

  // The first row cannot go higher; the order stays.
  selectColumnRow(0);
  click(FormatColumns::moveUpId);
  EXPECT_EQ(page->pending->columns.columns(), layout.columns().columns());

  // The last column is the twin of column 1: Move Down moves the first of
  // the two, and the selection follows it.
  selectColumnRow(static_cast<int>(count) - 1);
  click(FormatColumns::moveDownId);
  // Column 1 and column 2 have changed places, while the selected twin at the end has not moved.
  EXPECT_EQ(page->pending->columns.columns()[2], twin);
  EXPECT_EQ(page->pending->columns.columns()[1], layout.columns().columns()[2]);
  EXPECT_EQ(page->selectedList->GetSelectedRow(), 2);
  // Now the first equal column is the one at row 2, so moving it up restores the order.
  click(FormatColumns::moveUpId);
  EXPECT_EQ(page->pending->columns.columns(), layout.columns().columns());
  // A plain last column stays where it is.
  GanttColumns unique = layout.columns();
  unique.removeColumn(twin);
  page->pending->columns.setColumns(unique.columns());
  // The pending columns were set behind the page's back, so the list is filled again by hand.
  page->fillSelectedColumns();
  // One twin is gone, which makes count - 2 the last row.
  selectColumnRow(static_cast<int>(count) - 2);
  click(FormatColumns::moveDownId);
  EXPECT_EQ(page->pending->columns.columns(), unique.columns());
  page->pending->columns = layout.columns();
  page->fillSelectedColumns();

  // Must stand before the click on Edit, which opens a modal dialog. The cast to a reference
  // throws if some other dialog appears.
  tvx::testing::ModalAnswer answer([](wxDialog& dialog) {
    auto& settings = dynamic_cast<ColumnSettings&>(dialog);
    settings.labelText->SetValue("Renamed");
    settings.widthSpin->SetValue(140);
    return wxID_OK;
  });
  selectColumnRow(2);
  click(FormatColumns::editId);
  EXPECT_EQ(answer.shown, 1);
  EXPECT_EQ(page->pending->columns.columns()[2].label, "Renamed");
  EXPECT_EQ(page->pending->columns.columns()[2].width, 140);
  // The edited column replaces the old one in its place; none is added.
  EXPECT_EQ(page->pending->columns.columns().size(), count);

  // Removing the selected last column selects the new last one.
  selectColumnRow(static_cast<int>(count) - 1);
  // With 8 columns, row 7 is selected; 7 remain and the selection goes to row 6.
  click(FormatColumns::removeId);
  EXPECT_EQ(page->pending->columns.columns().size(), count - 1);
  EXPECT_EQ(page->selectedList->GetSelectedRow(), static_cast<int>(count) - 2);
  // Each pass removes one column, down to the empty list, where Remove must rest.
  while (!page->pending->columns.columns().empty()) {
    selectColumnRow(0);
    click(FormatColumns::removeId);
  }
  EXPECT_EQ(page->selectedList->GetItemCount(), 0u);
  EXPECT_FALSE(page->removeButton->IsEnabled());
}

TEST_F(FormatColumnsTest, ApplyWritesFiveRevisionsAndKeepsWhatNoControlShows) {
  GanttColumns columns = layout.columns();
  // Two values the page cannot show: an alignment of 7 and a row size of 20000, which the spin
  // cuts to 10000. Neither may be lost when nothing was edited.
  columns.horizontal_align = static_cast<HAlign>(7);
  columns.vertical_align = VAlign::Bottom;
  layout.setColumns(columns);
  layout.custom_row_size = 20000;
  page->synchronize(&layout);
  EXPECT_EQ(page->verticalAlignmentChoice->GetStringSelection(), "Bottom");
  EXPECT_EQ(page->rowHeightSpin->GetValue(), 10000);

  const auto revision = layout.revision();
  const Font rowFont = layout.row_font;
  ASSERT_TRUE(page->apply());
  // Apply counts five revisions even though all values stay the same.
  EXPECT_EQ(layout.revision(), revision + 5);
  EXPECT_EQ(static_cast<int>(layout.columns().horizontal_align), 7);
  EXPECT_EQ(layout.custom_row_size, 20000);
  EXPECT_EQ(layout.row_font, rowFont);
  EXPECT_EQ(layout.columns(), columns);

  // Loads the layout afresh, so the edits below start from what has just been applied.
  page->synchronize(&layout);
  pick(*page->horizontalAlignmentChoice, 2);
  pick(*page->verticalAlignmentChoice, 0);
  // Now the spin differs from what it was given, so its 24 replaces the 20000.
  page->rowHeightSpin->SetValue(24);
  // No event follows this colour, yet it must reach the layout with apply; the header background
  // below is announced by its picker event.
  page->rowGridLinesButton->setColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
  page->headerBackgroundButton->setColor(Color{0.0f, 0.0f, 1.0f, 1.0f});
  wxColourPickerEvent colour(page->headerBackgroundButton, FormatColumns::headerBackgroundId, *wxBLUE);
  page->GetEventHandler()->ProcessEvent(colour);
  ASSERT_TRUE(page->apply());
  EXPECT_EQ(layout.columns().horizontal_align, HAlign::Right);
  EXPECT_EQ(layout.columns().vertical_align, VAlign::Top);
  EXPECT_EQ(layout.columns().background_color, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
  EXPECT_EQ(layout.custom_row_size, 24);
  EXPECT_EQ(layout.row_grid_lines_color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(FormatColumnsTest, ThePreviewDrawsTheHeaderInsideItsBorder) {
  GanttColumns columns = layout.columns();
  columns.background_color = Color{0.6f, 0.8f, 0.6f, 1.0f};
  layout.setColumns(columns);
  page->synchronize(&layout);
  frame->Show();
  frame->Layout();
  tvx::testing::yield_until_idle();
  // Paints the preview now, so that the buffer read below exists and is current.
  tvx::testing::repaint_now(*page->preview);
  ASSERT_GT(page->previewPaints(), 0);
  // The buffer belongs to the preview's painter, so the test does not destroy it.
  cairo_surface_t* buffer = page->previewPainter().backBuffer();
  ASSERT_NE(buffer, nullptr);
  const double scale = page->GetContentScaleFactor();
  const Color border = format_columns_border_color(columns.background_color);
  // The buffer counts in device pixels: at scale 2, ten units down is pixel 20. Column 0 is the
  // left border.
  const tvx::testing::Rgb edge = tvx::testing::pixel_rgb(buffer, 0, static_cast<int>(10 * scale));
  EXPECT_NEAR(edge.red, border.red * 255, 3);
  EXPECT_NEAR(edge.green, border.green * 255, 3);
  EXPECT_NEAR(edge.blue, border.blue * 255, 3);
  // Inside: the header background.
  const tvx::testing::Rgb inside =
      tvx::testing::pixel_rgb(buffer, static_cast<int>(3 * scale), static_cast<int>(3 * scale));
  // 0.8 of 255 is 204, and the tolerance of 3 accepts 201 to 207, which allows for rounding.
  EXPECT_NEAR(inside.green, 0.8 * 255, 3);
  EXPECT_FALSE(tvx::testing::write_screenshot(buffer, "format_columns_header").empty());
  EXPECT_FALSE(tvx::testing::grab_window(*frame, "format_columns_page").empty());
}

// The window tests' desktop has the DejaVu fonts alone: beside each picker
// stands the stored face and the font drawn for it, on showing and on a pick.
TEST_F(FormatColumnsTest, FontPickersNameTheFaceTheDesktopDraws) {
  GanttColumns columns = layout.columns();
  columns.font = Font{"Segoe UI", 9, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false};
  layout.setColumns(columns);
  // "None" is treated as a face name like any other that is not installed.
  layout.row_font = Font{"None", 8, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false};
  page->synchronize(&layout);
  EXPECT_EQ(page->headerFontFaceText->GetLabel(), "Segoe UI (drawn as DejaVu Sans)");
  EXPECT_EQ(page->rowFontFaceText->GetLabel(), "None (drawn as DejaVu Sans)");

  // Setting the font does not notify the page, so the picker event is sent after it.
  const auto pick = [&](wxFontPickerCtrl& picker, const char* face) {
    const wxFont font(wxFontInfo(10).FaceName(face));
    picker.SetSelectedFont(font);
    wxFontPickerEvent event(&picker, picker.GetId(), font);
    picker.GetEventHandler()->ProcessEvent(event);
  };
  pick(*page->headerFontPicker, "DejaVu Serif");
  EXPECT_EQ(page->headerFontFaceText->GetLabel(), "DejaVu Serif");
  // A picked face that the desktop lacks is kept by name, with the font drawn for it beside it.
  pick(*page->rowFontPicker, "Arial");
  EXPECT_EQ(page->rowFontFaceText->GetLabel(), "Arial (drawn as DejaVu Sans)");
  frame->Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*frame, "format_columns_font_faces").empty());
}

// GTK measures one row of a list in fixed-height mode, which needs every
// column of fixed width; otherwise it measures each row the project offers
// when the window first shows. The column fills the list's width.
TEST_F(FormatColumnsTest, TheAvailableListIsOfFixedRowHeight) {
  using FixedHeightMode = int (*)(void* view);
  // Looks the GTK function up by name among the loaded libraries, so no GTK header is needed here.
  // The result is null when the name is not found.
  const auto fixed = reinterpret_cast<FixedHeightMode>(dlsym(RTLD_DEFAULT, "gtk_tree_view_get_fixed_height_mode"));
  ASSERT_NE(fixed, nullptr);
  page->synchronize(&layout);
  frame->Show();
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(fixed(page->availableList->GtkGetTreeView()));
  // Beside the vertical scroll bar, with no horizontal one.
  const auto fills = [&] {
    // Example: a client width of 267 and a bar of 15 leave 252, so at standard resolution the
    // column may be 248 to 252 wide.
    const int room = page->availableList->GetClientSize().GetWidth() -
                     wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, page->availableList);
    const int width = page->availableList->GetColumn(0)->GetWidth();
    EXPECT_LE(width, room);
    EXPECT_GE(width, room - page->FromDIP(4));
  };
  fills();
  // A wider frame must widen the column too, so the fit is checked again after the resize has been
  // handled.
  frame->SetSize(frame->GetSize() + wxSize(120, 0));
  tvx::testing::yield_until_idle();
  fills();
  EXPECT_FALSE(tvx::testing::grab_window(*frame, "format_columns_available_list").empty());
}

} // namespace
} // namespace tvx::ui::wx
