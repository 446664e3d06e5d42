// Arbitrary bytes as a Microsoft Project XML document, through its import.

#include "mpxml_fuzz_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return tvx::fuzzing::import_mpxml_input(data, size, [](auto&&... arguments) {
    return tvx::import_msxml(std::forward<decltype(arguments)>(arguments)...);
  });
}
