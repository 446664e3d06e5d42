// Arbitrary bytes as a Microsoft Project XML document, through its reader
// and writer and its import.

#include "mpxml_fuzz_input.hpp"

#include "tvx/convert/msxml/msxml_reader.hpp"
#include "tvx/convert/msxml/msxml_writer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tvx::fuzzing::write_back_mpxml_input(data, size, mpp::read_msxml, mpp::write_msxml);
  return tvx::fuzzing::import_mpxml_input(data, size, [](auto&&... arguments) {
    return tvx::import_msxml(std::forward<decltype(arguments)>(arguments)...);
  });
}
