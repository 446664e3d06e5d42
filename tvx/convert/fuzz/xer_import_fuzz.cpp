// Arbitrary bytes as an XER file: the import must end in a project or in
// xer_user_error, never in a crash, a hang, a leak or another exception.

#include "xer_fuzz_input.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tvx::fuzzing::import_xer_input(data, size);
  return 0;
}
