#pragma once

// GUIDs of XER files: the 16 bytes of a uuid in base64, without padding.

#include <boost/uuid/uuid.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace tvx::xer {

// The uuid whose 16 bytes the text encodes in base64 (22 characters, or 24
// with padding). Empty for an empty text (silently) and for a text that does
// not give exactly 16 bytes (logged at error level).
std::optional<boost::uuids::uuid> xer_guid_to_uuid(std::string_view text);

// The uuid's 16 bytes in base64 without the padding: 22 characters.
std::string uuid_to_xer_guid(const boost::uuids::uuid& id);

} // namespace tvx::xer
