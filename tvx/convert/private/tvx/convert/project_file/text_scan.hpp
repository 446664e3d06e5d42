#pragma once

// Reading numbers out of texts of a fixed shape, such as "{}.{}" for a
// version: literal characters must match, each "{}" takes one number
// (leading white space skipped, an optional sign), "{{" and "}}" match one
// brace, and text after the end of the format is ignored.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tvx {

// Fills one value per placeholder; on failure false, with a short reason in
// `error` for the log.
bool scan_numbers(std::string_view text, std::string_view format, std::span<std::int32_t> values,
                  std::string& error);
bool scan_numbers(std::string_view text, std::string_view format, std::span<double> values, std::string& error);

} // namespace tvx
