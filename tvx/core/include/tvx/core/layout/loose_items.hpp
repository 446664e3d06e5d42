#pragma once

#include "tvx/core/format/font.hpp"
#include "tvx/core/values/color.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace tvx {

// A free text on the timescaled area of a layout, at a date (placement 0,
// the only one the system makes) and a line of the chart. Not-a-date-time
// leaves it unplaced.
struct LooseText {
  std::int32_t placement = 0;
  boost::posix_time::ptime date;
  std::int32_t line = 0;
  std::string text;
  Font font;
  Color color{0.0f, 0.0f, 0.0f, 1.0f};

  friend bool operator==(const LooseText&, const LooseText&) = default;
};

// A free picture on the timescaled area: the image file's bytes, its name
// and its scale, placed as a loose text is.
struct LooseImage {
  std::int32_t placement = 0;
  boost::posix_time::ptime date;
  std::int32_t line = 0;
  std::vector<std::uint8_t> bytes;
  std::string filename;
  double scale = 1.0;

  friend bool operator==(const LooseImage&, const LooseImage&) = default;
};

} // namespace tvx
