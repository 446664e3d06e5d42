#pragma once

#include <string_view>

namespace tvx {

// Whether a text can be kept in a project file and read back unchanged. The
// file is XML, which cannot carry a NUL character in any form; every other
// byte round-trips (control characters raw, carriage returns as references).
bool is_storable_text(std::string_view text);

// For setters of texts that are saved: true when the text is storable, else
// logs that the text named `what` is refused and gives false.
bool accept_stored_text(std::string_view text, std::string_view what);

} // namespace tvx
