#include "tvx/convert/project_file/body_compression.hpp"

#include "tvx/convert/project_file/adler_checksum.hpp"

#include "tvx/convert/memory/huge_pages.hpp"
#include "tvx/convert/project_file/deserialization_user_error.hpp"
#include "tvx/core/utilities/log.hpp"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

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

struct BodyInflater::Stream {
  z_stream stream{};
  bool started = false;
  ~Stream() {
    if (started) {
      inflateEnd(&stream);
    }
  }
};

BodyInflater::BodyInflater(std::string_view body, std::size_t pieceBytes)
    : body_(body), pieceBytes_(std::max<std::size_t>(pieceBytes, 1)),
      cap_(std::min<std::uint64_t>(inflated_body_cap,
                                   std::max<std::uint64_t>(body.size(), 1) * inflation_ratio_cap)),
      stream_(std::make_unique<Stream>()) {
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

std::size_t BodyInflater::nextInto(char* out) {
  z_stream& stream = stream_->stream;
  // zlib counts input in 32-bit units: larger bodies are fed in pieces.
  while (!ended_) {
    if (stream.avail_in == 0 && fed_ < body_.size()) {
      const std::size_t piece = std::min<std::size_t>(body_.size() - fed_, std::numeric_limits<uInt>::max());
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body_.data() + fed_));
      stream.avail_in = static_cast<uInt>(piece);
      fed_ += piece;
    }
    stream.next_out = reinterpret_cast<Bytef*>(out);
    stream.avail_out = static_cast<uInt>(pieceBytes_);
    const int result = inflate(&stream, Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END) {
      // Z_BUF_ERROR here means the input ended before the stream did.
      refuse(stream.msg ? stream.msg : "truncated stream");
    }
    const std::size_t produced = pieceBytes_ - stream.avail_out;
    if (produced_ + produced > cap_) {
      refuse("inflated size exceeds the limit");
    }
    produced_ += produced;
    if (checked_) {
      adler_ = adler_checksum(adler_, reinterpret_cast<const unsigned char*>(out), produced);
    }
    if (result == Z_STREAM_END) {
      ended_ = true;
      checkTrailer();
      if (stream.avail_in != 0 || fed_ != body_.size()) {
        TVX_LOG_WARN("Ignored {} bytes after the end of the compressed body", body_.size() - fed_ + stream.avail_in);
      }
    } else if (produced == 0 && stream.avail_in == 0 && fed_ == body_.size()) {
      refuse("truncated stream");
    }
    if (produced != 0) {
      return produced;
    }
  }
  return 0;
}

void BodyInflater::checkTrailer() const {
  if (!checked_) {
    return;
  }
  // The stream ends with its check value, four bytes, most significant first.
  const std::size_t end = fed_ - stream_->stream.avail_in;
  std::uint32_t stored = 0;
  for (std::size_t i = end - std::min<std::size_t>(end, 4); i < end; ++i) {
    stored = (stored << 8) | static_cast<unsigned char>(body_[i]);
  }
  if (end < 4 || stored != adler_) {
    refuse("incorrect data check");
  }
}

std::string inflate_body(std::string_view body) {
  // Room for a typical ratio up front; the text only ever grows by appends,
  // so no byte of it is zero-filled or written twice by a resize.
  const std::uint64_t cap =
      std::min<std::uint64_t>(inflated_body_cap, std::max<std::uint64_t>(body.size(), 1) * inflation_ratio_cap);
  std::string text;
  reserve_advised(text, static_cast<std::size_t>(std::min<std::uint64_t>(std::uint64_t{body.size()} * 32, cap + 1)));
  BodyInflater inflater(body);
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

} // namespace tvx
