#pragma once

// The error the readers throw on malformed input.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace mpp {

// "Format error in line <line>, column <column>. Expected '<expected>',
// found '<found>'".
class format_error : public std::runtime_error {
public:
  format_error(std::uint32_t line, std::uint32_t column, std::string expected, std::string found);

  std::uint32_t line;
  std::uint32_t column;
  std::string expected;
  std::string found;
};

} // namespace mpp
