#pragma once

#include "tvx/core/time/span.hpp"

#include <string_view>

namespace tvx {

// The duration text of the oldest files: a unit letter ('s' seconds, 'm'
// minutes, 'H' hours, 'd' days, 'W' weeks, 'M' months, 'Y' years; any other
// letter gives zero days) followed by the count's digits, all of them read
// (not only the last one). Digits missing or beyond 32 bits give a count of
// 0. The empty text throws std::out_of_range: the relationship reader skips
// a link on it.
BaseSpan legacy_span_from_text(std::string_view text);

} // namespace tvx
