#pragma once

// The short name an XER file carries beside a project's name, proposed from
// the name: the first run of three or more capitals or digits, else the
// initial capitals of three or more words, else the initial letters of three
// or more words, else the first word, else nothing. Word characters are the
// ASCII letters, digits and the underscore, whatever the locale; the result
// is never shortened. UTF-8 in and out.

#include <string>
#include <string_view>

namespace tvx::ui::wx {

std::string make_project_short_name(std::string_view project_name);

} // namespace tvx::ui::wx
