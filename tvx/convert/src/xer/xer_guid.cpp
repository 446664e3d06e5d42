/*
 * Converts between UUIDs and the Base64 text of XER GUIDs, in both directions. Reading tries an
 * exact decode first and falls back to a general one whose result must be 16 bytes long.
 */
#include "tvx/convert/xer/xer_guid.hpp"

#include "tvx/core/utilities/base64.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace tvx::xer {

std::optional<boost::uuids::uuid> xer_guid_to_uuid(std::string_view text) {
  if (text.empty()) {
    return std::nullopt;
  }
  // Nearly every GUID: 22 characters of the alphabet, perhaps padded.
  const std::string_view unpadded = text.size() == 24 && text.ends_with("==") ? text.substr(0, 22) : text;
  if (boost::uuids::uuid id{}; base64_decode_exact(unpadded, std::span<std::uint8_t>(id.begin(), id.size()))) {
    return id;
  }
  std::vector<std::uint8_t> bytes;
  base64_decode(text, bytes);
  boost::uuids::uuid id{};
  if (bytes.size() != id.size()) {
    TVX_LOG_ERROR("XER GUID '{}' is not a valid UUID", text);
    return std::nullopt;
  }
  std::copy(bytes.begin(), bytes.end(), id.begin());
  return id;
}

std::string uuid_to_xer_guid(const boost::uuids::uuid& id) {
  std::string text;
  base64_encode(std::span<const std::uint8_t>(id.begin(), id.size()), text);
  // Sixteen bytes encode to 24 characters ending in "=="; without the padding 22 remain, the form
  // the exact decode above takes directly.
  std::erase(text, '=');
  return text;
}

} // namespace tvx::xer
