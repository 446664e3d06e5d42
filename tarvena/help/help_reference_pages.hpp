#pragma once

// The parts of the help book's pages made from the program's own tables,
// so that they list everything and stay right: the expression language's
// functions, values, object members and operators, and the keyboard
// shortcuts of the command table.

#include <string>

namespace tvx::app {

// The HTML tables of the expression reference.
std::string expression_reference_html();
// The HTML table of the keys and what they do.
std::string keyboard_shortcuts_html();

} // namespace tvx::app
