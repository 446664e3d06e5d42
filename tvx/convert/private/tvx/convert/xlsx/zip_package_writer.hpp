#pragma once

// Writes a zip archive of deflated entries, one after another, into a file:
// the package of a workbook. Big entries are deflated as their bytes arrive
// into a spool (an anonymous temporary file), so that no entry is ever held
// whole in memory and the target need not be known while they are made; the
// package then copies their deflated bytes. Archives beyond what a zip file
// without ZIP64 records holds (4 GiB, 65,535 entries) are refused, as our
// reader could not read them.

#include "tvx/convert/xlsx/xml_buffer.hpp"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {
class AtomicFile;
}

namespace tvx::xl {

// The deflate level of workbook packages (0 to 3): the default of the
// compressor, as the sheets' XML compresses well at any level.
inline constexpr int package_deflate_level = 1;

// Raw deflate (no zlib header, as zip entries hold it) through ISA-L,
// several times faster than zlib, with the CRC-32 and the sizes computed on
// the way.
class DeflateStream {
public:
  explicit DeflateStream(int level);
  ~DeflateStream();
  DeflateStream(const DeflateStream&) = delete;
  DeflateStream& operator=(const DeflateStream&) = delete;

  // Deflates the bytes, appending what comes out to `out`.
  bool write(std::string_view bytes, XmlBuffer& out);
  // Ends the stream, appending the rest to `out`.
  bool finish(XmlBuffer& out);

  std::uint32_t crc() const { return crc_; }
  std::uint64_t size() const { return size_; }
  const std::string& error() const { return error_; }

private:
  bool run(std::string_view bytes, bool last, XmlBuffer& out);
  struct State;
  std::unique_ptr<State> state_;
  std::uint32_t crc_ = 0;
  std::uint64_t size_ = 0;
  std::string error_;
};

// One entry deflated into an anonymous temporary file as it is written.
// The deflating runs on a worker thread of the spool, fed blocks through a
// short queue, so that the writer making the bytes need not wait for it; a
// failure of the worker is reported by the next write or the finish.
class DeflateSpool {
public:
  explicit DeflateSpool(int level = package_deflate_level);
  ~DeflateSpool();
  DeflateSpool(const DeflateSpool&) = delete;
  DeflateSpool& operator=(const DeflateSpool&) = delete;

  // Hands the block over, leaving `block` an empty buffer to fill again.
  // False once anything failed; error() says what.
  bool write(XmlBuffer& block);
  bool write(std::string_view bytes);
  // Deflates the rest and waits for the worker.
  bool finish();

  bool failed() const { return failed_.load(std::memory_order_acquire); }
  // Once failed() or after finish().
  const std::string& error() const { return error_; }
  std::uint32_t crc() const { return stream_.crc(); }
  std::uint64_t size() const { return stream_.size(); }
  std::uint64_t compressedSize() const { return compressedSize_; }
  // The finished spool's deflated bytes, read from the start.
  std::FILE* rewound();

private:
  void work();
  bool deflateBlock(const XmlBuffer& block);
  bool end();
  void fail(std::string text);
  bool spill();
  void stop();

  DeflateStream stream_;
  std::FILE* file_ = nullptr;
  XmlBuffer out_;
  std::uint64_t compressedSize_ = 0;
  bool finished_ = false;
  std::string error_;
  std::atomic<bool> failed_{false};

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<XmlBuffer> queue_;
  std::vector<XmlBuffer> spare_;
  bool closing_ = false;
  bool abandoned_ = false;
  bool ended_ = false;
  std::thread worker_;
};

class ZipPackageWriter {
public:
  explicit ZipPackageWriter(AtomicFile& file, int level = package_deflate_level);

  // An entry of the bytes, deflated here.
  bool add(std::string_view name, std::string_view bytes);
  // An entry of a finished spool's bytes.
  bool add(std::string_view name, DeflateSpool& spool);
  // The central directory; the archive is then whole.
  bool finish();

  const std::string& error() const { return error_; }

private:
  struct Entry {
    std::string name;
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
    std::uint64_t offset = 0;
  };
  void putFields(std::string& out, const Entry& entry) const;
  bool begin(Entry entry);
  bool put(std::string_view bytes);
  bool flush();
  bool fail(std::string text);

  AtomicFile& file_;
  int level_;
  std::vector<Entry> entries_;
  std::string buffer_;
  std::uint64_t offset_ = 0;
  std::uint16_t dosTime_ = 0;
  std::uint16_t dosDate_ = 0;
  std::string error_;
};

} // namespace tvx::xl
