#pragma once

// The layout direction of the program's windows: the toolkit's for its
// current user interface locale. The program sets no locale of its own, so
// that is the C locale, which lays out left to right: known at once, where
// the toolkit builds its table of every language (some 13 million
// instructions at each start) to look the locale up. Any other locale is
// asked of the toolkit.

#include <wx/defs.h>

namespace tvx::app {

wxLayoutDirection program_layout_direction();

} // namespace tvx::app
