#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tvx {

// No project body inflates beyond this, nor beyond this many times its
// compressed size: a larger result is a damaged or hostile file, which would
// otherwise exhaust memory.
inline constexpr std::uint64_t inflated_body_cap = std::uint64_t{2} << 30;
inline constexpr std::uint64_t inflation_ratio_cap = 1000;

// The zlib stream (with its header) inflated; bytes after the stream's end
// are ignored (logged). A damaged or truncated stream, or a result beyond
// the caps, throw
// deserialization_user_error "There was an error loading the file. File may
// be corrupt." (logged first).
// Which decoder inflates a body. Both give the same text, errors and log
// lines: the fast one hands any stream it cannot finish cleanly (damage, a
// header it does not take, a wrong check value) to zlib, which inflates it
// again from the start and judges it as it always did.
enum class InflateEngine { Fast, Zlib };

std::string inflate_body(std::string_view body, InflateEngine engine = InflateEngine::Fast);

// The same stream inflated a piece at a time, with the same checks and
// errors, so that a large text can be read without ever being whole in
// memory. A copy goes on from where its original stands, independently: a
// reader can come back to a part of the text by inflating it again from a
// copy taken before it. The body must outlive the inflater and its copies.
class BodyInflater {
public:
  static constexpr std::size_t default_piece_bytes = 256 * 1024;

  explicit BodyInflater(std::string_view body, std::size_t pieceBytes = default_piece_bytes,
                        InflateEngine engine = InflateEngine::Fast);
  // Whether a copy computes the stream's check value; text that an earlier
  // inflater read through to the end of the stream was checked already.
  enum class Check { Kept, Skipped };

  BodyInflater(const BodyInflater& other, Check check = Check::Kept);
  BodyInflater& operator=(const BodyInflater&) = delete;
  ~BodyInflater();

  // The next piece of the text (valid until the next call), at most
  // pieceBytes long; empty once the stream has ended.
  std::string_view next();
  // The same, written to `out`, which has room for pieceBytes(); its size.
  std::size_t nextInto(char* out);
  // The same, at most `room` bytes (1 to pieceBytes()): a reader that wants
  // the text up to a place of its own takes it without a byte beyond.
  std::size_t nextInto(char* out, std::size_t room);
  std::size_t pieceBytes() const { return pieceBytes_; }
  // How many bytes of text the pieces so far held.
  std::uint64_t produced() const { return produced_; }
  bool ended() const { return ended_; }

private:
  struct Stream;

  void startZlib();
  std::size_t zlibStep(char* out, std::size_t room);
  std::size_t nextFromZlib(char* out, std::size_t room);
  std::size_t nextFromFast(char* out, std::size_t room);
  // Leaves the fast decoder for zlib, which inflates again what was handed
  // out so far and goes on from there.
  std::size_t handToZlib(char* out, std::size_t room);
  void feed(std::uint32_t& available, const unsigned char*& next);
  // The stream's check value against its four bytes before `end`.
  bool trailerMatches(std::uint32_t adler, std::size_t end) const;
  void warnOfTrailingBytes(std::size_t remaining) const;

  std::string_view body_;
  std::size_t pieceBytes_;
  std::uint64_t cap_;
  std::unique_ptr<Stream> stream_;
  std::unique_ptr<char[]> piece_;
  std::size_t fed_ = 0;
  std::uint64_t produced_ = 0;
  std::uint32_t adler_ = 1;
  bool checked_ = true;
  bool ended_ = false;
};

// The text as a zlib stream (with its header) at zlib's default level, as
// compressed project files written before the fast encoder hold it.
std::string deflate_body(std::string_view text);

// The text of a compressed project file written as one zlib stream (RFC
// 1950, 32 KiB window, no dictionary) a piece at a time by the fast encoder
// (ISA-L at its level 1): several times faster than zlib at its default
// level, for a body about two fifths larger. Any zlib inflater reads it.
// The same text in the same pieces always gives the same bytes.
class BodyDeflater {
public:
  // Takes each piece of the stream as it is made; false stops the stream.
  using Sink = std::function<bool(std::string_view)>;

  BodyDeflater();
  ~BodyDeflater();
  BodyDeflater(const BodyDeflater&) = delete;
  BodyDeflater& operator=(const BodyDeflater&) = delete;

  // Deflates the next text into the stream, the last when `final` (then the
  // stream ends, with its check value); false when the encoder failed (logged)
  // or the sink refused a piece. Nothing may follow the final text.
  bool deflate(std::string_view text, bool final, const Sink& sink);

private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
};

} // namespace tvx
