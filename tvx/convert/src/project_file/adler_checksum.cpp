#include "tvx/convert/project_file/adler_checksum.hpp"

#include <isa-l/igzip_lib.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

#include <algorithm>
#define TVX_ADLER_AVX2 1
#endif

namespace tvx {
namespace {

#if defined(TVX_ADLER_AVX2)
constexpr std::uint64_t adler_modulus = 65521;
// Sixty-four bytes a step, as two 32-byte halves.
constexpr std::size_t step_bytes = 64;
// Steps summed before the sums are reduced: the most whole steps within
// zlib's 5552 bytes, whose sums cannot overflow 32 bits.
constexpr std::size_t block_steps = 5552 / step_bytes;

[[gnu::target("avx2")]] std::uint64_t sum_of_parts(__m256i parts) {
  alignas(32) std::uint32_t values[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(values), parts);
  std::uint64_t sum = 0;
  for (const std::uint32_t value : values) {
    sum += value;
  }
  return sum;
}

// Over n bytes x_j, a grows by their sum and b by n * a + the sum of
// (n - j) x_j. For steps of 64 bytes that is 64 times the sum of the
// earlier steps' sums, plus each step's bytes weighted 64 down to 1: 32
// times the first half's sum, and both halves weighted 32 down to 1. The
// byte-by-weight products are summed in pairs by one instruction (at most
// 63 * 255, so the two halves' pairs add within 16 bits) and the pairs in
// fours by another: under a third of an instruction a byte, where the
// library's sum takes two thirds.
struct StepSums {
  // In 64-bit quarters: the bytes, the first halves, and the running sum
  // after each step.
  __m256i sums;
  __m256i firsts;
  __m256i through;
  // The weighted bytes, in eight parts.
  __m256i weighted;
};

// The steps from `data` to `end`. Not inlined: inlined into the reductions'
// loop, the compiler copies each sum from register to register every step.
[[gnu::target("avx2"), gnu::noinline]] StepSums sum_steps(const unsigned char* data, const unsigned char* end) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i pairs = _mm256_set1_epi16(1);
  const __m256i weights = _mm256_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14,
                                           13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
  __m256i sums = zero;
  __m256i firsts = zero;
  __m256i through = zero;
  __m256i weighted = zero;
  for (; data != end; data += step_bytes) {
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
    const __m256i last = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 32));
    const __m256i first_sum = _mm256_sad_epu8(first, zero);
    sums = _mm256_add_epi32(_mm256_add_epi32(sums, first_sum), _mm256_sad_epu8(last, zero));
    firsts = _mm256_add_epi32(firsts, first_sum);
    through = _mm256_add_epi32(through, sums);
    const __m256i halves = _mm256_add_epi16(_mm256_maddubs_epi16(first, weights), _mm256_maddubs_epi16(last, weights));
    weighted = _mm256_add_epi32(weighted, _mm256_madd_epi16(halves, pairs));
  }
  return StepSums{sums, firsts, through, weighted};
}

[[gnu::target("avx2")]] std::uint32_t adler_checksum_avx2(std::uint32_t adler, const unsigned char* data,
                                                           std::size_t size) {
  std::uint64_t a = adler & 0xFFFF;
  std::uint64_t b = adler >> 16;
  while (size >= step_bytes) {
    const std::size_t steps = std::min(size / step_bytes, block_steps);
    const StepSums step = sum_steps(data, data + steps * step_bytes);
    data += steps * step_bytes;
    size -= steps * step_bytes;
    const std::uint64_t sum = sum_of_parts(step.sums);
    // The running sums before each step: those after it, but the last.
    const std::uint64_t earlier = sum_of_parts(step.through) - sum;
    b += steps * step_bytes * a + step_bytes * earlier + 32 * sum_of_parts(step.firsts) + sum_of_parts(step.weighted);
    a += sum;
    a %= adler_modulus;
    b %= adler_modulus;
  }
  for (; size > 0; --size, ++data) {
    a += *data;
    b += a;
  }
  a %= adler_modulus;
  b %= adler_modulus;
  return static_cast<std::uint32_t>((b << 16) | a);
}

bool has_avx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

} // namespace

// Elsewhere the inflate library's sum, which picks the widest vector steps
// the processor has at run time.
std::uint32_t adler_checksum(std::uint32_t adler, const unsigned char* data, std::size_t size) {
#if defined(TVX_ADLER_AVX2)
  if (has_avx2()) {
    return adler_checksum_avx2(adler, data, size);
  }
#endif
  return isal_adler32(adler, data, size);
}

} // namespace tvx
