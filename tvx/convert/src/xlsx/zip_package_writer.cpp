/*
 * Deflates the parts of a package and writes them as a zip archive into an AtomicFile. A part
 * comes either as bytes in memory, deflated on the spot, or through a spool, whose worker thread
 * deflates queued blocks into a temporary file while the caller goes on producing text. Either way
 * its sizes and checksum are known before its local header is written, and the data follows the
 * header. A spool must be finished before it is added, and the writer's own finish comes last, as
 * it writes the directory from the entries gathered so far. Errors stick: the first one is kept
 * and later calls fail.
 */
#include "tvx/convert/xlsx/zip_package_writer.hpp"

#include "tvx/convert/file_format/atomic_file.hpp"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

namespace tvx::xl {

namespace {

// Deflated bytes are handed on in blocks of this size.
constexpr std::size_t zip_writer_block = 256 * 1024;
// The largest values that the 32-bit size and offset fields and the 16-bit entry count can hold.
constexpr std::uint64_t zip_writer_max_u32 = 0xFFFFFFFFu;
constexpr std::size_t zip_writer_max_entries = 0xFFFF;
// The least and the most room the compressor is given for its output in
// one call: a large part is deflated in several, never into a buffer of its
// own size.
constexpr std::size_t deflate_least_room = 64 * 1024;
constexpr std::size_t deflate_most_room = 4 * 1024 * 1024;

void zip_put_u16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// Writes the low 32 bits, lowest byte first, and drops the rest without notice, so begin and
// finish check the range beforehand.
void zip_put_u32(std::string& out, std::uint64_t value) {
  zip_put_u16(out, static_cast<std::uint32_t>(value & 0xFFFF));
  zip_put_u16(out, static_cast<std::uint32_t>((value >> 16) & 0xFFFF));
}

} // namespace

// levelBuffer owns the memory that z.level_buf points to, so both must live equally long. `open`
// is true between a successful construction and finish.
struct DeflateStream::State {
  isal_zstream z{};
  std::unique_ptr<std::uint8_t[]> levelBuffer;
  bool open = false;
};

DeflateStream::DeflateStream(int level) : state_(std::make_unique<State>()) {
  static constexpr std::uint32_t levelBufferSizes[] = {ISAL_DEF_LVL0_DEFAULT, ISAL_DEF_LVL1_DEFAULT,
                                                       ISAL_DEF_LVL2_DEFAULT, ISAL_DEF_LVL3_DEFAULT};
  // A bad level leaves the stream closed with its error set, so a later run fails with this text.
  // The check also guards the index into levelBufferSizes.
  if (level < 0 || level > ISAL_DEF_MAX_LEVEL) {
    error_ = fmt::format("the compressor has no level {}", level);
    return;
  }
  isal_zstream& z = state_->z;
  // Sets the defaults, so the settings below must come after it.
  isal_deflate_init(&z);
  // Raw deflate, no header or trailer, as zip entries hold it.
  z.gzip_flag = IGZIP_DEFLATE;
  z.level = static_cast<std::uint32_t>(level);
  z.level_buf_size = levelBufferSizes[level];
  state_->levelBuffer = std::make_unique<std::uint8_t[]>(z.level_buf_size);
  z.level_buf = state_->levelBuffer.get();
  z.flush = NO_FLUSH;
  state_->open = true;
}

DeflateStream::~DeflateStream() = default;

// Feeds one piece to the compressor and appends the output to `out`. The length must fit in 32
// bits, which write sees to.
bool DeflateStream::run(std::string_view bytes, bool last, XmlBuffer& out) {
  if (!state_->open) {
    if (error_.empty()) {
      error_ = "the compressor was used after its end";
    }
    return false;
  }
  isal_zstream& z = state_->z;
  z.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<std::uint32_t>(bytes.size());
  z.end_of_stream = last ? 1 : 0;
  for (;;) {
    // Deflated straight into `out`, with room for all the input at its
    // worst (stored blocks grow it a little): the compressor takes a block
    // in one call, and each of its returns copies its window aside.
    const std::size_t room =
        std::clamp<std::size_t>(std::size_t{z.avail_in} + z.avail_in / 16, deflate_least_room, deflate_most_room);
    char* const to = out.room(room);
    z.next_out = reinterpret_cast<std::uint8_t*>(to);
    z.avail_out = static_cast<std::uint32_t>(room);
    const int result = isal_deflate(&z);
    // Commits just what was written; the rest of the room is left for the next round.
    out.commit(to + (room - z.avail_out));
    if (result != COMP_OK) {
      error_ = fmt::format("the compressor failed ({})", result);
      return false;
    }
    // A full output window may mean that more output is waiting, so taking all input is not
    // enough. The last call goes on until the compressor reports its end state.
    if (last ? z.internal_state.state == ZSTATE_END : z.avail_in == 0 && z.avail_out != 0) {
      return true;
    }
  }
}

bool DeflateStream::write(std::string_view bytes, XmlBuffer& out) {
  // The compressor counts in 32 bits: large inputs go in pieces.
  while (!bytes.empty()) {
    const std::string_view piece = bytes.substr(0, std::size_t{1} << 30);
    // Checksum and size cover the bytes before compression, as the zip headers record them. An
    // input of 2.5 GiB goes in as 1, 1 and 0.5 GiB.
    crc_ = crc32_gzip_refl(crc_, reinterpret_cast<const unsigned char*>(piece.data()), piece.size());
    size_ += piece.size();
    if (!run(piece, false, out)) {
      return false;
    }
    bytes.remove_prefix(piece.size());
  }
  return true;
}

// Closes the stream even when the last run failed, so it cannot be taken up again.
bool DeflateStream::finish(XmlBuffer& out) {
  const bool done = run({}, true, out);
  state_->open = false;
  return done;
}

// Starts no thread yet; the first non-empty write does. If the compressor or the temporary file
// cannot be had, the spool is failed from the start.
DeflateSpool::DeflateSpool(int level) : stream_(level) {
  if (!stream_.error().empty()) {
    fail(stream_.error());
    return;
  }
  file_ = std::tmpfile();
  if (!file_) {
    fail(fmt::format("a temporary file could not be made: {}", std::generic_category().message(errno)));
  }
  out_.reserve(zip_writer_block + 64 * 1024);
}

// abandoned_ is set before stop, so the worker drops the blocks still queued instead of deflating
// them. The file is closed after the join, since the worker writes to it.
DeflateSpool::~DeflateSpool() {
  {
    const std::lock_guard lock(mutex_);
    abandoned_ = true;
  }
  stop();
  if (file_) {
    std::fclose(file_);
  }
}

void DeflateSpool::stop() {
  {
    // Set under the lock, so that the worker cannot miss it between testing its condition and
    // going to sleep.
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  // After a join the thread is no longer joinable, which lets the destructor call stop again after
  // finish.
  if (worker_.joinable()) {
    worker_.join();
  }
}

// The first failure wins. The text is stored before the flag is released, so a thread that sees
// the flag through an acquiring load can read the text.
void DeflateSpool::fail(std::string text) {
  if (!failed()) {
    error_ = std::move(text);
    failed_.store(true, std::memory_order_release);
  }
}

bool DeflateSpool::spill() {
  if (out_.empty()) {
    return true;
  }
  if (std::fwrite(out_.view().data(), 1, out_.size(), file_) != out_.size()) {
    fail(fmt::format("a temporary file could not be written: {}", std::generic_category().message(errno)));
    return false;
  }
  compressedSize_ += out_.size();
  out_.clear();
  return true;
}

// Output gathers in out_ until it reaches 256 KiB: with 200 KiB held, another 100 KiB makes the
// whole 300 KiB go to the file.
bool DeflateSpool::deflateBlock(const XmlBuffer& block) {
  if (!stream_.write(block.view(), out_)) {
    fail(stream_.error());
    return false;
  }
  return out_.size() < zip_writer_block || spill();
}

// Runs on the worker, or on the caller's thread if no block was ever queued. The flush brings out
// write errors that buffering would otherwise hide until later.
bool DeflateSpool::end() {
  if (!stream_.finish(out_)) {
    fail(stream_.error());
    return false;
  }
  if (!spill()) {
    return false;
  }
  if (std::fflush(file_) != 0) {
    fail(fmt::format("a temporary file could not be written: {}", std::generic_category().message(errno)));
    return false;
  }
  return true;
}

// The worker: blocks in the order queued, then the end of the stream.
void DeflateSpool::work() {
  for (;;) {
    XmlBuffer block;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return !queue_.empty() || closing_; });
      // Closing alone does not stop the worker: it empties the queue first and leaves the loop
      // when nothing is left. Abandoning makes it return at once.
      if (abandoned_) {
        return;
      }
      if (queue_.empty()) {
        break;
      }
      block = std::move(queue_.front());
      queue_.pop_front();
    }
    changed_.notify_all();
    // Deflated without the lock, so the caller can queue further blocks meanwhile.
    const bool deflated = deflateBlock(block);
    {
      // Taking the lock after a failure matters as well: a writer that saw no failure is then
      // already waiting when the notification below comes, and cannot sleep through it.
      const std::lock_guard lock(mutex_);
      if (spare_.size() < 4) {
        block.clear();
        spare_.push_back(std::move(block));
      }
    }
    if (!deflated) {
      changed_.notify_all();
      return;
    }
  }
  ended_ = end();
}

// Takes over the contents of `block` and gives back an empty buffer, one the worker is done with
// if there is one, so that its memory may be reused.
bool DeflateSpool::write(XmlBuffer& block) {
  // Writing after finish marks the whole spool as failed, so it can no longer be added. An earlier
  // error keeps its own text.
  if (failed() || finished_) {
    fail("a finished part was written to");
    return false;
  }
  if (block.empty()) {
    return true;
  }
  if (!worker_.joinable()) {
    worker_ = std::thread([this] { work(); });
  }
  {
    std::unique_lock lock(mutex_);
    // A short queue bounds the memory held for the worker.
    changed_.wait(lock, [&] { return queue_.size() < 4 || failed(); });
    if (failed()) {
      return false;
    }
    queue_.push_back(std::move(block));
    if (spare_.empty()) {
      block = XmlBuffer();
    } else {
      block = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  changed_.notify_all();
  return true;
}

bool DeflateSpool::write(std::string_view bytes) {
  XmlBuffer block;
  block.put(bytes);
  return write(block);
}

// Joining the worker makes ended_ and its counts readable here. A part without any block is ended
// on this thread and still yields a valid empty deflate stream.
bool DeflateSpool::finish() {
  if (finished_) {
    return !failed();
  }
  finished_ = true;
  if (worker_.joinable()) {
    stop();
    return !failed() && ended_;
  }
  return !failed() && end();
}

// Null unless the spool was finished without failure. The file stays the spool's, so the caller
// must not close it.
std::FILE* DeflateSpool::rewound() {
  if (!finished_ || failed() || std::fseek(file_, 0, SEEK_SET) != 0) {
    return nullptr;
  }
  return file_;
}

ZipPackageWriter::ZipPackageWriter(AtomicFile& file, int level) : file_(file), level_(level) {
  buffer_.reserve(zip_writer_block * 4);
  // The entries' time stamp in the archive's local-time form.
  const std::tm local = fmt::localtime(std::time(nullptr));
  if (local.tm_year >= 80) {
    // Hours, minutes and seconds take 5, 6 and 5 bits, so seconds are halved: 13:45:30 gives 13 <<
    // 11 | 45 << 5 | 15 = 0x6DAF. Years count from 1980 and months from 1.
    dosTime_ = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    dosDate_ = static_cast<std::uint16_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  } else {
    dosDate_ = (1 << 5) | 1; // 1 January 1980
  }
}

bool ZipPackageWriter::fail(std::string text) {
  if (error_.empty()) {
    error_ = std::move(text);
  }
  return false;
}

bool ZipPackageWriter::flush() {
  if (buffer_.empty()) {
    return true;
  }
  if (const std::error_code code = file_.write(buffer_)) {
    return fail(fmt::format("the file could not be written: {}", code.message()));
  }
  buffer_.clear();
  return true;
}

bool ZipPackageWriter::put(std::string_view bytes) {
  if (!error_.empty()) {
    return false;
  }
  // Counts buffered bytes as well, so offset_ is the position in the finished archive, not what
  // has reached the file.
  offset_ += bytes.size();
  if (bytes.size() >= zip_writer_block) {
    // A large piece goes straight to the file; the buffer must be written first, or the bytes
    // would change order.
    if (!flush()) {
      return false;
    }
    if (const std::error_code code = file_.write(bytes)) {
      return fail(fmt::format("the file could not be written: {}", code.message()));
    }
    return true;
  }
  buffer_.append(bytes);
  return buffer_.size() < zip_writer_block || flush();
}

// The fields the local header and the directory entry share.
void ZipPackageWriter::putFields(std::string& out, const Entry& entry) const {
  // These fields take 26 bytes: with the signature they make the 30 of a local header, and with
  // the directory's further fields the 46 of an entry.
  zip_put_u16(out, 20); // version needed: deflate
  zip_put_u16(out, 0);  // flags
  zip_put_u16(out, 8);  // deflated
  zip_put_u16(out, dosTime_);
  zip_put_u16(out, dosDate_);
  zip_put_u32(out, entry.crc);
  zip_put_u32(out, entry.compressedSize);
  zip_put_u32(out, entry.size);
  zip_put_u16(out, static_cast<std::uint32_t>(entry.name.size()));
  zip_put_u16(out, 0); // no extra field
}

// The local header; the sizes are known, so no data descriptor follows.
bool ZipPackageWriter::begin(Entry entry) {
  if (entries_.size() >= zip_writer_max_entries) {
    return fail(fmt::format("the workbook has more than {} parts, more than a zip archive holds",
                            zip_writer_max_entries));
  }
  // Checked before anything is written, since the fields would silently lose their upper bits.
  if (entry.size > zip_writer_max_u32 || entry.compressedSize > zip_writer_max_u32 ||
      offset_ > zip_writer_max_u32 || entry.name.size() > 0xFFFF) {
    return fail("the workbook is larger than 4 GiB, more than a zip archive holds");
  }
  // Taken before put moves offset_ on, so it points at the local header's first byte.
  entry.offset = offset_;
  std::string header;
  header.reserve(30 + entry.name.size());
  zip_put_u32(header, 0x04034b50);
  putFields(header, entry);
  header += entry.name;
  entries_.push_back(std::move(entry));
  return put(header);
}

bool ZipPackageWriter::add(std::string_view name, std::string_view bytes) {
  DeflateStream stream(level_);
  XmlBuffer deflated;
  if (!stream.write(bytes, deflated) || !stream.finish(deflated)) {
    return fail(stream.error());
  }
  // The offset 0 is a placeholder that begin fills in. The header must go out before the data,
  // which the order of && ensures.
  return begin({std::string(name), stream.crc(), deflated.size(), stream.size(), 0}) && put(deflated.view());
}

bool ZipPackageWriter::add(std::string_view name, DeflateSpool& spool) {
  std::FILE* in = spool.rewound();
  if (!in) {
    return fail(spool.failed() ? spool.error() : "a part was not finished");
  }
  if (!begin({std::string(name), spool.crc(), spool.compressedSize(), spool.size(), 0})) {
    return false;
  }
  std::string block(zip_writer_block * 4, '\0');
  std::uint64_t left = spool.compressedSize();
  while (left > 0) {
    // Copies in steps of at most 1 MiB: 2.5 MiB go as 1, 1 and 0.5. A short read is an error, as
    // the header already promises this size.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, block.size()));
    if (std::fread(block.data(), 1, want, in) != want) {
      return fail(fmt::format("a temporary file could not be read: {}", std::generic_category().message(errno)));
    }
    if (!put(std::string_view(block.data(), want))) {
      return false;
    }
    left -= want;
  }
  return true;
}

bool ZipPackageWriter::finish() {
  if (!error_.empty()) {
    return false;
  }
  const std::uint64_t start = offset_;
  std::string directory;
  for (const Entry& entry : entries_) {
    zip_put_u32(directory, 0x02014b50);
    zip_put_u16(directory, 20); // made by: version 2.0
    putFields(directory, entry);
    zip_put_u16(directory, 0); // comment
    zip_put_u16(directory, 0); // disk
    zip_put_u16(directory, 0); // internal attributes
    zip_put_u32(directory, 0); // external attributes
    zip_put_u32(directory, entry.offset);
    directory += entry.name;
  }
  // Taken before the end record is added to the same string, so it covers the entries alone.
  const std::uint64_t size = directory.size();
  if (start > zip_writer_max_u32 || size > zip_writer_max_u32) {
    return fail("the workbook is larger than 4 GiB, more than a zip archive holds");
  }
  zip_put_u32(directory, 0x06054b50);
  zip_put_u16(directory, 0); // this disk
  zip_put_u16(directory, 0); // the directory's disk
  zip_put_u16(directory, static_cast<std::uint32_t>(entries_.size()));
  zip_put_u16(directory, static_cast<std::uint32_t>(entries_.size()));
  zip_put_u32(directory, size);
  zip_put_u32(directory, start);
  zip_put_u16(directory, 0); // no comment
  // Writes out what is still buffered but leaves file_ open; completing the file is up to its
  // owner.
  return put(directory) && flush();
}

} // namespace tvx::xl
