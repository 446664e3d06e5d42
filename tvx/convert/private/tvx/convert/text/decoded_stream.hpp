#pragma once

// A stream of Windows-1252 text read whole and decoded into UTF-8. Each
// piece is read straight into its place in the decoded text, where its
// ASCII bytes (nearly all of a large file) are already their own UTF-8:
// only the rest of a piece from its first other byte is set aside and
// decoded back into place. The file's bytes are never held whole beside
// their decoded text, nor copied once more.

#include "tvx/core/utilities/unzeroed_bytes.hpp"

#include <chrono>
#include <cstddef>
#include <istream>
#include <string_view>

namespace tvx {

class DecodedText {
public:
  std::string_view view() const { return bytes_.view(); }
  bool empty() const { return bytes_.empty(); }
  // Lets go of the text's memory.
  void release() { bytes_.release(); }

private:
  friend DecodedText read_cp1252_as_utf8(std::istream& stream, std::chrono::steady_clock::duration& decoding);

  // Makes room for `more` bytes after the text.
  void reserveMore(std::size_t more);

  UnzeroedBytes bytes_;
};

// The rest of the stream decoded from Windows-1252. Empty when nothing
// could be read or the stream failed; `decoding` gets the time spent
// decoding what was read.
DecodedText read_cp1252_as_utf8(std::istream& stream, std::chrono::steady_clock::duration& decoding);

} // namespace tvx
