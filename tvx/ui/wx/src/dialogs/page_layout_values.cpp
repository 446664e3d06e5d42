/*
 * Turns the values of a page layout form into PageSettings and works out what the form shows for
 * them. Range anchors map to list positions and back, and the date text builds on the same mapping
 * to spot custom dates. Logo files are read with a size limit, and a picture's preview size is
 * fitted to its panel. The functions keep no state between calls.
 */
#include "tvx/ui/wx/dialogs/page_layout_values.hpp"

#include "tvx/core/format/align.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

namespace tvx::ui::wx {
namespace {

const std::array<std::string_view, 4>& page_range_items(PageRangeEnd end) {
  return end == PageRangeEnd::Start ? page_range_start_items : page_range_finish_items;
}

// The anchor of the first item: the end's own project date.
PrintRangeAnchor project_anchor(PageRangeEnd end) {
  return end == PageRangeEnd::Start ? PrintRangeAnchor::ProjectStart : PrintRangeAnchor::ProjectFinish;
}

} // namespace

// The returned number is a position in the list from page_range_items, so both have to keep the
// same order. Whatever is not matched gives 3, the custom item; that includes the project date of
// the other end, such as ProjectFinish for the Start end.
int page_range_item(PageRangeEnd end, PrintRangeAnchor anchor) {
  if (anchor == project_anchor(end)) {
    return 0;
  }
  if (anchor == PrintRangeAnchor::DataDate) {
    return 1;
  }
  if (anchor == PrintRangeAnchor::Today) {
    return 2;
  }
  return 3;
}

// Needs the exact item text; other text gives nullopt. Item 0 depends on the end, so the array
// holds the rest shifted by one: index 2 reads later[1], which is Today.
std::optional<PrintRangeAnchor> page_range_anchor_of_item(PageRangeEnd end, std::string_view text) {
  constexpr std::array<PrintRangeAnchor, 3> later{PrintRangeAnchor::DataDate, PrintRangeAnchor::Today,
                                                  PrintRangeAnchor::Custom};
  const auto& items = page_range_items(end);
  const auto found = std::find(items.begin(), items.end(), text);
  if (found == items.end()) {
    return std::nullopt;
  }
  const auto index = static_cast<std::size_t>(found - items.begin());
  return index == 0 ? project_anchor(end) : later[index - 1];
}

std::string page_range_date_text(const PageSettings& settings, const Storepoint* storepoint, PageRangeEnd end) {
  DateTime date;
  if (storepoint != nullptr) {
    date = end == PageRangeEnd::Start ? settings.rangeStart(*storepoint) : settings.rangeFinish(*storepoint);
  } else {
    // Without a storepoint only the dates that need none can be worked out.
    const PrintRangeAnchor anchor = end == PageRangeEnd::Start ? settings.range_start : settings.range_finish;
    if (page_range_item(end, anchor) == 3) {
      date = end == PageRangeEnd::Start ? settings.custom_start : settings.custom_finish;
    }
  }
  // A special value has no calendar day to print, so the text stays empty. An ordinary date such
  // as 5 March 2024 becomes 03/05/2024.
  if (date.is_special()) {
    return {};
  }
  const boost::gregorian::date day = date.date();
  return fmt::format("{:02}/{:02}/{:04}", static_cast<int>(day.month()), static_cast<int>(day.day()),
                     static_cast<int>(day.year()));
}

PageSettings page_settings_from_form(const PageLayoutForm& form) {
  PageSettings settings;
  settings.range_start = form.startAnchor;
  settings.range_finish = form.finishAnchor;
  settings.custom_start = form.customStart;
  settings.custom_finish = form.customFinish;
  settings.buffer = form.buffer;
  settings.fit_pages = form.fitPages;
  settings.user_scale = form.userScale;
  settings.description = form.description;
  settings.description_font = form.font;
  settings.description_color = form.color;
  // Alignment text that is not recognised leaves the default of PageSettings in place.
  if (const std::optional<HAlign> align = halign_from_string(form.horizontalAlign)) {
    settings.description_horizontal_align = *align;
  }
  if (const std::optional<VAlign> align = valign_from_string(form.verticalAlign)) {
    settings.description_vertical_align = *align;
  }
  settings.footer_location = static_cast<FooterLocation>(form.footerLocation);
  settings.footer_pages = static_cast<FooterPages>(form.footerPages);
  // The picture bytes are kept when they were decoded, while the path is carried over either way.
  const auto logo_bytes = [](const PageLayoutLogo& logo) {
    return logo.decoded && !logo.bytes.empty() ? logo.bytes : SharedBytes();
  };
  settings.first_logo_image = logo_bytes(form.logos[0]);
  settings.first_logo_path = form.logos[0].path;
  settings.second_logo_image = logo_bytes(form.logos[1]);
  settings.second_logo_path = form.logos[1].path;
  settings.show_start_date = form.showStartDate;
  settings.show_finish_date = form.showFinishDate;
  settings.show_data_date = form.showDataDate;
  settings.show_run_date = form.showRunDate;
  settings.show_file_name = form.showFileName;
  return settings;
}

LogoFileRead read_logo_file(const std::filesystem::path& path) {
  LogoFileRead read;
  std::error_code error;
  // Opening a directory as a stream can succeed on some platforms, so it is ruled out first and
  // keeps the initial outcome.
  if (std::filesystem::is_directory(path, error)) {
    return read;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > logo_file_size_limit) {
    read.outcome = LogoFileRead::Outcome::TooLarge;
    return read;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return read;
  }
  // The spare byte lets the first read run into the end of the file: 1000 bytes in a buffer of
  // 1001 end the loop without growing it. When the size is unknown, reading starts with 64 KiB.
  std::vector<std::uint8_t> bytes(error ? std::size_t{64 * 1024} : static_cast<std::size_t>(size) + 1);
  std::size_t filled = 0;
  while (file) {
    if (filled == bytes.size()) {
      if (bytes.size() > logo_file_size_limit) {
        read.outcome = LogoFileRead::Outcome::TooLarge;
        return read;
      }
      // Growth stops one byte above the limit, which is enough to tell that the file is too large.
      bytes.resize(std::min(bytes.size() * 2, logo_file_size_limit + 1));
    }
    file.read(reinterpret_cast<char*>(bytes.data() + filled), static_cast<std::streamsize>(bytes.size() - filled));
    filled += static_cast<std::size_t>(file.gcount());
  }
  // The end of the file also sets the fail bit, so bad() is what tells a real read error. Partly
  // read bytes are then dropped.
  if (file.bad()) {
    return read;
  }
  if (filled > logo_file_size_limit) {
    read.outcome = LogoFileRead::Outcome::TooLarge;
    return read;
  }
  bytes.resize(filled);
  read.outcome = LogoFileRead::Outcome::Read;
  read.bytes = SharedBytes(std::move(bytes));
  return read;
}

PreviewSize logo_preview_size(int pictureWidth, int pictureHeight, int panelWidth, int panelHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || panelWidth <= 0 || panelHeight <= 0) {
    return {};
  }
  // The smaller ratio keeps the proportions and leaves a margin of a tenth. A 400x200 picture in a
  // 200x200 panel gets min(0.9, 0.45) and becomes 180x90; small pictures are enlarged the same
  // way.
  const double factor = std::min(0.9 * panelHeight / pictureHeight, 0.9 * panelWidth / pictureWidth);
  const auto scaled = [factor](int length) {
    // Very flat pictures would round to zero: 1000x1 in 100x100 has factor 0.09, and its height is
    // held at 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(length) * factor)));
  };
  return PreviewSize{scaled(pictureWidth), scaled(pictureHeight)};
}

} // namespace tvx::ui::wx
