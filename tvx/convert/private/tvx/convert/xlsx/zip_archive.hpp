#pragma once

// The parts of a zip archive, read from its central directory and inflated
// on demand within limits, so that a hostile archive cannot cost more than
// the limits allow.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tvx::xl {

struct ZipLimits {
  // The most bytes one part may inflate to.
  std::uint64_t maxPartSize = std::uint64_t{1} << 30;
  // The most one part may inflate relative to its stored size.
  std::uint64_t maxRatio = 1000;
};

class ZipArchive {
public:
  // Takes the archive's bytes and reads its directory; false with `error`
  // set when they are no zip archive this reader understands.
  bool open(std::string bytes, std::string& error);

  // Whether a part of that name is present; names compare ignoring ASCII
  // case, as the workbook format's part names do.
  bool contains(std::string_view name) const;
  // The inflated bytes of a part; false with `error` set when it is
  // missing, damaged or breaks the limits.
  bool read(std::string_view name, std::string& out, std::string& error) const;

  void setLimits(ZipLimits limits) { limits_ = limits; }

private:
  struct Entry {
    std::string name;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
    std::uint64_t localHeader = 0;
  };
  // Inflates through zlib, for the data the fast inflater refuses; false
  // with `error` set when zlib refuses it too.
  bool inflateWithZlib(const Entry& entry, std::string_view stored, std::uint64_t cap, std::string& out,
                       std::string& error) const;

  std::string bytes_;
  std::unordered_map<std::string, Entry> entries_;
  ZipLimits limits_;
};

} // namespace tvx::xl
