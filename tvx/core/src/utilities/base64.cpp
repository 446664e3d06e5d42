/*
 * Converts between bytes and base64 text through one alphabet and a reverse table built from it at
 * compile time. The encoder breaks lines and pads; the general decoder skips characters outside
 * the alphabet, so it reads such text back. The exact decoder takes only unpadded, unbroken text
 * of the one length that fits its output.
 */
#include "tvx/core/utilities/base64.hpp"

#include <array>

namespace tvx {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Holds -1 for bytes outside the alphabet. Lookups cast to unsigned char first, since a negative
// char would index out of range.
constexpr std::array<std::int8_t, 256> decoding_table = [] {
  std::array<std::int8_t, 256> table{};
  table.fill(-1);
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
  }
  return table;
}();

constexpr std::size_t line_length = 76;

} // namespace

void base64_encode(std::span<const std::uint8_t> bytes, std::string& out) {
  out.reserve(out.size() + (bytes.size() + 2) / 3 * 4 + bytes.size() / 57 * 2 + 2);
  std::size_t column = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
    if (count > 1) {
      group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
    }
    if (count > 2) {
      group |= bytes[i + 2];
    }
    // A group of count bytes needs count + 1 characters: the single byte 0x41 gives "QQ", then two
    // padding signs.
    for (std::size_t c = 0; c <= count; ++c) {
      out += alphabet[(group >> (18 - 6 * c)) & 0x3fU];
    }
    column += count + 1;
    i += count;
    // Only a full group can reach the limit: a partial one adds at most three characters to 72, so
    // no break separates it from its padding.
    if (column >= line_length) {
      out += "\r\n";
      column = 0;
    }
    if (count < 3) {
      out.append(3 - count, '=');
    }
  }
}

void base64_decode(std::string_view text, std::vector<std::uint8_t>& out) {
  out.reserve(out.size() + text.size() / 4 * 3);
  std::size_t position = 0;
  for (;;) {
    std::uint32_t group = 0;
    std::size_t count = 0;
    while (count < 4 && position < text.size() && text[position] != '=') {
      const std::int8_t value = decoding_table[static_cast<unsigned char>(text[position++])];
      if (value >= 0) {
        group = (group << 6) | static_cast<std::uint32_t>(value);
        ++count;
      }
    }
    // A lone character carries six bits, too few for a byte; zero characters mean the text ended
    // or met '='.
    if (count < 2) {
      return;
    }
    // Aligns a short group to the top of 24 bits: "QQ" gives 1040, which shifted by 12 is
    // 0x410000, so the first byte is 0x41.
    group <<= 6 * (4 - count);
    out.push_back(static_cast<std::uint8_t>(group >> 16));
    if (count > 2) {
      out.push_back(static_cast<std::uint8_t>(group >> 8));
    }
    if (count > 3) {
      out.push_back(static_cast<std::uint8_t>(group));
    }
    if (count < 4) {
      return;
    }
  }
}

bool base64_decode_exact(std::string_view text, std::span<std::uint8_t> out) {
  // Bits rounded up to whole characters: 16 bytes need 22, of which 20 go through the group loop
  // and two give the last byte.
  if (text.size() != (out.size() * 8 + 5) / 6) {
    return false;
  }
  // Four characters make three whole bytes: the groups first (a GUID of
  // every imported activity is decoded), then what is left one character at a
  // time.
  std::size_t position = 0;
  std::size_t written = 0;
  while (text.size() - position >= 4 && out.size() - written >= 3) {
    const std::int8_t a = decoding_table[static_cast<unsigned char>(text[position])];
    const std::int8_t b = decoding_table[static_cast<unsigned char>(text[position + 1])];
    const std::int8_t c = decoding_table[static_cast<unsigned char>(text[position + 2])];
    const std::int8_t d = decoding_table[static_cast<unsigned char>(text[position + 3])];
    // An invalid -1 keeps the OR negative, so one test covers all four. Groups already written
    // stay in out after a failure.
    if ((a | b | c | d) < 0) {
      return false;
    }
    const std::uint32_t group = static_cast<std::uint32_t>(a) << 18 | static_cast<std::uint32_t>(b) << 12 |
                                static_cast<std::uint32_t>(c) << 6 | static_cast<std::uint32_t>(d);
    out[written] = static_cast<std::uint8_t>(group >> 16);
    out[written + 1] = static_cast<std::uint8_t>(group >> 8);
    out[written + 2] = static_cast<std::uint8_t>(group);
    position += 4;
    written += 3;
  }
  // Six bits a character, taken eight at a time from the top; the bits of
  // the last character beyond the last byte are dropped, as by the decoder.
  std::uint32_t bits = 0;
  int held = 0;
  for (const char c : text.substr(position)) {
    const std::int8_t value = decoding_table[static_cast<unsigned char>(c)];
    if (value < 0) {
      return false;
    }
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    held += 6;
    if (held >= 8) {
      held -= 8;
      out[written++] = static_cast<std::uint8_t>(bits >> held);
    }
  }
  return written == out.size();
}

} // namespace tvx
