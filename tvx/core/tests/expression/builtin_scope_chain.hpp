#pragma once

#include <string>
#include <string_view>

namespace tvx::testing {

// Parses the text and checks it against the program's own global scope and
// object types, innermost a small context: "This Activity", "This
// Storepoint", "This Project", "This Layout" and "This Resource", of their
// object types. Gives the type name of the whole expression, "error: " and
// the semantic error, or "parse error: " and the parse error.
std::string builtin_checked_type(std::string_view text);

// The same check; then the overload recorded in the outermost call, depth
// first ("max(1, 2)" gives 1), or -1 when the check failed or the text has
// no call.
int builtin_chosen_overload(std::string_view text);

// One row of a table of texts and the type (or error) that
// builtin_checked_type gives for each.
struct CheckedTypeCase {
  std::string_view text;
  std::string expected;
};

} // namespace tvx::testing
