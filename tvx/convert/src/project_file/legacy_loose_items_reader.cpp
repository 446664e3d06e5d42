/*
 * Reads the loose texts and images of a legacy layout into a timescaling. A list that is present
 * replaces the items already there, and a missing list leaves them alone. Unreadable dates end the
 * whole reading with an exception, while a picture that can't be used is logged and skipped on its
 * own.
 */
#include "tvx/convert/project_file/legacy_loose_items_reader.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/font_element.hpp"
#include "tvx/convert/project_file/legacy_date_text.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/base64.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/values/color.hpp"

#include <tinyxml2.h>

#include <cmath>
#include <string>
#include <vector>

namespace tvx {
namespace {

using colors::black;
// The largest picture a layout may carry.
constexpr std::size_t largest_image_bytes = std::size_t{64} << 20;

// Throws instead of choosing a substitute date, so an item is not silently put in the wrong place.
boost::posix_time::ptime item_date(std::string_view text) {
  const auto date = date_time_from_text(text);
  if (!date) {
    throw attribute_conversion_error("unreadable date of a loose item: " + std::string(text));
  }
  return *date;
}

bool is_base64_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
         c == '=' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The image bytes, or none for a text that is no base64 or too large.
std::optional<std::vector<std::uint8_t>> image_bytes(std::string_view text) {
  // Four characters carry three bytes, so 100 characters count as 75. Testing the estimate first
  // avoids decoding an oversized picture, and dividing before multiplying can't overflow.
  if (text.size() / 4 * 3 > largest_image_bytes) {
    TVX_LOG_ERROR("Loose image of more than {} bytes dropped", largest_image_bytes);
    return std::nullopt;
  }
  for (const char c : text) {
    // Padding and line breaks are accepted, as the text may be wrapped.
    if (!is_base64_character(c)) {
      TVX_LOG_ERROR("Loose image that is no base64 text dropped");
      return std::nullopt;
    }
  }
  std::vector<std::uint8_t> bytes;
  // Decodes up to the first padding sign; without one, find gives npos and substr takes the whole
  // text.
  base64_decode(text.substr(0, text.find('=')), bytes);
  return bytes;
}

void read_texts(Timescaling& timescaling, const tinyxml2::XMLElement& list) {
  // Loops over a copy, because deleting from the container being walked would upset the iteration.
  for (const auto& [id, text] : Timescaling::LooseTexts(timescaling.looseTexts())) {
    timescaling.deleteLooseText(id);
  }
  for (const tinyxml2::XMLElement* element = list.FirstChildElement(tqd::loose_text); element;
       element = element->NextSiblingElement(tqd::loose_text)) {
    LooseText text;
    text.font = deserializeChildFont(*element);
    text.line = int32_or_throw(attribute_text(*element, tqd::line).value_or(""));
    text.date = item_date(attribute_text(*element, tqd::date).value_or(""));
    text.text = attribute_text(*element, tqd::text).value_or("");
    // A missing or unreadable color becomes black.
    text.color = color_from_str(attribute_text(*element, tqd::color).value_or("")).value_or(black);
    timescaling.addLooseText(text);
  }
}

// An older image's place by fractions of the storepoint's days and lines.
void place_by_fractions(LooseImage& image, const tinyxml2::XMLElement& element, const Storepoint* storepoint,
                        std::int32_t highest_line) {
  const double x = double_or_throw(attribute_text(element, tqd::x).value_or(""));
  const double y = double_or_throw(attribute_text(element, tqd::y).value_or(""));
  if (storepoint) {
    const boost::posix_time::ptime first = storepoint->getStartDate();
    // The finish is cut to midnight of its day, so only whole days count.
    const boost::posix_time::ptime last(storepoint->projectFinish().date());
    // Special values such as not_a_date_time can't be counted in days. The image then keeps its
    // initial date, as it does without a storepoint.
    if (!first.is_special() && !last.is_special()) {
      const double days = static_cast<double>((last.date() - first.date()).days());
      // From 1 to 31 March there are 30 days; x = 0.25 gives 7.5, cut to 7, and so 8 March.
      image.date = first + boost::gregorian::days(static_cast<long>(std::trunc(days * x)));
    }
  }
  image.line = static_cast<std::int32_t>(std::lround(static_cast<double>(highest_line) * y));
}

void read_images(Timescaling& timescaling, const tinyxml2::XMLElement& list,
                 const Storepoint* storepoint, std::int32_t highest_line) {
  for (const auto& [id, image] : Timescaling::LooseImages(timescaling.looseImages())) {
    timescaling.deleteLooseImage(id);
  }
  for (const tinyxml2::XMLElement* element = list.FirstChildElement(tqd::loose_image); element;
       element = element->NextSiblingElement(tqd::loose_image)) {
    LooseImage image;
    const auto date = attribute_text(*element, tqd::date);
    const auto line = attribute_text(*element, tqd::line);
    // Both attributes are needed. With just one of them the image is placed by its fractions.
    if (date && line) {
      image.line = int32_or_throw(*line);
      image.date = item_date(*date);
    } else {
      place_by_fractions(image, *element, storepoint, highest_line);
    }
    image.filename = attribute_text(*element, tqd::filename).value_or("");
    if (const auto scale = attribute_text(*element, tqd::scale)) {
      image.scale = double_or_throw(*scale);
    }
    // GetText gives null for an element without text. Such an image passes the checks with empty
    // input and is still added.
    std::optional<std::vector<std::uint8_t>> bytes = image_bytes(element->GetText() ? element->GetText() : "");
    if (!bytes) {
      // Drops this picture alone and goes on with the next.
      continue;
    }
    image.bytes = std::move(*bytes);
    timescaling.addLooseImage(image);
  }
}

} // namespace

// highest_line matters only for images placed by fractions, so the caller must have loaded the
// network lines before.
void load_legacy_loose_items(Timescaling& timescaling, const tinyxml2::XMLElement& element,
                             const Storepoint* storepoint, std::int32_t highest_line) {
  if (const tinyxml2::XMLElement* texts = element.FirstChildElement(tqd::loose_texts)) {
    read_texts(timescaling, *texts);
  }
  if (const tinyxml2::XMLElement* images = element.FirstChildElement(tqd::loose_images)) {
    read_images(timescaling, *images, storepoint, highest_line);
  }
}

} // namespace tvx
