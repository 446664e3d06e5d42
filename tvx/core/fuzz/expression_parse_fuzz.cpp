// Arbitrary bytes as an expression: the parser must give a tree or an error
// text, never a crash, a hang, a leak or an exception.

#include "tvx/core/expression/expression_parser.hpp"

#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;

  const tvx::ExpressionParseResult result =
      tvx::parse_expression(std::string_view(reinterpret_cast<const char*>(data), size));
  // A tree has a root; an error is never a blank text.
  if (const auto* root = std::get_if<std::unique_ptr<tvx::AstNode>>(&result)) {
    if (!*root) {
      std::abort();
    }
  } else if (std::get<std::string>(result).empty()) {
    std::abort();
  }
  return 0;
}
