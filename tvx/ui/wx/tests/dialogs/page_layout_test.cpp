/*
 * Tests the page layout dialog by opening it modeless on given PageSettings, changing controls,
 * sending their events and comparing pageSettings() after OK or Cancel. The fixture supplies a
 * fixed clock, a storepoint with known dates and a temporary folder for picture files. Setting a
 * control's value sends no event, so the helpers pair each change with the event that the dialog
 * handles. File dialogs and error boxes are modal, so expectations must be in place before the
 * click that opens them. Checks on pixels run only where a screenshot could be taken.
 */
#include "tvx/ui/wx/dialogs/page_layout.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/fontpicker.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace tvx::ui::wx {
namespace {

using tvx::testing::at;

// Answers the "Image error" box after checking its text.
class ExpectImageError : public wxExpectModalBase<wxMessageDialog, ExpectImageError> {
public:
  explicit ExpectImageError(const char* message) : message_(message) {}

protected:
  // A wrong text is reported but the box is still answered with OK, so the click that opened it
  // returns and the test goes on.
  int OnInvoked(wxMessageDialog* box) const override {
    EXPECT_EQ(box->GetMessage(), message_);
    EXPECT_EQ(box->GetTitle(), "Image error");
    return wxID_OK;
  }

private:
  wxString message_;
};

// The event starts at the button and, being a command event, travels up to the dialog if the
// button does not handle it. A missing id ends only this helper; the calling test carries on with
// the failure recorded.
void click(wxWindow& dialog, int id) {
  wxWindow* target = dialog.FindWindow(id);
  ASSERT_NE(target, nullptr) << id;
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(target);
  target->GetEventHandler()->ProcessEvent(event);
}

// The item must be one of the choice's strings. Otherwise the selection stays as it was and the
// event would carry the old index with the new text.
void choose(wxChoice& choice, const wxString& item) {
  choice.SetStringSelection(item);
  wxCommandEvent event(wxEVT_CHOICE, choice.GetId());
  event.SetEventObject(&choice);
  event.SetInt(choice.GetSelection());
  event.SetString(item);
  choice.GetEventHandler()->ProcessEvent(event);
}

// SetValue moves the picker silently, so the date event is what tells the dialog that a day was
// picked.
void pick(wxDatePickerCtrl& picker, const wxDateTime& day) {
  picker.SetValue(day);
  wxDateEvent event(&picker, day, wxEVT_DATE_CHANGED);
  picker.GetEventHandler()->ProcessEvent(event);
}

// The storepoint's start, data and finish dates and the clock's day all differ, so a date shown in
// the dialog tells which anchor it came from: 03/04 is the project start, 03/11 the data date,
// 05/17 today and 09/02 the project finish.
class PageLayoutTest : public ::testing::Test {
protected:
  // The process id in the folder name keeps test processes that run at the same time from sharing,
  // and then deleting, each other's files.
  PageLayoutTest()
      : layout(generate_uuid(), "Layout"),
        folder(std::filesystem::temp_directory_path() / ("page_layout_dialog_" + std::to_string(::getpid()))) {
    storepoint = project.createStorepoint("Current", true);
    storepoint->setStartDate(at(2024, 3, 4, 8));
    storepoint->setDataDate(at(2024, 3, 11));
    storepoint->setFinishDate(at(2024, 9, 2));
    layout.setStorepoint(storepoint);
    std::filesystem::create_directories(folder);
    // Image handlers are global to the process, so they are registered only if no earlier test has
    // done it. The png helper needs the PNG one to save.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
      wxInitAllImageHandlers();
    }
  }
  // The dialog was given a pointer to the layout member, and Destroy only queues its deletion. The
  // yield therefore has to run here, before the members go away, and before the files are removed.
  ~PageLayoutTest() override {
    if (dialog != nullptr) {
      dialog->Destroy();
    }
    tvx::testing::yield_until_idle();
    std::filesystem::remove_all(folder);
  }

  // The reference stays valid until the dialog is destroyed. The fixture tracks one dialog only,
  // so a test that opens a second must first destroy the earlier one and reset the pointer.
  PageLayout& open(PageSettings settings = PageSettings()) {
    dialog = new PageLayout(&layout, std::move(settings), nullptr);
    dialog->Show();
    tvx::testing::yield_until_idle();
    return *dialog;
  }

  // Fills the picture with one colour, which the logo test looks for again on the screen. PNG is
  // lossless, so the colour comes back exactly.
  std::string png(const char* name, int width, int height) {
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 200, 40, 40);
    const std::string path = (folder / name).string();
    EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
    return path;
  }
  // Binary mode writes the bytes unchanged. The unnamed stream closes at the end of its statement,
  // so the file is complete when the path is returned.
  std::string file(const char* name, const std::string& bytes) {
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  tvx::testing::ScopedFixedClock clock{boost::gregorian::date(2024, 5, 17)};
  // Declared before the layout and so destroyed after it, as the layout is handed a storepoint
  // that this project created.
  Project project;
  GanttLayout layout;
  Storepoint* storepoint = nullptr;
  PageLayout* dialog = nullptr;
  std::filesystem::path folder;
};

TEST_F(PageLayoutTest, OpensOnTheDefaultSettings) {
  PageLayout& shown = open();
  EXPECT_EQ(shown.GetId(), 10000);
  EXPECT_EQ(shown.GetName(), "dialog");
  EXPECT_EQ(shown.GetTitle(), "Page Layout");
  EXPECT_EQ(shown.fitPages->GetValue(), 1);
  EXPECT_EQ(shown.fitPagesLabel->GetLabel(), "page wide");
  EXPECT_EQ(shown.userScale->GetValue(), 100);
  EXPECT_EQ(shown.startAnchor->GetStringSelection(), "Project Start");
  EXPECT_EQ(shown.finishAnchor->GetStringSelection(), "Project Finish");
  // With a fixed anchor the date appears as plain text and the picker is hidden; the custom anchor
  // swaps the two.
  EXPECT_TRUE(shown.startDateText->IsShown());
  EXPECT_FALSE(shown.startDate->IsShown());
  EXPECT_EQ(shown.startDateText->GetValue(), "03/04/2024");
  EXPECT_EQ(shown.finishDateText->GetValue(), "09/02/2024");
  EXPECT_EQ(shown.buffer->GetValue(), 7);
  EXPECT_EQ(shown.footerLocation->GetSelection(), 0);
  EXPECT_EQ(shown.footerPages->GetSelection(), 0);
  for (const wxCheckBox* box : shown.footerInformation) {
    EXPECT_TRUE(box->GetValue()) << box->GetLabel();
  }
  EXPECT_EQ(shown.description->GetValue(), "");
  EXPECT_EQ(shown.descriptionColor->color(), (Color{0.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(shown.horizontalAlign->GetStringSelection(), "Center");
  EXPECT_EQ(shown.verticalAlign->GetStringSelection(), "Top");
  EXPECT_TRUE(shown.description->HasFlag(wxTE_CENTRE));
  // No first logo; the built-in second one with its "Clear".
  EXPECT_FALSE(shown.logoPicture(0).IsOk());
  EXPECT_FALSE(shown.clearButtons[0]->IsShown());
  EXPECT_TRUE(shown.logoPicture(1).IsOk());
  EXPECT_TRUE(shown.clearButtons[1]->IsShown());
  EXPECT_TRUE(shown.logoPreview(1).IsOk());
  // The narrow spin widths give way to what GTK needs.
  EXPECT_GE(shown.fitPages->GetSize().x, shown.fitPages->GetBestSize().x);
  EXPECT_GE(shown.userScale->GetMin(), 10);
  EXPECT_EQ(shown.userScale->GetMax(), 500);
  EXPECT_EQ(shown.fitPages->GetMax(), 100);
  EXPECT_EQ(shown.buffer->GetMin(), 0);
  EXPECT_EQ(shown.buffer->GetMax(), 100);
  EXPECT_FALSE(tvx::testing::grab_window(shown, "page_layout").empty());
}

// The label has a plural and a singular form: 3 gives "pages wide" on opening, and the spin event
// with 1 changes it to "page wide".
TEST_F(PageLayoutTest, TheCountLabelFollowsTheFitCount) {
  PageSettings settings;
  settings.fit_pages = 3;
  PageLayout& shown = open(settings);
  EXPECT_EQ(shown.fitPagesLabel->GetLabel(), "pages wide");
  shown.fitPages->SetValue(1);
  wxSpinEvent event(wxEVT_SPINCTRL, PageLayout::fitPagesId);
  event.SetEventObject(shown.fitPages);
  event.SetPosition(1);
  shown.fitPages->GetEventHandler()->ProcessEvent(event);
  EXPECT_EQ(shown.fitPagesLabel->GetLabel(), "page wide");
}

TEST_F(PageLayoutTest, CustomRangeEndsShowPickersThatKeepTheirDates) {
  PageSettings settings;
  // Only the custom date is set, not the anchor, so the dialog opens on "Project Start" and 15
  // January has to wait unseen until "<custom>" is chosen.
  settings.custom_start = at(2024, 1, 15);
  PageLayout& shown = open(settings);
  shown.userScale->SetValue(250);
  choose(*shown.startAnchor, "<custom>");
  EXPECT_TRUE(shown.startDate->IsShown());
  EXPECT_FALSE(shown.startDateText->IsShown());
  EXPECT_EQ(to_ptime(shown.startDate->GetValue()), at(2024, 1, 15));
  // Changes made before a range choice survive it.
  EXPECT_EQ(shown.userScale->GetValue(), 250);
  // The picked 20 February replaces 15 January. Going to "Today" shows the fixed clock's 17 May as
  // text, and returning to "<custom>" must bring back 20 February, not the date from the settings
  // or the one last shown.
  pick(*shown.startDate, wxDateTime(20, wxDateTime::Feb, 2024));
  choose(*shown.startAnchor, "Today");
  EXPECT_TRUE(shown.startDateText->IsShown());
  EXPECT_EQ(shown.startDateText->GetValue(), "05/17/2024");
  choose(*shown.startAnchor, "<custom>");
  EXPECT_EQ(to_ptime(shown.startDate->GetValue()), at(2024, 2, 20));

  choose(*shown.finishAnchor, "<custom>");
  pick(*shown.finishDate, wxDateTime(30, wxDateTime::Sep, 2024));
  // OK hides a modeless dialog but does not delete it, so the same object can be read, changed and
  // confirmed again below.
  click(shown, wxID_OK);
  EXPECT_EQ(shown.pageSettings().range_start, PrintRangeAnchor::Custom);
  EXPECT_EQ(shown.pageSettings().custom_start, at(2024, 2, 20));
  EXPECT_EQ(shown.pageSettings().range_finish, PrintRangeAnchor::Custom);
  EXPECT_EQ(shown.pageSettings().custom_finish, at(2024, 9, 30));
  EXPECT_EQ(shown.pageSettings().user_scale, 250);

  // Back to a fixed anchor: the picked date stays the custom date.
  choose(*shown.finishAnchor, "Data Date");
  EXPECT_EQ(shown.finishDateText->GetValue(), "03/11/2024");
  click(shown, wxID_OK);
  EXPECT_EQ(shown.pageSettings().range_finish, PrintRangeAnchor::DataDate);
  EXPECT_EQ(shown.pageSettings().custom_finish, at(2024, 9, 30));
}

TEST_F(PageLayoutTest, AnAnchorTheEndCannotHaveShowsAsCustomAndIsKept) {
  PageSettings settings;
  // The project's finish is not on offer for the start of the range, so the choice has no entry to
  // show for it.
  settings.range_start = PrintRangeAnchor::ProjectFinish;
  settings.custom_start = at(2023, 6, 1);
  PageLayout& shown = open(settings);
  EXPECT_EQ(shown.startAnchor->GetStringSelection(), "<custom>");
  EXPECT_TRUE(shown.startDate->IsShown());
  // No choice event was sent, so OK has to return the stored anchor and not Custom, although
  // "<custom>" is what the choice displays.
  click(shown, wxID_OK);
  EXPECT_EQ(shown.pageSettings().range_start, PrintRangeAnchor::ProjectFinish);
}

TEST_F(PageLayoutTest, RightAlignmentRightAlignsTheDescriptionAtOnce) {
  PageSettings settings;
  settings.description = "WWWW";
  settings.description_horizontal_align = HAlign::Left;
  PageLayout& shown = open(settings);
  // Counts the dark pixels in a vertical band of the description field, given as fractions of its
  // width, or returns -1 if no screenshot was made. In a shot 200 pixels wide, 0.05 to 0.45 covers
  // columns 10 to 89.
  const auto ink_in = [&shown](const char* name, double from, double to) {
    tvx::testing::yield_until_idle();
    const std::string path = tvx::testing::grab_window(*shown.description, name);
    if (path.empty()) {
      return -1;
    }
    cairo_surface_t* surface = tvx::testing::read_png(path);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    int dark = 0;
    for (int x = static_cast<int>(width * from); x < static_cast<int>(width * to); ++x) {
      for (int y = 0; y < height; ++y) {
        const tvx::testing::Rgb rgb = tvx::testing::pixel_rgb(surface, x, y);
        // All three channels must be below 100, which counts the black text and leaves out light
        // backgrounds and brightly coloured pixels.
        dark += rgb.red < 100 && rgb.green < 100 && rgb.blue < 100 ? 1 : 0;
      }
    }
    cairo_surface_destroy(surface);
    return dark;
  };
  // The bands skip the outer twentieth on each side, where the field's border would count as ink,
  // and the middle tenth between the halves.
  const int leftBefore = ink_in("page_layout_description_left", 0.05, 0.45);
  choose(*shown.horizontalAlign, "Right");
  EXPECT_TRUE(shown.description->HasFlag(wxTE_RIGHT));
  const int leftAfter = ink_in("page_layout_description_right", 0.05, 0.45);
  const int rightAfter = ink_in("page_layout_description_right", 0.55, 0.95);
  // The first count must be above zero to prove that the text is seen at all; only then does zero
  // after the change mean that it moved. Without a screenshot these checks are skipped, while the
  // flag and the stored values are still tested.
  if (leftBefore >= 0) {
    EXPECT_GT(leftBefore, 0);
    EXPECT_EQ(leftAfter, 0);
    EXPECT_GT(rightAfter, 0);
  }
  choose(*shown.verticalAlign, "Bottom");
  // Stored at OK, not before.
  EXPECT_EQ(shown.pageSettings().description_horizontal_align, HAlign::Left);
  click(shown, wxID_OK);
  EXPECT_EQ(shown.pageSettings().description_horizontal_align, HAlign::Right);
  EXPECT_EQ(shown.pageSettings().description_vertical_align, VAlign::Bottom);
}

TEST_F(PageLayoutTest, AFontDescriptionThatDoesNotParseFallsBackToFaceSizeWeightAndStyle) {
  PageSettings settings;
  settings.description_font =
      Font("DejaVu Serif", 14, FontFamily::Roman, FontWeight::Bold, FontStyle::Italic, false);
  // This text cannot be read as a font description, so what the picker shows has to come from the
  // separate fields given above. None of them is left at a plain default, so a lost one would be
  // noticed.
  settings.description_font.setMswDescription("not;a;font;description");
  PageLayout& shown = open(settings);
  const wxFont font = shown.descriptionFont->GetSelectedFont();
  ASSERT_TRUE(font.IsOk());
  EXPECT_EQ(font.GetPointSize(), 14);
  EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);
  EXPECT_EQ(font.GetFaceName(), "DejaVu Serif");
}

TEST_F(PageLayoutTest, APngLogoIsPreviewedWithinNinetyPercentAndStoredWithItsPath) {
  PageLayout& shown = open();
  const std::string path = png("north.png", 400, 100);
  // The expectation answers the file dialog with this path while the click is still being handled;
  // a real modal dialog would wait for a user.
  wxTEST_DIALOG(click(shown, PageLayout::browseFirstLogoId), wxExpectModal<wxFileDialog>(path));
  EXPECT_TRUE(shown.clearButtons[0]->IsShown());
  const wxSize panel = shown.logoPanels[0]->GetSize();
  const wxBitmap& preview = shown.logoPreview(0);
  ASSERT_TRUE(preview.IsOk());
  // The half pixel allows for rounding to whole pixels. For a panel of 200 by 100 the limits are
  // 180.5 and 90.5, and a picture of 400 by 100 would fit as 180 by 45, with the width deciding.
  EXPECT_LE(preview.GetWidth(), panel.GetWidth() * 0.9 + 0.5);
  EXPECT_LE(preview.GetHeight(), panel.GetHeight() * 0.9 + 0.5);
  // Proportions kept: four to one.
  EXPECT_NEAR(static_cast<double>(preview.GetWidth()) / preview.GetHeight(), 4.0, 0.1);
  // The new preview must be painted before the grab, or the screenshot could still show the empty
  // panel.
  tvx::testing::repaint_now(shown);
  const std::string shot = tvx::testing::grab_window(shown, "page_layout_logo");
  if (!shot.empty()) {
    // The picture's red at the panel's centre.
    const std::string panelShot = tvx::testing::grab_window(*shown.logoPanels[0], "page_layout_logo_panel");
    cairo_surface_t* surface = tvx::testing::read_png(panelShot);
    const tvx::testing::Rgb centre = tvx::testing::pixel_rgb(surface, cairo_image_surface_get_width(surface) / 2,
                                                             cairo_image_surface_get_height(surface) / 2);
    cairo_surface_destroy(surface);
    // Scaling a picture of one colour leaves that colour unchanged, so the comparison can be
    // exact.
    EXPECT_EQ(centre, (tvx::testing::Rgb{200, 40, 40}));
  }
  click(shown, wxID_OK);
  std::ifstream read(path, std::ios::binary);
  // The extra parentheses around the first argument keep this from being read as a function
  // declaration. The comparison below requires the stored logo to be the file's own bytes, not a
  // picture encoded again.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(read)), std::istreambuf_iterator<char>());
  EXPECT_EQ(shown.pageSettings().first_logo_image, bytes);
  EXPECT_EQ(shown.pageSettings().first_logo_path, path);
}

TEST_F(PageLayoutTest, FilesThatGiveNoPictureAreRefusedInTheSystemsWords) {
  PageLayout& shown = open();
  const std::string good = png("good.png", 40, 40);
  wxTEST_DIALOG(click(shown, PageLayout::browseFirstLogoId), wxExpectModal<wxFileDialog>(good));
  ASSERT_TRUE(shown.logoPicture(0).IsOk());

  // A file that cannot be opened: the previous picture stays, the path goes.
  const std::string gone = (folder / "gone.png").string();
  // The expectations are used in order: first the file dialog returns a path where no file exists,
  // then the error box appears.
  wxTEST_DIALOG(click(shown, PageLayout::browseFirstLogoId), wxExpectModal<wxFileDialog>(gone),
                ExpectImageError("Could not open file for reading."));
  EXPECT_TRUE(shown.logoPicture(0).IsOk());
  click(shown, wxID_OK);
  EXPECT_EQ(shown.pageSettings().first_logo_path, "");
  EXPECT_FALSE(shown.pageSettings().first_logo_image.empty());

  struct Case {
    const char* name;
    std::string path;
  };
  std::string truncated;
  {
    // Half of a valid PNG still begins with the PNG signature, so it is recognised as one and
    // fails only when its data is decoded.
    std::ifstream read(good, std::ios::binary);
    truncated.assign(std::istreambuf_iterator<char>(read), std::istreambuf_iterator<char>());
    truncated.resize(truncated.size() / 2);
  }
  const std::string large = file("large.png", "");
  // Extends the empty file to one byte above the limit, so the test need not build that content in
  // memory.
  std::filesystem::resize_file(large, logo_file_size_limit + 1);
  const Case cases[] = {
      {"text file", file("notes.txt", "Not a picture at all.\n")},
      {"truncated PNG", file("half.png", truncated)},
      {"above the size limit", large},
  };
  // On the first pass the second logo still holds the built-in picture. The checks thus show that
  // a file which opens but does not decode removes the earlier picture, whereas a file that cannot
  // be opened leaves it in place.
  for (const Case& test : cases) {
    // A new capture for each case keeps one case's log messages from counting against the next.
    tvx::testing::LogCapture capture;
    wxTEST_DIALOG(click(shown, PageLayout::browseSecondLogoId), wxExpectModal<wxFileDialog>(test.path),
                  ExpectImageError("Could not open file as an image."));
    EXPECT_FALSE(shown.logoPicture(1).IsOk()) << test.name;
    EXPECT_FALSE(shown.logoPreview(1).IsOk()) << test.name;
    EXPECT_FALSE(shown.clearButtons[1]->IsShown()) << test.name;
    click(shown, wxID_OK);
    EXPECT_TRUE(shown.pageSettings().second_logo_image.empty()) << test.name;
    EXPECT_EQ(shown.pageSettings().second_logo_path, "") << test.name;
    // The toolkit adds no message of its own.
    EXPECT_TRUE(capture.texts(LogLevel::error).empty()) << test.name;
  }
}

TEST_F(PageLayoutTest, LogoBytesOfTheSettingsThatDoNotDecodeGiveNoPicture) {
  PageSettings settings;
  settings.first_logo_path = "/gone/old.png";
  // These four bytes are no picture. The dialog opens without a logo, and OK then stores empty
  // data instead of passing the unreadable bytes on.
  settings.first_logo_image = std::vector<std::uint8_t>{'n', 'o', 'p', 'e'};
  PageLayout& shown = open(settings);
  EXPECT_FALSE(shown.logoPicture(0).IsOk());
  EXPECT_FALSE(shown.clearButtons[0]->IsShown());
  click(shown, wxID_OK);
  EXPECT_TRUE(shown.pageSettings().first_logo_image.empty());
}

// The default settings bring a second logo of their own, so this covers removing a picture that
// was never loaded from a file. Empty data has to be stored, so that the built-in logo is not what
// comes back from OK.
TEST_F(PageLayoutTest, ClearOnTheSecondLogoStoresNoDataAndAnEmptyPath) {
  PageLayout& shown = open();
  click(shown, PageLayout::clearSecondLogoId);
  EXPECT_FALSE(shown.clearButtons[1]->IsShown());
  EXPECT_FALSE(shown.logoPreview(1).IsOk());
  click(shown, wxID_OK);
  EXPECT_TRUE(shown.pageSettings().second_logo_image.empty());
  EXPECT_EQ(shown.pageSettings().second_logo_path, "");
}

TEST_F(PageLayoutTest, OkLogsAndEndsTheDialogCancelKeepsTheSettings) {
  PageSettings settings;
  settings.description = "North";
  for (const int button : {static_cast<int>(wxID_CANCEL), static_cast<int>(wxID_OK)}) {
    tvx::testing::LogCapture capture;
    // The settings are copied into the dialog, so the local object still holds "North" and can be
    // compared as a whole after Cancel.
    PageLayout& shown = open(settings);
    shown.userScale->SetValue(42);
    shown.description->SetValue("South");
    click(shown, button);
    tvx::testing::yield_until_idle();
    EXPECT_FALSE(shown.IsShown());
    if (button == wxID_OK) {
      EXPECT_TRUE(capture.contains(LogLevel::info, "User changed page layout"));
      EXPECT_EQ(shown.pageSettings().user_scale, 42);
      EXPECT_EQ(shown.pageSettings().description, "South");
    } else {
      EXPECT_EQ(shown.pageSettings(), settings);
    }
    dialog->Destroy();
    // The pointer is cleared so that neither the next pass nor the fixture's destructor touches a
    // dialog already queued for deletion. The reference from open() must not be used after the
    // yield.
    dialog = nullptr;
    tvx::testing::yield_until_idle();
  }
}

} // namespace
} // namespace tvx::ui::wx
