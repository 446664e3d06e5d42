#pragma once

// A report template's markup checked before the template engine sees it.
// The engine parses sections by recursion (a file of 50,000 nested sections
// overflows the stack) and reads past its buffer on some damaged delimiter
// changes, and it loses the parser of the first of two escaping pragmas
// (memory never freed); a template that could harm it is refused with a
// reason instead.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {

// The deepest sections may nest; a report needs a few levels at most.
inline constexpr std::size_t max_report_section_depth = 100;

// Why the template is refused, or none. Every "{{" opens a marker that the
// next "}}" closes; markers that change the delimiters ("{{=") and every
// pragma ("{{%") after the first are refused; sections ("{{#name}}" to
// "{{/name}}") must close in order and nest at most
// max_report_section_depth deep. Places are told by line, from 1.
std::optional<std::string> report_markup_fault(std::string_view text);

} // namespace tvx
