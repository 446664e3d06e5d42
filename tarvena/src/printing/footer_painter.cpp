/*
 * Turns the footer items of one printed page into draw commands pushed onto a render pack. The
 * painter is set up with the settings, the storepoint and the page's place in the grid, and is
 * then given the items one at a time. Each item is dispatched by its variant type to a routine
 * that pushes its content, and all but the page number finish with a grey frame. Commands are
 * pushed in painting order, so the frame comes after the content.
 */
#include "tvx/app/printing/footer_painter.hpp"

#include "tvx/core/layout/page_settings.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/platform/platform_specifics.hpp"

#include <fmt/format.h>

#include <variant>

namespace tvx::app {

namespace {

constexpr Color footer_text_color{0.0f, 0.0f, 0.0f, 1.0f};

// Without a platform service there is nothing to convert the system font, so an empty NativeFont
// is used.
render::NativeFont footer_default_font(render::RenderPack& pack) {
  return pack.platform ? pack.platform->toNativeFont(pack.platform->systemFonts.defaultGui) : render::NativeFont{};
}

} // namespace

Pen printed_frame_pen() {
  return Pen{Color{0.5f, 0.5f, 0.5f, 1.0f}, 1.0, 0, 0};
}

FooterPainter::FooterPainter(render::RenderPack& pack, const PageSettings& settings, const Layout& layout,
                             const Storepoint& storepoint, const std::string& documentPath,
                             std::int64_t pagesDown, std::int64_t page)
    : pack_(pack), settings_(settings), layout_(layout), storepoint_(storepoint), documentPath_(documentPath),
      pagesDown_(pagesDown), page_(page) {}

void FooterPainter::paint(const FooterItem& item) {
  // An item left without a value by a failed assignment is rejected before any command is pushed.
  if (item.valueless_by_exception()) {
    throw std::bad_variant_access();
  }
  std::visit(
      [this](const auto& alternative) {
        using Item = std::decay_t<decltype(alternative)>;
        // The types are told apart at compile time. A new alternative in FooterItem would still
        // compile but draw nothing until it gets a branch here.
        if constexpr (std::is_same_v<Item, DateBlockItem>) {
          paintDateBlock(alternative);
        } else if constexpr (std::is_same_v<Item, DescriptionItem>) {
          paintDescription(alternative);
        } else if constexpr (std::is_same_v<Item, LogoItem>) {
          paintLogo(alternative);
        } else if constexpr (std::is_same_v<Item, PageNumberItem>) {
          paintPageNumber(alternative);
        }
      },
      item);
}

void FooterPainter::frame(const rect_di& rect) {
  pack_.push(render::DrawRectangle{rect, printed_frame_pen(), std::nullopt});
}

void FooterPainter::paintDateBlock(const DateBlockItem& item) {
  const auto texts = date_block_texts(settings_, layout_, storepoint_, documentPath_);
  const render::NativeFont font = footer_default_font(pack_);
  for (std::size_t i = 0; i < date_block_positions; ++i) {
    // Positions and texts are parallel lists sharing one index; an entry is drawn only when both
    // its place and its text are present, so gaps are skipped without shifting the others.
    if (item.positions[i] && texts[i]) {
      pack_.push(render::DrawCachedText{*item.positions[i], *texts[i], font, footer_text_color});
    }
  }
  frame(item.rect);
}

void FooterPainter::paintDescription(const DescriptionItem& item) {
  const render::NativeFont font =
      pack_.platform ? pack_.platform->toNativeFont(settings_.description_font) : render::NativeFont{};
  pack_.push(render::DrawTextBox{item.rect, static_cast<std::uint8_t>(settings_.description_vertical_align),
                                 static_cast<std::uint8_t>(settings_.description_horizontal_align),
                                 std::string_view(settings_.description), font, settings_.description_color,
                                 std::nullopt, true});
  frame(item.rect);
}

void FooterPainter::paintLogo(const LogoItem& item) {
  const double inset = millimetres_to_units(3.0);
  // The inset is taken from both sides, hence twice from each dimension: a box 40 mm wide leaves
  // 34 mm for the logo. The image is then fitted into that inner box, while the frame keeps the
  // full one.
  const rect_di inner{item.rect.x + inset, item.rect.y + inset, item.rect.width - 2.0 * inset,
                      item.rect.height - 2.0 * inset};
  const rect_di fitted = render::fit_within_rect(
      inner, render::size_di{static_cast<double>(item.imageSize.width), static_cast<double>(item.imageSize.height)});
  // Any logo number other than 1 selects the second logo.
  const bool first = item.logo == 1;
  const std::string& path = first ? settings_.first_logo_path : settings_.second_logo_path;
  const std::vector<std::uint8_t>& bytes = first ? settings_.first_logo_image.bytes() : settings_.second_logo_image.bytes();
  // The image reference receives addresses of the path and the bytes, so both must stay alive and
  // unchanged for as long as the command uses them.
  pack_.push(render::DrawImage{fitted, render::ImageRef{&path, &bytes}});
  frame(item.rect);
}

void FooterPainter::paintPageNumber(const PageNumberItem& item) {
  // The clip is optional. Begin and end are pushed under the same condition and with the same
  // name, so that the pair stays balanced around the text.
  if (item.clip) {
    pack_.push(render::BeginClip{*item.clip, "page_label_clipping"});
  }
  pack_.push(render::DrawTextBox{item.rect, item.verticalAlignment, item.horizontalAlignment,
                                 fmt::format("Page {}", page_label(page_, pagesDown_)), footer_default_font(pack_),
                                 footer_text_color, std::nullopt, !item.clip});
  if (item.clip) {
    pack_.push(render::EndClip{"page_label_clipping"});
  }
}

} // namespace tvx::app
