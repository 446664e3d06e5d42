#pragma once

// The code assignment element exactly as the writer gives it:
//   <code_assignment code_uuid="…" value_uuid="…"/>
// with two UUID texts of the canonical length whose bytes need no replacing.
// A large file holds a million of them, most of its elements: the cut and
// the batch scan match this one shape whole and read anything else, however
// close, the general way, which reads this shape the same.

#include <cstddef>
#include <optional>
#include <string_view>

namespace tvx {

struct WriterCodeAssignment {
  std::string_view code;  // the code_uuid text
  std::string_view value; // the value_uuid text
  std::size_t length = 0; // of the element's text
};

// The element at the start of `text` (its '<'), or none.
std::optional<WriterCodeAssignment> writer_code_assignment(std::string_view text);

} // namespace tvx
