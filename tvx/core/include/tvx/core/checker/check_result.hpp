#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tvx {

// The outcome of one rule of a schedule check.
enum class CheckResult : std::int32_t {
  Failed = 0,
  Passed = 1,
  Explained = 2,
};

// "Explained" for 2, "Passed" for 1, "Failed" for any other value.
std::string check_result_to_string(CheckResult result);

// The value whose text is the whole text, exactly ("Failed", "Passed",
// "Explained"); Failed for any other text.
CheckResult check_result_from_string(std::string_view text);
// The same under its other spelling.
inline CheckResult check_result_from_str(std::string_view text) { return check_result_from_string(text); }

} // namespace tvx
