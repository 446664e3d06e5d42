#include "tvx/convert/project_file/body_compression.hpp"

#include "tvx/convert/project_file/deserialization_user_error.hpp"
#include "tvx/core/utilities/log.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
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

} // namespace

std::string inflate_body(std::string_view body) {
  const std::uint64_t cap =
      std::min<std::uint64_t>(inflated_body_cap, std::max<std::uint64_t>(body.size(), 1) * inflation_ratio_cap);
  std::string text(static_cast<std::size_t>(std::min<std::uint64_t>(std::uint64_t{body.size()} * 10, cap + 1)), '\0');

  InflateStream inflater;
  if (inflateInit(&inflater.stream) != Z_OK) {
    refuse("inflateInit failed");
  }
  inflater.started = true;
  z_stream& stream = inflater.stream;
  // zlib counts input in 32-bit units: feed larger bodies in pieces. The
  // text is inflated straight into the string's spare room, which doubles
  // when full (up to the cap), so each byte is written once.
  std::size_t fed = 0;
  std::size_t produced_total = 0;
  constexpr std::size_t least_room = 64 * 1024;
  int result = Z_OK;
  while (result != Z_STREAM_END) {
    if (stream.avail_in == 0 && fed < body.size()) {
      const std::size_t piece = std::min<std::size_t>(body.size() - fed, std::numeric_limits<uInt>::max());
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data() + fed));
      stream.avail_in = static_cast<uInt>(piece);
      fed += piece;
    }
    if (text.size() - produced_total < least_room) {
      const std::uint64_t wanted = std::max<std::uint64_t>(text.size() * 2, produced_total + least_room);
      // One byte beyond the cap, so that output past it is seen.
      text.resize(static_cast<std::size_t>(std::min<std::uint64_t>(wanted, cap + 1)));
    }
    const std::size_t room = std::min<std::size_t>(text.size() - produced_total, std::numeric_limits<uInt>::max());
    stream.next_out = reinterpret_cast<Bytef*>(text.data() + produced_total);
    stream.avail_out = static_cast<uInt>(room);
    result = inflate(&stream, Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END) {
      // Z_BUF_ERROR here means the input ended before the stream did.
      refuse(stream.msg ? stream.msg : "truncated stream");
    }
    const std::size_t produced = room - stream.avail_out;
    produced_total += produced;
    if (produced_total > cap) {
      refuse("inflated size exceeds the limit");
    }
    if (result == Z_OK && produced == 0 && stream.avail_in == 0 && fed == body.size()) {
      refuse("truncated stream");
    }
  }
  text.resize(produced_total);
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
