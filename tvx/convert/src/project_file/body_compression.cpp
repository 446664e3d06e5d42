#include "tvx/convert/project_file/body_compression.hpp"

#include "tvx/convert/project_file/adler_checksum.hpp"
#include "tvx/convert/project_file/deserialization_user_error.hpp"
#include "tvx/core/utilities/huge_pages.hpp"
#include "tvx/core/utilities/log.hpp"

#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tvx {
namespace {

[[noreturn]] void refuse(const char* why) {
  TVX_LOG_ERROR("Could not decompress file: {}", why);
  throw deserialization_user_error(file_corrupt_message);
}

// Room for `size` bytes in huge pages where the kernel allows: a large
// project's text is tens of megabytes written once, and a fresh 4 KiB page
// costs a fault each.
void reserve_advised(std::string& text, std::size_t size) {
  text.reserve(size);
  advise_huge_pages(text.data(), text.capacity());
}

} // namespace

// The zlib stream, or, while it runs, the fast decoder (ISA-L) on the raw
// deflate data after the header.
struct BodyInflater::Stream {
  z_stream stream{};
  bool started = false;
  std::unique_ptr<inflate_state> fast;
  ~Stream() {
    if (started) {
      inflateEnd(&stream);
    }
  }
};

namespace {

// The two header bytes of a stream that the fast decoder takes: deflate
// within zlib's window, no preset dictionary, a sound header check. Any
// other header goes to zlib, which gives its own verdict.
bool plain_zlib_header(std::string_view body) {
  if (body.size() < 2) {
    return false;
  }
  const auto method = static_cast<unsigned char>(body[0]);
  const auto flags = static_cast<unsigned char>(body[1]);
  return (method & 0x0F) == 8 && (method >> 4) <= 7 && (flags & 0x20) == 0 && (method * 256U + flags) % 31 == 0;
}

constexpr std::size_t zlib_header_bytes = 2;
constexpr std::size_t check_value_bytes = 4;

} // namespace

BodyInflater::BodyInflater(std::string_view body, std::size_t pieceBytes, InflateEngine engine)
    : body_(body), pieceBytes_(std::max<std::size_t>(pieceBytes, 1)),
      cap_(std::min<std::uint64_t>(inflated_body_cap,
                                   std::max<std::uint64_t>(body.size(), 1) * inflation_ratio_cap)),
      stream_(std::make_unique<Stream>()) {
  if (engine == InflateEngine::Fast && plain_zlib_header(body)) {
    stream_->fast = std::make_unique<inflate_state>();
    isal_inflate_init(stream_->fast.get());
    stream_->fast->crc_flag = ISAL_DEFLATE;
    fed_ = zlib_header_bytes;
    return;
  }
  startZlib();
}

void BodyInflater::startZlib() {
  if (inflateInit(&stream_->stream) != Z_OK) {
    refuse("inflateInit failed");
  }
  stream_->started = true;
  // The check value is summed here, faster than the library sums it.
  inflateValidate(&stream_->stream, 0);
}

BodyInflater::BodyInflater(const BodyInflater& other, Check check)
    : body_(other.body_), pieceBytes_(other.pieceBytes_), cap_(other.cap_), stream_(std::make_unique<Stream>()),
      fed_(other.fed_), produced_(other.produced_), adler_(other.adler_),
      checked_(other.checked_ && check == Check::Kept), ended_(other.ended_) {
  if (other.stream_->fast) {
    stream_->fast = std::make_unique<inflate_state>(*other.stream_->fast);
    return;
  }
  if (inflateCopy(&stream_->stream, const_cast<z_stream*>(&other.stream_->stream)) != Z_OK) {
    refuse("inflateCopy failed");
  }
  stream_->started = true;
}

BodyInflater::~BodyInflater() = default;

std::string_view BodyInflater::next() {
  if (!piece_) {
    piece_ = std::make_unique_for_overwrite<char[]>(pieceBytes_);
  }
  return {piece_.get(), nextInto(piece_.get())};
}

std::size_t BodyInflater::nextInto(char* out) { return nextInto(out, pieceBytes_); }

std::size_t BodyInflater::nextInto(char* out, std::size_t room) {
  room = std::clamp<std::size_t>(room, 1, pieceBytes_);
  return stream_->fast ? nextFromFast(out, room) : nextFromZlib(out, room);
}

// Both decoders count input in 32-bit units: larger bodies are fed in pieces.
void BodyInflater::feed(std::uint32_t& available, const unsigned char*& next) {
  if (available == 0 && fed_ < body_.size()) {
    const std::size_t piece = std::min<std::size_t>(body_.size() - fed_, std::numeric_limits<std::uint32_t>::max());
    next = reinterpret_cast<const unsigned char*>(body_.data() + fed_);
    available = static_cast<std::uint32_t>(piece);
    fed_ += piece;
  }
}

// One call of zlib into `room` bytes at `out`: what it produced, with its
// errors refused and its end checked, as the pieces have always been read.
std::size_t BodyInflater::zlibStep(char* out, std::size_t room) {
  z_stream& stream = stream_->stream;
  const unsigned char* next = stream.next_in;
  feed(stream.avail_in, next);
  stream.next_in = const_cast<Bytef*>(next);
  stream.next_out = reinterpret_cast<Bytef*>(out);
  stream.avail_out = static_cast<uInt>(room);
  const int result = inflate(&stream, Z_NO_FLUSH);
  if (result != Z_OK && result != Z_STREAM_END) {
    // Z_BUF_ERROR here means the input ended before the stream did.
    refuse(stream.msg ? stream.msg : "truncated stream");
  }
  const std::size_t produced = room - stream.avail_out;
  if (produced_ + produced > cap_) {
    refuse("inflated size exceeds the limit");
  }
  produced_ += produced;
  if (checked_) {
    adler_ = adler_checksum(adler_, reinterpret_cast<const unsigned char*>(out), produced);
  }
  if (result == Z_STREAM_END) {
    ended_ = true;
    if (checked_ && !trailerMatches(adler_, fed_ - stream.avail_in)) {
      refuse("incorrect data check");
    }
    if (stream.avail_in != 0 || fed_ != body_.size()) {
      warnOfTrailingBytes(body_.size() - fed_ + stream.avail_in);
    }
  } else if (produced == 0 && stream.avail_in == 0 && fed_ == body_.size()) {
    refuse("truncated stream");
  }
  return produced;
}

std::size_t BodyInflater::nextFromZlib(char* out, std::size_t room) {
  while (!ended_) {
    if (const std::size_t produced = zlibStep(out, room); produced != 0) {
      return produced;
    }
  }
  return 0;
}

std::size_t BodyInflater::nextFromFast(char* out, std::size_t room) {
  inflate_state& state = *stream_->fast;
  while (!ended_) {
    const unsigned char* next = state.next_in;
    feed(state.avail_in, next);
    state.next_in = const_cast<std::uint8_t*>(next);
    state.next_out = reinterpret_cast<std::uint8_t*>(out);
    state.avail_out = static_cast<std::uint32_t>(room);
    const int result = isal_inflate(&state);
    const std::size_t produced = room - state.avail_out;
    const bool finished = state.block_state == ISAL_BLOCK_FINISH;
    if (result != ISAL_DECOMP_OK || produced_ + produced > cap_ ||
        (!finished && produced == 0 && state.avail_in == 0 && fed_ == body_.size())) {
      return handToZlib(out, room);
    }
    const std::uint32_t adler =
        checked_ ? adler_checksum(adler_, reinterpret_cast<const unsigned char*>(out), produced) : adler_;
    if (finished) {
      // The deflate data ends before the whole bytes the decoder holds
      // unread; the check value follows it.
      const std::size_t end = fed_ - state.avail_in - static_cast<std::size_t>(state.read_in_length / 8);
      const std::size_t after = end + check_value_bytes;
      if (after > body_.size() || (checked_ && !trailerMatches(adler, after))) {
        return handToZlib(out, room);
      }
      ended_ = true;
      if (after != body_.size()) {
        warnOfTrailingBytes(body_.size() - after);
      }
    }
    adler_ = adler;
    produced_ += produced;
    if (produced != 0) {
      return produced;
    }
  }
  return 0;
}

std::size_t BodyInflater::handToZlib(char* out, std::size_t room) {
  stream_->fast.reset();
  startZlib();
  const std::uint64_t handedOut = produced_;
  fed_ = 0;
  produced_ = 0;
  adler_ = 1;
  // Inflated again into `out`, and dropped, as far as the pieces so far
  // reached; zlib refuses on the way what it would have refused before.
  while (produced_ < handedOut && !ended_) {
    zlibStep(out, static_cast<std::size_t>(std::min<std::uint64_t>(room, handedOut - produced_)));
  }
  if (produced_ < handedOut) {
    // zlib ended the stream before the text handed out did.
    refuse("incorrect data check");
  }
  return nextFromZlib(out, room);
}

bool BodyInflater::trailerMatches(std::uint32_t adler, std::size_t end) const {
  // The check value, four bytes, most significant first.
  if (end < check_value_bytes) {
    return false;
  }
  std::uint32_t stored = 0;
  for (std::size_t i = end - check_value_bytes; i < end; ++i) {
    stored = (stored << 8) | static_cast<unsigned char>(body_[i]);
  }
  return stored == adler;
}

void BodyInflater::warnOfTrailingBytes(std::size_t remaining) const {
  TVX_LOG_WARN("Ignored {} bytes after the end of the compressed body", remaining);
}

std::string inflate_body(std::string_view body, InflateEngine engine) {
  // Room for a typical ratio up front; the text only ever grows by appends,
  // so no byte of it is zero-filled or written twice by a resize.
  const std::uint64_t cap =
      std::min<std::uint64_t>(inflated_body_cap, std::max<std::uint64_t>(body.size(), 1) * inflation_ratio_cap);
  std::string text;
  reserve_advised(text, static_cast<std::size_t>(std::min<std::uint64_t>(std::uint64_t{body.size()} * 32, cap + 1)));
  BodyInflater inflater(body, BodyInflater::default_piece_bytes, engine);
  for (std::string_view piece = inflater.next(); !piece.empty(); piece = inflater.next()) {
    if (text.size() + piece.size() > text.capacity()) {
      const std::uint64_t doubled =
          std::max<std::uint64_t>(text.capacity() * std::uint64_t{2}, text.size() + piece.size());
      reserve_advised(text, static_cast<std::size_t>(std::min<std::uint64_t>(doubled, cap)));
    }
    text.append(piece);
  }
  return text;
}

std::string deflate_body(std::string_view text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string body(size, '\0');
  if (compress(reinterpret_cast<Bytef*>(body.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
               static_cast<uLong>(text.size())) != Z_OK) {
    throw std::runtime_error("Could not compress the project file's body");
  }
  body.resize(size);
  return body;
}

// The encoder's state, its level's working memory and the piece it writes to.
struct BodyDeflater::Stream {
  static constexpr std::size_t piece_bytes = 256 * 1024;

  isal_zstream state{};
  std::vector<std::uint8_t> levelBuffer = std::vector<std::uint8_t>(ISAL_DEF_LVL1_DEFAULT);
  std::vector<std::uint8_t> piece = std::vector<std::uint8_t>(piece_bytes);
  bool ended = false;
};

BodyDeflater::BodyDeflater() : stream_(std::make_unique<Stream>()) {
  isal_zstream& state = stream_->state;
  isal_deflate_init(&state);
  state.level = 1;
  state.level_buf = stream_->levelBuffer.data();
  state.level_buf_size = static_cast<std::uint32_t>(stream_->levelBuffer.size());
  state.gzip_flag = IGZIP_ZLIB;
  state.flush = NO_FLUSH;
}

BodyDeflater::~BodyDeflater() = default;

bool BodyDeflater::deflate(std::string_view text, bool final, const Sink& sink) {
  Stream& stream = *stream_;
  if (stream.ended) {
    TVX_LOG_ERROR("Compression failed: text after the end of the stream");
    return false;
  }
  isal_zstream& state = stream.state;
  // The encoder takes at most 4 GiB a call.
  constexpr std::size_t most_in = std::numeric_limits<std::uint32_t>::max();
  do {
    const std::size_t taken = std::min(text.size(), most_in);
    state.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(text.data()));
    state.avail_in = static_cast<std::uint32_t>(taken);
    text.remove_prefix(taken);
    state.end_of_stream = final && text.empty() ? 1 : 0;
    do {
      state.next_out = stream.piece.data();
      state.avail_out = static_cast<std::uint32_t>(stream.piece.size());
      if (const int result = isal_deflate(&state); result != COMP_OK) {
        TVX_LOG_ERROR("Compression failed: the encoder returned {}", result);
        return false;
      }
      const std::size_t made = stream.piece.size() - state.avail_out;
      if (made != 0 && !sink(std::string_view(reinterpret_cast<const char*>(stream.piece.data()), made))) {
        return false;
      }
    } while (state.avail_in != 0 || state.avail_out == 0 ||
             (state.end_of_stream != 0 && state.internal_state.state != ZSTATE_END));
  } while (!text.empty());
  stream.ended = final;
  return true;
}

} // namespace tvx
