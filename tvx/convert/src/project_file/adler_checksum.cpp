#include "tvx/convert/project_file/adler_checksum.hpp"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tvx {
namespace {

constexpr std::uint64_t adler_modulus = 65521;
// Bytes summed before the sums are reduced, as the library does: the
// largest block whose sums cannot overflow 32 bits, a whole number of
// sixteen-byte steps.
constexpr std::size_t adler_block = 5552;

} // namespace

std::uint32_t adler_checksum(std::uint32_t adler, const unsigned char* data, std::size_t size) {
  std::uint64_t a = adler & 0xFFFF;
  std::uint64_t b = adler >> 16;
  while (size > 0) {
    std::size_t block = std::min(size, adler_block);
    size -= block;
#if defined(__SSE2__)
    // Over n bytes x_j: a grows by their sum, b by n * a + the sum of
    // (n - j) x_j. For sixteen-byte steps that is 16 times the sum of the
    // earlier steps' sums, plus each step's bytes weighted 16 down to 1.
    if (const std::size_t steps = block / 16; steps > 0) {
      const __m128i zero = _mm_setzero_si128();
      const __m128i first_weights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
      const __m128i last_weights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
      __m128i sums = zero;     // the bytes' sum, in two 64-bit halves
      __m128i earlier = zero;  // the running sums of the steps before
      __m128i weighted = zero; // four 32-bit parts
      for (std::size_t step = 0; step < steps; ++step, data += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
        earlier = _mm_add_epi32(earlier, sums);
        sums = _mm_add_epi64(sums, _mm_sad_epu8(bytes, zero));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), first_weights));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), last_weights));
      }
      alignas(16) std::uint32_t parts[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(parts), sums);
      const std::uint64_t sum = std::uint64_t{parts[0]} + parts[2];
      _mm_store_si128(reinterpret_cast<__m128i*>(parts), earlier);
      const std::uint64_t before = std::uint64_t{parts[0]} + parts[2];
      _mm_store_si128(reinterpret_cast<__m128i*>(parts), weighted);
      const std::uint64_t weights = std::uint64_t{parts[0]} + parts[1] + parts[2] + parts[3];
      b += steps * 16 * a + 16 * before + weights;
      a += sum;
      block -= steps * 16;
    }
#endif
    for (; block > 0; --block, ++data) {
      a += *data;
      b += a;
    }
    a %= adler_modulus;
    b %= adler_modulus;
  }
  return static_cast<std::uint32_t>((b << 16) | a);
}

} // namespace tvx
