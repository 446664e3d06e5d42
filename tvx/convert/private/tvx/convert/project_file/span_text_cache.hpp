#pragma once

#include "tvx/core/time/span.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace tvx {

// The span texts of a project file repeat: "0 days" for most activities'
// actual durations, "1 day" for their path floats, a few hundred others for
// their durations and floats. The last reading of a text is kept by its
// bytes, in a table that fits the processor's caches, and saves most of the
// hundreds of thousands of readings of a large file. A text is read as
// span_from_string reads it; only texts of up to sixteen bytes that read as
// a span are kept.
class SpanTextCache {
public:
  std::optional<BaseSpan> read(std::string_view text) {
    if (text.empty() || text.size() > longest_kept) {
      return span_from_string(text);
    }
    const Key key = key_of(text);
    Entry& entry = entries_[slot(key)];
    if (entry.key.size == key.size && entry.key.first == key.first && entry.key.last == key.last) {
      return entry.span;
    }
    const auto read = span_from_string(text);
    if (read) {
      entry = Entry{key, *read};
    }
    return read;
  }

private:
  static constexpr std::size_t longest_kept = 16;
  static constexpr int slot_bits = 10;

  // Two loads that together hold every byte of a text of `size` bytes (they
  // overlap for most sizes): with the size, they tell any two texts apart.
  // A size of 0 marks an empty slot.
  struct Key {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    std::uint64_t size = 0;
  };
  struct Entry {
    Key key;
    BaseSpan span;
  };

  static Key key_of(std::string_view text) {
    const char* const data = text.data();
    const std::size_t size = text.size();
    Key key;
    key.size = size;
    if (size >= sizeof(std::uint64_t)) {
      std::memcpy(&key.first, data, sizeof(std::uint64_t));
      std::memcpy(&key.last, data + size - sizeof(std::uint64_t), sizeof(std::uint64_t));
    } else if (size >= sizeof(std::uint32_t)) {
      std::uint32_t first = 0;
      std::uint32_t last = 0;
      std::memcpy(&first, data, sizeof first);
      std::memcpy(&last, data + size - sizeof last, sizeof last);
      key.first = first;
      key.last = last;
    } else {
      const auto byte = [data](std::size_t at) { return std::uint64_t{static_cast<unsigned char>(data[at])}; };
      key.first = byte(0) | byte(size / 2) << 8U | byte(size - 1) << 16U;
    }
    return key;
  }

  static std::size_t slot(const Key& key) {
    const std::uint64_t mixed = key.first ^ (key.last * 0x9E3779B97F4A7C15ULL) ^ key.size;
    return static_cast<std::size_t>((mixed * 0xFF51AFD7ED558CCDULL) >> (64 - slot_bits));
  }

  std::array<Entry, std::size_t{1} << slot_bits> entries_{};
};

// This thread's table: the activity and relationship readers share it, and
// each thread reads its own files.
inline SpanTextCache& file_span_texts() {
  thread_local SpanTextCache texts;
  return texts;
}

} // namespace tvx
