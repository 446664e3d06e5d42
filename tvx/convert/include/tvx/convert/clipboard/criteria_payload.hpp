#pragma once

// The bytes in which one criteria node with its subtree travels by drag and
// drop or the clipboard: the XML declaration, the node as the project file
// writes criteria (compact, one line) with the attribute "source_ptr" (the
// sender's decimal identity of the node) on its element, and one zero byte.
// The identity is an opaque number chosen by the sender, never an address.

#include "tvx/core/filter/criteria.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tvx {

// Larger payloads are refused unread.
inline constexpr std::size_t criteria_payload_size_limit = std::size_t{1} << 20;
// Criteria nested deeper than this are refused before they are read.
inline constexpr std::size_t criteria_payload_depth_limit = 64;

// The payload of the node; its size counts the final zero byte.
std::string make_criteria_payload(const Criteria& criteria, std::uint64_t identity);

struct CriteriaPayload {
  // 0 when the attribute is missing or not a number.
  std::uint64_t identity = 0;
  // Null when the bytes hold no readable criteria element.
  std::unique_ptr<Criteria> criteria;
};

// Reads exactly the given bytes (a final zero byte and anything after the
// first one are ignored); refuses payloads above the size limit and criteria
// nested deeper than the depth limit (logged as warnings). Never throws.
CriteriaPayload read_criteria_payload(std::string_view bytes);

} // namespace tvx
