#pragma once

#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {

// Conversions between the model's UTF-8 text and the wide text of the
// platform and the toolkit (wchar_t holds UTF-32 code points on this
// platform). Invalid input never fails: an invalid UTF-8 sequence, an unpaired
// surrogate or a value outside Unicode becomes U+FFFD. A properly paired
// UTF-16 surrogate pair inside a wide text is read as one code point.

// UTF-8 text of `length` wide units (lengths count wchar_t units).
std::string to_narrow(const wchar_t* text, std::size_t length);
std::string to_narrow(std::wstring_view text);
// UTF-8 text of a zero-terminated wide text (a null pointer gives "").
std::string to_utf8(const wchar_t* text);
// Wide text of a UTF-8 text.
std::wstring to_wide(std::string_view text);

// Whether the text is well-formed UTF-8 (no overlong forms, surrogates or
// values above U+10FFFF).
bool is_valid_utf8(std::string_view text);

// The text as valid UTF-8 fit to be shown to the user whatever it holds: a
// byte that starts no well-formed sequence, and each control character but
// line feed and tab, is written as "\xNN"; the rest is kept.
std::string printable_text(std::string_view text);

// Text in the system's code page, which is UTF-8 on this platform:
// acp_to_utf8 copies it unchanged, acp_to_wide converts it as to_wide does.
std::string acp_to_utf8(std::string_view text);
std::wstring acp_to_wide(std::string_view text);

// Reads a UUID from loosely formatted text: the 32 hexadecimal digits in
// order, any other character skipped wherever it stands. So
// "{00112233-4455-6677-8899-AABBCCDDEEFF}", "00112233445566778899aabbccddeeff"
// and "0011 2233 4455 6677 8899 aabb ccdd eeff" are the same UUID. Empty when
// the text ends before the thirty-second digit; what follows it is ignored.
std::optional<boost::uuids::uuid> uuid_from_string(std::string_view text);

// The string without control characters: the bytes 0 to 31 and 127 are
// removed, every other byte (UTF-8 sequences included) keeps its place.
std::string remove_cntrl(std::string text);
// The same in place; a text without any is left as it is, unmoved.
void strip_cntrl(std::string& text);

// The text with each control character (the bytes 0 to 31 and 127) and each
// byte that is not part of well-formed UTF-8 written as "\xNN", so that a
// message quoting damaged text shows all of it and stays valid UTF-8: a NUL
// would cut the message short, a stray byte leave it unreadable.
std::string escape_cntrl(std::string_view text);

} // namespace tvx
