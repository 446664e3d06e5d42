#pragma once

#include "tvx/convert/project_file/byte_search.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <boost/uuid/uuid.hpp>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace tvx {

// The UUID texts of code assignments repeat: a code's for every activity, a
// value's for every activity that shares it. The last reading of a text is
// kept by a hash of the text, in a table that fits the processor's caches,
// and saves most of the million readings of a large file. A text is read
// as uuid_from_string reads it; only texts of the canonical length are kept.
class UuidTextCache {
public:
  // Always inlined, a text found: it runs for each of two million UUID
  // texts, nearly all found; the others are read out of line.
  [[gnu::always_inline]] std::optional<boost::uuids::uuid> read(std::string_view text) {
    if (text.size() != canonical_length) {
      return uuid_from_string(text);
    }
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::memcpy(&head, text.data(), sizeof head);
    std::memcpy(&tail, text.data() + canonical_length - sizeof tail, sizeof tail);
    Entry& entry = entries_[((head ^ (tail * 0x9E3779B97F4A7C15ULL)) * 0xFF51AFD7ED558CCDULL) >> (64 - slot_bits)];
    if (entry.filled && same_bytes(entry.text.data(), text.data(), canonical_length)) {
      return entry.id;
    }
    return readInto(entry, text);
  }

private:
  static constexpr std::size_t canonical_length = 36;
  static constexpr int slot_bits = 10;
  struct Entry {
    std::array<char, canonical_length> text{};
    bool filled = false;
    boost::uuids::uuid id{};
  };
  std::array<Entry, std::size_t{1} << slot_bits> entries_{};

  // Reads the text and keeps it in `entry` when it is a UUID.
  [[gnu::noinline]] static std::optional<boost::uuids::uuid> readInto(Entry& entry, std::string_view text) {
    const auto read = uuid_from_string(text);
    if (read) {
      std::memcpy(entry.text.data(), text.data(), canonical_length);
      entry.id = *read;
      entry.filled = true;
    }
    return read;
  }
};

} // namespace tvx
