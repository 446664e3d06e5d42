#pragma once

// Decoders of 8-bit code pages into UTF-8, and the Windows-1252 encoder.

#include <cstddef>
#include <string>
#include <string_view>

namespace tvx {

// ISO 8859-1: every byte is the code point of the same value. Never fails.
std::string latin1_to_utf8(std::string_view text);

// Windows-1252 (the code page of XER files): as ISO 8859-1, except that the
// bytes 0x80 to 0x9F are the euro sign, typographic quotes, dashes and the
// other characters of that code page. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their ISO 8859-1 meaning.
// Never fails.
std::string cp1252_to_utf8(std::string_view text);

// UTF-8 into Windows-1252: characters the code page lacks, the NUL
// character, overlong forms and a sequence cut short by the end of the text
// become "?". Never reads past the end; never fails.
std::string utf8_to_cp1252(std::string_view text);

// The same, appended to `out`: a text read in pieces decodes piece by piece.
void append_cp1252_as_utf8(std::string_view text, std::string& out);

// The same, written at `out`, which has room for three bytes per byte of
// the text (the longest a character of the code page becomes); gives the
// end of what was written.
char* write_cp1252_as_utf8(std::string_view text, char* out);

// The count of the text's leading ASCII bytes, which every code page here
// decodes to themselves.
std::size_t ascii_prefix_length(std::string_view text);

} // namespace tvx
