#pragma once

// Texts written into report HTML.

#include <string>
#include <string_view>

namespace tvx {

// "&", double quote, "'", "<" and ">" as "&amp;", "&quot;", "&#39;", "&lt;"
// and "&gt;", in one pass.
std::string escape_html(std::string_view text);
// The five entities back, each replacement running over the result of the
// one before ("&amp;lt;" becomes "<").
std::string unescape_html(std::string_view text);
// Every line feed as "<br>".
std::string newlines_to_br(std::string_view text);

} // namespace tvx
