#pragma once

// The parts of a zip archive, read from its central directory and inflated
// on demand within limits, so that a hostile archive cannot cost more than
// the limits allow.

#include <cstdint>
#include <memory>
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

class ZipArchive;

// One part of an archive inflated a piece at a time, so that a large part
// is never held whole. Its size and checksum are checked at its end; until
// then the bytes read may be wrong.
class ZipPartReader {
public:
  ~ZipPartReader();
  ZipPartReader(const ZipPartReader&) = delete;
  ZipPartReader& operator=(const ZipPartReader&) = delete;

  // Appends up to about `most` more bytes to `out`; false when the part
  // has ended, or with error() set when it is damaged or breaks the limits.
  bool read(std::string& out, std::size_t most);
  // Writes up to `room` more bytes to `into`, which need not be cleared
  // first; the bytes written, 0 when the part has ended or with error() set
  // as read() sets it.
  std::size_t read(char* into, std::size_t room);
  const std::string& error() const { return error_; }
  // The size the archive records for the part: a hint only until its end.
  std::uint64_t recordedSize() const { return size_; }

private:
  friend class ZipArchive;
  struct Inflater;
  ZipPartReader(const ZipArchive& archive, std::string name, std::uint16_t method, std::uint32_t crc,
                std::uint64_t size, std::string_view stored, std::uint64_t cap);
  bool fail(std::string text);
  // Copies bytes past those handed on already, of the stored part or of
  // what zlib made of it.
  std::size_t readFallback(char* into, std::size_t room);
  // Whether the bytes handed on are the part as recorded; false with the
  // error set when not.
  bool checkEnd();

  const ZipArchive& archive_;
  std::string name_;
  std::uint16_t method_;
  std::uint32_t crc_;
  std::uint64_t size_;
  std::string_view stored_;
  std::uint64_t cap_;
  std::unique_ptr<Inflater> inflater_;
  // What zlib made of a part the fast inflater refused.
  std::string fallback_;
  bool usesFallback_ = false;
  std::uint64_t produced_ = 0;
  std::uint32_t producedCrc_ = 0;
  bool ended_ = false;
  std::string error_;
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
  // The same a piece at a time: null with `error` set when the part is
  // missing or its header damaged.
  std::unique_ptr<ZipPartReader> readInPieces(std::string_view name, std::string& error) const;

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
  friend class ZipPartReader;
  // Inflates through zlib, for the data the fast inflater refuses; false
  // with `error` set when zlib refuses it too.
  bool inflateWithZlib(const Entry& entry, std::string_view stored, std::uint64_t cap, std::string& out,
                       std::string& error) const;

  std::string bytes_;
  std::unordered_map<std::string, Entry> entries_;
  ZipLimits limits_;
};

} // namespace tvx::xl
