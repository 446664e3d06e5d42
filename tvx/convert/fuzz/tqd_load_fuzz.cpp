// Arbitrary bytes as a project file: the load must end in a project or in
// deserialization_user_error, never in a crash, a hang, a leak or another
// exception. The first byte chooses the form: even, the rest is the file as
// it stands; odd, the rest is the XML, compressed behind a header line, so
// that the readers behind inflation are reached as well.

#include "tvx/convert/project_file/body_compression.hpp"
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/core/project/project.hpp"

#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::string compressed_file(const std::uint8_t* xml, std::size_t size) {
  std::string file = "TQD!!!!|VERSION=5.7|COMPRESSION=yes|!!!!DQT\n" +
                     tvx::deflate_body(std::string_view(reinterpret_cast<const char*>(xml), size));
  // The smallest accepted file is 128 bytes; pad with bytes after the
  // stream, which the reader ignores.
  if (file.size() < 128) {
    file.resize(128, '\0');
  }
  return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  if (size == 0) {
    return 0;
  }
  const bool compress_rest = (data[0] & 1) != 0;
  const std::string file = compress_rest ? compressed_file(data + 1, size - 1)
                                         : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    tvx::load_tarvena_project_from_data(file, {});
  } catch (const tvx::deserialization_user_error&) {
  }
  return 0;
}
