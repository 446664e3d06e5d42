#pragma once

// What the toolkit draws and measures its controls by: the theme (and
// whether its dark variant is asked for) and the default font.

#include <optional>
#include <string>

namespace tvx::ui::wx::platform {

// One text naming the toolkit's current look: the theme's colours read
// under one look hold while this text stays the same. None where the
// toolkit cannot tell, so that nothing is kept by it.
std::optional<std::string> toolkit_look();

} // namespace tvx::ui::wx::platform
