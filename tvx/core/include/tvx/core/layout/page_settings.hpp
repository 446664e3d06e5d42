#pragma once

#include "tvx/core/format/align.hpp"
#include "tvx/core/format/font.hpp"
#include "tvx/core/utilities/shared_bytes.hpp"
#include "tvx/core/values/color.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

class Storepoint;

// What the first or last printed date is tied to.
enum class PrintRangeAnchor : std::int32_t {
  ProjectStart = 0,
  ProjectFinish = 1,
  DataDate = 2,
  Today = 3,
  Custom = 4,
};

enum class FooterLocation : std::int32_t {
  Bottom = 0,
  Right = 1,
};

enum class FooterPages : std::int32_t {
  AllPages = 0,
  FirstPage = 1,
  LastPage = 2,
  NoPages = 3,
};

// "Project Start", "Project Finish", "Data Date", "Today", "Custom"; any
// other value gives "Project Finish".
std::string_view print_range_anchor_name(PrintRangeAnchor anchor);
// Exact comparison; every other text, "Custom" included, gives custom.
PrintRangeAnchor print_range_anchor_from_name(std::string_view name);

// The print page setup of a layout: the span of dates a printed chart
// covers, the days of margin around it, the scale, the page columns, and
// the page footer (a description with its font, colour and alignment, two
// logos and the dates and file name it shows). A plain value.
struct PageSettings {
  // The defaults; the two custom dates are today at midnight (the clock is
  // read here). The second logo is the built-in one.
  PageSettings();

  friend bool operator==(const PageSettings&, const PageSettings&) = default;

  // The first and last printed dates for the storepoint by the anchors;
  // either may be not-a-date-time.
  boost::posix_time::ptime rangeStart(const Storepoint& storepoint) const;
  boost::posix_time::ptime rangeFinish(const Storepoint& storepoint) const;

  PrintRangeAnchor range_start = PrintRangeAnchor::ProjectStart;
  PrintRangeAnchor range_finish = PrintRangeAnchor::ProjectFinish;
  boost::posix_time::ptime custom_start;
  boost::posix_time::ptime custom_finish;
  // Page columns a printed chart is fitted into.
  std::int32_t fit_pages = 1;
  // Percent of the natural size.
  std::int32_t user_scale = 100;
  // Days before the range start and after the range finish.
  std::int32_t buffer = 7;
  // Empty: no logo; "default": the built-in logo.
  std::string first_logo_path;
  std::string second_logo_path = "default";
  // The built-in logo is shared by every page settings that shows it.
  SharedBytes first_logo_image;
  SharedBytes second_logo_image;
  FooterLocation footer_location = FooterLocation::Bottom;
  FooterPages footer_pages = FooterPages::AllPages;
  std::string description;
  Font description_font{"Segoe UI", 8, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false};
  Color description_color{0.0f, 0.0f, 0.0f, 1.0f};
  HAlign description_horizontal_align = HAlign::Center;
  VAlign description_vertical_align = VAlign::Top;
  bool show_start_date = true;
  bool show_finish_date = true;
  bool show_data_date = true;
  bool show_run_date = true;
  bool show_file_name = true;
};

} // namespace tvx
