#pragma once

#include <boost/container/small_vector.hpp>

#include <string_view>

namespace tvx {

// Views of the lines of a text; up to four lines are held without allocating.
// The views point into the text, which must outlive the list.
using LineList = boost::container::small_vector<std::string_view, 4>;

// The non-empty lines of a text, in order, cut at every line feed. A carriage
// return stays part of its line; empty lines give no entry, so the size of the
// list is the number of lines to draw. The text is not copied.
LineList split_lines(std::string_view text);

} // namespace tvx
