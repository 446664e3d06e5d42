#pragma once

// The code assignment element exactly as the writer gives it:
//   <code_assignment code_uuid="…" value_uuid="…"/>
// with two UUID texts of the canonical length whose bytes need no replacing.
// A large file holds a million of them, most of its elements: the cut and
// the batch scan match this one shape whole and read anything else, however
// close, the general way, which reads this shape the same.

#include "tvx/convert/project_file/tqd_names.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tvx {

struct WriterCodeAssignment {
  std::string_view code;  // the code_uuid text
  std::string_view value; // the value_uuid text
  std::size_t length = 0; // of the element's text
};

namespace writer_code_assignment_form {

inline constexpr std::string_view head = "<code_assignment code_uuid=\"";
inline constexpr std::string_view middle = "\" value_uuid=\"";
inline constexpr std::string_view tail = "\"/>";
static_assert(head.substr(1, sizeof tqd::code_assignment - 1) == tqd::code_assignment);
static_assert(head.substr(sizeof tqd::code_assignment + 1, sizeof tqd::code_uuid - 1) == tqd::code_uuid);
static_assert(middle.substr(2, sizeof tqd::value_uuid - 1) == tqd::value_uuid);

// "8-4-4-4-12" digits.
inline constexpr std::size_t uuid_length = 36;
inline constexpr std::size_t middle_at = head.size() + uuid_length;
inline constexpr std::size_t tail_at = middle_at + middle.size() + uuid_length;
inline constexpr std::size_t length = tail_at + tail.size();

// A UUID text the general reading keeps as it is, ended by its closing
// quote: no byte below '-' (quotes, '&', line ends, bytes beyond ASCII) and
// no '<'. Stricter than that reading needs; anything else is read its way.
[[gnu::always_inline]] inline bool is_plain_value(const char* value) {
#if defined(__SSE2__)
  static_assert(uuid_length >= 16 && uuid_length <= 48);
  const auto refused_at = [value](std::size_t at) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(value + at));
    return _mm_or_si128(_mm_cmplt_epi8(block, _mm_set1_epi8('-')), _mm_cmpeq_epi8(block, _mm_set1_epi8('<')));
  };
  // Three blocks, the last overlapping the second.
  const __m128i refused = _mm_or_si128(_mm_or_si128(refused_at(0), refused_at(16)), refused_at(uuid_length - 16));
  return _mm_movemask_epi8(refused) == 0;
#else
  return std::none_of(value, value + uuid_length, [](char c) { return static_cast<signed char>(c) < '-' || c == '<'; });
#endif
}

} // namespace writer_code_assignment_form

// The element at the start of `text` (its '<'), or none.
// Inline: the cut and the scan ask it for each of a million elements, and
// the answer stays in registers.
[[gnu::always_inline]] inline std::optional<WriterCodeAssignment> writer_code_assignment(std::string_view text) {
  namespace form = writer_code_assignment_form;
  const char* const at = text.data();
  // Compared inline, their lengths known.
  if (text.size() < form::length || std::memcmp(at, form::head.data(), form::head.size()) != 0 ||
      std::memcmp(at + form::middle_at, form::middle.data(), form::middle.size()) != 0 ||
      std::memcmp(at + form::tail_at, form::tail.data(), form::tail.size()) != 0) {
    return std::nullopt;
  }
  const char* const code = at + form::head.size();
  const char* const value = at + form::middle_at + form::middle.size();
  if (!form::is_plain_value(code) || !form::is_plain_value(value)) {
    return std::nullopt;
  }
  // Views by place: the text is known to hold the whole element.
  return WriterCodeAssignment{std::string_view(code, form::uuid_length), std::string_view(value, form::uuid_length),
                              form::length};
}

} // namespace tvx
