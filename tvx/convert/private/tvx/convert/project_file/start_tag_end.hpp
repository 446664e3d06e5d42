#pragma once

#include <cstddef>
#include <string_view>

namespace tvx {

// How wide the blocks are that start_tag_end judges at once: the widest
// the processor has, or sixteen bytes four at a time, which every x86-64
// processor has (so that both are tested wherever the tests run).
enum class TagBlocks { Widest, Sse2 };

// Where the '>' that ends a start tag lies, looking from `from` (past its
// name): the first '>' outside a quoted attribute value, a value running
// from a quote to the next quote of its kind. npos when the text ends
// first, inside a value or before any '>'. Whole blocks of 64 bytes are
// judged at once: the cut of a large file walks millions of values.
std::size_t start_tag_end(std::string_view text, std::size_t from, TagBlocks blocks = TagBlocks::Widest);

// The same, by one byte search for each stop and each value's end; what
// start_tag_end answers for the text's last bytes.
std::size_t start_tag_end_by_searches(std::string_view text, std::size_t from);

} // namespace tvx
