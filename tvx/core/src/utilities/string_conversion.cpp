#include "tvx/core/utilities/string_conversion.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tvx {

static_assert(sizeof(wchar_t) == 4, "wide text is expected to hold UTF-32 code units");

namespace {

constexpr char32_t replacement_character = 0xFFFD;

bool is_high_surrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void append_utf8(std::string& out, char32_t code_point) {
  if (code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) {
    code_point = replacement_character;
  }
  if (code_point < 0x80) {
    out.push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else if (code_point < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
}

// The length of the UTF-8 sequence a lead byte opens and the range its second
// byte must lie in (which excludes overlong forms, surrogates and values
// above U+10FFFF); 0 for a byte that cannot open a sequence.
struct LeadByte {
  int length;
  unsigned char second_low;
  unsigned char second_high;
};

LeadByte classify_lead(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

} // namespace

std::string to_narrow(const wchar_t* text, std::size_t length) {
  std::string out;
  if (text == nullptr || length == 0) {
    return out;
  }
  out.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    const auto unit = static_cast<std::uint32_t>(text[i]);
    if (is_high_surrogate(unit) && i + 1 < length && is_low_surrogate(static_cast<std::uint32_t>(text[i + 1]))) {
      const auto low = static_cast<std::uint32_t>(text[i + 1]);
      append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
      ++i;
    } else {
      append_utf8(out, static_cast<char32_t>(unit)); // lone surrogates and non-characters become U+FFFD
    }
  }
  return out;
}

std::string to_narrow(std::wstring_view text) { return to_narrow(text.data(), text.size()); }

std::string to_utf8(const wchar_t* text) {
  if (text == nullptr) {
    return {};
  }
  return to_narrow(text, std::wcslen(text));
}

std::wstring to_wide(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out.push_back(static_cast<wchar_t>(lead));
      ++i;
      continue;
    }
    const LeadByte shape = classify_lead(lead);
    if (shape.length == 0) {
      out.push_back(static_cast<wchar_t>(replacement_character));
      ++i;
      continue;
    }
    // Each maximal ill-formed part of a sequence becomes one U+FFFD.
    char32_t code_point = lead & (0x7F >> shape.length);
    std::size_t j = i + 1;
    unsigned char low = shape.second_low;
    unsigned char high = shape.second_high;
    bool complete = true;
    for (int k = 1; k < shape.length; ++k, ++j) {
      if (j >= text.size()) {
        complete = false;
        break;
      }
      const auto byte = static_cast<unsigned char>(text[j]);
      if (byte < low || byte > high) {
        complete = false;
        break;
      }
      code_point = (code_point << 6) | (byte & 0x3F);
      low = 0x80;
      high = 0xBF;
    }
    out.push_back(static_cast<wchar_t>(complete ? code_point : replacement_character));
    i = j;
  }
  return out;
}

namespace {

// The length of the well-formed UTF-8 sequence that starts at `at`; 0 when
// none starts there.
std::size_t utf8_sequence_length(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    return 1;
  }
  const LeadByte shape = classify_lead(lead);
  if (shape.length == 0 || text.size() - at < static_cast<std::size_t>(shape.length)) {
    return 0;
  }
  unsigned char low = shape.second_low;
  unsigned char high = shape.second_high;
  for (int k = 1; k < shape.length; ++k) {
    const auto byte = static_cast<unsigned char>(text[at + static_cast<std::size_t>(k)]);
    if (byte < low || byte > high) {
      return 0;
    }
    low = 0x80;
    high = 0xBF;
  }
  return static_cast<std::size_t>(shape.length);
}

void append_hex_escape(std::string& out, unsigned char byte) {
  static constexpr char hex_digits[] = "0123456789ABCDEF";
  out += "\\x";
  out += hex_digits[byte >> 4];
  out += hex_digits[byte & 0x0F];
}

// The text with each byte that starts no well-formed UTF-8 sequence and each
// control character (but line feed and tab when they are kept) as "\xNN".
std::string escaped_bytes(std::string_view text, bool keepLineBreaks) {
  std::string escaped;
  escaped.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t length = utf8_sequence_length(text, i);
    const bool kept = keepLineBreaks && (byte == '\n' || byte == '\t');
    if (length == 0 || ((byte < 0x20 || byte == 0x7F) && !kept)) {
      append_hex_escape(escaped, byte);
      ++i;
    } else {
      escaped.append(text, i, length);
      i += length;
    }
  }
  return escaped;
}

} // namespace

bool is_valid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = utf8_sequence_length(text, i);
    if (length == 0) {
      return false;
    }
    i += length;
  }
  return true;
}

std::string printable_text(std::string_view text) { return escaped_bytes(text, true); }

std::string acp_to_utf8(std::string_view text) { return std::string(text); }

std::wstring acp_to_wide(std::string_view text) { return to_wide(text); }

namespace {

// The 32 digits of the canonical form ("8-4-4-4-12", the hyphens checked),
// read straight into `id`; false when one is no hexadecimal digit. Sixteen
// digits at a time where the processor allows: project files hold millions.
bool canonical_uuid(const char* text, boost::uuids::uuid& id) {
#if defined(__SSE2__)
  // The digits without the hyphens, in two blocks of sixteen.
  std::array<char, 32> digits;
  std::memcpy(digits.data(), text, 8);
  std::memcpy(digits.data() + 8, text + 9, 4);
  std::memcpy(digits.data() + 12, text + 14, 4);
  std::memcpy(digits.data() + 16, text + 19, 4);
  std::memcpy(digits.data() + 20, text + 24, 12);
  const auto in_range = [](__m128i bytes, char first, int count) {
    const __m128i offset = _mm_xor_si128(_mm_sub_epi8(bytes, _mm_set1_epi8(first)), _mm_set1_epi8(-128));
    return _mm_cmplt_epi8(offset, _mm_set1_epi8(static_cast<char>(count - 128)));
  };
  __m128i valid = _mm_set1_epi8(-1);
  // Each pair of digits (high, low) as one 16-bit lane becomes one byte.
  const auto bytes_of = [&](const char* block) {
    const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    const __m128i decimal = in_range(chars, '0', 10);
    const __m128i lower = _mm_or_si128(chars, _mm_set1_epi8(0x20));
    const __m128i letter = in_range(lower, 'a', 6);
    valid = _mm_and_si128(valid, _mm_or_si128(decimal, letter));
    const __m128i values = _mm_or_si128(_mm_and_si128(decimal, _mm_sub_epi8(chars, _mm_set1_epi8('0'))),
                                        _mm_and_si128(letter, _mm_sub_epi8(lower, _mm_set1_epi8('a' - 10))));
    return _mm_or_si128(_mm_slli_epi16(_mm_and_si128(values, _mm_set1_epi16(0x00FF)), 4), _mm_srli_epi16(values, 8));
  };
  const __m128i first = bytes_of(digits.data());
  const __m128i second = bytes_of(digits.data() + 16);
  if (_mm_movemask_epi8(valid) != 0xFFFF) {
    return false;
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(id.data), _mm_packus_epi16(first, second));
  return true;
#else
  static constexpr auto digit_values = [] {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (int c = 0; c < 10; ++c) values[static_cast<std::size_t>('0' + c)] = static_cast<std::int8_t>(c);
    for (int c = 0; c < 6; ++c) {
      values[static_cast<std::size_t>('a' + c)] = static_cast<std::int8_t>(10 + c);
      values[static_cast<std::size_t>('A' + c)] = static_cast<std::int8_t>(10 + c);
    }
    return values;
  }();
  const auto value_at = [&](std::size_t i) { return digit_values[static_cast<unsigned char>(text[i])]; };
  // Where each byte's two digits begin, past the hyphens: a fixed walk the
  // compiler unrolls, judged once at its end.
  static constexpr std::array<std::uint8_t, 16> digit_pairs{0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
  int invalid = 0;
  for (std::size_t k = 0; k < digit_pairs.size(); ++k) {
    const int high = value_at(digit_pairs[k]);
    const int low = value_at(digit_pairs[k] + std::size_t{1});
    invalid |= high | low;
    id.data[k] = static_cast<std::uint8_t>(high * 16 + low);
  }
  if (invalid < 0) {
    id = boost::uuids::uuid{};
    return false;
  }
  return true;
#endif
}

} // namespace

std::optional<boost::uuids::uuid> uuid_from_string(std::string_view text) {
  if (text.empty()) {
    return std::nullopt;
  }
  auto digit_value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  boost::uuids::uuid id{};
  // The canonical form ("8-4-4-4-12" digits) the files and our writers give,
  // read straight; any other text by the general walk below, which gives the
  // same for this form.
  if (text.size() == 36 && text[8] == '-' && text[13] == '-' && text[18] == '-' && text[23] == '-' &&
      canonical_uuid(text.data(), id)) {
    return id;
  }
  std::size_t position = 0;
  // The next hexadecimal digit at or after the position, or -1 at the end.
  auto next_digit = [&]() -> int {
    while (position < text.size()) {
      const int value = digit_value(text[position++]);
      if (value >= 0) {
        return value;
      }
    }
    return -1;
  };
  for (auto& byte : id.data) {
    if (text.size() - position < 2) {
      return std::nullopt;
    }
    const int high = next_digit();
    const int low = high < 0 ? -1 : next_digit();
    if (low < 0) {
      return std::nullopt;
    }
    byte = static_cast<std::uint8_t>(high * 16 + low);
  }
  return id;
}

namespace {

// Plain ASCII control bytes only: a classification by locale could count
// 0x80-0x9F as controls and would then cut UTF-8 sequences apart.
bool is_control_byte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// Whether any byte of the word is below 0x20 or is 0x7F. A byte below n
// (n at most 128) is the first to borrow in word - n per byte and then sets
// its high bit, which ~word keeps; without one no byte sets it. So the
// answer is exact, though the marked places past the first may not be.
bool word_has_control_byte(std::uint64_t word) {
  constexpr std::uint64_t ones = 0x0101010101010101ULL;
  constexpr std::uint64_t highs = 0x8080808080808080ULL;
  const std::uint64_t below_space = (word - ones * 0x20) & ~word & highs;
  const std::uint64_t del = word ^ (ones * 0x7F);
  const std::uint64_t is_del = (del - ones) & ~del & highs;
  return (below_space | is_del) != 0;
}

bool has_control_byte(std::string_view text) {
  const char* const data = text.data();
  const std::size_t size = text.size();
#if defined(__SSE2__)
  if (size >= 16) {
    // Sixteen bytes at a time, the last block overlapping the one before.
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i del = _mm_set1_epi8(0x7F);
    const auto block_has_one = [&](std::size_t at) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
      // At least 0x20 (unsigned) and not 0x7F in every byte.
      const __m128i printable = _mm_andnot_si128(_mm_cmpeq_epi8(bytes, del),
                                                 _mm_cmpeq_epi8(_mm_max_epu8(bytes, space), bytes));
      return _mm_movemask_epi8(printable) != 0xFFFF;
    };
    std::size_t at = 0;
    for (; at + 16 <= size; at += 16) {
      if (block_has_one(at)) {
        return true;
      }
    }
    return at < size && block_has_one(size - 16);
  }
#endif
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + i, sizeof word);
    if (word_has_control_byte(word)) {
      return true;
    }
  }
  if (i < size && size >= 8) {
    // The last word, overlapping the one before.
    std::uint64_t word;
    std::memcpy(&word, data + size - 8, sizeof word);
    return word_has_control_byte(word);
  }
  for (; i < size; ++i) {
    if (is_control_byte(data[i])) {
      return true;
    }
  }
  return false;
}

} // namespace

std::string remove_cntrl(std::string text) {
  strip_cntrl(text);
  return text;
}

void strip_cntrl(std::string& text) {
  // Most texts have none: sixteen or eight bytes are checked at a time first.
  if (has_control_byte(text)) {
    std::erase_if(text, is_control_byte);
  }
}


std::string escape_cntrl(std::string_view text) { return escaped_bytes(text, false); }

} // namespace tvx
