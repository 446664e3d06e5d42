#include "tvx/convert/text/code_page.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tvx {
namespace {

// Code points of the bytes 0x80 to 0x9F in Windows-1252.
constexpr std::array<char16_t, 32> cp1252_high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

template <typename Out>
void append_utf8(Out& out, char32_t code_point) {
  if (code_point < 0x80) {
    out.push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
}

// Where the run of ASCII bytes from `from` on ends.
std::size_t ascii_run_end(std::string_view text, std::size_t from) {
  std::size_t run = from;
#if defined(__SSE2__)
  // Sixty-four bytes a step while none has its high bit set, their four
  // blocks joined into one before the mask is asked.
  while (run + 64 <= text.size()) {
    const auto* const at = reinterpret_cast<const __m128i*>(text.data() + run);
    const __m128i joined = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(at), _mm_loadu_si128(at + 1)),
                                        _mm_or_si128(_mm_loadu_si128(at + 2), _mm_loadu_si128(at + 3)));
    if (_mm_movemask_epi8(joined) != 0) {
      break;
    }
    run += 64;
  }
  // Then sixteen at a time, each block's high bits gathered into one mask:
  // files of millions of bytes hold only a few such bytes.
  while (run + 16 <= text.size()) {
    const int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + run)));
    if (high != 0) {
      return run + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(high)));
    }
    run += 16;
  }
#endif
  // Eight bytes at a time while none has its high bit set.
  while (run + 8 <= text.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + run, sizeof word);
    if ((word & 0x8080808080808080ULL) != 0) {
      break;
    }
    run += 8;
  }
  while (run < text.size() && static_cast<std::uint8_t>(text[run]) < 0x80) {
    ++run;
  }
  return run;
}

// Writes to memory the caller made room in.
struct RawOut {
  char* at;

  void append(const char* data, std::size_t count) {
    std::memcpy(at, data, count);
    at += count;
  }
  void push_back(char c) { *at++ = c; }
};

template <typename Map, typename Out>
void decode_into(std::string_view text, Map map, Out& out) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Copy each run of ASCII bytes at once: most XER text is ASCII.
    const std::size_t run = ascii_run_end(text, i);
    out.append(text.data() + i, run - i);
    if (run == text.size()) {
      break;
    }
    append_utf8(out, map(static_cast<std::uint8_t>(text[run])));
    i = run + 1;
  }
}

template <typename Map>
std::string decode(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size() * 2);
  decode_into(text, map, out);
  return out;
}

char32_t cp1252_code_point(std::uint8_t byte) {
  return byte < 0xA0 ? static_cast<char32_t>(cp1252_high[byte - 0x80]) : static_cast<char32_t>(byte);
}

// The Windows-1252 byte of a code point; none for a character outside the
// code page.
std::optional<std::uint8_t> cp1252_byte(char32_t code_point) {
  if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) {
    return static_cast<std::uint8_t>(code_point);
  }
  for (std::size_t i = 0; i < cp1252_high.size(); ++i) {
    if (cp1252_high[i] == code_point) {
      return static_cast<std::uint8_t>(0x80 + i);
    }
  }
  return std::nullopt;
}

} // namespace

std::string latin1_to_utf8(std::string_view text) {
  return decode(text, [](std::uint8_t byte) { return static_cast<char32_t>(byte); });
}

std::string cp1252_to_utf8(std::string_view text) {
  // Twice the length is reserved, as for ISO 8859-1; the few characters of
  // three bytes grow the text when needed.
  return decode(text, cp1252_code_point);
}

void append_cp1252_as_utf8(std::string_view text, std::string& out) { decode_into(text, cp1252_code_point, out); }

std::size_t ascii_prefix_length(std::string_view text) { return ascii_run_end(text, 0); }

char* write_cp1252_as_utf8(std::string_view text, char* out) {
  RawOut raw{out};
  decode_into(text, cp1252_code_point, raw);
  return raw.at;
}

std::string utf8_to_cp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  constexpr char unusable = '?';
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    if (lead < 0x80) {
      out.push_back(lead == 0 ? unusable : static_cast<char>(lead));
      ++i;
      continue;
    }
    // The lead byte's bits give the number of following bytes and its own
    // share of the value.
    std::size_t following = 0;
    char32_t value = 0;
    char32_t smallest = 0; // below it the sequence is overlong
    if ((lead & 0x20) == 0) {
      following = 1;
      value = lead & 0x1F;
      smallest = 0x80;
    } else if ((lead & 0x10) == 0) {
      following = 2;
      value = lead & 0x0F;
      smallest = 0x800;
    } else if ((lead & 0x08) == 0) {
      following = 3;
      value = lead & 0x07;
      smallest = 0x10000;
    } else if ((lead & 0x04) != 0) {
      following = 5;
      value = lead & 0x01;
      smallest = 0x4000000;
    } else {
      following = 4;
      value = lead & 0x03;
      smallest = 0x200000;
    }
    if (following > text.size() - i - 1) {
      // Cut short by the end of the text.
      out.push_back(unusable);
      break;
    }
    for (std::size_t k = 1; k <= following; ++k) {
      value = (value << 6) | ((static_cast<std::uint8_t>(text[i + k]) - 0x80u) & 0x3Fu);
    }
    i += following + 1;
    // An overlong form never stands for a character of its own (it could
    // hide a control character).
    const std::optional<std::uint8_t> byte = value < smallest ? std::nullopt : cp1252_byte(value);
    out.push_back(byte ? static_cast<char>(*byte) : unusable);
  }
  return out;
}

} // namespace tvx
