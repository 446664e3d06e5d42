/*
 * Reads the loose texts and loose images of a layout element into its Timescaling. Each kind sits
 * in a container element of its own, and an absent container adds nothing. Every item needs a
 * readable date; an item without one is logged and left out, and reading goes on with the next.
 * Images must also pass a check of their text before it is decoded.
 */
#include "tvx/convert/project_file/loose_items_reader.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/file_date_time.hpp"
#include "tvx/convert/project_file/font_element.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/utilities/base64.hpp"
#include "tvx/core/utilities/log.hpp"

#include <tinyxml2.h>

#include <exception>

namespace tvx {
namespace {

// Images of this size are far beyond any logo or picture placed on a chart;
// larger ones come from damaged or crafted files.
constexpr std::size_t maximum_image_bytes = std::size_t{64} << 20U;

using colors::black;

std::optional<boost::posix_time::ptime> item_date(const tinyxml2::XMLElement& element) {
  // An exception from the date reader ends here as an empty result, so one bad date costs a single
  // item and not the whole load.
  try {
    return file_date_time(attribute_or_empty(element, tqd::date));
  } catch (const std::exception& error) {
    TVX_LOG_ERROR("Loose item without a readable date left out: {}", error.what());
    return std::nullopt;
  }
}

std::int32_t line_of(const tinyxml2::XMLElement& element) {
  return int32_from_text(attribute_or_empty(element, tqd::line)).value_or(0);
}

// The alphabet, "=" padding and white space (the writer breaks lines).
bool is_base64_text(std::string_view text) {
  for (const char c : text) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (!letter && !space && c != '+' && c != '/' && c != '=') {
      return false;
    }
  }
  return true;
}

void load_text(Timescaling& timescaling, const tinyxml2::XMLElement& element) {
  const std::optional<boost::posix_time::ptime> date = item_date(element);
  if (!date) {
    return;
  }
  LooseText text;
  text.date = *date;
  text.line = line_of(element);
  text.text = std::string(attribute_or_empty(element, tqd::text));
  text.font = deserializeChildFont(element);
  text.color = color_from_str(attribute_or_empty(element, tqd::color)).value_or(black);
  timescaling.addLooseText(text);
}

void load_image(Timescaling& timescaling, const tinyxml2::XMLElement& element) {
  const std::optional<boost::posix_time::ptime> date = item_date(element);
  if (!date) {
    return;
  }
  // GetText returns null for an element without text; that becomes an empty view, which passes the
  // check below.
  const char* content = element.GetText();
  const std::string_view encoded = content ? std::string_view(content) : std::string_view();
  // Four base64 characters carry three bytes, so the decoded size is estimated before any memory
  // is taken for it. The division comes first and drops a remainder: 10 characters count as 10 / 4
  // * 3 = 6 bytes. White space and padding are counted too, so a text with many line breaks
  // reaches the limit a little early.
  if (!is_base64_text(encoded) || encoded.size() / 4 * 3 > maximum_image_bytes) {
    TVX_LOG_ERROR("Loose image '{}' left out: its data is not a base64 image of at most 64 MiB",
                  attribute_or_empty(element, tqd::filename));
    return;
  }
  LooseImage image;
  image.date = *date;
  image.line = line_of(element);
  image.filename = std::string(attribute_or_empty(element, tqd::filename));
  // An absent scale keeps the default of LooseImage, while one that is no number becomes 1.0.
  if (const char* scale = element.Attribute(tqd::scale)) {
    image.scale = double_from_text(scale).value_or(1.0);
  }
  base64_decode(encoded, image.bytes);
  timescaling.addLooseImage(image);
}

} // namespace

void load_timescaling_loose_items(Timescaling& timescaling, const tinyxml2::XMLElement& layout_element) {
  if (const tinyxml2::XMLElement* texts = layout_element.FirstChildElement(tqd::loose_texts)) {
    for (const tinyxml2::XMLElement* child = texts->FirstChildElement(tqd::loose_text); child;
         child = child->NextSiblingElement(tqd::loose_text)) {
      load_text(timescaling, *child);
    }
  }
  if (const tinyxml2::XMLElement* images = layout_element.FirstChildElement(tqd::loose_images)) {
    for (const tinyxml2::XMLElement* child = images->FirstChildElement(tqd::loose_image); child;
         child = child->NextSiblingElement(tqd::loose_image)) {
      load_image(timescaling, *child);
    }
  }
}

} // namespace tvx
