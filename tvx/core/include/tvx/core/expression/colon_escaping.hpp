#pragma once

#include <string>
#include <string_view>

namespace tvx {

// Reads back a stored value written after a kind name and a colon
// ("Expression:...", "String:..."). The writer stores every ":" of the value
// as the four characters "\x3A", and an extra backslash before any "\x3A"
// the value already held. So "\x3A" not preceded by a backslash becomes ":",
// then "\\x3A" becomes "\x3A".
//
// The scheme cannot tell a value that held a backslash before a colon from
// one that held "\x3A": both read back as "\x3A". Stored files depend on the
// form, so it stays.
std::string unescape_colons(std::string_view stored);

} // namespace tvx
