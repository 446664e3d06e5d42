#pragma once

// Bounds a project-file text keeps before the XML parser is given it. The
// parser allocates a node of about 120 bytes for each element and 80 for
// each attribute, so a small compressed file of tiny elements inflates into
// gigabytes of nodes; and it checks each attribute's name against all the
// earlier ones of its element, so one element of many attributes takes
// quadratic time. A compressed file's text grows up to a thousandfold as it
// is inflated, and what is parsed at once (all but the large collections)
// is held twice, as text and as nodes. Texts outside the bounds are refused
// unparsed.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {

// What one parse of a text may cost in nodes (about 2 million elements): far
// above what the skeleton of a real file and a batch of its activities take,
// since their large collections are parsed a batch at a time.
inline constexpr std::size_t max_parsed_node_bytes = std::size_t{256} << 20;
inline constexpr std::size_t parsed_element_bytes = 120;
inline constexpr std::size_t parsed_attribute_bytes = 80;
// No element the format knows has more than a few dozen attributes (a saved
// Gantt layout, the largest, has 30); at this bound the parser's duplicate
// checks cost no more than its allocations.
inline constexpr std::size_t max_element_attributes = 64;
// No attribute value the program writes comes near this (a long note is a
// few kilobytes).
inline constexpr std::size_t max_attribute_text_bytes = std::size_t{16} << 20;

// What of a compressed file's text is parsed at once may inflate to this
// floor plus this many times the compressed size: a saved project
// compresses about twentyfold, and the part outside its activities and
// relationships is a small share of it.
inline constexpr std::size_t parsed_at_once_floor_bytes = std::size_t{64} << 20;
inline constexpr std::size_t parsed_at_once_ratio = 64;
std::size_t max_parsed_at_once_bytes(std::size_t compressed_bytes);
// Throws the corrupt-file error, with a log line, when the text parsed at
// once from a compressed file of that size has grown past the bound.
void check_parsed_at_once_bytes(std::size_t text_bytes, std::size_t compressed_bytes);

// Why the text breaks a bound, or empty. One linear pass that counts start
// tags and their attributes, as the parser will meet them, without judging
// whether the text is valid XML.
std::optional<std::string> xml_text_out_of_bounds(std::string_view text);

// Throws the corrupt-file error, with a log line, when the text breaks a bound.
void check_xml_text_bounds(std::string_view text);

} // namespace tvx
