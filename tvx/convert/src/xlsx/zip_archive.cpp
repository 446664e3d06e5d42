/*
 * Reads parts out of a zip archive held whole in memory. Opening an archive finds the end record
 * from the back, walks the central directory and fills a map keyed by lower-cased part names;
 * nothing is inflated until a part is asked for. A part reader then hands out the bytes piece by
 * piece, keeping a running size and checksum that it compares with the recorded ones once the data
 * ends. ISA-L does the inflating, and when it stops short, zlib inflates the part from its start
 * and the reader carries on from the bytes already delivered. Archives must be opened before parts
 * are looked up, and part readers work on the archive's own bytes.
 */
#include "tvx/convert/xlsx/zip_archive.hpp"

#include <fmt/format.h>
#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace tvx::xl {

namespace {

// Signatures are compared as little-endian numbers: 0x06054b50 stands in the file as the bytes 50
// 4B 05 06, "PK" and then 5 and 6.
constexpr std::uint32_t zip_end_signature = 0x06054b50;
constexpr std::uint32_t zip_entry_signature = 0x02014b50;
constexpr std::uint32_t zip_local_signature = 0x04034b50;
// Sizes of the fixed part of each record, without the names, extra fields and comments that
// follow. Bounds are checked against them before the fields are read.
constexpr std::size_t zip_end_size = 22;
constexpr std::size_t zip_entry_size = 46;
constexpr std::size_t zip_local_size = 30;

// Reads a little-endian number; the caller must have checked that both bytes exist. The casts keep
// a byte such as 0x80 from turning negative and setting the upper bits.
std::uint16_t zip_u16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

std::uint32_t zip_u32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(zip_u16(bytes, at)) | (static_cast<std::uint32_t>(zip_u16(bytes, at + 2)) << 16);
}

// Folds ASCII letters only, whatever the locale: "XL/Styles.xml" becomes "xl/styles.xml", and
// bytes of UTF-8 sequences stay as they are. Keys and lookups must both go through it, or parts
// would not be found.
std::string zip_folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return folded;
}

} // namespace

bool ZipArchive::open(std::string bytes, std::string& error) {
  bytes_ = std::move(bytes);
  entries_.clear();
  const std::string_view all(bytes_);
  if (all.size() < zip_end_size) {
    error = "the file is not a zip archive";
    return false;
  }
  // The end record is the last one; a comment of up to 64 KiB may follow it.
  const std::size_t lowest = all.size() > zip_end_size + 0xFFFF ? all.size() - zip_end_size - 0xFFFF : 0;
  std::size_t end = std::string_view::npos;
  // Searches backwards from the last place a 22-byte record fits; `at` starts one higher because
  // the condition lowers it before the body runs. The signature alone could also occur inside a
  // comment, so the comment length at offset 20 must fit in the file too.
  for (std::size_t at = all.size() - zip_end_size + 1; at-- > lowest;) {
    if (zip_u32(all, at) == zip_end_signature && at + zip_end_size + zip_u16(all, at + 20) <= all.size()) {
      end = at;
      break;
    }
  }
  if (end == std::string_view::npos) {
    error = "the file is not a zip archive";
    return false;
  }
  const std::uint16_t disk = zip_u16(all, end + 4);
  const std::uint16_t directoryDisk = zip_u16(all, end + 6);
  const std::uint16_t count = zip_u16(all, end + 10);
  const std::uint32_t directorySize = zip_u32(all, end + 12);
  const std::uint32_t directoryOffset = zip_u32(all, end + 16);
  if (disk != 0 || directoryDisk != 0) {
    error = "split zip archives are not supported";
    return false;
  }
  // In a zip64 archive these fields hold all ones and the real values stand in another record, so
  // they must not be taken as counts or offsets.
  if (count == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF) {
    error = "zip64 archives are not supported";
    return false;
  }
  // Added in 64 bits, as a 32-bit sum could wrap: 0xFFFFFFF0 + 0x20 would become 0x10 and pass.
  // The directory must end at or before the end record.
  if (std::uint64_t{directoryOffset} + directorySize > end) {
    error = "the zip archive is damaged: its directory lies outside the file";
    return false;
  }
  std::size_t at = directoryOffset;
  const std::size_t directoryEnd = std::size_t{directoryOffset} + directorySize;
  for (std::uint32_t k = 0; k < count; ++k) {
    // The size test comes first, so that the signature and the fixed fields below are read only
    // inside the directory.
    if (at + zip_entry_size > directoryEnd || zip_u32(all, at) != zip_entry_signature) {
      error = "the zip archive is damaged: its directory is cut short";
      return false;
    }
    Entry entry;
    const std::uint16_t flags = zip_u16(all, at + 8);
    entry.method = zip_u16(all, at + 10);
    entry.crc = zip_u32(all, at + 16);
    entry.compressedSize = zip_u32(all, at + 20);
    entry.size = zip_u32(all, at + 24);
    const std::size_t nameLength = zip_u16(all, at + 28);
    const std::size_t extraLength = zip_u16(all, at + 30);
    const std::size_t commentLength = zip_u16(all, at + 32);
    entry.localHeader = zip_u32(all, at + 42);
    // The three variable fields follow the 46 fixed bytes: a name of 19 bytes with no extra field
    // or comment puts the next entry 65 bytes on. This is checked against the directory's end
    // before the name is copied.
    const std::size_t next = at + zip_entry_size + nameLength + extraLength + commentLength;
    if (next > directoryEnd) {
      error = "the zip archive is damaged: its directory is cut short";
      return false;
    }
    entry.name.assign(all.substr(at + zip_entry_size, nameLength));
    // Bit 0 of the flags marks an encrypted entry. One such entry fails the whole open, even if
    // its part would never be read.
    if ((flags & 0x1) != 0) {
      error = fmt::format("the zip part '{}' is encrypted", entry.name);
      return false;
    }
    if (entry.compressedSize == 0xFFFFFFFF || entry.size == 0xFFFFFFFF || entry.localHeader == 0xFFFFFFFF) {
      error = "zip64 archives are not supported";
      return false;
    }
    // Part names ignore case: two entries that differ only in case would
    // leave it to chance which one is read.
    std::string key = zip_folded(entry.name);
    if (const auto known = entries_.find(key); known != entries_.end()) {
      error = known->second.name == entry.name
                  ? fmt::format("the zip archive holds two parts named '{}'", entry.name)
                  : fmt::format("the zip archive holds the parts '{}' and '{}', whose names differ only in case",
                                known->second.name, entry.name);
      return false;
    }
    entries_.emplace(std::move(key), std::move(entry));
    at = next;
  }
  return true;
}

bool ZipArchive::contains(std::string_view name) const { return entries_.contains(zip_folded(name)); }

// Returns null with `error` set when the part is missing, damaged at its header, too large or
// packed by an unsupported method. Faults in the data itself show up later, while reading.
std::unique_ptr<ZipPartReader> ZipArchive::readInPieces(std::string_view name, std::string& error) const {
  const auto found = entries_.find(zip_folded(name));
  if (found == entries_.end()) {
    error = fmt::format("the part '{}' is missing", name);
    return nullptr;
  }
  const Entry& entry = found->second;
  const std::string_view all(bytes_);
  const auto damaged = [&](std::string_view what) {
    error = fmt::format("the zip part '{}' is damaged: {}", entry.name, what);
    return nullptr;
  };
  if (entry.localHeader + zip_local_size > all.size() || zip_u32(all, entry.localHeader) != zip_local_signature) {
    return damaged("its header is missing");
  }
  // The name and extra lengths are taken from the local header, not the directory: the two extra
  // fields may differ in length, and the data starts after the local one.
  const std::uint64_t data = entry.localHeader + zip_local_size + zip_u16(all, entry.localHeader + 26) +
                             zip_u16(all, entry.localHeader + 28);
  if (data + entry.compressedSize > all.size()) {
    return damaged("it reaches past the end of the file");
  }
  const std::string_view stored = all.substr(data, entry.compressedSize);
  // A stored part is bounded by maxPartSize alone, a deflated one also by its ratio: with a
  // maxRatio of 100, 1,000 compressed bytes may yield at most 100,000. Counting at least one
  // compressed byte keeps the cap from becoming zero for empty data.
  const std::uint64_t cap = entry.method == 0 ? limits_.maxPartSize
                                              : std::min(limits_.maxPartSize,
                                                         std::max<std::uint64_t>(entry.compressedSize, 1) *
                                                             limits_.maxRatio);
  // A deflated part that declares too large a size is refused before any inflating. One that
  // declares too little is caught while reading, by the same cap.
  if ((entry.method == 0 && stored.size() > cap) || (entry.method == 8 && entry.size > cap)) {
    error = fmt::format("the part '{}' inflates to more than {} bytes, beyond the reader's limit", entry.name,
                        cap);
    return nullptr;
  }
  if (entry.method != 0 && entry.method != 8) {
    error = fmt::format("the zip part '{}' uses an unsupported compression method {}", entry.name, entry.method);
    return nullptr;
  }
  // The reader gets a view into bytes_, not a copy, so the archive must outlive it and must not be
  // opened again meanwhile.
  return std::unique_ptr<ZipPartReader>(
      new ZipPartReader(*this, entry.name, entry.method, entry.crc, entry.size, stored, cap));
}

bool ZipArchive::read(std::string_view name, std::string& out, std::string& error) const {
  out.clear();
  const std::unique_ptr<ZipPartReader> part = readInPieces(name, error);
  if (!part) {
    return false;
  }
  // The declared size is a hint only: room is reserved for it, and made
  // usable a step at a time, so that a false size costs no memory. A step
  // of about the declared size: each is cleared before it is inflated
  // into, which for the small parts would cost more than the inflating.
  const std::uint64_t hint = std::min(part->size_, part->cap_) + 1;
  // The extra byte in the hint leaves room past the declared size. The step stays between 64 KiB
  // and 16 MiB: a declared 1,000 bytes gives 64 KiB, a declared 1 GiB gives 16 MiB.
  out.reserve(static_cast<std::size_t>(hint));
  const auto step = static_cast<std::size_t>(std::clamp<std::uint64_t>(hint, std::uint64_t{64} << 10,
                                                                        std::uint64_t{16} << 20));
  while (part->read(out, step)) {
  }
  // The loop stops alike at the end and on a failure; only the error text tells them apart. A
  // failed part leaves `out` empty, not half filled.
  if (!part->error().empty()) {
    error = part->error();
    out.clear();
    return false;
  }
  return true;
}

// ISA-L inflates several times faster than zlib; zlib reads what it
// refuses, and tells what is wrong.
struct ZipPartReader::Inflater {
  inflate_state state;
};

ZipPartReader::ZipPartReader(const ZipArchive& archive, std::string name, std::uint16_t method, std::uint32_t crc,
                             std::uint64_t size, std::string_view stored, std::uint64_t cap) :
    archive_(archive), name_(std::move(name)), method_(method), crc_(crc), size_(size), stored_(stored), cap_(cap) {
  // Stored parts get no inflater, so inflater_ may be used only after method_ has been checked.
  if (method_ == 8) {
    inflater_ = std::make_unique<Inflater>();
    inflate_state& state = inflater_->state;
    isal_inflate_init(&state);
    // Raw deflate without a header or checksum of its own; the reader computes the CRC over what
    // it delivers.
    state.crc_flag = ISAL_DEFLATE;
    state.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(stored_.data()));
    // A zip entry without zip64 stores at most 4 GiB, what the decoder
    // counts.
    state.avail_in = static_cast<std::uint32_t>(stored_.size());
  }
}

ZipPartReader::~ZipPartReader() = default;

bool ZipPartReader::fail(std::string text) {
  ended_ = true;
  error_ = std::move(text);
  return false;
}

// Called when no more data comes. It returns false whether the part is whole or not, and error_
// holds the difference.
bool ZipPartReader::checkEnd() {
  ended_ = true;
  if (produced_ != size_) {
    return fail(fmt::format("the zip part '{}' is damaged: its size is not the size recorded", name_));
  }
  if (producedCrc_ != crc_) {
    return fail(fmt::format("the zip part '{}' is damaged: its checksum does not match", name_));
  }
  return false;
}

std::size_t ZipPartReader::readFallback(char* into, std::size_t room) {
  const std::string_view from = method_ == 0 ? stored_ : std::string_view(fallback_);
  // Starts at produced_, so bytes delivered before a switch to zlib are not repeated: after
  // 200,000 bytes from ISA-L the next piece starts at offset 200,000 of fallback_. The min keeps
  // substr from throwing when fallback_ is shorter than that.
  const std::string_view piece = from.substr(std::min<std::uint64_t>(produced_, from.size()), room);
  if (piece.empty()) {
    checkEnd();
    return 0;
  }
  std::memcpy(into, piece.data(), piece.size());
  producedCrc_ = crc32_gzip_refl(producedCrc_, reinterpret_cast<const unsigned char*>(piece.data()), piece.size());
  produced_ += piece.size();
  return piece.size();
}

// Appends up to `most` bytes, keeping what `out` already holds. The string is grown first and then
// cut back to what was made.
bool ZipPartReader::read(std::string& out, std::size_t most) {
  if (ended_ || most == 0) {
    return false;
  }
  const std::size_t before = out.size();
  out.resize(before + most);
  const std::size_t made = read(out.data() + before, most);
  out.resize(before + made);
  return made != 0;
}

std::size_t ZipPartReader::read(char* into, std::size_t room) {
  if (ended_ || room == 0) {
    return 0;
  }
  if (method_ == 0 || usesFallback_) {
    return readFallback(into, room);
  }
  inflate_state& state = inflater_->state;
  // The last bytes are returned before the size and checksum are compared; that happens on the
  // following call. A caller must therefore read until nothing comes back to know that the part is
  // whole.
  if (state.block_state == ISAL_BLOCK_FINISH) {
    checkEnd();
    return 0;
  }
  const std::size_t most = std::min<std::size_t>(room, 0xFFFFFFFFu);
  state.next_out = reinterpret_cast<std::uint8_t*>(into);
  state.avail_out = static_cast<std::uint32_t>(most);
  const int result = isal_inflate(&state);
  const std::size_t made = most - state.avail_out;
  const bool finished = state.block_state == ISAL_BLOCK_FINISH;
  // A call that makes nothing without reaching the end means the input ran out. The bytes of a
  // refused call are not counted in produced_ or the checksum, so the fallback can overwrite them
  // in `into`.
  if (result != ISAL_DECOMP_OK || (made == 0 && !finished) || produced_ + made > cap_) {
    // Damaged, cut short or past the cap: zlib reads the part again and
    // says which, or goes on where this left off.
    ZipArchive::Entry entry;
    // inflateWithZlib uses just the name and the size of the entry.
    entry.name = name_;
    entry.size = size_;
    if (!archive_.inflateWithZlib(entry, stored_, cap_, fallback_, error_)) {
      ended_ = true;
      return 0;
    }
    usesFallback_ = true;
    return readFallback(into, room);
  }
  producedCrc_ = crc32_gzip_refl(producedCrc_, reinterpret_cast<const unsigned char*>(into), made);
  produced_ += made;
  if (made == 0) {
    checkEnd();
  }
  return made;
}

// Inflates the whole part in one go. The cap is compared with the length of `out`, so `out` must
// come in empty.
bool ZipArchive::inflateWithZlib(const Entry& entry, std::string_view stored, std::uint64_t cap, std::string& out,
                                 std::string& error) const {
  const auto damaged = [&](std::string_view what) {
    error = fmt::format("the zip part '{}' is damaged: {}", entry.name, what);
    return false;
  };
  const auto too_large = [&] {
    error = fmt::format("the part '{}' inflates to more than {} bytes, beyond the reader's limit", entry.name,
                        cap);
    return false;
  };
  {
    z_stream stream{};
    // Negative window bits tell zlib to expect raw deflate data, without a zlib or gzip header.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
      return damaged("the inflater could not start");
    }
    // The declared size is a hint only; the limits hold whatever it says.
    out.reserve(static_cast<std::size_t>(entry.size));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.data()));
    std::size_t remaining = stored.size();
    constexpr std::size_t chunk = 1 << 16;
    int status = Z_OK;
    char buffer[chunk];
    while (status != Z_STREAM_END) {
      // zlib counts input in uInt, so larger data is offered in portions; `remaining` falls by
      // what was really consumed.
      const auto input = static_cast<uInt>(std::min<std::size_t>(remaining, std::numeric_limits<uInt>::max()));
      stream.avail_in = input;
      stream.next_out = reinterpret_cast<Bytef*>(buffer);
      stream.avail_out = chunk;
      status = inflate(&stream, Z_NO_FLUSH);
      remaining -= input - stream.avail_in;
      if (status != Z_OK && status != Z_STREAM_END) {
        inflateEnd(&stream);
        return damaged(status == Z_BUF_ERROR ? "its data is cut short" : "its data cannot be inflated");
      }
      const std::size_t produced = chunk - stream.avail_out;
      // Checked before appending, so `out` does not grow past the cap by even one chunk. Its
      // memory is given back on refusal.
      if (out.size() + produced > cap) {
        inflateEnd(&stream);
        out.clear();
        out.shrink_to_fit();
        return too_large();
      }
      out.append(buffer, produced);
      if (status == Z_OK && produced == 0 && remaining == 0 && stream.avail_in == 0) {
        inflateEnd(&stream);
        return damaged("its data is cut short");
      }
    }
    inflateEnd(&stream);
  }
  return true;
}

} // namespace tvx::xl
