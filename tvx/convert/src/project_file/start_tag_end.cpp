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

// The bytes of a 64-byte block that are '>', '"' and '\'', a bit each.
struct TagStops {
  std::uint64_t closes = 0;
  std::uint64_t quotes = 0;
  std::uint64_t apostrophes = 0;
};

[[gnu::always_inline]] inline TagStops tag_stops(const char* block) {
  TagStops stops;
  const auto bits = [](__m128i hits, int k) {
    return std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(hits))} << (16 * k);
  };
  for (int k = 0; k < 4; ++k) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * k));
    stops.closes |= bits(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('>')), k);
    stops.quotes |= bits(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), k);
    stops.apostrophes |= bits(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\'')), k);
  }
  return stops;
}

#if TVX_TAG_BLOCKS_AVX2
// The same from two blocks of 32 bytes.
[[gnu::target("avx2")]] inline std::uint64_t wide_bits_of(__m256i low, __m256i high, char c) {
  const __m256i wanted = _mm256_set1_epi8(c);
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, wanted)))} |
         (std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, wanted)))} << 32);
}

[[gnu::target("avx2")]] inline TagStops wide_tag_stops(const char* block) {
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
  return TagStops{wide_bits_of(low, high, '>'), wide_bits_of(low, high, '"'), wide_bits_of(low, high, '\'')};
}
#endif

// The bits above bit `place`.
[[gnu::always_inline]] inline std::uint64_t bits_above(unsigned place) { return ~((std::uint64_t{2} << place) - 1); }

// Bit i set where an odd number of the bits 0 to i are: within a block of
// one kind of quote, the bytes inside values (and their opening quotes).
[[gnu::always_inline]] inline std::uint64_t odd_prefix(std::uint64_t bits) {
  for (unsigned shift = 1; shift < 64; shift *= 2) {
    bits ^= bits << shift;
  }
  return bits;
}

#if TVX_TAG_BLOCKS_AVX2
// The same in one carry-less multiplication by all ones, where the
// processor has it: a dozen shifts and exclusive ors fewer a block.
[[gnu::target("avx2,pclmul")]] inline std::uint64_t multiplied_odd_prefix(std::uint64_t bits) {
  const __m128i product = _mm_clmulepi64_si128(_mm_cvtsi64_si128(static_cast<long long>(bits)), _mm_set1_epi8(-1), 0);
  return static_cast<std::uint64_t>(_mm_cvtsi128_si64(product));
}
#endif

template <TagStops (*Stops)(const char*), std::uint64_t (*OddPrefix)(std::uint64_t)>
[[gnu::always_inline]] inline std::size_t walk_tag_blocks(std::string_view text, std::size_t from) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t at = from;
  // Each block starts at `at`, outside any value.
  while (at + 64 <= size) {
    const TagStops stops = Stops(data + at);
    if (stops.apostrophes == 0) {
      // Values of '"' alone, as the writer quotes them: a '>' after an odd
      // number of quotes is inside one. Judged for the whole block at once.
      const std::uint64_t inside = OddPrefix(stops.quotes);
      if (const std::uint64_t closes = stops.closes & ~inside; closes != 0) {
        return at + static_cast<unsigned>(__builtin_ctzll(closes));
      }
      if ((inside >> 63) == 0) {
        at += 64;
        continue;
      }
      // A value runs past the block: the walk goes on after its end.
      const std::size_t end = find_first_byte_of<'"'>(text, at + 64);
      if (end == std::string_view::npos) {
        return end;
      }
      at = end + 1;
      continue;
    }
    std::uint64_t pending = stops.closes | stops.quotes | stops.apostrophes;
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
  return walk_tag_blocks<tag_stops, odd_prefix>(text, from);
}

#if TVX_TAG_BLOCKS_AVX2
[[gnu::target("avx2,pclmul")]] std::size_t wide_start_tag_end(std::string_view text, std::size_t from) {
  return walk_tag_blocks<wide_tag_stops, multiplied_odd_prefix>(text, from);
}
#endif

} // namespace

std::size_t start_tag_end(std::string_view text, std::size_t from, TagBlocks blocks) {
#if TVX_TAG_BLOCKS_AVX2
  static const bool wide = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("pclmul");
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
