#include "tvx/convert/xer/xer_guid.hpp"

#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <array>

namespace tvx::xer {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 128> make_decode_table() {
  std::array<std::int8_t, 128> table{};
  for (auto& value : table) {
    value = -1;
  }
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    table[static_cast<std::size_t>(alphabet[i])] = static_cast<std::int8_t>(i);
  }
  return table;
}

constexpr std::array<std::int8_t, 128> decode_table = make_decode_table();

} // namespace

void base64_encode(std::span<const std::uint8_t> bytes, std::string& out) {
  std::size_t on_line = 0;
  const auto put = [&](char c) {
    out.push_back(c);
    if (++on_line == 76) {
      out += "\r\n";
      on_line = 0;
    }
  };
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    put(alphabet[(group >> 18) & 0x3F]);
    put(alphabet[(group >> 12) & 0x3F]);
    put(alphabet[(group >> 6) & 0x3F]);
    put(alphabet[group & 0x3F]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    const std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    put(alphabet[(group >> 18) & 0x3F]);
    put(alphabet[(group >> 12) & 0x3F]);
    put('=');
    put('=');
  } else if (rest == 2) {
    const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
    put(alphabet[(group >> 18) & 0x3F]);
    put(alphabet[(group >> 12) & 0x3F]);
    put(alphabet[(group >> 6) & 0x3F]);
    put('=');
  }
}

std::vector<std::uint8_t> base64_decode(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3 + 2);
  std::uint32_t group = 0;
  int count = 0;
  for (const char c : text) {
    if (c == '=') {
      break;
    }
    const auto code = static_cast<unsigned char>(c);
    if (code >= 128 || decode_table[code] < 0) {
      continue;
    }
    group = (group << 6) | static_cast<std::uint32_t>(decode_table[code]);
    if (++count == 4) {
      bytes.push_back(static_cast<std::uint8_t>(group >> 16));
      bytes.push_back(static_cast<std::uint8_t>(group >> 8));
      bytes.push_back(static_cast<std::uint8_t>(group));
      group = 0;
      count = 0;
    }
  }
  if (count == 2) {
    bytes.push_back(static_cast<std::uint8_t>(group >> 4));
  } else if (count == 3) {
    bytes.push_back(static_cast<std::uint8_t>(group >> 10));
    bytes.push_back(static_cast<std::uint8_t>(group >> 2));
  }
  return bytes;
}

std::optional<boost::uuids::uuid> xer_guid_to_uuid(std::string_view text) {
  if (text.empty()) {
    return std::nullopt;
  }
  const std::vector<std::uint8_t> bytes = base64_decode(text);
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
  std::erase(text, '=');
  return text;
}

} // namespace tvx::xer
