#pragma once

// What the "Page Layout" dialog's controls stand for in a layout's page
// settings: the range choices and their dates, the form read back into
// settings, logo files and the logo preview's size. Window-free, shared by
// the dialog and its tests.

#include "tvx/core/format/font.hpp"
#include "tvx/core/layout/page_settings.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/utilities/shared_bytes.hpp"
#include "tvx/core/values/color.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

// Which end of the printed range a choice sets.
enum class PageRangeEnd { Start, Finish };

// The items of the start and finish choices, in order.
inline constexpr std::array<std::string_view, 4> page_range_start_items{"Project Start", "Data Date", "Today",
                                                                        "<custom>"};
inline constexpr std::array<std::string_view, 4> page_range_finish_items{"Project Finish", "Data Date", "Today",
                                                                         "<custom>"};

// The item that shows an anchor: an anchor the end cannot have (read from
// a file) shows as "<custom>".
int page_range_item(PageRangeEnd end, PrintRangeAnchor anchor);
// The anchor an item's text gives; empty for a text that is no item.
std::optional<PrintRangeAnchor> page_range_anchor_of_item(PageRangeEnd end, std::string_view text);

// The day the anchor stands for, as "%m/%d/%Y"; empty when it cannot be
// worked out (no storepoint, or no such date in it).
std::string page_range_date_text(const PageSettings& settings, const Storepoint* storepoint, PageRangeEnd end);

// One footer logo as the dialog holds it.
struct PageLayoutLogo {
  std::string path;
  SharedBytes bytes;
  // Whether the bytes gave a picture.
  bool decoded = false;
};

// Everything the dialog's controls show, as they show it.
struct PageLayoutForm {
  PrintRangeAnchor startAnchor = PrintRangeAnchor::ProjectStart;
  PrintRangeAnchor finishAnchor = PrintRangeAnchor::ProjectFinish;
  DateTime customStart;
  DateTime customFinish;
  std::int32_t fitPages = 1;
  std::int32_t userScale = 100;
  std::int32_t buffer = 7;
  std::string description;
  Font font;
  Color color{0.5f, 0.5f, 0.5f, 1.0f};
  // The selected texts of the alignment choices ("Left", "Top", ...).
  std::string horizontalAlign;
  std::string verticalAlign;
  std::int32_t footerLocation = 0;
  std::int32_t footerPages = 0;
  std::array<PageLayoutLogo, 2> logos;
  bool showStartDate = false;
  bool showFinishDate = false;
  bool showDataDate = false;
  bool showRunDate = false;
  bool showFileName = false;
};

// The page settings the form gives: nothing is kept from the settings the
// dialog started on. A logo carries its bytes only when they gave a
// picture; an alignment text that is no name of its kind keeps the
// default.
PageSettings page_settings_from_form(const PageLayoutForm& form);

// Logo files are read whole; a larger file is refused unread.
inline constexpr std::size_t logo_file_size_limit = 16u * 1024u * 1024u;

struct LogoFileRead {
  enum class Outcome { Read, CannotOpen, TooLarge };
  Outcome outcome = Outcome::CannotOpen;
  SharedBytes bytes;
};

// Reads at most the limit: a file that grows meanwhile, or is no regular
// file, is refused all the same.
LogoFileRead read_logo_file(const std::filesystem::path& path);

struct PreviewSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PreviewSize&, const PreviewSize&) = default;
};

// The picture scaled to fill at most 90 % of the panel each way, keeping
// its proportions (a small picture is enlarged); never below one pixel.
// Zero for an empty picture or panel.
PreviewSize logo_preview_size(int pictureWidth, int pictureHeight, int panelWidth, int panelHeight);

} // namespace tvx::ui::wx
