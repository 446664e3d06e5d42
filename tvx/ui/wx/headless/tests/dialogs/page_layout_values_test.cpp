/*
 * Checks how a page layout dialog's values become PageSettings and what the dialog shows from
 * them. Range ends are mapped between anchors, choice items and date texts; a filled form is
 * converted to settings, and these are also sent through a save and reload. Logo files are read
 * from a temporary folder under a size limit, and preview sizes are worked out from plain numbers.
 * The tests share customised_form as their starting point and change single fields of it.
 */
#include "tvx/ui/wx/dialogs/page_layout_values.hpp"

#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/core/layout/default_logo.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace tvx::ui::wx {
namespace {

using tvx::testing::at;

// Item 0 is the end's own anchor, project start or project finish, while items 1 to 3 mean the
// same for both ends. The way back goes by the item's text instead of its index.
TEST(PageLayoutValuesTest, ChoiceItemsStandForTheirAnchors) {
  struct Case {
    PageRangeEnd end;
    PrintRangeAnchor anchor;
    int item;
  };
  const Case cases[] = {
      {PageRangeEnd::Start, PrintRangeAnchor::ProjectStart, 0},
      {PageRangeEnd::Start, PrintRangeAnchor::DataDate, 1},
      {PageRangeEnd::Start, PrintRangeAnchor::Today, 2},
      {PageRangeEnd::Start, PrintRangeAnchor::Custom, 3},
      // Anchors an end cannot have, read from a file, show as "<custom>".
      {PageRangeEnd::Start, PrintRangeAnchor::ProjectFinish, 3},
      {PageRangeEnd::Start, static_cast<PrintRangeAnchor>(9), 3},
      {PageRangeEnd::Finish, PrintRangeAnchor::ProjectFinish, 0},
      {PageRangeEnd::Finish, PrintRangeAnchor::DataDate, 1},
      {PageRangeEnd::Finish, PrintRangeAnchor::Today, 2},
      {PageRangeEnd::Finish, PrintRangeAnchor::Custom, 3},
      {PageRangeEnd::Finish, PrintRangeAnchor::ProjectStart, 3},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(page_range_item(test.end, test.anchor), test.item) << static_cast<int>(test.anchor);
  }
  EXPECT_EQ(page_range_anchor_of_item(PageRangeEnd::Start, "Project Start"), PrintRangeAnchor::ProjectStart);
  EXPECT_EQ(page_range_anchor_of_item(PageRangeEnd::Finish, "Project Finish"), PrintRangeAnchor::ProjectFinish);
  EXPECT_EQ(page_range_anchor_of_item(PageRangeEnd::Start, "Data Date"), PrintRangeAnchor::DataDate);
  EXPECT_EQ(page_range_anchor_of_item(PageRangeEnd::Finish, "Today"), PrintRangeAnchor::Today);
  EXPECT_EQ(page_range_anchor_of_item(PageRangeEnd::Start, "<custom>"), PrintRangeAnchor::Custom);
  // A text the given end does not offer yields no anchor, and neither does one in the wrong case,
  // so it cannot be mistaken for the custom item.
  EXPECT_EQ(page_range_anchor_of_item(PageRangeEnd::Start, "Project Finish"), std::nullopt);
  EXPECT_EQ(page_range_anchor_of_item(PageRangeEnd::Finish, "today"), std::nullopt);
}

TEST(PageLayoutValuesTest, DateTextsOfTheAnchorsAndEmptyWhenThereIsNoSuchDate) {
  // Holds today at 17 May 2024, so the rows with the Today anchor do not depend on the day of the
  // run.
  const tvx::testing::ScopedFixedClock clock(boost::gregorian::date(2024, 5, 17));
  Project project;
  Storepoint* storepoint = project.createStorepoint("Current", true);
  storepoint->setStartDate(at(2024, 3, 4, 8));
  storepoint->setDataDate(at(2024, 3, 11));
  // A storepoint whose dates are cleared, for the rows where an anchor is valid but has no date to
  // show.
  Storepoint* bare = project.createStorepoint("Bare", false);
  bare->setStartDate(DateTime());
  bare->setFinishDate(DateTime());

  struct Case {
    PrintRangeAnchor start;
    PrintRangeAnchor finish;
    const Storepoint* storepoint;
    const char* startText;
    const char* finishText;
  };
  // An anchor that does not fit its end falls back to the custom date: value 9 as start gives
  // 01/02/2023, and ProjectStart as finish gives 12/31/2025.
  const Case cases[] = {
      {PrintRangeAnchor::ProjectStart, PrintRangeAnchor::DataDate, storepoint, "03/04/2024", "03/11/2024"},
      {PrintRangeAnchor::Today, PrintRangeAnchor::Today, storepoint, "05/17/2024", "05/17/2024"},
      {PrintRangeAnchor::Custom, PrintRangeAnchor::Custom, storepoint, "01/02/2023", "12/31/2025"},
      {static_cast<PrintRangeAnchor>(9), PrintRangeAnchor::ProjectStart, storepoint, "01/02/2023", "12/31/2025"},
      // Never scheduled and no activities: no finish; no start date.
      {PrintRangeAnchor::ProjectStart, PrintRangeAnchor::ProjectFinish, bare, "", ""},
      // Without a storepoint only the custom dates are known.
      {PrintRangeAnchor::ProjectStart, PrintRangeAnchor::Custom, nullptr, "", "12/31/2025"},
  };
  for (const Case& test : cases) {
    PageSettings settings;
    settings.range_start = test.start;
    settings.range_finish = test.finish;
    settings.custom_start = at(2023, 1, 2);
    // The time of day is set to show that the text holds the date alone.
    settings.custom_finish = at(2025, 12, 31, 17);
    EXPECT_EQ(page_range_date_text(settings, test.storepoint, PageRangeEnd::Start), test.startText);
    EXPECT_EQ(page_range_date_text(settings, test.storepoint, PageRangeEnd::Finish), test.finishText);
  }
  // The custom anchor with no date set gives an empty text too, even though a storepoint is
  // present.
  PageSettings blank;
  blank.range_start = PrintRangeAnchor::Custom;
  blank.custom_start = DateTime();
  EXPECT_EQ(page_range_date_text(blank, storepoint, PageRangeEnd::Start), "");
}

// A form with distinct values in its fields, so that a mix-up between two of them would show.
// Tests that need a special case change their own copy.
PageLayoutForm customised_form() {
  PageLayoutForm form;
  form.startAnchor = PrintRangeAnchor::DataDate;
  form.finishAnchor = PrintRangeAnchor::Custom;
  form.customStart = at(2024, 2, 1);
  form.customFinish = at(2024, 9, 30);
  form.fitPages = 3;
  form.userScale = 250;
  form.buffer = 0;
  // A hex escape takes in all hex digits that follow it. It ends here because "t" is not one; a
  // letter from a to f or a digit in that place would change the byte.
  form.description = "Bridge \xC3\xA9tude\nNorth span";
  form.font = Font("DejaVu Sans", 11, FontFamily::Swiss, FontWeight::Bold, FontStyle::Italic, false);
  form.color = Color{0.2f, 0.4f, 0.6f, 1.0f};
  form.horizontalAlign = "Right";
  form.verticalAlign = "Bottom";
  // Footer choices are item indexes: 1 must become FooterLocation::Right and 2
  // FooterPages::LastPage. The alignments above are passed as texts.
  form.footerLocation = 1;
  form.footerPages = 2;
  // The last value says whether the bytes gave a picture. The conversion goes by this flag, so
  // three arbitrary bytes are enough.
  form.logos[0] = PageLayoutLogo{"/srv/logos/north.png", SharedBytes({1, 2, 3}), true};
  form.logos[1] = PageLayoutLogo{"", SharedBytes(), false};
  form.showStartDate = true;
  form.showDataDate = true;
  form.showFileName = true;
  return form;
}

TEST(PageLayoutValuesTest, TheFormGivesEverySettingAndNothingOfTheSettingsBefore) {
  const PageSettings settings = page_settings_from_form(customised_form());
  EXPECT_EQ(settings.range_start, PrintRangeAnchor::DataDate);
  EXPECT_EQ(settings.range_finish, PrintRangeAnchor::Custom);
  // The custom dates are kept whatever the anchors.
  EXPECT_EQ(settings.custom_start, at(2024, 2, 1));
  EXPECT_EQ(settings.custom_finish, at(2024, 9, 30));
  EXPECT_EQ(settings.fit_pages, 3);
  EXPECT_EQ(settings.user_scale, 250);
  EXPECT_EQ(settings.buffer, 0);
  EXPECT_EQ(settings.description, "Bridge \xC3\xA9tude\nNorth span");
  EXPECT_EQ(settings.description_font.face(), "DejaVu Sans");
  EXPECT_EQ(settings.description_font.points(), 11);
  EXPECT_EQ(settings.description_color, (Color{0.2f, 0.4f, 0.6f, 1.0f}));
  EXPECT_EQ(settings.description_horizontal_align, HAlign::Right);
  EXPECT_EQ(settings.description_vertical_align, VAlign::Bottom);
  EXPECT_EQ(settings.footer_location, FooterLocation::Right);
  EXPECT_EQ(settings.footer_pages, FooterPages::LastPage);
  EXPECT_EQ(settings.first_logo_path, "/srv/logos/north.png");
  EXPECT_EQ(settings.first_logo_image, (std::vector<std::uint8_t>{1, 2, 3}));
  // A cleared second logo: no data, empty path (not the built-in one).
  EXPECT_EQ(settings.second_logo_path, "");
  EXPECT_TRUE(settings.second_logo_image.empty());
  EXPECT_TRUE(settings.show_start_date);
  // The form does not set the finish and run date flags. Checking them between the three that are
  // set would reveal a flag copied to its neighbour.
  EXPECT_FALSE(settings.show_finish_date);
  EXPECT_TRUE(settings.show_data_date);
  EXPECT_FALSE(settings.show_run_date);
  EXPECT_TRUE(settings.show_file_name);
}

// The path is carried over in all rows, but the bytes only when the picture flag is set. A logo
// that could not be decoded thus keeps its path and loses its data.
TEST(PageLayoutValuesTest, ALogoCarriesItsBytesOnlyWhenTheyGaveAPicture) {
  struct Case {
    const char* name;
    PageLayoutLogo logo;
    std::size_t bytes;
  };
  const Case cases[] = {
      {"decoded", {"a.png", SharedBytes({1, 2}), true}, 2},
      {"cleared: bytes left in place", {"", SharedBytes({1, 2}), false}, 0},
      {"not decoded", {"b.png", SharedBytes({1, 2}), false}, 0},
      {"no bytes", {"c.png", SharedBytes(), true}, 0},
  };
  for (const Case& test : cases) {
    PageLayoutForm form = customised_form();
    form.logos[0] = test.logo;
    const PageSettings settings = page_settings_from_form(form);
    EXPECT_EQ(settings.first_logo_image.size(), test.bytes) << test.name;
    EXPECT_EQ(settings.first_logo_path, test.logo.path) << test.name;
  }
  // The built-in logo's bytes stay shared, not copied.
  PageLayoutForm form = customised_form();
  const PageSettings defaults;
  form.logos[1] = PageLayoutLogo{"default", defaults.second_logo_image, true};
  // Tests for the same underlying buffer, which a comparison of contents could not tell from a
  // copy.
  EXPECT_TRUE(page_settings_from_form(form).second_logo_image.sharesWith(defaults.second_logo_image));
}

TEST(PageLayoutValuesTest, AlignmentTextsAreReadInAnyCase) {
  // The braced list needs elements of one type. std::pair deduces const char* for the texts
  // whatever their length, which makes the three pairs match.
  for (const auto& [text, align] : {std::pair{"left", HAlign::Left}, std::pair{"Center", HAlign::Center},
                                    std::pair{"RIGHT", HAlign::Right}}) {
    PageLayoutForm form = customised_form();
    form.horizontalAlign = text;
    EXPECT_EQ(page_settings_from_form(form).description_horizontal_align, align) << text;
  }
  PageLayoutForm form = customised_form();
  form.verticalAlign = "center";
  EXPECT_EQ(page_settings_from_form(form).description_vertical_align, VAlign::Center);
}

// Gives each test a real folder to write into and removes it afterwards.
class LogoFileTest : public ::testing::Test {
protected:
  LogoFileTest()
      : folder(std::filesystem::temp_directory_path() / ("page_layout_logos_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder);
  }
  // Files stripped of their permissions below can still be removed, since on POSIX systems
  // deleting depends on the rights to the folder, not to the file.
  ~LogoFileTest() override { std::filesystem::remove_all(folder); }
  std::filesystem::path write(const char* name, const std::string& bytes) {
    const std::filesystem::path path = folder / name;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a caller resizes or reads it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::filesystem::path folder;
};

TEST_F(LogoFileTest, ReadsWholeFilesUpToTheLimitAndRefusesLargerOnesUnread) {
  // The length is given because the literal contains zero bytes. Without it the string would end
  // at the first of them, with 8 bytes instead of 10.
  const std::string png("\x89PNG\r\n\x1a\n\0\0", 10);
  const LogoFileRead small = read_logo_file(write("small.png", png));
  EXPECT_EQ(small.outcome, LogoFileRead::Outcome::Read);
  EXPECT_EQ(std::string(small.bytes.begin(), small.bytes.end()), png);
  EXPECT_EQ(read_logo_file(write("empty.png", "")).outcome, LogoFileRead::Outcome::Read);

  const std::filesystem::path limit = write("limit.png", "");
  // Grows the file without preparing its content in memory. A file of exactly the limit must still
  // be read whole, and one byte more is refused.
  std::filesystem::resize_file(limit, logo_file_size_limit);
  const LogoFileRead whole = read_logo_file(limit);
  EXPECT_EQ(whole.outcome, LogoFileRead::Outcome::Read);
  EXPECT_EQ(whole.bytes.size(), logo_file_size_limit);

  const std::filesystem::path above = write("above.png", "");
  std::filesystem::resize_file(above, logo_file_size_limit + 1);
  // Unreadable as well as too large: the size alone refuses it.
  std::filesystem::permissions(above, std::filesystem::perms::none);
  EXPECT_EQ(read_logo_file(above).outcome, LogoFileRead::Outcome::TooLarge);

  EXPECT_EQ(read_logo_file(folder / "gone.png").outcome, LogoFileRead::Outcome::CannotOpen);
  // A folder exists but cannot be read as a file, so it is reported like a missing one.
  EXPECT_EQ(read_logo_file(folder).outcome, LogoFileRead::Outcome::CannotOpen);
  const std::filesystem::path locked = write("locked.png", png);
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  // Root can read files regardless of their permission bits, so the check would fail for that user
  // and is skipped.
  if (::geteuid() != 0) {
    EXPECT_EQ(read_logo_file(locked).outcome, LogoFileRead::Outcome::CannotOpen);
  }
}

TEST(PageLayoutValuesTest, ThePreviewFillsAtMostNinetyPercentOfThePanelKeepingProportions) {
  struct Case {
    int pictureWidth, pictureHeight, panelWidth, panelHeight;
    PreviewSize size;
  };
  // For a panel of 200 by 56 the bounds are 180 and 50.4. A picture of 100 by 50 is scaled by
  // 1.008 to 100.8 by 50.4 and rounded to 101 by 50. One of 1000 by 10 is scaled by 0.18 to 180 by
  // 1.8, which gives 180 by 2.
  const Case cases[] = {
      {100, 50, 200, 56, {101, 50}},   // the height decides
      {10, 10, 200, 56, {50, 50}},     // a small picture is enlarged
      {1000, 10, 200, 56, {180, 2}},   // the width decides
      {4000, 1, 200, 56, {180, 1}},    // never below one pixel
      {0, 10, 200, 56, {0, 0}},        // no picture
      {10, 10, 0, 0, {0, 0}},          // no panel
  };
  for (const Case& test : cases) {
    EXPECT_EQ(logo_preview_size(test.pictureWidth, test.pictureHeight, test.panelWidth, test.panelHeight), test.size)
        << test.pictureWidth << "x" << test.pictureHeight;
  }
}

// Saves into memory and loads the result, with no file involved. The returned project is separate
// from the one passed in and can be null, so callers check it.
std::unique_ptr<Project> saved_and_reloaded(const Project& project) {
  std::string bytes;
  // The writer delivers the file in pieces, which are appended in order. A default-constructed
  // error code means success.
  const std::error_code error = write_project_file(project, false, [&bytes](std::string_view chunk) {
    bytes.append(chunk);
    return std::error_code();
  });
  // A fatal ASSERT cannot be used here, because it returns without a value and this function has
  // to return one.
  EXPECT_FALSE(error) << error.message();
  return load_tarvena_project_from_data(bytes, {});
}

TEST(PageLayoutValuesTest, AClearedLogoStaysClearedAfterSaveAndReload) {
  Project project;
  Storepoint* storepoint = project.createStorepoint("Current", true);
  auto owned = std::make_unique<GanttLayout>(generate_uuid(), "Main");
  owned->setStorepoint(storepoint);
  // The project owns the layout now; the plain pointer is kept to change its settings again for
  // the second round.
  Layout* layout = project.addLayout(std::move(owned));
  layout->setPageSettings(page_settings_from_form(customised_form()));
  const std::unique_ptr<Project> reloaded = saved_and_reloaded(project);
  ASSERT_NE(reloaded, nullptr);
  ASSERT_EQ(reloaded->layouts().size(), 1u);
  // A reference into reloaded. The second round loads into a variable of its own, so this one
  // stays valid.
  const PageSettings& read = reloaded->layouts().front()->pageSettings();
  EXPECT_EQ(read.second_logo_path, "");
  EXPECT_TRUE(read.second_logo_image.empty());
  EXPECT_EQ(read.first_logo_path, "/srv/logos/north.png");
  EXPECT_EQ(read.first_logo_image, (std::vector<std::uint8_t>{1, 2, 3}));

  // The built-in logo comes back as itself.
  layout->setPageSettings(PageSettings());
  const std::unique_ptr<Project> again = saved_and_reloaded(project);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->layouts().front()->pageSettings().second_logo_path, "default");
  EXPECT_EQ(again->layouts().front()->pageSettings().second_logo_image, default_logo_bytes());
}

} // namespace
} // namespace tvx::ui::wx
