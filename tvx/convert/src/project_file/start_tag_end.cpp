#include "tvx/convert/project_file/start_tag_end.hpp"

#include "tvx/convert/project_file/byte_search.hpp"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Blocks of 32 bytes too, where the processor has them, chosen when run.
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TVX_TAG_BLOCKS_AVX2 1
#else
#define TVX_TAG_BLOCKS_AVX2 0
#endif

namespace tvx {

std::size_t start_tag_end_by_searches(std::string_view text, std::size_t from) {
  constexpr std::size_t npos = std::string_view::npos;
  std::size_t at = from;
  while (true) {
    at = find_first_byte_of<'>', '"', '\''>(text, at);
    if (at == npos || text[at] == '>') {
      return at;
    }
    at = text[at] == '"' ? find_first_byte_of<'"'>(text, at + 1) : find_first_byte_of<'\''>(text, at + 1);
    if (at == npos) {
      return at;
    }
    ++at;
  }
}

#if defined(__SSE2__)

namespace {

// Bits of the bytes of a 64-byte block that are '>' or quotes, told apart
// by their bytes when met: fewer steps per block than a mask of each.
[[gnu::always_inline]] inline std::uint64_t tag_stops(const char* block) {
  std::uint64_t stops = 0;
  for (int k = 0; k < 4; ++k) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * k));
    const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('>')),
                                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'))),
                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\'')));
    stops |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(hits))} << (16 * k);
  }
  return stops;
}

#if TVX_TAG_BLOCKS_AVX2
// The same from two blocks of 32 bytes.
[[gnu::target("avx2")]] inline std::uint64_t wide_tag_stops(const char* block) {
  const __m256i closes = _mm256_set1_epi8('>');
  const __m256i quotes = _mm256_set1_epi8('"');
  const __m256i apostrophes = _mm256_set1_epi8('\'');
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
  const __m256i low_hits = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(low, closes), _mm256_cmpeq_epi8(low, quotes)),
                                           _mm256_cmpeq_epi8(low, apostrophes));
  const __m256i high_hits = _mm256_or_si256(
      _mm256_or_si256(_mm256_cmpeq_epi8(high, closes), _mm256_cmpeq_epi8(high, quotes)),
      _mm256_cmpeq_epi8(high, apostrophes));
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(low_hits))} |
         (std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high_hits))} << 32);
}
#endif

// The bits above bit `place`.
[[gnu::always_inline]] inline std::uint64_t bits_above(unsigned place) { return ~((std::uint64_t{2} << place) - 1); }

template <std::uint64_t (*Stops)(const char*)>
[[gnu::always_inline]] inline std::size_t walk_tag_blocks(std::string_view text, std::size_t from) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t at = from;
  // Each block starts at `at`, outside any value.
  while (at + 64 <= size) {
    std::uint64_t pending = Stops(data + at);
    std::size_t next = at + 64;
    while (pending != 0) {
      const auto place = static_cast<unsigned>(__builtin_ctzll(pending));
      const char stop = data[at + place];
      if (stop == '>') {
        return at + place;
      }
      // A value opens: it ends at the next quote of its kind.
      std::uint64_t ends = pending & bits_above(place);
      while (ends != 0 && data[at + static_cast<unsigned>(__builtin_ctzll(ends))] != stop) {
        ends &= ends - 1;
      }
      if (ends == 0) {
        // It runs past the block: the walk goes on after its end.
        const std::size_t end = stop == '"' ? find_first_byte_of<'"'>(text, at + 64)
                                            : find_first_byte_of<'\''>(text, at + 64);
        if (end == std::string_view::npos) {
          return end;
        }
        next = end + 1;
        break;
      }
      pending &= bits_above(static_cast<unsigned>(__builtin_ctzll(ends)));
    }
    at = next;
  }
  return start_tag_end_by_searches(text, at);
}

std::size_t narrow_start_tag_end(std::string_view text, std::size_t from) {
  return walk_tag_blocks<tag_stops>(text, from);
}

#if TVX_TAG_BLOCKS_AVX2
[[gnu::target("avx2")]] std::size_t wide_start_tag_end(std::string_view text, std::size_t from) {
  return walk_tag_blocks<wide_tag_stops>(text, from);
}
#endif

} // namespace

std::size_t start_tag_end(std::string_view text, std::size_t from, TagBlocks blocks) {
#if TVX_TAG_BLOCKS_AVX2
  static const bool wide = __builtin_cpu_supports("avx2");
  if (wide && blocks == TagBlocks::Widest) {
    return wide_start_tag_end(text, from);
  }
#endif
  return narrow_start_tag_end(text, from);
}

#else

std::size_t start_tag_end(std::string_view text, std::size_t from, TagBlocks) {
  return start_tag_end_by_searches(text, from);
}

#endif

} // namespace tvx

#undef TVX_TAG_BLOCKS_AVX2
