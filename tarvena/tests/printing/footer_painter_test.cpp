/*
 * Checks the footer painter by the draw commands it leaves in a render pack, written out as text
 * and compared whole. Each call to paint makes a painter for one item and one page, lets it add
 * its commands, and returns a dump of the pack's current list. The expected strings therefore fix
 * the order of the commands as well as their places, alignment, font and clipping. Commands stay
 * in the pack until it is cleared, so a test that paints twice has to clear it in between.
 */
#include "tvx/app/printing/footer_painter.hpp"

#include "printing/printing_text_service.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/page_settings.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/testing/fixed_clock.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tvx::app {
namespace {

// One line per command of the pack's current list, two decimals.
std::string footer_commands_dump(render::RenderPack& pack) {
  std::string out;
  for (const render::DrawCommand& command : pack.currentCommands()) {
    if (const auto* r = std::get_if<render::DrawRectangle>(&command)) {
      // Only the red part of the pen's colour is shown; -1 marks a rectangle without a pen, which
      // a black pen's 0 could not be mistaken for.
      out += fmt::format("rect {:.2f} {:.2f} {:.2f} {:.2f} pen {:.1f}\n", r->rect.x, r->rect.y, r->rect.width,
                         r->rect.height, r->pen ? r->pen->color.red : -1.0f);
    } else if (const auto* t = std::get_if<render::DrawCachedText>(&command)) {
      out += fmt::format("text {:.2f} {:.2f} \"{}\" font {}\n", t->position.x, t->position.y,
                         render::text_view(t->text), t->font.handle);
    } else if (const auto* b = std::get_if<render::DrawTextBox>(&command)) {
      // Alignments appear as numbers: 1 is centred, and 2 is right for h and bottom for v.
      out += fmt::format("box {:.2f} {:.2f} {:.2f} {:.2f} h{} v{} \"{}\" font {} clip {}\n", b->box.x, b->box.y,
                         b->box.width, b->box.height, b->horizontalAlignment, b->verticalAlignment,
                         render::text_view(b->text), b->font.handle, b->clip);
    } else if (const auto* i = std::get_if<render::DrawImage>(&command)) {
      // The image is told by its name and byte count; the bytes themselves are not compared.
      out += fmt::format("image {:.2f} {:.2f} {:.2f} {:.2f} \"{}\" {} bytes\n", i->rect.x, i->rect.y, i->rect.width,
                         i->rect.height, *i->image.name, i->image.data->size());
    } else if (const auto* c = std::get_if<render::BeginClip>(&command)) {
      out += fmt::format("clip {:.2f} {:.2f} {:.2f} {:.2f}\n", c->rect.x, c->rect.y, c->rect.width, c->rect.height);
    } else if (std::holds_alternative<render::EndClip>(command)) {
      out += "end clip\n";
    } else if (!std::holds_alternative<render::BeginGroup>(command)) {
      // Group starts are passed over without a trace, but other kinds of command leave their index
      // here, so an unexpected one breaks the comparison instead of going unseen.
      out += fmt::format("command {}\n", command.index());
    }
  }
  return out;
}

class FooterPainterTest : public ::testing::Test {
protected:
  FooterPainterTest()
      : clock(boost::gregorian::date(2026, 12, 19)), layout(generate_uuid(), "Gantt") {
    storepoint = project.createStorepoint("Current", true);
    // The three dates differ, so a line that printed the wrong one would show.
    storepoint->setStartDate(boost::posix_time::ptime(boost::gregorian::date(2024, 1, 1)));
    storepoint->setFinishDate(boost::posix_time::ptime(boost::gregorian::date(2024, 12, 31)));
    storepoint->setDataDate(boost::posix_time::ptime(boost::gregorian::date(2024, 3, 1)));
    layout.setStorepoint(storepoint);
    pack.platform = std::make_unique<testing::PrintingTextService>();
    pack.clear();
  }

  // The painter is made anew on each call, so a test sets its settings first and then paints. The
  // page counts from 1, down the column first.
  std::string paint(const FooterItem& item, std::int64_t pagesDown, std::int64_t page) {
    FooterPainter painter(pack, settings, layout, *storepoint, path, pagesDown, page);
    painter.paint(item);
    return footer_commands_dump(pack);
  }

  // Declared first, so the date is fixed before the project and layout are built and stays fixed
  // until they are gone.
  tvx::testing::ScopedFixedClock clock;
  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout layout;
  PageSettings settings;
  std::string path = "/projects/plan.tqd";
  render::RenderPack pack;
};

TEST_F(FooterPainterTest, AStripShowsOnlyTheCentredPageLabel) {
  // Page 2 of three pages down is the second row of the first column, hence "2A". With no outer
  // rectangle given, the box clips its own text and no frame is drawn.
  EXPECT_EQ(paint(PageNumberItem{{0, 0, 500, 15}, 1, 1, std::nullopt}, 3, 2),
            "box 0.00 0.00 500.00 15.00 h1 v1 \"Page 2A\" font 8 clip true\n");
}

// In a title block the label is clipped to the dates block, not to its own
// inset box: a preview's scaled glyphs may end past the box they were
// measured for.
TEST_F(FooterPainterTest, ATitleBlockLabelIsClippedToTheDatesBlock) {
  // The box lies 6 units inside the block on each side: 120 less 12 is 108 wide, and 108 less 12
  // is 96 high. Its own clip is off because the surrounding clip pair does the work.
  EXPECT_EQ(paint(PageNumberItem{{6, 6, 108, 96}, 2, 2, render::rect_di{0, 0, 120, 108}}, 1, 1),
            "clip 0.00 0.00 120.00 108.00\n"
            "box 6.00 6.00 108.00 96.00 h2 v2 \"Page 1A\" font 8 clip false\n"
            "end clip\n");
}

TEST_F(FooterPainterTest, TheDatesBlockPrintsTheShownLinesAndItsFrame) {
  // The three lines switched off must leave no command behind, neither label nor value.
  settings.show_finish_date = false;
  settings.show_run_date = false;
  settings.show_file_name = false;
  DateBlockItem item;
  item.rect = {0, 0, 120, 108};
  // Places go in pairs, label then value: 0 and 1 for the start date, 4 and 5 for the data date.
  // Those of hidden lines stay unset.
  item.positions[0] = render::point_di{6, 12};
  item.positions[1] = render::point_di{61, 12};
  item.positions[4] = render::point_di{6, 24};
  item.positions[5] = render::point_di{61, 24};
  // Dates print month first, so 1 March 2024 is 03/01/24. The frame comes last, after the text.
  EXPECT_EQ(paint(item, 1, 1), "text 6.00 12.00 \"Start Date:\" font 8\n"
                               "text 61.00 12.00 \"01/01/24\" font 8\n"
                               "text 6.00 24.00 \"Data Date:\" font 8\n"
                               "text 61.00 24.00 \"03/01/24\" font 8\n"
                               "rect 0.00 0.00 120.00 108.00 pen 0.5\n");
}

TEST_F(FooterPainterTest, TheDescriptionKeepsItsFontAlignmentAndClip) {
  settings.description = "Quarterly plan";
  // A size other than the labels' 8 points, so the dump shows that the description's own font was
  // used.
  settings.description_font.setPoints(14);
  settings.description_horizontal_align = HAlign::Right;
  settings.description_vertical_align = VAlign::Bottom;
  EXPECT_EQ(paint(DescriptionItem{{120, 0, 300, 108}}, 1, 1),
            "box 120.00 0.00 300.00 108.00 h2 v2 \"Quarterly plan\" font 14 clip true\n"
            "rect 120.00 0.00 300.00 108.00 pen 0.5\n");
}

TEST_F(FooterPainterTest, ALogoIsFittedIntoItsBoxLessThreeMillimetres) {
  settings.first_logo_path = "logo.png";
  // The painter goes by the size in the item, 200 × 100, so these bytes need not be a real image.
  settings.first_logo_image = std::vector<std::uint8_t>{1, 2, 3};
  // Twice as wide as high in a box of 100 × 60: inner 77.32 × 37.32,
  // drawn 74.65 wide and 37.32 high, centred.
  EXPECT_EQ(paint(LogoItem{{0, 0, 100, 60}, ImageSize{200, 100}, 1}, 1, 1),
            "image 12.68 11.34 74.65 37.32 \"logo.png\" 3 bytes\n"
            "rect 0.00 0.00 100.00 60.00 pen 0.5\n");
  // Without this the second dump would still hold the logo and its frame. A default-made item must
  // add nothing, not even a frame.
  pack.clear();
  EXPECT_EQ(paint(FooterItem{}, 1, 1), "");
}

} // namespace
} // namespace tvx::app
