#pragma once

// The texts a drop-down list shows for its entries when some are too long
// for a control of sensible width: entries that share a long start (such as
// calendars named "Site - 8h x 5d Working Week (North)" and "(South)")
// would all read alike if cut at the end, so a long entry keeps its start
// and its end around "…". The control's tool tip shows the whole text.

#include <cstddef>
#include <string>
#include <vector>

namespace tvx::ui::wx {

// The longest entry, in characters, that a drop-down list shows whole.
inline constexpr std::size_t choice_entry_length_limit = 32;

// Each entry whole when it has at most `limit` characters (UTF-8 code
// points), else its first and last characters joined by "…" to `limit`
// characters. An entry whose shortened text would equal another's is shown
// whole, so that no two different entries read the same.
std::vector<std::string> choice_entry_texts(const std::vector<std::string>& entries,
                                            std::size_t limit = choice_entry_length_limit);

} // namespace tvx::ui::wx
