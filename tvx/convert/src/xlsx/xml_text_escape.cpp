#include "tvx/convert/xlsx/xml_text_escape.hpp"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tvx::xl {

namespace {

// Bytes of a cell text that need more than themselves: 1 an entity, 2 a
// control character, 3 an underscore (maybe the start of "_xHHHH_").
constexpr std::array<unsigned char, 256> cell_text_classes = [] {
  std::array<unsigned char, 256> classes{};
  for (int c = 0; c < 0x20; ++c) {
    classes[static_cast<std::size_t>(c)] = c == '\t' || c == '\n' ? 0 : 2;
  }
  classes['&'] = 1;
  classes['<'] = 1;
  classes['>'] = 1;
  classes['_'] = 3;
  return classes;
}();

bool escape_is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Whether the text at `at` reads as "_xHHHH_".
bool escape_looks_like(std::string_view text, std::size_t at) {
  return at + 7 <= text.size() && text[at + 1] == 'x' && escape_is_hex(text[at + 2]) && escape_is_hex(text[at + 3]) &&
         escape_is_hex(text[at + 4]) && escape_is_hex(text[at + 5]) && text[at + 6] == '_';
}

// Whether any of the eight bytes may need more than itself: a control
// character (tab and line feed too, which the byte loop then keeps), '&',
// '<', '>' or '_'. Exact for the word as a whole: a borrow can mark the
// wrong byte of a word that holds one, never a word that holds none.
bool escape_word_may_need(std::uint64_t word) {
  constexpr std::uint64_t ones = 0x0101010101010101u;
  constexpr std::uint64_t highs = 0x8080808080808080u;
  const auto any_zero = [&](std::uint64_t bytes) { return (bytes - ones) & ~bytes & highs; };
  const std::uint64_t below_space = (word - ones * 0x20) & ~word & highs;
  return (below_space | any_zero(word ^ (ones * '&')) | any_zero(word ^ (ones * '<')) |
          any_zero(word ^ (ones * '>')) | any_zero(word ^ (ones * '_'))) != 0;
}

// Whether the text from `at` on, less than eight bytes, needs nothing more
// than itself, as far as one word can tell.
bool escape_tail_plain(std::string_view text, std::size_t at) {
  std::uint64_t word = 0;
  if (text.size() >= 8) {
    std::memcpy(&word, text.data() + text.size() - 8, sizeof word);
  } else if (at == 0 && text.size() >= 4) {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::memcpy(&first, text.data(), sizeof first);
    std::memcpy(&last, text.data() + text.size() - 4, sizeof last);
    word = first | (std::uint64_t{last} << 32);
  } else {
    return false;
  }
  return !escape_word_may_need(word);
}

#if defined(__SSE2__)
// Whether any of the sixteen bytes at `at` may need more than itself, as
// escape_word_may_need tells of eight, exact for each byte: a control
// character (tab and line feed too), '&', '<', '>' or '_'.
bool escape_block_may_need(const char* at) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes);
  const __m128i entities = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')),
                                        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('<')),
                                                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8('>'))));
  const __m128i marks = _mm_or_si128(control, _mm_or_si128(entities, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('_'))));
  return _mm_movemask_epi8(marks) != 0;
}
#endif

} // namespace

void append_cell_text(XmlBuffer& out, std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::size_t plain = 0;
  // Eight bytes at a time past the plain runs that are nearly every text
  // (IDs, names, link lists), each byte of a word that may hold one that
  // needs more.
  std::size_t checked = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (at >= checked) {
#if defined(__SSE2__)
      // Sixteen bytes at a time where the text has them, the last sixteen
      // (reaching back over bytes done already) for its tail.
      while (at + 16 <= text.size() && !escape_block_may_need(text.data() + at)) {
        at += 16;
      }
      if (at < text.size() && text.size() >= 16 && at + 16 > text.size() &&
          !escape_block_may_need(text.data() + text.size() - 16)) {
        break;
      }
#endif
      while (at + 8 <= text.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, sizeof word);
        if (escape_word_may_need(word)) {
          break;
        }
        at += 8;
      }
      if (at == text.size()) {
        break;
      }
      // A tail shorter than a word, or a text: one word's load ending with
      // the text (the bytes before `at` done already), or of a short text
      // its first and last four bytes, before any byte by byte.
      if (at + 8 > text.size() && escape_tail_plain(text, at)) {
        break;
      }
      checked = at + 8;
    }
    const unsigned char c = static_cast<unsigned char>(text[at]);
    const unsigned char kind = cell_text_classes[c];
    if (kind == 0 || (kind == 3 && !escape_looks_like(text, at))) {
      continue;
    }
    out.put(text.substr(plain, at - plain));
    plain = at + 1;
    if (kind == 1) {
      out.put(c == '&' ? std::string_view("&amp;") : c == '<' ? std::string_view("&lt;") : std::string_view("&gt;"));
    } else if (kind == 2) {
      const char escape[] = {'_', 'x', '0', '0', hex[c >> 4], hex[c & 0xF], '_'};
      out.put(std::string_view(escape, sizeof escape));
    } else {
      out.put(std::string_view("_x005F_"));
    }
  }
  out.put(text.substr(plain));
}

std::string mark_literal_escapes(std::string_view text, std::size_t mostCharacters) {
  std::string marked;
  marked.reserve(text.size());
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = 1;
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
      ++length;
    }
    std::string_view piece = text.substr(at, length);
    if (text[at] == '\0') {
      piece = "_x0000_";
    } else if (text[at] == '_' && escape_looks_like(text, at)) {
      piece = "_x005F_";
    }
    // A mark counts its characters against the limit, and is never cut.
    const std::size_t counted = piece.size() == length ? 1 : piece.size();
    if (characters + counted > mostCharacters) {
      break;
    }
    marked.append(piece);
    characters += counted;
    at += length;
  }
  return marked;
}

void append_xml_attribute(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
    }
  }
}

} // namespace tvx::xl
