#pragma once

// The shared body of the MPX and Microsoft Project XML fuzz targets: the
// bytes go through one import, which must end in a project or in a
// file_user_error for the user, never in a crash, a hang, a leak or another exception
// (the conversion may refuse an ID with a logic error). What the file reader
// takes is written by the format's writer, and what that writes must read
// back.

#include "tvx/convert/mpxml/mpxml_import.hpp"

#include "tvx/convert/file_format/file_user_error.hpp"
#include "tvx/convert/mpp/format_error.hpp"
#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/core/project/project.hpp"

#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace tvx::fuzzing {

template <typename Read, typename Write>
void write_back_mpxml_input(const std::uint8_t* data, std::size_t size, Read read, Write write) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
  mpp::project_file model;
  try {
    read(in, model);
  } catch (const mpp::format_error&) {
    return;
  }
  std::ostringstream out;
  write(out, model);
  std::istringstream written(out.str());
  mpp::project_file back;
  try {
    read(written, back);
  } catch (const mpp::format_error&) {
    // The writer wrote what its reader refuses.
    std::abort();
  }
}

template <typename Import>
int import_mpxml_input(const std::uint8_t* data, std::size_t size, Import import) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
  try {
    if (!import(in, "Fuzz", tvx::FileProgress([](double, std::string_view) {}))) {
      std::abort();
    }
  } catch (const tvx::file_user_error&) {
    // What the reader refused, as the user is told.
  } catch (const std::logic_error&) {
    // Numbers the conversion refuses (an activity ID it cannot split).
  }
  return 0;
}

} // namespace tvx::fuzzing
