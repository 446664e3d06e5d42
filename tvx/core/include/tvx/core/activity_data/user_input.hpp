#pragma once

#include "tvx/core/time/span.hpp"

#include <optional>
#include <string_view>

namespace tvx {

class Activity;
class Layout;

// A duration typed by the user. A text of 32 bytes or more gives none.
// Commas are removed; a span text ("5 days") is accepted only in Days (any
// other unit gives none); otherwise a leading decimal integer (an optional
// "-" and digits, no "+" or blank before it; the rest ignored) gives that
// many Days. Anything else would be an expression of the activity, which
// needs both an activity and a layout; without them the result is none.
std::optional<BaseSpan> duration_from_user_input(std::string_view text, const Activity* activity = nullptr,
                                                 const Layout* layout = nullptr);

} // namespace tvx
