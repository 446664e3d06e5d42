#pragma once

// The first of a few bytes in a text, sixteen bytes at a time where the
// processor allows: the project-file scans look through hundreds of
// megabytes of attribute values for the few bytes that end or change them.

#include "tvx/core/utilities/same_bytes.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tvx {

// Where the first byte at or after `from` that is `byte` or one of `Bytes`
// lies, or npos.
// Always inlined: the few bytes become constants of the search, which runs
// for every value of millions of elements; `byte` may be known only when
// it runs, such as the quote that closes a value.
template <char... Bytes>
[[gnu::always_inline]] inline std::size_t find_byte_or_first_of(std::string_view text, std::size_t from, char byte) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t at = from;
#if defined(__SSE2__)
  const __m128i sought = _mm_set1_epi8(byte);
  while (at + 16 <= size) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    __m128i hits = _mm_cmpeq_epi8(block, sought);
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, _mm_set1_epi8(Bytes)))), ...);
    if (const int mask = _mm_movemask_epi8(hits); mask != 0) {
      return at + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
    at += 16;
  }
#endif
  for (; at < size; ++at) {
    const char c = data[at];
    if (c == byte || ((c == Bytes) || ...)) {
      return at;
    }
  }
  return std::string_view::npos;
}

// Where the first byte at or after `from` that is one of `Bytes` lies, or
// npos.
template <char First, char... Bytes>
[[gnu::always_inline]] inline std::size_t find_first_byte_of(std::string_view text, std::size_t from) {
  return find_byte_or_first_of<Bytes...>(text, from, First);
}

} // namespace tvx

namespace tvx {

// Where the first byte that ends a run of plain attribute value text lies at
// or after `from` (npos for none): the value's `quote` ('"' or '\''), which
// closes it, or what the parser replaces (a reference, a line end) or
// refuses ('<'). The other quote is plain text.
[[gnu::always_inline]] inline std::size_t find_value_stop(std::string_view text, std::size_t from, char quote) {
  return find_byte_or_first_of<'&', '<', '\r'>(text, from, quote);
}

// The same for a value in double quotes, the writer's form, with one
// comparison fewer a block: '"' and '&' differ in one bit alone, so the
// bytes with that bit set that equal '&' are exactly the two.
[[gnu::always_inline]] inline std::size_t find_double_quoted_value_stop(std::string_view text, std::size_t from) {
  constexpr char quote_bit = '"' ^ '&';
  static_assert((quote_bit & (quote_bit - 1)) == 0 && ('"' | quote_bit) == '&');
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t at = from;
#if defined(__SSE2__)
  while (at + 16 <= size) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    const __m128i quote_or_reference =
        _mm_cmpeq_epi8(_mm_or_si128(block, _mm_set1_epi8(quote_bit)), _mm_set1_epi8('&'));
    const __m128i markup_or_return =
        _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('<')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\r')));
    if (const int mask = _mm_movemask_epi8(_mm_or_si128(quote_or_reference, markup_or_return)); mask != 0) {
      return at + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
    at += 16;
  }
#endif
  for (; at < size; ++at) {
    const char c = data[at];
    if (c == '"' || c == '&' || c == '<' || c == '\r') {
      return at;
    }
  }
  return std::string_view::npos;
}

} // namespace tvx
