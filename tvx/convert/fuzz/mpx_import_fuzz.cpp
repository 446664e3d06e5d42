// Arbitrary bytes as an MPX file, through the MPX reader and writer and the
// MPX import.

#include "mpxml_fuzz_input.hpp"

#include "tvx/convert/mpx/mpx_reader.hpp"
#include "tvx/convert/mpx/mpx_writer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tvx::fuzzing::write_back_mpxml_input(data, size, mpp::read_mpx, mpp::write_mpx);
  return tvx::fuzzing::import_mpxml_input(data, size, [](auto&&... arguments) {
    return tvx::import_mpx(std::forward<decltype(arguments)>(arguments)...);
  });
}
