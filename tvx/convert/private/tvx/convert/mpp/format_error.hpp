#pragma once

// The error the readers throw on malformed input.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace mpp {

// "Format error in line <line>, column <column>. Expected '<expected>',
// found '<found>'", or, for an error that is not a value of the wrong form,
// "Format error in line <line>, column <column>: <reason>". The message is
// valid UTF-8 whatever the file holds: the found text is quoted with its
// control characters and stray bytes as "\xNN" and cut after 80 characters.
class format_error : public std::runtime_error {
public:
  format_error(std::uint32_t line, std::uint32_t column, std::string expected, std::string found);
  // An error told by its reason.
  static format_error because(std::uint32_t line, std::uint32_t column, std::string reason);

  // The message with the file named: "<file>, line <line>, column
  // <column>: <reason>" or "... . Expected ..." (without a line for line 0).
  std::string in_file(std::string_view file) const;

  std::uint32_t line;
  std::uint32_t column;
  std::string expected;
  std::string found;
  // Empty for an error of expected and found texts.
  std::string reason;

private:
  format_error(std::uint32_t line, std::uint32_t column, std::string reason, int);
};

} // namespace mpp
