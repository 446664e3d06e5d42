#pragma once

// The most of a text a log record keeps, and a text that may be too long to
// build whole just to log it (a batch edit names hundreds of thousands of
// links in one record): its first bytes and its full size. Logged as an
// argument, it gives the record the whole text would: the same kept bytes
// and the same count of bytes not logged.

#include <cstddef>
#include <string>

namespace tvx {

// The most bytes of a record's text that are written: a longer record (one
// quoting a whole stored text of a file) is cut there, with a note of how
// many bytes were left out.
inline constexpr std::size_t max_log_record_bytes = 1024;

struct LogTextHead {
  // As many first bytes as decide a record's cut wherever the text stands in
  // it: the kept ones and the byte just past them, which tells whether the
  // cut falls inside a character.
  static constexpr std::size_t enough = max_log_record_bytes + 1;

  // The whole text when it is no longer than `enough`, else at least
  // `enough` of its first bytes.
  std::string head;
  // The whole text's size in bytes.
  std::size_t size = 0;
};

} // namespace tvx
