#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

// Appends the base64 text (RFC 4648 alphabet, "=" padding) of the bytes in
// lines of 76 characters, each ended by CR LF; the text thus ends with CR LF
// when the input is a non-zero multiple of 57 bytes. Nothing for no bytes.
void base64_encode(std::span<const std::uint8_t> bytes, std::string& out);

// Appends the bytes of a base64 text. Characters outside the alphabet (line
// breaks, spaces, bytes of 128 and above) are skipped; decoding ends at the
// first "=" or at a last group of fewer than four characters (two or three
// give their one or two bytes).
void base64_decode(std::string_view text, std::vector<std::uint8_t>& out);

// Fills `out` from a text of exactly the characters its bytes take without
// padding (22 for 16 bytes), all of the alphabet: as base64_decode would,
// without a list. False (`out` undefined) for any other text.
bool base64_decode_exact(std::string_view text, std::span<std::uint8_t> out);

} // namespace tvx
