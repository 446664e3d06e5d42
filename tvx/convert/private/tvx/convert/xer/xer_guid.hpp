#pragma once

// GUIDs of XER files: the 16 bytes of a uuid in base64, without padding.

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::xer {

// Standard base64 (RFC 4648) of the bytes, appended to `out`: a last group of
// one byte gives two characters and "==", of two bytes three and "=". After
// every 76 characters on a line a CR LF is appended.
void base64_encode(std::span<const std::uint8_t> bytes, std::string& out);

// Lenient base64 decoding: characters outside the alphabet (and bytes above
// 127) are skipped wherever they stand; the first "=" or the end of the text
// ends it; a last group of two characters gives one byte, of three two
// bytes, of one none.
std::vector<std::uint8_t> base64_decode(std::string_view text);

// The uuid whose 16 bytes the text encodes in base64 (22 characters, or 24
// with padding). Empty for an empty text (silently) and for a text that does
// not give exactly 16 bytes (logged at error level).
std::optional<boost::uuids::uuid> xer_guid_to_uuid(std::string_view text);

// The uuid's 16 bytes in base64 without the padding: 22 characters.
std::string uuid_to_xer_guid(const boost::uuids::uuid& id);

} // namespace tvx::xer
