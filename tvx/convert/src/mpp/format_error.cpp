#include "tvx/convert/mpp/format_error.hpp"

#include <utility>

namespace mpp {
namespace {

std::string format_error_message(std::uint32_t line, std::uint32_t column, const std::string& expected,
                                 const std::string& found) {
  return "Format error in line " + std::to_string(line) + ", column " + std::to_string(column) + ". Expected '" +
         expected + "', found '" + found + "'";
}

} // namespace

format_error::format_error(std::uint32_t line_, std::uint32_t column_, std::string expected_, std::string found_)
    : std::runtime_error(format_error_message(line_, column_, expected_, found_)), line(line_), column(column_),
      expected(std::move(expected_)), found(std::move(found_)) {}

} // namespace mpp
