/*
 * Writes text through to another stream and puts a carriage return before each line feed. Single
 * characters arrive in overflow and runs in xsputn, and both pass them on at once, so no text is
 * held here. The target stream must outlive the output.
 */
#include "tvx/convert/file_format/crlf_stream.hpp"

#include <cstring>

namespace tvx {

CrLfStreamBuffer::int_type CrLfStreamBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return traits_type::not_eof(c);
  }
  const char ch = traits_type::to_char_type(c);
  if (ch == '\n') {
    target_.put('\r');
  }
  target_.put(ch);
  return target_ ? c : traits_type::eof();
}

std::streamsize CrLfStreamBuffer::xsputn(const char* text, std::streamsize count) {
  std::streamsize done = 0;
  while (done < count) {
    const void* found = std::memchr(text + done, '\n', static_cast<std::size_t>(count - done));
    const std::streamsize end = found == nullptr ? count : static_cast<const char*>(found) - text;
    target_.write(text + done, end - done);
    if (end < count) {
      target_.write("\r\n", 2);
    }
    if (!target_) {
      // Counts only the pieces already passed on, so the caller sees a short write.
      return done;
    }
    done = end < count ? end + 1 : count;
  }
  return done;
}

int CrLfStreamBuffer::sync() { return target_.flush() ? 0 : -1; }

// buffer_ does not exist yet when the base is built, so the base starts without one; rdbuf then
// attaches it and clears the error state.
CrLfOutput::CrLfOutput(std::ostream& target) : std::ostream(nullptr), buffer_(std::make_unique<CrLfStreamBuffer>(target)) {
  rdbuf(buffer_.get());
}

// The base outlives the members, so it must let go of the buffer first.
CrLfOutput::~CrLfOutput() { rdbuf(nullptr); }

} // namespace tvx
