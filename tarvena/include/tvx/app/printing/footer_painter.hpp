#pragma once

// Turns the items of a printed footer into draw commands of the page's
// render pack, in the footer's own coordinates: the dates block, the
// description, the logos and the page label. No toolkit.

#include "tvx/app/printing/printed_page_layout.hpp"
#include "tvx/core/layout/pen.hpp"

#include <cstdint>
#include <string>

namespace tvx::render {
class RenderPack;
}

namespace tvx::app {

// The grey of every printed frame.
Pen printed_frame_pen();

class FooterPainter {
public:
  // The pack's text service measures and makes the fonts; the strings and
  // settings must outlive the pack's commands (image commands point into the
  // settings' logos).
  FooterPainter(render::RenderPack& pack, const PageSettings& settings, const Layout& layout,
                const Storepoint& storepoint, const std::string& documentPath, std::int64_t pagesDown,
                std::int64_t page);

  // Throws std::bad_variant_access for a variant without a value.
  void paint(const FooterItem& item);

  void paintDateBlock(const DateBlockItem& item);
  void paintDescription(const DescriptionItem& item);
  void paintLogo(const LogoItem& item);
  void paintPageNumber(const PageNumberItem& item);

private:
  void frame(const rect_di& rect);

  render::RenderPack& pack_;
  const PageSettings& settings_;
  const Layout& layout_;
  const Storepoint& storepoint_;
  const std::string& documentPath_;
  std::int64_t pagesDown_;
  std::int64_t page_;
};

} // namespace tvx::app
