#pragma once

// A log record that one import may write for many rows of a large file
// (tens of thousands of repaired links): the first ones are written in full,
// the rest only counted and told in one closing line, so that the log stays
// readable and the import does not spend its time writing it.

#include <cstddef>

namespace tvx {

class XerRepeatedRecord {
public:
  // Records written in full per import.
  static constexpr std::size_t written = 100;

  // Whether the next record of the kind is written.
  bool admit() { return ++count_ <= written; }

  // The records counted but not written.
  std::size_t withheld() const { return count_ > written ? count_ - written : 0; }

private:
  std::size_t count_ = 0;
};

} // namespace tvx
