// Arbitrary bytes as an MPX file, through the MPX import.

#include "mpxml_fuzz_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return tvx::fuzzing::import_mpxml_input(data, size, [](auto&&... arguments) {
    return tvx::import_mpx(std::forward<decltype(arguments)>(arguments)...);
  });
}
