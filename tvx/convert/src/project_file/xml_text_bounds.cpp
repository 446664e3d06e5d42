/*
 * Estimates what an XML text would cost to parse, and refuses it before a parser allocates
 * anything. xml_text_out_of_bounds makes one forward pass, counting elements and attributes, and
 * returns the first limit broken, or nullopt. The two check functions turn a broken limit into a
 * log entry with the details and an exception with a general message.
 */
#include "tvx/convert/project_file/xml_text_bounds.hpp"

#include "tvx/convert/project_file/deserialization_user_error.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

namespace tvx {

namespace {

// Where `end` ends after `from`, or the end of the text.
std::size_t xml_bounds_skip_past(std::string_view text, std::size_t from, std::string_view end) {
  const std::size_t found = text.find(end, from);
  // An unclosed comment, CDATA section or instruction runs to the end of the text, which also ends
  // the caller's loop.
  return found == std::string_view::npos ? text.size() : found + end.size();
}

} // namespace

std::optional<std::string> xml_text_out_of_bounds(std::string_view text) {
  // Plain character tests: the pass runs over every byte of large texts.
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t elements = 0;
  std::size_t attributes = 0;
  std::size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    // A '<' as the very last byte has no next character; the zero stands in for it, and it counts
    // as an element.
    const char next = at + 1 < size ? data[at + 1] : '\0';
    if (next == '?') {
      at = xml_bounds_skip_past(text, at + 2, "?>");
      continue;
    }
    if (next == '!') {
      if (text.compare(at, 4, "<!--") == 0) {
        at = xml_bounds_skip_past(text, at + 4, "-->");
      } else if (text.compare(at, 9, "<![CDATA[") == 0) {
        at = xml_bounds_skip_past(text, at + 9, "]]>");
      } else {
        // Other declarations, such as a DOCTYPE, are not skipped whole. The scan moves one byte
        // on, so any '<' inside them is still examined.
        ++at;
      }
      continue;
    }
    if (next == '/') {
      at += 2;
      continue;
    }
    ++elements;
    // The attributes of the start tag: one '=' each outside quoted values.
    std::size_t own = 0;
    // For <a b="x=y" c='1'> this counts two attributes: the '=' within the quotes is jumped over
    // with its value, as a '>' there would be.
    std::size_t i = at + 1;
    while (i < size) {
      const char c = data[i];
      // Stopping at '<' as well keeps an unclosed tag from swallowing the next element, which the
      // outer search then finds at this same place.
      if (c == '>' || c == '<') {
        break;
      }
      if (c == '"' || c == '\'') {
        const std::size_t close = text.find(c, i + 1);
        // A value with no closing quote is measured to the end of the text.
        if ((close == std::string_view::npos ? size : close) - i - 1 > max_attribute_text_bytes) {
          return fmt::format("an attribute value is longer than {} MB", max_attribute_text_bytes >> 20);
        }
        i = close == std::string_view::npos ? size : close + 1;
        continue;
      }
      own += c == '=' ? 1 : 0;
      ++i;
    }
    if (own > max_element_attributes) {
      return fmt::format("an element has more than {} attributes", max_element_attributes);
    }
    attributes += own;
    // Tested after each element on the running totals, so an oversized text is refused as soon as
    // it crosses the limit and not after the full pass.
    if (elements * parsed_element_bytes + attributes * parsed_attribute_bytes > max_parsed_node_bytes) {
      return fmt::format("its elements and attributes would take more than {} MB once parsed",
                         max_parsed_node_bytes >> 20);
    }
    at = i;
  }
  return std::nullopt;
}

std::size_t max_parsed_at_once_bytes(std::size_t compressed_bytes) {
  // The allowance grows with the compressed size, and the floor leaves room for small files.
  return parsed_at_once_floor_bytes + parsed_at_once_ratio * compressed_bytes;
}

void check_parsed_at_once_bytes(std::size_t text_bytes, std::size_t compressed_bytes) {
  // A text of exactly the allowed size still passes.
  if (text_bytes > max_parsed_at_once_bytes(compressed_bytes)) {
    TVX_LOG_ERROR("The file is refused unparsed: the text outside its activities and relationships inflates to more "
                  "than {} MB from {} bytes",
                  max_parsed_at_once_bytes(compressed_bytes) >> 20, compressed_bytes);
    throw deserialization_user_error(file_corrupt_message);
  }
}

void check_xml_text_bounds(std::string_view text) {
  if (const std::optional<std::string> problem = xml_text_out_of_bounds(text)) {
    TVX_LOG_ERROR("The file is refused unparsed: {}", *problem);
    throw deserialization_user_error(file_corrupt_message);
  }
}

} // namespace tvx
