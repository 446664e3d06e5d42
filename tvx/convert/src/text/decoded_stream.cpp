#include "tvx/convert/text/decoded_stream.hpp"

#include "tvx/convert/text/code_page.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tvx {
namespace {

// A piece read at a time: small enough to be scanned while it is still in
// the cache the read left it in.
constexpr std::size_t piece_bytes = std::size_t{1} << 18;
// The most bytes a byte of the code page becomes in UTF-8.
constexpr std::size_t utf8_growth = 3;

} // namespace

void DecodedText::reserveMore(std::size_t more) {
  if (bytes_.capacity() - bytes_.size() < more) {
    bytes_.reserve(std::max(bytes_.capacity() * 2, bytes_.size() + more));
  }
}

DecodedText read_cp1252_as_utf8(std::istream& stream, std::chrono::steady_clock::duration& decoding) {
  using SteadyClock = std::chrono::steady_clock;
  DecodedText text;
  // The size when the stream can tell it, so that the text grows once: a
  // few bytes in sixteen may grow in decoding, and every read has room for
  // a whole piece (memory never touched costs nothing).
  const std::istream::pos_type here = stream.tellg();
  if (here != std::istream::pos_type(-1) && stream.seekg(0, std::ios::end)) {
    const std::istream::pos_type end = stream.tellg();
    if (end != std::istream::pos_type(-1) && end >= here) {
      const auto size = static_cast<std::size_t>(end - here);
      text.reserveMore(size + size / 16 + piece_bytes);
    }
  }
  stream.clear();
  stream.seekg(here);
  stream.clear();
  // The rest of a piece from its first byte above ASCII.
  std::unique_ptr<char[]> aside;
  while (stream) {
    text.reserveMore(piece_bytes);
    char* const place = text.bytes_.room();
    stream.read(place, static_cast<std::streamsize>(piece_bytes));
    const auto count = static_cast<std::size_t>(stream.gcount());
    if (count == 0) {
      break;
    }
    const auto start = SteadyClock::now();
    const std::size_t ascii = ascii_prefix_length(std::string_view(place, count));
    text.bytes_.added(ascii);
    if (ascii < count) {
      if (!aside) {
        aside = std::make_unique_for_overwrite<char[]>(piece_bytes);
      }
      const std::size_t rest = count - ascii;
      std::memcpy(aside.get(), place + ascii, rest);
      text.reserveMore(rest * utf8_growth);
      char* const end = write_cp1252_as_utf8(std::string_view(aside.get(), rest), text.bytes_.room());
      text.bytes_.added(static_cast<std::size_t>(end - text.bytes_.room()));
    }
    decoding += SteadyClock::now() - start;
  }
  if (stream.bad()) {
    return {};
  }
  return text;
}

} // namespace tvx
