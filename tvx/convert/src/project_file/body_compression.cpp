#include "tvx/convert/project_file/body_compression.hpp"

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

// Ends the stream whatever happens.
struct InflateStream {
  z_stream stream{};
  bool started = false;
  ~InflateStream() {
    if (started) {
      inflateEnd(&stream);
    }
  }
};

// Room for `size` bytes in huge pages where the kernel allows: a large
// project's text is tens of megabytes written once, and a fresh 4 KiB page
// costs a fault each.
void reserve_advised(std::string& text, std::size_t size) {
  text.reserve(size);
  advise_huge_pages(text.data(), text.capacity());
}

} // namespace

std::string inflate_body(std::string_view body) {
  const std::uint64_t cap =
      std::min<std::uint64_t>(inflated_body_cap, std::max<std::uint64_t>(body.size(), 1) * inflation_ratio_cap);
  // Room for a typical ratio up front; the text only ever grows by appends,
  // so no byte of it is zero-filled or written twice by a resize.
  std::string text;
  reserve_advised(text, static_cast<std::size_t>(std::min<std::uint64_t>(std::uint64_t{body.size()} * 32, cap + 1)));

  InflateStream inflater;
  if (inflateInit(&inflater.stream) != Z_OK) {
    refuse("inflateInit failed");
  }
  inflater.started = true;
  z_stream& stream = inflater.stream;
  // zlib counts input in 32-bit units: feed larger bodies in pieces. Output
  // goes through a small buffer that stays in cache and is appended to the
  // text.
  std::size_t fed = 0;
  constexpr std::size_t chunk_size = 256 * 1024;
  const auto chunk = std::make_unique_for_overwrite<char[]>(chunk_size);
  int result = Z_OK;
  while (result != Z_STREAM_END) {
    if (stream.avail_in == 0 && fed < body.size()) {
      const std::size_t piece = std::min<std::size_t>(body.size() - fed, std::numeric_limits<uInt>::max());
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data() + fed));
      stream.avail_in = static_cast<uInt>(piece);
      fed += piece;
    }
    stream.next_out = reinterpret_cast<Bytef*>(chunk.get());
    stream.avail_out = static_cast<uInt>(chunk_size);
    result = inflate(&stream, Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END) {
      // Z_BUF_ERROR here means the input ended before the stream did.
      refuse(stream.msg ? stream.msg : "truncated stream");
    }
    const std::size_t produced = chunk_size - stream.avail_out;
    if (text.size() + produced > cap) {
      refuse("inflated size exceeds the limit");
    }
    if (text.size() + produced > text.capacity()) {
      const std::uint64_t doubled = std::max<std::uint64_t>(text.capacity() * std::uint64_t{2}, text.size() + produced);
      reserve_advised(text, static_cast<std::size_t>(std::min<std::uint64_t>(doubled, cap)));
    }
    text.append(chunk.get(), produced);
    if (result == Z_OK && produced == 0 && stream.avail_in == 0 && fed == body.size()) {
      refuse("truncated stream");
    }
  }
  if (stream.avail_in != 0 || fed != body.size()) {
    TVX_LOG_WARN("Ignored {} bytes after the end of the compressed body", body.size() - fed + stream.avail_in);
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
