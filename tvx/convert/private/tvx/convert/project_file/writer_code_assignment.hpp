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

// Whether both UUID texts are ones the general reading keeps as they are,
// each ended by its closing quote: no byte below '-' (quotes, '&', line
// ends, bytes beyond ASCII) and no '<'. Stricter than that reading needs;
// anything else is read its way.
[[gnu::always_inline]] inline bool are_plain_values(const char* code, const char* value) {
#if defined(__SSE2__)
  static_assert(uuid_length >= 16 && uuid_length <= 48);
  // Both texts' three blocks, the last overlapping the second. Less '-',
  // the kept bytes other than '<' are those at most 0x7F - '-', so one
  // largest byte of all six blocks judges them; '<' is looked for apart.
  __m128i largest = _mm_setzero_si128();
  __m128i opens = _mm_setzero_si128();
  for (const char* text : {code, value}) {
    for (const std::size_t at : {std::size_t{0}, std::size_t{16}, uuid_length - 16}) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
      largest = _mm_max_epu8(largest, _mm_sub_epi8(block, _mm_set1_epi8('-')));
      opens = _mm_or_si128(opens, _mm_cmpeq_epi8(block, _mm_set1_epi8('<')));
    }
  }
  constexpr char most_kept = 0x7F - '-';
  const __m128i kept = _mm_cmpeq_epi8(_mm_max_epu8(largest, _mm_set1_epi8(most_kept)), _mm_set1_epi8(most_kept));
  return _mm_movemask_epi8(_mm_andnot_si128(opens, kept)) == 0xFFFF;
#else
  const auto plain = [](const char* text) {
    return std::none_of(text, text + uuid_length,
                        [](char c) { return static_cast<signed char>(c) < '-' || c == '<'; });
  };
  return plain(code) && plain(value);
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
  if (!form::are_plain_values(code, value)) {
    return std::nullopt;
  }
  // Views by place: the text is known to hold the whole element.
  return WriterCodeAssignment{std::string_view(code, form::uuid_length), std::string_view(value, form::uuid_length),
                              form::length};
}

} // namespace tvx
